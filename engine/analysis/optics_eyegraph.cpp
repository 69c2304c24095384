// The value of an eye shape by reading: the shape is laid out inside an
// otherwise White board and a small exhaustive search decides, with and
// without a spare eye for White, how many eyes it gives for each order of play.
#define ENGINE_MODULE_PATH "engine/optics"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/analysis/optics.h"
#include "engine/board/printutils.h"
#include "engine/reading/reading.h"

namespace {

// White's reference stone and the corner point beside it, White's spare eye.
constexpr int REFERENCE_STONE = 41;
constexpr int SPARE_EYE = 21;

// Position hash at each reading level, for the repetition rule.
hash_value level_hashes[READING_STACK_SIZE];

// Points off the board read as GRAY, so the placement tests below can probe the neighbours of a
// first-line point without a bounds check of their own.
int grid_cell(const int *grid, int i, int j) {
  return ON_BOARD2(i, j) ? grid[pos_of(i, j)] : GRAY;
}

// Reads the colours of the vertices as base-3 digits, the first vertex most significant, then adds
// a last bit for whether a ko is pending. Digits 1, 0, 2 give 9 + 0 + 2 = 11, so the index is 22,
// or 23 with a ko. Positions that agree on the vertices and the ko bit share an entry, so a point
// that can change during the search without ending it has to be among the vertices.
long cache_index(int n, const int *vertices) {
  long index = 0;
  for (int k = 0; k < n; k++) {
    engine_assert(board[vertices[k]] <= 2, vertices[k]);
    index = index * 3 + board[vertices[k]];
  }
  return 2 * index + (ko_point != 0 ? 1 : 0);
}


// Room for one Black living group with a two-point eye whose points are
// Black's spare moves, in a 4x4 block at the board corner given by flipped
// (0 top-right, 1 bottom-left). The two spare points are written to spare.
bool place_spare_move_block(int *grid, int flipped, int spare[2]) {
  // The single dots in the last column are the two eyes that keep the group alive. The pair in the
  // second column are the spare moves, and Black can fill both without endangering the group.
  static const char *const block[4] = {"X.X.", "X.XX", "XXX.", "XXXX"};
  const int size = board_size;
  if (size < 9)
    return false;
  // The tested area is 5x5 although the block is 4x4: the extra row and column must be White too,
  // so that the block stays walled off from the shape. Nothing has been written to grid when this
  // test fails.
  for (int r = 0; r <= 4; r++)
    for (int c = 0; c <= 4; c++) {
      const int i = flipped ? size - 1 - r : r;
      const int j = flipped ? c : size - 1 - c;
      if (grid[pos_of(i, j)] != WHITE)
        return false;
    }
  for (int r = 0; r < 4; r++)
    for (int c = 0; c < 4; c++) {
      const int i = flipped ? size - 1 - r : r;
      // The block is mirrored along with its corner. On a 19x19 board its second column lands on
      // column 16 at the top right and on column 2 at the bottom left, which is where the spare
      // points are taken below.
      const int j = flipped ? 3 - c : size - 4 + c;
      grid[pos_of(i, j)] = block[r][c] == 'X' ? BLACK : EMPTY;
    }
  spare[0] = flipped ? pos_of(size - 1, 2) : pos_of(0, size - 3);
  spare[1] = flipped ? pos_of(size - 2, 2) : pos_of(1, size - 3);
  return true;
}

// Shape text split into rows; newlines ignored, a trailing empty row dropped.
std::vector<std::string> shape_rows(const char *text) {
  // Starting with one row means that rows[0] exists even for an empty text, which lay_out_shape
  // relies on.
  std::vector<std::string> rows(1);
  for (const char *s = text; *s; s++) {
    if (*s == '\n' || *s == '\r')
      continue;
    if (*s == '%')
      rows.emplace_back();
    else
      rows.back() += *s;
  }
  if (rows.size() > 1 && rows.back().empty())
    rows.pop_back();
  return rows;
}

// The result marks that analyze_eyegraph writes are accepted too, so an annotated shape can be
// read back; they then stand for empty points. strchr also finds the terminating NUL, hence the
// extra test.
bool is_vertex_mark(char c) { return std::strchr(".X!$<>*()@", c) != nullptr && c != '\0'; }
bool is_marginal_mark(char c) { return std::strchr("!$()@", c) != nullptr && c != '\0'; }

// Drawn edge lines are kept in rows and counted in width, the length of the longest row. The
// offsets allow for them and can be -1, which puts the edge line just outside the board.
struct shape_layout {
  std::vector<std::string> rows;
  int width;
  int row_offset;  // board row of text row 0
  int col_offset;  // board column of text column 0
  bool top, bottom, left, right;
};

// Rows may differ in length; cells past the end of a row read as blanks, so callers can scan the
// full width.
char text_cell(const shape_layout &s, int r, int c) {
  return c < static_cast<int>(s.rows[r].size()) ? s.rows[r][c] : ' ';
}

bool is_edge_row(const std::string &row) {
  if (row.empty())
    return false;
  for (char c : row)
    if (c != '-' && c != '+')
      return false;
  return true;
}

// Places the text against the edges it names, centred elsewhere; false when
// it does not fit the board.
bool lay_out_shape(const char *text, shape_layout *s) {
  s->rows = shape_rows(text);
  const int height = static_cast<int>(s->rows.size());
  s->width = 0;
  for (const std::string &row : s->rows)
    s->width = std::max<int>(s->width, static_cast<int>(row.size()));
  s->top = is_edge_row(s->rows[0]);
  s->bottom = height > 1 && is_edge_row(s->rows[height - 1]);
  // Horizontal edge rows have no say here, but at least one other row must. A single row that is
  // blank or has another mark at this column rejects it as an edge.
  auto edge_column = [&](int c) {
    bool any = false;
    for (int r = 0; r < height; r++) {
      if (is_edge_row(s->rows[r]))
        continue;
      const char ch = text_cell(*s, r, c);
      if (ch != '|' && ch != '+')
        return false;
      any = true;
    }
    return any;
  };
  s->left = s->width > 0 && edge_column(0);
  // The width test keeps a lone column from counting as both the left and the right edge.
  s->right = s->width > 1 && edge_column(s->width - 1);
  const int inner_height = height - s->top - s->bottom;
  const int inner_width = s->width - s->left - s->right;
  if (inner_height < 1 || inner_width < 1 || inner_height > board_size ||
      inner_width > board_size)
    return false;
  // When two opposite edges are drawn, the part between them must span the board exactly.
  if ((s->top && s->bottom && inner_height != board_size) ||
      (s->left && s->right && inner_width != board_size))
    return false;
  // On a 19x19 board three inner rows start at row 0 with a top edge, at 19 - 3 = 16 with a bottom
  // edge, and at 16 / 2 = 8 with neither.
  const int first_row = s->top ? 0 : s->bottom ? board_size - inner_height
                                              : (board_size - inner_height) / 2;
  const int first_col = s->left ? 0 : s->right ? board_size - inner_width
                                              : (board_size - inner_width) / 2;
  // The flag steps back over a drawn edge line: with a top edge the offset is -1, so text row 1
  // lands on board row 0.
  s->row_offset = first_row - s->top;
  s->col_offset = first_col - s->left;
  return true;
}

// Flood fill over orthogonal neighbours on the board, not on the layout grid. A point is marked
// when it is pushed, so it enters the stack once and POINT_TABLE_SIZE slots are enough. The caller
// must pass connected zeroed.
int white_stones_connected(int from, char *connected) {
  int count = 0;
  int stack[POINT_TABLE_SIZE];
  int top = 0;
  stack[top++] = from;
  connected[from] = 1;
  while (top > 0) {
    const int pos = stack[--top];
    count++;
    for (int k = 0; k < 4; k++) {
      const int n = pos + delta[k];
      if (ON_BOARD1(n) && board[n] == WHITE && !connected[n]) {
        connected[n] = 1;
        stack[top++] = n;
      }
    }
  }
  return count;
}

// Tries to tie marginal point v to a living Black group: distance - 1 stones run straight from v
// in direction (di, dj), and a 4x4 block starts distance steps away, shifted sideways by side.
// With distance 3 there are two corridor stones and the near row of the block is three steps from
// v. The tests come before the first write, so a false return leaves grid unchanged.
bool try_group_placement(int v, int di, int dj, int side, int distance, int *grid) {
  const int vi = row_of(v), vj = col_of(v);
  const bool first_line = is_edge_point(v);
  // Sideways unit: perpendicular to the direction.
  const int si = dj, sj = di;
  for (int t = 1; t < distance; t++) {
    const int i = vi + t * di, j = vj + t * dj;
    if (grid_cell(grid, i, j) != WHITE)
      return false;
    // Beside a corridor stone there may be White or the board edge. An open point or a Black stone
    // there would give the corridor contact with something other than v and its block.
    for (int s : {-1, 1}) {
      const int cell = grid_cell(grid, i + s * si, j + s * sj);
      if (cell != WHITE && cell != GRAY)
        return false;
    }
  }
  // Scans the block plus a ring one point wide. A White ring keeps the block from touching the
  // shape or another group. The ring may hang over the board edge when v itself is on the first
  // line; the block itself may not.
  for (int a = -1; a <= 4; a++)
    for (int b = -1; b <= 4; b++) {
      const int i = vi + (distance + a) * di + (side + b) * si;
      const int j = vj + (distance + a) * dj + (side + b) * sj;
      const bool inside = a >= 0 && a <= 3 && b >= 0 && b <= 3;
      const int cell = grid_cell(grid, i, j);
      if (cell == WHITE)
        continue;
      if (!inside && cell == GRAY && first_line)
        continue;
      return false;
    }
  for (int t = 1; t < distance; t++)
    grid[pos_of(vi + t * di, vj + t * dj)] = BLACK;
  for (int a = 0; a <= 3; a++)
    for (int b = 0; b <= 3; b++) {
      const int i = vi + (distance + a) * di + (side + b) * si;
      const int j = vj + (distance + a) * dj + (side + b) * sj;
      // Two separate one-point eyes keep the group alive.
      const bool eye = (a == 1 && b == 1) || (a == 2 && b == 2);
      grid[pos_of(i, j)] = eye ? EMPTY : BLACK;
    }
  return true;
}

// Backtracking from marginal[k] down to marginal[0]. A point has up to 4 directions * 4 sideways
// shifts * 4 distances = 64 placements, and the first one that lets the remaining points succeed
// too is kept. On false, grid is as it was on entry.
bool place_groups_from(int k, const int *marginal, int *grid) {
  if (k < 0)
    return true;
  static const int directions[4][2] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}};
  const int v = marginal[k];
  for (const auto &d : directions) {
    const int di = d[0], dj = d[1];
    const int fi = row_of(v) + di, fj = col_of(v) + dj;
    if (grid_cell(grid, fi, fj) != WHITE)
      continue;
    bool sides_closed = true;
    // This condition does not depend on the shift or the distance, so testing it here saves trying
    // 16 placements in a hopeless direction.
    for (int s : {-1, 1}) {
      const int cell = grid_cell(grid, fi + s * dj, fj + s * di);
      if (cell != WHITE && cell != GRAY)
        sides_closed = false;
    }
    if (!sides_closed)
      continue;
    // Shifts from -3 to 0 keep the corridor in line with the block: at -3 it meets the last of the
    // four columns, at 0 the first.
    for (int side = -3; side <= 0; side++)
      for (int distance = 2; distance <= 5; distance++) {
        // A placement that fits can still take the room the remaining points need, so the whole
        // grid is saved to undo it.
        std::vector<int> saved(grid, grid + BOARDSIZE);
        if (!try_group_placement(v, di, dj, side, distance, grid))
          continue;
        if (place_groups_from(k - 1, marginal, grid))
          return true;
        std::copy(saved.begin(), saved.end(), grid);
      }
  }
  return false;
}

}  // namespace

