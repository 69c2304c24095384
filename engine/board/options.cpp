#include "engine/board/options.h"

int level = 10;
int debug_flags = 0;
int print_flags = 0;
int scoring_mode = 0;
int phase_scaled_influence = 0;
