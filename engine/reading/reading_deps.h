#pragma once
// What the capture readers use of the board core, the depth settings, the
// transposition table, the persistent caches and the engine options, in one
// place. Internal to the capture readers.

#include "engine/board/board.h"
#include "engine/reading/depth_settings.h"
#include "engine/board/options.h"
#include "engine/reading/persistent_cache.h"
#include "engine/board/printutils.h"
#include "engine/reading/transposition.h"

// Reading traces go to the dump tree when one is set (never in this program).
bool reading_trace_active();
// Adds text as a comment to the current node of the dump tree.
void add_reading_trace_comment(const char *text);
