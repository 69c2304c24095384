#pragma once
// Short fixed-shape readings about more than one string: threats to capture,
// saving two strings at once, capturing one of two, breaking through a wall.
// Every trial move is taken back, so the board, current_hash and stackp are as
// they were on return. Include "engine/board/board.h".

#include "engine/board/board.h"
#include "engine/reading/reading_results.h"

// Adds every move that would make the safe string at str capturable, with its
// attack code, to the caller's point/code list of max_points entries; returns
// the number of entries in use. A string that can be captured already gets 0
// and leaves the list alone. At stackp 0 the worm records must be current.
int attack_threats(int str, int max_points, int moves[], int codes[]);
// WIN when the owner of the strings at astr and bstr (stones of one colour)
// can save both, else 0.
int defend_both(int astr, int bstr);
// Result code with which the opponent of the strings at astr and bstr (stones
// of one colour) can capture at least one of them.
int attack_either(int astr, int bstr);
// For the wall apos, bpos, cpos (stones of one colour; the point between apos
// and cpos holds an opponent stone or is empty; the points beside bpos on its
// line are empty): WIN when the wedged stone breaks through, 2 when it only
// cuts off part of the wall, 0 when the wall holds or nothing is wedged in.
int break_through(int apos, int bpos, int cpos);
