// The full assertion report, run in a child process: reading stack, board, the
// SGF record that replays the game, the seed and the mailing line, then abort.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/board/board.h"
#include "tests/support/board_diagram.h"
#include "utils/random.h"

namespace {

// A small game: setup stones, three moves with a pass, one trial move.
void set_up_game() {
  setup_diagram({"X . . . . . . . O",
                 ". . . . . . . . .",
                 ". . . . . . . . .",
                 ". . . . . . . . .",
                 ". . . . . . . . .",
                 ". . . . . . . . .",
                 ". . . . . . . . .",
                 ". . . . . . . . .",
                 "O . . . . . . . X"});
  // Komi and seed are fixed because the expected report spells them out, as KM[5.5] and seed 777.
  komi = 5.5f;
  seed_set(777);
  play_game_move(at("C3"), BLACK);
  play_game_move(PASS_MOVE, WHITE);
  play_game_move(at("G7"), BLACK);
  // The trial move stays on the reading stack. It must show up in the stack line as W:E5 and in
  // the drawn board, but not in the game record, which ends with Black's G7 as ;B[gc].
  trymove(at("E5"), WHITE, "test", 0);
}

// D4 is empty, so countlib fails its check that the point holds a stone, and this sets off the
// report while one trial move is still on the stack.
void fail_in_reading() {
  set_up_game();
  countlib(at("D4"));
}

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

// AllOf does not fix the order of its parts. The long part does: it runs unbroken from the lower
// column letters through the record and the seed to the mailing line, so an extra line between
// them would fail the test.
TEST(AssertionReportDeathTest, PrintsStackBoardRecordAndSeed) {
  EXPECT_DEATH(fail_in_reading(),
               AllOf(HasSubstr("***assertion failure:\nengine/board:"),
                     HasSubstr(" - IS_STONE(board[str]) near D4***\n\nW:E5 \n"),
                     HasSubstr("   A B C D E F G H J\n 9 X . . . . . . . O 9\n"),
                     HasSubstr("\n 5 . . . . O . . . . 5\n"),
                     HasSubstr("\n 1 O . . . . . . . X 1     BLACK (X) has captured 0 stones\n"),
                     HasSubstr("\n   A B C D E F G H J\n"
                               "(;GM[1]FF[4]SZ[9]KM[5.5]GN[Quorvel 1.0 stepped on a bug]\n"
                               "AW[ia][ai]\nAB[aa][ii]\n;B[cg];W[];B[gc]\n)\n"
                               "quorvel 1.0 (seed 777): You stepped on a bug.\n"
                               "Please mail this message, including the debug output above, to "),
                     HasSubstr("@")));
}

// With no setup stones and no moves, the record must go straight from its header line to the
// closing parenthesis.
void fail_on_small_board() {
  setup_diagram({". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."});
  komi = 0.0f;
  countlib(at("A1"));
}

// No seed is set here, so the expected text stops right after "(seed " and resumes behind the
// number.
TEST(AssertionReportDeathTest, SmallBoardsHaveNoMailingLineAndAnEmptyRecord) {
  EXPECT_DEATH(fail_on_small_board(),
               AllOf(HasSubstr("(;GM[1]FF[4]SZ[5]KM[0.0]GN[Quorvel 1.0 stepped on a bug]\n)\n"
                               "quorvel 1.0 (seed "),
                     HasSubstr(": You stepped on a bug.\n\n"), Not(HasSubstr("Please mail"))));
}

// The 5x5 setup gives a valid state first, so that the size of 25 is the only thing wrong when
// reset_board checks it.
void reset_to_a_size_too_large() {
  setup_diagram({". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."});
  board_size = 25;
  reset_board();
}

// The report of a broken board size must not draw a board of that size: the
// rows would run past the board array.
TEST(AssertionReportDeathTest, ABrokenBoardSizeIsReportedWithoutTheBoard) {
  // Looking for the column letters is enough to tell whether a board was drawn, since they head
  // the drawing. The record still names the bad size as SZ[25].
  EXPECT_DEATH(reset_to_a_size_too_large(),
               AllOf(HasSubstr(" - board_size > 0 && board_size <= 19 near PASS***\n\n"),
                     Not(HasSubstr(" A B C D E")),
                     HasSubstr("(;GM[1]FF[4]SZ[25]KM[0.0]GN[Quorvel 1.0 stepped on a bug]\n"),
                     HasSubstr(": You stepped on a bug.\n\n"), Not(HasSubstr("Please mail"))));
}

// The size is chosen before reset_board, which clears the cells for the current board_size. The
// call of countlib on an empty point at the end sets off the report.
void fill_a_long_record() {
  board_size = 19;
  init_board_core_for_tests();
  reset_board();
  // Seventeen black setup stones and thirteen moves: a line break after the
  // sixteenth stone and after the twelfth move.
  for (int j = 0; j < 17; j++)
    setup_add_stone(pos_of(0, j), BLACK);
  // Even k is Black and odd k is White. The twelfth move (k = 11) is thus White's at [lf], and the
  // thirteenth (k = 12) is Black's at [mf], alone on the last line.
  for (int k = 0; k < 13; k++)
    play_game_move(pos_of(5, k), k % 2 ? WHITE : BLACK);
  countlib(pos_of(10, 10));
}

// The sixteenth stone is [pa], so [qa] has to start a new line. The moves begin on a fresh line
// even though the stone line before them holds a single stone.
TEST(AssertionReportDeathTest, RecordLinesBreakAfterSixteenStonesAndTwelveMoves) {
  EXPECT_DEATH(fill_a_long_record(),
               AllOf(HasSubstr("AB[aa][ba][ca][da][ea][fa][ga][ha][ia][ja][ka][la][ma][na][oa]"
                               "[pa]\n[qa]\n;B[af]"),
                     HasSubstr(";W[lf]\n;B[mf]\n)\n")));
}

}  // namespace

