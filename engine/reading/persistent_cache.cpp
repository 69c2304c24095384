/*
 * Keeps results of costly readings in four fixed-size tables, so that the same question on a like
 * position can be answered without reading again. Thin wrappers for each kind of reader fill in
 * the key and hand it to the shared store and search, which work on one table at a time. An entry
 * carries the moves that led to it and a picture of the points it depends on; a search compares
 * that picture with the board, and a purge replays the moves first. Tables must be allocated
 * before anything is stored. Scores decide which entry gives way when a table is full.
 */
#include "engine/reading/persistent_cache.h"

#include <climits>
#include <cstdio>
#include <cstdlib>

#include "engine/reading/depth_settings.h"
#include "engine/board/options.h"
#include "engine/board/printutils.h"
#include "engine/reading/transposition.h"

// Debug bits: trace every store and hit; show costly reading-cache hits.
constexpr int DEBUG_PERSISTENT_CACHE = 0x200000;
constexpr int DEBUG_READING_PERFORMANCE = 0x8000;

pcache reading_cache = {100, 5, 1.0f, "reading cache", pcache_reading_area, nullptr, 0, -1};
pcache connection_cache = {100, 5, 1.0f, "connection cache", pcache_connection_area,
                           nullptr, 0, -1};
// At a decay of 0.75 an entry with score 1000 drops to 750 at the next purge, so results that are
// not used again make room for new ones. The other three tables use 1.0 and keep their scores.
pcache breakin_cache = {150, 1, 0.75f, "breakin cache", pcache_breakin_area, nullptr, 0, -1};
// With a store level of 0, owl results are kept only when no trial move is on the board.
pcache owl_cache = {150, 0, 1.0f, "owl cache", pcache_owl_area, nullptr, 0, -1};

namespace {
pcache *const all_caches[4] = {&reading_cache, &connection_cache, &breakin_cache, &owl_cache};

void delete_entry(pcache *cache, int k) {
  // The last entry fills the gap, so the order of entries is not kept. A loop that deletes must
  // look at slot k again.
  cache->table[k] = cache->table[cache->current_size - 1];
  cache->current_size--;
}
}  // namespace

void pcache_alloc_table(pcache *cache) {
  cache->table = static_cast<pcache_entry *>(
      std::calloc(static_cast<size_t>(cache->capacity), sizeof(pcache_entry)));
  engine_assert(cache->table, 0);
  cache->current_size = 0;
}

void pcache_init_all() {
  pcache *const order[4] = {&reading_cache, &breakin_cache, &connection_cache, &owl_cache};
  // Tables that exist are left alone, so a second call neither leaks memory nor loses entries.
  for (pcache *cache : order)
    if (cache->table == nullptr)
      pcache_alloc_table(cache);
}

void pcache_clear_all() {
  // Only the counts go back to 0; the slots keep their old contents until they are reused.
  for (pcache *cache : all_caches)
    cache->current_size = 0;
}

void pcache_store(pcache *cache, int routine, int apos, int bpos, int cpos, int *extra_key,
                  int result, int move, int move2, int result_certain, int node_limit, int cost,
                  const char *goal, int area_arg) {
  if (stackp > cache->max_store_level)
    return;

  // A full table gives up its lowest score, but only one below the new cost. With scores 40, 10
  // and 25 a result of cost 20 replaces the 10, while one of cost 10 is not stored.
  if (cache->current_size == cache->capacity) {
    int weakest = -1;
    for (int k = 0; k < cache->current_size; k++)
      if (cache->table[k].score < cost &&
          (weakest < 0 || cache->table[k].score < cache->table[weakest].score))
        weakest = k;
    if (weakest < 0)
      return;
    delete_entry(cache, weakest);
  }

  pcache_entry *entry = &cache->table[cache->current_size];
  entry->stored_board_size = board_size;
  entry->routine = routine;
  entry->apos = apos;
  entry->bpos = bpos;
  entry->cpos = cpos;
  // A reused slot must not keep the key of the entry it held before.
  entry->extra_key = extra_key != nullptr ? *extra_key : 0;
  // This is the depth still unused when the result was read, so that it can be compared with
  // searches made at other stack levels.
  entry->depth_left = depth - stackp;
  entry->result = result;
  entry->cost = cost;
  entry->result_certain = result_certain;
  entry->movenum = move_number;
  entry->node_limit = node_limit;
  entry->score = cost;
  entry->move = move;
  entry->move2 = move2;
  // Unused places are set to 0 because the purge and the dump take the first 0 as the end of the
  // moves.
  for (int i = 0; i < PCACHE_STACK_SIZE; i++) {
    if (i < stackp) {
      entry->stack[i] = stack_moves[i];
      entry->stack_color[i] = stack_colors[i];
    } else {
      entry->stack[i] = 0;
      entry->stack_color[i] = 0;
    }
  }

  // The area function gets the entry with its key, result and moves filled in. The entry is
  // counted only afterwards.
  cache->area_fn(entry, goal, area_arg);
  cache->current_size++;

  if (debug_flags & DEBUG_PERSISTENT_CACHE) {
    engine_printf("%oEntered position in %s:\n", cache->name);
    pcache_dump_entry(entry);
    engine_printf("%oCurrent size: %d\n", cache->current_size);
  }
}

