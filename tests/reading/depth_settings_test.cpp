/*
 * Checks how a playing level is turned into the limits that bound reading, and how those limits
 * are shifted, saved, restored and overridden afterwards. The limits are globals, so a test
 * applies a level, copies all of them into a settings_row and compares that copy with hand-worked
 * numbers or with an earlier copy. State carries over from one test to the next: a level has to be
 * applied before its values are read, and overrides must be cleared again by the test that sets
 * them.
 */
#include "engine/reading/depth_settings.h"

#include <climits>
#include <string>

#include <gtest/gtest.h>

namespace {

// The 21 settings in report order.
struct settings_row {
  int level;
  // The position in this array is the only link between a value and its setting, so
  // current_settings, setting_names, expected_rows and the shifted mask must all keep the same
  // order.
  int values[21];
};

// Copies the globals as they stand at the call; lvl is only stored as a label and applies nothing,
// so apply_level_settings has to come first.
settings_row current_settings(int lvl) {
  return {lvl,
          {depth, branch_depth, backfill_depth, backfill2_depth, break_chain_depth,
           owl_distrust_depth, owl_branch_depth, owl_reading_depth, aa_depth, ko_depth,
           fourlib_depth, superstring_depth, owl_node_limit, semeai_branch_depth,
           semeai_branch_depth2, semeai_node_limit, connect_depth, connect_depth2,
           connection_node_limit, breakin_depth, breakin_node_limit}};
}

const char *const setting_names[21] = {
    "depth",           "branch_depth",         "backfill_depth",        "backfill2_depth",
    "break_chain_depth", "owl_distrust_depth", "owl_branch_depth",      "owl_reading_depth",
    "aa_depth",        "ko_depth",             "fourlib_depth",         "superstring_depth",
    "owl_node_limit",  "semeai_branch_depth",  "semeai_branch_depth2",  "semeai_node_limit",
    "connect_depth",   "connect_depth2",       "connection_node_limit", "breakin_depth",
    "breakin_node_limit"};

// Worked out from the level formulas by hand; levels 12, 10, 9, 8, 7, 5, 1
// and -1 are also the published reference rows.
const settings_row expected_rows[] = {
    {12, {18, 15, 14, 7, 9, 7, 9, 21, 8, 10, 9, 7, 2250, 13, 7, 1125, 68, 24, 4500, 18, 900}},
    {11, {17, 14, 13, 6, 8, 6, 8, 20, 7, 9, 8, 7, 1500, 12, 6, 750, 66, 22, 3000, 16, 600}},
    {10, {16, 13, 12, 5, 7, 6, 8, 20, 6, 8, 7, 7, 1000, 12, 6, 500, 64, 20, 2000, 14, 400}},
    {9, {16, 13, 12, 5, 7, 6, 8, 20, 6, 8, 7, 7, 1000, 12, 6, 500, 64, 20, 2000, 14, 400}},
    {8, {15, 12, 11, 4, 6, 5, 7, 19, 5, 7, 7, 7, 900, 11, 5, 333, 62, 18, 1333, 12, 266}},
    {7, {15, 12, 11, 4, 6, 5, 7, 19, 5, 7, 7, 0, 800, 11, 5, 333, 62, 18, 1333, 12, 266}},
    {6, {14, 11, 10, 3, 5, 4, 7, 19, 4, 6, 6, 0, 800, 11, 5, 222, 60, 16, 888, 10, 177}},
    {5, {13, 10, 9, 2, 4, 4, 6, 18, 3, 5, 5, 0, 650, 10, 4, 148, 58, 14, 592, 8, 118}},
    // d = -4: the special backfill2/break_chain pair.
    {4, {12, 9, 8, 1, 3, 3, 6, 18, 2, 4, 4, 0, 550, 10, 4, 98, 56, 12, 395, 6, 79}},
    {1, {9, 6, 5, 1, 2, 2, 4, 16, 0, 1, 1, 0, 200, 8, 2, 29, 50, 6, 117, 2, 23}},
    {0, {8, 5, 4, 1, 2, 1, 4, 16, 0, 1, 1, 0, 150, 8, 2, 19, 48, 4, 78, 2, 15}},
    {-1, {7, 4, 3, 1, 2, 1, 3, 15, 0, 1, 1, 0, 100, 7, 2, 13, 46, 2, 52, 2, 10}},
    // Below the owl budget table: its last entry; d <= -10 takes the floors.
    {-2, {6, 3, 2, 1, 2, 1, 3, 15, 0, 1, 1, 0, 100, 7, 2, 8, 44, 2, 34, 2, 6}},
};

TEST(DepthSettings, LevelTable) {
  for (const settings_row &row : expected_rows) {
    // Node limits are cut down to whole numbers: at level 8 the connection budget is 2000 / 1.5 =
    // 1333.3, expected as 1333.
    apply_level_settings(row.level, 0);
    const settings_row got = current_settings(row.level);
    for (int k = 0; k < 21; k++)
      EXPECT_EQ(got.values[k], row.values[k]) << "level " << row.level << " " << setting_names[k];
  }
}

TEST(DepthSettings, ReportText) {
  testing::internal::CaptureStderr();
  apply_level_settings(10, 1);
  const std::string text = testing::internal::GetCapturedStderr();
  EXPECT_EQ(text,
            "at level 10:\n\n"
            "depth: 16\nbranch_depth: 13\nbackfill_depth: 12\nbackfill2_depth: 5\n"
            "break_chain_depth: 7\nowl_distrust_depth: 6\nowl_branch_depth: 8\n"
            "owl_reading_depth: 20\naa_depth: 6\nko_depth: 8\nfourlib_depth: 7\n"
            "superstring_depth: 7\nowl_node_limit: 1000\nsemeai_branch_depth: 12\n"
            "semeai_branch_depth2: 6\nsemeai_node_limit: 500\nconnect_depth: 64\n"
            "connect_depth2: 20\nconnection_node_limit: 2000\nbreakin_depth: 14\n"
            "breakin_node_limit: 400\n\n");

  // The first capture has been closed by reading it, which is required before a new one can start.
  // With 0 as second argument the level is applied silently.
  testing::internal::CaptureStderr();
  apply_level_settings(10, 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// Levels from a settings file can be anything; the limits must stay sane.
TEST(DepthSettings, OutOfRangeLevelsAreClamped) {
  apply_level_settings(HIGHEST_SETTINGS_LEVEL, 0);
  const settings_row top = current_settings(HIGHEST_SETTINGS_LEVEL);
  for (int k = 0; k < 21; k++)
    EXPECT_GT(top.values[k], 0) << setting_names[k];
  // 2000 * 1.5^34, the largest budget, still inside an int (1.5^35 is not).
  EXPECT_EQ(connection_node_limit, 1941479474);

  // Without the clamp, one level above the top would multiply the connection budget by 1.5 again,
  // to about 2.9 billion, which no longer fits an int.
  for (const int lvl : {HIGHEST_SETTINGS_LEVEL + 1, 1000, INT_MAX}) {
    apply_level_settings(lvl, 0);
    const settings_row got = current_settings(lvl);
    for (int k = 0; k < 21; k++)
      EXPECT_EQ(got.values[k], top.values[k]) << "level " << lvl << " " << setting_names[k];
  }

  apply_level_settings(LOWEST_SETTINGS_LEVEL, 0);
  const settings_row bottom = current_settings(LOWEST_SETTINGS_LEVEL);
  // From -23 down every setting has reached its floor. The last to get there is connect_depth: it
  // is 44 at level -2 and loses 2 a level, so 21 levels lower it is 2. At -5 it is still above
  // that, hence only the sign is checked there.
  for (const int lvl : {-5, -23, LOWEST_SETTINGS_LEVEL - 1, INT_MIN}) {
    apply_level_settings(lvl, 0);
    const settings_row got = current_settings(lvl);
    for (int k = 0; k < 21; k++) {
      // Zero is allowed here, unlike at the top level, because superstring_depth is already 0 from
      // level 7 down.
      EXPECT_GE(got.values[k], 0) << "level " << lvl << " " << setting_names[k];
      if (lvl <= -23) {
        EXPECT_EQ(got.values[k], bottom.values[k]) << "level " << lvl << " " << setting_names[k];
      }
    }
    EXPECT_EQ(owl_node_limit, 100) << "level " << lvl;
  }
  // The floors of the lowest levels.
  EXPECT_EQ(depth, 6);
  // These read what the last pass of the loop left behind, the settings for INT_MIN.
  EXPECT_EQ(owl_reading_depth, 5);
  EXPECT_EQ(connect_depth, 2);
  EXPECT_EQ(semeai_branch_depth, 2);
}

TEST(DepthSettings, ShiftsMoveTheTacticalDepthsOnly) {
  apply_level_settings(10, 0);
  const settings_row before = current_settings(10);

  raise_depth_values();
  EXPECT_EQ(depth_offset, 1);
  const settings_row raised = current_settings(10);
  // Shifted: depth, branch, backfill, backfill2, break_chain, ko, fourlib,
  // superstring, breakin.
  const bool shifted[21] = {1, 1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0};
  // Unshifted entries are compared too, so a shift that also moved a node limit or an owl depth
  // would fail here.
  for (int k = 0; k < 21; k++)
    EXPECT_EQ(raised.values[k], before.values[k] + (shifted[k] ? 1 : 0)) << setting_names[k];

  lower_depth_values();
  EXPECT_EQ(depth_offset, 0);
  const settings_row back = current_settings(10);
  for (int k = 0; k < 21; k++)
    EXPECT_EQ(back.values[k], before.values[k]) << setting_names[k];

  shift_depth_values(-3);
  EXPECT_EQ(depth, 13);
  EXPECT_EQ(depth_offset, -3);
  // Applying a level sets the depths afresh and zeroes the offset, so depth returns from 13 to 16
  // without a matching shift up.
  apply_level_settings(10, 0);
  EXPECT_EQ(depth_offset, 0);
  EXPECT_EQ(depth, 16);
}

TEST(DepthSettings, SaveAndRestoreSwapEightDepths) {
  apply_level_settings(10, 0);
  // Raising first makes the saved depths differ from those of level 10, so a restore that merely
  // reapplied the level would give depth 16 instead of 17.
  raise_depth_values();
  save_depth_values(1, 2, 3, 4, 5, 6, 7, 8);
  EXPECT_EQ(depth, 1);
  EXPECT_EQ(backfill_depth, 2);
  EXPECT_EQ(backfill2_depth, 3);
  EXPECT_EQ(break_chain_depth, 4);
  EXPECT_EQ(superstring_depth, 5);
  EXPECT_EQ(branch_depth, 6);
  EXPECT_EQ(fourlib_depth, 7);
  EXPECT_EQ(ko_depth, 8);
  // breakin_depth is shifted with the others but is not among the eight swapped, so it keeps its
  // raised 14 + 1.
  EXPECT_EQ(breakin_depth, 15);
  EXPECT_EQ(depth_offset, 1);
  restore_depth_values();
  EXPECT_EQ(depth, 17);
  EXPECT_EQ(backfill_depth, 13);
  EXPECT_EQ(backfill2_depth, 6);
  EXPECT_EQ(break_chain_depth, 8);
  EXPECT_EQ(superstring_depth, 8);
  EXPECT_EQ(branch_depth, 14);
  EXPECT_EQ(fourlib_depth, 8);
  EXPECT_EQ(ko_depth, 9);
  EXPECT_EQ(depth_offset, 1);
  apply_level_settings(10, 0);
}

TEST(DepthSettings, OverridesPinTheirSettings) {
  setting_overrides[OVERRIDE_DEPTH] = 30;
  setting_overrides[OVERRIDE_OWL_NODE_LIMIT] = 12345;
  apply_level_settings(5, 0);
  EXPECT_EQ(depth, 30);
  EXPECT_EQ(owl_node_limit, 12345);
  // A setting without an override still follows the level: 10 is the level 5 value.
  EXPECT_EQ(branch_depth, 10);
  // -1 marks a setting as not overridden. The array outlives the test, so leaving 30 or 12345 in
  // it would pin those settings for later tests as well.
  setting_overrides[OVERRIDE_DEPTH] = -1;
  setting_overrides[OVERRIDE_OWL_NODE_LIMIT] = -1;
  apply_level_settings(5, 0);
  EXPECT_EQ(depth, 13);
  EXPECT_EQ(owl_node_limit, 650);
}

}  // namespace
