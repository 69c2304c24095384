#include "engine/reading/multi_string.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "engine/analysis/worm.h"
#include "engine/reading/reading.h"
#include "tests/reading/connection_fixture.h"
#include "engine/board/printutils.h"
#include "tests/support/board_diagram.h"
#include "utils/random.h"

namespace {

struct pair_case {
  const char *name;
  std::initializer_list<const char *> rows;
  const char *a;
  const char *b;
  int expected;
};

// Two black stones each in atari with its own liberty: saving one lets the
// other be taken.
const std::initializer_list<const char *> double_atari = {". . . . . . . . .",  //
                                                          ". . . . . . . . .",  //
                                                          ". . . O . . O . .",  //
                                                          ". . O X . . X O .",  //
                                                          ". . . O . . O . .",  //
                                                          ". . . . . . . . .",  //
                                                          ". . . . . . . . .",  //
                                                          ". . . . . . . . .",  //
                                                          ". . . . . . . . ."};

// Two black stones with two liberties each, one of them shared: White's move
// there is a double atari, Black's move there joins them.
const std::initializer_list<const char *> shared_liberty = {". . . . . . . . .",  //
                                                            ". . . . . . . . .",  //
                                                            ". . . . . . . . .",  //
                                                            ". . . O . O . . .",  //
                                                            ". . O X . X O . .",  //
                                                            ". . . . . . . . .",  //
                                                            ". . . . . . . . .",  //
                                                            ". . . . . . . . .",  //
                                                            ". . . . . . . . ."};

const std::initializer_list<const char *> two_open_stones = {". . . . . . . . .",  //
                                                             ". . . . . . . . .",  //
                                                             ". . . . . . X . .",  //
                                                             ". . . . . . . . .",  //
                                                             ". . . . . . . . .",  //
                                                             ". . . . . . . . .",  //
                                                             ". . X . . . . . .",  //
                                                             ". . . . . . . . .",  //
                                                             ". . . . . . . . ."};

TEST(MultiString, DefendBoth) {
  const pair_case cases[] = {
      {"double atari cannot be answered", double_atari, "D6", "G6", 0},
      {"the shared liberty saves both", shared_liberty, "D5", "F5", WIN},
      {"nothing to defend", two_open_stones, "C3", "G7", WIN},
      // Both black stones are in atari, but the white stone between them is
      // in atari too: taking it at E7 gives each a second liberty at E6,
      // where White cannot play.
      {"capturing the common attacker",
       {". . . . . . . . .",  //
        ". . . . . . . . .",  //
        ". . . O . O . . .",  //
        ". . O X O X O . .",  //
        ". . . . X . . . .",  //
        ". . . . . . . . .",  //
        ". . . . . . . . .",  //
        ". . . . . . . . .",  //
        ". . . . . . . . ."},
       "D6", "F6", WIN},
      // White A4-A3 and C4 have two liberties each and either dies to a
      // black move at B3 or C3; the black cutting stone B4 between them has
      // two liberties. White B3 (or B5) ataris the cutting stone: Black
      // cannot both save it and attack, so both white strings live.
      {"threatening the cutting stone",
       {". . . . .",  //
        "O X O X .",  //
        "O . . . O",  //
        "X . . . .",  //
        ". X O X ."},
       "A4", "C4", WIN},
      // As above with a black stone at A5: A4-A3 is in atari and B3, its
      // only defence, also ataris the cutting stone, which saves C4 too.
      {"the defence of one that threatens the cutting stone",
       {"X . . . .",  //
        "O X O X .",  //
        "O . . . O",  //
        "X . . . .",  //
        ". X O X ."},
       "A4", "C4", WIN},
  };
  for (const pair_case &c : cases) {
    SCOPED_TRACE(c.name);
    read_on_diagram(c.rows, [&] {
      EXPECT_EQ(defend_both(at(c.a), at(c.b)), c.expected);
      EXPECT_EQ(defend_both(at(c.b), at(c.a)), c.expected);
    });
  }
}

TEST(MultiString, AttackEither) {
  const pair_case cases[] = {
      {"one string is in atari already", double_atari, "D6", "G6", WIN},
      {"double atari at the shared liberty", shared_liberty, "D5", "F5", WIN},
      {"nothing to attack", two_open_stones, "C3", "G7", 0},
      // The shared liberty again, but with the black stone at E3 neither
      // string can be taken alone: after White D4 and Black E5 the three
      // stones reach E3 through E4 (F4 is the same on the other side). Only
      // White's E5, atari on both at once, wins one of them.
      {"double atari at the shared liberty only",
       {". . . . . . . . .",  //
        ". . . . . . . . .",  //
        ". . . . . . . . .",  //
        ". . . O . O . . .",  //
        ". . O X . X O . .",  //
        ". . . . . . . . .",  //
        ". . . . X . . . .",  //
        ". . . . . . . . .",  //
        ". . . . . . . . ."},
       "D5", "F5", WIN},
      // Neither string is lost alone: C7 runs out at D7 to E8 or at C6 to
      // B5, and E6 extends at E5 or D6. White D6, a liberty of E6 only, is
      // atari on E6 and cuts both escapes of C7: after Black saves E6 at
      // E5, White C6 leaves C7 only D7, where D8 takes it.
      {"atari on one string that nets the other",
       {". . . . . . . . .",  //
        ". . O . X . . . .",  //
        ". O X . O . . . .",  //
        ". . . . X O . . .",  //
        ". X . . . . . . .",  //
        ". . . . . . . . .",  //
        ". . . . . . . . .",  //
        ". . . . . . . . .",  //
        ". . . . . . . . ."},
       "C7", "E6", WIN},
      // The same upside down: E4 lists the netting liberty D4 first.
      {"atari on one string that nets the other, upside down",
       {". . . . . . . . .",  //
        ". . . . . . . . .",  //
        ". . . . . . . . .",  //
        ". . . . . . . . .",  //
        ". X . . . . . . .",  //
        ". . . . X O . . .",  //
        ". O X . O . . . .",  //
        ". . O . X . . . .",  //
        ". . . . . . . . ."},
       "C3", "E4", WIN},
  };
  for (const pair_case &c : cases) {
    SCOPED_TRACE(c.name);
    read_on_diagram(c.rows, [&] {
      EXPECT_EQ(attack_either(at(c.a), at(c.b)), c.expected);
      EXPECT_EQ(attack_either(at(c.b), at(c.a)), c.expected);
    });
  }
}

struct wall_case {
  const char *name;
  std::initializer_list<const char *> rows;
  const char *a;
  const char *b;
  const char *c;
  int expected;
};

TEST(MultiString, BreakThrough) {
  const wall_case cases[] = {
      // Nothing wedged into the wall.
      {"empty middle point", tigers_mouth,
       "C5",
       "D4",
       "E5",
       0},
      // The wedged stone can only run along the edge and dies: the wall holds.
      {"wedge in atari on the edge",
       {". . . . . . . . .",  //
        ". . X O X . . . .",  //
        ". . . X . . . . .",  //
        ". . . . . . . . .",  //
        ". . . . . . . . .",  //
        ". . . . . . . . .",  //
        ". . . . . . . . .",  //
        ". . . . . . . . .",  //
        ". . . . . . . . ."},
       "C8",
       "D7",
       "E8",
       0},
      // White's D4 cuts and ataris both D5 and E4 at once; the wedge E5-E6
      // and the cutting stone (joined to C5-C3) cannot be taken: White breaks
      // through.
      {"cut into a double atari",
       {". . . . . . . . .",  //
        ". . . . . . . . .",  //
        ". . . . . . . . .",  //
        ". . . . O . . . .",  //
        ". . O X O X . . .",  //
        ". . O . X . . . .",  //
        ". . O . O . . . .",  //
        ". . . . . . . . .",  //
        ". . . . . . . . ."},
       "D5",
       "E4",
       "F5",
       WIN},
      // The same on the other side: White's D4 would be suicide, White's F4
      // ataris F5 and E4 at once.
      {"cut into a double atari on the far side",
       {". . . . . . . . .",  //
        ". . . . . . . . .",  //
        ". . . . . . . . .",  //
        ". . . . O . . . .",  //
        ". . . X O X O . .",  //
        ". . X . X . O . .",  //
        ". . . X O . O . .",  //
        ". . . . . . . . .",  //
        ". . . . . . . . ."},
       "D5",
       "E4",
       "F5",
       WIN},
      // Every wall string is strong and either cut stands (F6 joins E6-E4,
      // H6 joins J6-J4, both with room to run): the wall is not broken, but
      // the wedge gets a living cut on either side.
      {"strong wall, safe cuts",
       {". . . . . . . . . . . . .",  //
        ". . . . . . . . . . . . .",  //
        ". . . . . . . . . . . . .",  //
        ". . . . . . . . . . . . .",  //
        ". . . . . . O . . . . . .",  //
        ". . . . . . O . . . . . .",  //
        ". . . X X X O X X X . . .",  //
        ". . . . O . X . O . . . .",  //
        ". . . . O . X . O . . . .",  //
        ". . . . O . X . O . . . .",  //
        ". . . . . . . . . . . . .",  //
        ". . . . . . . . . . . . .",  //
        ". . . . . . . . . . . . ."},
       "F7",
       "G6",
       "H7",
       2},
      // As above, but F6 would be suicide for White: only the cut at H6 stands.
      {"strong wall, one safe cut",
       {". . . . . . . . . . . . .",  //
        ". . . . . . . . . . . . .",  //
        ". . . . . . . . . . . . .",  //
        ". . . . . . . . . . . . .",  //
        ". . . . . . O . . . . . .",  //
        ". . . . . . O . . . . . .",  //
        ". . . X X X O X X X . . .",  //
        ". . . . X . X . O . . . .",  //
        ". . . . . X X . O . . . .",  //
        ". . . . . . X . O . . . .",  //
        ". . . . . . . . . . . . .",  //
        ". . . . . . . . . . . . .",  //
        ". . . . . . . . . . . . ."},
       "F7",
       "G6",
       "H7",
       2},
  };
  for (const wall_case &c : cases) {
    SCOPED_TRACE(c.name);
    read_on_diagram(c.rows,
                    [&] { EXPECT_EQ(break_through(at(c.a), at(c.b), at(c.c)), c.expected); });
  }
}

// A stone on the second line: White's hane at C5 leaves it two liberties
// against the edge, where it is caught.
TEST(MultiString, AttackThreatsOfASafeString) {
  setup_diagram({". . . . . . . . .",  //
                 ". . . . . . . . .",  //
                 ". . . . . . . . .",  //
                 ". O . . . . . . .",  //
                 ". X . . . . . . .",  //
                 ". . . . . . . . .",  //
                 ". . . . . . . . .",  //
                 ". . . . . . . . .",  //
                 ". . . . . . . . ."});
  prepare_reading();
  std::memset(worm, 0, sizeof worm);
  const position_snapshot before = position_snapshot::take();
  int moves[10] = {0};
  int codes[10] = {0};
  const int n = attack_threats(at("B5"), 10, moves, codes);
  EXPECT_TRUE(position_unchanged(before));
  ASSERT_GE(n, 1);
  bool hane_listed = false;
  for (int k = 0; k < n; k++) {
    EXPECT_NE(codes[k], 0) << k;
    if (moves[k] == at("C5")) {
      hane_listed = true;
      EXPECT_EQ(codes[k], WIN);
    }
  }
  EXPECT_TRUE(hane_listed);
  for (int k = n; k < 10; k++)
    EXPECT_EQ(codes[k], 0) << k;
}

// Black C7 escapes today: White D7 is answered by C6 with three liberties.
// White D6, a second-order liberty, prepares a ladder: D7, C6, C5, B6, B5,
// A6, A5, A7 and A8 take it against the edge. So D6 is a threat.
TEST(MultiString, AttackThreatsOnASecondOrderLiberty) {
  setup_diagram({". . . . . . . . .",  //
                 ". . O . . . . . .",  //
                 ". O X . . . . . .",  //
                 ". . . . . . . . .",  //
                 ". . . . . . . . .",  //
                 ". . . . . . . . .",  //
                 ". . . . . . . . .",  //
                 ". . . . . . . . .",  //
                 ". . . . . . . . ."});
  prepare_reading();
  std::memset(worm, 0, sizeof worm);
  ASSERT_EQ(attack(at("C7"), nullptr), 0);
  int moves[10] = {0};
  int codes[10] = {0};
  const int n = attack_threats(at("C7"), 10, moves, codes);
  int d6 = -1;
  for (int k = 0; k < n; k++)
    if (moves[k] == at("D6"))
      d6 = k;
  ASSERT_GE(d6, 0);
  EXPECT_EQ(codes[d6], WIN);
  // Each liberty is a threat as well: after it the stone is in atari.
  for (const char *lib : {"C6", "D7"}) {
    bool listed = false;
    for (int k = 0; k < n; k++)
      listed = listed || moves[k] == at(lib);
    EXPECT_TRUE(listed) << lib;
  }
}

// A string that can be captured already has no threats to list.
TEST(MultiString, AttackThreatsOfACapturableString) {
  setup_diagram(double_atari);
  prepare_reading();
  int moves[5] = {7, 7, 7, 7, 7};
  int codes[5] = {0};
  EXPECT_EQ(attack_threats(at("D6"), 5, moves, codes), 0);
  for (int k = 0; k < 5; k++)
    EXPECT_EQ(moves[k], 7);
}

}  // namespace

