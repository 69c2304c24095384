// Line and word reading shared by the pattern generator's source and frame readers.
#pragma once

#include <string>
#include <vector>

struct source_line {
  int number;
  std::string text;  // comment removed, right-trimmed
};

// Lines of a file without "//" comments; a trailing backslash joins lines. A file
// that cannot be opened prints "PATH: cannot open the WHAT" and exits 1.
std::vector<source_line> read_source(const std::string &path, const char *what);

// The text without leading and trailing blanks.
std::string trim(const std::string &s);

// The blank-separated words of a text.
std::vector<std::string> words(const std::string &s);

// Text after the first word of a line.
std::string rest_of(const std::string &text);

// Whole-string number readers: false when the text is not one number.
bool parse_number(const std::string &s, double *out);
bool parse_int(const std::string &s, long *out);
