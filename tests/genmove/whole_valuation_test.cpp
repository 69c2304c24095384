// The whole valuation on analysed positions, run through the move generator's
// own steps: where tactics or life and death decide, the chosen move is the
// one Go knowledge asks for; the game position is left as found and a second
// run chooses alike.
#include "engine/genmove/value_moves.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/board/game_moves.h"
#include "engine/board/options.h"
#include "engine/board/trymove.h"
#include "engine/genmove/move_reasons.h"
#include "tests/genmove/genmove_fixture.h"
#include "tests/genmove/valuation_steps.h"
#include "tests/support/board_check.h"
#include "tests/support/board_diagram.h"
#include "tests/support/position_guard.h"
#include "tests/support/settled_diagrams.h"

namespace {

// White's D6 cuts Black's C5-C6 from E5-E6 and is in atari: Black captures
// it at D5 before it joins the white wall below.
const std::vector<const char *> cutting_stone_9 = {
    ". . . . . . . . .",  // 9
    ". . . . . . . . .",  // 8
    ". . . X . . . . .",  // 7
    ". . X O X . . . .",  // 6
    ". . X . X . . . .",  // 5
    ". . O O O . . . .",  // 4
    ". . . . . . . . .",  // 3
    ". . . . . . . . .",  // 2
    ". . . . . . . . .",  // 1
};

// Black's C6-E6 has one liberty left, E5, which joins it to the living wall
// below and puts White's C5-D5 in atari: E5 saves the three stones.
const std::vector<const char *> string_in_atari_9 = {
    ". . . . . . . . .",  // 9
    ". . . . . . . . .",  // 8
    ". . O O O O . . .",  // 7
    ". O X X X O . . .",  // 6
    ". . O O . X X X X",  // 5
    "X X X X X X X . .",  // 4
    ". . . . . . . . .",  // 3
    ". . . . . . . . .",  // 2
    ". . . . . . . . .",  // 1
};

// White's corner has the straight three A1-C1 for eye space inside a living
// black wall: Black's B1 kills it, White's B1 would live.
const std::vector<const char *> straight_three_9 = {
    ". . . . . . . . .",  // 9
    ". . . . . . . . .",  // 8
    ". . . . . . . . .",  // 7
    ". . . . . . . . .",  // 6
    ". . . . . . . . .",  // 5
    ". . . . . . . . .",  // 4
    "X X X X X . . . .",  // 3
    "O O O O X . . . .",  // 2
    ". . . O X . . . .",  // 1
};

// On 13x13 Black's area is the upper left and White's living wall runs along
// row 4: White's D6, in atari, would join it at D5 and split C5-C6 from
// E5-E6; Black captures at D5.
const std::vector<const char *> cutting_stone_13 = {
    ". . . . . . . . . X O . .",  // 13
    ". . . . . . . . . X O . .",  // 12
    ". . . . . . . . . X O . .",  // 11
    ". . . . . . . . . X O . .",  // 10
    ". . . . . . . . . X O . .",  // 9
    ". . . . . . . . . X O . .",  // 8
    ". . . X . . . . . X O . .",  // 7
    ". . X O X . . . . X O . .",  // 6
    ". . X . X . . . . X O . .",  // 5
    "O O O O O O O O O O O . .",  // 4
    ". . . . . . . . . . . . .",  // 3
    ". . . . . . . . . . . . .",  // 2
    ". . . . . . . . . . . . .",  // 1
};

// White's wall and territory reach down to C7-F7; Black's C6-E6, in atari,
// escapes at E5 to the living black wall and puts C5-D5 in atari.
const std::vector<const char *> string_in_atari_13 = {
    ". . . . . . . . . . . . .",  // 13
    ". . . . . . . . . . . . .",  // 12
    ". . . . . . . . . . . . .",  // 11
    "O O O O O O O O O O O . .",  // 10
    ". . . . . O X X X X O . .",  // 9
    ". . . . . O X . . X O . .",  // 8
    ". . O O O O X . . X O . .",  // 7
    ". O X X X O X . . X O . .",  // 6
    ". . O O . X X X X X O . .",  // 5
    "X X X X X X X . . X O . .",  // 4
    ". . . . . . . . . X O . .",  // 3
    ". . . . . . . . . X O . .",  // 2
    ". . . . . . . . . X O . .",  // 1
};

// The straight three on 13x13 inside Black's framework (rows 1-9, columns
// A-J); White owns the top two rows and the two right columns.
const std::vector<const char *> straight_three_13 = {
    ". . . . . . . . . . . . .",  // 13
    ". . . . . . . . . . . . .",  // 12
    "O O O O O O O O O O O . .",  // 11
    "X X X X X X X X X X O . .",  // 10
    ". . . . . . . . . X O . .",  // 9
    ". . . . . . . . . X O . .",  // 8
    ". . . . . . . . . X O . .",  // 7
    ". . . . . . . . . X O . .",  // 6
    ". . . . . . . . . X O . .",  // 5
    ". . . . . . . . . X O . .",  // 4
    "X X X X X . . . . X O . .",  // 3
    "O O O O X . . . . X O . .",  // 2
    ". . . O X . . . . X O . .",  // 1
};

// An empty board: the opening tables choose among several good first moves.
const std::vector<const char *> empty_9 = {
    ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
    ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
    ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
};

// White has just taken the ko at F3 (capturing F2). Its corner group has C1
// for one eye; E1 is a second eye only once White connects at F2, and Black's
// retake there would leave it false. Black may not retake at once, so it
// plays the threat H6, the atari on J6 that makes White connect at J7 (J8
// leaves Black no atari from J7).
const std::vector<const char *> ko_threat_9 = {
    ". . . . . . . . .",  // 9
    ". . . . . . . . O",  // 8
    "O O O O O O O O .",  // 7
    "X X X X X X X . O",  // 6
    ". . . . . . . . X",  // 5
    ". . . . . X . . .",  // 4
    "X X X X X . X X .",  // 3
    "X O O O O X O X .",  // 2
    ". O . O . O O X .",  // 1
};

struct valuation_case {
  const char *name;
  const std::vector<const char *> *rows;
  int color;
  int level;
  const char *expected;  // nullptr: any legal move will do
  const char *white_ko_capture = nullptr;  // played by White before the valuation
};

const valuation_case cases[] = {
    {"cutting stone 9x9 level 10", &cutting_stone_9, BLACK, 10, "D5"},
    {"cutting stone 9x9 level 5", &cutting_stone_9, BLACK, 5, "D5"},
    {"cutting stone 13x13 level 10", &cutting_stone_13, BLACK, 10, "D5"},
    {"cutting stone 13x13 level 5", &cutting_stone_13, BLACK, 5, "D5"},
    {"string in atari 9x9 level 10", &string_in_atari_9, BLACK, 10, "E5"},
    {"string in atari 9x9 level 5", &string_in_atari_9, BLACK, 5, "E5"},
    {"string in atari 13x13 level 10", &string_in_atari_13, BLACK, 10, "E5"},
    {"string in atari 13x13 level 5", &string_in_atari_13, BLACK, 5, "E5"},
    {"straight three 9x9 level 10", &straight_three_9, BLACK, 10, "B1"},
    {"straight three 9x9 level 5", &straight_three_9, BLACK, 5, nullptr},
    {"straight three 13x13 level 10", &straight_three_13, BLACK, 10, "B1"},
    {"straight three 13x13 level 5", &straight_three_13, BLACK, 5, nullptr},
    {"ko threat 9x9 level 10", &ko_threat_9, BLACK, 10, "H6", "F3"},
    {"ko threat 9x9 level 5", &ko_threat_9, BLACK, 5, "H6", "F3"},
    {"empty 9x9 level 10", &empty_9, BLACK, 10, nullptr},
    {"empty 9x9 level 5", &empty_9, WHITE, 5, nullptr},
};

class WholeValuation : public testing::TestWithParam<valuation_case> {
 protected:
  void SetUp() override {
    verbose = 0;
    debug_flags = 0;
    saved_level_ = level;
  }
  void TearDown() override { level = saved_level_; }

