/*
 * Checks the float helpers against small hand-computed tables. The rounding cases share one table,
 * so round_div and round_to_step are held to the same quotient. The interpolation cases cover the
 * knots, the space between them and both clamped ends.
 */
#include "utils/numeric.h"

#include <gtest/gtest.h>

namespace {

TEST(Rounding, RoundDivAndRoundToStep) {
  struct Case {
    float a, b;
    int div;
    float step;
  };
  // trunc(a / b + 0.5): halves go up for positive quotients; for negative ones
  // the sum truncates towards zero (-3.5 + 0.5 = -3.0, -2.6 + 0.5 = -2.1 -> -2).
  const Case cases[] = {
      {7, 2, 4, 8},      {-7, 2, -3, -6},  {7, 5, 1, 5},      {12, 5, 2, 10},
      {13, 5, 3, 15},    {0, 3, 0, 0},     {-13, 5, -2, -10}, {2.5f, 1, 3, 3},
      {1.4f, 1, 1, 1},   {-0.4f, 1, 0, 0}, {-0.6f, 1, 0, 0},  {-1.6f, 1, -1, -1},
  };
  // For 7 and 5 the quotient 1.4 becomes 1.9 and truncates to 1, so the step result is 1 * 5 = 5.
  for (const Case &c : cases) {
    EXPECT_EQ(round_div(c.a, c.b), c.div) << c.a << "/" << c.b;
    EXPECT_FLOAT_EQ(round_to_step(c.a, c.b), c.step) << c.a << " step " << c.b;
  }
}

TEST(Rounding, ParallelSum) {
  EXPECT_FLOAT_EQ(parallel_sum(2, 2), 1);
  EXPECT_FLOAT_EQ(parallel_sum(3, 6), 2);
  // One zero operand gives 0 / 1 = 0.
  EXPECT_FLOAT_EQ(parallel_sum(1, 0), 0);
}

TEST(Interpolation, ClampsOutsideAndBlendsInside) {
  // Two intervals put the knots at 0, 5 and 10. At x = 7.5 the position is 1.5, halfway between 1
  // and 4, hence 2.5.
  const interpolation_table table = {2, 0.0f, 10.0f, {0.0f, 1.0f, 4.0f}};
  struct Case {
    float x, expected;
  };
  const Case cases[] = {
      {-1, 0},  {0, 0},     {2.5f, 0.5f}, {5, 1},   {7.5f, 2.5f},
      {10, 4},  {9.999f, 3.9994f},        {99, 4},  {-1e30f, 0},
  };
  for (const Case &c : cases)
    EXPECT_NEAR(table_interpolate(&table, c.x), c.expected, 1e-3) << "x " << c.x;
}

TEST(Interpolation, UnevenRangeAndSingleInterval) {
  // Five intervals over 0..25: points at 0, 5, 10, 15, 20, 25.
  const interpolation_table escape = {5, 0.0f, 25.0f, {1.0f, 0.6f, 0.3f, 0.1f, 0.05f, 0.0f}};
  EXPECT_NEAR(table_interpolate(&escape, 7.5f), 0.45f, 1e-5);
  EXPECT_NEAR(table_interpolate(&escape, 22.5f), 0.025f, 1e-5);
  EXPECT_FLOAT_EQ(table_interpolate(&escape, 25.0f), 0.0f);
  // One interval is the smallest table the function accepts.
  const interpolation_table line = {1, -2.0f, 2.0f, {10.0f, 20.0f}};
  EXPECT_FLOAT_EQ(table_interpolate(&line, 0.0f), 15.0f);
  EXPECT_FLOAT_EQ(table_interpolate(&line, 2.0f), 20.0f);
  EXPECT_FLOAT_EQ(table_interpolate(&line, -2.0f), 10.0f);
}

}  // namespace
