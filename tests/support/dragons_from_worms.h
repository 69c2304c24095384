#pragma once
// Dragon records for positions analysed only by make_worms, where the dragon
// build is not run: one dragon per worm, dead when the worm can be captured
// and not saved, critical when both, else alive; no dragon2 records.

#include <cstdlib>

#include "engine/analysis/dragon.h"
#include "engine/analysis/worm.h"

inline void fill_dragons_from_worms() {
  for (int pos = 0; pos < POINT_TABLE_SIZE; pos++) {
    const worm_record &w = worm[pos];
    int status = ALIVE;
    if (ON_BOARD1(pos) && IS_STONE(board[pos]) && w.attack_codes[0] != 0)
      status = w.defense_codes[0] != 0 ? CRITICAL : DEAD;
    int color = ON_BOARD1(pos) ? static_cast<int>(board[pos]) : static_cast<int>(GRAY);
    dragon[pos] = dragon_record{color, -1, w.origin, w.size, w.effective_size, status, status};
  }
  std::free(dragon2);  // a dragon build may have left its records
  dragon2 = nullptr;
  dragon2_initialized = 0;
  number_of_dragons = 0;
}
