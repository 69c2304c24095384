#pragma once
// Combination attacks: sequences of threats to capture that the defender
// answers each time until some string can no longer be saved. The search
// matches aa_attackpat for threatening moves, reads each threat, lets the
// defender try every plausible answer and recurses after each, up to aa_depth.

#include "engine/board/board.h"

constexpr int AA_MAX_TARGETS = 4;
constexpr int AA_MAX_THREATS = 19 * 19;

// One threatening move and the origins of the strings it threatens, ended by
// 0 unless all four slots are taken.
struct aa_threat {
  int move;
  int targets[AA_MAX_TARGETS];
};

// Status of every defender stone (DEAD, ALIVE, CRITICAL, INSUBSTANTIAL);
// UNKNOWN elsewhere. Valid from one top-level call to the next.
extern int aa_status[POINT_TABLE_SIZE];
// Value of each ALIVE defender string at its origin; 0 elsewhere.
extern int aa_values[POINT_TABLE_SIZE];
// Non-zero at moves the search must not use as attacking moves.
extern int aa_forbidden[POINT_TABLE_SIZE];
// Size threshold of the current search level, read by the pattern callback.
extern int aa_minimum_size;
// Threat list of the current search level, written by the pattern callback.
extern aa_threat *aa_threat_list;
// Per move, the first target found by a conditional pattern.
extern int aa_conditional_targets[POINT_TABLE_SIZE];

// Size of color's largest combination attack on the game position (stackp 0),
// 0 for none or when aa_depth < 2. attack_point (may be null) receives its first
// move, defense_points (may be null) marks the defender's moves that defeat
// it. Leaves position and depth settings as found.
int atari_atari(int color, int *attack_point, char defense_points[POINT_TABLE_SIZE],
                int save_verbose);

// How much the opponent's best combination grows when color plays move (0
// when it does not, or when aa_depth < 2). At stackp 0; move must be legal
// for tryko.
// defense_points (may be null) receives color's moves that prevent the new
// combination; safe_stones tells which of color's stones count as alive.
int atari_atari_blunder_check(int color, int move, char defense_points[POINT_TABLE_SIZE],
                              const signed char safe_stones[POINT_TABLE_SIZE]);

// Whether color's move lets the opponent start a combination of at least
// min_size, with the safe stones built from the two maps; the first defence
// point in board order (0 for none) goes to defense_point (may be null).
int check_combination_blunder(int color, int move, int *defense_point, int min_size,
                              const char first_map[POINT_TABLE_SIZE],
                              const char second_map[POINT_TABLE_SIZE]);

// Adds the move reasons of double threats and of combination attacks of color
// and defences against those of the opponent. Needs the worm records and the
// move reasons of the current move generation.
void find_combination_moves(int color);

// One level of the search; attack_point, defense_point and all_defenses may
// be null, goal null at the top level. The size found, 0 for none.
int do_atari_atari(int color, int *attack_point, int *defense_point,
                   char all_defenses[POINT_TABLE_SIZE], int last_friendly_move,
                   int save_verbose, int min_size, const char goal[POINT_TABLE_SIZE]);

// Fills aa_status for the stones of the other colour of color, from
// safe_stones when given, else from the dragon and worm records; a two-liberty
// string whose capture the owl calls insubstantial is INSUBSTANTIAL. At stackp 0.
void compute_aa_status(int color, const signed char safe_stones[POINT_TABLE_SIZE]);
// Fills aa_values for the strings of the other colour of color.
void compute_aa_string_values(int color);
// Sum of aa_values over the stones of the string at str.
int aa_string_value(int str);
// aa_status of the string at str, looking through its stones when the point
// itself is UNKNOWN (a stone placed during reading).
int aa_string_status(int str);

// Copies goal (zeros when null) into new_goal and adds the defender stones
// near color's move; 0 without adding anything when move is 0, else 1.
int extend_aa_goal(const char goal[POINT_TABLE_SIZE], char new_goal[POINT_TABLE_SIZE], int move,
                   int color);

// 1 when move has an entry and target is 0 or already listed there, when the
// entry's four slots are taken, or when the list is full; else 0.
int aa_threat_listed(const aa_threat *list, int move, int target);
// Adds the origin of target to move's entry, or starts a new entry.
void add_aa_threat(aa_threat *list, int move, int target);

struct pattern;
// The pattern callback of aa_attackpat.
void aa_attack_callback(int anchor, int color, pattern *pattern, int transformation, void *data);
