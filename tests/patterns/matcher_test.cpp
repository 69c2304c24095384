// The plain and automaton scans on diagram fixtures: symmetries, edges, board
// sizes, colour codes, the class rule and the goal rule.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/board/options.h"
#include "match_fixture.h"
#include "patterns/testpat.h"
#include "patterns/testpat_dfa.h"

namespace {

using namespace pattern_testing;

// Every test runs once with the plain scan and once with the automaton.
struct BothScans : ::testing::TestWithParam<bool> {
  pattern_database *db() { return GetParam() ? &testpat_dfa : &testpat; }
  void SetUp() override { empty_board(19); }
};

INSTANTIATE_TEST_SUITE_P(Scans, BothScans, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "Automaton" : "Plain"; });

TEST_P(BothScans, EmptyBoardHasNoMatch)
{
  for (int size = 5; size <= 19; size++) {
    empty_board(size);
    EXPECT_TRUE(matches_of(db(), WHITE).empty());
    EXPECT_TRUE(matches_of(db(), 6).empty());
  }
}

TEST_P(BothScans, CutFoundUnderEachSymmetryOnEverySize)
{
  // Cut1 (anchor a, the X):  xXo
  //                          O*X
  //                          o.x
  // From the anchor: X at (-1, -1), O at (0, -2), move at (0, -1). No symmetry but the
  // identity maps these two stones onto themselves, so each placement gives one match.
  for (int size = 5; size <= 19; size++)
    for (int t = 0; t < 8; t++) {
      empty_board(size);
      int anchor = pos_of(size / 2, size / 2);
      board[anchor] = BLACK;
      board[point_from(anchor, -1, -1, t)] = BLACK;
      board[point_from(anchor, 0, -2, t)] = WHITE;
      std::vector<match> found = only(matches_of(db(), WHITE), "Cut1");
      ASSERT_EQ(found.size(), 1u) << "size " << size << " t " << t;
      EXPECT_EQ(found[0].anchor, anchor);
      EXPECT_EQ(found[0].transformation, t);
      EXPECT_EQ(found[0].color, WHITE);
      EXPECT_EQ(found[0].move, point_from(anchor, 0, -1, t));
      // The same stones for the other colour form no Cut1.
      EXPECT_TRUE(only(matches_of(db(), BLACK), "Cut1").empty());
      // An own stone on the 'x' point at (-1, -2) spoils it.
      board[point_from(anchor, -1, -2, t)] = WHITE;
      EXPECT_TRUE(only(matches_of(db(), WHITE), "Cut1").empty()) << "size " << size << " t " << t;
    }
}

TEST_P(BothScans, HalfTurnSymmetryTriesTransformationsTwoToFiveOnly)
{
  // Jump1:  O..   two stones on a diagonal; a half turn maps it onto itself.
  //         .*.
  //         ..O
  struct {
    int di, dj;                     // second stone from the first
    int anchor_i, anchor_j;         // the anchor of both matches, from the first stone
    int t1, t2;
  } cases[] = {
      {2, 2, 2, 2, 2, 4},    // the lower stone anchors, under the half turn and t = 4
      {2, -2, 2, -2, 3, 5},  // the other diagonal
  };
  for (const auto &c : cases) {
    empty_board(9);
    int first = pos_of(3, 4);
    board[first] = WHITE;
    board[first + 20 * c.di + c.dj] = WHITE;
    std::vector<match> found = only(matches_of(db(), WHITE), "Jump1");
    ASSERT_EQ(found.size(), 2u);
    int anchor = first + 20 * c.anchor_i + c.anchor_j;
    EXPECT_EQ(found[0].anchor, anchor);
    EXPECT_EQ(found[0].transformation, c.t1);
    EXPECT_EQ(found[1].anchor, anchor);
    EXPECT_EQ(found[1].transformation, c.t2);
    // Both name the point between the stones as the move.
    EXPECT_EQ(found[0].move, first + 10 * c.di + c.dj / 2);
    EXPECT_EQ(found[1].move, found[0].move);
  }
}

