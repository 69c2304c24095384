#pragma once
// Dragons: groups of strings that analysis treats as one unit for life and
// death. A per-point record (copied onto every point of the dragon) and one
// second-level record per dragon.

#include <cstdio>

#include "engine/board/board.h"
#include "engine/analysis/eye_value.h"

struct dragon_record {
  int color;             // EMPTY, WHITE or BLACK
  int id;                // index into dragon2; -1 until numbered and on empty points
  int origin;            // origin of the dragon's largest string
  int size;              // stones
  float effective_size;  // sum of the worms' effective sizes
  int crude_status;      // a status_code, judged without owl reading
  int status;            // a status_code, after owl reading
};

// Surround states of a dragon.
constexpr int SURROUNDED = 1;
constexpr int WEAKLY_SURROUNDED = 2;

// Neighbour ids kept per dragon.
constexpr int MAX_DRAGON_NEIGHBORS = 10;

struct dragon2_record {
  int origin;
  int neighbors[MAX_DRAGON_NEIGHBORS];  // ids of neighbouring dragons, both colours
  int neighbor_count;
  int hostile_neighbors;  // neighbours of the other colour
  int moyo_size;
  float moyo_territorial_value;
  int safety;  // a status_code
  float weakness;
  float weakness_pre_owl;
  int escape_route;
  eye_value genus;
  int heye;   // vital defence point of the most urgent own eye space, 0 if none
  int lunch;  // best capturable adjacent opposing string, 0 if none
  int surround_status;  // 0, SURROUNDED or WEAKLY_SURROUNDED
  int surround_size;
  int semeais;
  int semeai_defense_point;
  int semeai_defense_certain;
  int semeai_defense_target;
  int semeai_attack_point;
  int semeai_attack_certain;
  int semeai_attack_target;
  int owl_threat_status;  // a status_code
  int owl_status;         // a status_code
  int owl_attack_point;
  int owl_attack_code;  // a result code
  int owl_attack_certain;
  int owl_2nd_attack_point;
  int owl_defense_point;
  int owl_defense_code;
  int owl_defense_certain;
  int owl_2nd_defense_point;
  int owl_attack_kworm;
  int owl_defense_kworm;
};

// One record per board position; filled by the dragon build.
extern dragon_record dragon[POINT_TABLE_SIZE];
// number_of_dragons records, allocated anew by every build.
extern dragon2_record *dragon2;
extern int number_of_dragons;
// 1 on a false or half eye point that still counts as territory for its colour;
// rebuilt by every dragon build, 0 until the first.
extern int false_eye_territory_marks[POINT_TABLE_SIZE];
// 1 while dragon2 is valid.
extern int dragon2_initialized;

// For each worm origin, the origin of the next worm of its dragon; 0 at the end.
extern int dragon_worm_chain[POINT_TABLE_SIZE];

// Makes every string its own dragon: id -1, colour, origin, sizes from its
// worm record, statuses UNKNOWN; clears the half eyes (topology 10.0, type 0),
// the worm chain, number_of_dragons and both eye vital-point tables.
void init_dragons_from_worms();

// Whether the dragon2 record of id lists other among its neighbours (ids).
int dragon_lists_neighbor(int id, int other);

// Safety of the dragon at pos from its dragon2 record; -1 when it has none.
int dragon_safety(int pos);

// With either point 0: whether a == b; otherwise (both on the board) whether
// their dragons have the same origin.
int in_same_dragon(int a, int b);
// 1 when the dragon of b is listed among the neighbours of the dragon of a, or
// the other way round. Both points must belong to numbered dragons.
int dragon_neighbors_test(int a, int b);

// Tables of the dragon build, per board position.
// Cleared by every build; the endgame finder marks its backfilling moves here.
extern int endgame_backfill_marks[POINT_TABLE_SIZE];
// Origin of the thrashing dragon, 0 if none (set by the owl stage).
extern int thrashing_dragon;
// 1 on the thrashing dragon's stones, 2..5 on nearby dead dragons of its colour.
extern char thrashing_stone_marks[POINT_TABLE_SIZE];
// Dragons of each colour whose crude status is not DEAD.
extern int live_white_dragons;
extern int live_black_dragons;
// Dragon origins of the trial position, filled by recompute_dragon_origins.
extern int new_dragon_origins[POINT_TABLE_SIZE];

// Seconds the dragon builds spent in their parts since last cleared (the
// benchmark reads them).
struct dragon_build_times {
  double scans;       // cut and connection scans
  double eyes;        // eye spaces, half eyes, eye values, genus
  double escape;      // escape maps and routes
  double weaknesses;  // region segmentation and the weakness refresh
  double surround;    // neighbours and the surround test
};
extern dragon_build_times dragon_build_seconds;

