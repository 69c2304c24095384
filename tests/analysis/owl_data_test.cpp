// The owl's reading records: goal set-up, links and boundary, goal growth,
// goal worms, stone activity, the per-point predicates and lunch estimates.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/analysis/owl.h"
#include "engine/board/strings.h"
#include "engine/board/trymove.h"
#include "tests/analysis/owl_fixture.h"

namespace {

// Whether str is among owl's lunches.
bool owl_string_is_lunch_in(const owl_data *owl, int str) {
  for (int k = 0; k < 10 && owl->lunches[k]; k++)
    if (owl->lunches[k] == string_origin(str))
      return true;
  return false;
}

TEST(OwlGoal, OnlyTheDragonOfApos) {
  // Two black groups far apart: a goal set up at B6 without bpos holds B6 and
  // C6 only.
  setup_owl_position({". . . . . . .",  //
                      ". X X . . . .",  //
                      ". . . . . . .",  //
                      ". . . . O O .",  //
                      ". . . . . . .",  //
                      ". X . . . . .",  //
                      ". . . . . . ."});
  owl_data *owl = nullptr;
  owl_setup_goal(&owl, at("B6"), NO_MOVE, NO_MOVE, 1, nullptr);
  EXPECT_EQ(owl_stack_level, 0);
  EXPECT_EQ(owl->color, BLACK);
  EXPECT_EQ(owl->goal_marks[at("B6")], 1);
  EXPECT_EQ(owl->goal_marks[at("C6")], 1);
  EXPECT_EQ(owl->goal_marks[at("B2")], 0);
  EXPECT_EQ(owl->goal_marks[at("E4")], 0);
  EXPECT_EQ(owl->lunches_are_current, 0);
  EXPECT_EQ(local_owl_node_counter, 0);
}

// A goal stone at C4 with a one-point jump to C2 and a diagonal stone at D5.
struct link_case {
  const char *name;
  std::vector<const char *> rows;
  int diagonal_linked;
};

TEST(OwlGoal, LinksAndBoundary) {
  const link_case cases[] = {
      // C5 and D4 both hold stones: the diagonal can be cut, no link.
      {"both sides occupied",
       {". . . . . . .",  //
        ". . . . . . .",  //
        ". . O X . . .",  //
        ". . X O . . .",  //
        ". . . . . . .",  //
        ". . X . . . .",  //
        ". . . . . . ."},
       0},
      // D4 empty: the diagonal is a link.
      {"one side open",
       {". . . . . . .",  //
        ". . . . . . .",  //
        ". . O X . . .",  //
        ". . X . . . .",  //
        ". . . . . . .",  //
        ". . X . . . .",  //
        ". . . . . . ."},
       1},
  };
  for (const link_case &c : cases) {
    SCOPED_TRACE(c.name);
    setup_owl_position(c.rows);
    static owl_data owl;
    std::memset(owl.goal_marks, 0, sizeof owl.goal_marks);
    owl.goal_marks[at("C4")] = 1;
    owl.color = BLACK;
    owl_compute_boundary(&owl);
    EXPECT_EQ(owl.linked_stones[at("C2")], 1);
    EXPECT_EQ(owl.linked_stones[at("D5")], c.diagonal_linked);
    // The white stone beside the goal is boundary.
    EXPECT_GE(owl.boundary_marks[at("C5")], 1);
    EXPECT_EQ(owl.boundary_marks[at("C4")], 0);
  }
}

TEST(OwlGoal, GrowthByMode) {
  // Goal: the black stone B2. Black then plays far away at F6 or next to it at B3.
  setup_owl_position({". . . . . . .",  //
                      ". . . . . . .",  //
                      ". . . . . . .",  //
                      ". . . . . . .",  //
                      ". . . . O . .",  //
                      ". X . . . . .",  //
                      ". . . . . . ."});
  struct growth_case {
    const char *move;
    int mode;
    int joins;
  };
  const growth_case cases[] = {
      {"F6", 0, 0},  // touches no goal stone
      {"F6", 1, 0},
      {"F6", 2, 1},  // mode 2 joins whatever it touches
      {"B3", 0, 1},  // connects to the goal string
      {"B3", 1, 1},
  };
  for (const growth_case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.move << " mode " << c.mode);
    char goal[POINT_TABLE_SIZE] = {};
    goal[at("B2")] = 1;
    ASSERT_TRUE(trymove(at(c.move), BLACK, "test", 0));
    owl_extend_goal_after_move(at(c.move), c.mode, 0, goal, 0);
    pop_move();
    EXPECT_EQ(goal[at(c.move)], c.joins ? 2 : 0);
    EXPECT_EQ(goal[at("B2")], 1);
  }
}

