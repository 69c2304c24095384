// Matches pattern databases against the current board and reports each accepted match through a
// callback. For ordinary databases the entry point refits the edge boxes, prepares colour-relative
// tables, then runs the direct scan or the automaton scan over the anchors; both end with class
// and goal rules. Those tables are file-wide, so a scan prepares them again when its callback has
// run a nested match. Corner matching instead counts stones in rectangles growing from each corner
// and descends a move tree, while whole-board matching compares the stone total before the points.
#define ENGINE_MODULE_PATH "engine/matchpat"

#include "patterns/matchpat.h"

#include <cstdio>

#include "engine/board/board.h"
#include "engine/analysis/dragon.h"
#include "engine/board/options.h"
#include "engine/board/printutils.h"
#include "engine/board/strings.h"
#include "patterns/symmetry.h"

namespace {

// Debug bit that traces the matcher.
constexpr int DEBUG_MATCHER = 0x10;

constexpr int DFA_BOARD_SIDE = 63;
constexpr int DFA_MARGIN = 21;
constexpr int DFA_CANDIDATES = DFA_MAX_MATCHED + 8;  // eight walks with their separators
constexpr int CORNER_COUNT_OFFSET = 400;
constexpr int CORNER_OUTSIDE = 400;
constexpr int MAX_CORNER_STONES = 40;

// Indexed by dragon status and stone colour, giving the class bits that forbid such a stone.
// Column 0 and row 3 are never written and stay zero, so empty points and unknown status reject
// nothing.
int class_reject_table[4][3];
int dfa_board[DFA_BOARD_SIDE * DFA_BOARD_SIDE];
int dfa_board_size = -1;
// Counts preparations, so a scan sees when a nested match re-prepared the shared
// tables for its own colour or position.
unsigned preparations = 0;

// For each point, the number of stones in the rectangle between it and the current corner. The
// index is shifted because steps off the board can give negative positions.
int corner_stone_count_table[2 * CORNER_COUNT_OFFSET];
int corner_stones[MAX_CORNER_STONES];
int corner_point;
int corner_transformation;
int corner_color;
corner_callback *corner_report;

// A point fits when its board value masked by and_table equals val_table. For WHITE, kind x masks
// with 1 and wants 0, so an empty point or a BLACK stone (2) passes and a WHITE stone (1) fails.
const int and_table[3][8] = {
    {0, 0, 0, 0, 0, 0, 0, 0},
    {3, 3, 3, 1, 2, 3, 3, 3},  // WHITE
    {3, 3, 3, 2, 1, 3, 3, 3},  // BLACK
};
const int val_table[3][8] = {
    {0, 0, 0, 0, 0, 0, 0, 0},
    {0, 2, 1, 0, 0, 0, 0, 0},
    {0, 1, 2, 0, 0, 0, 0, 0},
};

int &corner_count(int pos)
{
  engine_assert(pos >= -CORNER_COUNT_OFFSET && pos < CORNER_COUNT_OFFSET, pos);
  return corner_stone_count_table[pos + CORNER_COUNT_OFFSET];
}

void refit_database(pattern_database *db)
{
  if (db->fitted_size == board_size)
    return;
  for (pattern *p = db->table; p->patn; p++) {
    int m = p->edge_mask;
    if (!m)
      continue;
    // Back to the drawn box first: a larger board may have stretched it earlier, and the steps
    // further down only widen.
    if (m & 1)
      p->row_max = p->row_min + p->box_height;
    if (m & 2)
      p->row_min = p->row_max - p->box_height;
    if (m & 8)
      p->col_max = p->col_min + p->box_width;
    if (m & 4)
      p->col_min = p->col_max - p->box_width;
    // Stretching the box over the full board makes the on-board test pin the edge. Untransformed,
    // with size 19, row_min -2 and box_height 3, row_max goes from 1 to 16, and only an anchor in
    // row 2 keeps both ends on the board.
    if ((m & 1) && p->row_max < p->row_min + board_size - 1)
      p->row_max = p->row_min + board_size - 1;
    if ((m & 2) && p->row_min > p->row_max - (board_size - 1))
      p->row_min = p->row_max - (board_size - 1);
    if ((m & 8) && p->col_max < p->col_min + board_size - 1)
      p->col_max = p->col_min + board_size - 1;
    if ((m & 4) && p->col_min > p->col_max - (board_size - 1))
      p->col_min = p->col_max - (board_size - 1);
  }
  db->fitted_size = board_size;
}

void prepare_plain_scan(int color)
{
  engine_assert(color != 0, 0);
  int other = OTHER_COLOR(color);
  class_reject_table[0][color] = 1;
  class_reject_table[0][other] = 4;
  class_reject_table[1][color] = 2;
  class_reject_table[1][other] = 8;
  // A critical own stone breaks CLASS_OWN_NOT_DEAD just as a dead one does, while a critical
  // opponent stone breaks nothing.
  class_reject_table[2][color] = 1;
  class_reject_table[2][other] = 0;
  preparations++;
}

void prepare_dfa_scan(int color)
{
  // Only a new size needs the full refill with 3, the off-board code; otherwise the loop below
  // overwrites the same cells.
  if (dfa_board_size != board_size) {
    dfa_board_size = board_size;
    for (int &cell : dfa_board)
      cell = 3;
  }
  for (int i = 0; i < board_size; i++)
    for (int j = 0; j < board_size; j++) {
      int v = board[pos_of(i, j)];
      dfa_board[(i + DFA_MARGIN) * DFA_BOARD_SIDE + j + DFA_MARGIN] =
          v == EMPTY ? 0 : v == color ? 1 : 2;
    }
  prepare_plain_scan(color);
}

// Class rule of one point: non-zero when its dragon's status forbids the pattern.
// Statuses beyond unknown index no row of the table and reject nothing.
unsigned class_rejection(unsigned class_bits, int pos)
{
  int status = dragon[pos].status;
  if (status < 0 || status > 3)
    return 0;
  return class_bits & class_reject_table[status][board[pos]];
}

struct goal_marks {
  bool stone_in_goal = false;
  bool own_outside = false;
};

void note_goal(goal_marks *marks, const char *goal, int pos, int color)
{
  if (!IS_STONE(board[pos]))
    return;
  if (goal[pos])
    marks->stone_in_goal = true;
  else if (board[pos] == color)
    marks->own_outside = true;
}

bool goal_rule_holds(const goal_marks &marks, unsigned class_bits)
{
  if (!marks.stone_in_goal)
    return false;
  return !(class_bits & CLASS_OWN_OUTSIDE_GOAL) || marks.own_outside;
}

// Calls back, then prepares the shared tables again for this pass when the callback
// ran a nested match that prepared them for its own colour or position.
void report_match(pattern_callback *callback, int anchor, int color, pattern *p, int t,
                  void *data, void (*prepare)(int), unsigned *prepared)
{
  callback(anchor, color, p, t, data);
  // Preparing raises the counter itself, so the new count is stored; an outer scan still sees the
  // difference and prepares again in its turn.
  if (preparations != *prepared) {
    prepare(color);
    *prepared = preparations;
  }
}

void trace_end_of_pattern(const pattern *p, int t, int anchor)
{
  if (debug_flags & DEBUG_MATCHER)
    engine_printf("end of pattern '%s', rotation %d at %1m\n---\n", p->name, t, anchor);
}

// Whether the scan uses pos as an anchor.
bool is_anchor(int anchor, int anchor_color, const char *goal, int anchor_in_goal)
{
  if (board[anchor] != anchor_color)
    return false;
  if (anchor_in_goal && goal && !goal[anchor])
    return false;
  engine_assert(ON_BOARD1(anchor), anchor);
  return true;
}

void scan_plain(pattern_callback *callback, int color, int anchor_color, pattern_database *db,
                void *data, char *goal, int anchor_in_goal)
{
  unsigned prepared = preparations;
  // A database declared before its patterns are written matches nothing.
  if (db->table->patn == nullptr)
    return;
  for (int anchor = BOARD_FIRST_POINT; anchor <= BOARD_LAST_POINT; anchor++) {
    if (!is_anchor(anchor, anchor_color, goal, anchor_in_goal))
      continue;
    int r = row_of(anchor), c = col_of(anchor);
    // Packs the 4 by 4 area from one row up and one column left of the anchor into 32 bits, two
    // per cell, top left highest. The anchor lands in bits 20 and 21, which hold 1 for an own
    // stone.
    uint32_t window = 0;
    for (int dr = -1; dr <= 2; dr++)
      for (int dc = -1; dc <= 2; dc++) {
        uint32_t v = 3;
        if (ON_BOARD2(r + dr, c + dc)) {
          int b = board[pos_of(r + dr, c + dc)];
          v = b == EMPTY ? 0 : b == color ? 1 : 2;
        }
        window = (window << 2) | v;
      }
    int anchor_code = board[anchor] ^ color;
    for (pattern *p = db->table; p->patn; p++) {
      if (p->anchor_code != anchor_code)
        continue;
      for (int t = 0; t < 8; t++) {
        if (!symmetry_allows(p->symmetry_count, t))
          continue;
        if ((window & p->window_mask[t]) != p->window_value[t])
          continue;
        // Two opposite corners are enough: the transformation may swap their order, but when both
        // are on the board, so is the whole rectangle between them.
        const int *m = symmetry_matrices[t];
        int r1 = m[0] * p->row_min + m[1] * p->col_min;
        int c1 = m[2] * p->row_min + m[3] * p->col_min;
        int r2 = m[0] * p->row_max + m[1] * p->col_max;
        int c2 = m[2] * p->row_max + m[3] * p->col_max;
        if (debug_flags & DEBUG_MATCHER)
          engine_printf("---\nconsidering pattern '%s', rotation %d at %1m. Range %d,%d -> %d,%d\n",
                        p->name, t, anchor, r1, c1, r2, c2);
        if (!ON_BOARD2(r + r1, c + c1) || !ON_BOARD2(r + r2, c + c2))
          continue;
        goal_marks marks;
        bool fits = true;
        for (int k = 0; k < p->patn_count && fits; k++) {
          int pos = anchor + transformed_offset_table[p->patn[k].offset_index][t];
          engine_assert(ON_BOARD1(pos), pos);
          int att = p->patn[k].att;
          if ((board[pos] & and_table[color][att]) != val_table[color][att]) {
            fits = false;
            break;
          }
          if (goal)
            note_goal(&marks, goal, pos, color);
          if (class_rejection(p->class_bits, pos))
            fits = false;
        }
        if (fits && goal && !goal_rule_holds(marks, p->class_bits))
          fits = false;
        if (fits)
          report_match(callback, anchor, color, p, t, data, prepare_plain_scan, &prepared);
        trace_end_of_pattern(p, t, anchor);
      }
    }
  }
}

void scan_with_dfa(pattern_callback *callback, int color, int anchor_color, pattern_database *db,
                   void *data, char *goal, int anchor_in_goal)
{
  unsigned prepared = preparations;
  const dfa_rt_t *dfa = db->dfa;
  int candidates[DFA_CANDIDATES];
  for (int anchor = BOARD_FIRST_POINT; anchor <= BOARD_LAST_POINT; anchor++) {
    if (!is_anchor(anchor, anchor_color, goal, anchor_in_goal))
      continue;
    int cell = (row_of(anchor) + DFA_MARGIN) * DFA_BOARD_SIDE + col_of(anchor) + DFA_MARGIN;
    int num_matched = 0;
    for (int t = 0; t < 8; t++) {
      // Each walk starts in state 1; 0 is the stop value, both as a forward step and at the end of
      // an entry list.
      int state = 1;
      // Cells of the spiral read so far.
      int row = 0;
      for (;;) {
        for (int e = dfa->states[state].att; e; e = dfa->indexes[e].next) {
          // Keeps room for the separators still to come: at t = 0 patterns may fill only 192 of
          // the 200 slots, leaving 8.
          engine_assert(num_matched < DFA_CANDIDATES - (8 - t), anchor);
          candidates[num_matched++] = static_cast<int16_t>(dfa->indexes[e].val);
        }
        engine_assert(row < DFA_SPIRAL_CELLS, anchor);
        int input = dfa_board[cell + dfa_spiral_order[row][t]];
        row++;
        int step = dfa->states[state].next[input];
        if (!step)
          break;
        state += step;
      }
      engine_assert(row < ((2 * 21 - 1) * (2 * 21 - 1)), anchor);
      // Written even when transformation t matched nothing, because the loop below counts
      // separators to recover t.
      candidates[num_matched++] = -1;
    }
    engine_assert(num_matched <= DFA_MAX_MATCHED + 8, anchor);

    int t = 0;
    for (int n = 0; n < num_matched; n++) {
      if (candidates[n] < 0) {
        t++;
        continue;
      }
      pattern *p = db->table + candidates[n];
      // The walks ran under all eight transformations, so the surplus ones are dropped here: with
      // a symmetry count of 4, t = 4 to 7 are skipped.
      if (!symmetry_allows(p->symmetry_count, t))
        continue;
      goal_marks marks;
      bool fits = true;
      for (int k = 0; k < p->patn_count && fits; k++) {
        int pos = anchor + transformed_offset_table[p->patn[k].offset_index][t];
        engine_assert(ON_BOARD1(pos), pos);
        if (!anchor_in_goal && goal)
          note_goal(&marks, goal, pos, color);
        engine_assert(dragon[pos].status >= 0, pos);  // an index as well
        engine_assert(dragon[pos].status < 4, pos);
        if (p->class_bits & class_reject_table[dragon[pos].status][board[pos]])
          fits = false;
      }
      // With anchor_in_goal and a goal given, is_anchor has already demanded a goal stone and no
      // marks were gathered, so the rule is skipped.
      if (fits && !(anchor_in_goal && goal) && goal && !goal_rule_holds(marks, p->class_bits))
        fits = false;
      if (fits)
        report_match(callback, anchor, color, p, t, data, prepare_dfa_scan, &prepared);
      trace_end_of_pattern(p, t, anchor);
    }
  }
}

// Tries each child as the next move of a variation whose first depth stones are matched and held
// in corner_stones. A child fires as a leaf or, when its stone is on the board, is descended into.
void walk_corner_tree(corner_node *children, int child_count, int first_color, int depth)
{
  for (int k = 0; k < child_count; k++) {
    corner_node *node = children + k;
    int t = corner_transformation;
    int move = corner_point + transformed_offset_table[node->move_index][t];
    // Code 3 swaps the colours, so one tree serves both: with a BLACK first stone (2), 2 ^ 3 = 1
    // expects WHITE.
    int expected = node->colour_code ^ first_color;
    corner_tree_pattern *leaf = node->leaf_pattern;
    // A leaf fires when its move belongs to the asking colour and the rectangle to its far corner
    // holds exactly the stones of the path. With depth 3 and a count of 4, an extra stone is
    // present and it stays silent.
    if (leaf && expected == corner_color &&
        corner_count(corner_point + transformed_offset_table[leaf->far_corner_index][t]) ==
            depth &&
        (!leaf->first_four_only || t <= 3)) {
      engine_assert(ON_BOARD1(move), move);
      engine_assert(board[move] == EMPTY, move);
      corner_report(move, corner_color, leaf, t, corner_stones, depth);
      continue;
    }
    if (node->child_count > 0 && corner_count(move) == node->stone_count && ON_BOARD1(move) &&
        board[move] == expected) {
      engine_assert(depth < MAX_CORNER_STONES, move);
      corner_stones[depth] = move;
      walk_corner_tree(node->children, node->child_count, first_color, depth + 1);
    }
  }
}

}  // namespace

