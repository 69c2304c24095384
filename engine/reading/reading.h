#pragma once
// Tactical capture reading: can a string be captured, can it be saved, and with
// which move. Every reader plays its trial moves on the reading stack and takes
// them back, so the board, current_hash and stackp are as they were on return.

#include "engine/board/board.h"
#include "engine/reading/reading_moves.h"

// Nodes visited by the capture readers since the start (never reset by the engine).
extern int tactical_node_counter;

// Result with which the string at str can be captured (0, KO_B, KO_A, WIN) and,
// through move_out (may be null), the capturing move. Cut-offs by liberty count
// and depth leave move_out untouched. Board unchanged on return.
int attack(int str, int *move_out);
// Result with which the string at str can be saved and, through move_out (may
// be null), the saving move; WIN with move 0 for a string that needs no move.
int find_defense(int str, int *move_out);
// attack, then find_defense when the attack succeeds (else the defence code is
// 0). Any out-parameter may be null. 1 when the string can be both captured
// and saved.
int attack_defend_codes(int str, int *attack_code, int *attack_point, int *defend_code,
                        int *defense_point);
// How safe a stone of color at the empty point move would be: 0 when illegal
// or captured outright, WIN when it cannot be captured, ko results between.
// Cached per point and colour at the game position.
int safe_move(int move, int color);

// The recursive readers behind attack and find_defense. On entry *move (when
// move is not null) is a hint move; on a non-zero result it receives the move.
int read_attack(int str, int *move);
int read_defense(int str, int *move);

// Ladder pair: attack on a two-liberty string, defence of a one-liberty string,
// reading only the most forcing moves. Neither uses any cache.
int simple_ladder(int str, int *move);
int simple_ladder_defend(int str, int *move);
// Ladder-like defence of a one-liberty string and attack on a two-liberty
// string in which none of the first n points of forbidden is played.
int restricted_defend1(int str, int *move, int n, const int *forbidden);
int restricted_attack2(int str, int *move, int n, const int *forbidden);

// tactical_node_counter; and setting it to 0.
int tactical_node_count();
void clear_tactical_node_count();

// Prints the board to standard error with the points the last reading tried in
// lower case (',', 'o', 'x').
void show_reading_shadow();

// The move-sequence tests and board predicates built on these readers.
#include "engine/reading/tactical_predicates.h"
