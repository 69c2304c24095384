// Picks a move by running stages in order of cost and need, with genmove_core as the driver and
// the entry points as thin wrappers around it. The driver carries one move and one value, which
// starts at -1 for nothing found. Position analysis and a score estimate come first, then move
// reasons are collected and weighed. Low values bring in status revisions and endgame work, and a
// value still negative brings in liberty filling and aftermath moves. The search area and the
// per-point value map are global state shared with other stages.
#define ENGINE_MODULE_PATH "engine/genmove"
#include "engine/genmove/genmove.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/analysis/combination.h"
#include "engine/analysis/dragon.h"
#include "engine/analysis/estimate.h"
#include "engine/analysis/influence.h"
#include "engine/analysis/owl_reasons.h"
#include "engine/analysis/semeai.h"
#include "engine/analysis/worm.h"
#include "engine/board/board.h"
#include "engine/board/game_moves.h"
#include "engine/board/printutils.h"
#include "engine/board/showbord.h"
#include "engine/board/strings.h"
#include "engine/board/trymove.h"
#include "engine/genmove/aftermath.h"
#include "engine/genmove/clock.h"
#include "engine/genmove/endgame.h"
#include "engine/genmove/examine.h"
#include "engine/genmove/filllib.h"
#include "engine/genmove/fuseki.h"
#include "engine/genmove/move_choice.h"
#include "engine/genmove/move_reasons.h"
#include "engine/genmove/shapes.h"
#include "engine/genmove/strategy_weights.h"
#include "engine/genmove/value_moves.h"
#include "engine/reading/breakin.h"
#include "engine/reading/depth_settings.h"
#include "engine/reading/reading_stats.h"
#include "engine/reading/tactical_predicates.h"

// The option words are defined with the engine's other options (engine/board/options.cpp).

double total_move_time = 0.0;
// Changes together with slowest_move and slowest_move_number, on a strictly longer time, so a tie
// keeps the earlier move.
double slowest_move_time = 0.0;
int slowest_move = NO_MOVE;
int slowest_move_number = -1;

// The row stride stays 19 on smaller boards too: row 2, column 3 is entry 41 even on 9x9, and the
// entries beyond the board stay zero.
float move_value_map[19 * 19];

void record_move_value(int pos, float value) {
  engine_assert(ON_BOARD1(pos), pos);
  float &entry = move_value_map[19 * row_of(pos) + col_of(pos)];
  // Entries start a move generation at zero, so a negative value leaves no trace here.
  if (value > entry)
    entry = value;
}

// Indexed by board position, not by 19 * row + column as move_value_map is.
int search_area[400];
int search_area_active = 0;

void limit_search_to_diamond(int pos) {
  engine_assert(ON_BOARD1(pos), pos);
  const int i = row_of(pos);
  const int j = col_of(pos);
  // Marks from an earlier area would otherwise survive and join the new diamond.
  clear_search_area();
  // Both offsets count together: a point 4 rows and 2 columns away is inside (6), one 4 rows and 3
  // columns away is outside (7).
  for (int m = 0; m < board_size; m++)
    for (int n = 0; n < board_size; n++)
      if (std::abs(m - i) + std::abs(n - j) <= 6)
        search_area[pos_of(m, n)] = 1;
  // The centre doubles as the on switch, since 0 means that no area is active. It is set after the
  // entries are filled.
  search_area_active = pos;
}

void set_search_area_point(int pos, int value) {
  engine_assert(pos >= 0 && pos < 400, pos);
  search_area[pos] = value;
}

void clear_search_area() {
  // search_area_active is left alone, so clearing an active area makes in_search_area return 0
  // everywhere until points are set again.
  for (int &entry : search_area)
    entry = 0;
}

int in_search_area(int pos) {
  // Without an active area the array is not consulted, so stale entries in it do no harm.
  return search_area_active == 0 ? 1 : search_area[pos];
}

