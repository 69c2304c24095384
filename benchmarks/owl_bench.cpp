// Owl reading: every problem of the owl problem table (owl_attack and
// owl_defend), with owl nodes, time and nodes per second per problem and in
// total; then owl_attack and owl_defend of every dragon not judged alive by its
// crude status on middle-game 19x19 positions (50 moves of professional games).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "benchmarks/reading_tables.h"
#include "engine/analysis/dragon.h"
#include "engine/analysis/owl.h"
#include "engine/analysis/worm.h"
#include "engine/board/board.h"
#include "engine/board/game_moves.h"
#include "engine/board/strings.h"
#include "engine/board/trymove.h"
#include "engine/reading/depth_settings.h"
#include "patterns/matchpat.h"
#include "patterns/symmetry.h"
#include "tests/analysis/owl_problem_table.h"

namespace {

// Runs the stages in dependency order: the level settings and empty caches come first, then worms,
// then the influence, then dragons. Clearing both caches makes each analysis start cold, so one
// problem's or game's reading cannot shorten the next one's. The board must already be set up.
void analyse_position() {
  apply_level_settings(10, 0);
  reading_tt_clear();
  pcache_clear_all();
  make_worms();
  build_initial_influence();
  build_dragons(1);
}

int point(const char *text);

// Sets up a problem diagram ('X' black, 'O' white, one row per line) and plays
// its last move.
void setup_problem(const owl_problem &p) {
  // The number of rows gives the board size, which must be set before reset_board and before
  // point(), which counts its rows from it.
  const std::vector<const char *> &rows = p.rows;
  board_size = static_cast<int>(rows.size());
  reset_board();
  for (int i = 0; i < board_size; i++) {
    int j = 0;
    for (const char *c = rows[i]; *c; c++) {
      // Spaces only separate the points and do not advance the column. Characters other than X and
      // O do advance it and leave the point empty.
      if (*c == ' ')
        continue;
      if (*c == 'X')
        setup_add_stone(pos_of(i, j), BLACK);
      else if (*c == 'O')
        setup_add_stone(pos_of(i, j), WHITE);
      j++;
    }
  }
  // Played as a game move on top of the placed stones, not set up like them. A null text means the
  // problem has no such move.
  if (p.white_last_move)
    play_game_move(point(p.white_last_move), WHITE);
}

// Turns a coordinate such as "Q16" into a board position. The column letters skip I, so letters
// after it move down by one: Q is 16 - 1 = 15. Rows count from the top, so on 19x19 the number 16
// gives row 19 - 16 = 3. The letter must be upper case and board_size must already be that of the
// problem.
int point(const char *text) {
  const int col = text[0] - 'A' - (text[0] > 'I' ? 1 : 0);
  const int row = board_size - std::atoi(text + 1);
  return pos_of(row, col);
}

// Times one problem, chosen by the benchmark argument as an index into owl_problems. Set-up and
// analysis run with the timer paused.
void BM_OwlProblem(benchmark::State &state) {
  prepare_analysis_tables();
  const owl_problem &p = owl_problems[state.range(0)];
  state.SetLabel(p.name);
  long nodes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    setup_problem(p);
    analyse_position();
    const int before = owl_node_counter_value();
    state.ResumeTiming();
    owl_attack(point(p.target), nullptr, nullptr, nullptr);
    state.PauseTiming();
    // Analysing again empties the caches, so the defence is not helped by what the attack has just
    // read.
    analyse_position();
    state.ResumeTiming();
    owl_defend(point(p.target), nullptr, nullptr, nullptr);
    nodes += owl_node_counter_value() - before;
  }
  state.counters["owl_nodes"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kAvgIterations);
  state.counters["nodes_per_second"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}

// One iteration is a pass over the whole table. Unlike in BM_OwlProblem, nothing is cleared
// between attack and defence, so the defence starts from whatever the attack left in the caches.
void BM_OwlProblemTable(benchmark::State &state) {
  prepare_analysis_tables();
  long nodes = 0;
  for (auto _ : state)
    for (const owl_problem &p : owl_problems) {
      state.PauseTiming();
      setup_problem(p);
      analyse_position();
      const int before = owl_node_counter_value();
      state.ResumeTiming();
      owl_attack(point(p.target), nullptr, nullptr, nullptr);
      owl_defend(point(p.target), nullptr, nullptr, nullptr);
      nodes += owl_node_counter_value() - before;
    }
  // kAvgIterations divides the total by the iterations, giving nodes per pass over the table;
  // kIsRate divides it by the measured time, which excludes the paused set-up.
  state.counters["owl_nodes"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kAvgIterations);
  state.counters["nodes_per_second"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}

// Two letters per move, column then row, Black first: "qd" is column 16, row 3, both counted from
// 0.
const char *const games[] = {
    "qdoceccdkcpfqeoeqgcgcpickeieqhoqpoqpqorpnfqbeqnpplccmcncmbnemeqcrcrbrdnbsbpdndnamdodhdidhcheibgdgbed",
    "pddpppddciqjcnfqbpcqdlgcqgqnnqrpqqploclqrqcdiccgjqkcjdndmbkdjfkejelgjhlojonrornpmqmpoqqdqcqfpfpeoeqe",
    "pddcdppqqoopceedqkchbccnfqdfcfdgcbkclqqfqepfndqinqqcpcreqdqpporornrpdndmencpcobodobmcqqmrmqlpkrlrkqn",
};

void setup_game(const char *moves) {
  board_size = 19;
  reset_board();
  int color = BLACK;
  for (const char *m = moves; m[0] && m[1]; m += 2) {
    const int pos = pos_of(m[1] - 'a', m[0] - 'a');
    if (board[pos] == EMPTY && is_legal(pos, color))
      play_game_move(pos, color);
    // The colour changes even when a move was skipped, so the later moves keep their own colours.
    color = OTHER_COLOR(color);
  }
}

void BM_OwlMiddleGameDragons(benchmark::State &state) {
  prepare_analysis_tables();
  long nodes = 0;
  for (auto _ : state)
    for (const char *game : games) {
      state.PauseTiming();
      setup_game(game);
      analyse_position();
      std::vector<int> origins;
      // A dragon is listed once, at the point that is its own origin. The list is built before the
      // clock starts, so the scan costs no measured time.
      for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
        if (ON_BOARD1(pos) && IS_STONE(board[pos]) && dragon[pos].origin == pos && dragon[pos].crude_status != ALIVE)
          origins.push_back(pos);
      const int before = owl_node_counter_value();
      state.ResumeTiming();
      for (int origin : origins) {
        owl_attack(origin, nullptr, nullptr, nullptr);
        owl_defend(origin, nullptr, nullptr, nullptr);
      }
      nodes += owl_node_counter_value() - before;
    }
  state.counters["owl_nodes"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kAvgIterations);
  state.counters["nodes_per_second"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}

}  // namespace

// DenseRange includes both ends, hence the count minus one as the last index.
BENCHMARK(BM_OwlProblem)->DenseRange(0, sizeof owl_problems / sizeof owl_problems[0] - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OwlProblemTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OwlMiddleGameDragons)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
