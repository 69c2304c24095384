/*
 * Exercises a point list held as two parallel int arrays, where entry k of one is a point and
 * entry k of the other its result code, ordered from the highest code down with zero entries as
 * padding. Updates run from a table of before and after lists, while sorting, lookup and swapping
 * work on small lists written out in their tests. The list functions change raw arrays in place,
 * so a point and its code must move together.
 */
#include "engine/reading/point_list.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

struct point_list_case {
  const char *name;
  // All vectors of a case need the same length, since the size of points serves as the length of
  // both arrays. Trailing zeros are free slots.
  std::vector<int> points, codes;  // the list before
  int point, code;                 // the update
  std::vector<int> want_points, want_codes;
};

// Codes are result codes: 5 WIN, 4 KO_A, 3 GAIN, 2 LOSS, 1 KO_B.
const point_list_case update_cases[] = {
    {"new point into empty entry", {60, 0, 0}, {5, 0, 0}, 61, 4, {60, 61, 0}, {5, 4, 0}},
    {"new point sorts ahead of lower codes", {60, 0, 0}, {1, 0, 0}, 61, 5, {61, 60, 0}, {5, 1, 0}},
    {"listed point keeps its code against a higher one",
     {60, 61, 62}, {4, 4, 1}, 62, 5, {60, 61, 62}, {4, 4, 1}},
    {"listed point keeps its code against an equal one",
     {60, 61, 62}, {4, 4, 1}, 61, 4, {60, 61, 62}, {4, 4, 1}},
    // 60 drops from 5 to 4: behind 61 (code 5) but ahead of 62 and 63 (code 4).
    {"lowered code moves down, ahead of equal codes that followed",
     {60, 61, 62, 63}, {5, 5, 4, 4}, 60, 4, {61, 60, 62, 63}, {5, 4, 4, 4}},
    {"lowered code moves behind every higher code",
     {60, 61, 62, 63}, {5, 4, 4, 2}, 60, 1, {61, 62, 63, 60}, {4, 4, 2, 1}},
    {"lowered code stays ahead of the equal codes that followed it",
     {60, 61, 62, 63}, {5, 4, 4, 1}, 60, 4, {60, 61, 62, 63}, {4, 4, 4, 1}},
    {"full list, equal code to the last: nothing",
     {60, 61, 62}, {5, 5, 5}, 70, 5, {60, 61, 62}, {5, 5, 5}},
    {"full list, higher code replaces the last",
     {60, 61, 62}, {5, 5, 5}, 70, 6, {70, 60, 61}, {6, 5, 5}},
    {"full list, lower code: nothing", {60, 61, 62}, {5, 4, 3}, 70, 2, {60, 61, 62}, {5, 4, 3}},
    {"full list, code between: last entry goes",
     {60, 61, 62}, {5, 3, 1}, 70, 4, {60, 70, 61}, {5, 4, 3}},
};

TEST(PointList, Update) {
  for (const point_list_case &c : update_cases) {
    // The table is const and the update writes in place, so it gets copies.
    std::vector<int> points = c.points, codes = c.codes;
    point_list_update(c.point, c.code, static_cast<int>(points.size()), points.data(),
                      codes.data());
    EXPECT_EQ(points, c.want_points) << c.name;
    EXPECT_EQ(codes, c.want_codes) << c.name;
  }
}

TEST(PointList, SortIsStableHighestFirst) {
  // Points rise in input order, so ties expose an unstable sort: code 5 belongs to 22 and 25,
  // which must come out in that order.
  std::vector<int> points = {21, 22, 23, 24, 25, 26, 27, 28};
  std::vector<int> codes = {1, 5, 0, 4, 5, 1, 4, 0};
  point_list_sort(8, points.data(), codes.data());
  EXPECT_EQ(codes, (std::vector<int>{5, 5, 4, 4, 1, 1, 0, 0}));
  EXPECT_EQ(points, (std::vector<int>{22, 25, 24, 27, 21, 26, 23, 28}));

  // Already sorted and reversed lists.
  std::vector<int> sorted_points = {1, 2, 3}, sorted_codes = {3, 2, 1};
  point_list_sort(3, sorted_points.data(), sorted_codes.data());
  EXPECT_EQ(sorted_points, (std::vector<int>{1, 2, 3}));
  // Each point equals its code here, so both arrays must end up identical, and the last entry has
  // to travel to the front.
  std::vector<int> rev_points = {1, 2, 3, 4}, rev_codes = {1, 2, 3, 4};
  point_list_sort(4, rev_points.data(), rev_codes.data());
  EXPECT_EQ(rev_points, (std::vector<int>{4, 3, 2, 1}));
  EXPECT_EQ(rev_codes, (std::vector<int>{4, 3, 2, 1}));
}

TEST(PointList, FindStopsAtTheFirstEmptyEntry) {
  // 63 sits after an empty entry (a list that was not kept sorted).
  const int points[] = {60, 61, 0, 63};
  const int codes[] = {5, 2, 0, 4};
  EXPECT_EQ(point_list_find(60, 4, points, codes), 5);
  EXPECT_EQ(point_list_find(61, 4, points, codes), 2);
  // The zero at index 2 ends the search before 63 and its code 4, giving the same 0 as the
  // unlisted 99.
  EXPECT_EQ(point_list_find(63, 4, points, codes), 0);
  EXPECT_EQ(point_list_find(99, 4, points, codes), 0);
  // The length bounds the search too.
  EXPECT_EQ(point_list_find(61, 1, points, codes), 0);
}

TEST(PointList, Swap) {
  int points[] = {10, 20, 30};
  int codes[] = {1, 2, 3};
  // The last two arguments are indices, not points.
  point_list_swap(points, codes, 0, 2);
  EXPECT_EQ(points[0], 30);
  EXPECT_EQ(codes[0], 3);
  EXPECT_EQ(points[2], 10);
  EXPECT_EQ(codes[2], 1);
}

}  // namespace
