// White's corner group from a self-play game, whose eye space holds a Black
// pair that cannot be saved: the owl must find the sacrifice on the 1-1 point
// that turns the pair into two eyes.
#include <gtest/gtest.h>

#include <vector>

#include "engine/analysis/owl.h"
#include "tests/analysis/owl_fixture.h"

namespace {

struct corner_case {
  const char *name;
  std::vector<const char *> rows;
  std::vector<const char *> defense_moves;  // any of these; empty: only the result is checked
};

// The game position, White to move. An exhaustive check found White lives
// by A1, B1, C1, D1, A2, A3, A4 or A6; here only the result is asserted, the
// corner line it rests on is the next case. The main line is C1, which
// widens the eye space along the first line: Black A3, White A4, Black A2
// reaches the next case.
const std::vector<const char *> game_position = {
    ". . . . . . . . .",  //
    ". . . . . . . . .",  //
    ". . X . . . X . .",  //
    ". X X O O . . . .",  //
    ". X O X . X . X .",  //
    ". O O X X . O . .",  //
    ". . O X O O . . .",  //
    ". O O X . . . . .",  //
    ". . . . . . . . ."};

// After C1 A3 A4 A2: the Black pair A2-A3 has the liberties A1 and B3 and
// cannot be saved (Black B3 is suicide; after Black A1 the three stones have
// only B1 and B3, and White's atari at either leaves Black no escape). White
// to move, worked out:
// - White B3, the plain atari, fails: Black throws in at A1, White B1 takes
//   three stones and leaves the straight three A1-A3, whose centre A2 Black
//   then takes.
// - White B1 fails: Black B3 throws in, White A1 takes three and leaves the
//   bent three A2-A3-B3, whose corner A3 Black takes.
// - White A1 lives: it ataris the pair. Black must take it with B1 (else
//   White B3 takes the pair: eyes at A2-A3 and B1); then White B3 ataris
//   again, Black can neither retake A1 (ko) nor connect there (no liberty),
//   and White A1 takes three stones: eyes at B1 and A2-A3. Black's atari at
//   D1 or A5 on the way is answered by that capture.
const std::vector<const char *> corner_position = {
    ". . . . . . . . .",  //
    ". . . . . . . . .",  //
    ". . X . . . X . .",  //
    ". X X O O . . . .",  //
    ". X O X . X . X .",  //
    "O O O X X . O . .",  //
    "X . O X O O . . .",  //
    "X O O X . . . . .",  //
    ". . O . . . . . ."};

const corner_case corner_cases[] = {
    {"game position", game_position, {}},
    {"pair beside the corner", corner_position, {"A1"}},
};

TEST(OwlCornerLunch, WhiteToMoveLives) {
  for (const corner_case &k : corner_cases) {
    SCOPED_TRACE(k.name);
    setup_owl_position(k.rows);
    int move = 0;
    EXPECT_EQ(owl_defend(at("C4"), &move, nullptr, nullptr), WIN);
    if (!k.defense_moves.empty()) {
      bool listed = false;
      for (const char *m : k.defense_moves)
        listed = listed || at(m) == move;
      EXPECT_TRUE(listed) << "defence at " << move;
    }
    EXPECT_EQ(stackp, 0);
    EXPECT_EQ(owl_stack_level, 0);
  }
}

}  // namespace
