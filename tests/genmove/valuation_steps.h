#pragma once
// The move generator run for tests that need a chosen move: the driver itself,
// so the choice is the one a game would get. Tests set the level themselves.

#include "engine/board/board.h"
#include "engine/genmove/genmove.h"

// What the move generator chose.
struct valuation_result {
  int chosen;  // 1 when a move was chosen, 0 for a pass
  int move;
  float value;  // the driver's answer: the value truncated, -1 for a pass
};

// Runs the move generator for color on the game position and returns its
// choice. The move records stay for inspection.
inline valuation_result value_moves_for(int color, float pure_threat_value = 0.4f) {
  valuation_result result{0, PASS_MOVE, -1.0f};
  const int value = genmove_core(&result.move, color, pure_threat_value, nullptr);
  result.value = static_cast<float>(value);
  result.chosen = value >= 0 ? 1 : 0;
  return result;
}
