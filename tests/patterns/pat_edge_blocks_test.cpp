// The main move database's boundary moves at the edge on positions: hane,
// blocks and descents on the lowest lines, extensions along the side, the
// monkey jump and the fourth-line reduction. White ('O') is the colour to
// move unless a case says otherwise.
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

const char *const empty_row = ". . . . . . . . .";

// Worms, the initial influence and the dragons up to the owl stage, as the
// region queries, the weakness test and the shape callback read them.
void setup(const std::vector<const char *> &rows)
{
  setup_influence_position(rows);
  make_worms();
  build_initial_influence();
  build_dragons(1);
  reset_move_reasons();
}

bool matches(const char *name, const char *move, int color = WHITE)
{
  return !shape_matching::matches_of(&pat, name, at(move), color).empty();
}

// What the pattern's constraint and helper say at move, every match agreeing
// and the position left unchanged; -1 when the pattern does not match there.
int answer_of(const char *name, const char *move_text, const char *what, int color = WHITE)
{
  return shape_matching::agreed_answer_at(&pat, name, at(move_text), color, what,
                                          shape_matching::after_constraint::helper);
}

void run_real_callback(const char *name, int color = WHITE)
{
  shape_matching::run_real_callback(&pat, name, color);
}

// ---- Hane, blocks and descents on the lowest lines

// Shapes without a test: where they match, and the nearby position where
// they do not.
TEST(PatEdgeBlocks, BoundaryShapesMatchOnlyInTheirShape)
{
  struct case_ {
    const char *what;
    const char *name;
    std::vector<const char *> bottom;  // the lowest lines, the first line last
    const char *move;
    int color;
    bool matches;
  };
  const case_ cases[] = {
      // White D2 above Black C1: the first-line block at D1.
      {"block the first-line crawl", "EB6", {". . . O . . . . .", ". . X . . . . . ."}, "D1",
       WHITE, true},
      {"Black on the second line is no first-line crawl", "EB6",
       {". . X O . . . . .", empty_row}, "D1", WHITE, false},
      // A lone Black D3 beside White C3 is no wall along the edge: White's
      // hane at D2 would only go into open ground.
      {"no second-line hane against a lone stone", "EB7",
       {". . O X . . . . .", empty_row, empty_row}, "D2", WHITE, false},
      // White C3 against Black D3; Black has played the hane at C2: block at B2.
      {"block the second-line hane", "EB8",
       {". . O X . . . . .", ". . X . . . . . .", empty_row}, "B2", WHITE, true},
      // With Black B1 under it the block would stand in Black's shape.
      {"Black already under the block", "EB8",
       {". . O X . . . . .", ". . X . . . . . .", ". X . . . . . . ."}, "B2", WHITE, false},
      // With Black B3 above it the block would be cut off from C3.
      {"Black above the block", "EB8",
       {". X O X . . . . .", ". . X . . . . . .", empty_row}, "B2", WHITE, false},
      // White C2 against Black D2; Black's hane at C1: block at B1.
      {"block the first-line hane", "EB9", {". . O X . . . . .", ". . X . . . . . ."}, "B1",
       WHITE, true},
      {"a lone Black stone under ours is no hane", "EB9",
       {". . O . . . . . .", ". . X . . . . . ."}, "B1", WHITE, false},
      // Black C3 against White D3: White's descent at D2 takes away Black's
      // hane there; for Black the same point is the hane, not a descent.
      {"second-line descent", "EB10", {". . X O . . . . .", empty_row, empty_row}, "D2", WHITE,
       true},
      {"the descent is the stone owner's", "EB10", {". . X O . . . . .", empty_row, empty_row},
       "D2", BLACK, false},
      // White C3 above the second line, Black E2 sliding toward it: block at D2.
      {"block the second-line slide", "EB104", {". . O . . . . . .", ". . . . X . . . .", empty_row},
       "D2", WHITE, true},
      // With Black D3 beside our stone, D2 is a hane under it, not a block.
      {"Black beside our stone: no slide to block", "EB104",
       {". . O X . . . . .", ". . . . X . . . .", empty_row}, "D2", WHITE, false},
      // White C2 and Black E2 on the second line: D2 closes the boundary.
      {"close the second-line gap", "EB105", {". . O . X . . . .", empty_row}, "D2", WHITE,
       true},
      {"Black already under the gap", "EB105", {". . O . X . . . .", ". . . X . . . . ."},
       "D2", WHITE, false},
      // White C2 and Black F2 two points apart: White extends to D2.
      {"extend into the two-point gap", "EB111", {". . O . . X . . .", empty_row}, "D2",
       WHITE, true},
      // With Black E1 already under the gap the slide has come; no plain extension.
      {"Black already slid under the gap", "EB111",
       {". . O . . X . . .", ". . . . X . . . ."}, "D2", WHITE, false},
      // One line higher: White C3, Black E3, the contact at D3.
      {"close the third-line gap", "EB106", {". . O . X . . . .", empty_row, empty_row}, "D3",
       WHITE, true},
      // With Black D2 already under the gap the point is no longer a closing move.
      {"Black already under the third-line gap", "EB106",
       {". . O . X . . . .", ". . . X . . . . .", empty_row}, "D3", WHITE, false},
      // Black's D2 faces White's G3 across the open second line: the diagonal
      // step to F2.
      {"diagonal step toward the slide", "EB110",
       {". . . . . . O . .", ". . . X . . . . .", empty_row}, "F2", WHITE, true},
      // With Black E2 already next to it the step would be a contact block.
      {"Black already at E2", "EB110", {". . . . . . O . .", ". . . X X . . . .", empty_row},
       "F2", WHITE, false},
      {"first-line descent", "EB11", {". . X O . . . . .", empty_row}, "D1", WHITE, true},
      {"the first-line descent is the stone owner's", "EB11", {". . X O . . . . .", empty_row},
       "D1", BLACK, false},
  };
  for (const case_ &c : cases) {
    setup(board_over(c.bottom));
    EXPECT_EQ(matches(c.name, c.move, c.color), c.matches) << c.what;
  }
}