TEST(OwlGoal, LunchStillOnBoardBringsItsNeighbours) {
  // The white stone D4 is a lunch; the black stone E4 touches it and joins the
  // goal after a move elsewhere, unless exact is set.
  setup_owl_position({". . . . . . .",  //
                      ". . . . . . .",  //
                      ". . . X . . .",  //
                      ". . X O X . .",  //
                      ". . . . . . .",  //
                      ". . . . . . .",  //
                      ". . . . . . ."});
  for (int exact : {0, 1}) {
    char goal[POINT_TABLE_SIZE] = {};
    goal[at("C4")] = 1;
    ASSERT_TRUE(trymove(at("B4"), BLACK, "test", 0));
    owl_extend_goal_after_move(at("B4"), 1, at("D4"), goal, exact);
    pop_move();
    EXPECT_EQ(goal[at("E4")], exact ? 0 : 2) << "exact " << exact;
    EXPECT_EQ(goal[at("D5")], exact ? 0 : 2) << "exact " << exact;
  }
}

TEST(OwlGoal, GoalWormToKworm) {
  const int list[MAX_GOAL_WORMS] = {61, 82, 103};
  struct kworm_case {
    int index;
    int expected;
  };
  for (const kworm_case c : {kworm_case{0, 61}, kworm_case{2, 103}, kworm_case{MAX_GOAL_WORMS, 0}}) {
    int computed = 1;
    int kworm = -1;
    goal_worm_to_kworm(&computed, &kworm, list, c.index);
    EXPECT_EQ(kworm, c.expected);
    EXPECT_EQ(computed, 0);
  }
  // Without a kworm the list is declared stale and left alone.
  int computed = 1;
  int untouched[MAX_GOAL_WORMS] = {5};
  owl_collect_goal_worms(0, nullptr, untouched, &computed, nullptr, 1);
  EXPECT_EQ(computed, 0);
  EXPECT_EQ(untouched[0], 5);
}

TEST(OwlGoal, StackGrowsAndComesBack) {
  setup_owl_position({". . . . .",  //
                      ". X . . .",  //
                      ". . . . .",  //
                      ". . . O .",  //
                      ". . . . ."});
  owl_data *owl = nullptr;
  owl_setup_goal(&owl, at("B4"), NO_MOVE, NO_MOVE, 1, nullptr);
  owl_data *base = owl;
  owl_push_level(&owl);
  EXPECT_EQ(owl_stack_level, 1);
  EXPECT_NE(owl, base);
  EXPECT_EQ(owl->goal_marks[at("B4")], 1);
  EXPECT_EQ(owl->previous_level, base);
  EXPECT_EQ(owl->lunches_are_current, 0);
  owl_pop_level(&owl);
  EXPECT_EQ(owl, base);
  EXPECT_EQ(owl_stack_level, 0);
}

