// Position analysis up to the dragons on middle-game 19x19 positions: the worm
// analysis, the initial influence, the pre-owl dragon build (with the time of
// each of its parts) and the influence once the dragons are known.

#include <benchmark/benchmark.h>

#include "benchmarks/middle_game_positions.h"
#include "benchmarks/reading_tables.h"
#include "engine/analysis/dragon.h"
#include "engine/analysis/influence.h"
#include "engine/analysis/worm.h"
#include "engine/reading/depth_settings.h"
#include "engine/reading/persistent_cache.h"
#include "engine/reading/transposition.h"

namespace {

// The analysis stages in order; each benchmark times one of them.
enum stage { WORMS, INITIAL_INFLUENCE, DRAGONS, DRAGON_AWARE_INFLUENCE };

void run_stage(int s) {
  switch (s) {
    case WORMS: make_worms(); break;
    case INITIAL_INFLUENCE: build_initial_influence(); break;
    case DRAGONS: build_dragons(1); break;
    case DRAGON_AWARE_INFLUENCE: compute_dragon_aware_influence(); break;
  }
}

void BM_AnalysisStage(benchmark::State &state) {
  prepare_analysis_tables();
  const int timed = static_cast<int>(state.range(0));
  dragon_build_seconds = dragon_build_times{};
  long builds = 0;
  for (auto _ : state) {
    for (const char *record : middle_game_records) {
      state.PauseTiming();
      setup_middle_game(record);
      apply_level_settings(10, 0);
      reading_tt_clear();
      pcache_clear_all();
      for (int s = WORMS; s < timed; s++)
        run_stage(s);
      state.ResumeTiming();
      run_stage(timed);
      if (timed == DRAGONS)
        builds++;
    }
  }
  if (timed == DRAGONS && builds > 0) {
    const double per_build = 1000.0 / static_cast<double>(builds);
    state.counters["scans_ms"] = dragon_build_seconds.scans * per_build;
    state.counters["eyes_ms"] = dragon_build_seconds.eyes * per_build;
    state.counters["escape_ms"] = dragon_build_seconds.escape * per_build;
    state.counters["weakness_ms"] = dragon_build_seconds.weaknesses * per_build;
    state.counters["surround_ms"] = dragon_build_seconds.surround * per_build;
  }
}

BENCHMARK(BM_AnalysisStage)
    ->ArgName("stage")
    ->Arg(WORMS)
    ->Arg(INITIAL_INFLUENCE)
    ->Arg(DRAGONS)
    ->Arg(DRAGON_AWARE_INFLUENCE)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
