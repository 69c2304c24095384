/*
 * Turns text diagrams into board positions and point texts into position numbers. setup_diagram
 * prepares the hash tables, sets board_size and resets the board before it places the first stone,
 * and at() then reads its text against that same board_size.
 */
#include "tests/support/board_diagram.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/board/printutils.h"
#include "utils/random.h"

void init_board_core_for_tests() {
  // The fixed seed gives the same hash values in each run; tables that are already filled are
  // kept.
  if (!hash_tables_ready) {
    seed_set(12345);
    init_hash_tables();
  }
  clear_liberty_cache();
  clear_exact_liberty_cache();
}

diagram setup_diagram(const std::vector<const char *> &rows) {
  init_board_core_for_tests();
  diagram d{};
  d.size = static_cast<int>(rows.size());
  EXPECT_TRUE(d.size >= 1 && d.size <= MAX_BOARD_SIZE) << "diagram of " << d.size << " rows";
  board_size = d.size;
  reset_board();
  int i = 0;
  for (const char *row : rows) {
    int j = 0;
    for (const char *p = row; *p; p++) {
      if (*p == ' ')
        continue;
      EXPECT_LT(j, d.size) << "row " << i << " is too long: \"" << row << "\"";
      // EXPECT_LT reports but does not stop, so the break keeps j from leaving the board.
      if (j >= d.size)
        break;
      const int pos = pos_of(i, j);
      switch (*p) {
        case 'X':
          setup_add_stone(pos, BLACK);
          break;
        case 'O':
          setup_add_stone(pos, WHITE);
          break;
        case '*':
          d.marks[d.mark_count++] = pos;
          break;
        case '.':
          break;
        default:
          ADD_FAILURE() << "unknown point '" << *p << "' in row " << i;
      }
      j++;
    }
    // j counts points without the spaces, so this catches short rows.
    EXPECT_EQ(j, d.size) << "row " << i << " has " << j << " points: \"" << row << "\"";
    i++;
  }
  d.move = d.mark_count > 0 ? d.marks[0] : NO_MOVE;
  return d;
}

int at(const char *point_text) {
  int row = -1, col = -1;
  if (!text_to_position(board_size, point_text, &row, &col)) {
    ADD_FAILURE() << "\"" << point_text << "\" is no point of a " << board_size << "x"
                  << board_size << " board";
    return 0;
  }
  return pos_of(row, col);
}
