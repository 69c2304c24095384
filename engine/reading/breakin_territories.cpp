// Tests for each large region of an influence record whether strings of the other colour can get
// into it, and takes the points they reach out of that record. break_in_territories turns a region
// into a goal map; break_into_region picks intruder strings, reads each with break_in or
// block_off, and repeats with a smaller goal while the intruder succeeds. The candidates of a
// region share the goal map and the list of points to erase, so a later one reads what an earlier
// one has left. The record loses a region's points after the last candidate.
#define ENGINE_MODULE_PATH "engine/breakin"
#include <cstdlib>
#include <cstring>

#include "engine/analysis/influence.h"
#include "engine/board/options.h"
#include "engine/board/printutils.h"
#include "engine/genmove/move_reasons.h"
#include "engine/reading/breakin.h"
#include "engine/reading/connection_map.h"

namespace {

constexpr int DEBUG_BREAKIN = 0x2000;
constexpr int DEBUG_TERRITORY_ERASE = 0x100000;
constexpr int MAX_CANDIDATES = 10;
constexpr int MAX_ERASED = 100;
constexpr int MIN_REGION_POINTS = 10;

int manhattan(int a, int b) { return std::abs(row_of(a) - row_of(b)) + std::abs(col_of(a) - col_of(b)); }

// Smallest Manhattan distance, at most 3, from point to a stone of str.
int distance_to_string(int point, int str) {
  int stones[MAX_BOARD_SIZE * MAX_BOARD_SIZE];
  int n = string_stones(str, MAX_BOARD_SIZE * MAX_BOARD_SIZE, stones);
  // Starting at 3 sets the cap; the caller drops a path once its count passes 2, so a greater
  // distance would change nothing.
  int best = 3;
  for (int k = 0; k < n; k++) {
    int d = manhattan(point, stones[k]);
    if (d < best)
      best = d;
  }
  return best;
}

int goal_neighbours(const char goal[], int pos) {
  int n = 0;
  for (int k = 0; k < 4; k++)
    if (ON_BOARD1(pos + delta[k]) && goal[pos + delta[k]])
      n++;
  return n;
}

void mark_component(const char smaller[], int pos, int mark, int marked[]) {
  marked[pos] = mark;
  for (int k = 0; k < 4; k++) {
    int pos2 = pos + delta[k];
    if (!ON_BOARD1(pos2) || !smaller[pos2])
      continue;
    engine_assert(marked[pos2] == 0 || marked[pos2] == mark, pos2);
    if (marked[pos2] == 0)
      mark_component(smaller, pos2, mark, marked);
  }
}

// Keeps only the largest 4-connected part of smaller (the first in queue
// order among equals).
void keep_largest_component(const connection_map *map, char smaller[]) {
  int marked[POINT_TABLE_SIZE];
  std::memset(marked, 0, sizeof marked);
  int sizes[POINT_TABLE_SIZE + 1] = {0};
  int marks = 0;
  for (int k = 0; k < map->queue_end; k++) {
    int pos = map->queue[k];
    if (smaller[pos] && marked[pos] == 0)
      mark_component(smaller, pos, ++marks, marked);
  }
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
    if (ON_BOARD1(pos) && marked[pos])
      sizes[marked[pos]]++;
  // sizes[0] stays 0 because the count above takes in marked points only, so best is 0 just when
  // there is no component, and smaller is then empty already.
  int best = 0;
  for (int m = 1; m <= marks; m++)
    if (sizes[m] > sizes[best])
      best = m;
  for (int pos = 0; pos < POINT_TABLE_SIZE; pos++)
    if (marked[pos] != best)
      smaller[pos] = 0;
}

// Entry points of the goal for the candidate spread in map.
void mark_territory_region(int owner, int colour_to_move, const connection_map *map,
                           const char goal[], char smaller[]) {
  const int intruder = OTHER_COLOR(owner);
  int count[POINT_TABLE_SIZE];
  std::memset(count, 0, sizeof count);
  std::memset(smaller, 0, POINT_TABLE_SIZE);
  for (int k = 0; k < map->queue_end; k++) {
    int pos = map->queue[k];
    if (colour_to_move == owner) {
      // With the owner to move, a path pays for each intruder stone it meets outside the goal, by
      // the distance from the previous point to that string, and hands the sum on to its
      // successors. The queue must therefore bring a predecessor before its followers. Two strings
      // at distance 1 give 2 and still pass; a third gives 3 and drops the point.
      int from = map->came_from[pos];
      if (from != 0) {
        count[pos] = count[from];
        if (!goal[pos] && board[pos] == intruder)
          count[pos] += distance_to_string(from, pos);
      }
      if (count[pos] > 2)
        continue;
    }
    if (goal[pos] && (board[pos] == EMPTY || board[pos] == intruder) &&
        goal_neighbours(goal, pos) >= 2)
      smaller[pos] = 1;
  }
  if (colour_to_move == owner)
    keep_largest_component(map, smaller);
}

// Intruder strings that act as sources and reach the goal by their own path.
int find_candidates(const influence_record *q, int intruder, const char goal[],
                    int candidates[]) {
  connection_map map;
  // The spread runs backwards, from the goal out to the intruder's stones, so came_from leads from
  // a stone into the goal. The goal points are the first entries of the queue, and the loop below
  // relies on the sort leaving them in front.
  seed_goal_distances(intruder, goal, 0, 3.01f, &map, 1);
  const int seeds = map.queue_end;
  compute_connection_distances(intruder, &map);
  sort_queue_by_distance(&map);
  if (map.queue_end <= seeds || map.dist[map.queue[seeds]] > 6.001f)
    return 0;
  char marked[POINT_TABLE_SIZE];
  std::memset(marked, 0, sizeof marked);
  int n = 0;
  // 6.001 holds until the first candidate is found; after that the limit lies 1.001 beyond it. A
  // first one at 2.5 gives 3.501.
  float bound = 5.0f + 1.001f;
  for (int k = seeds; k < map.queue_end && n < MAX_CANDIDATES; k++) {
    int pos = map.queue[k];
    if (map.dist[pos] > bound)
      break;
    if (board[pos] != intruder || !stone_has_influence_strength(q, pos))
      continue;
    bool reaches_goal = true;
    // A path that meets a point of an earlier path is given up, since its string would enter
    // behind another one. Stones are looked up by string origin, so paths through different stones
    // of one string meet too. The marks of a path given up stay and can stop later ones.
    for (int p = map.came_from[pos]; p != 0; p = map.came_from[p]) {
      if (IS_STONE(board[p]))
        p = string_origin(p);
      if (marked[p]) {
        reaches_goal = false;
        break;
      }
      marked[p] = 1;
    }
    marked[pos] = 1;
    if (!reaches_goal)
      continue;
    if (n == 0)
      bound = map.dist[pos] + 1.001f;
    candidates[n++] = string_origin(pos);
  }
  return n;
}

struct erase_list {
  int points[MAX_ERASED];
  int count;
  void record(int pos, const char *tag) {
    if (count >= MAX_ERASED)
      return;
    if (debug_flags & DEBUG_TERRITORY_ERASE)
      engine_printf("Erasing territory at %1m -%s.\n", pos, tag);
    points[count++] = pos;
  }
};

// Records the goal points the candidate's spread enters first; false when
// nothing new was found.
bool record_entry_points(const connection_map &map3, const char goal[], int move,
                         erase_list &erased) {
  const int e0 = erased.count;
  if (ON_BOARD1(move) && goal[move])
    erased.record(move, "a");
  if (map3.queue_end > 0 && map3.dist[map3.queue[0]] <= 3.81f) {
    // The window starts at 3.81 and closes to 0.31 beyond the nearest entry: one found at 2.0
    // leaves room up to 2.31. Points deeper inside are passed over because their predecessor is in
    // the goal. The move and the entries together add at most four points per call.
    float w = 3.5f;
    bool first = true;
    for (int k = 0; k < map3.queue_end && erased.count < e0 + 4; k++) {
      int pos = map3.queue[k];
      if (map3.dist[pos] > w + 0.31f)
        break;
      int from = map3.came_from[pos];
      if (goal[pos] && (!ON_BOARD1(from) || !goal[from])) {
        erased.record(pos, "b");
        if (first || map3.dist[pos] < w)
          w = map3.dist[pos];
        first = false;
      }
    }
  }
  return erased.count > e0;
}

// Takes the recorded points out of the goal until they and their remaining
// goal neighbours add up to more than 4; the point where that happens and
// those after it leave the list and stay in the goal. Returns how many left.
int remove_recorded_points(char goal[], erase_list &erased, int e0) {
  // Neighbours are counted after earlier points have left the goal. A first point with two goal
  // neighbours gives 3 and goes; a second with one neighbour left brings the sum to 5 and stays. A
  // first point with four neighbours gives 5 at once, and the result is 0.
  int sum = 0;
  for (int i = e0; i < erased.count; i++) {
    int pos = erased.points[i];
    sum += 1 + goal_neighbours(goal, pos);
    if (sum > 4) {
      erased.count = i;
      return i - e0;
    }
    goal[pos] = 0;
  }
  return erased.count - e0;
}

int read_candidate(int s, int colour_to_move, const char smaller[], int *move) {
  if (board[s] == colour_to_move)
    return break_in(s, smaller, move) != 0;
  *move = 0;
  // With the owner to move, success means that the reading found no way to keep the string out.
  // There is no breaking move to report then, so move stays 0 and no break-in is recorded.
  return block_off(s, smaller, nullptr) == 0;
}

void break_into_region(int colour_to_move, influence_record *q, int record_moves, char goal[],
                       int owner) {
  const int intruder = OTHER_COLOR(owner);
  if (colour_to_move == intruder) {
    // With the intruder to move, the goal grows by the empty points that touch two of its empty
    // points. They are marked 2 while the count looks for 1, so an added point brings in no others
    // and the scan order has no effect.
    for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
      if (!ON_BOARD1(pos) || goal[pos] || board[pos] != EMPTY)
        continue;
      int n = 0;
      for (int k = 0; k < 4; k++) {
        // Below the bottom line of a full board lies no goal entry.
        const int nb = pos + delta[k];
        if (ON_BOARD1(nb) && goal[nb] == 1 && board[nb] == EMPTY)
          n++;
      }
      if (n >= 2)
        goal[pos] = 2;
    }
  }
  if (debug_flags & DEBUG_BREAKIN) {
    engine_printf("Trying to break (%C to move) %C's territory ", colour_to_move, owner);
    print_goal_points(goal);
  }
  int candidates[MAX_CANDIDATES];
  const int n = find_candidates(q, intruder, goal, candidates);
  erase_list erased{};
  for (int c = 0; c < n; c++) {
    const int s = candidates[c];
    connection_map map3;
    compute_distances_from(s, 0, board[s] == colour_to_move ? 3.01f : 2.81f, &map3, 1);
    sort_queue_by_distance(&map3);
    expand_queue_strings(&map3);
    char smaller[POINT_TABLE_SIZE];
    mark_territory_region(owner, colour_to_move, &map3, goal, smaller);
    if (debug_flags & DEBUG_BREAKIN) {
      engine_printf("Trying to break in from %1m to:\n", s);
      print_goal_points(smaller);
    }
    int move = 0;
    int breakin_move = 0;
    bool success = read_candidate(s, colour_to_move, smaller, &move);
    if (success)
      breakin_move = move;
    while (success) {
      const int e0 = erased.count;
      if (!record_entry_points(map3, goal, breakin_move, erased))
        break;
      // A cycle that takes nothing out of the goal would repeat for ever.
      if (remove_recorded_points(goal, erased, e0) == 0)
        break;
      mark_territory_region(owner, colour_to_move, &map3, goal, smaller);
      if (debug_flags & DEBUG_BREAKIN) {
        engine_printf("Now trying to break to smaller goal:\n");
        print_goal_points(smaller);
      }
      success = read_candidate(s, colour_to_move, smaller, &move);
      if (success && breakin_move == 0)
        breakin_move = move;
    }
    if (record_moves && ON_BOARD1(breakin_move) && num_break_ins < MAX_BREAK_INS)
      found_break_ins[num_break_ins++] = break_in_entry{s, breakin_move};
  }
  for (int k = 0; k < erased.count; k++)
    erase_territory_around(q, erased.points[k], owner);
}

}  // namespace

