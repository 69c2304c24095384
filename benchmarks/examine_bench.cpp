// The staged analysis on middle-game 19x19 positions at the default level:
// examine_position(99) as a whole and stage by stage (each timed after the
// stages before it ran), and the territory estimate per call.

#include <benchmark/benchmark.h>

#include <iterator>

#include "benchmarks/middle_game_positions.h"
#include "benchmarks/reading_tables.h"
#include "engine/analysis/estimate.h"
#include "engine/analysis/owl.h"
#include "engine/analysis/semeai.h"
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

// Owl and race-reading nodes spent by the timed examine_position calls; race
// nodes are owl nodes too.
struct node_tally {
  long owl = 0;
  long semeai = 0;
  int owl_before = 0;
  int semeai_before = 0;

  void start() {
    owl_before = owl_node_counter_value();
    semeai_before = semeai_node_counter_value();
  }
  void stop() {
    owl += owl_node_counter_value() - owl_before;
    semeai += semeai_node_counter_value() - semeai_before;
  }
  // Nodes over all positions, per iteration.
  void report(benchmark::State &state) const {
    state.counters["owl_nodes"] = benchmark::Counter(static_cast<double>(owl), benchmark::Counter::kAvgIterations);
    state.counters["semeai_nodes"] =
        benchmark::Counter(static_cast<double>(semeai), benchmark::Counter::kAvgIterations);
  }
};

void BM_ExamineStage(benchmark::State &state) {
  prepare_analysis();
  const int stop = static_cast<int>(state.range(0));
  node_tally nodes;
  for (auto _ : state) {
    for (const char *record : middle_game_records) {
      state.PauseTiming();
      start_position(record);
      if (stop > 0)
        examine_position(stage_stops[stop - 1]);
      nodes.start();
      state.ResumeTiming();
      examine_position(stage_stops[stop]);
      nodes.stop();
    }
  }
  state.counters["positions"] = static_cast<double>(std::size(middle_game_records));
  nodes.report(state);
}

// A fixed count of iterations: the untimed stages before a cheap one cost
// seconds, and iterating until the timed part fills the minimum time would
// run for hours.
BENCHMARK(BM_ExamineStage)
    ->ArgName("stop")
    ->DenseRange(0, static_cast<int>(std::size(stage_stops)) - 1)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

void BM_ExamineFull(benchmark::State &state) {
  prepare_analysis();
  node_tally nodes;
  for (auto _ : state) {
    for (const char *record : middle_game_records) {
      state.PauseTiming();
      start_position(record);
      nodes.start();
      state.ResumeTiming();
      examine_position(99);
      nodes.stop();
    }
  }
  nodes.report(state);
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