TEST(OwlLunches, CapturableAndInessentialStrings) {
  // Black's goal surrounds the white stone D3, in atari with no way out: a
  // lunch that cannot be saved. The white stone A1 touches nothing of the goal.
  setup_owl_position({". . . . . . .",  //
                      ". . . . . . .",  //
                      ". . . . . . .",  //
                      ". . X . X . .",  //
                      ". . X O X . .",  //
                      ". . X X X . .",  //
                      "O . . . . . ."});
  owl_data *owl = owl_goal_of_color(BLACK, at("C4"));
  owl_collect_lunches(owl);
  EXPECT_EQ(owl->lunches_are_current, 1);
  EXPECT_EQ(owl->lunches[0], at("D3"));
  EXPECT_EQ(owl->lunch_attack_result[0], WIN);
  EXPECT_EQ(owl->lunch_attack_move[0], at("D4"));
  EXPECT_EQ(owl->lunches[1], 0);
  current_owl_data = owl;
  other_owl_data = nullptr;
  EXPECT_EQ(owl_string_is_lunch(at("D3")), 1);
  // A lunch without a defence is not active for the eye spaces.
  EXPECT_EQ(owl->lunch_defense_move[0], 0);
  EXPECT_EQ(owl_stone_is_active(at("D3")), 0);
  EXPECT_EQ(owl_stone_is_active(at("C4")), 1);
  EXPECT_EQ(owl_stone_is_active(at("A1")), 1);
  EXPECT_EQ(owl_stone_is_active(at("D5")), 0);  // empty
}

TEST(OwlLunches, InessentialStringsAreSealedByTheGoal) {
  // A White string that cannot be captured is inessential when the goal seals
  // every liberty: each liberty touches only uncapturable goal stones and the
  // string itself, or, touching no goal stone, has two goal stones on its
  // diagonals and no empty neighbour. Such a string takes no part in the eye
  // spaces.
  struct inessential_case {
    const char *name;
    std::vector<const char *> rows;
    const char *white;
    const char *left_out;  // a Black stone taken out of the goal
    bool inessential;
  };
  const inessential_case cases[] = {
      // C4-E4 inside a tight ring: every one of its eight liberties touches
      // the ring, which has its own liberties outside.
      {"sealed by a ring",
       {". . . . . . .", "X X X X X X X", "X . . . . . X", "X . O O O . X", "X . . . . . X", "X X X X X X X",
        ". . . . . . ."},
       "D4", nullptr, true},
      // The gap C6 in the ring: the liberty C5 under it touches no goal stone
      // and has the empty B5 and D5 beside it.
      {"gap in the ring",
       {". . . . . . .", "X X . X X X X", "X . . . . . X", "X . O O O . X", "X . . . . . X", "X X X X X X X",
        ". . . . . . ."},
       "D4", nullptr, false},
      // The ring stone C6 over the liberty C5 left out of the goal: that
      // liberty touches an own stone the goal does not hold.
      {"own stone outside the goal",
       {". . . . . . .", "X X X X X X X", "X . . . . . X", "X . O O O . X", "X . . . . . X", "X X X X X X X",
        ". . . . . . ."},
       "D4", "C6", false},
      // C4-D4 touches the goal stone E4, in atari at F4 between White's E5
      // and E3: a goal that can lose a stone does not seal anything.
      {"beside a capturable goal stone",
       {". . . . . . .", "X X X X X X X", "X . . . O . X", "X . O O X . X", "X . . . O . X", "X X X X X X X",
        ". . . . . . ."},
       "C4", nullptr, false},
      // A wide ring: the liberties around D5-F5 touch only empty points.
      {"room inside the ring",
       {". . . . . . . . .", "X X X X X X X X X", "X . . . . . . . X", "X . . . . . . . X", "X . . O O O . . X",
        "X . . . . . . . X", "X . . . . . . . X", "X X X X X X X X X", ". . . . . . . . ."},
       "E5", nullptr, false},
  };
  for (const inessential_case &c : cases) {
    SCOPED_TRACE(c.name);
    setup_owl_position(c.rows);
    owl_data *owl = owl_goal_of_color(BLACK, at("A2"));
    if (c.left_out)
      owl->goal_marks[at(c.left_out)] = 0;
    owl_collect_lunches(owl);
    ASSERT_FALSE(owl_string_is_lunch_in(owl, at(c.white)));
    EXPECT_EQ(owl->inessential_marks[at(c.white)], c.inessential ? 1 : 0);
    current_owl_data = owl;
    other_owl_data = nullptr;
    EXPECT_EQ(owl_stone_is_active(at(c.white)), c.inessential ? 0 : 1);
  }
}

