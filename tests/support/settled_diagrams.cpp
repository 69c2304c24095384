/*
 * Defines one small board as five identical text rows, one string per row.
 */
#include "tests/support/settled_diagrams.h"

const std::vector<const char *> finished_5x5_diagram = {
    ". O X . .",
    ". O X . .",
    ". O X . .",
    ". O X . .",
    ". O X . .",
};
