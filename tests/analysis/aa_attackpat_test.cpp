// The combination-attack database: each pattern on a position where it must
// propose its move (White attacks, so the diagrams' 'O' is the pattern's 'O'),
// A1 under each of its rotations, and the goal rule of the matcher.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "patterns/aa_attackpat.h"
#include "patterns/matchpat.h"
#include "patterns/patterns.h"
#include "patterns/symmetry.h"
#include "tests/analysis/combination_fixture.h"
#include "tests/support/position_guard.h"

namespace {

// One match that passed its constraint: the pattern's name, the board point it would play and the
// transformation it matched under. The name is held as a std::string, so comparing it with a
// literal compares the text and not the pointers.
struct proposal {
  std::string name;
  int move;
  int transformation;
};

// Shared between the matcher's callback and proposals_for_white, since the matcher is given a null
// data pointer and the callback has no other place to leave its results. It holds the matches of
// the latest run only.
std::vector<proposal> proposals;

// Records every match whose constraint accepts it.
void record_proposal(int anchor, int color, pattern *pattern, int transformation, void *) {
  // The pattern stores its move relative to the anchor, so the offset has to be turned the same
  // way as the match. For A1 anchored on C3, transformation 3 leads to D3 and transformation 1 to
  // B3.
  int move = anchor + transformed_offset_table[pattern->move_index][transformation];
  // Bit 0 of test_flags tells whether the pattern has a constraint to ask; the short-circuit keeps
  // test from being called without it. The constraint gets the transformed move, not the anchor,
  // so the move must be worked out first.
  if ((pattern->test_flags & 1) && !pattern->test(transformation, move, color, 0))
    return;
  proposals.push_back({pattern->name, move, transformation});
}

// Runs the matcher once with White to move and returns a copy, so a later run cannot change a
// result the caller still holds. A null goal leaves the goal rule out; otherwise goal is a map
// indexed by board point, with nonzero entries for the goal stones.
std::vector<proposal> proposals_for_white(char *goal = nullptr) {
  // Without this, matches from an earlier diagram would stay in the list and could make a later
  // check pass wrongly.
  proposals.clear();
  match_patterns(record_proposal, WHITE, &aa_attackpat, nullptr, goal);
  return proposals;
}

// Name and move must agree in the same entry. Other patterns may match too, and one pattern may
// propose the same move under several transformations; neither affects the answer.
bool proposed(const std::vector<proposal> &found, const char *name, int move) {
  for (const proposal &p : found)
    if (p.name == name && p.move == move)
      return true;
  return false;
}

// One diagram per pattern, rows from the top of the board down, so the last string is the first
// line: the '*' of A3 stands on D1. The name both selects the pattern to look for and labels the
// test.
struct pattern_case {
  const char *name;
  std::vector<const char *> rows;  // '*' marks the move the pattern proposes
};

// Parameterised tests print the case by its name, not its bytes.
void PrintTo(const pattern_case &c, std::ostream *os) { *os << c.name; }

// Each position is built so that the pattern's shape and its constraint hold
// at the marked point (liberty counts noted beside the rows).
const pattern_case pattern_cases[] = {
    {"A1", {". . . . . . .",  //
            ". . . . . . .",  //
            ". . O X O . .",  // X two liberties
            ". . . * . . .",  //
            ". . . . . . .",  //
            ". . . . . . .",  //
            ". . . . . . ."}},
    {"A2", {". . . . . . .",  //
            ". . . . . . .",  //
            ". . . . X * .",  // second line, the edge on the right
            ". . . . O X .",  //
            ". . . . X . .",  //
            ". . . . . . .",  //
            ". . . . . . ."}},
    {"A3", {". . . . . . .",  //
            ". . . . . . .",  //
            ". . . . . . .",  //
            ". . . . . . .",  //
            ". . O O O . .",  //
            ". . . X . . .",  //
            ". . . * . . ."}},
    {"A4", {". . . . . . .",  //
            ". . . . . . .",  //
            ". . . . . . .",  //
            ". . . . . . .",  //
            ". . . . . . .",  //
            ". . O * . . .",  //
            ". . . X . . ."}},
    {"A5", {". . . . . . .",  //
            ". . . . . . .",  //
            ". . . O . . .",  //
            ". . O X . . .",  //
            ". . . . * . .",  //
            ". . . . . . .",  //
            ". . . . . . ."}},
    {"A6", {". . . . . . .",  //
            ". . . . . . .",  //
            ". . . O . . .",  //
            ". . . X * . .",  // X three liberties
            ". . . . . . .",  //
            ". . . . . . .",  //
            ". . . . . . ."}},
    {"A7", {". . . . . . .",  //
            ". . . . . . .",  //
            ". . . X . . .",  //
            ". . X * X . .",  //
            ". . . O . . .",  //
            ". . . . . . .",  //
            ". . . . . . ."}},
    {"A8", {". . . . . . .",  //
            ". . . . . . .",  //
            ". . . . O . .",  //
            ". . . X . . .",  //
            ". . O * . . .",  //
            ". . . . . . .",  //
            ". . . . . . ."}},
    {"A9", {". . . . . . .",  //
            ". . . . . . .",  //
            ". . O . . . .",  //
            ". O X * X . .",  // left X two liberties
            ". . . O . . .",  //
            ". . . . . . .",  //
            ". . . . . . ."}},
    {"A10", {". . . . . . .",  //
             ". . . . . . .",  //
             ". . . . . . .",  //
             ". . . . . . .",  //
             ". . . . . . .",  //
             ". . O * O . .",  //
             ". . . X . . ."}},
    {"A11", {". . . . . . .",  //
             ". . . . . . .",  //
             ". . . . . . .",  //
             ". . . . . . .",  //
             ". . . O . . .",  //
             ". . . X . . .",  // X three liberties
             ". . . * . . ."}},
    {"A12", {". . . . . . .",  //
             ". . . . . . .",  //
             ". . . . . . .",  //
             ". . . . . . .",  //
             ". . . . . . .",  //
             ". . . . . . .",  //
             ". . . * X . ."}},  // X three liberties
    {"A13", {". . . . . . .",  //
             ". . . . . . .",  //
             ". . X . . . .",  //
             ". X O * . . .",  // O two liberties
             ". . . X . . .",  // X three liberties
             ". . . O . . .",  //
             ". . . . . . ."}},
    {"A14", {". . . . . . .",  //
             ". . . O O . .",  //
             ". . O X . O .",  // the upper X in atari after the move
             ". . O * X O .",  //
             ". . . X . . .",  //
             ". . . . . . .",  //
             ". . . . . . ."}},
    {"A15", {". . . . . . .",  //
             ". . . . . . .",  //
             ". . . . . . .",  //
             ". . . . . . .",  //
             ". . . . . . .",  //
             ". . . X . . .",  //
             ". . X * . . ."}},
    {"A16", {". . . . . . .",  //
             ". . . . . . .",  //
             ". . . . . . .",  //
             ". . . . . . .",  //
             ". . . O . . .",  //
             ". . * X O . .",  // X three liberties
             ". . . X . . ."}},
    {"A17", {". . . . . . .",  //
             ". . . . . . .",  //
             ". . . . . . .",  //
             ". . . X * . .",  //
             ". . . O X . .",  //
             ". . . . . . .",  //
             ". . . . . . ."}},
    {"A18", {". . . . . . .",  //
             ". . . . . . .",  //
             ". . . . . . .",  //
             ". . . . . . .",  //
             ". O . . . . .",  //
             "* X . . . . .",  // X three liberties
             ". . . . . . ."}},
    {"A19", {". . . . . . .",  //
             ". . . . . . .",  //
             ". . . . O . .",  //
             ". . O * X . .",  // X three liberties
             ". . . . . . .",  //
             ". . . . . . .",  //
             ". . . . . . ."}},
    {"A20", {". . . . . . .",  //
             ". . . O . . .",  //
             ". . . X . . .",  //
             ". . . * . . .",  //
             ". . . X . . .",  //
             ". . . O . . .",  //
             ". . . . . . ."}},
    {"A21", {". . . . . . .",  //
             ". . . . . . .",  //
             ". . . . . . .",  //
             ". . . . . . .",  //
             ". . . . . . .",  //
             ". . O X . . .",  // X three liberties
             ". . . * . . ."}},
    {"A22", {". . . . . . .",  //
             ". . . O . . .",  //
             ". . X X O . .",  // upper X three liberties
             ". . O * X . .",  // O two liberties
             ". . X X . . .",  //
             ". . . . . . .",  //
             ". . . . . . ."}},
    {"A23", {". . . . . . .",  //
             ". . . . . . .",  //
             ". . . . . . .",  //
             ". . . . . . .",  //
             ". . . O . . .",  //
             ". . . X * . .",  // X three liberties
             ". . . . . . ."}},
    {"A24", {". . . . . . .",  //
             ". . . O . . .",  //
             ". . O X . . .",  // X in atari
             ". . X O * . .",  // O in atari
             ". . O X . . .",  // X in atari
             ". . . O . . .",  //
             ". . . . . . ."}},
    {"A25", {". . . . . . .",  //
             ". . . . . . .",  //
             ". . . . . . .",  //
             ". . . . . . .",  //
             ". . . O . . .",  //
             ". . . X * . .",  // the bent string three liberties
             ". . . X X O ."}},
};

// Carries no state of its own; it exists so that each diagram runs as a separate test and a
// failing pattern does not hide the ones after it.
class AaAttackPattern : public ::testing::TestWithParam<pattern_case> {};

TEST_P(AaAttackPattern, ProposesItsMove) {
  const pattern_case &c = GetParam();
  setup_worm_position(c.rows);
  // Reads the same rows again for the point of the '*', which becomes d.move, the expected answer.
  diagram d = setup_diagram(c.rows);
  make_worms();
  // Taken after make_worms, so the final check covers just the matching and the constraints:
  // whatever they try on the board has to be undone by the time they return.
  position_guard guard;
  std::vector<proposal> found = proposals_for_white();
  EXPECT_TRUE(proposed(found, c.name, d.move)) << c.name;
  EXPECT_TRUE(guard.unchanged());
}

// The name function turns the numeric suffix into the pattern's name, as in
// Patterns/AaAttackPattern.ProposesItsMove/A7. Such suffixes must be unique and made of letters
// and digits, so two diagrams for one pattern would need different labels.
INSTANTIATE_TEST_SUITE_P(Patterns, AaAttackPattern, ::testing::ValuesIn(pattern_cases),
                         [](const ::testing::TestParamInfo<pattern_case> &info) {
                           return std::string(info.param.name);
                         });

TEST(AaAttackDatabase, TableFollowsTheFrameFacts) {
  // Fatal on purpose: the loop below and the terminator check at index 25 both rely on this count.
  ASSERT_EQ(aa_attackpat_pattern_count, 25);
  std::set<std::string> conditional = {"A6", "A8", "A11", "A19", "A20"};
  std::set<std::string> sacrifice = {"A7", "A15", "A22"};
  for (int k = 0; k < aa_attackpat_pattern_count; k++) {
    const pattern &p = aa_attackpat_table[k];
    // Names follow table order, index 0 being A1 and index 24 being A25, so inserting or moving an
    // entry fails here.
    EXPECT_EQ(p.name, "A" + std::to_string(k + 1));
    // The two sets do not overlap, and the whole value is compared, so a stray extra bit fails as
    // well. A6 must give 0x100, A7 0x10 and A1 0.
    unsigned expected = conditional.count(p.name) ? 0x100 : sacrifice.count(p.name) ? 0x10 : 0;
    EXPECT_EQ(p.class_bits, expected) << p.name;
    EXPECT_EQ(p.helper, nullptr) << p.name;
    for (int q = 0; q < p.patn_count; q++)
      EXPECT_TRUE(p.patn[q].att == ATT_X || p.patn[q].att == ATT_x) << p.name;
  }
  // The entry just past the last pattern has a null patn, which marks the end of the table.
  EXPECT_EQ(aa_attackpat_table[25].patn, nullptr);
}

// A1 proposes the atari from every side: one two-liberty goal stone per
// diagram, its liberties in two of the four directions.
TEST(AaAttackDatabase, A1AtariesFromEachSide) {
  // The diagram holds a black stone on C3 with two white neighbours; liberty1 and liberty2 are the
  // points left open, where White's atari must be proposed.
  struct lib_case {
    std::vector<const char *> rows;
    const char *liberty1;
    const char *liberty2;
  };
  // Across the four diagrams C4, D3, C2 and B3 are each a liberty twice, so no direction depends
  // on a single position.
  const lib_case cases[] = {
      {{". . . . .", ". . . . .", ". O X . .", ". . O . .", ". . . . ."}, "C4", "D3"},
      {{". . . . .", ". . O . .", ". O X . .", ". . . . .", ". . . . ."}, "C2", "D3"},
      {{". . . . .", ". . . . .", ". . X O .", ". . O . .", ". . . . ."}, "C4", "B3"},
      {{". . . . .", ". . O . .", ". . X O .", ". . . . .", ". . . . ."}, "C2", "B3"},
  };
  // Declared outside the loop because no single diagram shows all the directions; the set gathers
  // them over the four runs.
  std::set<int> transformations;
  for (const lib_case &c : cases) {
    setup_worm_position(c.rows);
    make_worms();
    char goal[POINT_TABLE_SIZE] = {};
    goal[at("C3")] = 1;
    std::vector<proposal> found = proposals_for_white(goal);
    EXPECT_TRUE(proposed(found, "A1", at(c.liberty1))) << c.liberty1;
    EXPECT_TRUE(proposed(found, "A1", at(c.liberty2))) << c.liberty2;
    for (const proposal &p : found)
      if (p.name == "A1")
        transformations.insert(p.transformation);
  }
  // Exact equality checks both sides: a missing number means a direction was not matched, and a
  // number above 3 means the same atari was also found under a further transformation, which the
  // move checks alone would not notice.
  EXPECT_EQ(transformations, (std::set<int>{0, 1, 2, 3}));
}

// Two separate two-liberty stones; with only the left one in the goal, the
// ataris on the right one are not reported.
TEST(AaAttackDatabase, GoalRuleDropsMatchesWithoutAGoalStone) {
  // C5 and E5 have the same shape, each with open points above and below, so the goal map is the
  // only thing that can separate their matches.
  setup_worm_position({". . . . . . .",  //
                       ". . . . . . .",  //
                       ". O X O X O .",  //
                       ". . . . . . .",  //
                       ". . . . . . .",  //
                       ". . . . . . .",  //
                       ". . . . . . ."});
  make_worms();
  char goal[POINT_TABLE_SIZE] = {};
  goal[at("C5")] = 1;
  std::vector<proposal> found = proposals_for_white(goal);
  // These two must hold for the refusals below to mean anything: a matcher that reported nothing
  // at all would satisfy the E6 and E4 checks too.
  EXPECT_TRUE(proposed(found, "A1", at("C6")));
  EXPECT_TRUE(proposed(found, "A1", at("C4")));
  EXPECT_FALSE(proposed(found, "A1", at("E6")));
  EXPECT_FALSE(proposed(found, "A1", at("E4")));
}

}  // namespace
