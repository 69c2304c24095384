// Influence speed on middle-game 19x19 positions: a whole territorial record for
// each colour, the pattern pass alone, and the escape map (computed, and served
// from its cache). Worm records carry the stored attack and defence codes that the
// pattern tests read, as the worm analysis would leave them.

#include <benchmark/benchmark.h>

#include <vector>

#include "benchmarks/middle_game_positions.h"
#include "benchmarks/reading_tables.h"
#include "engine/analysis/influence.h"
#include "engine/analysis/worm.h"
#include "engine/board/board.h"
#include "engine/reading/depth_settings.h"
#include "engine/reading/reading.h"
#include "engine/reading/transposition.h"
#include "patterns/symmetry.h"

namespace {

struct prepared_position {
  char safe[POINT_TABLE_SIZE];
};

// Sets up the game and fills the worm records' first attack and defence codes.
prepared_position prepare(const char *record)
{
  prepare_reading_tables();
  static bool offsets_ready = false;
  if (!offsets_ready) {
    init_transformed_offsets();
    offsets_ready = true;
  }
  setup_middle_game(record);
  apply_level_settings(10, 0);
  reading_tt_clear();
  prepared_position p{};
  for (int pos = 0; pos < POINT_TABLE_SIZE; pos++) {
    worm[pos] = worm_record{};
    worm[pos].origin = pos;
  }
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (!ON_BOARD1(pos) || !IS_STONE(board[pos]))
      continue;
    worm_record &w = worm[pos];
    w.color = board[pos];
    int point = 0;
    w.attack_codes[0] = attack(pos, &point);
    w.attack_points[0] = point;
    if (w.attack_codes[0]) {
      w.defense_codes[0] = find_defense(pos, &point);
      w.defense_points[0] = point;
    }
    // Stones that can be captured for good are no sources.
    p.safe[pos] = !(w.attack_codes[0] && !w.defense_codes[0]);
  }
  return p;
}

void BM_InfluenceRecordBothColours(benchmark::State &state)
{
  long records = 0;
  for (auto _ : state) {
    for (const char *record : middle_game_records) {
      state.PauseTiming();
      prepared_position p = prepare(record);
      state.ResumeTiming();
      compute_influence_record(BLACK, p.safe, nullptr, &initial_black_influence, 0, "bench");
      compute_influence_record(WHITE, p.safe, nullptr, &initial_white_influence, 0, "bench");
      records += 2;
    }
  }
  state.counters["records"] =
      benchmark::Counter(static_cast<double>(records), benchmark::Counter::kAvgIterations);
  state.counters["us_per_record"] = benchmark::Counter(
      static_cast<double>(records), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_InfluencePatternPass(benchmark::State &state)
{
  long passes = 0;
  for (auto _ : state) {
    for (const char *record : middle_game_records) {
      state.PauseTiming();
      prepared_position p = prepare(record);
      compute_influence_record(BLACK, p.safe, nullptr, &initial_black_influence, 0, "bench");
      state.ResumeTiming();
      // The pass again over the finished record: the same matches and tests.
      shift_depth_values(-1);
      match_influence_patterns(&initial_black_influence, BLACK);
      shift_depth_values(1);
      passes++;
    }
  }
  state.counters["us_per_pass"] = benchmark::Counter(
      static_cast<double>(passes), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_EscapeInfluenceMap(benchmark::State &state)
{
  const bool cached = state.range(0) != 0;
  long calls = 0;
  char out[POINT_TABLE_SIZE];
  for (auto _ : state) {
    for (const char *record : middle_game_records) {
      state.PauseTiming();
      prepared_position p = prepare(record);
      escape_influence_map(BLACK, p.safe, nullptr, nullptr, out);
      if (!cached) {
        // A stone tried and taken back leaves the cache for another board.
        trymove(board[pos_of(0, 0)] == EMPTY ? pos_of(0, 0) : pos_of(18, 18), WHITE, "bench", 0);
        escape_influence_map(BLACK, p.safe, nullptr, nullptr, out);
        pop_move();
      }
      state.ResumeTiming();
      escape_influence_map(BLACK, p.safe, nullptr, nullptr, out);
      calls++;
    }
  }
  state.counters["us_per_call"] = benchmark::Counter(
      static_cast<double>(calls), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_InfluenceRecordBothColours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InfluencePatternPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EscapeInfluenceMap)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
