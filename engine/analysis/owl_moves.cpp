// Candidate move lists of owl reading, the pattern lists that feed them best
// first, the safety check of pattern moves and the capturing-race move helpers.
#define ENGINE_MODULE_PATH "engine/owl"

#include <cstdlib>
#include <cstring>
#include <functional>

#include "engine/analysis/owl.h"
#include "engine/analysis/worm.h"
#include "engine/board/assertion.h"
#include "engine/board/printutils.h"
#include "engine/board/strings.h"
#include "engine/board/trymove.h"
#include "engine/reading/depth_settings.h"
#include "engine/reading/reading.h"
#include "patterns/matchpat.h"
#include "patterns/patterns.h"
#include "patterns/symmetry.h"

// Keeps candidate moves sorted by value and serves pattern matches best first. owl_match_patterns
// gathers matches without testing them and sets current_owl_data, which owl_safe_move and
// owl_combination_value depend on. Later owl_next_listed_move calls build a heap once and test a
// move only when it reaches the top, and owl_close_pattern_list releases the storage. match_marks
// and matches_found count the distinct points offered to add_owl_candidate_move, and callers reset
// them. The remaining functions score capturing-race moves by the liberties they win and find
// preparatory moves for unsafe liberties.
char match_marks[POINT_TABLE_SIZE];
int matches_found = 0;
// Slot k here belongs to worm_flags[k] in semeai_candidate_value, so the two arrays must be filled
// in the same order.
int semeai_worms[MAX_SEMEAI_WORMS];
int semeai_worm_count = 0;

namespace {

int move_of(int anchor, const pattern *p, int transform) {
  return anchor + transformed_offset_table[p->move_index][transform];
}

// Earlier in the heap order: higher value, earlier pattern, nearer the centre, smaller move.
bool heap_before(const owl_pattern_match *a, const owl_pattern_match *b) {
  if (a->value != b->value)
    return a->value > b->value;
  // std::less orders pointers consistently even when they belong to different arrays, which the
  // built-in comparison does not promise.
  if (a->pattern != b->pattern)
    return std::less<const pattern *>()(a->pattern, b->pattern);
  if (a->center_distance != b->center_distance)
    return a->center_distance < b->center_distance;
  return a->move < b->move;
}

// Restores the order below slot k, assuming both subtrees are already in order. The children of
// slot 1 are slots 3 and 4, and a child beyond heap_count is ignored.
void sift_down(owl_pattern_list *list, int k) {
  owl_pattern_match **heap = list->pattern_heap;
  for (;;) {
    int best = k;
    const int l = 2 * k + 1;
    const int r = l + 1;
    if (l < list->heap_count && heap_before(heap[l], heap[best]))
      best = l;
    if (r < list->heap_count && heap_before(heap[r], heap[best]))
      best = r;
    if (best == k)
      return;
    owl_pattern_match *t = heap[k];
    heap[k] = heap[best];
    heap[best] = t;
    k = best;
  }
}

// Bit 0x200 takes precedence: a pattern carrying both 0x200 and 0x800 yields 0, not 1.
int same_dragon_of(unsigned class_bits) {
  if (class_bits & 0x200)
    return 0;
  if (class_bits & 0x800)
    return 1;
  return 2;
}

}  // namespace

void clear_owl_move_list(owl_candidate_move *moves) {
  for (int k = 0; k < MAX_OWL_MOVES; k++) {
    moves[k].move = 0;
    // A value of -1 marks a free slot, and list scans stop at the first one, so used slots must
    // stay packed at the front.
    moves[k].value = -1;
    moves[k].reason_text = nullptr;
    moves[k].same_dragon = 2;
    moves[k].lunch = 0;
    moves[k].escape_flag = 0;
  }
}

void init_single_owl_move(owl_candidate_move *moves, int move, const char *reason) {
  moves[0].move = move;
  moves[0].value = 25;
  moves[0].reason_text = reason;
  moves[0].same_dragon = 1;
  moves[0].lunch = 0;
  moves[0].escape_flag = 0;
  moves[1].value = 0;
}

