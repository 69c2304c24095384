#pragma once
// The eight symmetries of a square board on (row, column) pairs.

// Writes the image of (i, j) under symmetry rot (0..7) on a board of side bs to
// *ri, *rj. (-1, -1), a pass, maps to itself. Otherwise i and j lie in 0..bs-1.
void rotate(int i, int j, int *ri, int *rj, int bs, int rot);
// Writes the image of (i, j) under the inverse of symmetry rot; same contract.
void rotate_inverse(int i, int j, int *ri, int *rj, int bs, int rot);