// With count 0 the recursion succeeds at once and grid is untouched. A return of 0 also leaves
// grid as it was passed in.
int place_marginal_groups(int count, const int *marginal_vertices, int *grid) {
  return place_groups_from(count - 1, marginal_vertices, grid) ? 1 : 0;
}

// Writes the empty vertices worth trying for color to moves, highest score first, and returns how
// many there are. The last three vertices must be Black's two spare moves followed by White's
// spare eye, because they are recognised by position alone. Legality is not checked here;
// eyegraph_trymove refuses what cannot be played.
int eyegraph_moves(int n, const int *vertices, int color, int *moves) {
  int scores[MAX_EYEGRAPH_VERTICES];
  int count = 0;
  for (int k = 0; k < n; k++) {
    const int move = vertices[k];
    if (board[move] != EMPTY)
      continue;
    const bool last_three = k >= n - 3;
    // White does not take Black's spare points or fill the spare eye in the search. Filling that
    // eye is a separate step in tactical_life.
    if (color == WHITE && last_three)
      continue;
    // The two spare points serve equally well as waiting moves, so Black is offered the second one
    // after the first has been taken. Offering both would make the search read the same lines
    // twice.
    if (color == BLACK && k == n - 2 && board[vertices[n - 3]] == EMPTY)
      continue;
    int score = 0;
    for (int d = 0; d < 4; d++) {
      const int str = move + delta[d];
      if (board[str] != BLACK)
        continue;
      int libs[MAX_LIBERTY_LIST];
      const int liberties = string_liberties(str, MAX_LIBERTY_LIST, libs);
      // A liberty where White would commit suicide counts as an eye of the Black string. Contact
      // with a two-eyed string raises a move in the shape by 5 but lowers a spare move by 10, so
      // waiting moves come late: the first spare point has two Black neighbours and an empty one
      // and scores -10 + 3 + 3 + 2 = -2.
      int eyes = 0;
      for (int l = 0; l < liberties && l < MAX_LIBERTY_LIST; l++)
        if (move_is_suicide(libs[l], WHITE))
          eyes++;
      if (eyes >= 2) {
        score += last_three ? -10 : 5;
        break;
      }
    }
    // A move that leaves its own string in atari is put back in the order but still tried, since a
    // sacrifice may be what decides the shape.
    if (liberties_after_move(move, color, 2, nullptr) == 1)
      score -= 3;
    for (int d = 0; d < 4; d++) {
      const int neighbor = move + delta[d];
      if (board[neighbor] == EMPTY)
        score += 2;
      else if (board[neighbor] == BLACK)
        score += 3;
    }
    moves[count] = move;
    scores[count] = score;
    count++;
  }
  // Selection sort in descending order. Trying likely moves first matters because both searches
  // stop at the first one that works.
  for (int i = 0; i < count; i++) {
    int best = i;
    for (int j = i + 1; j < count; j++)
      if (scores[j] > scores[best])
        best = j;
    if (scores[best] > scores[i]) {
      std::swap(scores[i], scores[best]);
      std::swap(moves[i], moves[best]);
    }
  }
  return count;
}

