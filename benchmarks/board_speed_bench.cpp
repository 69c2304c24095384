// Speed of the board core on fixed positions: play + take-back pairs, legality
// tests and random playouts to the end, on 9x9 and 19x19. Every position and
// every playout comes from a fixed seed, so two builds of the board core run
// exactly the same moves and their rates compare directly.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "benchmarks/bench_positions.h"
#include "engine/board/board.h"
#include "utils/random.h"

namespace {

// The position of size with stones on the board, always the same.
void fixed_position(int size, int stones, unsigned seed) {
  random_bench_position(size, seed, 1 << 30, stones);
}

// The fixed positions: board size and stones on the board.
void fixed_positions(benchmark::internal::Benchmark *b) {
  b->ArgNames({"size", "stones"});
  for (const auto &[size, stones] : {std::pair{9, 20}, {9, 40}, {19, 50}, {19, 150}, {19, 250}})
    b->Args({size, stones});
}

void play_and_take_back(benchmark::State &state) {
  fixed_position(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 7);
  const std::vector<int> points = empty_points();
  int64_t pairs = 0;
  for (auto _ : state) {
    for (int color = WHITE; color <= BLACK; color++)
      for (int pos : points)
        if (trymove(pos, color, "bench", 0)) {
          pop_move();
          pairs++;
        }
  }
  state.counters["pairs/s"] = benchmark::Counter(static_cast<double>(pairs),
                                                 benchmark::Counter::kIsRate);
}
BENCHMARK(play_and_take_back)
->Apply(fixed_positions);

void legality_tests(benchmark::State &state) {
  fixed_position(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 7);
  int64_t tests = 0;
  for (auto _ : state) {
    int legal = 0;
    for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
      if (board[pos] != GRAY) {
        legal += is_legal(pos, BLACK) + is_legal(pos, WHITE);
        tests += 2;
      }
    benchmark::DoNotOptimize(legal);
  }
  state.counters["tests/s"] = benchmark::Counter(static_cast<double>(tests),
                                                 benchmark::Counter::kIsRate);
}
BENCHMARK(legality_tests)
->Apply(fixed_positions);

// A point whose every neighbour is the mover's stone or off the board: filling
// it would only take away an eye, so a playout leaves it.
bool own_eye(int pos, int color) {
  for (int k = 0; k < 4; k++) {
    const int c = board[pos + delta[k]];
    if (c != color && c != GRAY)
      return false;
  }
  return true;
}

// One random game forward from the current position until both sides pass;
// returns the number of moves played. The list of empty points is kept
// current by hand (rescanned only after a capture), so that the time goes to
// the board core, not to finding candidates.
int playout(std::mt19937 &rng) {
  const int area = board_size * board_size;
  std::vector<int> empties = empty_points();
  int color = BLACK;
  int passes = 0;
  int moves = 0;
  while (passes < 2 && moves < 3 * area) {
    size_t untried = empties.size();
    int move = PASS_MOVE;
    while (untried > 0) {
      const size_t k = rng() % untried;
      const int pos = empties[k];
      if (!own_eye(pos, color) && is_legal(pos, color)) {
        move = pos;
        empties[k] = empties.back();
        empties.pop_back();
        break;
      }
      // Tried: keep it behind the untried ones.
      empties[k] = empties[untried - 1];
      empties[untried - 1] = pos;
      untried--;
    }
    passes = move == PASS_MOVE ? passes + 1 : 0;
    const int captured = white_captured + black_captured;
    play_move_unrecorded(move, color, 0);
    if (white_captured + black_captured != captured)
      empties = empty_points();
    moves++;
    color = OTHER_COLOR(color);
  }
  return moves;
}

// Arguments: board size; each playout starts on the empty board. The playouts
// cycle through 64 fixed seeds.
void random_playouts(benchmark::State &state) {
  prepare_bench_hash_tables();
  board_size = static_cast<int>(state.range(0));
  int64_t playouts = 0, moves = 0;
  for (auto _ : state) {
    reset_board();
    std::mt19937 rng(static_cast<unsigned>(playouts % 64));
    moves += playout(rng);
    playouts++;
  }
  state.counters["playouts/s"] = benchmark::Counter(static_cast<double>(playouts),
                                                    benchmark::Counter::kIsRate);
  state.counters["moves/s"] = benchmark::Counter(static_cast<double>(moves),
                                                 benchmark::Counter::kIsRate);
}
BENCHMARK(random_playouts)->ArgName("size")->Arg(9)->Arg(19);

}  // namespace

BENCHMARK_MAIN();
