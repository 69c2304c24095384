#pragma once
// The game clock: each colour's thinking time against a contract of main time
// and byo-yomi periods, the prediction of the next move's duration, and the
// automatic level that keeps the engine within the contract. Off until turned
// on; while off, recording and printing do nothing.

#include <cstdio>

// Pushes a game can record; the per-move arrays hold one entry more, for the
// level chosen after the last push.
constexpr int CLOCK_MAX_PUSHES = 500;

struct game_clock {
  int clock_on;
  int ready;
  double main_time;
  double byoyomi_time;
  int byoyomi_stones;
  // Indexed by colour (WHITE, BLACK).
  double main_time_used[3];
  double byoyomi_time_used[3];
  int byoyomi_start[3];
  // Number of the last push, -1 before the first. White pushes odd numbers.
  int moveno;
  double push_time[CLOCK_MAX_PUSHES + 1];
  int level_adjust_on;
  double current_level;
  double level_history[CLOCK_MAX_PUSHES + 1];
  double expected_move_time[CLOCK_MAX_PUSHES + 1];
  double prediction_error;
};

extern game_clock clk;
// Bounds of the automatic level.
extern int level_ceiling;
extern int level_floor;
// Source of the wall time in whole seconds; a host or a test may replace it.
extern double (*clock_time_source)();

// Sets the contract (a negative value, or a non-positive main time, keeps that
// setting) and clears every timing; leaves the clock on or off as it was.
void clock_setup(int main_time, int byoyomi_time, int byoyomi_stones);
// Starts the clock; needs a main time.
void clock_turn_on();
// Starts the automatic level; needs a running clock.
void clock_turn_on_autolevel();
// Records the end of color's move (a push of its clock button).
void clock_record_move(int color);
// Takes back color's last push.
void clock_unrecord_move(int color);

// Time queries of a running clock, in seconds, counting the move under way.
double clock_main_time_used(int color);
double clock_main_time_left(int color);
double clock_byoyomi_time_used(int color);
// Byo-yomi time left; the stones still due in the period through stones_left
// when given.
double clock_byoyomi_time_left(int color, int *stones_left);
// 1 when color's main time is used up.
int clock_in_byoyomi(int color);
// 1 when color is in byo-yomi with no period time left.
int clock_time_out(int color);

// Expected duration of color's next move after push moveno: 0 up to push 10,
// else the weighted mean of its last five moves, the latest weighing most.
double clock_predict(int color, int moveno);
// Called before each move generation: records *level, and with the automatic
// level on may lower or raise it to keep color within the contract.
void clock_adjust_level(int *level, int color);

// Prints color's time left on standard error (nothing while the clock is off).
void print_clock(int color);
// Prints seconds as "%3dmin %.2fsec ".
void print_clock_time(FILE *stream, double seconds);
// Writes color's level history to stream, or to "autolevel.dat" when stream is
// null; nothing without the automatic level.
void write_autolevel_file(FILE *stream, int color);
