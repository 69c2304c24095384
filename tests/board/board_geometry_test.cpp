/*
 * Checks the numbering of points, the gray frame and the small geometry queries of the board. All
 * sizes share one array of 421 cells with 20 to a row, and a smaller board takes its top left
 * square while the rest stays gray. Size and cells are globals: empty_board sets both together,
 * and a few tests set them apart on purpose to see what stale cells or a bad size do.
 */
#include "engine/board/board.h"

#include <gtest/gtest.h>

namespace {

// Sets up an empty board of the given size.
void empty_board(int size) {
  board_size = size;
  clear_board_cells();
}

// A point is 20 * (row + 1) + column + 1: (0, 0) gives 21, (15, 3) gives 320 + 4 = 324 and (18,
// 18) gives 380 + 19 = 399.
TEST(BoardGeometry, NumberingRoundTripsAndFillsTheFrame) {
  EXPECT_EQ(BOARDSIZE, 421);
  EXPECT_EQ(pos_of(0, 0), 21);
  EXPECT_EQ(pos_of(18, 18), 399);
  EXPECT_EQ(pos_of(15, 3), 324);
  for (int i = -1; i <= 19; i++) {
    // Columns stop at 18 because column 19 shares its number with column -1 of the next row, and
    // row_of and col_of can return only one of the two names.
    for (int j = -1; j <= 18; j++) {
      const int pos = pos_of(i, j);
      if (j == -1 && i >= 0) {
        // Column -1 of row i is column 19 of row i - 1.
        EXPECT_EQ(pos, pos_of(i - 1, 19));
      }
      if (pos < 0 || pos >= BOARDSIZE)
        continue;
      EXPECT_EQ(row_of(pos), i);
      EXPECT_EQ(col_of(pos), j);
    }
  }
}

TEST(BoardGeometry, EverySizeHasAGrayFrameAroundTheTopLeftSquare) {
  for (int size = 1; size <= MAX_BOARD_SIZE; size++) {
    empty_board(size);
    int points = 0;
    for (int pos = 0; pos < BOARDSIZE; pos++) {
      // Row and column are worked out here by hand, so the test does not lean on the functions it
      // checks.
      const int i = pos / 20 - 1, j = pos % 20 - 1;
      const bool inside = i >= 0 && i < size && j >= 0 && j < size;
      ASSERT_EQ(board[pos], inside ? EMPTY : GRAY) << "size " << size << " pos " << pos;
      EXPECT_EQ(ON_BOARD1(pos), inside) << "size " << size << " pos " << pos;
      points += inside;
    }
    // Guards against a frame that is consistent but has the wrong number of points.
    EXPECT_EQ(points, size * size);
    for (int i = -1; i <= 19; i++)
      for (int j = -1; j <= 19; j++)
        EXPECT_EQ(ON_BOARD2(i, j), i >= 0 && i < size && j >= 0 && j < size);
    // -1 means that no cell outside the square is wrong; 0 cannot serve for that, as it is a cell
    // of the frame.
    EXPECT_EQ(test_gray_border(), -1) << "size " << size;
    // Positions outside the array are never on the board.
    EXPECT_FALSE(ON_BOARD1(-1));
    EXPECT_FALSE(ON_BOARD1(BOARDSIZE));
    EXPECT_FALSE(ON_BOARD1(PASS_MOVE));
  }
}

TEST(BoardGeometry, NineByNineLeavesTheLargerBoardGray) {
  empty_board(9);
  EXPECT_EQ(board[pos_of(0, 9)], GRAY);
  EXPECT_EQ(board[pos_of(9, 0)], GRAY);
  EXPECT_EQ(board[pos_of(18, 18)], GRAY);
  EXPECT_FALSE(ON_BOARD1(pos_of(9, 0)));
  EXPECT_FALSE(ON_BOARD2(9, 0));
  EXPECT_TRUE(ON_BOARD2(8, 8));
}

TEST(BoardGeometry, EdgeCornerAndDistanceForEverySize) {
  for (int size = 1; size <= MAX_BOARD_SIZE; size++) {
    empty_board(size);
    int corners = 0;
    for (int i = 0; i < size; i++) {
      for (int j = 0; j < size; j++) {
        const int pos = pos_of(i, j);
        const bool first_line = i == 0 || j == 0 || i == size - 1 || j == size - 1;
        const bool corner = (i == 0 || i == size - 1) && (j == 0 || j == size - 1);
        EXPECT_EQ(is_edge_point(pos), first_line) << size << ": " << i << "," << j;
        EXPECT_EQ(is_corner_point(pos), corner) << size << ": " << i << "," << j;
        corners += corner;
        const int d = distance_to_edge(pos);
        EXPECT_EQ(d == 0, first_line);
        EXPECT_EQ(d, std::min(std::min(i, j), std::min(size - 1 - i, size - 1 - j)));
      }
    }
    // On a 1x1 board the four corners are the same point, which is counted once.
    EXPECT_EQ(corners, size == 1 ? 1 : 4);
    // Only odd sizes have a centre point: on 19x19 it is (9, 9), at distance 9 from the edge.
    if (size % 2 == 1) {
      EXPECT_EQ(distance_to_edge(pos_of(size / 2, size / 2)), (size - 1) / 2);
    }
  }
}

// The first four directions are the direct neighbours and the last four the diagonals, each group
// going clockwise. A loop over neighbours must stop after index 3, or diagonal stones would count
// as touching.
TEST(BoardGeometry, DirectionsAndNeighbourColours) {
  empty_board(9);
  const int center = pos_of(4, 4);
  EXPECT_EQ(center + delta[0], pos_of(5, 4));  // south
  EXPECT_EQ(center + delta[1], pos_of(4, 3));  // west
  EXPECT_EQ(center + delta[2], pos_of(3, 4));  // north
  EXPECT_EQ(center + delta[3], pos_of(4, 5));  // east
  EXPECT_EQ(center + delta[4], pos_of(5, 3));  // south-west
  EXPECT_EQ(center + delta[5], pos_of(3, 3));  // north-west
  EXPECT_EQ(center + delta[6], pos_of(3, 5));  // north-east
  EXPECT_EQ(center + delta[7], pos_of(5, 5));  // south-east

  // . . .
  // . . X     (4,4) touches a black stone east; a diagonal white stone
  // O . .     is not a neighbour.
  board[pos_of(4, 5)] = BLACK;
  board[pos_of(5, 3)] = WHITE;
  EXPECT_TRUE(has_neighbor_of_color(center, BLACK));
  EXPECT_FALSE(has_neighbor_of_color(center, WHITE));
  // The same white stone is the direct west neighbour of (5, 4).
  EXPECT_TRUE(has_neighbor_of_color(pos_of(5, 4), WHITE));
  // The corner's off-board neighbours are GRAY, never a stone.
  EXPECT_FALSE(has_neighbor_of_color(pos_of(0, 0), BLACK));
}

TEST(BoardGeometry, SmallQueries) {
  EXPECT_TRUE(is_pass_move(PASS_MOVE));
  EXPECT_FALSE(is_pass_move(pos_of(0, 0)));
  EXPECT_EQ(OTHER_COLOR(WHITE), BLACK);
  EXPECT_EQ(OTHER_COLOR(BLACK), WHITE);
  EXPECT_TRUE(IS_STONE(WHITE));
  EXPECT_TRUE(IS_STONE(BLACK));
  EXPECT_FALSE(IS_STONE(EMPTY));
  EXPECT_FALSE(IS_STONE(GRAY));
  // The distance is squared and no root is taken: 3 rows and 4 columns apart give 9 + 16 = 25, and
  // opposite corners of 19x19 give 2 * 18 * 18 = 648.
  EXPECT_EQ(square_distance(pos_of(3, 3), pos_of(3, 3)), 0);
  EXPECT_EQ(square_distance(pos_of(0, 0), pos_of(3, 4)), 25);
  EXPECT_EQ(square_distance(pos_of(5, 1), pos_of(2, 2)), 10);
  EXPECT_EQ(square_distance(pos_of(18, 0), pos_of(0, 18)), 648);
}

TEST(BoardGeometry, GrayBorderCheckSeesStaleCellsAfterASizeChange) {
  empty_board(13);
  // Only the size changes, without clearing the cells, so the old layout stays in the array.
  board_size = 9;
  // Row 0, column 9 still holds EMPTY from the 13x13 board.
  EXPECT_EQ(test_gray_border(), 30);
  empty_board(9);
  board_size = 13;
  // Cells inside the new square are not looked at.
  EXPECT_EQ(test_gray_border(), -1);
  empty_board(19);
  board[0] = EMPTY;
  EXPECT_EQ(test_gray_border(), 0);
  // The first cell is repaired, or the check would report it again and never reach cell 420, the
  // last of the array.
  board[0] = GRAY;
  board[420] = BLACK;
  EXPECT_EQ(test_gray_border(), 420);
}

TEST(BoardGeometryDeathTest, PreconditionsAreEngineAssertions) {
  empty_board(9);
  EXPECT_DEATH(has_neighbor_of_color(pos_of(0, 9), BLACK), "engine/board:[0-9]+ - ON_BOARD1\\(pos\\)");
  EXPECT_DEATH(has_neighbor_of_color(pos_of(2, 2), EMPTY), "IS_STONE\\(color\\) near C7");
  // Position 0 is also the pass move and is printed as PASS; another number off the board appears
  // in brackets, as [420].
  EXPECT_DEATH(is_corner_point(0), "ON_BOARD1\\(pos\\) near PASS");
  EXPECT_DEATH(distance_to_edge(420), "ON_BOARD1\\(pos\\) near \\[420\\]");
  EXPECT_DEATH(is_edge_point(-3), "ON_BOARD1\\(pos\\)");
  board_size = 0;
  EXPECT_DEATH(test_gray_border(), "board_size > 0 && board_size <= 19");
  // The size of 0 was set in the parent process as well, so a valid one has to be put back.
  board_size = 9;
}

}  // namespace
