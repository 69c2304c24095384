// Included by the automaton tables that the pattern compiler prints.
#pragma once

#include "patterns/patterns.h"
