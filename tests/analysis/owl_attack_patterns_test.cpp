// The authored owl attack and vital-point patterns: where each one matches
// (and a near miss where it must not), and the life-and-death problems that
// the owl solves with them.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "engine/analysis/owl.h"
#include "patterns/matchpat.h"
#include "patterns/owl_attackpat.h"
#include "patterns/owl_vital_apat.h"
#include "tests/analysis/owl_fixture.h"
#include "tests/analysis/owl_problem_table.h"

namespace {

struct found {
  std::string name;
  int move;
  bool operator<(const found &o) const { return name != o.name ? name < o.name : move < o.move; }
};

void record_match(int anchor, int, pattern *pattern, int transformation, void *data) {
  const int move = anchor + transformed_offset_table[pattern->move_index][transformation];
  static_cast<std::set<found> *>(data)->insert({pattern->name, move});
}

// Every match of db for the attacker of color's stones, all of which form the
// goal, before any constraint runs (as the owl lists them).
std::set<found> matches_against(int dragon_color, pattern_database *db) {
  int apos = 0;
  for (int p = BOARD_FIRST_POINT; p <= BOARD_LAST_POINT && !apos; p++)
    if (ON_BOARD1(p) && board[p] == dragon_color)
      apos = p;
  owl_data *owl = owl_goal_of_color(dragon_color, apos);
  current_owl_data = owl;
  std::set<found> out;
  match_patterns(record_match, OTHER_COLOR(dragon_color), db, &out, owl->goal_marks);
  return out;
}

// Whether the owl would serve the named pattern's match at move: the list is
// built as owl_match_patterns builds it and the match passes owl_safe_move
// (its safety test and its constraint). The match itself must be there.
int served(owl_data *owl, int color, pattern_database *db, const char *name, int move) {
  owl_pattern_list list{};
  owl_candidate_move moves[MAX_OWL_MOVES];
  owl_match_patterns(&list, moves, color, owl, db);
  bool matched = false;
  int accepted = 0;
  for (int k = 0; k < list.match_count; k++) {
    const owl_pattern_match &m = list.pattern_list[k];
    if (std::string(m.pattern->name) != name || m.move != move)
      continue;
    matched = true;
    std::memset(owl->safe_move_marks, 0, sizeof owl->safe_move_marks);
    accepted |= owl_safe_move(m.move, color, m.pattern, m.transform);
  }
  owl_close_pattern_list(color, &list);
  EXPECT_TRUE(matched) << name;
  return accepted;
}

// The nakade patterns of the attack database.
const char *const nakade_patterns[] = {"A601", "A602", "A603",  "A603b", "A604",  "A605",  "A702",  "A703",
                                       "A901", "A902", "A903",  "A1301", "A1302", "A1303", "A1304", "A1305"};

bool is_nakade_pattern(const std::string &name) {
  for (const char *n : nakade_patterns)
    if (name == n)
      return true;
  return false;
}

// On every position of the problem table (White's group, Black attacking) the
// nakade patterns propose exactly the vital point of the closed space, each
// shape by its own pattern; on every other position, nothing. Each shape is a
// near miss for the others: a pattern drawn for one space never takes a bigger
// or differently bent one, because every rim point must be a stone.
TEST(OwlAttackPatterns, NakadeOnTheProblemTable) {
  struct expected {
    const char *problem;
    const char *pattern;
    const char *move;
  };
  const expected vital[] = {
      {"straight three corner", "A1301", "B1"},
      {"straight three corner turned", "A1301", "A8"},
      {"bent three open", "A702", "D5"},
      {"bent three side", "A601", "D1"},
      {"bent three side turned", "A601", "A6"},
      {"bent three corner", "A1302", "A1"},
      {"bent three corner turned", "A1302", "A9"},
      {"pyramid four open", "A703", "E5"},
      {"pyramid four side", "A603", "E1"},
      {"pyramid four side turned", "A603", "A5"},
      {"pyramid four corner", "A1303", "B1"},
      {"pyramid four corner turned", "A1303", "A8"},
      {"crossed five open", "A903", "E5"},
      {"crossed five side", "A605", "E2"},
      {"crossed five side turned", "A605", "B5"},
      {"bulky five side", "A604", "E1"},
      {"bulky five side turned", "A604", "A5"},
      {"bulky five corner", "A1304", "B1"},
      {"bulky five corner turned", "A1304", "A8"},
      {"rabbity six side", "A901", "E2"},
  };
  for (const owl_problem &p : owl_problems) {
    SCOPED_TRACE(p.name);
    setup_owl_position(p.rows);
    if (p.white_last_move)
      continue;  // a ko position: no closed space
    std::set<found> want;
    for (const expected &e : vital)
      if (std::string(e.problem) == p.name)
        want.insert({e.pattern, at(e.move)});
    std::set<found> got;
    for (const found &f : matches_against(WHITE, &owl_attackpat))
      if (is_nakade_pattern(f.name))
        got.insert(f);
    EXPECT_EQ(got.size(), want.size());
    for (const found &f : want)
      EXPECT_EQ(got.count(f), 1u) << f.name;
  }
}

// The orientations that the problem table does not hold, each beside a near
// miss one point off the shape.
TEST(OwlAttackPatterns, NakadeOtherOrientations) {
  struct shape_case {
    const char *pattern;
    std::vector<const char *> rows;
    const char *move;
    bool matches;
  };
  const shape_case cases[] = {
      // Bent three C2-D2, C1 on the side: its corner C2 is on the second line.
      {"A602", {". . . . . .", ". . . . . .", ". . . . . .", ". . X X . .", ". X . . X .", ". X . X . ."}, "C2", true},
      // With D1 open too the space is a square four: no bent three.
      {"A602", {". . . . . .", ". . . . . .", ". . . . . .", ". . X X . .", ". X . . X .", ". X . . X ."}, "C2", false},
      // Pyramid four C2-E2 with D1 under its centre D2.
      {"A603b", {". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .", ". . X X X . .", ". X . . . X .", ". . X . X . ."},
       "D2", true},
      // With E1 open as well the space is a bulky five: A902's point instead.
      {"A603b", {". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .", ". . X X X . .", ". X . . . X .", ". . X . . X ."},
       "D2", false},
      // Bulky five C2-E2, C1-D1: the vital point D2 on the second line.
      {"A902", {". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .", ". . X X X . .", ". X . . . X .", ". X . . X . ."},
       "D2", true},
      // With C1 open as well the space leaks out along the first line.
      {"A902", {". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .", ". . X X X . .", ". X . . . X .", ". . . . X . ."},
       "D2", false},
      // Bent three A1-B1, B2 in the corner: vital point B1.
      {"A1305", {". . . . .", ". . . . .", ". X . . .", "X . X . .", ". . X . ."}, "B1", true},
      // With C1 open the space is the corner's pyramid four (A1303's), not a
      // bent three.
      {"A1305", {". . . . .", ". . . . .", ". X . . .", "X . X . .", ". . . X ."}, "B1", false},
  };
  for (const shape_case &c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + (c.matches ? "" : " near miss"));
    setup_owl_position(c.rows);
    EXPECT_EQ(matches_against(BLACK, &owl_attackpat).count({c.pattern, at(c.move)}), c.matches ? 1u : 0u);
  }
}

