/*
 * Holds two ko positions as rows for setup_diagram, the top board line first.
 */
#include "tests/support/ko_diagrams.h"

// White's B3 has its only liberty at C3. After Black captures there, the new stone's only liberty
// is B3.
const std::vector<const char *> simple_ko_diagram = {". . . . .",
                                                     ". X O . .",
                                                     "X O . O .",
                                                     ". X O . .",
                                                     ". . . . ."};

// The second ko has the colours swapped and shares no stones or liberties with the first.
const std::vector<const char *> two_kos_diagram = {". X O . . . . . .",
                                                   "X O . O . . . . .",
                                                   ". X O . . . . . .",
                                                   ". . . . . . . . .",
                                                   ". . . . . . . . .",
                                                   ". . . . . O X . .",
                                                   ". . . . O X . X .",
                                                   ". . . . . O X . .",
                                                   ". . . . . . . . ."};
