// Time per genmove at levels 5 and 10 on fixed middle-game positions: 9x9
// after 20 moves and 19x19 after 50 moves of professional games (the records
// in benchmarks/records name their source lines). After the benchmark run a
// table gives the median and maximum per size and level beside the targets:
// at level 10 a median of at most 0.1 s on 9x9 and 0.5 s on 19x19.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/board/board.h"
#include "engine/board/options.h"
#include "engine/genmove/genmove.h"
#include "engine/genmove/interface.h"
#include "sgf/sgftree.h"

namespace {

struct record_position {
  const char *file;
  int size;
};

const record_position positions[] = {
    {"genmove_9x9_a.sgf", 9},
    {"genmove_9x9_b.sgf", 9},
    {"genmove_19x19_a.sgf", 19},
    {"genmove_19x19_b.sgf", 19},
};

// Seconds of every timed genmove, by (size, level).
std::map<std::pair<int, int>, std::vector<double>> timings;

void start_engine() {
  static bool started = false;
  if (!started) {
    engine_init(8.0f, 1);
    started = true;
  }
}

// Replays the record; returns the colour to move, 0 when it cannot be read.
int load_position(const char *file) {
  static game_setup setup;
  sgftreeDiscard(&setup.game_record);
  const std::string path = std::string(QUORVEL_BENCH_RECORDS) + "/" + file;
  sgf_tree tree = {nullptr, nullptr};
  if (!sgftreeLoadFile(&tree, path.c_str()))
    return 0;
  setup.game_record = tree;
  setup.handicap_stones = 0;
  read_sgf_header(&setup, tree.root);
  return load_sgf_game(&setup, &setup.game_record, nullptr);
}

void BM_genmove(benchmark::State &state) {
  const record_position &position = positions[state.range(0)];
  const int game_level = static_cast<int>(state.range(1));
  start_engine();
  const int color = load_position(position.file);
  if (color == 0) {
    state.SkipWithError("cannot read the record");
    return;
  }
  std::vector<double> &seconds = timings[{position.size, game_level}];
  for (auto _ : state) {
    level = game_level;
    int i, j;
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(genmove(&i, &j, color));
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    seconds.push_back(elapsed);
    state.SetIterationTime(elapsed);
  }
  state.SetLabel(position.file);
}

BENCHMARK(BM_genmove)
    ->ArgsProduct({{0, 1, 2, 3}, {5, 10}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void print_summary() {
  std::printf("\n%-6s %-6s %8s %10s %10s %10s\n", "size", "level", "timed", "median s", "max s",
              "target s");
  for (auto &[key, seconds] : timings) {
    if (seconds.empty())
      continue;
    std::sort(seconds.begin(), seconds.end());
    const double median = seconds[seconds.size() / 2];
    char target[16] = "-";
    if (key.second == 10)
      std::snprintf(target, sizeof target, "%.1f", key.first == 19 ? 0.5 : 0.1);
    std::printf("%-6d %-6d %8zu %10.4f %10.4f %10s%s\n", key.first, key.second, seconds.size(),
                median, seconds.back(), target,
                key.second == 10 && median > (key.first == 19 ? 0.5 : 0.1) ? "  above target" : "");
  }
}

}  // namespace

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  print_summary();
  return 0;
}
