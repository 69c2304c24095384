#include <gtest/gtest.h>

#include "tests/analysis/eye_fixture.h"

namespace {

TEST(EyeValue, TextUsesDigitsOrBrackets) {
  const eye_value small = value_of(0, 1, 2, 2);
  const eye_value large = value_of(10, 1, 2, 2);
  EXPECT_STREQ(eye_value_text(&small), "0122");
  EXPECT_STREQ(eye_value_text(&large), "[10,1,2,2]");
}

TEST(EyeValue, Urgency) {
  struct row {
    eye_value value;
    int urgency;
  };
  const row rows[] = {
      {value_of(0, 1, 2, 2), 3}, {value_of(1, 1, 2, 2), 2}, {value_of(0, 0, 1, 1), 2},
      {value_of(0, 0, 0, 0), 0}, {value_of(1, 1, 1, 1), 0}, {value_of(2, 2, 2, 2), 0},
      // Counts above two weigh as two.
      {value_of(8, 8, 8, 8), 0},
  };
  for (const row &r : rows)
    EXPECT_EQ(eye_value_urgency(&r.value), r.urgency) << r.value;
}

TEST(EyeValue, SumOfTwoSpaces) {
  struct row {
    eye_value first, second, sum;
  };
  const row rows[] = {
      // Two half eyes make one eye, two if the owner gets both.
      {value_of(0, 0, 1, 1), value_of(0, 0, 1, 1), value_of(0, 1, 1, 2)},
      {value_of(1, 1, 1, 1), value_of(1, 1, 1, 1), value_of(2, 2, 2, 2)},
      {value_of(0, 0, 0, 0), value_of(0, 1, 2, 2), value_of(0, 1, 2, 2)},
      // Two moves are needed for 0002; the owner cannot also take the half eye.
      {value_of(0, 0, 0, 2), value_of(0, 0, 1, 1), value_of(0, 0, 1, 1)},
      {value_of(0, 0, 1, 1), value_of(0, 0, 0, 2), value_of(0, 0, 1, 1)},
  };
  for (const row &r : rows) {
    eye_value sum;
    sum_eye_values(&r.first, &r.second, &sum);
    EXPECT_EQ(sum, r.sum) << r.first << " + " << r.second;
  }
}

}  // namespace
