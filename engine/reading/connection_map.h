#pragma once
// Connection distance maps: how far, in moves of one colour, every point lies
// from a string or a goal area, with cheaper steps where the opponent cannot
// cut, and the vulnerable points each path depends on. Also the quick capture
// tests the spread and the candidate scoring use. Include "engine/board/board.h".

#include "engine/board/board.h"

struct connection_map;

// Works out and applies the delayed step on top of the map's heap for colour.
typedef void (*connection_step_rule)(connection_map *conn, int color);

// A step whose exact cost is worked out only when it comes up.
struct delayed_step {
  float dist;  // lower bound of the distance it can give; the heap key
  int came_from;
  int pos;
  connection_step_rule step_rule;
};

// Distance of a point no spread has reached.
constexpr float UNREACHED_DISTANCE = 100.0f;
// Delayed steps of one spread. Only a stone of the map's colour pushes them, at
// most two per direction (towards an empty or an opponent neighbour, and
// diagonally), and each string is taken once, so 8 per point covers every
// position. A spread that somehow asks for more drops the extra delayed steps
// and goes on with its immediate rules.
constexpr int CONNECTION_HEAP_CAPACITY = 8 * POINT_TABLE_SIZE;

struct connection_map {
  float dist[POINT_TABLE_SIZE];
  float step[POINT_TABLE_SIZE];
  int came_from[POINT_TABLE_SIZE];
  int weak_point_a[POINT_TABLE_SIZE];
  int weak_point_b[POINT_TABLE_SIZE];
  // Points in the order first reached; a stone is listed by its string's origin.
  int queue[POINT_TABLE_SIZE];
  int queue_head;
  int queue_end;
  int heap_data_size;
  int heap_size;
  delayed_step heap_data[CONNECTION_HEAP_CAPACITY];
  delayed_step *heap[CONNECTION_HEAP_CAPACITY];
  // Origin of a string whose reaching lowers cutoff; 0 for none.
  int target_pos;
  // The spread stops at the first point taken whose distance exceeds it.
  float cutoff;
  // Set: a string that is not weak costs 1.0 to capture instead of 1.1.
  int speedup;
};

// Every point unreached, no weak points, empty queue and heap. target_pos,
// cutoff and speedup are left to the seeding.
void init_connection_map(connection_map *conn);
// Appends pos to the queue at distance x (its step x, no origin, no weak points).
void queue_push_with_distance(int pos, float x, connection_map *conn);
// Initialises conn and spreads it from the string at pos (a stone) for its
// colour, the string at target lowering the cutoff when reached.
void compute_distances_from(int pos, int target, float cutoff, connection_map *conn, int speedup);
// Initialises conn and seeds it from the goal points (non-zero entries): strings
// of color at 0, empty points at 1.0. Does not spread.
void seed_goal_distances(int color, const char goal[POINT_TABLE_SIZE], int target, float cutoff,
                         connection_map *conn, int speedup);
// The spread for color from the queued seeds; leaves the board unchanged.
void compute_connection_distances(int color, connection_map *conn);
// Sorts the untaken queue entries by increasing distance, stable.
void sort_queue_by_distance(connection_map *conn);
// Replaces every stone entry of the queue by all stones of its string.
void expand_queue_strings(connection_map *conn);
// Prints the distances and the vulnerable points to standard error.
void dump_connection_map(const connection_map *conn);

// Pushes a delayed step for pos with key x; dropped when the store is full.
void conn_heap_push(connection_map *conn, float x, int came_from, int pos,
                    connection_step_rule step_rule);
// Removes the heap's top.
void distance_heap_pop(connection_map *conn);
// The three delayed step rules: each applies the heap's top (not popping it).
void step_rule_liberties(connection_map *conn, int color);
void step_rule_capture(connection_map *conn, int color);
void step_rule_diagonal(connection_map *conn, int color);

// The reading dump's state, kept while a quick test runs without traces.
struct reading_trace_state {
  sgf_tree *tree;
  int variation;
};
// Saves the dump tree and the variation counter and switches tracing off.
reading_trace_state silence_reading_traces();
// Puts back what silence_reading_traces saved.
void restore_reading_traces(reading_trace_state state);

// Opens a span in which capturable_after_move, opponent_capturable_after_move,
// string_weak_for_connection and trial_makes_self_atari (through
// memo_trial_makes_self_atari) remember their answers for the position at the
// current stackp: the two
// spreads of a node and its candidate scoring ask many of the same questions.
// The board must not change at this level until end_quick_test_memo.
void begin_quick_test_memo();
// Closes the span; the answers are forgotten.
void end_quick_test_memo();
// trial_makes_self_atari (color at move, then the other colour at the
// neighbouring other_move), remembered inside a memo span.
int memo_trial_makes_self_atari(int color, int move, int other_move);

// 1 when a stone of color at the empty point would be lost at once (illegal,
// or captured in atari or by a simple ladder). Board unchanged.
int capturable_after_move(int point, int color);
// 1 when, after color plays move, an opponent stone at point would be lost at
// once; 0 when move is illegal. Board unchanged.
int opponent_capturable_after_move(int color, int move, int point);
// Quick capture test without tracing: attack of a string in atari, simple
// ladder of a two-liberty string, 0 otherwise. move (may be null) gets the move.
int attack_quietly(int str, int *move);
// 1 when the string at str can be captured and not saved in a short reading.
int string_weak_for_connection(int str);
// 1 when v and w are both points and either equal or both liberties-near one
// string of color with at most 3 liberties (w a liberty of a string next to v).
int vulnerable_point_near(int v, int w, int color);
// vulnerable_point_near over the four pairs (a1, b1) (a1, b2) (a2, b1) (a2, b2).
int vulnerable_points_near(int a1, int a2, int b1, int b2, int color);