// The hane hold only where the cut behind them or X's block fails.
TEST(PatEdgeBlocks, HaneOnlyWhereTheyHold)
{
  struct case_ {
    const char *what;
    const char *name;
    std::vector<const char *> bottom;
    const char *move;
    int accepted;
  };
  const case_ cases[] = {
      // White's living group down the B column, eyes at A9 and A7, reaches
      // C3 against Black's wall D3-E3: after White D2, Black's cut at C2 is
      // caught between C3, D2 and the edge.
      {"second-line hane from a living group", "EB7",
       {". O . . . . . . .", "O O . . . . . . .", ". O . . . . . . .", "O O . . . . . . .",
        ". O . . . . . . .", ". O . . . . . . .", ". O O X X . . . .", empty_row, empty_row},
       "D2", 1},
      // A lone White C3 is no settled group: the hane would only invite
      // Black's cut at C2 against a weak stone.
      {"second-line hane from a lone stone", "EB7", {". . O X X . . . .", empty_row, empty_row},
       "D2", 0},
      // White C2 against Black D2: White D1, Black E1, White connects at C1.
      {"first-line hane connects", "EB102", {". . O X . . . . .", empty_row}, "D1", 1},
      // With Black C3 on top, C2-C1-D1 is left with two liberties and Black
      // B2 captures them along the first line.
      {"first-line hane with our stone short of liberties", "EB102",
       {". . X . . . . . .", ". . O X . . . . .", empty_row}, "D1", 0},
  };
  for (const case_ &c : cases) {
    setup(board_over(c.bottom));
    EXPECT_EQ(answer_of(c.name, c.move, c.what), c.accepted) << c.what;
  }
}

