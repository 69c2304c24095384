#pragma once
// Stone placement and capture: the incremental update of the string records.
// Every write that undo needs is logged first, so pop_move restores it exactly.
// Used only inside the board core.

#include "engine/board/strings.h"

// Undo-log entries a placement makes besides its captures and merges, which
// check their own room: four opposing strings losing a liberty (at most a full
// relisting each), the extension of one friendly string and its new
// adjacencies, and the ko point.
constexpr int PLACEMENT_UNDO_CHANGES =
    4 * (1 + MAX_STORED_LIBS) + 3 + (1 + MAX_STORED_LIBS) + 2 * 4 + 1;

// Puts a stone of color on the empty point pos, removing what it captures and
// updating strings, hash and the simple-ko point. The move must not be suicide,
// and the logs must have room for PLACEMENT_UNDO_CHANGES ints and one cell.
void place_stone(int pos, int color);
// The same without logging anything, for game moves, which are never taken back.
void place_stone_unlogged(int pos, int color);
// Removes the string with table index s from the board; returns its size.
int remove_captured_string(int s);
// The same without logging anything.
int remove_captured_string_unlogged(int s);
