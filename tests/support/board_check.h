#pragma once
// Consistency check of the board core against a naive recomputation: strings
// by flood fill, their liberties and neighbours, the stone cycles, the frame
// and the position hash. Call it after every step of a test:
//
//   EXPECT_TRUE(board_core_consistent());

#include <gtest/gtest.h>

#include "engine/board/board.h"

// Success, or a failure that names the first string or value that is wrong.
::testing::AssertionResult board_core_consistent();

// What a game or trial move leaves: the cells, ko point, capture counts and hash.
struct position_record {
  unsigned char cells[BOARDSIZE];
  int ko, white, black;
  hash_value hash;
};

// The current position.
position_record record_position();
// Success when the current position is r, or a failure naming what differs.
::testing::AssertionResult is_position(const position_record &r);
