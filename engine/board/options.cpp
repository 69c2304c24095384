/*
 * Gives the engine's option words their starting values: level starts at 10, mirror_stones_limit
 * at -1 because 0 would be a real limit, and the others at 0.
 */
#include "engine/board/options.h"

int level = 10;
int debug_flags = 0;
int print_flags = 0;
int scoring_mode = 0;
int area_scoring = 0;
int owl_threats_on = 0;
int phase_scaled_influence = 0;
int strict_territory_regions = 0;
int owl_gain_extension = 0;
int worm_threats_off = 0;
int endgame_disabled = 0;
int capture_dead_stones = 0;
int force_aftermath = 0;
int resign_allowed = 0;
int mirror_go_check = 0;
int mirror_stones_limit = -1;
int thrashing_revision_off = 0;
int show_score_estimate = 0;
int board_display_mode = 0;
int print_analysis_report = 0;
int show_statistics = 0;
int adaptive_strategy = 0;
int large_scale_search = 0;
