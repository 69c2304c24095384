// The candidate lists of the capture readers: the adding rule, the ordering
// scores and sort, and the move generators and superstrings they draw on.

#include <gtest/gtest.h>

#include <cstring>

#include "engine/reading/chain_breaking.h"
#include "engine/reading/reading_moves.h"
#include "engine/reading/reading_workers.h"
#include "engine/reading/rescue_moves.h"
#include "engine/reading/superstring.h"
#include "tests/reading/reading_fixture.h"

namespace {

const std::vector<const char *> empty_9 = {
    ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
    ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
    ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
};

// The tables as the engine starts with them, in load order.
const int default_ordering_params[MOVE_ORDERING_PARAM_COUNT] = {
    -5, -4, 0, 3, 5, 50,    // defend_lib_score
    0, 0, 2, 3, 5,          // defend_not_adjacent_lib_score
    0, 6, 9, 13, 18, 24,    // defend_capture_score
    0, 2, 4, 6, 7, 8,       // defend_atari_score
    0, 3, 6, 8, 10, 12,     // defend_save_score
    0, 1, 2, 3, 4,          // defend_open_score
    10, -4, 2, 3, 4,        // attack_own_lib_score
    -5, 2, 3, 7, 10, 19,    // attack_string_lib_score
    -4, 4, 10, 15, 20, 25,  // attack_capture_score
    0, 10, 13, 18, 21, 24,  // attack_save_score
    0, 0, 2, 4, 4,          // attack_open_score
    5, 1, -15, -20, 8,      // the single values
};

int index_of(const reading_move_list &list, int move) {
  for (int k = 0; k < list.count; k++)
    if (list.moves[k] == move)
      return k;
  return -1;
}

TEST(ReadingMoveList, AddRule) {
  setup_reading_position(empty_9);
  setup_add_stone(at("E5"), WHITE);
  reading_move_list list;
  clear_reading_moves(&list);
  add_reading_move(&list, at("D4"), 2, "first");
  add_reading_move(&list, at("D4"), 10, "second");
  EXPECT_EQ(1, list.count);
  EXPECT_EQ(12, list.scores[0]);
  EXPECT_STREQ("first", list.tags[0]);
  add_reading_move(&list, at("E5"), 0, "occupied");
  add_reading_move(&list, 0, 0, "pass");
  EXPECT_EQ(1, list.count) << "only empty points are candidates";
  for (int pos = BOARD_FIRST_POINT, added = 0; added < 60 && pos <= BOARD_LAST_POINT; pos++) {
    if (ON_BOARD1(pos) && board[pos] == EMPTY && pos != at("J1")) {
      add_reading_move(&list, pos, 0, "more");
      added++;
    }
  }
  EXPECT_EQ(MAX_READING_MOVES, list.count);
  int last = list.moves[MAX_READING_MOVES - 1];
  add_reading_move(&list, at("J1"), 0, "51st");
  EXPECT_EQ(MAX_READING_MOVES, list.count);
  EXPECT_EQ(last, list.moves[MAX_READING_MOVES - 1]);
  EXPECT_EQ(-1, index_of(list, at("J1")));
}

class OrderingTablesZeroed : public ::testing::Test {
 protected:
  void SetUp() override {
    setup_reading_position(empty_9);
    setup_add_stone(at("E5"), WHITE);
    int zeros[MOVE_ORDERING_PARAM_COUNT] = {};
    load_move_ordering_params(zeros);
  }
  void TearDown() override { load_move_ordering_params(default_ordering_params); }
};

struct sort_case {
  int scores[3];
  int hint_index;  // -1: none
  int expected_order[3];  // indices into the original list
};

TEST_F(OrderingTablesZeroed, SelectionSortOfUntriedCandidates) {
  const sort_case cases[] = {
      {{3, 3, 5}, -1, {2, 1, 0}},  // the first 3 swaps into the 5's place
      {{3, 5, 3}, -1, {1, 0, 2}},
      {{1, 2, 3}, -1, {2, 1, 0}},
      {{4, 4, 4}, -1, {0, 1, 2}},  // ties keep their places
      {{9, 5, 1}, 2, {2, 0, 1}},   // the hint gets 50 more
  };
  const int points[3] = {at("A1"), at("C3"), at("H8")};
  for (const sort_case &c : cases) {
    reading_move_list list;
    clear_reading_moves(&list);
    for (int k = 0; k < 3; k++)
      add_reading_move(&list, points[k], c.scores[k], "test");
    int hint = c.hint_index >= 0 ? points[c.hint_index] : 0;
    order_reading_moves(at("E5"), &list, BLACK, "test", hint);
    for (int k = 0; k < 3; k++)
      EXPECT_EQ(points[c.expected_order[k]], list.moves[k])
          << "scores " << c.scores[0] << " " << c.scores[1] << " " << c.scores[2] << ", place " << k;
  }
}

TEST_F(OrderingTablesZeroed, TriedCandidatesAndSingleCandidatesStay) {
  reading_move_list list;
  clear_reading_moves(&list);
  add_reading_move(&list, at("A1"), 1, "a");
  add_reading_move(&list, at("B2"), 9, "b");
  add_reading_move(&list, at("C3"), 5, "c");
  list.tried_count = 2;
  order_reading_moves(at("E5"), &list, BLACK, "test", at("C3"));
  EXPECT_EQ(at("A1"), list.moves[0]);
  EXPECT_EQ(1, list.scores[0]);
  EXPECT_EQ(5, list.scores[2]) << "one untried candidate is neither scored nor sorted";
}

// White E5 in atari at E4 under black stones D5, E6 and F5, with one far
// candidate in the corner. Scores worked out from the tables:
// defence at E4: 3 liberties next to the string 3, three open 3, not on the
// edge 5, saves one stone 3 = 14; defence at A1: 2 liberties apart 2, two
// open 2 = 4. Attack at E4: own liberties 3, string left with 3 liberties 7,
// safe atari 8, three open 4, not on the edge 1, one stone captured 4 = 27;
// attack at A1: 2 liberties 2, two open 2, nothing captured -4 = 0.
TEST(OrderingScores, DefenceAndAttackOfAStoneInAtari) {
  setup_reading_position(stone_in_atari);
  for (int color : {WHITE, BLACK}) {
    reading_move_list list;
    clear_reading_moves(&list);
    add_reading_move(&list, at("A1"), 0, "far");
    add_reading_move(&list, at("E4"), 0, "liberty");
    order_reading_moves(at("E5"), &list, color, "test", 0);
    EXPECT_EQ(at("E4"), list.moves[0]);
    EXPECT_EQ(color == WHITE ? 14 : 27, list.scores[0]) << color_name(color);
    EXPECT_EQ(color == WHITE ? 4 : 0, list.scores[1]) << color_name(color);
  }
}

TEST(MoveInList, FirstNEntriesOnly) {
  const int moves[] = {30, 40, 50};
  EXPECT_EQ(1, move_in_list(40, 3, moves));
  EXPECT_EQ(0, move_in_list(50, 2, moves));
  EXPECT_EQ(0, move_in_list(30, 0, moves));
  EXPECT_EQ(0, move_in_list(30, -1, moves));
}

TEST(ChainBreaking, BreakChainRaisesAListedCapture) {
  // Black E6 is in atari at E7 next to the white stone E5.
  setup_reading_position({
      ". . . . . . . . .",  // 9
      ". . . . . . . . .",  // 8
      ". . . . . . . . .",  // 7
      ". . . O X O . . .",  // 6
      ". . . . O . . . .",  // 5
      ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
  });
  reading_move_list list;
  clear_reading_moves(&list);
  add_reading_move(&list, at("E7"), 5, "earlier");
  break_chain(at("E5"), &list);
  EXPECT_EQ(1, list.count);
  EXPECT_EQ(6, list.scores[0]);
  EXPECT_STREQ("earlier", list.tags[0]);
}

TEST(ChainBreaking, ThreeLibertyNeighbourWithEscapesGivesNothing) {
  // Black E6 has three liberties and any of them gives it five.
  setup_reading_position({
      ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
      ". . . . X . . . .",  // 6
      ". . . . O . . . .",  // 5
      ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
  });
  reading_move_list list;
  clear_reading_moves(&list);
  break_chain3(at("E5"), &list, 0);
  EXPECT_EQ(0, list.count);
}

TEST(ChainBreaking, SharedEscapeOfTwoThreeLibertyNeighboursComesOnce) {
  // Black D5 and E6 touch White E5-E4-F5; each has two liberties walled in
  // by White and one, D6, that joins both for four liberties.
  setup_reading_position({
      ". . . . . . . . .",  // 9
      ". . . . O . . . .",  // 8
      ". . . O . O . . .",  // 7
      ". . O . X . O . .",  // 6
      ". O . X O O . . .",  // 5
      ". . O . O . . . .",  // 4
      ". . . O . . . . .",  // 3
      ". . . . . . . . .",  // 2
      ". . . . . . . . .",  // 1
  });
  ASSERT_EQ(3, countlib(at("D5")));
  ASSERT_EQ(3, countlib(at("E6")));
  reading_move_list list;
  clear_reading_moves(&list);
  break_chain3(at("E5"), &list, 0);
  // The first neighbour gives its escape; the second, whose escape is taken
  // already, gives its two other liberties.
  ASSERT_EQ(3, list.count);
  EXPECT_EQ(at("D6"), list.moves[0]);
  bool pockets_of_d5 = index_of(list, at("C5")) > 0 && index_of(list, at("D4")) > 0;
  bool pockets_of_e6 = index_of(list, at("F6")) > 0 && index_of(list, at("E7")) > 0;
  EXPECT_TRUE(pockets_of_d5 || pockets_of_e6);
  for (int k = 0; k < list.count; k++) {
    EXPECT_EQ(-2, list.scores[k]);
    EXPECT_STREQ("break_chain3", list.tags[k]);
  }
}

TEST(ChainBreaking, LowScoreLeavesListedCandidates) {
  setup_reading_position({
      ". . . . . . . . .",  // 9
      ". . . . . . . . .",  // 8
      ". . . . . . . . .",  // 7
      ". . . O X . . . .",  // 6
      ". . . . O . . . .",  // 5
      ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
  });
  // Black E6 has the two liberties E7 and F6; White may play at either.
  ASSERT_EQ(2, countlib(at("E6")));
  reading_move_list list;
  clear_reading_moves(&list);
  add_reading_move(&list, at("F6"), 7, "earlier");
  break_chain2_low_score(at("E5"), &list, 0);
  ASSERT_NE(-1, index_of(list, at("E7")));
  EXPECT_EQ(-2, list.scores[index_of(list, at("E7"))]);
  EXPECT_EQ(7, list.scores[index_of(list, at("F6"))]);
}

TEST(ChainBreaking, SuperstringLibertiesOnlyUpToFive) {
  // White E5 and F6 are linked diagonally (E6 and F5 empty). With the black
  // stone at G6 their superstring has five liberties, without it six.
  setup_reading_position({
      ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
      ". . . . . O X . .",  // 6
      ". . . . O . . . .",  // 5
      ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
  });
  reading_move_list list;
  clear_reading_moves(&list);
  superstring_liberty_moves(at("E5"), &list, 0, 1);
  EXPECT_EQ(1, list.count);
  EXPECT_EQ(at("F7"), list.moves[0]);
  EXPECT_STREQ("superstring liberty", list.tags[0]);
  setup_reading_position({
      ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
      ". . . . . O . . .",  // 6
      ". . . . O . . . .",  // 5
      ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
  });
  clear_reading_moves(&list);
  superstring_liberty_moves(at("E5"), &list, 0, 1);
  EXPECT_EQ(0, list.count);
}

TEST(RescueMoves, CapBetweenDiagonalLiberties) {
  // White E5 keeps E4 and F5, which are diagonal; the square's other corner
  // is F4.
  setup_reading_position({
      ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
      ". . . . X . . . .",  // 6
      ". . . X O . . . .",  // 5
      ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
  });
  reading_move_list list;
  clear_reading_moves(&list);
  find_cap(at("E5"), &list);
  ASSERT_EQ(1, list.count);
  EXPECT_EQ(at("F4"), list.moves[0]);
  EXPECT_EQ(10, list.scores[0]);
  setup_add_stone(at("F4"), BLACK);
  clear_reading_moves(&list);
  find_cap(at("E5"), &list);
  EXPECT_EQ(0, list.count);
}

TEST(RescueMoves, FastDefenseNeedsFiveLibertiesNearTheRoot) {
  // White E5 in atari at E4; playing there joins E3 for four liberties.
  setup_reading_position({
      ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
      ". . . . X . . . .",  // 6
      ". . . X O X . . .",  // 5
      ". . . . . . . . .",  // 4
      ". . . X O . . . .",  // 3
      ". . . . . . . . .", ". . . . . . . . .",
  });
  int lib = at("E4");
  int move = 0;
  EXPECT_EQ(0, fast_defense(at("E5"), 1, &lib, &move));
  for (int k = 0; k < fourlib_depth; k++)
    ASSERT_TRUE(trymove(pos_of(0, k), k % 2 ? WHITE : BLACK, "far", 0));
  EXPECT_EQ(1, fast_defense(at("E5"), 1, &lib, &move));
  EXPECT_EQ(at("E4"), move);
  for (int k = 0; k < fourlib_depth; k++)
    pop_move();
}

TEST(RescueMoves, FastDefenseNeverTakesAKo) {
  // Black B1 in atari at A1 can take White C1 at D1, a ko capture next to
  // the long black C2-C5: counted by liberties alone the capture would look
  // like a sure rescue.
  setup_reading_position({
      ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
      ". . . . . . . . .",  // 6
      ". . X . . . . . .",  // 5
      ". . X . . . . . .",  // 4
      ". . X . . . . . .",  // 3
      ". O X O . . . . .",  // 2
      ". X O . O . . . .",  // 1
  });
  ASSERT_EQ(1, is_ko_capture(at("D1"), BLACK, nullptr));
  int lib = at("A1");
  int move = 0;
  EXPECT_EQ(0, fast_defense(at("B1"), 1, &lib, &move));
  // Read out, the ko is Black's only defence.
  EXPECT_EQ(KO_A, find_defense(at("B1"), &move));
  EXPECT_EQ(at("D1"), move);
}

TEST(RescueMoves, EdgeBlockNeedsTheStringAboveTheLiberty) {
  // White D2 above its liberty D1; beside it White E1 under Black E2, with
  // F1 and F2 empty and White H1 further along the edge: the block is F1.
  // White C1 shares the liberty D1, but D2 is not part of it.
  setup_reading_position({
      ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
      ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
      ". . . . . . . . .",  // 3
      ". . . O X . . . .",  // 2
      ". . O . O . . O .",  // 1
  });
  reading_move_list list;
  clear_reading_moves(&list);
  edge_block(at("D2"), at("D1"), &list);
  ASSERT_EQ(1, list.count);
  EXPECT_EQ(at("F1"), list.moves[0]);
  EXPECT_EQ(10, list.scores[0]);
  EXPECT_STREQ("edge_block-B", list.tags[0]);
  clear_reading_moves(&list);
  edge_block(at("C1"), at("D1"), &list);
  EXPECT_EQ(0, list.count);
}

TEST(Superstring, LoneStone) {
  setup_reading_position(empty_9);
  setup_add_stone(at("E5"), WHITE);
  int stones[MAX_SUPERSTRING_STONES], libs[MAX_SUPERSTRING_LIBS];
  int num_stones = -1, num_libs = -1;
  superstring_stones(at("E5"), &num_stones, stones);
  EXPECT_EQ(1, num_stones);
  EXPECT_EQ(at("E5"), stones[0]);
  superstring_libs(at("E5"), &num_libs, libs, 0);
  EXPECT_EQ(4, num_libs);
  superstring_proper_libs(at("E5"), &num_libs, libs, 0);
  EXPECT_EQ(0, num_libs);
}

TEST(Superstring, DiagonalLinkNeedsBothCuttingPointsEmpty) {
  setup_reading_position(empty_9);
  setup_add_stone(at("E5"), WHITE);
  setup_add_stone(at("F6"), WHITE);
  int stones[MAX_SUPERSTRING_STONES];
  int n = 0;
  superstring_stones(at("E5"), &n, stones);
  EXPECT_EQ(2, n);
  for (int color : {BLACK, WHITE}) {
    setup_reading_position(empty_9);
    setup_add_stone(at("E5"), WHITE);
    setup_add_stone(at("F6"), WHITE);
    setup_add_stone(at("E6") , color);
    superstring_stones(at("E5"), &n, stones);
    // A white stone on the cutting point simply joins both as one string.
    EXPECT_EQ(color == WHITE ? 3 : 1, n) << color_name(color);
  }
}

TEST(Superstring, NeighboursAboveTheLibertyCapLeftOut) {
  // Black E6 next to White E5 has three liberties.
  setup_reading_position(empty_9);
  setup_add_stone(at("E5"), WHITE);
  setup_add_stone(at("E6"), BLACK);
  int adj[MAX_SUPERSTRING_NEIGHBORS];
  int n = -1;
  superstring_neighbors(at("E5"), &n, adj, 2);
  EXPECT_EQ(0, n);
  superstring_neighbors(at("E5"), &n, adj, 3);
  ASSERT_EQ(1, n);
  EXPECT_EQ(at("E6"), adj[0]);
  superstring_proper_neighbors(at("E5"), &n, adj, 3);
  EXPECT_EQ(0, n);
}

TEST(Superstring, AtMostTwentyLiberties) {
  std::vector<const char *> rows(19, ". . . . . . . . . . . . . . . . . . .");
  setup_reading_position(rows);
  for (int j = 3; j < 13; j++)
    setup_add_stone(pos_of(9, j), WHITE);
  ASSERT_EQ(22, countlib(pos_of(9, 3)));
  int libs[MAX_SUPERSTRING_LIBS];
  int n = 0;
  superstring_libs(pos_of(9, 3), &n, libs, 0);
  EXPECT_EQ(20, n);
}

}  // namespace

