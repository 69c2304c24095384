/*
 * Checks the bookkeeping that collects reasons for moves, by calling the adders and reading back
 * the global tables they fill. Each candidate point holds a list of indices into one shared reason
 * list, and a reason about two targets refers by index to an entry in a separate pair table. The
 * adders look up strings in the worm and dragon tables, which the fixture fills by hand, so a test
 * can make a string dead or large by setting one field. As all this state is global, the fixture
 * resets it before each test, and tests that run several rounds reset it themselves.
 */
#include "engine/genmove/move_reasons.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analysis/dragon.h"
#include "engine/analysis/worm.h"
#include "engine/board/options.h"
#include "engine/reading/reading_results.h"
#include "tests/support/board_diagram.h"
#include "utils/random.h"

namespace {

const std::vector<const char *> empty_19 = std::vector<const char *>(
    19, ". . . . . . . . . . . . . . . . . . .");

// An empty 19x19 board whose worm and dragon tables give every point its own
// Black one-point record, so that any point can stand for a string.
class MoveReasons : public testing::Test {
 protected:
  void SetUp() override {
    init_board_core_for_tests();
    setup_diagram(empty_19);
    // The loop covers the whole table, not just the board, so no record of an earlier test
    // survives. With origin equal to pos, a reason stored for a point names that same point unless
    // a test redirects it.
    for (int pos = 0; pos < POINT_TABLE_SIZE; pos++) {
      worm[pos] = worm_record{};
      worm[pos].color = BLACK;
      worm[pos].origin = pos;
      dragon[pos] = dragon_record{BLACK, -1, pos, 1, 1.0f, UNKNOWN, UNKNOWN};
    }
    debug_flags = 0;
    reset_move_reasons();
  }
  void TearDown() override { debug_flags = 0; }

