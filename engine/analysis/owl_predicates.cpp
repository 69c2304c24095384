// Per-point questions the owl pattern tests ask about the current reading
// record, and the eye estimates of lunches.
#define ENGINE_MODULE_PATH "engine/owl"

#include <cstring>

#include "engine/analysis/dragon.h"
#include "engine/analysis/owl.h"
#include "engine/analysis/worm.h"
#include "engine/board/assertion.h"
#include "engine/board/options.h"
#include "engine/board/strings.h"

namespace {

// Follows origin to the record that stands for the whole eye space, where sizes and space_value
// are read. A point whose origin is 0 yields its own record, so the eye-count queries test
// has_owl_space first.
const eye_record &owl_space_of(int pos) {
  const eye_record *eyes = current_owl_data->eye_records;
  const int origin = eyes[pos].origin;
  return eyes[origin ? origin : pos];
}

// A space of the other colour, or a record without an origin, counts as no space; the min and max
// eye queries then answer 0.
bool has_owl_space(int pos) {
  const eye_record &e = current_owl_data->eye_records[pos];
  return e.color == current_owl_data->color && e.origin != 0;
}

}  // namespace

int owl_in_goal(int pos) {
  return current_owl_data->goal_marks[pos] != 0;
}

// Goal points, and empty points with a goal mark among their eight neighbours, give -10 whatever
// the map holds: an empty point diagonal to the goal with a map value of 3 gives -10. A stone
// beside the goal keeps its map value.
int owl_point_escape_value(int pos) {
  engine_assert(ON_BOARD1(pos), pos);
  if (owl_in_goal(pos))
    return -10;
  if (board[pos] == EMPTY)
    for (int k = 0; k < 8; k++)
      if (ON_BOARD1(pos + delta[k]) && owl_in_goal(pos + delta[k]))
        return -10;
  return current_owl_data->escape_value_map[pos];
}

int owl_stone_of_live_dragon(int pos) {
  engine_assert(ON_BOARD1(pos), pos);
  engine_assert(IS_STONE(board[pos]), pos);
  if (owl_in_goal(pos))
    return 0;
  // The colour comparison rejects a dragon record that does not fit the stone now on the board, as
  // can happen for a stone played during reading.
  return dragon[pos].color == board[pos] && dragon[pos].crude_status == ALIVE;
}

int owl_eye_interior_size(int pos) {
  engine_assert(ON_BOARD1(pos), pos);
  const eye_record &e = owl_space_of(pos);
  return e.esize - e.msize;
}

int owl_point_in_eye_core(int pos) {
  engine_assert(ON_BOARD1(pos), pos);
  const eye_record &e = current_owl_data->eye_records[pos];
  return e.color == current_owl_data->color && !e.margin_flag;
}

int owl_eye_space_min_eyes(int pos) {
  engine_assert(ON_BOARD1(pos), pos);
  return has_owl_space(pos) ? eyes_attacker_first(&owl_space_of(pos).space_value) : 0;
}

int owl_eye_space_max_eyes(int pos) {
  engine_assert(ON_BOARD1(pos), pos);
  return has_owl_space(pos) ? eyes_defender_first(&owl_space_of(pos).space_value) : 0;
}

int owl_eye_space_two_possible(int pos) {
  return owl_eye_space_max_eyes(pos) > 1;
}

int owl_eye_space_one_possible(int pos) {
  return owl_eye_space_max_eyes(pos) > 0;
}

// Turns the float into a whole number: values strictly between 2 and 4 become 3, those up to 2 are
// rounded up (0.5 gives 1, 1.2 gives 2, 2 stays 2), and from 4 on the fraction is dropped.
int owl_eye_topology_value(int pos, int color) {
  (void)color;  // the half-eye records already belong to the owl colour
  const float v = current_owl_data->half_eye_records[pos].topology_value;
  if (v > 2 && v < 4)
    return 3;
  if (v <= 2)
    return static_cast<int>(v + 0.99f);
  return static_cast<int>(v);
}

int owl_string_is_lunch(int str) {
  engine_assert(ON_BOARD1(str), str);
  engine_assert(current_owl_data->lunches_are_current, str);
  const int origin = string_origin(str);
  for (int k = 0; k < 10 && current_owl_data->lunches[k]; k++)
    if (current_owl_data->lunches[k] == origin)
      return 1;
  return 0;
}

int owl_lunch_max_eyes(int lunch) {
  int min = 0, probable = 0, max = 0;
  owl_lunch_eye_estimate(lunch, &min, &probable, &max, current_owl_data);
  return max;
}

