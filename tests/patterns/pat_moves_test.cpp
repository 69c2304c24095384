// The main move patterns on positions: attack and defence, replacements,
// opening-phase minimum values, shape, connections and double threats. White
// is the colour to move ('O' of the patterns) unless a case says otherwise.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/analysis/dragon.h"
#include "engine/analysis/optics.h"
#include "engine/genmove/move_reasons.h"
#include "engine/genmove/shapes.h"
#include "patterns/matchpat.h"
#include "patterns/pat.h"
#include "tests/analysis/influence_fixture.h"
#include "tests/patterns/shape_match_fixture.h"

namespace {

// The matches of one pattern at one move.
std::vector<shape_matching::shape_match> matches_of(const char *name, int move, int color = WHITE)
{
  return shape_matching::matches_of(&pat, name, move, color);
}

// The constraint's answer of the one match of name at move; -1 when it
// matched other than once.
int single_answer(const char *name, const char *move, const char *what, int color = WHITE)
{
  return shape_matching::single_answer_at(&pat, name, at(move), color, what);
}

void setup(const std::vector<const char *> &rows)
{
  setup_influence_position(rows);
  make_worms();
  make_eye_domains(black_eyespace, white_eyespace, 0);
  reset_move_reasons();
}

// The shape callback itself, on the matches of one pattern only.
void run_real_callback(const char *name, int color = WHITE)
{
  shape_matching::run_real_callback(&pat, name, color);
}

const char *const empty_row = ". . . . . . . . .";

// ---- Opening phase: minimum values under global conditions

// White B5 and H5, six lines apart: the point between them while Black has
// no stone anywhere.
TEST(PatOpeningPhase, SplitBetweenOwnStonesOnlyWhileTheOpponentHasNone)
{
  struct case_ {
    const char *what;
    const char *corner_row;  // the first line
    float min_value;
  };
  const case_ cases[] = {
      {"no Black stone on the board", ". . . . . . . . .", 40.0f},
      {"one Black stone far away", "X . . . . . . . .", 0.0f},
  };
  for (const case_ &c : cases) {
    setup({empty_row, empty_row, empty_row, empty_row, ". O . . . . . O .", empty_row, empty_row,
           empty_row, c.corner_row});
    run_real_callback("HH1");
    EXPECT_FLOAT_EQ(move_candidates[at("E5")].min_value, c.min_value) << c.what;
  }
}

// Black C3 and G3 on the third line: the point between them is worth a little
// to White while White has nothing alive, never to Black.
TEST(PatOpeningPhase, ThirdLineMoveBetweenStonesForWhiteWithoutLivingGroups)
{
  struct case_ {
    const char *what;
    const char *upper_row;  // the seventh line
    bool white_stone_dead;
    int color;
    float min_value;
  };
  const case_ cases[] = {
      {"White has no stone", empty_row, false, WHITE, 5.0f},
      {"White's only stone is dead", ". . . . O . . . .", true, WHITE, 5.0f},
      {"White has a living stone", ". . . . O . . . .", false, WHITE, 0.0f},
  };
  for (const case_ &c : cases) {
    setup({empty_row, empty_row, c.upper_row, empty_row, empty_row, empty_row,
           ". . X . . . X . .", empty_row, empty_row});
    if (c.white_stone_dead)
      dragon[at("E7")].status = DEAD;
    run_real_callback("Th1", c.color);
    EXPECT_FLOAT_EQ(move_candidates[at("E3")].min_value, c.min_value) << c.what;
  }
  // With the colours swapped the shape matches for Black, who gets nothing
  // even with every White stone dead.
  setup({empty_row, empty_row, empty_row, empty_row, empty_row, empty_row,
         ". . O . . . O . .", empty_row, empty_row});
  for (const char *stone : {"C3", "G3"})
    dragon[at(stone)].status = DEAD;
  EXPECT_EQ(matches_of("Th1", at("E3"), BLACK).size(), 1u);
  run_real_callback("Th1", BLACK);
  EXPECT_FLOAT_EQ(move_candidates[at("E3")].min_value, 0.0f);
}

// ---- Replacements

// Patterns whose action has a move at another point played at the matched
// move, recorded only when the constraint accepts:
// - S3: Black's wall A3-E3, E2, E1 closes the corner and White's wall outside
//   leaves it only the five inner liberties; White C2 stands in for B1. White
//   A2 takes a liberty and leaves four.
// - RE1: White's eye space D5, E5, E4 with White C5 between Black C6 and C4;
//   with Black B5 C5 is in atari and only D5 saves it, so E5 becomes D5.
// - ED84: White B5-C5-C4 pressed against the left edge under Black's wall,
//   D3 below; the block at B3 stands in for A4 (no constraint).
TEST(PatReplacement, ReplacementOnlyWhenAccepted)
{
  struct case_ {
    const char *what;
    const char *name;
    std::vector<const char *> rows;
    const char *move, *replaced;
    int accepted;
  };
  const case_ cases[] = {
      {"wall with five liberties", "S3",
       {empty_row, empty_row, empty_row, empty_row, empty_row, "O O O O O O . . .",
        "X X X X X O . . .", ". . . . X O . . .", ". . . . X O . . ."},
       "C2", "B1", 1},
      {"wall with four liberties", "S3",
       {empty_row, empty_row, empty_row, empty_row, empty_row, "O O O O O O . . .",
        "X X X X X O . . .", "O . . . X O . . .", ". . . . X O . . ."},
       "C2", "B1", 0},
      {"C5 in atari", "RE1",
       {empty_row, empty_row, empty_row, ". . X O O . . . .", ". X O . . O . . .",
        ". . X O . O . . .", ". . . O O . . . .", empty_row, empty_row},
       "D5", "E5", 1},
      {"C5 with two liberties", "RE1",
       {empty_row, empty_row, empty_row, ". . X O O . . . .", ". . O . . O . . .",
        ". . X O . O . . .", ". . . O O . . . .", empty_row, empty_row},
       "D5", "E5", 0},
      {"low block on the left edge", "ED84",
       {empty_row, empty_row, empty_row, "X X X X . . . . .", "X O O X . . . . .",
        ". . O X . . . . .", ". . . O . . . . .", empty_row, empty_row},
       "B3", "A4", 1},
  };
  for (const case_ &c : cases) {
    setup(c.rows);
    EXPECT_EQ(single_answer(c.name, c.move, c.what), c.accepted) << c.what;
    EXPECT_EQ(replacement_map[at(c.replaced)], c.accepted ? at(c.move) : 0) << c.what;
  }
}

// ---- Shape

// Empty triangles and the dumpling: bad shape unless the move captures.
// Black B8 keeps the open board from being White's eye space.
TEST(PatShape, BadShapeUnlessItCaptures)
{
  struct case_ {
    const char *what;
    const char *name;
    const char *fifth_line, *fourth_line, *third_line;
    const char *move;
    int accepted;
  };
  const case_ cases[] = {
      {"empty triangle E4 beside D5-E5", "Shape1", ". . . O O . . . .", empty_row, empty_row,
       "E4", 1},
      // Black E3 under White D3, F3 and E2 is in atari: E4 takes it.
      {"the empty triangle captures", "Shape1", ". . . O O . . . .", empty_row,
       ". . . O X O . . .", "E4", 0},
      {"diagonal D5-E4 filled at D4", "Shape2", ". . . O . . . . .", ". . . . O . . . .",
       empty_row, "D4", 1},
      // Black D3 under White C3, E3, D2 is in atari: D4 takes it.
      {"the diagonal fill captures", "Shape2", ". . . O . . . . .", ". . . . O . . . .",
       ". . O X O . . . .", "D4", 0},
      {"dumpling D5-E5-D4 filled at E4", "Shape3", ". . . O O . . . .", ". . . O . . . . .",
       empty_row, "E4", 1},
      {"the dumpling captures", "Shape3", ". . . O O . . . .", ". . . O . . . . .",
       ". . . O X O . . .", "E4", 0},
  };
  for (const case_ &c : cases) {
    setup({empty_row, ". X . . . . . . .", empty_row, empty_row, c.fifth_line, c.fourth_line,
           c.third_line, ". . . O O . . . .", empty_row});
    EXPECT_EQ(single_answer(c.name, c.move, c.what), c.accepted) << c.what;
  }
  // With X on the other point the diagonal is threatened: connecting is no
  // plain fill.
  setup({empty_row, ". X . . . . . . .", empty_row, empty_row, ". . . O X . . . .",
         ". . . . O . . . .", empty_row, empty_row, empty_row});
  EXPECT_TRUE(matches_of("Shape2", at("D4")).empty());
}

// White C5-C4 beside Black D5-D4: the hane at D6 is the head of Black's two
// stones; with Black C6 in place there is no hane to play.
TEST(PatShape, HaneAtTheHeadOfTwoStones)
{
  setup({empty_row, empty_row, empty_row, empty_row, ". . O X . . . . .", ". . O X . . . . .",
         empty_row, empty_row, empty_row});
  run_real_callback("Shape4");
  EXPECT_FLOAT_EQ(move_candidates[at("D6")].maxpos_shape, 3.0f);

  setup({empty_row, empty_row, empty_row, ". . X . . . . . .", ". . O X . . . . .",
         ". . O X . . . . .", empty_row, empty_row, empty_row});
  EXPECT_TRUE(matches_of("Shape4", at("D6")).empty());
}

// Good shapes and what the callback records for them: the largest positive
// shape value at the move.
TEST(PatShape, GoodShapeValues)
{
  struct case_ {
    const char *what;
    const char *name;
    std::vector<const char *> rows;
    const char *move;
    float shape;
  };
  const case_ cases[] = {
      // Black D5 in atari inside White D6, C5, E5: D4 captures it.
      {"ponnuki", "Shape5",
       {empty_row, empty_row, empty_row, ". . . O . . . . .", ". . O X O . . . .", empty_row,
        empty_row, empty_row, empty_row},
       "D4", 5.0f},
      {"bamboo joint", "Shape6",
       {empty_row, empty_row, empty_row, ". . . O O . . . .", empty_row, ". . . O . . . . .",
        empty_row, empty_row, empty_row},
       "E4", 2.0f},
      // Black D5 in the gap: no joint to complete.
      {"bamboo joint with a stone in the gap", "Shape6",
       {empty_row, empty_row, empty_row, ". . . O O . . . .", ". . . X . . . . .",
        ". . . O . . . . .", empty_row, empty_row, empty_row},
       "E4", 0.0f},
  };
  for (const case_ &c : cases) {
    setup(c.rows);
    run_real_callback(c.name);
    EXPECT_FLOAT_EQ(move_candidates[at(c.move)].maxpos_shape, c.shape) << c.what;
  }
}

// ---- Connections and cuts

using shape_matching::middle_lines;

// Connections and cuts: the constraint's answer (1 for a pattern without
// one) and, for the patterns whose reasons the reader settles plainly, the
// reason the shape callback then adds. Each shape with its near miss:
// - Conn102: White D5 and F5; E4 below the gap leaves Black's wedge at E5 in
//   self-atari, unless Black E6 stands behind it.
// - Conn104: White D5 and E4 with Black on E5; Black's cut at D4 would atari
//   both with Black C5 and F4 beside them; without F4 White saves both.
// - Cut101: Black D5 and F5 over White D4 and F4; the cut at E5 is worth it
//   when White C5 leaves D5 only two liberties.
// - Conn101: Black peeps at E5 between White D6 and D4; D5 connects them,
//   unless they are already one string along the C column.
// - Conn103: Black wedges at D5, backed by C5, into White's bamboo joint
//   D6-E6 / D4-E4; E5 connects.
// - Cut201: Black's diagonal D5-E4 beside White D4; E5 crosscuts, but not
//   with Black C4 taking D4's liberty (it is then in atari).
TEST(PatConnection, ConnectionsAndCuts)
{
  struct case_ {
    const char *what;
    const char *name;
    std::vector<const char *> rows;
    const char *move;
    int answer;
    int reason_type;  // 0: not checked
  };
  const case_ cases[] = {
      {"hanging connection", "Conn102",
       middle_lines(empty_row, ". . . O . O . . .", empty_row, empty_row), "E4", 1, 0},
      {"hanging connection, wedge supported", "Conn102",
       middle_lines(". . . . X . . . .", ". . . O . O . . .", empty_row, empty_row), "E4", 0, 0},
      {"diagonal whose cut ataris both", "Conn104",
       middle_lines(empty_row, ". . X O X . . . .", ". . . . O X . . .", empty_row), "D4", 1,
       REASON_CONNECT},
      {"diagonal, E4 keeps two liberties", "Conn104",
       middle_lines(empty_row, ". . X O X . . . .", ". . . . O . . . .", empty_row), "D4", 0,
       REASON_CONNECT},
      {"cut with D5 on two liberties", "Cut101",
       middle_lines(empty_row, ". . O X . X . . .", ". . . O . O . . .", empty_row), "E5", 1, 0},
      {"cut with both on three liberties", "Cut101",
       middle_lines(empty_row, ". . . X . X . . .", ". . . O . O . . .", empty_row), "E5", 0, 0},
      {"peep", "Conn101",
       middle_lines(". . . O . . . . .", ". . . . X . . . .", ". . . O . . . . .", empty_row),
       "D5", 1, REASON_CONNECT},
      {"peep at stones already joined", "Conn101",
       middle_lines(". . O O . . . . .", ". . O . X . . . .", ". . O O . . . . .", empty_row),
       "D5", 0, REASON_CONNECT},
      {"wedge into the bamboo joint", "Conn103",
       middle_lines(". . . O O . . . .", ". . X X . . . . .", ". . . O O . . . .", empty_row),
       "E5", 1, REASON_CONNECT},
      {"crosscut", "Cut201",
       middle_lines(empty_row, ". . . X . . . . .", ". . . O X . . . .", empty_row), "E5", 1,
       REASON_CUT},
      {"crosscut with D4 in atari", "Cut201",
       middle_lines(empty_row, ". . . X . . . . .", ". . X O X . . . .", empty_row), "E5", 0,
       REASON_CUT},
  };
  for (const case_ &c : cases) {
    setup(c.rows);
    // Conn101 has no constraint: its near miss is the reason the callback
    // finds nothing to connect for.
    if (strcmp(c.name, "Conn101") != 0) {
      EXPECT_EQ(single_answer(c.name, c.move, c.what), c.answer) << c.what;
    }
    if (!c.reason_type)
      continue;
    reset_move_reasons();
    run_real_callback(c.name);
    EXPECT_EQ(has_move_reason(at(c.move), c.reason_type, -1), c.answer) << c.what;
  }
  // Without the wedge the joint needs nothing.
  setup(middle_lines(". . . O O . . . .", empty_row, ". . . O O . . . .", empty_row));
  EXPECT_TRUE(matches_of("Conn103", at("E5")).empty());
}

// ---- Sente and gote

// White E5 under Black E6 and F5 has two liberties, D5 and E4, and cannot be
// captured: Black's move at D5 would be sente against it, so White's move
// there is worth twice the string in reverse followup. With F5 open E5 has
// three liberties and the pattern refuses.
TEST(PatSente, ExtendingTheTwoLibertyStoneRemovesBlacksSente)
{
  struct case_ {
    const char *what;
    const char *fifth_line;
    int accepted;
  };
  const case_ cases[] = {
      {"two liberties", ". . . . O X . . .", 1},
      {"three liberties", ". . . . O . . . .", 0},
  };
  for (const case_ &c : cases) {
    setup(middle_lines(". . . . X . . . .", c.fifth_line, empty_row, empty_row));
    ASSERT_GT(worm[at("E5")].effective_size, 0.0f);
    EXPECT_EQ(single_answer("Sente13", "D5", c.what), c.accepted) << c.what;
    EXPECT_FLOAT_EQ(move_candidates[at("D5")].reverse_followup_value,
                    c.accepted ? 2 * worm[at("E5")].effective_size : 0.0f)
        << c.what;
  }
}

// ---- Double threats


// Double ataris and their answers, with the near miss where the string that
// keeps a liberty more escapes:
// - Black D5 and C4 diagonal around White D4, White E5 and C3 taking their
//   other liberties: White C5 ataris both (DD1; the action alone decides).
// - Black D5 and F5, a one-point jump, White C5, D6, G5, F6 beside them:
//   White E5 ataris both (DD3).
// - The same two shapes with the colours exchanged: Black's move there would
//   atari both White strings, so White's move defends both (DD2, DD4).
TEST(PatDoubleThreat, DoubleAtariAndItsAnswer)
{
  struct case_ {
    const char *what;
    const char *name;
    std::vector<const char *> rows;
    const char *move;
    int answer;  // the constraint's
    int reason_type;
    bool reason;
  };
  const case_ cases[] = {
      {"diagonal, both short of liberties", "DD1",
       middle_lines(empty_row, ". . . X O . . . .", ". . X O . . . . .", ". . O . . . . . ."),
       "C5", 1, REASON_ATTACK_EITHER, true},
      {"diagonal, D5 has room", "DD1",
       middle_lines(empty_row, ". . . X . . . . .", ". . X O . . . . .", ". . O . . . . . ."),
       "C5", 1, REASON_ATTACK_EITHER, false},
      {"jump, both on two liberties", "DD3",
       middle_lines(". . . O . O . . .", ". . O X . X O . .", empty_row, empty_row), "E5", 1,
       REASON_ATTACK_EITHER, true},
      {"jump, D5 on three liberties", "DD3",
       middle_lines(". . . . . O . . .", ". . O X . X O . .", empty_row, empty_row), "E5", 0,
       REASON_ATTACK_EITHER, false},
      {"own diagonal, both short of liberties", "DD2",
       middle_lines(empty_row, ". . . O X . . . .", ". . O X . . . . .", ". . X . . . . . ."),
       "C5", 1, REASON_DEFEND_BOTH, true},
      {"own diagonal, D5 has room", "DD2",
       middle_lines(empty_row, ". . . O . . . . .", ". . O X . . . . .", ". . X . . . . . ."),
       "C5", 0, REASON_DEFEND_BOTH, false},
      {"own jump, both on two liberties", "DD4",
       middle_lines(". . . X . X . . .", ". . X O . O X . .", empty_row, empty_row), "E5", 1,
       REASON_DEFEND_BOTH, true},
      {"own jump, D5 on three liberties", "DD4",
       middle_lines(". . . . . X . . .", ". . X O . O X . .", empty_row, empty_row), "E5", 0,
       REASON_DEFEND_BOTH, false},
  };
  for (const case_ &c : cases) {
    setup(c.rows);
    EXPECT_EQ(single_answer(c.name, c.move, c.what), c.answer) << c.what;
    EXPECT_EQ(has_move_reason(at(c.move), c.reason_type, -1), c.reason ? 1 : 0) << c.what;
  }
}

// ---- Large empty regions

// A lone White stone on the third line: the two-space extensions along the
// line in an empty area are marked not to be played; a Black stone in the box
// spoils the region on its side only.
TEST(PatLargeRegion, TwoSpaceExtensionFromALoneStoneIsAntisuji)
{
  setup({empty_row, empty_row, empty_row, empty_row, empty_row, empty_row, ". . . . O . . . .",
         empty_row, empty_row});
  EXPECT_EQ(single_answer("Temp7a", "C3", "left"), 1);
  EXPECT_EQ(single_answer("Temp7a", "G3", "right"), 1);
  EXPECT_TRUE(has_antisuji_reason(at("C3")));
  EXPECT_TRUE(has_antisuji_reason(at("G3")));

  setup({empty_row, empty_row, empty_row, empty_row, empty_row, ". X . . . . . . .",
         ". . . . O . . . .", empty_row, empty_row});
  EXPECT_TRUE(matches_of("Temp7a", at("C3")).empty());
  EXPECT_EQ(matches_of("Temp7a", at("G3")).size(), 1u);
  EXPECT_FALSE(has_antisuji_reason(at("C3")));
}

}  // namespace
