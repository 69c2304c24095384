// Costs of the board core's inner services: hashing, undo logging, random
// numbers and sorting.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/board/hash.h"
#include "engine/board/undolog.h"
#include "utils/random.h"
#include "utils/sort.h"

namespace {

// Fills about half the points at random, writing stones straight into the cells with no legality
// check or move played, so only services that work on bare cells can be timed on it. WHITE + 0 or
// 1 gives WHITE or BLACK.
void half_filled_board() {
  board_size = 19;
  clear_board_cells();
  seed_set(12345);
  init_hash_tables();
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
    if (board[pos] == EMPTY && rand_u31() % 2)
      board[pos] = static_cast<unsigned char>(WHITE + rand_u31() % 2);
}

void BM_HashRecalc(benchmark::State &state) {
  half_filled_board();
  hash_value h;
  for (auto _ : state) {
    hash_recalc(&h, board, 0);
    benchmark::DoNotOptimize(h);
  }
}
BENCHMARK(BM_HashRecalc);

void BM_HashInvertStone(benchmark::State &state) {
  half_filled_board();
  hash_value h = 0;
  for (auto _ : state) {
    // The same stone is toggled on every pass, so h carries over from one iteration to the next.
    hash_invert_stone(&h, pos_of(3, 3), BLACK);
    benchmark::DoNotOptimize(h);
  }
}
BENCHMARK(BM_HashInvertStone);

// One trial move's worth of logging (about 80 words and a few cells) and its undo.
void BM_UndoFrame(benchmark::State &state) {
  half_filled_board();
  clear_undo_logs();
  static int words[80];
  for (auto _ : state) {
    // The frame's two sizes match the loops below, 80 words and 4 cells; keep them in step when
    // changing either loop.
    open_undo_frame(80, 4);
    for (int k = 0; k < 80; k++)
      set_logged_int(&words[k], k);
    for (int k = 0; k < 4; k++)
      set_logged_board(pos_of(k, 0), BLACK);
    restore_undo_frame();
  }
}
BENCHMARK(BM_UndoFrame);

void BM_NextRand(benchmark::State &state) {
  // Seeded once outside the loop, so each iteration draws the next number of one repeatable
  // sequence.
  rand_seed(1);
  for (auto _ : state)
    benchmark::DoNotOptimize(next_rand());
}
BENCHMARK(BM_NextRand);

int compare_ints(const void *a, const void *b) {
  const int x = *static_cast<const int *>(a), y = *static_cast<const int *>(b);
  // Gives -1, 0 or 1 without the overflow x - y could have: 3 against 5 gives 0 - 1 = -1.
  return (x > y) - (x < y);
}

void BM_CombSort(benchmark::State &state) {
  rand_seed(7);
  std::vector<int> source(state.range(0));
  for (int &v : source)
    v = rand_u31() % 1000;
  for (auto _ : state) {
    // Sorting works in place, so each iteration needs a fresh unsorted copy; the copy's cost is
    // part of the measured time.
    std::vector<int> values = source;
    comb_sort(values.data(), values.size(), sizeof(int), compare_ints);
    benchmark::DoNotOptimize(values.data());
  }
}
BENCHMARK(BM_CombSort)->Arg(10)->Arg(100)->Arg(361);

}  // namespace

BENCHMARK_MAIN();
