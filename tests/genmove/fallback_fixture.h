#pragma once
// Analysed diagram positions for the fall-back move finders (endgame moves,
// liberty filling, aftermath): the engine started, the diagram set up as the
// game position and examined in full, traces off.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analysis/dragon.h"
#include "engine/analysis/worm.h"
#include "engine/board/board.h"
#include "engine/board/options.h"
#include "engine/board/printutils.h"
#include "engine/genmove/examine.h"
#include "tests/genmove/genmove_fixture.h"
#include "tests/support/board_diagram.h"

// Two walls ending the game: White owns column A, Black columns D and E.
inline const std::vector<const char *> finished_5x5 = {
    ". O X . .",
    ". O X . .",
    ". O X . .",
    ". O X . .",
    ". O X . .",
};

inline const std::vector<const char *> empty_5x5 = {
    ". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . .",
};

// White's D7 hangs from the wall through C7, where Black cannot play. Filled
// at once, the dame point E7 would leave D7-E7 with C7 alone; once Black
// fills E7, D7 is in atari and White must connect at C7.
inline const std::vector<const char *> hanging_stone = {
    ". O . O . X .",  // 7
    ". O O X X X .",  // 6
    ". O . X . . .",  // 5
    ". O . X . . .",  // 4
    ". O . X . . .",  // 3
    ". O . X . . .",  // 2
    ". O . X . . .",  // 1
};

inline void analyse_position(const std::vector<const char *> &rows) {
  start_engine_for_tests();
  verbose = 0;
  debug_flags = 0;
  setup_diagram(rows);
  reset_analysis_state();
  examine_position(99);
}

// The point text of pos ("pass" for 0), for readable expectations.
inline std::string point_name(int pos) {
  if (pos == NO_MOVE)
    return "pass";
  char text[POSITION_TEXT_SIZE];
  write_position_text(pos, text);
  return text;
}

// Dragon statuses and safeties of the position, for failure messages.
inline std::string dragon_summary() {
  std::string out;
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
    if (IS_STONE(board[pos]) && dragon[pos].origin == pos) {
      const int id = dragon[pos].id;
      out += point_name(pos) + " status " + std::to_string(dragon[pos].status) + " safety " +
             std::to_string(id >= 0 && id < number_of_dragons ? dragon2[id].safety : -1) + "; ";
    }
  return out;
}

// What fn writes on standard error while the given debug bits are set.
template <typename F>
std::string trace_with(int bits, F fn) {
  debug_flags = bits;
  testing::internal::CaptureStderr();
  fn();
  const std::string text = testing::internal::GetCapturedStderr();
  debug_flags = 0;
  return text;
}
