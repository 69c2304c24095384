#pragma once
// Shared pieces of the engine interface tests: the engine started once per
// process, SGF texts read through a temporary file, and a board compared with
// a diagram.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/board/board.h"
#include "engine/board/printutils.h"
#include "engine/genmove/genmove.h"
#include "engine/genmove/interface.h"
#include "sgf/sgftree.h"

// Starts the engine the way every program does, once per process.
inline void start_engine_for_tests() {
  static bool started = false;
  if (!started) {
    engine_init(1.0f, 1);
    started = true;
  }
}

// A scratch file name in the temporary folder, unique per call.
inline std::string scratch_path(const char *suffix) {
  static int counter = 0;
  return std::string(::testing::TempDir()) + "genmove_" + std::to_string(getpid()) + "_" +
         std::to_string(counter++) + suffix;
}

// The tree of an SGF text; fails the test when the reader refuses it.
inline sgf_tree tree_of_text(const std::string &text) {
  const std::string path = scratch_path(".sgf");
  FILE *file = std::fopen(path.c_str(), "w");
  EXPECT_NE(file, nullptr);
  if (file != nullptr) {
    std::fputs(text.c_str(), file);
    std::fclose(file);
  }
  sgf_tree tree = {nullptr, nullptr};
  EXPECT_TRUE(sgftreeLoadFile(&tree, path.c_str())) << text;
  std::remove(path.c_str());
  return tree;
}

// The board as diagram rows: 'X' black, 'O' white, '.' empty, no spaces.
inline std::vector<std::string> board_rows() {
  std::vector<std::string> rows;
  for (int i = 0; i < board_size; i++) {
    std::string row;
    for (int j = 0; j < board_size; j++) {
      const int c = board[pos_of(i, j)];
      row += c == BLACK ? 'X' : c == WHITE ? 'O' : '.';
    }
    rows.push_back(row);
  }
  return rows;
}

// Diagram rows written with spaces between points, as the shared parser takes them.
inline std::vector<std::string> rows_without_spaces(const std::vector<const char *> &rows) {
  std::vector<std::string> out;
  for (const char *row : rows) {
    std::string line;
    for (const char *p = row; *p; p++)
      if (*p != ' ')
        line += *p;
    out.push_back(line);
  }
  return out;
}

// The stones of one colour as point texts in board order, space separated.
inline std::string stones_of(int color) {
  std::string out;
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
    if (board[pos] == color) {
      char text[POSITION_TEXT_SIZE];
      write_position_text(pos, text);
      out += (out.empty() ? "" : " ") + std::string(text);
    }
  return out;
}

// Zeroes the move value map, which tests share.
inline void clear_move_values() {
  for (float &value : move_value_map)
    value = 0.0f;
}
