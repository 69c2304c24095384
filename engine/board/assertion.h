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
// "engine/board" for ".../engine/board.cpp".
struct engine_module_path {
  char text[64];
};

consteval engine_module_path engine_module_path_of(const char *file) {
  size_t length = 0;
  while (file[length] != '\0')
    length++;
  // Start after the second-to-last slash, end at the extension's dot.
  size_t start = 0, slashes = 0;
  for (size_t k = length; k > 0; k--) {
    if (file[k - 1] == '/' && ++slashes == 2) {
      start = k;
      break;
    }
  }
  size_t end = length;
  for (size_t k = length; k > start && file[k - 1] != '/'; k--) {
    if (file[k - 1] == '.') {
      end = k - 1;
      break;
    }
  }
  engine_module_path path{};
  size_t n = 0;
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
