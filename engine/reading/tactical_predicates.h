#pragma once
// Small tactical questions about hypothetical sequences, asked by the pattern
// tests, the pattern helpers and move generation, and a few board predicates.
// Every operation takes back exactly the moves it played, so the board,
// current_hash, stackp and the depth settings are as they were on return.
// Include "engine/reading/reading.h".

#include "engine/board/board.h"

// Move sequences: count moves follow the flag, alternating from color; a 0 move
// is a pass; a move trymove refuses is tried with tryko, and one neither accepts
// is skipped (the colour still alternates). Then the target points follow.

// do_attack non-zero: WIN when the target is empty after the moves, else
// attack(target). do_attack 0: 0 when the target is empty, else find_defense,
// or WIN when that is 0 but attack is 0 too.
int play_attack_defend_n(int color, int do_attack, int count, ...);
// Two targets: do_attack non-zero: WIN when either is empty, else attack_either;
// 0: 0 when either is empty, else defend_both.
int play_attack_defend_pair_n(int color, int do_attack, int count, ...);
// Two targets: do_connect non-zero: 0 when either is empty, else
// connect_strings; 0: WIN when either is empty, else disconnect.
int play_connect_n(int color, int do_connect, int count, ...);
// Three targets: 1 when any is empty after the moves, else break_through.
int play_break_through_n(int color, int count, ...);

// WIN when the opponent of the string at str, playing move, captures it so that
// its owner's usual defence does not undo it; else 0. At stackp 0 the worm
// records must be current.
int does_attack(int move, int str);
// 1 when the owner of the string at str, playing move, defends it against its
// attack; else 0. At stackp 0 the worm records must be current.
int does_defend(int move, int str);
// 1 when, after color plays move, the opponent can no longer play safely at apos.
int defend_against(int move, int color, int apos);

// 1 when one of the count listed points holds a stone of color and, with
// check_alive (only at stackp 0), that stone's dragon is not dead.
int any_stone_present(int color, int check_alive, int count, ...);
// a and b share exactly one coordinate. Scans the five lines next to the edge
// nearer to b, from b onwards in the direction from a to b: 1 when the first stone seen
// has color, 0 when it has the other colour or none is seen.
int edge_line_first_color(int color, int a, int b);
// 1 when the position (after color plays move, when move is non-zero) is
// symmetric through the centre with colours exchanged; strict also refuses a
// pair of two black stones. 0 when the move is not empty or not legal.
int board_symmetric_after_move(int move, int color, int strict);
