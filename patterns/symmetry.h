// The eight symmetries of the board square and the tables derived from them.
#pragma once

// Transformation t maps (i, j) to (m[0]*i + m[1]*j, m[2]*i + m[3]*j); 0-3 rotate, 4-7 reflect.
extern const int symmetry_matrices[8][4];

// Board-array delta (rows of 20) of a pattern offset index under each transformation.
extern int transformed_offset_table[37 * 37][8];

// Cells of the 41 x 41 automaton square in spiral order: delta in 63-column rows.
constexpr int DFA_SPIRAL_CELLS = 41 * 41;
extern int dfa_spiral_order[DFA_SPIRAL_CELLS][8];

// Fills transformed_offset_table; run once before any pattern is matched.
void init_transformed_offsets();

// Fills dfa_spiral_order by a breadth-first walk from the centre of the square.
void fill_dfa_spiral();

// Writes the image of (i, j) under t to the out-parameters and returns its row.
int symmetry_apply_coords(int i, int j, int *i_out, int *j_out, int t);
