// The owl's reading records: stack, goal, boundary, escape values, lunches,
// eye domains and the goal-worm list.
#define ENGINE_MODULE_PATH "engine/owl"

#include <cstdlib>
#include <cstring>

#include "engine/analysis/dragon.h"
#include "engine/analysis/influence.h"
#include "engine/analysis/owl.h"
#include "engine/analysis/worm.h"
#include "engine/board/assertion.h"
#include "engine/board/options.h"
#include "engine/board/printutils.h"
#include "engine/board/strings.h"
#include "engine/board/trymove.h"
#include "engine/reading/reading.h"
#include "engine/reading/superstring.h"

// Keeps the records an owl reading works on in a stack that is allocated as it deepens, and fills
// them from the board and the dragon data. Setup marks the goal stones first, because the
// boundary, the escape values and the lunches are all read off those marks and the goal colour.
// Lunches can go stale after a move, so a flag on the record tells the eye-domain step to collect
// them again. That step also publishes one or two records through shared globals, which the
// stone-activity test reads, so it has to run before that test.
owl_data *owl_stack[OWL_STACK_ENTRIES];
int owl_stack_size = 0;
int owl_stack_level = 0;
owl_data *current_owl_data = nullptr;
// Null while a single dragon is read; owl_stone_is_active then skips its second-dragon tests.
owl_data *other_owl_data = nullptr;
int goal_worms[MAX_GOAL_WORMS];
int goal_worms_computed = 0;
int owl_node_counter = 0;
int local_owl_node_counter = 0;
int owl_result_certain = 1;
int semeai_eye_mode = 0;

// Allocates records until one exists for the current level. Each record has its own block, so
// growth never moves earlier ones and pointers to them stay valid. A level that is used again
// still holds its old contents, so callers must reset the fields they depend on.
void owl_grow_stack() {
  engine_assert(owl_stack_level < OWL_STACK_ENTRIES, NO_MOVE);
  // With size 0 and level 0 the loop runs once and leaves size 1; when size already exceeds level
  // it does nothing.
  while (owl_stack_size <= owl_stack_level) {
    owl_stack[owl_stack_size] = static_cast<owl_data *>(std::malloc(sizeof(owl_data)));
    engine_assert(owl_stack[owl_stack_size] != nullptr, NO_MOVE);
    std::memset(owl_stack[owl_stack_size], 0, sizeof(owl_data));
    owl_stack_size++;
  }
}

// A restart takes over the level 0 record of an earlier reading; otherwise the next level is used
// and the outer record survives. The fields keep their old values and previous_level is not set,
// so owl_pop_level pairs with owl_push_level, not with this.
void owl_set_level(owl_data **owl, int restart) {
  if (restart)
    owl_stack_level = 0;
  else
    owl_stack_level++;
  owl_grow_stack();
  *owl = owl_stack[owl_stack_level];
}

// Opens a child record for a deeper node. The goal, boundary, links, escape values and colour are
// copied, so the child can change them without touching the parent. Lunches are flagged stale
// instead, which makes owl_compute_domains collect them afresh.
void owl_push_level(owl_data **owl) {
  owl_stack_level++;
  owl_grow_stack();
  owl_data *next = owl_stack[owl_stack_level];
  owl_data *from = *owl;
  std::memcpy(next->goal_marks, from->goal_marks, sizeof next->goal_marks);
  std::memcpy(next->boundary_marks, from->boundary_marks, sizeof next->boundary_marks);
  std::memcpy(next->linked_stones, from->linked_stones, sizeof next->linked_stones);
  std::memcpy(next->escape_value_map, from->escape_value_map, sizeof next->escape_value_map);
  next->color = from->color;
  next->previous_level = from;
  next->lunches_are_current = 0;
  *owl = next;
}

// The counter and the pointer must step back together, or the next push would overwrite a record
// still in use.
void owl_pop_level(owl_data **owl) {
  owl_stack_level--;
  *owl = (*owl)->previous_level;
}

