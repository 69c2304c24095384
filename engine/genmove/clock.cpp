// Keeps both colours' thinking time in the shared record clk, as a numbered series of push times:
// Black's pushes are even, White's odd. clock_record_move stamps a push and charges the time since
// the previous one to the mover; the queries add the running move of the colour to play.
// clock_adjust_level weighs that balance against clock_predict and nudges a fractional level. Main
// time must be set before the clock is turned on, and the clock before the automatic level.
#define ENGINE_MODULE_PATH "engine/clock"
#include "engine/genmove/clock.h"

#include <cmath>
#include <initializer_list>

#include "engine/board/board.h"
#include "utils/timer.h"

game_clock clk = {};
int level_ceiling = 10;
int level_floor = 0;
double (*clock_time_source)() = wall_time;

namespace {

// The colour whose push follows push number m.
int color_after_push(int m) {
  return (m + 1) % 2 ? WHITE : BLACK;
}

// 1 while color is thinking: its push is the next one.
int clock_running_for(int color) {
  // Before the first push moveno is -1 and neither clock runs, so the queries do not index
  // push_time with it.
  return clk.moveno >= 0 && color_after_push(clk.moveno) == color;
}

const char *clock_color_name(int color) {
  return color == WHITE ? "White" : "Black";
}

}  // namespace

void clock_setup(int main_time, int byoyomi_time, int byoyomi_stones) {
  if (main_time > 0) {
    clk.main_time = main_time;
    clk.ready = 1;
  }
  if (byoyomi_time >= 0)
    clk.byoyomi_time = byoyomi_time;
  if (byoyomi_stones >= 0)
    clk.byoyomi_stones = byoyomi_stones;
  for (int color : {WHITE, BLACK}) {
    clk.main_time_used[color] = 0.0;
    clk.byoyomi_time_used[color] = 0.0;
    clk.byoyomi_start[color] = 0;
  }
  // push_time is not wiped; with moveno at -1 its old entries are out of use until new pushes
  // overwrite them.
  clk.moveno = -1;
}

void clock_turn_on() {
  engine_assert(clk.ready, 0);
  clk.clock_on = 1;
}

void clock_turn_on_autolevel() {
  engine_assert(clk.clock_on, 0);
  clk.level_adjust_on = 1;
}

void clock_record_move(int color) {
  if (!clk.clock_on)
    return;
  const double now = clock_time_source();
  engine_assert(clk.ready, 0);

  // The first push has no earlier one to measure from, so it only sets the starting time and
  // charges nobody.
  if (clk.moveno == -1) {
    clk.moveno = 0;
    clk.push_time[0] = now;
    // White starting counts Black's first move as taking no time.
    if (color != BLACK) {
      clk.moveno = 1;
      clk.push_time[1] = now;
    }
    return;
  }
  if (color != color_after_push(clk.moveno)) {
    std::fprintf(stderr, "clock: double push.\n");
    return;
  }
  // Predicted only for a push in turn: the prediction requires the right colour.
  const double predicted = clock_predict(color, clk.moveno);

  clk.moveno++;
  // Keeps moveno + 1, the entry clock_adjust_level writes, inside the per-move arrays.
  engine_assert(clk.moveno < 500, 0);
  clk.push_time[clk.moveno] = now;
  const double duration = now - clk.push_time[clk.moveno - 1];
  // Main time is charged during byo-yomi as well, which keeps clock_main_time_left negative and
  // clock_in_byoyomi true.
  clk.main_time_used[color] += duration;

  // Push 12 is the first with a real prediction behind it; earlier ones were predicted as 0. The
  // new miss weighs two thirds: an error of 3.0 and a miss of 6 seconds give (3 + 12) / 3 = 5.
  if (clk.moveno > 11)
    clk.prediction_error = (clk.prediction_error + 2 * std::fabs(duration - predicted)) / 3;
  else
    clk.prediction_error = 3.0;

  if (clk.byoyomi_start[color] != 0) {
    clk.byoyomi_time_used[color] += duration;
    // The period's stones are played: a new period starts with this push.
    if (clk.moveno - clk.byoyomi_start[color] == 2 * clk.byoyomi_stones) {
      clk.byoyomi_start[color] = clk.moveno;
      clk.byoyomi_time_used[color] = 0.0;
    }
  } else if (clk.main_time_used[color] > clk.main_time) {
    clk.byoyomi_time_used[color] = duration;
    clk.byoyomi_start[color] = clk.moveno;
  }
  print_clock(color);
}

