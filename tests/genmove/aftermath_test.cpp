// Aftermath moves on analysed diagrams: the distance flood from the
// controlled stones and the tests in their order.
#include "engine/genmove/aftermath.h"

#include <gtest/gtest.h>

#include "tests/genmove/fallback_fixture.h"
#include "tests/support/position_guard.h"

namespace {

// White's corner group has two one-point eyes (A7, C7) and cannot be killed;
// a lone black stone stands in the open.
const std::vector<const char *> invincible_corner = {
    ". O . O . . .",  // 7
    "O O O O . . .",  // 6
    ". . . . . . .",  // 5
    ". . X . . . .",  // 4
    ". . . . . . .",  // 3
    ". . . . . . .",  // 2
    ". . . . . . .",  // 1
};

// E7 is in atari next to the invincible D7.
const std::vector<const char *> edge_atari = {
    ". O . O X O .",  // 7
    "O O O O . . .",  // 6
    ". . . . . . .",  // 5
    ". . X . . . .",  // 4
    ". . . . . . .",  // 3
    ". . . . . . .",  // 2
    ". . . . . . .",  // 1
};

// A5 is in atari next to the invincible B5, but White capturing at A4 would
// stand in atari itself between A3 and B4.
const std::vector<const char *> self_atari_capture = {
    ". O . O . . .",  // 7
    "O O O O . . .",  // 6
    "X O . . . . .",  // 5
    ". X . . . . .",  // 4
    "X . . . . . .",  // 3
    ". . . . . . .",  // 2
    ". . . . . . .",  // 1
};

int aftermath_move(int color, int capture_dead = 0) {
  int move = NO_MOVE;
  position_guard guard;
  const int result = aftermath_genmove(&move, color, nullptr, capture_dead);
  EXPECT_TRUE(guard.unchanged());
  return result > 0 ? move : -1;
}

TEST(AftermathFlood, DistancesFromTheControlledStones) {
  analyse_position(invincible_corner);
  ASSERT_TRUE(worm[at("B6")].invincible);
  int control[400];
  int move = NO_MOVE;
  aftermath_genmove(&move, WHITE, control, 0);
  struct expected_distance {
    const char *point;
    int distance;
  };
  const expected_distance cases[] = {
      {"B6", 0}, {"D7", 0},  // the invincible stones
      {"A7", 1}, {"C7", 1}, {"E7", 1}, {"C5", 1},
      {"F7", 2}, {"B4", 2}, {"E5", 2},
      // The stone is reached from C5 and passes nothing on: C3 is reached
      // round it, from B3.
      {"C4", 2}, {"D3", 3}, {"B3", 3}, {"C3", 4},
      // Five rows and three columns from D6.
      {"G1", 8},
  };
  for (const expected_distance &c : cases)
    EXPECT_EQ(control_distance[at(c.point)], c.distance) << c.point;
  // The flood reaches every point of this open board.
  for (int i = 0; i < board_size; i++)
    for (int j = 0; j < board_size; j++)
      EXPECT_EQ(control[pos_of(i, j)], 1) << point_name(pos_of(i, j));
  EXPECT_EQ(control[0], 0);
}

TEST(AftermathFlood, NothingControlledLeavesEveryPointUnreached) {
  analyse_position(invincible_corner);
  int control[400];
  int move = NO_MOVE;
  // Black controls nothing: no invincible stone, nothing unconditionally dead.
  aftermath_genmove(&move, BLACK, control, 0);
  for (int pos = 0; pos < 400; pos++) {
    EXPECT_EQ(control[pos], 0) << pos;
    if (ON_BOARD1(pos)) {
      EXPECT_EQ(control_distance[pos], -1) << point_name(pos);
    }
  }
}

TEST(AftermathGenmove, ApproachesTheClosestStoneThroughTheBestEntry) {
  analyse_position(invincible_corner);
  // C4 is the closest opponent stone, at distance 2. Among the distance-1
  // points only C5 touches a string (C4, which a black stone at C5 would give
  // more liberties: +3), with empty B5 and D5 (+2) and the wall C6 (-1).
  EXPECT_EQ(point_name(aftermath_move(WHITE)), "C5");
}

TEST(AftermathGenmove, CapturesStonesInAtariNextToControl) {
  analyse_position(edge_atari);
  EXPECT_EQ(point_name(aftermath_move(WHITE)), "E6");

  analyse_position(self_atari_capture);
  ASSERT_TRUE(worm[at("B5")].invincible);
  ASSERT_NE(worm[at("A5")].unconditional_status, DEAD);
  // No capture at A4: the closest opponent stone is B4 (distance 3, reached
  // from C4), and the walk down from it goes C4, C5.
  EXPECT_EQ(point_name(aftermath_move(WHITE)), "C5");
  EXPECT_EQ(control_distance[at("B4")], 3);
  EXPECT_EQ(control_distance[at("A4")], -1);
}

}  // namespace

