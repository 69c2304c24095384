// Proposes opening moves by raising the minimum values of points. fuseki_moves first refreshes the
// symmetry flags, then searches the whole-board table for the board size; matches arrive through
// fuseki_pattern_callback, which fills the shared candidate list and its weight total. One
// candidate is drawn by weight, and if there is none the code falls back to the centre on small
// boards and to empty corners. Single proposals pass through add_fuseki_move, which relies on the
// flags being current.
#define ENGINE_MODULE_PATH "engine/fuseki"
#include "engine/genmove/fuseki.h"

#include <utility>

#include "engine/board/assertion.h"
#include "engine/board/board.h"
#include "engine/board/printutils.h"
#include "engine/board/strings.h"
#include "engine/genmove/move_reasons.h"
#include "patterns/fuseki.h"
#include "patterns/matchpat.h"
#include "utils/random.h"

int opening_disabled = 0;
int opening_tables_enabled = 1;
whole_board_pattern *fuseki_tables[3] = {fuseki_db_9, fuseki_db_13, fuseki_db_19};

bool mirror_lr_symmetric;
bool mirror_ud_symmetric;
bool antidiagonal_symmetric;

int num_fuseki_moves;
int fuseki_candidate_points[MAX_FUSEKI_CANDIDATES];
int fuseki_candidate_weights[MAX_FUSEKI_CANDIDATES];
int fuseki_weight_total;

namespace {

// (rows from the edge, columns from the edge), counted from 1.
constexpr int corner_opening_points[8][2] = {{3, 3}, {3, 4}, {4, 3}, {4, 4},
                                             {5, 3}, {3, 5}, {5, 4}, {4, 5}};
// One row per board size class, columns matching corner_opening_points. Each row sums to 100, so
// the entries read as percentages; the zeros keep the last four points off small boards.
constexpr int corner_opening_weights[3][8] = {{50, 18, 17, 15, 0, 0, 0, 0},
                                              {30, 20, 20, 22, 2, 2, 2, 2},
                                              {15, 15, 15, 35, 5, 5, 5, 5}};

whole_board_pattern *table_for_board() {
  switch (board_size) {
  case 9:
    return fuseki_tables[0];
  case 13:
    return fuseki_tables[1];
  case 19:
    return fuseki_tables[2];
  default:
    return nullptr;
  }
}

}  // namespace

void compute_fuseki_symmetries() {
  int n = board_size;
  // The flags start true and are cleared by the first mismatch, so an empty board has all three
  // symmetries.
  mirror_lr_symmetric = mirror_ud_symmetric = antidiagonal_symmetric = true;
  for (int i = 0; i < n; i++) {
    for (int j = 0; j < n; j++) {
      int here = board[pos_of(i, j)];
      if (mirror_lr_symmetric && here != board[pos_of(i, n - 1 - j)])
        mirror_lr_symmetric = false;
      if (mirror_ud_symmetric && here != board[pos_of(n - 1 - i, j)])
        mirror_ud_symmetric = false;
      // Reflection in the antidiagonal: on 19x19 row 2, column 3 is compared with row 15, column
      // 16.
      if (antidiagonal_symmetric && here != board[pos_of(n - 1 - j, n - 1 - i)])
        antidiagonal_symmetric = false;
    }
    if (!mirror_lr_symmetric && !mirror_ud_symmetric && !antidiagonal_symmetric)
      return;
  }
}

int corner_region_empty(int i1, int i2, int j1, int j2) {
  if (i1 > i2)
    std::swap(i1, i2);
  if (j1 > j2)
    std::swap(j1, j2);
  for (int i = i1; i <= i2; i++)
    for (int j = j1; j <= j2; j++)
      if (board[pos_of(i, j)] != EMPTY)
        return 0;
  return 1;
}

void choose_corner_opening(int corner, int *i, int *j) {
  const int *weights = corner_opening_weights[board_size < 12 ? 0 : board_size <= 15 ? 1 : 2];
  int sum = 0;
  for (int k = 0; k < 8; k++)
    sum += weights[k];
  // The draw is reduced by each weight until it turns negative. On 19x19 a draw of 40 goes to 25,
  // 10 and -5, which selects the third point, (4, 3).
  int q = rand_u31() % sum;
  int k = 0;
  for (; k < 7; k++) {
    q -= weights[k];
    if (q < 0)
      break;
  }
  // The table counts from 1 at the edge while the board counts from 0. For corner 3 on 19x19, (4,
  // 3) becomes row 15, column 16.
  int a = corner_opening_points[k][0];
  int b = corner_opening_points[k][1];
  int size = board_size;
  *i = corner < 2 ? a - 1 : size - a;
  *j = corner == 0 || corner == 2 ? b - 1 : size - b;
}

