#pragma once
// Owl life-and-death reading: the per-level reading record, the stack of
// records, the goal dragon with its boundary, links, escape values and lunches,
// and the per-point predicates that the owl pattern tests call.

#include "engine/analysis/optics.h"
#include "engine/board/board.h"
#include "engine/board/trymove.h"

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

// Switches the reading trace (sgf_dumptree, variation_counter) off while it lives.
struct owl_trace_off {
  sgf_tree *saved_tree = sgf_dumptree;
  int saved_count = variation_counter;
  owl_trace_off() { sgf_dumptree = nullptr; }
  ~owl_trace_off() {
    sgf_dumptree = saved_tree;
    variation_counter = saved_count;
  }
};

// ---- Move lists and pattern lists

struct pattern;
struct pattern_database;

// One entry of a candidate move list, kept sorted by value, highest first.
struct owl_candidate_move {
  int move;                 // 0 in an empty slot
  int value;                // -1 an empty slot of a cleared list, 0 ends a list
  const char *reason_text;  // why the move was proposed
  int same_dragon;          // how the move joins the goal: 0, 1 or 2
  int lunch;                // the lunch an "eat lunch" move attacks, else 0
  int escape_flag;          // 1 for a move of an escape pattern
  int defense_target;       // recorded for the callers; the search does not read it
};

// Slots of a move list of owl reading.
constexpr int MAX_OWL_MOVES = 3;
// Slots of a move list of the capturing-race reading.
constexpr int MAX_SEMEAI_MOVES = 6;

struct owl_pattern_match {
  int move;
  int value;  // base value truncated, or the combined value
  int transform;
  int center_distance;
  struct pattern *pattern;  // null once a combination member proved unsafe
  int next_match;    // next combination match at the same point, -1 = end
};

// The matches of one database at one search node, served best first.
struct owl_pattern_list {
  int initialized;
  int match_count;  // -1 once closed
  int served_count;
  int list_capacity;
  owl_pattern_match *pattern_list;
  int first_match_at[POINT_TABLE_SIZE];
  int heap_count;
  owl_pattern_match **pattern_heap;
};

// Points proposed by add_owl_candidate_move since the last reset, and their number.
extern char match_marks[POINT_TABLE_SIZE];
extern int matches_found;

// Empties the MAX_OWL_MOVES slots of moves.
void clear_owl_move_list(owl_candidate_move *moves);
// A list of the one move with value 25, same_dragon 1, ended by a value of 0.
void init_single_owl_move(owl_candidate_move *moves, int move, const char *reason);
// Sorted insertion into the first max_moves slots; also counts move in matches_found.
void add_owl_candidate_move(owl_candidate_move *moves, int move, int value, const char *reason,
                            int same_dragon, int lunch, int escape, int defense_target, int max_moves);

// Matches database for color into a fresh list (initialized 0); clears moves and
// owl's safe-move cache and makes owl the current record.
void owl_match_patterns(owl_pattern_list *list, owl_candidate_move *moves, int color, owl_data *owl,
                        pattern_database *database);
// The matcher callback: appends the match, growing the list by 100 when full.
void owl_pattern_list_callback(int anchor, int color, pattern *pattern, int transform, void *data);
// Fills the next free slot of moves with the best remaining safe match of value at
// least cutoff and returns 1; 0 when none is left.
int owl_next_listed_move(owl_pattern_list *list, int color, owl_candidate_move *moves, int cutoff);
void build_pattern_heap(owl_pattern_list *list);
void pop_pattern_heap(owl_pattern_list *list);
// The value of the combination matches chained at move, from their distinct targets.
int owl_combination_value(owl_pattern_list *list, int move);
// Frees the list's arrays; match_count := -1.
void owl_close_pattern_list(int color, owl_pattern_list *list);
// Diagnostic dump of a list.
void owl_print_pattern_list(owl_pattern_list *list);

// Whether the pattern's move may be tried: class bits 0x10 and 0x20, the
// constraint and a tactical check, cached per point in current_owl_data.
int owl_safe_move(int move, int color, pattern *pattern, int transform);
// Matcher callback of the vital-point patterns; data is an owl_candidate_move list.
void owl_vital_pattern_callback(int anchor, int color, pattern *pattern, int transform, void *data);

// Capturing-race helpers.
int semeai_candidate_value(int move, owl_data *own, const char *other_goal, int base, const int *worm_flags);
void owl_add_scored_moves(owl_candidate_move *from, owl_data *own, const char *other_goal, int color,
                          int *near_other, int *near_both, char *proposed, owl_candidate_move *to,
                          int decide_connection, int bonus, const int *worm_flags);
int find_semeai_backfilling_move(int worm, int liberty);
// Worms the capturing-race reading watches, filled by it; worm_flags of
// semeai_candidate_value are indexed like this list.
constexpr int MAX_SEMEAI_WORMS = 100;
extern int semeai_worms[MAX_SEMEAI_WORMS];
extern int semeai_worm_count;

// ---- Life estimation

// 1 when the dragon of owl lives by its eyes and lunches (*live_reason set), else
// 0; moves receives a fresh list of the best moves of the moment for the side to
// move (the attacker when attacker_to_move). other is the opposing record of a
// capturing race or null; eyemax may be null.
int owl_evaluate_life(owl_data *owl, owl_data *other, owl_candidate_move *moves, const char **live_reason,
                      int attacker_to_move, eye_value *probable_eyes, int *eyemin, int *eyemax);
// Clears both maps and counts the adjacencies of own stones, in the goal or not,
// to the core points of each owl eye space (indexed by its origin).
void owl_count_eye_neighbors(owl_data *owl, int *goal_counts, int *other_counts);
// Moves a vital point that looks poor; 1 when *point changed (0 means dropped).
int owl_adjust_vital_point(owl_data *owl, int *point, int for_attacker);

// ---- Search and public entries

// When non-zero the attacker search also reports GAIN (never set by the engine).
extern int owl_gain_extension;

// Result code for the attacker, to move, against the dragon of str; move and
// wormid (an index into goal_worms) may be null.
int owl_attack_search(int str, int *move, int *wormid, owl_data *owl, int escape);
// Result code for the defender, to move; escape counts the escape moves played.
int owl_defend_search(int str, int *move, int *wormid, owl_data *owl, int escape);
// 1 when the reading depth or the node budget is spent (the dragon counts alive).
int owl_limits_reached(const char **live_reason, int variation);

// Public entries; every out-pointer may be null.
int owl_attack(int target, int *attack_point, int *certain, int *kworm);
int owl_defend(int target, int *defense_point, int *certain, int *kworm);
// 1 when the attacker has a move after which the dragon can be killed.
int owl_threaten_attack(int target, int *attack1, int *attack2);
// WIN when the defender has a move after which the dragon can be saved.
int owl_threaten_defense(int target, int *defend1, int *defend2);
int owl_does_defend(int move, int target, int *kworm);
int owl_does_attack(int move, int target, int *kworm);
// WIN when the move of the targets' colour leaves their joint goal alive.
int owl_connection_defends(int move, int target1, int target2);
// 1 when capturing the string would make the surrounding stones live; at stackp 0.
int owl_substantial(int str);
// WIN when after the target colour's move the dragon cannot be attacked, LOSS when
// only a goal worm is lost, else 0; *defense_point gets the attack found.
int owl_confirm_safety(int move, int target, int *defense_point, int *kworm);
int owl_node_counter_value();
void zero_owl_node_counter();
// *old := owl_node_limit when old is given; owl_node_limit := limit.
void swap_owl_node_limit(int limit, int *old);
