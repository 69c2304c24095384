#pragma once
// Aftermath moves: the clean-up after the real game is over (open edges
// closed, dead stones removed, enclosed points filled), and a play-out of the
// game to its end that counts the final status of every point.

#include "engine/analysis/worm.h"

struct sgf_tree;

// Steps from the controlled stones (0) of the last aftermath_genmove call;
// -1 where the flood never arrived.
extern int control_distance[400];

// An aftermath move for color: 1 with a board point in *move, or -1 when none
// exists. under_control (may be null) receives 1 where the distance flood
// arrived, 0 elsewhere. With do_capture_dead_stones 1 the opponent's dead
// stones are no longer controlled and become targets. Needs the full analysis
// at stackp 0; the position is left as found. A move it returns is legal.
int aftermath_genmove(int *move, int color, int under_control[], int do_capture_dead_stones);

// Area scoring for score_after_playout; 0 in this program.
extern int chinese_rules;

// The move valuation the play-out's reduced move generator runs, with the
// arguments of the driver's valuation: 1 with the chosen move and value, 0
// when nothing is worth playing. Null until the valuation is installed; then
// every play-out move is an aftermath move.
typedef int playout_valuation(int *move, float *value, int color, float pure_threat_value,
                              float our_score, const int *allowed_moves);
extern playout_valuation *aftermath_valuation;

// Plays the game out from the game position, color first, until two passes in
// a row (board_size squared moves at most), counts the final status of every
// point and restores the position. A rerun on the same position and colour
// does nothing. color is BLACK or WHITE.
void aftermath_play_out(int color);
// The final status of the board point pos after a play-out with color first
// (ALIVE, DEAD, ALIVE_IN_SEKI, WHITE_TERRITORY, BLACK_TERRITORY or DAME).
status_code final_status_after_playout(int color, int pos);
// Score from White's side after a play-out with color first; the moves go
// into tree when it is given.
float score_after_playout(int color, float komi, sgf_tree *tree);
