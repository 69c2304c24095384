// The game level: game moves, history and its fold, undo by replay, setup
// stones and saved board states.

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "engine/board/board.h"
#include "engine/board/undolog.h"
#include "tests/support/board_check.h"
#include "tests/support/board_diagram.h"
#include "tests/support/ko_diagrams.h"

namespace {

const std::vector<const char *> &two_kos = two_kos_diagram;

TEST(GameMoves, PassClearsTheKoPointAndIsRecorded) {
  setup_diagram(two_kos);
  play_game_move(at("C8"), BLACK);
  // Without a ko point here, the check after the pass would prove nothing.
  ASSERT_EQ(ko_point, at("B8"));
  const int counter = position_counter;
  play_game_move(PASS_MOVE, WHITE);
  EXPECT_EQ(ko_point, 0);
  EXPECT_EQ(history_length, 2);
  EXPECT_EQ(history_color[1], WHITE);
  EXPECT_EQ(history_pos[1], PASS_MOVE);
  EXPECT_EQ(history_last_move(), 0);
  EXPECT_EQ(history_last_color(), WHITE);
  // The argument is the player whose opponent is looked up: for White it is Black's move at C8,
  // for Black it is White's pass, which reads as 0.
  EXPECT_EQ(history_last_opponent_move(WHITE), at("C8"));
  EXPECT_EQ(history_last_opponent_move(BLACK), 0);
  EXPECT_EQ(move_number, 2);
  // A pass counts as one new position, just like a stone.
  EXPECT_EQ(position_counter, counter + 1);
  // The rebuild leaves the game level with empty undo logs.
  EXPECT_EQ(change_stack_pointer, change_stack);
  EXPECT_EQ(point_change_stack_pointer, point_change_stack);
  EXPECT_TRUE(board_core_consistent());
}

// Each side takes one ko in turn: Black C8 captures B8, then White G3 captures F3. Taking back
// only the second move must therefore bring back the first ko and its capture count, and not
// simply clear them.
TEST(GameMoves, UndoRestoresCapturesAndTheEarlierKoPoint) {
  setup_diagram(two_kos);
  play_game_move(at("C8"), BLACK);
  const position_record after_first = record_position();
  play_game_move(at("G3"), WHITE);
  EXPECT_EQ(ko_point, at("F3"));
  EXPECT_EQ(black_captured, 1);
  EXPECT_EQ(white_captured, 1);
  ASSERT_EQ(undo_moves(1), 1);
  EXPECT_TRUE(is_position(after_first));
  EXPECT_EQ(board[at("F3")], BLACK);
  EXPECT_EQ(history_length, 1);
  EXPECT_EQ(move_number, 1);
  EXPECT_TRUE(board_core_consistent());
  ASSERT_EQ(undo_moves(1), 1);
  EXPECT_EQ(board[at("B8")], WHITE);
  EXPECT_EQ(ko_point, 0);
  EXPECT_EQ(white_captured, 0);
}

// A count beyond the stored moves is refused as a whole: with one move stored, undo_moves(2)
// returns 0 and does not take back that one. Zero is a valid count and returns 1.
TEST(GameMoves, UndoOfMoreThanStoredOrOfANegativeCountDoesNothing) {
  setup_diagram(two_kos);
  play_game_move(at("E5"), BLACK);
  const position_record now = record_position();
  const int counter = position_counter;
  EXPECT_EQ(undo_moves(2), 0);
  EXPECT_EQ(undo_moves(-1), 0);
  EXPECT_TRUE(is_position(now));
  EXPECT_EQ(history_length, 1);
  EXPECT_EQ(position_counter, counter);
  EXPECT_EQ(undo_moves(0), 1);
  EXPECT_TRUE(is_position(now));
}

TEST(GameMoves, SuicideRemovesTheJoinedStringsAndCountsTheStone) {
  // White fills the last liberty of both its strings, capturing nothing.
  setup_diagram({"* O X . .",
                 "O X . . .",
                 "X . . . .",
                 ". . . . .",
                 ". . . . ."});
  // A5 joins B5 and A4 into one string of three without liberties. All three leave the board and
  // count as captured, the stone just played included, so white_captured is 3.
  play_game_move(at("A5"), WHITE);
  EXPECT_EQ(board[at("A5")], EMPTY);
  EXPECT_EQ(board[at("B5")], EMPTY);
  EXPECT_EQ(board[at("A4")], EMPTY);
  EXPECT_EQ(white_captured, 3);
  // B4 touches A4, B5, C4 and B3. The first two have just been emptied, so the count shows that
  // Black's liberties were updated by the removal.
  EXPECT_EQ(countlib(at("B4")), 4);
  EXPECT_TRUE(board_core_consistent());
  ASSERT_EQ(undo_moves(1), 1);
  EXPECT_EQ(board[at("B5")], WHITE);
  EXPECT_EQ(white_captured, 0);
}

// Changing a setup stone turns the current position into the new start of the history. The moves
// at E5 and E6 can no longer be undone, but their stones stay, and later undos replay from this
// start.
TEST(GameMoves, SetupStonesRestartTheHistory) {
  setup_diagram(two_kos);
  play_game_move(at("E5"), BLACK);
  play_game_move(at("E6"), WHITE);
  setup_add_stone(at("A1"), BLACK);
  EXPECT_EQ(history_length, 0);
  EXPECT_EQ(undo_moves(1), 0);
  EXPECT_EQ(board[at("E6")], WHITE);
  EXPECT_EQ(history_start_board[at("A1")], BLACK);
  setup_remove_stone(at("E6"));
  EXPECT_EQ(board[at("E6")], EMPTY);
  EXPECT_EQ(history_start_board[at("E6")], EMPTY);
  EXPECT_TRUE(board_core_consistent());
  // Moves after the setup replay from it.
  play_game_move(at("J9"), WHITE);
  ASSERT_EQ(undo_moves(1), 1);
  EXPECT_EQ(board[at("A1")], BLACK);
  EXPECT_EQ(board[at("E5")], BLACK);
  EXPECT_EQ(board[at("J9")], EMPTY);
}

TEST(GameMoves, ResetKeepsKomiAndClearsTheRest) {
  setup_diagram(two_kos);
  komi = 6.5f;
  play_game_move(at("C8"), BLACK);
  // The size changes before the reset, which must lay out the cells for 13x13: (12, 12) is the
  // last point on the board and (13, 0) already lies in the gray area below it.
  board_size = 13;
  const int counter = position_counter;
  reset_board();
  EXPECT_EQ(komi, 6.5f);
  EXPECT_EQ(history_length, 0);
  EXPECT_EQ(move_number, 0);
  EXPECT_EQ(ko_point, 0);
  EXPECT_EQ(white_captured + black_captured, 0);
  EXPECT_EQ(current_hash, 0u);
  EXPECT_EQ(position_counter, counter + 1);
  EXPECT_LT(test_gray_border(), 0);
  EXPECT_EQ(board[pos_of(12, 12)], EMPTY);
  EXPECT_EQ(history_start_board[pos_of(12, 12)], EMPTY);
  EXPECT_EQ(history_start_board[pos_of(13, 0)], GRAY);
  EXPECT_EQ(strings_used, 0);
  // reset_board keeps komi, so the test has to put it back itself.
  komi = 0.0f;
}

TEST(BoardStates, RestoreGivesBackTheWholeGameState) {
  setup_diagram(two_kos);
  komi = 7.5f;
  play_game_move(at("E5"), BLACK);
  play_game_move(at("C8"), WHITE);
  play_game_move(PASS_MOVE, BLACK);
  board_state_record state;
  store_board_state(&state);
  const position_record saved = record_position();
  const int length = history_length, number = move_number;

  play_game_move(at("G3"), WHITE);
  play_game_move(at("A9"), BLACK);
  // Everything the record should hold is disturbed first, the board size and the history included,
  // so that a field left out of the restore would show.
  komi = 0.5f;
  board_size = 13;
  reset_board();
  restore_board_state(&state);

  EXPECT_EQ(board_size, 9);
  EXPECT_TRUE(is_position(saved));
  EXPECT_EQ(history_length, length);
  EXPECT_EQ(move_number, number);
  EXPECT_EQ(komi, 7.5f);
  EXPECT_EQ(history_pos[0], at("E5"));
  EXPECT_EQ(history_color[1], WHITE);
  EXPECT_LT(test_gray_border(), 0);
  EXPECT_TRUE(board_core_consistent());
  // Undo replays from the start of the history, so this shows that the start board and the move
  // list came back in a usable state, beyond the visible position.
  ASSERT_EQ(undo_moves(3), 1);
  EXPECT_EQ(board[at("B8")], WHITE);
  komi = 0.0f;
}

// The history holds 500 moves. Move 501 folds the oldest 51 into the start position, which leaves
// 501 - 51 = 450 stored moves. The start must then equal the position after 51 moves, with its ko
// point and capture counts, while move_number still counts the whole game.
TEST(History, TheFiveHundredAndFirstMoveFoldsTheOldestFiftyOne) {
  board_size = 9;
  init_board_core_for_tests();
  reset_board();
  // A fixed seed keeps the random game the same from run to run.
  std::mt19937 rng(11);
  std::vector<position_record> after;  // after[k]: the position after k moves
  after.push_back(record_position());
  int captures = 0;
  for (int k = 0; k < 501; k++) {
    const int color = k % 2 ? WHITE : BLACK;
    int pos = PASS_MOVE;
    // Twenty random points are tried for a legal move; if none fits, the player passes, so every
    // round adds exactly one move to the history.
    for (int attempt = 0; attempt < 20; attempt++) {
      const int p = pos_of(static_cast<int>(rng() % 9), static_cast<int>(rng() % 9));
      if (board[p] == EMPTY && is_legal(p, color)) {
        pos = p;
        break;
      }
    }
    const int stones = white_captured + black_captured;
    play_game_move(pos, color);
    // Counts the moves that captured something, not the stones taken.
    captures += white_captured + black_captured > stones;
    after.push_back(record_position());
    // After 500 moves the history is exactly full and nothing has been folded yet.
    if (k == 499) {
      ASSERT_EQ(history_length, 500);
    }
  }
  // A game with hardly any captures would barely test the capture counts or the rebuilding of
  // strings.
  ASSERT_GT(captures, 5);
  EXPECT_EQ(history_length, 450);
  EXPECT_EQ(move_number, 501);
  EXPECT_TRUE(board_core_consistent());
  EXPECT_EQ(0, std::memcmp(history_start_board, after[51].cells, BOARDSIZE));
  EXPECT_EQ(history_start_ko_point, after[51].ko);
  EXPECT_EQ(history_start_white_captured, after[51].white);
  EXPECT_EQ(history_start_black_captured, after[51].black);

  board_state_record state;
  store_board_state(&state);
  // One more than the 450 stored moves is refused and leaves the position alone.
  EXPECT_EQ(undo_moves(451), 0);
  EXPECT_TRUE(is_position(after[501]));
  ASSERT_EQ(undo_moves(1), 1);
  EXPECT_TRUE(is_position(after[500]));
  // The undo above left only 449 moves, so the full history has to come back before 450 can be
  // undone.
  restore_board_state(&state);
  ASSERT_EQ(undo_moves(450), 1);
  EXPECT_TRUE(is_position(after[51]));
  // 501 - 450 = 51: the folded moves still count.
  EXPECT_EQ(move_number, 51);
  restore_board_state(&state);
  EXPECT_TRUE(is_position(after[501]));
}

}  // namespace

