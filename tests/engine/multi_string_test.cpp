/*
 * Checks reading questions that concern several strings or several moves at once: whether two
 * strings can both be saved, whether one of two can be captured, whether a wall of three holds,
 * and which moves threaten a string. The table tests pass a diagram and a lambda to
 * read_on_diagram(), and the lambda looks up the point names and compares the result. The
 * two-string tests share three diagrams and ask each question in both orders. The threat tests set
 * up the board and call prepare_reading() themselves before they read.
 */
#include "engine/multi_string.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/worm.h"
#include "tests/engine/connection_fixture.h"
#include "tests/support/board_diagram.h"

namespace {

// Points are kept as names because at() can resolve them only once the diagram's board is set up.
// rows refers to an array it does not own; the shared diagrams live at namespace scope, so copying
// the list into a case is fine.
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

// Two stones with four liberties each and far apart, so neither side has anything urgent to do.
const std::initializer_list<const char *> two_open_stones = {". . . . . . . . .",  //
                                                             ". . . . . . . . .",  //
                                                             ". . . . . . X . .",  //
                                                             ". . . . . . . . .",  //
                                                             ". . . . . . . . .",  //
                                                             ". . . . . . . . .",  //
                                                             ". . X . . . . . .",  //
                                                             ". . . . . . . . .",  //
                                                             ". . . . . . . . ."};

// In double_atari, D6 has just E6 left and G6 just F6, and no single move covers both. In
// shared_liberty, Black E5 joins D5 and F5 into one string with the liberties D4, E4, F4 and E6.
// Where nothing is attacked the answer is WIN as well.
TEST(MultiString, DefendBoth) {
  const pair_case cases[] = {
      {"double atari cannot be answered", double_atari, "D6", "G6", 0},
      {"the shared liberty saves both", shared_liberty, "D5", "F5", WIN},
      {"nothing to defend", two_open_stones, "C3", "G7", WIN},
  };
  for (const pair_case &c : cases) {
    SCOPED_TRACE(c.name);
    read_on_diagram(c.rows, [&] {
      EXPECT_EQ(defend_both(at(c.a), at(c.b)), c.expected);
      EXPECT_EQ(defend_both(at(c.b), at(c.a)), c.expected);
    });
  }
}

// The attacker moves first here, so shared_liberty is a WIN for this side too: White E5 leaves D5
// with D4 alone and F5 with F4 alone, and Black can save just one of them.
TEST(MultiString, AttackEither) {
  const pair_case cases[] = {
      {"one string is in atari already", double_atari, "D6", "G6", WIN},
      {"double atari at the shared liberty", shared_liberty, "D5", "F5", WIN},
      {"nothing to attack", two_open_stones, "C3", "G7", 0},
  };
  for (const pair_case &c : cases) {
    SCOPED_TRACE(c.name);
    read_on_diagram(c.rows, [&] {
      EXPECT_EQ(attack_either(at(c.a), at(c.b)), c.expected);
      EXPECT_EQ(attack_either(at(c.b), at(c.a)), c.expected);
    });
  }
}

// The wall's stones are given in order, with b the middle one that backs the gap between a and c.
struct wall_case {
  const char *name;
  std::initializer_list<const char *> rows;
  const char *a;
  const char *b;
  const char *c;
  int expected;
};

// Both cases expect 0, meaning the wall holds. In the second, White D8 touches C8, E8 and D7, and
// its one liberty is D9 on the edge.
TEST(MultiString, BreakThrough) {
  const wall_case cases[] = {
      // Nothing wedged into the wall.
      {"empty middle point",
       {". . . . . . .",  //
        ". . . . . . .",  //
        ". . X . X . .",  //
        ". . . X . . .",  //
        ". . . . . . .",  //
        ". . . . . . .",  //
        ". . . . . . ."},
       "C5", "D4", "E5", 0},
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
       "C8", "D7", "E8", 0},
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
  // worm is a global table, so it is zeroed to keep an earlier test's values out of the reading.
  std::memset(worm, 0, sizeof worm);
  // Reading plays trial moves on the real board; the snapshot shows whether they were all taken
  // back.
  const position_snapshot before = position_snapshot::take();
  int moves[10] = {0};
  int codes[10] = {0};
  const int n = attack_threats(at("B5"), 10, moves, codes);
  EXPECT_TRUE(position_unchanged(before));
  // The loops below rely on n, so the test stops here if no threat was found.
  ASSERT_GE(n, 1);
  bool hane_listed = false;
  // The order of the threats is left open, so C5 is searched for. After White C5 the stone has
  // just A5 and B4 left.
  for (int k = 0; k < n; k++) {
    EXPECT_NE(codes[k], 0) << k;
    if (moves[k] == at("C5")) {
      hane_listed = true;
      EXPECT_EQ(codes[k], WIN);
    }
  }
  EXPECT_TRUE(hane_listed);
  // Slots past the returned count must keep their initial 0.
  for (int k = n; k < 10; k++)
    EXPECT_EQ(codes[k], 0) << k;
}

// A string that can be captured already has no threats to list.
TEST(MultiString, AttackThreatsOfACapturableString) {
  setup_diagram(double_atari);
  prepare_reading();
  // The 7 is a filler that differs from the zero codes. Still finding it afterwards shows that the
  // moves array was not written when the count is 0.
  int moves[5] = {7, 7, 7, 7, 7};
  int codes[5] = {0};
  EXPECT_EQ(attack_threats(at("D6"), 5, moves, codes), 0);
  for (int k = 0; k < 5; k++)
    EXPECT_EQ(moves[k], 7);
}

}  // namespace
