/*
 * Holds the race state and stores a move value in the matched pattern's own record, where it stays
 * until overwritten.
 */
#include "patterns/race_context.h"

#include "engine/board/board.h"

namespace {
const int empty_race_map[POINT_TABLE_SIZE] = {};
}

const int *race_map = empty_race_map;
int race_liberty_threshold = 0;
pattern *race_matched_pattern = nullptr;

int set_race_move_value(float value)
{
  if (race_matched_pattern)
    race_matched_pattern->base_value = value;
  return 0;
}
