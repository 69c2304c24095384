// The main move database's shape values and sente values on positions:
// hanging connections, light moves out of weak groups, crawling, wedges and
// the first-line exchanges whose answer is forced. White ('O') is the colour
// to move throughout.
#include <gtest/gtest.h>

#include <vector>

#include "engine/analysis/dragon.h"
#include "engine/analysis/worm.h"
#include "engine/genmove/move_reasons.h"
#include "patterns/pat.h"
#include "tests/patterns/shape_match_fixture.h"
#include "tests/support/position_guard.h"

namespace {

using shape_matching::board_over;
using shape_matching::shape_match;

const char *const empty_row = ". . . . . . . . .";

std::vector<shape_match> matches_of(const char *name, int move)
{
  return shape_matching::matches_of(&pat, name, move, WHITE);
}

// The constraint's answer of name at move for White, every match agreeing,
// with the position checked unchanged; -1 when it did not match.
int answer_of(const char *name, int move, const char *what)
{
  return shape_matching::agreed_answer_at(&pat, name, move, WHITE, what);
}

void setup(const std::vector<const char *> &rows) { shape_matching::setup_shape_position(rows); }

// Rows 9 to 1 of a board with only the lines 6 to 4 set.
std::vector<const char *> middle(const char *sixth, const char *fifth, const char *fourth)
{
  return {empty_row, empty_row, empty_row, sixth, fifth, fourth, empty_row, empty_row, empty_row};
}

using shape_matching::uniform_weakness;

// ---- Shape

// White D5 and F5, a one-point jump; E4 under the gap makes a tiger's mouth
// at E5 whose far side E6 is open, so Black's stone at E5 would have one
// liberty. Black E6 closes the mouth; Black E3 and F4 leave the move only D4
// and the mouth, too short of liberties to count as shape.
TEST(PatShapeValues, HangingConnectionUnderAJump)
{
  struct case_ {
    const char *what;
    const char *sixth, *fourth_to_third;
    int accepted;  // -1: no match
  };
  const case_ cases[] = {
      {"the mouth open above", empty_row, empty_row, 1},
      {"Black above the gap", ". . . . X . . . .", empty_row, -1},
  };
  for (const case_ &c : cases) {
    setup(middle(c.sixth, ". . . O . O . . .", c.fourth_to_third));
    EXPECT_EQ(answer_of("Shape7", at("E4"), c.what), c.accepted) << c.what;
  }
  setup({empty_row, empty_row, empty_row, empty_row, ". . . O . O . . .", ". . . . . X . . .",
         ". . . . X . . . .", empty_row, empty_row});
  EXPECT_EQ(answer_of("Shape7", at("E4"), "Black under and beside the move"), 0);
}

// A lone White D5 runs out with the knight's move to F4 or the one-point jump
// to F5 while it is weak; a settled stone gets no shape value for them, and a
// Black stone in the way stops the shape.
TEST(PatShapeValues, LightMovesOutOfAWeakGroup)
{
  struct case_ {
    const char *what;
    const char *name;
    const char *move;
    const char *fourth;
    float weakness;  // < 0: the fixture's own dragon, which counts as weak
    int accepted;    // -1: no match
  };
  const case_ cases[] = {
      {"knight's move, weak stone", "Shape8a", "F4", empty_row, -1.0f, 1},
      {"knight's move, settled stone", "Shape8a", "F4", empty_row, 0.2f, 0},
      {"knight's move, Black beside the move", "Shape8a", "F4", ". . . . . . X . .", -1.0f,
       -1},
      {"one-point jump, weak stone", "Shape8b", "F5", empty_row, 0.8f, 1},
      {"one-point jump, settled stone", "Shape8b", "F5", empty_row, 0.2f, 0},
      {"one-point jump, Black under the gap", "Shape8b", "F5", ". . . . X . . . .", -1.0f,
       -1},
  };
  for (const case_ &c : cases) {
    setup(middle(empty_row, ". . . O . . . . .", c.fourth));
    if (c.weakness < 0) {
      EXPECT_EQ(answer_of(c.name, at(c.move), c.what), c.accepted) << c.what;
    } else {
      const uniform_weakness weak(c.weakness);
      EXPECT_EQ(answer_of(c.name, at(c.move), c.what), c.accepted) << c.what;
    }
  }
}

// White C2 under Black C3-D3: D2 crawls along the second line. With Black B2
// the stone has two liberties and the crawl is a rescue, not bad shape;
// without D3 there is no wall to crawl under.
TEST(PatShapeValues, CrawlingOnTheSecondLine)
{
  struct case_ {
    const char *what;
    const char *third, *second;
    int accepted;  // -1: no match
  };
  const case_ cases[] = {
      {"crawl under the wall", ". . X X . . . . .", ". . O . . . . . .", 1},
      {"the stone short of liberties", ". . X X . . . . .", ". X O . . . . . .", 0},
      {"nothing above the move", ". . X . . . . . .", ". . O . . . . . .", -1},
  };
  for (const case_ &c : cases) {
    setup(board_over({c.third, c.second, empty_row}));
    EXPECT_EQ(answer_of("Shape9a", at("D2"), c.what), c.accepted) << c.what;
  }
  // The callback records the bad shape as a negative shape value.
  setup(board_over({". . X X . . . . .", ". . O . . . . . .", empty_row}));
  shape_matching::run_real_callback(&pat, "Shape9a", WHITE);
  EXPECT_FLOAT_EQ(move_candidates[at("D2")].maxneg_shape, 2.0f);
}

// Black's bamboo joint D6-E6 / D4-E4: White's wedge at D5 is met by E5 and
// left in atari. When White surrounds the upper pair to two liberties the
// wedge squeezes it and is no longer counted as bad shape.
TEST(PatShapeValues, WedgeIntoABambooJoint)
{
  struct case_ {
    const char *what;
    std::vector<const char *> rows;
    int accepted;
  };
  const case_ cases[] = {
      {"both pairs with room",
       middle(". . . X X . . . .", empty_row, ". . . X X . . . ."), 1},
      {"the upper pair on two liberties",
       {empty_row, empty_row, ". . . O O . . . .", ". . O X X O . . .", empty_row,
        ". . . X X . . . .", empty_row, empty_row, empty_row},
       0},
  };
  for (const case_ &c : cases) {
    setup(c.rows);
    EXPECT_EQ(answer_of("Shape10", at("D5"), c.what), c.accepted) << c.what;
  }
}

// White D5, F5 and E4 around E5, a tiger's mouth open at E6: filling E5 is
// a wasted move. With Black at E6 the mouth is threatened and the fill is a
// connection; with White D5 squeezed to two liberties it may be needed.
TEST(PatShapeValues, FillingOurOwnTigersMouth)
{
  struct case_ {
    const char *what;
    const char *sixth, *fifth;
    int accepted;  // -1: no match
  };
  const case_ cases[] = {
      {"the mouth unthreatened", empty_row, ". . . O . O . . .", 1},
      {"Black at the open side", ". . . . X . . . .", ". . . O . O . . .", -1},
      {"D5 on two liberties", ". . . X . . . . .", ". . X O . O . . .", 0},
  };
  for (const case_ &c : cases) {
    setup(middle(c.sixth, c.fifth, ". . . . O . . . ."));
    EXPECT_EQ(answer_of("Shape11", at("E5"), c.what), c.accepted) << c.what;
  }
  setup(middle(empty_row, ". . . O . O . . .", ". . . . O . . . ."));
  shape_matching::run_real_callback(&pat, "Shape11", WHITE);
  EXPECT_FLOAT_EQ(move_candidates[at("E5")].maxneg_shape, 1.0f);
}

// ---- Sente and gote

// White D2 beside Black E2 on the second line, both settled: White's hane
// at E1 and Black's at D1 are mirror images, so White's hane also takes
// away Black's. While the groups are still weak the hane is part of a fight,
// not a boundary; a dead Black stone threatens nothing, and once White has
// descended to D1 there is no Black hane left.
TEST(PatSenteValues, FirstLineHaneWhereTheOpponentsHaneWouldBeSente)
{
  struct case_ {
    const char *what;
    const char *first;
    int status;  // of Black E2
    float weakness;
    int accepted;  // -1: no match
  };
  const case_ cases[] = {
      {"settled boundary", empty_row, ALIVE, 0.1f, 1},
      {"weak groups", empty_row, ALIVE, 0.8f, 0},
      {"Black E2 dead", empty_row, DEAD, 0.1f, -1},
      {"White has already descended", ". . . O . . . . .", ALIVE, 0.1f, -1},
  };
  for (const case_ &c : cases) {
    setup(board_over({empty_row, ". . . O X . . . .", c.first}));
    dragon[at("E2")].status = c.status;
    const uniform_weakness weak(c.weakness);
    EXPECT_EQ(answer_of("Sente1", at("E1"), c.what), c.accepted) << c.what;
  }
  setup(board_over({empty_row, ". . . O X . . . .", empty_row}));
  const uniform_weakness settled(0.1f);
  shape_matching::run_real_callback(&pat, "Sente1", WHITE);
  EXPECT_FLOAT_EQ(move_candidates[at("E1")].reverse_followup_value, 2.0f);
}

// Black's hane D1 under White C2-D2, beside Black E2: White's block at C1
// puts it in atari, and Black must connect at E1; so too with C2 open. When Black's connection
// would itself be short of liberties (White E3 and F2) the block simply
// captures: no threat left to count.
TEST(PatSenteValues, BlockThatAtarisTheFirstLineHane)
{
  struct case_ {
    const char *what;
    const char *third, *second;
    int accepted;
  };
  const case_ cases[] = {
      {"Black can connect", empty_row, ". . O O X . . . .", 1},
      // C2 open: Black's atari there is too late, Black D1 is taken first.
      {"the point above the block open", empty_row, ". . . O X . . . .", 1},
      {"Black's connection dies", ". . . . O . . . .", ". . O O X O . . .", 0},
  };
  for (const case_ &c : cases) {
    setup(board_over({c.third, c.second, ". . . X . . . . ."}));
    EXPECT_EQ(answer_of("Sente2", at("C1"), c.what), c.accepted) << c.what;
  }
  setup(board_over({empty_row, ". . O O X . . . .", ". . . X . . . . ."}));
  shape_matching::run_real_callback(&pat, "Sente2", WHITE);
  EXPECT_FLOAT_EQ(move_candidates[at("C1")].followup_value, 5.0f);
}

// White B3-C3 against Black D3-E3, both settled: the second-line hane at D2
// stands (Black's crosscut at C2 is caught), and Black's hane at C2 would be
// as good for Black. With Black B2 the crosscut is backed and White's hane
// does not hold; between weak groups it is no boundary move yet.
TEST(PatSenteValues, SecondLineHaneThatTakesAwayTheOpponentsSente)
{
  struct case_ {
    const char *what;
    const char *second;
    float weakness;
    int accepted;
  };
  const case_ cases[] = {
      {"open second line", empty_row, 0.1f, 1},
      {"Black B2 backs the crosscut", ". X . . . . . . .", 0.1f, 0},
      {"weak groups", empty_row, 0.8f, 0},
  };
  for (const case_ &c : cases) {
    setup(board_over({". O O X X . . . .", c.second, empty_row}));
    const uniform_weakness weak(c.weakness);
    EXPECT_EQ(answer_of("Sente3", at("D2"), c.what), c.accepted) << c.what;
  }
  setup(board_over({". O O X X . . . .", empty_row, empty_row}));
  const uniform_weakness settled(0.1f);
  shape_matching::run_real_callback(&pat, "Sente3", WHITE);
  EXPECT_FLOAT_EQ(move_candidates[at("D2")].reverse_followup_value, 3.0f);
}

// ---- Double threats at a diagonal

// Black's diagonal D5-E4, each stone on two liberties (White C5, D6 and F4,
// E3 beside them): White's cut at E5 leaves D4 as their only link, and
// after Black joins there the three stones, on C4 and D3, are run down
// towards the edge. With D6 open the joined stones keep three liberties.
// The same shape with the colours exchanged: White's move at E5 is then the
// defence of both White stones.
TEST(PatDoubleThreatDiagonal, CuttingPointOfAShortDiagonal)
{
  struct case_ {
    const char *what;
    const char *name;
    bool colours_exchanged;
    const char *sixth;
    int answer;
    int reason_type;
    bool reason;
  };
  const case_ cases[] = {
      {"both on two liberties", "DD7", false, ". . . O . . . . .", 1, REASON_ATTACK_EITHER, true},
      {"D5 with room above", "DD7", false, empty_row, 1, REASON_ATTACK_EITHER, false},
      {"own diagonal on two liberties", "DD2b", true, ". . . X . . . . .", 1,
       REASON_DEFEND_BOTH, true},
      {"own diagonal, D5 with room above", "DD2b", true, empty_row, 0, REASON_DEFEND_BOTH,
       false},
  };
  for (const case_ &c : cases) {
    const std::vector<const char *> black_diagonal = {
        empty_row,          empty_row,           empty_row, c.sixth, ". . O X . . . . .",
        ". . . . X O . . .", ". . . . O . . . .", empty_row, empty_row};
    const std::vector<const char *> white_diagonal = {
        empty_row,          empty_row,           empty_row, c.sixth, ". . X O . . . . .",
        ". . . . O X . . .", ". . . . X . . . .", empty_row, empty_row};
    setup(c.colours_exchanged ? white_diagonal : black_diagonal);
    const position_guard guard;
    const std::vector<shape_match> found = matches_of(c.name, at("E5"));
    EXPECT_TRUE(guard.unchanged()) << c.what;
    ASSERT_EQ(found.size(), 1u) << c.what;
    EXPECT_EQ(found[0].accepted, c.answer) << c.what;
    EXPECT_EQ(has_move_reason(at("E5"), c.reason_type, -1) != 0, c.reason) << c.what;
  }
}

// ---- Antisuji

// White C1-C2-D2-E2-E1 encloses D1 on the edge: D1 is an eye of that one
// string and is marked not to be played. With C1, D2 and E1 three strings
// D1 would join them, and it is left alone.
TEST(PatAntisuji, FillingAnEyeOfOurOwnOnTheEdge)
{
  struct case_ {
    const char *what;
    const char *second;
    int accepted;
  };
  const case_ cases[] = {
      {"one string around the eye", ". . O O O . . . .", 1},
      {"three strings around the point", ". . . O . . . . .", 0},
  };
  for (const case_ &c : cases) {
    setup(board_over({empty_row, c.second, ". . O . O . . . ."}));
    EXPECT_EQ(answer_of("AS2", at("D1"), c.what), c.accepted) << c.what;
    EXPECT_EQ(has_antisuji_reason(at("D1")) != 0, c.accepted == 1) << c.what;
  }
}

// White A2-B2-B1 around the corner point A1: filling it is bad shape. With
// A2 and B1 apart the point would join them and is left alone.
TEST(PatAntisuji, FillingTheCornerPointOfOurOwnString)
{
  struct case_ {
    const char *what;
    const char *second;
    int accepted;
  };
  const case_ cases[] = {
      {"one string around the corner", "O O . . . . . . .", 1},
      {"two strings", "O . . . . . . . .", 0},
  };
  for (const case_ &c : cases) {
    setup(board_over({empty_row, c.second, ". O . . . . . . ."}));
    EXPECT_EQ(answer_of("AS1", at("A1"), c.what), c.accepted) << c.what;
  }
  setup(board_over({empty_row, "O O . . . . . . .", ". O . . . . . . ."}));
  shape_matching::run_real_callback(&pat, "AS1", WHITE);
  EXPECT_FLOAT_EQ(move_candidates[at("A1")].maxneg_shape, 3.0f);
}

// ---- Large empty regions

// A lone White D3 in an empty lower side: D2 under it is marked as very bad
// shape. A Black stone anywhere in the region spoils it.
TEST(PatLargeRegionShape, SecondLineMoveUnderALoneThirdLineStone)
{
  struct case_ {
    const char *what;
    const char *fifth;
    float shape;
  };
  const case_ cases[] = {
      {"empty region", empty_row, 10.0f},
      {"Black on the fifth line inside the region", ". . . . . X . . .", 0.0f},
  };
  for (const case_ &c : cases) {
    setup(board_over({c.fifth, empty_row, ". . . O . . . . .", empty_row, empty_row}));
    shape_matching::run_real_callback(&pat, "Temp8", WHITE);
    EXPECT_FLOAT_EQ(move_candidates[at("D2")].maxneg_shape, c.shape) << c.what;
  }
}

}  // namespace
