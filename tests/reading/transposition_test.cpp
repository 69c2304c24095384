/*
 * Checks how a two-slot bucket keeps, replaces and hands back reading results, and how the keys
 * and the table memory are set up. The fixture seeds the key tables and fixes current_hash,
 * komaster and kom_pos, because tt_key mixes these globals into every key. The storage tests then
 * run on small local tables, using tt_store and tt_lookup and also unpacking the slots directly. A
 * look-up answers 0 for nothing usable, 1 for a move only and 2 for a full result. Tests that
 * start up the global table either put the old one back or run in a child process.
 */
#include "engine/reading/transposition.h"

#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/board/board.h"
#include "engine/board/game_moves.h"
#include "engine/board/trymove.h"
#include "engine/reading/reading_stats.h"
#include "utils/random.h"

namespace {

// A question to the table: a routine and its target.
struct question {
  int routine;
  int target;
};

// The attack and defence questions have cost class 0, owl has 3 and semeai 4. The class decides
// first which result holds the primary slot, and depth decides between equal classes. Sharing
// target 60 among four of them shows that the routine alone separates their keys.
constexpr question attack_a = {ATTACK, 60};
constexpr question defend_a = {FIND_DEFENSE, 60};
constexpr question attack_b = {ATTACK, 100};
constexpr question owl_a = {OWL_ATTACK, 60};
constexpr question semeai_a = {SEMEAI, 60};

enum op_kind { STORE, LOOKUP };

struct tt_op {
  op_kind kind;
  question q;
  int depth_left;
  int result;  // stored, or expected from a look-up answering 2
  int move;    // stored, or expected from a look-up answering 1 or 2
  int answer;  // expected look-up answer
};

// A slot as the case expects it after its operations; depth -1 for empty.
struct slot_want {
  question q;
  int depth_left;
};

// The operations run in order on one bucket that starts empty; both slots are compared only after
// the last of them.
struct tt_case {
  const char *name;
  std::vector<tt_op> ops;
  slot_want primary, secondary;
};

// The negative depth marks the slot as empty, and expect_slot returns before it looks at the
// question.
constexpr slot_want empty_slot = {{0, 0}, -1};

tt_op store(question q, int d, int result, int move) {
  return {STORE, q, d, result, move, 0};
}
// The defaults of -1 equal the values the runner puts in its outputs before the call, so leaving
// them out demands that the look-up writes nothing there.
tt_op lookup(question q, int d, int answer, int result = -1, int move = -1) {
  return {LOOKUP, q, d, result, move, answer};
}

// Every case runs in a one-bucket table, so all questions compete for it.
const std::vector<tt_case> &store_cases() {
  // As an example, attack_a at depth 6 takes the primary slot and attack_b at depth 2 the
  // secondary. Storing attack_b again at depth 8 beats 6, so it moves up and attack_a moves down.
  // At depth 4 it would not beat 6 and would be updated where it is.
  static const std::vector<tt_case> cases = {
      {"empty table answers nothing", {lookup(attack_a, 0, 0)}, empty_slot, empty_slot},
      {"a deeper result serves a shallower question",
       {store(attack_a, 5, 5, 61), lookup(attack_a, 5, 2, 5, 61), lookup(attack_a, 0, 2, 5, 61)},
       {attack_a, 5}, empty_slot},
      {"a shallower result hands back only its move",
       {store(attack_a, 3, 5, 61), lookup(attack_a, 4, 1, -1, 61)},
       {attack_a, 3}, empty_slot},
      {"same key shallower lands in the secondary slot",
       {store(attack_a, 5, 5, 61), store(attack_a, 3, 4, 62), lookup(attack_a, 4, 2, 5, 61)},
       {attack_a, 5}, {attack_a, 3}},
      {"same key as deep replaces the primary",
       {store(attack_a, 5, 5, 61), store(attack_a, 5, 0, 0), lookup(attack_a, 5, 2, 0, 0)},
       {attack_a, 5}, empty_slot},
      {"deeper result for a key held only as secondary swaps into primary",
       {store(attack_a, 6, 5, 61), store(attack_b, 2, 5, 101), store(attack_b, 8, 2, 102),
        lookup(attack_b, 8, 2, 2, 102)},
       {attack_b, 8}, {attack_a, 6}},
      {"secondary update no deeper than primary stays secondary",
       {store(attack_a, 6, 5, 61), store(attack_b, 2, 5, 101), store(attack_b, 4, 2, 102),
        lookup(attack_b, 4, 2, 2, 102)},
       {attack_a, 6}, {attack_b, 4}},
      {"owl result displaces a tactical primary of any depth",
       {store(attack_a, 31, 5, 61), store(owl_a, 0, 5, 62), lookup(owl_a, 0, 2, 5, 62),
        lookup(attack_a, 31, 2, 5, 61)},
       {owl_a, 0}, {attack_a, 31}},
      {"tactical result under an owl primary goes to the secondary",
       {store(owl_a, 1, 5, 62), store(attack_a, 31, 5, 61), lookup(attack_a, 31, 2, 5, 61)},
       {owl_a, 1}, {attack_a, 31}},
      {"semeai outranks owl",
       {store(owl_a, 20, 5, 62), store(semeai_a, 0, 4, 63)}, {semeai_a, 0}, {owl_a, 20}},
      {"displaced primary moves into the secondary slot",
       {store(owl_a, 10, 5, 62), store(attack_a, 3, 5, 61), store(semeai_a, 0, 4, 63),
        lookup(attack_a, 0, 0), lookup(owl_a, 10, 2, 5, 62)},
       {semeai_a, 0}, {owl_a, 10}},
      {"displaced primary no better than the secondary is dropped",
       {store(attack_a, 4, 5, 61), store(attack_b, 4, 5, 101), store(owl_a, 0, 5, 62),
        lookup(attack_a, 0, 0), lookup(attack_b, 4, 2, 5, 101)},
       {owl_a, 0}, {attack_b, 4}},
      {"equal priority goes to the secondary, over its old content",
       {store(attack_a, 4, 5, 61), store(defend_a, 4, 5, 0), store(attack_b, 4, 5, 101),
        lookup(defend_a, 0, 0)},
       {attack_a, 4}, {attack_b, 4}},
      {"depth outside 0..31 neither stores nor looks up",
       {store(attack_a, 32, 5, 61), store(attack_a, -1, 5, 61), lookup(attack_a, 0, 0),
        store(attack_a, 3, 5, 61), lookup(attack_a, 32, 0), lookup(attack_a, -1, 0)},
       {attack_a, 3}, empty_slot},
  };
  return cases;
}

class TranspositionTable : public testing::Test {
 protected:
  void SetUp() override {
    // The keys are drawn once per process and then shared by the tests. Without them the routine
    // and target would add nothing to a key, and different questions would collide. The fixed seed
    // makes the keys the same in each run.
    if (!tt_keys_ready) {
      seed_set(12345);
      reading_tt_init(1024);
    }
    // Stored moves are checked against the board: start from an empty one.
    board_size = 19;
    reset_board();
    // Set after reset_board, so whatever that call leaves in the hash is replaced. The tests need
    // a known value here, not the true hash of the empty board.
    current_hash = 0x12345678u;
    komaster = EMPTY;
    kom_pos = 0;
  }
  // These globals outlive the fixture, so they go back to neutral values for other tests in the
  // same process.
  void TearDown() override {
    current_hash = 0;
    komaster = EMPTY;
    kom_pos = 0;
  }
};

// Uses no second target and no extra hash, just as the case runner does when it stores. The result
// matches a stored key only while current_hash, komaster and kom_pos are unchanged since the
// store.
uint32_t key_of(question q) {
  return tt_key(q.routine, q.target, 0, nullptr);
}

int depth_of(const tt_slot &slot) {
  // Depth fills the low five bits, which is why only 0 to 31 can be stored.
  return static_cast<int>(slot.data & 31u);
}

void expect_slot(const tt_slot &slot, slot_want want, const char *which, const char *name) {
  if (want.depth_left < 0) {
    // Both words must be zero: a key of 0 alone proves nothing, since a real question can have
    // that key.
    EXPECT_EQ(slot.key, 0u) << name << ": " << which;
    EXPECT_EQ(slot.data, 0u) << name << ": " << which;
    return;
  }
  EXPECT_EQ(slot.key, key_of(want.q)) << name << ": " << which;
  EXPECT_EQ(depth_of(slot), want.depth_left) << name << ": " << which;
  // Bits 5 to 8 hold the cost class of the routine. For a semeai result that is 4, stored as 4 <<
  // 5 = 128.
  EXPECT_EQ((slot.data >> 5) & 15u, static_cast<uint32_t>(routine_cost[want.q.routine]))
      << name << ": " << which;
}

TEST_F(TranspositionTable, StoreAndLookupRules) {
  for (const tt_case &c : store_cases()) {
    // A fresh bucket for each case, so no result leaks from one case into the next.
    tt_bucket bucket{};
    transposition_table table = {1, &bucket, 1};
    for (const tt_op &op : c.ops) {
      if (op.kind == STORE) {
        tt_store(&table, op.q.routine, op.q.target, 0, op.depth_left, nullptr, op.result, 0,
                 op.move);
        continue;
      }
      // No stored result or move in the cases is -1, so an output that still holds it was not
      // written.
      int result = -1, result2 = -1, move = -1;
      const int answer =
          tt_lookup(&table, op.q.routine, op.q.target, 0, op.depth_left, nullptr, &result,
                    &result2, &move);
      EXPECT_EQ(answer, op.answer) << c.name;
      if (answer == 2) {
        EXPECT_EQ(result, op.result) << c.name;
        EXPECT_EQ(result2, 0) << c.name;
      } else {
        // This covers answer 1 as well: a result read too shallowly may suggest a move, but its
        // verdict must not reach the caller.
        EXPECT_EQ(result, -1) << c.name << ": result written without a usable hit";
      }
      // Compared for all three answers; on a miss the expected move is -1, which means untouched.
      EXPECT_EQ(move, op.move) << c.name;
    }
    expect_slot(bucket.primary, c.primary, "primary", c.name);
    expect_slot(bucket.secondary, c.secondary, "secondary", c.name);
  }
}

TEST_F(TranspositionTable, PackedFields) {
  tt_bucket bucket{};
  transposition_table table = {1, &bucket, 1};
  // Each field gets its own value, so swapped fields would show. Move 399 is the last index of the
  // 400-entry target tables and needs nine bits; it starts at bit 9 and must stay clear of result2
  // at bit 19.
  tt_store(&table, CONNECT, 60, 100, 17, nullptr, 4, 2, 399);
  // depth 17, cost class 1, move 399, result2 2, result 4; bits 28-31 clear.
  EXPECT_EQ(bucket.primary.data & ~TT_IN_USE,
            17u | 1u << 5 | 399u << 9 | 2u << 19 | 4u << 23);
  EXPECT_EQ(bucket.primary.data >> 28, 0u);
  // Storing drops the clean flag, which is what makes a later tt_wipe do its work.
  EXPECT_EQ(table.clean, 0);

  int result = 0, result2 = 0, move = 0;
  EXPECT_EQ(tt_lookup(&table, CONNECT, 60, 100, 17, nullptr, &result, &result2, &move), 2);
  EXPECT_EQ(result, 4);
  EXPECT_EQ(result2, 2);
  EXPECT_EQ(move, 399);
  // The second target is part of the question; null outputs are allowed.
  EXPECT_EQ(tt_lookup(&table, CONNECT, 60, 101, 0, nullptr, nullptr, nullptr, nullptr), 0);
  // Asked at depth 0, the result stored at depth 17 is deep enough. With all outputs null, the
  // return value alone carries the answer.
  EXPECT_EQ(tt_lookup(&table, CONNECT, 60, 100, 0, nullptr, nullptr, nullptr, nullptr), 2);
}

TEST_F(TranspositionTable, KeyFoldsEveryPartOfTheQuestion) {
  current_hash = 0xdeadbeefu;
  komaster = GRAY_WHITE;
  kom_pos = 77;
  const hash_value extra = 0x0f0f0f0fu;
  // The parts are joined by exclusive or. A second target of 0 adds nothing, not even
  // target2_keys[0], so the key without one is exactly this base.
  const uint32_t base = 0xdeadbeefu ^ komaster_keys[4] ^ routine_keys[BREAK_IN] ^ kom_pos_keys[77] ^
                        target1_keys[60];
  EXPECT_EQ(tt_key(BREAK_IN, 60, 0, nullptr), base);
  EXPECT_EQ(tt_key(BREAK_IN, 60, 100, nullptr), base ^ target2_keys[100]);
  EXPECT_EQ(tt_key(BREAK_IN, 60, 100, &extra), base ^ target2_keys[100] ^ extra);

  // Each part changes the key.
  const uint32_t k = tt_key(ATTACK, 60, 0, nullptr);
  // Two keys that differ in one part are equal only if the two table entries are equal. The fixed
  // seed makes this check repeatable rather than a matter of luck.
  EXPECT_NE(k, tt_key(FIND_DEFENSE, 60, 0, nullptr));
  EXPECT_NE(k, tt_key(ATTACK, 61, 0, nullptr));
  komaster = EMPTY;
  EXPECT_NE(k, tt_key(ATTACK, 60, 0, nullptr));
  komaster = GRAY_WHITE;
  kom_pos = 0;
  EXPECT_NE(k, tt_key(ATTACK, 60, 0, nullptr));
}

TEST_F(TranspositionTable, ZeroKeyDoesNotMatchAnEmptySlot) {
  // Choose the position hash that makes the question's key 0.
  current_hash = 0;
  // With a hash of 0, tt_key returns the combination of all the other parts. Using that value as
  // the hash cancels them, since x ^ x is 0.
  current_hash = tt_key(ATTACK, 60, 0, nullptr);
  ASSERT_EQ(tt_key(ATTACK, 60, 0, nullptr), 0u);
  tt_bucket bucket{};
  transposition_table table = {1, &bucket, 1};
  int move = -1;
  // The empty slot also holds key 0, so comparing keys alone would report a hit. The slot must
  // also be marked as in use.
  EXPECT_EQ(tt_lookup(&table, ATTACK, 60, 0, 0, nullptr, nullptr, nullptr, &move), 0);
  EXPECT_EQ(move, -1);
  // Once stored it answers like any other key.
  tt_store(&table, ATTACK, 60, 0, 0, nullptr, 5, 0, 61);
  EXPECT_EQ(tt_lookup(&table, ATTACK, 60, 0, 0, nullptr, nullptr, nullptr, &move), 2);
  EXPECT_EQ(move, 61);
}

// Two positions whose keys meet in one slot: the answer stored for the first
// names a point the second has a stone on, and must not be handed out there.
TEST_F(TranspositionTable, SlotWhoseMoveIsOccupiedIsNotFound) {
  tt_bucket bucket{};
  transposition_table table = {1, &bucket, 1};
  tt_store(&table, ATTACK, 60, 0, 4, nullptr, 5, 0, 61);
  int result = -1, move = -1;
  // Makes sure the slot gives a full hit while point 61 is empty; otherwise the misses below would
  // prove nothing.
  ASSERT_EQ(tt_lookup(&table, ATTACK, 60, 0, 4, nullptr, &result, nullptr, &move), 2);

  const uint32_t colliding_hash = current_hash;
  // The stone is written straight into the board array, without playing a move, because a played
  // move would change the hash and with it the key.
  board[61] = WHITE;
  current_hash = colliding_hash;  // the same key, another position
  // Depth 4 would otherwise give a full hit and depth 6 a move only. Both must be refused, with
  // the outputs left alone.
  for (int depth_left : {4, 6}) {
    result = move = -1;
    EXPECT_EQ(tt_lookup(&table, ATTACK, 60, 0, depth_left, nullptr, &result, nullptr, &move), 0)
        << depth_left;
    EXPECT_EQ(result, -1);
    EXPECT_EQ(move, -1);
  }
  // An answer without a move cannot be told apart and still answers.
  tt_store(&table, FIND_DEFENSE, 60, 0, 4, nullptr, 0, 0, 0);
  EXPECT_EQ(tt_lookup(&table, FIND_DEFENSE, 60, 0, 4, nullptr, &result, nullptr, &move), 2);
  // The board is global and TearDown does not restore it.
  board[61] = EMPTY;
}

TEST_F(TranspositionTable, StatisticsCounters) {
  tt_bucket bucket{};
  transposition_table table = {1, &bucket, 1};
  // The counters are global and earlier tests have already raised them.
  clear_reading_stats();
  tt_store(&table, ATTACK, 60, 0, 32, nullptr, 5, 0, 61);  // not stored, not counted
  tt_store(&table, ATTACK, 60, 0, 3, nullptr, 5, 0, 61);
  tt_lookup(&table, ATTACK, 60, 0, 2, nullptr, nullptr, nullptr, nullptr);   // trusted
  tt_lookup(&table, ATTACK, 60, 0, 5, nullptr, nullptr, nullptr, nullptr);   // shallow
  tt_lookup(&table, ATTACK, 61, 0, 0, nullptr, nullptr, nullptr, nullptr);   // miss
  tt_lookup(&table, ATTACK, 60, 0, -1, nullptr, nullptr, nullptr, nullptr);  // not asked
  EXPECT_EQ(reading_stats.read_results_entered, 1);
  // Two look-ups match the key, asked at depths 2 and 5. The stored depth is 3, so only the first
  // is trusted; the other counts as a plain hit.
  EXPECT_EQ(reading_stats.read_result_hits, 2);
  EXPECT_EQ(reading_stats.trusted_read_result_hits, 1);
}

TEST_F(TranspositionTable, WipeTouchesMemoryOnlyWhenUsed) {
  tt_bucket buckets[4] = {};
  // Four buckets, so the wipe has to cover the whole table and not just the bucket that was used.
  transposition_table table = {4, buckets, 1};
  tt_store(&table, ATTACK, 60, 0, 3, nullptr, 5, 0, 61);
  EXPECT_EQ(table.clean, 0);
  tt_wipe(&table);
  EXPECT_EQ(table.clean, 1);
  for (const tt_bucket &b : buckets) {
    // The combined value is zero only if all four words are zero.
    EXPECT_EQ(b.primary.key | b.primary.data | b.secondary.key | b.secondary.data, 0u);
  }
  // A clean table is not rewritten: a planted word survives the second wipe.
  buckets[2].secondary.key = 42;
  tt_wipe(&table);
  EXPECT_EQ(buckets[2].secondary.key, 42u);
}

TEST_F(TranspositionTable, RoutineNamesAndCosts) {
  const char *const names[16] = {
      "owl_attack", "owl_defend", "semeai", "find_defense", "attack", "connect", "disconnect",
      "break_in", "block_off", "owl_threaten_attack", "owl_threatend_defense",
      "owl_does_defend", "owl_does_attack", "owl_connection_defends", "owl_substantial",
      "owl_confirm_safety"};
  // One entry more than there are routines: index 16 holds -1 as an end mark. The loop below stops
  // at 16 because the list of names has no such entry.
  const int costs[17] = {3, 3, 4, 0, 0, 1, 1, 2, 2, 3, 3, 3, 3, 3, 3, 3, -1};
  for (int r = 0; r < 16; r++) {
    EXPECT_STREQ(routine_name(r), names[r]);
    EXPECT_EQ(routine_cost[r], costs[r]) << names[r];
  }
  EXPECT_EQ(routine_cost[16], -1);
  EXPECT_STREQ(routine_name(16), "unknown");
  EXPECT_STREQ(routine_name(-1), "unknown");
}

TEST_F(TranspositionTable, BucketCountFromSize) {
  // The copy keeps the pointer to the shared table's buckets. Emptying the global next means the
  // start-ups below find nothing of the shared table to act on.
  transposition_table saved = reading_tt;
  reading_tt = transposition_table{0, nullptr, 0};
  // The engine's start-up size.
  reading_tt_init(8 * 1024 * 1024);
  // A bucket takes 16 bytes: 8388608 / 16 = 524288.
  EXPECT_EQ(reading_tt.bucket_count, 524288u);
  EXPECT_EQ(reading_tt.clean, 1);
  tt_store(&reading_tt, ATTACK, 60, 0, 3, nullptr, 5, 0, 61);
  EXPECT_EQ(tt_lookup(&reading_tt, ATTACK, 60, 0, 3, nullptr, nullptr, nullptr, nullptr), 2);
  reading_tt_clear();
  // Depth 0 is the easiest question to satisfy, so a miss here shows that the entry is gone and
  // not merely too shallow.
  EXPECT_EQ(tt_lookup(&reading_tt, ATTACK, 60, 0, 0, nullptr, nullptr, nullptr, nullptr), 0);
  // The remainder is dropped.
  reading_tt_init(16 * 3 + 15);
  // The size is 63 bytes, and 63 / 16 gives 3 with 15 left over.
  EXPECT_EQ(reading_tt.bucket_count, 3u);
  // Release before restoring: in the other order the shared table's buckets would be released and
  // this test's own would be lost.
  tt_release(&reading_tt);
  reading_tt = saved;
}

TEST(TranspositionTableDeathTest, SizeBelowOneBucketIsFatal) {
  // One byte short of a single bucket, the largest size that must still be refused.
  EXPECT_EXIT(reading_tt_init(15), testing::ExitedWithCode(1), "out of range");
  EXPECT_EXIT(reading_tt_init(0), testing::ExitedWithCode(1), "out of range");
}

// The keys come from the fixed start-up seed, after the three Zobrist tables,
// in the order komaster, kom_pos, target1, target2, routine. Checked in a child
// process so that this process keeps its own tables.
TEST(TranspositionTableDeathTest, KeysAreDrawnInOrderFromTheStartSeed) {
  // Both ready flags are cleared so that the start-up draws the Zobrist tables again as well as
  // the keys. Seeding a second time replays the same sequence: 3 * 400 = 1200 numbers are skipped,
  // then 7 + 400 + 400 + 400 + 16 = 1223 are compared one by one. The child reports through its
  // exit code, 0 for a full match.
  EXPECT_EXIT(
      {
        hash_tables_ready = 0;
        tt_keys_ready = 0;
        seed_set(12345);
        reading_tt_init(1024);
        seed_set(12345);
        bool ok = true;
        for (int k = 0; k < 3 * 400; k++)
          rand_u32();
        for (int k = 0; k < 7; k++)
          ok = ok && komaster_keys[k] == rand_u32();
        for (int k = 0; k < 400; k++)
          ok = ok && kom_pos_keys[k] == rand_u32();
        for (int k = 0; k < 400; k++)
          ok = ok && target1_keys[k] == rand_u32();
        for (int k = 0; k < 400; k++)
          ok = ok && target2_keys[k] == rand_u32();
        for (int k = 0; k < 16; k++)
          ok = ok && routine_keys[k] == rand_u32();
        // A second start draws nothing new.
        const hash_value first = komaster_keys[0];
        reading_tt_init(1024);
        ok = ok && komaster_keys[0] == first && tt_keys_ready == 1;
        std::exit(ok ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