// Only points inside the stored area have to agree; the rest of the board may have changed freely.
int pcache_board_matches(const pcache_entry *entry) {
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    const int value = entry->area_board[pos];
    if (value == PCACHE_OUTSIDE_AREA)
      continue;
    // The low two bits hold the point's content. The flags above them ask in addition for at least
    // five or at least four liberties at that point.
    if ((value & 3) != board[pos])
      return 0;
    if ((value & PCACHE_KEEPS_FIVE_LIBS) && countlib(pos) < 5)
      return 0;
    if ((value & PCACHE_KEEPS_FOUR_LIBS) && countlib(pos) <= 3)
      return 0;
  }
  return 1;
}

int pcache_search(pcache *cache, int routine, int apos, int bpos, int cpos, int *extra_key,
                  int node_limit, int *result, int *move, int *move2, int *result_certain) {
  for (int k = 0; k < cache->current_size; k++) {
    pcache_entry *entry = &cache->table[k];
    if (entry->routine != routine || entry->apos != apos || entry->bpos != bpos ||
        entry->cpos != cpos)
      continue;
    // An entry read with less depth left is refused. Stored at depth 16 and stackp 2 it has 14
    // left, which serves a search at stackp 3 that needs 13, but not one at stackp 1 that needs
    // 15.
    if (entry->depth_left < depth - stackp)
      continue;
    // A smaller node budget rules an entry out only if its result was stored as uncertain, with
    // result_certain 0.
    if (entry->node_limit < node_limit && entry->result_certain == 0)
      continue;
    if (extra_key != nullptr && entry->extra_key != *extra_key)
      continue;
    // The board comparison is the costliest test, so it comes after the plain key tests.
    if (!pcache_board_matches(entry))
      continue;

    *result = entry->result;
    if (move != nullptr)
      *move = entry->move;
    if (move2 != nullptr)
      *move2 = entry->move2;
    if (result_certain != nullptr)
      *result_certain = entry->result_certain;
    // Scores only rank entries: a much-used one stops at the largest int
    // instead of wrapping round to the bottom.
    const bool saturates = entry->cost > 0 && entry->score > INT_MAX - entry->cost;
    // Each hit adds the cost it has saved: an entry of cost 300 stands at 900 after two hits and
    // is then harder to displace.
    entry->score = saturates ? INT_MAX : entry->score + entry->cost;

    if (debug_flags & DEBUG_PERSISTENT_CACHE) {
      engine_printf("%oRetrieved position from %s:\n", cache->name);
      pcache_dump_entry(entry);
    }
    if (cache == &reading_cache && (debug_flags & DEBUG_READING_PERFORMANCE) &&
        entry->cost >= 1000) {
      const char *what = routine == ATTACK ? "attack" : "defend";
      if (entry->result != 0)
        engine_printf("%o%s %1m = %d %1m, cached (%d nodes) ", what, apos, entry->result,
                      entry->move, entry->cost);
      else
        engine_printf("%o%s %1m = %d, cached (%d nodes) ", what, apos, entry->result,
                      entry->cost);
      dump_move_stack();
    }
    return 1;
  }
  // On a miss none of the caller's outputs has been written.
  return 0;
}

void purge_persistent_cache(pcache *cache) {
  // The stored moves are replayed from the actual position, so no trial move may be on the board.
  engine_assert(stackp == 0, 0);
  // Runs at most once for each value of position_counter. Without this, repeated calls would lower
  // the scores several times in one position.
  if (cache->purged_at_position == position_counter)
    return;
  cache->purged_at_position = position_counter;

  int k = 0;
  while (k < cache->current_size) {
    pcache_entry *entry = &cache->table[k];
    bool keep = entry->stored_board_size == board_size;
    int played = 0;
    if (keep) {
      for (int i = 0; i < PCACHE_STACK_SIZE && entry->stack[i] != 0; i++) {
        const int move = entry->stack[i];
        // An entry whose moves no longer fit the board is dropped. played counts just the moves
        // that were made, so the loop below takes back the right number even after a failure
        // halfway.
        if (board[move] != EMPTY ||
            !trymove(move, entry->stack_color[i], "purge_persistent_cache", 0)) {
          keep = false;
          break;
        }
        played++;
      }
    }
    if (keep) {
      if (pcache_board_matches(entry))
        // In double the product of an int score is exact before truncation.
        entry->score =
            static_cast<int>(entry->score * static_cast<double>(cache->score_decay));
      else
        keep = false;
    }
    // The replayed moves come off before the next entry is examined, whether this one is kept or
    // not.
    while (played-- > 0)
      pop_move();

    // The entry moved into slot k is examined next.
    if (keep)
      k++;
    else
      delete_entry(cache, k);
  }
}

void pcache_purge_all() {
  purge_persistent_cache(&reading_cache);
  purge_persistent_cache(&connection_cache);
  purge_persistent_cache(&breakin_cache);
  purge_persistent_cache(&owl_cache);
}

