/*
 * Turns source files into numbered logical lines and cuts text into words and numbers. read_source
 * strips comments and joins continued lines; each line's text can then go through trim, words and
 * rest_of. The number readers write their result only when the whole string parses.
 */
#include "patterns/tool/source_text.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

std::string trim(const std::string &s)
{
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos)
    return "";
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

std::vector<source_line> read_source(const std::string &path, const char *what)
{
  FILE *f = fopen(path.c_str(), "r");
  if (!f) {
    fprintf(stderr, "%s: cannot open the %s\n", path.c_str(), what);
    exit(1);
  }
  std::vector<source_line> lines;
  char buffer[4096];
  int number = 0;
  std::string pending;
  int pending_line = 0;
  while (fgets(buffer, sizeof(buffer), f)) {
    number++;
    std::string text(buffer);
    size_t comment = text.find("//");
    if (comment != std::string::npos)
      text.erase(comment);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' ||
                             text.back() == '\t'))
      text.pop_back();
    // A joined line keeps the number of its first physical line: each continued piece adds a
    // blank, so pending is not empty during a join.
    if (pending.empty())
      pending_line = number;
    if (!text.empty() && text.back() == '\\') {
      text.pop_back();
      pending += text + " ";
      continue;
    }
    pending += text;
    lines.push_back({pending_line, pending});
    pending.clear();
  }
  // The file ended on a continued line; its text is still delivered.
  if (!pending.empty())
    lines.push_back({pending_line, pending});
  fclose(f);
  return lines;
}

std::vector<std::string> words(const std::string &s)
{
  std::vector<std::string> out;
  size_t k = 0;
  while (k < s.size()) {
    while (k < s.size() && isspace(static_cast<unsigned char>(s[k])))
      k++;
    size_t b = k;
    while (k < s.size() && !isspace(static_cast<unsigned char>(s[k])))
      k++;
    if (k > b)
      out.push_back(s.substr(b, k - b));
  }
  return out;
}

std::string rest_of(const std::string &text)
{
  std::string t = trim(text);
  size_t sp = t.find_first_of(" \t");
  return sp == std::string::npos ? "" : trim(t.substr(sp));
}

bool parse_number(const std::string &s, double *out)
{
  if (s.empty())
    return false;
  char *end = nullptr;
  double v = strtod(s.c_str(), &end);
  if (*end)
    return false;
  *out = v;
  return true;
}

bool parse_int(const std::string &s, long *out)
{
  if (s.empty())
    return false;
  char *end = nullptr;
  // Base 0 takes the base from the prefix: "0x13" is 19 and "010" is 8.
  long v = strtol(s.c_str(), &end, 0);
  if (*end)
    return false;
  *out = v;
  return true;
}

