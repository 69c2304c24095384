#pragma once
// Hand-written predicates that the generated pattern tests call where an
// expression of the test vocabulary would be too long. Every one reads the
// current position and takes back each move it tries before returning.

#include "engine/board/board.h"
#include "engine/analysis/influence.h"
#include "patterns/patterns.h"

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

// Vocabulary of the tests: the stored code at depth 0, fresh reading deeper.
// The attack code of the string at str (stored worm code at stackp 0).
int stored_or_read_attack(int str);
// The defence code of the string at str (stored worm code at stackp 0).
int stored_or_read_defense(int str);
// The initial influence record of the other colour of color, which the region
// queries of the tests read.
const influence_record *opponent_initial_influence(int color);

// 1 when pos is the owl attack point of the dragon at dr and its owl status is
// CRITICAL, or when its owl threat status is can-threaten-attack and pos is its
// first or second owl attack point; 0 for a dragon not yet numbered.
int at_owl_attack_point(int pos, int dr);
// 1 when the board is odd-sized, color is WHITE, komi <= 0, pos is the centre,
// more than 10 stones stand and the position is symmetric through the centre
// with colours exchanged (the centre itself is never compared).
int mirror_center_check(int pos, int color);
// 1 when no string next to the string at str has a stored attack code; 1 also
// when it has no neighbour.
int no_neighbor_worm_flag(int str);
// color's move breaks a defence of the two opponent strings a and b: when both
// can be saved now and not both after the move, adds an attack-either reason.
// move empty on the board, a and b opponent stones (asserted).
void test_attack_either_move(int move, int color, int a, int b);
// After the string's colour plays move and the opponent q, raises the minimum
// value of a defence of the string at str to 0.1 when it can be attacked. 0.
int set_min_value_of_defense(int move, int q, int str);
// Raises move's reverse followup to twice the effective size of str's worm.
void add_reverse_followup(int move, int str);
// The string at str has two liberties (asserted): unless a neighbour in atari
// with a stored defence is not defended by move, adds the reverse followup
// when the opponent of str can play safely on one of its liberties.
void add_reverse_followup_checked(int move, int str);
// Raises move's followup to twice the effective size of str's worm plus 2.
void add_followup_value(int move, int str);
// When the opponent of the string at str can play move and the string is then
// both attackable and defendable, redirects move to that defence point.
void replace_by_defense_point(int move, int str);

// Helper-slot functions (pattern, transformation, move, colour); non-zero accepts.
// Not in scoring mode; not more than 2N^2/5 stones with White above N^2/5;
// colour not BLACK; every White dragon DEAD.
int helper_board_phase_check(pattern *pattern, int transformation, int move, int color);
// Not in scoring mode and the opponent has no stone.
int helper_opponent_has_no_stones(pattern *pattern, int transformation, int move, int color);
// Not in scoring mode, the opponent has no dragon that is not crude DEAD, and
// the move is safe for color.
int helper_safe_move_check(pattern *pattern, int transformation, int move, int color);
// The move's area (opponent's initial influence) and its eye space are not color's.
int helper_area_not_owned(pattern *pattern, int transformation, int move, int color);
// The move's area is not the opponent's, and helper_area_not_owned accepts.
int helper_area_not_opponent(pattern *pattern, int transformation, int move, int color);
// A at (0,1), B at (-1,1), C at (1,1) from the move: after the move, neither B
// nor C capturable and the opponent's escape at A's other liberty fails.
// Raises the move's followup to twice A's effective size in every case.
int helper_followup_after_tactics(pattern *pattern, int transformation, int move, int color);
