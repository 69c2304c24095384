// Sparse positions where no pattern speaks yet: the move generator still plays
// on while large parts of the board belong to nobody, and it plays into the
// open, not on the first line.
#include "engine/genmove/open_points.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/board/board.h"
#include "engine/board/options.h"
#include "engine/board/trymove.h"
#include "engine/genmove/genmove.h"
#include "engine/genmove/move_reasons.h"
#include "tests/genmove/genmove_fixture.h"
#include "tests/reading/reading_fixture.h"
#include "tests/support/board_check.h"
#include "tests/support/board_diagram.h"
#include "tests/support/position_guard.h"

namespace {

// The game B G7, W C3, B D4, W C4, B D5, W C5, B D3, W C7, B F3, W D6, B G5:
// White has the left side, Black the lower right; the top right and the
// E file are still open (White E5 or a reduction at F7/F8 are natural).
const std::vector<const char *> early_game_9 = {
    ". . . . . . . . .",  // 9
    ". . . . . . . . .",  // 8
    ". . O . . . X . .",  // 7
    ". . . O . . . . .",  // 6
    ". . O X . . X . .",  // 5
    ". . O X . . . . .",  // 4
    ". . O X . X . . .",  // 3
    ". . . . . . . . .",  // 2
    ". . . . . . . . .",  // 1
};

// One stone on each corner's 3-3 point: every corner square is taken, so the
// opening finder proposes nothing, yet the sides and the centre are empty.
const std::vector<const char *> four_corners_9 = {
    ". . . . . . . . .",  // 9
    ". . . . . . . . .",  // 8
    ". . O . . . X . .",  // 7
    ". . . . . . . . .",  // 6
    ". . . . . . . . .",  // 5
    ". . . . . . . . .",  // 4
    ". . X . . . O . .",  // 3
    ". . . . . . . . .",  // 2
    ". . . . . . . . .",  // 1
};

// Two facing walls on the left; more than nineteen stones, so no opening table
// applies, and the right half of the board is untouched.
const std::vector<const char *> walls_13 = {
    ". . . . . . . . . . . . .",  // 13
    ". . X . O . . . . . . . .",  // 12
    ". . X . O . . . . . . . .",  // 11
    ". . X . O . . . . . . . .",  // 10
    ". . X . O . . . . . . . .",  // 9
    ". . X . O . . . . . . . .",  // 8
    ". . X . O . . . . . . . .",  // 7
    ". . X . O . . . . . . . .",  // 6
    ". . X . O . . . . . . . .",  // 5
    ". . X . O . . . . . . . .",  // 4
    ". . X . O . . . . . . . .",  // 3
    ". . X . O . . . . . . . .",  // 2
    ". . . . . . . . . . . . .",  // 1
};

// Corner stones on 13x13 with a few approaches: the centre and the sides open.
const std::vector<const char *> approaches_13 = {
    ". . . . . . . . . . . . .",  // 13
    ". . . . . . . . . . . . .",  // 12
    ". . . O . . . . . . X . .",  // 11
    ". . . . . O . . . X . . .",  // 10
    ". . X . . . . . . . . . .",  // 9
    ". . . . . . . . . . . . .",  // 8
    ". . . . . . . . . . . . .",  // 7
    ". . . . . . . . . . . . .",  // 6
    ". . . . . . . . . . O . .",  // 5
    ". . . X . . . . . . . . .",  // 4
    ". . . . . X . . . O . . .",  // 3
    ". . . . . . . . . . . . .",  // 2
    ". . . . . . . . . . . . .",  // 1
};

struct open_case {
  const char *name;
  const std::vector<const char *> *rows;
  int color;
  int level;
};

const open_case cases[] = {
    {"early_game_9x9_white_level_5", &early_game_9, WHITE, 5},
    {"early_game_9x9_black_level_5", &early_game_9, BLACK, 5},
    {"early_game_9x9_white_level_10", &early_game_9, WHITE, 10},
    {"four_corners_9x9_black_level_5", &four_corners_9, BLACK, 5},
    {"four_corners_9x9_white_level_10", &four_corners_9, WHITE, 10},
    {"walls_13x13_black_level_5", &walls_13, BLACK, 5},
    {"walls_13x13_white_level_10", &walls_13, WHITE, 10},
    {"approaches_13x13_black_level_5", &approaches_13, BLACK, 5},
    {"approaches_13x13_white_level_10", &approaches_13, WHITE, 10},
};

class OpenBoard : public testing::TestWithParam<open_case> {};

// Restores the level a test sets; traces stay off meanwhile.
struct level_guard {
  int saved = level;
  level_guard() {
    verbose = 0;
    debug_flags = 0;
  }
  ~level_guard() { level = saved; }
};

bool on_first_line(int i, int j) {
  return i == 0 || j == 0 || i == board_size - 1 || j == board_size - 1;
}

TEST_P(OpenBoard, PlaysOnAndNotOnTheFirstLine) {
  const open_case &c = GetParam();
  const level_guard restore;
  start_engine_for_tests();
  setup_diagram(*c.rows);
  level = c.level;
  const position_guard guard;

  int i = -1, j = -1;
  const int value = genmove(&i, &j, c.color);
  EXPECT_GE(value, 0);
  ASSERT_GE(i, 0) << "passed";
  EXPECT_TRUE(is_legal(pos_of(i, j), c.color));
  EXPECT_FALSE(on_first_line(i, j)) << position_to_text(pos_of(i, j));
  EXPECT_EQ(stackp, 0);
  EXPECT_TRUE(guard.unchanged());
  EXPECT_TRUE(board_core_consistent());
}

INSTANTIATE_TEST_SUITE_P(Positions, OpenBoard, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<open_case> &info) {
                           return std::string(info.param.name);
                         });

// A board with a move worth something keeps the finder out: White's E5 is in
// atari (the reading tests' fixture) and Black captures it at E4.
TEST(OpenPoints, GivesReasonsOnlyWhenNothingElseIsValued) {
  const level_guard restore;
  start_engine_for_tests();
  setup_diagram(stone_in_atari);
  level = 5;
  int i, j;
  genmove(&i, &j, BLACK);
  ASSERT_EQ(pos_of(i, j), at("E4"));
  // genmove's valuation left E4 valued: no open point may be added now.
  const int before = next_reason;
  open_point_moves(BLACK);
  EXPECT_EQ(next_reason, before);

  // With every value cleared, the open points get their reasons: the empty
  // right side at G5 is one, the first-line A1 and the taken D5 are not.
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
    move_candidates[pos].final_value = 0.0f;
  open_point_moves(BLACK);
  EXPECT_GT(next_reason, before);
  EXPECT_TRUE(has_move_reason(at("G5"), REASON_EXPAND_MOYO, 0));
  EXPECT_FALSE(has_move_reason(at("A1"), REASON_EXPAND_MOYO, 0));
  EXPECT_FALSE(has_move_reason(at("D5"), REASON_EXPAND_MOYO, 0));
}

}  // namespace
