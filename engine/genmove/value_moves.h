#pragma once
// The valuation of one move generation: the late reason phases, the value of
// every point from its reasons, the redistribution of replaced points and the
// choice of move. Everything is recomputed from the move records on each run.

// Runs the late reason phases, values every point for color, moves the value
// of replaced points to their replacements and chooses (stackp 0, the
// position examined, the move reasons gathered). pure_threat_value (0.4 or
// 0.0) lets small moves count as ko threats; our_score is color's lead;
// allowed_moves is null or non-zero per permitted position. 1 with *move and
// *value set to the choice, 0 (both untouched) when no point is worth playing.
int evaluate_move_reasons(int *move, float *value, int color, float pure_threat_value,
                          float our_score, const int *allowed_moves);

// Values every board point for color from its reasons: sorts and marks them,
// then the territorial, strategic and final values (stackp 0, valuation_color
// already color, the late reason phases run). Stores value and the other
// fields of the move records; raises min_value over reruns.
void compute_move_values(int color, float pure_threat_value, float our_score);

// Copies value into final_value at every point, then gives each replacement
// the larger of its own and its replaced point's value; replaced points 0.0.
void redistribute_move_points();

// Prints every point with a positive final value as "point value" on
// standard output.
void print_all_move_values();

// Writes into probabilities, per position, the chance that the point would
// be chosen if every random term were drawn anew; 0.0 where the final value
// is not positive and off the board.
void move_value_distribution(float probabilities[400]);
