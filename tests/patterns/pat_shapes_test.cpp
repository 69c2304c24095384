// The main move database's connection, cutting, edge and strategic shapes on
// positions: which patterns match, what their constraints accept and what
// their actions add. White ('O') is the colour to move throughout.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/analysis/dragon.h"
#include "engine/analysis/worm.h"
#include "engine/genmove/move_reasons.h"
#include "engine/genmove/shapes.h"
#include "patterns/matchpat.h"
#include "patterns/pat.h"
#include "patterns/symmetry.h"
#include "tests/analysis/influence_fixture.h"
#include "tests/patterns/shape_match_fixture.h"
#include "tests/support/position_guard.h"

namespace {

using shape_matching::board_over;
using shape_matching::shape_match;

// The matches of one pattern at one move, for color.
std::vector<shape_match> matches_of(const char *name, int move, int color = WHITE)
{
  return shape_matching::matches_of(&pat, name, move, color);
}

// The constraint's answer of name at move for White, every match agreeing,
// with the position checked unchanged; -1 when it did not match.
int answer_of(const char *name, int move, const char *what)
{
  const int answer = shape_matching::agreed_answer_at(&pat, name, move, WHITE, what);
  EXPECT_NE(answer, -1) << what;
  return answer;
}

void setup(const std::vector<const char *> &rows) { shape_matching::setup_shape_position(rows); }

int reasons_of_type(int move, int type)
{
  int count = 0;
  for (int k = 0; k < MAX_REASONS && move_candidates[move].reasons[k] >= 0; k++)
    count += move_reason_list[move_candidates[move].reasons[k]].type == type;
  return count;
}

void run_real_callback(const char *name, int color = WHITE)
{
  shape_matching::run_real_callback(&pat, name, color);
}

TEST(PatConnections, WedgeBetweenTwoStonesWantsOneLivingDragon)
{
  // White D6 above and D4 below the gap D5 between Black C5 and E5.
  struct status_case {
    const char *what;
    int upper, lower;
    int accepted;
  };
  // UNKNOWN passes the matcher's own-alive rule (only DEAD and CRITICAL
  // stop it), so the test alone decides.
  const status_case cases[] = {
      {"both alive", ALIVE, ALIVE, 1},
      {"only the lower one alive", UNKNOWN, ALIVE, 1},
      {"only the upper one alive", ALIVE, UNKNOWN, 1},
      {"neither known alive", UNKNOWN, UNKNOWN, 0},
  };
  for (const status_case &c : cases) {
    setup({". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
           ". . . O . . . . .", ". . X . X . . . .", ". . . O . . . . .",
           ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . ."});
    dragon[at("D6")].status = c.upper;
    dragon[at("D4")].status = c.lower;
    EXPECT_EQ(answer_of("CC3", at("D5"), c.what), c.accepted) << c.what;
  }
  // The same wedge turned a quarter: White C5 and E5, Black D6 and D4.
  setup({". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
         ". . . X . . . . .", ". . O . O . . . .", ". . . X . . . . .",
         ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . ."});
  EXPECT_EQ(answer_of("CC3", at("D5"), "turned"), 1);
}

TEST(PatConnections, SolidConnectionAtTheOpenCuttingPoint)
{
  // White D5 and E4 on a diagonal; Black E5 holds one cutting point.
  struct shape_case {
    const char *what;
    const char *row5, *row4;
    bool matches;
  };
  const shape_case cases[] = {
      {"Black beside the diagonal", ". . . O X . . . .", ". . . . O . . . .", true},
      {"no Black stone: nothing threatens yet", ". . . O . . . . .", ". . . . O . . . .",
       false},
  };
  for (const shape_case &c : cases) {
    setup(board_over({c.row5, c.row4, ". . . . . . . . .", ". . . . . . . . .",
                      ". . . . . . . . ."}));
    EXPECT_EQ(!matches_of("CC1", at("D4")).empty(), c.matches) << c.what;
    run_real_callback("CC1");
    EXPECT_EQ(has_move_reason(at("D4"), REASON_CONNECT, -1) != 0, c.matches) << c.what;
  }
}

TEST(PatConnections, AnswerThePeepAtAOnePointJump)
{
  // White D6 and D4 with the gap D5; Black E5 peeps at it.
  struct peep_case {
    const char *what;
    const char *row5;
    bool matches;
  };
  const peep_case cases[] = {
      {"Black peeps", ". . . . X . . . .", true},
      {"nobody peeps", ". . . . . . . . .", false},
      // With Black on both sides the point is a cut for Black, not a peep.
      {"Black on both sides", ". . X . X . . . .", false},
  };
  for (const peep_case &c : cases) {
    setup(board_over({". . . O . . . . .", c.row5, ". . . O . . . . .", ". . . . . . . . .",
                      ". . . . . . . . .", ". . . . . . . . ."}));
    EXPECT_EQ(!matches_of("CC4", at("D5")).empty(), c.matches) << c.what;
    run_real_callback("CC4");
    EXPECT_EQ(has_move_reason(at("D5"), REASON_CONNECT, -1) != 0, c.matches) << c.what;
  }
}

TEST(PatConnections, BambooJointHoldsAgainstThePush)
{
  // White D6-E6 and D4-E4, a bamboo joint with the gap D5-E5.
  struct push_case {
    const char *what;
    const char *row5;
    bool matches;
  };
  const push_case cases[] = {
      {"Black pushes in at D5", ". . . X . . . . .", true},
      {"nobody pushes: the joint is sound", ". . . . . . . . .", false},
  };
  for (const push_case &c : cases) {
    setup(board_over({". . . O O . . . .", c.row5, ". . . O O . . . .", ". . . . . . . . .",
                      ". . . . . . . . .", ". . . . . . . . ."}));
    EXPECT_EQ(!matches_of("CC5", at("E5")).empty(), c.matches) << c.what;
  }
}

TEST(PatConnections, CrosscutOnlyWhenBothCuttingStonesHold)
{
  // White D5 against Black E5 and D4: White E4 crosscuts.
  struct cut_case {
    const char *what;
    const char *row5;
    int accepted;
  };
  const cut_case cases[] = {
      {"both cutting stones free", ". . . O X . . . .", 1},
      // Black C5 leaves D5 one liberty, D6: after White E4 Black takes it.
      {"D5 left in atari", ". . X O X . . . .", 0},
  };
  for (const cut_case &c : cases) {
    setup(board_over({c.row5, ". . . X . . . . .", ". . . . . . . . .", ". . . . . . . . .",
                      ". . . . . . . . ."}));
    EXPECT_EQ(answer_of("CC2", at("E4"), c.what), c.accepted) << c.what;
  }
}

TEST(PatConnections, CutAmongThreeStonesReadsBothAtarisAndCutsEachPair)
{
  // White D5 beside E5, which Black E6, F5 and E4 surround on three sides.
  struct cut_case {
    const char *what;
    const char *row6, *row5;
    int accepted;
    int cuts;
  };
  const cut_case cases[] = {
      {"the cutting stones have room", ". . . . X . . . .", ". . . O . X . . .", 1, 3},
      // Black D6 and C5 leave D5 one liberty, D4: after E5 the pair is in atari.
      {"the cutting string is short of liberties", ". . . X X . . . .", ". . X O . X . . .", 0,
       0},
      // Black F6 joins E6 to F5: White cannot play there, so only the
      // exchange on the other side is read, and one pair of strings is left
      // to cut, E6-F6-F5 from E4.
      {"Black holds the corner point", ". . . . X X . . .", ". . . O . X . . .", 1, 1},
  };
  for (const cut_case &c : cases) {
    setup(board_over({c.row6, c.row5, ". . . . X . . . .", ". . . . . . . . .",
                      ". . . . . . . . .", ". . . . . . . . ."}));
    const int move = at("E5");
    EXPECT_EQ(answer_of("CC32", move, c.what), c.accepted) << c.what;
    // The action runs only after acceptance: one cut per pair of strings.
    EXPECT_EQ(reasons_of_type(move, REASON_CUT), c.cuts) << c.what;
  }
}

TEST(PatConnections, EdgeShapesByPosition)
{
  struct edge_case {
    const char *what;
    const char *name;
    std::vector<const char *> bottom;  // the lowest lines, the first line last
    const char *move;
    bool matches;
  };
  const edge_case cases[] = {
      // White E3 above E2, between Black D2 and F2.
      {"second-line wedge", "EC1",
       {". . . . O . . . .", ". . . X . X . . .", ". . . . . . . . ."}, "E2", true},
      {"Black below the wedge", "EC1",
       {". . . . O . . . .", ". . . X . X . . .", ". . . . X . . . ."}, "E2", false},
      // White C3 and E3 with the gap D3; Black D4 peeps from the fourth line.
      {"third-line peep", "EC4",
       {". . . X . . . . .", ". . O . O . . . .", ". . . . . . . . .", ". . . . . . . . ."},
       "D3", true},
      {"Black under the gap", "EC4",
       {". . . X . . . . .", ". . O . O . . . .", ". . . X . . . . .", ". . . . . . . . ."},
       "D3", false},
      // Black C2 crawls under White D3: White blocks at D2.
      {"block the second-line crawl", "EB4",
       {". . . O . . . . .", ". . X . . . . . .", ". . . . . . . . ."}, "D2", true},
      {"Black already past the block", "EB4",
       {". . . O . . . . .", ". . X . X . . . .", ". . . . . . . . ."}, "D2", false},
      // The same one line higher: White D4, Black C3.
      {"block the third-line crawl", "EB5",
       {". . . O . . . . .", ". . X . . . . . .", ". . . . . . . . .", ". . . . . . . . ."},
       "D3", true},
      {"Black below the block", "EB5",
       {". . . O . . . . .", ". . X . . . . . .", ". . . X . . . . .", ". . . . . . . . ."},
       "D3", false},
      // White C3 alone on the third line: the two-space extension to F3.
      {"two-space extension", "EB404",
       {". . . . . . . . .", ". . O . . . . . .", ". . . . . . . . .", ". . . . . . . . ."},
       "F3", true},
      {"Black just beyond the extension", "EB404",
       {". . . . . . . . .", ". . O . . . X . .", ". . . . . . . . .", ". . . . . . . . ."},
       "F3", false},
      // Black C4 caps White C3: White extends to E3.
      {"extend under the cap", "ES1",
       {". . X . . . . . .", ". . O . . . . . .", ". . . . . . . . .", ". . . . . . . . ."},
       "E3", true},
      {"Black under the extension", "ES1",
       {". . X . . . . . .", ". . O . . . . . .", ". . . . X . . . .", ". . . . . . . . ."},
       "E3", false},
  };
  for (const edge_case &c : cases) {
    setup(board_over(c.bottom));
    EXPECT_EQ(!matches_of(c.name, at(c.move)).empty(), c.matches) << c.what;
  }
}

TEST(PatConnections, KoCutAtTheEdgeOnlyWhileItIsAKo)
{
  // Black E2 in atari inside White D2, E3 and F2; White E1 takes it and cuts
  // Black D1 from F1. With White C1 the same capture takes D1 too: no ko.
  struct ko_case {
    const char *what;
    const char *first_line;
    int status;
    int accepted;
  };
  const ko_case cases[] = {
      {"a ko, E3 alive", ". . . X . X . . .", ALIVE, 1},
      {"a ko, E3 not known alive", ". . . X . X . . .", UNKNOWN, 0},
      {"two stones captured", ". . O X . X . . .", ALIVE, 0},
  };
  for (const ko_case &c : cases) {
    setup(board_over({". . . . O . . . .", ". . . O X O . . .", c.first_line}));
    dragon[at("E3")].status = c.status;
    EXPECT_EQ(answer_of("EC33", at("E1"), c.what), c.accepted) << c.what;
  }
}

TEST(PatEdge, SideAtariMarksTheCaptureFromTheOtherSideAntisuji)
{
  // Black C3 wedged under White's wall B4-C4 and D3-E3, Black F4 beyond,
  // Black A2 in the corner. White B3 ataris; Black C2 is met by White B2,
  // which keeps it from A2, and the stones die along the second line.
  // White F3 instead lets Black B3 join C3 towards A2. With White A2 the
  // stone is lost whatever Black does (Black C2, White B3 as before), so F3
  // captures as well and the match is rejected.
  struct atari_case {
    const char *what;
    const char *second_line;
    int accepted;
  };
  const atari_case cases[] = {
      {"only the side atari captures", "X . . . . . . . .", 1},
      {"already lost: the alternative captures too", "O . . . . . . . .", 0},
  };
  for (const atari_case &c : cases) {
    setup(board_over({". O O . . X . . .", ". . X O O . . . .", c.second_line,
                      ". . . . . . . . ."}));
    EXPECT_EQ(answer_of("EB914", at("B3"), c.what), c.accepted) << c.what;
    EXPECT_EQ(has_antisuji_reason(at("F3")), c.accepted) << c.what;
  }
}

TEST(PatCentre, HaneAtTheHeadOfTwoStones)
{
  // Black D4-D5 against White E4-E5: White D6 is the hane at the head.
  struct hane_case {
    const char *what;
    const char *row6, *row5, *row4;
    int accepted;  // -1: no match
  };
  const hane_case cases[] = {
      {"the pair has four liberties", ". . . . . . . . .", ". . . X O . . . .",
       ". . . X O . . . .", 1},
      // Black F5 and F4 leave White two liberties: Black's cut at E6 would hurt.
      {"our pair short of liberties", ". . . . . . . . .", ". . . X O X . . .",
       ". . . X O X . . .", 0},
      {"Black already at E6", ". . . . X . . . .", ". . . X O . . . .",
       ". . . X O . . . .", -1},
  };
  for (const hane_case &c : cases) {
    setup(board_over({". . . . . . . . .", c.row6, c.row5, c.row4, ". . . . . . . . .",
                      ". . . . . . . . .", ". . . . . . . . ."}));
    if (c.accepted < 0)
      EXPECT_TRUE(matches_of("CB12", at("D6")).empty()) << c.what;
    else
      EXPECT_EQ(answer_of("CB12", at("D6"), c.what), c.accepted) << c.what;
  }
}

}  // namespace
