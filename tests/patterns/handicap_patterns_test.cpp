// The handicap database on boards with the temporary corner stones: which
// placements match, what their stone-count tests accept and which further
// stones they place.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/genmove/handicap.h"
#include "patterns/handicappat.h"
#include "patterns/matchpat.h"
#include "tests/patterns/match_fixture.h"

namespace {

using pattern_testing::match;

// The free placement's stone counters for the life of the object.
class stone_counts {
 public:
  stone_counts(int total, int remaining)
  {
    total_handicap_stones = total;
    remaining_handicap_stones = remaining;
  }
  ~stone_counts() { total_handicap_stones = remaining_handicap_stones = -1; }
};

// An empty board of size n with Black's temporary stones on its corner points
// and the listed further Black stones, given as (row, col) from the top left.
void corner_board(int n, const std::vector<std::pair<int, int>> &stones = {})
{
  pattern_testing::empty_board(n);
  for (int pos : {pos_of(0, 0), pos_of(0, n - 1), pos_of(n - 1, 0), pos_of(n - 1, n - 1)})
    board[pos] = BLACK;
  for (auto [i, j] : stones)
    board[pos_of(i, j)] = BLACK;
  pattern_testing::finish_position();
}

pattern *pattern_named(const char *name)
{
  for (int k = 0; k < handicappat_pattern_count; k++)
    if (std::string(handicappat_table[k].name) == name)
      return &handicappat_table[k];
  return nullptr;
}

// The moves of name's matches for Black, sorted, duplicates kept.
std::vector<int> moves_of(const char *name)
{
  std::vector<int> moves;
  for (const match &m : pattern_testing::only(pattern_testing::matches_of(&handicappat, BLACK),
                                              name))
    moves.push_back(m.move);
  std::sort(moves.begin(), moves.end());
  return moves;
}

std::vector<int> sorted(std::vector<int> v)
{
  std::sort(v.begin(), v.end());
  return v;
}

std::vector<int> distinct_moves_of(const char *name)
{
  std::vector<int> moves = moves_of(name);
  moves.erase(std::unique(moves.begin(), moves.end()), moves.end());
  return moves;
}

// The four 4-4 points of an n x n board.
std::vector<int> star_corners(int n)
{
  return sorted({pos_of(3, 3), pos_of(3, n - 4), pos_of(n - 4, 3), pos_of(n - 4, n - 4)});
}

// The further stones ('!') of a match, sorted.
std::vector<int> further_stones(const match &m)
{
  const pattern *p = pattern_named(m.name.c_str());
  std::vector<int> out;
  for (int k = 0; k < p->patn_count; k++)
    if (p->patn[k].att == ATT_not)
      out.push_back(m.anchor + transformed_offset_table[p->patn[k].offset_index][m.transformation]);
  return sorted(out);
}

// The constraint's answer for a match.
int accepts(const match &m)
{
  const pattern *p = pattern_named(m.name.c_str());
  return (p->test_flags & 1) ? p->test(m.transformation, m.move, BLACK, 0) : 1;
}

TEST(HandicapPatterns, EmptyCornersOfferTheirFourFourAndThreeFourPoints)
{
  for (int n : {13, 19}) {
    corner_board(n);
    EXPECT_EQ(moves_of("H1"), star_corners(n)) << n;
    // The 3-4 points: two per corner.
    const int far = n - 1;
    std::vector<int> three_four;
    for (auto [ci, cj] : {std::pair{0, 0}, {0, far}, {far, 0}, {far, far}}) {
      const int di = ci == 0 ? 1 : -1, dj = cj == 0 ? 1 : -1;
      three_four.push_back(pos_of(ci + 2 * di, cj + 3 * dj));
      three_four.push_back(pos_of(ci + 3 * di, cj + 2 * dj));
    }
    EXPECT_EQ(moves_of("H3"), sorted(three_four)) << n;
  }
  // A stone already in the corner's 5x5 area keeps both away from that corner.
  corner_board(19, {{2, 1}});
  std::vector<int> others = star_corners(19);
  others.erase(std::find(others.begin(), others.end(), pos_of(3, 3)));
  EXPECT_EQ(moves_of("H1"), others);
}

TEST(HandicapPatterns, SideStarPointBesideAHeldCorner)
{
  struct side_case {
    const char *what;
    std::vector<std::pair<int, int>> stones;
    std::vector<int> moves;
  } cases[] = {
      // The 4-4 stone of the top left corner: both sides' star points.
      {"4-4 point", {{3, 3}}, {pos_of(3, 9), pos_of(9, 3)}},
      // A 3-4 stone low on the top side still faces both sides.
      {"3-4 point", {{2, 3}}, {pos_of(3, 9), pos_of(9, 3)}},
      // 5-3 is no corner stone of this pattern.
      {"stone off the corner points", {{4, 2}}, {}},
      // Each top corner offers the top side's star point.
      {"both top corners held", {{3, 3}, {3, 15}},
       {pos_of(3, 9), pos_of(3, 9), pos_of(9, 3), pos_of(9, 15)}},
  };
  for (const side_case &c : cases) {
    corner_board(19, c.stones);
    std::vector<int> accepted;
    for (const match &m : pattern_testing::only(pattern_testing::matches_of(&handicappat, BLACK),
                                                "H41"))
      if (accepts(m))
        accepted.push_back(m.move);
    EXPECT_EQ(sorted(accepted), sorted(c.moves)) << c.what;
  }
}

// The diamond of H7 around the 4-4 point; H40's side point beside a corner
// held on the third and fifth lines.
TEST(HandicapPatterns, DiamondAroundTheFourFourPointForAVeryLargeHandicap)
{
  corner_board(19);
  std::vector<match> diamond;
  for (const match &m : pattern_testing::only(pattern_testing::matches_of(&handicappat, BLACK),
                                              "H7"))
    if (m.anchor == pos_of(18, 0))
      diamond.push_back(m);
  // The shape is its own mirror image: it matches twice per corner, the move on
  // either side of the 4-4 point.
  ASSERT_FALSE(diamond.empty());
  for (const match &m : diamond) {
    std::vector<int> all = further_stones(m);
    all.push_back(m.move);
    EXPECT_EQ(sorted(all), sorted({pos_of(14, 3), pos_of(15, 2), pos_of(15, 4), pos_of(16, 3)}));
  }
  struct count_case {
    int remaining;
    int accepted;
  } cases[] = {{21, 1}, {20, 0}};
  for (const count_case &c : cases) {
    stone_counts counts(25, c.remaining);
    EXPECT_EQ(accepts(diamond[0]), c.accepted) << c.remaining;
  }

  // Stones on D3 and D5: the side point K4 ten lines out, on the side they face.
  corner_board(19, {{14, 3}, {16, 3}});
  std::vector<int> side;
  for (const match &m : pattern_testing::only(pattern_testing::matches_of(&handicappat, BLACK),
                                              "H40"))
    if (accepts(m))
      side.push_back(m.move);
  EXPECT_EQ(side, std::vector<int>{pos_of(15, 9)});
  // The third-line stone alone is not enough.
  corner_board(19, {{16, 3}});
  for (const match &m : pattern_testing::only(pattern_testing::matches_of(&handicappat, BLACK),
                                              "H40"))
    EXPECT_EQ(accepts(m), 0) << m.move;
}

// The centre after the eight star points, from each corner's quadrant.
TEST(HandicapPatterns, CentreOnceTheStarPointsAreHeld)
{
  const std::vector<std::pair<int, int>> star_points = {
      {3, 3}, {3, 15}, {15, 3}, {15, 15}, {3, 9}, {9, 3}, {9, 15}, {15, 9}};
  corner_board(19, star_points);
  EXPECT_EQ(moves_of("H60"), std::vector<int>(4, pos_of(9, 9)));
  // The quadrants overlap but for their corners: a stone on B3, low in the lower
  // left corner, keeps that corner's match away only.
  std::vector<std::pair<int, int>> more = star_points;
  more.push_back({16, 1});
  corner_board(19, more);
  std::vector<int> anchors;
  for (const match &m : pattern_testing::only(pattern_testing::matches_of(&handicappat, BLACK),
                                              "H60"))
    anchors.push_back(m.anchor);
  EXPECT_EQ(sorted(anchors), sorted({pos_of(0, 0), pos_of(0, 18), pos_of(18, 18)}));
  // The quadrant does not fit a 13x13 board.
  corner_board(13);
  EXPECT_TRUE(moves_of("H60").empty());
}

// Five stones at once only on a 19x19 board holding just the corner stones.
TEST(HandicapPatterns, CentreAndSideStarPointsOnAnOtherwiseEmptyBoard)
{
  corner_board(19);
  std::vector<match> whole = pattern_testing::only(pattern_testing::matches_of(&handicappat, BLACK),
                                                   "H70");
  ASSERT_FALSE(whole.empty());
  for (const match &m : whole) {
    EXPECT_EQ(m.move, pos_of(9, 9));
    EXPECT_EQ(further_stones(m),
              sorted({pos_of(3, 9), pos_of(9, 3), pos_of(9, 15), pos_of(15, 9)}));
  }
  struct count_case {
    int total;
    int accepted;
  } cases[] = {{5, 1}, {4, 0}};
  for (const count_case &c : cases) {
    stone_counts counts(c.total, c.total);
    EXPECT_EQ(accepts(whole[0]), c.accepted) << c.total;
  }
  // Any further stone, or a smaller board, and it is gone.
  corner_board(19, {{3, 3}});
  EXPECT_TRUE(moves_of("H70").empty());
  corner_board(17);
  EXPECT_TRUE(moves_of("H70").empty());
}

// The last resort beside a stone in the open, not beside one on the edge.
TEST(HandicapPatterns, NextToAStoneInTheOpen)
{
  const std::vector<int> around = {pos_of(8, 9), pos_of(9, 8), pos_of(9, 10), pos_of(10, 9)};
  corner_board(19, {{9, 9}});
  EXPECT_EQ(distinct_moves_of("H87"), around);
  // A stone on an 'o' corner of the diagram still lets it match, and it is in
  // the open too; a stone beside the move does not.
  corner_board(19, {{9, 9}, {7, 11}});
  std::vector<int> both = around;
  for (int pos : {pos_of(6, 11), pos_of(7, 10), pos_of(7, 12), pos_of(8, 11)})
    both.push_back(pos);
  EXPECT_EQ(distinct_moves_of("H87"), sorted(both));
  corner_board(19, {{9, 9}, {8, 11}});
  std::vector<int> moves = moves_of("H87");
  EXPECT_EQ(std::count(moves.begin(), moves.end(), pos_of(9, 10)), 0);
}

}  // namespace
