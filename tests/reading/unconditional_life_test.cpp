#include "engine/reading/unconditional_life.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/reading/reading_fixture.h"
#include "tests/support/board_check.h"
#include "tests/support/position_guard.h"

namespace {

struct life_case {
  const char *name;
  std::vector<const char *> rows;
  int color;
  // Expected marks, one character a point: '.' 0, '1' alive stone, '2' territory.
  std::vector<const char *> marks;
};

std::string marks_as_text(const int result[], int size) {
  std::string text;
  for (int i = 0; i < size; i++) {
    for (int j = 0; j < size; j++)
      text += result[pos_of(i, j)] == 0 ? '.' : static_cast<char>('0' + result[pos_of(i, j)]);
    text += '\n';
  }
  return text;
}

std::string expected_text(const std::vector<const char *> &rows) {
  std::string text;
  for (const char *row : rows) {
    for (const char *c = row; *c; c++)
      if (*c != ' ')
        text += *c;
    text += '\n';
  }
  return text;
}

const life_case life_cases[] = {
    // White's string with two eyes lives; Black's wall without eyes does not.
    {"TwoEyesForWhite",
     {". O . O X",  //
      "O O O O X",  //
      "X X X X X",  //
      ". . . . .",  //
      ". . . . ."},
     WHITE,
     {"2 1 2 1 .",  //
      "1 1 1 1 .",  //
      ". . . . .",  //
      ". . . . .",  //
      ". . . . ."}},
    {"NoEyesForBlack",
     {". O . O X",  //
      "O O O O X",  //
      "X X X X X",  //
      ". . . . .",  //
      ". . . . ."},
     BLACK,
     {". . . . .",  //
      ". . . . .",  //
      ". . . . .",  //
      ". . . . .",  //
      ". . . . ."}},
    // One eye: the filled outside liberties let Black capture in the eye.
    {"SingleEyeIsCaptured",
     {". O . . .",  //
      "O O . . .",  //
      ". . . . .",  //
      ". . . . .",  //
      ". . . . ."},
     WHITE,
     {". . . . .",  //
      ". . . . .",  //
      ". . . . .",  //
      ". . . . .",  //
      ". . . . ."}},
    // A Black stone in White's two-point eye ends in atari: it and its last
    // liberty are White's, as is the other eye.
    {"OpponentStoneInEye",
     {"X . O . O",  //
      "O O O O O",  //
      ". . . . .",  //
      ". . . . .",  //
      ". . . . ."},
     WHITE,
     {"2 2 1 2 1",  //
      "1 1 1 1 1",  //
      ". . . . .",  //
      ". . . . .",  //
      ". . . . ."}},
    // A two-stone string clear of the edge and of other White strings may only
    // ever live in seki: never marked alive, whatever surrounds it.
    {"TwoStoneStringNeverAlive",
     {". . . . . . .",  //
      ". . . . . . .",  //
      ". . . O . . .",  //
      ". . . O . . .",  //
      ". . . . . . .",  //
      ". . . . . . .",  //
      ". . . . . . ."},
     WHITE,
     {". . . . . . .",  //
      ". . . . . . .",  //
      ". . . . . . .",  //
      ". . . . . . .",  //
      ". . . . . . .",  //
      ". . . . . . .",  //
      ". . . . . . ."}},
};

class UnconditionalLife : public testing::TestWithParam<life_case> {};

TEST_P(UnconditionalLife, MarksAndLeavesThePosition) {
  const life_case &c = GetParam();
  setup_reading_position(c.rows);
  position_guard guard;
  int result[POINT_TABLE_SIZE];
  unconditional_life(result, c.color);
  EXPECT_TRUE(guard.unchanged());
  EXPECT_TRUE(board_core_consistent());
  EXPECT_EQ(marks_as_text(result, board_size), expected_text(c.marks));
}

INSTANTIATE_TEST_SUITE_P(Positions, UnconditionalLife, testing::ValuesIn(life_cases),
                         [](const testing::TestParamInfo<life_case> &info) {
                           return std::string(info.param.name);
                         });

}  // namespace
