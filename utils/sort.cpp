/*
 * Sorts by comparing elements a shrinking gap apart, swapping raw bytes so that records of any
 * size work.
 */
#include "utils/sort.h"

namespace {
void swap_bytes(unsigned char *a, unsigned char *b, size_t size) {
  for (size_t k = 0; k < size; k++) {
    unsigned char t = a[k];
    a[k] = b[k];
    b[k] = t;
  }
}
}  // namespace

void comb_sort(void *base, size_t n, size_t size, int (*compare)(const void *, const void *)) {
  unsigned char *bytes = static_cast<unsigned char *>(base);
  size_t gap = n;
  bool swapped;
  do {
    // From 5 the gaps run 4, 3, 2, 1. A gap of 1 stays 1, and passes repeat until one swaps
    // nothing.
    gap = (10 * gap + 3) / 13;
    swapped = false;
    for (size_t k = 0; k + gap < n; k++) {
      unsigned char *a = bytes + k * size;
      unsigned char *b = bytes + (k + gap) * size;
      if (compare(a, b) > 0) {
        swap_bytes(a, b, size);
        swapped = true;
      }
    }
  } while (gap > 1 || swapped);
}