// Builds the goal from the dragon at apos, joined by the one at bpos if given. Membership comes
// from dragon_ids when passed and from in_same_dragon otherwise. A given move must already be on
// the board, since the goal is extended through the stones connected to it.
void owl_setup_goal(owl_data **owl, int apos, int bpos, int move, int restart, const int *dragon_ids) {
  owl_set_level(owl, restart);
  owl_data *o = *owl;
  local_owl_node_counter = 0;
  o->lunches_are_current = 0;
  const int color = board[apos];
  engine_assert(bpos == NO_MOVE || board[bpos] == color, bpos);
  // Runs over the whole table, off-board points included, so marks left by an earlier use of the
  // record are cleared.
  for (int p = 0; p < POINT_TABLE_SIZE; p++) {
    char mark = 0;
    if (ON_BOARD1(p)) {
      if (dragon_ids) {
        if (IS_STONE(board[p]) &&
            (dragon_ids[p] == dragon_ids[apos] || (bpos != NO_MOVE && dragon_ids[p] == dragon_ids[bpos])))
          mark = 1;
      } else if (IS_STONE(board[p]) &&
                 (in_same_dragon(p, apos) || (bpos != NO_MOVE && in_same_dragon(p, bpos)))) {
        mark = 1;
      }
    }
    o->goal_marks[p] = mark;
  }
  o->color = color;
  // The boundary is taken before the goal grows around move. The escape values come last because
  // they pass over goal stones, including those just added.
  owl_compute_boundary(o);
  if (move != NO_MOVE)
    owl_extend_goal_after_move(move, 1, 0, o->goal_marks, 0);
  owl_compute_escape_values(o);
}

// Marks enemy strings around the goal: 1 for touching the goal or stones linked to it, 2 for also
// bordering other friendly stones that could help. The links must be found first, since the second
// and third passes read them.
void owl_compute_boundary(owl_data *owl) {
  const int c = owl->color;
  const int o = OTHER_COLOR(c);
  std::memset(owl->boundary_marks, 0, sizeof owl->boundary_marks);
  std::memset(owl->linked_stones, 0, sizeof owl->linked_stones);

  for (int p = BOARD_FIRST_POINT; p <= BOARD_LAST_POINT; p++) {
    if (!ON_BOARD1(p) || board[p] != c || !owl->goal_marks[p])
      continue;
    // One-space jumps: for a step of 20, p + 20 must be empty and p + 40 friendly, and then the
    // whole string there counts as linked.
    for (int k = 0; k < 4; k++) {
      const int d = delta[k];
      if (board[p + d] == EMPTY && ON_BOARD1(p + 2 * d) && board[p + 2 * d] == c &&
          !owl->linked_stones[p + 2 * d])
        mark_string_stones(p + 2 * d, owl->linked_stones, 1);
    }
    for (int k = 4; k < 8; k++) {
      const int q = p + delta[k];
      if (!ON_BOARD1(q) || board[q] != c || owl->linked_stones[q])
        continue;
      // The two points orthogonally next to both p and q.
      const int side1 = p + (q - p == 19 || q - p == 21 ? 20 : -20);
      // For q = p + 21, side1 is p + 20 and side2 is p + 1; for q = p - 19 they are p - 20 and p +
      // 1. One empty side is enough to link the diagonal.
      const int side2 = q - (side1 - p);
      if (board[side1] == EMPTY || board[side2] == EMPTY)
        mark_string_stones(q, owl->linked_stones, 1);
    }
  }

  for (int p = BOARD_FIRST_POINT; p <= BOARD_LAST_POINT; p++) {
    if (!ON_BOARD1(p) || board[p] != o || owl->boundary_marks[p])
      continue;
    for (int k = 0; k < 8; k++) {
      const int q = p + delta[k];
      if (ON_BOARD1(q) && (owl->goal_marks[q] || owl->linked_stones[q])) {
        mark_string_stones(p, owl->boundary_marks, 1);
        break;
      }
    }
  }

  for (int p = BOARD_FIRST_POINT; p <= BOARD_LAST_POINT; p++) {
    if (!ON_BOARD1(p) || owl->boundary_marks[p] != 1)
      continue;
    for (int k = 0; k < 8; k++) {
      const int q = p + delta[k];
      if (!ON_BOARD1(q) || board[q] != c || owl->goal_marks[q] || owl->linked_stones[q])
        continue;
      const int status = dragon[q].crude_status;
      // A friendly string of one or two stones has to be ALIVE to lift the mark to 2; from three
      // stones up, any status but DEAD will do.
      if (status != DEAD && (countstones(q) > 2 || status == ALIVE)) {
        mark_string_stones(p, owl->boundary_marks, 2);
        break;
      }
    }
  }

  if (!dragon2_initialized)
    return;
  for (int p = BOARD_FIRST_POINT; p <= BOARD_LAST_POINT; p++) {
    if (!ON_BOARD1(p) || board[p] != o || owl->boundary_marks[p] != 0)
      continue;
    // The neighbour list belongs to the whole dragon, so it is not applied to an attackable string
    // that was joined into a larger one.
    if (worm[p].attack_codes[0] != 0 && dragon[p].size != worm[p].size)
      continue;
    if (dragon[p].id < 0)
      continue;
    const dragon2_record &d2 = dragon2[dragon[p].id];
    for (int n = 0; n < d2.neighbor_count; n++) {
      const int origin = dragon2[d2.neighbors[n]].origin;
      if (board[origin] == c && !owl->goal_marks[origin]) {
        // Enemy stones away from the goal get their 2 in advance, so owl_update_boundary_marks can
        // pass it on when a later move connects to them.
        owl->boundary_marks[p] = 2;
        break;
      }
    }
  }
}

