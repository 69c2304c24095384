// Choosing among valued points: the scan order, suicide and forbidden ko
// retakes, the ko-threat re-evaluation, the blunder check, the top-moves list,
// the redistribution of replaced points and the chance of each point.
#include "engine/genmove/move_choice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/board/game_moves.h"
#include "engine/board/options.h"
#include "engine/genmove/examine.h"
#include "engine/genmove/move_reasons.h"
#include "engine/genmove/reason_rules.h"
#include "engine/genmove/value_moves.h"
#include "tests/genmove/genmove_fixture.h"
#include "tests/support/board_diagram.h"
#include "tests/support/position_guard.h"

namespace {

// Quiet stones in two corners; everything else is open.
const std::vector<const char *> quiet_position = {
    ". . . . . . . . .",  // 9
    ". . . . . . . . .",  // 8
    ". . X . . . . . .",  // 7
    ". . . . . . . . .",  // 6
    ". . . . . . . . .",  // 5
    ". . . . . . . . .",  // 4
    ". . . . . . O . .",  // 3
    "O . . . . . . . .",  // 2
    ". O . . . . . . .",  // 1
};

// Black has just taken the ko at C8 (capturing B8), so White may not retake
// at B8 now. White's E2 puts E1 in atari whatever happens at the ko. White's
// G4 puts F4 in atari too, but stands in atari itself: Black's G3 captures it
// and saves F4 at once, so it is no threat at all.
const std::vector<const char *> ko_position = {
    ". X O . . . . . .",  // 9
    "X O . O . . . . .",  // 8
    ". X O . . . . . .",  // 7
    ". . . . . . . . .",  // 6
    ". . . . . O X . .",  // 5
    ". . . . O X . X .",  // 4
    ". . . . . . . . .",  // 3
    ". . . . . . . . .",  // 2
    ". . . O X . . . .",  // 1
};

// White's corner group lives with the two eyes A1 and C1; filling A1 leaves
// it in atari and Black captures seven stones.
const std::vector<const char *> blunder_position = {
    ". . . . . . . . .",  // 9
    ". . . . . . . . .",  // 8
    ". . . . . . . . .",  // 7
    ". . . . . . . . .",  // 6
    ". . . . . . . . .",  // 5
    ". . . . . . . . .",  // 4
    "X X X X X . . . .",  // 3
    "O O O O X . . . .",  // 2
    ". O . O X . . . .",  // 1
};

// Base of the choice tests. A test builds a position with setup, writes values straight into
// move_candidates in place of a full valuation, and then calls the choosing function under test.
// The candidates, the board and the flags are globals, so each test has to start from setup.
class MoveChoice : public testing::Test {
 protected:
  void SetUp() override {
    verbose = 0;
    debug_flags = 0;
    level = 10;
  }
  void TearDown() override {
    verbose = 0;
    debug_flags = 0;
  }

  // The diagram, after Black's game move at black_move when given, examined
  // as the game position, with fresh move records.
  static void setup(const std::vector<const char *> &rows, const char *black_move = nullptr) {
    // The order matters: the stones must stand before the analysis looks at them, and the move
    // records are emptied last so that a test starts without values or reasons.
    start_engine_for_tests();
    setup_diagram(rows);
    // Black's stone is played as a game move and not just drawn in the diagram, because the
    // capture is what makes White's answer a forbidden ko retake.
    if (black_move != nullptr)
      play_game_move(at(black_move), BLACK);
    reset_analysis_state();
    examine_position(99);
    reset_move_reasons();
  }

  // Both fields are written because the choice reports final_value, while suicide, ko and blunder
  // handling lower value along with it.
  static void set_value(int pos, float value) {
    move_candidates[pos].value = value;
    move_candidates[pos].final_value = value;
  }

