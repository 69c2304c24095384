/*
 * Exercises two undo logs, one for int words and one for board cells, which keep the old value of
 * whatever is about to be overwritten. A caller opens a frame, logs and writes, then restores the
 * frame, which puts the values back newest first and leaves the logs as they were before the
 * frame. Both logs are global fixed-size stacks, so the fixture empties them before each test.
 * Room is checked when it is reserved or a frame is opened, not at each push, and the later tests
 * fill the logs to probe that limit.
 */
#include "engine/board/undolog.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Word k starts as 100 + k, so a failed check shows which word a wrong value came from.
int words[8];

class UndoLog : public ::testing::Test {
 protected:
  void SetUp() override {
    board_size = 9;
    clear_board_cells();
    clear_undo_logs();
    for (int k = 0; k < 8; k++)
      words[k] = 100 + k;
  }
};

TEST_F(UndoLog, FrameRestoresEveryWordAndCellExactly) {
  unsigned char before[BOARDSIZE];
  std::memcpy(before, board, sizeof board);
  // The arguments are the entries the frame may need: three words and three board cells, just what
  // is logged below.
  open_undo_frame(3, 3);
  set_logged_int(&words[0], 7);
  set_logged_int(&words[3], -1);
  // Logging stores the current value, so it has to come before the plain write; the other way
  // round, 55 would be restored.
  log_int_change(&words[5]);
  words[5] = 55;
  set_logged_board(pos_of(2, 2), BLACK);
  set_logged_board(pos_of(2, 3), WHITE);
  log_board_change(&board[pos_of(8, 8)]);
  board[pos_of(8, 8)] = BLACK;
  restore_undo_frame();
  for (int k = 0; k < 8; k++)
    EXPECT_EQ(words[k], 100 + k);
  EXPECT_EQ(std::memcmp(before, board, sizeof board), 0);
  EXPECT_EQ(change_stack_pointer, change_stack);
  EXPECT_EQ(point_change_stack_pointer, point_change_stack);
}

// The word log holds 101 and then 1. Undone newest first, words[1] becomes 1 and then 101; undone
// oldest first, it would end as 1.
TEST_F(UndoLog, WordLoggedTwiceEndsWithItsFirstValue) {
  open_undo_frame(2, 3);
  set_logged_int(&words[1], 1);
  set_logged_int(&words[1], 2);
  set_logged_board(pos_of(4, 4), BLACK);
  set_logged_board(pos_of(4, 4), EMPTY);
  set_logged_board(pos_of(4, 4), WHITE);
  restore_undo_frame();
  EXPECT_EQ(words[1], 101);
  EXPECT_EQ(board[pos_of(4, 4)], EMPTY);
}

TEST_F(UndoLog, NestedFramesUndoInnermostFirst) {
  open_undo_frame(1, 1);
  set_logged_int(&words[0], 1);
  set_logged_board(pos_of(0, 0), BLACK);
  // The tops are taken before the inner frame opens, so meeting them again shows that its own
  // marks are gone as well as its entries.
  change_entry *const outer_top = change_stack_pointer;
  point_change_entry *const outer_point_top = point_change_stack_pointer;
  open_undo_frame(2, 2);
  set_logged_int(&words[0], 2);
  set_logged_int(&words[2], 3);
  set_logged_board(pos_of(0, 0), EMPTY);
  set_logged_board(pos_of(0, 1), WHITE);
  restore_undo_frame();
  EXPECT_EQ(change_stack_pointer, outer_top);
  EXPECT_EQ(point_change_stack_pointer, outer_point_top);
  EXPECT_EQ(words[0], 1);
  EXPECT_EQ(words[2], 102);
  EXPECT_EQ(board[pos_of(0, 0)], BLACK);
  EXPECT_EQ(board[pos_of(0, 1)], EMPTY);
  restore_undo_frame();
  EXPECT_EQ(words[0], 100);
  EXPECT_EQ(board[pos_of(0, 0)], EMPTY);
  EXPECT_EQ(change_stack_pointer, change_stack);
}

TEST_F(UndoLog, EmptyFrameIsRemovedCleanly) {
  reserve_undo_log_room(1, 0);
  set_logged_int(&words[4], 9);  // belongs to no frame: stays
  change_entry *const top = change_stack_pointer;
  open_undo_frame();
  restore_undo_frame();
  EXPECT_EQ(change_stack_pointer, top);
  EXPECT_EQ(point_change_stack_pointer, point_change_stack);
  EXPECT_EQ(words[4], 9);
}

// A write that is to be undone with a trial move must come after that move's frame is opened. Here
// words[6] keeps 1 through the inner restore and returns to 106 with the outer one.
TEST_F(UndoLog, WriteBeforeAFrameBelongsToTheEnclosingFrame) {
  open_undo_frame(1, 0);         // outer trial move
  set_logged_int(&words[6], 1);  // logged before the inner frame opens
  open_undo_frame(1, 0);
  set_logged_int(&words[7], 2);
  restore_undo_frame();
  EXPECT_EQ(words[6], 1);
  EXPECT_EQ(words[7], 107);
  restore_undo_frame();
  EXPECT_EQ(words[6], 106);
}

