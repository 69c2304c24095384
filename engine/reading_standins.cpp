// Stand-in for an engine option the capture readers use that is not in the
// tree yet; it goes when the engine's option words gain it.
#include "engine/reading_deps.h"

int verbosity = 0;