// Inserts a move or raises the one already listed, keeping values in descending order. A known
// move with an equal or lower new value keeps its old reason and place, though its same_dragon may
// still rise.
void add_owl_candidate_move(owl_candidate_move *moves, int move, int value, const char *reason,
                            int same_dragon, int lunch, int escape, int defense_target, int max_moves) {
  // Counting comes before the early returns, so a point is counted even when the list is full or
  // max_moves is 0. The mark keeps a repeated point from counting twice.
  if (ON_BOARD1(move) && !match_marks[move]) {
    match_marks[move] = 1;
    matches_found++;
  }
  if (max_moves <= 0)
    return;
  int k = 0;
  bool found = false;
  for (; k < max_moves; k++) {
    if (moves[k].value == -1) {
      found = true;
      break;
    }
    if (moves[k].move == move) {
      found = true;
      if (same_dragon > moves[k].same_dragon)
        moves[k].same_dragon = same_dragon;
      same_dragon = moves[k].same_dragon;
      // The escape flag survives a merge only when both the old and the new entry carry it.
      if (moves[k].escape_flag == 0)
        escape = 0;
      if (moves[k].value >= value)
        return;
      break;
    }
  }
  // In a full list the last slot holds the lowest value, so that entry is the one to give way, and
  // only to a higher value.
  if (!found) {
    k = max_moves - 1;
    if (moves[k].value >= value)
      return;
  }
  // From slot k upwards, shift lower entries down to the sorted place.
  int place = k;
  // Putting 60 into 70, 50, 30 moves 50 and 30 down and gives 70, 60, 50, 30. On equal values the
  // earlier entry stays ahead.
  while (place > 0 && moves[place - 1].value < value) {
    moves[place] = moves[place - 1];
    place--;
  }
  moves[place].move = move;
  moves[place].value = value;
  moves[place].reason_text = reason;
  moves[place].same_dragon = same_dragon;
  moves[place].lunch = lunch;
  moves[place].escape_flag = escape;
  moves[place].defense_target = defense_target;
}

void owl_match_patterns(owl_pattern_list *list, owl_candidate_move *moves, int color, owl_data *owl,
                        pattern_database *database) {
  current_owl_data = owl;
  owl_trace_off off;
  clear_owl_move_list(moves);
  // Safety results hold only for one position and colour, so the cache starts empty for each new
  // round of matching.
  std::memset(owl->safe_move_marks, 0, sizeof owl->safe_move_marks);
  engine_assert(!list->initialized, NO_MOVE);
  list->match_count = 0;
  list->served_count = 0;
  list->pattern_list = static_cast<owl_pattern_match *>(std::malloc(200 * sizeof(owl_pattern_match)));
  engine_assert(list->pattern_list != nullptr, NO_MOVE);
  list->list_capacity = 200;
  list->initialized = 1;
  // A null heap tells owl_next_listed_move that this list has not been prepared yet.
  list->pattern_heap = nullptr;
  list->heap_count = 0;
  match_patterns(owl_pattern_list_callback, color, database, list, owl->goal_marks);
}

void owl_pattern_list_callback(int anchor, int color, pattern *pattern, int transform, void *data) {
  (void)color;
  owl_pattern_list *list = static_cast<owl_pattern_list *>(data);
  // Growing may move the whole array. That is harmless during matching because the heap, which
  // points into it, is built only afterwards.
  if (list->match_count == list->list_capacity) {
    auto *grown = static_cast<owl_pattern_match *>(
        std::realloc(list->pattern_list, (list->list_capacity + 100) * sizeof(owl_pattern_match)));
    engine_assert(grown != nullptr, NO_MOVE);
    list->pattern_list = grown;
    list->list_capacity += 100;
  }
  owl_pattern_match &m = list->pattern_list[list->match_count++];
  m.move = move_of(anchor, pattern, transform);
  m.value = static_cast<int>(pattern->base_value);
  m.transform = transform;
  m.center_distance = 0;
  m.pattern = pattern;
  m.next_match = -1;
}

void build_pattern_heap(owl_pattern_list *list) {
  // Slots from heap_count / 2 on have no children, so the work starts at the last parent: slot 1
  // for five entries. An empty heap skips the loop.
  for (int k = list->heap_count / 2 - 1; k >= 0; k--)
    sift_down(list, k);
}

// The last entry replaces the root and sinks to its place. The heap must not be empty, as the
// count is lowered first.
void pop_pattern_heap(owl_pattern_list *list) {
  list->heap_count--;
  if (list->heap_count > 0) {
    list->pattern_heap[0] = list->pattern_heap[list->heap_count];
    sift_down(list, 0);
  }
}

