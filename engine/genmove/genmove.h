#pragma once
// Move generation's engine-wide words: the option words that the stages read,
// the per-point values of the current move generation, and the search area
// that can restrict where move reasons are recorded.

// Option words. Nothing in the program changes them from the values given;
// each stage that reads one says what a set word would change.
extern int print_flags;              // diagnostic dumps (estimate and influence maps)
extern int scoring_mode;             // no status revisions, no aftermath moves
extern int area_scoring;             // area instead of territory counting
extern int owl_threats_on;           // owl threat reading in every dragon build
extern int phase_scaled_influence;   // influence scaled by the game phase
extern int strict_territory_regions; // territory regions without leaks
extern int owl_gain_extension;       // owl attacks that only capture a worm
extern int worm_threats_off;         // no worm threats, no owl threats (aftermath play-out)
extern int endgame_disabled;         // no endgame stage
extern int capture_dead_stones;      // forces the aftermath stage and its capturing variant
extern int force_aftermath;          // forces the aftermath stage
extern int resign_allowed;           // enables the hopeless-position test
extern int mirror_go_check;          // looks for a mirror move first
extern int mirror_stones_limit;      // stones up to which mirror moves are sought; -1 no limit
extern int thrashing_revision_off;   // no revision of thrashing dragons
extern int show_score_estimate;      // prints the score estimate at every move generation
extern int board_display_mode;       // 1 dragon-status display, 2 eye display
extern int print_analysis_report;    // worms and dragons report, all move reasons
extern int show_statistics;          // reading statistics after each move generation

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
