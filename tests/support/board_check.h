#pragma once
// Consistency check of the board core against a naive recomputation: strings
// by flood fill, their liberties and neighbours, the stone cycles, the frame
// and the position hash. Call it after every step of a test:
//
//   EXPECT_TRUE(board_core_consistent());

#include <gtest/gtest.h>

// Success, or a failure that names the first string or value that is wrong.
::testing::AssertionResult board_core_consistent();