void match_patterns(pattern_callback *callback, int color, pattern_database *db, void *data,
                    char *goal)
{
  match_patterns_in_goal(callback, color, db, data, goal, db->anchor_in_goal);
}

void match_patterns_in_goal(pattern_callback *callback, int color, pattern_database *db,
                            void *data, char *goal, int anchor_in_goal)
{
  refit_database(db);
  bool with_dfa = db->dfa != nullptr;
  auto prepare = with_dfa ? prepare_dfa_scan : prepare_plain_scan;
  auto scan = with_dfa ? scan_with_dfa : scan_plain;
  if (color == 6) {
    prepare(WHITE);
    scan(callback, WHITE, WHITE, db, data, goal, anchor_in_goal);
    prepare(BLACK);
    scan(callback, BLACK, BLACK, db, data, goal, anchor_in_goal);
  } else if (color == 7) {
    prepare(WHITE);
    scan(callback, WHITE, BLACK, db, data, goal, anchor_in_goal);
    prepare(BLACK);
    scan(callback, BLACK, WHITE, db, data, goal, anchor_in_goal);
  } else {
    prepare(color);
    scan(callback, color, WHITE, db, data, goal, anchor_in_goal);
    scan(callback, color, BLACK, db, data, goal, anchor_in_goal);
  }
}

