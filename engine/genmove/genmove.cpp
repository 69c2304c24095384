#include "engine/genmove/genmove.h"

#include <cstdlib>

#include "engine/board/board.h"


double total_move_time = 0.0;
double slowest_move_time = 0.0;
int slowest_move = NO_MOVE;
int slowest_move_number = -1;

float move_value_map[19 * 19];

void record_move_value(int pos, float value) {
  engine_assert(ON_BOARD1(pos), pos);
  float &entry = move_value_map[19 * row_of(pos) + col_of(pos)];
  if (value > entry)
    entry = value;
}

int search_area[400];
int search_area_active = 0;

void limit_search_to_diamond(int pos) {
  engine_assert(ON_BOARD1(pos), pos);
  const int i = row_of(pos);
  const int j = col_of(pos);
  clear_search_area();
  for (int m = 0; m < board_size; m++)
    for (int n = 0; n < board_size; n++)
      if (std::abs(m - i) + std::abs(n - j) <= 6)
        search_area[pos_of(m, n)] = 1;
  search_area_active = pos;
}

void set_search_area_point(int pos, int value) {
  engine_assert(pos >= 0 && pos < 400, pos);
  search_area[pos] = value;
}

void clear_search_area() {
  for (int &entry : search_area)
    entry = 0;
}

int in_search_area(int pos) {
  return search_area_active == 0 ? 1 : search_area[pos];
}

void show_search_area() {
  begin_board_drawing();
  for (int i = 0; i < board_size; i++)
    for (int j = 0; j < board_size; j++) {
      const int pos = pos_of(i, j);
      const int marked = in_search_area(pos);
      int c;
      if (board[pos] == BLACK)
        c = 'X';
      else if (board[pos] == WHITE)
        c = 'O';
      else
        c = marked ? '*' : '.';
      // A non-zero colour marks the point.
      draw_board_point(i, j, c, marked ? GRAY : 0);
    }
  finish_board_drawing();
}
