// Context of a capturing-race reading, as the race pattern tests read it. No
// reader of this program sets these words; their defaults keep every race
// test well defined (an empty map, threshold 0, no pattern to value).
#pragma once

#include "patterns/patterns.h"

// Race map marks: bit 0 a stone of a string in the race, bit 1 of the own side.
constexpr int RACE_OPPONENT_STRING = 1;
constexpr int RACE_OWN_STRING = 3;

// Per board point the race marks; never null (an all-zero map by default).
extern const int *race_map;
// The liberty count the race is decided at (compared with liberty counts).
extern int race_liberty_threshold;
// The pattern whose test runs; its action writes the move's value here.
extern pattern *race_matched_pattern;

// Action of a race pattern: the matched pattern's base_value becomes value
// (nothing when no pattern is set). Returns 0, as the actions do.
int set_race_move_value(float value);
