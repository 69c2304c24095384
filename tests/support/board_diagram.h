#pragma once
// Board diagrams for tests: a position written as text rows, set up through the
// board core's own setup operations.
//
//   setup_diagram({"X O . .",
//                  ". * . .",
//                  ". . . .",
//                  ". . . ."});
//
// One row per board line from the top; the number of rows is the board size.
// 'X' black, 'O' white, '.' empty, '*' an empty point that is marked (the first
// one is the diagram's move). Spaces between points are optional.

#include <vector>

#include "engine/board/board.h"

struct diagram {
  int size;
  // Marked points in reading order, row by row.
  int marks[MAX_BOARD_SIZE * MAX_BOARD_SIZE];
  int mark_count;
  // The first mark, or NO_MOVE.
  int move;
};

// Seeds the generator and fills the hash tables once, as engine start does,
// and clears the liberty caches. Every test that touches the board calls it.
void init_board_core_for_tests();
// Resets the board to the diagram's size and puts its stones with
// setup_add_stone; ko point 0, no history. Fails the test on a malformed row.
diagram setup_diagram(const std::vector<const char *> &rows);
// Position of a point text like "D4" on the current board; fails the test and
// gives 0 when it names no point.
int at(const char *point_text);
