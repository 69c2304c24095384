/*
 * Sets up board diagrams, marks a set of goal points and checks whether a string can get into them
 * (break_in) or be kept out (block_off). Later tests turn such a goal into an influence record
 * with fill_record and check how break_in_territories erases lost territory, fills found_break_ins
 * and leads to move reasons. The position has to be set up first, since point names depend on the
 * board size, and a position_guard taken after that shows whether the reading left the position as
 * it was. Level, debug flags, depth limit, record and break-in list are globals that outlive a
 * test, so tests reset what they rely on.
 */
#include "engine/reading/breakin.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/analysis/influence.h"
#include "engine/board/options.h"
#include "engine/genmove/move_reasons.h"
#include "engine/reading/connection_moves.h"
#include "engine/reading/depth_settings.h"
#include "engine/reading/readconnect.h"
#include "tests/analysis/worm_fixture.h"
#include "tests/support/position_guard.h"

namespace {

// A White side territory on the first two lines, open to the right, where a
// Black stone waits at H2.
const std::vector<const char *> open_side = {". . . . . . . . .",  //
                                             ". . . . . . . . .",  //
                                             ". . . . . . . . .",  //
                                             ". . . . . . . . .",  //
                                             ". . . . . . . . .",  //
                                             ". . . . . . . . .",  //
                                             "O O O O O O . . .",  //
                                             ". . . . . . . X .",  //
                                             ". . . . . . . . ."};

// Both corners are inclusive and row 0 is the top line, so (7, 0, 8, 5) on a 9x9 board marks 2 x 6
// = 12 points. It only adds marks; clearing the table is left to the caller.
void mark_rect(char goal[], int row1, int col1, int row2, int col2) {
  for (int i = row1; i <= row2; i++)
    for (int j = col1; j <= col2; j++)
      goal[pos_of(i, j)] = 1;
}

// The territory below White's wall: A1 to F2.
void side_goal(char goal[]) {
  // Clears the whole table, not just the board, because callers pass an uninitialized array.
  std::memset(goal, 0, POINT_TABLE_SIZE);
  mark_rect(goal, 7, 0, 8, 5);
}

class BreakIn : public testing::Test {
 protected:
  // break_in_territories does nothing below level 10, so every test starts at that level.
  void SetUp() override { level = 10; }
  // Runs even when a failed ASSERT leaves a test early, so a lowered level or a trace flag cannot
  // leak into the next test.
  void TearDown() override {
    level = 10;
    debug_flags = 0;
  }
};

TEST_F(BreakIn, CapturableStringIsBlockedOffByTheCapture) {
  // Black C4 is in atari: White takes it at D4 and the goal is safe.
  setup_worm_position({". . . . . . .",  //
                       ". . . . . . .",  //
                       ". . O . . . .",  //
                       ". O X . . . .",  //
                       ". . O . . . .",  //
                       ". . . . . . .",  //
                       ". . . . . . ."});
  char goal[POINT_TABLE_SIZE] = {0};
  // E1 to G3, away from the Black string, so the expected move comes from the capture and not from
  // a move inside the goal.
  mark_rect(goal, 4, 4, 6, 6);
  position_guard guard;
  int move = 0;
  EXPECT_EQ(block_off(at("C4"), goal, &move), WIN);
  EXPECT_EQ(move, at("D4"));
  EXPECT_TRUE(guard.unchanged());
}

TEST_F(BreakIn, StringInsideTheGoalBreaksIn) {
  setup_worm_position(open_side);
  char goal[POINT_TABLE_SIZE];
  side_goal(goal);
  position_guard guard;
  // The string's own point becomes part of the goal, so Black has arrived before any move is
  // played. The null move pointer shows that the result can be asked for alone.
  goal[at("H2")] = 1;
  EXPECT_NE(break_in(at("H2"), goal, nullptr), 0);
  EXPECT_TRUE(guard.unchanged());
}

TEST_F(BreakIn, SecondCallOnAnUnchangedAreaComesFromTheCache) {
  setup_worm_position(open_side);
  char goal[POINT_TABLE_SIZE];
  side_goal(goal);
  position_guard guard;
  // The two move variables start at different values, 0 and -1. The later comparison can therefore
  // pass only if the cached answer writes its move as well as its result.
  int first_move = 0;
  const int first = break_in(at("H2"), goal, &first_move);
  EXPECT_NE(first, 0) << "the open end lets Black in";
  EXPECT_GT(connection_nodes, 0);
  // connection_nodes counts for the latest call and drops to 0 on a cache hit, while the total and
  // the tactical count run on and must stand still. Both are saved before the second call for that
  // reason.
  const int nodes_total = connection_nodes_total;
  const int tactical = tactical_node_count();
  int second_move = -1;
  EXPECT_EQ(break_in(at("H2"), goal, &second_move), first);
  EXPECT_EQ(second_move, first_move);
  EXPECT_EQ(connection_nodes, 0);
  EXPECT_EQ(connection_nodes_total, nodes_total);
  EXPECT_EQ(tactical_node_count(), tactical);
  EXPECT_TRUE(guard.unchanged());
}

TEST_F(BreakIn, MoveCutoffShrinksNearTheDepthLimit) {
  setup_worm_position(open_side);
  // TearDown does not restore breakin_depth, so the test does. The loop uses EXPECT rather than
  // ASSERT, which lets a failing case still reach the restore.
  const int saved = breakin_depth;
  const struct {
    int levels_left;
    // From five levels left downwards the expected values follow 1.101 + 0.15 per level: 5 gives
    // 1.851, 1 gives 1.251 and 0 gives 1.101. With six left the cutoff jumps to 100.
    float cutoff;
  } cases[] = {{6, 100.0f}, {5, 1.851f}, {1, 1.251f}, {0, 1.101f}};
  for (const auto &c : cases) {
    breakin_depth = stackp + c.levels_left;
    EXPECT_FLOAT_EQ(break_in_move_cutoff(), c.cutoff) << c.levels_left;
  }
  breakin_depth = saved;
}

// With no candidate moves the readers answer from the total distance alone:
// a string already in the goal is in (below 0.89), one sealed off by a wall
// across the board is blocked (1.0 or more, and passing does not help it).
TEST_F(BreakIn, NoCandidatesAnswerFromTheDistance) {
  const std::vector<const char *> sealed = {". . . . X . . . .",  //
                                            ". . . . . . . . .",  //
                                            ". . . . . . . . .",  //
                                            "O O O O O O O O O",  //
                                            ". . . . . . . . .",  //
                                            ". . . . . . . . .",  //
                                            ". . . . . . . . .",  //
                                            ". . . . . . . . .",  //
                                            ". . . . . . . . ."};
  const struct {
    const char *label;
    const std::vector<const char *> *rows;
    const char *str;
    bool str_in_goal;
    int break_result;
    int block_result;
  } cases[] = {
      {"in the goal", &open_side, "H2", true, WIN, 0},
      {"behind a wall", &sealed, "E9", false, 0, WIN},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.label);
    setup_worm_position(*c.rows);
    char goal[POINT_TABLE_SIZE];
    side_goal(goal);
    if (c.str_in_goal)
      goal[at(c.str)] = 1;
    position_guard guard;
    int moves[MAX_CONNECTION_CANDIDATES];
    float total;
    // Having no candidates for either colour is the precondition of this test. With a candidate
    // the readers could search, and the results below would not come from the distance.
    ASSERT_EQ(break_in_move_candidates(at(c.str), goal, BLACK, moves, &total), 0);
    ASSERT_EQ(break_in_move_candidates(at(c.str), goal, WHITE, moves, &total), 0);
    EXPECT_EQ(total < 0.89f, c.str_in_goal) << total;
    // Starts at -1 so that the expected 0 proves the reader wrote it: even a WIN names no move
    // here, as nothing needs to be played.
    int move = -1;
    EXPECT_EQ(break_in(at(c.str), goal, &move), c.break_result);
    EXPECT_EQ(move, 0);
    move = -1;
    EXPECT_EQ(block_off(at(c.str), goal, &move), c.block_result);
    EXPECT_EQ(move, 0);
    EXPECT_TRUE(guard.unchanged());
  }
}

