#define ENGINE_MODULE_PATH "engine/utils"
#include "engine/reading/unconditional_life.h"

#include <cstring>

namespace {

constexpr const char *tag = "unconditional_life";

// Fills every liberty of str with opponent moves; returns the moves played.
int fill_liberties(int str, int other) {
  int libs[MAX_BOARD_SIZE * MAX_BOARD_SIZE];
  int n = string_liberties(str, MAX_BOARD_SIZE * MAX_BOARD_SIZE, libs);
  int played = 0;
  for (int k = 0; k < n; k++)
    if (trymove(libs[k], other, tag, str))
      played++;
  return played;
}

void take_back(int n) {
  for (int k = 0; k < n; k++)
    pop_move();
}

// Two-stone strings away from the edge and from other own strings may hold a
// seki shape; they are not filled like the others.
void mark_potential_seki(int color, int potential_seki[POINT_TABLE_SIZE]) {
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (board[pos] != color || string_origin(pos) != pos || countstones(pos) != 2)
      continue;
    int stones[2];
    string_stones(pos, 2, stones);
    bool isolated = true;
    for (int s = 0; s < 2 && isolated; s++)
      for (int k = 0; k < 8; k++) {
        int n = stones[s] + delta[k];
        if (!ON_BOARD1(n) || (board[n] == color && !in_same_string(n, pos))) {
          isolated = false;
          break;
        }
      }
    if (isolated) {
      potential_seki[stones[0]] = 1;
      potential_seki[stones[1]] = 1;
    }
  }
}

bool is_unmarked_origin(int pos, int color, const int potential_seki[]) {
  return board[pos] == color && string_origin(pos) == pos && !potential_seki[pos];
}

// Fills the liberties of every unmarked string and keeps the moves that
// capture it or leave it in atari (then capturing it); repeats until a whole
// pass captures nothing.
int capture_by_filling(int color, const int potential_seki[]) {
  int other = OTHER_COLOR(color);
  int moves = 0;
  bool captured;
  do {
    captured = false;
    for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
      if (!is_unmarked_origin(pos, color, potential_seki))
        continue;
      int played = fill_liberties(pos, other);
      if (board[pos] == EMPTY) {
        moves += played;
        captured = true;
      } else if (countlib(pos) == 1) {
        int lib;
        string_liberties(pos, 1, &lib);
        int success = tryko(lib, other, tag);
        engine_assert(success, lib);
        moves += played + 1;
        captured = true;
      } else {
        take_back(played);
      }
    }
  } while (captured);
  return moves;
}

// Fills the opponent's own last liberties until a pass changes nothing.
int fill_opponent_ataris(int other) {
  int moves = 0;
  bool changed;
  do {
    changed = false;
    for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
      if (board[pos] != other || countlib(pos) > 1)
        continue;
      int lib;
      string_liberties(pos, 1, &lib);
      if (trymove(lib, other, tag, pos)) {
        moves++;
        changed = true;
      }
    }
  } while (changed);
  return moves;
}

// A two-stone string in a seki shape: the opponent's fills beside it would
// make one string; the owner then extends at the back instead.
int resolve_seki_shapes(int color, int potential_seki[]) {
  int other = OTHER_COLOR(color);
  int moves = 0;
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (board[pos] != color || !potential_seki[pos] || string_origin(pos) != pos)
      continue;
    for (int k = 0; k < 4; k++) {
      if (countstones(pos) > 2)
        break;
      int up = delta[k];
      if (board[pos + up] != color || !in_same_string(pos + up, pos) ||
          !ON_BOARD1(pos + 2 * up) || board[pos + 2 * up] != EMPTY ||
          !ON_BOARD1(pos - up) || board[pos - up] != EMPTY)
        continue;
      for (int sign = 1; sign >= -1; sign -= 2) {
        int side = sign * delta[(k + 1) % 4];
        if (board[pos + side] != EMPTY || board[pos + up - side] != EMPTY)
          continue;
        int fills = 0;
        if (board[pos - side] == EMPTY && trymove(pos - side, other, tag, pos))
          fills++;
        if (board[pos + up + side] == EMPTY && trymove(pos + up + side, other, tag, pos))
          fills++;
        bool joined = board[pos - side] == other && board[pos + up + side] == other &&
                      in_same_string(pos - side, pos + up + side);
        take_back(fills);
        if (joined) {
          if (trymove(pos - up, color, tag, pos))
            moves++;
          break;
        }
      }
    }
  }
  return moves;
}

// An opponent string with two adjacent liberties: fill the one that leaves
// the owner the worse shape.
int fill_adjacent_liberty_pairs(int color) {
  int other = OTHER_COLOR(color);
  int moves = 0;
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (board[pos] != other || string_origin(pos) != pos || countlib(pos) != 2)
      continue;
    int libs[2];
    string_liberties(pos, 2, libs);
    int e = libs[0];
    int f = libs[1];
    bool adjacent = false;
    for (int k = 0; k < 4; k++)
      if (e + delta[k] == f)
        adjacent = true;
    if (!adjacent)
      continue;
    int m = exact_liberties_after_move(e, color, 4, nullptr);
    int n = exact_liberties_after_move(f, color, 4, nullptr);
    int r = exact_liberties_after_move(e, other, 4, nullptr);
    int s = exact_liberties_after_move(f, other, 4, nullptr);
    int fill = (n >= m && (m != n || r < s)) ? f : e;
    if (trymove(fill, other, tag, pos))
      moves++;
  }
  return moves;
}

// True when pos is the first marked stone of its string in board order.
bool first_marked_stone(int pos, const int potential_seki[]) {
  for (int q = BOARD_FIRST_POINT; q < pos; q++)
    if (potential_seki[q] && board[q] == board[pos] && in_same_string(q, pos))
      return false;
  return true;
}

void write_result(int result[], int color, const int potential_seki[]) {
  int other = OTHER_COLOR(color);
  for (int pos = 0; pos < POINT_TABLE_SIZE; pos++)
    result[pos] = 0;
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (board[pos] == color && !potential_seki[pos]) {
      result[pos] = 1;
      if (string_origin(pos) == pos) {
        int libs[MAX_BOARD_SIZE * MAX_BOARD_SIZE];
        int n = string_liberties(pos, MAX_BOARD_SIZE * MAX_BOARD_SIZE, libs);
        for (int k = 0; k < n; k++)
          result[libs[k]] = 2;
      }
    } else if (board[pos] == other && countlib(pos) == 1) {
      result[pos] = 2;
      int lib;
      string_liberties(pos, 1, &lib);
      result[lib] = 2;
    }
  }
}

}  // namespace

void unconditional_life(int result[POINT_TABLE_SIZE], int color) {
  int other = OTHER_COLOR(color);
  int potential_seki[POINT_TABLE_SIZE];
  std::memset(potential_seki, 0, sizeof potential_seki);
  mark_potential_seki(color, potential_seki);

  int moves = capture_by_filling(color, potential_seki);
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
    if (is_unmarked_origin(pos, color, potential_seki))
      moves += fill_liberties(pos, other);
  moves += fill_opponent_ataris(other);
  moves += resolve_seki_shapes(color, potential_seki);
  // A seki string may have grown at the back: find it through its marked stones.
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
    if (board[pos] == color && potential_seki[pos] && first_marked_stone(pos, potential_seki))
      moves += fill_liberties(pos, other);
  moves += fill_adjacent_liberty_pairs(color);

  write_result(result, color, potential_seki);
  take_back(moves);
}
