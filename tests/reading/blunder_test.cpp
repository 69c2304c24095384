// The blunder estimate: what a move loses by weakening the mover's position,
// the defence point it proposes and the safe-stone map it clears.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/board/printutils.h"
#include "engine/reading/blunder.h"
#include "engine/reading/depth_settings.h"
#include "tests/analysis/combination_fixture.h"
#include "tests/support/position_guard.h"

namespace {

// Checks that a call leaves position, depth settings and verbosity alone.
struct call_guard {
  position_guard position;
  depth_snapshot depths;
  int verbosity = verbose;
  ::testing::AssertionResult unchanged() const {
    if (!position.unchanged())
      return position.unchanged();
    if (!(depths == depth_snapshot()))
      return ::testing::AssertionFailure() << "the depth settings changed";
    if (verbosity != verbose)
      return ::testing::AssertionFailure() << "verbosity is " << verbose;
    return ::testing::AssertionSuccess();
  }
};

void mark_black_stones(signed char safe[POINT_TABLE_SIZE], signed char value) {
  for (int pos = 0; pos < POINT_TABLE_SIZE; pos++)
    safe[pos] = ON_BOARD1(pos) && board[pos] == BLACK ? value : 0;
}

TEST(BlunderEstimate, ExtensionInTheOpenLosesNothing) {
  analyse_for_combinations({". . . . . . . . .",  //
                            ". . . . . . . . .",  //
                            ". . . . . . . . .",  //
                            ". . . . . . . . .",  //
                            ". . . . X . . . .",  // E5, extended to E6
                            ". . . . . O . . .",  //
                            ". . . . . . . . .",  //
                            ". . . . . . . . .",  //
                            ". . . . . . . . ."});
  for (int v : {0, 2}) {
    verbose = v;
    call_guard guard;
    int defense = -1;
    testing::internal::CaptureStderr();
    EXPECT_EQ(estimate_blunder_loss(at("E6"), BLACK, &defense, nullptr), 0.0f);
    EXPECT_EQ(move_is_safe(at("E6"), BLACK, nullptr, nullptr), 1);
    std::string trace = testing::internal::GetCapturedStderr();
    EXPECT_EQ(defense, 0);
    EXPECT_TRUE(guard.unchanged());
    if (v) {
      EXPECT_NE(trace.find("Checking safety of a black move at E6"), std::string::npos) << trace;
    }
  }
  verbose = 0;
}

// Black's ring lives with two one-point eyes, C4 and E4, its only
// liberties. Filling C4 leaves it in atari at E4, and the owl reading finds
// the capture: the whole dragon is lost. The block in the corner is safe and
// takes no part.
const std::vector<const char *> two_eyes = {
    ". . . . . . . X X",  // 9
    ". . . . . . . X X",  // 8
    ". . . . . . . . .",  // 7
    ". O O O O O . . .",  // 6
    "O X X X X X O . .",  // 5
    "O X . X . X O . .",  // 4
    "O X X X X X O . .",  // 3
    ". O O O O O . . .",  // 2
    ". . . . . . . . ."};  // 1

TEST(BlunderEstimate, SelfAtariNextToAnAliveDragon) {
  analyse_for_combinations(two_eyes);
  ASSERT_EQ(dragon[at("B4")].status, ALIVE);
  signed char safe[POINT_TABLE_SIZE];
  mark_black_stones(safe, 1);
  call_guard guard;
  EXPECT_FLOAT_EQ(estimate_blunder_loss(at("C4"), BLACK, nullptr, safe),
                  2.0f * dragon[at("B4")].effective_size);
  EXPECT_TRUE(guard.unchanged());
  for (const char *p : {"B5", "D4", "F3"})
    EXPECT_EQ(safe[at(p)], 0) << p;
  EXPECT_EQ(safe[at("H9")], 1);
}

// Marked 2, the ring is left out of the dragon step; the string capturable
// after the move still counts once, and its stones are cleared.
TEST(BlunderEstimate, StonesMarkedTwoStayOutOfTheDragonStep) {
  analyse_for_combinations(two_eyes);
  signed char safe[POINT_TABLE_SIZE];
  mark_black_stones(safe, 2);
  call_guard guard;
  float loss = estimate_blunder_loss(at("C4"), BLACK, nullptr, safe);
  EXPECT_TRUE(guard.unchanged());
  EXPECT_FLOAT_EQ(loss, worm[at("B4")].effective_size);
  EXPECT_EQ(safe[at("B4")], 0);
  EXPECT_EQ(safe[at("H9")], 2);
}

// Black D4 joins C4 and leaves the pair B4 and E4. White E4 then cuts D4
// from E3 with both in atari (White D3 is the diagonal stone), and Black can
// save only one; Black E4 first connects everything safely.
const std::vector<const char *> cut_after_move = {
    ". . . . . . .",  // 7
    ". . . . . . .",  // 6
    ". . O O . . .",  // 5
    ". . X . . . .",  // 4
    ". . O O X . .",  // 3
    ". . . . O . .",  // 2
    ". . . . . . ."};  // 1

TEST(BlunderEstimate, DoubleAtariTheMoveAllows) {
  analyse_for_combinations(cut_after_move);
  int saved_aa_depth = aa_depth;
  aa_depth = 1;  // the combination step is tested on its own
  call_guard guard;
  int defense = 0;
  float loss = estimate_blunder_loss(at("D4"), BLACK, &defense, nullptr);
  EXPECT_TRUE(guard.unchanged());
  // Twice the larger string: E3 (D4 has no string before the move).
  EXPECT_FLOAT_EQ(loss, 2.0f * worm[at("E3")].effective_size);
  EXPECT_EQ(defense, at("E4"));
  EXPECT_EQ(move_is_safe(at("D4"), BLACK, nullptr, nullptr), 0);
  aa_depth = saved_aa_depth;
}

TEST(BlunderEstimate, DoubleAtariOnTheDiagonalShape) {
  analyse_for_combinations(cut_after_move);
  ASSERT_TRUE(trymove(at("D4"), BLACK, "test", 0));
  struct shape_case {
    const char *move;
    bool both_safe;
    int expected;
  };
  // E4 cuts D4 from E3 along the diagonal of White D3; B4 has no White
  // stone on a diagonal between two Black stones.
  const shape_case cases[] = {{"E4", true, 1}, {"E4", false, 0}, {"B4", true, 0}};
  for (const shape_case &c : cases) {
    signed char safe[POINT_TABLE_SIZE];
    mark_black_stones(safe, 1);
    if (!c.both_safe)
      safe[at("E3")] = 0;
    position_guard guard;
    float value = 0.0f;
    EXPECT_EQ(double_atari(at(c.move), WHITE, &value, safe), c.expected) << c.move;
    EXPECT_TRUE(guard.unchanged());
    if (c.expected) {
      EXPECT_FLOAT_EQ(value, 2.0f * worm[at("E3")].effective_size);
      EXPECT_EQ(safe[at("E3")], 0);
      EXPECT_EQ(safe[at("C4")], 1);
    }
  }
  pop_move();
}

}  // namespace
