// Decides whether a dragon is shut in by the opposing dragons next to it, and how tightly.
// classify_surrounding marks the stones of those neighbours, extends and prunes the marks, fills
// the convex shape they span, then lowers a starting verdict of 1 to 2 or 0 as it finds gaps,
// stones outside or a way to jump out. centre_row and centre_col must be set before the corners
// are sorted, because the comparison reads them. When no extra move is given and the verdict is
// not 0, the hull goes into a small cache that lookup_surround_map searches by dragon id.
#define ENGINE_MODULE_PATH "engine/surround"

#include "engine/analysis/surround.h"

#include <cmath>
#include <cstring>

#include "engine/analysis/dragon.h"
#include "engine/board/showbord.h"
#include "utils/sort.h"

// Entries below surround_map_count are valid. They are keyed by dragon id, so they mean something
// only while the dragon numbering they were made with still stands.
surround_map_entry surround_map_cache[MAX_SURROUND_MAPS];
int surround_map_count = 0;

namespace {

// Centre of the dragon under test, for the corner order.
int centre_row;
int centre_col;

// The diagonal directions in delta order and the two orthogonal steps of each.
int first_link(int dir) { return delta[dir - 4]; }
// A diagonal lies between delta[dir - 4] and the next orthogonal entry, wrapping at the end: dir 4
// uses entries 0 and 1, dir 7 uses 3 and 0.
int second_link(int dir) { return delta[(dir - 3) % 4]; }

// Step 3: marks near the edge reach out to it, so that a wall standing one or
// two lines from the edge closes against it.
void extend_marks_to_edge(char hull[POINT_TABLE_SIZE]) {
  for (int p = BOARD_FIRST_POINT; p <= BOARD_LAST_POINT; p++) {
    if (!ON_BOARD1(p) || !hull[p])
      continue;
    for (int k = 0; k < 4; k++) {
      const int d = delta[k];
      if (!ON_BOARD1(p + d))
        continue;
      // From the second line the edge is one step away. From the third line both points up to the
      // edge must be empty, and just the edge point is marked. Marks are set during the scan, so a
      // new one at a later position is extended in turn, for instance along the edge into a
      // corner.
      if (!ON_BOARD1(p + 2 * d)) {
        if (board[p + d] == EMPTY)
          hull[p + d] = 1;
      } else if (!ON_BOARD1(p + 3 * d) && board[p + d] == EMPTY && board[p + 2 * d] == EMPTY) {
        hull[p + 2 * d] = 1;
      }
    }
  }
}

// Step 5: drops marks far out that two nearer marks, close to each other and
// to it, make needless.
void prune_distant_marks(char hull[POINT_TABLE_SIZE], const int distance[POINT_TABLE_SIZE]) {
  bool removed = true;
  while (removed) {
    removed = false;
    for (int p = BOARD_FIRST_POINT; p <= BOARD_LAST_POINT; p++) {
      // Marks at distance 8 or less stay. A farther one goes when two remaining marks are both
      // nearer to the dragon than d, and all three lie closer than d to one another.
      if (!ON_BOARD1(p) || !hull[p] || distance[p] <= 8)
        continue;
      const int d = distance[p];
      bool needless = false;
      for (int i = BOARD_FIRST_POINT; i <= BOARD_LAST_POINT && !needless; i++) {
        if (i == p || !ON_BOARD1(i) || !hull[i] || distance[i] >= d ||
            square_distance(i, p) >= d)
          continue;
        for (int j = i + 1; j <= BOARD_LAST_POINT; j++) {
          if (j == p || !ON_BOARD1(j) || !hull[j] || distance[j] >= d ||
              square_distance(j, p) >= d || square_distance(i, j) >= d)
            continue;
          needless = true;
          break;
        }
      }
      if (needless) {
        hull[p] = 0;
        removed = true;
      }
    }
  }
}

// First (leftmost, or rightmost when from_right) mark of a row, -1 when none.
int row_mark(const char hull[POINT_TABLE_SIZE], int row, bool from_right) {
  for (int k = 0; k < board_size; k++) {
    const int col = from_right ? board_size - 1 - k : k;
    if (hull[pos_of(row, col)])
      return col;
  }
  return -1;
}

// Step 9, one side: corners from the top down to the bottom row, each the mark
// below with the smallest slope (the largest on the right side).
int hull_chain(const char hull[POINT_TABLE_SIZE], int top, int bottom, bool right_side,
               int rows[], int cols[]) {
  int count = 1;
  rows[0] = top;
  cols[0] = row_mark(hull, top, right_side);
  // Each new corner is at least one row lower and the bottom row holds a mark, so this ends with
  // at most one corner per row. From row 2, column 5, with marks at (4,3) and (5,4), the slopes
  // are -1 and -1/3: the left chain goes to (4,3), the right one to (5,4).
  while (rows[count - 1] < bottom) {
    const int m = rows[count - 1];
    const int n = cols[count - 1];
    int best_found = NO_MOVE;
    float best_slope = 0.0f;
    for (int r = m + 1; r <= bottom; r++)
      for (int k = 0; k < board_size; k++) {
        const int c = right_side ? board_size - 1 - k : k;
        if (!hull[pos_of(r, c)])
          continue;
        const float slope = static_cast<float>(c - n) / static_cast<float>(r - m);
        // On equal slopes the strict comparison keeps the mark found first, which is the one in
        // the nearest row, so marks on one straight line all become corners.
        if (best_found == NO_MOVE || (right_side ? slope > best_slope : slope < best_slope)) {
          best_found = pos_of(r, c);
          best_slope = slope;
        }
      }
    engine_assert(ON_BOARD1(best_found), best_found);
    rows[count] = row_of(best_found);
    cols[count] = col_of(best_found);
    count++;
  }
  return count;
}

// Column where the chain crosses row r (strictly between its ends).
float chain_column(const int rows[], const int cols[], int count, int r) {
  for (int k = 1; k < count; k++)
    if (rows[k] > r) {
      const float ti = static_cast<float>(rows[k - 1]), tj = static_cast<float>(cols[k - 1]);
      const float bi = static_cast<float>(rows[k]), bj = static_cast<float>(cols[k]);
      // Linear interpolation between the corners around r: from (2,5) to (4,3), row 3 gives 5 + 1
      // * -2 / 2 = 4. A row that holds a corner gets that corner's own column.
      return tj + (static_cast<float>(r) - ti) * (bj - tj) / (bi - ti);
    }
  return static_cast<float>(cols[count - 1]);
}

// Turns the scattered marks into a filled shape, in place. The first and last marked rows are
// filled between their outer marks, and the rows between take their limits from the two chains.
// Without any mark the map stays empty.
void fill_hull(char hull[POINT_TABLE_SIZE]) {
  int top = -1, bottom = -1;
  for (int r = 0; r < board_size; r++)
    if (row_mark(hull, r, false) >= 0) {
      if (top < 0)
        top = r;
      bottom = r;
    }
  if (top < 0)
    return;
  int left_rows[MAX_BOARD_SIZE + 1], left_cols[MAX_BOARD_SIZE + 1];
  int right_rows[MAX_BOARD_SIZE + 1], right_cols[MAX_BOARD_SIZE + 1];
  const int left_count = hull_chain(hull, top, bottom, false, left_rows, left_cols);
  const int right_count = hull_chain(hull, top, bottom, true, right_rows, right_cols);

  for (int c = left_cols[0]; c <= right_cols[0]; c++)
    hull[pos_of(top, c)] = 1;
  for (int c = left_cols[left_count - 1]; c <= right_cols[right_count - 1]; c++)
    hull[pos_of(bottom, c)] = 1;
  for (int r = top + 1; r < bottom; r++) {
    // Rounding up on the left and down on the right keeps to points on or inside the border: 3.5
    // and 6.5 give columns 4 to 6.
    const int from = static_cast<int>(std::ceil(chain_column(left_rows, left_cols, left_count, r)));
    const int to =
        static_cast<int>(std::floor(chain_column(right_rows, right_cols, right_count, r)));
    for (int c = from; c <= to; c++)
      if (c >= 0 && c < board_size)
        hull[pos_of(r, c)] = 1;
  }
}

// Only points marked 1 spread, so the 2s written during the scan do not grow further and the ring
// stays one point wide. It has to follow fill_hull, or it would circle the bare marks.
void mark_ring(char hull[POINT_TABLE_SIZE]) {
  for (int p = BOARD_FIRST_POINT; p <= BOARD_LAST_POINT; p++) {
    if (!ON_BOARD1(p) || hull[p] != 1)
      continue;
    for (int k = 0; k < 4; k++) {
      const int n = p + delta[k];
      if (ON_BOARD1(n) && hull[n] == 0)
        hull[n] = 2;
    }
  }
}

// Step 11: friendly dragons inside the hull, or on its ring and diagonally
// linked to an own stone inside, count as part of the enclosed group.
void add_friendly_dragons(int dr, int color, char dragon_map[POINT_TABLE_SIZE],
                          const char hull[POINT_TABLE_SIZE]) {
  for (int p = BOARD_FIRST_POINT; p <= BOARD_LAST_POINT; p++) {
    if (!ON_BOARD1(p) || board[p] != color || dragon_map[p] || !hull[p] ||
        !dragon_neighbors_test(p, dr))
      continue;
    // A stone inside joins at once; one on the ring needs an own stone diagonally inside with both
    // points between them empty. The joined dragon is marked 2, which keeps it apart from the 1s
    // of the tested dragon.
    bool joins = hull[p] == 1;
    for (int dir = 4; dir < 8 && !joins; dir++) {
      const int d = p + delta[dir];
      joins = ON_BOARD1(d) && board[d] == color && hull[d] == 1 &&
              board[p + first_link(dir)] == EMPTY && board[p + second_link(dir)] == EMPTY;
    }
    if (joins)
      mark_dragon_stones(p, dragon_map, 2);
  }
}

// Returns the verdict s unchanged or lowered: a gap of 28 to 60 gives 2, a larger one 0. Two edge
// points leave it alone whatever their distance. Callers must stop at 0, because a later gap of 28
// to 60 would turn it back into 2.
int squared_gap(int a, int b, int s) {
  if (is_edge_point(a) && is_edge_point(b))
    return s;
  const int gap = square_distance(a, b);
  if (gap > 60)
    return 0;
  if (gap > 27)
    return 2;
  return s;
}

}  // namespace