TEST_F(BreakIn, BlockerMayCaptureABreakingStringInTheGoal) {
  // Black C3 already stands in the goal but is in atari: White's candidates
  // include the capture at C4.
  setup_worm_position({". . . . . . . . .",  //
                       ". . . . . . . . .",  //
                       ". . . . . . . . .",  //
                       ". . . . . . . . .",  //
                       ". . X . . . . . .",  //
                       ". . . . . . . . .",  //
                       ". O X O . . . . .",  //
                       ". . O . . . . . .",  //
                       ". . . . . . . . ."});
  char goal[POINT_TABLE_SIZE] = {0};
  mark_rect(goal, 6, 0, 8, 8);
  // Takes White's own stones out of the goal, which leaves C3 as the only stone on a goal point.
  goal[at("B3")] = goal[at("D3")] = goal[at("C2")] = 0;
  position_guard guard;
  int moves[MAX_CONNECTION_CANDIDATES];
  float total;
  // The reading starts from C5, outside the goal; C3 comes in only as a string already standing
  // there. C4, its last liberty, lies outside the goal too.
  const int n = break_in_move_candidates(at("C5"), goal, WHITE, moves, &total);
  bool listed = false;
  for (int k = 0; k < n; k++)
    listed = listed || moves[k] == at("C4");
  EXPECT_TRUE(listed);
  EXPECT_EQ(breakin_goal_marks[at("C3")], 1) << "the secondary target's stones";
  EXPECT_TRUE(guard.unchanged());
}

