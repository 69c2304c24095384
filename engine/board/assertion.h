#pragma once
// The engine's invariant check and its fatal report.

#include <cstddef>

// Address named in the report's request to send it in.
extern const char *bug_report_address;

// Prints the assertion report for the check at module:line with its expression
// text, near the board point pos (0 for none), and aborts the process.
[[noreturn]] void report_assertion_failure(const char *module, int line, const char *expression,
                                           int pos);

// Module path of a source file: its last folder and name without extension,
// "engine/board" for ".../engine/board.cpp". The engine keeps its sources in one
// folder per subsystem, and those name their module as if they sat in engine/:
// ".../engine/board/hash.cpp" is "engine/hash".
struct engine_module_path {
  char text[64];
};

consteval bool engine_module_path_segment_is(const char *file, size_t begin, size_t end,
                                             const char *word) {
  size_t k = 0;
  for (; begin + k < end && word[k] != '\0'; k++)
    if (file[begin + k] != word[k])
      return false;
  return begin + k == end && word[k] == '\0';
}

consteval engine_module_path engine_module_path_of(const char *file) {
  size_t length = 0;
  while (file[length] != '\0')
    length++;
  // The starts of the last three path segments (just after their slashes).
  size_t starts[3] = {0, 0, 0};
  size_t slashes = 0;
  for (size_t k = length; k > 0 && slashes < 3; k--)
    if (file[k - 1] == '/')
      starts[slashes++] = k;
  size_t name_start = starts[0];
  size_t start = slashes >= 2 ? starts[1] : 0;
  size_t end = length;
  for (size_t k = length; k > name_start; k--) {
    if (file[k - 1] == '.') {
      end = k - 1;
      break;
    }
  }
  engine_module_path path{};
  size_t n = 0;
  if (slashes >= 2) {
    size_t above_start = slashes >= 3 ? starts[2] : 0;
    if (engine_module_path_segment_is(file, above_start, starts[1] - 1, "engine")) {
      for (const char *w = "engine/"; *w != '\0'; w++)
        path.text[n++] = *w;
      start = name_start;
    }
  }
  for (size_t k = start; k < end && n + 1 < sizeof path.text; k++)
    path.text[n++] = file[k];
  path.text[n] = '\0';
  return path;
}

// A source file may name its module explicitly (one module spread over several
// files) by defining ENGINE_MODULE_PATH before its first include.
#ifdef ENGINE_MODULE_PATH
#define ENGINE_ASSERT_SOURCE_ ENGINE_MODULE_PATH
#else
#define ENGINE_ASSERT_SOURCE_ __FILE__
#endif

// Reports and aborts when cond is false; pos is the board point concerned, 0 for
// none. For ordinary functions (it keeps a static), not constexpr ones.
#define engine_assert(cond, pos)                                                      \
  do {                                                                                \
    if (!(cond)) {                                                                    \
      static constexpr engine_module_path engine_assert_module_ =                     \
          engine_module_path_of(ENGINE_ASSERT_SOURCE_);                               \
      report_assertion_failure(engine_assert_module_.text, __LINE__, #cond, (pos));   \
    }                                                                                 \
  } while (0)
