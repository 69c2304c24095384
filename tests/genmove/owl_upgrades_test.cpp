// The owl phases of the valuation on small whole analyses at level 10: owl
// upgrades of single reasons, the vital eye points, the large-scale search and
// the safety of moves. Each phase leaves the position as it found it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analysis/dragon.h"
#include "engine/analysis/optics.h"
#include "engine/analysis/owl.h"
#include "engine/analysis/worm.h"
#include "engine/board/options.h"
#include "engine/genmove/examine.h"
#include "engine/genmove/move_reasons.h"
#include "engine/genmove/secondary_reasons.h"
#include "engine/reading/reading_results.h"
#include "tests/analysis/owl_problem_table.h"
#include "tests/genmove/genmove_fixture.h"
#include "tests/support/board_diagram.h"
#include "tests/support/position_guard.h"

namespace {

// The rows of a problem of the shared owl problem table.
const std::vector<const char *> &problem_rows(const char *name) {
  for (const owl_problem &p : owl_problems)
    if (std::string(p.name) == name)
      return p.rows;
  ADD_FAILURE() << "no owl problem " << name;
  return owl_problems[0].rows;
}

// White's corner group A2-D2-D1 has a straight three, A1-B1-C1: whoever takes
// B1 decides its life. Black's wall faces the empty board and lives.
const std::vector<const char *> &corner_straight_three = problem_rows("straight three corner");

// White's sixteen stones from C6 around the straight three D5-E5-F5, vital
// point E5.
const std::vector<const char *> &open_straight_three = problem_rows("straight three open");

struct safety_case {
  const char *name;
  int color;
  const char *move;
  int type;
  const char *target;  // worm or dragon; null for reasons without one
  int safe;
  const char *second = nullptr;  // the other string of a connection
};

void add_reason(int move, int type, int target, int second) {
  switch (type) {
  case REASON_EXPAND_TERRITORY:
    add_expand_territory_reason(move);
    break;
  case REASON_SEMEAI_WIN:
    add_semeai_win_reason(move, target);
    break;
  case REASON_OWL_ATTACK:
    add_owl_attack_reason(move, target, 0, WIN);
    break;
  case REASON_OWL_DEFEND:
    add_owl_defense_reason(move, target, WIN);
    break;
  case REASON_DEFEND:
    add_defense_reason(move, target, WIN);
    break;
  case REASON_ATTACK:
    add_attack_reason(move, target, WIN);
    break;
  case REASON_CONNECT:
    add_connect_reason(move, target, second);
    break;
  default:
    FAIL() << "no adder for type " << type;
  }
}


class OwlPhases : public testing::Test {
 protected:
  // The whole analysis at level 10, then empty reason lists.
  void analyse(const std::vector<const char *> &rows) {
    start_engine_for_tests();
    level = 10;
    setup_diagram(rows);
    reset_analysis_state();
    examine_position(99);
    reset_move_reasons();
  }
  void TearDown() override {
    level = saved_level;
    large_scale_search = 0;
  }
  // The phase took back every trial move.
  void expect_unchanged(const position_guard &guard) {
    EXPECT_TRUE(guard.unchanged());
    EXPECT_EQ(stackp, 0);
  }
  // Each case on a fresh analysis with only its own reason.
  template <size_t N>
  void check_move_safety(const std::vector<const char *> &rows, const safety_case (&cases)[N]);
  const int saved_level = level;
};

struct upgrade_case {
  const char *name;
  int color;
  const char *move;
  int type;
  int owl_attack;   // expected owl attack code on White's group at move
  int owl_defense;  // expected owl defence code
};

TEST_F(OwlPhases, UpgradeOfOneReasonOnTheCriticalCornerGroup) {
  const upgrade_case cases[] = {
      {"tactical attack at the vital point kills", BLACK, "B1", REASON_ATTACK, WIN, 0},
      {"attack at the edge of the eye is captured back", BLACK, "A1", REASON_ATTACK, 0, 0},
      {"strategic attack at the vital point", BLACK, "B1", REASON_STRATEGIC_ATTACK, WIN, 0},
      {"tactical defence at the vital point lives", WHITE, "B1", REASON_DEFEND, 0, WIN},
      {"defence at C1 leaves a two-point eye", WHITE, "C1", REASON_STRATEGIC_DEFEND, 0, 0},
      {"vital eye point for the owner defends", WHITE, "B1", VITAL_EYE_MOVE, 0, WIN},
      {"vital eye point for the opponent attacks", BLACK, "B1", VITAL_EYE_MOVE, WIN, 0},
      {"territory is not upgraded", BLACK, "B1", REASON_EXPAND_TERRITORY, 0, 0},
  };
  analyse(corner_straight_three);
  const int group = at("A2");
  ASSERT_EQ(dragon2[dragon[group].id].owl_status, CRITICAL);
  for (const upgrade_case &c : cases) {
    SCOPED_TRACE(c.name);
    reset_move_reasons();
    position_guard guard;
    upgrade_to_owl_reasons(c.color, at(c.move), c.type, group);
    EXPECT_EQ(owl_attack_code_of_move(at(c.move), group), c.owl_attack);
    EXPECT_EQ(owl_defense_code_of_move(at(c.move), group), c.owl_defense);
    expect_unchanged(guard);
  }
}

TEST_F(OwlPhases, VitalEyePointsBecomeOwlReasonsAboveLevelFive) {
  struct {
    int level;
    int color;
    int owl_attack;
    int owl_defense;
  } const cases[] = {
      {10, BLACK, WIN, 0},
      {10, WHITE, 0, WIN},
      {5, BLACK, 0, 0},
      {5, WHITE, 0, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " color " << c.color);
    analyse(corner_straight_three);
    level = c.level;
    position_guard guard;
    find_more_owl_attack_and_defense_moves(c.color);
    EXPECT_EQ(owl_attack_code_of_move(at("B1"), at("A2")), c.owl_attack);
    EXPECT_EQ(owl_defense_code_of_move(at("B1"), at("A2")), c.owl_defense);
    expect_unchanged(guard);
  }
}

TEST_F(OwlPhases, StrategicAttackStaysStrategicAtLevelFive) {
  for (int phase_level : {10, 5}) {
    SCOPED_TRACE(phase_level);
    analyse(open_straight_three);
    const int e5 = at("E5"), group = at("C6");
    add_strategic_attack_reason(e5, group);
    level = phase_level;
    position_guard guard;
    find_more_owl_attack_and_defense_moves(BLACK);
    EXPECT_TRUE(has_move_reason(e5, REASON_STRATEGIC_ATTACK, group));
    EXPECT_EQ(owl_attack_code_of_move(e5, group), phase_level > 5 ? WIN : 0);
    expect_unchanged(guard);
  }
}

TEST_F(OwlPhases, OwlMoveOnANeighbourIsTriedOnTheCriticalGroup) {
  struct {
    int color;
    const char *move;
    int owl_attack;
    int owl_defense;
  } const cases[] = {
      {BLACK, "B1", WIN, 0},  // also kills White's group
      {BLACK, "C1", 0, 0},    // captured at once by White's B1
      {WHITE, "B1", 0, WIN},  // also makes White's two eyes
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.move);
    analyse(corner_straight_three);
    // No vital points: only the owl reason on the neighbouring wall leads to B1.
    clear_eye_vital_points();
    const int wall = at("A3"), group = at("A2");
    ASSERT_TRUE(dragon_neighbors_test(wall, group));
    add_owl_defense_reason(at(c.move), wall, WIN);
    position_guard guard;
    find_more_owl_attack_and_defense_moves(c.color);
    EXPECT_EQ(owl_attack_code_of_move(at(c.move), group), c.owl_attack);
    EXPECT_EQ(owl_defense_code_of_move(at(c.move), group), c.owl_defense);
    expect_unchanged(guard);
  }
}