TEST(OwlLunches, TheSearchStopsAtTheTenthLunch) {
  // Eighteen white stones in atari against one black string: the lunch list
  // takes the first ten met and stops; S9, met last, is neither a lunch nor
  // inessential.
  setup_owl_position({". . . . . . . . . . . . . . . . . . .",  //
                      ". . . . . . . . . . . . . . . . . . .",  //
                      ". . . . . . . . . . . . . . . . . . .",  //
                      ". . . . . . . . . . . . . . . . . . .",  //
                      ". . . . . . . . . . . . . . . . . . .",  //
                      ". . . . . . . . . . . . . . . . . . .",  //
                      ". . . . . . . . . . . . . . . . . . .",  //
                      ". . . . . . . . . . . . . . . . . . .",  //
                      "X O X O X O X O X O X O X O X O X O X",  //
                      "X X X X X X X X X X X X X X X X X X X",  //
                      "X O X O X O X O X O X O X O X O X O X",  //
                      ". . . . . . . . . . . . . . . . . . .",  //
                      ". . . . . . . . . . . . . . . . . . .",  //
                      ". . . . . . . . . . . . . . . . . . .",  //
                      ". . . . . . . . . . . . . . . . . . .",  //
                      ". . . . . . . . . . . . . . . . . . .",  //
                      ". . . . . . . . . . . . . . . . . . .",  //
                      ". . . . . . . . . . . . . . . . . . .",  //
                      ". . . . . . . . . . . . . . . . . . ."});
  owl_data *owl = owl_goal_of_color(BLACK, at("A10"));
  owl_collect_lunches(owl);
  int count = 0;
  for (int k = 0; k < 10; k++)
    if (owl->lunches[k])
      count++;
  EXPECT_EQ(count, 10);
  for (int k = 0; k < 10; k++)
    EXPECT_NE(owl->lunches[k], at("S9"));
  EXPECT_EQ(owl->inessential_marks[at("S9")], 0);
}

TEST(OwlPredicates, EscapeValueNearTheGoal) {
  setup_owl_position({". . . . . . .",  //
                      ". . . . . . .",  //
                      ". . . . . . .",  //
                      ". . . X . . .",  //
                      ". . . . . . .",  //
                      ". . . . . . .",  //
                      ". . . . . . ."});
  owl_data *owl = owl_goal_of_color(BLACK, at("D4"));
  current_owl_data = owl;
  owl->escape_value_map[at("G7")] = 4;
  EXPECT_EQ(owl_point_escape_value(at("D4")), -10);  // goal stone
  EXPECT_EQ(owl_point_escape_value(at("E5")), -10);  // empty, diagonal to the goal
  EXPECT_EQ(owl_point_escape_value(at("G7")), 4);
  EXPECT_EQ(owl_in_goal(at("D4")), 1);
  EXPECT_EQ(owl_in_goal(at("E5")), 0);
}

TEST(OwlPredicates, TopologyValues) {
  static owl_data owl;
  current_owl_data = &owl;
  struct topology_case {
    float value;
    int expected;
  };
  const topology_case cases[] = {{10.0f, 10}, {2.5f, 3}, {1.5f, 2}, {2.0f, 2}, {1.0f, 1}, {0.0f, 0}, {3.9f, 3}};
  for (const topology_case &c : cases) {
    owl.half_eye_records[pos_of(3, 3)].topology_value = c.value;
    EXPECT_EQ(owl_eye_topology_value(pos_of(3, 3), BLACK), c.expected) << c.value;
  }
}

