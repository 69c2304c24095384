#pragma once
// Board diagrams for the capture-reading tests: rows from the top, 'X' black,
// 'O' white, '.' empty, spaces ignored; the number of rows is the board size.

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/board.h"
#include "engine/depth_settings.h"
#include "engine/printutils.h"
#include "engine/reading.h"
#include "engine/transposition.h"
#include "utils/random.h"

// Sets up the diagram as the game position at the default level, with fresh
// reading tables.
inline void setup_diagram(const std::vector<const char *> &rows) {
  static bool table_ready = false;
  if (!table_ready) {
    rand_seed(12345);
    reading_tt_init(1 << 20);
    table_ready = true;
  }
  board_size = static_cast<int>(rows.size());
  reset_board();
  int i = 0;
  for (const char *row : rows) {
    int j = 0;
    for (const char *c = row; *c; c++) {
      if (*c == ' ')
        continue;
      if (*c == 'X')
        setup_add_stone(pos_of(i, j), BLACK);
      else if (*c == 'O')
        setup_add_stone(pos_of(i, j), WHITE);
      j++;
    }
    EXPECT_EQ(j, board_size) << "row " << i << " of the diagram";
    i++;
  }
  apply_level_settings(10, 0);
  reading_tt_clear();
  clear_liberty_cache();
  clear_exact_liberty_cache();
}

// Position of a point text such as "D4" on the current board.
inline int at(const char *vertex) {
  int row = -1, col = -1;
  EXPECT_TRUE(text_to_position(board_size, vertex, &row, &col)) << vertex;
  return pos_of(row, col);
}

// Point text of a position, for messages.
inline std::string name(int pos) { return pos ? position_to_text(pos) : "none"; }

// What a reading must leave as it found: the board, the hash, the stack and
// the ko state.
struct position_snapshot {
  unsigned char cells[BOARDSIZE];
  hash_value hash;
  int depth_of_stack;
  int ko;
  int ko_master;
  int ko_master_pos;
  position_snapshot() {
    memcpy(cells, board, sizeof cells);
    hash = current_hash;
    depth_of_stack = stackp;
    ko = ko_point;
    ko_master = komaster;
    ko_master_pos = kom_pos;
  }
  void expect_unchanged(const char *what) const {
    EXPECT_EQ(0, memcmp(cells, board, sizeof cells)) << what << " changed the board";
    EXPECT_EQ(hash, current_hash) << what << " changed the hash";
    EXPECT_EQ(depth_of_stack, stackp) << what << " changed stackp";
    EXPECT_EQ(ko, ko_point) << what << " changed the ko point";
    EXPECT_EQ(ko_master, komaster) << what << " changed the ko master";
    EXPECT_EQ(ko_master_pos, kom_pos) << what << " changed the ko-master point";
  }
};
