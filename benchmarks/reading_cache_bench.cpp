// Costs of the reading caches: transposition-table stores and look-ups in the
// engine's 8-megabyte table, its wipe, and the persistent reading cache's
// linear search and purge when full.
#include <benchmark/benchmark.h>

#include <cstring>

#include "engine/board/board.h"
#include "engine/reading/depth_settings.h"
#include "engine/reading/persistent_cache.h"
#include "engine/reading/transposition.h"
#include "utils/random.h"

namespace {

constexpr size_t ENGINE_TABLE_BYTES = 8 * 1024 * 1024;

void start_engine_tables() {
  static bool started = false;
  if (started)
    return;
  seed_set(12345);
  reading_tt_init(ENGINE_TABLE_BYTES);
  pcache_init_all();
  apply_level_settings(10, 0);
  started = true;
}

// A 19x19 position with a stone on about one point in four.
void middle_game_position() {
  board_size = 19;
  reset_board();
  seed_set(4242);
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
    if (board[pos] == EMPTY && rand_u31() % 4 == 0 && !move_is_suicide(pos, BLACK) &&
        !move_is_suicide(pos, WHITE))
      setup_add_stone(pos, rand_u31() % 2 ? BLACK : WHITE);
}

void BM_TtStoreAndLookup(benchmark::State &state) {
  start_engine_tables();
  hash_value hash = 0x9e3779b9u;
  int move = 0;
  for (auto _ : state) {
    hash = hash * 1664525u + 1013904223u;
    current_hash = hash;
    tt_store(&reading_tt, ATTACK, 60, 0, 10, nullptr, 5, 0, 61);
    benchmark::DoNotOptimize(
        tt_lookup(&reading_tt, ATTACK, 60, 0, 8, nullptr, nullptr, nullptr, &move));
  }
  current_hash = 0;
}
BENCHMARK(BM_TtStoreAndLookup);

void BM_TtWipeAfterUse(benchmark::State &state) {
  start_engine_tables();
  for (auto _ : state) {
    tt_store(&reading_tt, ATTACK, 60, 0, 10, nullptr, 5, 0, 61);
    reading_tt_clear();
  }
}
BENCHMARK(BM_TtWipeAfterUse);

// Worst case: a full cache where no entry answers.
void BM_ReadingCacheMiss(benchmark::State &state) {
  start_engine_tables();
  middle_game_position();
  pcache_clear_all();
  std::memset(tried_point_marks, 0, sizeof tried_point_marks);
  for (int k = 0; k < reading_cache.capacity; k++)
    pcache_store_reading(ATTACK, BOARD_FIRST_POINT + k, 0, 0, 10 + k);
  int result = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(pcache_search_reading(FIND_DEFENSE, 21, &result, nullptr));
  pcache_clear_all();
}
BENCHMARK(BM_ReadingCacheMiss);

// The purge before each analysis with a full cache of game-level entries.
void BM_ReadingCachePurge(benchmark::State &state) {
  start_engine_tables();
  middle_game_position();
  for (auto _ : state) {
    state.PauseTiming();
    pcache_clear_all();
    for (int k = 0; k < reading_cache.capacity; k++)
      pcache_store_reading(ATTACK, BOARD_FIRST_POINT + 3 * k, 0, 0, 10 + k);
    reading_cache.purged_at_position = -1;
    state.ResumeTiming();
    purge_persistent_cache(&reading_cache);
  }
  pcache_clear_all();
}
BENCHMARK(BM_ReadingCachePurge);

}  // namespace

BENCHMARK_MAIN();
