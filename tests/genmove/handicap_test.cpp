// Fixed handicap placement and the free-placement counters.

#include <gtest/gtest.h>

#include <string>

#include "engine/board/board.h"
#include "engine/board/printutils.h"
#include "engine/genmove/handicap.h"
#include "tests/genmove/genmove_fixture.h"

namespace {

struct placement_case {
  int size, handicap, placed;
  const char *stones;
};

TEST(FixedHandicap, PlacesTheTraditionalPoints) {
  start_engine_for_tests();
  const placement_case cases[] = {
      // Upper right and lower left, then the other corners.
      {19, 2, 2, "Q16 D4"},
      {19, 4, 4, "D16 Q16 D4 Q4"},
      // The centre and the four corners.
      {9, 5, 5, "C7 G7 E5 C3 G3"},
      {9, 12, 9, "C7 E7 G7 C5 E5 G5 C3 E3 G3"},
      // Third line on boards below 12, four stones on even boards.
      {10, 6, 4, "C8 H8 C3 H3"},
      // Fourth line from 12 up.
      {13, 3, 3, "D10 K10 D4"},
      {19, 6, 6, "D16 Q16 D10 Q10 D4 Q4"},
      {19, 7, 7, "D16 Q16 D10 K10 Q10 D4 Q4"},
      {19, 8, 8, "D16 K16 Q16 D10 Q10 D4 K4 Q4"},
      {6, 4, 0, ""},
      {9, 1, 0, ""},
      {19, 0, 0, ""},
  };
  for (const placement_case &c : cases) {
    engine_clear_board(c.size);
    EXPECT_EQ(put_fixed_handicap_stones(c.handicap), c.placed)
        << c.size << "x" << c.size << " handicap " << c.handicap;
    EXPECT_EQ(stones_of(BLACK), c.stones) << c.size << "x" << c.size << " handicap " << c.handicap;
    EXPECT_EQ(stones_on_board(WHITE), 0);
  }
}

TEST(FixedHandicap, NineStonesAskedOnEverySize) {
  start_engine_for_tests();
  // Odd boards from 9x9 take nine, 7x7 and even boards from 8x8 four, 5x5 and 6x6 none.
  const int cap[20] = {0, 0, 0, 0, 0, 0, 0, 4, 4, 9, 4, 9, 4, 9, 4, 9, 4, 9, 4, 9};
  for (int size = 5; size <= 19; size++) {
    engine_clear_board(size);
    EXPECT_EQ(put_fixed_handicap_stones(9), cap[size]) << size;
    EXPECT_EQ(stones_on_board(BLACK), cap[size]) << size;
  }
}

TEST(HandicapCountersDeathTest, ReadingACounterOutsideAFreePlacement) {
  EXPECT_EQ(total_handicap_stones, -1);
  EXPECT_EQ(remaining_handicap_stones, -1);
  EXPECT_DEATH(get_total_handicap_stones(), "total_handicap_stones >= 0");
  EXPECT_DEATH(get_remaining_handicap_stones(), "engine/handicap");
  total_handicap_stones = 4;
  remaining_handicap_stones = 2;
  EXPECT_EQ(get_total_handicap_stones(), 4);
  EXPECT_EQ(get_remaining_handicap_stones(), 2);
  total_handicap_stones = remaining_handicap_stones = -1;
}

}  // namespace
