// Fixed handicap placement and the free-placement counters.

#include <gtest/gtest.h>

#include <string>

#include "engine/board/board.h"
#include "engine/board/printutils.h"
#include "engine/genmove/examine.h"
#include "engine/genmove/handicap.h"
#include "patterns/handicappat.h"
#include "patterns/symmetry.h"
#include "patterns/testhandicap.h"
#include "tests/genmove/genmove_fixture.h"
#include "tests/support/board_diagram.h"

namespace {

struct placement_case {
  int size, handicap, placed;
  const char *stones;
};

TEST(FixedHandicap, PlacesTheTraditionalPoints) {
  start_engine_for_tests();
  const placement_case cases[] = {
      // Upper right and lower left, then the other corners.
      {19, 2, 2, "Q16 D4"},
      {19, 4, 4, "D16 Q16 D4 Q4"},
      // The centre and the four corners.
      {9, 5, 5, "C7 G7 E5 C3 G3"},
      {9, 12, 9, "C7 E7 G7 C5 E5 G5 C3 E3 G3"},
      // Third line on boards below 12, four stones on even boards.
      {10, 6, 4, "C8 H8 C3 H3"},
      // Fourth line from 12 up.
      {13, 3, 3, "D10 K10 D4"},
      {19, 6, 6, "D16 Q16 D10 Q10 D4 Q4"},
      {19, 7, 7, "D16 Q16 D10 K10 Q10 D4 Q4"},
      {19, 8, 8, "D16 K16 Q16 D10 Q10 D4 K4 Q4"},
      {6, 4, 0, ""},
      {9, 1, 0, ""},
      {19, 0, 0, ""},
  };
  for (const placement_case &c : cases) {
    engine_clear_board(c.size);
    EXPECT_EQ(put_fixed_handicap_stones(c.handicap), c.placed)
        << c.size << "x" << c.size << " handicap " << c.handicap;
    EXPECT_EQ(stones_of(BLACK), c.stones) << c.size << "x" << c.size << " handicap " << c.handicap;
    EXPECT_EQ(stones_on_board(WHITE), 0);
  }
}

TEST(FixedHandicap, NineStonesAskedOnEverySize) {
  start_engine_for_tests();
  // Odd boards from 9x9 take nine, 7x7 and even boards from 8x8 four, 5x5 and 6x6 none.
  const int cap[20] = {0, 0, 0, 0, 0, 0, 0, 4, 4, 9, 4, 9, 4, 9, 4, 9, 4, 9, 4, 9};
  for (int size = 5; size <= 19; size++) {
    engine_clear_board(size);
    EXPECT_EQ(put_fixed_handicap_stones(9), cap[size]) << size;
    EXPECT_EQ(stones_on_board(BLACK), cap[size]) << size;
  }
}

TEST(HandicapCountersDeathTest, ReadingACounterOutsideAFreePlacement) {
  EXPECT_EQ(total_handicap_stones, -1);
  EXPECT_EQ(remaining_handicap_stones, -1);
  EXPECT_DEATH(get_total_handicap_stones(), "total_handicap_stones >= 0");
  EXPECT_DEATH(get_remaining_handicap_stones(), "engine/handicap");
  total_handicap_stones = 4;
  remaining_handicap_stones = 2;
  EXPECT_EQ(get_total_handicap_stones(), 4);
  EXPECT_EQ(get_remaining_handicap_stones(), 2);
  total_handicap_stones = remaining_handicap_stones = -1;
}

// Points of the board a handicap placement left, and whether the counters
// and the temporary corner stones are gone.
void expect_placement_finished() {
  EXPECT_EQ(total_handicap_stones, -1);
  EXPECT_EQ(remaining_handicap_stones, -1);
  const int last = board_size - 1;
  for (int corner : {pos_of(0, 0), pos_of(0, last), pos_of(last, 0), pos_of(last, last)})
    EXPECT_EQ(board[corner], EMPTY);
}

int generator_calls = 0;

// Stands in for the move generator: counts the calls and analyses.
int counting_generator(int *i, int *j, int color) {
  EXPECT_EQ(i, nullptr);
  EXPECT_EQ(j, nullptr);
  EXPECT_EQ(color, BLACK);
  generator_calls++;
  reset_analysis_state();
  examine_position(99);
  return -1;
}

class FreeHandicap : public testing::Test {
 protected:
  void SetUp() override { start_engine_for_tests(); }
  void TearDown() override {
    free_handicap_database = &handicappat;
    free_handicap_move_generator = nullptr;
  }
};

TEST_F(FreeHandicap, PatternsFromTheCornerStones) {
  free_handicap_database = &testhandicap;
  engine_clear_board(19);
  // The pair pattern asks for a three-stone placement, so only the 4-4
  // points are left, one per corner, whatever the draws.
  EXPECT_EQ(choose_free_handicap_stones(4), 4);
  EXPECT_EQ(stones_of(BLACK), "D16 Q16 D4 Q4");
  expect_placement_finished();
}

TEST_F(FreeHandicap, PatternWithExtraStonesNeedsThemRemaining) {
  free_handicap_database = &testhandicap;
  engine_clear_board(19);
  // The pair (weight 40) leaves the 4-4 point (20) no chance; it places two
  // stones in one corner, and with one stone left only a 4-4 point fits.
  EXPECT_EQ(choose_free_handicap_stones(3), 3);
  EXPECT_EQ(stones_on_board(BLACK), 3);
  const int hoshi[4] = {at("D16"), at("Q16"), at("D4"), at("Q4")};
  // The pair's second stone, two lines from the edge and two points beyond
  // the 4-4 point, under each of the corners' two reflections.
  const char *pair_stones[4][2] = {
      {"F17", "C14"}, {"O17", "R14"}, {"F3", "C6"}, {"O3", "R6"}};
  int hoshi_stones = 0;
  int pairs = 0;
  for (int k = 0; k < 4; k++) {
    hoshi_stones += board[hoshi[k]] == BLACK;
    for (const char *p : pair_stones[k])
      if (board[at(p)] == BLACK) {
        pairs++;
        EXPECT_EQ(board[hoshi[k]], BLACK) << p;
      }
  }
  EXPECT_EQ(hoshi_stones, 2);
  EXPECT_EQ(pairs, 1);
  expect_placement_finished();
}

TEST_F(FreeHandicap, NothingToPlaceOnAnEmptyDatabaseAndEmptyBoard) {
  // The handicap database has no patterns, and on an empty board the
  // aftermath finds no move either.
  engine_clear_board(9);
  EXPECT_EQ(choose_free_handicap_stones(2), 0);
  EXPECT_EQ(stones_on_board(BLACK | WHITE), 0);
  expect_placement_finished();
  // An installed move generator runs once before the aftermath's attempt.
  free_handicap_move_generator = counting_generator;
  EXPECT_EQ(choose_free_handicap_stones(3), 0);
  EXPECT_EQ(generator_calls, 1);
  expect_placement_finished();
  EXPECT_EQ(choose_free_handicap_stones(0), 0);
  EXPECT_EQ(total_handicap_stones, -1);
}

TEST(FreeHandicapDeathTest, OneStoneIsNoHandicap) {
  start_engine_for_tests();
  engine_clear_board(9);
  EXPECT_DEATH(choose_free_handicap_stones(1), "handicap == 0 \\|\\| handicap >= 2");
}

int accept_test(int, int, int, int) { return 1; }
int reject_test(int, int, int, int) { return 0; }

// A hand-made pattern with extra '!' stones and an optional constraint.
struct fake_pattern {
  pattern_point points[3];
  pattern record;
  fake_pattern(int extra_stones, float value, pattern_test *constraint) : points{}, record{} {
    for (int k = 0; k < extra_stones; k++)
      points[k] = {ANCHOR_OFFSET_INDEX + 1 + k, ATT_not};
    points[extra_stones] = {ANCHOR_OFFSET_INDEX + 37, ATT_dot};
    record.patn = points;
    record.patn_count = extra_stones + 1;
    record.move_index = ANCHOR_OFFSET_INDEX + 37;
    record.base_value = value;
    record.test_flags = constraint ? 1 : 0;
    record.test = constraint;
  }
};

TEST(HandicapCallback, KeepsMatchesThatFit) {
  start_engine_for_tests();
  engine_clear_board(19);
  struct callback_case {
    const char *name;
    int extra_stones;
    pattern_test *constraint;
    int remaining;
    int kept;
  };
  const callback_case cases[] = {
      {"one stone, one left", 0, nullptr, 1, 1},
      {"two stones, one left", 1, nullptr, 1, 0},
      {"three stones, three left", 2, nullptr, 3, 1},
      {"constraint holds", 0, accept_test, 2, 1},
      {"constraint fails", 0, reject_test, 2, 0},
  };
  for (const callback_case &c : cases) {
    fake_pattern p(c.extra_stones, 7.9f, c.constraint);
    total_handicap_stones = remaining_handicap_stones = c.remaining;
    handicap_candidate_count = 0;
    handicap_pattern_callback(at("K10"), BLACK, &p.record, 0, nullptr);
    EXPECT_EQ(handicap_candidate_count, c.kept) << c.name;
    if (c.kept) {
      EXPECT_EQ(handicap_candidates[0].value, 7) << c.name;
      EXPECT_EQ(handicap_candidates[0].anchor, at("K10")) << c.name;
      EXPECT_EQ(handicap_candidates[0].pattern, &p.record) << c.name;
    }
  }
  total_handicap_stones = remaining_handicap_stones = -1;
}

TEST(HandicapCallback, FullListReplacesItsFirstLowestEntry) {
  start_engine_for_tests();
  engine_clear_board(19);
  total_handicap_stones = remaining_handicap_stones = 4;
  handicap_candidate_count = 0;
  fake_pattern high(0, 9.0f, nullptr);
  fake_pattern low(0, 3.0f, nullptr);
  fake_pattern newcomer(0, 1.0f, nullptr);
  // Forty candidates, the lowest at slots 5 and 20.
  for (int k = 0; k < MAX_HANDICAP_CANDIDATES; k++)
    handicap_pattern_callback(BOARD_FIRST_POINT + k, BLACK,
                              k == 5 || k == 20 ? &low.record : &high.record, 0, nullptr);
  ASSERT_EQ(handicap_candidate_count, MAX_HANDICAP_CANDIDATES);
  // Even a lower match takes the first lowest slot.
  handicap_pattern_callback(at("K10"), BLACK, &newcomer.record, 3, nullptr);
  EXPECT_EQ(handicap_candidate_count, MAX_HANDICAP_CANDIDATES);
  EXPECT_EQ(handicap_candidates[5].anchor, at("K10"));
  EXPECT_EQ(handicap_candidates[5].value, 1);
  EXPECT_EQ(handicap_candidates[5].transformation, 3);
  EXPECT_EQ(handicap_candidates[20].pattern, &low.record);
  total_handicap_stones = remaining_handicap_stones = -1;
}

}  // namespace
