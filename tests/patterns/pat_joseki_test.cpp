// The main move database's joseki answers at the edge on positions: the
// extension and the solid connection of the attach-extend at the 4-4 point,
// shown on a 13x13 board in the lower left corner. White ('O') is the colour
// to move unless a case says otherwise.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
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

// The diagram as the game position with its worms and no move reasons; the
// dragons stay one a string, which is all the joseki classes read.
void setup(const std::vector<const char *> &rows)
{
  shape_matching::setup_shape_position(rows);
}

// Puts a stone of kind ('X' or 'O') at point ("D4") of a 13x13 diagram.
void put(std::vector<std::string> &rows, const char *point, char kind)
{
  const char *const columns = "ABCDEFGHJKLMN";
  const int column = static_cast<int>(std::strchr(columns, point[0]) - columns);
  rows[13 - std::atoi(point + 1)][2 * column] = kind;
}

std::vector<const char *> as_diagram(const std::vector<std::string> &rows)
{
  std::vector<const char *> out;
  for (const std::string &row : rows)
    out.push_back(row.c_str());
  return out;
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

// White's 4-4 stone D4 invaded at C3 by Black: White blocks at D3 when its
// other stone stands along the lower side, at C4 when it stands along the
// left side, and the pattern says nothing when White has stones on both
// sides or on neither. The same move matches once at each block point, the
// two points being mirror images.
TEST(PatJoseki, BlockTheInvasionFromTheSideOfTheExtension)
{
  struct case_ {
    const char *what;
    const char *extension;  // White's other stones, or nullptr
    const char *second;
    int at_d3, at_c4;  // the constraint's answers at the two blocks
  };
  const case_ cases[] = {
      {"extension along the lower side", "J3", nullptr, 1, 0},
      {"fourth-line stone along the lower side", "G4", nullptr, 1, 0},
      {"extension along the left side", "C9", nullptr, 0, 1},
      {"stones on both sides", "J3", "C9", 0, 0},
      {"no other stone", nullptr, nullptr, 0, 0},
      // Beyond the side points: too far to decide the direction.
      {"stone far along the lower side", "M3", nullptr, 0, 0},
  };
  for (const case_ &c : cases) {
    // Black's 4-4 stone in the upper right, White's D4 and Black's C3.
    std::vector<std::string> rows(13, empty13);
    put(rows, "K10", 'X');
    put(rows, "D4", 'O');
    put(rows, "C3", 'X');
    for (const char *stone : {c.extension, c.second})
      if (stone)
        put(rows, stone, 'O');
    setup(as_diagram(rows));
    EXPECT_EQ(shape_matching::single_answer_at(&pat, "EJ3", at("D3"), WHITE, c.what), c.at_d3)
        << c.what;
    EXPECT_EQ(shape_matching::single_answer_at(&pat, "EJ3", at("C4"), WHITE, c.what), c.at_c4)
        << c.what;
  }
}

// A Black stone near the corner is no fresh invasion: the shape is left to
// the other patterns. With the block accepted it gets the joseki value and
// its shape bonus; the other block gets neither from this pattern.
TEST(PatJoseki, InvasionBlockNeedsAnOpenCorner)
{
  std::vector<const char *> lowest = {empty13, ". . . . . X . . . . . . .",
                                      ". . . O . . . . . . . . .",
                                      ". . X . . . . . O . . . .", empty13, empty13};
  setup(board13_over(lowest));
  EXPECT_TRUE(shape_matching::matches_of(&pat, "EJ3", at("D3"), WHITE).empty());

  lowest[1] = empty13;
  setup(board13_over(lowest));
  shape_matching::run_real_callback(&pat, "EJ3", WHITE);
  EXPECT_FLOAT_EQ(move_candidates[at("D3")].min_value, 35.0f);
  EXPECT_FLOAT_EQ(move_candidates[at("D3")].maxpos_shape, 3.0f);
  EXPECT_FLOAT_EQ(move_candidates[at("C4")].min_value, 0.0f);
}

}  // namespace
