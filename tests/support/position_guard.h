#pragma once
// Checks that a call leaves the position as it found it: the board cells, the
// hash, the ko point and the reading depth.
//
//   position_guard guard;
//   run_reader();
//   EXPECT_TRUE(guard.unchanged());

#include <gtest/gtest.h>

#include <cstring>

#include "engine/board/board.h"

class position_guard {
 public:
  position_guard() : hash_(current_hash), ko_(ko_point), stackp_(stackp) {
    std::memcpy(cells_, board, sizeof cells_);
  }
  ::testing::AssertionResult unchanged() const {
    if (std::memcmp(cells_, board, sizeof cells_) != 0)
      return ::testing::AssertionFailure() << "the board cells changed";
    if (hash_ != current_hash)
      return ::testing::AssertionFailure() << "the hash changed";
    if (ko_ != ko_point)
      return ::testing::AssertionFailure() << "the ko point changed";
    if (stackp_ != stackp)
      return ::testing::AssertionFailure() << "stackp is " << stackp << ", was " << stackp_;
    return ::testing::AssertionSuccess();
  }

 private:
  unsigned char cells_[BOARDSIZE];
  hash_value hash_;
  int ko_;
  int stackp_;
};
