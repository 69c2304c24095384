/*
 * Holds the position in one array framed by GRAY cells, so the queries here can read the
 * neighbours of a point after checking only the point itself. clear_board_cells lays out that
 * frame for the current board_size, and test_gray_border finds a cell that breaks it.
 */
#include "engine/board/board.h"

unsigned char board[BOARDSIZE];
int board_size = MAX_BOARD_SIZE;
int stackp = 0;
int ko_point = 0;

namespace {
bool inside_square(int pos) {
  const int i = row_of(pos), j = col_of(pos);
  return i >= 0 && i < board_size && j >= 0 && j < board_size;
}
}  // namespace

int is_pass_move(int move) {
  return move == PASS_MOVE;
}

// The frame offset cancels in the differences: 21 and 63 are 2 rows and 2 columns apart, giving 8.
int square_distance(int pos1, int pos2) {
  const int di = pos1 / 20 - pos2 / 20;
  const int dj = pos1 % 20 - pos2 % 20;
  return di * di + dj * dj;
}

int has_neighbor_of_color(int pos, int color) {
  engine_assert(ON_BOARD1(pos), pos);
  engine_assert(IS_STONE(color), pos);
  for (int k = 0; k < 4; k++)
    if (board[pos + delta[k]] == color)
      return 1;
  return 0;
}

int is_corner_point(int pos) {
  engine_assert(ON_BOARD1(pos), pos);
  return (board[WEST(pos)] == GRAY || board[EAST(pos)] == GRAY) &&
         (board[SOUTH(pos)] == GRAY || board[NORTH(pos)] == GRAY);
}

int distance_to_edge(int pos) {
  engine_assert(ON_BOARD1(pos), pos);
  const int i = row_of(pos), j = col_of(pos);
  int d = i;
  if (j < d) d = j;
  if (board_size - 1 - i < d) d = board_size - 1 - i;
  if (board_size - 1 - j < d) d = board_size - 1 - j;
  return d;
}

// Two diagonals cover all four sides: south-west leaves the board on the left and bottom lines,
// north-east on the top and right.
int is_edge_point(int pos) {
  engine_assert(ON_BOARD1(pos), pos);
  // A diagonal neighbour off the board means the point is on the first line.
  return board[pos + 19] == GRAY || board[pos - 19] == GRAY;
}

int test_gray_border() {
  engine_assert(board_size > 0 && board_size <= 19, 0);
  for (int pos = 0; pos < BOARDSIZE; pos++)
    if (!inside_square(pos) && board[pos] != GRAY)
      return pos;
  // 0 is itself a frame cell, so success needs a negative value.
  return -1;
}

void clear_board_cells() {
  engine_assert(board_size > 0 && board_size <= 19, 0);
  for (int pos = 0; pos < BOARDSIZE; pos++)
    board[pos] = inside_square(pos) ? EMPTY : GRAY;
  ko_point = 0;
}
