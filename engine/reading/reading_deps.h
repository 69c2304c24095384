#pragma once
// What the capture readers use of the board core, the depth settings, the
// transposition table, the persistent caches and the engine options, in one
// place. Internal to the capture readers.

#include "engine/board.h"
#include "engine/depth_settings.h"
#include "engine/options.h"
#include "engine/persistent_cache.h"
#include "engine/printutils.h"
#include "engine/transposition.h"

// Reading traces go to the dump tree when one is set (never in this program).
bool reading_trace_active();
// Adds text as a comment to the current node of the dump tree.
void add_reading_trace_comment(const char *text);
