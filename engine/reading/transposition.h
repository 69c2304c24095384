#pragma once
// The transposition table shared by all recursive readers: results within one
// move generation, keyed by the position hash, the ko-master state, the
// routine and its targets, and kept with the depth that was left when read.

#include <cstddef>
#include <cstdint>

#include "engine/board/hash.h"

// The reading routines whose results are cached, in key and name order.
enum routine_id {
  OWL_ATTACK = 0,
  OWL_DEFEND = 1,
  SEMEAI = 2,
  FIND_DEFENSE = 3,
  ATTACK = 4,
  CONNECT = 5,
  DISCONNECT = 6,
  BREAK_IN = 7,
  BLOCK_OFF = 8,
  OWL_THREATEN_ATTACK = 9,
  OWL_THREATEN_DEFENSE = 10,
  OWL_DOES_DEFEND = 11,
  OWL_DOES_ATTACK = 12,
  OWL_CONNECTION_DEFENDS = 13,
  OWL_SUBSTANTIAL = 14,
  OWL_CONFIRM_SAFETY = 15,
  NUM_CACHE_ROUTINES = 16
};

// Cost class of each routine's results (0 tactical, 1 connection, 2 break-in,
// 3 owl, 4 semeai), in routine order, ended by -1.
extern const int routine_cost[NUM_CACHE_ROUTINES + 1];

// Printed name of a routine; "unknown" outside 0..15.
const char *routine_name(int routine);

// One slot: the key and the packed result (see TT_* below).
struct tt_slot {
  uint32_t key;
  uint32_t data;
};

// Two slots per bucket; the primary holds the more valuable result.
struct tt_bucket {
  tt_slot primary;
  tt_slot secondary;
};
static_assert(sizeof(tt_bucket) == 16, "a bucket is 16 bytes");

struct transposition_table {
  uint32_t bucket_count;
  tt_bucket *buckets;  // owned, allocated once
  int clean;           // 1 right after a wipe, 0 once anything was stored
};

// Layout of a slot's data word. The low 9 bits form its priority: cost class
// first, then depth. Bit 27 marks a written slot, so that an empty slot never
// answers, whatever the key.
constexpr uint32_t TT_DEPTH_BITS = 5;
constexpr int TT_MAX_DEPTH_LEFT = 31;
constexpr uint32_t TT_COST_SHIFT = 5;
constexpr uint32_t TT_MOVE_SHIFT = 9;
constexpr uint32_t TT_RESULT2_SHIFT = 19;
constexpr uint32_t TT_RESULT_SHIFT = 23;
constexpr uint32_t TT_IN_USE = 1u << 27;
constexpr uint32_t TT_PRIORITY_MASK = 0x1ffu;

// Bits of tt_use_mask: which readers may look results up (all may store).
constexpr int TT_USE_FIND_DEFENSE = 0x1;
constexpr int TT_USE_ATTACK = 0x20;
constexpr int TT_USE_OWL_ATTACK = 0x100;
constexpr int TT_USE_OWL_DEFEND = 0x200;
constexpr int TT_USE_SEMEAI = 0x400;
constexpr int TT_USE_CONNECT = 0x800;
constexpr int TT_USE_DISCONNECT = 0x1000;
constexpr int TT_USE_BREAK_IN = 0x2000;
constexpr int TT_USE_BLOCK_OFF = 0x4000;
constexpr int tt_use_mask = 0x7f21;

// Random words from which keys are made; drawn once, at the first init.
extern hash_value komaster_keys[7];
extern hash_value kom_pos_keys[400];
extern hash_value target1_keys[400];
extern hash_value target2_keys[400];
extern hash_value routine_keys[NUM_CACHE_ROUTINES];
extern int tt_keys_ready;

// The engine's one table.
extern transposition_table reading_tt;

// Makes sure the Zobrist tables and (the first time) the key tables are drawn,
// then gives reading_tt size_in_bytes / 16 buckets, all empty. A size below one
// bucket, or failed allocation, prints a message and exits with status 1.
void reading_tt_init(size_t size_in_bytes);
// Empties reading_tt.
void reading_tt_clear();
// Zeroes every bucket and sets clean, unless the table is clean already.
void tt_wipe(transposition_table *table);
// Frees the bucket array; the table has no buckets afterwards.
void tt_release(transposition_table *table);
// Key of a question in the current position and ko-master state: target2 0
// and a null extra leave their words out.
uint32_t tt_key(int routine, int target1, int target2, const hash_value *extra);
// Files a result read with depth_left (0..31; other values change nothing);
// counts the store in reading_stats and makes the table unclean.
void tt_store(transposition_table *table, int routine, int target1, int target2, int depth_left,
              const hash_value *extra, int result, int result2, int move);
// Looks a question up: 0 not found (or depth_left outside 0..31), 1 found but
// read shallower than depth_left (only *move_out set), 2 usable (the three
// outputs set). Null outputs are skipped. Counts hits in reading_stats. A
// slot whose move lies on an occupied point belongs to another position and
// counts as not found.
int tt_lookup(transposition_table *table, int routine, int target1, int target2, int depth_left,
              const hash_value *extra, int *result_out, int *result2_out, int *move_out);