// On 1 the move stays on the stack and the caller owes a pop_move; on 0 there is nothing to undo.
// The hash is stored before trymove, while stackp still is the level of the position being left.
int eyegraph_trymove(int move, int color, const char *tag, int target) {
  const bool captures = captures_anything(move, color);
  level_hashes[stackp] = current_hash;
  if (!trymove(move, color, tag, target))
    return 0;
  if (!captures)
    for (int k = 0; k < stackp; k++)
      if (level_hashes[k] == current_hash) {
        pop_move();
        return 0;
      }
  return 1;
}

// Black to move: 1 if some move captures the reference stone or leaves tactical_life_defend
// without an answer. The two functions call each other and share cache, where the low two bits of
// an entry hold this result: 0 unknown, 1 being read, 2 fails, 3 succeeds. Black has no pass here;
// the spare moves stand in for it.
int tactical_life_attack(int reference, int n, const int *vertices, char *cache) {
  const long index = cache_index(n, vertices);
  const int cached = cache[index] & 3;
  if (cached == 2)
    return 0;
  // An entry still at 1 belongs to a position higher up in the current line, so play has come back
  // to it. This counts as success for the side to move, here and in the defence.
  if (cached == 3 || cached == 1)
    return 1;
  // The mark has to be set before recursing; without it a line that returns to this position could
  // go on without end.
  cache[index] = static_cast<char>((cache[index] & ~3) | 1);
  int moves[MAX_EYEGRAPH_VERTICES];
  const int count = eyegraph_moves(n, vertices, BLACK, moves);
  for (int k = 0; k < count; k++) {
    if (!eyegraph_trymove(moves[k], BLACK, "tactical_life_attack", reference))
      continue;
    // The capture is tested first, because with the reference stone gone there is no group left
    // for the defence search to judge.
    const bool wins = board[reference] == EMPTY ||
                      !tactical_life_defend(reference, n, vertices, cache);
    pop_move();
    if (wins) {
      cache[index] = static_cast<char>((cache[index] & ~3) | 3);
      return 1;
    }
  }
  cache[index] = static_cast<char>((cache[index] & ~3) | 2);
  return 0;
}

