// The engine's corner variation tree and whole-board opening tables, through the matchers.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "match_fixture.h"
#include "patterns/cornerpat.h"
#include "patterns/fuseki.h"
#include "engine/reading/tactical_predicates.h"
#include "tests/reading/connection_fixture.h"

namespace {

using namespace pattern_testing;

struct corner_report {
  int move;
  std::string name;
  int transformation;
};
std::vector<corner_report> corner_reports;

void record_corner(int move, int, corner_tree_pattern *p, int t, int *, int)
{
  corner_reports.push_back({move, p->name, t});
}

std::vector<corner_report> joseki_matches(int color)
{
  corner_reports.clear();
  match_corner_patterns(record_corner, color, &cornerpat);
  return corner_reports;
}

std::vector<corner_report> reports_of(const std::vector<corner_report> &all, const char *name)
{
  std::vector<corner_report> out;
  for (const corner_report &r : all)
    if (r.name == name)
      out.push_back(r);
  return out;
}

// A leaf with the walk that leads to it: node points with their colour codes.
struct leaf_walk {
  const corner_tree_pattern *leaf;
  std::vector<std::pair<int, int>> stones;  // offset index, colour code
  int move_index;
  int move_code;
};

void collect_walks(const corner_node *nodes, int count, std::vector<std::pair<int, int>> &path,
                   std::vector<leaf_walk> *out)
{
  for (int k = 0; k < count; k++) {
    const corner_node &n = nodes[k];
    if (n.leaf_pattern)
      out->push_back({n.leaf_pattern, path, n.move_index, n.colour_code});
    if (n.child_count > 0) {
      path.push_back({n.move_index, n.colour_code});
      collect_walks(n.children, n.child_count, path, out);
      path.pop_back();
    }
  }
}

std::vector<leaf_walk> all_walks()
{
  std::vector<leaf_walk> out;
  std::vector<std::pair<int, int>> path;
  collect_walks(cornerpat.top_nodes, cornerpat.top_count, path, &out);
  return out;
}

const leaf_walk *walk_of(const std::vector<leaf_walk> &walks, const char *name)
{
  for (const leaf_walk &w : walks)
    if (std::string(w.leaf->name) == name)
      return &w;
  return nullptr;
}

// A constraint read on a position with and without a stone beyond the leaf's rectangle that
// turns a ladder round, and whether the leaf is accepted.
struct ladder_case {
  const char *what;
  int breaker;
  int accepted;
};

// JK68 in the upper left corner: F (Black) on (2,3), (3,2), (2,4); S (White) on (3,3),
// (3,4), (4,2).
void set_up_jk68()
{
  empty_board(19);
  for (auto [i, j] : {std::pair{2, 3}, {3, 2}, {2, 4}})
    board[pos_of(i, j)] = BLACK;
  for (auto [i, j] : {std::pair{3, 3}, {3, 4}, {4, 2}})
    board[pos_of(i, j)] = WHITE;
}

TEST(JosekiTree, JK68FiresAtItsMoveInTheUpperLeftCorner)
{
  std::vector<leaf_walk> walks = all_walks();
  const leaf_walk *jk68 = walk_of(walks, "JK68");
  ASSERT_NE(jk68, nullptr);
  EXPECT_EQ(jk68->move_index, 872);
  EXPECT_EQ(jk68->leaf->far_corner_index, 988);
  EXPECT_EQ(jk68->leaf->class_bits, 0x820010u);

  set_up_jk68();
  std::vector<corner_report> found = reports_of(joseki_matches(BLACK), "JK68");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].transformation, 0);
  EXPECT_EQ(found[0].move, pos_of(3, 5));
  // A stone beyond the far corner (8,8) changes nothing.
  board[pos_of(9, 9)] = WHITE;
  EXPECT_EQ(reports_of(joseki_matches(BLACK), "JK68").size(), 1u);
}

TEST(JosekiTree, JK68StopsForTheWrongMoverAWrongStoneOrAnExtraStone)
{
  struct {
    const char *what;
    int pos, color, mover;
  } cases[] = {
      {"White to move", 0, 0, WHITE},
      {"a White stone where Black's (2,4) should be", pos_of(2, 4), WHITE, BLACK},
      {"an extra stone in the far rectangle", pos_of(8, 8), WHITE, BLACK},
      {"an extra stone below the walk", pos_of(1, 1), BLACK, BLACK},
  };
  for (const auto &c : cases) {
    set_up_jk68();
    if (c.pos)
      board[c.pos] = c.color;
    EXPECT_TRUE(reports_of(joseki_matches(c.mover), "JK68").empty()) << c.what;
  }
}

