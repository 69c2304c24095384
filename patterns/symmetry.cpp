/*
 * Builds two lookup tables by pushing coordinates through the eight matrices, so that code using
 * them can index by transformation instead of multiplying. Both fillers go through
 * symmetry_apply_coords, and their tables hold zeros until they have run.
 */
#include "patterns/symmetry.h"

const int symmetry_matrices[8][4] = {
    {1, 0, 0, 1},  {0, 1, -1, 0}, {-1, 0, 0, -1}, {0, -1, 1, 0},
    {0, -1, -1, 0}, {-1, 0, 0, 1}, {0, 1, 1, 0},   {1, 0, 0, -1},
};

int transformed_offset_table[37 * 37][8];
int dfa_spiral_order[DFA_SPIRAL_CELLS][8];

int symmetry_apply_coords(int i, int j, int *i_out, int *j_out, int t)
{
  const int *m = symmetry_matrices[t];
  *i_out = m[0] * i + m[1] * j;
  *j_out = m[2] * i + m[3] * j;
  return *i_out;
}

void init_transformed_offsets()
{
  for (int t = 0; t < 8; t++)
    for (int j = -18; j <= 18; j++)
      for (int i = -18; i <= 18; i++) {
        int ti, tj;
        symmetry_apply_coords(i, j, &ti, &tj, t);
        // Shifting by 18 makes the index non-negative. For (1, 0) under t = 1 the image is (0,
        // -1), so entry 18 * 37 + 19 = 685 holds -1.
        transformed_offset_table[(j + 18) * 37 + (i + 18)][t] = 20 * ti + tj;
      }
}

void fill_dfa_spiral()
{
  // 43 x 43 marks: the border ring is marked so the walk stays in the inner 41 x 41.
  bool marked[43][43] = {};
  for (int k = 0; k < 43; k++)
    marked[0][k] = marked[42][k] = marked[k][0] = marked[k][42] = true;

  // A cell is marked when queued, so it enters once and the 41 * 41 slots suffice.
  int queue_r[DFA_SPIRAL_CELLS];
  int queue_c[DFA_SPIRAL_CELLS];
  int head = 0;
  int tail = 0;
  queue_r[tail] = 21;
  queue_c[tail++] = 21;
  marked[21][21] = true;
  // The neighbour order fixes the order within each ring; compiled automata depend on it.
  static const int step[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
  while (head < tail) {
    int r = queue_r[head];
    int c = queue_c[head];
    for (int t = 0; t < 8; t++) {
      int ti, tj;
      symmetry_apply_coords(r - 21, c - 21, &ti, &tj, t);
      // head is also the cell's place in the spiral; the centre gets entry 0.
      dfa_spiral_order[head][t] = 63 * ti + tj;
    }
    head++;
    for (const auto &s : step) {
      int nr = r + s[0];
      int nc = c + s[1];
      if (!marked[nr][nc]) {
        marked[nr][nc] = true;
        queue_r[tail] = nr;
        queue_c[tail++] = nc;
      }
    }
  }
}