void match_corner_patterns(corner_callback *callback, int color, corner_tree *tree)
{
  // These file-wide words stay in use during the whole walk, so the callback must not start
  // another corner match.
  corner_report = callback;
  corner_color = color;
  int last = board_size - 1;
  for (int t = 0; t < 8; t++) {
    int corner;
    if (t == 0 || t == 6)
      corner = pos_of(0, 0);
    else if (t == 1 || t == 7)
      corner = pos_of(0, last);
    else if (t == 2 || t == 4)
      corner = pos_of(last, last);
    else
      corner = pos_of(last, 0);
    // 685 is offset_index_of(1, 0) and 721 is offset_index_of(0, 1): one row down and one column
    // right, transformed by t.
    int dy = transformed_offset_table[685][t];
    int dx = transformed_offset_table[721][t];
    corner_point = corner;
    corner_transformation = t;

    corner_count(corner) = IS_STONE(board[corner]) ? 1 : 0;
    for (int line = 0; line < 2; line++) {
      int step = line == 0 ? dy : dx;
      int limit = line == 0 ? tree->height_limit : tree->width_limit;
      bool outside = false;
      for (int n = 1; n < limit; n++) {
        int p = corner + n * step;
        outside = outside || !ON_BOARD1(p);
        corner_count(p) =
            outside ? CORNER_OUTSIDE : corner_count(p - step) + (IS_STONE(board[p]) ? 1 : 0);
      }
    }
    for (int r = 1; r < tree->height_limit; r++)
      for (int c = 1; c < tree->width_limit; c++) {
        int p = corner + r * dy + c * dx;
        // Adds two overlapping rectangles and takes off their common part: counts 2 and 1 with 1
        // in common, plus a stone at p, give 3. Cells beyond the edge inherit the 400 and so equal
        // no stored stone count.
        corner_count(p) = corner_count(p - dy) + corner_count(p - dx) - corner_count(p - dy - dx) +
                          (ON_BOARD1(p) && IS_STONE(board[p]) ? 1 : 0);
      }

    for (int k = 0; k < tree->top_count; k++) {
      corner_node *top = tree->top_nodes + k;
      int p = corner + transformed_offset_table[top->move_index][t];
      // A walk starts only from a stone that is alone in its rectangle; its colour becomes the
      // reference for each colour_code below it.
      if (corner_count(p) == 1 && ON_BOARD1(p) && IS_STONE(board[p])) {
        corner_stones[0] = p;
        walk_corner_tree(top->children, top->child_count, board[p], 1);
      }
    }
  }
}

