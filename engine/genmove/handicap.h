#pragma once
// Handicap stones: fixed placement on the traditional points, and free
// placement by the handicap patterns with the move generators as fall-back.

#include "patterns/patterns.h"

// Places up to handicap black stones on the fixed points of the board as setup
// stones (9 at most on odd boards from 9x9, 4 on 7x7 and even boards from 8x8,
// none below 7x7, none for a handicap below 2) and returns how many.
int put_fixed_handicap_stones(int handicap);

// Stones of the free placement under way; -1 outside one.
extern int total_handicap_stones;
extern int remaining_handicap_stones;
// The two counters; each must not be -1.
int get_total_handicap_stones();
int get_remaining_handicap_stones();

// Candidates one pattern search of free placement keeps.
constexpr int MAX_HANDICAP_CANDIDATES = 40;

struct handicap_candidate {
  int value;  // the pattern's base value
  int anchor;
  struct pattern *pattern;
  int transformation;
};
// The candidates of the current pattern search, filled by the callback.
extern handicap_candidate handicap_candidates[MAX_HANDICAP_CANDIDATES];
extern int handicap_candidate_count;

// The database free placement matches: handicappat unless a test points it
// elsewhere.
extern pattern_database *free_handicap_database;

// The move generator free placement runs before each fall-back stone, for
// the analysis the aftermath generator reads; null until the move generation
// driver installs one (then the position is examined directly).
typedef int handicap_move_generator(int *i, int *j, int color);
extern handicap_move_generator *free_handicap_move_generator;

// Places up to handicap black stones (0, or 2 and more) on an empty board by
// weighted random choice among the handicap patterns, then by the move
// generators; returns how many were placed. Uses the random generator.
int choose_free_handicap_stones(int handicap);
// Matcher callback of free placement: keeps the match as a candidate when
// enough stones remain for it and its constraint holds (40 candidates at most,
// a full list replacing its first lowest entry).
void handicap_pattern_callback(int anchor, int color, pattern *pattern, int transformation,
                               void *data);
