#define ENGINE_MODULE_PATH "engine/value_moves"
#include "engine/genmove/move_choice.h"

#include "engine/board/board.h"
#include "engine/genmove/reason_rules.h"
#include "engine/reading/blunder.h"

float blunder_penalty(int move, int color) {
  char owl_defended[POINT_TABLE_SIZE];
  char defended[POINT_TABLE_SIZE];
  signed char safe[POINT_TABLE_SIZE];
  mark_owl_defended_dragons(move, owl_defended);
  mark_defended_strings(move, defended);
  build_safe_stone_map(color, move, owl_defended, defended, safe);
  return estimate_blunder_loss(move, color, nullptr, safe);
}
