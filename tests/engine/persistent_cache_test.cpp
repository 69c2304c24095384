/*
 * Checks caches that keep costly reading results from one game position to the next. A result is
 * stored with the board area it depended on and the trial moves played before it; a later purge or
 * search accepts it only if those moves can still be played and the area still fits. The tests
 * store a result, set up a new position, then purge or search and look at the table. The reading,
 * break-in and owl caches are global, as are tried_point_marks and the level settings, so the
 * fixture resets them before each test.
 */
#include "engine/persistent_cache.h"

#include <cstring>
#include <initializer_list>
#include <string>

#include <gtest/gtest.h>

#include "engine/depth_settings.h"
#include "engine/dragon.h"
#include "engine/transposition.h"
#include "tests/support/board_check.h"
#include "tests/support/board_diagram.h"

namespace {

// Starts each test with empty caches, the depth and node limits of level 10 and no marked points.
// The limits matter because stored results are compared with them, and the marks because they
// widen the area of a stored reading. Clearing again at the end keeps entries away from tests
// outside this fixture.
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
// Both points are fixed by row and column rather than by at(), because a name moves with the board
// size: on a 7x7 board at("A7") is the top left corner, which is A9 here.
constexpr int a7 = pos_of(2, 0);

// The mark has to be set before the store, which takes the area from it. The stored result is 5,
// the move A7 and the cost 50, which is also the starting score.
void store_corner_atari() {
  setup_diagram(corner_atari);
  tried_point_marks[a7] = 1;
  pcache_store_reading(ATTACK, a9, 5, a7, 50);
}

// hit tells whether the stored result should still be usable once the board shows rows.
struct later_position {
  const char *name;
  std::initializer_list<const char *> rows;
  bool hit;
};

// The area ends sharply: D7 is three steps from A7 and belongs to step 4, so a stone there spoils
// the result, while E7 is one step further and does not matter. On the smaller board the same
// stones in the same corner are still a miss.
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
    // An entry that survived the last case would otherwise be counted again in this one.
    pcache_clear_all();
    store_corner_atari();
    ASSERT_EQ(reading_cache.current_size, 1) << c.name;
    new_position(c.rows);
    // The purge is expected to throw the misfit out of the table, so the size is checked before
    // the search.
    pcache_purge_all();
    EXPECT_EQ(reading_cache.current_size, c.hit ? 1 : 0) << c.name;
    // The -1 values cannot be mistaken for the stored answer, and they are compared only on a hit.
    int result = -1, move = -1;
    EXPECT_EQ(pcache_search_reading(ATTACK, a9, &result, &move), c.hit ? 1 : 0) << c.name;
    if (c.hit) {
      EXPECT_EQ(result, 5) << c.name;
      EXPECT_EQ(move, a7) << c.name;
    }
    EXPECT_TRUE(board_core_consistent()) << c.name;
  }
}

// The routine and the exact point must match: A8 belongs to the same string as A9 and is still a
// miss. Misses add nothing to the score, so the two hits take it from 50 to 100 and then to 150.
TEST_F(PersistentCache, SearchMatchesTheWholeQuestion) {
  store_corner_atari();
  int result = -1, move = -1;
  EXPECT_EQ(pcache_search_reading(FIND_DEFENSE, at("A9"), &result, &move), 0);
  EXPECT_EQ(pcache_search_reading(ATTACK, at("A8"), &result, &move), 0);
  // A reading that must look deeper than the stored one cannot use it.
  raise_depth_values();
  EXPECT_EQ(pcache_search_reading(ATTACK, at("A9"), &result, &move), 0);
  // The depth values are global, so each raise needs its matching lower; here that also makes the
  // stored entry deep enough again.
  lower_depth_values();
  EXPECT_EQ(pcache_search_reading(ATTACK, at("A9"), &result, &move), 1);
  // Each hit adds the entry's cost to its score.
  EXPECT_EQ(reading_cache.table[0].score, 100);
  EXPECT_EQ(pcache_search_reading(ATTACK, at("A9"), &result, nullptr), 1);
  EXPECT_EQ(reading_cache.table[0].score, 150);
}

