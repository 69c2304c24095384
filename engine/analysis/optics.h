#pragma once
// Eye spaces of both colours, their four-count values, half eyes, the
// eye-shape database lookup, and the reading of an eye shape's value by an
// exhaustive local search (an analysis tool the engine itself never calls).

#include <cstddef>

#include "engine/analysis/eye_value.h"
#include "engine/board/board.h"

// ---------------------------------------------------------------------------
// Eye values.

// Sets the four counts of *v.
void assign_eye_value(eye_value *v, int a, int b, int c, int d);
// The counts a, b, c and d of *v.
int eyes_attacker_twice(const eye_value *v);
int eyes_attacker_first(const eye_value *v);
int eyes_defender_first(const eye_value *v);
int eyes_defender_twice(const eye_value *v);
// The value of two independent eye spaces taken together, into *sum (which may
// alias an input).
void sum_eye_values(const eye_value *first, const eye_value *second, eye_value *sum);
// How much a move in the space matters to its owner; positive when the space
// has vital points.
int eye_value_urgency(const eye_value *v);
// *v as "abcd", or "[a,b,c,d]" when a count exceeds 9; a static buffer that the
// next call overwrites.
const char *eye_value_text(const eye_value *v);

// ---------------------------------------------------------------------------
// Eye spaces.

// Short fields: every owl reading level holds a board of these records, and
// positions and sizes fit in 16 bits.
struct eye_record {
  signed char color;  // the array's colour on a space, GRAY for neither, EMPTY where only cleared
  short esize;  // points of the space, marginal ones included
  short msize;  // marginal points of the space
  short origin;  // smallest position of the space; 0 outside every space
  eye_value space_value;
  short vital_attack_point;   // 0 = none
  short vital_defense_point;  // 0 = none
  char margin_flag;
  char spare;
  char space_neighbor_count;   // orthogonal neighbours in the same space
  char margin_neighbor_count;  // how many of those are marginal
};

// The eye spaces of the whole board, rebuilt by every dragon build.
extern eye_record black_eyespace[POINT_TABLE_SIZE];
extern eye_record white_eyespace[POINT_TABLE_SIZE];

// Clears every field of *e.
void reset_eye_record(eye_record *e);
// Rebuilds the eye spaces of both colours from scratch into the given arrays
// (either may be null and is then left alone). owl_call 0 takes a stone as
// active from its worm record, owl_call 1 from owl_stone_is_active.
void make_eye_domains(eye_record *black_eyes, eye_record *white_eyes, int owl_call);
// Groups the points of color in eyes into spaces (origin, sizes, neighbour
// counts). Nothing when eyes is null.
void assign_eye_origins(eye_record *eyes, int color);
// The recursive fill of one space from pos, counting into *esize and *msize.
void flood_eye_space(int origin, int pos, int *esize, int *msize, eye_record *eyes);
// Copies colour, sizes, origin, value and vital points of eyes[origin] over
// the whole space.
void spread_eye_record(int origin, eye_record *eyes);
// 1 when the empty point pos, touching both colours, is no margin of color's
// space: the opponent cannot play there safely beside an uncapturable stone.
int false_margin_test(int pos, int color, const int *activity);

// Queries on the two global arrays.
int point_in_eye_space(int pos);
int point_in_eye_core(int pos);
int point_is_eye_margin(int pos);
// The larger maximum-eyes count of the spaces pos belongs to, 0 for none.
int largest_eye_count_at(int pos);

// The dragons of color bordering the space of origin through a non-marginal
// point; at most max of their origins into dragons (may be null). Returns the
// number found, which may exceed max. Reads the dragon table.
int find_eye_dragons(int origin, eye_record *eyes, int color, int *dragons, int max);

// ---------------------------------------------------------------------------
// Half eyes.

constexpr int FALSE_EYE = 1;
constexpr int HALF_EYE_TYPE = 2;
// Entries of each point list of a half eye.
constexpr int MAX_HALF_EYE_POINTS = 4;

// Small fields for the same reason as eye_record's.
struct half_eye_record {
  float topology_value;  // 10.0 where no analysis was made
  char type;             // 0, FALSE_EYE or HALF_EYE_TYPE
  signed char num_attacks;
  short attack_point[MAX_HALF_EYE_POINTS];
  signed char num_defenses;
  short defense_point[MAX_HALF_EYE_POINTS];
};

// The half eyes of the whole board, rebuilt by every dragon build.
extern half_eye_record heye[POINT_TABLE_SIZE];

// Prints one space (called with its origin) with a map of its points.
void print_eye_space(eye_record *eyes, half_eye_record *heyes, int pos);

// Classifies the end points of every space of color; with space_filter only
// spaces whose filter entry at their origin exceeds 1. May turn false eyes
// into marginal points.
void analyze_half_eyes(int color, eye_record *eyes, half_eye_record *heyes,
                       const int *space_filter);
// Topology value of pos from its diagonals, stored with its attack and
// defence points in heyes[pos].
float classify_half_eye_point(int pos, int color, eye_record *eyes, half_eye_record *heyes);
// Makes the FALSE_EYE point pos a marginal point of its space.
void note_false_eye(int pos, eye_record *eyes, half_eye_record *heyes);
int point_is_half_eye(const half_eye_record *heyes, int pos);
int point_is_false_eye(const half_eye_record *heyes, int pos);
// The same on the global heye table, as pattern tests ask it.
int point_is_false_eye(int pos);
// 1 when the empty point pos cannot be a true eye of color, judged from its
// diagonals only (uses capture reading).
int diagonal_false_eye_test(int pos, int color);

// ---------------------------------------------------------------------------
// Eye-shape database and its matcher.

