// Every string of two middle-game positions read for attack and defence: each
// reading leaves the position as it was, and each outright result holds up
// when its move is played.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/board/board.h"
#include "engine/reading/depth_settings.h"
#include "engine/reading/reading.h"
#include "tests/reading/reading_fixture.h"

namespace {

// The first 50 moves of two professional games, SGF points, Black first.
struct game_record {
  const char *name;
  const char *moves;
};

const game_record games[] = {
    {"FirstGame",
     "pddpppddciqjcnfqbpcqdlgcqgqnnqrpqqploclqrqcdiccgjqkcjdndmbkdjfkejelgjhlojonrornpmqmpoqqdqcqfpfpeoeqe"},
    {"SecondGame",
     "ppdpqddcdecgccgcgdhdfcfdgefbhcecgbfcidefhecdodqjqhqmqoommqmcocjcldqcpbqerdmdmenelendlcnfpfmflfmhplql"},
};

// Shown for GetParam() in the test listing.
void PrintTo(const game_record &game, std::ostream *os) {
  *os << game.name;
}

void setup_game(const char *moves) {
  setup_reading_position(std::vector<const char *>(19, ". . . . . . . . . . . . . . . . . . ."));
  int color = BLACK;
  for (const char *m = moves; m[0] && m[1]; m += 2) {
    int pos = pos_of(m[1] - 'a', m[0] - 'a');
    ASSERT_TRUE(is_legal(pos, color)) << m;
    play_game_move(pos, color);
    color = OTHER_COLOR(color);
  }
}

class MiddleGame : public ::testing::TestWithParam<game_record> {};

TEST_P(MiddleGame, ReadingsLeaveThePositionAndHoldUp) {
  setup_game(GetParam().moves);
  for (int str = BOARD_FIRST_POINT; str <= BOARD_LAST_POINT; str++) {
    if (!IS_STONE(board[str]) || string_origin(str) != str)
      continue;
    int defender = board[str];
    position_snapshot before;
    int amove = 0, dmove = 0;
    int acode = attack(str, &amove);
    before.expect_unchanged("attack");
    int dcode = find_defense(str, &dmove);
    before.expect_unchanged("find_defense");
    if (acode == WIN) {
      ASSERT_TRUE(trymove(amove, OTHER_COLOR(defender), "check", str)) << name(str);
      EXPECT_TRUE(board[str] == EMPTY || find_defense(str, nullptr) == 0)
          << name(str) << " attacked at " << name(amove);
      pop_move();
    }
    if (acode != 0 && dcode == WIN) {
      ASSERT_NE(0, dmove) << name(str);
      ASSERT_TRUE(trymove(dmove, defender, "check", str)) << name(str);
      EXPECT_EQ(0, attack(str, nullptr)) << name(str) << " defended at " << name(dmove);
      pop_move();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Games, MiddleGame, ::testing::ValuesIn(games),
                         [](const ::testing::TestParamInfo<game_record> &info) {
                           return std::string(info.param.name);
                         });

}  // namespace