TEST_P(BothScans, EdgePatternMatchesOnlyAlongItsEdge)
{
  // Edge1 (symmetry 4):  ---
  //                      .*.
  //                      .O.
  struct {
    int size, i, j;
    std::vector<int> transformations;
  } cases[] = {
      {19, 1, 9, {0}},     // second line from the top
      {19, 9, 17, {1}},    // second line from the right: a quarter turn
      {19, 17, 9, {2}},    // bottom
      {19, 9, 1, {3}},     // left
      {19, 2, 9, {}},      // third line: no edge next to the move
      {19, 0, 9, {}},      // first line: the move would be off the board
      {5, 1, 1, {0, 3}},   // near the corner of a small board, along both edges
      {5, 1, 2, {0}},
      {5, 3, 2, {2}},
      {5, 2, 2, {}},
  };
  for (const auto &c : cases) {
    empty_board(c.size);
    int stone = pos_of(c.i, c.j);
    board[stone] = WHITE;
    std::vector<match> found = only(matches_of(db(), WHITE), "Edge1");
    std::vector<int> ts;
    for (const match &m : found) {
      EXPECT_EQ(m.anchor, stone);
      ts.push_back(m.transformation);
    }
    EXPECT_EQ(ts, c.transformations) << "size " << c.size << " at " << c.i << "," << c.j;
  }
}

TEST_P(BothScans, CornerPatternWithSymmetryTwo)
{
  // Corner1: an own stone on the 3-3 point of the top-left corner, corner empty;
  // symmetry 2 tries transformations 0 and 1, so only the two top corners.
  for (int size = 7; size <= 19; size++) {
    struct {
      int i, j;
      std::vector<int> transformations;
    } cases[] = {
        {2, 2, {0}}, {2, size - 3, {1}}, {size - 3, size - 3, {}}, {size - 3, 2, {}}, {3, 3, {}},
    };
    for (const auto &c : cases) {
      empty_board(size);
      board[pos_of(c.i, c.j)] = BLACK;
      std::vector<int> ts;
      for (const match &m : only(matches_of(db(), BLACK), "Corner1"))
        ts.push_back(m.transformation);
      EXPECT_EQ(ts, c.transformations) << "size " << size << " at " << c.i << "," << c.j;
    }
  }
}

TEST_P(BothScans, ReachingPatternNeedsItsFarPoints)
{
  // Reach1: O ... X four columns apart with empty points around; its box is 5 x 5.
  empty_board(19);
  int anchor = pos_of(9, 3);
  board[anchor] = WHITE;
  board[anchor + 4] = BLACK;
  std::vector<match> found = only(matches_of(db(), WHITE), "Reach1");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].transformation, 0);
  EXPECT_EQ(found[0].move, anchor + 2);
  // A stone on a far '.' point, two rows down, spoils it.
  board[anchor + 40 + 1] = BLACK;
  EXPECT_TRUE(only(matches_of(db(), WHITE), "Reach1").empty());
}