namespace {

// One trial move makes level 0 the only valid one, so k = 1 breaks the upper bound and k = -1 the
// lower.
void stack_level(int k) {
  setup_diagram({". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."});
  trymove(at("C3"), BLACK, "one", 0);
  int move = 0, color = 0;
  stack_move_at(k, &move, &color);
}

void try_a_pass() {
  setup_diagram({". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."});
  trymove(PASS_MOVE, BLACK, "pass", 0);
}

// The trial move is never taken back, so stackp is not zero when the game move arrives.
void game_move_while_reading() {
  setup_diagram({". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."});
  trymove(at("C3"), BLACK, "one", 0);
  play_game_move(at("D3"), WHITE);
}

// Undoing zero moves succeeds on an empty stack, so a failure here can only come from the check of
// the stack.
void undo_while_reading() {
  setup_diagram({". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."});
  trymove(at("C3"), BLACK, "one", 0);
  undo_moves(0);
}

TEST(BoardCoreChecksDeathTest, ReadingStackLevelsMustExist) {
  EXPECT_DEATH(stack_level(1), "k < stackp");
  EXPECT_DEATH(stack_level(-1), "k >= 0");
}

// The death pattern is a regular expression; the line number is left open so that edits to the
// engine source do not break the test.
TEST(BoardCoreChecksDeathTest, GameLevelOperationsNeedAnEmptyStack) {
  EXPECT_DEATH(game_move_while_reading(), "engine/board:[0-9]+ - stackp == 0");
  EXPECT_DEATH(undo_while_reading(), "stackp == 0");
}

// The parentheses are escaped because they would otherwise form a group and not match the printed
// ones.
TEST(BoardCoreChecksDeathTest, APassCannotBeTried) {
  EXPECT_DEATH(try_a_pass(), "ON_BOARD1\\(pos\\) near PASS");
}

}  // namespace
