#pragma once
// Positions for the worm analysis tests: a diagram as the game position with
// fresh reading tables and the pattern tables ready.

#include <vector>

#include "engine/analysis/worm.h"
#include "patterns/matchpat.h"
#include "patterns/symmetry.h"
#include "tests/reading/reading_fixture.h"

inline void setup_worm_position(const std::vector<const char *> &rows) {
  static bool pattern_tables_ready = false;
  if (!pattern_tables_ready) {
    init_transformed_offsets();
    init_dfa_matching();
    pattern_tables_ready = true;
  }
  setup_reading_position(rows);
  worm_threats_off = 0;
}

// The diagram analysed by make_worms.
inline void analyse(const std::vector<const char *> &rows) {
  setup_worm_position(rows);
  make_worms();
}