TEST_P(BothScans, UnconstrainedCellsOfTheDiagramStayOnTheBoard)
{
  // Away1:  XO?   anchor the O; its move is the '?' right of the anchor. Only the
  //         ..?   identity and the mirror t = 5 fit the stones, both with that move.
  empty_board(9);
  int inside = pos_of(2, 4);
  int at_edge = pos_of(2, 8);  // the move would be one column beyond the board
  for (int anchor : {inside, at_edge}) {
    board[anchor] = WHITE;
    board[anchor - 1] = BLACK;
  }
  std::vector<match> found = only(matches_of(db(), WHITE), "Away1");
  ASSERT_EQ(found.size(), 2u);
  for (const match &m : found) {
    EXPECT_EQ(m.anchor, inside);
    EXPECT_EQ(m.move, inside + 1);
  }
  EXPECT_EQ(found[0].transformation, 0);
  EXPECT_EQ(found[1].transformation, 5);

  // Free1 (OX_, the move on the blank) needs only its stones on the board: at the edge
  // its reference move lies beyond it.
  empty_board(9);
  int anchor = pos_of(4, 7);
  board[anchor] = WHITE;
  board[anchor + 1] = BLACK;
  std::vector<match> blank = only(matches_of(db(), WHITE), "Free1");
  ASSERT_EQ(blank.size(), 1u);
  EXPECT_EQ(blank[0].anchor, anchor);
  EXPECT_EQ(blank[0].transformation, 0);
  EXPECT_EQ(blank[0].move, anchor + 2);
}

TEST_P(BothScans, PointsLeftOutOfTheListStillCount)
{
  // Near1:  OX!   the plain scan lists neither the anchor, the move nor the '.' below
  //         .*.   the anchor: only the window words hold them. The identity and the
  //               mirror t = 5 fit the two stones.
  empty_board(9);
  int anchor = pos_of(4, 4);
  board[anchor] = WHITE;
  board[anchor + 1] = BLACK;
  std::vector<int> ts;
  for (const match &m : only(matches_of(db(), WHITE), "Near1"))
    ts.push_back(m.transformation);
  EXPECT_EQ(ts, (std::vector<int>{0, 5}));
  // A stone on the move below the X leaves only the mirror image at this anchor.
  board[anchor + 21] = WHITE;
  ts.clear();
  for (const match &m : only(matches_of(db(), WHITE), "Near1"))
    if (m.anchor == anchor)
      ts.push_back(m.transformation);
  EXPECT_EQ(ts, (std::vector<int>{5}));
}

TEST_P(BothScans, EdgeRowDrawnWithAnOpenCell)
{
  // Drawn1:  X*   anchor the O, which must stand on the first line below it.
  //          OX
  //          #?
  for (int row : {8, 7}) {
    empty_board(9);
    int anchor = pos_of(row, 3);
    board[anchor] = WHITE;
    board[anchor + 1] = BLACK;
    board[anchor - 20] = BLACK;
    std::vector<match> found = only(matches_of(db(), WHITE), "Drawn1");
    if (row == 7) {
      EXPECT_TRUE(found.empty());
      continue;
    }
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].anchor, anchor);
    EXPECT_EQ(found[0].transformation, 0);
    EXPECT_EQ(found[0].move, anchor - 19);
  }
}

TEST_P(BothScans, ColourCodesChooseColoursAndAnchors)
{
  // White O-anchored Jump1 and a Cut1 whose anchor is black.
  empty_board(19);
  board[pos_of(3, 3)] = WHITE;
  board[pos_of(5, 5)] = WHITE;
  int cut_anchor = pos_of(12, 12);
  board[cut_anchor] = BLACK;
  board[cut_anchor - 21] = BLACK;
  board[cut_anchor - 2] = WHITE;
  struct {
    int code;
    size_t jump_white, jump_black, cut_white, cut_black;
  } cases[] = {
      {WHITE, 2, 0, 1, 0},  // both kinds of anchor, for White only
      {BLACK, 0, 0, 0, 0},
      {6, 2, 0, 0, 0},      // own-stone anchors only: never Cut1
      {7, 0, 0, 1, 0},      // other-colour anchors only: never Jump1
  };
  for (const auto &c : cases) {
    std::vector<match> all = matches_of(db(), c.code);
    size_t counts[2][2] = {};
    for (const match &m : all) {
      int row = m.name == "Jump1" ? 0 : m.name == "Cut1" ? 1 : -1;
      if (row >= 0)
        counts[row][m.color == BLACK]++;
    }
    EXPECT_EQ(counts[0][0], c.jump_white) << "code " << c.code;
    EXPECT_EQ(counts[0][1], c.jump_black) << "code " << c.code;
    EXPECT_EQ(counts[1][0], c.cut_white) << "code " << c.code;
    EXPECT_EQ(counts[1][1], c.cut_black) << "code " << c.code;
  }
}

