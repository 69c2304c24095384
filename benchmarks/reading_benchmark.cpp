// Capture reading speed: attack and find_defense of every string of a few
// middle-game 19x19 positions (50 moves of professional games), at the
// front end's default level 5, the engine's default level 10 and level 12.
// Reports reading nodes per second besides the time.

#include <benchmark/benchmark.h>

#include <vector>

#include "benchmarks/middle_game_positions.h"
#include "benchmarks/reading_tables.h"
#include "engine/board/board.h"
#include "engine/reading/depth_settings.h"
#include "engine/reading/persistent_cache.h"
#include "engine/reading/reading.h"
#include "engine/reading/transposition.h"
#include "utils/random.h"

namespace {

void BM_ReadEveryString(benchmark::State &state) {
  prepare_reading_tables();
  int level = static_cast<int>(state.range(0));
  long nodes = 0;
  for (auto _ : state) {
    for (const char *game : middle_game_records) {
      state.PauseTiming();
      setup_middle_game(game);
      apply_level_settings(level, 0);
      reading_tt_clear();
      pcache_clear_all();
      std::vector<int> origins = string_origins();
      state.ResumeTiming();
      int start = tactical_node_count();
      for (int str : origins) {
        int move = 0;
        benchmark::DoNotOptimize(attack(str, &move));
        benchmark::DoNotOptimize(find_defense(str, &move));
      }
      nodes += tactical_node_count() - start;
    }
  }
  state.counters["nodes"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kAvgIterations);
  state.counters["nodes_per_second"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_ReadEveryString)->Arg(5)->Arg(10)->Arg(12)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
