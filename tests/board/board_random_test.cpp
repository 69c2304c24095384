// Long random sequences of trial moves, undos and game moves, each step checked
// against a naive recomputation of strings, liberties, neighbours and hash, and
// every undo checked to restore the board core exactly.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <set>
#include <ostream>
#include <string>
#include <vector>

#include "engine/board/board.h"
#include "tests/support/board_check.h"
#include "tests/support/board_diagram.h"

namespace {

// Everything a trial move may change and its undo must put back.
struct core_snapshot {
  position_record position;
  int used;
  int komaster_state, komaster_pos;
  std::vector<string_record> records;
  int ids[POINT_TABLE_SIZE];
  int cycle[POINT_TABLE_SIZE];
};

core_snapshot take_snapshot() {
  core_snapshot s;
  s.position = record_position();
  s.used = strings_used;
  s.komaster_state = komaster;
  s.komaster_pos = kom_pos;
  s.records.assign(string_table, string_table + strings_used);
  std::memcpy(s.ids, string_id, sizeof s.ids);
  std::memcpy(s.cycle, next_in_string, sizeof s.cycle);
  return s;
}

// Compares what undo must restore; scratch stamps and entries beyond the
// counts are free to differ.
::testing::AssertionResult same_as(const core_snapshot &s) {
  if (::testing::AssertionResult same = is_position(s.position); !same)
    return same;
  if (s.used != strings_used)
    return ::testing::AssertionFailure() << "strings_used " << strings_used << " was " << s.used;
  if (s.komaster_state >= 0 && (s.komaster_state != komaster || s.komaster_pos != kom_pos))
    return ::testing::AssertionFailure() << "ko-master state differs";
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (!IS_STONE(board[pos]))
      continue;
    if (s.ids[pos] != string_id[pos] || s.cycle[pos] != next_in_string[pos])
      return ::testing::AssertionFailure() << "string id or cycle differs at " << pos;
    const string_record &a = s.records[string_id[pos]];
    const string_record &b = string_table[string_id[pos]];
    bool same = a.color == b.color && a.size == b.size && a.origin == b.origin &&
                a.liberties == b.liberties && a.neighbors == b.neighbors;
    for (int k = 0; same && k < a.liberties && k < MAX_STORED_LIBS; k++)
      same = a.libs[k] == b.libs[k];
    for (int k = 0; same && k < a.neighbors; k++)
      same = a.adjacent[k] == b.adjacent[k];
    if (!same)
      return ::testing::AssertionFailure() << "string record differs at " << pos;
  }
  return ::testing::AssertionSuccess();
}

// Stones of each colour that a move of color at pos took off the board.
void expect_capture_counts(const core_snapshot &before, int pos, int color) {
  int gone_white = 0, gone_black = 0;
  for (int p = BOARD_FIRST_POINT; p <= BOARD_LAST_POINT; p++) {
    if (before.position.cells[p] == WHITE && board[p] != WHITE)
      gone_white++;
    if (before.position.cells[p] == BLACK && board[p] != BLACK)
      gone_black++;
  }
  // A suicide at the game level also counts the stone that never stood.
  if (pos != PASS_MOVE && board[pos] == EMPTY)
    (color == WHITE ? gone_white : gone_black)++;
  EXPECT_EQ(white_captured - before.position.white, gone_white);
  EXPECT_EQ(black_captured - before.position.black, gone_black);
}