TEST_P(BothScans, ClassRuleRejectsByDragonStatus)
{
  // Class1 (classes 0x1 and 0x8): own stones not dead or critical, opponent stones not alive.
  //   OX
  //   *.   matches under t = 0 and t = 5 (the reflection that keeps the row).
  struct {
    int own_status, other_status;
    bool accepted;
  } cases[] = {
      {1, 0, true},  {3, 3, true},  {0, 0, false}, {2, 3, false},
      {3, 1, false}, {3, 2, true},  {1, 1, false},
  };
  for (const auto &c : cases) {
    empty_board(19);
    // Empty points report dead: the empty column rejects nothing.
    set_all_statuses(DEAD);
    int anchor = pos_of(9, 9);
    board[anchor] = WHITE;
    board[anchor + 1] = BLACK;
    dragon[anchor].status = c.own_status;
    dragon[anchor + 1].status = c.other_status;
    size_t n = only(matches_of(db(), WHITE), "Class1").size();
    EXPECT_EQ(n, c.accepted ? 2u : 0u) << "own " << c.own_status << " other " << c.other_status;
  }
}

TEST_P(BothScans, GoalRuleNeedsAStoneInTheGoal)
{
  // Goal1 (class 0x80):  O.X   also needs an own stone outside the goal.
  //                      .*.
  // Class1 has no 0x80: a stone in the goal is enough.
  empty_board(19);
  int o = pos_of(4, 4);
  board[o] = WHITE;
  board[o + 2] = BLACK;
  int o2 = pos_of(12, 12);
  board[o2] = WHITE;
  board[o2 + 1] = BLACK;
  struct {
    std::vector<int> goal_points;
    size_t goal1, class1;
  } cases[] = {
      {{}, 0, 0},
      {{o + 2, o2 + 1}, 2, 2},  // opponent stones in the goal, own stones outside
      {{o, o2}, 0, 2},          // own stones in the goal, no own stone outside
      {{o + 1}, 0, 0},          // an empty goal point counts for nothing
  };
  for (const auto &c : cases) {
    char goal[BOARDSIZE] = {};
    for (int p : c.goal_points)
      goal[p] = 1;
    std::vector<match> all = matches_of(db(), WHITE, goal);
    EXPECT_EQ(only(all, "Goal1").size(), c.goal1);
    EXPECT_EQ(only(all, "Class1").size(), c.class1);
  }
  // Without a goal both are found.
  std::vector<match> all = matches_of(db(), WHITE);
  EXPECT_EQ(only(all, "Goal1").size(), 2u);
  EXPECT_EQ(only(all, "Class1").size(), 2u);
}

TEST_P(BothScans, AnchorInGoalLimitsAnchors)
{
  empty_board(19);
  int o = pos_of(4, 4);
  board[o] = WHITE;
  board[o + 2] = BLACK;
  char goal[BOARDSIZE] = {};
  goal[o] = 1;
  recorded.clear();
  match_patterns_in_goal(record_match, WHITE, db(), nullptr, goal, 1);
  // The automaton accepts at once inside the goal; the plain scan still demands an
  // own stone outside it for Goal1.
  EXPECT_EQ(only(recorded, "Goal1").size(), GetParam() ? 2u : 0u);
  goal[o] = 0;
  recorded.clear();
  match_patterns_in_goal(record_match, WHITE, db(), nullptr, goal, 1);
  EXPECT_TRUE(recorded.empty());
}