// Black's C5 and E5 wait to be joined at D5, between White's D6 and D4; E5
// belongs to Black's living group on the right (eyes H7 and H3).
const std::vector<const char *> cut_between_shape = {
    ". . . . . . . . .",  //
    ". . . . . . X X X",  //
    ". . . . . . X . X",  //
    ". . . O . . X X X",  //
    ". . X . X X X . .",  //
    ". . . O . . X X X",  //
    ". . . . . . X . X",  //
    ". . . . . . X X X",  //
    ". . . . . . . . ."};

TEST(OwlAttackPatterns, CutFromALivingFriend) {
  {
    SCOPED_TRACE("A1002");
    setup_owl_position(cut_between_shape);
    EXPECT_EQ(matches_against(BLACK, &owl_attackpat).count({"A1002", at("D5")}), 1u);
  }
  {
    // White's stone below D5 missing: the point is a plain gap, not a cut.
    SCOPED_TRACE("A1002 near miss");
    std::vector<const char *> rows = cut_between_shape;
    rows[5] = ". . . . . . X X X";
    setup_owl_position(rows);
    EXPECT_EQ(matches_against(BLACK, &owl_attackpat).count({"A1002", at("D5")}), 0u);
  }
}

// The cut's constraint, run as the owl runs it when the move comes up: the
// cut is served only against a living friend.
TEST(OwlAttackPatterns, ConstraintsAsTheOwlRunsThem) {
  struct constraint_case {
    const char *name;
    const char *pattern;
    std::vector<const char *> rows;
    const char *goal;  // the dragon: this stone alone
    const char *move;
    int accepted;
  };
  const constraint_case cases[] = {
      {"cut from the living group", "A1002", cut_between_shape, "C5", "D5", 1},
      // E5-F5 alone: no living dragon there to be cut from.
      {"no living friend", "A1002",
       {". . . . . . . . .",  //
        ". . . . . . . . .",  //
        ". . . . . . . . .",  //
        ". . . O . . . . .",  //
        ". . X . X X . . .",  //
        ". . . O . . . . .",  //
        ". . . . . . . . .",  //
        ". . . . . . . . .",  //
        ". . . . . . . . ."},
       "C5", "D5", 0},
  };
  for (const constraint_case &c : cases) {
    SCOPED_TRACE(c.name);
    setup_owl_position(c.rows);
    owl_data *owl = owl_goal_of_color(BLACK, at(c.goal));
    for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
      if (pos != at(c.goal))
        owl->goal_marks[pos] = 0;
    EXPECT_EQ(served(owl, WHITE, &owl_attackpat, c.pattern, at(c.move)), c.accepted);
    EXPECT_EQ(stackp, 0);
  }
}

