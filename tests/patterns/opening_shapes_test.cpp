// The opening shape database on 19x19 positions: where its corner and side
// shapes match, what their constraints accept and what their actions add.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/analysis/dragon.h"
#include "engine/genmove/move_reasons.h"
#include "patterns/matchpat.h"
#include "patterns/openingpat.h"
#include "tests/analysis/dragon_fixture.h"
#include "tests/analysis/influence_fixture.h"
#include "tests/patterns/match_fixture.h"
#include "tests/support/position_guard.h"

namespace {

struct opening_match {
  std::string name;
  int move;
  int transformation;
  int accepted;  // the constraint's answer, or 1 without one
};

std::vector<opening_match> found;

void collect(int anchor, int color, pattern *p, int t, void *)
{
  const int move = anchor + transformed_offset_table[p->move_index][t];
  const int accepted = (p->test_flags & 1) ? p->test(t, move, color, 0) : 1;
  found.push_back({p->name, move, t, accepted});
}

// The matches of name for White, the colour to move, with the position checked
// unchanged by the constraints.
std::vector<opening_match> matches_of(const char *name)
{
  const position_guard guard;
  found.clear();
  match_patterns(collect, WHITE, &openingpat, nullptr, nullptr);
  EXPECT_TRUE(guard.unchanged()) << name;
  std::vector<opening_match> out;
  for (const opening_match &m : found)
    if (m.name == name)
      out.push_back(m);
  return out;
}

// The moves of name's matches, in board order.
std::vector<int> moves_of(const char *name)
{
  std::vector<int> moves;
  for (const opening_match &m : matches_of(name))
    moves.push_back(m.move);
  std::sort(moves.begin(), moves.end());
  return moves;
}

std::vector<int> points(const std::vector<const char *> &names)
{
  std::vector<int> out;
  for (const char *n : names)
    out.push_back(at(n));
  std::sort(out.begin(), out.end());
  return out;
}

// A 19x19 diagram empty above the given lowest rows (the first line last);
// each row gives its leftmost points, the rest of it empty.
std::vector<std::string> board_over(const std::vector<std::string> &lowest)
{
  std::vector<std::string> rows(19 - lowest.size(), std::string(19, '.'));
  for (const std::string &r : lowest)
    rows.push_back(r + std::string(19 - r.size(), '.'));
  return rows;
}

std::vector<const char *> texts(const std::vector<std::string> &rows)
{
  std::vector<const char *> out;
  for (const std::string &r : rows)
    out.push_back(r.c_str());
  return out;
}

// Stones straight on the board for the plain matches: (row, col) from the top
// left, mapped by one of the board's eight symmetries.
struct stone {
  int i, j, color;
};
int mapped(int i, int j, int s)
{
  const int n = 18;
  int a = i, b = j;
  if (s & 4)
    std::swap(a, b);
  if (s & 1)
    a = n - a;
  if (s & 2)
    b = n - b;
  return pos_of(a, b);
}
void place(const std::vector<stone> &stones, int s)
{
  pattern_testing::empty_board(19);
  for (const stone &st : stones)
    board[mapped(st.i, st.j, s)] = static_cast<unsigned char>(st.color);
  pattern_testing::finish_position();
}

// Black 4-4 stone D4 and White K4 on the fourth line of the same side: White's
// knight's approach F3 works with K4; the approach from the other side, C6,
// stays the plain approach.
TEST(OpeningShapes, SupportedApproachUnderEverySymmetry)
{
  const std::vector<stone> stones = {{15, 3, BLACK}, {15, 9, WHITE}};
  for (int s = 0; s < 8; s++) {
    place(stones, s);
    std::vector<opening_match> f1 = matches_of("F1");
    ASSERT_EQ(f1.size(), 1u) << "symmetry " << s;
    EXPECT_EQ(f1[0].move, mapped(16, 5, s)) << "symmetry " << s;
    std::vector<int> f2 = moves_of("F2");
    EXPECT_EQ(f2, std::vector<int>{mapped(13, 2, s)}) << "symmetry " << s;
  }
  // One line higher the corner is no longer the corner pattern's.
  place({{14, 3, BLACK}, {14, 9, WHITE}}, 0);
  EXPECT_TRUE(matches_of("F1").empty());
}

// Corner stones alone in their corner: the approach or enclosure each pattern
// offers, and the near misses that show its limits.
TEST(OpeningShapes, ApproachesAndEnclosuresOfALoneCornerStone)
{
  struct corner_case {
    const char *what;
    std::vector<std::string> lowest;
    const char *pattern;
    std::vector<const char *> moves;
  } cases[] = {
      {"Black 4-4: both knight's approaches", {"...X", "....", "....", "...."}, "F2",
       {"F3", "C6"}},
      {"White 4-4: both knight's enclosures", {"...O", "....", "....", "...."}, "F3",
       {"F3", "C6"}},
      {"White 4-4 is no approach", {"...O", "....", "....", "...."}, "F2", {}},
      {"White 3-4: the small knight's enclosure", {"..O", "...", "...", "..."}, "F4", {"E3"}},
      {"Black 3-4: the small knight's approach", {"..X", "...", "...", "..."}, "F5", {"E3"}},
      {"Black 3-4 with Black's enclosure already on E3", {"..X", "....X", "...", "..."},
       "F5", {}},
      {"Black 3-4 with White already approaching at E4", {"..X.O", "...", "...", "..."}, "F5",
       {}},
      {"White 3-4: the one-space high enclosure", {"..O", "...", "...", "..."}, "F8", {"E4"}},
      {"Black 3-4: the high approach", {"..X", "...", "...", "..."}, "F9", {"E4"}},
      {"Black 3-4 already enclosed on E3: no high approach", {"..X", "....X", "...", "..."},
       "F9", {}},
      {"Black 4-4: both one-space high approaches", {"...X", "....", "....", "...."}, "F10",
       {"F4", "D6"}},
      {"Black 4-4 with a White stone in the far side", {"...X", "....", "........O", "...."},
       "F2", {"C6"}},
  };
  for (const corner_case &c : cases) {
    std::vector<std::string> rows = board_over(c.lowest);
    setup_influence_position(texts(rows));
    EXPECT_EQ(moves_of(c.pattern), points(c.moves)) << c.what;
  }
}

// The proverb's extensions from White's wall on K3: three spaces from two
// stones, four from three, away from Black's stones pressing the wall.
TEST(OpeningShapes, ExtensionsFromAWallGrowWithIt)
{
  struct wall_case {
    const char *what;
    std::vector<std::string> lowest;
    const char *pattern;
    std::vector<const char *> moves;
  } cases[] = {
      {"two stones on an open side", {"", ".........O", ".........O", "", ""}, "F401",
       {"F3", "O3"}},
      {"two stones pressed from the left", {"", "........XO", "........XO", "", ""}, "F401",
       {"O3"}},
      {"two stones, Black in the way on the right", {"", ".........O", ".........O.....X", "",
       ""}, "F401", {"F3"}},
      {"three stones", {".........O", ".........O", ".........O", "", ""}, "F402",
       {"E3", "P3"}},
      {"three stones are no two-stone wall", {".........O", ".........O", ".........O", "", ""},
       "F401", {}},
  };
  for (const wall_case &c : cases) {
    setup_influence_position(texts(board_over(c.lowest)));
    EXPECT_EQ(moves_of(c.pattern), points(c.moves)) << c.what;
  }
}

// White's third-line stone K3 between Black's corner stones extends two points
// either way, but not into a side that White's own Q4 and O6 already hold.
TEST(OpeningShapes, ThirdLineExtensionStaysOutOfOurOwnFramework)
{
  struct extension_case {
    const char *what;
    std::vector<std::string> lowest;
    std::vector<const char *> accepted;
    std::vector<const char *> matched;
  } cases[] = {
      {"between Black's corners", {"", "", "...X...........X", ".........O", "", ""},
       {"G3", "N3"}, {"G3", "N3"}},
      {"White's framework on the right",
       {".............O", "", "...X...........O", ".........O", "", ""}, {"G3"}, {"G3", "N3"}},
  };
  for (const extension_case &c : cases) {
    build_position(texts(board_over(c.lowest)));
    std::vector<int> accepted, matched;
    for (const opening_match &m : matches_of("F408")) {
      matched.push_back(m.move);
      if (m.accepted)
        accepted.push_back(m.move);
    }
    std::sort(accepted.begin(), accepted.end());
    std::sort(matched.begin(), matched.end());
    EXPECT_EQ(matched, points(c.matched)) << c.what;
    EXPECT_EQ(accepted, points(c.accepted)) << c.what;
  }
}

// Black's third-line stone K3 against White's wall L3-L4: White attacks it from
// the open side at H3 only with the wall standing and settled.
TEST(OpeningShapes, AttackFromTheOpenSideNeedsASettledWall)
{
  struct wall_case {
    const char *what;
    std::vector<std::string> lowest;
    float weakness;
    bool wall_dead;
    int accepted;
  } cases[] = {
      {"a settled wall", {"..........O", ".........XO", "", ""}, 0.2f, false, 1},
      {"a weak wall", {"..........O", ".........XO", "", ""}, 0.8f, false, 0},
      {"the wall's upper stone dead", {"..........O", ".........XO", "", ""}, 0.2f, true, 0},
      {"no stone above L3", {"", ".........XO", "", ""}, 0.2f, false, 0},
  };
  for (const wall_case &c : cases) {
    build_position(texts(board_over(c.lowest)));
    dragon2_record *saved = dragon2;
    const int saved_count = number_of_dragons;
    dragon2_record record{};
    record.weakness = c.weakness;
    dragon2 = &record;
    number_of_dragons = 1;
    dragon[at("L3")].id = 0;
    if (c.wall_dead)
      dragon[at("L4")].status = DEAD;
    std::vector<opening_match> m = matches_of("F604a");
    dragon2 = saved;
    number_of_dragons = saved_count;
    ASSERT_EQ(m.size(), 1u) << c.what;
    EXPECT_EQ(m[0].move, at("H3")) << c.what;
    EXPECT_EQ(m[0].accepted, c.accepted) << c.what;
  }
}

// Black invades at the 3-3 point under White's 4-4 stone D4: White's blocks and
// the answers of the standard sequence, one move at a time.
TEST(OpeningShapes, AnswersToTheThreeThreeInvasion)
{
  struct invasion_case {
    const char *what;
    std::vector<std::string> lowest;
    const char *pattern;
    std::vector<const char *> moves;
  } cases[] = {
      {"the invasion: block on either side", {"", "", "...O", "..X", "", ""}, "J1",
       {"D3", "C4"}},
      {"already blocked", {"", "", "...O", "..XO", "", ""}, "J1", {}},
      {"a Black stone nearby changes the fight", {"", "", "...O", "..X...X", "", ""}, "J1",
       {}},
      {"Black stood up at C4: hane at its head", {"", "", "..XO", "..XO", "", ""}, "J2",
       {"C5"}},
      {"Black's hane D2 under the wall: block at E2", {"", "..O", "..XO", "..XO", "...X", ""},
       "J3", {"E2"}},
  };
  for (const invasion_case &c : cases) {
    setup_influence_position(texts(board_over(c.lowest)));
    EXPECT_EQ(moves_of(c.pattern), points(c.moves)) << c.what;
  }
}

// White's stones C6 and E6 over Black's 4-4 stone D4: the joseki move F4.
TEST(OpeningShapes, JosekiMoveBesideTheFourFourStone)
{
  build_position(texts(board_over({"..O.O", "", "...X", "", "", ""})));
  EXPECT_EQ(moves_of("J25"), points({"F4"}));
  // A Black stone on the move's side takes the joseki away.
  build_position(texts(board_over({"..O.O", "", "...X...X", "", "", ""})));
  EXPECT_TRUE(moves_of("J25").empty());
}

// The corner fight: White's first-line move C1 marks C2 above it antisuji.
TEST(OpeningShapes, FirstLineMoveMarksThePointAboveItAntisuji)
{
  build_position(texts(board_over({"", ".X", ".OXX", ".OOX", "...OX", ""})));
  std::vector<opening_match> m = matches_of("J29");
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].move, at("C1"));
  reset_move_reasons();
  EXPECT_FALSE(has_antisuji_reason(at("C2")));
  for (int k = 0; k < openingpat_pattern_count; k++)
    if (strcmp(openingpat_table[k].name, "J29") == 0)
      openingpat_table[k].test(m[0].transformation, m[0].move, WHITE, 1);
  EXPECT_TRUE(has_antisuji_reason(at("C2")));
  EXPECT_FALSE(has_antisuji_reason(at("C1")));
}

