// Connection reading speed: connect_strings and disconnect of every pair of
// nearby strings of one colour, and the distance-map spread from every string,
// on a few 19x19 positions of 60 random legal moves, at the default level 10.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "benchmarks/reading_tables.h"
#include "engine/board/board.h"
#include "engine/reading/connection_map.h"
#include "engine/reading/depth_settings.h"
#include "engine/reading/persistent_cache.h"
#include "engine/reading/readconnect.h"
#include "engine/reading/transposition.h"
#include "utils/random.h"

namespace {

constexpr int POSITIONS = 4;
constexpr int MOVES_PER_POSITION = 60;

// A position of random legal moves, away from the first line, the same each
// run, with fresh reading tables at level 10.
void setup_position(int index) {
  board_size = 19;
  reset_board();
  rand_seed(1000 + static_cast<uint32_t>(index));
  int color = BLACK;
  for (int played = 0, tries = 0; played < MOVES_PER_POSITION && tries < 10000; tries++) {
    const int pos =
        pos_of(1 + static_cast<int>(next_rand() % 17), 1 + static_cast<int>(next_rand() % 17));
    if (board[pos] != EMPTY || !is_legal(pos, color)) continue;
    play_game_move(pos, color);
    color = OTHER_COLOR(color);
    played++;
  }
  apply_level_settings(10, 0);
  reading_tt_clear();
  pcache_clear_all();
}

std::vector<int> string_origins() {
  std::vector<int> origins;
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
    if (IS_STONE(board[pos]) && string_origin(pos) == pos) origins.push_back(pos);
  return origins;
}

// Pairs of strings of one colour whose origins are at most 4 lines apart.
std::vector<std::pair<int, int>> nearby_pairs() {
  const std::vector<int> origins = string_origins();
  std::vector<std::pair<int, int>> pairs;
  for (size_t a = 0; a < origins.size(); a++)
    for (size_t b = a + 1; b < origins.size(); b++)
      if (board[origins[a]] == board[origins[b]] &&
          std::abs(row_of(origins[a]) - row_of(origins[b])) +
                  std::abs(col_of(origins[a]) - col_of(origins[b])) <=
              4)
        pairs.emplace_back(origins[a], origins[b]);
  return pairs;
}

void BM_ConnectAndDisconnectNearbyPairs(benchmark::State &state) {
  prepare_reading_tables();
  long nodes = 0;
  for (auto _ : state) {
    for (int p = 0; p < POSITIONS; p++) {
      setup_position(p);
      for (const auto &pair : nearby_pairs()) {
        benchmark::DoNotOptimize(connect_strings(pair.first, pair.second, nullptr));
        nodes += connection_nodes;
        benchmark::DoNotOptimize(disconnect(pair.first, pair.second, nullptr));
        nodes += connection_nodes;
      }
    }
  }
  state.counters["connection nodes/s"] =
      benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ConnectAndDisconnectNearbyPairs)->Unit(benchmark::kMillisecond);

void BM_DistanceMapFromEveryString(benchmark::State &state) {
  prepare_reading_tables();
  static connection_map map;
  for (auto _ : state) {
    for (int p = 0; p < POSITIONS; p++) {
      setup_position(p);
      for (int origin : string_origins()) {
        compute_distances_from(origin, 0, 3.051f, &map, 1);
        benchmark::DoNotOptimize(map.queue_end);
      }
    }
  }
}
BENCHMARK(BM_DistanceMapFromEveryString)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