// The same store call is made twice. At stackp 2 it is dropped without an error, and after one
// pop_move() it is kept.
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
    // The two trial moves are on the board when the result is stored, so the entry records them:
    // E5, F5 and a 0 that ends the list. They are taken back before the purge, which insists on
    // the game position.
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
    // The purge plays the recorded moves to test the entry and must take them back, also when the
    // second of them turns out to be impossible.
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

// The string G5-H5-J5 has seven liberties: F5, G6, H6, J6, G4, H4 and J4. With H6, J6 and H4
// taken, four are left and the promise holds; with J4 gone too, three are left and it is broken.
// For single stones distance from E5 decides: E3, two steps away, is inside the area, and D3,
// three steps away, is not.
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
    // An area cell holds the colour with the liberty promise as an extra bit, so the whole value
    // is compared. G6 is a liberty of the joined string but not a cell of the area, which is why
    // stones may appear there.
    EXPECT_EQ(entry.area_board[at("E5")], BLACK | PCACHE_KEEPS_FOUR_LIBS) << c.name;
    EXPECT_EQ(entry.area_board[at("H5")], BLACK | PCACHE_KEEPS_FOUR_LIBS) << c.name;
    EXPECT_EQ(entry.area_board[at("G6")], PCACHE_OUTSIDE_AREA) << c.name;
    EXPECT_EQ(entry.area_board[at("F5")], EMPTY) << c.name;

    new_position(c.rows);
    // The test calls no purge here, so the refusal has to come out of the search itself.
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
  // The key is part of the question, so a different one misses although routine and point agree.
  EXPECT_EQ(pcache_search_breakin(BREAK_IN, at("E5"), &other_key, 400, &result, nullptr), 0);
  // A null key leaves the key out of the comparison, and the entry stored under 1234 is found.
  EXPECT_EQ(pcache_search(&breakin_cache, BREAK_IN, at("E5"), 0, 0, nullptr, 400, &result,
                          nullptr, nullptr, nullptr),
            1);
  // Break-in results carry the certainty -1, which counts as certain: a larger
  // budget asked for still takes them.
  EXPECT_EQ(pcache_search_breakin(BREAK_IN, at("E5"), &key, 800, &result, nullptr), 1);
}

TEST_F(PersistentCache, OwlResultsFromASmallerBudgetNeedCertainty) {
  setup_diagram(breakin_start);
  char goal[POINT_TABLE_SIZE] = {};
  goal[at("E5")] = 1;
  // Two results of the same cost under the same node limit of 1000, the attack uncertain (0) and
  // the defence certain (1). The certainty alone decides what happens below when the limit grows.
  pcache_store_owl(OWL_ATTACK, at("E5"), 0, 0, 5, at("E6"), 0, 0, 300, goal, BLACK);
  pcache_store_owl(OWL_DEFEND, at("E5"), 0, 0, 5, at("F5"), 0, 1, 300, goal, BLACK);
  EXPECT_EQ(owl_cache.table[0].node_limit, 1000);

  int result = -1, move = -1, move2 = -1, certain = -1;
  EXPECT_EQ(pcache_search_owl(OWL_ATTACK, at("E5"), 0, 0, &result, &move, &move2, &certain), 1);
  EXPECT_EQ(move, at("E6"));
  EXPECT_EQ(certain, 0);

  // The stored limit of 1000 is now smaller than the one asked for. A larger budget might change
  // the uncertain attack, so it is refused, while the certain defence is still returned.
  owl_node_limit = 1500;
  EXPECT_EQ(pcache_search_owl(OWL_ATTACK, at("E5"), 0, 0, &result, &move, &move2, &certain), 0);
  EXPECT_EQ(pcache_search_owl(OWL_DEFEND, at("E5"), 0, 0, &result, &move, &move2, &certain), 1);
  EXPECT_EQ(move, at("F5"));
  EXPECT_EQ(certain, 1);
  // Puts the global node limit back to its level 10 value.
  apply_level_settings(10, 0);
}

