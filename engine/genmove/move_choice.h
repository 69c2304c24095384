#pragma once
// Choosing among the valued moves: the best legal point, a new look at the ko
// threats when the best move is a forbidden ko retake, the blunder check once
// per move, and the list of the ten best moves that traces print.

// Slots of the top-moves list.
constexpr int TOP_MOVE_SLOTS = 10;

// The best moves by final value from the largest; an empty slot holds
// position 0 and value 0.0.
struct top_move_list {
  int moves[TOP_MOVE_SLOTS];
  float values[TOP_MOVE_SLOTS];
};
extern top_move_list top_moves;

// Places (move, value) behind every entry valued at least value (the last
// entry may fall off) and sets move's final_value to value.
void insert_top_move(int move, float value);
// Removes every entry holding move; later entries move up.
void drop_top_move(int move);
// Rebuilds the list from the final values of the board points; prints it with
// verbose or debug bit 0x400000.
void show_top_moves();

// Points color loses by playing move, counting the strings and dragons the
// move's own defence reasons save as safe. Needs the analysis of the game
// position and the move's reasons; the position is left as found.
float blunder_penalty(int move, int color);

// Picks the point with the highest positive final value that allowed_moves
// (null: every point) permits, dropping suicides, revaluing the ko threats
// when the best is a forbidden ko retake, and lowering a blunder once. 1 with
// *move and *value set to the choice, 0 (both untouched) when no point has a
// positive value. Changes value and final_value of the points it revises.
int select_best_move(int *move, float *value, int color, const int *allowed_moves);
