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
