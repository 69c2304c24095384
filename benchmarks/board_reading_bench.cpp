// Costs of the board core's reading stack on 19x19 middle-game positions:
// trymove + pop_move pairs, the legality test over the whole board, and the
// liberty count after a move.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "benchmarks/bench_positions.h"
#include "engine/board/board.h"
#include "utils/random.h"

namespace {

// A middle-game position from a fixed seed: random legal moves, no passes.
void middle_game(unsigned seed, int moves) {
  random_bench_position(19, seed, moves, MAX_BOARD_SIZE * MAX_BOARD_SIZE + 1);
}

void BM_TrymovePopMove(benchmark::State &state) {
  middle_game(static_cast<unsigned>(state.range(0)), 150);
  const std::vector<int> points = empty_points();
  size_t k = 0;
  int color = BLACK;
  int64_t pairs = 0;
  for (auto _ : state) {
    if (trymove(points[k], color, "bench", 0)) {
      pop_move();
      pairs++;
    }
    if (++k == points.size()) {
      k = 0;
      color = OTHER_COLOR(color);
    }
  }
  state.SetItemsProcessed(pairs);
}
BENCHMARK(BM_TrymovePopMove)->Arg(1)->Arg(2)->Arg(3);

// Two levels deep: the second move sees the strings the first one changed.
void BM_NestedTrymovePairs(benchmark::State &state) {
  middle_game(4, 150);
  const std::vector<int> points = empty_points();
  size_t k = 0;
  for (auto _ : state) {
    const int first = points[k];
    const int second = points[(k * 7 + 3) % points.size()];
    if (trymove(first, BLACK, "bench", 0)) {
      if (second != first && trymove(second, WHITE, "bench", 0))
        pop_move();
      pop_move();
    }
    if (++k == points.size())
      k = 0;
  }
}
BENCHMARK(BM_NestedTrymovePairs);

void BM_IsLegalAllPoints(benchmark::State &state) {
  middle_game(5, 150);
  for (auto _ : state) {
    int legal = 0;
    for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
      if (board[pos] != GRAY)
        legal += is_legal(pos, BLACK) + is_legal(pos, WHITE);
    benchmark::DoNotOptimize(legal);
  }
}
BENCHMARK(BM_IsLegalAllPoints);

void BM_LibertiesAfterMoveUncached(benchmark::State &state) {
  middle_game(6, 150);
  const std::vector<int> points = empty_points();
  int libs[MAX_LIBERTY_LIST];
  size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(liberties_after_move(points[k], BLACK, MAX_LIBERTY_LIST, libs));
    if (++k == points.size())
      k = 0;
  }
}
BENCHMARK(BM_LibertiesAfterMoveUncached);

}  // namespace

BENCHMARK_MAIN();
