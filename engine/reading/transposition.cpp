/*
 * Caches reading answers in a hash table of two-slot buckets. A store and a lookup both build
 * their key from the routine, the targets and the live globals current_hash, komaster and kom_pos,
 * so a reader must store its answer with the board back in the position it asked about. The key
 * picks one bucket, and cost class and depth decide which results stay there. reading_tt_init must
 * run before the first store or lookup, since it draws the key words and allocates the buckets.
 */
#include "engine/reading/transposition.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/board/board.h"
#include "engine/reading/reading_stats.h"

// Indexed by routine_id, like routine_names below, so a new routine needs its entry at the same
// place in both.
const int routine_cost[NUM_CACHE_ROUTINES + 1] = {3, 3, 4, 0, 0, 1, 1, 2, 2,
                                                  3, 3, 3, 3, 3, 3, 3, -1};

namespace {
const char *const routine_names[NUM_CACHE_ROUTINES] = {
    "owl_attack",      "owl_defend",          "semeai",
    "find_defense",    "attack",              "connect",
    "disconnect",      "break_in",            "block_off",
    "owl_threaten_attack", "owl_threatend_defense", "owl_does_defend",
    "owl_does_attack", "owl_connection_defends", "owl_substantial",
    "owl_confirm_safety"};

// Depth goes in unmasked, so callers must keep it within 0..31. Cost class sits just above it:
// class 3 at depth 7 gives priority 3 * 32 + 7 = 103, and class 1 at depth 0 (32) outranks class 0
// at depth 31.
uint32_t pack_data(int depth_left, int cost_class, int move, int result2, int result) {
  return static_cast<uint32_t>(depth_left) |
         (static_cast<uint32_t>(cost_class) & 0xfu) << TT_COST_SHIFT |
         (static_cast<uint32_t>(move) & 0x3ffu) << TT_MOVE_SHIFT |
         (static_cast<uint32_t>(result2) & 0xfu) << TT_RESULT2_SHIFT |
         (static_cast<uint32_t>(result) & 0xfu) << TT_RESULT_SHIFT | TT_IN_USE;
}

int slot_depth(const tt_slot &slot) {
  return static_cast<int>(slot.data & ((1u << TT_DEPTH_BITS) - 1));
}

uint32_t slot_priority(uint32_t data) {
  return data & TT_PRIORITY_MASK;
}

bool slot_holds(const tt_slot &slot, uint32_t key) {
  return (slot.data & TT_IN_USE) != 0 && slot.key == key;
}

// The bucket of a key, key % bucket_count without a division, which sat on
// the critical path of every lookup: the exact 32-bit remainder by multiply
// and shift, its multiplier kept for the last bucket count seen.
uint32_t bucket_index(const transposition_table *table, uint32_t key) {
  static uint32_t divisor = 0;
  static uint64_t multiplier = 0;
  if (table->bucket_count != divisor) {
    divisor = table->bucket_count;
    // This is 2^64 / divisor rounded up. For divisor 1 it wraps to 0, which still yields the right
    // remainder, 0.
    multiplier = UINT64_MAX / divisor + 1;
  }
  // The wrapped product keeps only the fraction of key / divisor, scaled by 2^64; multiplying by
  // divisor turns it into the remainder. Key 7 with 3 buckets leaves about 0.333, hence bucket 1.
  const uint64_t low = multiplier * key;
  return static_cast<uint32_t>((static_cast<unsigned __int128>(low) * divisor) >> 64);
}

[[noreturn]] void fail_table_size(size_t size_in_bytes) {
  std::fprintf(stderr, "Transposition table size of %zu bytes is out of range.\n",
               size_in_bytes);
  std::exit(1);
}
}  // namespace

hash_value komaster_keys[7];
hash_value kom_pos_keys[400];
hash_value target1_keys[400];
hash_value target2_keys[400];
hash_value routine_keys[NUM_CACHE_ROUTINES];
int tt_keys_ready = 0;

transposition_table reading_tt = {0, nullptr, 0};

const char *routine_name(int routine) {
  if (routine < 0 || routine >= NUM_CACHE_ROUTINES)
    return "unknown";
  return routine_names[routine];
}

void reading_tt_init(size_t size_in_bytes) {
  // A table without a bucket would divide by zero at the first store.
  const size_t count = size_in_bytes / sizeof(tt_bucket);
  // The upper limit keeps the cast to the 32-bit bucket_count from cutting the count short.
  if (count == 0 || count > UINT32_MAX)
    fail_table_size(size_in_bytes);

  init_hash_tables();
  // A later call resizes the table but keeps these words, so a question's key does not change.
  if (!tt_keys_ready) {
    fill_random_words(komaster_keys, 7);
    fill_random_words(kom_pos_keys, 400);
    fill_random_words(target1_keys, 400);
    fill_random_words(target2_keys, 400);
    fill_random_words(routine_keys, NUM_CACHE_ROUTINES);
    tt_keys_ready = 1;
  }

  tt_release(&reading_tt);
  reading_tt.bucket_count = static_cast<uint32_t>(count);
  reading_tt.buckets = static_cast<tt_bucket *>(std::malloc(count * sizeof(tt_bucket)));
  if (reading_tt.buckets == nullptr) {
    std::perror("Couldn't allocate memory for transposition table. \n");
    std::exit(1);
  }
  // malloc leaves the buckets unset, and a clean flag left over from the old table would make
  // tt_wipe skip them.
  reading_tt.clean = 0;
  tt_wipe(&reading_tt);
}