 private:
  int saved_level_ = 10;
};

std::vector<float> board_values() {
  std::vector<float> values;
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
    if (ON_BOARD1(pos))
      values.push_back(move_candidates[pos].final_value);
  return values;
}

TEST_P(WholeValuation, ChoosesTheMoveTheShapeAsksFor) {
  const valuation_case &c = GetParam();
  start_engine_for_tests();
  setup_diagram(*c.rows);
  if (c.white_ko_capture != nullptr) {
    play_game_move(at(c.white_ko_capture), WHITE);
    ASSERT_NE(ko_point, NO_MOVE);
  }
  level = c.level;

  const position_guard guard;
  const valuation_result first = value_moves_for(c.color);
  EXPECT_EQ(stackp, 0);
  EXPECT_TRUE(guard.unchanged());
  EXPECT_TRUE(board_core_consistent());
  ASSERT_EQ(first.chosen, 1);
  EXPECT_TRUE(is_legal(first.move, c.color));
  if (c.expected != nullptr) {
    EXPECT_EQ(first.move, at(c.expected)) << position_to_text(first.move);
  }
  const std::vector<float> first_values = board_values();

  const valuation_result second = value_moves_for(c.color);
  EXPECT_EQ(second.move, first.move);
  EXPECT_EQ(second.value, first.value);
  EXPECT_EQ(board_values(), first_values);
}

TEST(WholeValuationFinished, NothingWorthPlayingLeavesTheMoveAlone) {
  start_engine_for_tests();
  setup_diagram(finished_5x5_diagram);
  level = 10;
  const position_guard guard;
  for (int color : {BLACK, WHITE}) {
    SCOPED_TRACE(color);
    const valuation_result result = value_moves_for(color);
    EXPECT_EQ(result.chosen, 0);
    EXPECT_EQ(result.move, PASS_MOVE);
    EXPECT_FLOAT_EQ(result.value, -1.0f);
  }
  EXPECT_TRUE(guard.unchanged());
}

INSTANTIATE_TEST_SUITE_P(Positions, WholeValuation, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<valuation_case> &info) {
                           std::string name = info.param.name;
                           for (char &ch : name)
                             if (!isalnum(static_cast<unsigned char>(ch)))
                               ch = '_';
                           return name;
                         });

}  // namespace
