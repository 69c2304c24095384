#pragma once
// Unconditional life: the strings of one colour that live even when the
// opponent may play any number of moves in a row, and the points the opponent
// can never use.

#include "engine/board/board.h"

// Marks in result for colour: 1 on its unconditionally alive stones, 2 on the
// liberties left to them and on opponent stones (with their last liberty)
// that end up in atari, 0 elsewhere. Position, hash and stackp are unchanged
// on return.
void unconditional_life(int result[POINT_TABLE_SIZE], int color);
