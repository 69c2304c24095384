#pragma once
// The reading limits of every reader, set together from the playing level, with
// the temporary shifts that readers use to look one level further or shorter.

// Main tactical depth: 3-liberty strings are not attacked beyond it.
extern int depth;
// From this depth the three- and four-liberty capture workers keep one candidate.
extern int branch_depth;
extern int backfill_depth;
extern int backfill2_depth;
extern int break_chain_depth;
extern int owl_distrust_depth;
extern int owl_branch_depth;
extern int owl_reading_depth;
extern int aa_depth;
extern int ko_depth;
extern int fourlib_depth;
extern int superstring_depth;
extern int owl_node_limit;
extern int semeai_branch_depth;
extern int semeai_branch_depth2;
extern int semeai_node_limit;
extern int connect_depth;
extern int connect_depth2;
extern int connection_node_limit;
extern int breakin_depth;
extern int breakin_node_limit;

// Sum of the shift steps in force since the last apply_level_settings.
extern int depth_offset;

// Indices into setting_overrides, one per setting that can be pinned.
enum setting_override_index {
  OVERRIDE_DEPTH,
  OVERRIDE_BACKFILL_DEPTH,
  OVERRIDE_BACKFILL2_DEPTH,
  OVERRIDE_BREAK_CHAIN_DEPTH,
  OVERRIDE_SUPERSTRING_DEPTH,
  OVERRIDE_BRANCH_DEPTH,
  OVERRIDE_FOURLIB_DEPTH,
  OVERRIDE_KO_DEPTH,
  OVERRIDE_AA_DEPTH,
  OVERRIDE_OWL_DISTRUST_DEPTH,
  OVERRIDE_OWL_BRANCH_DEPTH,
  OVERRIDE_OWL_READING_DEPTH,
  OVERRIDE_OWL_NODE_LIMIT,
  SETTING_OVERRIDE_COUNT
};
// A word other than -1 replaces its setting at every apply_level_settings.
extern int setting_overrides[SETTING_OVERRIDE_COUNT];

// Owl node budgets of levels 9 down to -1, indexed by 10 - level.
constexpr int OWL_NODE_LIMIT_LEVELS = 12;
extern const int owl_node_limit_by_level[OWL_NODE_LIMIT_LEVELS];

// Levels outside this range are read as its nearest end: beyond it a node
// limit would overflow an int, below it every limit is already at its floor.
constexpr int LOWEST_SETTINGS_LEVEL = -30;
constexpr int HIGHEST_SETTINGS_LEVEL = 44;

// Sets all 21 limits from level (clamped into the range above), applies the
// overrides and resets depth_offset to 0; with report non-zero prints the
// level used and the settings to standard error.
void apply_level_settings(int level, int report);
// Adds n to the nine tactical depths (depth, backfill, backfill2, break_chain,
// superstring, branch, fourlib, ko, breakin) and to depth_offset; node limits
// and the owl, semeai, combination and connection depths stay.
void shift_depth_values(int n);
// shift_depth_values(1); pair it with lower_depth_values.
void raise_depth_values();
// shift_depth_values(-1).
void lower_depth_values();
// Saves the eight tactical depths and installs the given ones in their place;
// depth_offset and breakin_depth are not touched.
void save_depth_values(int depth, int backfill, int backfill2, int break_chain, int superstring,
                       int branch, int fourlib, int ko);
// Puts back the eight depths that the last save_depth_values saved.
void restore_depth_values();
