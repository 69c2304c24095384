// Text pictures of the board.

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "engine/board/board.h"
#include "tests/support/board_diagram.h"

namespace {

// open_memstream() grows a heap buffer, and text and size hold good only after a flush or close,
// so the stream is closed before the string is built. The string copies the characters, and the
// buffer is then the caller's to free.
std::string simple_picture() {
  char *text = nullptr;
  size_t size = 0;
  FILE *stream = open_memstream(&text, &size);
  print_board_simple(stream);
  std::fclose(stream);
  std::string result(text, size);
  std::free(text);
  return result;
}

// What display_board(mode) writes to stderr.
std::string displayed(int mode) {
  ::testing::internal::CaptureStderr();
  display_board(mode);
  return ::testing::internal::GetCapturedStderr();
}

// Rows are numbered from the bottom while index i counts from the top, so star point (2, 2) shows
// as C7. The column letters skip I. On this size the capture counts stand on rows 2 and 1.
TEST(PrintBoardSimple, EmptyNineByNine) {
  board_size = 9;
  init_board_core_for_tests();
  reset_board();
  EXPECT_EQ(simple_picture(),
            "   A B C D E F G H J"
            "\n 9 . . . . . . . . . 9"
            "\n 8 . . . . . . . . . 8"
            "\n 7 . . + . . . + . . 7"
            "\n 6 . . . . . . . . . 6"
            "\n 5 . . . . + . . . . 5"
            "\n 4 . . . . . . . . . 4"
            "\n 3 . . + . . . + . . 3"
            "\n 2 . . . . . . . . . 2     WHITE (O) has captured 0 stones"
            "\n 1 . . . . . . . . . 1     BLACK (X) has captured 0 stones"
            "\n   A B C D E F G H J");
}

// Black C3 fills the last liberty of White B3, whose other neighbours A3, B4 and B2 are black.
// Taking B3 also gives the new stone its one liberty, as C4, D3 and C2 are white.
TEST(PrintBoardSimple, StonesAndCaptureCounts) {
  setup_diagram({". . . . .",
                 ". X O . .",
                 "X O * O .",
                 ". X O . .",
                 ". . . . ."});
  play_game_move(at("C3"), BLACK);
  // White lost one stone: Black's line counts it.
  EXPECT_EQ(simple_picture(),
            "   A B C D E"
            "\n 5 . . . . . 5"
            "\n 4 . X O + . 4"
            "\n 3 X . X O . 3"
            "\n 2 . X O + . 2     WHITE (O) has captured 0 stones"
            "\n 1 . . . . . 1     BLACK (X) has captured 1 stones"
            "\n   A B C D E");
}

TEST(PrintBoardSimple, LargeBoardsCarryTheCountsOnRowsElevenAndTen) {
  board_size = 19;
  init_board_core_for_tests();
  reset_board();
  const std::string picture = simple_picture();
  // Three leading blanks, 19 letters with 18 blanks between them and the newline make 41
  // characters.
  EXPECT_EQ(picture.substr(0, 41), "   A B C D E F G H J K L M N O P Q R S T\n");
  EXPECT_NE(picture.find("\n11 . . . . . . . . . . . . . . . . . . . 11     WHITE (O) has captured"),
            std::string::npos);
  EXPECT_NE(picture.find("\n10 . . . + . . . . . + . . . . . + . . . 10     BLACK (X) has captured"),
            std::string::npos);
  EXPECT_NE(picture.find("\n 4 . . . + . . . . . + . . . . . + . . . 4\n"), std::string::npos);
}

// A board size with its star points as zero-based (row, column) pairs from the top left corner.
// Their order does not matter, but a pair listed twice would upset the count.
struct star_case {
  int size;
  std::vector<std::pair<int, int>> stars;
};

// Shown for GetParam() in the test listing.
void PrintTo(const star_case &c, std::ostream *os) {
  *os << c.size << "x" << c.size;
}

class StarPoints : public ::testing::TestWithParam<star_case> {};

// The count and the check of each listed point together prove the two sets equal: an extra star
// point raises the count, a missing one fails its own check. is_star_point() has to return exactly
// 1 for a star point, because the results are summed.
TEST_P(StarPoints, ExactlyTheseAreStarPoints) {
  const star_case &c = GetParam();
  board_size = c.size;
  int count = 0;
  for (int i = 0; i < c.size; i++)
    for (int j = 0; j < c.size; j++)
      count += is_star_point(i, j);
  EXPECT_EQ(count, static_cast<int>(c.stars.size()));
  for (const auto &[i, j] : c.stars)
    EXPECT_TRUE(is_star_point(i, j)) << i << "," << j;
}

// Sizes 2 and 4 have no star points, 3 just its centre, and 12 has four corners but no centre; 13
// and 19 add the middles of the sides. The far line mirrors the near one: for size 12 it is 12 - 1
// - 3 = 8.
INSTANTIATE_TEST_SUITE_P(
    Sizes, StarPoints,
    ::testing::Values(star_case{2, {}}, star_case{3, {{1, 1}}}, star_case{4, {}},
                      star_case{5, {{1, 1}, {1, 3}, {3, 1}, {3, 3}, {2, 2}}},
                      star_case{9, {{2, 2}, {2, 6}, {6, 2}, {6, 6}, {4, 4}}},
                      star_case{12, {{3, 3}, {3, 8}, {8, 3}, {8, 8}}},
                      star_case{13,
                                {{3, 3}, {3, 6}, {3, 9}, {6, 3}, {6, 6}, {6, 9}, {9, 3}, {9, 6},
                                 {9, 9}}},
                      star_case{19,
                                {{3, 3}, {3, 9}, {3, 15}, {9, 3}, {9, 9}, {9, 15}, {15, 3},
                                 {15, 9}, {15, 15}}}),
    [](const ::testing::TestParamInfo<star_case> &info) {
      return std::to_string(info.param.size) + "x" + std::to_string(info.param.size);
    });

int origin_as_dragon(int pos) {
  return string_origin(pos);
}

// Each string counts as its own dragon here. Black letters run up from A and white ones down from
// z, in the order the rows are read from the top: A5-B5 gets A, D5-E5 gets z, A3 gets y and E3-E2
// gets B.
TEST(DisplayBoard, DragonsAreLetteredInScanOrder) {
  setup_diagram({"X X . O O",
                 ". . . . .",
                 "O . . . X",
                 ". . . . X",
                 ". . . . ."});
  display_hooks.dragon_origin = origin_as_dragon;
  const std::string lettered = displayed(1);
  // The hook is global, so it is cleared before the check and cannot colour later tests.
  display_hooks.dragon_origin = nullptr;
  EXPECT_EQ(lettered,
            "   A B C D E"
            "\n 5 A A . z z 5"
            "\n 4 . + . + . 4"
            "\n 3 y . + . B 3"
            "\n 2 . + . + B 2"
            "\n 1 . . . . . 1"
            "\n   A B C D E\n");
}

// Black eye space on the left column (its corner a margin), white on the right
// column, both on the middle point.
void eye_marks_for_test(int pos, int *black_eye, int *black_margin, int *white_eye,
                        int *white_margin) {
  *black_eye = col_of(pos) == 0 || pos == pos_of(1, 1);
  *black_margin = pos == pos_of(0, 0);
  *white_eye = col_of(pos) == 2 || pos == pos_of(1, 1);
  *white_margin = 0;
}

// A3 is eye space and margin at once and shows as an exclamation mark. B2 is claimed by both
// colours, and there black's x wins over white's o.
TEST(DisplayBoard, EyeSpaceModeMarksBothColours) {
  setup_diagram({". X .", ". . .", ". O ."});
  display_hooks.eye_marks = eye_marks_for_test;
  const std::string picture = displayed(2);
  display_hooks.eye_marks = nullptr;
  EXPECT_EQ(picture,
            "   A B C"
            "\n 3 ! X o 3"
            "\n 2 x x o 2"
            "\n 1 x O o 1"
            "\n   A B C\n");
}

TEST(DisplayBoard, ModeZeroIsThePlainBoardWithCaptures) {
  setup_diagram({"X . .", ". O .", ". . ."});
  EXPECT_EQ(displayed(0),
            "   A B C"
            "\n 3 X . . 3"
            "\n 2 . O . 2     WHITE (O) has captured 0 stones"
            "\n 1 . . . 1     BLACK (X) has captured 0 stones"
            "\n   A B C\n");
}

TEST(DisplayBoard, SafetyModeHasALegend) {
  setup_diagram({". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."});
  const std::string picture = displayed(3);
  EXPECT_NE(picture.find(" 5 . . . . . 5    green=alive\n"), std::string::npos);
  EXPECT_NE(picture.find(" 1 . . . . . 1    magenta=unchecked\n"), std::string::npos);
}

// Passing 0 as the character gives the plain point: a dot, or a plus on the star point B2. Points
// go row by row from left to right, and the row numbers appear without a call of their own.
TEST(BoardDrawing, PointsRowNumbersAndEnd) {
  board_size = 3;
  init_board_core_for_tests();
  reset_board();
  ::testing::internal::CaptureStderr();
  begin_board_drawing();
  for (int i = 0; i < 3; i++)
    for (int j = 0; j < 3; j++)
      draw_board_point(i, j, i == 0 && j == 0 ? 'x' : 0, i == 2 ? 1 : 0);
  finish_board_drawing();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "   A B C"
            "\n 3 x . . 3 "
            "\n 2 . + . 2 "
            "\n 1 . . . 1 "
            "\n   A B C\n");
}

// The blank of stderr_spaced_char() comes before its character, so ab, blank and c, then d join to
// "ab cd".
TEST(BoardDrawing, ColouredTextIsPlain) {
  ::testing::internal::CaptureStderr();
  stderr_text(3, "ab");
  stderr_spaced_char(1, 'c');
  stderr_char(2, 'd');
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "ab cd");
}

}  // namespace
