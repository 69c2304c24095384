#pragma once
// Positions for the dragon tests: a diagram analysed as the game position up
// to the stage a test needs.

#include <vector>

#include "engine/analysis/dragon.h"
#include "engine/analysis/influence.h"
#include "engine/analysis/worm.h"
#include "patterns/connections.h"
#include "tests/analysis/worm_fixture.h"

// The worms and the initial influence of the diagram, every string a dragon of
// its own and no cut point marked: the state the connection scans start from.
inline void setup_joining_position(const std::vector<const char *> &rows) {
  analyse(rows);
  build_initial_influence();
  dragon2_initialized = 0;
  init_dragons_from_worms();
  for (int &flags : cut_point_flags)
    flags = 0;
}

// The diagram analysed up to the end of the pre-owl dragon build.
inline void build_position(const std::vector<const char *> &rows) {
  analyse(rows);
  build_initial_influence();
  build_dragons(1);
}