TEST(OwlPredicates, EyeSpaceDigits) {
  init_board_core_for_tests();
  setup_diagram({". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."});
  static owl_data owl;
  owl.color = WHITE;
  current_owl_data = &owl;
  const int origin = at("B2");
  const int member = at("C2");
  for (int p : {origin, member}) {
    reset_eye_record(&owl.eye_records[p]);
    owl.eye_records[p].color = WHITE;
    owl.eye_records[p].origin = origin;
  }
  owl.eye_records[member].margin_flag = 1;
  owl.eye_records[origin].esize = 5;
  owl.eye_records[origin].msize = 1;
  assign_eye_value(&owl.eye_records[origin].space_value, 0, 1, 2, 2);
  EXPECT_EQ(owl_eye_space_min_eyes(member), 1);
  EXPECT_EQ(owl_eye_space_max_eyes(member), 2);
  EXPECT_EQ(owl_eye_space_two_possible(member), 1);
  EXPECT_EQ(owl_eye_space_one_possible(member), 1);
  EXPECT_EQ(owl_eye_interior_size(member), 4);
  EXPECT_EQ(owl_point_in_eye_core(origin), 1);
  EXPECT_EQ(owl_point_in_eye_core(member), 0);  // marginal
  // A space of the other colour gives the owl nothing.
  owl.eye_records[origin].color = BLACK;
  owl.eye_records[member].color = BLACK;
  EXPECT_EQ(owl_eye_space_max_eyes(member), 0);
  EXPECT_EQ(owl_point_in_eye_core(origin), 0);
}

TEST(OwlLunches, EyeEstimateBySize) {
  // White lunches of 7, 5, 3 and 1 stones (the single one in the open, so its
  // point would be a real eye for Black).
  setup_owl_position({"O O O O O O O . .",  //
                      ". . . . . . . . .",  //
                      "O O O O O . . . .",  //
                      ". . . . . . . . .",  //
                      "O O O . . . . . .",  //
                      ". . . . . . . . .",  //
                      ". . . . . O . . .",  //
                      ". . . . . . . . .",  //
                      ". . . . . . . . ."});
  struct estimate_case {
    const char *lunch;
    int min, probable, max;
  };
  const estimate_case cases[] = {
      {"A9", 2, 2, 2},
      {"A7", 1, 2, 2},
      {"A5", 0, 1, 2},
      {"F3", 0, 1, 1},
  };
  for (const estimate_case &c : cases) {
    int min = -1, probable = -1, max = -1;
    lunch_eye_estimate(at(c.lunch), &min, &probable, &max, 0);
    EXPECT_EQ(min, c.min) << c.lunch;
    EXPECT_EQ(probable, c.probable) << c.lunch;
    EXPECT_EQ(max, c.max) << c.lunch;
  }
}

TEST(OwlLunches, BesideCornerOnEdge) {
  init_board_core_for_tests();
  setup_diagram({". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."});
  EXPECT_EQ(beside_corner_on_edge(at("B1")), 1);
  EXPECT_EQ(beside_corner_on_edge(at("A2")), 1);
  EXPECT_EQ(beside_corner_on_edge(at("A1")), 0);
  EXPECT_EQ(beside_corner_on_edge(at("C1")), 0);
  EXPECT_EQ(beside_corner_on_edge(at("B2")), 0);
}

TEST(OwlRace, StringVulnerable) {
  // Black A5 and E1 are in atari; C3 has four liberties.
  setup_owl_position({"X O . . .",  //
                      "O . . . .",  //
                      ". . X . .",  //
                      ". . . O .",  //
                      ". . . O X"});
  EXPECT_EQ(semeai_string_vulnerable(at("A5")), 1);
  EXPECT_EQ(semeai_string_vulnerable(at("C3")), 0);
  EXPECT_EQ(semeai_string_vulnerable(at("E1")), 1);
}

}  // namespace
