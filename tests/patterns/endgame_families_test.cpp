// The endgame database's boundary moves on positions: the second-line hane,
// the connection behind a first-line block and dame. White ('O') is the
// colour to move throughout.
#include <gtest/gtest.h>

#include <vector>

#include "engine/analysis/dragon.h"
#include "engine/analysis/optics.h"
#include "engine/analysis/worm.h"
#include "engine/genmove/move_reasons.h"
#include "patterns/endpat.h"
#include "tests/patterns/shape_match_fixture.h"

namespace {

using shape_matching::board_over;

const char *const empty_row = ". . . . . . . . .";

void setup(const std::vector<const char *> &rows) { shape_matching::setup_shape_position(rows); }

int answer_of(const char *name, const char *move, const char *what)
{
  return shape_matching::single_answer_at(&endpat, name, at(move), WHITE, what);
}

// The shape callback on one pattern, then the move's territorial minimum.
float min_territory_after_callback(const char *name, const char *move)
{
  shape_matching::run_real_callback(&endpat, name, WHITE);
  return move_candidates[at(move)].min_territory;
}

// White B3-C3 against Black D3-E3 on the third line, both settled: White's
// hane at D2. Black's crosscut at C2 is caught along the first line (White
// B2, then D1 or A1), so the hane stands. With Black B2 already there the
// crosscut joins it and the hane is no longer safe to play; while the groups
// are weak the fight comes before the boundary.
TEST(EndgameFamilies, SecondLineHaneWhoseCrosscutFails)
{
  struct case_ {
    const char *what;
    const char *second;
    float weakness;
    int accepted;
  };
  const case_ cases[] = {
      {"open second line", empty_row, 0.1f, 1},
      {"Black B2 backs the crosscut", ". X . . . . . . .", 0.1f, 0},
      {"weak groups", empty_row, 0.8f, 0},
  };
  for (const case_ &c : cases) {
    setup(board_over({". O O X X . . . .", c.second, empty_row}));
    const shape_matching::uniform_weakness weak(c.weakness);
    EXPECT_EQ(answer_of("EE7", "D2", c.what), c.accepted) << c.what;
  }
  setup(board_over({". O O X X . . . .", empty_row, empty_row}));
  const shape_matching::uniform_weakness settled(0.1f);
  EXPECT_FLOAT_EQ(min_territory_after_callback("EE7", "D2"), 2.0f);
}

// Black's hane D1-E1 under White D2 and White's block C1: C1 and D2 touch
// only diagonally. Black's cut at C2 leaves C1 with B1 alone, and it dies
// along the edge, so White connects at C2. With White B2 the cutting stone
// would have one liberty and the point needs no move.
TEST(EndgameFamilies, ConnectionBehindTheFirstLineBlock)
{
  struct case_ {
    const char *what;
    const char *second;
    int accepted;
  };
  const case_ cases[] = {
      {"the cut captures the block", ". . . O X . . . .", 1},
      {"White B2 guards the cut", ". O . O X . . . .", 0},
  };
  for (const case_ &c : cases) {
    setup(board_over({empty_row, c.second, ". . O X X . . . ."}));
    EXPECT_EQ(answer_of("EE104", "C2", c.what), c.accepted) << c.what;
  }
  setup(board_over({empty_row, ". . . O X . . . .", ". . O X X . . . ."}));
  EXPECT_FLOAT_EQ(min_territory_after_callback("EE104", "C2"), 1.0f);
}

// White's hane D2 under Black D3, blocked by Black E2: Black's cut at C2
// would leave D2 in atari with only D1 to run to, and it dies along the
// first line. With White B2 the cutting stone is caught at C1 instead.
TEST(EndgameFamilies, ConnectionBehindTheBlockedSecondLineHane)
{
  struct case_ {
    const char *what;
    const char *second;
    int accepted;
  };
  const case_ cases[] = {
      {"the cut captures the hane", ". . . O X . . . .", 1},
      {"White B2 guards the cut", ". O . O X . . . .", 0},
  };
  for (const case_ &c : cases) {
    setup(board_over({". O O X X . . . .", c.second, empty_row}));
    EXPECT_EQ(answer_of("EE105", "C2", c.what), c.accepted) << c.what;
  }
}

// Black's first-line hane D1 under White D2, beside Black E2: White's block
// at C1 ataris it and stops it crawling along the edge, with C2 open or
// not. Once the hane is joined along the first line there is no atari. The
// shape callback plays the block only where it is safe outright: with C2
// open, Black's atari at C2 makes a ko of it, so the callback is shown on
// the second-line pair.
TEST(EndgameFamilies, FirstLineBlockThatAtarisTheHane)
{
  struct case_ {
    const char *what;
    const char *second, *first;
    bool matches;
  };
  const case_ cases[] = {
      {"behind a second-line pair", ". . O O X . . . .", ". . . X . . . . .", true},
      {"C2 open", ". . . O X . . . .", ". . . X . . . . .", true},
      {"the hane joined along the edge", ". . . O X . . . .", ". . . X X . . . .", false},
  };
  for (const case_ &c : cases) {
    setup(board_over({empty_row, c.second, c.first}));
    EXPECT_EQ(shape_matching::matches_of(&endpat, "EE106", at("C1"), WHITE).size(),
              c.matches ? 1u : 0u)
        << c.what;
  }
  setup(board_over({empty_row, ". . O O X . . . .", ". . . X . . . . ."}));
  EXPECT_FLOAT_EQ(min_territory_after_callback("EE106", "C1"), 1.0f);
  EXPECT_TRUE(has_move_reason(at("C1"), REASON_EXPAND_TERRITORY, -1));
}

// White's wall on the D line and Black's on the F line, both alive: every
// point of the E line is dame, and filling it asks nothing of either side.
// Next to a Black stone left with two liberties (White F6 and G5 around
// F5) the fill is an atari that Black must answer, no plain dame.
TEST(EndgameFamilies, DameThatNeedsNoAnswer)
{
  const std::vector<const char *> walls(9, ". . . O . X . . .");
  struct case_ {
    const char *what;
    std::vector<const char *> rows;
    int accepted;
  };
  const case_ cases[] = {
      {"between two walls", walls, 1},
      {"the fill ataris Black",
       {empty_row, empty_row, empty_row, ". . . . . O . . .", ". . . O . X O . .", empty_row,
        empty_row, empty_row, empty_row},
       0},
  };
  for (const case_ &c : cases) {
    setup(c.rows);
    build_initial_influence();
    make_eye_domains(black_eyespace, white_eyespace, 0);
    EXPECT_EQ(answer_of("CE9", "E5", c.what), c.accepted) << c.what;
  }
  setup(walls);
  build_initial_influence();
  make_eye_domains(black_eyespace, white_eyespace, 0);
  EXPECT_FLOAT_EQ(min_territory_after_callback("CE9", "E5"), 0.1f);
}

}  // namespace