// Goes round the centre from straight down, up the left side, straight up, and down the right
// side; a corner on the centre itself comes last. With the centre at (5,5) the order is (8,5),
// (5,2), (2,5), (5,8). The centre is handled first, as it would give a zero divisor below.
int hull_angle_compare(const void *pa, const void *pb) {
  const int a = *static_cast<const int *>(pa);
  const int b = *static_cast<const int *>(pb);
  const int adi = row_of(a) - centre_row, adj = col_of(a) - centre_col;
  const int bdi = row_of(b) - centre_row, bdj = col_of(b) - centre_col;
  if (adi == 0 && adj == 0)
    return 1;
  if (bdi == 0 && bdj == 0)
    return -1;
  if (adj == 0) {
    if (adi > 0)
      return (bdj == 0 && bdi > 0) ? 0 : -1;
    if (bdj > 0)
      return -1;
    if (bdj < 0 || bdi > 0)
      return 1;
    return 0;
  }
  // The sine runs from -1 straight up to 1 straight down. The right side sorts it rising and the
  // left side falling, which keeps the walk going one way round.
  const float sin_a = static_cast<float>(adi) / std::sqrt(static_cast<float>(adi * adi + adj * adj));
  const float sin_b = static_cast<float>(bdi) / std::sqrt(static_cast<float>(bdi * bdi + bdj * bdj));
  if (adj > 0) {
    if (bdj <= 0)
      return 1;
    return sin_a > sin_b ? 1 : sin_a < sin_b ? -1 : 0;
  }
  if (bdj > 0)
    return -1;
  return sin_a < sin_b ? 1 : sin_a > sin_b ? -1 : 0;
}