  // The first negative index ends a point's list. The bound is tested first because a full list
  // has no such end mark.
  static int reasons_at(int pos) {
    int n = 0;
    while (n < MAX_REASONS && move_candidates[pos].reasons[n] >= 0)
      n++;
    return n;
  }
};

TEST_F(MoveReasons, OneReasonPerPointAndTarget) {
  int a = at("D4");
  int b = at("Q16");
  add_expand_moyo_reason(a);
  add_expand_moyo_reason(a);
  EXPECT_EQ(reasons_at(a), 1);
  EXPECT_EQ(next_reason, 1);
  add_expand_moyo_reason(b);
  EXPECT_EQ(next_reason, 2);
  EXPECT_EQ(has_move_reason(b, REASON_EXPAND_MOYO, 0), 1);
  // A target of -1 matches a reason of that type with whatever target; moyo reasons themselves are
  // stored under target 0.
  EXPECT_EQ(has_move_reason(b, REASON_EXPAND_MOYO, -1), 1);
  EXPECT_EQ(has_move_reason(b, REASON_INVASION, -1), 0);
}

// In the other type fields, too, 0 means that the adder must record nothing for this code.
struct code_case {
  int code;
  int attack_type;  // 0: nothing recorded
  int defense_type;
  int owl_attack_type;
  int owl_defense_type;
};

TEST_F(MoveReasons, ResultCodesSelectTheReasonVariant) {
  const code_case cases[] = {
      {WIN, REASON_ATTACK, REASON_DEFEND, REASON_OWL_ATTACK, REASON_OWL_DEFEND},
      {KO_A, REASON_ATTACK_GOOD_KO, REASON_DEFEND_GOOD_KO, REASON_OWL_ATTACK_GOOD_KO,
       REASON_OWL_DEFEND_GOOD_KO},
      {KO_B, REASON_ATTACK_BAD_KO, REASON_DEFEND_BAD_KO, REASON_OWL_ATTACK_BAD_KO,
       REASON_OWL_DEFEND_BAD_KO},
      {GAIN, 0, 0, REASON_OWL_ATTACK_WITH_CAPTURE, 0},
      {LOSS, 0, 0, 0, 0},
      {0, 0, 0, 0, 0},
  };
  setup_diagram({". . . . .",  //
                 ". . X X .",  //
                 ". . * . .",  //
                 ". . . . .",  //
                 ". . . . ."});
  // Names are resolved after the diagram is set: rows are numbered from the bottom while positions
  // grow from the top, so C3 is a different position on 5x5 than on 19x19.
  int move = at("C3");
  int str = at("C4");
  int kworm = at("D4");
  for (const code_case &c : cases) {
    SCOPED_TRACE(c.code);
    // Without this reset the reasons of the previous code would still be listed and spoil the
    // count.
    reset_move_reasons();
    add_attack_reason(move, str, c.code);
    add_defense_reason(move, str, c.code);
    add_owl_attack_reason(move, str, kworm, c.code);
    add_owl_defense_reason(move, str, c.code);
    // WIN expects four reasons, GAIN only the owl attack with capture, LOSS and 0 none.
    int expected = (c.attack_type != 0) + (c.defense_type != 0) + (c.owl_attack_type != 0) +
                   (c.owl_defense_type != 0);
    EXPECT_EQ(reasons_at(move), expected);
    // Only WIN and the two ko codes can be read back. GAIN does store a reason, yet the owl attack
    // code stays 0 and has_owl_reason_on denies it.
    int plain = c.code == WIN || c.code == KO_A || c.code == KO_B ? c.code : 0;
    EXPECT_EQ(attack_code_of_move(move, str), c.attack_type ? plain : 0);
    EXPECT_EQ(defense_code_of_move(move, str), c.defense_type ? plain : 0);
    EXPECT_EQ(owl_attack_code_of_move(move, str), c.code == GAIN ? 0 : plain);
    EXPECT_EQ(owl_defense_code_of_move(move, str), plain);
    EXPECT_EQ(has_owl_reason_on(move, str), plain != 0);
    if (c.attack_type) {
      EXPECT_EQ(has_move_reason(move, c.attack_type, str), 1);
    }
    if (c.defense_type) {
      EXPECT_EQ(has_move_reason(move, c.defense_type, str), 1);
    }
    if (c.owl_attack_type == REASON_OWL_ATTACK_WITH_CAPTURE) {
      ASSERT_EQ(next_either, 1);
      EXPECT_EQ(either_records[0].what1, str);
      EXPECT_EQ(either_records[0].what2, kworm);
    }
  }
}

TEST_F(MoveReasons, AdderUsesTheWormOrigin) {
  int move = at("C3");
  // D4 now belongs to the string with origin D5, so both adders must store D5 although they are
  // given D4.
  worm[at("D4")].origin = at("D5");
  add_attack_threat_reason(move, at("D4"));
  add_defense_threat_reason(move, at("D4"), WIN);
  EXPECT_EQ(has_move_reason(move, REASON_ATTACK_THREAT, at("D5")), 1);
  EXPECT_EQ(has_move_reason(move, REASON_DEFEND_THREAT, at("D5")), 1);
  int targets[4];
  EXPECT_EQ(list_attack_threat_targets(move, 4, targets), 1);
  EXPECT_EQ(targets[0], at("D5"));
}

TEST_F(MoveReasons, CutOfATacticallyDeadStringEntersOnlyThePair) {
  int a = at("C3");
  int b = at("E3");
  // An attack code with no defense code makes the string at C3 tactically dead. The pair is still
  // entered, smaller position first, although the call names E3 first.
  worm[a].attack_codes[0] = WIN;
  add_cut_reason(at("D3"), b, a);
  EXPECT_EQ(reasons_at(at("D3")), 0);
  ASSERT_EQ(next_connection, 1);
  EXPECT_EQ(connection_pairs[0][0], a);
  EXPECT_EQ(connection_pairs[0][1], b);
  // Now C3 can be defended, so the same cut counts. It finds the existing pair 0 in spite of the
  // swapped arguments, and next_connection stays at 1.
  worm[a].defense_codes[0] = WIN;
  add_cut_reason(at("D3"), a, b);
  EXPECT_EQ(has_move_reason(at("D3"), REASON_CUT, 0), 1);
  EXPECT_EQ(next_connection, 1);
  add_connect_reason(at("D2"), a, a);
  EXPECT_EQ(reasons_at(at("D2")), 0);
}

TEST_F(MoveReasons, EitherRecordIgnoresTheOrderOfTargets) {
  int a = at("C3");
  int b = at("E5");
  add_attack_either_reason(at("D4"), ATTACK_STRING, b, ATTACK_STRING, a);
  add_attack_either_reason(at("D5"), ATTACK_STRING, a, ATTACK_STRING, b);
  // E5 lies above C3, so it is the smaller position.
  ASSERT_EQ(next_either, 1);
  EXPECT_EQ(either_records[0].what1, b);
  EXPECT_EQ(either_records[0].what2, a);
  EXPECT_EQ(has_move_reason(at("D4"), REASON_ATTACK_EITHER, 0), 1);
  EXPECT_EQ(has_move_reason(at("D5"), REASON_ATTACK_EITHER, 0), 1);
  // One string twice, or a string already lost, gives nothing.
  add_attack_either_reason(at("D6"), ATTACK_STRING, a, ATTACK_STRING, a);
  worm[b].attack_codes[0] = WIN;
  add_attack_either_reason(at("D6"), ATTACK_STRING, a, ATTACK_STRING, b);
  EXPECT_EQ(reasons_at(at("D6")), 0);
  // Defend-both pairs have a table of their own, counted by next_all. The attack code on E5 that
  // barred the either reason does not bar this one.
  add_defend_both_reason(at("D6"), DEFEND_STRING, b, DEFEND_STRING, a);
  EXPECT_EQ(next_all, 1);
  EXPECT_EQ(has_move_reason(at("D6"), REASON_DEFEND_BOTH, 0), 1);
}

TEST_F(MoveReasons, ResetGivesFreshRecordsAndOneDrawPerPoint) {
  move_candidates[at("A1")].max_value = 2.0f;
  move_candidates[at("A1")].reasons[0] = 5;
  rand_seed(777);
  reset_move_reasons();
  // Seeding again replays the sequence the reset consumed. The loop must therefore draw in the
  // reset's order, once per point and not at all for GRAY.
  rand_seed(777);
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (board[pos] == GRAY)
      continue;
    const move_candidate &m = move_candidates[pos];
    EXPECT_FLOAT_EQ(m.max_value, 3610.0f);
    EXPECT_FLOAT_EQ(m.max_territory, 3610.0f);
    EXPECT_FLOAT_EQ(m.randomness_scaling, 1.0f);
    EXPECT_EQ(m.reasons[0], -1);
    EXPECT_EQ(m.random_number, static_cast<float>(rand_unit())) << pos;
  }
}

