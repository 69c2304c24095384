#define ENGINE_MODULE_PATH "engine/handicap"
#include "engine/genmove/handicap.h"

#include "engine/board/board.h"

int total_handicap_stones = -1;
int remaining_handicap_stones = -1;

namespace {

// Row and column codes in placement order: 2 the third or fourth line from the
// top or left, -2 the same line from the far edge, 0 the middle line.
constexpr int fixed_handicap_points[9][2] = {
    {2, -2}, {-2, 2}, {2, 2}, {-2, -2}, {0, 2}, {0, -2}, {2, 0}, {-2, 0}, {0, 0}};

int handicap_line(int code) {
  const int edge = board_size < 12 ? 2 : 3;
  if (code == 2)
    return edge;
  if (code == -2)
    return board_size - 1 - edge;
  return board_size / 2;
}

}  // namespace

int put_fixed_handicap_stones(int handicap) {
  if (handicap < 2)
    return 0;
  int stones;
  if (board_size % 2 == 1 && board_size >= 9)
    stones = handicap > 9 ? 9 : handicap;
  else if (board_size >= 7)
    stones = handicap > 4 ? 4 : handicap;
  else
    return 0;

  int from_table = stones;
  // Five and seven stones need the centre, which the table lists last.
  if (stones == 5 || stones == 7) {
    setup_add_stone(pos_of(board_size / 2, board_size / 2), BLACK);
    from_table--;
  }
  for (int k = 0; k < from_table; k++)
    setup_add_stone(pos_of(handicap_line(fixed_handicap_points[k][0]),
                           handicap_line(fixed_handicap_points[k][1])),
                    BLACK);
  return stones;
}

int get_total_handicap_stones() {
  engine_assert(total_handicap_stones >= 0, 0);
  return total_handicap_stones;
}

int get_remaining_handicap_stones() {
  engine_assert(remaining_handicap_stones >= 0, 0);
  return remaining_handicap_stones;
}
