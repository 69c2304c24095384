// The move-sequence tests, does_attack and does_defend, and the board
// predicates that pattern tests call.
#include <gtest/gtest.h>

#include "engine/analysis/dragon.h"
#include "engine/analysis/worm.h"
#include "engine/reading/tactical_predicates.h"
#include "tests/reading/reading_fixture.h"
#include "tests/support/board_check.h"

namespace {

// Worm records of the strings the tests ask about, as the worm analysis
// would leave them: first attack and defence with their codes.
void record_tactics(int str)
{
  worm_record &w = worm[str];
  w = worm_record{};
  w.color = board[str];
  w.origin = string_origin(str);
  int point = 0;
  w.attack_codes[0] = attack(str, &point);
  w.attack_points[0] = w.attack_codes[0] ? point : 0;
  point = 0;
  if (w.attack_codes[0]) {
    w.defense_codes[0] = find_defense(str, &point);
    w.defense_points[0] = w.defense_codes[0] ? point : 0;
  }
}

struct sequence_case {
  const char *what;
  int color;
  int flag;
  std::vector<const char *> moves;  // "pass" for a pass
  const char *target;
  int expected;
};

int point_or_pass(const char *text) { return std::string(text) == "pass" ? PASS_MOVE : at(text); }

// White E5 in atari at E4 under black D5, E6 and F5.
TEST(MoveSequences, AttackAndDefenceModes)
{
  const sequence_case cases[] = {
      {"attack the string as it stands", BLACK, 1, {}, "E5", WIN},
      {"the moves capture it: an empty target is captured", BLACK, 1, {"E4"}, "E5", WIN},
      {"empty target in defence mode", BLACK, 0, {"E4"}, "E5", 0},
      {"an empty point asked about directly", BLACK, 1, {}, "A1", WIN},
      {"extended to three liberties", WHITE, 1, {"E4"}, "E5", 0},
      {"defence of the atari", WHITE, 0, {}, "E5", WIN},
      {"defence after the extension", WHITE, 0, {"E4"}, "E5", WIN},
      // Black passes, so White extends: no capture.
      {"a pass keeps the colours alternating", BLACK, 1, {"pass", "E4"}, "E5", 0},
      {"White passes, Black captures", WHITE, 1, {"pass", "E4"}, "E5", WIN},
      // D5 is taken, so White's turn is skipped and Black plays E4.
      {"an unplayable move is skipped", BLACK, 1, {"A9", "D5", "E4"}, "E5", WIN},
  };
  for (const sequence_case &c : cases) {
    setup_reading_position(stone_in_atari);
    int m[3] = {0, 0, 0};
    for (size_t k = 0; k < c.moves.size(); k++)
      m[k] = point_or_pass(c.moves[k]);
    const position_snapshot before;
    const int n = static_cast<int>(c.moves.size());
    int result;
    if (n == 0)
      result = play_attack_defend_n(c.color, c.flag, 0, at(c.target));
    else if (n == 1)
      result = play_attack_defend_n(c.color, c.flag, 1, m[0], at(c.target));
    else if (n == 2)
      result = play_attack_defend_n(c.color, c.flag, 2, m[0], m[1], at(c.target));
    else
      result = play_attack_defend_n(c.color, c.flag, 3, m[0], m[1], m[2], at(c.target));
    EXPECT_EQ(result, c.expected) << c.what;
    before.expect_unchanged(c.what);
    EXPECT_TRUE(board_core_consistent()) << c.what;
  }
}

TEST(MoveSequences, TwoAndThreeTargetModes)
{
  setup_reading_position(stone_in_atari);
  const position_snapshot before;
  const int e5 = at("E5");
  const int d5 = at("D5");
  // Black E4 takes E5: one target gone.
  EXPECT_EQ(play_attack_defend_pair_n(BLACK, 1, 1, at("E4"), e5, at("A1")), WIN);
  EXPECT_EQ(play_attack_defend_pair_n(BLACK, 0, 1, at("E4"), e5, at("A1")), 0);
  EXPECT_EQ(play_connect_n(BLACK, 1, 1, at("E4"), e5, d5), 0);
  EXPECT_EQ(play_connect_n(BLACK, 0, 1, at("E4"), e5, d5), WIN);
  EXPECT_EQ(play_break_through_n(BLACK, 1, at("E4"), d5, e5, at("F5")), 1);
  // After E4 takes E5, Black's D5 and E6 share D6 and E5: two ways to join.
  EXPECT_EQ(play_connect_n(BLACK, 1, 1, at("E4"), d5, at("E6")), WIN);
  before.expect_unchanged("the two- and three-target tests");
}

struct single_move_case {
  const char *what;
  const std::vector<const char *> *position;
  const char *move;
  const char *target;
  int attacks;
  int defends;
};

TEST(SingleMoveTests, AttackAndDefenceAtBothDepths)
{
  const single_move_case cases[] = {
      {"ladder atari", &ladder_to_the_corner, "K8", "K10", WIN, 1},
      {"far from the ladder", &ladder_to_the_corner, "A1", "K10", 0, 0},
      {"net", &loose_net, "F4", "E5", WIN, 1},
      // Black's atari lets White run; White's own extension there saves it.
      {"atari that lets the net stone run", &loose_net, "E4", "E5", 0, 1},
  };
  for (const single_move_case &c : cases) {
    for (int depth = 0; depth <= 1; depth++) {
      setup_reading_position(*c.position);
      record_tactics(at(c.target));
      if (depth == 1) {
        ASSERT_TRUE(trymove(at("A9"), WHITE, "test", 0));
      }
      const position_snapshot before;
      EXPECT_EQ(does_attack(at(c.move), at(c.target)), c.attacks) << c.what << " at " << depth;
      before.expect_unchanged(c.what);
      EXPECT_EQ(does_defend(at(c.move), at(c.target)), c.defends) << c.what << " at " << depth;
      before.expect_unchanged(c.what);
      if (depth == 1)
        pop_move();
    }
  }
}

TEST(SingleMoveTests, StoredResultsAreTrustedAtTheGamePosition)
{
  setup_reading_position(ladder_to_the_corner);
  const int target = at("K10");
  record_tactics(target);
  // Recorded as not attackable: nothing to defend.
  worm[target].attack_codes[0] = 0;
  EXPECT_EQ(does_defend(at("K8"), target), 0);
  // Recorded as lost: no attack makes sense.
  worm[target].attack_codes[0] = WIN;
  worm[target].defense_codes[0] = 0;
  EXPECT_EQ(does_attack(at("K8"), target), 0);
}

TEST(SingleMoveTests, DefendAgainstStopsASafeMove)
{
  setup_reading_position(stone_in_atari);
  const position_snapshot before;
  // Black takes at E4; White can no longer play there.
  EXPECT_EQ(defend_against(at("E4"), BLACK, at("E4")), 1);
  // A move elsewhere leaves White's extension safe.
  EXPECT_EQ(defend_against(at("A9"), BLACK, at("E4")), 0);
  before.expect_unchanged("defend_against");
}

TEST(BoardPredicates, AnyStonePresent)
{
  setup_reading_position({". . . . .", ". X . . .", ". . . . .", ". . . O .", ". . . . ."});
  for (int pos = 0; pos < POINT_TABLE_SIZE; pos++)
    dragon[pos] = dragon_record{board[pos], -1, pos, 1, 1.0f, ALIVE, ALIVE};
  const int b4 = at("B4");
  const int d2 = at("D2");
  const int c3 = at("C3");
  EXPECT_EQ(any_stone_present(BLACK, 0, 2, c3, b4), 1);
  EXPECT_EQ(any_stone_present(BLACK, 0, 2, c3, d2), 0);
  EXPECT_EQ(any_stone_present(WHITE, 0, 3, c3, b4, d2), 1);
  EXPECT_EQ(any_stone_present(WHITE, 0, 0), 0);
  dragon[b4].status = DEAD;
  EXPECT_EQ(any_stone_present(BLACK, 1, 1, b4), 0);
  EXPECT_EQ(any_stone_present(BLACK, 0, 1, b4), 1);
}

struct edge_case {
  const char *what;
  std::vector<const char *> position;
  const char *a;
  const char *b;
  int black_first;
  int white_first;
};

TEST(BoardPredicates, EdgeLineFirstColor)
{
  const edge_case cases[] = {
      // Row 5 of 9 is not in the top half: the scan runs on the bottom five
      // lines from column G to the right.
      {"stone in the scanned columns",
       {". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
        ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . X .", ". . . . . . . . .",
        ". . . . . . . O ."},
       "C5", "G5", 1, 0},
      {"a stone left of the start is not seen",
       {". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
        ". . . . . . . . .", ". . . . . . . . .", ". . . . . X . . .", ". . . . . . . . .",
        ". . . . . . . . ."},
       "C5", "G5", 0, 0},
      {"nothing on the five lines", std::vector<const char *>(9, ". . . . . . . . ."), "C5",
       "G5", 0, 0},
      // The same along a column: G7 is in the top rows, C is left of the middle.
      {"column scan from the left edge",
       {". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .", ". . O . . . . . .",
        ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
        ". . . . . . . . ."},
       "C3", "C6", 0, 1},
  };
  for (const edge_case &c : cases) {
    setup_reading_position(c.position);
    EXPECT_EQ(edge_line_first_color(BLACK, at(c.a), at(c.b)), c.black_first) << c.what;
    EXPECT_EQ(edge_line_first_color(WHITE, at(c.a), at(c.b)), c.white_first) << c.what;
  }
}

TEST(BoardPredicates, BoardSymmetricAfterMove)
{
  setup_reading_position(std::vector<const char *>(9, ". . . . . . . . ."));
  EXPECT_EQ(board_symmetric_after_move(0, BLACK, 1), 1);
  EXPECT_EQ(board_symmetric_after_move(at("E5"), BLACK, 1), 1);  // the centre mirrors itself
  EXPECT_EQ(board_symmetric_after_move(at("C3"), BLACK, 1), 0);

  setup_reading_position({". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
                          ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
                          ". . X . . . . . .", ". . . . . . . . .", ". . . . . . . . ."});
  const position_snapshot before;
  EXPECT_EQ(board_symmetric_after_move(0, WHITE, 1), 0);
  EXPECT_EQ(board_symmetric_after_move(at("G7"), WHITE, 1), 1);
  EXPECT_EQ(board_symmetric_after_move(at("G7"), BLACK, 1), 0);  // two black stones
  EXPECT_EQ(board_symmetric_after_move(at("G7"), BLACK, 0), 1);  // allowed when not strict
  EXPECT_EQ(board_symmetric_after_move(at("C3"), WHITE, 1), 0);  // occupied
  before.expect_unchanged("board_symmetric_after_move");
}

}  // namespace