void show_search_area() {
  begin_board_drawing();
  for (int i = 0; i < board_size; i++)
    for (int j = 0; j < board_size; j++) {
      const int pos = pos_of(i, j);
      // With no area active this is 1 for every point, so the whole board is drawn as marked.
      const int marked = in_search_area(pos);
      int c;
      if (board[pos] == BLACK)
        c = 'X';
      else if (board[pos] == WHITE)
        c = 'O';
      else
        c = marked ? '*' : '.';
      // A non-zero colour marks the point.
      draw_board_point(i, j, c, marked ? GRAY : 0);
    }
  finish_board_drawing();
}

namespace {

// Scans one line as exactly one decimal integer, blanks around it allowed; a
// number beyond a long reads as the nearest end, which the level clamps anyway.
bool line_is_one_integer(const char *line, long *value) {
  char *end = nullptr;
  const long parsed = std::strtol(line, &end, 10);
  // strtol consumed nothing, as with an empty line or one that starts with a letter.
  if (end == line)
    return false;
  // This also eats the newline that fgets leaves in the buffer. The cast is needed because isspace
  // is undefined for negative char values.
  while (*end != '\0' && std::isspace(static_cast<unsigned char>(*end)))
    end++;
  // Trailing text such as "7 x" rejects the whole line, and *value keeps what it had.
  if (*end != '\0')
    return false;
  *value = parsed;
  return true;
}

// Trace of a chosen move, only with verbose.
void trace_move(const char *format, int move, float value) {
  if (verbose)
    engine_printf(format, move, static_cast<double>(value));
}

// "W 3.500000" or "B 3.500000" for a score from White's side.
void print_estimate_part(float score) {
  // The sign goes into the letter and fabs removes it from the number. An exact zero prints as "B
  // 0.000000".
  std::fprintf(stderr, "%s %f", score > 0.0f ? "W" : "B", static_cast<double>(std::fabs(score)));
}

// A null table means no restriction; otherwise the table is indexed by position.
bool move_allowed(int move, const int *allowed_moves) {
  return allowed_moves == nullptr || allowed_moves[move] != 0;
}

// A non-pass move the board refuses never leaves the driver: it is dropped so
// that the next fall-back gets its turn.
void drop_illegal_move(int *move, float *val, int color, const char *finder) {
  // A negative value already means that no move was found, and a pass needs no legality test.
  if (*val < 0.0f || *move == PASS_MOVE || is_legal(*move, color))
    return;
  if (verbose)
    engine_printf("%s move at %1m is illegal, dropped.\n", finder, *move);
  *move = PASS_MOVE;
  *val = -1.0f;
}

// Mirror go: the move that keeps the board symmetric, when there is one.
bool find_mirror_move(int *move, int color) {
  // A negative limit means no limit. Otherwise mirroring stops once the stones of both colours
  // exceed it.
  if (mirror_stones_limit >= 0 && stones_on_board(BLACK | WHITE) > mirror_stones_limit)
    return false;
  const int last = history_last_move();
  if (last != NO_MOVE) {
    // Two points opposite each other through the centre have positions that add up to 21 *
    // board_size + 21. On 19x19 the sum is 420, so a last move at 100 is answered at 320, and the
    // centre, 210, is its own image.
    const int image = 21 * board_size + 21 - last;
    if (ON_BOARD1(image) && board_symmetric_after_move(image, color, 0)) {
      *move = image;
      return true;
    }
    return false;
  }
  // With no last move to reflect, the first point in position order that leaves the board
  // symmetric is taken.
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
    if (ON_BOARD1(pos) && board_symmetric_after_move(pos, color, 0)) {
      *move = pos;
      return true;
    }
  return false;
}

// The resignation test: far behind on a full board with nothing left to fight over.
bool position_is_hopeless(int color, float val, float our_score) {
  // our_score is seen from color's side, so -50 means 50 points behind. A move worth 10 or more,
  // or a deficit under 45, rules resignation out.
  if (val >= 10.0f || board_size != 19 || our_score > -45.0f)
    return false;
  const int other = OTHER_COLOR(color);
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    // Looking at origins alone tests each dragon once instead of once per stone.
    if (!ON_BOARD1(pos) || dragon[pos].origin != pos)
      continue;
    // An own critical dragon may still be decided by the next move.
    if (board[pos] == color && dragon[pos].status == CRITICAL)
      return false;
    // A large, weak opponent dragon is still a target that could turn the game.
    if (board[pos] == other && dragon[pos].status != DEAD && dragon[pos].effective_size >= 10.0f &&
        dragon_is_weak(pos))
      return false;
  }
  // Even when far behind, at least 80 percent of the board must count as owned before the game is
  // given up.
  return owned_board_fraction(color) >= 0.8f;
}

