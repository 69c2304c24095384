#pragma once
// Operations on the recorded move reasons as a whole: the redundancy rules
// that mark reasons another reason of the same move already covers, the
// replacement of one move by another, the move-reason report, and the stone
// maps the valuation builds for its territorial and blunder checks.

#include <cstdio>

#include "engine/genmove/move_reasons.h"

// The colour whose moves the valuation is valuing; set by the valuation.
extern int valuation_color;

// One row of the redundancy rule table.
struct redundancy_rule {
  int reason_types[MAX_REASONS];  // ended by -1
  int (*condition)(int pos, int what);
  int status_bits;
  char trace[160];
};

// The nine rules in the order they are applied, then a row whose first type is -1.
extern const redundancy_rule redundancy_rules[];

// Ors the bits of every rule whose condition holds into the matching reasons of pos.
void apply_redundancy_rules(int pos);

// Records that a move at from is to be played at to; a replacement never
// itself has a replacement. Ignored when from is occupied, already replaced,
// or when it would close a cycle (reported under verbose).
void redirect_move(int from, int to);

// Lists the reasons of pos (every point when pos is 0) on file, the heading on
// standard error; answers the number of reasons listed.
int print_move_reasons(FILE *file, int pos);

// Clears out, then marks with 1 the stones of the dragons move owl-defends.
void mark_owl_defended_dragons(int move, char out[POINT_TABLE_SIZE]);
// Clears out, then marks with 1 the strings move defends and the saved strings
// of dragons it owl-defends with a loss.
void mark_defended_strings(int move, char out[POINT_TABLE_SIZE]);
// Gives every stone of the string at str new_status (0 or 2) and strength 0.0 or 100.0.
void mark_string_status(int str, char safe_stones[POINT_TABLE_SIZE],
                        float strength[POINT_TABLE_SIZE], int new_status);
// Marks the strings of affected's dragon whose status move changes (reason
// types 18, 26-30, 32-36, 60, 62); *change (when given) gets the effective size
// changed. affected2 is the captured or lost worm of types 60 and 62.
void mark_changed_dragon(int move, int color, int affected, int affected2, int reason_type,
                         char safe_stones[POINT_TABLE_SIZE], float strength[POINT_TABLE_SIZE],
                         float *change);

// 1 when, after color plays pos, a stone of color next to pos or two steps
// away belongs to a dragon that is not DEAD and cannot be cut from pos. Works
// from the game position: the trial moves on the stack are taken off and put back.
int adjacent_to_nondead(int pos, int color);
