// Runs the pattern generator from tests, on files the test writes itself.
#pragma once

#include <string>

namespace pattern_testing {

// Exit status and messages (standard output and error) of one run, and whether it
// left its output file.
struct tool_run {
  int status;
  std::string messages;
  bool output_written;
};

// Runs mkpat with the arguments, writing OUTPUT; removes the output afterwards.
tool_run run_mkpat(const std::string &arguments, const std::string &output);

// Writes a file of that text; returns its path.
std::string write_text_file(const std::string &path, const std::string &text);

// The text of a file, empty when it cannot be read.
std::string read_text_file(const std::string &path);

}  // namespace pattern_testing