// A callback that starts a match of its own for the other colour at its first call.
bool nested_done;
void nesting_callback(int anchor, int color, pattern *p, int t, void *data)
{
  if (!nested_done) {
    nested_done = true;
    std::vector<match> saved = recorded;
    match_patterns(record_match, OTHER_COLOR(color), static_cast<pattern_database *>(data),
                   nullptr, nullptr);
    recorded = saved;
  }
  record_match(anchor, color, p, t, nullptr);
}

TEST_P(BothScans, NestedMatchLeavesTheOuterMatchIntact)
{
  empty_board(13);
  // Stones of both colours with statuses that the class rule reads differently per colour:
  // the Class1 pair at (5, 2) is accepted for White and would be rejected with the table
  // prepared for Black.
  const char *rows[] = {
      ".............", ".O.X.........", "..X.O...O.X..", ".........O...", "...O..X......",
      "..OX.X.O.....", "............X", ".......X..O..", "...X.O.......", ".........X...",
      "..O..X....O..", "......O.X....", ".............",
  };
  for (int i = 0; i < 13; i++)
    for (int j = 0; j < 13; j++) {
      char ch = rows[i][j];
      int pos = pos_of(i, j);
      board[pos] = ch == 'O' ? WHITE : ch == 'X' ? BLACK : EMPTY;
      dragon[pos].status = (i + 2 * j) % 4;
    }
  std::vector<match> plain_run = matches_of(db(), WHITE);
  ASSERT_GT(plain_run.size(), 3u);
  nested_done = false;
  recorded.clear();
  match_patterns(nesting_callback, WHITE, db(), db(), nullptr);
  std::sort(recorded.begin(), recorded.end());
  EXPECT_TRUE(nested_done);
  EXPECT_EQ(recorded, plain_run);
}

// The automaton scan indexes its class table by the dragon status of every
// matched point; a status beyond "unknown" there is an internal error.
TEST(MatcherDeathTest, AutomatonScanNeedsStatusesBelowUnchecked)
{
  empty_board(9);
  int anchor = pos_of(4, 4);
  board[anchor] = BLACK;
  board[point_from(anchor, -1, -1, 0)] = BLACK;
  board[point_from(anchor, 0, -2, 0)] = WHITE;
  ASSERT_EQ(only(matches_of(&testpat_dfa, WHITE), "Cut1").size(), 1u);
  set_all_statuses(UNCHECKED);
  EXPECT_DEATH(matches_of(&testpat_dfa, WHITE), "engine/matchpat:[0-9]+ - dragon\\[pos\\]\\.status < 4");
}

TEST(MatcherRefit, EdgeBoxIsWidenedToTheBoardSize)
{
  // An edge pattern two rows high (row_min side on the edge): on 9 x 9 its box spans
  // nine rows, on 13 x 13 thirteen, back on 9 x 9 nine again.
  pattern_point points[] = {{684, ATT_O}};
  pattern table[2] = {};
  table[0].patn = points;
  table[0].patn_count = 1;
  table[0].symmetry_count = 8;
  table[0].name = "EdgeBox";
  table[0].row_min = -1;
  table[0].row_max = 1;
  table[0].col_min = -1;
  table[0].col_max = 1;
  table[0].box_height = 2;
  table[0].box_width = 2;
  table[0].edge_mask = 1;
  table[0].move_index = 684;
  pattern_database db = {-1, 0, table, nullptr};
  for (int size : {9, 13, 9}) {
    empty_board(size);
    matches_of(&db, WHITE);
    EXPECT_EQ(db.fitted_size, size);
    EXPECT_EQ(table[0].row_min, -1);
    EXPECT_EQ(table[0].row_max, -1 + size - 1);
    EXPECT_EQ(table[0].col_min, -1);
    EXPECT_EQ(table[0].col_max, 1);
  }
  // It matches only with its row_min side on the edge: the stone on the second line.
  empty_board(9);
  board[pos_of(1, 4)] = WHITE;
  // A lone stone is symmetric under the reflection t = 7, which keeps the top edge.
  std::vector<match> found = matches_of(&db, WHITE);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].transformation, 0);
  EXPECT_EQ(found[1].transformation, 7);
  empty_board(9);
  board[pos_of(2, 4)] = WHITE;
  EXPECT_TRUE(matches_of(&db, WHITE).empty());
}

