#include "engine/analysis/surround.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analysis/dragon.h"
#include "engine/analysis/worm.h"
#include "tests/analysis/dragon_fixture.h"
#include "tests/support/board_diagram.h"
#include "tests/support/dragon2_loan.h"
#include "tests/support/surround_positions.h"

namespace {

// Every string of the diagram a dragon of its own, numbered in board order,
// and every other dragon listed as its neighbour: the surround test then sees
// all opposing stones as the enclosure.
class SurroundTest : public testing::Test {
 protected:
  void setup(const std::vector<const char *> &rows) {
    init_board_core_for_tests();
    setup_diagram(rows);
    number_of_dragons = 0;
    for (int pos = 0; pos < POINT_TABLE_SIZE; pos++) {
      worm[pos] = worm_record{};
      worm[pos].origin = pos;
      dragon[pos] = dragon_record{EMPTY, -1, pos, 0, 0.0f, UNKNOWN, UNKNOWN};
      dragon_worm_chain[pos] = 0;
    }
    for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
      if (!ON_BOARD1(pos) || !IS_STONE(board[pos]))
        continue;
      const int origin = string_origin(pos);
      worm[pos].origin = origin;
      if (origin == pos)
        dragon[pos] = dragon_record{board[pos], number_of_dragons++, pos, countstones(pos),
                                    0.0f, UNKNOWN, UNKNOWN};
    }
    for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
      if (ON_BOARD1(pos) && IS_STONE(board[pos]))
        dragon[pos] = dragon[worm[pos].origin];
    records.assign(number_of_dragons, dragon2_record{});
    for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
      if (ON_BOARD1(pos) && IS_STONE(board[pos]) && dragon[pos].origin == pos)
        records[dragon[pos].id].origin = pos;
    dragon2 = records.data();
    dragon2_initialized = 1;
    for (int a = 0; a < number_of_dragons; a++)
      for (int b = a + 1; b < number_of_dragons; b++)
        link_neighbor_dragons(a, b);
    clear_surround_maps();
  }
  dragon2_loan loan_;
  int classify(const char *point, int *size = nullptr) {
    return classify_surrounding(at(point), NO_MOVE, 0, size);
  }
  std::vector<dragon2_record> records;
};

// A Black stone on K10 and four White stones on the lines through it.
std::vector<const char *> diamond_at_distance(int distance) {
  static std::vector<std::string> rows;
  rows.assign(19, std::string(". . . . . . . . . . . . . . . . . . ."));
  auto put = [](int i, int j, char c) { rows[i][2 * j] = c; };
  put(9, 9, 'X');
  put(9 - distance, 9, 'O');
  put(9 + distance, 9, 'O');
  put(9, 9 - distance, 'O');
  put(9, 9 + distance, 'O');
  std::vector<const char *> out;
  for (const std::string &r : rows)
    out.push_back(r.c_str());
  return out;
}

TEST_F(SurroundTest, GapsBetweenCornersDecide) {
  struct {
    int distance;
    int expected;
  } cases[] = {
      // Consecutive corners 2+2 apart: squared gap 8.
      {2, SURROUNDED},
      // Squared gap 32, above 27: the enclosure leaks.
      {4, WEAKLY_SURROUNDED},
      // Squared gap 72, above 60: no enclosure.
      {6, 0},
  };
  for (const auto &c : cases) {
    setup(diamond_at_distance(c.distance));
    EXPECT_EQ(classify("K10"), c.expected) << "distance " << c.distance;
  }
}

TEST_F(SurroundTest, NoOpposingNeighbourAnswersAtOnce) {
  setup({". . . . .", ". X . . .", ". . . . .", ". . . X .", ". . . . ."});
  int size = 77;
  EXPECT_EQ(classify("B4", &size), 0);
  EXPECT_EQ(size, 77) << "the size is not written";
}

TEST_F(SurroundTest, DragonStoneOutsideTheHull) {
  // The Black string reaches out of the diamond to the east.
  setup({". . . . . . . . .",  //
         ". . . . O . . . .",  //
         ". . . . . . . . .",  //
         ". . O . X X X X .",  //
         ". . . . . . . . .",  //
         ". . . . O . . . .",  //
         ". . . . . . . . .",  //
         ". . . . . . . . .",  //
         ". . . . . . . . ."});
  EXPECT_EQ(classify("E6"), 0);
}