// Through the shape callback the first-line hane and the first-line descent
// expand territory and carry the reverse followup of Black's sente
// hane-and-connect they take away; the second-line descent carries none.
TEST(PatEdgeBlocks, FirstLineMovesValuedAsReverseSente)
{
  struct case_ {
    const char *what;
    const char *name;
    std::vector<const char *> bottom;
    const char *move;
    float reverse_followup;
  };
  const case_ cases[] = {
      {"first-line hane", "EB102", {". . O X . . . . .", empty_row}, "D1", 2.0f},
      {"first-line descent", "EB11", {". . X O . . . . .", empty_row}, "D1", 2.0f},
      {"second-line descent", "EB10", {". . X O . . . . .", empty_row, empty_row}, "D2", 0.0f},
  };
  for (const case_ &c : cases) {
    setup(board_over(c.bottom));
    run_real_callback(c.name);
    const int move = at(c.move);
    EXPECT_TRUE(has_move_reason(move, REASON_EXPAND_TERRITORY, -1)) << c.what;
    EXPECT_FLOAT_EQ(move_candidates[move].reverse_followup_value, c.reverse_followup) << c.what;
  }
}

// White's hane D2 under Black's D3-E3 has been blocked at E2 and is left
// with C2 and D1. Black's cut at C2 would be safe (White B2 is met by D1
// capturing D2), so White's connection at C2 carries the reverse followup of
// that cut: twice the hane stone's effective size. Before Black blocks, the
// hane is no two-liberty stone and the shape is not there.
TEST(PatEdgeBlocks, ConnectingTheBlockedHaneIsReverseSente)
{
  setup(board_over({". . O X X . . . .", ". . . O X . . . .", empty_row}));
  EXPECT_EQ(answer_of("EB808", "C2", "blocked hane"), 1);
  run_real_callback("EB808");
  const int move = at("C2");
  EXPECT_TRUE(has_move_reason(move, REASON_EXPAND_TERRITORY, -1));
  EXPECT_FLOAT_EQ(move_candidates[move].reverse_followup_value,
                  2.0f * worm[at("D2")].effective_size);
  setup(board_over({". . O X X . . . .", ". . . O . . . . .", empty_row}));
  EXPECT_FALSE(matches("EB808", "C2"));
}

// White's living corner group reaches D2 and faces Black's G3-G4 across the
// open second line. With Black E4 above, Black's block at E2, a knight's move
// from G3, stops White's slide: White's wedge at F2 is met by E3, joining E2
// to E4. Without E4 the wedge cuts off E2, left with E3 and E1 against
// White's wall. With White F2 already wedged in there is no such block.
TEST(PatEdgeBlocks, KnightsMoveBlockOfTheSlide)
{
  struct case_ {
    const char *what;
    const char *fourth_line;
    int accepted;
  };
  const case_ cases[] = {
      {"E4 backs the block", ". . . . X . X . .", 1},
      {"nothing above the block", ". . . . . . X . .", 0},
  };
  for (const case_ &c : cases) {
    setup(board_over({c.fourth_line, "O O O O . . X . .", ". O . O . . . . .",
                      ". O . O . . . . ."}));
    EXPECT_EQ(answer_of("EB109", "E2", c.what, BLACK), c.accepted) << c.what;
  }
  setup(board_over({". . . . X . X . .", "O O O O . . X . .", ". O . O . O . . .",
                    ". O . O . . . . ."}));
  EXPECT_FALSE(matches("EB109", "E2", BLACK));
}

// ---- Extensions, jumps and reductions along the side

