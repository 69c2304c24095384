#pragma once
// Worms: the per-string records of position analysis, one copy on every stone
// of the string (empty points hold one-point records of their own).

#include "engine/board/board.h"
#include "engine/board/options.h"
#include "patterns/patterns.h"

// Statuses shared by worms, dragons, owl results and the combination search.
enum status_code {
  DEAD = 0,
  ALIVE = 1,
  CRITICAL = 2,
  UNKNOWN = 3,
  UNCHECKED = 4,
  CAN_THREATEN_ATTACK = 5,
  CAN_THREATEN_DEFENSE = 6,
  INESSENTIAL = 7,
  TACTICALLY_DEAD = 8,
  ALIVE_IN_SEKI = 9,
  STRONGLY_ALIVE = 10,
  INVINCIBLE = 11,
  INSUBSTANTIAL = 12,
  WHITE_TERRITORY = 13,
  BLACK_TERRITORY = 14,
  DAME = 15
};

// Entries of each attack, defence and threat point list.
constexpr int MAX_TACTICAL_POINTS = 10;

struct worm_record {
  int color;             // EMPTY, WHITE or BLACK
  int size;              // stones; 0 on an empty point
  float effective_size;  // stones plus shares of nearby empty points
  int origin;            // smallest position of the string; an empty point itself
  int liberties;
  int order2_liberties;
  int order3_liberties;
  int order4_liberties;
  int lunch;       // origin of a capturable adjacent opposing string, 0 if none
  int cutstone;    // 2 cutting stone, 1 potential cutting stone, 0 neither
  int cutstone2;   // counted by a connection-pattern helper
  int genus;       // regions the string encloses
  int inessential;
  int invincible;  // unconditionally alive
  int unconditional_status;  // a status_code
  // Point lists sorted by code, highest first; a code of 0 ends each list.
  int attack_points[MAX_TACTICAL_POINTS];
  int attack_codes[MAX_TACTICAL_POINTS];
  int defense_points[MAX_TACTICAL_POINTS];
  int defense_codes[MAX_TACTICAL_POINTS];
  int attack_threat_points[MAX_TACTICAL_POINTS];
  int attack_threat_codes[MAX_TACTICAL_POINTS];
  int defense_threat_points[MAX_TACTICAL_POINTS];
  int defense_threat_codes[MAX_TACTICAL_POINTS];
};

// One record per board position; filled by the worm analysis.
extern worm_record worm[POINT_TABLE_SIZE];

// Strings of each colour nearest to a point, at most this many listed.
constexpr int MAX_NEAR_WORMS = 4;
extern int near_black_worms[POINT_TABLE_SIZE][MAX_NEAR_WORMS];
extern int near_white_worms[POINT_TABLE_SIZE][MAX_NEAR_WORMS];
// Listed origins per point; 0 when more than four are equally near or none
// lies within reach.
extern int near_black_worm_count[POINT_TABLE_SIZE];
extern int near_white_worm_count[POINT_TABLE_SIZE];

// Rebuilds every worm record, the near-worm tables and the tactical fields of
// the game position. stackp must be 0.
void make_worms();
// Copies the record at the stone pos onto every other stone of its string
// (stackp 0).
void spread_worm_record(int pos);

// Merge move with code into the attack, defence or threat list of str's worm
// and copy the origin's record onto the worm's stones (stackp 0).
void change_attack(int str, int move, int code);
void change_defense_point(int str, int move, int code);
void change_attack_threat_point(int str, int move, int code);
void change_defense_threat_point(int str, int move, int code);
// The same on a given list of the origin str.
void change_worm_point(int str, int move, int code, int points[], int codes[]);

// The code with which move is listed for str's worm, 0 when unlisted.
int worm_attack_point_known(int move, int str);
int worm_defense_point_known(int move, int str);
int worm_attack_threat_known(int move, int str);
int worm_defense_threat_known(int move, int str);

// 1 when a and b have the same worm origin.
int in_same_worm(int a, int b);
// 1 when the worm origin of pos is origin.
int worm_origin_is(int pos, int origin);

// Clears safe and marks 1 on every stone that cannot be captured, and on the
// stones of color's strings that color can save by moving first.
void collect_safe_stones(int color, char safe[POINT_TABLE_SIZE]);

// The initial influence records of both colours from the safe stones.
void build_initial_influence();

// Adds the attack and threat reasons on the opponent's worms and the defence
// and threat reasons on color's own worms.
void add_worm_move_reasons(int color);

// The callbacks with which make_worms matches the attack patterns (each
// colour anchored on the other's stones) and the defence patterns (anchored
// on its own): they record the moves the reading confirms.
void attack_callback(int anchor, int color, pattern *pattern, int transformation, void *data);
void defense_callback(int anchor, int color, pattern *pattern, int transformation, void *data);

// Workers of make_worms, public for their tests.
// Adds to *count the empty points next to everything reached from pos through
// color's stones and the liberty map; walked marks the visited points.
void count_liberties_of_order(int pos, int *count, char liberty_map[], char walked[],
                              int color);
// Distances from the stones of color_mask (WHITE | BLACK both) up to
// max_distance + 1 steps, with the nearest origins of each point in near
// (count 0 beyond MAX_NEAR_WORMS); with both colours also the effective sizes.
void compute_worm_distances(int color_mask, int near[][MAX_NEAR_WORMS], int counts[],
                            int max_distance);