TEST_F(MoveReasons, ShapeValues) {
  int pos = at("G7");
  EXPECT_EQ(record_shape_value(pos, 0.0f), 0);
  EXPECT_EQ(move_candidates[pos].numpos_shape + move_candidates[pos].numneg_shape, 0);
  // Negative values are kept as magnitudes, and the result is 1 only for a new extreme. So -3 sets
  // maxneg_shape to 3, while -1 returns 0 but still raises numneg_shape to 2.
  EXPECT_EQ(record_shape_value(pos, -3.0f), 1);
  EXPECT_EQ(record_shape_value(pos, -1.0f), 0);
  EXPECT_FLOAT_EQ(move_candidates[pos].maxneg_shape, 3.0f);
  EXPECT_EQ(move_candidates[pos].numneg_shape, 2);
  EXPECT_EQ(record_shape_value(pos, 2.0f), 1);
  EXPECT_FLOAT_EQ(move_candidates[pos].maxpos_shape, 2.0f);
}

TEST_F(MoveReasons, ValueRaisersMoveOnlyOneWay) {
  int pos = at("G7");
  EXPECT_EQ(raise_min_move_value(pos, 4.0f), 1);
  EXPECT_EQ(raise_min_move_value(pos, 3.0f), 0);
  EXPECT_EQ(lower_max_move_value(pos, 10.0f), 1);
  EXPECT_EQ(lower_max_move_value(pos, 11.0f), 0);
  // The factor starts at 1.0, so 0.5 changes nothing and 2.0 replaces it.
  raise_move_factor(pos, 0.5f);
  EXPECT_FLOAT_EQ(move_candidates[pos].randomness_scaling, 1.0f);
  raise_move_factor(pos, 2.0f);
  EXPECT_FLOAT_EQ(move_candidates[pos].randomness_scaling, 2.0f);
}