struct eye_graph_vertex {
  char marginal;        // 1: must be a marginal point
  char edge;            // least edge class: 0 any, 1 first line, 2 corner
  char flags;           // 1 may be empty, 2 may hold a stone, 4 vital defence, 8 vital attack
  char neighbor_count;
  int neighbors[4];     // indices into the same array, -1 in unused slots
};

constexpr int EYE_VERTEX_MAY_BE_EMPTY = 1;
constexpr int EYE_VERTEX_MAY_HOLD_STONE = 2;
constexpr int EYE_VERTEX_VITAL_DEFENSE = 4;
constexpr int EYE_VERTEX_VITAL_ATTACK = 8;

struct eye_graph_entry {
  const eye_graph_vertex *vertices;  // null ends the table
  int id;
  int vertex_count;
  int marginal_count;
  eye_value value;
  int ends;      // vertices with one neighbour
  int two_neighbors;
  int three_neighbors;
};

// The generated shape table, in match order, ended by a null entry.
extern const eye_graph_entry eye_graph_table[];
// The table the matcher reads; eye_graph_table unless a test swaps it.
extern const eye_graph_entry *eye_graph_database;

// Longest vertex list a space can give.
constexpr int MAX_EYE_GRAPH_VERTICES = 20;

// One vertex of a space's graph as the matcher sees it.
struct eye_list_vertex {
  int pos;              // 0 for the pseudo-vertex after a half eye
  int neighbor_count;
  int edge;             // 0, 1 first line, 2 corner
  int marginal;
  int has_stone;
  int half_eye;         // 1 on a half eye, which the next vertex is attached to
};

// Index of the first entry of table from start on that matches the list of n
// vertices (marginal of them marginal), -1 when none; map[u] gets the list
// index of shape vertex u. List vertices are joined when their positions are
// orthogonal neighbours or one is the pseudo-vertex right after a half eye.
int find_eye_graph_match(const eye_graph_entry *table, int start, const eye_list_vertex *list,
                         int n, int marginal, int *map);
// The lowest list index the current match has not taken, into *slot, marked taken.
void next_free_vertex(int *slot);

struct eye_vital_candidates {
  int attack_points[80];
  int defense_points[80];
  int num_attacks;
  int num_defenses;
};

struct eye_vital_record {
  int attack_points[3];
  int defense_points[3];
};

// Vital points per eye-space origin of each colour, filled when the dragon
// build evaluates the spaces.
extern eye_vital_record white_eye_vital_points[POINT_TABLE_SIZE];
extern eye_vital_record black_eye_vital_points[POINT_TABLE_SIZE];
// Clears both vital-point tables.
void clear_eye_vital_points();

// Value and vital points of the space of origin: by the shape table, else by
// its size. attack_point and defense_point must not be null.
void eye_space_value(int origin, eye_value *value, int *attack_point, int *defense_point,
                     eye_record *eyes, half_eye_record *heyes, int record_vital_points);
// 1 with value and vital points set when the space matched a shape (half-eye
// combinations considered), else 0 with the outputs untouched.
int graph_eye_value(int origin, int *attack_point, int *defense_point, eye_value *value,
                    eye_record *eyes, half_eye_record *heyes, int record_vital_points);
// The space's colour when a shape matched (value and candidates set, vital
// points written when the shape has them), else 0. Not re-entrant.
int match_eye_graph(int origin, int *attack_point, int *defense_point, eye_value *value,
                    eye_record *eyes, half_eye_record *heyes, eye_vital_candidates *candidates);
// The owl's estimate of one space: value, a pessimistic eye count and vital
// points; large spaces are estimated from their size and bulk.
void guess_eye(int origin, eye_value *value, int *pessimistic_min, int *attack_point,
               int *defense_point, eye_record *eyes, half_eye_record *heyes);

// ---------------------------------------------------------------------------
// Eye-shape analysis by reading (White owns the shape, Black attacks).

// Most playable vertices the search takes.
constexpr int MAX_EYEGRAPH_VERTICES = 17;
// Returned by analyze_eyegraph for a shape it refuses to lay out.
constexpr int EYEGRAPH_REFUSED = -1;

// Lays out shape_text on the current board (which it replaces), reads the
// value into *value and redraws the shape with its vital points into
// result_text (at most result_capacity bytes with the terminator). 1 on
// success, 0 when a marginal vertex gets no Black group, EYEGRAPH_REFUSED when
// the shape does not fit the board, leaves a string without liberties, or its
// redrawn text does not fit the buffer.
int analyze_eyegraph(const char *shape_text, eye_value *value, char *result_text,
                     size_t result_capacity);
// The case analysis of the laid-out shape over the n playable vertices.
void evaluate_eyespace(eye_value *value, int n, const int *vertices, int *num_attacks,
                       int *attack_points, int *num_defenses, int *defense_points, char *cache);
// Does White live (with the corner eye kept when have_eye): attack and defence
// codes, and when critical the attack and defence points (lists may be null).
void tactical_life(int have_eye, int n, const int *vertices, int *attack_code, int *num_attacks,
                   int *attack_points, int *defense_code, int *num_defenses,
                   int *defense_points, char *cache);
// 1 when Black (White) to move succeeds against the reference stone.
int tactical_life_attack(int reference, int n, const int *vertices, char *cache);
int tactical_life_defend(int reference, int n, const int *vertices, char *cache);
// Candidate moves of color on the playable vertices, best first; their number.
int eyegraph_moves(int n, const int *vertices, int color, int *moves);
// trymove refusing a non-capturing move that repeats an earlier position.
int eyegraph_trymove(int move, int color, const char *tag, int target);
// Gives every marginal vertex a living Black group in grid (a cell per board
// position); 1 when all got one, else 0 with grid unchanged.
int place_marginal_groups(int count, const int *marginal_vertices, int *grid);
