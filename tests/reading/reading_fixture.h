#pragma once
// Positions for the capture-reading tests, set up from board diagrams.

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/board/board.h"
#include "engine/reading/depth_settings.h"
#include "engine/reading/persistent_cache.h"
#include "engine/board/printutils.h"
#include "engine/reading/reading.h"
#include "engine/reading/transposition.h"
#include "tests/support/board_diagram.h"

// Sets up the diagram (the shared test helper) as the game position at the
// default level, with fresh reading tables and caches.
inline void setup_reading_position(const std::vector<const char *> &rows) {
  static bool tables_ready = false;
  init_board_core_for_tests();
  if (!tables_ready) {
    reading_tt_init(1 << 20);
    pcache_init_all();
    tables_ready = true;
  }
  setup_diagram(rows);
  apply_level_settings(10, 0);
  reading_tt_clear();
  pcache_clear_all();
  clear_liberty_cache();
  clear_exact_liberty_cache();
}

// Black K10-K9 inside white J10, K11, L10, L9: the atari at K8 starts a
// ladder that runs towards the lower left corner.
inline const std::vector<const char *> ladder_to_the_corner = {
    ". . . . . . . . . . . . . . . . . . .",  // 19
    ". . . . . . . . . . . . . . . . . . .",  // 18
    ". . . . . . . . . . . . . . . . . . .",  // 17
    ". . . . . . . . . . . . . . . . . . .",  // 16
    ". . . . . . . . . . . . . . . . . . .",  // 15
    ". . . . . . . . . . . . . . . . . . .",  // 14
    ". . . . . . . . . . . . . . . . . . .",  // 13
    ". . . . . . . . . . . . . . . . . . .",  // 12
    ". . . . . . . . . O . . . . . . . . .",  // 11
    ". . . . . . . . O X O . . . . . . . .",  // 10
    ". . . . . . . . . X O . . . . . . . .",  // 9
    ". . . . . . . . . . . . . . . . . . .",  // 8
    ". . . . . . . . . . . . . . . . . . .",  // 7
    ". . . . . . . . . . . . . . . . . . .",  // 6
    ". . . . . . . . . . . . . . . . . . .",  // 5
    ". . . . . . . . . . . . . . . . . . .",  // 4
    ". . . . . . . . . . . . . . . . . . .",  // 3
    ". . . . . . . . . . . . . . . . . . .",  // 2
    ". . . . . . . . . . . . . . . . . . .",  // 1
};

// White E5 in atari at E4 under black D5, E6 and F5.
inline const std::vector<const char *> stone_in_atari = {
    ". . . . . . . . .",  // 9
    ". . . . . . . . .",  // 8
    ". . . . . . . . .",  // 7
    ". . . . X . . . .",  // 6
    ". . . X O X . . .",  // 5
    ". . . . . . . . .",  // 4
    ". . . . . . . . .",  // 3
    ". . . . . . . . .",  // 2
    ". . . . . . . . .",  // 1
};

// White E5 inside Black D4, D5, E6 and F6: either atari runs into White G3,
// but the loose net at F4 leaves White two liberties whichever way it goes.
inline const std::vector<const char *> loose_net = {
    ". . . . . . . . .",  // 9
    ". . . . . . . . .",  // 8
    ". . . . . . . . .",  // 7
    ". . . . X X . . .",  // 6
    ". . . X O . . . .",  // 5
    ". . . X . . . . .",  // 4
    ". . . . . . O . .",  // 3
    ". . . . . . . . .",  // 2
    ". . . . . . . . .",  // 1
};

// Black B1 in atari at A1 is saved only by taking White C1 at D1, a ko.
inline const std::vector<const char *> stone_saved_by_ko = {
    ". . . . . . . . .",  // 9
    ". . . . . . . . .",  // 8
    ". . . . . . . . .",  // 7
    ". . . . . . . . .",  // 6
    ". . . . . . . . .",  // 5
    ". . . . . . . . .",  // 4
    ". . X . . . . . .",  // 3
    ". O X O . . . . .",  // 2
    ". X O . O . . . .",  // 1
};

// Point text of a position, for messages.
inline std::string name(int pos) { return pos ? position_to_text(pos) : "none"; }

// What a reading must leave as it found: the board, the hash, the stack and
// the ko state.
struct position_snapshot {
  unsigned char cells[BOARDSIZE];
  hash_value hash;
  int depth_of_stack;
  int ko;
  int ko_master;
  int ko_master_pos;
  position_snapshot() {
    memcpy(cells, board, sizeof cells);
    hash = current_hash;
    depth_of_stack = stackp;
    ko = ko_point;
    ko_master = komaster;
    ko_master_pos = kom_pos;
  }
  void expect_unchanged(const char *what) const {
    EXPECT_EQ(0, memcmp(cells, board, sizeof cells)) << what << " changed the board";
    EXPECT_EQ(hash, current_hash) << what << " changed the hash";
    EXPECT_EQ(depth_of_stack, stackp) << what << " changed stackp";
    EXPECT_EQ(ko, ko_point) << what << " changed the ko point";
    EXPECT_EQ(ko_master, komaster) << what << " changed the ko master";
    EXPECT_EQ(ko_master_pos, kom_pos) << what << " changed the ko-master point";
  }
};
