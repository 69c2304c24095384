// The corner variation tree and the whole-board opening tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match_fixture.h"
#include "patterns/testcorner.h"
#include "patterns/testdata/test_predicates.h"
#include "patterns/testfuseki.h"

namespace {

using namespace pattern_testing;

struct corner_match {
  int move, color;
  std::string name;
  int transformation;
  std::vector<int> stones;
};
std::vector<corner_match> corner_found;

void record_corner(int move, int color, corner_tree_pattern *p, int t, int *stones, int count)
{
  corner_found.push_back({move, color, p->name, t, std::vector<int>(stones, stones + count)});
}

std::vector<corner_match> corner_matches(int color)
{
  corner_found.clear();
  match_corner_patterns(record_corner, color, &testcorner);
  return corner_found;
}

// The point r rows and c columns from the corner of transformation t.
int corner_point(int t, int r, int c) { return point_from(corner_of(t), r, c, t); }

TEST(CornerTree, LeafFiresUnderEachTransformationOnEverySize)
{
  // C1: a stone of the first colour at 2,3 from the corner; the other colour answers at 4,2.
  for (int size = 5; size <= 19; size++)
    for (int t = 0; t < 8; t++) {
      empty_board(size);
      int stone = corner_point(t, 2, 3);
      board[stone] = BLACK;
      std::vector<corner_match> found = corner_matches(WHITE);
      bool seen = false;
      for (const corner_match &m : found)
        if (m.name == "C1" && m.transformation == t) {
          seen = true;
          EXPECT_EQ(m.move, corner_point(t, 4, 2));
          EXPECT_EQ(m.color, WHITE);
          EXPECT_EQ(m.stones, std::vector<int>{stone});
        }
      EXPECT_TRUE(seen) << "size " << size << " t " << t;
      if (size >= 9) {
        EXPECT_EQ(found.size(), 1u) << "size " << size << " t " << t;
        // The same colour to move as the stone: C1 wants the other colour.
        EXPECT_TRUE(corner_matches(BLACK).empty());
      }
    }
}

TEST(CornerTree, AnotherStoneInTheRectangleStopsTheLeaf)
{
  empty_board(19);
  board[pos_of(2, 3)] = BLACK;
  // (4, 3) is in C1's far rectangle (rows 0-4, columns 0-3) but not in the top node's.
  board[pos_of(4, 3)] = WHITE;
  EXPECT_TRUE(corner_matches(WHITE).empty());
  // A stone outside the rectangle changes nothing.
  board[pos_of(4, 3)] = EMPTY;
  board[pos_of(1, 6)] = WHITE;
  std::vector<corner_match> found = corner_matches(WHITE);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].name, "C1");
}

TEST(CornerTree, NodeWithALeafAndChildrenIsAStoneWhenTheLeafDoesNotFire)
{
  // A at 2,3 and B at 4,2 from the top-left corner: B's node carries C1's leaf and the
  // longer variations continue below it.
  empty_board(19);
  board[pos_of(2, 3)] = BLACK;
  board[pos_of(4, 2)] = WHITE;
  std::vector<corner_match> found = corner_matches(BLACK);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].name, "C2");
  EXPECT_EQ(found[0].move, pos_of(5, 3));
  EXPECT_EQ(found[0].stones, (std::vector<int>{pos_of(2, 3), pos_of(4, 2)}));
  EXPECT_TRUE(corner_matches(WHITE).empty());
  // One step further C2's node is passed as a stone and C5 fires below it.
  board[pos_of(5, 3)] = BLACK;
  found = corner_matches(WHITE);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].name, "C5");
  EXPECT_EQ(found[0].move, pos_of(5, 2));
  EXPECT_EQ(found[0].stones.size(), 3u);
}

TEST(CornerTree, FirstFourOnlyFiresOncePerCorner)
{
  // C3: a stone at 2,2, answer at 3,3; both orientations of a corner see the same shape.
  for (int size : {9, 19}) {
    empty_board(size);
    int last = size - 1;
    for (int corner : {pos_of(2, 2), pos_of(2, last - 2), pos_of(last - 2, last - 2),
                       pos_of(last - 2, 2)})
      board[corner] = WHITE;
    std::vector<corner_match> found = corner_matches(BLACK);
    std::vector<int> ts;
    for (const corner_match &m : found) {
      EXPECT_EQ(m.name, "C3");
      ts.push_back(m.transformation);
    }
    EXPECT_EQ(ts, (std::vector<int>{0, 1, 2, 3})) << "size " << size;
  }
}