// JK68's constraint plays the move first, then its thirteen moves from White's (2,2). They
// end with White's seven stones from (3,3) to (6,3) on two liberties, (6,4) and (7,3), Black
// to move; Black's (3,5), the move itself, has taken White's way out at the top. Black (7,3),
// White (6,4), Black (6,5), White (7,4), Black (8,4), White (7,5), Black (7,6), White (8,5),
// Black (9,5), ... is a ladder running down to the right; every other atari lets White out
// with three liberties. On the empty board the ladder works and the leaf is accepted; a White
// stone at (9,5), outside the leaf's rectangle, meets White's (8,5) and breaks it.
TEST(JosekiTree, JK68IsAcceptedOnlyWhenTheLadderAfterItsSequenceWorks)
{
  std::vector<leaf_walk> walks = all_walks();
  const leaf_walk *jk68 = walk_of(walks, "JK68");
  ASSERT_NE(jk68, nullptr);
  ASSERT_TRUE(jk68->leaf->test_flags & 1);
  const ladder_case cases[] = {
      {"the ladder works on the empty board", 0, 1},
      {"a White ladder breaker at (9,5)", pos_of(9, 5), 0},
  };
  for (const auto &c : cases) {
    set_up_jk68();
    if (c.breaker)
      board[c.breaker] = WHITE;
    finish_position();
    prepare_reading();
    ASSERT_EQ(reports_of(joseki_matches(BLACK), "JK68").size(), 1u) << c.what;
    const position_snapshot before = position_snapshot::take();
    EXPECT_EQ(jk68->leaf->test(0, pos_of(3, 5), BLACK, 0) != 0, c.accepted != 0) << c.what;
    EXPECT_TRUE(position_unchanged(before)) << "the constraint takes its moves back";
  }
}

// JHK566 and JHK574 in the upper left corner: Black (A) on (3,3) and its cutting stone (5,3),
// White (B) on (4,3) and (5,2), Black to move; the ataris at (4,2) and (4,4) are both
// proposed. Their constraints play Black (4,2), White (4,4), Black (3,2) and ask whether
// White can then catch (5,3), which has (6,3) and (5,4) left. White (6,3), Black (5,4),
// White (5,5), Black (6,4), White (7,4), Black (6,5), White (6,6), Black (7,5), White (8,5),
// ... is a ladder running down to the right, and every other atari on the way lets Black out
// with three liberties: on the empty board the stone is lost and both ataris are refused. A
// Black stone at (8,7), outside both leaves' rectangles, meets Black's (8,6) and breaks it.
TEST(JosekiTree, AtariOnTheAttachmentOnlyWhileTheCuttingStoneEscapes)
{
  std::vector<leaf_walk> walks = all_walks();
  const ladder_case cases[] = {
      {"the ladder works on the empty board", 0, 0},
      {"a Black ladder breaker at (8,7)", pos_of(8, 7), 1},
  };
  for (const auto &c : cases) {
    empty_board(19);
    for (auto [i, j] : {std::pair{3, 3}, {5, 3}})
      board[pos_of(i, j)] = BLACK;
    for (auto [i, j] : {std::pair{4, 3}, {5, 2}})
      board[pos_of(i, j)] = WHITE;
    if (c.breaker)
      board[c.breaker] = BLACK;
    finish_position();
    prepare_reading();
    const position_snapshot before = position_snapshot::take();
    for (auto [name, move] : {std::pair{"JHK566", pos_of(4, 2)}, {"JHK574", pos_of(4, 4)}}) {
      SCOPED_TRACE(std::string(name) + ": " + c.what);
      const leaf_walk *leaf = walk_of(walks, name);
      ASSERT_NE(leaf, nullptr);
      std::vector<corner_report> found = reports_of(joseki_matches(BLACK), name);
      ASSERT_EQ(found.size(), 1u);
      EXPECT_EQ(found[0].move, move);
      EXPECT_EQ(leaf->leaf->test(found[0].transformation, move, BLACK, 0) != 0,
                c.accepted != 0);
      EXPECT_TRUE(position_unchanged(before)) << "the constraint takes its moves back";
    }
  }
}

