#pragma once
// Shared set-up of the tests of multi-string tactics and connection reading:
// the transposition table, the level's reading limits, and a snapshot of the
// position to show that a reader leaves it as it found it.

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>

#include "engine/board/board.h"
#include "engine/reading/depth_settings.h"
#include "engine/reading/persistent_cache.h"
#include "engine/reading/transposition.h"
#include "tests/support/board_check.h"
#include "tests/support/board_diagram.h"
#include "utils/random.h"

// Allocates the tables once, applies the default level and empties the tables.
inline void prepare_reading() {
  static bool tables_ready = false;
  if (!tables_ready) {
    reading_tt_init(1 << 20);
    pcache_init_all();
    tables_ready = true;
  }
  apply_level_settings(10, 0);
  reading_tt_clear();
  pcache_clear_all();
}

// What a reader must leave unchanged.
struct position_snapshot {
  unsigned char cells[BOARDSIZE];
  hash_value hash;
  int depth;
  int ko;

  static position_snapshot take() {
    position_snapshot s;
    std::memcpy(s.cells, board, sizeof s.cells);
    s.hash = current_hash;
    s.depth = stackp;
    s.ko = ko_point;
    return s;
  }
};

// Success when the position is the snapshot's and the board core is consistent.
inline ::testing::AssertionResult position_unchanged(const position_snapshot &before) {
  if (std::memcmp(before.cells, board, sizeof before.cells) != 0)
    return ::testing::AssertionFailure() << "the board changed";
  if (before.hash != current_hash)
    return ::testing::AssertionFailure() << "the hash changed";
  if (before.depth != stackp)
    return ::testing::AssertionFailure() << "stackp is " << stackp << ", was " << before.depth;
  if (before.ko != ko_point)
    return ::testing::AssertionFailure() << "the ko point changed";
  return board_core_consistent();
}

// Two black stones a one-point jump apart in the middle of a 9x9 board.
inline const std::initializer_list<const char *> one_point_jump = {". . . . . . . . .",  //
                                                                   ". . . . . . . . .",  //
                                                                   ". . . . . . . . .",  //
                                                                   ". . . . . . . . .",  //
                                                                   ". . . . X . X . .",  //
                                                                   ". . . . . . . . .",  //
                                                                   ". . . . . . . . .",  //
                                                                   ". . . . . . . . .",  //
                                                                   ". . . . . . . . ."};

// Sets the diagram up for reading, runs read and checks that it left the
// position as it found it.
template <typename Reader>
void read_on_diagram(std::initializer_list<const char *> rows, Reader read) {
  setup_diagram(rows);
  prepare_reading();
  const position_snapshot before = position_snapshot::take();
  read();
  EXPECT_TRUE(position_unchanged(before));
}

// Two black stones sharing a liberty on a 7x7 board.
inline const std::initializer_list<const char *> sharing_a_liberty = {". . . . . . .",  //
                                                                      ". . . . . . .",  //
                                                                      ". . X . X . .",  //
                                                                      ". . . . . . .",  //
                                                                      ". . . . . . .",  //
                                                                      ". . . . . . .",  //
                                                                      ". . . . . . ."};

// A question about one point of a diagram for one colour, with its answer.
struct point_case {
  const char *name;
  std::initializer_list<const char *> rows;
  const char *point;
  int color;
  int expected;
};

// A bamboo joint: two pairs of black stones with two empty points between.
inline const std::initializer_list<const char *> bamboo_joint = {". . . . . . .",  //
                                                                 ". . . . . . .",  //
                                                                 ". . X X . . .",  //
                                                                 ". . . . . . .",  //
                                                                 ". . X X . . .",  //
                                                                 ". . . . . . .",  //
                                                                 ". . . . . . ."};

// A tiger's mouth: three black stones around the empty point D5, which is
// also a wall of three stones with nothing wedged in.
inline const std::initializer_list<const char *> tigers_mouth = {". . . . . . .",  //
                                                                 ". . . . . . .",  //
                                                                 ". . X . X . .",  //
                                                                 ". . . X . . .",  //
                                                                 ". . . . . . .",  //
                                                                 ". . . . . . .",  //
                                                                 ". . . . . . ."};

// Runs predicate(point, color) on each case's diagram and compares its answer.
template <size_t N, typename Predicate>
void check_point_cases(const point_case (&cases)[N], Predicate predicate) {
  for (const point_case &c : cases) {
    SCOPED_TRACE(c.name);
    read_on_diagram(c.rows, [&] { EXPECT_EQ(predicate(at(c.point), c.color), c.expected); });
  }
}

// An empty board of size with up to moves random legal game moves, Black
// first, the same for the same seed; ready for reading.
inline void setup_random_position(int size, uint32_t seed, int moves) {
  setup_diagram({"."});
  board_size = size;
  reset_board();
  prepare_reading();
  rand_seed(seed);
  int color = BLACK;
  for (int played = 0, tries = 0; played < moves && tries < 5000; tries++) {
    const int pos = pos_of(static_cast<int>(next_rand() % static_cast<uint32_t>(size)),
                           static_cast<int>(next_rand() % static_cast<uint32_t>(size)));
    if (board[pos] != EMPTY || !is_legal(pos, color))
      continue;
    play_game_move(pos, color);
    color = OTHER_COLOR(color);
    played++;
  }
}
