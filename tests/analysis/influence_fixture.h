#pragma once
// Positions for the influence tests: a diagram as the game position with fresh
// reading tables, worm records without tactical results, and switchable
// pattern databases for the influence pattern pass.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/analysis/dragon.h"
#include "engine/analysis/influence.h"
#include "engine/analysis/worm.h"
#include "engine/board/board.h"
#include "engine/reading/depth_settings.h"
#include "engine/reading/persistent_cache.h"
#include "engine/reading/reading.h"
#include "engine/reading/transposition.h"
#include "patterns/connections.h"
#include "patterns/patterns.h"
#include "patterns/symmetry.h"
#include "tests/support/board_diagram.h"

// Sets up the diagram with the default level, empty caches and plain worm and
// dragon records (no attack or defence found, every dragon alive).
inline diagram setup_influence_position(const std::vector<const char *> &rows)
{
  static bool tables_ready = false;
  init_board_core_for_tests();
  if (!tables_ready) {
    reading_tt_init(1 << 20);
    pcache_init_all();
    init_transformed_offsets();
    tables_ready = true;
  }
  diagram d = setup_diagram(rows);
  apply_level_settings(10, 0);
  reading_tt_clear();
  pcache_clear_all();
  for (int pos = 0; pos < POINT_TABLE_SIZE; pos++) {
    worm[pos] = worm_record{};
    worm[pos].color = ON_BOARD1(pos) ? static_cast<int>(board[pos]) : static_cast<int>(GRAY);
    worm[pos].origin = pos;
    dragon[pos] = dragon_record{board[pos], -1, pos, 0, 0.0f, ALIVE, ALIVE};
    cut_point_flags[pos] = 0;
    false_eye_territory_marks[pos] = 0;
  }
  return d;
}

// Every stone on the board marked as a source.
struct safe_stones {
  char marks[POINT_TABLE_SIZE];
  safe_stones()
  {
    for (int pos = 0; pos < POINT_TABLE_SIZE; pos++)
      marks[pos] = ON_BOARD1(pos) && IS_STONE(board[pos]);
  }
};

// Points the pattern pass at other databases for the life of the object.
class database_choice {
 public:
  database_choice(pattern_database *influence, pattern_database *barriers)
      : saved_influence_(influence_patterns), saved_barriers_(barrier_patterns)
  {
    influence_patterns = influence;
    barrier_patterns = barriers;
  }
  ~database_choice()
  {
    influence_patterns = saved_influence_;
    barrier_patterns = saved_barriers_;
  }

 private:
  pattern_database *saved_influence_;
  pattern_database *saved_barriers_;
};

// No database: the matcher needs at least one pattern, so the pattern pass
// leaves out a database it has none for.
inline pattern_database *empty_database() { return nullptr; }

// A database holding only the pattern named name of table (which must have it).
inline pattern_database *single_pattern_database(pattern *table, const char *name)
{
  static pattern one[2];
  static pattern_database db;
  one[0] = pattern{};
  one[1] = pattern{};
  for (pattern *p = table; p->patn; p++)
    if (std::strcmp(p->name, name) == 0)
      one[0] = *p;
  EXPECT_NE(one[0].name, nullptr) << name;
  db = pattern_database{-1, 0, one, nullptr};
  return &db;
}