// White to move: 1 if after some move, or after passing, Black's attack fails. This result uses
// bits 2 and 3 of the entry, so 4 means being read, 8 fails and 12 succeeds. The masks keep the
// low bits, since the attack on the same position may be stored or still open there.
int tactical_life_defend(int reference, int n, const int *vertices, char *cache) {
  const long index = cache_index(n, vertices);
  const int cached = (cache[index] >> 2) & 3;
  if (cached == 2)
    return 0;
  if (cached == 3 || cached == 1)
    return 1;
  cache[index] = static_cast<char>((cache[index] & ~12) | 4);
  int moves[MAX_EYEGRAPH_VERTICES];
  const int count = eyegraph_moves(n, vertices, WHITE, moves);
  bool wins = false;
  for (int k = 0; k < count && !wins; k++) {
    // Only points Black could take too, or captures: filling an own eye never helps.
    if (move_is_suicide(moves[k], BLACK) && !captures_anything(moves[k], WHITE))
      continue;
    if (!eyegraph_trymove(moves[k], WHITE, "tactical_life_defend", reference))
      continue;
    wins = !tactical_life_attack(reference, n, vertices, cache);
    pop_move();
  }
  // White may also leave the shape as it is.
  if (!wins)
    wins = !tactical_life_attack(reference, n, vertices, cache);
  cache[index] = static_cast<char>((cache[index] & ~12) | (wins ? 12 : 8));
  return wins ? 1 : 0;
}