void show_board_displays() {
  if (print_flags)
    show_estimate_by_flags();
  if (board_display_mode == 1 || board_display_mode == 2) {
    std::fprintf(stderr, board_display_mode == 1 ? "\n          dragon_status display:\n\n"
                                                 : "\n          eye display:\n\n");
    display_board(board_display_mode);
    // Mode 1 is followed by displays 3 and 4, while mode 2 stands alone.
    if (board_display_mode == 1) {
      std::fprintf(stderr, "\n           owl_status display:\n\n");
      display_board(3);
      std::fprintf(stderr, "\n           matcher_status display:\n\n");
      display_board(4);
    }
  }
}


// Dead opponent dragons in a semeai are treated as unsettled; 1 when any was.
int revise_semeai_dragons(int color) {
  engine_assert(dragon2 != ((void *)0), 0);
  const int other = OTHER_COLOR(color);
  int changed = 0;
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    // Status is stored per position, so the loop changes every stone of a dragon and not just its
    // origin.
    if (!ON_BOARD1(pos) || board[pos] != other || dragon[pos].status != DEAD)
      continue;
    if (dragon[pos].id < 0 || dragon2[dragon[pos].id].semeais == 0)
      continue;
    dragon[pos].status = UNKNOWN;
    // Testing the origin keeps the trace to one line per dragon.
    if (dragon[pos].origin == pos && verbose)
      engine_printf("revise_semeai: changed status of dragon %1m from DEAD to UNKNOWN\n", pos);
    changed = 1;
  }
  return changed;
}

// Runs after dragon statuses were revised. Shapes are matched again under the new statuses before
// the weighing, while the reasons from gather_move_reasons are not collected a second time.
void reconsider(int *move, float *val, int color, float pure_threat_value, float our_score,
                const int *allowed_moves, bool endgame_shapes) {
  match_shapes(color);
  if (endgame_shapes)
    match_endgame_shapes(color);
  if (evaluate_move_reasons(move, val, color, pure_threat_value, our_score, allowed_moves))
    trace_move("Upon reconsideration move generation likes %1m with value %f\n", *move, *val);
}

// Takes a fall-back move with the value 1.0, unless the board refuses it: no
// illegal move leaves the driver, the next fall-back gets its turn instead.
void take_fallback_move(int *move, float *val, int found, int color, bool into_top_moves,
                        const char *trace) {
  // Returning early leaves *val negative, which is the condition the later fall-backs test.
  if (!is_legal(found, color)) {
    if (verbose)
      engine_printf("Fall-back move at %1m is illegal, dropped.\n", found);
    return;
  }
  *move = found;
  *val = 1.0f;
  if (verbose)
    engine_printf(trace, found);
  if (into_top_moves)
    insert_top_move(found, 1.0f);
  record_move_value(found, 1.0f);
}

int row_of_move(int move) { return move == PASS_MOVE ? -1 : row_of(move); }
int col_of_move(int move) { return move == PASS_MOVE ? -1 : col_of(move); }

// Either pointer may be null, which lets a caller run move generation just for its side effects.
void store_row_and_column(int move, int *i, int *j) {
  if (i != nullptr)
    *i = row_of_move(move);
  if (j != nullptr)
    *j = col_of_move(move);
}

}  // namespace

