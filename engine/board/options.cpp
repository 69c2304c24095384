#include "engine/board/options.h"

int level = 10;
int debug_flags = 0;