// JHK158 in the upper left corner: White (A) on (3,3) and its attachment (5,3) on Black's
// (B) approach stone (5,2), Black to move hanes at (6,3). The constraint plays the hane, then
// White's cut at (6,2), and asks whether the hane stone, on (7,3) and (6,4), can be caught:
// White (7,3) lets Black out at (6,4) with three liberties, White (6,4) at (7,3) with three,
// and after the net at (7,4) Black's (6,4) and (5,4) put White's (5,3) in atari. So the hane
// is accepted. Read as the table words it, White's cut beside an empty move point with that
// point as the target, the constraint would refuse every position.
TEST(JosekiTree, HaneUnderTheAttachmentIsReadWithTheCut)
{
  std::vector<leaf_walk> walks = all_walks();
  const leaf_walk *leaf = walk_of(walks, "JHK158");
  ASSERT_NE(leaf, nullptr);
  empty_board(19);
  for (auto [i, j] : {std::pair{3, 3}, {5, 3}})
    board[pos_of(i, j)] = WHITE;
  board[pos_of(5, 2)] = BLACK;
  finish_position();
  prepare_reading();
  const int move = pos_of(6, 3);
  std::vector<corner_report> found = reports_of(joseki_matches(BLACK), "JHK158");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].move, move);
  const position_snapshot before = position_snapshot::take();
  EXPECT_NE(leaf->leaf->test(found[0].transformation, move, BLACK, 0), 0);
  EXPECT_NE(play_attack_defend_n(WHITE, 1, 1, pos_of(6, 2), move), 0)
      << "the literal form finds its target gone";
  EXPECT_TRUE(position_unchanged(before));
}

// JHK177 in the lower right corner under a reflection: F (White) on (3,3), (3,5), (4,2);
// S (Black) on (5,2), (5,3), Black to move at (2,2). Its constraint reads the dragon of
// Black's (5,2) stone.
TEST(JosekiTree, JHK177NeedsItsOutsideStonesNotWeakOrAlreadyDead)
{
  const int t = 4;
  empty_board(19);
  int corner = corner_of(t);
  for (auto [i, j] : {std::pair{3, 3}, {3, 5}, {4, 2}})
    board[point_from(corner, i, j, t)] = WHITE;
  int outside[2] = {point_from(corner, 5, 2, t), point_from(corner, 5, 3, t)};
  for (int p : outside)
    board[p] = BLACK;
  finish_position();
  std::vector<corner_report> found = reports_of(joseki_matches(BLACK), "JHK177");
  ASSERT_EQ(found.size(), 1u);
  ASSERT_EQ(found[0].move, point_from(corner, 2, 2, t));
  std::vector<leaf_walk> walks = all_walks();
  const leaf_walk *jhk177 = walk_of(walks, "JHK177");
  ASSERT_NE(jhk177, nullptr);

  dragon2_record *saved = dragon2;
  int saved_count = number_of_dragons;
  dragon2_record record{};
  dragon2 = &record;
  number_of_dragons = 1;
  struct {
    const char *what;
    bool numbered;
    float weakness;
    int status;
    int accepted;
  } cases[] = {
      {"a settled dragon", true, 0.2f, ALIVE, 1},
      {"a weak dragon", true, 0.8f, CRITICAL, 0},
      {"a weak dragon already dead", true, 0.8f, DEAD, 1},
      {"an unnumbered dragon counts as weak", false, 0.0f, UNKNOWN, 0},
  };
  for (const auto &c : cases) {
    record.weakness = c.weakness;
    for (int p : outside) {
      dragon[p].id = c.numbered ? 0 : -1;
      dragon[p].status = c.status;
    }
    EXPECT_EQ(jhk177->leaf->test(found[0].transformation, found[0].move, BLACK, 0), c.accepted)
        << c.what;
  }
  dragon2 = saved;
  number_of_dragons = saved_count;
}