// Values a move by how many distinct targets its combination patterns threaten together. Fewer
// than two targets is no combination and gives 0.
int owl_combination_value(owl_pattern_list *list, int move) {
  int index = list->first_match_at[move];
  engine_assert(index != -1, move);
  int targets[3][4];
  int counts[3] = {0, 0, 0};
  float sum = 0;
  for (; index != -1; index = list->pattern_list[index].next_match) {
    const owl_pattern_match &m = list->pattern_list[index];
    // owl_next_listed_move clears the pattern of a rejected match, which takes it out of the sum
    // without unlinking it from the chain.
    if (!m.pattern)
      continue;
    for (const pattern_value_entry *e = m.pattern->value_list; e && e->kind != PV_END; e++) {
      const int kind = e->kind - PV_TARGET_STRING;
      engine_assert(kind >= 0 && kind < 3, move);
      if (counts[kind] == 4)
        continue;
      int target = m.move + transformed_offset_table[e->amount.offset_index][m.transform];
      if (e->kind == PV_TARGET_REGION) {
        // Points of one eye space share an origin, so threats to different points of the same
        // region count as one target.
        target = current_owl_data->eye_records[target].origin;
      } else if (e->kind == PV_TARGET_EMPTY) {
        engine_assert(board[target] == EMPTY, target);
      } else {
        engine_assert(IS_STONE(board[target]), target);
        target = string_origin(target);
      }
      // A pattern's value is added for each new target, so one with two fresh targets counts
      // twice, while a repeated target adds nothing.
      if (move_in_list(target, counts[kind], targets[kind]))
        continue;
      targets[kind][counts[kind]++] = target;
      sum += m.pattern->base_value;
    }
  }
  const int n = counts[0] + counts[1] + counts[2];
  if (n < 2)
    return 0;
  if (n == 2)
    return static_cast<int>(sum) < 75 ? static_cast<int>(sum) : 75;
  if (n == 3) {
    // Three targets worth 30 each give 90 * 0.85, truncated to 76. Worth 40 each they would give
    // 102, which is cut to 90.
    const int v = static_cast<int>(sum * 0.85f);
    return v < 90 ? v : 90;
  }
  const int v = static_cast<int>(sum * 0.75f);
  return v < 99 ? v : 99;
}

namespace {

void prepare_heap(owl_pattern_list *list) {
  list->heap_count = 0;
  if (list->match_count > 0) {
    list->pattern_heap =
        static_cast<owl_pattern_match **>(std::malloc(list->match_count * sizeof(owl_pattern_match *)));
    engine_assert(list->pattern_heap != nullptr, NO_MOVE);
  }
  for (int p = 0; p < POINT_TABLE_SIZE; p++)
    list->first_match_at[p] = -1;
  const int n = board_size;
  for (int i = 0; i < list->match_count; i++) {
    owl_pattern_match &m = list->pattern_list[i];
    // Doubled coordinates avoid fractions when the centre falls between lines. On a board of 19,
    // row 9 gives 0 and row 3 gives -12.
    const int r = 2 * row_of(m.move) + 1 - n;
    const int c = 2 * col_of(m.move) + 1 - n;
    m.center_distance = r * r + c * c;
    // Combination matches are chained by move instead of entering the heap one by one. Only the
    // head of a chain is pushed later, carrying the combined value, so the heap never needs more
    // than match_count slots.
    if (m.pattern->class_bits & 0x100) {
      m.next_match = list->first_match_at[m.move];
      list->first_match_at[m.move] = i;
    } else {
      list->pattern_heap[list->heap_count++] = &m;
    }
  }
  for (int p = BOARD_FIRST_POINT; p <= BOARD_LAST_POINT; p++)
    if (list->first_match_at[p] != -1) {
      owl_pattern_match &first = list->pattern_list[list->first_match_at[p]];
      first.value = owl_combination_value(list, p);
      list->pattern_heap[list->heap_count++] = &first;
    }
}

}  // namespace