// Starts from the influence map, then overrides it under friendly stones outside the goal: 6 for
// ALIVE dragons, 4 for UNKNOWN ones with enough moyo or escape route of their own. The goal marks
// must be set beforehand.
void owl_compute_escape_values(owl_data *owl) {
  const int c = owl->color;
  char safe[POINT_TABLE_SIZE];
  char map[POINT_TABLE_SIZE];
  collect_safe_stones(OTHER_COLOR(c), safe);
  escape_influence_map(c, safe, nullptr, nullptr, map);
  for (int p = 0; p < POINT_TABLE_SIZE; p++)
    owl->escape_value_map[p] = static_cast<signed char>(map[p]);

  for (int i = 0; i < board_size; i++)
    for (int j = 0; j < board_size; j++) {
      const int p = pos_of(i, j);
      if (dragon[p].color != c || owl->goal_marks[p])
        continue;
      const int status = dragon[p].crude_status;
      if (status == ALIVE) {
        owl->escape_value_map[p] = 6;
      } else if (status == UNKNOWN && dragon[p].id >= 0 && dragon2_initialized) {
        const dragon2_record &d2 = dragon2[dragon[p].id];
        // The limit is strict: a moyo_size of 5 falls through to the escape_route test, and if
        // that is 5 or less too, the influence value stays.
        if (d2.moyo_size > 5) {
          owl->escape_value_map[p] = 4;
        } else if (d2.escape_route > 5) {
          const int origin = dragon[p].origin;
          if (p == origin) {
            char scratch_map[POINT_TABLE_SIZE];
            char scratch_goal[POINT_TABLE_SIZE] = {};
            signed char values[POINT_TABLE_SIZE];
            // The neighbour's route is measured again with the goal passed to the influence map,
            // and 4 is granted if the value still exceeds 5.
            escape_influence_map(c, safe, owl->goal_marks, nullptr, scratch_map);
            for (int q = 0; q < POINT_TABLE_SIZE; q++) {
              values[q] = static_cast<signed char>(scratch_map[q]);
              if (ON_BOARD1(q) && IS_STONE(board[q]) && in_same_dragon(q, origin))
                scratch_goal[q] = 1;
            }
            if (dragon_escape_route_value(scratch_goal, c, values) > 5)
              owl->escape_value_map[p] = 4;
          } else {
            owl->escape_value_map[p] = owl->escape_value_map[origin];
          }
        }
      }
    }

  if (debug_flags & 0x8) {
    engine_printf("Owl escape values:\n");
    for (int i = 0; i < board_size; i++) {
      for (int j = 0; j < board_size; j++)
        engine_printf("%o%d", owl->escape_value_map[pos_of(i, j)]);
      engine_printf("%o\n");
    }
  }
}

