#include "engine/board/undolog.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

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
  open_undo_frame();
  set_logged_int(&words[0], 7);
  set_logged_int(&words[3], -1);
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

TEST_F(UndoLog, WordLoggedTwiceEndsWithItsFirstValue) {
  open_undo_frame();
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
  open_undo_frame();
  set_logged_int(&words[0], 1);
  set_logged_board(pos_of(0, 0), BLACK);
  change_entry *const outer_top = change_stack_pointer;
  point_change_entry *const outer_point_top = point_change_stack_pointer;
  open_undo_frame();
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
  set_logged_int(&words[4], 9);  // belongs to no frame: stays
  change_entry *const top = change_stack_pointer;
  open_undo_frame();
  restore_undo_frame();
  EXPECT_EQ(change_stack_pointer, top);
  EXPECT_EQ(point_change_stack_pointer, point_change_stack);
  EXPECT_EQ(words[4], 9);
}

TEST_F(UndoLog, WriteBeforeAFrameBelongsToTheEnclosingFrame) {
  open_undo_frame();             // outer trial move
  set_logged_int(&words[6], 1);  // logged before the inner frame opens
  open_undo_frame();
  set_logged_int(&words[7], 2);
  restore_undo_frame();
  EXPECT_EQ(words[6], 1);
  EXPECT_EQ(words[7], 107);
  restore_undo_frame();
  EXPECT_EQ(words[6], 106);
}

TEST_F(UndoLog, ClearingEmptiesBothLogs) {
  open_undo_frame();
  set_logged_int(&words[0], 1);
  set_logged_board(pos_of(1, 1), BLACK);
  clear_undo_logs();
  EXPECT_EQ(change_stack_pointer, change_stack);
  EXPECT_EQ(point_change_stack_pointer, point_change_stack);
  EXPECT_EQ(words[0], 1);  // clearing keeps the current values
  EXPECT_EQ(board[pos_of(1, 1)], BLACK);
}

TEST_F(UndoLog, FullLogsStillRestore) {
  open_undo_frame();
  for (int k = 1; k < UNDO_LOG_SIZE; k++) {
    set_logged_int(&words[k % 8], k);
    set_logged_board(pos_of(k % 9, (k / 9) % 9), 1 + k % 2);
  }
  EXPECT_EQ(change_stack_pointer - change_stack, UNDO_LOG_SIZE);
  restore_undo_frame();
  for (int k = 0; k < 8; k++)
    EXPECT_EQ(words[k], 100 + k);
  EXPECT_EQ(test_gray_border(), -1);
  for (int pos = pos_of(0, 0); pos <= pos_of(8, 8); pos++)
    if (ON_BOARD1(pos)) {
      EXPECT_EQ(board[pos], EMPTY);
    }
}

TEST_F(UndoLog, CapacityIsCheckedAtEveryPush) {
  for (int k = 0; k < UNDO_LOG_SIZE; k++)
    log_int_change(&words[0]);
  EXPECT_DEATH(log_int_change(&words[0]),
               "engine/board:[0-9]+ - change_stack_pointer - change_stack < UNDO_LOG_SIZE");
  EXPECT_DEATH(open_undo_frame(), "change_stack_pointer - change_stack < UNDO_LOG_SIZE");
  clear_undo_logs();
  for (int k = 0; k < UNDO_LOG_SIZE; k++)
    log_board_change(&board[pos_of(0, 0)]);
  EXPECT_DEATH(set_logged_board(pos_of(0, 0), BLACK),
               "point_change_stack_pointer - point_change_stack < UNDO_LOG_SIZE");
}

TEST_F(UndoLog, RestoringWithoutAFrameIsAnAssertion) {
  set_logged_int(&words[0], 5);
  EXPECT_DEATH(restore_undo_frame(), "engine/board:[0-9]+ - change_stack_pointer > change_stack");
}

}  // namespace
