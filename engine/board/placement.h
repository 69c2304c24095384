#pragma once
// Stone placement and capture: the incremental update of the string records.
// Every write that undo needs is logged first, so pop_move restores it exactly.
// Used only inside the board core.

#include "engine/board/strings.h"

// Puts a stone of color on the empty point pos, removing what it captures and
// updating strings, hash and the simple-ko point. The move must not be suicide.
void place_stone(int pos, int color);
// Removes the string with table index s from the board; returns its size.
int remove_captured_string(int s);