// The whole dragon build of the game position (stackp 0) from the worms and the
// initial influence; with stop_before_owl non-zero it ends after the surround
// test, leaving every status UNKNOWN and every safety -1.
void build_dragons(int stop_before_owl);
// Joins the dragons of the stones a and b (same colour). At stackp 0 only while
// dragon2 is not allocated: the origin of the larger origin string wins (the
// smaller position on a tie). Deeper it joins entries of new_dragon_origins.
void merge_dragons(int a, int b);
// At stackp > 0: the dragon origin of every on-board point of the trial
// position into out (0 on empty points), by the cut and connection scans.
// cut_point_flags is left as it was.
void recompute_dragon_origins(int out[POINT_TABLE_SIZE]);
// *genus := the sum of the eye values of the spaces of d's colour that border
// only d's dragon, leaving out the space of eye_to_exclude (0 for none); with
// eye_to_exclude 0 the dragon's heye is set to the most urgent vital point.
void find_dragon_eyes(int d, eye_value *genus, int eye_to_exclude);
// Appends dragon id b to a's neighbour list (at most MAX_DRAGON_NEIGHBORS,
// no repeats), counting it hostile when its colour differs.
void add_dragon_neighbor(int a, int b);
// add_dragon_neighbor both ways for two different ids.
void link_neighbor_dragons(int a, int b);
// First worm origin of the dragon at pos (its origin).
int dragon_first_worm(int pos);
// Next worm origin of w's dragon, 0 after the last; w must be a worm origin.
int dragon_next_worm(int w);
// Writes value into map at every stone of the dragon at pos.
void mark_dragon_stones(int pos, char map[POINT_TABLE_SIZE], char value);
// any colour's dragon not crude DEAD: live_white_dragons for WHITE, else black.
int any_live_dragon(int color);
int dragon_crude_status(int pos);
int dragon_status(int pos);
// Largest size among CRITICAL dragons, 0 if none.
int largest_critical_dragon_size();
// The dragon2 record of the numbered dragon at pos.
dragon2_record *dragon2_record_at(int pos);
// Sets status on every on-board point of the dragon at pos.
void mark_dragon_points(int pos, int status);
// Status of the dragon at origin judged without reading, from its genus,
// lunch, escape route and moyo (numbered dragons, records filled).
int crude_dragon_status(int origin);
// Empty point P of a false or half eye that still counts as territory: walks
// from S's stones over liberties to the eye spaces of colour's dragon, adding
// the eyes of spaces not yet counted, until eyes exceeds 1.
struct eye_record;
void false_eye_neighbor_eyes(int p, int s, int color, int eye_color, eye_record *eyes,
                             char walked[POINT_TABLE_SIZE], char counted[POINT_TABLE_SIZE],
                             int *eyes_found);

// Weakness, escape and moyo.
// Weakness 0..1 from the assets of a dragon: 0 for INESSENTIAL or INVINCIBLE,
// 1 for DEAD, TACTICALLY_DEAD or CRITICAL, else driven by its best asset.
float dragon_weakness_estimate(int safety, const eye_value *genus, int has_lunch,
                               float moyo_value, float escape_route);
// Recomputes moyo_size, moyo_territorial_value and weakness of every dragon
// from the initial influence records.
void refresh_dragon_weaknesses();
struct influence_record;
// Lowers each dragon's moyo_size to its share of the moyo of record.
void dragon_moyo_from_influence(const influence_record *record);
// Sum of escape_values over the points four steps from the goal stones, the
// walk passing only where color can run and stopping on the opponent's cuts.
int dragon_escape_route_value(const char goal[POINT_TABLE_SIZE], int color,
                              const signed char escape_values[POINT_TABLE_SIZE]);
// 1 when the dragon at pos is unnumbered or its weakness exceeds 0.40001.
int dragon_is_weak(int pos);
// safe := the stones of the dragon-aware influence of color, strength := 100
// scaled down by the pre-owl weakness of each safe stone's dragon.
void assign_stone_strength(int color, char safe[POINT_TABLE_SIZE],
                           float strength[POINT_TABLE_SIZE]);
// Marks the stones of INESSENTIAL dragons and the inessential worms of dragons
// that are not lost as safe.
void flag_inessential_stones(int color, char safe[POINT_TABLE_SIZE]);
// Both initial influence records anew with the dragons known, and the break-in
// analysis on each.
void compute_dragon_aware_influence();

// Reports on standard error (or the given stream).
// One block per worm, then one per dragon.
void print_worms_and_dragons();
// Every field of the dragon at pos and its dragon2 record, one line each.
void print_dragon_record(FILE *stream, int pos);
// print_dragon_record of the point named by vertex, or "unknown position".
void print_dragon_at_vertex(const char *vertex);
// The worm record of the point in row i, column j.
void print_worm_record(int i, int j);
// print_worm_record of the point named by vertex, or "unknown position".
void print_worm_at_vertex(const char *vertex);
// surround_status of the numbered dragon at the stone pos.
int dragon_surround_status(int pos);