TEST_F(MoveReasons, LargestOwlTarget) {
  int move = at("H8");
  EXPECT_EQ(largest_owl_target(move), -1);
  int small = at("C3");
  int big = at("R17");
  int nothing = at("K10");
  dragon[small].effective_size = 3.0f;
  dragon[big].effective_size = 8.5f;
  // A dragon of size 0 never becomes the largest target, so the result stays -1 even though the
  // threat against it is recorded.
  dragon[nothing].effective_size = 0.0f;
  add_owl_attack_threat_reason(move, nothing);
  EXPECT_EQ(largest_owl_target(move), -1);
  EXPECT_EQ(move_candidates[move].worthwhile_threat, 1);
  add_owl_defense_reason(move, small, WIN);
  add_owl_prevent_threat_reason(move, big);
  add_strategic_attack_reason(move, at("A1"));
  EXPECT_EQ(largest_owl_target(move), big);
}

TEST_F(MoveReasons, RemoveAttackThreatMovesTheLastReasonIntoItsSlot) {
  int move = at("F6");
  add_attack_threat_reason(move, at("F7"));
  add_expand_territory_reason(move);
  add_antisuji_reason(move);
  // The slots hold threat, territory, antisuji; afterwards they hold antisuji, territory. Filling
  // the gap matters because readers stop at the first negative index.
  remove_attack_threat_reason(move, at("F7"));
  EXPECT_EQ(reasons_at(move), 2);
  EXPECT_EQ(move_reason_list[move_candidates[move].reasons[0]].type, REASON_ANTISUJI);
  EXPECT_EQ(has_antisuji_reason(move), 1);
  remove_attack_threat_reason(move, at("F7"));
  EXPECT_EQ(reasons_at(move), 2);
}

TEST_F(MoveReasons, ExemptWormsHoldSixOrigins) {
  int move = at("F6");
  for (int k = 0; k < 7; k++)
    add_exempt_worm(move, pos_of(0, k));
  // The seventh origin found no room. Adding the first again must neither fail nor push out
  // another.
  add_exempt_worm(move, pos_of(0, 0));
  for (int k = 0; k < 6; k++)
    EXPECT_EQ(is_exempt_worm(move, pos_of(0, k)), 1);
  EXPECT_EQ(is_exempt_worm(move, pos_of(0, 6)), 0);
}

TEST_F(MoveReasons, LunchPairsOnceEach) {
  record_lunch_pair(at("C3"), at("D3"));
  record_lunch_pair(at("C3"), at("D3"));
  EXPECT_EQ(next_lunch, 1);
}

