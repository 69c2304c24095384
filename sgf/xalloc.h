#pragma once

#include <cstddef>

// Zero-filled memory of size bytes; prints "xalloc: Out of memory!" and exits 1 when none is left.
void *xalloc(size_t size);

// Resizes block to size bytes (block may be null); prints "xrealloc: Out of memory!" and exits 1
// when none is left.
void *xrealloc(void *block, size_t size);

// Copy of text in memory from xalloc; never null.
char *xstrdup(const char *text);
