#pragma once
// The seven weights that tilt the move valuation between territory, safety
// and aggression; set once per move generation from the game status.

extern float territorial_weight;
extern float strategic_weight;
extern float followup_weight;
extern float attack_dragon_weight;
extern float invasion_penalty_weight;
extern float min_value_weight;
extern float max_value_weight;

// Sets all seven weights to 1.0 and, only with adaptive_strategy, to the
// conservative or aggressive set that game_status (the board fraction color
// owns) and our_score (color's lead) call for.
void adjust_strategy_weights(int color, float our_score, float game_status);
