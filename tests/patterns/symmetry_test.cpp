#include "patterns/symmetry.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

struct SymmetryTables : ::testing::Test {
  static void SetUpTestSuite()
  {
    init_transformed_offsets();
    fill_dfa_spiral();
  }
};

TEST_F(SymmetryTables, OffsetTableGivesTheDocumentedDeltas)
{
  for (int t = 0; t < 8; t++)
    EXPECT_EQ(transformed_offset_table[684][t], 0) << "t " << t;
  EXPECT_EQ(transformed_offset_table[685][0], 20);
  EXPECT_EQ(transformed_offset_table[721][0], 1);
  EXPECT_EQ(transformed_offset_table[685][1], -1);
  EXPECT_EQ(transformed_offset_table[721][1], 20);
  // (1, 2) under t = 4 goes to (-2, -1).
  EXPECT_EQ(transformed_offset_table[(2 + 18) * 37 + (1 + 18)][4], -41);
}

TEST_F(SymmetryTables, EightImagesOfAPointAreItsEightSymmetricPositions)
{
  // (1, 2) has eight distinct images: (+-1, +-2) and (+-2, +-1).
  std::set<int> images;
  for (int t = 0; t < 8; t++)
    images.insert(transformed_offset_table[(2 + 18) * 37 + (1 + 18)][t]);
  std::set<int> expected = {20 * 1 + 2,  20 * 1 - 2,  -20 * 1 + 2, -20 * 1 - 2,
                            20 * 2 + 1,  20 * 2 - 1,  -20 * 2 + 1, -20 * 2 - 1};
  EXPECT_EQ(images, expected);
}

TEST_F(SymmetryTables, RotationsAndReflectionsKeepTheirNumbering)
{
  // Image of one row down (1, 0) and one column right (0, 1) under each t.
  const int down[8][2] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}, {0, -1}, {-1, 0}, {0, 1}, {1, 0}};
  const int right[8][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}, {-1, 0}, {0, 1}, {1, 0}, {0, -1}};
  for (int t = 0; t < 8; t++) {
    int i, j;
    EXPECT_EQ(symmetry_apply_coords(1, 0, &i, &j, t), down[t][0]);
    EXPECT_EQ(std::make_pair(i, j), std::make_pair(down[t][0], down[t][1])) << "t " << t;
    symmetry_apply_coords(0, 1, &i, &j, t);
    EXPECT_EQ(std::make_pair(i, j), std::make_pair(right[t][0], right[t][1])) << "t " << t;
  }
}

TEST_F(SymmetryTables, SpiralStartsAtTheCentreAndWalksRingByRing)
{
  for (int t = 0; t < 8; t++)
    EXPECT_EQ(dfa_spiral_order[0][t], 0);
  // The first ring in neighbour order south, east, north, west; then the second ring.
  const int expected[] = {0, 63, 1, -63, -1, 126, 64, 62, 2, -62, -126, -64, -2};
  for (int k = 0; k < 13; k++)
    EXPECT_EQ(dfa_spiral_order[k][0], expected[k]) << "cell " << k;
  // Under a quarter turn one row down becomes one column left.
  EXPECT_EQ(dfa_spiral_order[1][1], -1);
  // The last cell is a corner of the 41 x 41 square, 40 steps out.
  int last = dfa_spiral_order[DFA_SPIRAL_CELLS - 1][0];
  std::set<int> corners = {63 * 20 + 20, 63 * 20 - 20, -63 * 20 + 20, -63 * 20 - 20};
  EXPECT_TRUE(corners.count(last)) << last;
  // Every cell appears once.
  std::set<int> cells;
  for (int k = 0; k < DFA_SPIRAL_CELLS; k++)
    cells.insert(dfa_spiral_order[k][0]);
  EXPECT_EQ(cells.size(), static_cast<size_t>(DFA_SPIRAL_CELLS));
}

}  // namespace
