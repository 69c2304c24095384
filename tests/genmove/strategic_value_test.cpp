// Strategic value of a move on analysed diagrams; the statuses, safeties and
// weaknesses the owl stage would give are set by hand.
#include "engine/genmove/strategic_value.h"

#include <gtest/gtest.h>

#include "engine/analysis/dragon.h"
#include "engine/analysis/influence.h"
#include "engine/analysis/worm.h"
#include "engine/board/options.h"
#include "engine/board/printutils.h"
#include "engine/genmove/move_reasons.h"
#include "engine/reading/reading_results.h"
#include "tests/analysis/dragon_fixture.h"

namespace {

// White C6 in atari (Black captures at D6); two black stones G7 and G3.
const std::vector<const char *> open_position = {
    ". . . . . . . . .",  // 9
    ". . . . . . . . .",  // 8
    ". . X . . . X . .",  // 7
    ". X O . . . . . .",  // 6
    ". . X . . . . . .",  // 5
    ". . . . . . . . .",  // 4
    ". . . . . . X . .",  // 3
    ". . . . . . . . .",  // 2
    ". . . . . . . . .",  // 1
};

// A white wall across the board: everything below it is White's.
const std::vector<const char *> white_area_position = {
    ". . . . . . . . .",  // 9
    ". . . . . . . . .",  // 8
    ". . X . . . X . .",  // 7
    ". . . . . . . . .",  // 6
    ". . . . . . . . .",  // 5
    "O O O O O O O O O",  // 4
    ". . . . . . . . .",  // 3
    ". . . . . . . . .",  // 2
    ". . . . . . . . .",  // 1
};

class StrategicValue : public testing::Test {
 protected:
  void SetUp() override {
    verbose = 0;
    debug_flags = 0;
  }

  void setup(const std::vector<const char *> &rows) {
    build_position(rows);
    reset_move_reasons();
    // What the owl stage would conclude of every dragon on an open board.
    for (int k = 0; k < number_of_dragons; k++) {
      dragon2[k].safety = ALIVE;
      dragon2[k].weakness = 0.5f;
    }
    for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
      if (ON_BOARD1(pos) && IS_STONE(board[pos]))
        dragon[pos].status = ALIVE;
  }

  // The stone's dragon without eyes, escape or moyo: weak on its own.
  static void hem_in(int stone) {
    dragon2_record_at(stone)->genus = eye_value{};
    dragon2_record_at(stone)->escape_route = 0;
    dragon2_record_at(stone)->moyo_territorial_value = 0.0f;
  }