void print_score_estimate(float first, float second) {
  std::fprintf(stderr, "\nScore estimate: ");
  // For first 2.5 and second -1.5 the line reads "Score estimate: B 1.500000 to W 2.500000".
  if (first == second) {
    print_estimate_part(second);
  } else {
    print_estimate_part(second);
    std::fprintf(stderr, " to ");
    print_estimate_part(first);
  }
  std::fprintf(stderr, "\n");
  std::fflush(stderr);
}

void gather_move_reasons(int color) {
  add_worm_move_reasons(color);
  add_semeai_move_reasons(color);
  add_owl_move_reasons(color);
  add_break_in_move_reasons(color);
}

int read_level_file() {
  // A missing file is the normal case and leaves level as it is.
  FILE *file = std::fopen("level", "r");
  if (file == nullptr)
    return 0;
  char line[128];
  int done = 0;
  long value;
  if (std::fgets(line, sizeof line, file) != nullptr && line_is_one_integer(line, &value)) {
    // Clamping happens while the value is still a long, so a huge number cannot wrap when it is
    // narrowed to int.
    level = static_cast<int>(
        std::clamp<long>(value, LOWEST_SETTINGS_LEVEL, HIGHEST_SETTINGS_LEVEL));
    std::fprintf(stderr, "level = %d\n", level);
    done = 1;
  }
  std::fclose(file);
  return done;
}

int revise_thrashing_dragon_status(int color, float our_score, float threshold) {
  // thrashing_dragon is tested for 0 before it is used as an index; 0 means there is none.
  if (our_score < threshold || thrashing_revision_off || thrashing_dragon == 0 ||
      dragon[thrashing_dragon].status != DEAD)
    return 0;
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    // Stones that are unconditionally dead keep their status, since no fight can revive them.
    if (!ON_BOARD1(pos) || thrashing_stone_marks[pos] == 0 ||
        worm[pos].unconditional_status == DEAD)
      continue;
    dragon[pos].status = UNKNOWN;
    // Safety is held per dragon, so one marked stone changes it for the whole dragon; repeated
    // writes by its other stones store the same value.
    if (dragon[pos].id >= 0)
      dragon2[dragon[pos].id].safety = ALIVE;
  }
  const int other = OTHER_COLOR(color);
  char safe[POINT_TABLE_SIZE];
  float strength[POINT_TABLE_SIZE];
  // The strengths must be computed after the status changes and before the influence, which takes
  // them as input. The weaknesses are refreshed last, once both are up to date.
  assign_stone_strength(other, safe, strength);
  compute_influence_record(other, safe, strength,
                           other == WHITE ? &initial_white_influence : &initial_black_influence,
                           NO_MOVE, "revised thrashing dragon");
  refresh_dragon_weaknesses();
  return 1;
}

