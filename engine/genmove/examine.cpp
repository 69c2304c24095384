// Brings the analysis of the current position up to a requested depth, from worms through
// influence and dragons to dragon weaknesses. examine_position runs the stages in that order and
// stops early for the smaller how_much values; each stage is stamped with position_counter, so
// repeated calls on one position do only the work still due. quiet_examine_position wraps it with
// output switched off, and reset_analysis_state wipes the stamps to force a rebuild.
#define ENGINE_MODULE_PATH "engine/genmove"
#include "engine/genmove/examine.h"

#include <cmath>

#include "engine/analysis/dragon.h"
#include "engine/analysis/estimate.h"
#include "engine/analysis/worm.h"
#include "engine/board/board.h"
#include "engine/board/options.h"
#include "engine/board/printutils.h"
#include "engine/board/strings.h"
#include "engine/board/trymove.h"
#include "engine/genmove/genmove.h"
#include "engine/genmove/move_reasons.h"
#include "engine/reading/breakin.h"
#include "engine/reading/depth_settings.h"
#include "engine/reading/persistent_cache.h"
#include "engine/reading/reading_stats.h"
#include "engine/reading/transposition.h"
#include "utils/random.h"

int examine_stage_stamps[EXAMINE_STAGE_COUNT] = {-1, -1, -1, -1, -1, -1};

namespace {

// True when the stage must run for this position; stamps it as run.
bool stage_due(examine_stage stage) {
  if (examine_stage_stamps[stage] == position_counter)
    return false;
  examine_stage_stamps[stage] = position_counter;
  return true;
}

// Restores verbose and checks that the analysis left the border intact.
void finish_stop(int saved_verbose) {
  verbose = saved_verbose;
  engine_assert(test_gray_border() < 0, 0);
}

}  // namespace

void reset_analysis_state() {
  seed_reapply();
  reading_tt_clear();
  hash_recalc(&current_hash, board, ko_point);
  for (int &stamp : examine_stage_stamps)
    stamp = -1;
  reset_move_reasons();
  reset_found_break_ins();
  apply_level_settings(level, 0);
}

void examine_position(int how_much) {
  const int saved_verbose = verbose;
  pcache_purge_all();
  // Verbose levels 1 and 2 drop by one for the stages up to the dragons; the early returns there
  // go through finish_stop, which restores them.
  if (verbose == 1 || verbose == 2)
    verbose--;

  if (stage_due(STAGE_WORMS)) {
    begin_timing(0);
    make_worms();
    report_timing(0, "  make worms", NO_MOVE, 1.0);
  }
  if (how_much == 1) {
    finish_stop(saved_verbose);
    return;
  }

  if (stones_on_board(BLACK | WHITE) == 0) {
    // No dragon record of an earlier position may outlive it.
    dragon2_initialized = 0;
    init_dragons_from_worms();
    if (how_much == 2 || how_much == 4 || how_much == 99) {
      finish_stop(saved_verbose);
      return;
    }
  } else {
    if (stage_due(STAGE_INITIAL_INFLUENCE))
      build_initial_influence();
    if (how_much == 2) {
      finish_stop(saved_verbose);
      return;
    }
    if (how_much == 3) {
      if (stage_due(STAGE_DRAGONS_WITHOUT_OWL))
        build_dragons(1);
      finish_stop(saved_verbose);
      return;
    }
    if (stage_due(STAGE_DRAGONS)) {
      // The full build covers the one without owl too. Without this stamp a later call with 3
      // would replace the full dragon records by ones built without owl reading.
      examine_stage_stamps[STAGE_DRAGONS_WITHOUT_OWL] = position_counter;
      // The full build: its owl stage ends with the semeai pass.
      build_dragons(0);
    }
    if (how_much == 4) {
      finish_stop(saved_verbose);
      return;
    }
  }

  // verbose is restored from here on, so the stops at 6 and 7 need only the border check.
  verbose = saved_verbose;
  if (stage_due(STAGE_DRAGON_AWARE_INFLUENCE))
    compute_dragon_aware_influence();
  if (how_much == 6) {
    engine_assert(test_gray_border() < 0, 0);
    return;
  }
  if (stage_due(STAGE_DRAGON_WEAKNESSES))
    refresh_dragon_weaknesses();
  if (how_much == 7) {
    engine_assert(test_gray_border() < 0, 0);
    return;
  }
  if (print_analysis_report)
    print_worms_and_dragons();
}

// Stages run here keep their stamps, so a later loud call on the same position skips them along
// with their output. The null sgf_dumptree keeps this reading out of a dump in progress, and the
// caller's variation count comes back unchanged.
void quiet_examine_position(int how_much) {
  const int saved_verbose = verbose;
  const int saved_debug_flags = debug_flags;
  const int saved_print_flags = print_flags;
  sgf_tree *const saved_dumptree = sgf_dumptree;
  const int saved_variation_counter = variation_counter;
  verbose = 0;
  debug_flags = 0;
  print_flags = 0;
  sgf_dumptree = nullptr;
  variation_counter = 0;
  examine_position(how_much);
  verbose = saved_verbose;
  debug_flags = saved_debug_flags;
  print_flags = saved_print_flags;
  sgf_dumptree = saved_dumptree;
  variation_counter = saved_variation_counter;
}

void print_game_result(int ignored, FILE *file) {
  (void)ignored;
  quiet_examine_position(4);
  float score = territory_estimate(nullptr, nullptr);
  // The sign carries the winner: a positive score is White's lead, so -3.5 prints as B+3.5.
  if (score == 0.0f)
    std::fprintf(file, "Result: jigo   ");
  else
    std::fprintf(file, "Result: %c+%.1f   ", score > 0.0f ? 'W' : 'B',
                 static_cast<double>(std::fabs(score)));
}
