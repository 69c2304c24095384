#pragma once
// Worm records filled by hand for tests of the later analysis stages: every
// string gets its colour, size, origin and liberties, and is taken as safe
// unless a test marks it otherwise.

#include "engine/analysis/worm.h"

// Fills worm[] from the current strings; every string safe (no attack code).
void fill_safe_worms();
// Marks the string at str as capturable: attack code attack at attack_point,
// defence code defense (0 for none) at defense_point.
void mark_worm_tactics(int str, int attack, int attack_point, int defense, int defense_point);
// Fills the first attack and defence codes and points of every string by
// capture reading (attack, then find_defense when it can be captured).
void read_worm_tactics();
