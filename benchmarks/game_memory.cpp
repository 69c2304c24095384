// Peak resident memory of the game against the 24 MB target: the front end and engine on
// the test layer through a 19x19 game of the computer against itself at level 10 and
// through a scripted 19x19 game of two people, and build/handheld/quorvel waiting in its
// menu under SDL's dummy video driver (which shows SDL's share).
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/genmove/interface.h"
#include "handheld/app_state.h"
#include "handheld/exit.h"
#include "handheld/game_control.h"
#include "handheld/input.h"
#include "handheld/main_loop.h"
#include "handheld/platform_test.h"

namespace {

constexpr double kTargetMb = 24.0;
constexpr int kMoves = 120;
// Moves of the computer's game against itself.
constexpr int kComputerMoves = 100;

// Button numbers of the test layer.
constexpr int kX = 1, kA = 2, kRewind = 4, kToEnd = 5, kMenu = 8, kPanel = 9;

void press(Uint32 &at, int button) {
  test_platform_button_at(at, button, true);
  test_platform_button_at(at + 30, button, false);
  at += 200;
}

// In the child: the scratch folder becomes the game folder with the build's skins,
// keyboard images and help text and the given settings; the test layer is started and
// the splash and the menu's "Back to game" are pressed. Gives the time after them.
Uint32 start_child(const std::string &scratch, const char *settings) {
  std::filesystem::current_path(scratch);
  for (const char *name : {"skins", "graphics", "help.txt"})
    std::filesystem::create_symlink(std::filesystem::path(QUORVEL_GAME_DIR) / name, name);
  std::filesystem::create_directories("sgf");
  std::filesystem::create_directories("scr");
  std::ofstream("go.cfg") << settings;
  test_platform_start();
  test_platform_step_per_poll(10);
  Uint32 at = 100;
  press(at, kX);  // the splash
  press(at, kX);  // "Back to game"
  return at;
}

// In the child: the whole program on the test layer through kMoves taps of two people
// spread over the board, two passes, and the quit chord.
[[noreturn]] void run_scripted_game(const std::string &scratch) {
  Uint32 at = start_child(scratch, "go_board_width=19\ngo_game_mode=1\ngo_level=10\n");
  const board_geometry g = geometry_of(19);
  for (int move = 0; move < kMoves; move++) {
    // Every third point in turn: none twice, few captures.
    const int point = 3 * move % 361;
    const int x = point_screen_x(g, point % 19), y = point_screen_y(g, point / 19);
    test_platform_pointer_at(at, true, x, y);
    test_platform_pointer_at(at + 50, false, x, y);
    at += 200;
  }
  press(at, kA);
  at += 200;
  press(at, kA);
  at += 200;
  press(at, kX);  // the game-over dialog
  press(at, kMenu);  // the menu, where the chord quits
  test_platform_button_at(at, kRewind, true);
  test_platform_button_at(at, kToEnd, true);
  test_platform_button_at(at + 100, kPanel, true);
  // A wait the script does not end aborts the child instead of hanging the parent.
  test_platform_poll_limit(at / 10 + 100000);
  run_app();
}

// The move generator of the computer's game: engine_genmove for kComputerMoves moves or
// until its second pass in a row would end the game, whichever comes first; then the
// program ends as its Exit would, leaving the number of moves in "moves" for the parent.
int genmove_then_quit(int *i, int *j, int color) {
  static int moves = 0;
  auto finish = [] {
    std::ofstream("moves") << moves << "\n";
    quit_app(0);
  };
  if (moves == kComputerMoves) finish();
  const int value = engine_genmove(i, j, color);
  moves++;
  if (*i == -1 && *j == -1 && app_state.pass_count > 0) finish();
  return value;
}

// In the child: the whole program on the test layer, the computer playing itself on 19x19
// at level 10 with no input after the splash and the menu.
[[noreturn]] void run_computer_game(const std::string &scratch) {
  const Uint32 at = start_child(scratch, "go_board_width=19\ngo_game_mode=2\ngo_level=10\n");
  test_platform_poll_limit(at / 10 + 100000);
  set_move_generator(genmove_then_quit);
  run_app();
}

double peak_mb_of_child(pid_t pid) {
  int status = 0;
  struct rusage usage = {};
  wait4(pid, &status, 0, &usage);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    fprintf(stderr, "game_memory: child ended with status %d\n", status);
  return usage.ru_maxrss / 1024.0;
}

// Forks a child that runs play(scratch) in a fresh scratch folder; its peak in MB. The
// number the child left in "moves" goes to *moves when asked for.
double peak_mb_of(void (*play)(const std::string &), benchmark::State &state, int *moves = nullptr) {
  std::string scratch = (std::filesystem::temp_directory_path() / "quorvel-memory-XXXXXX").string();
  if (!mkdtemp(scratch.data())) {
    state.SkipWithError("no scratch folder");
    return 0;
  }
  fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) play(scratch);
  const double peak = peak_mb_of_child(pid);
  if (moves) {
    *moves = -1;
    std::ifstream(scratch + "/moves") >> *moves;
  }
  std::filesystem::remove_all(scratch);
  return peak;
}

void BM_ComputerAgainstItselfOnTheTestLayer(benchmark::State &state) {
  double peak = 0;
  int moves = 0;
  for (auto _ : state) peak = peak_mb_of(run_computer_game, state, &moves);
  state.counters["moves"] = moves;
  state.counters["peak_MB"] = peak;
  state.counters["target_MB"] = kTargetMb;
}
BENCHMARK(BM_ComputerAgainstItselfOnTheTestLayer)->Iterations(1)->Unit(benchmark::kSecond);

void BM_ScriptedGameOnTheTestLayer(benchmark::State &state) {
  double peak = 0;
  for (auto _ : state) peak = peak_mb_of(run_scripted_game, state);
  state.counters["peak_MB"] = peak;
  state.counters["target_MB"] = kTargetMb;
}
BENCHMARK(BM_ScriptedGameOnTheTestLayer)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ProgramWaitingInItsMenu(benchmark::State &state) {
  double peak = 0;
  for (auto _ : state) {
    fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
      if (chdir(QUORVEL_GAME_DIR) != 0) _exit(2);
      setenv("SDL_VIDEODRIVER", "dummy", 1);
      execl(QUORVEL_PROGRAM, QUORVEL_PROGRAM, static_cast<char *>(nullptr));
      _exit(2);
    }
    sleep(3);  // start-up, the splash skipped by nobody, then the menu
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
      if (line.rfind("VmHWM:", 0) == 0) peak = std::stod(line.substr(6)) / 1024.0;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  state.counters["peak_MB"] = peak;
  state.counters["target_MB"] = kTargetMb;
}
BENCHMARK(BM_ProgramWaitingInItsMenu)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