// Reads the shape with White's spare eye open, or with White having filled it first when have_eye
// is 0. Attack 0 with defence WIN means alive, WIN with 0 means dead, and WIN for both means that
// whoever moves first decides. The point lists may be null and stay empty unless the result is
// this last, critical one.
void tactical_life(int have_eye, int n, const int *vertices, int *attack_code, int *num_attacks,
                   int *attack_points, int *defense_code, int *num_defenses,
                   int *defense_points, char *cache) {
  engine_assert(attack_code != nullptr && defense_code != nullptr, 0);
  *attack_code = 0;
  *defense_code = 0;
  if (num_attacks)
    *num_attacks = 0;
  if (num_defenses)
    *num_defenses = 0;
  // If the reference stone is gone, or White cannot legally fill the spare eye, she counts as
  // dead. The stone is tested first so that no filling move is made without it; this return
  // therefore leaves nothing on the stack to pop.
  if (board[REFERENCE_STONE] != WHITE ||
      (!have_eye && !eyegraph_trymove(SPARE_EYE, WHITE, "tactical_life-A", NO_MOVE))) {
    *attack_code = WIN;
    return;
  }
  if (tactical_life_attack(REFERENCE_STONE, n, vertices, cache)) {
    *attack_code = WIN;
    if (tactical_life_defend(REFERENCE_STONE, n, vertices, cache))
      *defense_code = WIN;
  } else {
    *defense_code = WIN;
  }
  // The searches stop at their first success, so the candidates are gone through again here to
  // collect the other deciding moves as well.
  if (*attack_code == WIN && *defense_code == WIN) {
    int moves[MAX_EYEGRAPH_VERTICES];
    int count = eyegraph_moves(n, vertices, BLACK, moves);
    for (int k = 0; k < count; k++) {
      if (!eyegraph_trymove(moves[k], BLACK, "tactical_life-B", REFERENCE_STONE))
        continue;
      if (board[REFERENCE_STONE] == EMPTY ||
          !tactical_life_defend(REFERENCE_STONE, n, vertices, cache)) {
        if (num_attacks && attack_points)
          attack_points[(*num_attacks)++] = moves[k];
      }
      pop_move();
    }
    count = eyegraph_moves(n, vertices, WHITE, moves);
    for (int k = 0; k < count; k++) {
      if (!eyegraph_trymove(moves[k], WHITE, "tactical_life-C", REFERENCE_STONE))
        continue;
      if (!tactical_life_attack(REFERENCE_STONE, n, vertices, cache))
        if (num_defenses && defense_points)
          defense_points[(*num_defenses)++] = moves[k];
      pop_move();
    }
  }
  // Takes back White's filling move, so that the caller gets its own position back.
  if (!have_eye)
    pop_move();
}

namespace {

bool value_is(const eye_value &v, int a, int b, int c, int d) {
  return v.a == a && v.b == b && v.c == c && v.d == d;
}

void copy_points(int *count_out, int *points_out, int count, const int *points) {
  *count_out = count;
  for (int k = 0; k < count; k++)
    points_out[k] = points[k];
}

// The attack code (or with defense the defence code) of White's life.
int life_code(int have_eye, int defense, int n, const int *vertices, char *cache) {
  int attack_code, defense_code;
  tactical_life(have_eye, n, vertices, &attack_code, nullptr, nullptr, &defense_code, nullptr,
                nullptr, cache);
  return defense ? defense_code : attack_code;
}

// The moves of color after which the code it wants (the attack code for
// Black, the defence code for White) holds with first_eye; those after which
// it also holds with the other state of the spare eye go to strong, the
// others to weak.
void sort_threats(int color, const char *tag, int first_eye, int n, const int *vertices,
                  char *cache, int *strong, int *strong_count, int *weak, int *weak_count) {
  const int defense = color == WHITE;
  int moves[MAX_EYEGRAPH_VERTICES];
  const int count = eyegraph_moves(n, vertices, color, moves);
  *strong_count = 0;
  *weak_count = 0;
  for (int k = 0; k < count; k++) {
    if (!eyegraph_trymove(moves[k], color, tag, NO_MOVE))
      continue;
    // The color that just moved is on turn again in this reading, so it asks what two moves in a
    // row achieve.
    if (life_code(first_eye, defense, n, vertices, cache) != 0) {
      if (life_code(!first_eye, defense, n, vertices, cache) != 0)
        strong[(*strong_count)++] = moves[k];
      else
        weak[(*weak_count)++] = moves[k];
    }
    pop_move();
  }
}

// Of count moves of color, those after which (when check_life is set, only
// if the code color wants holds with have_eye) the shape's value is wanted.
int moves_leading_to(int color, const char *tag, const int *moves, int count, int check_life,
                     int have_eye, bool (*wanted)(const eye_value &), int n, const int *vertices,
                     char *cache, int *out) {
  int found = 0;
  for (int k = 0; k < count; k++) {
    if (!eyegraph_trymove(moves[k], color, tag, NO_MOVE))
      continue;
    if (!check_life || life_code(have_eye, color == WHITE, n, vertices, cache) != 0) {
      eye_value after;
      int na, nd, ap[MAX_EYEGRAPH_VERTICES], dp[MAX_EYEGRAPH_VERTICES];
      // The evaluation recurses through this call with the trial move on the board. The same cache
      // stays valid because the move is on a vertex and so changes the index.
      evaluate_eyespace(&after, n, vertices, &na, ap, &nd, dp, cache);
      if (wanted(after))
        out[found++] = moves[k];
    }
    pop_move();
  }
  return found;
}

// strong_value with the strong moves when there are any, else fallback with
// all the candidates.
void value_by_moves(int strong_count, const int *strong, const eye_value &strong_value,
                    int all_count, const int *all, const eye_value &fallback, eye_value *value,
                    int *count, int *points) {
  *value = strong_count > 0 ? strong_value : fallback;
  if (strong_count > 0)
    copy_points(count, points, strong_count, strong);
  else
    copy_points(count, points, all_count, all);
}

// The value after sort_threats: strong when a strong threat exists (its moves
// into points), else weak with the weak moves, else none.
void value_by_threats(int color, const char *tag, int first_eye, const eye_value &strong,
                      const eye_value &weak, const eye_value &none, int n, const int *vertices,
                      char *cache, eye_value *value, int *count, int *points) {
  int strong_moves[MAX_EYEGRAPH_VERTICES], weak_moves[MAX_EYEGRAPH_VERTICES];
  int strong_count, weak_count;
  sort_threats(color, tag, first_eye, n, vertices, cache, strong_moves, &strong_count, weak_moves,
               &weak_count);
  // When there are no threats, count is left alone, so the caller must have set it to zero
  // beforehand.
  if (strong_count > 0) {
    *value = strong;
    copy_points(count, points, strong_count, strong_moves);
  } else if (weak_count > 0) {
    *value = weak;
    copy_points(count, points, weak_count, weak_moves);
  } else {
    *value = none;
  }
}

}  // namespace

