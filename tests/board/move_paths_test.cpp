// The three ways of putting a move on the board (a game move with its rebuild,
// an unrecorded move that keeps the records incrementally, and a trial move on
// the reading stack) give the same position, captures, ko point and hash after
// every move of the same games.

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "engine/board/board.h"
#include "tests/support/board_check.h"
#include "tests/support/board_diagram.h"

namespace {

struct fixed_game {
  const char *name;
  int size;
  int moves;
  unsigned seed;
};

void PrintTo(const fixed_game &game, std::ostream *os) {
  *os << game.name;
}

// A move of a fixed game; a pass cannot be tried, so a side without a legal
// move found soon just leaves the turn to the other.
struct game_move {
  int pos;
  int color;
};

// Random legal moves chosen once through game moves; the positions after each
// move are what the other paths must give.
std::vector<game_move> random_game(const fixed_game &game, std::vector<position_record> &after) {
  std::mt19937 rng(game.seed);
  std::vector<game_move> moves;
  int color = BLACK;
  int misses = 0;
  while (static_cast<int>(moves.size()) < game.moves && misses < 10000) {
    const int pos = pos_of(static_cast<int>(rng() % game.size), static_cast<int>(rng() % game.size));
    if (board[pos] != EMPTY || !is_legal(pos, color)) {
      if (++misses % 50 == 0)
        color = OTHER_COLOR(color);
      continue;
    }
    play_game_move(pos, color);
    moves.push_back({pos, color});
    after.push_back(record_position());
    color = OTHER_COLOR(color);
  }
  return moves;
}

class MovePaths : public ::testing::TestWithParam<fixed_game> {};

TEST_P(MovePaths, GiveTheSamePositionAfterEveryMove) {
  const fixed_game game = GetParam();
  init_board_core_for_tests();
  board_size = game.size;
  reset_board();
  const position_record start = record_position();
  std::vector<position_record> after;
  const std::vector<game_move> moves = random_game(game, after);
  ASSERT_EQ(static_cast<int>(moves.size()), game.moves);
  int captures = 0, kos = 0;
  for (const position_record &r : after) {
    captures += r.white + r.black > 0;
    kos += r.ko != 0;
  }
  // The games must reach the paths that captures and kos take.
  EXPECT_GT(captures, 0);
  EXPECT_GT(kos, 0);

  reset_board();
  ASSERT_TRUE(is_position(start));
  for (size_t k = 0; k < moves.size(); k++) {
    SCOPED_TRACE("unrecorded move " + std::to_string(k));
    play_move_unrecorded(moves[k].pos, moves[k].color, 0);
    ASSERT_TRUE(is_position(after[k]));
    ASSERT_TRUE(board_core_consistent());
  }

  reset_board();
  for (size_t k = 0; k < moves.size(); k++) {
    SCOPED_TRACE("trial move " + std::to_string(k));
    ASSERT_EQ(trymove(moves[k].pos, moves[k].color, "path", 0), 1);
    ASSERT_TRUE(is_position(after[k]));
    ASSERT_TRUE(board_core_consistent());
  }
  for (size_t k = moves.size(); k-- > 0;) {
    SCOPED_TRACE("take back move " + std::to_string(k));
    pop_move();
    ASSERT_TRUE(is_position(k > 0 ? after[k - 1] : start));
  }
  EXPECT_EQ(stackp, 0);
}

INSTANTIATE_TEST_SUITE_P(Games, MovePaths,
                         ::testing::Values(fixed_game{"Small5x5", 5, 80, 22},
                                           fixed_game{"Crowded9x9", 9, 200, 12},
                                           fixed_game{"Open13x13", 13, 250, 13},
                                           fixed_game{"Long19x19", 19, 340, 20}),
                         [](const ::testing::TestParamInfo<fixed_game> &info) {
                           return std::string(info.param.name);
                         });

// The stored liberties of a string with more liberties than the list holds are
// the first ones met walking its stones from the origin, whether the count was
// recounted after a stone joined it or after an opponent took a liberty.
TEST(ManyLiberties, StoredListIsTheWalksFirstLiberties) {
  init_board_core_for_tests();
  // Black's wall of nine stones on the fifth line has 9 + 9 + 2 = 20 liberties.
  setup_diagram({". . . . . . . . . . .",
                 ". . . . . . . . . . .",
                 ". . . . . . . . . . .",
                 ". . . . . . . . . . .",
                 ". X X X X X X X X X .",
                 ". . . . . . . . . . .",
                 ". . . . . . . . . . .",
                 ". . . . . . . . . . .",
                 ". . . . . . . . . . .",
                 ". . . . . . . . . . .",
                 ". . . . . . . . . . ."});
  ASSERT_EQ(countlib(at("B7")), 20);
  auto expect_walk_order = [](int str, int count) {
    EXPECT_EQ(countlib(str), count);
    int stored[MAX_STORED_LIBS], walked[MAX_LIBERTY_LIST];
    ASSERT_EQ(string_liberties(str, MAX_STORED_LIBS, stored), count);
    ASSERT_EQ(string_liberties(str, MAX_LIBERTY_LIST, walked), count);
    for (int k = 0; k < MAX_STORED_LIBS; k++)
      EXPECT_EQ(stored[k], walked[k]) << "entry " << k;
  };
  // B6 joins the wall: it fills one liberty and brings A6 and B5 (C6 is one
  // already): 21. The list was not full, so B5 is only counted.
  ASSERT_EQ(trymove(at("B6"), BLACK, "extend", 0), 1);
  EXPECT_EQ(countlib(at("B7")), 21);
  // K6 fills one and brings K5 and L6 (J6 is one already): 22, recounted.
  ASSERT_EQ(trymove(at("K6"), BLACK, "extend", 0), 1);
  expect_walk_order(at("B7"), 22);
  // White stones on two liberties leave 21, then 20, each recounted.
  ASSERT_EQ(trymove(at("E8"), WHITE, "reduce", 0), 1);
  expect_walk_order(at("B7"), 21);
  ASSERT_EQ(trymove(at("F8"), WHITE, "reduce", 0), 1);
  expect_walk_order(at("B7"), 20);
  EXPECT_TRUE(board_core_consistent());
  for (int k = 0; k < 4; k++)
    pop_move();
  EXPECT_EQ(countlib(at("B7")), 20);
  EXPECT_TRUE(board_core_consistent());
}

// A stone that captures three stones and joins a string of more than 20
// liberties: the capture recounts the string with the new stone already on the
// board, and joining must not take that stone's point off a second time.
TEST(ManyLiberties, CaptureOfThreeThenJoiningCountsTheNewStoneOnce) {
  const std::vector<const char *> position = {". . . . . . . . . . .",
                                              ". . . . . . . . . . .",
                                              ". . . X X X . . . . .",
                                              ". . X O O O . . . . .",
                                              ". X X X X X X X X X .",
                                              ". X . . . . . . . X .",
                                              ". X . . . . . . . . .",
                                              ". . . . . . . . . . .",
                                              ". . . . . . . . . . .",
                                              ". . . . . . . . . . .",
                                              ". . . . . . . . . . ."};
  // The big string: B7-K7, B6, B5, K6 and C8. Before G8: 5 liberties on the
  // eighth line (B8, G8, H8, J8, K8), C9, C6-J6, A6, A5, B4, C5, L6, K5, A7
  // and L7: 21. G8 fills one and brings D8, E8, F8 and G9: 24.
  init_board_core_for_tests();
  for (bool trial : {true, false}) {
    SCOPED_TRACE(trial ? "trial move" : "unrecorded move");
    setup_diagram(position);
    ASSERT_EQ(countlib(at("B7")), 21);
    if (trial) {
      ASSERT_EQ(trymove(at("G8"), BLACK, "capture", 0), 1);
    } else {
      play_move_unrecorded(at("G8"), BLACK, 0);
    }
    EXPECT_EQ(white_captured, 3);
    EXPECT_EQ(countlib(at("B7")), 24);
    // D9-F9 gains the three captured points: 5 + 3.
    EXPECT_EQ(countlib(at("D9")), 8);
    EXPECT_TRUE(board_core_consistent());
    if (trial) {
      pop_move();
      EXPECT_EQ(countlib(at("B7")), 21);
      EXPECT_EQ(white_captured, 0);
    }
  }
}

}  // namespace
