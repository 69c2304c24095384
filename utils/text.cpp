/*
 * Formats text through vsnprintf, with the variadic form forwarding to the va_list form, and
 * returns a constant version string.
 */
#include "utils/text.h"

#include <cstdio>

void format_text(char *buffer, size_t size, const char *format, ...) {
  va_list args;
  va_start(args, format);
  format_va(buffer, size, format, args);
  va_end(args);
}

void format_va(char *buffer, size_t size, const char *format, va_list args) {
  std::vsnprintf(buffer, size, format, args);
}

const char *version_text() {
  return "1.0";
}