int owl_escape_route(owl_data *owl) {
  return dragon_escape_route_value(owl->goal_marks, owl->color, owl->escape_value_map);
}

// Adds the stones connected to move with mark 2, which keeps them apart from the original stones
// marked 1; existing marks are not changed. Mode 0 takes the plain string, other modes a
// superstring. Mode 2 adds it unconditionally, while the rest require that it already touches the
// goal.
void owl_extend_goal_after_move(int move, int mode, int lunch, char *goal, int exact) {
  int stones[POINT_TABLE_SIZE];
  int count = 0;
  {
    owl_trace_off off;
    if (mode == 0)
      count = string_stones(move, POINT_TABLE_SIZE, stones);
    else if (exact)
      superstring_stones(move, &count, stones);
    else
      superstring_stones_cautious(move, &count, stones);
  }
  bool touches = mode == 2;
  for (int k = 0; k < count && !touches; k++)
    if (goal[stones[k]])
      touches = true;
  if (touches)
    for (int k = 0; k < count; k++)
      if (!goal[stones[k]])
        goal[stones[k]] = 2;

  // The strings around a lunch join the goal too, even if move does not touch them. The lunch must
  // still stand for its neighbours to be found.
  if (!exact && lunch != NO_MOVE && IS_STONE(board[lunch])) {
    int adj[MAX_ADJACENT_STRINGS];
    const int n = neighbor_strings(lunch, adj);
    for (int k = 0; k < n; k++)
      if (!goal[adj[k]])
        mark_string_stones(adj[k], goal, 2);
  }
  if (verbose)
    print_point_marks(goal);
}

// Gives the string of a stone just played the highest mark among the stone's four neighbours, so
// joining a 1 and a 2 makes the whole string 2. Without a marked neighbour or a living friendly
// one, it gets 0.
void owl_update_boundary_marks(int move, owl_data *owl) {
  char m = 0;
  for (int k = 0; k < 4; k++) {
    const int q = move + delta[k];
    if (!ON_BOARD1(q))
      continue;
    if (owl->boundary_marks[q] > m)
      m = owl->boundary_marks[q];
    // The status describes the stone that stood here when the dragons were built, so the recorded
    // colour is compared as well as the board.
    if (board[q] == owl->color && dragon[q].color == owl->color && dragon[q].status == ALIVE &&
        !owl->goal_marks[q] && !owl->linked_stones[q])
      m = 2;
  }
  mark_string_stones(move, owl->boundary_marks, m);
}

// Prepares the list into which a search answers with an index. With rebuild 0 the list stays as it
// is and is just declared ready; a null kworm turns it off.
void owl_collect_goal_worms(int target, owl_data *owl, int *list, int *computed, int *kworm, int rebuild) {
  (void)target;
  if (!kworm) {
    *computed = 0;
    return;
  }
  if (rebuild) {
    for (int k = 0; k < MAX_GOAL_WORMS; k++)
      list[k] = 0;
    int listed = 0;
    for (int p = BOARD_FIRST_POINT; p <= BOARD_LAST_POINT && listed < MAX_GOAL_WORMS; p++) {
      // Mark 1 picks the original goal stones and leaves out those added later with 2.
      if (!ON_BOARD1(p) || !IS_STONE(board[p]) || owl->goal_marks[p] != 1)
        continue;
      bool known = false;
      for (int k = 0; k < listed; k++)
        if (in_same_string(list[k], p))
          known = true;
      if (!known)
        list[listed++] = p;
    }
    // Any room left goes to friendly strings of three or more stones in dragons neighbouring the
    // first listed string's dragon.
    if (listed > 0 && listed < MAX_GOAL_WORMS && dragon2_initialized && dragon[list[0]].id >= 0) {
      const dragon2_record &d2 = dragon2[dragon[list[0]].id];
      for (int n = 0; n < d2.neighbor_count && listed < MAX_GOAL_WORMS; n++) {
        const int origin = dragon2[d2.neighbors[n]].origin;
        if (board[origin] != owl->color)
          continue;
        for (int p = BOARD_FIRST_POINT; p <= BOARD_LAST_POINT && listed < MAX_GOAL_WORMS; p++)
          if (ON_BOARD1(p) && IS_STONE(board[p]) && worm[p].origin == p && dragon[p].origin == origin &&
              worm[p].size > 2)
            list[listed++] = p;
      }
    }
  }
  *computed = 1;
}

