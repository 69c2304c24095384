/*
 * Compares the output of the engine's printf-like formatter, the conversions between board points
 * and texts, and the name tables with fixed strings. Formatter output depends on two globals,
 * stackp for the indentation and board_size for the point names, which the fixture resets before
 * each test. Row numbers are board_size minus row and column letters skip I, so on 19 lines row
 * 15, column 3 is D4 and column 8 is J.
 */
#include "engine/board/printutils.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/board/board.h"

namespace {

// Output of the engine formatter for format and arguments.
std::string formatted(const char *format, ...) {
  char *data = nullptr;
  size_t size = 0;
  // The stream's buffer and size are final only after fclose, so the string is built after
  // closing. The buffer belongs to the caller, hence the free.
  FILE *stream = open_memstream(&data, &size);
  va_list args;
  va_start(args, format);
  engine_vfprintf(stream, format, args);
  va_end(args);
  std::fclose(stream);
  std::string text(data, size);
  std::free(data);
  return text;
}

class Formatter : public ::testing::Test {
 protected:
  void SetUp() override {
    stackp = 0;
    board_size = 19;
    clear_board_cells();
  }
  void TearDown() override { stackp = 0; }
};

// Depth 16 gives 2 * 16 = 32 spaces; depth 20 would give 40 but stays at 32. A leading %o drops
// the indentation and prints nothing itself.
TEST_F(Formatter, IndentsTwoSpacesPerLevelUpToThirtyTwo) {
  const struct {
    int depth;
    const char *format;
    std::string expected;
  } cases[] = {
      {0, "x", "x"},
      {1, "x", "  x"},
      {3, "x", "      x"},
      {16, "x", std::string(32, ' ') + "x"},
      {20, "x", std::string(32, ' ') + "x"},
      {3, "%ox", "x"},
      {20, "%ox", "x"},
      {2, "a\nb", "    a\nb"},  // only the start of the format is indented
  };
  for (const auto &c : cases) {
    stackp = c.depth;
    EXPECT_EQ(formatted(c.format), c.expected) << "depth " << c.depth << " " << c.format;
  }
}

// %1m takes one board position, %m and %2m a row and a column; the capital forms pad to three
// characters, which the bar makes visible. The pair -1, -1 is a pass, but -1, 0 is printed as raw
// numbers.
TEST_F(Formatter, PointDirectivesOnNineteen) {
  EXPECT_EQ(formatted("%1m", pos_of(0, 8)), "J19");
  EXPECT_EQ(formatted("%1m", pos_of(15, 3)), "D4");
  EXPECT_EQ(formatted("%1M|", pos_of(18, 0)), "A1 |");
  EXPECT_EQ(formatted("%1M|", pos_of(0, 18)), "T19|");
  EXPECT_EQ(formatted("%1m", 0), "PASS");
  EXPECT_EQ(formatted("%1m", 420), "[420]");
  EXPECT_EQ(formatted("%1m", 20), "[20]");  // a frame cell
  EXPECT_EQ(formatted("%1m", -5), "[-5]");
  EXPECT_EQ(formatted("%1m", 421), "[421]");
  EXPECT_EQ(formatted("%m", -1, -1), "PASS");
  EXPECT_EQ(formatted("%m", 19, 0), "[19,0]");
  EXPECT_EQ(formatted("%m", 3, 7), "H16");
  EXPECT_EQ(formatted("%m", 3, 8), "J16");
  EXPECT_EQ(formatted("%M|", 17, 1), "B2 |");
  EXPECT_EQ(formatted("%2m", 0, 0), "A19");
  EXPECT_EQ(formatted("%2M|", 18, 18), "T1 |");
  EXPECT_EQ(formatted("%m", -1, 0), "[-1,0]");
}

TEST_F(Formatter, PointDirectivesFollowTheBoardSize) {
  board_size = 9;
  clear_board_cells();
  EXPECT_EQ(formatted("%1m", pos_of(0, 0)), "A9");
  EXPECT_EQ(formatted("%1m", pos_of(8, 8)), "J1");
  EXPECT_EQ(formatted("%1m", pos_of(0, 9)), "[30]");  // gray on 9x9
  EXPECT_EQ(formatted("%m", 8, 8), "J1");
  EXPECT_EQ(formatted("%m", 9, 0), "[9,0]");
}

TEST_F(Formatter, PlainDirectives) {
  EXPECT_EQ(formatted("%C %C %C", WHITE, BLACK, 6), "white black weak_ko");
  EXPECT_EQ(formatted("%H", 0xdeadbeefUL), "deadbeef");
  EXPECT_EQ(formatted("%H", 0UL), "0");
  EXPECT_EQ(formatted("%c%c", 'o', 'k'), "ok");
  EXPECT_EQ(formatted("%d/%d", -17, 4), "-17/4");
  // Without width or precision %f gives two decimals; the double nearest -0.005 lies slightly
  // beyond the half, so it rounds to -0.01.
  EXPECT_EQ(formatted("%f %f", 3.14159, -0.005), "3.14 -0.01");
  EXPECT_EQ(formatted("<%s>", "owl_attack"), "<owl_attack>");
  EXPECT_EQ(formatted("%x", 255), "ff");
  EXPECT_EQ(formatted("%s at %1m: %d", "attack", pos_of(15, 3), 5), "attack at D4: 5");
}

TEST_F(Formatter, FloatWidthAndPrecisionTakeTheirArgument) {
  // Move valuation's traces align values this way; the argument after the
  // double must still reach its own directive.
  const struct {
    const char *format;
    double value;
    std::string expected;
  } cases[] = {
      {"%5.3f|%d", 1.0201, "1.020|7"},
      {"%5.3f|%d", 0.02, "0.020|7"},
      {"%4.2f|%d", 3.14159, "3.14|7"},
      {"%4.2f|%d", 12.5, "12.50|7"},  // wider than the width: printf's rule
      {"%7.1f|%d", -2.3, "   -2.3|7"},
      {"%.3f|%d", 0.5, "0.500|7"},
      {"%6f|%d", 1.5, "1.500000|7"},
  };
  // The trailing 7 shows that exactly one double was consumed. A width alone leaves printf's six
  // decimals, so %6f turns 1.5 into 1.500000, not 1.50.
  for (const auto &c : cases)
    EXPECT_EQ(formatted(c.format, c.value, 7), c.expected) << c.format;
  EXPECT_EQ(formatted("(connect value %d, shape factor %5.3f)", 3, 0.0612), "(connect value 3, shape factor 0.061)");
  EXPECT_EQ(formatted("%1m %3.1f %1m", pos_of(15, 3), 2.5, pos_of(0, 8)), "D4 2.5 J19");
}

// The report takes the directive's place in the output, and the 7 is still there for %d. %o is
// known only at the start of the format, and %% does not print a percent sign.
TEST_F(Formatter, UnknownDirectivesAreReportedAndTakeNoArgument) {
  EXPECT_EQ(formatted("%q%d", 7), "\n\nUnknown format character 'q'\n7");
  EXPECT_EQ(formatted("%%%d", 7), "\n\nUnknown format character '%'\n7");
  EXPECT_EQ(formatted("a%o%d", 7), "a\n\nUnknown format character 'o'\n7");
  // A printf width is not a directive: "%5" is reported and the "d" is plain text.
  EXPECT_EQ(formatted("%5d", 7), "\n\nUnknown format character '5'\nd");
  // After the prefix 1 or 2 only m or M will do; otherwise both characters are reported together,
  // even for x, which is valid alone.
  EXPECT_EQ(formatted("%1x%d", 7), "\n\nUnknown format string '1x'\n7");
  EXPECT_EQ(formatted("%2q%1m", pos_of(15, 3)), "\n\nUnknown format string '2q'\nD4");
}

// The terminator can follow %, %1 or %2 directly; the unfinished part is printed as it stands and
// reading must stop there.
TEST_F(Formatter, FormatEndingInADirectivePrefixStopsAtItsEnd) {
  EXPECT_EQ(formatted("50%"), "50%");
  EXPECT_EQ(formatted("x%1"), "x%1");
  EXPECT_EQ(formatted("x%2"), "x%2");
  EXPECT_EQ(formatted("%"), "%");
}

TEST_F(Formatter, EntryPointsWriteToTheirStreams) {
  testing::internal::CaptureStderr();
  const int result = engine_printf("%d", 3);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "3");
  EXPECT_EQ(result, 1);
  stackp = 1;
  testing::internal::CaptureStdout();
  engine_printf_stdout("%1m", pos_of(15, 3));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "  D4");
  testing::internal::CaptureStderr();
  engine_fprintf(stderr, "%C", BLACK);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "  black");
}

