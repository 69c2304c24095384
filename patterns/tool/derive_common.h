// What the tools deriving opening sources share: their command line, their stop on a
// fault, and the board core set-up for replaying records.
#pragma once

#include <string>
#include <vector>

// The command line "[--report FILE] -o OUT INPUT...".
struct derive_arguments {
  std::string output, report;
  std::vector<std::string> inputs;
};

// Reads the command line; prints usage (the tool's name and its inputs) and exits 2 unless
// it has the output and exactly input_count inputs.
derive_arguments read_derive_arguments(int argc, char **argv, const char *tool,
                                       size_t input_count, const char *inputs_usage);
// Prints "TOOL: " and the message (format with one %s for what) and exits 1.
[[noreturn]] void derive_stop(const char *tool, const char *format, const std::string &what);
// Writes text to path; stops the tool when it cannot.
void write_derived_file(const char *tool, const std::string &path, const std::string &text);

// Prepares the board core once (hash keys, caches) and empties a board of size.
void start_tool_board(int size);
// Plays color at pos when legal and answers whether it was played.
bool play_if_legal(int pos, int color);
