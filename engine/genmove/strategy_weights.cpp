// Resets seven global multipliers to neutral, then may replace them with one of two presets chosen
// by board share and score lead. Code that reads the globals sees the values left by the latest
// call.
#define ENGINE_MODULE_PATH "engine/value_moves"
#include "engine/genmove/strategy_weights.h"

#include "engine/board/board.h"
#include "engine/board/options.h"
#include "engine/board/printutils.h"

float territorial_weight = 1.0f;
float strategic_weight = 1.0f;
float followup_weight = 1.0f;
float attack_dragon_weight = 1.0f;
float invasion_penalty_weight = 1.0f;
float min_value_weight = 1.0f;
float max_value_weight = 1.0f;

void adjust_strategy_weights(int color, float our_score, float game_status) {
  territorial_weight = strategic_weight = followup_weight = 1.0f;
  attack_dragon_weight = invasion_penalty_weight = 1.0f;
  min_value_weight = max_value_weight = 1.0f;
  if (verbose)
    engine_printf("  Game status = %f (0.0 = start, 1.0 = game over)\n", game_status);
  if (!adaptive_strategy)
    return;
  const char *name = color == WHITE ? "White" : "Black";
  // Both limits are strict: at status 0.7 a lead of 15.0 falls through to the aggressive preset,
  // while 15.1 gets the conservative one. At 0.16 or below all weights stay 1.0.
  if (game_status > 0.65f && our_score > 15.0f) {
    if (verbose)
      engine_printf("  %s is leading, using conservative settings.\n", name);
    min_value_weight = 0.66f;
    territorial_weight = 0.95f;
    max_value_weight = 2.0f;
    invasion_penalty_weight = 1.3f;
    strategic_weight = 1.0f;
    followup_weight = 1.1f;
    attack_dragon_weight = 1.1f;
  } else if (game_status > 0.16f) {
    if (verbose)
      engine_printf("  %s is not winning enough, using aggressive settings.\n", name);
    min_value_weight = 0.66f;
    strategic_weight = 0.5f;
    territorial_weight = 1.4f;
    invasion_penalty_weight = 2.0f;
    max_value_weight = 2.0f;
    followup_weight = 0.62f;
    attack_dragon_weight = 0.62f;
    // Far behind and late, this replaces the 2.0 set just above, so invasions are hardly
    // penalised.
    if (game_status > 0.75f && our_score < -25.0f)
      invasion_penalty_weight = 0.2f;
  }
}