void pcache_store_reading(int routine, int apos, int result, int move, int cost) {
  // Both the store and the search for this table pass -1 as node limit, so the budget never rules
  // out an entry here.
  pcache_store(&reading_cache, routine, apos, 0, 0, nullptr, result, move, 0, -1, -1, cost,
               tried_point_marks, 0);
}

int pcache_search_reading(int routine, int apos, int *result, int *move) {
  return pcache_search(&reading_cache, routine, apos, 0, 0, nullptr, -1, result, move, nullptr,
                       nullptr);
}

void pcache_store_owl(int routine, int apos, int bpos, int cpos, int result, int move, int move2,
                      int result_certain, int cost, const char *goal, int color) {
  // The owl limit in force is stored with the result, and the search below compares it with the
  // limit in force then.
  pcache_store(&owl_cache, routine, apos, bpos, cpos, nullptr, result, move, move2,
               result_certain, owl_node_limit, cost, goal, color);
}

int pcache_search_owl(int routine, int apos, int bpos, int cpos, int *result, int *move,
                      int *move2, int *result_certain) {
  return pcache_search(&owl_cache, routine, apos, bpos, cpos, nullptr, owl_node_limit, result,
                       move, move2, result_certain);
}

void pcache_store_breakin(int routine, int apos, int *extra_key, int result, int move, int cost,
                          int node_limit, const char *goal) {
  // Besides its point a break-in is told apart by the extra key, and the caller supplies the node
  // limit instead of a global setting.
  pcache_store(&breakin_cache, routine, apos, 0, 0, extra_key, result, move, 0, -1, node_limit,
               cost, goal, 0);
}

int pcache_search_breakin(int routine, int apos, int *extra_key, int node_limit, int *result,
                          int *move) {
  return pcache_search(&breakin_cache, routine, apos, 0, 0, extra_key, node_limit, result, move,
                       nullptr, nullptr);
}

void pcache_store_connection(int routine, int apos, int bpos, int result, int move, int cost,
                             const char *goal) {
  pcache_store(&connection_cache, routine, apos, bpos, 0, nullptr, result, move, 0, -1,
               connection_node_limit, cost, goal, 0);
}

int pcache_search_connection(int routine, int apos, int bpos, int *result, int *move) {
  return pcache_search(&connection_cache, routine, apos, bpos, 0, nullptr, connection_node_limit,
                       result, move, nullptr, nullptr);
}

// Optional fields are printed only when set: 0 marks a missing point or move, -1 an unused
// certainty or limit.
void pcache_dump_entry(const pcache_entry *entry) {
  engine_printf("%omovenum       = %d\n", entry->movenum);
  engine_printf("%oscore         = %d\n", entry->score);
  engine_printf("%ocost          = %d\n", entry->cost);
  engine_printf("%oroutine       = %s\n", routine_name(entry->routine));
  engine_printf("%oapos          = %1m\n", entry->apos);
  if (entry->bpos != 0)
    engine_printf("%obpos          = %1m\n", entry->bpos);
  if (entry->cpos != 0)
    engine_printf("%ocpos          = %1m\n", entry->cpos);
  engine_printf("%oresult        = %s\n", result_name(entry->result));
  if (entry->result_certain != -1)
    engine_printf("%oresult_certain = %d\n", entry->result_certain);
  if (entry->node_limit != -1)
    engine_printf("%onode_limit    = %d\n", entry->node_limit);
  if (entry->move != 0)
    engine_printf("%omove          = %1m\n", entry->move);
  if (entry->move2 != 0)
    engine_printf("%omove2         = %1m\n", entry->move2);
  for (int i = 0; i < PCACHE_STACK_SIZE && entry->stack[i] != 0; i++)
    engine_printf("%ostack[%d]      = %C %1m\n", i, entry->stack_color[i], entry->stack[i]);

  // One row per line, three characters a point, the target in brackets.
  for (int i = 0; i < board_size; i++) {
    // The size covers the line break, the row number, three characters a point and the closing
    // zero. A row of 19 points takes 3 + 57 characters.
    char row[4 + 3 * MAX_BOARD_SIZE + 1];
    int n = std::snprintf(row, sizeof row, "\n%2d", board_size - i);
    for (int j = 0; j < board_size; j++) {
      const int pos = pos_of(i, j);
      const int value = entry->area_board[pos];
      char c;
      if (value == PCACHE_OUTSIDE_AREA)
        c = '?';
      else if (value == EMPTY)
        c = '.';
      else if ((value & 3) == WHITE)
        c = (value & ~3) ? 'O' : 'o';
      else
        c = (value & ~3) ? 'X' : 'x';
      n += std::snprintf(row + n, sizeof row - n, pos == entry->apos ? "[%c]" : " %c ", c);
    }
    engine_printf("%o%s", row);
  }
  engine_printf("%o\n");
}

void pcache_dump(const pcache *cache) {
  engine_printf("%oEntire content of %s:\n", cache->name);
  for (int k = 0; k < cache->current_size; k++)
    pcache_dump_entry(&cache->table[k]);
}