TEST(CornerTree, LeafTestSeesTheMove)
{
  corner_tree_pattern *c4 = nullptr;
  for (int k = 0; k < 6; k++)
    if (std::string(testcorner_leaves[k].name) == "C4")
      c4 = &testcorner_leaves[k];
  ASSERT_NE(c4, nullptr);
  EXPECT_EQ(c4->test_flags, 1);
  EXPECT_EQ(c4->class_bits, 0x2u);
  EXPECT_EQ(c4->value_list[0].kind, PV_SHAPE);
  EXPECT_NE(c4->test(0, pos_of(3, 3), WHITE, 0), 0);
  EXPECT_EQ(c4->test(0, 0, WHITE, 0), 0);
  // Its label s names the B stone at 2,5, one row down and one column right of the
  // move 1,4: the test finds it from the move under every transformation.
  init_tables();
  empty_board(19);
  for (int t = 0; t < 8; t++) {
    int move = corner_point(t, 1, 4);
    int s = corner_point(t, 2, 5);
    std::fill(std::begin(test_marks), std::end(test_marks), 0);
    EXPECT_NE(c4->test(t, move, WHITE, 0), 0) << "t " << t;
    test_marks[s] = 1;
    EXPECT_EQ(c4->test(t, move, WHITE, 0), 0) << "t " << t;
  }
  std::fill(std::begin(test_marks), std::end(test_marks), 0);
  EXPECT_EQ(c4->far_corner_index, offset_index_of(3, 5));
  EXPECT_EQ(testcorner.top_count, 4);
  EXPECT_EQ(testcorner.width_limit, 14);
}

TEST(CornerTree, RectangleBeyondTheEdgeNeverFires)
{
  // C6: a stone at 1,1, its rectangle reaching column 6 from the corner.
  for (int size = 5; size <= 9; size++) {
    empty_board(size);
    board[pos_of(1, 1)] = BLACK;
    std::vector<int> ts;
    for (const corner_match &m : corner_matches(WHITE))
      if (m.name == "C6")
        ts.push_back(m.transformation);
    std::vector<int> expected;
    if (size >= 7)
      expected = {0, 6};
    EXPECT_EQ(ts, expected) << "size " << size;
  }
}

TEST(CornerTree, EmptyBoardStartsNoWalk)
{
  for (int size = 5; size <= 19; size++) {
    empty_board(size);
    EXPECT_TRUE(corner_matches(WHITE).empty());
  }
}

struct board_match {
  int move;
  std::string name;
  int transformation;
};
std::vector<board_match> board_found;

void record_board(int move, whole_board_pattern *p, int t)
{
  board_found.push_back({move, p->name, t});
}

std::vector<board_match> board_matches(int color, whole_board_pattern *table)
{
  finish_position();
  board_found.clear();
  match_whole_board_patterns(record_board, color, table);
  return board_found;
}

TEST(WholeBoard, EmptyBoardEntryMatchesUnderEveryTransformation)
{
  empty_board(9);
  std::vector<board_match> found = board_matches(BLACK, testfuseki_9);
  ASSERT_EQ(found.size(), 8u);
  for (int t = 0; t < 8; t++) {
    EXPECT_EQ(found[t].name, "Fuseki1");
    EXPECT_EQ(found[t].transformation, t);
    EXPECT_EQ(found[t].move, pos_of(4, 4));
  }
  // On 13 x 13 the move at 3,3 has four images, each reached twice.
  empty_board(13);
  found = board_matches(WHITE, testfuseki_13);
  ASSERT_EQ(found.size(), 8u);
  // Images of (-3, -3) from the centre under each t.
  const int images[8][2] = {{-3, -3}, {-3, 3}, {3, 3}, {3, -3}, {3, 3}, {3, -3}, {-3, -3}, {-3, 3}};
  for (int t = 0; t < 8; t++)
    EXPECT_EQ(found[t].move, pos_of(6 + images[t][0], 6 + images[t][1])) << "t " << t;
}

TEST(WholeBoard, StonesMustMatchColourAndCount)
{
  empty_board(9);
  int centre = pos_of(4, 4);
  // Fuseki2: the colour not to move at the centre.
  board[centre] = BLACK;
  std::vector<board_match> found = board_matches(WHITE, testfuseki_9);
  ASSERT_EQ(found.size(), 8u);
  for (const board_match &m : found)
    EXPECT_EQ(m.name, "Fuseki2");
  // (-2, 2) from the centre: t = 0 and t = 4 keep it; the move (2, 6) is its image.
  EXPECT_EQ(found[0].move, pos_of(2, 6));
  EXPECT_EQ(found[4].move, pos_of(2, 6));
  EXPECT_EQ(found[2].move, pos_of(6, 2));
  // With Black to move the centre stone is the wrong colour.
  EXPECT_TRUE(board_matches(BLACK, testfuseki_9).empty());
  // Fuseki3: a stone of the colour to move at (2, 6) as well; only t = 0 and t = 4 fit,
  // and both name (6, 2).
  board[pos_of(2, 6)] = WHITE;
  found = board_matches(WHITE, testfuseki_9);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].name, "Fuseki3");
  EXPECT_EQ(found[0].transformation, 0);
  EXPECT_EQ(found[1].transformation, 4);
  EXPECT_EQ(found[0].move, pos_of(6, 2));
  EXPECT_EQ(found[1].move, pos_of(6, 2));
}

}  // namespace