  struct traced_choice {
    int chosen = 0;
    int move = 0;
    float value = 0.0f;
    std::string trace;
  };
  // select_best_move for color with its trace.
  static traced_choice choose_traced(int color) {
    traced_choice c;
    verbose = 1;
    testing::internal::CaptureStderr();
    c.chosen = select_best_move(&c.move, &c.value, color, nullptr);
    verbose = 0;
    c.trace = testing::internal::GetCapturedStderr();
    return c;
  }
};

TEST_F(MoveChoice, HighestValueWinsAndTheUpperLeftBreaksTies) {
  setup(quiet_position);
  struct choice_case {
    const char *name;
    std::vector<std::pair<const char *, float>> values;
    const char *expected;
  };
  // In both tie cases the expected point is listed second, so winning cannot come from being
  // valued first: H6 lies on a higher row than E3, and D5 lies left of F5 on the same row.
  const choice_case cases[] = {
      {"highest", {{"E5", 3.0f}, {"G7", 7.5f}, {"B4", 7.4f}}, "G7"},
      {"tie: upper row", {{"E3", 4.0f}, {"H6", 4.0f}}, "H6"},
      {"tie: left column", {{"F5", 4.0f}, {"D5", 4.0f}}, "D5"},
  };
  for (const choice_case &c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the values of the case before would stay, and G7 with 7.5 would win both ties
    // at 4.0.
    reset_move_reasons();
    for (const auto &[point, value] : c.values)
      set_value(at(point), value);
    int move = -1;
    float value = -1.0f;
    ASSERT_EQ(select_best_move(&move, &value, BLACK, nullptr), 1);
    EXPECT_EQ(move, at(c.expected));
    EXPECT_FLOAT_EQ(value, move_candidates[at(c.expected)].final_value);
  }
}

TEST_F(MoveChoice, NothingPositiveMeansNoChoice) {
  setup(quiet_position);
  set_value(at("E5"), -2.0f);
  set_value(at("F6"), -0.5f);
  // Marker values that no choice here could produce. They must survive the call, since a result of
  // 0 leaves both outputs unwritten.
  int move = 77;
  float value = 1.5f;
  EXPECT_EQ(select_best_move(&move, &value, BLACK, nullptr), 0);
  EXPECT_EQ(move, 77);
  EXPECT_FLOAT_EQ(value, 1.5f);
}

TEST_F(MoveChoice, AllowedMovesRestrictTheChoice) {
  setup(quiet_position);
  set_value(at("E5"), 9.0f);
  set_value(at("D4"), 2.0f);
  // Indexed by board position, nonzero meaning allowed. E5 is worth 9 but has no entry, so D4 wins
  // with 2; once D4's entry is cleared too, nothing is left to choose.
  int allowed[POINT_TABLE_SIZE] = {};
  allowed[at("D4")] = 1;
  int move = 0;
  float value = 0.0f;
  ASSERT_EQ(select_best_move(&move, &value, BLACK, allowed), 1);
  EXPECT_EQ(move, at("D4"));
  allowed[at("D4")] = 0;
  EXPECT_EQ(select_best_move(&move, &value, BLACK, allowed), 0);
}

TEST_F(MoveChoice, SuicideIsZeroedAndTheNextBestChosen) {
  setup(quiet_position);
  const int a1 = at("A1");  // surrounded by White: suicide for Black
  set_value(a1, 20.0f);
  set_value(at("E5"), 3.0f);
  const traced_choice c = choose_traced(BLACK);
  ASSERT_EQ(c.chosen, 1);
  EXPECT_EQ(c.move, at("E5"));
  // The point is not merely skipped: both of its values are wiped, so a later pass over the
  // candidates cannot pick it again.
  EXPECT_FLOAT_EQ(move_candidates[a1].final_value, 0.0f);
  EXPECT_FLOAT_EQ(move_candidates[a1].value, 0.0f);
  EXPECT_NE(c.trace.find("Move at A1 would be suicide."), std::string::npos) << c.trace;
}

class KoThreats : public MoveChoice {
 protected:
  // The base part runs first to set the flags, then the ko is created by Black's capture at C8.
  // Each test therefore begins with White to move and B8 forbidden.
  void SetUp() override {
    MoveChoice::SetUp();
    setup(ko_position, "C8");
  }
};

TEST_F(KoThreats, WithoutThreatsTheRetakeIsDroppedForTheNextBest) {
  const int b8 = at("B8");
  ASSERT_TRUE(is_ko_retake(b8, WHITE));
  // The retake is the most valuable point, but no candidate carries a threat, so there is nothing
  // to raise and E6 wins with its own 4.
  set_value(b8, 10.0f);
  set_value(at("E6"), 4.0f);
  const traced_choice c = choose_traced(WHITE);
  ASSERT_EQ(c.chosen, 1);
  EXPECT_EQ(c.move, at("E6"));
  EXPECT_FLOAT_EQ(c.value, 4.0f);
  EXPECT_FLOAT_EQ(move_candidates[b8].final_value, 0.0f);
  EXPECT_NE(c.trace.find("Move at B8 would be an illegal ko capture."), std::string::npos)
      << c.trace;
}

TEST_F(KoThreats, OnlyTheThreatThatSurvivesTheKoAnswerGainsItsKoValue) {
  const int b8 = at("B8"), e2 = at("E2"), g4 = at("G4"), e6 = at("E6");
  set_value(b8, 10.0f);
  set_value(e6, 5.0f);
  add_attack_threat_reason(e2, at("E1"));
  add_attack_threat_reason(g4, at("F4"));
  // Both threats get identical numbers, so only what happens on the board can tell them apart.
  // Their followup of 12 exceeds the ko's 10, which means size does not rule either of them out.
  for (int p : {e2, g4}) {
    set_value(p, 3.0f);
    move_candidates[p].additional_ko_value = 8.0f;
    move_candidates[p].followup_value = 12.0f;
  }
  // Testing the threats plays out moves on the board; the guard checks that all of them have been
  // taken back when the choice returns.
  position_guard guard;
  const traced_choice c = choose_traced(WHITE);
  EXPECT_TRUE(guard.unchanged());
  ASSERT_EQ(c.chosen, 1) << c.trace;
  EXPECT_EQ(c.move, e2) << c.trace;
  // The value of 3 plus the additional ko value of 8 gives 11, which beats E6 with 5. G4 keeps its
  // 3 because its threat fails.
  EXPECT_FLOAT_EQ(c.value, 11.0f);
  EXPECT_FLOAT_EQ(move_candidates[g4].final_value, 3.0f);
  EXPECT_FLOAT_EQ(move_candidates[b8].value, 0.0f);
  EXPECT_NE(c.trace.find("Reevaluating ko threats."), std::string::npos) << c.trace;
}

TEST_F(KoThreats, ASmallerThreatGivesWayToOneAsBigAsTheKo) {
  // Both threats work; E2's followup falls short of the ko's value, so only
  // G6, a pattern's threat without a threat reason, is raised.
  const int b8 = at("B8"), e2 = at("E2"), g6 = at("G6");
  // The ko is worth 10. E2's followup of 6 is too small, and G6's followup of exactly 10 is
  // enough, so G6 rises from 2 to 2 + 5 = 7. Had E2 been raised as well, its 3 + 8 = 11 would have
  // won.
  set_value(b8, 10.0f);
  add_attack_threat_reason(e2, at("E1"));
  set_value(e2, 3.0f);
  move_candidates[e2].additional_ko_value = 8.0f;
  move_candidates[e2].followup_value = 6.0f;
  set_value(g6, 2.0f);
  move_candidates[g6].additional_ko_value = 5.0f;
  move_candidates[g6].followup_value = 10.0f;
  debug_flags = 0x800;
  const traced_choice c = choose_traced(WHITE);
  ASSERT_EQ(c.chosen, 1);
  EXPECT_EQ(c.move, g6) << c.trace;
  EXPECT_FLOAT_EQ(c.value, 7.0f);
  EXPECT_FLOAT_EQ(move_candidates[e2].final_value, 3.0f);
  EXPECT_NE(c.trace.find("E2: no additional ko value (threat does not work as ko threat)"),
            std::string::npos)
      << c.trace;
}

TEST_F(MoveChoice, BlunderIsLoweredOnceAndThenTakenOrPassedOver) {
  setup(blunder_position);
  const int a1 = at("A1");
  // The expected values are built from the engine's own penalty, so the test does not depend on
  // its exact size. The check below makes sure it is large enough to separate the two cases.
  const float penalty = blunder_penalty(a1, WHITE);
  ASSERT_GT(penalty, 2.0f);
  struct blunder_case {
    float other_value;
    const char *expected;
  };
  // Still best after the penalty: returned without a second check; else the
  // other point wins.
  const blunder_case cases[] = {{0.5f, "A1"}, {20.0f - penalty / 2, "G8"}};
  for (const blunder_case &c : cases) {
    SCOPED_TRACE(c.expected);
    reset_move_reasons();
    set_value(a1, 20.0f);
    set_value(at("G8"), c.other_value);
    const traced_choice choice = choose_traced(WHITE);
    ASSERT_EQ(choice.chosen, 1);
    EXPECT_EQ(choice.move, at(c.expected));
    EXPECT_NEAR(move_candidates[a1].final_value, 20.0f - penalty, 1e-4);
    EXPECT_NEAR(move_candidates[a1].value, 20.0f - penalty, 1e-4);
    EXPECT_NE(choice.trace.find("Move at A1 is a blunder"), std::string::npos) << choice.trace;
    // The first and the last occurrence coincide, so the message was printed once and the penalty
    // was not applied a second time.
    EXPECT_EQ(choice.trace.find("is a blunder"), choice.trace.rfind("is a blunder"))
        << choice.trace;
  }
}

class TopMoves : public MoveChoice {
 protected:
  void SetUp() override {
    MoveChoice::SetUp();
    setup(quiet_position);
    // The list is global and would still hold another test's moves. It is rebuilt from the
    // candidates, which setup has just emptied.
    show_top_moves();  // empty
  }
  // A move of 0 ends the list, so reading stops there or after the last slot.
  static std::vector<int> listed() {
    std::vector<int> out;
    for (int k = 0; k < TOP_MOVE_SLOTS && top_moves.moves[k] != 0; k++)
      out.push_back(top_moves.moves[k]);
    return out;
  }
};

TEST_F(TopMoves, EqualValueGoesBehindAndDroppingCloses) {
  const int e5 = at("E5"), d4 = at("D4"), f6 = at("F6");
  // E5 enters first, D4 with 7 goes in front of it, and F6 with an equal 5 goes behind it.
  // Inserting also stores the value as the point's final_value.
  insert_top_move(e5, 5.0f);
  insert_top_move(d4, 7.0f);
  insert_top_move(f6, 5.0f);
  EXPECT_EQ(listed(), (std::vector<int>{d4, e5, f6}));
  EXPECT_FLOAT_EQ(move_candidates[f6].final_value, 5.0f);
  // Later entries move up by one together with their values, so the third slot becomes empty and
  // its value returns to 0.
  drop_top_move(e5);
  EXPECT_EQ(listed(), (std::vector<int>{d4, f6}));
  EXPECT_EQ(top_moves.moves[TOP_MOVE_SLOTS - 1], 0);
  EXPECT_FLOAT_EQ(top_moves.values[2], 0.0f);
}

TEST_F(TopMoves, ListKeepsTheTenBestAndPrintsThemRanked) {
  // Twelve points get the values 1 to 12. The first nine fill one row; the last three start again
  // at the first column, 20 positions further on. The list has room for ten, so 12 down to 3
  // remain and the points worth 2 and 1 drop out.
  for (int k = 0; k < 12; k++)
    set_value(pos_of(4, k % 9) + (k / 9) * 20, 1.0f + static_cast<float>(k));
  verbose = 1;
  testing::internal::CaptureStderr();
  show_top_moves();
  verbose = 0;
  const std::string trace = testing::internal::GetCapturedStderr();
  ASSERT_EQ(listed().size(), 10u);
  EXPECT_FLOAT_EQ(top_moves.values[0], 12.0f);
  EXPECT_FLOAT_EQ(top_moves.values[9], 3.0f);
  EXPECT_NE(trace.find("\nTop moves:\n1. "), std::string::npos) << trace;
  EXPECT_NE(trace.find("10. "), std::string::npos) << trace;
}

TEST_F(MoveChoice, ReplacementTakesTheLargerValueNotTheSum) {
  setup(quiet_position);
  const int e5 = at("E5"), d4 = at("D4");
  for (float replacement : {5.0f, 9.0f}) {
    SCOPED_TRACE(replacement);
    reset_move_reasons();
    // Only value is set, since redistribution reads value and writes its result to final_value. D4
    // ends with 8 when its own value is 5, not with 13, and keeps its 9 in the second round. E5
    // gives up its final_value but keeps its value of 8.
    move_candidates[e5].value = 8.0f;
    move_candidates[d4].value = replacement;
    replacement_map[e5] = d4;
    redistribute_move_points();
    EXPECT_FLOAT_EQ(move_candidates[d4].final_value, replacement > 8.0f ? replacement : 8.0f);
    EXPECT_FLOAT_EQ(move_candidates[e5].final_value, 0.0f);
    EXPECT_FLOAT_EQ(move_candidates[e5].value, 8.0f);
  }
}

TEST_F(MoveChoice, ChanceOfEachPointFollowsTheOverlapOfTheRandomTerms) {
  setup(quiet_position);
  const int e5 = at("E5"), d4 = at("D4"), f6 = at("F6");
  struct chance_case {
    const char *name;
    float e5_base, d4_base, f6_base;
    float scaling;
    float e5_chance, d4_chance, f6_chance;
  };
  // Each value is its base plus a term uniform on [0, 0.01 x scaling].
  const chance_case cases[] = {
      {"apart", 5.0f, 4.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f},
      {"same interval", 5.0f, 5.0f, 0.0f, 1.0f, 0.5f, 0.5f, 0.0f},
      // E5 beats D4 only when its term exceeds D4's by half the width: 1/8.
      {"half overlap", 5.0f, 5.005f, 0.0f, 1.0f, 0.125f, 0.875f, 0.0f},
      {"three equal", 2.0f, 2.0f, 2.0f, 5.0f, 1.0f / 3, 1.0f / 3, 1.0f / 3},
  };
  for (const chance_case &c : cases) {
    SCOPED_TRACE(c.name);
    reset_move_reasons();
    const std::pair<int, float> points[] = {{e5, c.e5_base}, {d4, c.d4_base}, {f6, c.f6_base}};
    for (const auto &[pos, base] : points) {
      // With the drawn number at zero, final_value is the bare base and contains no random part.
      move_candidates[pos].random_number = 0.0f;
      move_candidates[pos].randomness_scaling = c.scaling;
      move_candidates[pos].final_value = base;
    }
    // The array is left uninitialised on purpose of the check on A9: a point without a value must
    // have its chance written as 0, not skipped.
    float chances[400];
    move_value_distribution(chances);
    EXPECT_NEAR(chances[e5], c.e5_chance, 2e-3);
    EXPECT_NEAR(chances[d4], c.d4_chance, 2e-3);
    EXPECT_NEAR(chances[f6], c.f6_chance, 2e-3);
    EXPECT_FLOAT_EQ(chances[at("A9")], 0.0f);
  }
}

TEST_F(MoveChoice, AllMoveValuesPrintThePositivePoints) {
  setup(quiet_position);
  set_value(at("E5"), 2.5f);
  set_value(at("D4"), -1.0f);
  testing::internal::CaptureStdout();
  // The whole output is compared, so the negative D4 must be absent and no heading may be printed.
  // The text goes to standard output, unlike the traces captured elsewhere in these tests.
  print_all_move_values();
  // The point is written padded to three characters.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "E5  2.50\n");
}

TEST_F(MoveChoice, ValuationSortsReasonsAndZeroesAntisujiPoints) {
  setup(quiet_position);
  const int e5 = at("E5"), d4 = at("D4"), f6 = at("F6");
  const int g3 = at("G3"), b1 = at("B1");
  // Attacks and expansions are recorded alternately so that sorting has to move entries. The two
  // attacks differ only in their target, which tests the order within one type.
  record_move_reason(e5, REASON_ATTACK, b1);
  record_move_reason(e5, REASON_EXPAND_TERRITORY, 0);
  record_move_reason(e5, REASON_ATTACK, g3);
  record_move_reason(e5, REASON_EXPAND_MOYO, 0);
  // An antisuji point is worth nothing whatever its minimum says; a point
  // without reasons gets its minimum.
  add_antisuji_reason(d4);
  move_candidates[d4].min_value = 10.0f;
  move_candidates[f6].min_value = 10.0f;
  valuation_color = BLACK;  // as evaluate_move_reasons sets it
  compute_move_values(BLACK, 0.0f, 0.0f);

  std::vector<std::pair<int, int>> order;
  // A candidate stores indices into the shared move_reason_list, and a negative index ends them.
  for (int k = 0; move_candidates[e5].reasons[k] >= 0; k++) {
    const move_reason &r = move_reason_list[move_candidates[e5].reasons[k]];
    order.emplace_back(r.type, r.what);
  }
  // Within the attacks the larger target position comes first; the comparisons spare the test from
  // knowing how B1 and G3 are numbered.
  const std::vector<std::pair<int, int>> expected = {
      {REASON_EXPAND_MOYO, 0}, {REASON_EXPAND_TERRITORY, 0},
      {REASON_ATTACK, g3 > b1 ? g3 : b1}, {REASON_ATTACK, g3 > b1 ? b1 : g3}};
  EXPECT_EQ(order, expected);
  EXPECT_FLOAT_EQ(move_candidates[d4].value, 0.0f);
  const move_candidate &m = move_candidates[f6];
  // The minimum is not taken bare but gets the point's small random term on top: a random_number
  // of 0.5 would give 10.005. The sum is formed in double and then narrowed before the comparison.
  EXPECT_FLOAT_EQ(m.value, static_cast<float>(10.0 + 0.01 * m.random_number));
}

}  // namespace
