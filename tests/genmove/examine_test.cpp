/*
 * Checks that the staged position analysis runs each stage at most once per position, stops where
 * the requested depth says, and leaves global switches as it found them. A stage counts as done
 * when its entry in examine_stage_stamps equals position_counter, and as not done when the entry
 * is -1. The tests read those stamps directly, or plant impossible values in the result tables and
 * see whether a second call overwrites them. The board, tables, switches and komi are globals
 * shared by all tests, so each case sets up its position again and puts back the settings it
 * changed. A last test checks the printed game result.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/analysis/dragon.h"
#include "engine/analysis/influence.h"
#include "engine/analysis/worm.h"
#include "engine/board/game_moves.h"
#include "engine/board/options.h"
#include "engine/board/strings.h"
#include "engine/board/trymove.h"
#include "engine/genmove/examine.h"
#include "tests/genmove/genmove_fixture.h"
#include "tests/support/board_diagram.h"
#include "tests/support/settled_diagrams.h"

namespace {

const std::vector<const char *> empty_5x5 = {
    ". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . .",
};

// The reset comes after the diagram is placed and sets every stamp to -1, so a stamp equal to
// position_counter afterwards proves that the stage ran for this position.
void setup_position(const std::vector<const char *> &rows) {
  start_engine_for_tests();
  setup_diagram(rows);
  reset_analysis_state();
}

// Marks left in the tables each stage fills; a rerun of the stage wipes its mark.
struct stage_marks {
  int worm_point;
  void plant() {
    // No worm on a 5x5 board can have 99 stones, so a rebuilt table cannot hold this value by
    // chance.
    worm[worm_point].size = 99;
    initial_white_influence.white_influence[worm_point] = -7.0f;
    dragon[worm_point].status = 77;
  }
  bool worms_kept() const { return worm[worm_point].size == 99; }
  bool influence_kept() const {
    return initial_white_influence.white_influence[worm_point] == -7.0f;
  }
  bool dragons_kept() const { return dragon[worm_point].status == 77; }
};

TEST(ExaminePosition, StagesRunOncePerPositionUntilReset) {
  setup_position(finished_5x5_diagram);
  examine_position(4);
  for (int stage : {STAGE_WORMS, STAGE_INITIAL_INFLUENCE, STAGE_DRAGONS_WITHOUT_OWL, STAGE_DRAGONS})
    EXPECT_EQ(examine_stage_stamps[stage], position_counter) << stage;
  // Depth 4 ends with the full dragon build, so the two stages beyond it keep the -1 of the reset.
  EXPECT_EQ(examine_stage_stamps[STAGE_DRAGON_AWARE_INFLUENCE], -1);
  EXPECT_EQ(examine_stage_stamps[STAGE_DRAGON_WEAKNESSES], -1);

  stage_marks marks{at("B3")};
  marks.plant();
  examine_position(4);
  EXPECT_TRUE(marks.worms_kept());
  EXPECT_TRUE(marks.influence_kept());
  EXPECT_TRUE(marks.dragons_kept());

  // The board does not change here; clearing the stamps alone must make the next call rebuild the
  // tables.
  reset_analysis_state();
  for (int stamp : examine_stage_stamps)
    EXPECT_EQ(stamp, -1);
  examine_position(4);
  EXPECT_FALSE(marks.worms_kept());
  EXPECT_FALSE(marks.influence_kept());
  EXPECT_FALSE(marks.dragons_kept());
  EXPECT_EQ(dragon[at("B3")].color, WHITE);
}

TEST(ExaminePosition, ChangedPositionRerunsTheStages) {
  setup_position(finished_5x5_diagram);
  examine_position(4);
  stage_marks marks{at("B3")};
  marks.plant();
  // No reset follows the move: the stamps of the earlier run must stop matching through the change
  // of position alone.
  play_game_move(at("E5"), WHITE);
  examine_position(4);
  EXPECT_FALSE(marks.worms_kept());
  EXPECT_FALSE(marks.dragons_kept());
}

// The dragons built for stage 3 serve a later stage 3, not stage 4.
TEST(ExaminePosition, DragonsWithoutOwlDoNotStandForTheFullBuild) {
  setup_position(finished_5x5_diagram);
  examine_position(3);
  EXPECT_EQ(examine_stage_stamps[STAGE_DRAGONS_WITHOUT_OWL], position_counter);
  EXPECT_EQ(examine_stage_stamps[STAGE_DRAGONS], -1);
  examine_position(4);
  EXPECT_EQ(examine_stage_stamps[STAGE_DRAGONS], position_counter);
}

TEST(ExaminePosition, FullAnalysisStampsEveryStage) {
  setup_position(finished_5x5_diagram);
  examine_position(99);
  for (int stamp : examine_stage_stamps)
    EXPECT_EQ(stamp, position_counter);
}

struct empty_board_case {
  int how_much;
  bool later_stages;
};

// On an empty board the worms are made and no dragon is built; values other
// than 2, 4 and 99 go on to the stages that follow the dragons.
TEST(ExaminePosition, EmptyBoardStopsAfterTheWorms) {
  const empty_board_case cases[] = {{2, false}, {4, false}, {99, false},
                                    {3, true},  {6, true},  {7, true}};
  for (const empty_board_case &c : cases) {
    SCOPED_TRACE(c.how_much);
    // Dragons of an earlier position must not be read afterwards.
    setup_position(finished_5x5_diagram);
    // Fills the dragon tables and count, so the zero expected below has to come from the run on
    // the empty board.
    examine_position(99);
    setup_position(empty_5x5);
    examine_position(c.how_much);
    EXPECT_EQ(examine_stage_stamps[STAGE_WORMS], position_counter);
    EXPECT_EQ(examine_stage_stamps[STAGE_INITIAL_INFLUENCE], -1);
    EXPECT_EQ(examine_stage_stamps[STAGE_DRAGONS_WITHOUT_OWL], -1);
    EXPECT_EQ(examine_stage_stamps[STAGE_DRAGONS], -1);
    // Compares two truth values, so it fails both when the stage is missing and when it runs for a
    // depth that should have stopped.
    EXPECT_EQ(examine_stage_stamps[STAGE_DRAGON_AWARE_INFLUENCE] == position_counter,
              c.later_stages);
    EXPECT_EQ(number_of_dragons, 0);
  }
}

TEST(ExaminePosition, QuietRunRestoresTheSwitches) {
  setup_position(finished_5x5_diagram);
  // Nonzero values, so a switch that the quiet run left cleared would show.
  verbose = 2;
  debug_flags = 0x4;
  print_flags = 0x100;
  variation_counter = 5;
  quiet_examine_position(4);
  EXPECT_EQ(verbose, 2);
  EXPECT_EQ(debug_flags, 0x4);
  EXPECT_EQ(print_flags, 0x100);
  EXPECT_EQ(variation_counter, 5);
  EXPECT_EQ(sgf_dumptree, nullptr);
  verbose = 0;
  debug_flags = 0;
  print_flags = 0;
  variation_counter = 0;
}

TEST(ExaminePosition, VerboseRestoredAfterEveryStop) {
  for (int how_much : {1, 2, 3, 4, 6, 7, 99}) {
    setup_position(finished_5x5_diagram);
    verbose = 1;
    // With verbose at 1 the analysis may write traces; they are captured and dropped to keep the
    // test output readable.
    testing::internal::CaptureStderr();
    examine_position(how_much);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(verbose, 1) << how_much;
  }
  verbose = 0;
}

struct result_case {
  float komi;
  const char *text;
};

// Without komi the walls give Black 10 points against White's 5.
TEST(PrintGameResult, WinnerAndMargin) {
  // White's total is 5 plus komi against Black's 10: 6.5 gives 11.5 and W+1.5, 5.0 gives a tie,
  // 0.5 gives 5.5 and B+4.5.
  const result_case cases[] = {
      {6.5f, "Result: W+1.5   "}, {5.0f, "Result: jigo   "}, {0.5f, "Result: B+4.5   "}};
  const float saved_komi = komi;
  for (const result_case &c : cases) {
    setup_position(finished_5x5_diagram);
    komi = c.komi;
    FILE *file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    print_game_result(0, file);
    // A stream that was written to must be repositioned before it can be read.
    std::rewind(file);
    char text[64] = {};
    // fgets keeps a newline it meets, so the exact comparison also covers the trailing spaces and
    // the lack of a line end.
    std::fgets(text, sizeof text, file);
    std::fclose(file);
    EXPECT_STREQ(text, c.text);
  }
  komi = saved_komi;
}

}  // namespace
