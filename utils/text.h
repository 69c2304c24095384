#pragma once
// Bounded text formatting and the program's version text.

#include <cstdarg>
#include <cstddef>

// printf into buffer, cut to size - 1 characters and terminated (nothing
// written when size is 0).
void format_text(char *buffer, size_t size, const char *format, ...)
    __attribute__((format(printf, 3, 4)));
// The same with an argument list.
void format_va(char *buffer, size_t size, const char *format, va_list args)
    __attribute__((format(printf, 3, 0)));
// The version shown in bug reports and game records.
const char *version_text();
