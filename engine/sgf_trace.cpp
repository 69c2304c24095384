#include "engine/sgf_trace.h"

// Placeholder until the SGF library is merged.
void trace_trymove(int, int, const char *, int) {}
void trace_tryko(int, int, const char *) {}
void trace_pop_move() {}