namespace {

// White C1 on the first line with a strong black wall D2-F2 above its liberty
// D1: crawling east along the edge only reaches the board's end.
TEST(RescueMoves, ProposeEdgeDropsAHopelessCrawlIfUntried) {
  setup_reading_position({
      ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
      ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
      ". . . . . . . . .",  // 3
      ". . . X X X . . .",  // 2
      ". . O . . . . . .",  // 1
  });
  const int libs[] = {at("D1")};
  for (int tried = 0; tried < 2; tried++) {
    reading_move_list list;
    clear_reading_moves(&list);
    add_reading_move(&list, at("D1"), 0, "liberty");
    add_reading_move(&list, at("B1"), 0, "liberty");
    list.tried_count = tried;
    propose_edge(at("C1"), libs, 1, &list, WHITE);
    EXPECT_EQ(tried ? 2 : 1, list.count) << "tried " << tried;
    EXPECT_EQ(tried ? 0 : -1, index_of(list, at("D1"))) << "tried " << tried;
  }
}

}  // namespace

namespace {

struct shape_case {
  const char *title;
  std::vector<const char *> rows;
  const char *target;
  std::vector<const char *> expected;  // candidates in the order added
};

// White C2 on the second line beside black D2: the point D3 above the black
// stone presses it while White's own third-line point C3 stays free.
const std::vector<shape_case> special_rescue6_cases = {
    {"third-line point above the string empty",
     {
         ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
         ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
         ". . . . . . . . .",  // 3
         ". . O X . . . . .",  // 2
         ". . . . O . . . .",  // 1
     },
     "C2",
     {"D3"}},
    // With C3 a white stone the string already stands on the third line
    // there: no press at D3, whatever stands on the first line at E1.
    {"third-line point above the string taken",
     {
         ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
         ". . . . . . . . .", ". . . . . . . . .",
         ". . X . . . . . .",  // 4
         ". X O . . . . . .",  // 3
         ". . O X . . . . .",  // 2
         ". . . . . . . . .",  // 1
     },
     "C2",
     {}},
};

TEST(DefenceShapes, SpecialRescue6LooksAboveTheString) {
  for (const shape_case &c : special_rescue6_cases) {
    setup_reading_position(c.rows);
    int libs[3];
    ASSERT_EQ(3, string_liberties(at(c.target), 3, libs)) << c.title;
    reading_move_list list;
    clear_reading_moves(&list);
    add_special_rescue6_moves(string_origin(at(c.target)), libs, 3, &list);
    ASSERT_EQ(static_cast<int>(c.expected.size()), list.count) << c.title;
    for (int k = 0; k < list.count; k++) {
      EXPECT_EQ(at(c.expected[k]), list.moves[k]) << c.title;
      EXPECT_STREQ("special_rescue6-C", list.tags[k]) << c.title;
    }
  }
}

}  // namespace
