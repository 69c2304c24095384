/*
 * Turns one playing level into the global depth limits and node budgets that the searches read.
 * apply_level_settings clamps the level, maps it to an offset d, derives the values from d or the
 * level, and lets the overrides replace some of them last. Afterwards the depths can be shifted
 * together by one or more, with depth_offset keeping the sum, or eight of them can be swapped out
 * and put back. The swap has a single store, so a save must be restored before the next save.
 */
#include "engine/reading/depth_settings.h"

#include <cmath>
#include <cstdio>

// These globals are all zero until apply_level_settings has run.
int depth;
int branch_depth;
int backfill_depth;
int backfill2_depth;
int break_chain_depth;
int owl_distrust_depth;
int owl_branch_depth;
int owl_reading_depth;
int aa_depth;
int ko_depth;
int fourlib_depth;
int superstring_depth;
int owl_node_limit;
int semeai_branch_depth;
int semeai_branch_depth2;
int semeai_node_limit;
int connect_depth;
int connect_depth2;
int connection_node_limit;
int breakin_depth;
int breakin_node_limit;

// Net sum of the shifts since the level was last applied; saving and restoring depths leaves it
// alone.
int depth_offset = 0;

// -1 means not overridden, so 0 is a usable override. The entries follow the order of
// override_targets.
int setting_overrides[SETTING_OVERRIDE_COUNT] = {-1, -1, -1, -1, -1, -1, -1,
                                                 -1, -1, -1, -1, -1, -1};

// Indexed by 10 - level: level 9 reads 500 and level 5 reads 325.
const int owl_node_limit_by_level[OWL_NODE_LIMIT_LEVELS] = {500, 500, 450, 400, 400, 325,
                                                            275, 200, 150, 100, 75,  50};

namespace {
// The eight depths that save_depth_values swaps, in its argument order.
constexpr int SAVED_DEPTH_COUNT = 8;
int saved_depth_values[SAVED_DEPTH_COUNT];
// The order must match the parameters of save_depth_values, where superstring comes before branch;
// a mismatch would swap limits silently.
int *const saved_depth_targets[SAVED_DEPTH_COUNT] = {
    &depth,         &backfill_depth, &backfill2_depth, &break_chain_depth,
    &superstring_depth, &branch_depth, &fourlib_depth, &ko_depth};

// Halving that rounds towards minus infinity.
int half_down(int x) {
  // The shift differs from division for odd negative numbers: -3 gives -2, while -3 / 2 gives -1.
  return x >> 1;
}

// base * 1.5^d, truncated towards zero.
int scaled_node_limit(int base, int d) {
  // A negative d shrinks the budget: base 500 gives 333 at d = -1 and 1125 at d = 2.
  return static_cast<int>(base * std::pow(1.5, d));
}

// Only these thirteen settings can be overridden; the semeai, connection and break-in values
// always follow the level.
int *const override_targets[SETTING_OVERRIDE_COUNT] = {
    &depth,         &backfill_depth,     &backfill2_depth,    &break_chain_depth,
    &superstring_depth, &branch_depth,   &fourlib_depth,      &ko_depth,
    &aa_depth,      &owl_distrust_depth, &owl_branch_depth,   &owl_reading_depth,
    &owl_node_limit};
}  // namespace

