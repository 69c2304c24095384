#pragma once
// Pseudo-random generator (TT800) and the engine's seed. Every result of the
// engine depends on this exact sequence, so it must never change.

#include <cstdint>

// Generator state: 25 words and the index of the word last handed out.
struct rand_state {
  uint32_t words[25];
  int index;
};

// Number of ints that rand_save and rand_restore copy: the words, then the index.
constexpr int RAND_SAVE_SIZE = 26;

extern rand_state rand_state_current;
// 1 once the generator has been seeded.
extern int rand_initialized;
// The engine's current seed: shown in bug reports, reapplied at every move generation.
extern int random_seed;

// Seeds the generator; the next draw starts a fresh block.
void rand_seed(uint32_t seed);
// Next 32-bit output. Requires a seeded generator.
uint32_t next_rand();
// Same as next_rand; used to fill the hash code tables.
uint32_t rand_u32();
// Next output with the top bit cleared: 0..2^31-1.
int rand_u31();
// Next output scaled into [0, 1).
double rand_unit();
// Copies the generator state into buffer[0..25]; leaves the state unchanged.
void rand_save(int buffer[RAND_SAVE_SIZE]);
// Sets the generator state from a buffer written by rand_save.
void rand_restore(const int buffer[RAND_SAVE_SIZE]);

// The engine's current seed.
int seed_get();
// Makes seed the engine's seed and seeds the generator with it.
void seed_set(int seed);
// Restarts the sequence of the current seed.
void seed_reapply();
// Draws a fresh non-zero seed from the generator and seeds with it.
void seed_draw_new();
