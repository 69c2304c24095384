#pragma once
// The databases of the worm analysis, compiled from patterns/src/.

#include "patterns/patterns.h"

// Attacks on strings that capture reading alone misses ('X' the target).
extern pattern_database attpat;
// Defences of attackable strings ('O' the string defended).
extern pattern_database defpat;
