/*
 * Looks up, enters and sorts points held in two parallel arrays, whose entries are moved together
 * so that a code stays with its point. Updating relies on the list being sorted already: the last
 * entry is then the weakest, and it is the one an unlisted point may replace.
 */
#include "engine/reading/point_list.h"

int point_list_find(int point, int n, const int points[], const int codes[]) {
  for (int k = 0; k < n && codes[k] != 0; k++)
    if (points[k] == point)
      return codes[k];
  return 0;
}

void point_list_update(int point, int code, int n, int points[], int codes[]) {
  if (n <= 0)
    return;
  for (int k = 0; k < n; k++) {
    if (points[k] != point)
      continue;
    if (code < codes[k]) {
      codes[k] = code;
      point_list_sort(n, points, codes);
    }
    return;
  }
  if (code > codes[n - 1]) {
    points[n - 1] = point;
    codes[n - 1] = code;
    point_list_sort(n, points, codes);
  }
}

void point_list_sort(int n, int points[], int codes[]) {
  // Bidirectional bubble sort: swapping only on a strictly greater later code
  // keeps equal codes in their order.
  int start = 0;
  int end = n - 1;
  while (start < end) {
    int last_swap = start;
    for (int k = start; k < end; k++)
      if (codes[k + 1] > codes[k]) {
        point_list_swap(points, codes, k, k + 1);
        last_swap = k;
      }
    // Pairs from the last swap onward are in order, so the next pass can stop there. Without a
    // swap, end falls to start and the loop finishes.
    end = last_swap;
    int first_swap = end;
    for (int k = end; k > start; k--)
      if (codes[k] > codes[k - 1]) {
        point_list_swap(points, codes, k, k - 1);
        first_swap = k;
      }
    start = first_swap;
  }
}

void point_list_swap(int points[], int codes[], int i, int j) {
  const int point = points[i];
  const int code = codes[i];
  points[i] = points[j];
  codes[i] = codes[j];
  points[j] = point;
  codes[j] = code;
}
