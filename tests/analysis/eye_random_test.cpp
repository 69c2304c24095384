/*
 * Plays random moves on a 9x9 board and checks rules that must hold in any position, not fixed
 * answers. For each game the worm records are filled and read tactically before the eye spaces are
 * built on them; then every space is evaluated and guessed from its origin, and the board is
 * compared with its state before the analysis.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/board/printutils.h"
#include "engine/reading/reading.h"
#include "tests/analysis/eye_fixture.h"
#include "tests/support/board_check.h"

namespace {

// Every space is a consistent record: one origin (its smallest point), the
// sizes counted from its points, and one colour.
void expect_consistent_spaces(const eye_record *eyes, int color) {
  // Two passes are needed: the totals per origin are known only after all points are counted, and
  // every point, not just the origin, must carry them.
  int points[POINT_TABLE_SIZE] = {}, margins[POINT_TABLE_SIZE] = {};
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (!ON_BOARD1(pos) || eyes[pos].origin == 0)
      continue;
    const int origin = eyes[pos].origin;
    EXPECT_EQ(eyes[pos].color, color) << position_to_text(pos);
    EXPECT_LE(origin, pos);
    EXPECT_EQ(eyes[origin].origin, origin);
    points[origin]++;
    margins[origin] += eyes[pos].margin_flag;
  }
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (!ON_BOARD1(pos) || eyes[pos].origin == 0)
      continue;
    const int origin = eyes[pos].origin;
    EXPECT_EQ(eyes[pos].esize, points[origin]) << position_to_text(pos);
    EXPECT_EQ(eyes[pos].msize, margins[origin]) << position_to_text(pos);
  }
}

// Random 9x9 positions with worms read tactically: the eye analysis keeps
// its records consistent, values ordered, and leaves the board as it was.
TEST(EyeAnalysisRandom, ConsistentOnRandomPositions) {
  // The fixed seed makes a failing position come up again on the next run.
  std::mt19937 random(20261219);
  for (int game = 0; game < 25; game++) {
    setup_eye_position({".........", ".........", ".........", ".........", ".........",
                        ".........", ".........", ".........", "........."});
    int color = BLACK;
    // From 20 tries in the first game to 68 in the last; an occupied or illegal point is skipped
    // but still passes the turn.
    const int moves = 20 + game * 2;
    for (int k = 0; k < moves; k++) {
      const int pos = pos_of(static_cast<int>(random() % 9), static_cast<int>(random() % 9));
      if (board[pos] == EMPTY && is_legal(pos, color))
        play_game_move(pos, color);
      color = OTHER_COLOR(color);
    }
    ASSERT_TRUE(board_core_consistent());
    fill_safe_worms();
    read_worm_tactics();
    // Taken after the tactical reading, so a changed hash points to the eye analysis.
    const hash_value before = current_hash;
    analyse_eye_spaces();
    expect_consistent_spaces(black_eyespace, BLACK);
    expect_consistent_spaces(white_eyespace, WHITE);
    for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
      for (eye_record *eyes : {black_eyespace, white_eyespace}) {
        // Evaluates each space once, at its origin.
        if (!ON_BOARD1(pos) || eyes[pos].origin != pos)
          continue;
        eye_value value, guess;
        int attack_point, defense_point, pessimistic;
        eye_space_value(pos, &value, &attack_point, &defense_point, eyes, heye, 1);
        EXPECT_TRUE(value.a <= value.b && value.b <= value.c && value.c <= value.d)
            << eye_value_text(&value) << " at " << position_to_text(pos);
        EXPECT_TRUE(attack_point == 0 || ON_BOARD1(attack_point));
        EXPECT_TRUE(defense_point == 0 || ON_BOARD1(defense_point));
        guess_eye(pos, &guess, &pessimistic, &attack_point, &defense_point, eyes, heye);
        EXPECT_GE(pessimistic, 0);
        // The bound never drops below 1, so a guess with d = 0 may still come with a pessimistic
        // count of 1.
        EXPECT_LE(pessimistic, std::max<int>(guess.d, 1));
      }
    }
    EXPECT_EQ(current_hash, before);
    EXPECT_EQ(stackp, 0);
    EXPECT_TRUE(board_core_consistent());
  }
}

}  // namespace
