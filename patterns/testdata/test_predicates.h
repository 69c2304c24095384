// Predicates and actions the test pattern sources call: they read and record
// per-point marks so tests can see which points a generated test addressed.
#pragma once

#include "engine/board/board.h"

// Per-position marks that test_point_marked reads.
extern int test_marks[BOARDSIZE];
// Positions passed to test_note_action, in call order; reset by clearing the count.
extern int test_noted[64];
extern int test_noted_count;

// The mark at pos.
int test_point_marked(int pos);
// Records pos and returns 1.
int test_note_action(int pos);
// Helper slot of a test pattern: accepts when the move is marked.
struct pattern;
int test_marked_move_helper(pattern *pattern, int transformation, int move, int color);
