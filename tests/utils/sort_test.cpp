#include "utils/sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

int compare_ints(const void *a, const void *b) {
  const int x = *static_cast<const int *>(a), y = *static_cast<const int *>(b);
  return (x > y) - (x < y);
}

struct scored_move {
  int pos;
  float value;
  char tag[3];
};

// Highest value first, as move lists are sorted.
int compare_by_value_descending(const void *a, const void *b) {
  const float x = static_cast<const scored_move *>(a)->value;
  const float y = static_cast<const scored_move *>(b)->value;
  return (x < y) - (x > y);
}

TEST(CombSort, SortsIntegerTables) {
  const std::vector<std::vector<int>> inputs = {
      {},
      {7},
      {2, 1},
      {1, 2},
      {5, 5, 5, 5},
      {9, 8, 7, 6, 5, 4, 3, 2, 1, 0},
      {3, -1, 4, 1, -5, 9, 2, 6, 5, 3, 5},
      {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0},
  };
  for (std::vector<int> values : inputs) {
    std::vector<int> expected = values;
    std::sort(expected.begin(), expected.end());
    comb_sort(values.data(), values.size(), sizeof(int), compare_ints);
    EXPECT_EQ(values, expected);
  }
}

TEST(CombSort, SortsLongerPseudoRandomTables) {
  std::vector<int> values;
  unsigned state = 1;
  for (int k = 0; k < 1000; k++) {
    state = state * 1103515245u + 12345u;
    values.push_back(static_cast<int>(state >> 16) % 200 - 100);
  }
  std::vector<int> expected = values;
  std::sort(expected.begin(), expected.end());
  comb_sort(values.data(), values.size(), sizeof(int), compare_ints);
  EXPECT_EQ(values, expected);
}

TEST(CombSort, MovesWholeRecordsOfOddSize) {
  scored_move moves[] = {
      {61, 1.5f, "a"}, {62, 7.25f, "b"}, {63, -2.0f, "c"}, {64, 3.0f, "d"}, {65, 0.0f, "e"}};
  comb_sort(moves, 5, sizeof moves[0], compare_by_value_descending);
  const int expected_pos[] = {62, 64, 61, 65, 63};
  const char expected_tag[] = {'b', 'd', 'a', 'e', 'c'};
  for (int k = 0; k < 5; k++) {
    EXPECT_EQ(moves[k].pos, expected_pos[k]);
    EXPECT_EQ(moves[k].tag[0], expected_tag[k]);
  }
}

struct keyed {
  int key;
  char tag;
};

int compare_keys(const void *a, const void *b) {
  return static_cast<const keyed *>(a)->key - static_cast<const keyed *>(b)->key;
}

TEST(CombSort, EqualKeysEndInTheOrderTheGapsLeaveThem) {
  // Which of several equal records comes first decides ties in later choices, so
  // the exact passes matter, not just the sorted keys. Worked out by hand:
  // 4 records: gaps 3, 2, 1, 1. Gap 3 swaps a and d, gap 2 nothing, the first
  // gap-1 pass swaps b and c, the second swaps nothing.
  // 5 records: gaps 4, 3, 2, 1. Only gap 3 swaps (a with d).
  // A stable sort would give "cdab" and "bdace".
  struct Case {
    std::vector<keyed> input;
    const char *order;
  };
  const Case cases[] = {
      {{{1, 'a'}, {1, 'b'}, {0, 'c'}, {0, 'd'}}, "dcba"},
      {{{1, 'a'}, {0, 'b'}, {1, 'c'}, {0, 'd'}, {1, 'e'}}, "dbcae"},
      {{{3, 'a'}, {3, 'b'}}, "ab"},
  };
  for (Case c : cases) {
    comb_sort(c.input.data(), c.input.size(), sizeof(keyed), compare_keys);
    std::string order;
    for (const keyed &k : c.input)
      order += k.tag;
    EXPECT_EQ(order, c.order);
  }
}

TEST(CombSort, ZeroElementsTouchNothing) {
  int sentinel = 42;
  comb_sort(&sentinel, 0, sizeof(int), compare_ints);
  EXPECT_EQ(sentinel, 42);
}

}  // namespace
