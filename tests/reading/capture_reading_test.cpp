// Capture reading on small positions: ladders, snapbacks, ko, rescues by
// capture, first-line shapes, and the cut-offs and limits of the readers.
// Expected results are worked out by hand for each position.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "engine/board/board.h"
#include "engine/reading/depth_settings.h"
#include "engine/reading/reading.h"
#include "tests/reading/reading_fixture.h"

namespace {

struct capture_case {
  const char *title;
  std::vector<const char *> rows;
  const char *black_stone_added;  // a black stone put on the diagram, or null
  const char *target;
  int attack_code;
  std::vector<const char *> attack_moves;  // the moves that work; empty: not checked
  int defense_code;
  std::vector<const char *> defense_moves;
};

// Capturing races: White C3-D3 and Black E3-F3, each shut in by a wall of
// the other colour and touching only the other and its own eyeless
// liberties. Two against two: whoever moves first wins.
const std::vector<const char *> race_two_against_two = {
    ". . . . . . . . .",  // 9
    ". . . . . . . . .",  // 8
    ". . . . . . . . .",  // 7
    ". . . . . . . . .",  // 6
    "X X X X O O O O .",  // 5
    "X X X X O . O O .",  // 4
    "X . O O X X . O .",  // 3
    "X X . X O O O O .",  // 2
    "X X X X . . . . .",  // 1
};
// The same with F2 opened for Black: three against two, Black wins whoever
// moves first.
const std::vector<const char *> race_three_against_two = {
    ". . . . . . . . .",  // 9
    ". . . . . . . . .",  // 8
    ". . . . . . . . .",  // 7
    ". . . . . . . . .",  // 6
    "X X X X O O O O .",  // 5
    "X X X X O . O O .",  // 4
    "X . O O X X . O .",  // 3
    "X X . X O . O O .",  // 2
    "X X X X O O O O .",  // 1
};

// Black to capture the black-surrounded white string and the like: the
// attacker is always the colour opposite to the target.
const std::vector<capture_case> capture_cases = {
    {"ladder runs to the corner", ladder_to_the_corner, nullptr, "K10", WIN, {}, WIN, {}},
    {"ladder broken by a black stone on its path", ladder_to_the_corner, "G6", "K10", 0, {}, WIN,
     {}},
    // Either atari on E5 runs into the white stone G3, but the loose net at
    // F4 leaves White two liberties whichever way it goes.
    {"net", loose_net, nullptr, "E5", WIN, {"F4"}, WIN, {}},
    // White's two liberties are A1 and B1; a black stone on either is a
    // throw-in that White must take, and Black takes back the whole string.
    {"snapback in the corner",
     {
         ". . . . . . . . .",  // 9
         ". . . . . . . . .",  // 8
         ". . . . . . . . .",  // 7
         ". . . . . . . . .",  // 6
         ". . . . . . . . .",  // 5
         ". . . . . . . . .",  // 4
         "X X X . . . . . .",  // 3
         "O O O X . . . . .",  // 2
         ". . O X . . . . .",  // 1
     },
     nullptr, "A2", WIN, {"A1", "B1"}, 0, {}},
    // White C3-C2 is in atari at C1, where White cannot play; capturing the
    // black stone C4 at C5 is its only escape.
    {"string saved by capturing a neighbour",
     {
         ". . . . . . . . .",  // 9
         ". . . . . . . . .",  // 8
         ". . . . . . . . .",  // 7
         ". . . . . . . . .",  // 6
         ". . . . . . . . .",  // 5
         ". O X O . . . . .",  // 4
         ". X O X . . . . .",  // 3
         ". X O X . . . . .",  // 2
         ". X . X . . . . .",  // 1
     },
     nullptr, "C3", WIN, {"C1"}, WIN, {"C5"}},
    // Black's capture at B1 leaves B1-C1 in atari at A1, but White's retake
    // there has only B1 for a liberty and is taken back at once. White to
    // move saves A1 by capturing C1 at B1 instead.
    {"capture whose retake fails",
     {
         ". . . . . . . . .",  // 9
         ". . . . . . . . .",  // 8
         ". . . . . . . . .",  // 7
         ". . . . . . . . .",  // 6
         ". . . . . . . . .",  // 5
         ". . . . . . . . .",  // 4
         "X . . . . . . . .",  // 3
         "X O O . . . . . .",  // 2
         "O . X O . . . . .",  // 1
     },
     nullptr, "A1", WIN, {"B1"}, WIN, {"B1"}},
    // A white stone on the first line under a black wall: either atari
    // drives it into a dead end, and no white move gets out.
    {"first-line stone under a wall",
     {
         ". . . . . . . . .",  // 9
         ". . . . . . . . .",  // 8
         ". . . . . . . . .",  // 7
         ". . . . . . . . .",  // 6
         ". . . . . . . . .",  // 5
         ". . . . . . . . .",  // 4
         ". . . . . . . . .",  // 3
         ". X X X . . . . .",  // 2
         ". . O . . . . . .",  // 1
     },
     nullptr, "C1", WIN, {"B1", "D1"}, 0, {}},
    // White B2-C2-B1 has D2 and C1; White D1 shares C1. Black D2 takes
    // both outside liberties, and White cannot connect at C1 for shortage
    // of liberties.
    {"first-line connection short of liberties",
     {
         ". . . . . . . . .",  // 9
         ". . . . . . . . .",  // 8
         ". . . . . . . . .",  // 7
         ". . . . . . . . .",  // 6
         ". . . . . . . . .",  // 5
         ". . . . . . . . .",  // 4
         "X X X X . . . . .",  // 3
         "X O O . X . . . .",  // 2
         "X O . O X . . . .",  // 1
     },
     nullptr, "B2", WIN, {"D2"}, 0, {}},
    // Either atari on White wins the race for Black; White to move puts
    // Black in atari first and wins it.
    {"race two against two, white string", race_two_against_two, nullptr, "C3", WIN,
     {"B3", "C2"}, WIN, {"F4", "G3"}},
    {"race two against two, black string", race_two_against_two, nullptr, "E3", WIN,
     {"F4", "G3"}, WIN, {"B3", "C2"}},
    {"race three against two, white string", race_three_against_two, nullptr, "C3", WIN,
     {"B3", "C2"}, 0, {}},
    {"race three against two, black string", race_three_against_two, nullptr, "E3", 0, {}, WIN,
     {}},
    // Black B1 in atari at A1 is saved only by taking White C1 at D1, a
    // ko: Black then threatens to connect at C1 to C2-C3, and White
    // captures only by winning the ko back.
    {"stone saved only by taking a ko", stone_saved_by_ko,
     nullptr, "B1", WIN, {"A1"}, KO_A, {"D1"}},
    // Black B1-B2-C2 in atari at A1 can take White C1 at D1 as a ko, but
    // White A3 answers: connecting at C1 would leave Black only A1.
    {"ko capture that cannot be connected",
     {
         ". . . . . . . . .",  // 9
         ". . . . . . . . .",  // 8
         ". . . . . . . . .",  // 7
         ". . . . . . . . .",  // 6
         ". . . . . . . . .",  // 5
         ". . . . . . . . .",  // 4
         ". O O . . . . . .",  // 3
         "O X X O . . . . .",  // 2
         ". X O . O . . . .",  // 1
     },
     nullptr, "B2", WIN, {"A1"}, 0, {}},
    // White C2 on the second line: the atari from outside at B2 drives it
    // onto the first line, where it dies either way; White to move gets out
    // with three liberties or more.
    {"second-line stone driven onto the edge",
     {
         ". . . . . . . . .",  // 9
         ". . . . . . . . .",  // 8
         ". . . . . . . . .",  // 7
         ". . . . . . . . .",  // 6
         ". . . . . . . . .",  // 5
         ". . . . . . . . .",  // 4
         ". . X . . . . . .",  // 3
         ". . O X . . . . .",  // 2
         ". . . . . . . . .",  // 1
     },
     nullptr, "C2", WIN, {"B2"}, WIN, {}},
    // White C2-D2 has three liberties under a black wall; closing the open
    // side at B2 leaves it only first-line liberties, and it dies. White
    // to move at B2 gets out.
    {"two second-line stones closed in from the open side",
     {
         ". . . . . . . . .",  // 9
         ". . . . . . . . .",  // 8
         ". . . . . . . . .",  // 7
         ". . . . . . . . .",  // 6
         ". . . . . . . . .",  // 5
         ". . . . . . . . .",  // 4
         ". . X X X . . . .",  // 3
         ". . O O X . . . .",  // 2
         ". . . . . . . . .",  // 1
     },
     nullptr, "C2", WIN, {}, WIN, {}},
    // White A6 has A7 and B6; Black B6 leaves it in atari. White A8 makes
    // Black's capture at A7 a ko, but Black first fills C8: the whole white
    // corner keeps only A7 and A9, and either white move there is captured.
    // White to move connects at B6 and has five liberties.
    {"ko spoiled by filling a liberty of the corner string",
     {
         ". O O X . . . . O",  // 9
         ". O . . X . X X O",  // 8
         ". O X X . . . O .",  // 7
         "O . X O X O O O .",  // 6
         "X . . . . X . . X",  // 5
         "X . O X . . . . O",  // 4
         "X O X . O O X X .",  // 3
         "X . O . X O X X .",  // 2
         ". O . X O O . O X",  // 1
     },
     nullptr, "A6", WIN, {"B6"}, WIN, {"B6"}},
    // A lone white stone in the open cannot be captured.
    {"lone stone in the open",
     {
         ". . . . . . . . .",  // 9
         ". . . . . . . . .",  // 8
         ". . . . . . . . .",  // 7
         ". . . . . . . . .",  // 6
         ". . . . O . . . .",  // 5
         ". . . . . . . . .",  // 4
         ". . . . . . . . .",  // 3
         ". . . . . . . . .",  // 2
         ". . . . . . . . .",  // 1
     },
     nullptr, "E5", 0, {}, WIN, {}},
};

void setup_case(const capture_case &c) {
  setup_reading_position(c.rows);
  if (c.black_stone_added)
    setup_add_stone(at(c.black_stone_added), BLACK);
}

bool listed(int move, const std::vector<const char *> &moves) {
  for (const char *m : moves)
    if (at(m) == move)
      return true;
  return false;
}

// Plays move for color and tells whether the target is then lost (captured,
// or no defence) or safe (no attack).
int attack_after(int move, int color, int target) {
  EXPECT_TRUE(trymove(move, color, "test", target)) << name(move);
  int result = board[target] == EMPTY ? WIN : attack(target, nullptr);
  pop_move();
  return result;
}
int defense_after(int move, int color, int target) {
  EXPECT_TRUE(trymove(move, color, "test", target)) << name(move);
  int result = board[target] == EMPTY ? 0 : find_defense(target, nullptr);
  pop_move();
  return result;
}

class CaptureReading : public ::testing::TestWithParam<capture_case> {};

TEST_P(CaptureReading, AttackAndDefenceAsWorkedOut) {
  const capture_case &c = GetParam();
  setup_case(c);
  int target = at(c.target);
  int defender = board[target];
  int attacker = OTHER_COLOR(defender);
  position_snapshot before;

  int attack_move = -1;
  int acode = attack(target, &attack_move);
  before.expect_unchanged("attack");
  EXPECT_EQ(c.attack_code, acode) << c.title;
  if (acode) {
    if (!c.attack_moves.empty()) {
      EXPECT_TRUE(listed(attack_move, c.attack_moves)) << c.title << ": " << name(attack_move);
    }
    if (acode == WIN) {
      EXPECT_EQ(0, defense_after(attack_move, attacker, target)) << c.title;
    }
  } else {
    EXPECT_EQ(0, attack_move) << c.title;
  }

  int defense_move = -1;
  int dcode = find_defense(target, &defense_move);
  before.expect_unchanged("find_defense");
  EXPECT_EQ(c.defense_code, dcode) << c.title;
  if (!c.defense_moves.empty()) {
    EXPECT_TRUE(listed(defense_move, c.defense_moves)) << c.title << ": " << name(defense_move);
  }
  if (dcode == WIN && defense_move != 0) {
    EXPECT_EQ(0, attack_after(defense_move, defender, target)) << c.title;
  }
}

TEST_P(CaptureReading, SecondRunGivesSameResultsAndNodes) {
  const capture_case &c = GetParam();
  int results[2][4];
  int nodes[2];
  for (int run = 0; run < 2; run++) {
    setup_case(c);
    int target = at(c.target);
    int start = tactical_node_count();
    results[run][0] = attack(target, &results[run][1]);
    results[run][2] = find_defense(target, &results[run][3]);
    nodes[run] = tactical_node_count() - start;
  }
  for (int k = 0; k < 4; k++)
    EXPECT_EQ(results[0][k], results[1][k]) << c.title;
  EXPECT_EQ(nodes[0], nodes[1]) << c.title;
}

// The two- and one-liberty workers never stop early, so positions read
// through them keep their results with the branching limit at 0.
TEST(BranchingLimit, TwoLibertyReadingIgnoresIt) {
  for (const capture_case &c : capture_cases) {
    setup_case(c);
    int target = at(c.target);
    if (countlib(target) > 2)
      continue;
    branch_depth = 0;
    EXPECT_EQ(c.attack_code, attack(target, nullptr)) << c.title;
    EXPECT_EQ(c.defense_code, find_defense(target, nullptr)) << c.title;
  }
  apply_level_settings(10, 0);
}

// From branch_depth on the three- and four-liberty workers look at their
// first candidate only: the same reading visits fewer nodes.
TEST(BranchingLimit, ThreeLibertyReadingStopsAfterTheFirstCandidate) {
  // White E5-E4 has three liberties inside a loose black net.
  const std::vector<const char *> rows = {
      ". . . . . . . . .",  // 9
      ". . . . . . . . .",  // 8
      ". . . . X . . . .",  // 7
      ". . . X . X . . .",  // 6
      ". . X O . . . . .",  // 5
      ". . X O . . . . .",  // 4
      ". . . . . . . . .",  // 3
      ". . . X . . . . .",  // 2
      ". . . . . . . . .",  // 1
  };
  int nodes[2];
  for (int limited = 0; limited < 2; limited++) {
    setup_reading_position(rows);
    ASSERT_EQ(3, countlib(at("D5")));
    if (limited)
      branch_depth = 0;
    int start = tactical_node_count();
    attack(at("D5"), nullptr);
    find_defense(at("D5"), nullptr);
    nodes[limited] = tactical_node_count() - start;
  }
  EXPECT_LT(nodes[1], nodes[0]);
  apply_level_settings(10, 0);
}

std::string case_name(const ::testing::TestParamInfo<capture_case> &info) {
  std::string text;
  for (const char *c = info.param.title; *c; c++)
    text += isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return text;
}

INSTANTIATE_TEST_SUITE_P(Positions, CaptureReading, ::testing::ValuesIn(capture_cases), case_name);

}  // namespace
