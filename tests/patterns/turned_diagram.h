// Test positions turned by the board's eight symmetries, for checks that a
// pattern does the same under every transformation.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/board/board.h"
#include "engine/board/printutils.h"
#include "utils/rotate.h"

// The diagram turned by board symmetry t (spaces between points dropped).
inline std::vector<std::string> rotate_rows(const std::vector<const char *> &rows, int t)
{
  const int n = static_cast<int>(rows.size());
  std::vector<std::string> cells(n, std::string(n, '.'));
  for (int i = 0; i < n; i++) {
    std::string row;
    for (const char *p = rows[i]; *p; p++)
      if (*p != ' ')
        row += *p;
    for (int j = 0; j < n; j++) {
      int ri, rj;
      rotate(i, j, &ri, &rj, n, t);
      cells[ri][rj] = row[j];
    }
  }
  return cells;
}

// Maps the point texts of the unturned diagram to the turned board.
struct turned_position {
  int size;
  int t;
  int point(const char *text) const
  {
    int i, j;
    EXPECT_TRUE(text_to_position(size, text, &i, &j)) << text;
    int ri, rj;
    rotate(i, j, &ri, &rj, size, t);
    return pos_of(ri, rj);
  }
};

// Sets up the diagram under t with setup (which takes the turned rows).
template <typename Setup>
turned_position setup_turned_with(const std::vector<const char *> &rows, int t, Setup setup)
{
  const std::vector<std::string> cells = rotate_rows(rows, t);
  std::vector<const char *> turned;
  for (const std::string &row : cells)
    turned.push_back(row.c_str());
  setup(turned);
  return {static_cast<int>(rows.size()), t};
}

// A copy of rows with some rows replaced: {row index, new text}.
inline std::vector<const char *> with_rows(
    std::vector<const char *> rows, std::initializer_list<std::pair<int, const char *>> changes)
{
  for (const auto &change : changes)
    rows[change.first] = change.second;
  return rows;
}
