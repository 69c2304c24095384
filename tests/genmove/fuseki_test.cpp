// Opening moves: the weighted walk over table candidates, corner and centre
// proposals by board size, the symmetry mapping and the whole-board tables.
#include "engine/genmove/fuseki.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/genmove/move_reasons.h"
#include "patterns/fuseki.h"
#include "patterns/symmetry.h"
#include "tests/support/board_diagram.h"
#include "utils/random.h"

namespace {

// Rows of a board of the given size, with stones at the listed (row, col, 'X'|'O').
struct stone {
  int i, j;
  char c;
};

void set_board(int size, const std::vector<stone> &stones = {}) {
  std::vector<std::string> rows(size, std::string(size, '.'));
  for (const stone &s : stones)
    rows[s.i][s.j] = s.c;
  std::vector<const char *> text;
  for (const std::string &r : rows)
    text.push_back(r.c_str());
  setup_diagram(text);
}

// Every point with a raised minimum value, by (row, col).
std::map<std::pair<int, int>, float> proposals() {
  std::map<std::pair<int, int>, float> out;
  for (int i = 0; i < board_size; i++)
    for (int j = 0; j < board_size; j++)
      if (move_candidates[pos_of(i, j)].min_value != 0.0f)
        out[{i, j}] = move_candidates[pos_of(i, j)].min_value;
  return out;
}

float value_at(const std::map<std::pair<int, int>, float> &found, int i, int j) {
  auto it = found.find({i, j});
  return it == found.end() ? 0.0f : it->second;
}

class OpeningMoves : public testing::Test {
 protected:
  void SetUp() override {
    init_board_core_for_tests();
    init_transformed_offsets();
    opening_tables_enabled = 1;
    fuseki_tables[0] = fuseki_db_9;
    fuseki_tables[1] = fuseki_db_13;
    fuseki_tables[2] = fuseki_db_19;
  }
  void TearDown() override {
    opening_tables_enabled = 1;
    fuseki_tables[2] = fuseki_db_19;
  }
  // fuseki_moves on fresh move records with the generator at seed.
  std::map<std::pair<int, int>, float> run(int color, uint32_t seed) {
    reset_move_reasons();
    rand_seed(seed);
    fuseki_moves(color);
    return proposals();
  }
};

TEST_F(OpeningMoves, WeightedWalkStopsAtALightCandidateOrWhereTheDrawRunsOut) {
  num_fuseki_moves = 3;
  int weights[3] = {100, 30, 10};
  for (int k = 0; k < 3; k++)
    fuseki_candidate_weights[k] = weights[k];
  fuseki_weight_total = 140;
  struct {
    int q, expected;
  } cases[] = {
      {0, 0},    // the first candidate takes every draw below its weight
      {99, 0},
      {100, 1},  // 100 - 100 = 0 is not negative: on to the second
      {120, 1},  // 20 - 30 < 0
      {129, 1},
      {130, 2},  // 10 is below 100 / 5: the light candidate takes the rest
      {135, 2},
      {139, 2},
  };
  for (auto c : cases)
    EXPECT_EQ(fuseki_candidate_for_draw(c.q), c.expected) << "q " << c.q;
}

TEST_F(OpeningMoves, SymmetryFlagsFollowTheStones) {
  struct {
    std::vector<stone> stones;
    bool lr, ud, anti;
  } cases[] = {
      {{}, true, true, true},
      {{{4, 4, 'X'}}, true, true, true},                // tengen
      {{{0, 4, 'X'}}, true, false, false},              // top edge middle
      {{{4, 0, 'X'}}, false, true, false},              // left edge middle
      {{{0, 8, 'X'}, {8, 0, 'O'}}, false, false, true}, // stones on the antidiagonal are their own images
      {{{0, 0, 'X'}, {8, 8, 'X'}}, false, false, true},
      {{{0, 0, 'X'}, {8, 8, 'O'}}, false, false, false},
      {{{2, 2, 'X'}}, false, false, false},
  };
  for (auto &c : cases) {
    set_board(9, c.stones);
    compute_fuseki_symmetries();
    EXPECT_EQ(mirror_lr_symmetric, c.lr);
    EXPECT_EQ(mirror_ud_symmetric, c.ud);
    EXPECT_EQ(antidiagonal_symmetric, c.anti);
  }
}

TEST_F(OpeningMoves, CornerRegionAcceptsReversedBounds) {
  set_board(9, {{6, 2, 'O'}});
  EXPECT_EQ(corner_region_empty(0, 4, 0, 4), 1);
  EXPECT_EQ(corner_region_empty(8, 4, 4, 0), 0);
  EXPECT_EQ(corner_region_empty(4, 8, 0, 4), 0);
  EXPECT_EQ(corner_region_empty(7, 8, 3, 0), 1);
}

TEST_F(OpeningMoves, EmptyNineByNineWithoutTablesGivesCentreAndUpperRightCorner) {
  opening_tables_enabled = 0;
  set_board(9);
  // Black's corner draws all land in the upper right quarter, above the
  // antidiagonal: the 3-3 at (2,6), 3-4 and 4-3 at (3,6), 4-4 at (3,5).
  const std::set<std::pair<int, int>> corner_points = {{2, 6}, {3, 6}, {3, 5}};
  bool three_three_seen = false;
  for (uint32_t seed = 1; seed <= 100; seed++) {
    auto found = run(BLACK, seed);
    EXPECT_EQ(value_at(found, 4, 4), 45.0f) << "seed " << seed;
    for (auto [point, value] : found) {
      if (point == std::pair{4, 4})
        continue;
      EXPECT_TRUE(corner_points.count(point)) << point.first << "," << point.second;
      EXPECT_EQ(value, 11.0f);
    }
    three_three_seen |= found.count({2, 6}) > 0;
  }
  EXPECT_TRUE(three_three_seen);
}

TEST_F(OpeningMoves, NineByNineCornerValueDropsOnceTheMoverHasAStone) {
  opening_tables_enabled = 0;
  // A Black stone on the top edge: the upper corners are taken, the board is
  // left-right symmetric only, so Black's lower corner draws go to the right.
  set_board(9, {{0, 4, 'X'}});
  const std::set<std::pair<int, int>> corner_points = {{6, 6}, {6, 5}, {5, 6}, {5, 5}};
  for (uint32_t seed = 1; seed <= 50; seed++) {
    auto found = run(BLACK, seed);
    EXPECT_EQ(value_at(found, 4, 4), 45.0f);
    for (auto [point, value] : found) {
      if (point == std::pair{4, 4})
        continue;
      EXPECT_TRUE(corner_points.count(point)) << point.first << "," << point.second;
      EXPECT_EQ(value, 5.0f);
    }
  }
  // White has no stone yet: the full corner value.
  auto found = run(WHITE, 3);
  for (auto [point, value] : found) {
    if (point != std::pair{4, 4}) {
      EXPECT_EQ(value, 11.0f);
    }
  }
}

TEST_F(OpeningMoves, SmallBoardsBelowTwelveNeverGiveTheFifthLinePoints) {
  opening_tables_enabled = 0;
  set_board(11);
  // Corner value 11 * 25 / 19 = 14; Black's draws from the weight row with
  // zeros for the fifth-line points: 3-3 (2,8), 3-4/4-3 (3,8), 4-4 (3,7).
  const std::set<std::pair<int, int>> corner_points = {{2, 8}, {3, 8}, {3, 7}};
  for (uint32_t seed = 1; seed <= 300; seed++) {
    auto found = run(BLACK, seed);
    EXPECT_EQ(value_at(found, 5, 5), 45.0f);
    for (auto [point, value] : found) {
      if (point == std::pair{5, 5})
        continue;
      EXPECT_TRUE(corner_points.count(point)) << point.first << "," << point.second;
      EXPECT_EQ(value, 14.0f);
    }
  }
}

TEST_F(OpeningMoves, SeventeenHasNoTablesAndNoCentre) {
  set_board(17);
  // Corner value 17 * 25 / 19 = 22; every corner point of the 16+ row, moved
  // into Black's upper right and above the antidiagonal.
  const std::set<std::pair<int, int>> corner_points = {{2, 14}, {3, 14}, {3, 13}, {4, 14},
                                                       {4, 13}};
  std::set<std::pair<int, int>> seen;
  for (uint32_t seed = 1; seed <= 300; seed++) {
    auto found = run(BLACK, seed);
    EXPECT_FALSE(found.empty());
    for (auto [point, value] : found) {
      EXPECT_TRUE(corner_points.count(point)) << point.first << "," << point.second;
      EXPECT_EQ(value, 22.0f);
      seen.insert(point);
    }
  }
  EXPECT_EQ(seen, corner_points);
}

TEST_F(OpeningMoves, TinyBoardsGetTheCentreAtMost) {
  struct {
    int size;
    std::vector<stone> stones;
    int color;
    std::map<std::pair<int, int>, float> expected;
  } cases[] = {
      {7, {}, BLACK, {{{3, 3}, 45.0f}}},
      // Even size: the lower right middle point, moved up for Black, left for White.
      {8, {}, BLACK, {{{3, 4}, 45.0f}}},
      {8, {}, WHITE, {{{4, 3}, 45.0f}}},
      {5, {}, BLACK, {{{2, 2}, 45.0f}}},
      {5, {{0, 0, 'O'}}, BLACK, {}},  // the 5x5 centre square is the whole board
      {7, {{0, 0, 'O'}}, BLACK, {{{3, 3}, 45.0f}}},
  };
  for (auto &c : cases) {
    set_board(c.size, c.stones);
    for (uint32_t seed = 1; seed <= 20; seed++)
      EXPECT_EQ(run(c.color, seed), c.expected) << "size " << c.size;
  }
}

TEST_F(OpeningMoves, SymmetricPositionGivesTheColoursMirrorPoints) {
  opening_tables_enabled = 0;
  // Stones on both ends of the antidiagonal keep only that symmetry; the
  // upper left and lower right corners stay empty.
  set_board(19, {{0, 18, 'X'}, {18, 0, 'X'}});
  for (uint32_t seed = 1; seed <= 30; seed++) {
    auto black = run(BLACK, seed);
    auto white = run(WHITE, seed);
    ASSERT_EQ(black.size(), white.size());
    // Black's points are moved below the antidiagonal (i + j >= 18), White's
    // above it; the same draws give reflected points.
    for (auto [point, value] : black) {
      auto [i, j] = point;
      EXPECT_GE(i + j, 18);
      auto mirror = std::pair{18 - j, 18 - i};
      EXPECT_EQ(white[mirror], value) << i << "," << j;
    }
  }
}

TEST_F(OpeningMoves, EmptyNineteenTakesOneTableMoveAndNoCornerPoint) {
  set_board(19);
  for (uint32_t seed = 1; seed <= 20; seed++) {
    auto found = run(BLACK, seed);
    ASSERT_GT(num_fuseki_moves, 0);
    int chosen = 0;
    for (auto [point, value] : found) {
      EXPECT_GE(value, 74.0f) << "a corner proposal at " << point.first << "," << point.second;
      chosen += value == 75.0f;
    }
    EXPECT_EQ(chosen, 1);
    EXPECT_GE(found.size(), 4u);  // every table entry comes under eight symmetries
    for (int k = 0; k < num_fuseki_moves; k++)
      EXPECT_GE(move_candidates[fuseki_candidate_points[k]].min_value, 74.0f);
  }
}

// pattern_point lists for a fixture table of entries without stones.
pattern_point no_stones[1] = {{0, 0}};
char four_four[] = "FourFour";
char three_three[] = "ThreeThree";
// Offsets from the centre: the upper right 4-4 is six rows up, six columns right.
whole_board_pattern empty_board_table[] = {
    {no_stones, 0, four_four, offset_index_of(-6, 6), 100.0f},
    {no_stones, 0, three_three, offset_index_of(-7, 7), 30.0f},
    {nullptr, 0, nullptr, 0, 0.0f}};

TEST_F(OpeningMoves, FixtureTableOnTheEmptyNineteen) {
  fuseki_tables[2] = empty_board_table;
  set_board(19);
  const std::set<std::pair<int, int>> stars = {{3, 3}, {3, 15}, {15, 3}, {15, 15}};
  const std::set<std::pair<int, int>> three_threes = {{2, 2}, {2, 16}, {16, 2}, {16, 16}};
  std::set<std::pair<int, int>> chosen_points;
  for (uint32_t seed = 1; seed <= 60; seed++) {
    auto found = run(BLACK, seed);
    EXPECT_EQ(num_fuseki_moves, 16);  // two entries under eight symmetries
    EXPECT_EQ(fuseki_weight_total, 8 * 130);
    ASSERT_EQ(found.size(), 8u);
    for (auto [point, value] : found) {
      EXPECT_TRUE(stars.count(point) || three_threes.count(point));
      if (value == 75.0f)
        chosen_points.insert(point);
      else
        EXPECT_EQ(value, 74.0f);
    }
  }
  // The chosen move goes to Black's upper right, whichever corner was drawn.
  EXPECT_EQ(chosen_points, (std::set<std::pair<int, int>>{{3, 15}, {2, 16}}));
}

TEST_F(OpeningMoves, TwentyStonesOnNineteenSkipTheTables) {
  std::vector<stone> stones;
  for (int k = 0; k < 10; k++) {  // twenty stones along the middle rows
    stones.push_back({9, k, 'X'});
    stones.push_back({10, k, 'O'});
  }
  set_board(19, stones);
  auto found = run(BLACK, 7);
  EXPECT_EQ(num_fuseki_moves, 0);
  // All four 8x8 corner squares are empty; no symmetry, so one point a corner.
  ASSERT_EQ(found.size(), 4u);
  for (auto [point, value] : found)
    EXPECT_EQ(value, 25.0f);
}

}  // namespace
