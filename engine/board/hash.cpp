/*
 * Fills the Zobrist code tables once and computes position hashes from scratch, one XOR per stone
 * and one for a ko point. XOR undoes itself, so toggling single codes in current_hash gives the
 * same word as hash_recalc, as long as the codes stay fixed; the hash_tables_ready guard keeps a
 * second call from redrawing them.
 */
#include "engine/board/hash.h"

#include <cstdio>

#include "utils/random.h"

hash_value zobrist_white[POINT_TABLE_SIZE];
hash_value zobrist_black[POINT_TABLE_SIZE];
hash_value zobrist_ko[POINT_TABLE_SIZE];
int hash_tables_ready = 0;
hash_value current_hash = 0;

void init_hash_tables() {
  if (hash_tables_ready)
    return;
  fill_random_words(zobrist_black, POINT_TABLE_SIZE);
  fill_random_words(zobrist_white, POINT_TABLE_SIZE);
  fill_random_words(zobrist_ko, POINT_TABLE_SIZE);
  hash_tables_ready = 1;
}

void fill_random_words(hash_value *array, int n) {
  for (int i = 0; i < n; i++)
    array[i] = rand_u32();
}

void hash_recalc(hash_value *hash, const unsigned char *cells, int ko_pos) {
  *hash = 0;
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
    hash_invert_stone(hash, pos, cells[pos]);
  if (ko_pos != 0)
    hash_invert_ko(hash, ko_pos);
}

// A goal without on-board points gives key 0.
hash_value goal_hash(const char *goal) {
  hash_value key = 0;
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
    if (board[pos] != GRAY && static_cast<signed char>(goal[pos]) != 0)
      key += zobrist_black[pos] + zobrist_white[pos];
  return key;
}

const char *hash_to_string(const hash_value *hash) {
  // Room for the hex digits of one 32-bit word and the terminator.
  static char text[1 + (1 + (32 - 1) / (8 * 4)) * (1 + (8 * 4 - 1) / 4)];
  // The size works out as 1 + 1 * 8 = 9 bytes: eight zero-padded digits and the terminator.
  const int n = std::snprintf(text, sizeof text, "%08lx", static_cast<unsigned long>(*hash));
  engine_assert(n < (1 + (1 + (32 - 1) / (8 * 4)) * (1 + (8 * 4 - 1) / 4)), 0);
  return text;
}