// Black's third-line stones along the top against White's two stones: the
// move C17 is joseki while a Black stone lives further down the side.
TEST(OpeningShapes, TopSideJosekiWantsALiveStoneBelow)
{
  struct below_case {
    const char *what;
    const char *row13;
    bool dead;
    int accepted;
  } cases[] = {
      {"a Black stone on D13", "...X", false, 1},
      {"that stone dead", "...X", true, 0},
      {"nothing below", "", false, 0},
  };
  for (const below_case &c : cases) {
    std::vector<std::string> rows(19, std::string(19, '.'));
    rows[2] = "...XX.X............";
    rows[3] = "....OO.............";
    rows[4] = "..O................";
    rows[6] = std::string(c.row13) + std::string(19 - strlen(c.row13), '.');
    build_position(texts(rows));
    if (c.dead)
      dragon[at("D13")].status = DEAD;
    std::vector<opening_match> m = matches_of("J43");
    ASSERT_EQ(m.size(), 1u) << c.what;
    EXPECT_EQ(m[0].move, at("C17")) << c.what;
    EXPECT_EQ(m[0].accepted, c.accepted) << c.what;
  }
  // The action sends the moves at F14 and G14 to C17.
  reset_move_reasons();
  std::vector<opening_match> m = matches_of("J43");
  ASSERT_EQ(m.size(), 1u);
  for (int k = 0; k < openingpat_pattern_count; k++)
    if (strcmp(openingpat_table[k].name, "J43") == 0)
      openingpat_table[k].test(m[0].transformation, m[0].move, WHITE, 1);
  EXPECT_EQ(replacement_map[at("F14")], at("C17"));
  EXPECT_EQ(replacement_map[at("G14")], at("C17"));
}

// Black's second-line stone H2 under White's stones: the move K3 is worth
// playing only when H2 cannot be captured.
TEST(OpeningShapes, LessUrgentMoveOnlyBesideAnUncapturableStone)
{
  struct capture_case {
    const char *what;
    std::vector<std::string> lowest;
    int accepted;
  } cases[] = {
      // G2 joins H2 to G3: five liberties.
      {"H2 joined to G3", {".......O.....X", "......XO", "......XXO", ""}, 1},
      // H2 alone with G2 and H1 is caught along the edge.
      {"H2 alone", {".......O.....X", "......XO", ".......XO", ""}, 0},
  };
  for (const capture_case &c : cases) {
    build_position(texts(board_over(c.lowest)));
    std::vector<opening_match> m = matches_of("J44");
    ASSERT_EQ(m.size(), 1u) << c.what;
    EXPECT_EQ(m[0].move, at("K3")) << c.what;
    EXPECT_EQ(m[0].accepted, c.accepted) << c.what;
  }
}

}  // namespace
