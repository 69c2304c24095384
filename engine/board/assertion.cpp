#include "engine/board/assertion.h"

#include <cstdio>
#include <cstdlib>

#include "engine/board/board.h"
#include "engine/board/printutils.h"
#include "utils/random.h"
#include "utils/text.h"

// The one place that names where bug reports go.
const char *bug_report_address = "quorvel-bugs@example.org";

namespace {
void print_sgf_point(int pos) {
  std::fprintf(stderr, "[%c%c]", 'a' + col_of(pos), 'a' + row_of(pos));
}

// Setup stones of one colour of the history start, 16 to a line.
void print_setup_stones(int color) {
  int count = 0;
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (history_start_board[pos] != color)
      continue;
    if (count == 0)
      std::fprintf(stderr, "A%s", color == WHITE ? "W" : "B");
    print_sgf_point(pos);
    if (++count % 16 == 0)
      std::fprintf(stderr, "\n");
  }
  if (count % 16 != 0)
    std::fprintf(stderr, "\n");
}

// An SGF record that replays the game to the current position.
void print_reproducing_record() {
  std::fprintf(stderr, "(;GM[1]FF[4]SZ[%d]KM[%.1f]GN[Quorvel %s stepped on a bug]\n", board_size,
               komi, version_text());
  print_setup_stones(WHITE);
  print_setup_stones(BLACK);
  for (int k = 0; k < history_length; k++) {
    std::fprintf(stderr, ";%s", history_color[k] == WHITE ? "W" : "B");
    if (history_pos[k] == PASS_MOVE)
      std::fprintf(stderr, "[]");
    else
      print_sgf_point(history_pos[k]);
    if ((k + 1) % 12 == 0)
      std::fprintf(stderr, "\n");
  }
  if (history_length % 12 != 0)
    std::fprintf(stderr, "\n");
  std::fprintf(stderr, ")\n");
}
}  // namespace

void report_assertion_failure(const char *module, int line, const char *expression, int pos) {
  engine_printf("%o\n\n***assertion failure:\n%s:%d - %s near %1m***\n\n", module, line,
                expression, pos);
  dump_move_stack();
  // A broken board size is reported without the board: its rows would run
  // past the board array.
  if (board_size >= 1 && board_size <= MAX_BOARD_SIZE)
    print_board_simple(stderr);
  std::fprintf(stderr, "\n");
  print_reproducing_record();
  std::fprintf(stderr, "quorvel %s (seed %d): You stepped on a bug.\n", version_text(), seed_get());
  if (board_size >= 9 && board_size <= 19)
    std::fprintf(stderr, "Please mail this message, including the debug output above, to %s\n",
                 bug_report_address);
  std::fprintf(stderr, "\n");
  std::fflush(stderr);
  std::fflush(stdout);
  std::abort();
}