TEST_F(Formatter, PositionTextsFollowTheBoardSize) {
  char buffer[POSITION_TEXT_SIZE];
  write_position_text(0, buffer);
  EXPECT_STREQ(buffer, "Pass");
  write_position_text(pos_of(15, 3), buffer);
  EXPECT_STREQ(buffer, "D4");
  EXPECT_STREQ(position_to_text(pos_of(0, 0)), "A19");
  EXPECT_STREQ(position_to_text(pos_of(15, 3)), "D4");
  EXPECT_STREQ(position_to_text(0), "Pass");
  // Only the size changes here, the cells are not cleared: the next texts must follow it, giving 9
  // - 5 = 4 for row 5.
  board_size = 9;
  EXPECT_STREQ(position_to_text(pos_of(0, 0)), "A9");
  EXPECT_STREQ(position_to_text(pos_of(5, 3)), "D4");
  board_size = 19;
  EXPECT_STREQ(position_to_text(pos_of(0, 0)), "A19");
  // Every cell has a terminated text, frame cells included.
  board_size = 1;
  for (int pos = 0; pos < BOARDSIZE; pos++)
    EXPECT_LT(std::string(position_to_text(pos)).size(), static_cast<size_t>(POSITION_TEXT_SIZE));
}

// EXPECT_DEATH runs each call in a child process, so the failed assertion does not end the test
// program. The pattern leaves the assertion's line number open.
TEST(PositionTextDeathTest, RejectsCellsOutsideTheArray) {
  EXPECT_DEATH(position_to_text(BOARDSIZE), "engine/printutils:[0-9]+ - pos >= 0 && pos < BOARDSIZE");
  EXPECT_DEATH(position_to_text(-1), "pos >= 0 && pos < BOARDSIZE");
}