// Asks tactical_life twice. With the spare eye filled White needs two eyes from the shape; with it
// open one is enough. Alive in the first reading gives two eyes, alive in the second alone gives
// one, dead in both gives none, and a critical reading makes the number depend on who starts. The
// middle two numbers of the value are the eyes when Black or White moves first, the outer two when
// that side gets two moves in a row.
void evaluate_eyespace(eye_value *value, int n, const int *vertices, int *num_attacks,
                       int *attack_points, int *num_defenses, int *defense_points, char *cache) {
  int attack_code, defense_code;
  int first_attacks[MAX_EYEGRAPH_VERTICES], first_defenses[MAX_EYEGRAPH_VERTICES];
  int first_attack_count, first_defense_count;
  *num_attacks = 0;
  *num_defenses = 0;
  tactical_life(0, n, vertices, &attack_code, &first_attack_count, first_attacks,
                &defense_code, &first_defense_count, first_defenses, cache);
  int moves[MAX_EYEGRAPH_VERTICES];

  if (attack_code == 0) {
    // Alive without the spare eye; Black's threats remove one or both eyes.
    value_by_threats(BLACK, "evaluate_eyespace-A", 0, {0, 2, 2, 2}, {1, 2, 2, 2}, {2, 2, 2, 2}, n,
                     vertices, cache, value, num_attacks, attack_points);
    return;
  }

  if (defense_code != 0) {
    // Critical without the spare eye.
    copy_points(num_defenses, defense_points, first_defense_count, first_defenses);
    int a2, d2, attacks2[MAX_EYEGRAPH_VERTICES], attack2_count;
    tactical_life(1, n, vertices, &a2, &attack2_count, attacks2, &d2, nullptr, nullptr, cache);
    // Critical even with the spare eye: Black moving first leaves no eye and White moving first
    // makes two, hence 0, 0, 2, 2. The defence points come from the first reading, where White
    // needs both eyes.
    if (a2 != 0) {
      assign_eye_value(value, 0, 0, 2, 2);
      copy_points(num_attacks, attack_points, attack2_count, attacks2);
      return;
    }
    int strong[MAX_EYEGRAPH_VERTICES];
    // Black moving first leaves one eye here. If the shape is then worth 0, 0, 1, 1, that eye can
    // be taken by a second move, so the value is 0, 1, 2, 2 and just these attacks are listed.
    // Otherwise it is 1, 1, 2, 2 with the full list.
    const int strong_count = moves_leading_to(
        BLACK, "evaluate_eyespace-B", first_attacks, first_attack_count, 0, 0,
        [](const eye_value &v) { return value_is(v, 0, 0, 1, 1); }, n, vertices, cache, strong);
    value_by_moves(strong_count, strong, {0, 1, 2, 2}, first_attack_count, first_attacks,
                   {1, 1, 2, 2}, value, num_attacks, attack_points);
    return;
  }

  // Dead without the spare eye.
  int a2, d2, attacks2[MAX_EYEGRAPH_VERTICES], defenses2[MAX_EYEGRAPH_VERTICES];
  int attack2_count, defense2_count;
  tactical_life(1, n, vertices, &a2, &attack2_count, attacks2, &d2, &defense2_count, defenses2,
                cache);
  if (a2 != 0 && d2 != 0) {
    copy_points(num_attacks, attack_points, attack2_count, attacks2);
    int strong[MAX_EYEGRAPH_VERTICES];
    // The shape can give one eye if White starts. A defence that leaves 1, 1, 2 in the first three
    // numbers has secured that eye and threatens a second, which makes the value 0, 0, 1, 2
    // instead of 0, 0, 1, 1.
    const int strong_count = moves_leading_to(
        WHITE, "evaluate_eyespace-E", defenses2, defense2_count, 0, 0,
        [](const eye_value &v) { return v.a == 1 && v.b == 1 && v.c == 2; }, n, vertices, cache,
        strong);
    value_by_moves(strong_count, strong, {0, 0, 1, 2}, defense2_count, defenses2, {0, 0, 1, 1},
                   value, num_defenses, defense_points);
    return;
  }

  if (a2 != 0) {
    // Dead even with the spare eye; White's threats make one or two eyes.
    value_by_threats(WHITE, "evaluate_eyespace-F", 1, {0, 0, 0, 2}, {0, 0, 0, 1}, {0, 0, 0, 0}, n,
                     vertices, cache, value, num_defenses, defense_points);
    return;
  }

  // Dead without the spare eye, alive with it: one eye, perhaps a ko threat either way.
  int count = eyegraph_moves(n, vertices, BLACK, moves);
  *num_attacks = moves_leading_to(BLACK, "evaluate_eyespace-C", moves, count, 1, 1,
                                  [](const eye_value &v) { return v.d == 1; }, n, vertices,
                                  cache, attack_points);
  count = eyegraph_moves(n, vertices, WHITE, moves);
  *num_defenses = moves_leading_to(WHITE, "evaluate_eyespace-D", moves, count, 1, 0,
                                   [](const eye_value &v) { return v.a == 1; }, n, vertices,
                                   cache, defense_points);
  // A threat by Black lowers the first number to 0 and one by White raises the last to 2. With a
  // White threat and no Black one the value is 1, 1, 1, 2.
  const int a = *num_attacks > 0 ? 0 : 1;
  const int d = *num_defenses > 0 ? 2 : 1;
  assign_eye_value(value, a, 1, 1, d);
}

