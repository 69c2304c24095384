// Stand-ins for services the capture readers use that are not in the tree
// yet; each goes when the real one arrives.
#include "engine/reading_deps.h"

int verbosity = 0;

// No persistent reading cache yet: every reading is done afresh.
int pcache_search_reading(int, int, int *, int *) { return 0; }
void pcache_store_reading(int, int, int, int, int) {}

// No dump tree yet.
bool reading_trace_active() { return false; }
void add_reading_trace_comment(const char *) {}