int classify_surrounding(int dr, int move, int display, int *size) {
  const dragon2_record &record = dragon2[dragon[dr].id];
  if (record.hostile_neighbors == 0)
    return 0;
  const int color = dragon[dr].color;
  const int other = OTHER_COLOR(color);

  // dragon_map holds 1 for the tested dragon and later 2 for friendly dragons joined to it. hull
  // begins as bare marks of 1 and ends with the ring marked 2.
  char dragon_map[POINT_TABLE_SIZE] = {};
  char hull[POINT_TABLE_SIZE] = {};
  int distance[POINT_TABLE_SIZE] = {};
  mark_dragon_stones(dr, dragon_map, 1);
  for (int k = 0; k < record.neighbor_count; k++) {
    const int neighbor = dragon2[record.neighbors[k]].origin;
    if (dragon[neighbor].color != color)
      mark_dragon_stones(neighbor, hull, 1);
  }

  extend_marks_to_edge(hull);

  for (int p = BOARD_FIRST_POINT; p <= BOARD_LAST_POINT; p++) {
    if (!ON_BOARD1(p) || !hull[p])
      continue;
    // Distance to the nearest stone of the tested dragon. Unmarked points keep 0, which
    // prune_distant_marks does not read because it checks the mark first.
    distance[p] = 10000;
    for (int q = BOARD_FIRST_POINT; q <= BOARD_LAST_POINT; q++)
      if (ON_BOARD1(q) && dragon_map[q] == 1 && square_distance(p, q) < distance[p])
        distance[p] = square_distance(p, q);
  }
  prune_distant_marks(hull, distance);

  int corners[MAX_BOARD_SIZE * MAX_BOARD_SIZE];
  int corner_count = 0;
  int stones = 0, row_sum = 0, col_sum = 0;
  for (int p = BOARD_FIRST_POINT; p <= BOARD_LAST_POINT; p++) {
    if (!ON_BOARD1(p))
      continue;
    if (hull[p])
      corners[corner_count++] = p;
    if (dragon_map[p] == 1) {
      stones++;
      row_sum += row_of(p);
      col_sum += col_of(p);
    }
  }
  centre_row = row_sum / stones;
  centre_col = col_sum / stones;
  comb_sort(corners, static_cast<size_t>(corner_count), sizeof corners[0], hull_angle_compare);

  if (move != NO_MOVE) {
    const int apos = move;
    engine_assert(ON_BOARD1(apos), apos);
    // The extra move comes after the corners were collected, so it shapes the filled hull but
    // takes no part in the gap test below.
    hull[apos] = 1;
  }
  if (display == 1)
    display_surround_map(dragon_map, hull);

  fill_hull(hull);
  mark_ring(hull);
  add_friendly_dragons(dr, color, dragon_map, hull);

  // From here on the verdict can only get worse, and 0 ends the tests. Neighbouring corners are
  // compared in angle order, then the last with the first to close the loop. If there are no marks
  // the hull is empty, and the dragon counts as outside further down.
  int s = 1;
  for (int k = 0; k + 1 < corner_count && s != 0; k++)
    s = squared_gap(corners[k], corners[k + 1], s);
  if (s != 0 && corner_count > 1)
    s = squared_gap(corners[0], corners[corner_count - 1], s);

  bool outside = false, on_ring = false;
  for (int p = BOARD_FIRST_POINT; p <= BOARD_LAST_POINT; p++) {
    if (!ON_BOARD1(p) || !dragon_map[p])
      continue;
    outside = outside || hull[p] == 0;
    on_ring = on_ring || hull[p] == 2;
  }
  if (outside)
    s = 0;
  else if (on_ring && s != 0)
    s = 2;

  // A lone stone on the ring is merely next to the wall.
  if (stones == 1 && s == 2 && hull[dr] == 2)
    s = 0;

  // A jump from the group to an own stone outside, with open sides, escapes.
  for (int p = BOARD_FIRST_POINT; p <= BOARD_LAST_POINT && s != 0; p++) {
    if (!ON_BOARD1(p) || !dragon_map[p])
      continue;
    for (int k = 0; k < 4; k++) {
      const int up = delta[k];
      const int right = delta[(k + 1) % 4];
      const int step = p + up;
      const int jump = p + 2 * up;
      if (!ON_BOARD1(step) || board[step] != EMPTY || !ON_BOARD1(jump) || board[jump] != color ||
          hull[jump] == 1)
        continue;
      // Both points beside the skipped one must be on the board and free of the other colour, so a
      // jump along the edge does not count.
      const int side1 = step + right, side2 = step - right;
      if (ON_BOARD1(side1) && board[side1] != other && ON_BOARD1(side2) && board[side2] != other) {
        s = 0;
        break;
      }
    }
  }

  if (display == 1 || (display == 2 && s != 0))
    display_surround_map(dragon_map, hull);
  // Once the table is full, further hulls are not kept and lookup_surround_map answers -1 for
  // them.
  if (move == NO_MOVE && s != 0 && surround_map_count < MAX_SURROUND_MAPS) {
    surround_map_entry &entry = surround_map_cache[surround_map_count++];
    entry.dragon_id = dragon[dr].id;
    std::memcpy(entry.hull, hull, sizeof entry.hull);
  }
  if (size) {
    int inside = 0;
    for (int p = BOARD_FIRST_POINT; p <= BOARD_LAST_POINT; p++)
      if (ON_BOARD1(p) && hull[p] == 1)
        inside++;
    *size = inside;
  }
  return s;
}