namespace {

// Every string, nearby pair and wall of random 13x13 positions: answers in range,
// threat lists sorted, and the position left alone.
TEST(MultiString, RandomPositions) {
  int walls = 0;
  for (uint32_t seed : {777u, 778u, 779u, 780u}) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    setup_random_position(13, seed, 100);
    std::memset(worm, 0, sizeof worm);
    const position_snapshot before = position_snapshot::take();
    for (int a = BOARD_FIRST_POINT; a <= BOARD_LAST_POINT; a++) {
      if (!IS_STONE(board[a]) || string_origin(a) != a)
        continue;
      SCOPED_TRACE(position_to_text(a));
      int moves[10] = {0};
      int codes[10] = {0};
      const int n = attack_threats(a, 10, moves, codes);
      EXPECT_TRUE(n >= 0 && n <= 10) << n;
      for (int k = 0; k < n; k++) {
        EXPECT_EQ(board[moves[k]], EMPTY);
        EXPECT_TRUE(codes[k] > 0 && codes[k] <= WIN);
        if (k > 0) {
          EXPECT_LE(codes[k], codes[k - 1]);
        }
      }
      for (int b = a + 1; b <= BOARD_LAST_POINT; b++) {
        if (board[b] != board[a] || string_origin(b) != b ||
            std::abs(row_of(a) - row_of(b)) + std::abs(col_of(a) - col_of(b)) > 3)
          continue;
        const int both = defend_both(a, b);
        EXPECT_TRUE(both == 0 || both == WIN) << both;
        const int either = attack_either(a, b);
        EXPECT_TRUE(either >= 0 && either <= WIN) << either;
      }
    }
    // Walls of three stones around an opponent stone, wherever they occur.
    for (int f = BOARD_FIRST_POINT; f <= BOARD_LAST_POINT; f++) {
      if (!IS_STONE(board[f]))
        continue;
      const int wall = OTHER_COLOR(board[f]);
      for (int k = 0; k < 4; k++) {
        const int r = delta[k], d = delta[(k + 1) % 4];
        const int a = f - r, c = f + r, b = f + d;
        if (board[a] != wall || board[b] != wall || board[c] != wall || board[a + d] != EMPTY ||
            board[c + d] != EMPTY)
          continue;
        walls++;
        const int result = break_through(a, b, c);
        EXPECT_TRUE(result == 0 || result == 2 || result == WIN) << result;
      }
    }
    EXPECT_TRUE(position_unchanged(before));
  }
  EXPECT_GT(walls, 0);
}

}  // namespace
