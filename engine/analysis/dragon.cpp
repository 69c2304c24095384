/*
 * Holds the dragon tables and resets them so that each string starts as its own dragon, ready to
 * be joined and numbered later. Membership is then a comparison of origins, which works before
 * numbering, while the neighbour test goes through ids into dragon2 and so needs finished
 * numbering.
 */
#include "engine/analysis/dragon.h"

#include <cstring>

#include "engine/analysis/optics.h"
#include "engine/analysis/worm.h"
#include "engine/board/options.h"
#include "engine/board/printutils.h"

dragon_record dragon[POINT_TABLE_SIZE];
dragon2_record *dragon2 = nullptr;
int number_of_dragons = 0;
int dragon2_initialized = 0;
int false_eye_territory_marks[POINT_TABLE_SIZE];
int dragon_worm_chain[POINT_TABLE_SIZE];

void init_dragons_from_worms() {
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (!ON_BOARD1(pos))
      continue;
    dragon_record &d = dragon[pos];
    // -1 marks a dragon as unnumbered; number_dragons hands out a new id only where it still finds
    // this value.
    d.id = -1;
    d.color = worm[pos].color;
    d.origin = worm[pos].origin;
    d.size = worm[pos].size;
    d.effective_size = worm[pos].effective_size;
    d.crude_status = UNKNOWN;
    d.status = UNKNOWN;
    heye[pos].topology_value = 10.0f;
    heye[pos].type = 0;
    if ((debug_flags & 0x20) && IS_STONE(board[pos]) && worm[pos].origin == pos)
      engine_printf("Initializing dragon from worm at %1m, size %d\n", pos, worm[pos].size);
  }
  std::memset(dragon_worm_chain, 0, sizeof dragon_worm_chain);
  number_of_dragons = 0;
  clear_eye_vital_points();
}

int in_same_dragon(int a, int b) {
  if (a == 0 || b == 0)
    return a == b;
  const int d1 = a;
  const int d2 = b;
  engine_assert(ON_BOARD1(d1), d1);
  engine_assert(ON_BOARD1(d2), d2);
  return dragon[d1].origin == dragon[d2].origin;
}

namespace {
int lists_neighbor(int id, int other) {
  const dragon2_record &record = dragon2[id];
  for (int k = 0; k < record.neighbor_count; k++)
    if (record.neighbors[k] == other)
      return 1;
  return 0;
}
}  // namespace

int dragon_neighbors_test(int a, int b) {
  const int id_a = dragon[a].id;
  const int id_b = dragon[b].id;
  engine_assert(id_a >= 0 && id_a < number_of_dragons, a);
  engine_assert(id_b >= 0 && id_b < number_of_dragons, b);
  // Both lists are searched because add_dragon_neighbor drops an entry once a list is full, so a
  // link may survive on one side only.
  return lists_neighbor(id_a, id_b) || lists_neighbor(id_b, id_a);
}
