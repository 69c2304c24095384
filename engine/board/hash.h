#pragma once
// Zobrist hash of the position: stones and simple-ko point in one 32-bit word.

#include <cstdint>

#include "engine/board/board.h"  // hash_value

// Codes of a white stone, a black stone and the ko point at each position.
extern hash_value zobrist_white[POINT_TABLE_SIZE];
extern hash_value zobrist_black[POINT_TABLE_SIZE];
extern hash_value zobrist_ko[POINT_TABLE_SIZE];
// 1 once the code tables are filled.
extern int hash_tables_ready;
// Hash of the current position; kept equal to a recalculation by every change.
extern hash_value current_hash;

// Fills the three code tables from the random generator, black first, then
// white, then ko; later calls do nothing.
void init_hash_tables();
// array[0..n-1] = the next n outputs of the random generator, in order.
void fill_random_words(hash_value *array, int n);
// *hash = the hash of the stones of cells (a board array) and of ko_pos (0: none).
void hash_recalc(hash_value *hash, const unsigned char *cells, int ko_pos);
// Toggles a stone of color at pos in *hash; colours other than WHITE and BLACK
// change nothing.
inline void hash_invert_stone(hash_value *hash, int pos, int color) {
  if (color == WHITE)
    *hash ^= zobrist_white[pos];
  else if (color == BLACK)
    *hash ^= zobrist_black[pos];
}
// Toggles the ko code of pos in *hash.
inline void hash_invert_ko(hash_value *hash, int pos) {
  *hash ^= zobrist_ko[pos];
}
// Key of a set of points: the sum of both stone codes over every on-board
// point whose goal entry is non-zero. Independent of the stones.
hash_value goal_hash(const char *goal);
// *hash as 8 lower-case hex digits, in a static buffer overwritten by each call.
const char *hash_to_string(const hash_value *hash);
