// The plain scan and the automaton scan of the test database on random positions.
#include <benchmark/benchmark.h>

#include <random>

#include "engine/board/board.h"
#include "engine/analysis/dragon.h"
#include "engine/analysis/worm.h"
#include "patterns/matchpat.h"
#include "patterns/symmetry.h"
#include "patterns/testpat.h"
#include "patterns/testpat_dfa.h"

namespace {

// Shared by the callback and scan(), which resets it before its timed loop.
int matches;
void count_match(int, int, pattern *, int, void *) { matches++; }

void random_position(std::mt19937 &rng, int size, int density)
{
  // The size must be set before the cells are cleared and filled.
  board_size = size;
  clear_board_cells();
  // Gives every dragon record the same status, so leftovers cannot make two runs differ.
  for (dragon_record &d : dragon)
    d.status = UNKNOWN;
  for (int i = 0; i < size; i++)
    for (int j = 0; j < size; j++) {
      int roll = static_cast<int>(rng() % 100);
      // With density 20, rolls 0 to 9 give White, 10 to 19 Black and the rest empty.
      board[pos_of(i, j)] = roll < density / 2 ? WHITE : roll < density ? BLACK : EMPTY;
    }
}

void scan(benchmark::State &state, pattern_database *db)
{
  init_transformed_offsets();
  init_dfa_matching();
  // The fixed seed gives both scans the same position at equal density, so their times and match
  // counts can be compared.
  std::mt19937 rng(7);
  random_position(rng, 19, static_cast<int>(state.range(0)));
  matches = 0;
  for (auto _ : state)
    match_patterns(count_match, WHITE, db, nullptr, nullptr);
  state.counters["matches"] = matches / static_cast<double>(state.iterations());
}

void BM_PlainScan(benchmark::State &state) { scan(state, &testpat); }
void BM_AutomatonScan(benchmark::State &state) { scan(state, &testpat_dfa); }

BENCHMARK(BM_PlainScan)->Arg(20)->Arg(60);
BENCHMARK(BM_AutomatonScan)->Arg(20)->Arg(60);

}  // namespace

BENCHMARK_MAIN();
