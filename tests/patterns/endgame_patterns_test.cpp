// The endgame database on positions: which patterns match, what their
// constraints accept and what their actions add.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/analysis/dragon.h"
#include "engine/analysis/optics.h"
#include "engine/genmove/shapes.h"
#include "engine/genmove/move_reasons.h"
#include "patterns/endpat.h"
#include "patterns/matchpat.h"
#include "tests/analysis/dragon_fixture.h"
#include "tests/analysis/influence_fixture.h"
#include "tests/patterns/shape_match_fixture.h"
#include "tests/support/position_guard.h"

namespace {

using endgame_match = shape_matching::shape_match;
using shape_matching::board_over;

// The matches of one pattern at one move, for color.
std::vector<endgame_match> matches_of(const char *name, int move, int color)
{
  return shape_matching::matches_of(&endpat, name, move, color);
}

// The constraint's answer of the one match of name at move for White, with the
// position checked unchanged after the match; -1 when it matched other than once.
int single_match_answer(const char *name, int move, const char *what)
{
  return shape_matching::single_answer_at(&endpat, name, move, WHITE, what);
}

void setup(const std::vector<const char *> &rows) { shape_matching::setup_shape_position(rows); }

// The margin fixtures: a 9x9 diagram of two edge lines, with White's eye spaces.
void setup_edge_with_eyespace(const char *second_line, const char *first_line)
{
  setup(board_over({second_line, first_line}));
  make_eye_domains(black_eyespace, white_eyespace, 0);
}

void run_real_callback(const char *name, int color)
{
  shape_matching::run_real_callback(&endpat, name, color);
}

// White B2-C2 in the corner with A3-B3 above it. Black C1 would capture it
// (Black B1 next, then A1); White C1 leaves Black B1 and A2 both self-atari.
const std::vector<const char *> corner_block = {
    ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
    ". . . . . . . . .", ". . . . . . . . .", "X X . . . . . . .",
    "O O X . . . . . .", ". O O X . . . . .", ". . . X . . . . ."};

TEST(EndgamePatterns, OwnStonesInADeadDragonStopTheMatch)
{
  setup(corner_block);
  EXPECT_EQ(matches_of("EE416", at("C1"), WHITE).size(), 1u);
  for (const char *stone : {"B2", "C2"})
    dragon[at(stone)].status = DEAD;
  EXPECT_TRUE(matches_of("EE416", at("C1"), WHITE).empty());
}

TEST(EndgamePatterns, ReverseFollowupOnlyWhenTheBlockIsNeeded)
{
  struct block_case {
    const char *what;
    std::vector<const char *> rows;
    int accepted;
  };
  std::vector<const char *> open_above = corner_block;
  // Without Black C3 White runs out at C3 after Black C1: nothing to save.
  open_above[6] = "O O . . . . . . .";
  const block_case cases[] = {
      {"Black C1 would capture", corner_block, 1},
      {"White escapes upwards anyway", open_above, 0},
  };
  for (const block_case &c : cases) {
    setup(c.rows);
    const int move = at("C1");
    EXPECT_EQ(single_match_answer("EE416", move, c.what), c.accepted) << c.what;
    EXPECT_FLOAT_EQ(move_candidates[move].reverse_followup_value,
                    c.accepted ? 2 * worm[at("B2")].effective_size : 0.0f)
        << c.what;
  }
}

TEST(EndgamePatterns, CornerConnectionWantsTheCornerStoneAlive)
{
  // White A2 and B1 around the corner point A1, Black B2 and C1.
  struct status_case {
    const char *what;
    int a2_status, b1_status;
    int accepted;
  };
  const status_case cases[] = {
      {"both alive", ALIVE, ALIVE, 1},
      {"A2 dead", DEAD, ALIVE, 0},
      {"only B1 dead", ALIVE, DEAD, 1},
  };
  for (const status_case &c : cases) {
    setup({". . . . .", ". . . . .", ". . . . .", "O X . . .", ". O X . ."});
    dragon[at("A2")].status = c.a2_status;
    dragon[at("B1")].status = c.b1_status;
    EXPECT_EQ(single_match_answer("EE407", at("A1"), c.what), c.accepted) << c.what;
  }
}

TEST(EndgamePatterns, FollowupOfReconnectingADeadStone)
{
  // White C5 . . F5 between Black E6 and E4: after White D5 Black can still
  // cut at E5, joining E6 and E4; White E5 next joins F5 to a safe line of four.
  struct reconnect_case {
    const char *what;
    int f5_status;
    int accepted;
  };
  const reconnect_case cases[] = {
      {"F5 counted dead", DEAD, 1},
      {"F5 alive needs no rescue", ALIVE, 0},
  };
  for (const reconnect_case &c : cases) {
    setup({". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
           ". . . . X . . . .", ". . O . . O . . .", ". . . . X . . . .",
           ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . ."});
    dragon[at("F5")].status = c.f5_status;
    const int move = at("D5");
    EXPECT_EQ(single_match_answer("CF3", move, c.what), c.accepted) << c.what;
    EXPECT_FLOAT_EQ(move_candidates[move].followup_value,
                    c.accepted ? 2 * worm[at("F5")].effective_size + 2 : 0.0f)
        << c.what;
  }
}

TEST(EndgamePatterns, FirstLineBlocksAndHanes)
{
  struct shape_case {
    const char *what;
    const char *name;
    std::vector<const char *> bottom;  // the lowest lines, the first line last
    const char *move;
    bool matches;
    bool black_matches = false;  // the point is a move for both sides
  };
  const shape_case cases[] = {
      // Black C2-C1 crawls along the edge under White D2: White blocks at D1.
      {"block the crawl", "EE2", {". . X O . . . . .", ". . X . . . . . ."}, "D1", true},
      {"nothing crawls yet", "EE2", {". . X O . . . . .", ". . . . . . . . ."}, "D1", false},
      // White D2 beside Black E2: the hane at E1 is safe, Black D1 would be self-atari.
      {"hane under the stone", "EE5", {". . . O X . . . .", ". . . . . . . . ."}, "E1", true},
      {"Black has descended", "EE5", {". . . O X . . . .", ". . . . . X . . ."}, "E1", false},
      // The same stones: White D1 stops Black's hane there.
      {"descend before the hane", "EE101", {". . . O X . . . .", ". . . . . . . . ."}, "D1", true},
      {"Black already under C2", "EE101", {". . . O X . . . .", ". . X . . . . . ."}, "D1", false},
      // White D2 with Black F1 two points along the first line: White D1.
      {"descend before the crawl", "EE102", {". . . O . . . . .", ". . . . . X . . ."}, "D1", true},
      {"Black already crawled to E1", "EE102", {". . . O . . . . .", ". . . . X . . . ."}, "D1", false},
      // White D1 under D2; Black E2 above E1: the hane at E1 along the edge.
      {"hane from the descent", "EE6", {". . . O X . . . .", ". . . O . . . . ."}, "E1", true},
      {"Black F1 waits beyond", "EE6", {". . . O X . . . .", ". . . O . X . . ."}, "E1", false},
      // Black D3 peeps at the gap D2 between White C2 and E2.
      {"mend the peeped gap", "EE4",
       {". . . X . . . . .", ". . O . O . . . .", ". . . . . . . . ."}, "D2", true},
      {"no peep yet", "EE4",
       {". . . . . . . . .", ". . O . O . . . .", ". . . . . . . . ."}, "D2", false},
      // White A2 on the 1-2 point, Black B1 on the 2-1 point: block at A1.
      {"block at the 1-1 point", "EE103", {"O . . . . . . . .", ". X . . . . . . ."}, "A1", true, true},
      {"Black holds B2 as well", "EE103", {"O X . . . . . . .", ". X . . . . . . ."}, "A1", false},
  };
  for (const shape_case &c : cases) {
    setup(board_over(c.bottom));
    EXPECT_EQ(!matches_of(c.name, at(c.move), WHITE).empty(), c.matches) << c.what;
    // Mostly White's moves only; the corner 1-1 point is both sides' block.
    EXPECT_EQ(!matches_of(c.name, at(c.move), BLACK).empty(), c.black_matches) << c.what;
  }
}

TEST(EndgamePatterns, FillingTheMarginOfOurEyeSpace)
{
  // White's edge group B1-E2 holds C1, D1 and E1; Black F2-F1 touches E1,
  // which is the margin Black could play on. Without Black there E1 is plain
  // eye space and needs no move.
  struct margin_case {
    const char *what;
    const char *second_line, *first_line;
    int accepted;
  };
  const margin_case cases[] = {
      {"Black touches the margin", ". O O O O X . . .", ". O . . . X . . .", 1},
      {"no Black stone beside it", ". O O O O . . . .", ". O . . . . . . .", 0},
  };
  for (const margin_case &c : cases) {
    setup_edge_with_eyespace(c.second_line, c.first_line);
    EXPECT_EQ(single_match_answer("EE1", at("E1"), c.what), c.accepted) << c.what;
  }
}

TEST(EndgamePatterns, ClosingTheGapOfAJump)
{
  // White D6 and D4 with the gap D5; Black C5 presses from the left.
  struct gap_case {
    const char *what;
    const char *middle_row;
    bool matches;
  };
  const gap_case cases[] = {
      {"Black presses at the gap", ". . X . . . . . .", true},
      {"nobody presses", ". . . . . . . . .", false},
      {"Black already inside", ". . X . . X . . .", false},
  };
  for (const gap_case &c : cases) {
    setup({". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
           ". . . O . . . . .", c.middle_row, ". . . O . . . . .",
           ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . ."});
    EXPECT_EQ(!matches_of("CE3", at("D5"), WHITE).empty(), c.matches) << c.what;
  }
}

TEST(EndgamePatterns, DeadOwnStonesGiveNoReasonThroughTheShapeCallback)
{
  struct status_case {
    const char *what;
    int status;
    bool reason;
  };
  const status_case cases[] = {
      {"the corner string lives", ALIVE, true},
      {"the corner string is dead", DEAD, false},
  };
  for (const status_case &c : cases) {
    setup(corner_block);
    for (const char *stone : {"B2", "C2"})
      dragon[at(stone)].status = c.status;
    run_real_callback("EE416", WHITE);
    const int move = at("C1");
    EXPECT_EQ(has_move_reason(move, REASON_EXPAND_TERRITORY, -1) != 0, c.reason) << c.what;
    EXPECT_EQ(move_candidates[move].reverse_followup_value > 0.0f, c.reason) << c.what;
  }
}

TEST(EndgamePatterns, MarginFillWithoutValuesStillExpandsTerritory)
{
  // EE1 has no value list: its territory class alone gives the reason.
  struct margin_case {
    const char *what;
    const char *second_line, *first_line;
    bool reason;
  };
  const margin_case cases[] = {
      {"Black touches the margin", ". O O O O X . . .", ". O . . . X . . .", true},
      {"no Black stone beside it", ". O O O O . . . .", ". O . . . . . . .", false},
  };
  for (const margin_case &c : cases) {
    setup_edge_with_eyespace(c.second_line, c.first_line);
    run_real_callback("EE1", WHITE);
    EXPECT_EQ(has_move_reason(at("E1"), REASON_EXPAND_TERRITORY, -1) != 0, c.reason) << c.what;
  }
}

TEST(EndgamePatterns, SecondLineWedgeTakesOverTheOuterPoint)
{
  // White E2 wedges between Black D2 and F2-G2 under White's wall C3-E3. If
  // Black answers at C2, C2-D2 has only C1 and D1 against White B2 and dies;
  // White C2 first would let Black connect at E2. So C2 counts as E2.
  struct wedge_case {
    const char *what;
    const char *second_line;
    int accepted;
  };
  const wedge_case cases[] = {
      {"White B2 closes the side", ". O . X . X X . .", 1},
      {"Black B2 gives room", ". X . X . X X . .", 0},
  };
  for (const wedge_case &c : cases) {
    setup(board_over({". . O O O . . . .", c.second_line, ". . . . . . . . ."}));
    const int move = at("E2");
    EXPECT_EQ(single_match_answer("EE601", move, c.what), c.accepted) << c.what;
    EXPECT_EQ(replacement_map[at("C2")], c.accepted ? move : 0) << c.what;
    // The same through the shape callback, which also checks E2 is safe.
    reset_move_reasons();
    run_real_callback("EE601", WHITE);
    EXPECT_EQ(replacement_map[at("C2")], c.accepted ? move : 0) << c.what;
  }
}

TEST(EndgamePatterns, DescentThatLinksTheUnderStones)
{
  // White C2-D2 under Black C3-D3, Black E2-E1 beside them. White D1 alone
  // leaves C2-D2-D1 with B2 and C1 only and Black B2 kills it; after White
  // B2 joins B3, D1 makes the string safe.
  // The pattern asks for a Black stone that is not dead on E2 or on E1; the
  // statuses are set point by point to show that each is read.
  struct descent_case {
    const char *what;
    int e2_status, e1_status;
    int accepted;
  };
  const descent_case cases[] = {
      {"Black E2 alive", ALIVE, ALIVE, 1},
      {"Black E2 already dead", DEAD, DEAD, 0},
      {"only E2 counted alive", ALIVE, DEAD, 1},
      {"only E1 counted alive", DEAD, ALIVE, 1},
  };
  for (const descent_case &c : cases) {
    setup(board_over({". O X X . . . . .", ". . O O X . . . .", ". . . . X . . . ."}));
    dragon[at("E2")].status = c.e2_status;
    dragon[at("E1")].status = c.e1_status;
    EXPECT_EQ(single_match_answer("EE2c", at("B2"), c.what), c.accepted) << c.what;
  }
}

TEST(EndgamePatterns, TakingTheEyePointOfAHalfEye)
{
  // Black's corner group has A1 and A3-B3 for eyes; C1 between B1 and D1 is
  // a half eye whose other diagonal D2 White can take from E2.
  // White D2 makes C1 false. With E2-E1 shut in by Black and no D3, a stone
  // on D2 would be captured, so C1 is no half eye and the stones are weak.
  struct half_eye_case {
    const char *what;
    const char *name;
    const char *row3, *row2, *row1;
    int accepted;  // -1: no match
  };
  const char *open_row3 = ". . X O . . . . .", *open_row2 = "X X X . O . . . .",
             *open_row1 = ". X . X O . . . .";
  const char *shut_row3 = ". . X . X . . . .", *shut_row2 = "X X X . O X . . .",
             *shut_row1 = ". X . X O X . . .";
  const half_eye_case cases[] = {
      {"beside E2", "EY1", open_row3, open_row2, open_row1, 1},
      {"E2-E1 shut in", "EY1", shut_row3, shut_row2, shut_row1, 0},
  };
  for (const half_eye_case &c : cases) {
    build_position({". . . . . . . . .", ". O . . . . O . .", ". . . . . . . . .",
                    ". . . . . . . . .", "O O O O . . . . .", "X X X O . . O . .", c.row3,
                    c.row2, c.row1});
    reset_move_reasons();
    // EY1 finds D2 from C2 and from D1, which both border the move.
    const position_guard guard;
    const std::vector<endgame_match> found = matches_of(c.name, at("D2"), WHITE);
    EXPECT_TRUE(guard.unchanged()) << c.what;
    EXPECT_EQ(found.empty(), c.accepted < 0) << c.what;
    for (const endgame_match &m : found)
      EXPECT_EQ(m.accepted, c.accepted) << c.what;
  }
}

TEST(EndgamePatterns, BlockingAtTheMarginOfOurEyeSpace)
{
  // White's edge group B1-E2 with E1 at the margin of its space; Black F1
  // beside E1 would push in. Black F2 alone does not touch the first line.
  struct block_case {
    const char *what;
    const char *second_line, *first_line;
    int accepted;  // -1: no match
  };
  const block_case cases[] = {
      {"Black F1 beside the margin", ". O O O O X . . .", ". O . . . X . . .", 1},
      {"Black only on F2", ". O O O O X . . .", ". O . . . . . . .", -1},
  };
  for (const block_case &c : cases) {
    setup_edge_with_eyespace(c.second_line, c.first_line);
    const position_guard guard;
    const std::vector<endgame_match> found = matches_of("EF101", at("E1"), WHITE);
    EXPECT_TRUE(guard.unchanged()) << c.what;
    ASSERT_EQ(found.size(), c.accepted < 0 ? 0u : 1u) << c.what;
    if (!found.empty()) {
      EXPECT_EQ(found[0].accepted, c.accepted) << c.what;
    }
  }
}

}  // namespace
