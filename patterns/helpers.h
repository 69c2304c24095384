#pragma once
// Hand-written predicates that the generated pattern tests call where an
// expression of the test vocabulary would be too long. Every one reads the
// current position and takes back each move it tries before returning.

#include "engine/board/board.h"

// For a colour-c string at str with exactly two liberties, one of them P:
// epos is the first neighbour of C holding an opponent stone that touches the
// string. After the opponent plays P and c plays the other liberty and then C,
// 1 when P or epos is gone or the opponent cannot save both; 0 when a move
// cannot be played. The caller checks the liberty count first.
int two_liberty_double_threat(int str, int p, int c);
// Plays move for the colour of the stone at stone; when the new string has
// exactly two liberties, two_liberty_double_threat(move, p, c), else 0.
int try_two_liberty_double_threat(int move, int p, int c, int stone);
// color plays A, the opponent B (epos: the first neighbour of C holding an
// opponent stone that touches A's string); when A's string then has a defence,
// color plays it and C: 1 when B or epos is gone or the opponent cannot save
// both, else 0.
int double_threat_after_defense(int a, int b, int c, int color);
// 1 when a string next to the string at str is in atari and can be both
// captured and saved.
int neighbor_atari_string_critical(int str);
// 1 when a string next to the string at str is in atari and can be captured.
int neighbor_atari_string_attackable(int str);

// For a string with exactly two liberties: 1 when a stone of the other colour
// on either liberty would be a ko capture, else 0.
int two_liberty_ko_test(int str);
// 1 when a one-stone string next to the string at str, in atari, can be taken
// on its liberty by str's colour as a ko capture, else 0.
int neighbor_atari_ko_test(int str);

struct pattern;

// Joins b's dragon with the larger (by effective size) of the dragons of a and
// c, a's on a tie; nothing when b already shares a dragon with a or c.
void merge_into_larger_dragon(int a, int b, int c);
// Helper slot of a cut pattern; always rejects. At stackp 0, with A, B, C at
// (-1,-1), (-1,0), (0,-1) from the move: when A's string has a stored defence
// whose move leaves B or C attackable or the move safe for A's colour, adds 1
// to cutstone2 of A's worm and spreads its record.
int helper_worm_defense_count(pattern *pattern, int transformation, int move, int color);
