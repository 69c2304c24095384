#pragma once
// Set-up shared by the benchmarks that read tactics: the tables. Their positions
// are in benchmarks/middle_game_positions.h.
#include "engine/board/board.h"
#include "engine/board/game_moves.h"
#include "engine/board/trymove.h"
#include "engine/reading/persistent_cache.h"
#include "engine/reading/transposition.h"
#include "patterns/matchpat.h"
#include "patterns/symmetry.h"
#include "utils/random.h"

// Seeds the generator and makes an 8 MiB transposition table and the
// persistent caches, once per program; later calls change nothing.
inline void prepare_reading_tables() {
  static bool ready = false;
  if (!ready) {
    rand_seed(12345);
    reading_tt_init(8 * 1024 * 1024);
    pcache_init_all();
    ready = true;
  }
}

// prepare_reading_tables and the pattern matcher's tables, for the benchmarks
// that run the position analysis.
inline void prepare_analysis_tables() {
  static bool ready = false;
  prepare_reading_tables();
  if (!ready) {
    init_transformed_offsets();
    init_dfa_matching();
    ready = true;
  }
}
