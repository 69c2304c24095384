// The main move patterns that connect and cut, in the open and at the edge:
// what each constraint answers on a position, with the near miss where it
// refuses, and the connect or cut reason the shape callback then adds.
// White is the colour to move ('O' of the patterns).
#include <gtest/gtest.h>

#include <vector>

#include "engine/analysis/dragon.h"
#include "engine/genmove/move_reasons.h"
#include "patterns/pat.h"
#include "tests/patterns/shape_match_fixture.h"

namespace {

using shape_matching::board_over;
using shape_matching::middle_lines;

const char *const empty_row = ". . . . . . . . .";

struct reading_case {
  const char *what;
  const char *name;
  std::vector<const char *> rows;
  const char *move;
  int answer;        // the constraint's
  int reason_type;   // the reason an accepted match gives, none for a refused one
};

// The constraint's answer, then the reason from the shape callback itself.
void check_reading_cases(const std::vector<reading_case> &cases)
{
  for (const reading_case &c : cases) {
    shape_matching::setup_shape_position(c.rows);
    EXPECT_EQ(shape_matching::single_answer_at(&pat, c.name, at(c.move), WHITE, c.what),
              c.answer)
        << c.what;
    reset_move_reasons();
    shape_matching::run_real_callback(&pat, c.name, WHITE);
    EXPECT_EQ(has_move_reason(at(c.move), c.reason_type, -1), c.answer) << c.what;
  }
}

bool matches_at(const char *name, const char *move)
{
  return !shape_matching::matches_of(&pat, name, at(move), WHITE).empty();
}

// Cuts in the open, each with the cutting stones' fate deciding:
// - CC6: Black's knight's move D5-F4 after White's push at E4; the cut at E5
//   leaves White E4-E5 four liberties. With Black F5, E3 and D3 around, the
//   two stones keep only D4 and E6 and Black E6 catches them.
// - Cut302: White E5 peeps at Black's jump D6-D4 and Black did not connect;
//   D5 cuts with four liberties. With E5 in atari the cut is refused.
TEST(PatConnectCut, CutsInTheOpen)
{
  check_reading_cases({
      {"knight's move cut", "CC6",
       middle_lines(empty_row, ". . . X . . . . .", ". . . . O X . . .", empty_row), "E5", 1,
       REASON_CUT},
      {"knight's move cut, cutting stones caught", "CC6",
       middle_lines(empty_row, ". . . X . X . . .", ". . . . O X . . .", ". . . X X . . . ."),
       "E5", 0, REASON_CUT},
      {"cut after the peep", "Cut302",
       middle_lines(". . . X . . . . .", ". . . . O . . . .", ". . . X . . . . .", empty_row),
       "D5", 1, REASON_CUT},
      {"cut after the peep, peeping stone in atari", "Cut302",
       middle_lines(". . . X X . . . .", ". . . . O X . . .", ". . . X X . . . .", empty_row),
       "D5", 0, REASON_CUT},
  });
  // Black C5 beside the gap: the jump is not split by D5 alone.
  shape_matching::setup_shape_position(
      middle_lines(". . . X . . . . .", ". . X . O . . . .", ". . . X . . . . .", empty_row));
  EXPECT_FALSE(matches_at("Cut302", "D5"));
}

// Black's hane at D4 against White's diagonal D5-E4 leaves the cutting point
// E5. The hanging connections at E6 and F5 make Black's cut a stone in atari.
// With White F6 and G5 the cut is caught already (White E6 ataris, and F5
// leads to F4), so there is nothing to mend; with Black F6, G5 and F4
// around F5, White's capture there is a ko, so the hanging connection does
// not hold.
TEST(PatConnectCut, HangingConnectionOfTheHanesCuttingPoint)
{
  check_reading_cases({
      {"hanging connection above", "Conn105",
       middle_lines(empty_row, ". . . O . . . . .", ". . . X O . . . .", empty_row), "E6", 1,
       REASON_CONNECT},
      {"hanging connection beside", "Conn105",
       middle_lines(empty_row, ". . . O . . . . .", ". . . X O . . . .", empty_row), "F5", 1,
       REASON_CONNECT},
      {"hanging connection, Black's cut is caught", "Conn105",
       middle_lines(". . . . . O . . .", ". . . O . . O . .", ". . . X O . . . .", empty_row),
       "E6", 0, REASON_CONNECT},
      {"hanging connection, capture is a ko", "Conn105",
       middle_lines(". . . . . X . . .", ". . . O . . X . .", ". . . X O X . . .", empty_row),
       "E6", 0, REASON_CONNECT},
  });
  // With the other hanging point held by Black the shape is not there.
  shape_matching::setup_shape_position(
      middle_lines(empty_row, ". . . O . X . . .", ". . . X O . . . .", empty_row));
  EXPECT_FALSE(matches_at("Conn105", "E6"));
}

// Black E5 pushes into White's knight's move D5-F4; White E4 blocks, and
// Black's crosscut at D4 then leaves D5 two liberties to run with. With
// Black C5, C6 and D7 around it, the crosscut ataris D5 and D6 leads only
// into atari, so the block does not hold.
TEST(PatConnectCut, BlockThePushIntoTheKnightsMove)
{
  struct case_ {
    const char *what;
    std::vector<const char *> rows;
    int answer;
  };
  const std::vector<case_> cases = {
      {"open board", middle_lines(empty_row, ". . . O X . . . .", ". . . . . O . . .", empty_row),
       1},
      {"D5 hemmed in",
       {empty_row, empty_row, ". . . X . . . . .", ". . X . . . . . .", ". . X O X . . . .",
        ". . . . . O . . .", empty_row, empty_row, empty_row},
       0},
  };
  for (const case_ &c : cases) {
    shape_matching::setup_shape_position(c.rows);
    EXPECT_EQ(shape_matching::single_answer_at(&pat, "Conn106", at("E4"), WHITE, c.what),
              c.answer)
        << c.what;
  }
}

// At the edge, where the free-standing shapes meet the lines next to it
// (rows: the third line, the second, the first):
// - Cut302 pushing up through Black's jump: White D2 under C3-E3 lives with
//   four liberties, but with Black C2 and E2 beside it the push is caught;
//   White D1 under C2-E2 is caught by Black D3 on the open edge, but with
//   White C3 and E3 above Black cannot play D3 and the push cuts.
// - Conn101 for White's second-line jump C2-E2 over Black D1: Black's push
//   at D2 is caught on the open edge, so there is nothing to connect; with
//   Black D3 above, the push lives and D2 connects.
TEST(PatConnectCut, PushesThroughJumpsAtTheEdge)
{
  check_reading_cases({
      {"push up through the third-line jump", "Cut302",
       board_over({". . X . X . . . .", ". . . O . . . . .", empty_row}), "D3", 1, REASON_CUT},
      {"push up through the third-line jump, caught", "Cut302",
       board_over({". . X . X . . . .", ". . X O X . . . .", empty_row}), "D3", 0, REASON_CUT},
      {"push up under stones of ours above", "Cut302",
       board_over({". . O . O . . . .", ". . X . X . . . .", ". . . O . . . . ."}), "D2", 1,
       REASON_CUT},
      {"push up on the open edge", "Cut302",
       board_over({empty_row, ". . X . X . . . .", ". . . O . . . . ."}), "D2", 0, REASON_CUT},
  });
  struct case_ {
    const char *what;
    const char *third_line;
    int reason;
  };
  const case_ cases[] = {
      {"second-line jump, push caught", empty_row, 0},
      {"second-line jump, push backed from above", ". . . X . . . . .", 1},
  };
  for (const case_ &c : cases) {
    shape_matching::setup_shape_position(
        board_over({c.third_line, ". . O . O . . . .", ". . . X . . . . ."}));
    ASSERT_TRUE(matches_at("Conn101", "D2")) << c.what;
    reset_move_reasons();
    shape_matching::run_real_callback(&pat, "Conn101", WHITE);
    EXPECT_EQ(has_move_reason(at("D2"), REASON_CONNECT, -1), c.reason) << c.what;
  }
}

// Black's diagonal D5-E4 with White E5 on its far point; White D4 crosscuts
// from beside White C4. Accepted while either White stone's group lives.
TEST(PatConnectCut, CrosscutBesideOwnStoneWantsALivingGroup)
{
  struct case_ {
    const char *what;
    int e5_status, c4_status;
    int answer;
  };
  const case_ cases[] = {
      {"both alive", ALIVE, ALIVE, 1},
      {"only C4 alive", CRITICAL, ALIVE, 1},
      {"only E5 alive", ALIVE, UNKNOWN, 1},
      {"neither alive", CRITICAL, UNKNOWN, 0},
  };
  for (const case_ &c : cases) {
    shape_matching::setup_shape_position(
        middle_lines(empty_row, ". . . X O . . . .", ". . O . X . . . .", empty_row));
    dragon[at("E5")].status = c.e5_status;
    dragon[at("C4")].status = c.c4_status;
    EXPECT_EQ(shape_matching::single_answer_at(&pat, "Cut303", at("D4"), WHITE, c.what),
              c.answer)
        << c.what;
  }
}

}  // namespace
