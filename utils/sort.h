#pragma once
// Generic in-place sort.

#include <cstddef>

// Sorts n elements of size bytes at base into the order of compare (negative,
// zero, positive as with qsort). Not stable.
void comb_sort(void *base, size_t n, size_t size, int (*compare)(const void *, const void *));
