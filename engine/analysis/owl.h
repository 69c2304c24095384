#pragma once
// Owl life-and-death reading: the per-level reading record, the stack of
// records, the goal dragon with its boundary, links, escape values and lunches,
// and the per-point predicates that the owl pattern tests call.

#include "engine/analysis/optics.h"
#include "engine/board/board.h"

// One level of owl reading.
struct owl_data {
  char goal_marks[POINT_TABLE_SIZE];      // 1 the dragon read, 2 added later, 0 outside
  char boundary_marks[POINT_TABLE_SIZE];  // 1 surrounding string, 2 one next to own live stones
  char linked_stones[POINT_TABLE_SIZE];   // 1 on own strings linked to the goal
  signed char escape_value_map[POINT_TABLE_SIZE];
  int color;
  eye_record eye_records[POINT_TABLE_SIZE];
  half_eye_record half_eye_records[POINT_TABLE_SIZE];
  int lunches[10];  // origins, 0 after the last
  int lunch_attack_result[10];
  int lunch_attack_move[10];
  int lunch_defense_result[10];
  int lunch_defense_move[10];  // 0 when the lunch cannot be saved
  char inessential_marks[POINT_TABLE_SIZE];
  int lunches_are_current;
  char safe_move_marks[POINT_TABLE_SIZE];  // 0 unknown, 1 unsafe, 2 safe
  owl_data *previous_level;
};

// Twice the reading stack: the capturing-race reading pushes two records a move.
constexpr int OWL_STACK_ENTRIES = 722;
// Entries of goal_worms; an index of MAX_GOAL_WORMS means no goal worm.
constexpr int MAX_GOAL_WORMS = 15;

extern owl_data *owl_stack[OWL_STACK_ENTRIES];
extern int owl_stack_size;
extern int owl_stack_level;
extern owl_data *current_owl_data;
extern owl_data *other_owl_data;
extern int goal_worms[MAX_GOAL_WORMS];
extern int goal_worms_computed;
extern int owl_node_counter;
extern int local_owl_node_counter;
extern int owl_result_certain;
// 1 while the capturing-race reading estimates its own eyes.
extern int semeai_eye_mode;

// Allocates records until owl_stack[owl_stack_level] exists; asserts the level fits.
void owl_grow_stack();
// Restarts at level 0 (restart non-zero) or goes one level up; *owl := that record, uncleared.
void owl_set_level(owl_data **owl, int restart);
// One level up with copies of the goal, boundary, links, escape values and colour of *owl.
void owl_push_level(owl_data **owl);
// Back to the level below.
void owl_pop_level(owl_data **owl);

// Sets up *owl for reading the dragon at apos (joined by bpos when non-zero);
// move, when non-zero, was just played and its superstring joins; dragon_ids,
// when given, decides dragon membership instead of the dragon records.
void owl_setup_goal(owl_data **owl, int apos, int bpos, int move, int restart, const int *dragon_ids);
// Fills boundary_marks and linked_stones from goal_marks.
void owl_compute_boundary(owl_data *owl);
// Fills escape_value_map.
void owl_compute_escape_values(owl_data *owl);
// How well the goal escapes; 5 or more counts as alive for the defender.
int owl_escape_route(owl_data *owl);
// Grows goal after move: mode 0 its string, 1 its superstring, each only when it
// touches the goal; 2 the whole superstring. lunch's neighbours join unless exact.
void owl_extend_goal_after_move(int move, int mode, int lunch, char *goal, int exact);
// After the opponent of the owl colour played move: the boundary mark of its string.
void owl_update_boundary_marks(int move, owl_data *owl);
// Rebuilds list (when rebuild) with the goal's strings and big worms of own neighbour
// dragons; *computed := 1, or 0 and nothing else when kworm is null.
void owl_collect_goal_worms(int target, owl_data *owl, int *list, int *computed, int *kworm, int rebuild);
// *kworm := list[index] (0 for index MAX_GOAL_WORMS); always clears *computed.
void goal_worm_to_kworm(int *computed, int *kworm, const int *list, int index);

// Recomputes the lunches, their results and moves, and the inessential strings.
void owl_collect_lunches(owl_data *owl);
// Eye domains of owla (and owlb, of the other colour, when given) with the owl's activity test.
void owl_compute_domains(owl_data *owla, owl_data *owlb);
// Whether the stone at pos counts as active for the owl's eye domains.
int owl_stone_is_active(int pos);
// 1 when the string at str could be captured soon: at most one liberty, or two of
// which the other colour can fill one without self-atari.
int semeai_string_vulnerable(int str);
// Prints every marked on-board point with its mark.
void print_point_marks(const char *map);

// Owl pattern predicates: all read current_owl_data.
int owl_in_goal(int pos);
int owl_point_escape_value(int pos);
int owl_stone_of_live_dragon(int pos);
int owl_eye_interior_size(int pos);
int owl_point_in_eye_core(int pos);
int owl_eye_space_min_eyes(int pos);
int owl_eye_space_max_eyes(int pos);
int owl_eye_space_two_possible(int pos);
int owl_eye_space_one_possible(int pos);
// The half-eye topology value of pos rounded to a small whole number; colour unused.
int owl_eye_topology_value(int pos, int color);
int owl_string_is_lunch(int str);
int owl_lunch_max_eyes(int lunch);

// 1 when one orthogonal neighbour of pos is a stone marked in map.
int stone_neighbor_marked(int pos, const char *map);
// 1 when pos is on the first line next to a corner point along the edge.
int beside_corner_on_edge(int pos);
// Eyes that capturing the string at lunch is worth from its size and shape alone.
void lunch_eye_estimate(int lunch, int *min, int *probable, int *max, int edge_check);
// The same inside an owl reading, raised by the boundary and the escape the capture opens.
void owl_lunch_eye_estimate(int lunch, int *min, int *probable, int *max, owl_data *owl);
