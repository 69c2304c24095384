#pragma once
// Finished positions shared by the tests of the staged analysis and the
// valuation. Globals of another file: read them in tests, not in static tables.

#include <vector>

// 5x5, two walls ending the game: White owns column A (5 points), Black
// columns D and E (10 points); no point is left to fill.
extern const std::vector<const char *> finished_5x5_diagram;
