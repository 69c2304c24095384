// Records of the generated pattern databases: patterns and their points, the
// database handle, the runtime automaton, value lists, the corner variation tree
// and the whole-board opening tables, and the function shapes that join them.
#pragma once

#include <cstdint>

// Point kinds: the index of the point's character in ".XOxo,a!".
enum pattern_point_kind {
  ATT_dot = 0,
  ATT_X = 1,
  ATT_O = 2,
  ATT_x = 3,
  ATT_o = 4,
  ATT_comma = 5,
  ATT_a = 6,
  ATT_not = 7
};

// Class bits that the matcher itself interprets.
constexpr unsigned CLASS_OWN_NOT_DEAD = 0x1;
constexpr unsigned CLASS_OWN_NOT_ALIVE = 0x2;
constexpr unsigned CLASS_OTHER_NOT_DEAD = 0x4;
constexpr unsigned CLASS_OTHER_NOT_ALIVE = 0x8;
constexpr unsigned CLASS_OWN_OUTSIDE_GOAL = 0x80;

// Offset index of the anchor: (0 + 18) * 37 + (0 + 18).
constexpr int ANCHOR_OFFSET_INDEX = 684;

// Offset index of the point i rows down and j columns right of the reference point.
constexpr int offset_index_of(int i, int j) { return (j + 18) * 37 + (i + 18); }

struct pattern_point {
  int offset_index;
  int att;
};

// Value list entry kinds.
enum pattern_value_kind {
  PV_MIN_MOVE = 0,
  PV_MAX_MOVE = 1,
  PV_MIN_TERRITORY = 2,
  PV_MAX_TERRITORY = 3,
  PV_SHAPE = 4,
  PV_FOLLOWUP = 5,
  PV_REVERSE_FOLLOWUP = 6,
  PV_TARGET_STRING = 7,
  PV_TARGET_REGION = 8,
  PV_TARGET_EMPTY = 9,
  PV_END = 10
};

// A float for kinds 0 to 6, an offset index relative to the move for 7 to 9.
union pattern_value_amount {
  float value;
  int offset_index;
};

struct pattern_value_entry {
  int kind;
  pattern_value_amount amount;
};

struct pattern;

// Generated test of one pattern: action 0 is the constraint (0 rejects), others the action.
typedef int pattern_test(int transformation, int move, int color, int action);
// Hand-written check in a pattern's helper slot; 0 rejects.
typedef int pattern_helper(pattern *pattern, int transformation, int move, int color);
// Called once per accepted match.
typedef void pattern_callback(int anchor, int color, pattern *pattern, int transformation,
                              void *data);

struct pattern {
  pattern_point *patn;
  int patn_count;
  int symmetry_count;  // 8, 4 or 2: transformations 0..n-1; 5: transformations 2..5
  const char *name;
  int row_min;
  int col_min;
  int row_max;
  int col_max;
  int box_height;
  int box_width;
  int edge_mask;  // 1 row_min side, 2 row_max side, 4 col_max side, 8 col_min side
  int move_index;
  uint32_t window_mask[8];
  uint32_t window_value[8];
  unsigned class_bits;
  float base_value;
  pattern_value_entry *value_list;
  int test_flags;  // bit 0 constraint, bit 1 action
  pattern_helper *helper;
  pattern_test *test;
  int anchor_code;  // 0 own stone at the anchor, 3 opponent stone
  float aux_value;
};

// One automaton state: head of its pattern list and forward distances per input.
struct state_rt_t {
  uint16_t att;
  uint16_t next[4];
};

// One entry of an automaton's pattern lists; val is read as a signed 16-bit number.
struct attrib_rt_t {
  uint16_t val;
  uint16_t next;
};

// Candidates one anchor may collect over its eight walks, separators not counted.
constexpr int DFA_MAX_MATCHED = 192;

struct dfa_rt_t {
  char name[80];
  const state_rt_t *states;
  const attrib_rt_t *indexes;
};

struct pattern_database {
  int fitted_size;  // board size the edge boxes were last widened for; -1 in the data
  int anchor_in_goal;
  pattern *table;
  dfa_rt_t *dfa;
};

// Whether transformation t is one of those a pattern with this symmetry count is tried under.
constexpr bool symmetry_allows(int symmetry_count, int t)
{
  return symmetry_count == 5 ? (t >= 2 && t <= 5) : t < symmetry_count;
}

// Corner variation tree.
struct corner_tree_pattern {
  int far_corner_index;
  int first_four_only;
  unsigned class_bits;
  const char *name;
  pattern_value_entry *value_list;
  int test_flags;
  pattern_test *test;
};

struct corner_node {
  int move_index;
  unsigned char colour_code;  // 0 same colour as the walk's first stone, 3 the other
  signed char stone_count;
  signed char child_count;
  corner_node *children;
  corner_tree_pattern *leaf_pattern;
};

struct corner_tree {
  int width_limit;
  int height_limit;
  signed char top_count;
  corner_node *top_nodes;
};

typedef void corner_callback(int move, int color, corner_tree_pattern *pattern,
                             int transformation, int *stones, int stone_count);

// One entry of a whole-board opening table; points relative to the board centre.
struct whole_board_pattern {
  pattern_point *patn;
  int patn_count;
  const char *name;
  int move_index;
  float weight;
};

typedef void whole_board_callback(int move, whole_board_pattern *pattern, int transformation);
