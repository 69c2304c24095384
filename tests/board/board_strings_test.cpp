// String records and their queries on small diagrams.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <ostream>
#include <string>
#include <vector>

#include "engine/board/board.h"
#include "tests/support/board_check.h"
#include "tests/support/board_diagram.h"

namespace {

// Checks string records and the queries built on them against small positions that can be counted
// by hand. A test lays out the global board with setup_add_stone() or a diagram, then compares
// liberties, neighbours, move predicates and marks with named points, entry by entry where list
// order matters and as sets elsewhere. Liberty counts after a move also pass through two caches,
// which are cleared where an older answer could hide a fresh count. Tests that try a move pop it
// again, so the reading stack is empty when they end.
std::set<int> as_set(const int *points, int n) {
  return std::set<int>(points, points + n);
}

// Call this after the board size is set, since the same position has another name on another size:
// row 0, column 8 is J19 on 19x19 and J9 on 9x9. Repeated names collapse into one element.
std::set<int> points(const std::vector<const char *> &texts) {
  std::set<int> result;
  for (const char *t : texts)
    result.insert(at(t));
  return result;
}

TEST(StringRecords, CornerStoneListsSouthBeforeEast) {
  board_size = 19;
  init_board_core_for_tests();
  reset_board();
  setup_add_stone(at("A19"), BLACK);
  int libs[4];
  ASSERT_EQ(string_liberties(at("A19"), 4, libs), 2);
  EXPECT_EQ(libs[0], at("A18"));
  EXPECT_EQ(libs[1], at("B19"));
  EXPECT_TRUE(board_core_consistent());
}

TEST(StringRecords, OriginIsSmallestStoneAndCycleFollowsTheFlood) {
  board_size = 19;
  init_board_core_for_tests();
  reset_board();
  setup_add_stone(at("D4"), BLACK);
  setup_add_stone(at("E4"), BLACK);
  setup_add_stone(at("D5"), BLACK);
  int stones[3];
  ASSERT_EQ(string_stones(at("E4"), 3, stones), 3);
  EXPECT_EQ(string_origin(at("D4")), at("D5"));
  // The cycle is D5, E4, D4 although D5 touches D4 and not E4. The order is therefore not one of
  // distance from the origin, and code that links the stones differently would show up here.
  EXPECT_EQ(stones[0], at("D5"));
  EXPECT_EQ(stones[1], at("E4"));
  EXPECT_EQ(stones[2], at("D4"));
  EXPECT_EQ(countstones(at("D4")), 3);
  // D5 adds C5, D6 and E5, E4 adds E5, F4 and E3, and D4 adds C4 and D3. That is eight, less one
  // because E5 is shared.
  EXPECT_EQ(countlib(at("D4")), 7);
}

// An empty 19x19 board with one black string of 25 liberties: eleven stones
// in a row and one above the first (24 - 1 + 2).
void set_up_string_of_25_liberties() {
  board_size = 19;
  init_board_core_for_tests();
  reset_board();
  for (int j = 3; j < 14; j++)
    setup_add_stone(pos_of(9, j), BLACK);
  setup_add_stone(pos_of(8, 3), BLACK);
}

TEST(StringRecords, MoreThanTwentyLibertiesAreWalkedWhenAllAreAsked) {
  set_up_string_of_25_liberties();
  const int str = pos_of(9, 8);
  EXPECT_EQ(countlib(str), 25);

  int twenty[20];
  // The return value is the true count, not the number written: 25 comes back while the array
  // takes 20. A caller that loops over the result must cap it at the size it asked for.
  EXPECT_EQ(string_liberties(str, 20, twenty), 25);
  const string_record &r = string_table[string_id[str]];
  EXPECT_TRUE(std::equal(twenty, twenty + 20, r.libs));

  int all[MAX_LIBERTY_LIST];
  EXPECT_EQ(string_liberties(str, MAX_LIBERTY_LIST, all), 25);
  std::set<int> expected;
  for (int j = 3; j < 14; j++) {
    expected.insert(pos_of(10, j));
    if (j > 3)
      expected.insert(pos_of(8, j));
  }
  expected.insert({pos_of(9, 2), pos_of(9, 14), pos_of(7, 3), pos_of(8, 2)});
  EXPECT_EQ(as_set(all, 25), expected);
  // The walk starts at the origin, the stone above the row: west, north, east.
  EXPECT_EQ(all[0], pos_of(8, 2));
  EXPECT_EQ(all[1], pos_of(7, 3));
  EXPECT_EQ(all[2], pos_of(8, 4));
}

TEST(StringRecords, NeighbourQueries) {
  setup_diagram({". . . . . . .",
                 ". . . . . . .",
                 ". . . O . . .",
                 ". . . . . . .",
                 ". . . X . X .",
                 ". . O X O . .",
                 ". . . O . . ."});
  // D3 and D2 form the black string; white D5 sits across the liberty D4.
  int adj[16];
  // The string's own liberties are D4, C3 and E3. C2 and E2 have three liberties each and D1 has
  // two, C1 and E1, which is what the two filtered queries below tell apart: exactly two finds D1,
  // at most three finds all.
  const int n = neighbor_strings(at("D3"), adj);
  EXPECT_EQ(as_set(adj, n), points({"C2", "E2", "D1"}));
  EXPECT_EQ(neighbor_strings_with_libs(at("D3"), adj, 2), 1);
  EXPECT_EQ(adj[0], at("D1"));
  EXPECT_EQ(neighbor_strings_max_libs(at("D3"), adj, 3), 3);

  EXPECT_EQ(extended_neighbor_strings(at("D3"), adj, 0), 4);
  EXPECT_EQ(adj[3], at("D5"));
  const int both = extended_neighbor_strings(at("D3"), adj, 1);
  // Its own string is next to its liberties as well.
  EXPECT_EQ(as_set(adj, both), points({"C2", "E2", "D1", "D5", "F3", "D3"}));

  EXPECT_TRUE(are_neighbor_strings(at("D2"), at("E2")));
  EXPECT_FALSE(are_neighbor_strings(at("D2"), at("D5")));
  EXPECT_TRUE(in_same_string(at("D2"), at("D3")));
  EXPECT_FALSE(in_same_string(at("D3"), at("F3")));
  EXPECT_TRUE(is_liberty_of_string(at("D4"), at("D2")));
  EXPECT_FALSE(is_liberty_of_string(at("E2"), at("D2")));
  EXPECT_TRUE(is_neighbor_of_string(at("E2"), at("D2")));
  // The point itself may be occupied: D5 holds a white stone and still qualifies because it
  // touches D4, a liberty of the string.
  EXPECT_TRUE(is_second_order_liberty(at("D5"), at("D2")));
  EXPECT_FALSE(is_second_order_liberty(at("A7"), at("D2")));
  EXPECT_EQ(count_stones_touching(at("D2"), at("E2"), 5), 1);
  EXPECT_EQ(count_stones_touching(at("D3"), at("C2"), 5), 1);
}

TEST(StringRecords, LoneStoneListsItselfAmongBothColours) {
  board_size = 9;
  init_board_core_for_tests();
  reset_board();
  setup_add_stone(at("D4"), BLACK);
  setup_add_stone(at("D6"), WHITE);
  setup_add_stone(at("F4"), BLACK);
  int adj[8];
  ASSERT_EQ(extended_neighbor_strings(at("D4"), adj, 0), 1);
  EXPECT_EQ(adj[0], at("D6"));
  // The order follows the liberties of D4: D3 below touches only D4 itself, D5 above leads to D6,
  // and E4 on the right leads to F4. Unlike in the previous test there are no direct neighbours to
  // be listed ahead.
  ASSERT_EQ(extended_neighbor_strings(at("D4"), adj, 1), 3);
  EXPECT_EQ(adj[0], at("D4"));
  EXPECT_EQ(adj[1], at("D6"));
  EXPECT_EQ(adj[2], at("F4"));
}

TEST(StringRecords, SharedLiberties) {
  setup_diagram({". . . . .",
                 ". X . O .",
                 ". . . . .",
                 ". . . . .",
                 ". . . . ."});
  int lib = 0;
  EXPECT_EQ(count_common_liberties(at("B4"), at("D4")), 1);
  EXPECT_TRUE(common_liberty(at("B4"), at("D4"), &lib));
  EXPECT_EQ(lib, at("C4"));
  int libs[4];
  EXPECT_EQ(common_liberties(at("D4"), at("B4"), 4, libs), 1);
  EXPECT_EQ(libs[0], at("C4"));
}

// Liberty counts after a move, with and without the captured stones.
struct after_move_case {
  const char *name;
  std::vector<const char *> rows;
  int color;
  // Liberties of the new string once captured stones are off the board, as countlib() sees them
  // after the real move. The next field treats captured stones as still standing, so the points
  // they would leave are not added.
  int with_captures;
  int ignoring_captures;
  std::vector<const char *> listed;  // liberties_after_move with a list
};

// Shown for GetParam() in the test listing.
void PrintTo(const after_move_case &c, std::ostream *os) {
  *os << c.name;
}

class LibertiesAfterMove : public ::testing::TestWithParam<after_move_case> {};

TEST_P(LibertiesAfterMove, CountsCapturedStonesOnlyWhenAsked) {
  const after_move_case &c = GetParam();
  const diagram d = setup_diagram(c.rows);
  clear_liberty_cache();
  clear_exact_liberty_cache();
  EXPECT_EQ(liberties_after_move(d.move, c.color, MAX_LIBERTY_LIST, nullptr), c.with_captures);
  int libs[MAX_LIBERTY_LIST];
  const int n = liberties_after_move(d.move, c.color, MAX_LIBERTY_LIST, libs);
  EXPECT_EQ(n, c.with_captures);
  EXPECT_EQ(as_set(libs, n), points(c.listed));
  EXPECT_EQ(exact_liberties_after_move(d.move, c.color, MAX_LIBERTY_LIST, nullptr),
            c.ignoring_captures);
  const int m = exact_liberties_after_move(d.move, c.color, MAX_LIBERTY_LIST, libs);
  EXPECT_EQ(m, c.ignoring_captures);
  // Captured stones are still on the board here, so an emptied point listed by mistake would show
  // as occupied.
  for (int k = 0; k < m; k++)
    EXPECT_EQ(board[libs[k]], EMPTY);
  // The real move agrees.
  ASSERT_TRUE(trymove(d.move, c.color, "test", 0));
  EXPECT_EQ(countlib(d.move), c.with_captures);
  pop_move();
  EXPECT_TRUE(board_core_consistent());
}

// In the first case the stone at D3 has D2, D4 and E3, and taking C3 makes four. In the second, C3
// joins B3: C2, D3, A3 and B2 are the four without captures, and the stones taken at B4 and C4
// bring it to six. In the third nothing is captured, so both counts are 8.
INSTANTIATE_TEST_SUITE_P(
    Diagrams, LibertiesAfterMove,
    ::testing::Values(
        after_move_case{"CapturesOneStone",
                        {". . . . .",
                         ". . X . .",
                         ". X O * .",
                         ". . X . .",
                         ". . . . ."},
                        BLACK, 4, 3, {"D2", "D4", "E3", "C3"}},
        after_move_case{"CapturesTwoStonesNextToTheJoinedString",
                        {". X X . .",
                         "X O O X .",
                         ". X * . .",
                         ". . . . .",
                         ". . . . ."},
                        BLACK, 6, 4, {"C2", "D3", "A3", "B2", "C4", "B4"}},
        after_move_case{"JoinsTwoStrings",
                        {". . . . .",
                         ". X * X .",
                         ". . . . .",
                         ". . . . .",
                         ". . . . ."},
                        BLACK, 8, 8, {"A4", "B5", "B3", "C5", "C3", "D5", "D3", "E4"}}),
    [](const ::testing::TestParamInfo<after_move_case> &info) { return info.param.name; });

// The quick count answers -1 when it will not decide, which callers must not take for a number of
// liberties. The last argument chooses the question: 0 includes captured points, 1 leaves them
// out.
TEST(LibertiesAfterMoveEdges, QuickCountGivesUpOnHardCases) {
  setup_diagram({". X . . .",
                 "X * X . .",
                 ". . . . .",
                 ". . . . .",
                 ". . . . ."});
  // Three own strings meet at B4.
  EXPECT_EQ(quick_liberties_after_move(at("B4"), BLACK, 0), -1);
  setup_diagram({"X O O O X",
                 ". X * X .",
                 ". . . . .",
                 ". . . . .",
                 ". . . . ."});
  // Capturing three stones is left to the full count.
  EXPECT_EQ(quick_liberties_after_move(at("C4"), BLACK, 0), -1);
  // With captures left out the case is simple again: B4, C4 and D4 join and have A4, B3, C3, D3
  // and E4.
  EXPECT_EQ(quick_liberties_after_move(at("C4"), BLACK, 1), 5);
}

TEST(LibertiesAfterMoveEdges, CacheAnswersSmallerQuestionsOnly) {
  setup_diagram({". X X . .",
                 "X O O X .",
                 ". X * . .",
                 ". . . . .",
                 ". . . . ."});
  clear_liberty_cache();
  const int pos = at("C3");
  // Stopped at 2: the entry may answer questions up to 2 only.
  EXPECT_EQ(liberties_after_move(pos, BLACK, 2, nullptr), 2);
  EXPECT_EQ(liberty_cache[pos][BLACK - 1].maxlib, 2);
  EXPECT_EQ(liberties_after_move(pos, BLACK, 1, nullptr), 2);
  EXPECT_EQ(liberties_after_move(pos, BLACK, 10, nullptr), 6);
  // The count ended at 6, below the bound of 10, so it is exact and the entry may answer a
  // question of any size.
  EXPECT_EQ(liberty_cache[pos][BLACK - 1].maxlib, MAX_LIBERTY_LIST);
  // A planted answer shows that the entry is used while the hash matches.
  liberty_cache[pos][BLACK - 1].result = 99;
  EXPECT_EQ(liberties_after_move(pos, BLACK, 10, nullptr), 99);
  // The white stone at E1 is far from C3 and leaves its count at 6, but it changes the hash, so
  // the planted 99 must no longer be used.
  ASSERT_TRUE(trymove(at("E1"), WHITE, "test", 0));
  EXPECT_EQ(liberties_after_move(pos, BLACK, 10, nullptr), 6);
  pop_move();
  // With a list the count stops at maxlib: south first, then B3's liberties.
  int libs[3];
  EXPECT_EQ(liberties_after_move(pos, BLACK, 3, libs), 3);
  EXPECT_EQ(libs[0], at("C2"));
  EXPECT_EQ(libs[1], at("B2"));
  EXPECT_EQ(libs[2], at("A3"));
}

// Black fills the liberty of the 25-liberty string below its seventh stone,
// where a white stone blocks the only new liberty: 24 liberties afterwards,
// and the filled point is one of the 20 the string stores.
TEST(LibertiesAfterMoveEdges, BoundedCountsNextToAStringOfManyLiberties) {
  set_up_string_of_25_liberties();
  setup_add_stone(pos_of(11, 7), WHITE);
  // Both side neighbours, (10,6) and (10,8), are liberties of the string already, under its stones
  // (9,6) and (9,8). The move therefore gains nothing and loses one point: 25 - 1 = 24.
  const int pos = pos_of(10, 7);
  ASSERT_EQ(countlib(pos_of(9, 7)), 25);
  int stored[MAX_STORED_LIBS];
  string_liberties(pos_of(9, 7), MAX_STORED_LIBS, stored);
  // The case needs the filled point inside the stored list. Struck out, it leaves 19 of the 20
  // stored points, so bounds of 20 and 21 cannot be met from that list alone.
  ASSERT_NE(std::find(stored, stored + MAX_STORED_LIBS, pos), stored + MAX_STORED_LIBS);

  struct bound_case {
    int maxlib;
    int listed;  // count with a list: stops exactly at maxlib
  };
  for (const bound_case &c : {bound_case{19, 19}, bound_case{20, 20}, bound_case{21, 21},
                              bound_case{MAX_LIBERTY_LIST, 24}}) {
    SCOPED_TRACE("maxlib " + std::to_string(c.maxlib));
    for (int (*count)(int, int, int, int *) : {liberties_after_move, exact_liberties_after_move}) {
      clear_liberty_cache();
      clear_exact_liberty_cache();
      int libs[MAX_LIBERTY_LIST];
      const int n = count(pos, BLACK, c.maxlib, libs);
      EXPECT_EQ(n, c.listed);
      const std::set<int> listed = as_set(libs, n);
      EXPECT_EQ(listed.size(), static_cast<size_t>(n));
      EXPECT_EQ(listed.count(pos), 0u);
      for (int lib : listed)
        EXPECT_TRUE(is_liberty_of_string(lib, pos_of(9, 7))) << lib;
      clear_liberty_cache();
      clear_exact_liberty_cache();
      const int unlisted = count(pos, BLACK, c.maxlib, nullptr);
      // Without a list a count may run past its bound: for 19 any result from 19 to 24 is
      // accepted, for MAX_LIBERTY_LIST just 24.
      EXPECT_GE(unlisted, std::min(c.maxlib, 24));
      EXPECT_LE(unlisted, 24);
    }
  }
  ASSERT_TRUE(trymove(pos, BLACK, "test", 0));
  EXPECT_EQ(countlib(pos), 24);
  pop_move();
}

// Boards of different sizes with the same stones share their hash, so the
// cached counts of one size must not answer on another.
TEST(LibertiesAfterMoveEdges, CachesDoNotCarryOverToAnotherBoardSize) {
  board_size = 19;
  init_board_core_for_tests();
  reset_board();
  board_state_record nineteen;
  store_board_state(&nineteen);
  // Row 0, column 8: J19 on the top edge of 19x19, the corner J9 of 9x9.
  const int pos = pos_of(0, 8);
  EXPECT_EQ(liberties_after_move(pos, BLACK, MAX_LIBERTY_LIST, nullptr), 3);
  EXPECT_EQ(exact_liberties_after_move(pos, WHITE, MAX_LIBERTY_LIST, nullptr), 3);
  // Both boards are empty and pos is the same position, so apart from the size nothing tells the
  // two questions apart. In the 9x9 corner the count is 2.
  board_size = 9;
  reset_board();
  EXPECT_EQ(liberties_after_move(pos, BLACK, MAX_LIBERTY_LIST, nullptr), 2);
  EXPECT_EQ(exact_liberties_after_move(pos, WHITE, MAX_LIBERTY_LIST, nullptr), 2);
  EXPECT_EQ(move_is_self_atari(pos, BLACK), 0);
  restore_board_state(&nineteen);
  EXPECT_EQ(board_size, 19);
  EXPECT_EQ(liberties_after_move(pos, BLACK, MAX_LIBERTY_LIST, nullptr), 3);
  EXPECT_EQ(exact_liberties_after_move(pos, WHITE, MAX_LIBERTY_LIST, nullptr), 3);
}

// Move predicates at the marked point.
struct predicate_case {
  const char *name;
  std::vector<const char *> rows;
  int color;
  int suicide;
  int self_atari;
  int captures;
  int ko_capture;
};

void PrintTo(const predicate_case &c, std::ostream *os) {
  *os << c.name;
}

class MovePredicates : public ::testing::TestWithParam<predicate_case> {};

TEST_P(MovePredicates, AtTheMarkedPoint) {
  const predicate_case &c = GetParam();
  const diagram d = setup_diagram(c.rows);
  EXPECT_EQ(move_is_suicide(d.move, c.color), c.suicide);
  EXPECT_EQ(move_is_self_atari(d.move, c.color), c.self_atari);
  EXPECT_EQ(captures_anything(d.move, c.color), c.captures);
  EXPECT_EQ(is_ko_capture(d.move, c.color, nullptr), c.ko_capture);
  // No diagram starts with a ko point set, so suicide is the one reason for a marked point to be
  // illegal.
  EXPECT_EQ(is_legal(d.move, c.color), !c.suicide);
  EXPECT_EQ(trymove(d.move, c.color, "test", 0), !c.suicide);
  if (stackp)
    pop_move();
}

// Self-atari is judged after captures. In SelfAtariThatCapturesIsFine the stone at B3 starts with
// C3 alone, takes A3 and has two liberties, so the answer is 0. In KoCapture the stone at C3 gets
// only the emptied B3, so it is 1. FillsOwnLastLibertyButCaptures takes A4 and B4 and is legal
// although A5 had no empty neighbour.
INSTANTIATE_TEST_SUITE_P(
    Diagrams, MovePredicates,
    ::testing::Values(
        predicate_case{"OpenPoint",
                       {". . . . .", ". . . . .", ". . * . .", ". . . . .", ". . . . ."},
                       BLACK, 0, 0, 0, 0},
        predicate_case{"CornerSuicide",
                       {"* O . . .", "O . . . .", ". . . . .", ". . . . .", ". . . . ."},
                       BLACK, 1, 1, 0, 0},
        predicate_case{"FillsOwnLastLibertyButCaptures",
                       {"* X O . .", "O O X . .", "X X . . .", ". . . . .", ". . . . ."},
                       BLACK, 0, 0, 1, 0},
        predicate_case{"CapturesWhileJoiningAStrongString",
                       {"* X O . .", "O O . . .", "X . . . .", ". . . . .", ". . . . ."},
                       WHITE, 0, 0, 1, 0},
        predicate_case{"JoinsAndDiesWithItsStrings",
                       {"* O X . .", "O X . . .", "X . . . .", ". . . . .", ". . . . ."},
                       WHITE, 1, 1, 0, 0},
        predicate_case{"OneEmptyNeighbourIsSelfAtari",
                       {". . . . .", ". O . . .", "O * . . .", ". O . . .", ". . . . ."},
                       BLACK, 0, 1, 0, 0},
        predicate_case{"SelfAtariThatCapturesIsFine",
                       {". . . . .", "X O . . .", "O * . . .", "X O . . .", ". . . . ."},
                       BLACK, 0, 0, 1, 0},
        predicate_case{"KoCapture",
                       {". . . . .", ". X O . .", "X O * O .", ". X O . .", ". . . . ."},
                       BLACK, 0, 1, 1, 1},
        predicate_case{"CapturingTwoIsNoKo",
                       {". X O X .", "X O * O X", ". X O X .", ". . . . .", ". . . . ."},
                       BLACK, 0, 0, 1, 0},
        predicate_case{"EmptyNeighbourIsNoKo",
                       {". . . . .", ". X O . .", "X O * . .", ". X O . .", ". . . . ."},
                       BLACK, 0, 0, 1, 0}),
    [](const ::testing::TestParamInfo<predicate_case> &info) { return info.param.name; });

// Position 0 and column 7 of a 5x5 board are off the board, and -5 is not even an index, so the
// point must be rejected before the board is read there.
TEST(MovePredicatesEdges, SelfAtariOffTheBoardIsNo) {
  setup_diagram({". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."});
  EXPECT_EQ(move_is_self_atari(0, BLACK), 0);
  EXPECT_EQ(move_is_self_atari(pos_of(2, 7), BLACK), 0);
  EXPECT_EQ(move_is_self_atari(-5, WHITE), 0);
}

TEST(MovePredicatesEdges, PointInKo) {
  setup_diagram({". . . . .",
                 ". X O . .",
                 "X O . O .",
                 ". X O . .",
                 ". . . . ."});
  // Empty C3: the stone below is white, so the question is a black ko capture.
  EXPECT_EQ(point_in_ko(at("C3")), 1);
  // An occupied point counts as well: B3 is the lone white stone that Black would take at C3. D3
  // also borders C3 but has other liberties, so it is in no ko.
  EXPECT_EQ(point_in_ko(at("B3")), 1);
  EXPECT_EQ(point_in_ko(at("D3")), 0);
  EXPECT_EQ(point_in_ko(at("E1")), 0);
  int captured = 0;
  EXPECT_EQ(is_ko_capture(at("C3"), BLACK, &captured), 1);
  EXPECT_EQ(captured, at("B3"));
}

TEST(MovePredicatesEdges, NeighbourCensus) {
  setup_diagram({". . . . .",
                 ". X O . .",
                 "X O * O X",
                 ". X O X .",
                 ". . X . ."});
  int edges = 0, same = 0, own = 0, opponent = 0, captured = 0, threatened = 0, saved = 0,
      open = 0;
  // Black is to move at C3, and the string of B4 is the one that "same" is counted for. An
  // opposing neighbour with one liberty counts as captured and one with two as threatened; C4,
  // with C5, D4 and C3, is neither.
  move_neighbor_census(at("C3"), BLACK, at("B4"), &edges, &same, &own, &opponent, &captured,
                       &threatened, &saved, &open);
  // C2 and B3 are in atari, D3 has two liberties, C4 three.
  EXPECT_EQ(edges, 0);
  EXPECT_EQ(same, 0);
  EXPECT_EQ(own, 0);
  EXPECT_EQ(opponent, 4);
  EXPECT_EQ(captured, 2);
  EXPECT_EQ(threatened, 1);
  EXPECT_EQ(saved, 0);
  EXPECT_EQ(open, 0);

  setup_diagram({"* X . . .",
                 "O O . . .",
                 "X . . . .",
                 ". . . . .",
                 ". . . . ."});
  // Cleared so that an output the second call leaves alone cannot pass with a value from the first
  // diagram.
  edges = same = own = opponent = captured = threatened = saved = open = 0;
  move_neighbor_census(at("A5"), WHITE, at("B4"), &edges, &same, &own, &opponent, &captured,
                       &threatened, &saved, &open);
  // Two edges; A4 is of the string of B4; B5 keeps A5 and C5.
  EXPECT_EQ(edges, 2);
  EXPECT_EQ(same, 1);
  EXPECT_EQ(own, 1);
  EXPECT_EQ(opponent, 1);
  EXPECT_EQ(captured, 0);
  EXPECT_EQ(threatened, 1);
  EXPECT_EQ(saved, 0);
}

// The argument is a set of colours, and WHITE | BLACK asks for both. Asking again after a game
// move would expose an answer kept from before it.
TEST(StonesOnBoard, CountsTheGamePosition) {
  board_size = 9;
  init_board_core_for_tests();
  reset_board();
  EXPECT_EQ(stones_on_board(WHITE | BLACK), 0);
  play_game_move(at("E5"), BLACK);
  EXPECT_EQ(stones_on_board(WHITE | BLACK), 1);
  EXPECT_EQ(stones_on_board(WHITE), 0);
  EXPECT_EQ(stones_on_board(BLACK), 1);
  play_game_move(at("C3"), WHITE);
  EXPECT_EQ(stones_on_board(WHITE), 1);
}

TEST(StringMarks, EveryStoneOfTheString) {
  // B4, C4 and C3 form one string. D2 touches C3 only diagonally and so must keep 0 until it is
  // marked itself.
  setup_diagram({". . . . .", ". X X . .", ". . X . .", ". . . X .", ". . . . ."});
  char map[BOARDSIZE] = {};
  mark_string_stones(at("C3"), map, 7);
  EXPECT_EQ(map[at("B4")], 7);
  EXPECT_EQ(map[at("C4")], 7);
  EXPECT_EQ(map[at("C3")], 7);
  EXPECT_EQ(map[at("D2")], 0);
  mark_string_for_cache(at("D2"), map, 3);
  EXPECT_EQ(map[at("D2")], 3);
}

}  // namespace
