#pragma once
// The final value of a point: territorial and strategic value combined with
// the shape, followup, connection, threat and limit terms and a small random
// term that separates equal values.

// Connection weight of move for color: the weak strings next to it it helps
// (own strings it gives more liberties, opposing ones short of liberties),
// at most 4, plus the own strings it touches; a move next to one own string
// and nothing weak gives 0.
int move_connects_strings(int move, int color);
// Stores value and additional_ko_value of pos (on the board) for color from
// its territorial and strategic values and its other fields; raises min_value
// by a share of the value (kept over reruns) and records the value in the
// move value map. pure_threat_value above 0.0 lets small moves count as ko
// threats. A non-zero value of an illegal move that is no ko retake is 0.0.
void compute_final_value(int pos, int color, float pure_threat_value);