TEST_F(PersistentCache, FullCacheReplacesOnlyCheaperEntries) {
  setup_diagram(corner_atari);
  // Fills each slot with its own point, so apos later tells which entry sits where. Entries 37 and
  // 60 cost 5 and the others 10, which makes a tie for the lowest score.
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

// The decay belongs to the first purge in a new position, not to each position passed: two
// positions are set up before the first purge, yet 10 drops once to 7. A second purge in the same
// position leaves 7 alone, and the next new position makes it 5.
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

// The death check runs in a child process, so the trial move is still on the board here and has to
// be taken back.
TEST_F(PersistentCache, PurgeAwayFromTheGamePositionIsFatal) {
  setup_diagram(corner_atari);
  ASSERT_TRUE(trymove(at("E5"), BLACK, "test", 0));
  EXPECT_DEATH(purge_persistent_cache(&reading_cache), "stackp == 0");
  pop_move();
}

// The stored point's liberties and open diagonals share its weight. For Black E5 these are D5 and
// E4, then D4, D6 and F4. F6 gets nothing because both points that lead to it, E6 and F5, are
// white stones with three liberties.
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
  // This entry is alone in the cache, so the scores add up to 100 and the whole map stays at zero.
  pcache_store_reading(ATTACK, at("E5"), 0, 0, 100);
  reading_cache_hotspots(hotspot);
  for (int pos = 0; pos < POINT_TABLE_SIZE; pos++)
    EXPECT_EQ(hotspot[pos], 0.0f) << "scores of 100 say nothing";

  // The score is written directly, which spares a repeated search to raise it.
  reading_cache.table[0].score = 150;
  pcache_store_reading(FIND_DEFENSE, at("J1"), 0, 0, 50);  // an empty point now
  reading_cache_hotspots(hotspot);
  // Each weight is the entry's share of all scores: 150 + 50 = 200, giving 0.75 around E5 and 0.25
  // around J1. J1 is empty, so the point itself is weighted together with its neighbours.
  const float w = 150.0f / 200.0f;
  const float v = 50.0f / 200.0f;
  for (const char *p : {"E4", "D5", "D4", "D6", "F4"})
    EXPECT_FLOAT_EQ(hotspot[at(p)], w) << p;
  for (const char *p : {"F6", "E6", "F5", "E5", "E3", "G5", "C5"})
    EXPECT_FLOAT_EQ(hotspot[at(p)], 0.0f) << p;
  for (const char *p : {"J1", "H1", "H2", "J2"})
    EXPECT_FLOAT_EQ(hotspot[at(p)], v) << p;
}

// No dragon analysis runs here, so the global dragon tables are filled by hand. Each empty point
// gets a neutral record with itself as origin, and C3 becomes the one black dragon.
TEST_F(PersistentCache, OwlHotspotsAroundADragon) {
  setup_diagram({". . . . .",  //
                 ". . . . .",  //
                 ". . X . .",  //
                 ". . . . .",  //
                 ". . . . ."});
  const int dr = at("C3");
  dragon2_record record{};
  dragon2 = &record;
  number_of_dragons = 1;
  for (int pos = 0; pos < POINT_TABLE_SIZE; pos++)
    dragon[pos] = dragon_record{EMPTY, -1, pos, 0, 0.0f, 3, 3};
  // This has to follow the loop, which has just written the neutral record to C3 as well.
  dragon[dr] = dragon_record{BLACK, 0, dr, 1, 1.0f, 3, 3};

  char goal[POINT_TABLE_SIZE] = {};
  goal[dr] = 1;
  // The single entry has the score 200 out of a total of 200, hence the weight of 1.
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

  // dragon2 points to a local record, so it must be cleared before the record goes out of scope.
  dragon2 = nullptr;
  number_of_dragons = 0;
}

// The result is stored with Black D2 on the board as a trial move, and the move is taken back
// before the dump. The dump therefore has to print D2 from the entry, not from the current board.
TEST_F(PersistentCache, DumpShowsTheStackAndTheArea) {
  setup_diagram({". . . . .",  //
                 ". X O . .",  //
                 ". . . . .",  //
                 ". . . . .",  //
                 ". . . . ."});
  ASSERT_TRUE(trymove(at("D2"), BLACK, "test", 0));
  pcache_store_reading(ATTACK, at("C4"), 5, at("D4"), 30);
  pop_move();
  // Capturing begins after the board work, so the text holds the dump alone.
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