// Stores at most one new move in the first free slot and returns 1, or returns 0 when the heap is
// empty or its best value is below cutoff. Testing safety here spares the reading for matches that
// are never reached.
int owl_next_listed_move(owl_pattern_list *list, int color, owl_candidate_move *moves, int cutoff) {
  owl_trace_off off;
  if (!list->pattern_heap) {
    prepare_heap(list);
    if (list->heap_count == 0)
      return 0;
    build_pattern_heap(list);
  }
  while (list->heap_count > 0) {
    owl_pattern_match *top = list->pattern_heap[0];
    const int m = top->move;
    const int v = top->value;
    // The entry stays in the heap, so a later call with a lower cutoff can still serve it.
    if (v < cutoff)
      return 0;
    list->served_count++;
    engine_assert(ON_BOARD1(m), m);
    int slot = -1;
    bool listed = false;
    for (int k = 0; k < MAX_OWL_MOVES; k++) {
      if (moves[k].move == m && moves[k].value > 0) {
        listed = true;
        break;
      }
      if (moves[k].value <= 0) {
        slot = k;
        break;
      }
    }
    if (listed) {
      pop_pattern_heap(list);
      continue;
    }
    engine_assert(slot >= 0, m);
    pattern *p = top->pattern;
    if (p && !owl_safe_move(m, color, p, top->transform)) {
      if (!(p->class_bits & 0x100)) {
        pop_pattern_heap(list);
        continue;
      }
      // One unsafe member does not sink the combination. It is struck out, the value is computed
      // again from the rest, and the next member takes over the root, where a single sift_down
      // restores the order.
      top->pattern = nullptr;
      owl_pattern_match *replacement = top;
      if (top->next_match != -1) {
        replacement = &list->pattern_list[top->next_match];
        list->pattern_heap[0] = replacement;
      }
      replacement->value = owl_combination_value(list, m);
      sift_down(list, 0);
      continue;
    }
    // This member passed, but the others are still untested. The next one inherits the value and
    // the root, so the move is served only at the end of the chain.
    if (top->next_match != -1) {
      owl_pattern_match *next = &list->pattern_list[top->next_match];
      next->value = v;
      list->pattern_heap[0] = next;
      continue;
    }
    pop_pattern_heap(list);
    owl_candidate_move &slot_move = moves[slot];
    slot_move.move = m;
    slot_move.value = v;
    slot_move.lunch = 0;
    slot_move.escape_flag = 0;
    if (!p || (p->class_bits & 0x100)) {
      slot_move.reason_text = "Pattern combination";
      slot_move.same_dragon = p && (p->class_bits & 0x200) ? 0 : 2;
    } else {
      slot_move.reason_text = p->name;
      if (verbose)
        engine_printf("Pattern %s found at %1m with value %d\n", p->name, m, v);
      slot_move.same_dragon = same_dragon_of(p->class_bits);
      // An entry with only the 0x800 bit ties the move to the same dragon. Another safe pattern
      // for this move without that restriction, still in the heap, relaxes it to 0 or 2.
      if ((p->class_bits & 0x800) && !(p->class_bits & 0x200)) {
        for (int k = 0; k < list->heap_count; k++) {
          owl_pattern_match *other = list->pattern_heap[k];
          if (other->move != m || !other->pattern)
            continue;
          const unsigned bits = other->pattern->class_bits;
          if ((bits & 0x800) && !(bits & 0x200))
            continue;
          if (owl_safe_move(m, color, other->pattern, other->transform)) {
            if (verbose)
              engine_printf("Additionally pattern %s found at %1m\n", other->pattern->name, m);
            slot_move.same_dragon = (bits & 0x200) ? 0 : 2;
            break;
          }
        }
      }
      slot_move.escape_flag = (p->class_bits & 0x2000) ? 1 : 0;
    }
    return 1;
  }
  return 0;
}

void owl_close_pattern_list(int color, owl_pattern_list *list) {
  (void)color;
  if (list->initialized) {
    std::free(list->pattern_list);
    std::free(list->pattern_heap);
    // With the pointers cleared, a second close has nothing left to free.
    list->pattern_list = nullptr;
    list->pattern_heap = nullptr;
  }
  list->match_count = -1;
}

void owl_print_pattern_list(owl_pattern_list *list) {
  engine_printf("%oList size %d. %d Patterns in list, %d have been used.\n", list->list_capacity,
                list->match_count, list->served_count);
  for (int i = 0; i < list->match_count; i++) {
    const owl_pattern_match &m = list->pattern_list[i];
    if (m.pattern)
      engine_printf("%o  Pattern %s (orient. %d) at %1m, value %f.\n", m.pattern->name, m.transform, m.move,
                    m.pattern->base_value);
  }
}

