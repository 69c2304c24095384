/*
 * Tests the eight board symmetries in three ways: against images worked out by hand, by algebraic
 * laws such as inverses and repeated turns, and at the edges of the contract. The laws alone would
 * not notice two symmetries swapping numbers, which is why the table of fixed images is needed as
 * well. Passes and rejected arguments are tested apart from the points on the board.
 */
#include "utils/rotate.h"

#include <gtest/gtest.h>

namespace {

struct RotateCase {
  int rot;
  int i, j;    // on a 19x19 board
  int ri, rj;  // expected image
};

// Images of the point (0, 3) (row 0, column 3) and of the corners, worked out
// on paper: rot 1 and 3 are the quarter turns, 2 the half turn, 4 and 6 the
// diagonal mirrors, 5 and 7 the horizontal and vertical mirrors.
const RotateCase cases[] = {
    {0, 0, 3, 0, 3},   {1, 0, 3, 15, 0},  {2, 0, 3, 18, 15}, {3, 0, 3, 3, 18},
    {4, 0, 3, 3, 0},   {5, 0, 3, 18, 3},  {6, 0, 3, 15, 18}, {7, 0, 3, 0, 15},
    {1, 0, 0, 18, 0},  {3, 18, 0, 0, 0},  {1, 18, 0, 18, 18}, {2, 0, 18, 18, 0},
    {6, 0, 0, 18, 18}, {4, 18, 0, 0, 18}, {5, 9, 9, 9, 9},    {7, 5, 18, 5, 0},
};

TEST(Rotate, ImagesOfSampleAndCornerPoints) {
  for (const RotateCase &c : cases) {
    // No symmetry yields -9, so an output left unwritten shows up as a failure.
    int ri = -9, rj = -9;
    rotate(c.i, c.j, &ri, &rj, 19, c.rot);
    EXPECT_EQ(ri, c.ri) << "rot " << c.rot << " (" << c.i << "," << c.j << ")";
    EXPECT_EQ(rj, c.rj) << "rot " << c.rot << " (" << c.i << "," << c.j << ")";
  }
}

TEST(Rotate, EverySymmetryIsABijectionUndoneByItsInverse) {
  for (int bs : {1, 2, 5, 9, 19}) {
    for (int rot = 0; rot < 8; rot++) {
      // Images that stay on the board and never hit a point twice must cover all bs * bs points,
      // which makes the map a bijection.
      bool hit[19][19] = {};
      for (int i = 0; i < bs; i++) {
        for (int j = 0; j < bs; j++) {
          int ri, rj, bi, bj;
          rotate(i, j, &ri, &rj, bs, rot);
          // This has to be an ASSERT: the image is used as an index into hit on the next lines.
          ASSERT_TRUE(ri >= 0 && ri < bs && rj >= 0 && rj < bs);
          EXPECT_FALSE(hit[ri][rj]);
          hit[ri][rj] = true;
          rotate_inverse(ri, rj, &bi, &bj, bs, rot);
          EXPECT_EQ(bi, i);
          EXPECT_EQ(bj, j);
          // The inverse applied first is undone by the symmetry itself.
          rotate_inverse(i, j, &ri, &rj, bs, rot);
          rotate(ri, rj, &bi, &bj, bs, rot);
          EXPECT_EQ(bi, i);
          EXPECT_EQ(bj, j);
        }
      }
    }
  }
}

TEST(Rotate, QuarterTurnFourTimesAndHalfTurnTwiceAreIdentity) {
  for (int i = 0; i < 13; i++) {
    for (int j = 0; j < 13; j++) {
      int a = i, b = j;
      // Input and output may be the same variables because rotate takes i and j by value.
      for (int k = 0; k < 4; k++)
        rotate(a, b, &a, &b, 13, 1);
      EXPECT_EQ(a, i);
      EXPECT_EQ(b, j);
      int ri, rj, qi, qj;
      // Two quarter turns must equal the half turn, which ties the numbering of rot 1 and rot 2
      // together.
      rotate(i, j, &ri, &rj, 13, 1);
      rotate(ri, rj, &qi, &qj, 13, 1);
      int hi, hj;
      rotate(i, j, &hi, &hj, 13, 2);
      EXPECT_EQ(qi, hi);
      EXPECT_EQ(qj, hj);
    }
  }
}

TEST(Rotate, PassStaysPass) {
  for (int rot = 0; rot < 8; rot++) {
    int ri, rj;
    rotate(-1, -1, &ri, &rj, 9, rot);
    EXPECT_EQ(ri, -1);
    EXPECT_EQ(rj, -1);
    rotate_inverse(-1, -1, &ri, &rj, 9, rot);
    EXPECT_EQ(ri, -1);
    EXPECT_EQ(rj, -1);
  }
}

// The patterns match the text of the failing assert, so rewording a condition in rotate breaks
// this test, and it needs a build with asserts enabled.
TEST(RotateDeathTest, RejectsBadArguments) {
  int ri, rj;
  EXPECT_DEATH(rotate(0, 0, &ri, &rj, 9, 8), "rot >= 0 && rot < 8");
  EXPECT_DEATH(rotate(9, 0, &ri, &rj, 9, 0), "i >= 0 && i < bs");
  // Only the pair (-1, -1) counts as a pass; any other negative coordinate is rejected.
  EXPECT_DEATH(rotate(0, -2, &ri, &rj, 9, 0), "j >= 0 && j < bs");
  EXPECT_DEATH(rotate(0, 0, &ri, &rj, 0, 0), "bs > 0");
  EXPECT_DEATH(rotate(0, 0, nullptr, &rj, 9, 0),
               "ri != \\(\\(void \\*\\)0\\) && rj != \\(\\(void \\*\\)0\\)");
}

}  // namespace