TEST(TextToPosition, ParsesPointTexts) {
  const struct {
    int size;
    const char *text;
    int ok, row, col;
  } cases[] = {
      {19, "D4", 1, 15, 3},  {19, "d4", 1, 15, 3},  {19, "A19", 1, 0, 0},
      {19, "T1", 1, 18, 18}, {19, "J10", 1, 9, 8},  {19, "H8", 1, 11, 7},
      {19, "i5", 1, 14, 7},  {9, "J9", 1, 0, 8},    {9, "a1", 1, 8, 0},
      {19, "Z1", 0, 0, 0},   {19, "A20", 0, 0, 0},  {19, "A0", 0, 0, 0},
      {19, "", 0, 0, 0},     {19, "4D", 0, 0, 0},   {19, "D", 0, 0, 0},
      {19, "D-4", 0, 0, 0},  {9, "K1", 0, 0, 0},    {9, "A10", 0, 0, 0},
      {19, "A99999999999", 0, 0, 0}, {19, "A4294967315", 0, 0, 0},
  };
  for (const auto &c : cases) {
    // -99 is no valid index, so an accepted text that left an output unset would show.
    int row = -99, col = -99;
    EXPECT_EQ(text_to_position(c.size, c.text, &row, &col), c.ok) << c.size << " " << c.text;
    if (c.ok) {
      EXPECT_EQ(row, c.row) << c.text;
      EXPECT_EQ(col, c.col) << c.text;
    }
  }
}

TEST(NameTables, ColoursStatusesAndResults) {
  const char *colors[] = {"empty", "white", "black", "gray", "gray_white", "gray_black", "weak_ko"};
  for (int k = 0; k < 7; k++)
    EXPECT_STREQ(color_name(k), colors[k]);
  const char *statuses[] = {"dead", "alive", "critical", "unknown", "unchecked",
                            "can threaten attack", "can threaten defense", "inessential",
                            "tactically dead", "alive in seki", "strongly alive", "invincible",
                            "insubstantial", "white_territory", "black_territory", "dame"};
  for (int k = 0; k < 16; k++)
    EXPECT_STREQ(status_name(k), statuses[k]);
  const char *results[] = {"0", "KO_B", "LOSS", "GAIN", "KO_A", "WIN"};
  for (int k = 0; k < 6; k++)
    EXPECT_STREQ(result_name(k), results[k]);
  EXPECT_STREQ(result_name(6), "ERROR");
  EXPECT_STREQ(result_name(7), "ERROR");
  EXPECT_STREQ(result_name(-1), "ERROR");
}

TEST(NameTables, ValuesOutsideTheTablesGiveAFixedText) {
  for (int value : {-1, 7, 100, -1000}) {
    EXPECT_STREQ(color_name(value), "invalid color") << value;
    // 7 is the first value past the table and must not be clamped to its last entry.
    EXPECT_STRNE(color_name(value), "weak_ko");
  }
  for (int value : {-1, 16, 99})
    EXPECT_STREQ(status_name(value), "invalid status") << value;
}

}  // namespace
