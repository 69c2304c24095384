/*
 * Keeps one global generator that all draws share. next_rand hands out the 25 state words in order
 * and rebuilds them in place when they run out; the other draws each take one output from it. The
 * engine seed is stored apart from the state, so its sequence can be restarted at will. Seed or
 * restore before the first draw.
 */
#include "utils/random.h"

#include <cassert>
#include <cmath>

namespace {
constexpr int STATE_WORDS = 25;
constexpr int MIDDLE_DISTANCE = 7;
constexpr uint32_t TWIST = 0x8ebfd028u;

uint32_t twist(uint32_t word) {
  return (word >> 1) ^ ((word & 1u) ? TWIST : 0u);
}

void regenerate_block(uint32_t *w) {
  int k = 0;
  // Ascending order matters: these words mix in old words 7 places ahead, which must not be
  // overwritten yet.
  for (; k < STATE_WORDS - MIDDLE_DISTANCE; k++)
    w[k] = w[k + MIDDLE_DISTANCE] ^ twist(w[k]);
  // The last 7 words wrap round and use new words: w[18] takes the w[0] just rebuilt.
  for (; k < STATE_WORDS; k++)
    w[k] = w[k - (STATE_WORDS - MIDDLE_DISTANCE)] ^ twist(w[k]);
}
}  // namespace

rand_state rand_state_current;
int rand_initialized = 0;
int random_seed = 0;

void rand_seed(uint32_t seed) {
  uint32_t *w = rand_state_current.words;
  w[0] = seed;
  for (int k = 1; k < STATE_WORDS; k++)
    w[k] = 1313u * w[k - 1] + 88897u;
  rand_state_current.index = STATE_WORDS - 1;
  rand_initialized = 1;
}

uint32_t next_rand() {
  assert(rand_initialized);
  if (++rand_state_current.index >= STATE_WORDS) {
    regenerate_block(rand_state_current.words);
    rand_state_current.index = 0;
  }
  uint32_t y = rand_state_current.words[rand_state_current.index];
  // Tempering works on a copy; the stored word must stay raw for the next block.
  y ^= (y << 7) & 0x2b5b2500u;
  y ^= (y << 15) & 0xdb8b0000u;
  return y;
}

uint32_t rand_u32() {
  return next_rand();
}

int rand_u31() {
  return static_cast<int>(next_rand() & 0x7fffffffu);
}

double rand_unit() {
  // The double just below 2^-32, so that even 2^32 - 1 stays below 1.
  static const double scale = std::ldexp(1.0, -32) - std::ldexp(1.0, -85);
  return static_cast<double>(next_rand()) * scale;
}

void rand_save(int buffer[RAND_SAVE_SIZE]) {
  for (int k = 0; k < STATE_WORDS; k++)
    buffer[k] = static_cast<int>(rand_state_current.words[k]);
  buffer[STATE_WORDS] = rand_state_current.index;
}

void rand_restore(const int buffer[RAND_SAVE_SIZE]) {
  for (int k = 0; k < STATE_WORDS; k++)
    rand_state_current.words[k] = static_cast<uint32_t>(buffer[k]);
  rand_state_current.index = buffer[STATE_WORDS];
  rand_initialized = 1;
}

int seed_get() {
  return random_seed;
}

void seed_set(int seed) {
  random_seed = seed;
  rand_seed(static_cast<uint32_t>(seed));
}

void seed_reapply() {
  rand_seed(static_cast<uint32_t>(random_seed));
}

void seed_draw_new() {
  // This draw needs a generator that is already seeded.
  random_seed = rand_u31();
  if (random_seed == 0)
    random_seed = 1;
  rand_seed(static_cast<uint32_t>(random_seed));
}