  static float value_at(int move, float our_score) {
    move_candidates[move].move_safety = 1;
    estimate_strategic_value(move, BLACK, our_score);
    return move_candidates[move].strategic_value;
  }
};

TEST_F(StrategicValue, ReasonsOnOneDragonCountOnlyTheLargest) {
  setup(open_position);
  const int g7 = at("G7"), e5 = at("E5");
  dragon[g7].effective_size = 3.0f;
  dragon2_record_at(g7)->weakness = 8.0f / 9.0f;
  // Uncertain owl: min(2 x 3, 0.65 x 20) = 6.0. Strategic defence:
  // 15 x 3 / 18 x 1.8 x 8/9 = 4.0.
  add_uncertain_owl_reason(e5, g7);
  add_strategic_defense_reason(e5, g7);
  EXPECT_NEAR(value_at(e5, 20.0f), 6.0f, 1e-4);
}

TEST_F(StrategicValue, TacticalCaptureOfAOneStringDragonAddsNothingStrategic) {
  setup(open_position);
  const int c6 = at("C6"), d6 = at("D6");
  ASSERT_NE(worm[c6].defense_codes[0], 0);
  worm[c6].cutstone2 = 0;
  dragon[c6].effective_size = 3.0f;
  dragon2_record_at(c6)->weakness = 0.8f;
  // Alone, the strategic attack is 15 x 3 / 18 x 1.8 x 0.8 = 3.6.
  add_strategic_attack_reason(d6, c6);
  EXPECT_NEAR(value_at(d6, 0.0f), 3.6f, 1e-4);
  // With the capture itself the dragon is counted as territory.
  add_attack_reason(d6, c6, WIN);
  EXPECT_FLOAT_EQ(value_at(d6, 0.0f), 0.0f);
}

TEST_F(StrategicValue, DecidingACuttingStoneIsWorthTenPerExtraCut) {
  struct cutstone_case {
    int type;
    float expected;
  };
  for (const cutstone_case &c : {cutstone_case{REASON_ATTACK, 20.0f},
                                 cutstone_case{REASON_ATTACK_GOOD_KO, 12.0f},
                                 cutstone_case{REASON_ATTACK_BAD_KO, 8.0f}}) {
    SCOPED_TRACE(c.type);
    setup(open_position);
    const int c6 = at("C6"), d6 = at("D6");
    ASSERT_NE(worm[c6].defense_codes[0], 0);
    worm[c6].cutstone2 = 3;
    worm[c6].inessential = 0;
    record_move_reason(d6, c.type, c6);
    EXPECT_NEAR(value_at(d6, 0.0f), c.expected, 1e-4);
  }
}

TEST_F(StrategicValue, ALeadAboveTwentyRaisesACutByAtMostTwoFifths) {
  setup(open_position);
  const int g7 = at("G7"), g5 = at("G3"), g6 = at("G5");
  hem_in(g7);
  hem_in(g5);
  add_cut_reason(g6, g7, g5);
  const float at_15 = value_at(g6, 15.0f);
  ASSERT_GT(at_15, 0.0f);
  EXPECT_NEAR(value_at(g6, 25.0f), 1.4f * at_15, 1e-4);
  EXPECT_NEAR(value_at(g6, 40.0f), 1.4f * at_15, 1e-4);
  // Same for the cutter's own view: connection_value directly.
  const float plain = connection_value(dragon[g7].origin, dragon[g5].origin, g6, 0.0f);
  EXPECT_NEAR(connection_value(dragon[g7].origin, dragon[g5].origin, g6, 10.0f), 1.2f * plain,
              1e-4);
}

TEST_F(StrategicValue, ConnectionOfSizelessDragonsIsWorthNothing) {
  setup(open_position);
  const int g7 = at("G7"), g5 = at("G3"), g6 = at("G5");
  hem_in(g7);
  hem_in(g5);
  ASSERT_GT(connection_value(g7, g5, g6, 0.0f), 0.0f);
  dragon[g7].effective_size = 0.0f;
  dragon[g5].effective_size = 0.0f;
  EXPECT_FLOAT_EQ(connection_value(g7, g5, g6, 0.0f), 0.0f);
}

TEST_F(StrategicValue, UncertainOwlBonusFollowsTheLead) {
  struct uncertain_case {
    float size, our_score, expected;
  };
  for (const uncertain_case &c : {uncertain_case{10.0f, -5.0f, 0.0f},
                                  uncertain_case{10.0f, 10.0f, 6.5f},
                                  uncertain_case{2.0f, 10.0f, 4.0f}}) {
    SCOPED_TRACE(c.our_score);
    setup(open_position);
    const int g7 = at("G7"), e8 = at("E8");
    dragon[g7].effective_size = c.size;
    add_uncertain_owl_reason(e8, g7);
    EXPECT_NEAR(value_at(e8, c.our_score), c.expected, 1e-4);
  }
}

TEST_F(StrategicValue, MoveIntoTheOpponentsAreaIsAnInvasion) {
  setup(white_area_position);
  const int e2 = at("E2"), a4 = at("A4");
  ASSERT_EQ(area_owner(&initial_white_influence, e2), WHITE);
  const float region = region_value_for_color(&initial_white_influence, e2, WHITE);
  ASSERT_GT(region, 0.0f);
  add_invasion_reason(e2);
  EXPECT_NEAR(value_at(e2, 0.0f), -12.0f * region, 1e-4);
  // An attack on the wall is no invasion: no penalty.
  record_move_reason(e2, REASON_ATTACK, worm[a4].origin);
  EXPECT_FLOAT_EQ(value_at(e2, 0.0f), 0.0f);
}

}  // namespace
