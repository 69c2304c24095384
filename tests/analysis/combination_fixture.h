#pragma once
// Positions for the combination and blunder tests: a diagram as the game
// position analysed by make_worms, with dragon records filled from the worms
// (one dragon per worm, dead when it can be captured and not saved, critical
// when both, else alive; no dragon2 records) and empty influence records, so
// that no point lies in anyone's moyo unless a test puts it there.

#include <cstring>
#include <vector>

#include "engine/analysis/combination.h"
#include "engine/analysis/dragon.h"
#include "engine/analysis/influence.h"
#include "engine/analysis/worm.h"
#include "tests/analysis/worm_fixture.h"

inline void fill_dragons_from_worms() {
  for (int pos = 0; pos < POINT_TABLE_SIZE; pos++) {
    const worm_record &w = worm[pos];
    int status = ALIVE;
    if (ON_BOARD1(pos) && IS_STONE(board[pos]) && w.attack_codes[0] != 0)
      status = w.defense_codes[0] != 0 ? CRITICAL : DEAD;
    int color = ON_BOARD1(pos) ? static_cast<int>(board[pos]) : static_cast<int>(GRAY);
    dragon[pos] = dragon_record{color, -1, w.origin, w.size, w.effective_size, status, status};
  }
  dragon2 = nullptr;
  number_of_dragons = 0;
}

inline void clear_influence_records() {
  std::memset(&initial_black_influence, 0, sizeof initial_black_influence);
  std::memset(&initial_white_influence, 0, sizeof initial_white_influence);
}

inline void analyse_for_combinations(const std::vector<const char *> &rows) {
  analyse(rows);
  fill_dragons_from_worms();
  clear_influence_records();
  std::memset(aa_forbidden, 0, sizeof aa_forbidden);
  aa_substantial_test = nullptr;
}

// The reading limits a combination search changes, to compare before and after.
struct depth_snapshot {
  int values[4];
  depth_snapshot() : values{depth, backfill_depth, aa_depth, fourlib_depth} {}
  bool operator==(const depth_snapshot &other) const {
    return std::memcmp(values, other.values, sizeof values) == 0;
  }
};