// Turns a search's index into a board point. MAX_GOAL_WORMS means that no string was named and is
// tested before indexing, as it lies past the last slot.
void goal_worm_to_kworm(int *computed, int *kworm, const int *list, int index) {
  engine_assert(computed != nullptr, NO_MOVE);
  engine_assert(kworm != nullptr, NO_MOVE);
  *computed = 0;
  *kworm = index == MAX_GOAL_WORMS ? 0 : list[index];
}

namespace {

// Whether every liberty of the superstring at s is one that the goal closes off.
bool superstring_is_inessential(owl_data *owl, int s) {
  // Gives up at the first liberty that fails and writes marks after the last one passes, so a
  // false result leaves the record unchanged.
  const int c = owl->color;
  const int o = OTHER_COLOR(c);
  int num_stones = 0;
  int stones[POINT_TABLE_SIZE];
  int num_libs = 0;
  int libs[POINT_TABLE_SIZE];
  superstring_stones_and_libs(s, &num_stones, stones, &num_libs, libs, 0);
  char in_super[POINT_TABLE_SIZE] = {};
  for (int k = 0; k < num_stones; k++)
    in_super[stones[k]] = 1;
  for (int l = 0; l < num_libs; l++) {
    const int lib = libs[l];
    bool goal_neighbor = false;
    for (int k = 0; k < 4; k++) {
      const int q = lib + delta[k];
      if (!ON_BOARD1(q))
        continue;
      if (board[q] == c) {
        if (!owl->goal_marks[q] || attack(q, nullptr) != 0)
          return false;
        goal_neighbor = true;
      } else if (board[q] == o && !in_super[q]) {
        return false;
      }
    }
    if (goal_neighbor)
      continue;
    int diagonals = 0;
    int off_board = 0;
    for (int k = 4; k < 8; k++) {
      const int q = lib + delta[k];
      if (!ON_BOARD1(q))
        off_board++;
      else if (board[q] == c && owl->goal_marks[q])
        diagonals++;
    }
    // Two or more diagonals off the board count as one goal diagonal. An edge liberty (two off)
    // and a corner one (three off) thus each need one more goal stone.
    if (off_board >= 2)
      diagonals++;
    if (diagonals < 2)
      return false;
    // Without a goal stone beside it, the liberty may have no empty neighbour either; it must be
    // enclosed by the superstring and the edge.
    for (int k = 0; k < 4; k++)
      if (ON_BOARD1(lib + delta[k]) && board[lib + delta[k]] == EMPTY)
        return false;
  }
  for (int k = 0; k < num_stones; k++)
    owl->inessential_marks[stones[k]] = 1;
  if (verbose)
    engine_printf("Inessential string found at %1m.\n", s);
  return true;
}

}  // namespace

