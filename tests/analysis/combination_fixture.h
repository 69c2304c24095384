#pragma once
// Positions for the combination and blunder tests: a diagram as the game
// position analysed by make_worms, with dragon records filled from the worms
// and empty influence records, so that no point lies in anyone's moyo unless
// a test puts it there.

#include <cstring>
#include <vector>

#include "engine/analysis/combination.h"
#include "engine/analysis/dragon.h"
#include "engine/analysis/influence.h"
#include "engine/analysis/worm.h"
#include "tests/analysis/worm_fixture.h"
#include "tests/support/dragons_from_worms.h"

// White D5 and F5 have two liberties each and share E5. Neither can be
// captured alone: an atari from one side lets the stone connect down to D3 or
// F3, or join the other one at E5. Black E5 ataris both (E5 itself keeps E4
// and E6), and White can save only one: a combination worth one stone, 2
// points, with no moyo anywhere.
inline const std::vector<const char *> double_atari_position = {
    ". . . . . . . . .",  // 9
    ". . . . . . . . .",  // 8
    ". . . . . . . . .",  // 7
    ". . . X . X . . .",  // 6
    ". . X O . O X . .",  // 5
    ". . . . . . . . .",  // 4
    ". . . O . O . . .",  // 3
    ". . . . . . . . .",  // 2
    ". . . . . . . . ."};  // 1

inline void clear_influence_records() {
  std::memset(&initial_black_influence, 0, sizeof initial_black_influence);
  std::memset(&initial_white_influence, 0, sizeof initial_white_influence);
}

inline void analyse_for_combinations(const std::vector<const char *> &rows) {
  analyse(rows);
  fill_dragons_from_worms();
  clear_influence_records();
  std::memset(aa_forbidden, 0, sizeof aa_forbidden);
}

// The reading limits a combination search changes, to compare before and after.
struct depth_snapshot {
  int values[4];
  depth_snapshot() : values{depth, backfill_depth, aa_depth, fourlib_depth} {}
  bool operator==(const depth_snapshot &other) const {
    return std::memcmp(values, other.values, sizeof values) == 0;
  }
};