// Returns 1 with the value and the annotated shape, 0 when the marginal points find no room for
// their groups, and EYEGRAPH_REFUSED when the text, the board or the buffer does not suit. Once
// the layout succeeds, the engine's own position is replaced and is not put back.
int analyze_eyegraph(const char *shape_text, eye_value *value, char *result_text,
                     size_t result_capacity) {
  shape_layout s;
  if (!lay_out_shape(shape_text, &s))
    return EYEGRAPH_REFUSED;
  const int height = static_cast<int>(s.rows.size());
  // A row takes width + 1 characters with its newline, and the text ends in a NUL: three rows of
  // width 5 need 3 * 6 + 1 = 19.
  if (static_cast<size_t>(height) * (s.width + 1) + 1 > result_capacity)
    return EYEGRAPH_REFUSED;

  std::vector<int> grid(BOARDSIZE, GRAY);
  for (int i = 0; i < board_size; i++)
    for (int j = 0; j < board_size; j++)
      grid[pos_of(i, j)] = WHITE;

  std::vector<int> vertices, marginal;
  std::vector<char> is_marginal(BOARDSIZE, 0), is_vertex(BOARDSIZE, 0);
  for (int r = 0; r < height; r++)
    for (int c = 0; c < s.width; c++) {
      const char ch = text_cell(s, r, c);
      if (!is_vertex_mark(ch))
        continue;
      const int i = s.row_offset + r, j = s.col_offset + c;
      if (!ON_BOARD2(i, j))
        return EYEGRAPH_REFUSED;
      const int pos = pos_of(i, j);
      grid[pos] = (ch == 'X' || ch == '$') ? BLACK : EMPTY;
      vertices.push_back(pos);
      is_vertex[pos] = 1;
      if (is_marginal_mark(ch)) {
        marginal.push_back(pos);
        is_marginal[pos] = 1;
      }
    }
  // The shape must leave White's reference stone and spare eye alone.
  for (int pos : vertices)
    if (row_of(pos) <= 2 && col_of(pos) <= 2)
      return EYEGRAPH_REFUSED;

  int spare[2];
  // A shape at the top or right edge may need the top-right corner, so the block moves to the
  // bottom left. Its 5x5 test still refuses a shape that reaches that far.
  const bool flipped = s.top || s.right;
  if (!place_spare_move_block(grid.data(), flipped, spare))
    return EYEGRAPH_REFUSED;
  // This has to precede the marginal groups. Their placement tests demand White around them, so an
  // open point here keeps them away from this corner, just as the spare block keeps them off its
  // own.
  grid[SPARE_EYE] = EMPTY;

  if (!place_marginal_groups(static_cast<int>(marginal.size()), marginal.data(), grid.data()))
    return 0;

  reset_board();
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
    if (ON_BOARD1(pos))
      board[pos] = static_cast<unsigned char>(grid[pos]);
  // The stones were written straight into board, so the hash, the move history and the string data
  // must be rebuilt from it before liberties are counted or moves tried.
  hash_recalc(&current_hash, board, 0);
  restart_move_history();
  rebuild_strings();

  // A string without liberties is no position to read.
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
    if (ON_BOARD1(pos) && IS_STONE(board[pos]) && countlib(pos) == 0)
      return EYEGRAPH_REFUSED;

  // White stones cut off from the reference stone can be captured without ending the search. Their
  // points therefore join the vertices, which makes them candidates for play and part of the cache
  // index.
  char connected[POINT_TABLE_SIZE] = {};
  white_stones_connected(REFERENCE_STONE, connected);
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
    if (ON_BOARD1(pos) && board[pos] == WHITE && !connected[pos])
      vertices.push_back(pos);
  // These three must come last and in this order, because eyegraph_moves finds them by counting
  // back from the end.
  vertices.push_back(spare[0]);
  vertices.push_back(spare[1]);
  vertices.push_back(SPARE_EYE);
  const int num_vertices = static_cast<int>(vertices.size());
  const int n = num_vertices;

  if (verbose) {
    display_board(0);
    engine_printf("\nPlayable vertices:\n");
    for (int pos : vertices)
      engine_printf("%1m ", pos);
    engine_printf("\n\n");
  }
  if (n > MAX_EYEGRAPH_VERTICES)
    engine_printf("analyze_eyegraph: too large eyespace, %d vertices\n", n);
  engine_assert(num_vertices <= 17, 0);

  // Three colours per vertex and one ko bit: 17 vertices need 2 * 3^17 = 258280326 entries of one
  // byte.
  long cache_size = 2;
  for (int k = 0; k < n; k++)
    cache_size *= 3;
  // The zeros from calloc matter: they mark both results of an entry as unknown.
  char *tactical_life_results = static_cast<char *>(std::calloc(cache_size, 1));
  if (!tactical_life_results)
    engine_printf("analyze_eyegraph: failed to allocate %d bytes\n",
                  static_cast<int>(cache_size));
  engine_assert(tactical_life_results != nullptr, 0);

  int num_attacks, num_defenses;
  int attack_points[MAX_EYEGRAPH_VERTICES], defense_points[MAX_EYEGRAPH_VERTICES];
  // One table serves the readings with and without the spare eye, because that point is a vertex
  // and its colour is part of the index.
  evaluate_eyespace(value, n, vertices.data(), &num_attacks, attack_points, &num_defenses,
                    defense_points, tactical_life_results);
  std::free(tactical_life_results);
  if (verbose) {
    engine_printf("Eyevalue: %s\n", eye_value_text(value));
    for (int k = 0; k < num_attacks; k++)
      engine_printf("  vital attack point %1m\n", attack_points[k]);
    for (int k = 0; k < num_defenses; k++)
      engine_printf("  vital defense point %1m\n", defense_points[k]);
  }

  // Drawn from the board, which is back in its starting position now that the trial moves have
  // been popped. Vital points that were not marks in the text, such as the spare moves, do not
  // appear here.
  char *out = result_text;
  for (int r = 0; r < height; r++) {
    for (int c = 0; c < s.width; c++) {
      const int i = s.row_offset + r, j = s.col_offset + c;
      const bool row_off = i < 0 || i >= board_size;
      const bool col_off = j < 0 || j >= board_size;
      char ch = ' ';
      if (row_off && col_off)
        ch = '+';
      else if (row_off)
        ch = '-';
      else if (col_off)
        ch = '|';
      else if (is_vertex[pos_of(i, j)]) {
        const int pos = pos_of(i, j);
        const bool stone = board[pos] == BLACK;
        ch = is_marginal[pos] ? (stone ? '$' : '!') : (stone ? 'X' : '.');
        for (int k = 0; k < num_attacks; k++)
          if (attack_points[k] == pos)
            ch = ch == '!' ? '(' : '<';
        // Must follow the attack marks, since it merges with them: a point that is vital for both
        // sides goes from '.' to '<' to '*', or from '!' to '(' to '@' if it is marginal.
        for (int k = 0; k < num_defenses; k++)
          if (defense_points[k] == pos)
            ch = ch == '.' ? '>' : ch == '!' ? ')' : ch == '<' ? '*' : ch == '(' ? '@' : ch;
      }
      *out++ = ch;
    }
    *out++ = '\n';
  }
  *out = '\0';
  return 1;
}
