#include "engine/reading/persistent_cache.h"

#include <climits>
#include <cstring>
#include <initializer_list>
#include <string>

#include <gtest/gtest.h>

#include "engine/reading/depth_settings.h"
#include "engine/analysis/dragon.h"
#include "engine/reading/transposition.h"
#include "engine/analysis/worm.h"
#include "tests/support/board_check.h"
#include "tests/support/board_diagram.h"
#include "tests/support/dragon2_loan.h"

namespace {

class PersistentCache : public testing::Test {
 protected:
  void SetUp() override {
    pcache_init_all();
    pcache_clear_all();
    apply_level_settings(10, 0);
    std::memset(tried_point_marks, 0, sizeof tried_point_marks);
  }
  void TearDown() override { pcache_clear_all(); }
};

// The position after the opponent's (or anybody's) moves: a fresh game
// position, so the next purge looks at every entry again.
void new_position(std::initializer_list<const char *> rows) {
  setup_diagram(rows);
}

// Black A9-A8 in atari at A7, captured by White A7. The reading shadow is A7.
// Its area: the string and A7 (1); B9-B8, B7, A6 (2); C7, B6, A5 (3); C9, C8,
// D7, C6, B5, A4 (4).
const std::initializer_list<const char *> corner_atari = {
    "X O . . . . . . .",  //
    "X O . . . . . . .",  //
    ". . . . . . . . .",  //
    ". . . . . . . . .",  //
    ". . . . . . . . .",  //
    ". . . . . . . . .",  //
    ". . . . . . . . .",  //
    ". . . . . . . . .",  //
    ". . . . . . . . ."};

// A9 and A7 of the 9x9 board, also used on a smaller board.
constexpr int a9 = pos_of(0, 0);
constexpr int a7 = pos_of(2, 0);

void store_corner_atari() {
  setup_diagram(corner_atari);
  tried_point_marks[a7] = 1;
  pcache_store_reading(ATTACK, a9, 5, a7, 50);
}

struct area_point {
  const char *point;
  int value;  // colour, plus the liberty flag; PCACHE_OUTSIDE_AREA outside
};

void expect_area(const pcache_entry &entry, std::initializer_list<area_point> want,
                 const char *name) {
  for (const area_point &p : want)
    EXPECT_EQ(entry.area_board[at(p.point)], p.value) << name << " at " << p.point;
}

struct later_position {
  const char *name;
  std::initializer_list<const char *> rows;
  bool hit;
};

TEST_F(PersistentCache, ReadingCacheHitsWhileItsAreaIsUnchanged) {
  const later_position cases[] = {
      {"same position", corner_atari, true},
      {"far move",
       {"X O . . . . . . .", "X O . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
        ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
        ". . . . . . . . O"},
       true},
      {"stone just outside the area (E7)",
       {"X O . . . . . . .", "X O . . . . . . .", ". . . . O . . . .", ". . . . . . . . .",
        ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
        ". . . . . . . . ."},
       true},
      {"stone on the outer rim of the area (D7)",
       {"X O . . . . . . .", "X O . . . . . . .", ". . . O . . . . .", ". . . . . . . . .",
        ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
        ". . . . . . . . ."},
       false},
      {"stone on the shadow point",
       {"X O . . . . . . .", "X O . . . . . . .", "X . . . . . . . .", ". . . . . . . . .",
        ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
        ". . . . . . . . ."},
       false},
      {"neighbour string removed",
       {"X . . . . . . . .", "X O . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
        ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
        ". . . . . . . . ."},
       false},
      {"board size changed",
       {"X O . . . . .", "X O . . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .",
        ". . . . . . .", ". . . . . . ."},
       false},
  };
  for (const later_position &c : cases) {
    pcache_clear_all();
    store_corner_atari();
    ASSERT_EQ(reading_cache.current_size, 1) << c.name;
    new_position(c.rows);
    pcache_purge_all();
    EXPECT_EQ(reading_cache.current_size, c.hit ? 1 : 0) << c.name;
    int result = -1, move = -1;
    EXPECT_EQ(pcache_search_reading(ATTACK, a9, &result, &move), c.hit ? 1 : 0) << c.name;
    if (c.hit) {
      EXPECT_EQ(result, 5) << c.name;
      EXPECT_EQ(move, a7) << c.name;
    }
    EXPECT_TRUE(board_core_consistent()) << c.name;
  }
}

// Black A9-A8 in atari at A7 against the long White string B9-B5. Only the
// White stones next to the inner marks stay in the area when the string is
// unconditionally alive; without that the whole string spreads the area to
// column C.
TEST_F(PersistentCache, InvincibleStringsDoNotSpreadTheReadingArea) {
  const std::initializer_list<const char *> long_wall = {
      "X O . . . . . . .", "X O . . . . . . .", ". O . . . . . . .",
      ". O . . . . . . .", ". O . . . . . . .", ". . . . . . . . .",
      ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . ."};
  for (const int invincible : {0, 1}) {
    pcache_clear_all();
    setup_diagram(long_wall);
    for (const char *p : {"B9", "B8", "B7", "B6", "B5"})
      worm[at(p)].invincible = invincible;
    tried_point_marks[a7] = 1;
    pcache_store_reading(ATTACK, a9, 5, a7, 50);
    for (const char *p : {"B9", "B8", "B7", "B6", "B5"})
      worm[at(p)].invincible = 0;
    const pcache_entry &entry = reading_cache.table[0];
    const int beyond = invincible ? PCACHE_OUTSIDE_AREA : static_cast<int>(EMPTY);
    expect_area(entry, {{"B9", WHITE}, {"B5", WHITE}, {"A5", EMPTY}, {"C9", beyond},
                        {"C6", beyond}, {"D8", PCACHE_OUTSIDE_AREA}},
                invincible ? "invincible" : "plain");

    setup_diagram(long_wall);
    setup_add_stone(at("C8"), BLACK);
    int result = -1;
    EXPECT_EQ(pcache_search_reading(ATTACK, a9, &result, nullptr), invincible)
        << "black C8, invincible " << invincible;
  }
}

TEST_F(PersistentCache, SearchMatchesTheWholeQuestion) {
  store_corner_atari();
  int result = -1, move = -1;
  EXPECT_EQ(pcache_search_reading(FIND_DEFENSE, at("A9"), &result, &move), 0);
  EXPECT_EQ(pcache_search_reading(ATTACK, at("A8"), &result, &move), 0);
  // A reading that must look deeper than the stored one cannot use it.
  raise_depth_values();
  EXPECT_EQ(pcache_search_reading(ATTACK, at("A9"), &result, &move), 0);
  lower_depth_values();
  EXPECT_EQ(pcache_search_reading(ATTACK, at("A9"), &result, &move), 1);
  // Each hit adds the entry's cost to its score.
  EXPECT_EQ(reading_cache.table[0].score, 100);
  EXPECT_EQ(pcache_search_reading(ATTACK, at("A9"), &result, nullptr), 1);
  EXPECT_EQ(reading_cache.table[0].score, 150);
}

TEST_F(PersistentCache, NothingIsStoredDeeperThanTheStoreLevel) {
  setup_diagram(corner_atari);
  ASSERT_TRUE(trymove(at("E5"), BLACK, "test", 0));
  ASSERT_TRUE(trymove(at("F5"), WHITE, "test", 0));
  // The breakin cache stores only up to stackp 1.
  int key = 7;
  pcache_store_breakin(BREAK_IN, at("E5"), &key, 5, at("E6"), 50, 400, nullptr);
  EXPECT_EQ(breakin_cache.current_size, 0);
  pop_move();
  pcache_store_breakin(BREAK_IN, at("E5"), &key, 5, at("E6"), 50, 400, nullptr);
  EXPECT_EQ(breakin_cache.current_size, 1);
  pop_move();
}

// A result read two moves deep survives a purge only while both moves can
// still be replayed and the area fits after them.
TEST_F(PersistentCache, StackMovesAreReplayedAtThePurge) {
  const later_position cases[] = {
      {"same position", corner_atari, true},
      {"far move",
       {"X O . . . . . . .", "X O . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
        ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
        "O . . . . . . . ."},
       true},
      {"second stack move occupied",
       {"X O . . . . . . .", "X O . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
        ". . . . . O . . .", ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
        ". . . . . . . . ."},
       false},
      // The first stack move, Black E5, would have no liberty.
      {"first stack move now suicide",
       {"X O . . . . . . .", "X O . . . . . . .", ". . . . . . . . .", ". . . . O . . . .",
        ". . . O . O . . .", ". . . . O . . . .", ". . . . . . . . .", ". . . . . . . . .",
        ". . . . . . . . ."},
       false},
  };
  for (const later_position &c : cases) {
    pcache_clear_all();
    setup_diagram(corner_atari);
    ASSERT_TRUE(trymove(at("E5"), BLACK, "test", 0));
    ASSERT_TRUE(trymove(at("F5"), WHITE, "test", 0));
    tried_point_marks[at("A7")] = 1;
    pcache_store_reading(ATTACK, at("A9"), 5, at("A7"), 50);
    pop_move();
    pop_move();
    ASSERT_EQ(reading_cache.current_size, 1);
    EXPECT_EQ(reading_cache.table[0].stack[0], at("E5"));
    EXPECT_EQ(reading_cache.table[0].stack_color[1], WHITE);
    EXPECT_EQ(reading_cache.table[0].stack[2], 0);

    new_position(c.rows);
    pcache_purge_all();
    EXPECT_EQ(stackp, 0) << c.name;
    EXPECT_EQ(reading_cache.current_size, c.hit ? 1 : 0) << c.name;
    EXPECT_TRUE(board_core_consistent()) << c.name;
    if (c.hit) {
      // Found again at the depth it was read at.
      ASSERT_TRUE(trymove(at("E5"), BLACK, "test", 0));
      ASSERT_TRUE(trymove(at("F5"), WHITE, "test", 0));
      int result = -1;
      EXPECT_EQ(pcache_search_reading(ATTACK, at("A9"), &result, nullptr), 1) << c.name;
      pop_move();
      pop_move();
    }
  }
}

// Black E5 reads a break-in; Black G5-H5-J5 joins the area at its last step,
// so its outer liberties lie outside and only its liberty count is promised.
const std::initializer_list<const char *> breakin_start = {
    ". . . . . . . . .",  //
    ". . . . . . . . .",  //
    ". . . . . . . . .",  //
    ". . . . . . . . .",  //
    ". . . . X . X X X",  //
    ". . . . . . . . .",  //
    ". . . . . . . . .",  //
    ". . . . . . . . .",  //
    ". . . . . . . . ."};

TEST_F(PersistentCache, LibertyPromisesOfTheBreakinArea) {
  const later_position cases[] = {
      {"same position", breakin_start, true},
      {"three outer liberties taken, four left",
       {". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . O O",
        ". . . . X . X X X", ". . . . . . . O .", ". . . . . . . . .", ". . . . . . . . .",
        ". . . . . . . . ."},
       true},
      {"four outer liberties taken, three left",
       {". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . O O",
        ". . . . X . X X X", ". . . . . . . O O", ". . . . . . . . .", ". . . . . . . . .",
        ". . . . . . . . ."},
       false},
      {"stone outside the area (D3)",
       {". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
        ". . . . X . X X X", ". . . . . . . . .", ". . . O . . . . .", ". . . . . . . . .",
        ". . . . . . . . ."},
       true},
      {"stone inside the area (E3)",
       {". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
        ". . . . X . X X X", ". . . . . . . . .", ". . . . O . . . .", ". . . . . . . . .",
        ". . . . . . . . ."},
       false},
  };
  for (const later_position &c : cases) {
    pcache_clear_all();
    setup_diagram(breakin_start);
    char goal[POINT_TABLE_SIZE] = {};
    int key = 1234;
    pcache_store_breakin(BREAK_IN, at("E5"), &key, 0, 0, 50, 400, goal);
    ASSERT_EQ(breakin_cache.current_size, 1);
    const pcache_entry &entry = breakin_cache.table[0];
    EXPECT_EQ(entry.area_board[at("E5")], BLACK | PCACHE_KEEPS_FOUR_LIBS) << c.name;
    EXPECT_EQ(entry.area_board[at("H5")], BLACK | PCACHE_KEEPS_FOUR_LIBS) << c.name;
    EXPECT_EQ(entry.area_board[at("G6")], PCACHE_OUTSIDE_AREA) << c.name;
    EXPECT_EQ(entry.area_board[at("F5")], EMPTY) << c.name;

    new_position(c.rows);
    int result = -1, move = -1;
    EXPECT_EQ(pcache_search_breakin(BREAK_IN, at("E5"), &key, 400, &result, &move),
              c.hit ? 1 : 0)
        << c.name;
  }
}

TEST_F(PersistentCache, ExtraKeyAndNodeLimit) {
  setup_diagram(breakin_start);
  int key = 1234;
  pcache_store_breakin(BREAK_IN, at("E5"), &key, 5, at("F5"), 50, 400, nullptr);
  int other_key = 99;
  int result = -1;
  EXPECT_EQ(pcache_search_breakin(BREAK_IN, at("E5"), &other_key, 400, &result, nullptr), 0);
  EXPECT_EQ(pcache_search(&breakin_cache, BREAK_IN, at("E5"), 0, 0, nullptr, 400, &result,
                          nullptr, nullptr, nullptr),
            1);
  // Break-in results carry the certainty -1, which counts as certain: a larger
  // budget asked for still takes them.
  EXPECT_EQ(pcache_search_breakin(BREAK_IN, at("E5"), &key, 800, &result, nullptr), 1);
}

// Black B2-C2 (four liberties) next to White C3-D3-D2 (six liberties); White
// A4, two liberties, with Black A5 beside it; Black
// F1-G1-H1 with five liberties, four of them far from B2.
const std::initializer_list<const char *> two_black_groups = {
    ". . . . . . . . .",  //
    ". . . . . . . . .",  //
    ". . . . . . . . .",  //
    ". . . . . . . . .",  //
    "X . . . . . . . .",  //
    "O . . . . . . . .",  //
    ". . O O . . . . .",  //
    ". X X O . . . . .",  //
    ". . . . . X X X ."};

constexpr int flagged_white = WHITE | PCACHE_KEEPS_FIVE_LIBS;
constexpr int flagged_black = BLACK | PCACHE_KEEPS_FIVE_LIBS;

// Owl read of B2-C2 with the answer move J9: both spread four steps through
// empty and black points, White stones stop them.
TEST_F(PersistentCache, OwlAreaAndItsHits) {
  setup_diagram(two_black_groups);
  char goal[POINT_TABLE_SIZE] = {};
  goal[at("B2")] = goal[at("C2")] = 1;
  pcache_store_owl(OWL_ATTACK, at("B2"), 0, 0, 5, at("J9"), 0, 1, 300, goal, BLACK);
  ASSERT_EQ(owl_cache.current_size, 1);
  expect_area(owl_cache.table[0],
              {// The dragon, four liberties: no flag.
               {"B2", BLACK},
               {"C2", BLACK},
               // White next to the area, six liberties: flagged.
               {"D2", flagged_white},
               {"C3", flagged_white},
               // Reached at the last step; five liberties: flagged.
               {"F1", flagged_black},
               {"H1", flagged_black},
               {"F2", PCACHE_OUTSIDE_AREA},
               {"J1", PCACHE_OUTSIDE_AREA},
               {"E2", EMPTY},
               {"E3", PCACHE_OUTSIDE_AREA},
               {"B6", EMPTY},
               {"C6", PCACHE_OUTSIDE_AREA},
               // White A4 has two liberties: its neighbour A5 and A5's
               // liberties join the area, A6 among them.
               {"A4", WHITE},
               {"A5", BLACK},
               {"A6", EMPTY},
               {"A7", PCACHE_OUTSIDE_AREA},
               // Around the answer move.
               {"J9", EMPTY},
               {"E9", EMPTY},
               {"J5", EMPTY},
               {"D9", PCACHE_OUTSIDE_AREA},
               {"J4", PCACHE_OUTSIDE_AREA}},
              "owl");

  const struct {
    const char *name;
    const char *point;
    int color;
    bool hit;
  } later[] = {
      {"far white stone", "J3", WHITE, true},
      {"white stone beyond the weak string's liberties", "A7", WHITE, true},
      {"black stone on a liberty of the flagged white string, five left", "E3", BLACK, true},
      {"white stone on a liberty of the weak string's neighbour", "A6", WHITE, false},
      {"black stone inside the area", "E2", BLACK, false},
      {"flagged black string down to four liberties", "H2", WHITE, false},
  };
  for (const auto &c : later) {
    setup_diagram(two_black_groups);
    setup_add_stone(at(c.point), c.color);
    int result = -1, move = -1;
    EXPECT_EQ(pcache_search_owl(OWL_ATTACK, at("B2"), 0, 0, &result, &move, nullptr, nullptr),
              c.hit ? 1 : 0)
        << c.name;
  }
}

// Connection read of B2 and F1 with the answer move E1: two steps of spread.
TEST_F(PersistentCache, ConnectionAreaAndItsHits) {
  setup_diagram(two_black_groups);
  pcache_store_connection(CONNECT, at("B2"), at("F1"), 5, at("E1"), 400, nullptr);
  ASSERT_EQ(connection_cache.current_size, 1);
  EXPECT_EQ(connection_cache.table[0].node_limit, 2000);
  expect_area(connection_cache.table[0],
              {{"B2", BLACK},
               {"F1", flagged_black},
               {"D2", flagged_white},
               {"E1", EMPTY},
               {"D1", EMPTY},
               {"E3", EMPTY},
               {"J2", EMPTY},
               {"H3", EMPTY},
               {"J3", PCACHE_OUTSIDE_AREA},
               {"E4", PCACHE_OUTSIDE_AREA},
               {"C4", PCACHE_OUTSIDE_AREA},
               {"A4", WHITE},
               {"B5", EMPTY},
               {"A6", EMPTY},
               {"B6", PCACHE_OUTSIDE_AREA}},
              "connection");

  int result = -1, move = -1;
  setup_diagram(two_black_groups);
  setup_add_stone(at("J3"), WHITE);
  EXPECT_EQ(pcache_search_connection(CONNECT, at("B2"), at("F1"), &result, &move), 1);
  EXPECT_EQ(move, at("E1"));
  setup_diagram(two_black_groups);
  setup_add_stone(at("H3"), WHITE);
  EXPECT_EQ(pcache_search_connection(CONNECT, at("B2"), at("F1"), &result, &move), 0);
}

TEST_F(PersistentCache, OwlResultsFromASmallerBudgetNeedCertainty) {
  setup_diagram(breakin_start);
  char goal[POINT_TABLE_SIZE] = {};
  goal[at("E5")] = 1;
  pcache_store_owl(OWL_ATTACK, at("E5"), 0, 0, 5, at("E6"), 0, 0, 300, goal, BLACK);
  pcache_store_owl(OWL_DEFEND, at("E5"), 0, 0, 5, at("F5"), 0, 1, 300, goal, BLACK);
  EXPECT_EQ(owl_cache.table[0].node_limit, 1000);

  int result = -1, move = -1, move2 = -1, certain = -1;
  EXPECT_EQ(pcache_search_owl(OWL_ATTACK, at("E5"), 0, 0, &result, &move, &move2, &certain), 1);
  EXPECT_EQ(move, at("E6"));
  EXPECT_EQ(certain, 0);

  owl_node_limit = 1500;
  EXPECT_EQ(pcache_search_owl(OWL_ATTACK, at("E5"), 0, 0, &result, &move, &move2, &certain), 0);
  EXPECT_EQ(pcache_search_owl(OWL_DEFEND, at("E5"), 0, 0, &result, &move, &move2, &certain), 1);
  EXPECT_EQ(move, at("F5"));
  EXPECT_EQ(certain, 1);
  apply_level_settings(10, 0);
}

TEST_F(PersistentCache, FullCacheReplacesOnlyCheaperEntries) {
  setup_diagram(corner_atari);
  for (int k = 0; k < reading_cache.capacity; k++)
    pcache_store_reading(ATTACK, BOARD_FIRST_POINT + k, 0, 0, k == 37 || k == 60 ? 5 : 10);
  ASSERT_EQ(reading_cache.current_size, 100);

  // Every score is at or above the new cost: the new result is dropped.
  pcache_store_reading(ATTACK, 300, 0, 0, 5);
  EXPECT_EQ(reading_cache.current_size, 100);
  for (int k = 0; k < 100; k++)
    EXPECT_NE(reading_cache.table[k].apos, 300);

  // The first of the lowest scores goes; the last entry takes its slot.
  pcache_store_reading(ATTACK, 301, 0, 0, 6);
  EXPECT_EQ(reading_cache.current_size, 100);
  EXPECT_EQ(reading_cache.table[37].apos, BOARD_FIRST_POINT + 99);
  EXPECT_EQ(reading_cache.table[60].apos, BOARD_FIRST_POINT + 60);
  EXPECT_EQ(reading_cache.table[99].apos, 301);
}

TEST_F(PersistentCache, ScoresDecayOncePerPosition) {
  setup_diagram(breakin_start);
  int key = 1;
  pcache_store_breakin(BREAK_IN, at("E5"), &key, 0, 0, 10, 400, nullptr);
  store_corner_atari();  // a new position, far from the break-in area
  pcache_store_reading(ATTACK, at("A9"), 5, at("A7"), 10);

  setup_diagram(breakin_start);
  pcache_purge_all();
  ASSERT_EQ(breakin_cache.current_size, 1);
  EXPECT_EQ(breakin_cache.table[0].score, 7);  // 10 * 0.75, truncated
  pcache_purge_all();
  EXPECT_EQ(breakin_cache.table[0].score, 7);

  setup_diagram(breakin_start);
  pcache_purge_all();
  EXPECT_EQ(breakin_cache.table[0].score, 5);  // 7 * 0.75 = 5.25
}

// The same stones on a 7x7 board: every point of the areas still matches,
// but a result read on another board size is not kept by any cache.
TEST_F(PersistentCache, BoardSizeChangeEmptiesEveryCache) {
  setup_diagram(corner_atari);
  char goal[POINT_TABLE_SIZE] = {};
  goal[a9] = 1;
  int key = 3;
  pcache_store_reading(ATTACK, a9, 5, a7, 50);
  pcache_store_connection(CONNECT, a9, pos_of(0, 1), 5, a7, 50, goal);
  pcache_store_breakin(BREAK_IN, a9, &key, 5, a7, 50, 400, goal);
  pcache_store_owl(OWL_ATTACK, a9, 0, 0, 5, a7, 0, 1, 50, goal, BLACK);
  new_position({"X O . . . . .", "X O . . . . .", ". . . . . . .", ". . . . . . .",
                ". . . . . . .", ". . . . . . .", ". . . . . . ."});
  int result = -1;
  EXPECT_EQ(pcache_search_reading(ATTACK, a9, &result, nullptr), 1);
  EXPECT_EQ(pcache_search_connection(CONNECT, a9, pos_of(0, 1), &result, nullptr), 1);
  EXPECT_EQ(pcache_search_breakin(BREAK_IN, a9, &key, 400, &result, nullptr), 1);
  EXPECT_EQ(pcache_search_owl(OWL_ATTACK, a9, 0, 0, &result, nullptr, nullptr, nullptr), 1);
  pcache_purge_all();
  for (const pcache *cache : {&reading_cache, &connection_cache, &breakin_cache, &owl_cache})
    EXPECT_EQ(cache->current_size, 0) << cache->name;
}

// Scores of much-used entries get large: they must stay exact under a decay
// of 1.0 and must not wrap round when hits keep adding to them.
TEST_F(PersistentCache, LargeScoresStayExactAndBounded) {
  store_corner_atari();
  reading_cache.table[0].score = 16777217;  // 2^24 + 1, not a float
  new_position(corner_atari);
  pcache_purge_all();
  ASSERT_EQ(reading_cache.current_size, 1);
  EXPECT_EQ(reading_cache.table[0].score, 16777217);

  reading_cache.table[0].score = INT_MAX - 10;
  int result = -1;
  EXPECT_EQ(pcache_search_reading(ATTACK, a9, &result, nullptr), 1);
  EXPECT_EQ(reading_cache.table[0].score, INT_MAX);
  new_position(corner_atari);
  pcache_purge_all();
  EXPECT_EQ(reading_cache.table[0].score, INT_MAX);

  // Two entries at the top score share the hotspot weight evenly.
  pcache_store_reading(FIND_DEFENSE, at("J1"), 0, 0, 50);
  reading_cache.table[1].score = INT_MAX;
  float hotspot[POINT_TABLE_SIZE];
  reading_cache_hotspots(hotspot);
  EXPECT_FLOAT_EQ(hotspot[at("J1")], 0.5f);
  EXPECT_FLOAT_EQ(hotspot[a7], 0.5f);
}

TEST_F(PersistentCache, PurgeAwayFromTheGamePositionIsFatal) {
  setup_diagram(corner_atari);
  ASSERT_TRUE(trymove(at("E5"), BLACK, "test", 0));
  EXPECT_DEATH(purge_persistent_cache(&reading_cache), "stackp == 0");
  pop_move();
}

TEST_F(PersistentCache, ReadingCacheHotspots) {
  // White E6 and F5 (three liberties each) close the diagonal F6 off.
  setup_diagram({". . . . . . . . .",  //
                 ". . . . . . . . .",  //
                 ". . . . . . . . .",  //
                 ". . . . O . . . .",  //
                 ". . . . X O . . .",  //
                 ". . . . . . . . .",  //
                 ". . . . . . . . .",  //
                 ". . . . . . . . .",  //
                 ". . . . . . . . ."});
  float hotspot[POINT_TABLE_SIZE];
  pcache_store_reading(ATTACK, at("E5"), 0, 0, 100);
  reading_cache_hotspots(hotspot);
  for (int pos = 0; pos < POINT_TABLE_SIZE; pos++)
    EXPECT_EQ(hotspot[pos], 0.0f) << "scores of 100 say nothing";

  reading_cache.table[0].score = 150;
  pcache_store_reading(FIND_DEFENSE, at("J1"), 0, 0, 50);  // an empty point now
  reading_cache_hotspots(hotspot);
  const float w = 150.0f / 200.0f;
  const float v = 50.0f / 200.0f;
  for (const char *p : {"E4", "D5", "D4", "D6", "F4"})
    EXPECT_FLOAT_EQ(hotspot[at(p)], w) << p;
  for (const char *p : {"F6", "E6", "F5", "E5", "E3", "G5", "C5"})
    EXPECT_FLOAT_EQ(hotspot[at(p)], 0.0f) << p;
  for (const char *p : {"J1", "H1", "H2", "J2"})
    EXPECT_FLOAT_EQ(hotspot[at(p)], v) << p;
}

TEST_F(PersistentCache, OwlHotspotsAroundADragon) {
  setup_diagram({". . . . .",  //
                 ". . . . .",  //
                 ". . X . .",  //
                 ". . . . .",  //
                 ". . . . ."});
  const int dr = at("C3");
  dragon2_loan loan;
  dragon2_record record{};
  dragon2 = &record;
  number_of_dragons = 1;
  for (int pos = 0; pos < POINT_TABLE_SIZE; pos++)
    dragon[pos] = dragon_record{EMPTY, -1, pos, 0, 0.0f, 3, 3};
  dragon[dr] = dragon_record{BLACK, 0, dr, 1, 1.0f, 3, 3};

  char goal[POINT_TABLE_SIZE] = {};
  goal[dr] = 1;
  pcache_store_owl(OWL_ATTACK, dr, 0, 0, 0, 0, 0, 0, 200, goal, BLACK);
  float hotspot[POINT_TABLE_SIZE];
  owl_hotspots(hotspot);
  // One entry: w = 1. Liberties get w, diagonals w/2; every other empty point
  // of the area (the whole 5x5 board here) gets -w/2.
  for (const char *p : {"C2", "C4", "B3", "D3"})
    EXPECT_FLOAT_EQ(hotspot[at(p)], 1.0f) << p;
  for (const char *p : {"B2", "B4", "D2", "D4"})
    EXPECT_FLOAT_EQ(hotspot[at(p)], 0.5f) << p;
  for (const char *p : {"A1", "C1", "E5", "A3"})
    EXPECT_FLOAT_EQ(hotspot[at(p)], -0.5f) << p;
  EXPECT_FLOAT_EQ(hotspot[dr], 0.0f);
}

TEST_F(PersistentCache, OwlHotspotsOfSubstantialStrings) {
  setup_diagram({". . . . .",  //
                 ". . . . .",  //
                 ". . X . .",  //
                 ". . . . .",  //
                 ". . . . ."});
  char goal[POINT_TABLE_SIZE] = {};
  goal[at("C3")] = 1;
  // Equal costs: each entry weighs one half.
  pcache_store_owl(OWL_SUBSTANTIAL, at("C3"), 0, 0, 1, 0, 0, 0, 200, goal, WHITE);
  // The string of this entry has been captured since.
  pcache_store_owl(OWL_SUBSTANTIAL, at("A1"), 0, 0, 0, 0, 0, 0, 200, goal, BLACK);
  float hotspot[POINT_TABLE_SIZE];
  owl_hotspots(hotspot);
  for (const char *p : {"C2", "C4", "B3", "D3"})
    EXPECT_FLOAT_EQ(hotspot[at(p)], 0.5f) << p;
  for (const char *p : {"A1", "A2", "B1", "C3", "B2"})
    EXPECT_FLOAT_EQ(hotspot[at(p)], 0.0f) << p;
}

TEST_F(PersistentCache, DumpShowsTheStackAndTheArea) {
  setup_diagram({". . . . .",  //
                 ". X O . .",  //
                 ". . . . .",  //
                 ". . . . .",  //
                 ". . . . ."});
  ASSERT_TRUE(trymove(at("D2"), BLACK, "test", 0));
  pcache_store_reading(ATTACK, at("C4"), 5, at("D4"), 30);
  pop_move();
  testing::internal::CaptureStderr();
  pcache_dump(&reading_cache);
  const std::string text = testing::internal::GetCapturedStderr();
  EXPECT_NE(text.find("Entire content of reading cache:\n"), std::string::npos) << text;
  EXPECT_NE(text.find("routine       = attack\n"), std::string::npos) << text;
  EXPECT_NE(text.find("stack[0]      = black D2\n"), std::string::npos) << text;
  // Row 4 of the area: B4 black, C4 (the target, in brackets) white.
  EXPECT_NE(text.find("\n 4 .  x [o] .  . \n"), std::string::npos) << text;
}

}  // namespace