// Clearing forgets the old values without putting them back, so a frame open at that time can no
// longer be restored.
TEST_F(UndoLog, ClearingEmptiesBothLogs) {
  open_undo_frame(1, 1);
  set_logged_int(&words[0], 1);
  set_logged_board(pos_of(1, 1), BLACK);
  clear_undo_logs();
  EXPECT_EQ(change_stack_pointer, change_stack);
  EXPECT_EQ(point_change_stack_pointer, point_change_stack);
  EXPECT_EQ(words[0], 1);  // clearing keeps the current values
  EXPECT_EQ(board[pos_of(1, 1)], BLACK);
}

TEST_F(UndoLog, FullLogsStillRestore) {
  open_undo_frame(UNDO_LOG_SIZE - 1, UNDO_LOG_SIZE - 1);
  for (int k = 1; k < UNDO_LOG_SIZE; k++) {
    set_logged_int(&words[k % 8], k);
    set_logged_board(pos_of(k % 9, (k / 9) % 9), 1 + k % 2);
  }
  // The frame's own mark takes one entry and the loop adds UNDO_LOG_SIZE - 1, which fills the log
  // exactly.
  EXPECT_EQ(change_stack_pointer - change_stack, UNDO_LOG_SIZE);
  restore_undo_frame();
  for (int k = 0; k < 8; k++)
    EXPECT_EQ(words[k], 100 + k);
  EXPECT_EQ(test_gray_border(), -1);
  // The positions from first to last point also run over border cells between the rows, which
  // ON_BOARD1 leaves out.
  for (int pos = pos_of(0, 0); pos <= pos_of(8, 8); pos++)
    if (ON_BOARD1(pos)) {
      EXPECT_EQ(board[pos], EMPTY);
    }
}

// Pushes check nothing; the room for a frame, a placement or a capture is
// checked once before it starts logging.
TEST_F(UndoLog, RoomIsCheckedBeforeLogging) {
  reserve_undo_log_room(UNDO_LOG_SIZE - 1, 0);
  for (int k = 0; k < UNDO_LOG_SIZE - 1; k++)
    log_int_change(&words[0]);
  reserve_undo_log_room(1, UNDO_LOG_SIZE);  // exactly full is still room
  EXPECT_DEATH(reserve_undo_log_room(2, 0),
               "engine/board:[0-9]+ - change_stack_pointer - change_stack <= UNDO_LOG_SIZE - changes");
  // One entry is free, but a frame for one change needs two, counting its mark. The death checks
  // run in a child process, so the log here stays as it was.
  EXPECT_DEATH(open_undo_frame(1, 0), "change_stack_pointer - change_stack <= UNDO_LOG_SIZE - changes");
  clear_undo_logs();
  reserve_undo_log_room(0, UNDO_LOG_SIZE);
  for (int k = 0; k < UNDO_LOG_SIZE; k++)
    log_board_change(&board[pos_of(0, 0)]);
  EXPECT_DEATH(open_undo_frame(),
               "point_change_stack_pointer - point_change_stack <= UNDO_LOG_SIZE - points");
}

// A trial move on a nearly full log is stopped before it writes past the end.
TEST_F(UndoLog, TrialMoveOnAFullLogIsAnAssertion) {
  reset_board();
  reserve_undo_log_room(UNDO_LOG_SIZE - 2, 0);
  for (int k = 0; k < UNDO_LOG_SIZE - 2; k++)
    log_int_change(&words[0]);
  EXPECT_DEATH(trymove(pos_of(4, 4), BLACK, "full", 0), "UNDO_LOG_SIZE - changes");
  clear_undo_logs();
}

// A game move is never taken back through the logs, so it logs nothing: on
// full logs it neither needs room nor leaves entries behind.
TEST_F(UndoLog, GameMovesLogNothing) {
  reset_board();
  play_game_move(pos_of(4, 4), WHITE);
  // Asking for the full size succeeds only on empty logs, so this call also checks that the game
  // move left nothing behind.
  reserve_undo_log_room(UNDO_LOG_SIZE, UNDO_LOG_SIZE);
  for (int k = 0; k < UNDO_LOG_SIZE; k++) {
    log_int_change(&words[0]);
    log_board_change(&board[pos_of(0, 0)]);
  }
  // A placement that captures (E4 in atari after three black stones).
  for (const int pos : {pos_of(3, 4), pos_of(4, 3), pos_of(4, 5)})
    play_move_unrecorded(pos, BLACK, 0);
  reserve_undo_log_room(UNDO_LOG_SIZE, UNDO_LOG_SIZE);
  for (int k = 0; k < UNDO_LOG_SIZE; k++) {
    log_int_change(&words[0]);
    log_board_change(&board[pos_of(0, 0)]);
  }
  // White (4, 4) has already lost (3, 4), (4, 3) and (4, 5), so this stone takes its last liberty.
  // The capture runs on full logs and leaves both empty.
  play_move_unrecorded(pos_of(5, 4), BLACK, 0);
  EXPECT_EQ(board[pos_of(4, 4)], EMPTY);
  EXPECT_EQ(white_captured, 1);
  EXPECT_EQ(change_stack_pointer, change_stack);
  EXPECT_EQ(point_change_stack_pointer, point_change_stack);
}

// The log holds an entry but no frame mark, so the search for the mark runs off the bottom of the
// stack and stops at the assertion.
TEST_F(UndoLog, RestoringWithoutAFrameIsAnAssertion) {
  reserve_undo_log_room(1, 0);
  set_logged_int(&words[0], 5);
  EXPECT_DEATH(restore_undo_frame(), "engine/board:[0-9]+ - change_stack_pointer >= change_stack");
}

}  // namespace
