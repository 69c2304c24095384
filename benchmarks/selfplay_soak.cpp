// Soak run of the move generator: whole self-play games from the empty board,
// each in its own child process, on 9x9, 13x13 and 19x19 at levels 5 and 10
// over several seeds. Prints per game the moves, the time per move (median and
// maximum), the child's peak resident memory and any illegal move or abort.
//
//   selfplay_soak [--seeds N] [--first-seed N] [--sizes 9,13,19] [--levels 5,10] [--records DIR]
//
// With --records every game is written as SGF into DIR (soak_SIZE_LEVEL_SEED.sgf),
// from which the late-game records of the self-play tests are cut.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "engine/board/board.h"
#include "engine/board/options.h"
#include "engine/genmove/clock.h"
#include "engine/genmove/interface.h"
#include "sgf/sgftree.h"
#include "sgf/sgfwriter.h"

namespace {

constexpr float SOAK_KOMI = 6.5f;

struct game_result {
  int moves = 0;
  double median_seconds = 0.0;
  double max_seconds = 0.0;
  int illegal = 0;       // the move generator proposed a move the board refuses
  int unfinished = 0;    // reached the move cap without two passes
};

std::vector<int> parse_list(const char *text) {
  std::vector<int> values;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ','))
    values.push_back(std::atoi(item.c_str()));
  return values;
}

// In the child: one game from the empty board until two passes in a row.
game_result play_game(int size, int game_level, int seed, const std::string &record_dir) {
  engine_init(8.0f, seed);
  game_setup setup;
  setup.game_record = {nullptr, nullptr};
  reset_game_setup(&setup, size, SOAK_KOMI);
  clock_setup(3600, 0, 0);
  sgftreeNewRoot(&setup.game_record, size, SOAK_KOMI);
  level = game_level;

  game_result result;
  std::vector<double> times;
  const int move_cap = 3 * size * size;
  int passes = 0;
  while (passes < 2) {
    if (result.moves == move_cap) {
      result.unfinished = 1;
      break;
    }
    const int color = setup.to_move;
    int i, j;
    const auto start = std::chrono::steady_clock::now();
    engine_genmove(&i, &j, color);
    times.push_back(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (!engine_is_legal_ij(i, j, color)) {
      std::fprintf(stderr, "illegal move (%d, %d) for %s at move %d\n", i, j,
                   color == BLACK ? "black" : "white", result.moves + 1);
      result.illegal = 1;
      break;
    }
    engine_play_and_record(&setup, i, j, color);
    result.moves++;
    passes = i < 0 ? passes + 1 : 0;
  }
  if (!record_dir.empty()) {
    const std::string path = record_dir + "/soak_" + std::to_string(size) + "_" +
                             std::to_string(game_level) + "_" + std::to_string(seed) + ".sgf";
    sgfWriteFile(setup.game_record.root, path.c_str());
  }
  sgftreeDiscard(&setup.game_record);
  if (!times.empty()) {
    std::sort(times.begin(), times.end());
    result.median_seconds = times[times.size() / 2];
    result.max_seconds = times.back();
  }
  return result;
}

}  // namespace

int main(int argc, char **argv) {
  int seeds = 3;
  int first_seed = 1;
  std::vector<int> sizes = {9, 13, 19};
  std::vector<int> levels = {5, 10};
  std::string record_dir;
  for (int k = 1; k + 1 < argc; k += 2) {
    if (std::strcmp(argv[k], "--seeds") == 0)
      seeds = std::atoi(argv[k + 1]);
    else if (std::strcmp(argv[k], "--first-seed") == 0)
      first_seed = std::atoi(argv[k + 1]);
    else if (std::strcmp(argv[k], "--sizes") == 0)
      sizes = parse_list(argv[k + 1]);
    else if (std::strcmp(argv[k], "--levels") == 0)
      levels = parse_list(argv[k + 1]);
    else if (std::strcmp(argv[k], "--records") == 0)
      record_dir = argv[k + 1];
  }

  std::printf("%-5s %-5s %-4s %6s %10s %10s %9s  %s\n", "size", "level", "seed", "moves",
              "median s", "max s", "peak MB", "faults");
  int faults = 0;
  for (int size : sizes)
    for (int game_level : levels)
      for (int seed = first_seed; seed < first_seed + seeds; seed++) {
        std::fflush(stdout);
        int channel[2];
        if (pipe(channel) != 0)
          return 1;
        const pid_t child = fork();
        if (child == 0) {
          close(channel[0]);
          const game_result result = play_game(size, game_level, seed, record_dir);
          if (write(channel[1], &result, sizeof result) != sizeof result)
            _exit(3);
          _exit(0);
        }
        close(channel[1]);
        game_result result;
        const bool reported = read(channel[0], &result, sizeof result) == sizeof result;
        close(channel[0]);
        int status = 0;
        struct rusage usage = {};
        wait4(child, &status, 0, &usage);
        std::string fault;
        if (!reported || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
          fault = WIFSIGNALED(status) ? "abort (signal " + std::to_string(WTERMSIG(status)) + ")"
                                      : "abort";
        else if (result.illegal)
          fault = "illegal move";
        else if (result.unfinished)
          fault = "no end";
        if (!reported)
          result = game_result();
        std::printf("%-5d %-5d %-4d %6d %10.4f %10.4f %9.1f  %s\n", size, game_level, seed,
                    result.moves, result.median_seconds, result.max_seconds,
                    usage.ru_maxrss / 1024.0, fault.empty() ? "none" : fault.c_str());
        if (!fault.empty())
          faults++;
      }
  std::printf("games with faults: %d\n", faults);
  return faults == 0 ? 0 : 1;
}
