// Dragon membership and the small operations on dragons: joins at the game
// position and during reading, the worm chain, neighbour lists and accessors.
#define ENGINE_MODULE_PATH "engine/dragon"

#include <cstring>

#include "engine/analysis/dragon.h"
#include "engine/analysis/worm.h"
#include "engine/board/options.h"
#include "engine/board/printutils.h"
#include "patterns/connections.h"

int endgame_backfill_marks[POINT_TABLE_SIZE];
int thrashing_dragon = 0;
char thrashing_stone_marks[POINT_TABLE_SIZE];
int live_white_dragons = 0;
int live_black_dragons = 0;
int new_dragon_origins[POINT_TABLE_SIZE];

namespace {

void merge_dragons_in_game_position(int a, int b) {
  const int o1 = dragon[a].origin;
  const int o2 = dragon[b].origin;
  if (o1 == o2)
    return;
  const int d1 = o1;
  const int d2 = o2;
  engine_assert(board[d1] == board[d2], d1);
  engine_assert(dragon2_initialized == 0, d1);
  engine_assert(IS_STONE(board[d1]), d1);

  // The string sizes at the origins decide, not the dragon sizes.
  const bool first_keeps =
      worm[o2].size < worm[o1].size || (worm[o2].size == worm[o1].size && o1 < o2);
  // Each origin lies on the largest string of its dragon, and this choice keeps that true for the
  // joined one. A dragon of 9 stones whose origin string has 3 gives way to a single string of 5.
  const int kept = first_keeps ? o1 : o2;
  const int absorbed = first_keeps ? o2 : o1;
  if (debug_flags & 0x20)
    engine_printf("joining dragon at %1m to dragon at %1m\n", absorbed, kept);

  // Only the kept origin gets the summed sizes, for example 3 + 2 = 5; other stones keep outdated
  // ones until build_dragons copies the origin's record over them.
  dragon[kept].size = dragon[o1].size + dragon[o2].size;
  dragon[kept].effective_size = dragon[o1].effective_size + dragon[o2].effective_size;

  int last = kept;
  while (dragon_worm_chain[last] != 0)
    last = dragon_worm_chain[last];
  // The absorbed dragon's whole chain comes along: 40, 52 joined with 90, 97 becomes 40, 52, 90,
  // 97, then 0. The early return for equal origins keeps this from closing a loop.
  dragon_worm_chain[last] = absorbed;

  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
    if (ON_BOARD1(pos) && (dragon[pos].origin == o1 || dragon[pos].origin == o2))
      dragon[pos].origin = kept;
}

void merge_dragons_in_trial_position(int a, int b) {
  const int d1 = new_dragon_origins[a];
  const int d2 = new_dragon_origins[b];
  if (d1 == d2)
    return;
  engine_assert(board[d1] == board[d2], d1);
  engine_assert(IS_STONE(board[d1]), d1);
  // The origin of a wins without comparing sizes, and no chain or size is updated: only membership
  // is tracked here. Empty and off-board entries are 0, which is no stone's origin.
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
    if (new_dragon_origins[pos] == d2)
      new_dragon_origins[pos] = d1;
}

}  // namespace

void merge_dragons(int a, int b) {
  if (stackp == 0)
    merge_dragons_in_game_position(a, b);
  else
    merge_dragons_in_trial_position(a, b);
}

void recompute_dragon_origins(int out[POINT_TABLE_SIZE]) {
  engine_assert(stackp > 0, 0);
  int saved_cut_points[POINT_TABLE_SIZE];
  // The scans below work on cut_point_flags, and the game position's flags must survive the trial,
  // so they are set aside and put back after both scans.
  std::memcpy(saved_cut_points, cut_point_flags, sizeof saved_cut_points);
  std::memset(cut_point_flags, 0, sizeof cut_point_flags);

  for (int pos = 0; pos < POINT_TABLE_SIZE; pos++)
    new_dragon_origins[pos] = ON_BOARD1(pos) && IS_STONE(board[pos]) ? string_origin(pos) : 0;
  scan_cut_patterns();
  scan_connection_patterns();

  std::memcpy(cut_point_flags, saved_cut_points, sizeof saved_cut_points);
  std::memcpy(out, new_dragon_origins, sizeof new_dragon_origins);
}

void add_dragon_neighbor(int a, int b) {
  engine_assert(a >= 0 && a < number_of_dragons && b >= 0 && b < number_of_dragons, 0);
  dragon2_record &record = dragon2[a];
  if (dragon_lists_neighbor(a, b) || record.neighbor_count >= MAX_DRAGON_NEIGHBORS)
    return;
  // A full list drops the link without notice, and hostile_neighbors then leaves it out too.
  // link_neighbor_dragons may thus record a pair on one side only, which dragon_neighbors_test
  // allows for.
  record.neighbors[record.neighbor_count++] = b;
  if (dragon[dragon2[b].origin].color == OTHER_COLOR(dragon[dragon2[a].origin].color))
    record.hostile_neighbors++;
}

void link_neighbor_dragons(int a, int b) {
  engine_assert(a >= 0 && a < number_of_dragons && b >= 0 && b < number_of_dragons, 0);
  if (a == b)
    return;
  add_dragon_neighbor(a, b);
  add_dragon_neighbor(b, a);
}

int dragon_first_worm(int pos) { return dragon[pos].origin; }

int dragon_next_worm(int w) {
  // Joins write chain entries only at worm origins; another point would read 0 and look like the
  // end of the dragon.
  engine_assert(worm[w].origin == w, w);
  return dragon_worm_chain[w];
}

void mark_dragon_stones(int pos, char map[POINT_TABLE_SIZE], char value) {
  int stones[MAX_BOARD_SIZE * MAX_BOARD_SIZE];
  for (int w = dragon_first_worm(pos); w != 0; w = dragon_next_worm(w)) {
    const int n = string_stones(w, MAX_BOARD_SIZE * MAX_BOARD_SIZE, stones);
    for (int k = 0; k < n; k++)
      map[stones[k]] = value;
  }
}

int any_live_dragon(int color) {
  return color == WHITE ? live_white_dragons > 0 : live_black_dragons > 0;
}

int dragon_crude_status(int pos) { return dragon[pos].crude_status; }

int dragon_status(int pos) { return dragon[pos].status; }

int largest_critical_dragon_size() {
  int largest = 0;
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
    if (ON_BOARD1(pos) && IS_STONE(board[pos]) && dragon[pos].origin == pos &&
        dragon[pos].status == CRITICAL && dragon[pos].size > largest)
      largest = dragon[pos].size;
  return largest;
}

dragon2_record *dragon2_record_at(int pos) {
  engine_assert(ON_BOARD1(pos) && dragon[pos].id >= 0 && dragon[pos].id < number_of_dragons, pos);
  return &dragon2[dragon[pos].id];
}

void mark_dragon_points(int pos, int status) {
  const int origin = dragon[pos].origin;
  // Each point carries its own copy of the status, so changing the origin alone would leave
  // dragon_status outdated for the other stones.
  for (int p = BOARD_FIRST_POINT; p <= BOARD_LAST_POINT; p++)
    if (ON_BOARD1(p) && dragon[p].origin == origin)
      dragon[p].status = status;
}

int dragon_safety(int pos) {
  const int id = dragon[pos].id;
  // Unlike dragon2_record_at, this accepts unnumbered points. While a build is joining strings,
  // ids are -1 and number_of_dragons is 0, so the old records still allocated are not read.
  if (dragon2 == nullptr || id < 0 || id >= number_of_dragons)
    return -1;
  return dragon2[id].safety;
}
