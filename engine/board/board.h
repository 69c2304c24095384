#pragma once
// The board core's public interface, the header every reader includes: the
// board array, position numbering, colours and geometric point queries here,
// and at the end the strings, the reading stack, the game level and the
// board pictures.
// The point in row i and column j (0-based from the top left) is 21 + 20*i + j;
// every cell outside the current board square holds GRAY.

#include <cstdint>

#include "engine/board/assertion.h"

constexpr int MAX_BOARD_SIZE = 19;
// Rows -1..19 of 20 cells plus one cell: every neighbour of every point is inside.
constexpr int BOARDSIZE = (MAX_BOARD_SIZE + 2) * (MAX_BOARD_SIZE + 1) + 1;
// Entries of every per-point table other than board: covers all points.
constexpr int POINT_TABLE_SIZE = 400;
// Smallest and largest position of a point on the largest board.
constexpr int BOARD_FIRST_POINT = 21;
constexpr int BOARD_LAST_POINT = 399;

// Cell contents; the first three are also the colour arguments everywhere.
enum board_color { EMPTY = 0, WHITE = 1, BLACK = 2, GRAY = 3 };

constexpr int PASS_MOVE = 0;
constexpr int NO_MOVE = 0;

// Position of row i, column j.
constexpr int pos_of(int i, int j) { return 21 + 20 * i + j; }
// Row of a position (-1 for the top frame).
constexpr int row_of(int pos) { return pos / 20 - 1; }
// Column of a position (-1 for the shared border column).
constexpr int col_of(int pos) { return pos % 20 - 1; }

// Direction offsets: south, west, north, east, then south-west, north-west,
// north-east, south-east. Four-neighbour scans use the first four in this order.
constexpr int delta[8] = {20, -1, -20, 1, 19, -21, -19, 21};

constexpr int SOUTH(int pos) { return pos + 20; }
constexpr int WEST(int pos) { return pos - 1; }
constexpr int NORTH(int pos) { return pos - 20; }
constexpr int EAST(int pos) { return pos + 1; }

// The position: one cell per position, GRAY off the board.
extern unsigned char board[BOARDSIZE];
// Side of the current board, 1..MAX_BOARD_SIZE.
extern int board_size;
// Depth of the reading stack; 0 is the game position.
extern int stackp;
// Simple-ko point of the current position, 0 when none.
extern int ko_point;

// The opponent of a stone colour.
constexpr int OTHER_COLOR(int color) { return WHITE + BLACK - color; }
// True for WHITE and BLACK.
constexpr bool IS_STONE(int color) { return color == WHITE || color == BLACK; }
// True when pos is a cell of the array that is on the current board.
inline bool ON_BOARD1(int pos) {
  return static_cast<unsigned>(pos) < static_cast<unsigned>(BOARDSIZE) && board[pos] != GRAY;
}
// True when row i and column j lie on the current board.
inline bool ON_BOARD2(int i, int j) {
  return i >= 0 && j >= 0 && i < board_size && j < board_size;
}

// 1 when move is a pass, else 0.
int is_pass_move(int move);
// Squared euclidean distance between two positions.
int square_distance(int pos1, int pos2);
// 1 when one of the four neighbours of the point pos holds the stone colour color.
int has_neighbor_of_color(int pos, int color);
// 1 when the point pos is a corner of the board.
int is_corner_point(int pos);
// Lines between the point pos and the nearest edge: 0 on the first line.
int distance_to_edge(int pos);
// 1 when the point pos lies on the first line.
int is_edge_point(int pos);
// -1 when every cell outside the board square is GRAY, else the first cell that
// is not. Cells inside the square are not looked at.
int test_gray_border();
// Empties the board square for board_size and makes every other cell GRAY;
// leaves ko_point 0. Only the frame: strings and history belong to the board core.
void clear_board_cells();

// Zobrist hash of a position (engine/hash.h); declared here because the board
// core's headers below use it before hash.h is read to its end.
typedef uint32_t hash_value;

// The board core's operations on this position, for every reader.
#include "engine/board/hash.h"
#include "engine/board/strings.h"
#include "engine/board/trymove.h"
#include "engine/board/game_moves.h"
#include "engine/board/showbord.h"