TEST(MatcherRefit, EachEdgeSideWidensItsOwnWords)
{
  // A 3 x 3 box about the anchor (rows and columns -1..1) with each edge mask; after a
  // fit to size n the words on the far side of each edge span n - 1 rows or columns.
  struct {
    int edge_mask;
    int row_min, col_min, row_max, col_max;  // as fitted to size 9; 13 adds 4 outwards
    int grow_row_min, grow_col_min, grow_row_max, grow_col_max;
  } cases[] = {
      {2, -7, -1, 1, 1, -1, 0, 0, 0},    // edge below: the box reaches up
      {4, -1, -7, 1, 1, 0, -1, 0, 0},    // edge right: reaches left
      {8, -1, -1, 1, 7, 0, 0, 0, 1},     // edge left: reaches right
      {10, -7, -1, 1, 7, -1, 0, 0, 1},   // corner below and left
      {5, -1, -7, 7, 1, 0, -1, 1, 0},    // corner above and right
  };
  for (const auto &c : cases) {
    pattern_point points[] = {{684, ATT_O}};
    pattern table[2] = {};
    table[0].patn = points;
    table[0].patn_count = 1;
    table[0].symmetry_count = 8;
    table[0].name = "EdgeSides";
    table[0].row_min = table[0].col_min = -1;
    table[0].row_max = table[0].col_max = 1;
    table[0].box_height = table[0].box_width = 2;
    table[0].edge_mask = c.edge_mask;
    table[0].move_index = 684;
    pattern_database db = {-1, 0, table, nullptr};
    for (int size : {9, 13, 9}) {
      empty_board(size);
      matches_of(&db, WHITE);
      int grow = size - 9;
      EXPECT_EQ(table[0].row_min, c.row_min + grow * c.grow_row_min) << c.edge_mask << " " << size;
      EXPECT_EQ(table[0].col_min, c.col_min + grow * c.grow_col_min) << c.edge_mask << " " << size;
      EXPECT_EQ(table[0].row_max, c.row_max + grow * c.grow_row_max) << c.edge_mask << " " << size;
      EXPECT_EQ(table[0].col_max, c.col_max + grow * c.grow_col_max) << c.edge_mask << " " << size;
    }
  }
}

}  // namespace

namespace {

using namespace pattern_testing;

TEST(MatcherTrace, DebugFlagTracesEachConsideredPattern)
{
  empty_board(9);
  int anchor = pos_of(4, 4);
  board[anchor] = BLACK;
  board[anchor - 21] = BLACK;
  board[anchor - 2] = WHITE;
  int saved = debug_flags;
  debug_flags = 0x10;
  ::testing::internal::CaptureStderr();
  matches_of(&testpat, WHITE);
  std::string plain = ::testing::internal::GetCapturedStderr();
  ::testing::internal::CaptureStderr();
  matches_of(&testpat_dfa, WHITE);
  std::string automaton = ::testing::internal::GetCapturedStderr();
  debug_flags = saved;
  // Cut1 under t = 0: box rows -1..1, columns -2..0.
  EXPECT_NE(plain.find("---\nconsidering pattern 'Cut1', rotation 0 at E5. Range -1,-2 -> 1,0\n"),
            std::string::npos)
      << plain;
  EXPECT_NE(plain.find("end of pattern 'Cut1', rotation 0 at E5\n---\n"), std::string::npos);
  EXPECT_NE(automaton.find("end of pattern 'Cut1', rotation 0 at E5\n---\n"), std::string::npos)
      << automaton;
  EXPECT_EQ(automaton.find("considering"), std::string::npos);
}

}  // namespace
