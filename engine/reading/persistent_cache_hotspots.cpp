// Hotspots: where the reading that the persistent caches saved took place,
// weighted by how much each entry saved.
#define ENGINE_MODULE_PATH "engine/persistent_cache"

#include "engine/analysis/dragon.h"
#include "engine/board/options.h"
#include "engine/reading/persistent_cache.h"
#include "engine/board/printutils.h"
#include "engine/reading/transposition.h"

namespace {

constexpr int DEBUG_PERSISTENT_CACHE = 0x200000;

void clear_hotspots(float hotspot[POINT_TABLE_SIZE]) {
  for (int pos = 0; pos < POINT_TABLE_SIZE; pos++)
    hotspot[pos] = 0.0f;
}

// Sum of the scores, or 0 when they are too small to say anything.
long long meaningful_score_sum(const pcache *cache) {
  // Wide enough for every entry at the largest score.
  long long sum = 0;
  for (int k = 0; k < cache->current_size; k++)
    sum += cache->table[k].score;
  // The cut is strict, so a sum of exactly 100 still gives 0. Both callers stop on 0 and leave the
  // map cleared, which also keeps them from dividing by zero.
  return sum > 100 ? sum : 0;
}

// The two orthogonal points between pos and its diagonal neighbour pos + delta[k].
void between_points(int pos, int k, int *first, int *second) {
  *first = pos + delta[k - 4];
  *second = pos + delta[(k - 3) % 4];
}

bool has_stone_in_string(int pos, int str) {
  return IS_STONE(board[pos]) && in_same_string(pos, str);
}

}  // namespace

// Each score becomes a share of the sum: two entries scoring 150 and 50 weigh 0.75 and 0.25. Each
// point chosen for an entry gets its full share, so the map need not add up to 1.
void reading_cache_hotspots(float hotspot[POINT_TABLE_SIZE]) {
  clear_hotspots(hotspot);
  const long long sum = meaningful_score_sum(&reading_cache);
  if (sum == 0)
    return;

  for (int e = 0; e < reading_cache.current_size; e++) {
    const pcache_entry *entry = &reading_cache.table[e];
    if (entry->routine != ATTACK && entry->routine != FIND_DEFENSE)
      engine_assert(0, entry->apos);
    const float w = static_cast<float>(entry->score) / static_cast<float>(sum);
    const int apos = entry->apos;

    // Without a stone at apos there is no string to trace, so the weight goes to the empty points
    // of the 3 by 3 block around it. Rows lie 20 positions apart: di = 1 with dj = -1 is apos +
    // 19.
    if (board[apos] == EMPTY) {
      for (int di = -1; di <= 1; di++)
        for (int dj = -1; dj <= 1; dj++) {
          const int pos = apos + 20 * di + dj;
          if (board[pos] == EMPTY)
            hotspot[pos] += w;
        }
      continue;
    }

    for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
      if (board[pos] != EMPTY)
        continue;
      // Orthogonal directions 0 to 3 come before diagonals 4 to 7, and the first stone of the
      // string ends the loop, so an entry adds w at most once to a point. A blocked diagonal ends
      // it too, without adding.
      for (int k = 0; k < 8; k++) {
        const int q = pos + delta[k];
        if (!has_stone_in_string(q, apos))
          continue;
        if (k < 4) {
          hotspot[pos] += w;
        } else {
          int a, b;
          between_points(pos, k, &a, &b);
          // A diagonal contact counts when at least one point in between is empty or holds a stone
          // with one or two liberties.
          const bool open_a = board[a] == EMPTY || (IS_STONE(board[a]) && countlib(a) < 3);
          const bool open_b = board[b] == EMPTY || (IS_STONE(board[b]) && countlib(b) < 3);
          if (open_a || open_b)
            hotspot[pos] += w;
        }
        break;
      }
    }
  }
}

// With w = 0.4, an empty point beside the dragon gains 0.4, one beside a neighbouring dragon of
// the same colour 0.2, an unwalled diagonal contact 0.2, and an empty area point without a
// qualifying contact loses 0.2. Values can therefore end up negative.
void spread_dragon_hotspot(float hotspot[POINT_TABLE_SIZE], int dr, float w,
                           const signed char *area) {
  engine_assert(IS_STONE(board[dr]), dr);
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (board[pos] != EMPTY)
      continue;
    bool found = false;
    for (int k = 0; k < 8 && !found; k++) {
      const int q = pos + delta[k];
      if (!IS_STONE(board[q]))
        continue;
      const bool own_dragon = in_same_dragon(q, dr);
      if (!own_dragon && !(board[q] == board[dr] && dragon_neighbors_test(q, dr)))
        continue;
      if (countlib(q) >= 5 && !is_edge_point(pos))
        continue;
      // Set before the wall test: a walled diagonal adds nothing, yet it ends the search and
      // spares the point the deduction below.
      found = true;
      if (k < 4) {
        hotspot[pos] += own_dragon ? w : 0.5f * w;
      } else {
        int a, b;
        between_points(pos, k, &a, &b);
        const bool walled = IS_STONE(board[a]) && countlib(a) > 2 && IS_STONE(board[b]) &&
                            countlib(b) > 2;
        if (!walled)
          hotspot[pos] += 0.5f * w;
      }
    }
    if (!found && area[pos] == EMPTY)
      hotspot[pos] += -0.5f * w;
  }
}

void owl_hotspots(float hotspot[POINT_TABLE_SIZE]) {
  clear_hotspots(hotspot);
  const long long sum = meaningful_score_sum(&owl_cache);
  if (sum == 0)
    return;

  for (int e = 0; e < owl_cache.current_size; e++) {
    const pcache_entry *entry = &owl_cache.table[e];
    const float w = static_cast<float>(entry->score) / static_cast<float>(sum);
    if (debug_flags & DEBUG_PERSISTENT_CACHE)
      engine_printf("Owl hotspots: %d %1m %f\n", entry->routine, entry->apos, w);
    // The routine decides which stored points name a dragon: apos, bpos, or bpos and cpos with the
    // full w each. Such a point must hold a stone, since spread_dragon_hotspot asserts it.
    switch (entry->routine) {
      case OWL_ATTACK:
      case OWL_DEFEND:
      case OWL_THREATEN_ATTACK:
      case OWL_THREATEN_DEFENSE:
        spread_dragon_hotspot(hotspot, entry->apos, w, entry->area_board);
        break;
      case OWL_DOES_DEFEND:
      case OWL_DOES_ATTACK:
      case OWL_CONFIRM_SAFETY:
        spread_dragon_hotspot(hotspot, entry->bpos, w, entry->area_board);
        break;
      case OWL_CONNECTION_DEFENDS:
        spread_dragon_hotspot(hotspot, entry->bpos, w, entry->area_board);
        spread_dragon_hotspot(hotspot, entry->cpos, w, entry->area_board);
        break;
      case OWL_SUBSTANTIAL: {
        // The entry outlives the capture of its string when the string lies
        // outside the entry's area; a string no longer there has no liberties.
        if (!IS_STONE(board[entry->apos]))
          break;
        int libs[MAX_BOARD_SIZE * MAX_BOARD_SIZE];
        const int n = string_liberties(entry->apos, MAX_BOARD_SIZE * MAX_BOARD_SIZE, libs);
        for (int k = 0; k < n; k++)
          hotspot[libs[k]] += w;
        break;
      }
      default:
        engine_assert(0, entry->apos);
    }
  }
}
