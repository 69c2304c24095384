// Combination attacks: the statuses and values of the defender's strings, the
// threat lists, the search on positions worked out by hand, the blunder check
// and the move reasons.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "engine/analysis/combination.h"
#include "engine/board/trymove.h"
#include "engine/board/printutils.h"
#include "engine/genmove/move_reasons.h"
#include "engine/reading/depth_settings.h"
#include "engine/reading/reading.h"
#include "patterns/aa_attackpat.h"
#include "tests/analysis/combination_fixture.h"
#include "tests/support/position_guard.h"

namespace {

const std::vector<const char *> &double_atari = double_atari_position;

TEST(CombinationSearch, DoubleAtariOnTwoStringsThatLiveAlone) {
  analyse_for_combinations(double_atari);
  ASSERT_EQ(worm[at("D5")].attack_codes[0], 0);
  ASSERT_EQ(worm[at("F5")].attack_codes[0], 0);
  position_guard guard;
  depth_snapshot depths;

  int move = 0;
  char defenses[POINT_TABLE_SIZE];
  EXPECT_EQ(atari_atari(BLACK, &move, defenses, 0), 2);
  EXPECT_EQ(move, at("E5"));
  // Taking the shared point connects both stones; connecting either one to
  // the stone below in advance leaves E5 a single atari that F4 or D4 meets.
  for (const char *p : {"E5", "D4", "F4"})
    EXPECT_TRUE(defenses[at(p)]) << p;
  EXPECT_FALSE(defenses[at("A1")]);

  // Black's four single stones have three or four liberties each in the open.
  move = 0;
  EXPECT_EQ(atari_atari(WHITE, &move, nullptr, 0), 0);
  EXPECT_TRUE(guard.unchanged());
  EXPECT_TRUE(depths == depth_snapshot());
}

// White D6 has two liberties, D7 and D5; White F5 has E5 and F4, and F4
// joins it to F3 and G4 (Black F4 would be a self-atari). Neither can be
// captured alone: Black D5 lets D6 join D8; after Black D7 and White D5, an
// atari at D4 sends the pair to E5 and on through F4. But Black D7 forces
// White D5, and the pair then keeps only D4 and E5: Black E5 ataris it and F5
// together, and White saves one. The other order works too (E5 first forces F4, and D7 then captures
// D6 outright, as D5 no longer helps). Either way one stone falls: 2 points.
const std::vector<const char *> atari_into_double_atari = {
    ". . . . . . . . .",  // 9
    ". . . O . . . . .",  // 8
    ". . . . . . . . .",  // 7
    ". . X O X X . . .",  // 6
    ". . X . . O X . .",  // 5
    ". . . . . . O . .",  // 4
    ". . . . . O . . .",  // 3
    ". . . . . . . . .",  // 2
    ". . . . . . . . ."};  // 1

TEST(CombinationSearch, AtariThatForcesAConnectionIntoADoubleAtari) {
  analyse_for_combinations(atari_into_double_atari);
  for (const char *p : {"D6", "F5"}) {
    ASSERT_EQ(worm[at(p)].attack_codes[0], 0) << p;
    ASSERT_EQ(worm[at(p)].liberties, 2) << p;
  }
  position_guard guard;
  depth_snapshot depths;
  int move = 0;
  char defenses[POINT_TABLE_SIZE];
  EXPECT_EQ(atari_atari(BLACK, &move, defenses, 0), 2);
  // Each of C7 and E7 (Black D7 would be a self-atari), D7, E5, F4, D5 and D4
  // (D6 then gets out) stops both orders. The search marks the points it
  // tried in the order it reported last; the E5 order never tries D5 or D4.
  std::set<std::string> expected = {"C7", "D7", "E7", "E5", "F4"};
  if (move == at("D7"))
    expected.insert({"D5", "D4"});
  else
    EXPECT_EQ(move, at("E5")) << position_to_text(move);
  std::set<std::string> marked;
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
    if (ON_BOARD1(pos) && defenses[pos])
      marked.insert(position_to_text(pos));
  EXPECT_EQ(marked, expected);
  EXPECT_TRUE(guard.unchanged());
  EXPECT_TRUE(depths == depth_snapshot());

  // One move is not enough: with both first moves forbidden nothing is left.
  compute_aa_status(BLACK, nullptr);
  compute_aa_string_values(BLACK);
  std::memset(aa_forbidden, 0, sizeof aa_forbidden);
  aa_forbidden[at("D7")] = aa_forbidden[at("E5")] = 1;
  EXPECT_EQ(do_atari_atari(BLACK, nullptr, nullptr, nullptr, 0, 0, 0, nullptr), 0);
  std::memset(aa_forbidden, 0, sizeof aa_forbidden);
}

TEST(CombinationSearch, NothingBelowTheDepthLimitWithoutReading) {
  analyse_for_combinations(double_atari);
  int saved = aa_depth;
  aa_depth = 1;
  clear_tactical_node_count();
  int move = 0;
  EXPECT_EQ(atari_atari(BLACK, &move, nullptr, 0), 0);
  EXPECT_EQ(atari_atari_blunder_check(WHITE, at("A1"), nullptr, nullptr), 0);
  EXPECT_EQ(tactical_node_count(), 0);
  aa_depth = saved;
}

TEST(CombinationStatus, StatusesFromDragonsAndWorms) {
  // White A7 is in atari and cannot get out (B6 closes the extension):
  // dead. White D4 is in atari but runs out through D3: critical. White F2
  // cannot be captured; its dragon is set dead below.
  analyse_for_combinations({"O X . . . . .",  // 7
                            ". X . . . . .",  // 6
                            ". . . X . . .",  // 5
                            ". . X O X . .",  // 4
                            ". . . . . . .",  // 3
                            ". . . . . O .",  // 2
                            ". . . . . . ."});
  dragon[at("F2")].status = DEAD;
  compute_aa_status(BLACK, nullptr);
  compute_aa_string_values(BLACK);
  struct expected_status {
    const char *point;
    int status;
  };
  const expected_status cases[] = {
      {"A7", DEAD}, {"D4", CRITICAL}, {"F2", DEAD}, {"B7", UNKNOWN}, {"C3", UNKNOWN}};
  for (const expected_status &c : cases) {
    EXPECT_EQ(aa_status[at(c.point)], c.status) << c.point;
    EXPECT_EQ(aa_values[at(c.point)], 0) << c.point;
  }
}

TEST(CombinationStatus, SafeStoneMapDecides) {
  analyse_for_combinations(double_atari);
  signed char safe[POINT_TABLE_SIZE] = {};
  safe[at("D5")] = 1;
  compute_aa_status(BLACK, safe);
  EXPECT_EQ(aa_status[at("D5")], ALIVE);
  EXPECT_EQ(aa_status[at("F5")], DEAD);
}

// White D4 has two liberties, E4 and D3, and cannot be captured: an atari
// from either side lets it join the ring. Black C4 and D5 inside the ring
// are dead. Taking D4 leaves Black four loose stones around an empty point,
// each liberty of which White can fill from the ring, so the capture is not
// substantial. In the double atari, the Black stones next to each White
// stone live, and capturing one is substantial at once.
TEST(CombinationStatus, InsubstantialTwoLibertyStrings) {
  const std::vector<const char *> inside_a_ring = {
      ". . . . . . .",  // 7
      ". O O O O O .",  // 6
      ". O . X . O .",  // 5
      ". O X O . O .",  // 4
      ". O . . . O .",  // 3
      ". O O O O O .",  // 2
      ". . . . . . ."};  // 1
  struct substantial_case {
    const char *name;
    const std::vector<const char *> *rows;
    const char *string;
    int expected;
  };
  const substantial_case cases[] = {
      {"dead stones around the string", &inside_a_ring, "D4", INSUBSTANTIAL},
      {"living stones around the string", &double_atari, "D5", ALIVE},
      {"living stones around the string", &double_atari, "F5", ALIVE},
  };
  for (const substantial_case &c : cases) {
    analyse_for_combinations(*c.rows);
    ASSERT_EQ(worm[at(c.string)].attack_codes[0], 0) << c.name;
    ASSERT_EQ(worm[at(c.string)].liberties, 2) << c.name;
    position_guard guard;
    compute_aa_status(BLACK, nullptr);
    EXPECT_TRUE(guard.unchanged()) << c.name;
    EXPECT_EQ(aa_status[at(c.string)], c.expected) << c.name;
    compute_aa_string_values(BLACK);
    EXPECT_EQ(aa_values[at(c.string)], c.expected == ALIVE ? 2 : 0) << c.name;
  }
}

TEST(CombinationStatus, StringValuesCountTheDefendersMoyo) {
  analyse_for_combinations({". . . . . . .",  //
                            ". . . . . . .",  //
                            ". . . . . . .",  //
                            ". . . O . . .",  // D4 alone in the open
                            ". . . . . . .",  //
                            ". . . . . . .",  //
                            ". . . . . . ."});
  compute_aa_status(BLACK, nullptr);
  compute_aa_string_values(BLACK);
  EXPECT_EQ(aa_values[at("D4")], 2);

  // The liberty E4 and the point F4 beyond it in White's moyo: 2 + 1 + 1.
  for (const char *p : {"E4", "F4"})
    initial_white_influence.white_influence[at(p)] = 100.0f;
  compute_aa_string_values(BLACK);
  EXPECT_EQ(aa_values[at("D4")], 4);
  EXPECT_EQ(aa_string_value(at("D4")), 4);
}

// Black D5 sits in atari at D4 but counts as safe here. White D4 (A7, a
// sacrifice shape) captures it outright; as D5 is the cheapest target that
// entry comes first, and the level ends with the error report.
TEST(CombinationSearch, ThreatThatCapturesItsTargetEndsTheLevel) {
  analyse_for_combinations({". . . . . . .",  // 7
                            ". . . O . . .",  // 6
                            ". . O X O . .",  // 5
                            ". . X . X . .",  // 4
                            ". . X O X . .",  // 3
                            ". . . . . . .",  // 2
                            ". . . . . . ."});
  signed char safe[POINT_TABLE_SIZE] = {};
  for (int pos = 0; pos < POINT_TABLE_SIZE; pos++)
    safe[pos] = ON_BOARD1(pos) && board[pos] == BLACK;
  compute_aa_status(WHITE, safe);
  compute_aa_string_values(WHITE);
  ASSERT_EQ(aa_string_value(at("D5")), 2);
  ASSERT_EQ(aa_string_value(at("C4")), 4);
  position_guard guard;
  int move = 0;
  testing::internal::CaptureStderr();
  int size = do_atari_atari(WHITE, &move, nullptr, nullptr, 0, 1, 0, nullptr);
  std::string trace = testing::internal::GetCapturedStderr();
  EXPECT_EQ(size, 0);
  EXPECT_NE(trace.find("Error condition found by atari_atari\n"), std::string::npos) << trace;
  EXPECT_TRUE(guard.unchanged());
}

const pattern *pattern_named(const char *name) {
  for (int k = 0; k < aa_attackpat_pattern_count; k++)
    if (std::string(aa_attackpat_table[k].name) == name)
      return &aa_attackpat_table[k];
  return nullptr;
}

// After Black E5 both white stones are in atari and can be taken. With A1's
// shape made conditional, the first threat alone lists nothing; the second
// target at the same move lists both.
TEST(CombinationThreats, ConditionalThreatNeedsASecondTarget) {
  analyse_for_combinations(double_atari);
  compute_aa_status(BLACK, nullptr);
  compute_aa_string_values(BLACK);
  pattern conditional = *pattern_named("A1");
  conditional.class_bits = 0x100;

  aa_threat list[AA_MAX_THREATS];
  list[0].move = 0;
  aa_threat_list = list;
  aa_minimum_size = 0;
  std::memset(aa_conditional_targets, 0, sizeof aa_conditional_targets);
  const int east = 3;  // transformation taking the pattern's (1,0) to (0,1)
  const int west = 1;
  aa_attack_callback(at("D5"), BLACK, &conditional, east, nullptr);
  EXPECT_EQ(list[0].move, 0);
  EXPECT_EQ(aa_conditional_targets[at("E5")], at("D5"));

  aa_attack_callback(at("F5"), BLACK, &conditional, west, nullptr);
  EXPECT_EQ(list[0].move, at("E5"));
  EXPECT_EQ(list[0].targets[0], at("D5"));
  EXPECT_EQ(list[0].targets[1], at("F5"));
  EXPECT_EQ(list[1].move, 0);

  // The plain pattern lists a single target at once.
  list[0].move = 0;
  aa_attack_callback(at("D5"), BLACK, const_cast<pattern *>(pattern_named("A1")), east, nullptr);
  EXPECT_EQ(list[0].move, at("E5"));
  EXPECT_EQ(list[0].targets[0], at("D5"));
}

TEST(CombinationThreats, ListHoldsFourTargetsPerMove) {
  setup_worm_position({"X . X . X", ". . . . .", "X . X . .", ". . . . .", ". . . . ."});
  aa_threat list[AA_MAX_THREATS];
  list[0].move = 0;
  const int move = at("B4");
  const char *targets[] = {"A5", "C5", "E5", "A3"};
  for (const char *t : targets)
    add_aa_threat(list, move, at(t));
  add_aa_threat(list, move, at("C3"));
  for (int k = 0; k < 4; k++)
    EXPECT_EQ(list[0].targets[k], at(targets[k]));
  EXPECT_EQ(list[1].move, 0);
  EXPECT_EQ(aa_threat_listed(list, move, at("C3")), 1);
  EXPECT_EQ(aa_threat_listed(list, move, 0), 1);
  EXPECT_EQ(aa_threat_listed(list, at("D4"), at("A5")), 0);

  list[0].targets[2] = 0;
  EXPECT_EQ(aa_threat_listed(list, move, at("E5")), 0);
  EXPECT_EQ(aa_threat_listed(list, move, at("C5")), 1);

  // A full list answers yes for anything (its entries name no board point).
  for (int k = 0; k < AA_MAX_THREATS; k++)
    list[k] = aa_threat{POINT_TABLE_SIZE + k, {at("A5"), 0, 0, 0}};
  EXPECT_EQ(aa_threat_listed(list, at("E1"), at("C3")), 1);
}

TEST(CombinationGoal, DefenderStonesNearTheMove) {
  // After White's E5 the black stones next to it join the goal; the far
  // black stone A1 does not, and nothing is added without a move.
  analyse_for_combinations({". . . . . . . . .",  //
                            ". . . . . . . . .",  //
                            ". . . . . . . . .",  //
                            ". . . . X . . . .",  // E6
                            ". . . X O . . . .",  // D5, White's move E5
                            ". . . . . . . . .",  //
                            ". . . . . . . . .",  //
                            ". . . . . . . . .",  //
                            "X . . . . . . . ."});
  char goal[POINT_TABLE_SIZE];
  EXPECT_EQ(extend_aa_goal(nullptr, goal, 0, WHITE), 0);
  for (int pos = 0; pos < POINT_TABLE_SIZE; pos++)
    ASSERT_EQ(goal[pos], 0);
  char start[POINT_TABLE_SIZE] = {};
  start[at("J9")] = 1;
  EXPECT_EQ(extend_aa_goal(start, goal, at("E5"), WHITE), 1);
  EXPECT_TRUE(goal[at("E6")]);
  EXPECT_TRUE(goal[at("D5")]);
  EXPECT_TRUE(goal[at("J9")]);
  EXPECT_FALSE(goal[at("A1")]);
}

// White fills the board but for B1 and K10; Black's move is A1. The move,
// all 358 white stones (one string with two liberties) and both empty points
// get a distance: 361 queue entries, which a legal position can reach.
TEST(CombinationGoal, QueueHoldsEveryPoint) {
  std::vector<std::string> rows(19, std::string(19, 'O'));
  rows[18][0] = 'X';
  rows[18][1] = '.';
  rows[9][9] = '.';
  std::vector<const char *> text;
  for (std::string &r : rows)
    text.push_back(r.c_str());
  setup_worm_position(text);
  ASSERT_EQ(countlib(at("A2")), 2);
  char goal[POINT_TABLE_SIZE];
  EXPECT_EQ(extend_aa_goal(nullptr, goal, at("A1"), BLACK), 1);
  EXPECT_TRUE(goal[at("T19")]);
  EXPECT_FALSE(goal[at("A1")]);
}

TEST(CombinationBlunder, NothingWhenTheCombinationWasThereBefore) {
  analyse_for_combinations(double_atari);
  position_guard guard;
  depth_snapshot depths;
  char defenses[POINT_TABLE_SIZE];
  EXPECT_EQ(atari_atari_blunder_check(WHITE, at("A1"), defenses, nullptr), 0);
  EXPECT_TRUE(guard.unchanged());
  EXPECT_TRUE(depths == depth_snapshot());
}

// White's three stones on the first line after C1-D1 plus E1 keep only E2
// and F1, and Black then captures them whatever White does: the new
// combination has no defence point, so the check answers 0.
TEST(CombinationBlunder, NothingWithoutADefencePoint) {
  analyse_for_combinations({". . . . . . .",  //
                            ". . . . . . .",  //
                            ". . . . . . .",  //
                            ". . . . . . .",  //
                            ". . . . . . .",  //
                            ". . X X . X .",  // C2 D2 F2
                            ". X O O . . ."});
  signed char safe[POINT_TABLE_SIZE] = {};
  safe[at("C1")] = safe[at("D1")] = 1;
  position_guard guard;
  char defenses[POINT_TABLE_SIZE];
  EXPECT_EQ(atari_atari_blunder_check(WHITE, at("E1"), defenses, safe), 0);
  EXPECT_TRUE(guard.unchanged());

  // The combination is there after the move; only its defence point is
  // missing. Its value is that of C1-D1 before the move: two stones, 4.
  compute_aa_status(BLACK, safe);
  compute_aa_string_values(BLACK);
  ASSERT_TRUE(trymove(at("E1"), WHITE, "test", 0));
  int apos = 0;
  int dpos = -1;
  EXPECT_EQ(do_atari_atari(BLACK, &apos, &dpos, nullptr, 0, 0, 0, nullptr), 4);
  EXPECT_EQ(dpos, 0);
  pop_move();
}

TEST(CombinationMoves, DoubleThreatBecomesOneAttackEitherReason) {
  analyse_for_combinations(double_atari);
  reset_move_reasons();
  add_attack_threat_reason(at("E5"), at("D5"));
  add_attack_threat_reason(at("E5"), at("F5"));
  find_combination_moves(BLACK);
  int targets[10];
  EXPECT_EQ(list_attack_threat_targets(at("E5"), 10, targets), 0);
  EXPECT_TRUE(has_move_reason(at("E5"), REASON_ATTACK_EITHER, -1));
  EXPECT_TRUE(has_move_reason(at("E5"), REASON_COMBINATION_ATTACK, -1));
}

TEST(CombinationMoves, DefenceReasonsAgainstTheOpponentsCombination) {
  analyse_for_combinations(double_atari);
  reset_move_reasons();
  find_combination_moves(WHITE);
  EXPECT_TRUE(has_move_reason(at("E5"), REASON_COMBINATION_DEFENSE, -1));
  EXPECT_TRUE(has_move_reason(at("D4"), REASON_COMBINATION_DEFENSE, -1));
  EXPECT_FALSE(has_move_reason(at("A1"), REASON_COMBINATION_DEFENSE, -1));
  EXPECT_FALSE(has_move_reason(at("E5"), REASON_COMBINATION_ATTACK, -1));
}

}  // namespace
