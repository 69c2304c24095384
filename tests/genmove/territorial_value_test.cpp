// Territorial value of a move on analysed diagrams, with the reasons and the
// records the owl stage would fill set by hand.
#include "engine/genmove/territorial_value.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/analysis/dragon.h"
#include "engine/analysis/worm.h"
#include "engine/board/options.h"
#include "engine/board/printutils.h"
#include "engine/genmove/move_reasons.h"
#include "engine/reading/reading_results.h"
#include "tests/analysis/dragon_fixture.h"

namespace {

// The white stone at C6 is in atari: Black captures it at D6, White saves it
// by extending there. B2 is a black point White surrounds (suicide for Black).
const std::vector<const char *> capture_position = {
    ". . . . . . . . .",  // 9
    ". . . . . . . . .",  // 8
    ". . X . . . . . .",  // 7
    ". X O . . . . . .",  // 6
    ". . X . . . . . .",  // 5
    ". . . . . . . . .",  // 4
    ". O . . . . O . .",  // 3
    "O . O . . . . . .",  // 2
    ". O . . . . . . .",  // 1
};

class TerritorialValue : public testing::Test {
 protected:
  void SetUp() override {
    build_position(capture_position);
    reset_move_reasons();
    verbose = 0;
    debug_flags = 0;
  }
  void TearDown() override {
    verbose = 0;
    debug_flags = 0;
  }

  // Records one reason at move, makes the move safe, and values it.
  static float value_of(int move, int type, int what, int no_cache = 1) {
    reset_move_reasons();
    record_move_reason(move, type, what);
    move_candidates[move].move_safety = 1;
    estimate_territorial_value(move, BLACK, 0.0f, no_cache);
    return move_candidates[move].territorial_value;
  }

  // The trace of one valuation with verbose set.
  static std::string trace_of(int move, int no_cache) {
    verbose = 1;
    testing::internal::CaptureStderr();
    estimate_territorial_value(move, BLACK, 0.0f, no_cache);
    verbose = 0;
    return testing::internal::GetCapturedStderr();
  }

  static void make_dragon_dead(int str) {
    for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
      if (ON_BOARD1(pos) && IS_STONE(board[pos]) && dragon[pos].origin == dragon[str].origin)
        dragon[pos].status = DEAD;
  }
};

TEST_F(TerritorialValue, CaptureIsTheInfluenceChangeLessTheKoShare) {
  const int c6 = at("C6"), d6 = at("D6");
  ASSERT_EQ(worm[c6].attack_codes[0], WIN);
  ASSERT_NE(worm[c6].defense_codes[0], 0);
  const float size = worm[c6].effective_size;
  const float plain = value_of(d6, REASON_ATTACK, c6);
  // A captured stone counts twice (its point and the prisoner) at least.
  EXPECT_GT(plain, 2.0f);
  struct ko_case {
    int type;
    float share;
  };
  for (const ko_case &c : {ko_case{REASON_ATTACK_GOOD_KO, 0.3f}, ko_case{REASON_ATTACK_BAD_KO, 0.5f}}) {
    SCOPED_TRACE(c.type);
    EXPECT_NEAR(value_of(d6, c.type, c6), plain - c.share * 2.0f * size, 1e-4);
  }
}

TEST_F(TerritorialValue, StringsOfDeadDragonsGiveSecondaryValue) {
  const int c6 = at("C6"), d6 = at("D6"), c7 = at("C7"), d7 = at("D7");
  const float white_size = worm[c6].effective_size;
  const float black_size = worm[c7].effective_size;

  // Defending a string of a dead dragon: a fifth of its double size as
  // secondary value, and no influence change is computed at all.
  make_dragon_dead(c7);
  reset_move_reasons();
  record_move_reason(d7, REASON_DEFEND, c7);
  move_candidates[d7].move_safety = 1;
  std::string trace = trace_of(d7, 1);
  EXPECT_FLOAT_EQ(move_candidates[d7].territorial_value, 0.0f);
  EXPECT_NEAR(move_candidates[d7].secondary_value, 0.2f * 2.0f * black_size, 1e-5);
  EXPECT_EQ(trace.find("change in territory"), std::string::npos) << trace;

  // Attacking a string of a dead dragon: the same secondary share, but the
  // territory change is computed.
  make_dragon_dead(c6);
  reset_move_reasons();
  record_move_reason(d6, REASON_ATTACK, c6);
  move_candidates[d6].move_safety = 1;
  trace = trace_of(d6, 1);
  EXPECT_NEAR(move_candidates[d6].secondary_value, 0.2f * 2.0f * white_size, 1e-5);
  EXPECT_NE(trace.find("change in territory"), std::string::npos) << trace;
}

TEST_F(TerritorialValue, CombinationReasonsAddTheirSize) {
  const int e5 = at("E5");
  struct combination_case {
    int type;
    float expected;
  };
  for (const combination_case &c : {combination_case{REASON_COMBINATION_ATTACK, 5.0f},
                                     combination_case{REASON_COMBINATION_DEFENSE, 4.0f}}) {
    SCOPED_TRACE(c.type);
    EXPECT_FLOAT_EQ(value_of(e5, c.type, 4), c.expected);
  }
}

TEST_F(TerritorialValue, OnlyAPositiveMinimumRaisesANegativeValue) {
  // A bad-ko defence of the black string C7 (size set to 3) played where
  // Black cannot play: no influence change, only the -3.0 ko share.
  const int b2 = at("B2"), c7 = at("C7");
  worm[c7].effective_size = 3.0f;
  struct minimum_case {
    float min_territory;
    float expected;
  };
  for (const minimum_case &c : {minimum_case{0.0f, -3.0f}, minimum_case{2.0f, 2.0f}}) {
    SCOPED_TRACE(c.min_territory);
    reset_move_reasons();
    record_move_reason(b2, REASON_DEFEND_BAD_KO, c7);
    move_candidates[b2].min_territory = c.min_territory;
    estimate_territorial_value(b2, BLACK, 0.0f, 1);
    EXPECT_FLOAT_EQ(move_candidates[b2].territorial_value, c.expected);
  }
}

TEST_F(TerritorialValue, SecondRunInOneMoveGenerationAnswersFromTheCache) {
  const int c6 = at("C6"), d6 = at("D6");
  const float first = value_of(d6, REASON_ATTACK, c6, 0);
  const float first_followup = move_candidates[d6].influence_followup_value;
  const std::string trace = trace_of(d6, 0);
  EXPECT_NE(trace.find("change in territory (cached)"), std::string::npos) << trace;
  EXPECT_FLOAT_EQ(move_candidates[d6].territorial_value, first);
  EXPECT_FLOAT_EQ(move_candidates[d6].influence_followup_value, first_followup);
  // Without the cache the change is computed again, to the same value.
  const std::string fresh = trace_of(d6, 1);
  EXPECT_EQ(fresh.find("(cached)"), std::string::npos) << fresh;
  EXPECT_FLOAT_EQ(move_candidates[d6].territorial_value, first);
}

}  // namespace