void fuseki_pattern_callback(int move, whole_board_pattern *pattern, int symmetry) {
  int weight = static_cast<int>(pattern->weight);
  if (verbose)
    engine_printf("Fuseki database move at %1m with relative weight %d, pattern %s+%d\n", move,
                  weight, pattern->name, symmetry);
  // Returning before the total is touched keeps fuseki_weight_total equal to the sum of the stored
  // weights.
  if (num_fuseki_moves >= MAX_FUSEKI_CANDIDATES)
    return;
  fuseki_candidate_points[num_fuseki_moves] = move;
  fuseki_candidate_weights[num_fuseki_moves] = weight;
  num_fuseki_moves++;
  fuseki_weight_total += weight;
}

void add_fuseki_move(int pos, int value, int color) {
  if (board[pos] != EMPTY)
    return;
  int size = board_size;
  int i = row_of(pos);
  int j = col_of(pos);
  bool black = color == BLACK;
  // Black is moved to the right and upper half, White to the left and lower half. On an empty
  // 19x19 board row 2, column 2 becomes row 2, column 16 for Black and row 16, column 2 for White.
  // The reflections map the position onto itself, so the target is empty as well.
  if (mirror_lr_symmetric && (black ? 2 * j < size - 1 : 2 * j >= size - 1))
    j = size - 1 - j;
  if (mirror_ud_symmetric && (black ? 2 * i > size - 1 : 2 * i <= size - 1))
    i = size - 1 - i;
  if (antidiagonal_symmetric && (black ? i < size - 1 - j : i >= size - 1 - j)) {
    int ni = size - 1 - j;
    j = size - 1 - i;
    i = ni;
  }
  int point = pos_of(i, j);
  if (raise_min_move_value(point, static_cast<float>(value)) && verbose)
    engine_printf("Fuseki Player suggests %1m with value %d\n", point, value);
}

int fuseki_candidate_for_draw(int q) {
  int w0 = fuseki_candidate_weights[0];
  int k = 0;
  for (; k < num_fuseki_moves; k++) {
    // The walk also stops at the first candidate below a fifth of the first weight. With weights
    // 50, 20, 8 and 5, a draw of 79 falls to 9 and stops at index 2, since 8 is less than 10.
    if (fuseki_candidate_weights[k] < w0 / 5)
      break;
    q -= fuseki_candidate_weights[k];
    if (q < 0)
      break;
  }
  engine_assert(k < num_fuseki_moves, 0);
  return k;
}

void fuseki_moves(int color) {
  if (opening_disabled)
    return;
  compute_fuseki_symmetries();

  // The candidate list belongs to this call only, also when the tables are skipped.
  num_fuseki_moves = 0;
  whole_board_pattern *table = table_for_board();
  if (opening_tables_enabled && table && stones_on_board(BLACK | WHITE) <= 19) {
    fuseki_weight_total = 0;
    match_whole_board_patterns(fuseki_pattern_callback, color, table);
    if (num_fuseki_moves > 0) {
      // The modulus needs a positive weight total.
      int k = fuseki_candidate_for_draw(rand_u31() % fuseki_weight_total);
      add_fuseki_move(fuseki_candidate_points[k], 75, color);
      // The other matches get 74, just under the 75 of the drawn move, so they stay close
      // alternatives.
      for (int c = 0; c < num_fuseki_moves; c++)
        raise_min_move_value(fuseki_candidate_points[c], 74.0f);
      return;
    }
  }

  int size = board_size;
  // Integer arithmetic gives 25 on 19x19, 17 on 13x13 and 11 on 9x9.
  int corner_value = size * 25 / 19;
  if (size == 9 && stones_on_board(color) > 0)
    corner_value = 5;

  if (size < 12) {
    int m = size / 2;
    if (corner_region_empty(m - 2, m + 2, m - 2, m + 2))
      add_fuseki_move(pos_of(m, m), 45, color);
  }
  if (size < 9)
    return;

  // On 9x9 the five-wide corner squares share the middle row and column, so a stone on the centre
  // point rules out all four corners.
  int w = size >= 18 ? 8 : size == 9 ? 5 : size / 2;
  struct corner_square {
    int i1, i2, j1, j2, corner;
  };
  const corner_square corners[4] = {{0, w - 1, size - w, size - 1, 1},
                                    {size - w, size - 1, 0, w - 1, 2},
                                    {size - w, size - 1, size - w, size - 1, 3},
                                    {0, w - 1, 0, w - 1, 0}};
  // A random number is drawn for each empty corner, so this order decides which corner uses which
  // number of the sequence.
  for (const corner_square &c : corners) {
    if (!corner_region_empty(c.i1, c.i2, c.j1, c.j2))
      continue;
    int i, j;
    choose_corner_opening(c.corner, &i, &j);
    add_fuseki_move(pos_of(i, j), corner_value, color);
  }
}
