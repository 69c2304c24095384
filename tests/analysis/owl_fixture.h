#pragma once
// Positions for the owl tests: a diagram analysed by the worms, the initial
// influence and the dragon build up to the owl stage.

#include <gtest/gtest.h>

#include <vector>

#include "engine/analysis/dragon.h"
#include "engine/analysis/owl.h"
#include "tests/analysis/worm_fixture.h"

inline void setup_owl_position(const std::vector<const char *> &rows) {
  setup_worm_position(rows);
  make_worms();
  build_initial_influence();
  build_dragons(1);
}

// A goal of exactly the stones of color, whatever the dragons say.
inline owl_data *owl_goal_of_color(int color, int apos) {
  static int ids[POINT_TABLE_SIZE];
  for (int pos = 0; pos < POINT_TABLE_SIZE; pos++)
    ids[pos] = ON_BOARD1(pos) && board[pos] == color ? 1 : 0;
  owl_data *owl = nullptr;
  owl_setup_goal(&owl, apos, NO_MOVE, NO_MOVE, 1, ids);
  return owl;
}

// White's straight three inside a safe Black wall: critical, C2 kills and saves.
inline const std::vector<const char *> straight_three_position = {
    ". . . . . . .",  //
    ". . . . . . .",  //
    ". . . . . . .",  //
    "X X X X X X .",  //
    "O O O O O X .",  //
    "O . . . O X .",  //
    "O O O O O X ."};

// Black's E7-E9 (three liberties) against White's F7-F9 (two), no eyes, each
// inside the other's living wall: Black wins the race whoever moves first.
inline const std::vector<const char *> first_race_position = {
    ". . O . X O . X .",  //
    ". . O . X O . X .",  //
    ". . O . X O X X .",  //
    "O O O O O X X X X",  //
    ". . . . O X . . .",  //
    ". . . . O X . . .",  //
    ". . . . O X . . .",  //
    ". . . . O X . . .",  //
    ". . . . O X . . ."};

// Black's D7-D9 and White's E7-F9 share their only liberties E8 and E9, each
// inside the other's living wall: a seki.
inline const std::vector<const char *> two_liberty_seki_position = {
    ". . O X . O X . .",  //
    ". . O X . O X . .",  //
    ". . O X O O X . .",  //
    "O O O O X X X X X",  //
    ". . . O X . . . .",  //
    ". . . O X . . . .",  //
    ". . . O X . . . .",  //
    ". . . O X . . . .",  //
    ". . . O X . . . ."};
