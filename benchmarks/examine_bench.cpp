// The staged analysis on middle-game 19x19 positions at the default level:
// examine_position(99) as a whole and stage by stage (each timed after the
// stages before it ran), and the territory estimate per call.

#include <benchmark/benchmark.h>

#include <iterator>

#include "benchmarks/middle_game_positions.h"
#include "benchmarks/reading_tables.h"
#include "engine/analysis/estimate.h"
#include "engine/analysis/owl.h"
#include "engine/board/options.h"
#include "engine/genmove/examine.h"
#include "engine/reading/persistent_cache.h"

namespace {

void prepare_analysis() {
  prepare_analysis_tables();
  level = 10;
}

// The how_much of each stop in order: worms, initial influence, dragons
// without owl reading, the owl stage with the semeai pass, dragon-aware
// influence with break-ins, weaknesses, the full run.
constexpr int stage_stops[] = {1, 2, 3, 4, 6, 7, 99};

void start_position(const char *record) {
  setup_middle_game(record);
  pcache_clear_all();
  reset_analysis_state();
}

void BM_ExamineStage(benchmark::State &state) {
  prepare_analysis();
  const int stop = static_cast<int>(state.range(0));
  long owl_nodes = 0;
  for (auto _ : state) {
    for (const char *record : middle_game_records) {
      state.PauseTiming();
      start_position(record);
      if (stop > 0)
        examine_position(stage_stops[stop - 1]);
      const int nodes_before = owl_node_counter_value();
      state.ResumeTiming();
      examine_position(stage_stops[stop]);
      owl_nodes += owl_node_counter_value() - nodes_before;
    }
  }
  state.counters["positions"] = static_cast<double>(std::size(middle_game_records));
  // Owl nodes of the stage over all positions, per iteration.
  state.counters["owl_nodes"] = benchmark::Counter(static_cast<double>(owl_nodes),
                                                   benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_ExamineStage)
    ->ArgName("stop")
    ->DenseRange(0, static_cast<int>(std::size(stage_stops)) - 1)
    ->Unit(benchmark::kMillisecond);

void BM_ExamineFull(benchmark::State &state) {
  prepare_analysis();
  long owl_nodes = 0;
  for (auto _ : state) {
    for (const char *record : middle_game_records) {
      state.PauseTiming();
      start_position(record);
      const int nodes_before = owl_node_counter_value();
      state.ResumeTiming();
      examine_position(99);
      owl_nodes += owl_node_counter_value() - nodes_before;
    }
  }
  state.counters["owl_nodes"] = benchmark::Counter(static_cast<double>(owl_nodes),
                                                   benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_ExamineFull)->Unit(benchmark::kMillisecond);

void BM_TerritoryEstimate(benchmark::State &state) {
  prepare_analysis();
  const char *record = middle_game_records[state.range(0)];
  start_position(record);
  examine_position(4);
  float upper = 0.0f;
  float lower = 0.0f;
  for (auto _ : state)
    benchmark::DoNotOptimize(territory_estimate(&upper, &lower));
}

BENCHMARK(BM_TerritoryEstimate)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
