#pragma once
// Opening moves: the whole-board opening tables early in the game on 9x9, 13x13
// and 19x19, otherwise one weighted corner point per empty corner and the centre
// on small boards. Proposals only raise minimum move values; on a mirror-
// symmetric board every proposal is first moved into a fixed half.

#include "patterns/patterns.h"

// Non-zero: no opening moves and no opening shapes. Never set in this program.
extern int opening_disabled;
// Zero: the whole-board tables are skipped. Never cleared in this program.
extern int opening_tables_enabled;

// The tables searched for boards of size 9, 13 and 19, in that order; the
// generated tables unless a test points them elsewhere.
extern whole_board_pattern *fuseki_tables[3];

// Symmetries of the current board, recomputed by every fuseki_moves.
extern bool mirror_lr_symmetric;
extern bool mirror_ud_symmetric;
extern bool antidiagonal_symmetric;

// Candidates of the latest table search, in the order the matcher reported them.
constexpr int MAX_FUSEKI_CANDIDATES = 361;
extern int num_fuseki_moves;
extern int fuseki_candidate_points[MAX_FUSEKI_CANDIDATES];
extern int fuseki_candidate_weights[MAX_FUSEKI_CANDIDATES];
extern int fuseki_weight_total;

// Raises the minimum values of the opening proposals for color to move.
void fuseki_moves(int color);
// Recomputes the three symmetry flags from the board.
void compute_fuseki_symmetries();
// 1 when every point of rows i1..i2 and columns j1..j2 (either order) is empty.
int corner_region_empty(int i1, int i2, int j1, int j2);
// Draws a weighted corner opening point for corner 0..3 (upper left, upper
// right, lower left, lower right) into *i, *j.
void choose_corner_opening(int corner, int *i, int *j);
// Appends one table match to the candidate list (dropped when the list is full).
void fuseki_pattern_callback(int move, whole_board_pattern *pattern, int symmetry);
// Maps pos through the board's symmetries for color and raises its minimum value.
void add_fuseki_move(int pos, int value, int color);
// The index of the candidate the weighted walk stops at for the draw q
// (0 <= q < fuseki_weight_total); needs at least one candidate.
int fuseki_candidate_for_draw(int q);
