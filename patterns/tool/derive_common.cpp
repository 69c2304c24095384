/*
 * Holds the steps the deriving tools have in common. A tool reads its arguments, empties the board
 * with start_tool_board before replaying a record, plays moves through play_if_legal and writes
 * its text; faults end the process with 2 for usage and 1 otherwise.
 */
#include "patterns/tool/derive_common.h"

#include <cstdio>
#include <cstdlib>

#include "engine/board/board.h"
#include "engine/board/game_moves.h"
#include "engine/board/hash.h"
#include "engine/board/strings.h"
#include "engine/board/trymove.h"
#include "utils/random.h"

void start_tool_board(int size)
{
  if (!hash_tables_ready) {
    // The engine's fixed seed: the tools' runs do not depend on the hash keys anyway.
    seed_set(12345);
    init_hash_tables();
  }
  // Cleared on every call, since the caches may hold results from the last game.
  clear_liberty_cache();
  clear_exact_liberty_cache();
  board_size = size;
  reset_board();
}

bool play_if_legal(int pos, int color)
{
  // The board test comes first, so is_legal is not asked about a point off the board.
  if (!ON_BOARD1(pos) || !is_legal(pos, color))
    return false;
  play_game_move(pos, color);
  return true;
}

derive_arguments read_derive_arguments(int argc, char **argv, const char *tool,
                                       size_t input_count, const char *inputs_usage)
{
  derive_arguments a;
  for (int k = 1; k < argc; k++) {
    std::string arg = argv[k];
    // An option without its value counts as an input, which normally upsets the count below.
    if (arg == "-o" && k + 1 < argc)
      a.output = argv[++k];
    else if (arg == "--report" && k + 1 < argc)
      a.report = argv[++k];
    else
      a.inputs.push_back(arg);
  }
  if (a.output.empty() || a.inputs.size() != input_count) {
    fprintf(stderr, "usage: %s [--report FILE] -o OUT %s\n", tool, inputs_usage);
    exit(2);
  }
  return a;
}

void derive_stop(const char *tool, const char *format, const std::string &what)
{
  fprintf(stderr, "%s: ", tool);
  fprintf(stderr, format, what.c_str());
  fprintf(stderr, "\n");
  exit(1);
}

void write_derived_file(const char *tool, const std::string &path, const std::string &text)
{
  FILE *out = fopen(path.c_str(), "w");
  // derive_stop does not return, so fputs never receives a null file.
  if (!out)
    derive_stop(tool, "cannot write %s", path);
  fputs(text.c_str(), out);
  fclose(out);
}
