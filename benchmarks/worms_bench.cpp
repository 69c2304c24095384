// The worm analysis on the middle-game positions of the reading benchmark,
// and the break-in analysis of both colours' initial influence at level 10.
// Reports tactical nodes per call besides the time.

#include <benchmark/benchmark.h>

#include "benchmarks/middle_game_positions.h"
#include "benchmarks/reading_tables.h"
#include "engine/analysis/influence.h"
#include "engine/analysis/worm.h"
#include "engine/board/options.h"
#include "engine/reading/breakin.h"
#include "engine/reading/depth_settings.h"
#include "engine/reading/reading.h"
#include "patterns/matchpat.h"
#include "patterns/symmetry.h"

namespace {

void fresh_position(const char *game) {
  setup_middle_game(game);
  level = 10;
  apply_level_settings(10, 0);
  reading_tt_clear();
  pcache_clear_all();
}

void BM_MakeWorms(benchmark::State &state) {
  prepare_analysis_tables();
  long nodes = 0;
  long calls = 0;
  for (auto _ : state) {
    for (const char *game : middle_game_records) {
      state.PauseTiming();
      fresh_position(game);
      state.ResumeTiming();
      const int start = tactical_node_count();
      make_worms();
      nodes += tactical_node_count() - start;
      calls++;
    }
  }
  state.counters["nodes_per_call"] =
      benchmark::Counter(static_cast<double>(nodes) / static_cast<double>(calls));
}

void BM_BreakInTerritories(benchmark::State &state) {
  prepare_analysis_tables();
  long nodes = 0;
  long calls = 0;
  long break_ins = 0;
  for (auto _ : state) {
    for (const char *game : middle_game_records) {
      state.PauseTiming();
      fresh_position(game);
      make_worms();
      build_initial_influence();
      reset_found_break_ins();
      state.ResumeTiming();
      const int start = tactical_node_count();
      break_in_territories(BLACK, &initial_black_influence, 1);
      break_in_territories(WHITE, &initial_white_influence, 1);
      nodes += tactical_node_count() - start;
      calls++;
      break_ins += num_break_ins;
    }
  }
  state.counters["nodes_per_call"] =
      benchmark::Counter(static_cast<double>(nodes) / static_cast<double>(calls));
  state.counters["break_ins_per_position"] =
      benchmark::Counter(static_cast<double>(break_ins) / static_cast<double>(calls));
}

BENCHMARK(BM_MakeWorms)->Unit(benchmark::kMillisecond);
// The set-up (worms and influence) is not timed but dominates: a few rounds suffice.
BENCHMARK(BM_BreakInTerritories)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