void clock_unrecord_move(int color) {
  if (!clk.clock_on)
    return;
  engine_assert(clk.ready, 0);
  engine_assert(color == ((clk.moveno) % 2 ? WHITE : BLACK), 0);
  if (clk.moveno <= 0) {
    clock_setup(-1, -1, -1);
    return;
  }
  const double duration = clk.push_time[clk.moveno] - clk.push_time[clk.moveno - 1];
  clk.main_time_used[color] -= duration;
  clk.moveno--;
  if (clk.main_time > clk.main_time_used[color]) {
    clk.byoyomi_time_used[color] = 0.0;
    clk.byoyomi_start[color] = 0;
  } else if (clk.byoyomi_start[color] != 0) {
    clk.byoyomi_time_used[color] -= duration;
  }
  print_clock(color);
}

double clock_main_time_used(int color) {
  engine_assert(clk.clock_on && clk.ready, 0);
  if (!clock_running_for(color))
    return clk.main_time_used[color];
  return clk.main_time_used[color] + clock_time_source() - clk.push_time[clk.moveno];
}

double clock_main_time_left(int color) {
  return clk.main_time - clock_main_time_used(color);
}

double clock_byoyomi_time_used(int color) {
  engine_assert(clk.clock_on && clk.ready, 0);
  if (!clock_running_for(color))
    return clk.byoyomi_time_used[color];
  return clk.byoyomi_time_used[color] + clock_time_source() - clk.push_time[clk.moveno];
}

double clock_byoyomi_time_left(int color, int *stones_left) {
  // Integer division ignores the opponent's push in between: with 5 stones and a start at push 40,
  // pushes 44 and 45 both leave 3.
  if (stones_left != nullptr)
    *stones_left = clk.byoyomi_stones - (clk.moveno - clk.byoyomi_start[color]) / 2;
  return clk.byoyomi_time - clock_byoyomi_time_used(color);
}

int clock_in_byoyomi(int color) {
  return clock_main_time_left(color) < 0;
}

int clock_time_out(int color) {
  return clock_in_byoyomi(color) && clock_byoyomi_time_left(color, nullptr) <= 0;
}

// Push number move must be the opponent's, so color's own are move - 1, move - 3 and so on. For
// move 20 the loop reads pushes 11, 13, 15, 17 and 19 with weights 1 to 5, which sum to 15;
// durations of 10, 10, 10, 10 and 25 seconds give (100 + 125) / 15 = 15.
double clock_predict(int color, int move) {
  if (move <= 10)
    return 0.0;
  engine_assert(((move) % 2 ? WHITE : BLACK) == (WHITE + BLACK - (color)), 0);
  double prediction = 0.0;
  for (int k = 1; k <= 5; k++) {
    const int m = move - 11 + 2 * k;
    prediction += k * (clk.push_time[m] - clk.push_time[m - 1]) / 15.0;
  }
  return prediction;
}

