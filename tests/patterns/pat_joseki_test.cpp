// The main move database's joseki answers at the edge on positions: the
// extension and the solid connection of the attach-extend at the 4-4 point,
// shown on a 13x13 board in the lower left corner. White ('O') is the colour
// to move unless a case says otherwise.
#include <gtest/gtest.h>

#include <vector>

#include "engine/analysis/dragon.h"
#include "engine/analysis/worm.h"
#include "engine/genmove/move_reasons.h"
#include "engine/genmove/shapes.h"
#include "patterns/matchpat.h"
#include "patterns/pat.h"
#include "tests/analysis/influence_fixture.h"
#include "tests/patterns/shape_match_fixture.h"

namespace {

const char *const empty13 = ". . . . . . . . . . . . .";

// A 13x13 diagram empty but for its lowest lines, the first line last.
std::vector<const char *> board13_over(const std::vector<const char *> &lowest)
{
  std::vector<const char *> rows(13 - lowest.size(), empty13);
  rows.insert(rows.end(), lowest.begin(), lowest.end());
  return rows;
}

// Worms, influence and dragons up to the owl stage, as the shape callback
// reads them.
void setup(const std::vector<const char *> &rows)
{
  setup_influence_position(rows);
  make_worms();
  build_initial_influence();
  build_dragons(1);
  reset_move_reasons();
}

bool matches(const char *name, const char *move, int color)
{
  return !shape_matching::matches_of(&pat, name, at(move), color).empty();
}

struct match_case {
  const char *what;
  const char *name;
  std::vector<const char *> bottom;  // the lowest lines, the first line last
  const char *move;
  int color;
  bool matches;
};

// Black's 4-4 stone D4, White's approach F3; Black attached at F4 and White
// drew back at E3; Black's solid extension E4 is the shape of EJ2. Then
// White E3-F3 lie under Black's wall D4-E4-F4 and extend to J3 (EJ1).
TEST(PatJoseki, AttachExtendShapesMatchOnlyInTheirShape)
{
  const match_case cases[] = {
      {"White's extension under the wall", "EJ1",
       {". . . X X X . . . . . . .", ". . . . O O . . . . . . .", empty13, empty13}, "J3",
       WHITE, true},
      // Mirrored: the wall at H4-K4 over White H3-J3, the extension to E3.
      {"the mirror image", "EJ1",
       {". . . . . . . X X X . . .", ". . . . . . . O O . . . .", empty13, empty13}, "E3",
       WHITE, true},
      // Black's pincer at K4 stands over the extension point's neighbour: the
      // two-space extension would be pressed at once.
      {"Black already waits beside the extension", "EJ1",
       {". . . X X X . . . X . . .", ". . . . O O . . . . . . .", empty13, empty13}, "J3",
       WHITE, false},
      // One White stone under the wall is a different fight.
      {"a single stone under the wall", "EJ1",
       {". . . X X X . . . . . . .", ". . . . . O . . . . . . .", empty13, empty13}, "J3",
       WHITE, false},
      // For Black the wall is its own: nothing to extend from.
      {"the wall's owner does not extend", "EJ1",
       {". . . X X X . . . . . . .", ". . . . O O . . . . . . .", empty13, empty13}, "J3",
       BLACK, false},
      {"Black's solid extension", "EJ2",
       {". . . X . X . . . . . . .", ". . . . O O . . . . . . .", empty13, empty13}, "E4",
       BLACK, true},
      // White to move: E4 is White's wedge, not its connection.
      {"the wedge is not the connection", "EJ2",
       {". . . X . X . . . . . . .", ". . . . O O . . . . . . .", empty13, empty13}, "E4",
       WHITE, false},
      // With White's stone at D3 as well the corner side is closed: not the
      // drawn-back shape.
      {"White holds the corner side too", "EJ2",
       {". . . X . X . . . . . . .", ". . . O O O . . . . . . .", empty13, empty13}, "E4",
       BLACK, false},
      // Black's stones two points apart on the third line are no attach-extend.
      {"one line lower", "EJ2",
       {empty13, ". . . X . X . . . . . . .", ". . . . O O . . . . . . .", empty13}, "E3",
       BLACK, false},
  };
  for (const match_case &c : cases) {
    setup(board13_over(c.bottom));
    EXPECT_EQ(matches(c.name, c.move, c.color), c.matches) << c.what;
  }
}

// As standard joseki moves both get the territory and moyo reasons and the
// minimum value; the extension also defends the two stones under the wall.
TEST(PatJoseki, StandardMovesTakeTheJosekiValue)
{
  setup(board13_over(
      {". . . X X X . . . . . . .", ". . . . O O . . . . . . .", empty13, empty13}));
  shape_matching::run_real_callback(&pat, "EJ1", WHITE);
  EXPECT_FLOAT_EQ(move_candidates[at("J3")].min_value, 35.0f);
  EXPECT_TRUE(has_move_reason(at("J3"), REASON_EXPAND_TERRITORY, -1));
  EXPECT_TRUE(has_move_reason(at("J3"), REASON_STRATEGIC_DEFEND, -1));

  setup(board13_over(
      {". . . X . X . . . . . . .", ". . . . O O . . . . . . .", empty13, empty13}));
  shape_matching::run_real_callback(&pat, "EJ2", BLACK);
  EXPECT_FLOAT_EQ(move_candidates[at("E4")].min_value, 35.0f);
  EXPECT_TRUE(has_move_reason(at("E4"), REASON_EXPAND_TERRITORY, -1));
  EXPECT_FALSE(has_move_reason(at("E4"), REASON_STRATEGIC_DEFEND, -1));
}

}  // namespace