// Influence records filled by hand: one White region of the given points,
// every stone a source.
void fill_record(influence_record *q, const char region[]) {
  // Regions are numbered from 1, so the zeros left here mean that a point belongs to no region.
  std::memset(q, 0, sizeof *q);
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (!ON_BOARD1(pos))
      continue;
    if (region[pos]) {
      q->territory_segmentation[pos] = 1;
      q->territory_value[pos] = 1.0f;
      // Counts every point of the region, stones included, so it can exceed the number of
      // non-owner points.
      q->region_size[1]++;
    }
    if (IS_STONE(board[pos])) {
      q->safe_stone_marks[pos] = 1;
      (board[pos] == WHITE ? q->white_strength : q->black_strength)[pos] = 100.0f;
    }
  }
  q->region_type[1] = 0;  // White's
  q->region_count = 1;
  q->is_territorial = 1;
}

// Shared by the tests below. break_in_territories erases values in it, so each test refills it
// before its first call.
influence_record record;

TEST_F(BreakIn, IntruderToMoveBreaksIntoTheOpenEnd) {
  setup_worm_position(open_side);
  char goal[POINT_TABLE_SIZE];
  side_goal(goal);
  fill_record(&record, goal);
  reset_found_break_ins();
  position_guard guard;
  break_in_territories(BLACK, &record, 1);
  EXPECT_TRUE(guard.unchanged());
  // An ASSERT, because the checks below read entry 0.
  ASSERT_EQ(num_break_ins, 1);
  EXPECT_EQ(found_break_ins[0].str, at("H2"));
  EXPECT_TRUE(ON_BOARD1(found_break_ins[0].move));
  // The open end is lost; the corner behind the wall stays White's.
  EXPECT_EQ(record.territory_value[at("F2")], 0.0f);
  EXPECT_EQ(record.territory_value[at("F1")], 0.0f);
  EXPECT_EQ(record.territory_value[at("A1")], 1.0f);
  reset_move_reasons();
  add_break_in_move_reasons(BLACK);
  EXPECT_EQ(has_move_reason(found_break_ins[0].move, REASON_EXPAND_TERRITORY, 0), 1);
  // Without this second reset Black's reason would still be listed and the check for White would
  // fail.
  reset_move_reasons();
  add_break_in_move_reasons(WHITE);
  EXPECT_EQ(has_move_reason(found_break_ins[0].move, REASON_EXPAND_TERRITORY, 0), 0);
}

