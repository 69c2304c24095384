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

const char *const empty_row = ". . . . . . . . .";

// A 9x9 board empty but for lines 6 to 3 (rows given top down).
std::vector<const char *> middle_lines(const char *sixth, const char *fifth, const char *fourth,
                                       const char *third)
{
  return {empty_row, empty_row, empty_row, sixth, fifth, fourth, third, empty_row, empty_row};
}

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
// - CC10: White E6 over the gap of Black's jump D5-F5; with White C5, D6, F6
//   and G5 the wedge at E5 ataris both Black stones. Without G5, Black saves
//   D5 at D4 and F5 still has two liberties.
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
      {"wedge ataris both", "CC10",
       middle_lines(". . . O O O . . .", ". . O X . X O . .", empty_row, empty_row), "E5", 1,
       REASON_CUT},
      {"wedge, one side escapes", "CC10",
       middle_lines(". . . O O O . . .", ". . O X . X . . .", empty_row, empty_row), "E5", 0,
       REASON_CUT},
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
// E5. The hanging connections at E6 and F5 make Black's cut a stone in atari;
// with Black F6, G5 and F4 around F5, White's capture there is a ko, so the
// hanging connection does not hold.
TEST(PatConnectCut, HangingConnectionOfTheHanesCuttingPoint)
{
  check_reading_cases({
      {"hanging connection above", "Conn105",
       middle_lines(empty_row, ". . . O . . . . .", ". . . X O . . . .", empty_row), "E6", 1,
       REASON_CONNECT},
      {"hanging connection beside", "Conn105",
       middle_lines(empty_row, ". . . O . . . . .", ". . . X O . . . .", empty_row), "F5", 1,
       REASON_CONNECT},
      {"hanging connection, capture is a ko", "Conn105",
       middle_lines(". . . . . X . . .", ". . . O . . X . .", ". . . X O X . . .", empty_row),
       "E6", 0, REASON_CONNECT},
  });
  // With the other hanging point held by Black the shape is not there.
  shape_matching::setup_shape_position(
      middle_lines(empty_row, ". . . O . X . . .", ". . . X O . . . .", empty_row));
  EXPECT_FALSE(matches_at("Conn105", "E6"));
}

// Connections with no constraint: the gap of White's jump D5-F5 with Black
// on both sides (Conn201), and White's tiger's mouth D5-E4-F5 that Black E6
// peeps into (Conn301). The callback finds the cut they prevent; without the
// Black stone below, neither shape is there.
TEST(PatConnectCut, ConnectionsThatNeedNoReading)
{
  struct case_ {
    const char *what;
    const char *name;
    const char *fourth_line;
    bool matched;
  };
  const case_ cases[] = {
      {"jump pressed from both sides", "Conn201", ". . . . X . . . .", true},
      {"jump peeped from one side", "Conn201", empty_row, false},
      {"peep into the tiger's mouth", "Conn301", ". . . . O . . . .", true},
      {"peep at a plain jump", "Conn301", empty_row, false},
  };
  for (const case_ &c : cases) {
    shape_matching::setup_shape_position(
        middle_lines(". . . . X . . . .", ". . . O . O . . .", c.fourth_line, empty_row));
    EXPECT_EQ(matches_at(c.name, "E5"), c.matched) << c.what;
    reset_move_reasons();
    shape_matching::run_real_callback(&pat, c.name, WHITE);
    EXPECT_EQ(has_move_reason(at("E5"), REASON_CONNECT, -1), c.matched ? 1 : 0) << c.what;
  }
  // Without the peep the tiger's mouth needs nothing.
  shape_matching::setup_shape_position(
      middle_lines(empty_row, ". . . O . O . . .", ". . . . O . . . .", empty_row));
  EXPECT_FALSE(matches_at("Conn301", "E5"));
}

// One-point jumps on the second and third lines with a stone of the other
// colour under the gap, and the third-line diagonal (rows: the third line,
// the second, the first):
// - EC5: Black D2 under White C3-E3 pushes up at D3 with four liberties;
//   with White C2 and E2 beside it the push is caught.
// - EC6: Black D1 under White C2-E2 pushes up at D2; on the open edge the
//   push is caught, with Black D3 above it lives.
// - EC8, EC9: the same two shapes with White pushing up through Black's jump.
// - EC7: Black's hane E2 under White E3 beside Black D3; White's crosscut
//   at D2 is caught against the edge unless White C2 backs it.
// - EC10: Black's cut at D2 between White D3 and E2 is caught against the
//   edge, unless Black C2 backs it.
// - EC11: Black D2, backed by D3, wedged between White C2 and E2; D1
//   connects under it, unless Black B2-B1 makes Black's cut at C1 safe (it
//   then ataris C2).
TEST(PatConnectCut, EdgeJumpsAndTheirPushes)
{
  check_reading_cases({
      {"third-line jump, push lives", "EC5",
       board_over({". . O . O . . . .", ". . . X . . . . .", empty_row}), "D3", 1,
       REASON_CONNECT},
      {"third-line jump, push caught", "EC5",
       board_over({". . O . O . . . .", ". . O X O . . . .", empty_row}), "D3", 0,
       REASON_CONNECT},
      {"second-line jump, push backed from above", "EC6",
       board_over({". . . X . . . . .", ". . O . O . . . .", ". . . X . . . . ."}), "D2", 1,
       REASON_CONNECT},
      {"second-line jump, push caught", "EC6",
       board_over({empty_row, ". . O . O . . . .", ". . . X . . . . ."}), "D2", 0,
       REASON_CONNECT},
      {"cut of the second-line jump, backed from above", "EC8",
       board_over({". . . O . . . . .", ". . X . X . . . .", ". . . O . . . . ."}), "D2", 1,
       REASON_CUT},
      {"cut of the second-line jump, caught", "EC8",
       board_over({empty_row, ". . X . X . . . .", ". . . O . . . . ."}), "D2", 0, REASON_CUT},
      {"cut of the third-line jump", "EC9",
       board_over({". . X . X . . . .", ". . . O . . . . .", empty_row}), "D3", 1, REASON_CUT},
      {"cut of the third-line jump, caught", "EC9",
       board_over({". . X . X . . . .", ". . X O X . . . .", empty_row}), "D3", 0, REASON_CUT},
      {"crosscut behind the hane, backed", "EC7",
       board_over({". . . X O . . . .", ". . O . X . . . .", empty_row}), "D2", 1, REASON_CUT},
      {"crosscut behind the hane, caught", "EC7",
       board_over({". . . X O . . . .", ". . . . X . . . .", empty_row}), "D2", 0, REASON_CUT},
      {"third-line diagonal, cut backed", "EC10",
       board_over({". . . O X . . . .", ". . X . O . . . .", empty_row}), "D2", 1,
       REASON_CONNECT},
      {"third-line diagonal, cut caught", "EC10",
       board_over({". . . O X . . . .", ". . . . O . . . .", empty_row}), "D2", 0,
       REASON_CONNECT},
      {"under the backed wedge", "EC11",
       board_over({". . . X . . . . .", ". . O X O . . . .", empty_row}), "D1", 1,
       REASON_CONNECT},
      {"under the wedge, Black B2-B1 backs the cut at C1", "EC11",
       board_over({". . . X . . . . .", ". X O X O . . . .", ". X . . . . . . ."}), "D1", 0,
       REASON_CONNECT},
  });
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