// A problem whose answer an authored pattern proposes (White's group read,
// Black attacking), solved by owl_attack and owl_defend after the worms, the
// initial influence and the dragon build.
TEST(OwlAttackPatterns, ProblemsTheyAnswer) {
  struct answered {
    const char *name;
    std::vector<const char *> rows;
    const char *target;
    const char *pattern;
    const char *move;  // the one move that kills and the one that saves
  };
  const answered problems[] = {
      // White's left group (A5-C5, C4, A3-C3) has only the space A4-B4, one
      // eye; the right group lives with the eyes F4 and H4. Black's D5 and D3
      // hang from its safe walls. Black at D4 cuts: the left group keeps the
      // liberties A4 and B4 only and dies (whichever of them Black fills,
      // White's capture leaves one point). White at D4 joins it to the living
      // group. Nothing else kills or saves: Black inside A4-B4 is answered at
      // D4, and White inside makes no second eye.
      {"cut off from the living group",
       {". . . . . . . . .",  //
        ". . . . . . . . .",  //
        ". . . . . . . . .",  //
        "X X X X X X X X X",  //
        "O O O X O O O O O",  //
        ". . O . O . O . O",  //
        "O O O X O O O O O",  //
        "X X X X X X X X X",  //
        ". . . . . . . . ."},
       "C4", "A1002", "D4"},
  };
  for (const answered &p : problems) {
    SCOPED_TRACE(p.name);
    setup_owl_position(p.rows);
    EXPECT_EQ(matches_against(WHITE, &owl_attackpat).count({p.pattern, at(p.move)}), 1u);
    setup_owl_position(p.rows);
    int move = 0;
    EXPECT_EQ(owl_attack(at(p.target), &move, nullptr, nullptr), WIN);
    EXPECT_EQ(move, at(p.move));
    setup_owl_position(p.rows);
    move = 0;
    EXPECT_EQ(owl_defend(at(p.target), &move, nullptr, nullptr), WIN);
    EXPECT_EQ(move, at(p.move));
    EXPECT_EQ(stackp, 0);
  }
}

// The vital-point pattern VA24 on White's B4-C4 next to the point D4, with
// the eye space there set by hand as the owl's eye estimate leaves it.
TEST(OwlVitalPatterns, StringInAtariBesideTheEyeSpace) {
  struct vital_case {
    const char *name;
    std::vector<const char *> rows;
    int eyes_defender_first;  // of the space at D4
    int accepted;
  };
  const std::vector<const char *> in_atari = {
      ". . . . . . .",  //
      ". . . . . . .",  //
      ". X X . . . .",  //
      "X O O . X . .",  //
      ". X X . . . .",  //
      ". . . . . . .",  //
      ". . . . . . ."};
  const vital_case cases[] = {
      // B4-C4's last liberty is D4: Black takes them by playing into the space.
      {"in atari", in_atari, 1, 1},
      // The space at D4 gives White no eye: nothing there to spoil.
      {"no eye to spoil", in_atari, 0, 0},
      // With B3 open B4-C4 have two liberties: not short of liberties.
      {"two liberties",
       {". . . . . . .",  //
        ". . . . . . .",  //
        ". X X . . . .",  //
        "X O O . X . .",  //
        ". . X . . . .",  //
        ". . . . . . .",  //
        ". . . . . . ."},
       1, 0},
  };
  for (const vital_case &c : cases) {
    SCOPED_TRACE(c.name);
    setup_owl_position(c.rows);
    owl_data *owl = owl_goal_of_color(WHITE, at("B4"));
    eye_record &space = owl->eye_records[at("D4")];
    reset_eye_record(&space);
    space.color = WHITE;
    space.origin = at("D4");
    assign_eye_value(&space.space_value, 0, 0, c.eyes_defender_first, c.eyes_defender_first);
    EXPECT_EQ(served(owl, BLACK, &owl_vital_apat, "VA24", at("D4")), c.accepted);
    EXPECT_EQ(stackp, 0);
  }
}

}  // namespace