// The counts and predicates about a move at the empty point pos agree with
// what the move then does and with a naive count.
void expect_move_predictions(int pos, int color) {
  std::vector<int> union_libs;
  auto add = [&](int p) {
    if (p != pos && board[p] == EMPTY &&
        std::find(union_libs.begin(), union_libs.end(), p) == union_libs.end())
      union_libs.push_back(p);
  };
  for (int k = 0; k < 4; k++) {
    const int n = pos + delta[k];
    add(n);
    if (board[n] != color)
      continue;
    int libs[MAX_LIBERTY_LIST];
    const int count = string_liberties(n, MAX_LIBERTY_LIST, libs);
    for (int m = 0; m < count; m++)
      add(libs[m]);
  }
  const int exact = exact_liberties_after_move(pos, color, MAX_LIBERTY_LIST, nullptr);
  EXPECT_EQ(exact, static_cast<int>(union_libs.size()));
  const int quick_exact = quick_liberties_after_move(pos, color, 1);
  if (quick_exact >= 0) {
    EXPECT_EQ(quick_exact, exact);
  }

  const int after = liberties_after_move(pos, color, MAX_LIBERTY_LIST, nullptr);
  const int quick = quick_liberties_after_move(pos, color, 0);
  if (quick >= 0) {
    EXPECT_EQ(quick, after);
  }

  // Bounded counts: with a list they stop exactly at maxlib and list distinct
  // points that are liberties after the move; without one they are exact below
  // maxlib and otherwise at least maxlib. 20 and 21 sit at the stored-list size.
  constexpr int bounds[] = {1, 2, 3, 19, 20, 21};
  std::vector<std::vector<int>> bounded_lists;
  for (int maxlib : bounds) {
    SCOPED_TRACE("maxlib " + std::to_string(maxlib));
    int listed[MAX_LIBERTY_LIST];
    const int n_exact = exact_liberties_after_move(pos, color, maxlib, listed);
    EXPECT_EQ(n_exact, std::min(exact, maxlib));
    for (int k = 0; k < n_exact; k++)
      EXPECT_NE(std::find(union_libs.begin(), union_libs.end(), listed[k]), union_libs.end());
    EXPECT_EQ(std::set<int>(listed, listed + n_exact).size(), static_cast<size_t>(n_exact));
    const int n_after = liberties_after_move(pos, color, maxlib, listed);
    EXPECT_EQ(n_after, std::min(after, maxlib));
    bounded_lists.emplace_back(listed, listed + n_after);
    EXPECT_EQ(std::set<int>(listed, listed + n_after).size(), static_cast<size_t>(n_after));
    for (int (*count)(int, int, int, int *) : {liberties_after_move, exact_liberties_after_move}) {
      const int full = count == liberties_after_move ? after : exact;
      const int unlisted = count(pos, color, maxlib, nullptr);
      if (full < maxlib) {
        EXPECT_EQ(unlisted, full);
      } else {
        EXPECT_GE(unlisted, maxlib);
        EXPECT_LE(unlisted, full);
      }
    }
  }
  const int suicide = move_is_suicide(pos, color);
  const int self_atari = move_is_self_atari(pos, color);
  int captured_point = 0;
  const int ko_capture = is_ko_capture(pos, color, &captured_point);
  const int captures = captures_anything(pos, color);
  if (suicide) {
    EXPECT_EQ(after, 0);
    EXPECT_EQ(self_atari, 1);
    EXPECT_EQ(captures, 0);
    return;
  }
  const int white_before = white_captured, black_before = black_captured;
  if (!tryko(pos, color, "prediction"))
    return;  // only beyond the reading depth
  const int taken = white_captured - white_before + black_captured - black_before;
  EXPECT_EQ(countlib(pos), after);
  for (const std::vector<int> &listed : bounded_lists)
    for (int lib : listed)
      EXPECT_TRUE(is_liberty_of_string(lib, pos)) << lib;
  EXPECT_EQ(self_atari, countlib(pos) <= 1);
  EXPECT_EQ(captures, taken > 0);
  if (ko_capture) {
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(ko_point, captured_point);
  }
  pop_move();
}

struct random_run {
  int size;
  int steps;
  unsigned seed;
  // Random legal game moves played first, for a crowded position.
  int prefill;
};

// Shown for GetParam() in the test listing.
void PrintTo(const random_run &run, std::ostream *os) {
  *os << run.size << "x" << run.size << ", " << run.steps << " steps, seed " << run.seed;
}

class BoardRandomSequence : public ::testing::TestWithParam<random_run> {};

