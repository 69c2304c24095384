#pragma once
// Ko positions shared by the tests of trial moves and game moves.

#include <vector>

// 5x5, one simple ko: Black takes at C3 (capturing B3); White may not take
// back at B3 at once.
extern const std::vector<const char *> simple_ko_diagram;
// 9x9, two kos: Black can take at C8 (capturing B8); White can take at G3
// (capturing F3).
extern const std::vector<const char *> two_kos_diagram;