int stone_neighbor_marked(int pos, const char *map) {
  for (int k = 0; k < 4; k++) {
    const int q = pos + delta[k];
    if (ON_BOARD1(q) && IS_STONE(board[q]) && map[q])
      return 1;
  }
  return 0;
}

// True for the edge points next to a corner but not for the corner itself: on a 19-line board
// (0,1) and (17,0) pass, while (0,0) fails the second test and (1,1) the first.
int beside_corner_on_edge(int pos) {
  const int i = row_of(pos);
  const int j = col_of(pos);
  const int last = board_size - 1;
  const bool on_edge = i == 0 || i == last || j == 0 || j == last;
  const bool next_to_corner = i == 1 || i == last - 1 || j == 1 || j == last - 1;
  return on_edge && next_to_corner;
}

void lunch_eye_estimate(int lunch, int *min, int *probable, int *max, int edge_check) {
  const int n = countstones(lunch);
  const int o = OTHER_COLOR(board[lunch]);
  if (n > 6) {
    *min = *probable = *max = 2;
  } else if (n >= 5) {
    *min = 1;
    *probable = *max = 2;
  } else if (n >= 3) {
    *min = 0;
    *probable = 1;
    *max = 2;
  } else if (n == 2) {
    int stones[2];
    string_stones(lunch, 2, stones);
    *min = 0;
    const bool no_false_eye = !diagonal_false_eye_test(stones[0], o) && !diagonal_false_eye_test(stones[1], o);
    // With edge_check set, a stone next to a corner on the edge gives the pair an eye even if a
    // diagonal test fails. A single stone gets no such exception.
    const bool corner = edge_check && (beside_corner_on_edge(stones[0]) || beside_corner_on_edge(stones[1]));
    *probable = *max = (no_false_eye || corner) ? 1 : 0;
  } else {
    *min = 0;
    *probable = *max = diagonal_false_eye_test(lunch, o) ? 0 : 1;
  }
}

void owl_lunch_eye_estimate(int lunch, int *min, int *probable, int *max, owl_data *owl) {
  engine_assert(IS_STONE(board[lunch]), lunch);
  const int c = owl->color;
  if (owl->boundary_marks[lunch] == 2) {
    *min = *probable = *max = 2;
    return;
  }
  int libs[POINT_TABLE_SIZE];
  const int num_libs = string_liberties(lunch, POINT_TABLE_SIZE, libs);
  for (int l = 0; l < num_libs; l++) {
    const int lib = libs[l];
    // One liberty with a positive escape value that is no self-atari for the owl's side and has no
    // goal mark among its eight neighbours is enough to rate the lunch at two eyes.
    if (owl->escape_value_map[lib] <= 0 || move_is_self_atari(lib, c))
      continue;
    bool near_goal = false;
    for (int k = 0; k < 8; k++)
      if (ON_BOARD1(lib + delta[k]) && owl->goal_marks[lib + delta[k]])
        near_goal = true;
    if (!near_goal) {
      *min = *probable = *max = 2;
      return;
    }
  }
  lunch_eye_estimate(lunch, min, probable, max, 1);
  // A probable value of 2 leaves nothing to raise, and a lunch in ko keeps the estimate made from
  // its size.
  if (*probable > 1 || point_in_ko(lunch))
    return;
  int adj[MAX_ADJACENT_STRINGS];
  const int n = neighbor_strings(lunch, adj);
  bool outside_goal = false;
  for (int k = 0; k < n; k++)
    if (!owl->goal_marks[adj[k]])
      outside_goal = true;
  if (n == 0 || !outside_goal)
    return;
  const int r1 = owl_escape_route(owl);
  if (r1 > 4)
    return;
  // The neighbours join a copy, so the owl's own goal stays as it was.
  char goal[POINT_TABLE_SIZE];
  std::memcpy(goal, owl->goal_marks, sizeof goal);
  for (int k = 0; k < n; k++)
    if (!goal[adj[k]])
      mark_string_stones(adj[k], goal, 2);
  const int r2 = dragon_escape_route_value(goal, c, owl->escape_value_map);
  if (r2 - r1 < 3)
    return;
  // r1 is the route now and r2 the route with the neighbours joined. Going from 1 to 6 raises max
  // by one, up to 2; going from 0 to 6 or from 4 to 8 sets probable and max to 2. min is left
  // alone.
  if (r2 <= 7 && (r2 < 5 || r1 > 0)) {
    if (*max < 2)
      (*max)++;
  } else {
    *probable = *max = 2;
  }
}