void match_whole_board_patterns(whole_board_callback *callback, int color,
                                whole_board_pattern *table)
{
  engine_assert(color != 0, 0);
  engine_assert(board_size % 2 == 1, 0);
  int stones = stones_on_board(WHITE | BLACK);
  int centre = pos_of((board_size - 1) / 2, (board_size - 1) / 2);
  int other = OTHER_COLOR(color);
  for (whole_board_pattern *entry = table; entry->patn; entry++) {
    // With equal totals, a match of all listed points, each a distinct stone, leaves no stone
    // elsewhere.
    if (entry->patn_count != stones)
      continue;
    for (int t = 0; t < 8; t++) {
      bool holds = true;
      for (int k = 0; k < entry->patn_count && holds; k++) {
        int pos = centre + transformed_offset_table[entry->patn[k].offset_index][t];
        engine_assert(ON_BOARD1(pos), pos);
        if (entry->patn[k].att == ATT_O && board[pos] != color)
          holds = false;
        if (entry->patn[k].att == ATT_X && board[pos] != other)
          holds = false;
      }
      // The loop goes on after a match, so a symmetric position reports the entry once per fitting
      // transformation.
      if (holds)
        callback(centre + transformed_offset_table[entry->move_index][t], entry, t);
    }
  }
}

// Must run before the first automaton scan, which reads the spiral order filled here; -1 equals no
// board size and so forces the refill.
void init_dfa_matching()
{
  fill_dfa_spiral();
  dfa_board_size = -1;
}

void pattern_profiling_report()
{
  fprintf(stderr, "Warning, no support for pattern profiling in this binary.\n");
}
