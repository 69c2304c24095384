#include "sgf/xalloc.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

void *xalloc(size_t size)
{
  // calloc(0) may legally give null: ask for one byte so null always means "no memory".
  void *block = calloc(1, size ? size : 1);
  if (!block) {
    fputs("xalloc: Out of memory!\n", stderr);
    exit(1);
  }
  return block;
}

void *xrealloc(void *block, size_t size)
{
  void *grown = realloc(block, size ? size : 1);
  if (!grown) {
    fputs("xrealloc: Out of memory!\n", stderr);
    exit(1);
  }
  return grown;
}

char *xstrdup(const char *text)
{
  size_t length = strlen(text);
  char *copy = static_cast<char *>(xalloc(length + 1));
  memcpy(copy, text, length);
  return copy;
}
