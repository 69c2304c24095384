/*
 * Fills the global worm table from the strings on the current board. fill_safe_worms resets the
 * whole table, so it must run before either of the others; they only overwrite the first attack
 * and defence entries.
 */
#include "tests/support/worm_records.h"

#include "engine/reading/reading.h"

void fill_safe_worms() {
  for (int pos = 0; pos < POINT_TABLE_SIZE; pos++) {
    worm[pos] = worm_record{};
    worm[pos].origin = pos;
    worm[pos].unconditional_status = UNKNOWN;
  }
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (!ON_BOARD1(pos) || !IS_STONE(board[pos]))
      continue;
    // Every stone of a string gets the full record, not just the stone at its origin.
    worm_record &w = worm[pos];
    w.color = board[pos];
    w.size = countstones(pos);
    w.effective_size = static_cast<float>(w.size);
    w.origin = string_origin(pos);
    w.liberties = countlib(pos);
  }
}

void mark_worm_tactics(int str, int attack, int attack_point, int defense, int defense_point) {
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (!ON_BOARD1(pos) || !IS_STONE(board[pos]) || string_origin(pos) != string_origin(str))
      continue;
    worm[pos].attack_codes[0] = attack;
    worm[pos].attack_points[0] = attack_point;
    worm[pos].defense_codes[0] = defense;
    worm[pos].defense_points[0] = defense_point;
  }
}

void read_worm_tactics() {
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    // One reading per string is enough: mark_worm_tactics copies the result to its other stones.
    if (!ON_BOARD1(pos) || !IS_STONE(board[pos]) || string_origin(pos) != pos)
      continue;
    int attack_point = 0, defense_point = 0;
    const int attack_code = attack(pos, &attack_point);
    // When no attack works, the defence code and point both stay 0.
    const int defense_code = attack_code ? find_defense(pos, &defense_point) : 0;
    mark_worm_tactics(pos, attack_code, attack_point, defense_code, defense_point);
  }
}