TEST_F(OwlPhases, LargeScaleSearchKillsTheSmallCriticalGroup) {
  const struct {
    int option;
    int level;
    int kills;
  } cases[] = {{1, 10, WIN}, {0, 10, 0}, {1, 5, 0}};
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << "option " << c.option << " level " << c.level);
    analyse(corner_straight_three);
    large_scale_search = c.option;
    level = c.level;
    // Any reason makes a point a candidate; J9 lies outside the rings.
    for (const char *p : {"A1", "B1", "J9", "F4"})
      add_expand_territory_reason(at(p));
    int limit_before = 0;
    swap_owl_node_limit(1000, &limit_before);
    swap_owl_node_limit(limit_before, nullptr);
    position_guard guard;
    find_large_scale_owl_attack_moves(BLACK);
    const int group = at("A2");
    EXPECT_EQ(owl_attack_code_of_move(at("B1"), group), c.kills);
    // Black A1 is taken at once by White's B1, which leaves two eyes.
    EXPECT_EQ(owl_attack_code_of_move(at("A1"), group), 0);
    EXPECT_EQ(owl_attack_code_of_move(at("J9"), group), 0);
    EXPECT_EQ(owl_attack_code_of_move(at("F4"), group), 0);
    int limit_after = 0;
    swap_owl_node_limit(limit_before, &limit_after);
    EXPECT_EQ(limit_after, limit_before);
    expect_unchanged(guard);
  }
}

template <size_t N>
void OwlPhases::check_move_safety(const std::vector<const char *> &rows,
                                  const safety_case (&cases)[N]) {
  for (const safety_case &c : cases) {
    SCOPED_TRACE(c.name);
    analyse(rows);
    if (c.type)
      add_reason(at(c.move), c.type, c.target ? at(c.target) : 0, c.second ? at(c.second) : 0);
    position_guard guard;
    examine_move_safety(c.color);
    EXPECT_EQ(move_candidates[at(c.move)].move_safety, c.safe);
    expect_unchanged(guard);
  }
}