TEST_P(BoardRandomSequence, EveryStepMatchesNaiveRecomputation) {
  const random_run run = GetParam();
  init_board_core_for_tests();
  board_size = run.size;
  reset_board();
  std::mt19937 rng(run.seed);
  auto chance = [&](int percent) { return static_cast<int>(rng() % 100) < percent; };
  auto random_point = [&]() {
    return pos_of(static_cast<int>(rng() % run.size), static_cast<int>(rng() % run.size));
  };

  for (int k = 0; k < run.prefill; k++) {
    const int pos = random_point();
    const int color = k % 2 ? WHITE : BLACK;
    if (board[pos] == EMPTY && is_legal(pos, color))
      play_game_move(pos, color);
  }
  ASSERT_TRUE(board_core_consistent());

  std::vector<core_snapshot> tries;       // before each trial move on the stack
  std::vector<core_snapshot> game_moves;  // before each stored game move
  int captures_seen = 0, kos_seen = 0, refusals = 0;
  const int max_depth = run.size * run.size;

  for (int step = 0; step < run.steps; step++) {
    SCOPED_TRACE("step " + std::to_string(step));
    const bool go_deeper = stackp == 0 || (stackp < max_depth && chance(60));
    if (stackp == 0 && chance(15)) {
      // A game move (sometimes a pass or a suicide) or taking one back.
      if (!game_moves.empty() && chance(30)) {
        ASSERT_EQ(undo_moves(1), 1);
        ASSERT_TRUE(same_as(game_moves.back()));
        game_moves.pop_back();
      } else if (history_length < MAX_HISTORY_MOVES) {
        const int color = chance(50) ? BLACK : WHITE;
        int pos = random_point();
        if (chance(5) || board[pos] != EMPTY)
          pos = PASS_MOVE;
        else if (!is_legal(pos, color) && (is_ko_retake(pos, color) || !chance(30)))
          pos = PASS_MOVE;
        game_moves.push_back(take_snapshot());
        play_game_move(pos, color);
        expect_capture_counts(game_moves.back(), pos, color);
      }
    } else if (go_deeper) {
      const int pos = random_point();
      const int color = chance(50) ? BLACK : WHITE;
      if (board[pos] == EMPTY && stackp < MAX_READING_DEPTH - 1)
        expect_move_predictions(pos, color);
      core_snapshot before = take_snapshot();
      const int kind = static_cast<int>(rng() % 10);
      int played;
      if (kind < 6) {
        played = trymove(pos, color, "random", 0);
      } else if (kind < 8) {
        played = tryko(pos, color, "random");
      } else {
        int conditional = 0;
        played = try_move_with_komaster(pos, color, "random", 0, &conditional, chance(50));
        // Releasing a finished ko fight is a change of the level below the
        // try: its own undo does not take it back.
        before.komaster_state = -1;
      }
      if (played) {
        EXPECT_EQ(board[pos], color);
        expect_capture_counts(before, pos, color);
        captures_seen += white_captured + black_captured != before.position.white + before.position.black;
        kos_seen += ko_point != 0;
        tries.push_back(before);
      } else {
        refusals++;
        if (kind < 8) {
          EXPECT_TRUE(same_as(before));
        }
      }
    } else {
      pop_move();
      ASSERT_TRUE(same_as(tries.back()));
      tries.pop_back();
    }
    ASSERT_TRUE(board_core_consistent());
    ASSERT_EQ(stackp, static_cast<int>(tries.size()));
  }
  while (stackp > 0) {
    pop_move();
    ASSERT_TRUE(same_as(tries.back()));
    tries.pop_back();
  }
  // The run must have exercised the interesting paths.
  EXPECT_GT(captures_seen, 0);
  EXPECT_GT(kos_seen, 0);
  EXPECT_GT(refusals, 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, BoardRandomSequence,
                         ::testing::Values(random_run{5, 30000, 1, 0}, random_run{9, 20000, 2, 0},
                                           random_run{19, 8000, 3, 600}),
                         [](const ::testing::TestParamInfo<random_run> &info) {
                           return std::to_string(info.param.size) + "x" +
                                  std::to_string(info.param.size);
                         });

}  // namespace
