// Final value of a point from its hand-set territorial value and fields, on
// small diagrams analysed by the worm analysis.
#include "engine/genmove/final_value.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/board/options.h"
#include "engine/board/printutils.h"
#include "engine/genmove/genmove.h"
#include "engine/genmove/move_reasons.h"
#include "engine/genmove/strategy_weights.h"
#include "tests/analysis/worm_fixture.h"

namespace {

// Two lone black stones C5 and E5 (D5 joins them); A1 is a point White
// surrounds, illegal for Black.
const std::vector<const char *> small_position = {
    ". . . . . . . . .",  // 9
    ". . . . . . . . .",  // 8
    ". . . . . . . . .",  // 7
    ". . . . . . . . .",  // 6
    ". . X . X . . . .",  // 5
    ". . . . . . . . .",  // 4
    ". . . . . . . . .",  // 3
    "O . . . . . . . .",  // 2
    ". O . . . . . . .",  // 1
};

class FinalValue : public testing::Test {
 protected:
  void SetUp() override {
    analyse(small_position);
    reset_move_reasons();
    adjust_strategy_weights(BLACK, 0.0f, 0.0f);
    verbose = 0;
    for (float &value : move_value_map)
      value = 0.0f;
  }
  void TearDown() override { verbose = 0; }

  // The value before its random term (a value of 0.0 gets none).
  static float value_of(int pos) {
    compute_final_value(pos, BLACK, 0.0f);
    const move_candidate &m = move_candidates[pos];
    if (m.value == 0.0f)
      return 0.0f;
    return m.value - static_cast<float>(0.01 * m.random_number * m.randomness_scaling);
  }
};

TEST_F(FinalValue, MinimumValueAloneGivesTheValue) {
  const int g8 = at("G8");
  move_candidates[g8].min_value = 10.0f;
  compute_final_value(g8, BLACK, 0.0f);
  const move_candidate &m = move_candidates[g8];
  EXPECT_FLOAT_EQ(m.value, static_cast<float>(10.0 + 0.01 * m.random_number));
}

TEST_F(FinalValue, ShapeScalesOnlyTheFirstFifteenPoints) {
  const int g8 = at("G8");
  struct shape_case {
    float territorial, maxpos;
    int numpos;
    float expected;
  };
  const shape_case cases[] = {
      {10.0f, 2.0f, 2, 10.0f * 1.157625f},  // shape 2.0 + (2 - 1) = 3
      {20.0f, 1.0f, 1, 20.75f},             // 1.05 x 15 + 5
      {10.0f, 0.0f, 0, 10.0f},
  };
  for (const shape_case &c : cases) {
    SCOPED_TRACE(c.territorial);
    reset_move_reasons();
    move_candidate &m = move_candidates[g8];
    m.territorial_value = c.territorial;
    m.maxpos_shape = c.maxpos;
    m.numpos_shape = c.numpos;
    EXPECT_NEAR(value_of(g8), c.expected, 1e-4);
  }
}

TEST_F(FinalValue, FollowupIsTheSmallestOfThreeBounds) {
  const int g8 = at("G8");
  struct followup_case {
    float T, F, I, R, expected;
  };
  const followup_case cases[] = {
      {10.0f, 4.0f, 0.0f, 2.0f, 13.0f},  // min(3, 14, 13) = 3
      {1.0f, 10.0f, 0.0f, 0.0f, 2.1f},   // min(5, 11, 1.1) = 1.1
      {2.0f, 0.0f, 6.0f, 4.0f, 7.0f},    // TF 6: min(5, 8, 6.2) = 5
      {0.5f, 2.0f, 0.0f, 0.0f, 1.05f},   // min(1, 2.5, 0.55) = 0.55
      {0.4f, 2.0f, 0.0f, 0.0f, 0.4f},    // below 0.5: no followup
      {2.0f, 4.0f, -3.0f, 0.0f, 4.0f},   // negative territorial followup counts 0
  };
  for (const followup_case &c : cases) {
    SCOPED_TRACE(c.T);
    reset_move_reasons();
    move_candidate &m = move_candidates[g8];
    m.territorial_value = c.T;
    m.followup_value = c.F;
    m.influence_followup_value = c.I;
    m.reverse_followup_value = c.R;
    EXPECT_NEAR(value_of(g8), c.expected, 1e-4);
  }
}

TEST_F(FinalValue, JoiningTwoStonesAddsTheConnectFactor) {
  const int d5 = at("D5");
  // Two own strings of 4 liberties that the move leaves with more: weak 2, own 2.
  EXPECT_EQ(move_connects_strings(d5, BLACK), 4);
  EXPECT_EQ(move_connects_strings(d5, WHITE), 0);
  // Next to one own string of 4 liberties that it extends: weak 1, own 1.
  EXPECT_EQ(move_connects_strings(at("B5"), BLACK), 2);
  // Next to two white stones of 3 liberties each: nothing weak.
  EXPECT_EQ(move_connects_strings(at("A1"), BLACK), 0);
  move_candidates[d5].territorial_value = 10.0f;
  EXPECT_NEAR(value_of(d5), 10.0f + 5.0f * (1.08243216f - 1.0f), 1e-4);
}

TEST_F(FinalValue, CutOrConnectGetsTheDameBonus) {
  const int g8 = at("G8");
  struct dame_case {
    float T, expected;
  };
  for (const dame_case &c : {dame_case{0.1f, 0.2f}, dame_case{0.25f, 0.3f}, dame_case{0.0f, 0.0f}}) {
    SCOPED_TRACE(c.T);
    reset_move_reasons();
    record_move_reason(g8, REASON_CONNECT, 0);
    move_candidates[g8].territorial_value = c.T;
    EXPECT_NEAR(value_of(g8), c.expected, 1e-5);
  }
}

TEST_F(FinalValue, LimitsBoundTheValueAndTheMinimumGrowsOverReruns) {
  const int g8 = at("G8");
  move_candidate &m = move_candidates[g8];
  m.territorial_value = 10.0f;
  m.max_value = 6.0f;
  EXPECT_NEAR(value_of(g8), 6.0f, 1e-5);

  reset_move_reasons();
  m.territorial_value = 10.0f;
  m.min_value = 20.0f;
  EXPECT_NEAR(value_of(g8), 20.05f, 1e-4);  // 20 + 10 / 200
  EXPECT_NEAR(value_of(g8), 20.10f, 1e-4);  // the raise is kept and added again
}

TEST_F(FinalValue, IllegalPointIsValuedNothing) {
  const int a1 = at("A1");
  move_candidates[a1].territorial_value = 5.0f;
  verbose = 1;
  testing::internal::CaptureStderr();
  compute_final_value(a1, BLACK, 0.0f);
  verbose = 0;
  const std::string trace = testing::internal::GetCapturedStderr();
  EXPECT_FLOAT_EQ(move_candidates[a1].value, 0.0f);
  EXPECT_NE(trace.find("Move at A1 wasn't legal."), std::string::npos) << trace;
}

TEST_F(FinalValue, AdaptiveWeightSetsFollowTheGameStatus) {
  adaptive_strategy = 1;
  adjust_strategy_weights(BLACK, 20.0f, 0.7f);
  EXPECT_FLOAT_EQ(territorial_weight, 0.95f);
  EXPECT_FLOAT_EQ(max_value_weight, 2.0f);
  adjust_strategy_weights(BLACK, -30.0f, 0.8f);
  EXPECT_FLOAT_EQ(strategic_weight, 0.5f);
  EXPECT_FLOAT_EQ(invasion_penalty_weight, 0.2f);
  adjust_strategy_weights(BLACK, 0.0f, 0.1f);
  EXPECT_FLOAT_EQ(territorial_weight, 1.0f);
  adaptive_strategy = 0;
  adjust_strategy_weights(BLACK, 20.0f, 0.7f);
  EXPECT_FLOAT_EQ(territorial_weight, 1.0f);
  EXPECT_FLOAT_EQ(min_value_weight, 1.0f);
}

}  // namespace