TEST_F(OwlPhases, MoveSafetyInTheCorner) {
  const safety_case cases[] = {
      {"territory in the open passes the check", BLACK, "F5", REASON_EXPAND_TERRITORY, nullptr, 1},
      {"territory by a self-atari fails the check", BLACK, "A1", REASON_EXPAND_TERRITORY, nullptr,
       0},
      {"a semeai win is always safe", BLACK, "A1", REASON_SEMEAI_WIN, "A2", 1},
      {"the kill beside a living wall", BLACK, "B1", REASON_OWL_ATTACK, "A2", 1},
      {"owl defence joined to the group", WHITE, "B1", REASON_OWL_DEFEND, "A2", 1},
      {"tactical defence that lives passes the check", WHITE, "B1", REASON_DEFEND, "A2", 1},
      {"defence into a two-point eye is unsafe", WHITE, "C1", REASON_DEFEND, "A2", 0},
      {"a point without reasons", BLACK, "G7", 0, nullptr, 0},
  };
  check_move_safety(corner_straight_three, cases);
}

// Black's D4 and E5 touch diagonally with both links open: one dragon of two
// strings. G7 stands apart in the open.
const std::vector<const char *> diagonal_pair = {
    ". . . . . . . . .",  //
    ". . . . . . . . .",  //
    ". . . . . . X . .",  //
    ". . . . . . . . .",  //
    ". . . . X . . . .",  //
    ". . . X . . . . .",  //
    ". . . . . . . . .",  //
    ". . . . . . . . .",  //
    ". . . . . . . . ."};

TEST_F(OwlPhases, ConnectionWithinOneDragonDecidesNothing) {
  analyse(diagonal_pair);
  ASSERT_EQ(dragon[at("D4")].origin, dragon[at("E5")].origin);
  const safety_case cases[] = {
      {"the two strings of one dragon", BLACK, "E4", REASON_CONNECT, "D4", 0, "E5"},
  };
  check_move_safety(diagonal_pair, cases);
}

TEST_F(OwlPhases, MoveSafetyOfABigTargetNeedsNoTest) {
  // Black's D5 is a self-atari; killing sixteen stones is worth it, a few
  // points of territory are not.
  const safety_case cases[] = {
      {"owl attack on a big group", BLACK, "D5", REASON_OWL_ATTACK, "C6", 1},
      {"territory at the same point", BLACK, "D5", REASON_EXPAND_TERRITORY, nullptr, 0},
  };
  check_move_safety(open_straight_three, cases);
}

// Black's D1 and White's E1-E2 are both in atari at D2. White's D2 takes D1,
// joins both White strings and leaves eyes at D1 and A1-B1; Black's D2 takes
// E1-E2 and White's corner is left with a two-point eye.
const std::vector<const char *> mutual_atari_in_the_corner = {
    ". . . . . . . . .",  //
    ". . . . . . . . .",  //
    ". . . . . . . . .",  //
    ". . . . . . . . .",  //
    ". . . . . . . . .",  //
    ". . . . . . . . .",  //
    "X X X X X X . . .",  //
    "O O O . O X . . .",  //
    ". . O X O X . . ."};

TEST_F(OwlPhases, InducedConnectionBecomesAnOwlDefence) {
  analyse(mutual_atari_in_the_corner);
  const int d2 = at("D2"), corner = dragon[at("C1")].origin;
  ASSERT_EQ(dragon2[dragon[corner].id].owl_status, CRITICAL);
  add_attack_reason(d2, at("D1"), WIN);
  move_candidates[d2].move_safety = 1;
  position_guard guard;
  induce_secondary_move_reasons(WHITE);
  const int pair = connection_pair_index(worm[at("C1")].origin, worm[at("E1")].origin);
  EXPECT_TRUE(has_move_reason(d2, REASON_CONNECT, pair));
  EXPECT_EQ(owl_defense_code_of_move(d2, corner), WIN);
  expect_unchanged(guard);
}

TEST_F(OwlPhases, CaptureAboveSevenStonesOfSizeIsSafeWithoutTests) {
  // Black's D2 takes E1-E2, which borders two Black dragons: the wall and D1,
  // which White's D2 would capture. Below the size limit two own dragons
  // beside the target leave the capture undecided.
  const struct {
    float effective_size;
    int safe;
  } cases[] = {{8.0f, 1}, {7.9f, 0}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.effective_size);
    analyse(mutual_atari_in_the_corner);
    const int d2 = at("D2"), target = worm[at("E1")].origin;
    ASSERT_NE(dragon[at("D1")].origin, dragon[at("F1")].origin);
    worm[target].effective_size = c.effective_size;
    add_attack_reason(d2, target, WIN);
    position_guard guard;
    examine_move_safety(BLACK);
    EXPECT_EQ(move_candidates[d2].move_safety, c.safe);
    expect_unchanged(guard);
  }
}

}  // namespace