TEST(PatEdgeExtensions, ExtensionsOnlyIntoOpenGround)
{
  const char *const white_wall = "O O O O O O O O O";
  struct case_ {
    const char *what;
    const char *name;
    std::vector<const char *> rows;
    const char *move;
    int accepted;
  };
  const case_ cases[] = {
      // White C3 and Black G3 on the third line: E3 is the middle of the gap.
      {"middle point of an open gap", "EB401",
       {empty_row, empty_row, empty_row, empty_row, empty_row, empty_row, ". . O . . . X . .",
        empty_row, empty_row},
       "E3", 1},
      // With Black's wall D5-J5 over the gap the lower side is Black's area, and
      // the middle point is no longer a boundary White can take.
      {"the gap lies in Black's area", "EB401",
       {empty_row, empty_row, empty_row, empty_row, ". . . X X X X X X", empty_row,
        ". . O . . . X . .", empty_row, empty_row},
       "E3", 0},
      // White B4-B3 extends three points to F3; Black's F6 and J3 leave the
      // side open.
      {"three-point extension from a wall", "EB405",
       {empty_row, empty_row, empty_row, ". . . . . X . . .", empty_row, ". O . . . . . . .",
        ". O . . . . . . X", empty_row, empty_row},
       "F3", 1},
      // Under White's own wall across the seventh line the side is White's
      // already.
      {"the side is White's already", "EB405",
       {empty_row, empty_row, white_wall, empty_row, empty_row, ". O . . . . . . .",
        ". O . . . . . . X", empty_row, empty_row},
       "F3", 0},
  };
  for (const case_ &c : cases) {
    setup(c.rows);
    EXPECT_EQ(answer_of(c.name, c.move, c.what), c.accepted) << c.what;
  }
}

// White D3 capped by Black D4 and approached by Black B3: the jump to F3
// is a strategic defence of D3. With Black at F4 over the jump the point
// would be pressed at once, and the shape does not match.
TEST(PatEdgeExtensions, JumpAwayFromCapAndApproach)
{
  setup(board_over({". . . X . . . . .", ". X . O . . . . .", empty_row, empty_row}));
  run_real_callback("ES2");
  EXPECT_TRUE(has_move_reason(at("F3"), REASON_STRATEGIC_DEFEND, -1));
  setup(board_over({". . . X . X . . .", ". X . O . . . . .", empty_row, empty_row}));
  EXPECT_FALSE(matches("ES2", "F3"));
}

// White's living corner group A3-D3, B2, D2, B1, D1 (eyes at A1-A2 and
// C1-C2) against Black's G3-G4: the monkey jump to G1 joins back along the
// first line; against Black G2 on the second line the slide is the small
// knight's move to F1. The same moves from a lone D2 stone are refused: the
// stone is weak.
TEST(PatEdgeExtensions, FirstLineJumpsFromAStrongStone)
{
  struct case_ {
    const char *what;
    const char *name;
    bool corner_group;
    const char *second_line;  // beside White's D2
    const char *move;
    int accepted;
  };
  const case_ cases[] = {
      {"monkey jump from the corner group", "EB501", true, ". O . O . . . . .", "G1", 1},
      {"monkey jump from a lone stone", "EB501", false, ". . . O . . . . .", "G1", 0},
      {"small slide from the corner group", "EB502", true, ". O . O . . X . .", "F1", 1},
      {"small slide from a lone stone", "EB502", false, ". . . O . . X . .", "F1", 0},
  };
  for (const case_ &c : cases) {
    setup(board_over({". . . . . . X . .", c.corner_group ? "O O O O . . X . ." : ". . . . . . X . .",
                      c.second_line, c.corner_group ? ". O . O . . . . ." : empty_row}));
    EXPECT_EQ(answer_of(c.name, c.move, c.what), c.accepted) << c.what;
  }
}

// White's living group on the left edge reaching C4 faces Black G3. Where
// the fourth line beyond G3 is Black's moyo, the shoulder hit at F4 keeps
// Black low; where White H6 already contests that side it reduces nothing
// and is refused.
TEST(PatEdgeExtensions, FourthLineShoulderHitOnlyAgainstAMoyo)
{
  struct case_ {
    const char *what;
    const char *seventh_line, *sixth_line;
    int accepted;
  };
  const case_ cases[] = {
      {"Black's moyo on the right", ". . . . . X . . .", ". . . . . . . X .", 1},
      {"White's H6 already contests the right side", empty_row, ". . . . . . . O .", 0},
  };
  for (const case_ &c : cases) {
    setup({empty_row, empty_row, c.seventh_line, c.sixth_line, "O O . . . . . . .",
           ". O O . . . . . .", ". O . . . . X . .", ". O . . . . . . .", ". O . . . . . . ."});
    EXPECT_EQ(answer_of("EB701", "F4", c.what), c.accepted) << c.what;
  }
}

}  // namespace
