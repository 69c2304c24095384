// Combination search and blunder estimate on the reading benchmark's 19x19
// middle-game positions at the engine's default level. The positions are
// analysed by make_worms and the initial influence; the dragon statuses are
// filled from the worms (dead when lost, critical when attackable and
// defensible, else alive) until the full position analysis exists.
// Reports the time per call besides the time per iteration.

#include <benchmark/benchmark.h>

#include <vector>

#include "benchmarks/middle_game_positions.h"
#include "benchmarks/reading_tables.h"
#include "engine/analysis/combination.h"
#include "engine/analysis/worm.h"
#include "engine/reading/blunder.h"
#include "engine/reading/depth_settings.h"
#include "patterns/matchpat.h"
#include "patterns/symmetry.h"
#include "tests/support/dragons_from_worms.h"

namespace {

void analyse_game(const char *game) {
  prepare_analysis_tables();
  setup_middle_game(game);
  apply_level_settings(10, 0);
  reading_tt_clear();
  pcache_clear_all();
  make_worms();
  build_initial_influence();
  fill_dragons_from_worms();
}

benchmark::Counter per_call(long calls) {
  return benchmark::Counter(static_cast<double>(calls),
                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_AtariAtariBothColours(benchmark::State &state) {
  long calls = 0;
  for (auto _ : state) {
    for (const char *game : middle_game_records) {
      state.PauseTiming();
      analyse_game(game);
      state.ResumeTiming();
      for (int color : {BLACK, WHITE}) {
        int move = 0;
        char defenses[POINT_TABLE_SIZE];
        benchmark::DoNotOptimize(atari_atari(color, &move, defenses, 0));
        calls++;
      }
    }
  }
  state.counters["seconds_per_call"] = per_call(calls);
}
BENCHMARK(BM_AtariAtariBothColours)->Unit(benchmark::kMillisecond);

void BM_BlunderEstimateEveryLegalMove(benchmark::State &state) {
  long calls = 0;
  for (auto _ : state) {
    state.PauseTiming();
    analyse_game(middle_game_records[0]);
    std::vector<int> moves;
    for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
      if (ON_BOARD1(pos) && board[pos] == EMPTY && is_legal(pos, BLACK))
        moves.push_back(pos);
    state.ResumeTiming();
    for (int move : moves) {
      int defense = 0;
      benchmark::DoNotOptimize(estimate_blunder_loss(move, BLACK, &defense, nullptr));
      calls++;
    }
  }
  state.counters["seconds_per_call"] = per_call(calls);
}
BENCHMARK(BM_BlunderEstimateEveryLegalMove)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