// Cache values are 0 for unknown, 1 for rejected and 2 for not captured outright. Patterns with
// bit 0x10 bypass the cache and the capture test, since their stone may be given up.
int owl_safe_move(int move, int color, pattern *pattern, int transform) {
  char *cache = current_owl_data->safe_move_marks;
  const bool sacrifice = pattern->class_bits & 0x10;
  bool known_safe = false;
  if (!sacrifice) {
    if (cache[move] == 1)
      return 0;
    known_safe = cache[move] == 2;
  }
  const bool has_test = (pattern->test_flags & 1) && pattern->test;
  bool tested = false;
  // Tests with a low aux_value run before the reading and can save it; the others wait until the
  // move has survived.
  if (has_test && pattern->aux_value < 0.45f) {
    if (!pattern->test(transform, move, color, 0))
      return 0;
    tested = true;
  }
  if (!sacrifice && !known_safe) {
    if (!trymove(move, color, "owl_safe_move", 0)) {
      cache[move] = 1;
      return 0;
    }
    // Only an outright capture rejects the move; an attack with a lesser result, such as one
    // depending on ko, lets it through.
    const int captured = attack(move, nullptr) == WIN;
    pop_move();
    if (captured) {
      cache[move] = 1;
      return 0;
    }
    cache[move] = 2;
    if (!is_legal(move, color))
      return 0;
  }
  // With bit 0x20 the point must also be safely playable for the opponent, otherwise the pattern
  // is dropped.
  if ((pattern->class_bits & 0x20) && !safe_move(move, OTHER_COLOR(color)))
    return 0;
  if (has_test && !tested)
    return pattern->test(transform, move, color, 0) ? 1 : 0;
  return 1;
}

void owl_vital_pattern_callback(int anchor, int color, pattern *pattern, int transform, void *data) {
  owl_candidate_move *moves = static_cast<owl_candidate_move *>(data);
  const int m = move_of(anchor, pattern, transform);
  const int value = static_cast<int>(pattern->base_value);
  // A match that could not improve the list is dropped before the costly safety check.
  for (int k = 0; k < MAX_OWL_MOVES; k++) {
    if (moves[k].value == -1)
      break;
    if (moves[k].move == m && moves[k].value >= value)
      return;
    if (k == MAX_OWL_MOVES - 1 && moves[k].value >= value)
      return;
  }
  if (!owl_safe_move(m, color, pattern, transform))
    return;
  engine_assert(pattern->helper == nullptr, m);
  if (verbose)
    engine_printf("Pattern %s found at %1m with value %d\n", pattern->name, m, value);
  // The target defaults to the move itself. If the pattern has ATT_not elements, the last one
  // supplies it, and owl_evaluate_life later offers that point to the defender.
  int target = m;
  for (int k = 0; k < pattern->patn_count; k++)
    if (pattern->patn[k].att == ATT_not)
      target = anchor + transformed_offset_table[pattern->patn[k].offset_index][transform];
  add_owl_candidate_move(moves, m, value, pattern->name, same_dragon_of(pattern->class_bits), 0,
                         (pattern->class_bits & 0x2000) ? 1 : 0, target, MAX_OWL_MOVES);
}

