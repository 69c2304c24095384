#pragma once
// The per-liberty workers behind read_attack and read_defense, and the rules
// by which a node tries its candidates. Internal to the capture readers.

#include "engine/reading/reading_moves.h"

// Each worker reads the string at its origin str with the liberty count of its
// name; hint is the move to try first. The result code is returned and, when
// non-zero, its move written to *move.
int attack1(int str, int *move);
int attack2(int str, int *move, int hint);
int attack3(int str, int *move, int hint);
int attack4(int str, int *move, int hint);
int defend1(int str, int *move, int hint);
int defend2(int str, int *move, int hint);
int defend3(int str, int *move, int hint);
int defend4(int str, int *move, int hint);

// Best result of a node so far, the move that gave it, and the node's name
// for traces.
struct reading_best {
  int result;
  int move;
  const char *node;
};

// best's result and move become result and move.
inline void set_best(reading_best *best, int result, int move) {
  best->result = result;
  best->move = move;
}

// Tries move for the attacker of str under the ko-master rules and reads the
// defence (reply is the hint variable handed on, may be null). Improves best;
// returns 1 when the move captures outright.
int try_attack_move(int str, int move, const char *tag, reading_best *best, int *reply);
// The same for a defence move of the string's owner; 1 when it saves outright.
int try_defense_move(int str, int move, const char *tag, reading_best *best, int *reply);

// Node result: best's result, with its move written to *move when non-zero;
// traced with reason (or "saved move" when null) for a non-zero result.
int finish_node(int str, const reading_best &best, int *move, const char *reason = nullptr);

// First-line shapes of a three- or four-liberty string on the second line
// (libs its n liberties): the moves above an attacker stone beside it.
void add_special_rescue6_moves(int str, const int *libs, int n, reading_move_list *list);

// A try rule: try_attack_move or try_defense_move.
typedef int (*reading_try_rule)(int str, int move, const char *tag, reading_best *best,
                                int *reply);
// Tries the untried candidates of list by rule; stops at an outright result,
// and with branching after the first candidate once stackp >= branch_depth.
// Returns the reason when the node is finished (the trace text), else null.
const char *try_reading_candidates(int str, reading_move_list *list, reading_best *best,
                                   int *reply, bool branching, reading_try_rule rule);