TEST(JosekiTree, JS1FiresOncePerCorner)
{
  empty_board(19);
  for (int p : {pos_of(2, 2), pos_of(2, 16), pos_of(16, 16), pos_of(16, 2)})
    board[p] = BLACK;
  std::vector<corner_report> found = reports_of(joseki_matches(WHITE), "JS1");
  std::vector<int> ts, moves;
  for (const corner_report &r : found) {
    ts.push_back(r.transformation);
    moves.push_back(r.move);
  }
  EXPECT_EQ(ts, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(moves, (std::vector<int>{pos_of(3, 3), pos_of(3, 15), pos_of(15, 15), pos_of(15, 3)}));
}

TEST(JosekiTree, JHK1NeedsRoomBeyondItsStones)
{
  // F (Black) on (5,2), S (White) on (3,3); its far corner (9,6) lies off a 9x9 board.
  for (int size : {9, 19}) {
    empty_board(size);
    board[pos_of(5, 2)] = BLACK;
    board[pos_of(3, 3)] = WHITE;
    std::vector<corner_report> found = reports_of(joseki_matches(WHITE), "JHK1");
    if (size == 9) {
      EXPECT_TRUE(found.empty());
    } else {
      ASSERT_EQ(found.size(), 1u);
      EXPECT_EQ(found[0].move, pos_of(7, 2));
    }
  }
}

TEST(JosekiTree, EveryLeafSetUpAloneFiresWithItsMove)
{
  std::vector<leaf_walk> walks = all_walks();
  // Every family name is taken but the five reserved ones, leaves known only by their move
  // and constraint.
  EXPECT_EQ(walks.size(), 1516u - 5u);
  for (const leaf_walk &w : walks) {
    if (w.leaf->test_flags)
      continue;
    for (int t = 0; t < 8; t++) {
      empty_board(19);
      int corner = corner_of(t);
      for (auto [index, code] : w.stones)
        board[corner + transformed_offset_table[index][t]] = code ? WHITE : BLACK;
      int mover = w.move_code ? WHITE : BLACK;
      int move = corner + transformed_offset_table[w.move_index][t];
      bool fired = false;
      for (const corner_report &r : joseki_matches(mover))
        fired = fired || (r.name == w.leaf->name && r.transformation == t && r.move == move);
      bool expected = !w.leaf->first_four_only || t < 4;
      EXPECT_EQ(fired, expected) << w.leaf->name << " t " << t;
    }
  }
}

TEST(JosekiTree, ThreeThreeInvasionUnderAFourFourIsBlockedFromBothSides)
{
  // Black's 4-4 in the upper right, White's 3-3 invasion; Black to move blocks at either
  // 3-4 point beside the invader.
  empty_board(19);
  board[pos_of(3, 15)] = BLACK;
  board[pos_of(2, 16)] = WHITE;
  std::set<int> moves;
  for (const corner_report &r : joseki_matches(BLACK))
    moves.insert(r.move);
  EXPECT_TRUE(moves.count(pos_of(2, 15)));
  EXPECT_TRUE(moves.count(pos_of(3, 16)));
}

struct board_report {
  int move;
  std::string name;
  int transformation;
  float weight;
};
std::vector<board_report> board_reports;

void record_board(int move, whole_board_pattern *p, int t)
{
  board_reports.push_back({move, p->name, t, p->weight});
}

std::vector<board_report> opening_matches(int color, whole_board_pattern *table)
{
  finish_position();
  board_reports.clear();
  match_whole_board_patterns(record_board, color, table);
  return board_reports;
}

whole_board_pattern *table_for(int size)
{
  return size == 9 ? fuseki_db_9 : size == 13 ? fuseki_db_13 : fuseki_db_19;
}

TEST(OpeningTables, EmptyBoardEntriesReportEightOpeningPoints)
{
  empty_board(19);
  std::vector<board_report> found = opening_matches(BLACK, fuseki_db_19);
  ASSERT_EQ(found.size(), 48u);
  for (int k = 0; k < 6; k++) {
    std::string name = "Fuseki" + std::to_string(k + 1);
    int count = 0;
    for (const board_report &r : found) {
      if (r.name != name)
        continue;
      count++;
      int i = row_of(r.move), j = col_of(r.move);
      int a = std::min(i, 18 - i) + 1, b = std::min(j, 18 - j) + 1;
      std::pair<int, int> lines = std::minmax(a, b);
      static const std::set<std::pair<int, int>> opening_points = {
          {4, 4}, {3, 4}, {3, 3}, {4, 5}, {3, 5}, {10, 10}};
      EXPECT_TRUE(opening_points.count(lines)) << name << " at " << i << "," << j;
    }
    EXPECT_EQ(count, 8) << name;
  }
  whole_board_pattern &first = fuseki_db_19[0];
  EXPECT_STREQ(first.name, "Fuseki1");
  EXPECT_EQ(first.move_index, 900);
  EXPECT_EQ(first.weight, 4924.0f);
  EXPECT_EQ(found[0].move, pos_of(3, 15));

  empty_board(9);
  found = opening_matches(WHITE, fuseki_db_9);
  int centre = 0;
  for (const board_report &r : found)
    if (r.name == "Fuseki1") {
      EXPECT_EQ(r.move, pos_of(4, 4));
      centre++;
    }
  EXPECT_EQ(centre, 8);
}

TEST(OpeningTables, MoreStonesThanAnyEntryMatchNothing)
{
  for (auto [size, stones] : {std::pair{9, 11}, {13, 19}, {19, 11}}) {
    empty_board(size);
    for (int k = 0; k < stones; k++)
      board[pos_of(k % size, k / size * 2)] = k % 2 ? WHITE : BLACK;
    EXPECT_TRUE(opening_matches(BLACK, table_for(size)).empty()) << size;
    EXPECT_TRUE(opening_matches(WHITE, table_for(size)).empty()) << size;
  }
}

TEST(OpeningTables, AReflectedPositionGivesTheReflectedMove)
{
  // Fuseki9: the colour not to move on (3,15), the move (15,3). Mirrored left to right
  // the stone stands on (3,3) and the move becomes (15,15).
  empty_board(19);
  board[pos_of(3, 3)] = BLACK;
  std::vector<board_report> found = opening_matches(WHITE, fuseki_db_19);
  int seen = 0;
  for (const board_report &r : found)
    if (r.name == "Fuseki9") {
      EXPECT_EQ(r.move, pos_of(15, 15));
      EXPECT_EQ(r.weight, 2401.0f);
      seen++;
    }
  EXPECT_EQ(seen, 2);
  // The same stone for the colour to move: the entry wants it for the other colour.
  for (const board_report &r : opening_matches(BLACK, fuseki_db_19))
    EXPECT_NE(r.name, "Fuseki9");
}

TEST(OpeningTables, NamesIncreaseAndSkipTheUnusedNumbers)
{
  struct {
    whole_board_pattern *table;
    std::vector<std::pair<int, int>> skipped;  // ranges of numbers no entry takes
  } tables[] = {
      {fuseki_db_9, {{7, 7}, {111, 111}, {225, 225}, {412, 413}, {549, 549}, {555, 555},
                     {561, 561}, {565, 565}, {571, 571}, {583, 583}, {702, 702}, {711, 711},
                     {713, 713}, {736, 736}, {798, 798}, {833, 833}, {837, 837}, {842, 842},
                     {850, 1000}}},
      {fuseki_db_13, {{216, 216}}},
      {fuseki_db_19, {{7, 8}, {222, 222}, {386, 386}, {488, 488}, {585, 585}, {616, 616},
                      {649, 649}, {671, 671}, {679, 679}, {714, 714}, {843, 843}, {986, 988},
                      {1000, 1000}, {1008, 1009}, {1016, 1016}, {1018, 1018}, {1036, 1036},
                      {1066, 1066}, {1095, 1095}, {1223, 1224}, {1289, 1289}, {1368, 1368},
                      {1377, 1377}, {1379, 1379}, {1413, 1413}, {1422, 1422}, {1489, 1489}}},
  };
  for (const auto &t : tables) {
    int previous = 0;
    for (whole_board_pattern *e = t.table; e->patn; e++) {
      ASSERT_EQ(std::string(e->name).rfind("Fuseki", 0), 0u) << e->name;
      int number = std::stoi(e->name + 6);
      EXPECT_GT(number, previous) << e->name;
      previous = number;
      for (auto [a, b] : t.skipped)
        EXPECT_FALSE(number >= a && number <= b) << e->name;
      EXPECT_GE(e->weight, 1.0f) << e->name;
    }
  }
}

TEST(OpeningTables, EveryEntrySetUpUnderEachSymmetryReportsItsMove)
{
  for (int size : {9, 13, 19}) {
    int centre_row = (size - 1) / 2;
    int centre = pos_of(centre_row, centre_row);
    for (whole_board_pattern *e = table_for(size); e->patn; e++)
      for (int t = 0; t < 8; t++) {
        empty_board(size);
        for (int k = 0; k < e->patn_count; k++)
          board[centre + transformed_offset_table[e->patn[k].offset_index][t]] =
              e->patn[k].att == ATT_O ? BLACK : WHITE;
        int move = centre + transformed_offset_table[e->move_index][t];
        ASSERT_EQ(board[move], EMPTY) << e->name;
        bool seen = false;
        for (const board_report &r : opening_matches(BLACK, table_for(size)))
          seen = seen || (r.name == e->name && r.transformation == t && r.move == move);
        EXPECT_TRUE(seen) << size << " " << e->name << " t " << t;
      }
  }
}

}  // namespace