void reading_tt_clear() {
  tt_wipe(&reading_tt);
}

void tt_wipe(transposition_table *table) {
  if (table->clean)
    return;
  if (table->buckets != nullptr)
    std::memset(static_cast<void *>(table->buckets), 0,
                static_cast<size_t>(table->bucket_count) * sizeof(tt_bucket));
  table->clean = 1;
}

void tt_release(transposition_table *table) {
  std::free(table->buckets);
  table->buckets = nullptr;
  table->bucket_count = 0;
}

// The two targets draw on separate word tables, so swapping them gives a different key and equal
// targets do not cancel out.
uint32_t tt_key(int routine, int target1, int target2, const hash_value *extra) {
  uint32_t key = current_hash ^ komaster_keys[komaster] ^ routine_keys[routine] ^
                 kom_pos_keys[kom_pos] ^ target1_keys[target1];
  if (target2 != 0)
    key ^= target2_keys[target2];
  if (extra != nullptr)
    key ^= *extra;
  return key;
}

void tt_store(transposition_table *table, int routine, int target1, int target2, int depth_left,
              const hash_value *extra, int result, int result2, int move) {
  // Depth 32 would spill into the cost class bits.
  if (depth_left < 0 || depth_left > TT_MAX_DEPTH_LEFT)
    return;
  const uint32_t key = tt_key(routine, target1, target2, extra);
  const uint32_t data = pack_data(depth_left, routine_cost[routine], move, result2, result);
  tt_bucket &bucket = table->buckets[bucket_index(table, key)];
  tt_slot &primary = bucket.primary;
  tt_slot &secondary = bucket.secondary;

  if (slot_holds(primary, key) && depth_left >= slot_depth(primary)) {
    primary.data = data;
  } else if (slot_holds(secondary, key) && depth_left >= slot_depth(secondary)) {
    secondary.data = data;
    // The fresher, deeper result becomes primary.
    if (depth_left > slot_depth(primary)) {
      const tt_slot old_primary = primary;
      primary = secondary;
      secondary = old_primary;
    }
  } else if (slot_priority(data) > slot_priority(primary.data)) {
    // The displaced primary survives only if it outranks the secondary. With priorities 70 and 40,
    // a new 103 leaves 103 and 70; with 70 and 80 it leaves 103 and 80.
    if (slot_priority(primary.data) > slot_priority(secondary.data))
      secondary = primary;
    primary = tt_slot{key, data};
  } else {
    // A result that does not outrank the primary replaces the secondary whatever that holds, so a
    // new result within the depth range is always filed.
    secondary = tt_slot{key, data};
  }

  reading_stats.read_results_entered++;
  table->clean = 0;
}

int tt_lookup(transposition_table *table, int routine, int target1, int target2, int depth_left,
              const hash_value *extra, int *result_out, int *result2_out, int *move_out) {
  if (depth_left < 0 || depth_left > TT_MAX_DEPTH_LEFT)
    return 0;
  const uint32_t key = tt_key(routine, target1, target2, extra);
  const tt_bucket &bucket = table->buckets[bucket_index(table, key)];
  const tt_slot *slot = nullptr;
  if (slot_holds(bucket.primary, key))
    slot = &bucket.primary;
  else if (slot_holds(bucket.secondary, key))
    slot = &bucket.secondary;
  if (slot == nullptr)
    return 0;
  const uint32_t data = slot->data;
  const int move = static_cast<int>((data >> TT_MOVE_SHIFT) & 0x3ffu);
  // Buckets share the key's low bits, so keys of different positions meet
  // now and then; a stored move on an occupied point gives such a slot away,
  // and its answer must not leave the table.
  if (move != 0 && board[move] != EMPTY)
    return 0;

  // Counted before the depth test, so this total includes answers too shallow to use.
  reading_stats.read_result_hits++;
  // Even a shallower reading hands back its move, which the caller can use as a hint.
  if (move_out != nullptr)
    *move_out = move;
  if (slot_depth(*slot) < depth_left)
    return 1;

  reading_stats.trusted_read_result_hits++;
  if (result_out != nullptr)
    *result_out = static_cast<int>((data >> TT_RESULT_SHIFT) & 0xfu);
  if (result2_out != nullptr)
    *result2_out = static_cast<int>((data >> TT_RESULT2_SHIFT) & 0xfu);
  return 2;
}