namespace {

// The single point has only gray neighbours, so a stone there never has a liberty and counts as
// suicide for either colour.
TEST(TinyBoards, OneByOneAllowsOnlyPasses) {
  board_size = 1;
  init_board_core_for_tests();
  reset_board();
  const int only = pos_of(0, 0);
  EXPECT_LT(test_gray_border(), 0);
  EXPECT_EQ(move_is_suicide(only, BLACK), 1);
  EXPECT_EQ(is_legal(only, BLACK), 0);
  EXPECT_EQ(trymove(only, WHITE, "tiny", 0), 0);
  play_game_move(PASS_MOVE, BLACK);
  EXPECT_EQ(history_length, 1);
  EXPECT_TRUE(board_core_consistent());
}

TEST(TinyBoards, TwoByTwoCapturesAndUndoes) {
  setup_diagram({"X O", ". ."});
  // Black B1 takes the white stone on B2; a white stone there again would be suicide.
  play_game_move(at("B1"), BLACK);
  EXPECT_EQ(board[at("B2")], EMPTY);
  EXPECT_EQ(white_captured, 1);
  // The liberties of A2 are A1 and the emptied B2.
  EXPECT_EQ(countlib(at("A2")), 2);
  EXPECT_TRUE(board_core_consistent());
  EXPECT_EQ(is_legal(at("B2"), WHITE), 0);
  ASSERT_EQ(undo_moves(1), 1);
  EXPECT_EQ(board[at("B2")], WHITE);
  EXPECT_TRUE(board_core_consistent());
}

}  // namespace