void clock_adjust_level(int *level, int color) {
  if (clk.moveno < 10 || !clk.level_adjust_on) {
    clk.level_history[clk.moveno + 1] = *level;
    clk.current_level = *level;
    return;
  }
  const int other = OTHER_COLOR(color);

  if (std::fmax(0.02 * clk.main_time, 10.0) > clock_main_time_left(color)) {
    std::fprintf(stderr, "*** hurry limit reached:\n");
    clk.current_level = 1.0;
    *level = 1;
    return;
  }

  const int half_board = board_size * board_size / 2;
  if (clk.moveno < half_board) {
    std::fprintf(stderr, "\n*** time contract:\n");
    const double predicted = clock_predict(color, clk.moveno);
    // Half the pushes left before half_board are color's, and a quarter of the main time is held
    // back. On 19x19 at push 60 with 1200 of 1800 seconds left, 60 moves share 1200 - 450 = 750
    // seconds, 12.5 each.
    const double moves = (half_board - clk.moveno) * 0.5;
    const double time_for_moves = clock_main_time_left(color) - 0.25 * clk.main_time;
    const double expected = time_for_moves / moves;
    clk.expected_move_time[clk.moveno + 1] = expected;
    std::fprintf(stderr, "%4.0f moves ", moves);
    std::fprintf(stderr, "must be played in %.2fsec\n", time_for_moves);
    std::fprintf(stderr, "time/move: prediction=%.2f", predicted);
    std::fprintf(stderr, "+/-%.2fsec --> ", clk.prediction_error);
    std::fprintf(stderr, "expected=%.2f\n", expected);
    // The level moves only when the gap exceeds the usual prediction error, so ordinary variation
    // in move times does not shift it.
    if (clk.current_level > 5.0 && expected < predicted - clk.prediction_error)
      clk.current_level -= 0.4;
    if (expected > predicted + clk.prediction_error)
      clk.current_level += 0.4;
  }

  if (std::fmax(0.2 * clk.main_time, 300.0) > clock_main_time_left(color)) {
    std::fprintf(stderr, "*** safe limit reached: trying to keep ahead\n");
    const double own_left = clock_main_time_left(color);
    const double other_left = clock_main_time_left(other);
    const double delta = own_left - other_left;
    // Differences within a tenth of both remaining times together, or 10 seconds if that is more,
    // count as equal. With 200 against 300 seconds left the margin is 50 and delta is -100:
    // behind.
    const double deltamax = std::fmax(0.1 * (own_left + other_left), 10.0);
    std::fprintf(stderr, "deltamax: %gsec, delta=%gsec => ", deltamax, delta);
    if (delta < -deltamax) {
      std::fprintf(stderr, "behind\n");
      clk.current_level -= 0.4;
    } else if (delta > deltamax) {
      std::fprintf(stderr, "ahead\n");
      clk.current_level += 0.4;
    } else {
      std::fprintf(stderr, "equal\n");
    }
  }

  if (clk.current_level > level_ceiling)
    clk.current_level = level_ceiling;
  if (clk.current_level < level_floor)
    clk.current_level = level_floor;

  // current_level keeps its fraction and only the caller's copy is cut, so small steps add up:
  // three reductions from 10.0 give 9.6, 9.2 and 8.8, seen as levels 9, 9 and 8.
  clk.level_history[clk.moveno + 1] = clk.current_level;
  *level = static_cast<int>(clk.current_level);
  std::fprintf(stderr, "level %4.1f at move %d\n", clk.current_level, move_number);
}

void print_clock(int color) {
  if (!clk.clock_on)
    return;
  engine_assert(clk.ready, 0);
  std::fprintf(stderr, "clock: ");
  std::fprintf(stderr, "%s ", clock_color_name(color));
  if (clock_time_out(color)) {
    std::fprintf(stderr, "TIME OUT! ");
  } else if (clock_in_byoyomi(color)) {
    int stones_left = 0;
    const double left = clock_byoyomi_time_left(color, &stones_left);
    std::fprintf(stderr, "byoyomi");
    print_clock_time(stderr, left);
    std::fprintf(stderr, "for %d stones.\n", stones_left);
  } else {
    print_clock_time(stderr, clock_main_time_left(color));
  }
  std::fprintf(stderr, "\n");
}

void print_clock_time(FILE *stream, double seconds) {
  const int minutes = static_cast<int>(seconds) / 60;
  std::fprintf(stream, "%3dmin %.2fsec ", minutes, seconds - 60 * minutes);
}

void write_autolevel_file(FILE *stream, int color) {
  if (!clk.level_adjust_on)
    return;
  FILE *out = stream;
  if (out == nullptr) {
    out = std::fopen("autolevel.dat", "w");
    if (out == nullptr)
      return;
  }
  std::fprintf(out, "#\n#  level  prediction   expected  time/move\n");
  std::fprintf(out, "#-----------------------------------------\n");
  // Row k describes color's push k; clock_adjust_level stored its level and expected time at k
  // while the last push was still k - 1.
  for (int k = color == WHITE ? 9 : 10; k - 1 < clk.moveno; k += 2)
    std::fprintf(out, "%5.2f  %5.2f  %5.2f  %5.2f\n", clk.level_history[k],
                 clock_predict(color, k - 1), clk.expected_move_time[k],
                 clk.push_time[k] - clk.push_time[k - 1]);
  if (stream == nullptr)
    std::fclose(out);
}