// Every full table drops the new entry and says so under the move-reason
// debug bit; the program goes on.
TEST_F(MoveReasons, FullTablesDropTheReason) {
  // The fixture turns traces off, so the messages checked below need this bit.
  debug_flags = 0x800;
  int pos = at("K10");
  testing::internal::CaptureStderr();
  // One round more than the list can hold, each with a new target, since a repeated one would be
  // ignored as a duplicate.
  for (int k = 0; k <= MAX_REASONS; k++)
    add_combination_attack_reason(pos, k + 1);
  std::string trace = testing::internal::GetCapturedStderr();
  EXPECT_EQ(reasons_at(pos), MAX_REASONS);
  EXPECT_EQ(has_move_reason(pos, REASON_COMBINATION_ATTACK, MAX_REASONS + 1), 0);
  EXPECT_NE(trace.find("dropped because list full"), std::string::npos) << trace;
  // The other 880 reasons fill the global list; the next one is dropped.
  for (int k = 0; next_reason < MAX_MOVE_REASONS; k++)
    add_combination_defense_reason(pos_of(k % 19, (k / 19) % 19), k);
  // The filling loop watches next_reason instead of counting rounds, because at k = 180 it reaches
  // K10, whose list is already full and takes nothing. A1 still has free slots, so only the global
  // list can refuse it.
  testing::internal::CaptureStderr();
  add_invasion_reason(at("A1"));
  trace = testing::internal::GetCapturedStderr();
  EXPECT_EQ(has_move_reason(at("A1"), REASON_INVASION, 0), 0);
  EXPECT_NE(trace.find("dropped because global list full"), std::string::npos) << trace;

  reset_move_reasons();
  for (int k = 0; k < MAX_CONNECTION_PAIRS; k++)
    connection_pair_index(1000 + k, 5000 + k);
  // A full pair table answers -1, and an adder that gets no pair must not record a reason either.
  EXPECT_EQ(connection_pair_index(1, 2), -1);
  add_connect_reason(at("D4"), at("C3"), at("E5"));
  EXPECT_EQ(reasons_at(at("D4")), 0);
  EXPECT_EQ(next_connection, MAX_CONNECTION_PAIRS);

  for (int k = 0; k < MAX_EITHER_RECORDS; k++)
    either_pair_index(1000 + k, 0);
  // Both adders draw on the same either table, so filling it once blocks them both.
  add_attack_either_reason(at("D4"), ATTACK_STRING, at("C3"), ATTACK_STRING, at("E5"));
  add_owl_defense_loss_reason(at("D4"), at("C3"), at("E5"));
  EXPECT_EQ(reasons_at(at("D4")), 0);
  EXPECT_EQ(next_either, MAX_EITHER_RECORDS);

  for (int k = 0; k < MAX_ALL_RECORDS; k++)
    add_defend_both_reason(at("D4"), DEFEND_STRING, pos_of(0, k % 19), DEFEND_STRING,
                           pos_of(1 + k / 19, k % 19));
  // D4 has just received reasons from the filling loop, so the refused one is tried on D5, whose
  // list is still empty.
  add_defend_both_reason(at("D5"), DEFEND_STRING, at("C3"), DEFEND_STRING, at("E5"));
  EXPECT_EQ(reasons_at(at("D5")), 0);
  EXPECT_EQ(next_all, MAX_ALL_RECORDS);

  for (int k = 0; next_lunch < MAX_LUNCH_PAIRS; k++)
    record_lunch_pair(pos_of(k % 19, 0), pos_of(k / 19 % 19, 1 + k / 361));
  record_lunch_pair(at("K10"), at("K11"));
  EXPECT_EQ(next_lunch, MAX_LUNCH_PAIRS);
  // The last slot must keep its old pair instead of being overwritten by the refused one.
  EXPECT_NE(lunch_pairs[MAX_LUNCH_PAIRS - 1][0], at("K10"));
}

TEST_F(MoveReasons, OccupiedPointOnlyBelowTheGamePosition) {
  setup_diagram({". . . . .",  //
                 ". . . . .",  //
                 ". . X . .",  //
                 ". . . . .",  //
                 ". . . . ."});
  reset_move_reasons();
  // The death test runs the failing call in a child process, so the tables here stay untouched and
  // the test can go on.
  EXPECT_DEATH(add_expand_territory_reason(at("C3")), "board\\[pos\\] == EMPTY");
  // With a trial move on the stack the adder accepts the occupied C3. The move is taken back at
  // the end, so the board returns to the game position.
  ASSERT_TRUE(trymove(at("D3"), WHITE, "test", 0));
  add_expand_territory_reason(at("C3"));
  EXPECT_EQ(has_move_reason(at("C3"), REASON_EXPAND_TERRITORY, 0), 1);
  pop_move();
}

}  // namespace
