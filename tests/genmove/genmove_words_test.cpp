// The move value map and the search area.

#include <gtest/gtest.h>

#include <string>

#include "engine/board/board.h"
#include "engine/genmove/genmove.h"
#include "tests/genmove/genmove_fixture.h"
#include "tests/support/board_diagram.h"

namespace {

// The map is addressed as 19 * row + column even on this 9x9 board, so point (2, 3) is read from
// slot 41 and (8, 8) from slot 160. Tests share the map, which is why it is cleared before the
// first record and again at the end.
TEST(MoveValueMap, KeepsTheLargestValueOfAPoint) {
  start_engine_for_tests();
  engine_clear_board(9);
  clear_move_values();
  record_move_value(pos_of(2, 3), 4.0f);
  record_move_value(pos_of(2, 3), 1.5f);
  EXPECT_FLOAT_EQ(move_value_map[19 * 2 + 3], 4.0f);
  record_move_value(pos_of(2, 3), 9.25f);
  EXPECT_FLOAT_EQ(move_value_map[19 * 2 + 3], 9.25f);
  record_move_value(pos_of(8, 8), 1.0f);
  EXPECT_FLOAT_EQ(move_value_map[19 * 8 + 8], 1.0f);
  clear_move_values();
}

TEST(SearchArea, EverywhereUntilADiamondIsSet) {
  start_engine_for_tests();
  setup_diagram({". . . . . . .",
                 ". . . . . . .",
                 ". . . . . . .",
                 ". . . . . . .",
                 ". . . . . . .",
                 ". . . . . . .",
                 "X . . . . . O"});
  ASSERT_EQ(search_area_active, 0);
  EXPECT_EQ(in_search_area(pos_of(0, 0)), 1);

  // Distance 6 from the lower left corner: the anti-diagonal and below it.
  limit_search_to_diamond(pos_of(6, 0));
  EXPECT_EQ(search_area_active, pos_of(6, 0));
  // For example, (0, 0) is 6 + 0 = 6 steps away and belongs to the area, while (0, 1) is 7 steps
  // away and does not.
  for (int i = 0; i < 7; i++)
    for (int j = 0; j < 7; j++)
      EXPECT_EQ(in_search_area(pos_of(i, j)), (6 - i) + j <= 6 ? 1 : 0) << i << "," << j;

  ::testing::internal::CaptureStderr();
  show_search_area();
  const std::string picture = ::testing::internal::GetCapturedStderr();
  // The top row keeps a single star at A7. In the bottom row the two stones hide the stars of
  // their own points, although both lie inside the area.
  EXPECT_NE(picture.find(" 7 * . . . . . . 7"), std::string::npos) << picture;
  EXPECT_NE(picture.find(" 1 X * * * * * O 1"), std::string::npos) << picture;

  set_search_area_point(pos_of(0, 6), 1);
  EXPECT_EQ(in_search_area(pos_of(0, 6)), 1);
  // Clearing removes the marks but leaves the restriction on, so even the diamond's centre is
  // outside now. Setting search_area_active to 0 lifts the restriction, which later tests in the
  // process also rely on.
  clear_search_area();
  EXPECT_EQ(in_search_area(pos_of(6, 0)), 0);
  search_area_active = 0;
  EXPECT_EQ(in_search_area(pos_of(6, 0)), 1);
}

}  // namespace