namespace {

TEST(AftermathPlayOut, CountsTheTerritoriesAndRestoresThePosition) {
  analyse_position(finished_5x5);
  position_guard guard;
  // Each side fills its own area only until it is unconditionally alive.
  struct expected_status {
    const char *point;
    status_code status;
  };
  const expected_status cases[] = {
      {"A1", WHITE_TERRITORY}, {"A5", WHITE_TERRITORY}, {"B3", ALIVE},
      {"C3", ALIVE},           {"D1", BLACK_TERRITORY}, {"E5", BLACK_TERRITORY},
  };
  for (const expected_status &c : cases)
    EXPECT_EQ(final_status_after_playout(BLACK, at(c.point)), c.status) << c.point;
  EXPECT_TRUE(guard.unchanged());
  // Five points for White, ten for Black, no prisoners.
  EXPECT_EQ(score_after_playout(BLACK, 6.5f, nullptr), 5.0f - 10.0f + 6.5f);
  chinese_rules = 1;
  EXPECT_EQ(score_after_playout(BLACK, 6.5f, nullptr), 10.0f - 15.0f + 6.5f);
  chinese_rules = 0;
  EXPECT_TRUE(guard.unchanged());
}

}  // namespace

namespace {

TEST(AftermathFlood, DistanceMapTrace) {
  const std::vector<const char *> rows = {
      ". O . O X",  // 5
      "O O O O X",  // 4
      ". . . . X",  // 3
      ". . . . .",  // 2
      ". . . . .",  // 1
  };
  analyse_position(rows);
  ASSERT_TRUE(worm[at("A4")].invincible);
  ASSERT_FALSE(worm[at("E4")].invincible);
  int move = NO_MOVE;
  const std::string trace =
      trace_with(0x20000, [&] { aftermath_genmove(&move, WHITE, nullptr, 0); });
  // Controlled stones print lower case, unreached ones upper case. Of the
  // black wall only E3 is reached, from D3 in the second pass; E4 and E5
  // touch no reached empty point. The stone holds up the flood: E2 and E1
  // come round it one pass late.
  const std::string map = trace.substr(0, trace.find("Closest"));
  EXPECT_EQ(map,
            " 1 o 1 o X\n"
            " o o o o X\n"
            " 1 1 1 1 2\n"
            " 2 2 2 2 3\n"
            " 3 3 3 3 4\n");
  EXPECT_NE(trace.find("Closest opponent E3, distance 2\n"), std::string::npos) << trace;
}

}  // namespace

namespace {

TEST(AftermathGenmove, SplitsItsOwnEyeSpaceWhenNothingIsControlled) {
  analyse_position(finished_5x5);
  ASSERT_FALSE(worm[at("B3")].invincible);
  int move = NO_MOVE;
  int result = 0;
  const std::string trace =
      trace_with(0x20000, [&] { result = aftermath_genmove(&move, WHITE, nullptr, 0); });
  EXPECT_EQ(result, 1);
  // Only column A is scored: column D touches the live black wall, column E
  // has no white neighbour. Each point scores 4 per empty direct neighbour
  // (the wall's -5 for filling its liberties does not go below 0), plus the
  // hotspot bonus.
  const char *points[5] = {"A5", "A4", "A3", "A2", "A1"};
  const int base[5] = {4, 8, 8, 8, 4};
  int scored = 0;
  for (size_t at_line = trace.find("Score "); at_line != std::string::npos;
       at_line = trace.find("Score ", at_line + 1)) {
    char point[8] = {};
    int score = 0, h1 = 0, h2 = 0;
    ASSERT_EQ(std::sscanf(trace.c_str() + at_line, "Score %7s = %d (hotspot bonus %d + %d)",
                          point, &score, &h1, &h2),
              4);
    ASSERT_LT(scored, 5) << trace;
    EXPECT_STREQ(point, points[scored]);
    EXPECT_EQ(score - h1 - h2, base[scored]) << point;
    scored++;
  }
  EXPECT_EQ(scored, 5) << trace;
  // A4 is the first of the best: White A4 keeps four liberties and touches
  // no black string.
  EXPECT_EQ(point_name(move), "A4");
  EXPECT_NE(trace.find("Splitting eyespace at A4\n"), std::string::npos);
}

}  // namespace
