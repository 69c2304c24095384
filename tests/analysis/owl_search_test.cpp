// The owl search and its entries on small positions; the problem table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analysis/owl.h"
#include "engine/board/options.h"
#include "engine/board/printutils.h"
#include "engine/reading/depth_settings.h"
#include "engine/reading/persistent_cache.h"
#include "tests/analysis/owl_fixture.h"

namespace {

// The straight three inside a safe wall (the example the problem table starts from).
const std::vector<const char *> &straight_three = straight_three_position;

TEST(OwlSearch, StraightThreeKilledAndSaved) {
  setup_owl_position(straight_three);
  int point = -1, certain = -1;
  EXPECT_EQ(owl_attack(at("A1"), &point, &certain, nullptr), WIN);
  EXPECT_EQ(point, at("C2"));
  EXPECT_EQ(stackp, 0);
  EXPECT_EQ(owl_stack_level, 0);
  setup_owl_position(straight_three);
  point = -1;
  EXPECT_EQ(owl_defend(at("A1"), &point, nullptr, nullptr), WIN);
  EXPECT_EQ(point, at("C2"));
  EXPECT_EQ(stackp, 0);
}

TEST(OwlLife, VitalPatternsOnlyAboveLevelSeven) {
  // White's straight three gives one secure eye; its middle point C2 is also a
  // vital point the patterns know (VA16), matched only above level 7, and each
  // vital point found costs the secure eye. Read for the defender, whose
  // patterns go to a list of their own.
  struct level_case {
    int level;
    int matches;
  };
  const int saved_level = level;
  for (const level_case c : {level_case{7, 0}, level_case{10, 1}}) {
    SCOPED_TRACE(c.level);
    setup_owl_position(straight_three);
    level = c.level;
    owl_data *owl = owl_goal_of_color(WHITE, at("A1"));
    owl_candidate_move moves[MAX_OWL_MOVES];
    const char *reason = nullptr;
    eye_value probable;
    int eyemin = -1;
    EXPECT_EQ(owl_evaluate_life(owl, nullptr, moves, &reason, 0, &probable, &eyemin, nullptr), 0);
    EXPECT_EQ(matches_found, c.matches);
    EXPECT_EQ(eyemin, 1 - c.matches);
    EXPECT_EQ(moves[0].move, at("C2"));
  }
  level = saved_level;
}

TEST(OwlSearch, NullOutputsAccepted) {
  setup_owl_position(straight_three);
  EXPECT_EQ(owl_attack(at("A1"), nullptr, nullptr, nullptr), WIN);
  setup_owl_position(straight_three);
  EXPECT_EQ(owl_defend(at("A1"), nullptr, nullptr, nullptr), WIN);
}

TEST(OwlSearch, SecondCallServedByTheOwlCache) {
  setup_owl_position(straight_three);
  int point = 0;
  ASSERT_EQ(owl_attack(at("A1"), &point, nullptr, nullptr), WIN);
  const int nodes = owl_node_counter_value();
  int again = 0, certain = 0;
  EXPECT_EQ(owl_attack(at("A1"), &again, &certain, nullptr), WIN);
  EXPECT_EQ(again, point);
  EXPECT_EQ(certain, 1);
  EXPECT_EQ(owl_node_counter_value(), nodes);
}

TEST(OwlSearch, NodeLimitZero) {
  setup_owl_position(straight_three);
  int old = 0;
  swap_owl_node_limit(0, &old);
  int certain = -1;
  EXPECT_EQ(owl_attack(at("A1"), nullptr, &certain, nullptr), 0);
  EXPECT_EQ(certain, 0);
  setup_owl_position(straight_three);
  swap_owl_node_limit(0, nullptr);
  certain = -1;
  EXPECT_EQ(owl_defend(at("A1"), nullptr, &certain, nullptr), WIN);
  EXPECT_EQ(certain, 0);
  swap_owl_node_limit(old, nullptr);
}

TEST(OwlSearch, UnconditionallyDeadWorm) {
  setup_owl_position(straight_three);
  worm[at("A1")].unconditional_status = DEAD;
  int point = 7, certain = 7, kworm = 7;
  EXPECT_EQ(owl_attack(at("A1"), &point, &certain, &kworm), 1);
  EXPECT_EQ(point, 0);
  EXPECT_EQ(certain, 1);
  EXPECT_EQ(kworm, 0);
  point = certain = kworm = 7;
  EXPECT_EQ(owl_defend(at("A1"), &point, &certain, &kworm), 0);
  EXPECT_EQ(point, 7);
  EXPECT_EQ(certain, 7);
  EXPECT_EQ(kworm, 7);
}

TEST(OwlSearch, DoesAttackByCapture) {
  // White's lone stone in atari: Black's capture is a WIN without reading.
  setup_owl_position({". . . . .",  //
                      ". . X . .",  //
                      ". X O X .",  //
                      ". . . . .",  //
                      ". . . . ."});
  EXPECT_EQ(owl_does_attack(at("C2"), at("C3"), nullptr), WIN);
  EXPECT_EQ(stackp, 0);
}

TEST(OwlSearch, Substantial) {
  // Seven white stones are substantial without reading; five in a row in the
  // open have twelve liberties and are not.
  setup_owl_position({". . . . . . . . .",  //
                      ". O O O O O O O .",  //
                      ". . . . . . . . .",  //
                      ". . . . . . . . .",  //
                      ". . . . . . . . .",  //
                      ". . . . . . . . .",  //
                      ". O O O O O . . .",  //
                      ". . . . . . . . .",  //
                      ". . . . . . . . ."});
  EXPECT_EQ(owl_substantial(at("B8")), 1);
  EXPECT_EQ(owl_substantial(at("B3")), 0);
  EXPECT_EQ(stackp, 0);
}

TEST(OwlSearch, ThreatResults) {
  // Black's group has one eye at B2; the white stone D2, in atari, sits in the
  // other space: taking it at E2 makes the second eye, a saving move.
  setup_owl_position({". . . . . . .",  //
                      ". . . . . . .",  //
                      ". . . . . . .",  //
                      "O O O O O O .",  //
                      "X X X X X O .",  //
                      "X . X O . X O",  //
                      "X X X X X X O"});
  int d1 = 0, d2 = 0;
  EXPECT_EQ(owl_threaten_defense(at("A1"), &d1, &d2), WIN);
  EXPECT_EQ(d1, at("E2"));
  EXPECT_EQ(stackp, 0);
  EXPECT_EQ(owl_stack_level, 0);
}

TEST(OwlSearch, ThreatenAttackOnEightStonesOnTheSecondLine) {
  // Eight white stones on the second line between Black's B2 and L2 live (a
  // hane from each side, each blocked and connected, leaves the straight four
  // E1-H1), so the attack fails. A first hane that White leaves unanswered is
  // a threat: after the second hane on the other side, White's block at D1 is
  // met by Black pushing on at J1 instead of connecting; taking C1 leaves a
  // false eye under B2, and White's block at H1 leaves E1-G1, killed at F1.
  // The threat answers 1, not WIN.
  std::vector<const char *> rows(13, ". . . . . . . . . . . . .");
  rows[10] = ". X X X X X X X X X X X .";
  rows[11] = ". X O O O O O O O O X . .";
  setup_owl_position(rows);
  EXPECT_EQ(owl_attack(at("C2"), nullptr, nullptr, nullptr), 0);
  setup_owl_position(rows);
  int a1 = 0, a2 = 0;
  EXPECT_EQ(owl_threaten_attack(at("C2"), &a1, &a2), 1);
  const bool hanes = (a1 == at("C1") && a2 == at("K1")) || (a1 == at("K1") && a2 == at("C1"));
  EXPECT_TRUE(hanes) << a1 << " " << a2;
  EXPECT_EQ(stackp, 0);
  EXPECT_EQ(owl_stack_level, 0);
}

TEST(OwlSearch, DoesDefendAndConfirmSafety) {
  // In the straight three only the middle point C2 makes two eyes; White at the
  // end D2 leaves B2-C2, one eye, and Black kills at B2 or C2.
  struct move_case {
    const char *move;
    int defends;
  };
  for (const move_case &c : {move_case{"C2", WIN}, move_case{"D2", 0}}) {
    SCOPED_TRACE(c.move);
    setup_owl_position(straight_three);
    EXPECT_EQ(owl_does_defend(at(c.move), at("A1"), nullptr), c.defends);
    EXPECT_EQ(stackp, 0);
    setup_owl_position(straight_three);
    int attack_point = 0;
    EXPECT_EQ(owl_confirm_safety(at(c.move), at("A1"), &attack_point, nullptr), c.defends);
    if (!c.defends) {
      EXPECT_TRUE(attack_point == at("B2") || attack_point == at("C2")) << attack_point;
    }
    EXPECT_EQ(stackp, 0);
    EXPECT_EQ(owl_stack_level, 0);
  }
}

TEST(OwlSearch, ConnectionDefends) {
  // Two white groups with one eye each (C2, G2). White E2 takes the black
  // stone E1 and joins them: eyes at C2, G2 and E1. A move far away (A9) or
  // outside the wall (E5) joins nothing: each group keeps its one eye and
  // dies, though the two groups read together would count two eyes.
  const std::vector<const char *> two_halves = {
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      "X X X X X X X X X",  //
      "X O O O X O O O X",  //
      "X O . O . O . O X",  //
      "X O O O X O O O X"};
  struct move_case {
    const char *move;
    int result;
  };
  for (const move_case &c : {move_case{"E2", WIN}, move_case{"A9", 0}, move_case{"E5", 0}}) {
    SCOPED_TRACE(c.move);
    setup_owl_position(two_halves);
    EXPECT_EQ(owl_connection_defends(at(c.move), at("B2"), at("H2")), c.result);
    EXPECT_EQ(stackp, 0);
    EXPECT_EQ(owl_stack_level, 0);
  }
}

TEST(OwlSearch, GroupsInOpenSpaceCannotBeKilled) {
  // White groups with room on every side: Black cannot shut them in, so the
  // attack fails and the defence succeeds whoever moves. On 9x9 a central
  // group's four-step escape walk reaches only the second line, so these live
  // by having a move to gain liberties at every turn, not by the escape exit.
  struct open_case {
    const char *name;
    std::vector<const char *> rows;
    const char *target;
  };
  const open_case cases[] = {
      {"two stones between two black stones",
       {". . . . . . . . .",  //
        ". . . . . . . . .",  //
        ". . . . . . . . .",  //
        ". . . . . . . . .",  //
        ". . X O O X . . .",  //
        ". . . . . . . . .",  //
        ". . . . . . . . .",  //
        ". . . . . . . . .",  //
        ". . . . . . . . ."},
       "D5"},
      {"lone stone on an empty board",
       {". . . . . . . . .",  //
        ". . . . . . . . .",  //
        ". . . . . . . . .",  //
        ". . . . . . . . .",  //
        ". . . . O . . . .",  //
        ". . . . . . . . .",  //
        ". . . . . . . . .",  //
        ". . . . . . . . .",  //
        ". . . . . . . . ."},
       "E5"},
      {"three stones in the centre",
       {". . . . . . . . .",  //
        ". . . . . . . . .",  //
        ". . . . . . . . .",  //
        ". . . . O . . . .",  //
        ". . . O O . . . .",  //
        ". . . . . . . . .",  //
        ". . . . . . . . .",  //
        ". . . . . . . . .",  //
        ". . . . . . . . ."},
       "E5"},
      // Three loose black stones a knight's move or two points away leave
      // White room to extend on every side.
      {"three stones among loose black stones",
       {". . . . . . . . .",  //
        ". . . . . . . . .",  //
        ". . . X . . . . .",  //
        ". . . . O . . . .",  //
        ". . . O O . X . .",  //
        ". . . . . . . . .",  //
        ". . . . X . . . .",  //
        ". . . . . . . . .",  //
        ". . . . . . . . ."},
       "E5"},
  };
  for (const open_case &c : cases) {
    SCOPED_TRACE(c.name);
    setup_owl_position(c.rows);
    EXPECT_EQ(owl_attack(at(c.target), nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(stackp, 0);
    setup_owl_position(c.rows);
    EXPECT_EQ(owl_defend(at(c.target), nullptr, nullptr, nullptr), WIN);
    EXPECT_EQ(stackp, 0);
    EXPECT_EQ(owl_stack_level, 0);
  }
}

TEST(OwlSearch, OpenGroupOnALargerBoardEscapesWithinTheBudget) {
  // The first case above on 13x13: White's F7-G7 between Black's E7 and H7.
  // Two moves of Black cannot close both the upper and the lower side, and
  // there the four-step walk runs straight out to the third and eleventh
  // lines, open points the 9x9 board does not have (they are its first line,
  // which the walk never enters). So the defender counts as escaped two moves
  // in and both readings finish well inside the node budget: certain.
  std::vector<const char *> rows(13, ". . . . . . . . . . . . .");
  rows[6] = ". . . . X O O X . . . . .";
  int certain = 0;
  setup_owl_position(rows);
  EXPECT_EQ(owl_attack(at("F7"), nullptr, &certain, nullptr), 0);
  EXPECT_EQ(certain, 1);
  setup_owl_position(rows);
  certain = 0;
  EXPECT_EQ(owl_defend(at("F7"), nullptr, &certain, nullptr), WIN);
  EXPECT_EQ(certain, 1);
  EXPECT_EQ(stackp, 0);
  EXPECT_EQ(owl_stack_level, 0);
}

TEST(OwlSearch, GainExtensionReportsALostWorm) {
  // The white group lives with two eyes; its three stones B9-D9 are in atari
  // at D8. With the goal-worm extension on, the attacker reports GAIN there.
  setup_owl_position({"X O O O X . . . .",  //
                      ". X X . . . . . .",  //
                      ". . . . . . . . .",  //
                      ". X X X X X X X .",  //
                      ". X O O O O O X .",  //
                      ". X O . O . O X .",  //
                      ". X O O O O O X .",  //
                      ". X X X X X X X .",  //
                      ". . . . . . . . ."});
  owl_data *owl = owl_goal_of_color(WHITE, at("C5"));
  for (int &w : goal_worms)
    w = 0;
  goal_worms[0] = at("B9");
  goal_worms[1] = at("C5");
  goal_worms_computed = 1;
  owl_gain_extension = 1;
  int move = 0, wormid = -1;
  const int result = owl_attack_search(at("C5"), &move, &wormid, owl, 0);
  owl_gain_extension = 0;
  EXPECT_EQ(result, GAIN);
  EXPECT_EQ(wormid, 0);
  EXPECT_EQ(move, at("D8"));
  EXPECT_EQ(stackp, 0);
}

}  // namespace
