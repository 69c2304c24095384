#pragma once
// Move generation's engine-wide words: the option words that the stages read,
// the per-point values of the current move generation, and the search area
// that can restrict where move reasons are recorded.

#include "engine/board/options.h"

// Timing record, kept only with show_timing (engine/reading/reading_stats.h).
extern double total_move_time;
extern double slowest_move_time;
extern int slowest_move;
extern int slowest_move_number;

// Best value found for each board point in the current move generation,
// index 19 * row + column; zeroed at the start of every move generation.
extern float move_value_map[19 * 19];
// Raises the entry of the board point pos to value when value is larger.
void record_move_value(int pos, float value);

// Where move reasons may be recorded: 1 per allowed position. Used only while
// search_area_active is non-zero (then the area's centre point).
extern int search_area[400];
extern int search_area_active;
// Makes the diamond of points within row plus column distance 6 of the board
// point pos the active area.
void limit_search_to_diamond(int pos);
// Sets the area entry of pos (0..399).
void set_search_area_point(int pos, int value);
// Zeroes every entry of the area; the area stays as active as it was.
void clear_search_area();
// 1 when no area is active, else the area entry of pos.
int in_search_area(int pos);
// Draws the board on standard error with the area's points marked: "X" Black,
// "O" White, "*" empty inside the area, "." empty outside.
void show_search_area();

// The move generator proper. Chooses color's move at the game position
// (stackp 0) into *move (PASS_MOVE when passing) and returns its value
// truncated toward zero, -1 for a pass. pure_threat_value weighs moves that
// are only threats; allowed_moves is null or non-zero per position where the
// move may be chosen. May change level through the "level" file; leaves the
// move reasons, move_value_map and the analysis of the position behind.
int genmove_core(int *move, int color, float pure_threat_value, const int *allowed_moves);
// The public entry: genmove_core with threat value 0.4 and no restriction;
// the move as row and column through i and j when given ((-1, -1) a pass).
int genmove(int *i, int *j, int color);
// genmove_core without threat value, choosing only where allowed_moves is
// non-zero; row and column as genmove.
int genmove_restricted(int *i, int *j, int color, const int *allowed_moves);
// genmove_core without threat value and without restriction.
int genmove_without_threats(int *i, int *j, int color);
// Adds color's move reasons from the worms, semeais, owl results and
// break-ins of the examined position, in that order.
void gather_move_reasons(int color);
// When our_score reaches threshold and the owl analysis left a DEAD thrashing
// dragon: counts it and its marked neighbourhood as unsettled, recomputes the
// opponent's influence and the weaknesses, and returns 1; else 0, nothing done.
int revise_thrashing_dragon_status(int color, float our_score, float threshold);
// Prints the score estimate line on standard error and flushes it: the second
// bound alone when both agree, else the second "to" the first, each as "W "
// or "B " (positive: White ahead) and the magnitude.
void print_score_estimate(float first, float second);
// Reads the first line of the file "level" in the working folder: a line that
// is exactly one integer sets level (clamped into what the level settings
// accept) and prints "level = N" on standard error; 1 when it did.
int read_level_file();