// Looks from the goal stones for enemy strings that touch them, diagonals included, or lie one
// empty point away in a straight line. Attackable ones become lunches, and the others may be
// marked inessential. A zero ends a list shorter than ten, and the tenth lunch stops the scan.
void owl_collect_lunches(owl_data *owl) {
  owl_trace_off off;
  const int c = owl->color;
  const int o = OTHER_COLOR(c);
  for (int k = 0; k < 10; k++)
    owl->lunches[k] = 0;
  std::memset(owl->inessential_marks, 0, sizeof owl->inessential_marks);
  char examined[POINT_TABLE_SIZE] = {};
  int n = 0;
  for (int p = BOARD_FIRST_POINT; p <= BOARD_LAST_POINT && n < 10; p++) {
    if (!ON_BOARD1(p) || board[p] != c || !owl->goal_marks[p])
      continue;
    for (int k = 0; k < 8 && n < 10; k++) {
      int q = p + delta[k];
      if (k < 4 && ON_BOARD1(q) && board[q] == EMPTY)
        q = p + 2 * delta[k];
      if (!ON_BOARD1(q) || board[q] != o)
        continue;
      const int s = string_origin(q);
      if (examined[s])
        continue;
      // Keyed by string origin, so a string reached from several goal stones is read once.
      examined[s] = 1;
      int acode = 0, apos = 0, dcode = 0, dpos = 0;
      attack_defend_codes(s, &acode, &apos, &dcode, &dpos);
      if (acode != 0) {
        owl->lunches[n] = s;
        owl->lunch_attack_result[n] = acode;
        owl->lunch_attack_move[n] = apos;
        owl->lunch_defense_result[n] = dcode;
        // Zero is how unsavable_lunch_of recognises a lunch with no defence, so dpos is dropped in
        // that case.
        owl->lunch_defense_move[n] = dcode != 0 ? dpos : 0;
        n++;
      } else if (!owl->inessential_marks[s]) {
        int adj[MAX_ADJACENT_STRINGS];
        const int na = neighbor_strings(s, adj);
        bool candidate = true;
        for (int a = 0; a < na; a++)
          if (board[adj[a]] == c && (!owl->goal_marks[adj[a]] || attack(adj[a], nullptr) != 0))
            candidate = false;
        if (candidate)
          superstring_is_inessential(owl, s);
      }
    }
  }
  owl->lunches_are_current = 1;
}

// Publishes the records and brings their lunches up to date before the eye domains are made. With
// owlb null, the other colour's eye record pointer stays null. Two records must have opposite
// colours, or both would claim the same pointer.
void owl_compute_domains(owl_data *owla, owl_data *owlb) {
  current_owl_data = owla;
  other_owl_data = owlb;
  if (!owla->lunches_are_current)
    owl_collect_lunches(owla);
  if (owlb) {
    if (!owlb->lunches_are_current)
      owl_collect_lunches(owlb);
    engine_assert(owla->color == OTHER_COLOR(owlb->color), NO_MOVE);
  }
  eye_record *black = nullptr;
  eye_record *white = nullptr;
  (owla->color == BLACK ? black : white) = owla->eye_records;
  if (owlb)
    (owlb->color == BLACK ? black : white) = owlb->eye_records;
  make_eye_domains(black, white, 1);
}

namespace {

bool unsavable_lunch_of(const owl_data *owl, int origin) {
  for (int k = 0; k < 10 && owl->lunches[k]; k++)
    if (owl->lunches[k] == origin && owl->lunch_defense_move[k] == 0)
      return true;
  return false;
}

}  // namespace

// Decides whether a stone still counts as a live presence. Goal stones of a second record are
// judged first, by semeai_eye_mode and tactical vulnerability. Other strings are inactive when
// inessential or an unsavable lunch of either record. Needs current_owl_data to be set.
int owl_stone_is_active(int pos) {
  engine_assert(ON_BOARD1(pos), pos);
  if (!IS_STONE(board[pos]))
    return 0;
  const int s = string_origin(pos);
  if (other_owl_data) {
    if (other_owl_data->goal_marks[pos]) {
      if (semeai_eye_mode)
        return 0;
      if (semeai_string_vulnerable(pos))
        return 0;
      return 1;
    }
    if (unsavable_lunch_of(other_owl_data, s))
      return 0;
  }
  if (current_owl_data->inessential_marks[s])
    return 0;
  if (unsavable_lunch_of(current_owl_data, s))
    return 0;
  return 1;
}

// The count stops at 3, which stands for three or more. With exactly two liberties, the string is
// vulnerable if the opponent can fill at least one without self-atari.
int semeai_string_vulnerable(int str) {
  int libs[3];
  const int n = string_liberties(str, 3, libs);
  if (n <= 1)
    return 1;
  if (n >= 3)
    return 0;
  const int other = OTHER_COLOR(board[str]);
  return !move_is_self_atari(libs[0], other) || !move_is_self_atari(libs[1], other);
}

void print_point_marks(const char *map) {
  for (int p = BOARD_FIRST_POINT; p <= BOARD_LAST_POINT; p++)
    if (ON_BOARD1(p) && map[p])
      engine_printf("%o%1m (%d)  ", p, map[p]);
  engine_printf("\n");
}