int genmove_core(int *move, int color, float pure_threat_value, const int *allowed_moves) {
  // Timer 0 runs over the whole move and is read at the end; timer 1 serves the single stages.
  begin_timing(0);
  clear_reading_stats();
  for (float &value : move_value_map)
    value = 0.0f;
  *move = PASS_MOVE;
  // Later stages read the sign of this value: negative means that no move has been found yet.
  float val = -1.0f;

  // The file is read before the clock, so the clock adjusts the level the file asked for. Both
  // come before the analysis.
  read_level_file();
  clock_adjust_level(&level, color);
  reset_analysis_state();
  // Compared at the very end, to catch reading code that changed depth and did not restore it.
  const int save_depth = depth;

  // A mirror move returns at once with the value 1, before the position is examined, and so skips
  // the estimate, the statistics and the timing record.
  if (mirror_go_check && find_mirror_move(move, color)) {
    if (verbose)
      engine_printf("genmove() recommends mirror move at %1m\n", *move);
    return 1;
  }

  begin_timing(1);
  examine_position(99);
  report_timing(1, "examine position", NO_MOVE, 1.0);

  float first = 0.0f;
  float second = 0.0f;
  territory_estimate(&first, &second);
  if (verbose || show_score_estimate)
    print_score_estimate(first, second);
  report_timing(1, "estimate score", NO_MOVE, 1.0);

  float our_score;
  // Estimates are positive when White is ahead, so Black's are negated. With first 6 and second 2,
  // White gets the mean 4 and our_score 2, while Black gets -4 and -6.
  if (color == WHITE) {
    adjust_strategy_weights(WHITE, (first + second) * 0.5f, owned_board_fraction(WHITE));
    our_score = second;
  } else {
    adjust_strategy_weights(BLACK, (first + second) * -0.5f, owned_board_fraction(BLACK));
    our_score = -first;
  }

  show_board_displays();

  engine_assert(stackp == 0, 0);
  // The reason generators run one verbosity step lower, and the saved value is put back straight
  // after.
  const int saved_verbose = verbose;
  if (verbose > 0)
    verbose--;
  gather_move_reasons(color);
  verbose = saved_verbose;
  report_timing(1, "generate move reasons", NO_MOVE, 1.0);

  // Opening moves are for the whole board, so they are left out while a search area is active.
  if (!search_area_active)
    fuseki_moves(color);
  engine_assert(stackp == 0, 0);

  // On odd boards this is the exact middle, 9 on 19x19. On even boards it is the upper left of the
  // four middle points, 3 on 8x8.
  const int c = (board_size - 1) / 2;
  const int centre = pos_of(c, c);
  // Just Black with more than 10 stones on the board takes this step. The centre gets a minimum
  // value and still competes with other moves in the weighing below.
  if (board[centre] == EMPTY && color == BLACK && stones_on_board(BLACK | WHITE) > 10 &&
      board_symmetric_after_move(centre, color, 1)) {
    raise_min_move_value(centre, 30.0f);
    if (verbose)
      engine_printf("Play %1m to break mirror go, value 30.\n", centre);
  }

  match_shapes(color);
  report_timing(1, "shapes", NO_MOVE, 1.0);
  engine_assert(stackp == 0, 0);
  find_combination_moves(color);
  report_timing(1, "combinations", NO_MOVE, 1.0);
  engine_assert(stackp == 0, 0);

  if (evaluate_move_reasons(move, &val, color, pure_threat_value, our_score, allowed_moves))
    trace_move("Move generation likes %1m with value %f\n", *move, val);
  engine_assert(stackp == 0, 0);
  report_timing(1, "review move reasons", NO_MOVE, 1.0);

  // No big move was found, so with a lead of at least 15 the dead thrashing dragon is treated as
  // unsettled, which can make answering it worthwhile.
  if (val < 10.0f && !scoring_mode && !search_area_active) {
    if (revise_thrashing_dragon_status(color, our_score, 15.0f))
      reconsider(move, &val, color, pure_threat_value, our_score, allowed_moves,
                 !endgame_disabled);
    report_timing(1, "move reasons with revised thrashing status", NO_MOVE, 1.0);
  }

  // Endgame work is held back until the best value is 6 or less, which includes the -1 of no move
  // at all.
  if (val <= 6.0f && !endgame_disabled && !search_area_active) {
    match_endgame_shapes(color);
    endgame_moves(color);
    engine_assert(stackp == 0, 0);
    if (evaluate_move_reasons(move, &val, color, pure_threat_value, our_score, allowed_moves))
      trace_move("Move generation likes %1m with value %f\n", *move, val);
    engine_assert(stackp == 0, 0);
    report_timing(1, "endgame", NO_MOVE, 1.0);
  }

  // Last attempt before the fall-backs. The required lead drops from 15 to 0, and the semeai
  // revision is tried when the thrashing revision changed nothing.
  if (val < 0.0f) {
    bool rerun = revise_thrashing_dragon_status(color, our_score, 0.0f) != 0;
    if (!rerun && stones_on_board(BLACK | WHITE) > 0 && !scoring_mode)
      rerun = revise_semeai_dragons(color) != 0;
    if (rerun)
      reconsider(move, &val, color, pure_threat_value, our_score, allowed_moves, true);
    report_timing(1, "move reasons with revised semeai or thrashing status", NO_MOVE, 1.0);
  }

  // Must come before the fall-backs: dropping the move sets the value back to -1, which opens
  // them.
  drop_illegal_move(move, &val, color, "Valued");

  if (val < 0.0f) {
    int fill = PASS_MOVE;
    if (fill_liberty(&fill, color) && move_allowed(fill, allowed_moves)) {
      take_fallback_move(move, &val, fill, color, true, "Filling a liberty at %1m\n");
      report_timing(1, "fill liberty", NO_MOVE, 1.0);
    }
  }

  if (!scoring_mode) {
    // Outside the two options, aftermath play starts when a thrashing dragon exists and the lead
    // is above 15.
    if (val < 0.0f &&
        (force_aftermath || capture_dead_stones || (thrashing_dragon != 0 && our_score > 15.0f))) {
      int aftermath = PASS_MOVE;
      if (aftermath_genmove(&aftermath, color, nullptr, 0) > 0 &&
          move_allowed(aftermath, allowed_moves)) {
        take_fallback_move(move, &val, aftermath, color, true, "Aftermath move at %1m\n");
        report_timing(1, "aftermath_genmove", NO_MOVE, 1.0);
      }
    }
    // A second request with a different last argument, made when the first one gave no usable
    // move. Its move is not entered among the top moves.
    if (val < 0.0f && capture_dead_stones) {
      int aftermath = PASS_MOVE;
      if (aftermath_genmove(&aftermath, color, nullptr, 1) > 0 &&
          move_allowed(aftermath, allowed_moves)) {
        take_fallback_move(move, &val, aftermath, color, false, "Aftermath move at %1m\n");
        report_timing(1, "aftermath_genmove", NO_MOVE, 1.0);
      }
    }
  }

  if (val < 0.0f) {
    if (verbose)
      engine_printf("I pass.\n");
    *move = PASS_MOVE;
  } else {
    trace_move("genmove() recommends %1m with value %f\n", *move, val);
    if (resign_allowed && position_is_hopeless(color, val, our_score)) {
      if (verbose)
        engine_printf("... though, genmove() thinks the position is hopeless\n");
      // Resignation is signalled by the sign while *move stays set: 3.7 becomes -3.7 and returns
      // -3. A value of 1 returns -1 like a pass, so the move tells the two apart.
      val = -val;
    }
  }

  if (show_statistics)
    print_reading_stats();
  if (show_timing) {
    const double seconds = report_timing(0, "TIME to generate move at ", *move, 0.0);
    total_move_time += seconds;
    if (seconds > slowest_move_time) {
      slowest_move_time = seconds;
      slowest_move = *move;
      // The chosen move has not been played yet, hence the plus one.
      slowest_move_number = move_number + 1;
    }
  }

  // Checks that all trial moves were taken back, the border around the board is intact and depth
  // is unchanged.
  engine_assert(stackp == 0, 0);
  engine_assert(test_gray_border() < 0, 0);
  engine_assert(depth == save_depth, 0);
  return static_cast<int>(val);
}

int genmove(int *i, int *j, int color) {
  int move = PASS_MOVE;
  const int retval = genmove_core(&move, color, 0.4f, nullptr);
  // The bound is the size of the position range, 421, and the board lookup rules out points off
  // the board.
  engine_assert(retval < 0 || (((unsigned) (move) < ((19 + 2) * (19 + 1) + 1)) && board[move] != GRAY), move);
  store_row_and_column(move, i, j);
  return retval;
}

int genmove_restricted(int *i, int *j, int color, const int *allowed_moves) {
  int move = PASS_MOVE;
  const int retval = genmove_core(&move, color, 0.0f, allowed_moves);
  store_row_and_column(move, i, j);
  return retval;
}

int genmove_without_threats(int *i, int *j, int color) {
  int move = PASS_MOVE;
  const int retval = genmove_core(&move, color, 0.0f, nullptr);
  store_row_and_column(move, i, j);
  return retval;
}
