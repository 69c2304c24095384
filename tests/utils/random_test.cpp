/*
 * Tests the generator against a separate, unrolled form of its recurrence. reference_outputs gives
 * the expected draws for a seed, and the tests compare them with raw, 31-bit and unit draws.
 * Others pin the seeding words, the save and restore path and the engine seed functions. The
 * generator is global, so each test seeds or restores it before drawing.
 */
#include "utils/random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// A second formulation of the generator, written as the plain recurrence
// x[k + 25] = x[k + 7] ^ (x[k] >> 1) ^ (x[k] odd ? 0x8ebfd028 : 0) over the
// seeding words x[0..24], each output being x[25 + m] tempered. The engine
// computes it block-wise in place; both must agree.
uint32_t temper(uint32_t y) {
  y ^= (y << 7) & 0x2b5b2500u;
  y ^= (y << 15) & 0xdb8b0000u;
  return y;
}

// Output m comes from x[25 + m]; the 25 seeding words themselves are never handed out. Unsigned
// arithmetic supplies the wrap modulo 2^32.
std::vector<uint32_t> reference_outputs(uint32_t seed, int count) {
  std::vector<uint32_t> x(25 + count);
  x[0] = seed;
  for (int k = 1; k < 25; k++)
    x[k] = 1313u * x[k - 1] + 88897u;
  for (int k = 0; k < count; k++)
    x[k + 25] = x[k + 7] ^ (x[k] >> 1) ^ ((x[k] & 1u) ? 0x8ebfd028u : 0u);
  std::vector<uint32_t> out(count);
  for (int m = 0; m < count; m++)
    out[m] = temper(x[25 + m]);
  return out;
}

// Undoes one step y ^= (y << shift) & mask by fixed-point iteration.
uint32_t untemper_step(uint32_t y, int shift, uint32_t mask) {
  // The lowest shift bits of y are unchanged by the step, so they start out right. Each pass makes
  // at least shift more bits correct: with shift 7, 7 bits, then 14, 21, 28 and all 32. So 32
  // passes are more than enough.
  uint32_t x = y;
  for (int k = 0; k < 32; k++)
    x = y ^ ((x << shift) & mask);
  return x;
}

TEST(RandomSeeding, WordsFollowTheSeedingRecurrence) {
  rand_seed(12345);
  int saved[RAND_SAVE_SIZE];
  rand_save(saved);
  // 1313 * 12345 + 88897 = 16297882; 1313 * 16297882 + 88897 = 21399207963,
  // which is 4219338779 modulo 2^32.
  EXPECT_EQ(static_cast<uint32_t>(saved[0]), 12345u);
  EXPECT_EQ(static_cast<uint32_t>(saved[1]), 16297882u);
  EXPECT_EQ(static_cast<uint32_t>(saved[2]), 4219338779u);
  // The index rests on the last word, so the first draw regenerates the block.
  EXPECT_EQ(saved[25], 24);
  EXPECT_EQ(rand_initialized, 1);
}

TEST(RandomSequence, MatchesTheRecurrenceOverManyBlocks) {
  // 1200 draws cover 48 blocks of 25 words.
  for (uint32_t seed : {12345u, 0u, 1u, 0xffffffffu, 4242u}) {
    const std::vector<uint32_t> expected = reference_outputs(seed, 1200);
    rand_seed(seed);
    for (int m = 0; m < 1200; m++)
      ASSERT_EQ(next_rand(), expected[m]) << "seed " << seed << " output " << m;
  }
}

TEST(RandomSequence, FirstOutputsOfTheEngineSeed) {
  // Worked out with an independent implementation of the recurrence above;
  // the hash codes of every run are drawn from exactly these.
  rand_seed(12345);
  const uint32_t expected[] = {0xc4d8d7b4u, 0x0facb90cu, 0xeae7b207u, 0x0ed41a7du, 0x474f4852u};
  for (uint32_t value : expected)
    EXPECT_EQ(rand_u32(), value);
}

TEST(RandomSequence, ReseedingAndReapplyingRepeatTheSequence) {
  seed_set(777);
  EXPECT_EQ(seed_get(), 777);
  std::vector<uint32_t> first;
  for (int k = 0; k < 60; k++)
    first.push_back(next_rand());
  seed_reapply();
  for (int k = 0; k < 60; k++)
    EXPECT_EQ(next_rand(), first[k]);
  seed_set(778);
  bool differs = false;
  // The |= does not short-circuit, so a draw is taken on every pass and stays in step with
  // first[k].
  for (int k = 0; k < 60; k++)
    differs |= next_rand() != first[k];
  EXPECT_TRUE(differs);
  seed_set(777);
  EXPECT_EQ(next_rand(), first[0]);
}

TEST(RandomDerived, U31ClearsOnlyTheTopBitAndUnitStaysBelowOne) {
  const std::vector<uint32_t> expected = reference_outputs(99, 200);
  rand_seed(99);
  for (int m = 0; m < 100; m++) {
    const int value = rand_u31();
    EXPECT_GE(value, 0);
    EXPECT_EQ(static_cast<uint32_t>(value), expected[m] & 0x7fffffffu);
  }
  // Both loops read one sequence: rand_u31 used up outputs 0 to 99, so rand_unit must continue at
  // 100.
  for (int m = 100; m < 200; m++) {
    const double value = rand_unit();
    EXPECT_GE(value, 0.0);
    EXPECT_LT(value, 1.0);
    EXPECT_NEAR(value, expected[m] / 4294967296.0, 1e-12);
  }
}

TEST(RandomDerived, UnitOfTheLargestOutputIsBelowOne) {
  // A state whose next output is 2^32 - 1.
  const uint32_t word = untemper_step(untemper_step(0xffffffffu, 15, 0xdb8b0000u), 7, 0x2b5b2500u);
  ASSERT_EQ(temper(word), 0xffffffffu);
  int state[RAND_SAVE_SIZE] = {};
  // next_rand advances the index before reading, so index 0 makes it return word 1 without
  // regenerating.
  state[1] = static_cast<int>(word);
  state[25] = 0;
  rand_restore(state);
  const double value = rand_unit();
  EXPECT_LT(value, 1.0);
  EXPECT_GT(value, 0.9999999);
}

TEST(RandomState, SaveAndRestoreResumeTheSequence) {
  rand_seed(5);
  // Thirty draws stop at index 4 of the second block, so the state is saved mid-block and the 40
  // draws after it cross into the next one.
  for (int k = 0; k < 30; k++)
    next_rand();
  int saved[RAND_SAVE_SIZE];
  rand_save(saved);
  std::vector<uint32_t> after;
  for (int k = 0; k < 40; k++)
    after.push_back(next_rand());
  rand_restore(saved);
  for (int k = 0; k < 40; k++)
    EXPECT_EQ(next_rand(), after[k]);
}

TEST(RandomSeeding, DrawNewTakesTheNextPositiveOutputAsSeed) {
  seed_set(31);
  const std::vector<uint32_t> expected = reference_outputs(31, 1);
  seed_draw_new();
  const int drawn = static_cast<int>(expected[0] & 0x7fffffffu);
  // Zero is replaced by 1, as seed_draw_new does.
  EXPECT_EQ(seed_get(), drawn == 0 ? 1 : drawn);
  const std::vector<uint32_t> next = reference_outputs(static_cast<uint32_t>(seed_get()), 3);
  for (uint32_t value : next)
    EXPECT_EQ(next_rand(), value);
}

}  // namespace
