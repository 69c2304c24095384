// Eye analysis of whole boards: the eye spaces of both colours, the half eyes
// of both, and the value of every space, on middle-game 19x19 positions.
// Worm records come from capture reading before the timing starts. Time per
// position.

#include <benchmark/benchmark.h>

#include "benchmarks/middle_game_positions.h"
#include "benchmarks/reading_tables.h"
#include "engine/analysis/dragon.h"
#include "engine/analysis/optics.h"
#include "engine/analysis/worm.h"
#include "engine/reading/depth_settings.h"
#include "engine/reading/persistent_cache.h"
#include "engine/reading/reading.h"
#include "engine/reading/transposition.h"

namespace {

// Worm records with what the eye analysis reads: colour, size, origin and the
// first attack and defence codes.
void read_worms() {
  for (int pos = 0; pos < POINT_TABLE_SIZE; pos++) {
    worm[pos] = worm_record{};
    worm[pos].origin = pos;
  }
  for (int str : string_origins()) {
    worm_record w{};
    w.color = board[str];
    w.size = countstones(str);
    w.effective_size = static_cast<float>(w.size);
    w.origin = str;
    w.liberties = countlib(str);
    int move = 0;
    w.attack_codes[0] = attack(str, &move);
    w.attack_points[0] = move;
    if (w.attack_codes[0]) {
      move = 0;
      w.defense_codes[0] = find_defense(str, &move);
      w.defense_points[0] = move;
    }
    for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
      if (IS_STONE(board[pos]) && string_origin(pos) == str)
        worm[pos] = w;
  }
}

void BM_EyeAnalysisPerPosition(benchmark::State &state) {
  prepare_reading_tables();
  long positions = 0;
  for (auto _ : state) {
    for (const char *game : middle_game_records) {
      state.PauseTiming();
      setup_middle_game(game);
      apply_level_settings(10, 0);
      reading_tt_clear();
      pcache_clear_all();
      read_worms();
      init_dragons_from_worms();
      state.ResumeTiming();
      make_eye_domains(black_eyespace, white_eyespace, 0);
      analyze_half_eyes(BLACK, black_eyespace, heye, nullptr);
      analyze_half_eyes(WHITE, white_eyespace, heye, nullptr);
      for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
        for (eye_record *eyes : {black_eyespace, white_eyespace}) {
          if (!ON_BOARD1(pos) || eyes[pos].origin != pos)
            continue;
          eye_value value;
          int attack_point, defense_point;
          eye_space_value(pos, &value, &attack_point, &defense_point, eyes, heye, 1);
          benchmark::DoNotOptimize(value);
        }
      }
      positions++;
    }
  }
  state.counters["time_per_position"] =
      benchmark::Counter(static_cast<double>(positions), benchmark::Counter::kIsRate |
                                                              benchmark::Counter::kInvert);
}

BENCHMARK(BM_EyeAnalysisPerPosition)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