void break_in_territories(int colour_to_move, influence_record *q, int record_moves) {
  if (level < 10)
    return;
  // As read below, entry 0 is the number of regions, entry 1 + pos the region number of a point
  // and entry 763 + k - 1 the owner of region k. The array is static, so a nested call would
  // overwrite it.
  static int regions[INFLUENCE_EXPORT_SIZE];
  export_influence_regions(q, regions);
  for (int k = 1; k <= regions[0]; k++) {
    const int owner = regions[763 + k - 1];
    char goal[POINT_TABLE_SIZE];
    std::memset(goal, 0, sizeof goal);
    int points = 0;
    for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
      if (!ON_BOARD1(pos) || regions[1 + pos] != k)
        continue;
      goal[pos] = 1;
      // The owner's stones belong to the goal but not to its size: a region of 12 points with 3
      // such stones counts 9 and is skipped.
      if (board[pos] != owner)
        points++;
    }
    if (points < MIN_REGION_POINTS)
      continue;
    break_into_region(colour_to_move, q, record_moves, goal, owner);
  }
}

void reset_found_break_ins() { num_break_ins = 0; }

void add_break_in_move_reasons(int color) {
  // The colour is looked up on the present board, so the entries must come from the position at
  // hand.
  for (int k = 0; k < num_break_ins; k++)
    if (board[found_break_ins[k].str] == color)
      add_expand_territory_reason(found_break_ins[k].move);
}
