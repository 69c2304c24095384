#pragma once
// Break-in reading: can a string reach into an area (as a rule a territory of
// the other colour), or can the other colour keep it out; and the break-in
// analysis of an influence record's territories, which erases the territory
// that intruders can reach and remembers the moves that break in.

#include "engine/board/board.h"

struct influence_record;

// The area a breakin cache entry depends on: the goal, the stones of each
// secondary target and every candidate move of the search.
extern char breakin_goal_marks[POINT_TABLE_SIZE];

struct break_in_entry {
  int str;   // origin of the breaking string
  int move;  // its first move that breaks in
};
constexpr int MAX_BREAK_INS = 50;
extern break_in_entry found_break_ins[MAX_BREAK_INS];
extern int num_break_ins;

// Result with which the string at str can break into goal (non-zero points),
// and the move through move (may be null); 0 for an empty point. Answers from
// the breakin cache when it can. Position and stackp unchanged.
int break_in(int str, const char goal[POINT_TABLE_SIZE], int *move);
// Result with which the other colour can keep the string at str (a stone) out
// of goal, and the blocking move.
int block_off(int str, const char goal[POINT_TABLE_SIZE], int *move);
// The searches behind them, with the breaking and the blocking side to move;
// has_passed is 1 after the blocker's pass. Node and depth limits give 0 to
// the breaker and WIN to the blocker.
int recursive_break(int str, const char goal[POINT_TABLE_SIZE], int *move, int has_passed,
                    hash_value goal_hash);
int recursive_block(int str, const char goal[POINT_TABLE_SIZE], int *move, int has_passed,
                    hash_value goal_hash);
// Candidate moves for colour_to_move between the string str and goal, at most
// MAX_CONNECTION_CANDIDATES; *total gets the smaller distance between the two.
int break_in_move_candidates(int str, const char goal[POINT_TABLE_SIZE], int colour_to_move,
                             int moves[], float *total);
// Highest score a candidate may have at the current depth: the lists shrink
// near breakin_depth.
float break_in_move_cutoff();

// At level 10 and above: reads every large territory of q against the strings
// of the other colour that could reach it, erases what they reach from q's
// territory and, with record_moves, appends the break-ins found.
void break_in_territories(int colour_to_move, influence_record *q, int record_moves);
// Traces the marked points of goal on one line.
void print_goal_points(const char goal[POINT_TABLE_SIZE]);

// Empties found_break_ins.
void reset_found_break_ins();
// A territory-expansion reason at every recorded break-in move of color.
void add_break_in_move_reasons(int color);