int move_surrounds_dragon(int move, int dr) {
  if (dragon2[dragon[dr].id].surround_status != 0)
    return 0;
  return classify_surrounding(dr, move, 0, nullptr);
}

void clear_surround_maps() { surround_map_count = 0; }

int lookup_surround_map(int dr, int pos) {
  for (int k = 0; k < surround_map_count; k++)
    if (surround_map_cache[k].dragon_id == dragon[dr].id)
      return surround_map_cache[k].hull[pos];
  return -1;
}

int dragon_surround_status(int pos) { return dragon2[dragon[pos].id].surround_status; }

void display_surround_map(const char dragon_map[POINT_TABLE_SIZE],
                          const char hull_map[POINT_TABLE_SIZE]) {
  // Both tables are indexed by hull mark, so the marks must stay within 0 to 2.
  static const int in_dragon_colors[3] = {2, 1, 3};
  static const int elsewhere_colors[3] = {0, 4, 6};
  begin_board_drawing();
  for (int i = 0; i < board_size; i++)
    for (int j = 0; j < board_size; j++) {
      const int p = pos_of(i, j);
      int c = '.';
      if (board[p] == BLACK)
        c = 'X';
      else if (board[p] == WHITE)
        c = 'O';
      else if (hull_map[p])
        c = '*';
      const int mark = hull_map[p];
      draw_board_point(i, j, c, dragon_map[p] ? in_dragon_colors[mark] : elsewhere_colors[mark]);
    }
  finish_board_drawing();
}