// Adds to base a bonus for liberties gained and worms settled. An unsafe move keeps its base
// value, and one that trymove refuses gets 0.
int semeai_candidate_value(int move, owl_data *own, const char *other_goal, int base, const int *worm_flags) {
  engine_assert(board[move] == EMPTY, move);
  const int saved_verbose = verbose;
  verbose = 0;
  const int c = own->color;
  int result = base;
  if (safe_move(move, c)) {
    // Liberties are weighed before and after the move. Gaining one own liberty and removing one
    // from the opponent gives 75 + 100 = 175, which adds 3 * 7 = 21; a negative balance adds
    // nothing.
    int e = 0;
    for (int s = BOARD_FIRST_POINT; s <= BOARD_LAST_POINT; s++) {
      if (!ON_BOARD1(s) || !IS_STONE(board[s]) || string_origin(s) != s)
        continue;
      if (own->goal_marks[s])
        e -= 75 * countlib(s);
      else if (other_goal[s])
        e += 100 * countlib(s);
    }
    if (!trymove(move, c, "semeai_candidate_value", 0)) {
      result = 0;
    } else {
      for (int s = BOARD_FIRST_POINT; s <= BOARD_LAST_POINT; s++) {
        if (!ON_BOARD1(s) || !IS_STONE(board[s]) || string_origin(s) != s)
          continue;
        // The new stone may have become the origin of its string without carrying a goal mark, so
        // a string joined to the goal through it is counted as well.
        if (own->goal_marks[s] || (s == string_origin(move) && stone_neighbor_marked(move, own->goal_marks)))
          e += 75 * countlib(s);
        else if (other_goal[s])
          e -= 100 * countlib(s);
      }
      raise_depth_values();
      int f = 0;
      for (int k = 0; k < semeai_worm_count && worm_flags; k++) {
        if (!worm_flags[k])
          continue;
        const int w = semeai_worms[k];
        if (!IS_STONE(board[w]))
          continue;
        // A flagged worm earns 50 if it is ours and can no longer be attacked, or theirs and can
        // no longer be defended.
        if (board[w] == c ? attack(w, nullptr) == 0 : find_defense(w, nullptr) == 0)
          f += 50;
      }
      lower_depth_values();
      pop_move();
      result = base + f + (e >= 0 ? 3 * (e / 25) : 0);
    }
  }
  verbose = saved_verbose;
  return result;
}

void owl_add_scored_moves(owl_candidate_move *from, owl_data *own, const char *other_goal, int color,
                          int *near_other, int *near_both, char *proposed, owl_candidate_move *to,
                          int decide_connection, int bonus, const int *worm_flags) {
  // At most two moves are taken, and a move of 0 ends the list early. near_other and near_both are
  // only ever set here, so the caller must clear them beforehand.
  for (int k = 0; k < 2 && from[k].move != 0; k++) {
    const int move = from[k].move;
    bool touches_other = false;
    bool touches_own = false;
    bool empty_touches_own = false;
    for (int d = 0; d < 4; d++) {
      const int q = move + delta[d];
      if (!ON_BOARD1(q))
        continue;
      if (IS_STONE(board[q]) && other_goal[q])
        touches_other = true;
      if (board[q] == own->color && own->goal_marks[q])
        touches_own = true;
      if (board[q] == EMPTY && stone_neighbor_marked(q, own->goal_marks))
        empty_touches_own = true;
    }
    if (touches_other && safe_move(move, color)) {
      if (touches_own)
        *near_both = 1;
      else
        *near_other = 1;
    }
    // When the connection is to be decided here, a move touching the goal, or an empty point
    // beside it, counts as the same dragon.
    const int same_dragon = decide_connection ? (touches_own || empty_touches_own ? 1 : 0) : from[k].same_dragon;
    proposed[move] = 1;
    const int value = bonus + semeai_candidate_value(move, own, other_goal, from[k].value, worm_flags);
    add_owl_candidate_move(to, move, value, from[k].reason_text, same_dragon, 0, from[k].escape_flag, 0,
                           MAX_SEMEAI_MOVES);
    if (verbose)
      engine_printf("Added %1m %d\n", move, value);
  }
}

namespace {

int backfilling_move(int worm_pos, int liberty) {
  const int c = OTHER_COLOR(board[worm_pos]);
  if (safe_move(liberty, c) == WIN)
    return liberty;
  int b = 0;
  // Backfilling helps only when the stone would be left in atari. Its one remaining liberty, b, is
  // the point to fill first.
  if (!move_is_self_atari(liberty, c) || exact_liberties_after_move(liberty, c, 1, &b) == 0)
    return 0;
  if (!trymove(b, c, "find_semeai_backfilling_move", worm_pos))
    return 0;
  int result = 0;
  if (safe_move(liberty, c))
    result = b;
  else if (IS_STONE(board[worm_pos]))
    result = backfilling_move(worm_pos, liberty);
  pop_move();
  return result;
}

}  // namespace

int find_semeai_backfilling_move(int worm_pos, int liberty) {
  const int answer = backfilling_move(worm_pos, liberty);
  if (answer == liberty)
    return answer;
  // The answer may come from a position with trial stones on the board, so it must prove safe
  // again on the present one.
  if (answer != 0 && ON_BOARD1(answer) && safe_move(answer, OTHER_COLOR(board[worm_pos])))
    return answer;
  return 0;
}
