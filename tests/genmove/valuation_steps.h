#pragma once
// The move generator's steps up to and including the valuation, in its own
// order, for tests that need a chosen move before the driver exists. The level
// file and the displays are left out: tests set the level themselves.

#include "engine/analysis/combination.h"
#include "engine/analysis/estimate.h"
#include "engine/analysis/influence.h"
#include "engine/analysis/owl_reasons.h"
#include "engine/analysis/semeai.h"
#include "engine/analysis/worm.h"
#include "engine/board/assertion.h"
#include "engine/board/board.h"
#include "engine/board/options.h"
#include "engine/board/trymove.h"
#include "engine/genmove/clock.h"
#include "engine/genmove/examine.h"
#include "engine/genmove/fuseki.h"
#include "engine/genmove/genmove.h"
#include "engine/genmove/move_reasons.h"
#include "engine/genmove/shapes.h"
#include "engine/genmove/strategy_weights.h"
#include "engine/genmove/value_moves.h"
#include "engine/reading/breakin.h"
#include "engine/reading/depth_settings.h"
#include "engine/reading/reading_stats.h"
#include "engine/reading/tactical_predicates.h"

// What the valuation chose.
struct valuation_result {
  int chosen;  // evaluate_move_reasons' answer
  int move;
  float value;
};

// Runs the move generation for color on the game position as far as the
// valuation and returns its choice. The move records stay for inspection.
inline valuation_result value_moves_for(int color, float pure_threat_value = 0.4f) {
  begin_timing(0);
  clear_reading_stats();
  for (float &entry : move_value_map)
    entry = 0.0f;
  valuation_result result{0, PASS_MOVE, -1.0f};

  clock_adjust_level(&level, color);
  reset_analysis_state();

  begin_timing(1);
  examine_position(99);

  float first = 0.0f, second = 0.0f;
  territory_estimate(&first, &second);
  float our_score;
  if (color == WHITE) {
    adjust_strategy_weights(WHITE, (first + second) * 0.5f, owned_board_fraction(WHITE));
    our_score = second;
  } else {
    adjust_strategy_weights(BLACK, (first + second) * -0.5f, owned_board_fraction(BLACK));
    our_score = -first;
  }

  engine_assert(stackp == 0, NO_MOVE);
  const int saved_verbose = verbose;
  if (verbose > 0)
    verbose--;
  add_worm_move_reasons(color);
  add_semeai_move_reasons(color);
  add_owl_move_reasons(color);
  add_break_in_move_reasons(color);
  verbose = saved_verbose;

  if (!search_area_active)
    fuseki_moves(color);
  engine_assert(stackp == 0, NO_MOVE);

  const int c = (board_size - 1) / 2;
  const int centre = pos_of(c, c);
  if (board[centre] == EMPTY && color == BLACK && stones_on_board(BLACK | WHITE) > 10 &&
      board_symmetric_after_move(centre, color, 1))
    raise_min_move_value(centre, 30.0f);

  match_shapes(color);
  engine_assert(stackp == 0, NO_MOVE);
  find_combination_moves(color);
  engine_assert(stackp == 0, NO_MOVE);

  result.chosen = evaluate_move_reasons(&result.move, &result.value, color, pure_threat_value,
                                        our_score, nullptr);
  engine_assert(stackp == 0, NO_MOVE);
  return result;
}
