#pragma once
// Liberty filling: the last real move before passing, a neutral point between
// groups of both colours, or the preparatory move that makes filling it safe.

// Deepest nesting of backfilling searches; each level holds two trial moves,
// which keeps the search well inside the reading stack.
constexpr int MAX_BACKFILL_NESTING = 20;

// Claim marks of the last fill_liberty call: bit WHITE and bit BLACK per
// position.
extern int neighbor_color_marks[400];

// Finds a dame point for color to fill (or a back-capture, backfilling or
// defending move that prepares one): 1 and the point in *move, which is legal
// for color; 0 when none (then *move is not to be used). Needs the full
// analysis at stackp 0; leaves the position as it found it.
int fill_liberty(int *move, int color);

// For move, legal for color but tactically unsafe: 1 and a move in
// *backfill_move that prepares it (a capture of a neighbouring string or a
// safe liberty filled first), else 0. stackp 0; the position is left as found.
int find_backfilling_move(int move, int color, int *backfill_move);

// 1 when the owl reading of a nearby friendly dragon and the blunder test
// confirm that color may play move (stackp 0). *defense_point is set to 0,
// and to a move averting the loss when the blunder test names one.
int confirm_fill_safety(int move, int color, int *defense_point);

// 1 when one of the four neighbours of pos is a stone of color whose dragon is
// not dead.
int has_nondead_neighbor(int pos, int color);
