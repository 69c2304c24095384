// The fall-back finders on positions of random games: whatever the position,
// each leaves it as it found it, the reading stack empty, and every move it
// returns is legal for the mover.
#include <gtest/gtest.h>

#include <random>

#include "engine/genmove/aftermath.h"
#include "engine/genmove/endgame.h"
#include "engine/genmove/filllib.h"
#include "engine/genmove/move_reasons.h"
#include "tests/genmove/fallback_fixture.h"
#include "tests/support/board_check.h"

namespace {

// A random legal move for color that does not fill one of its own one-point
// eyes, or PASS_MOVE when none is left.
int random_move(std::mt19937 &random, int color) {
  int candidates[MAX_BOARD_SIZE * MAX_BOARD_SIZE];
  int count = 0;
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (board[pos] != EMPTY || !is_legal(pos, color))
      continue;
    bool own_eye = true;
    for (int k = 0; k < 4; k++)
      own_eye = own_eye && (board[pos + delta[k]] == color || board[pos + delta[k]] == GRAY);
    if (!own_eye)
      candidates[count++] = pos;
  }
  return count == 0 ? PASS_MOVE : candidates[random() % count];
}

void check_finders(int color) {
  const position_record before = record_position();
  int move = NO_MOVE;
  if (fill_liberty(&move, color)) {
    EXPECT_TRUE(is_legal(move, color)) << "fill_liberty " << point_name(move);
  }
  EXPECT_TRUE(is_position(before));
  for (int capture_dead = 0; capture_dead <= 1; capture_dead++) {
    if (aftermath_genmove(&move, color, nullptr, capture_dead) > 0) {
      EXPECT_TRUE(ON_BOARD1(move) && is_legal(move, color)) << "aftermath " << point_name(move);
    }
    EXPECT_TRUE(is_position(before));
  }
  reset_move_reasons();
  endgame_moves(color);
  EXPECT_TRUE(is_position(before));
  EXPECT_EQ(stackp, 0);
  EXPECT_TRUE(board_core_consistent());
}

TEST(FallbackFindersRandom, LeaveThePositionAndAnswerLegally) {
  start_engine_for_tests();
  verbose = 0;
  debug_flags = 0;
  for (unsigned seed : {1u, 2u}) {
    std::mt19937 random(seed);
    engine_clear_board(9);
    int color = BLACK;
    int passes = 0;
    for (int turn = 0; turn < 90 && passes < 2; turn++) {
      const int move = random_move(random, color);
      passes = move == PASS_MOVE ? passes + 1 : 0;
      play_game_move(move, color);
      ASSERT_TRUE(board_core_consistent()) << "seed " << seed << " turn " << turn;
      if (turn % 15 == 14 || passes == 2) {
        reset_analysis_state();
        examine_position(99);
        SCOPED_TRACE(testing::Message() << "seed " << seed << " turn " << turn);
        check_finders(BLACK);
        check_finders(WHITE);
      }
      color = OTHER_COLOR(color);
    }
  }
}

}  // namespace