TEST_F(SurroundTest, LoneStoneOnTheRingIsNotSurrounded) {
  // White E7, C5 and E3 span a triangle whose east side runs from E7 to E3;
  // the Black stone on F5 lies just outside it, on the ring.
  setup({". . . . . . . . .",  //
         ". . . . . . . . .",  //
         ". . . . O . . . .",  //
         ". . . . . . . . .",  //
         ". . O . . X . . .",  //
         ". . . . . . . . .",  //
         ". . . . O . . . .",  //
         ". . . . . . . . .",  //
         ". . . . . . . . ."});
  EXPECT_EQ(classify("F5"), 0);
}

// White closes the north and the sides; the south side is one long gap of
// squared length 36, so the Black stone on G7 is only weakly surrounded.
std::vector<const char *> open_to_the_south(bool jump_stone) {
  static std::vector<std::string> rows;
  rows.assign(13, std::string(". . . . . . . . . . . . ."));
  auto put = [](int i, int j, char c) { rows[i][2 * j] = c; };
  put(4, 6, 'O');
  put(5, 4, 'O');
  put(5, 8, 'O');
  put(7, 3, 'O');
  put(7, 9, 'O');
  put(6, 6, 'X');
  if (jump_stone)
    put(8, 6, 'X');
  std::vector<const char *> out;
  for (const std::string &r : rows)
    out.push_back(r.c_str());
  return out;
}

TEST_F(SurroundTest, JumpToAnOwnStoneOutsideEscapes) {
  setup(open_to_the_south(false));
  EXPECT_EQ(classify("G7"), WEAKLY_SURROUNDED);
  // G5 lies below the hull; the jump G7-G5 has free sides F6 and H6.
  setup(open_to_the_south(true));
  EXPECT_EQ(classify("G7"), 0);
}

TEST_F(SurroundTest, TestWithAMoveCachesNothing) {
  setup(diamond_at_distance(2));
  EXPECT_EQ(move_surrounds_dragon(at("A1"), at("K10")), SURROUNDED);
  EXPECT_EQ(surround_map_count, 0);
  records[dragon[at("K10")].id].surround_status = WEAKLY_SURROUNDED;
  EXPECT_EQ(move_surrounds_dragon(at("A1"), at("K10")), 0) << "already surrounded";
}

TEST_F(SurroundTest, CacheKeepsTheFirstTenMaps) {
  setup(diamond_at_distance(2));
  EXPECT_EQ(lookup_surround_map(at("K10"), at("K10")), -1);
  for (int k = 0; k < 11; k++)
    EXPECT_EQ(classify("K10"), SURROUNDED);
  EXPECT_EQ(surround_map_count, MAX_SURROUND_MAPS) << "the eleventh is dropped";
  EXPECT_EQ(lookup_surround_map(at("K10"), at("K10")), 1);
  EXPECT_EQ(lookup_surround_map(at("K10"), at("K11")), 1);
  EXPECT_EQ(lookup_surround_map(at("K10"), at("A1")), 0);
  clear_surround_maps();
  EXPECT_EQ(lookup_surround_map(at("K10"), at("K10")), -1);
}

// The dragon build on a real position: the analysis finds the four White
// stones as neighbours of the Black one.
TEST(SurroundInTheBuild, DiamondAroundG7) {
  build_position(diamond_around_g7);
  const dragon2_record &black = dragon2[dragon[at("G7")].id];
  EXPECT_EQ(black.hostile_neighbors, 4);
  EXPECT_EQ(black.surround_status, SURROUNDED);
  // Rows 5 to 9 of the diamond: 1 + 3 + 5 + 3 + 1 points.
  EXPECT_EQ(black.surround_size, 13);
  EXPECT_EQ(black.escape_route, 0);
  EXPECT_EQ(dragon_surround_status(at("G7")), SURROUNDED);
  EXPECT_EQ(lookup_surround_map(at("G7"), at("G7")), 1) << "cached by the build";
  EXPECT_EQ(surround_map_count, 1);
  build_dragons(1);
  EXPECT_EQ(surround_map_count, 1) << "every build starts with an empty cache";
}

}  // namespace