// White's wall across the whole 19x19 board closes the four bottom lines, the
// region being their left half; Black's stones above cannot get in. The gap
// scan for the intruder looks at the empty points outside the region, those
// of the bottom line too, below which no table entry lies.
TEST_F(BreakIn, ClosedBottomOfTheFullBoardIsNotBrokenInto) {
  setup_worm_position({". . . . . . . . . . . . . . . . . . .",
                       ". . . . . . . . . . . . . . . . . . .",
                       ". . . . . . . . . . . . . . . . . . .",
                       ". . . . . . . . . . . . . . . . . . .",
                       ". . . . . . . . . . . . . . . . . . .",
                       ". . . . . . . . . . . . . . . . . . .",
                       ". . . . . . . . . . . . . . . . . . .",
                       ". . . . . . . . . . . . . . . . . . .",
                       ". . . . . . . . . . . . . . . . . . .",
                       ". . . . . . . . . . . . . . . . . . .",
                       ". . . . . . . . . . . . . . . . . . .",
                       ". X . . X . . X . . X . . X . . X . .",
                       ". . . . . . . . . . . . . . . . . . .",
                       ". . . . . . . . . . . . . . . . . . .",
                       "O O O O O O O O O O O O O O O O O O O",
                       ". . . . . . . . . . . . . . . . . . .",
                       ". . . . . . . . . . . . . . . . . . .",
                       ". . . . . . . . . . . . . . . . . . .",
                       ". . . . . . . . . . . . . . . . . . ."});
  char goal[POINT_TABLE_SIZE] = {0};
  // 4 x 9 = 36 empty points, well above the minimum of 10, so the region is not passed over for
  // its size.
  mark_rect(goal, 15, 0, 18, 8);
  fill_record(&record, goal);
  reset_found_break_ins();
  position_guard guard;
  break_in_territories(BLACK, &record, 1);
  EXPECT_TRUE(guard.unchanged());
  EXPECT_EQ(num_break_ins, 0);
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
    if (ON_BOARD1(pos) && goal[pos]) {
      EXPECT_EQ(record.territory_value[pos], 1.0f) << pos;
    }
}

TEST_F(BreakIn, OwnerToMoveWithAWorkingBlockKeepsItAll) {
  setup_worm_position(open_side);
  char goal[POINT_TABLE_SIZE];
  side_goal(goal);
  fill_record(&record, goal);
  reset_found_break_ins();
  // The colour is the side to move, not the intruder. On this same diagram Black to move gets in,
  // so an untouched record here shows the effect of White's first move.
  break_in_territories(WHITE, &record, 1);
  EXPECT_EQ(num_break_ins, 0);
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
    if (ON_BOARD1(pos) && goal[pos]) {
      EXPECT_EQ(record.territory_value[pos], 1.0f) << pos;
    }
}

TEST_F(BreakIn, NothingBelowLevelTenAndNoMoreThanFiftyRecorded) {
  setup_worm_position(open_side);
  char goal[POINT_TABLE_SIZE];
  side_goal(goal);
  fill_record(&record, goal);
  reset_found_break_ins();
  level = 9;
  break_in_territories(BLACK, &record, 1);
  EXPECT_EQ(num_break_ins, 0);
  // The skipped call left the record as it was, which is why the second call can use it without a
  // refill.
  EXPECT_EQ(record.territory_value[at("F2")], 1.0f);
  level = 10;
  num_break_ins = MAX_BREAK_INS;
  // A marker in the last slot, naming points unrelated to this position. If a full list overwrote
  // its last entry, H2 would show up there.
  found_break_ins[MAX_BREAK_INS - 1] = break_in_entry{at("A9"), at("B9")};
  break_in_territories(BLACK, &record, 1);
  EXPECT_EQ(num_break_ins, MAX_BREAK_INS);
  EXPECT_EQ(found_break_ins[MAX_BREAK_INS - 1].str, at("A9"));
  EXPECT_EQ(record.territory_value[at("F2")], 0.0f) << "territory is still erased";
}

// A region is read only when at least 10 of its points are no owner stones.
TEST_F(BreakIn, SmallRegionsAreSkipped) {
  setup_worm_position(open_side);
  const struct {
    int extra_points;
    bool examined;
  } cases[] = {{0, false}, {1, true}};
  for (const auto &c : cases) {
    // D1 to F2 (6 empty points) under White's D3 to F3 (owner stones, not
    // counted), C1, C2 and Black's H2 make 9 non-owner points; B1 the tenth.
    char region[POINT_TABLE_SIZE] = {0};
    // D1 to F3 is 9 points, 3 of them White stones. With C1, C2 and H2 region_size is already 12
    // in the first case, so a limit applied to that count would not skip it.
    mark_rect(region, 6, 3, 8, 5);
    region[at("C1")] = 1;
    region[at("C2")] = 1;
    region[at("H2")] = 1;
    if (c.extra_points)
      region[at("B1")] = 1;
    fill_record(&record, region);
    // The trace tells a skipped region from one that was read without success, since both could
    // leave the record unchanged. The flag is on only around the call.
    debug_flags = 0x2000;
    testing::internal::CaptureStderr();
    break_in_territories(BLACK, &record, 0);
    const std::string trace = testing::internal::GetCapturedStderr();
    debug_flags = 0;
    EXPECT_EQ(trace.find("Trying to break") != std::string::npos, c.examined) << trace;
  }
}

}  // namespace

