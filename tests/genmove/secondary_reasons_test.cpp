// Late reason phases on small positions at a strong and a weak level: extra
// defences found among tactical moves, and connections and cuts induced by
// attacks and defences. Each phase leaves the position as it found it.
#include "engine/genmove/secondary_reasons.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/analysis/dragon.h"
#include "engine/analysis/worm.h"
#include "engine/board/hash.h"
#include "engine/board/options.h"
#include "engine/genmove/move_reasons.h"
#include "engine/reading/depth_settings.h"
#include "engine/reading/reading_results.h"
#include "tests/analysis/worm_fixture.h"
#include "tests/support/board_diagram.h"
#include "tests/support/dragon2_loan.h"

namespace {

dragon2_record dragon2_table[POINT_TABLE_SIZE];

class SecondaryReasons : public testing::TestWithParam<int> {
 protected:
  // Worm analysis at the level under test; every string its own living dragon.
  void analyse_at_level(const std::vector<const char *> &rows) {
    init_board_core_for_tests();
    analyse(rows);
    apply_level_settings(GetParam(), 0);
    for (int p = BOARD_FIRST_POINT; p <= BOARD_LAST_POINT; p++) {
      if (!ON_BOARD1(p))
        continue;
      dragon2_table[p] = dragon2_record{};
      dragon2_table[p].origin = p;
      dragon2_table[p].safety = ALIVE;
      if (IS_STONE(board[p]))
        dragon[p] = dragon_record{board[p], worm[p].origin, worm[p].origin, worm[p].size,
                                  worm[p].effective_size, ALIVE, ALIVE};
      else
        dragon[p] = dragon_record{EMPTY, -1, p, 0, 0.0f, UNKNOWN, UNKNOWN};
    }
    dragon2 = dragon2_table;
    reset_move_reasons();
    for (int p = BOARD_FIRST_POINT; p <= BOARD_LAST_POINT; p++)
      move_candidates[p].move_safety = 1;
    saved_hash = current_hash;
    for (int p = 0; p < BOARDSIZE; p++)
      saved_board[p] = board[p];
  }
  void TearDown() override { apply_level_settings(10, 0); }
  dragon2_loan loan_;
  // The phase took back every trial move.
  void expect_position_unchanged() {
    EXPECT_EQ(stackp, 0);
    EXPECT_TRUE(current_hash == saved_hash);
    for (int p = 0; p < BOARDSIZE; p++)
      ASSERT_EQ(board[p], saved_board[p]) << "at " << p;
  }
  bool connects(int move, int a, int b) {
    return has_move_reason(move, REASON_CONNECT, connection_pair_index(a, b));
  }
  bool cuts(int move, int a, int b) {
    return has_move_reason(move, REASON_CUT, connection_pair_index(a, b));
  }
  hash_value saved_hash;
  unsigned char saved_board[BOARDSIZE];
};

// White's D5 cuts Black's C5 from E5 and has one liberty, D4.
const std::vector<const char *> cutting_stone_in_atari = {
    ".........", ".........", ".........", "...X.....", "..XOX....",
    ".........", ".........", ".........", "........."};

TEST_P(SecondaryReasons, CaptureOfTheCuttingStoneConnects) {
  analyse_at_level(cutting_stone_in_atari);
  const int d5 = at("D5"), d4 = at("D4");
  ASSERT_NE(worm[d5].defense_codes[0], 0);  // White could run out at D4
  add_attack_reason(d4, d5, WIN);
  induce_secondary_move_reasons(BLACK);
  // Once D5 is taken, White can never play there again: C5 and E5 are one.
  EXPECT_TRUE(connects(d4, at("C5"), at("E5")));
  expect_position_unchanged();
}

// The colours exchanged: Black's D5 keeps White's C5 and E5 apart once it runs out.
const std::vector<const char *> black_stone_in_atari = {
    ".........", ".........", ".........", "...O.....", "..OXO....",
    ".........", ".........", ".........", "........."};

TEST_P(SecondaryReasons, SavingTheCuttingStoneCuts) {
  analyse_at_level(black_stone_in_atari);
  const int d5 = at("D5"), d4 = at("D4");
  add_defense_reason(d4, d5, WIN);
  induce_secondary_move_reasons(BLACK);
  EXPECT_TRUE(cuts(d4, at("C5"), at("E5")));
  expect_position_unchanged();

  // An unsafe defence induces nothing.
  analyse_at_level(black_stone_in_atari);
  move_candidates[d4].move_safety = 0;
  add_defense_reason(d4, d5, WIN);
  induce_secondary_move_reasons(BLACK);
  EXPECT_FALSE(has_move_reason(d4, REASON_CUT, -1));
}

// Black's C5 and E5 are both in atari beside White's D5, itself in atari at D4.
const std::vector<const char *> double_atari_around_a_cut = {
    ".........", ".........", ".........", "..OXO....", ".OXOXO...",
    ".........", ".........", ".........", "........."};

TEST_P(SecondaryReasons, CapturingTheCutterDefendsBothStones) {
  analyse_at_level(double_atari_around_a_cut);
  const int c5 = at("C5"), e5 = at("E5"), d4 = at("D4");
  ASSERT_NE(worm[e5].attack_codes[0], 0);
  ASSERT_NE(worm[e5].defense_codes[0], 0);
  add_defense_reason(d4, c5, WIN);
  find_more_attack_and_defense_moves(BLACK);
  // After D4 takes D5, White's E4 no longer captures E5: Black connects at D5.
  EXPECT_EQ(defense_code_of_move(d4, e5), WIN);
  expect_position_unchanged();
}

TEST_P(SecondaryReasons, ExtendingOneStoneLeavesTheOtherInAtari) {
  analyse_at_level(double_atari_around_a_cut);
  const int c5 = at("C5"), e5 = at("E5"), c4 = at("C4");
  add_defense_reason(c4, c5, WIN);
  find_more_attack_and_defense_moves(BLACK);
  EXPECT_EQ(defense_code_of_move(c4, e5), 0);
  expect_position_unchanged();
}

INSTANTIATE_TEST_SUITE_P(Levels, SecondaryReasons, testing::Values(10, 5));

}  // namespace