void apply_level_settings(int requested_level, int report) {
  int lvl = requested_level;
  if (lvl < LOWEST_SETTINGS_LEVEL)
    lvl = LOWEST_SETTINGS_LEVEL;
  if (lvl > HIGHEST_SETTINGS_LEVEL)
    lvl = HIGHEST_SETTINGS_LEVEL;

  // Neighbouring levels share offsets: 10 and 9 both give 0, 8 and 7 both give -1, and 6 gives -2.
  int d;
  if (lvl >= 10)
    d = lvl - 10;
  else if (lvl == 9)
    d = 0;
  else if (lvl == 8)
    d = -1;
  else
    d = lvl - 8;

  // The floor continues the formulas by one last step: d = -9 gives 7, 4 and 3, and everything
  // below stays at 6, 3 and 2.
  if (d <= -10) {
    depth = 6;
    branch_depth = 3;
    backfill_depth = 2;
  } else {
    depth = d + 16;
    branch_depth = d + 13;
    backfill_depth = d + 12;
  }

  if (d <= -10) {
    backfill2_depth = 1;
    break_chain_depth = 2;
  } else if (d > -4) {
    backfill2_depth = d + 5;
    break_chain_depth = d + 7;
  } else if (d == -4) {
    backfill2_depth = 1;
    break_chain_depth = 3;
  } else {
    backfill2_depth = 1;
    break_chain_depth = 2;
  }

  // Levels 8 and 7 both arrive at 5 here, and level 6 gets half_down(9) = 4.
  if (lvl <= 7)
    owl_distrust_depth = d > -8 ? half_down(d + 11) : 1;
  else
    owl_distrust_depth = d > -9 ? half_down(d + 12) : 1;
  owl_branch_depth = d > -11 ? half_down(d + 16) : 2;
  owl_reading_depth = d > -29 ? half_down(d + 40) : 5;

  // At level 10 these formulas give 6, 8, 7 and a budget of 1000, the same as the fixed values for
  // level 9, so play settings first grow at level 11.
  if (lvl >= 10) {
    aa_depth = lvl - 4;
    ko_depth = lvl - 2;
    fourlib_depth = lvl - 3;
    superstring_depth = 7;
    owl_node_limit = scaled_node_limit(1000, d);
  } else {
    if (lvl == 9) {
      aa_depth = 6;
      ko_depth = 8;
      fourlib_depth = 7;
    } else if (lvl >= 7) {
      aa_depth = 5;
      ko_depth = 7;
      fourlib_depth = 7;
    } else {
      aa_depth = lvl > 2 ? lvl - 2 : 0;
      ko_depth = lvl >= 1 ? lvl : 1;
      fourlib_depth = ko_depth;
    }
    superstring_depth = lvl >= 8 ? 7 : 0;
    // The table stops at level -1; lower levels share its last budget.
    int index = 10 - lvl;
    if (index >= OWL_NODE_LIMIT_LEVELS)
      index = OWL_NODE_LIMIT_LEVELS - 1;
    // Multiplying before dividing keeps the integer result exact: 325 becomes 650.
    owl_node_limit = owl_node_limit_by_level[index] * 1000 / 500;
    if (owl_node_limit < 20)
      owl_node_limit = 20;
  }

  semeai_branch_depth = d > -19 ? half_down(d + 24) : 2;
  semeai_branch_depth2 = d > -7 ? half_down(d + 12) : 2;
  semeai_node_limit = scaled_node_limit(500, d);

  // Connection and break-in depths move by two for each step of d: 64, 20 and 14 at d = 0, then
  // 62, 18 and 12 at d = -1.
  const int e = 2 * d;
  connect_depth = e > -62 ? e + 64 : 2;
  connect_depth2 = e > -18 ? e + 20 : 2;
  breakin_depth = e > -12 ? e + 14 : 2;
  connection_node_limit = scaled_node_limit(2000, d);
  breakin_node_limit = scaled_node_limit(400, d);

  // Must stay after all the formulas, or a computed value would overwrite the override.
  for (int k = 0; k < SETTING_OVERRIDE_COUNT; k++)
    if (setting_overrides[k] != -1)
      *override_targets[k] = setting_overrides[k];

  depth_offset = 0;

  if (report)
    std::fprintf(stderr,
                 "at level %d:\n\n"
                 "depth: %d\nbranch_depth: %d\nbackfill_depth: %d\nbackfill2_depth: %d\n"
                 "break_chain_depth: %d\nowl_distrust_depth: %d\nowl_branch_depth: %d\n"
                 "owl_reading_depth: %d\naa_depth: %d\nko_depth: %d\nfourlib_depth: %d\n"
                 "superstring_depth: %d\nowl_node_limit: %d\nsemeai_branch_depth: %d\n"
                 "semeai_branch_depth2: %d\nsemeai_node_limit: %d\nconnect_depth: %d\n"
                 "connect_depth2: %d\nconnection_node_limit: %d\nbreakin_depth: %d\n"
                 "breakin_node_limit: %d\n\n",
                 lvl, depth, branch_depth, backfill_depth, backfill2_depth,
                 break_chain_depth, owl_distrust_depth, owl_branch_depth, owl_reading_depth,
                 aa_depth, ko_depth, fourlib_depth, superstring_depth, owl_node_limit,
                 semeai_branch_depth, semeai_branch_depth2, semeai_node_limit, connect_depth,
                 connect_depth2, connection_node_limit, breakin_depth, breakin_node_limit);
}

// breakin_depth moves along but is not among the eight saved depths, so only an opposite shift
// brings it back.
void shift_depth_values(int n) {
  depth += n;
  backfill_depth += n;
  backfill2_depth += n;
  break_chain_depth += n;
  superstring_depth += n;
  branch_depth += n;
  fourlib_depth += n;
  ko_depth += n;
  breakin_depth += n;
  depth_offset += n;
}

void raise_depth_values() {
  shift_depth_values(1);
}

void lower_depth_values() {
  shift_depth_values(-1);
}

void save_depth_values(int new_depth, int backfill, int backfill2, int break_chain,
                       int superstring, int branch, int fourlib, int ko) {
  const int values[SAVED_DEPTH_COUNT] = {new_depth, backfill, backfill2, break_chain,
                         superstring, branch, fourlib, ko};
  for (int k = 0; k < SAVED_DEPTH_COUNT; k++) {
    // The old value is stored before the new one replaces it.
    saved_depth_values[k] = *saved_depth_targets[k];
    *saved_depth_targets[k] = values[k];
  }
}

// The store is not cleared, so a second restore writes the same values again.
void restore_depth_values() {
  for (int k = 0; k < SAVED_DEPTH_COUNT; k++)
    *saved_depth_targets[k] = saved_depth_values[k];
}
