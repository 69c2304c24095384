// Stand-ins for services the capture readers use that are not in the tree
// yet; each goes when the real one arrives.
#include "engine/reading_deps.h"

int verbosity = 0;


// Traces need a dump tree, which is never set; comments have nowhere to go
// until the SGF library is in the tree.
bool reading_trace_active() { return sgf_dumptree != nullptr; }
void add_reading_trace_comment(const char *) {}
