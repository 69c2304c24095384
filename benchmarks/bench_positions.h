#pragma once
// Fixed positions for the board benchmarks: the same seed always gives the
// same position, so builds compare on exactly the same work.

#include <random>
#include <vector>

#include "engine/board/board.h"
#include "utils/random.h"

// Fills the hash code tables as engine start does, once.
inline void prepare_bench_hash_tables() {
  if (!hash_tables_ready) {
    seed_set(12345);
    init_hash_tables();
  }
}

// An empty board of size, then random legal game moves that are no
// self-atari, Black first, until moves are played or stones stand on the board.
inline void random_bench_position(int size, unsigned seed, int moves, int stones) {
  prepare_bench_hash_tables();
  board_size = size;
  reset_board();
  std::mt19937 rng(seed);
  int color = BLACK;
  int played = 0;
  for (int tries = 0; played < moves && stones_on_board(3) < stones && tries < 100000; tries++) {
    const int pos = pos_of(static_cast<int>(rng() % size), static_cast<int>(rng() % size));
    if (board[pos] == EMPTY && is_legal(pos, color) && !move_is_self_atari(pos, color)) {
      play_game_move(pos, color);
      color = OTHER_COLOR(color);
      played++;
    }
  }
}

// The empty points of the board, in increasing order.
inline std::vector<int> empty_points() {
  std::vector<int> points;
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
    if (board[pos] == EMPTY)
      points.push_back(pos);
  return points;
}
