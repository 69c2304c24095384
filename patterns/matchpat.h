// Pattern matchers: the plain scan with its window pre-filter, the automaton
// scan, the corner variation tree and the whole-board opening tables. Every
// matcher calls back once per match.
#pragma once

#include "patterns/patterns.h"

// Matches db over the board for colour code color (WHITE or BLACK: that colour,
// anchors on both colours; 6: each colour anchored on its own stones; 7: each
// colour anchored on the other's) and calls callback once per match. goal, when
// given, is a per-position map. Refits the database's edge boxes to the board size.
void match_patterns(pattern_callback *callback, int color, pattern_database *db, void *data,
                    char *goal);
// As match_patterns with an explicit anchor-in-goal flag: when set (and a goal is
// given) only anchors inside the goal are tried. The class rule reads the status
// of each stone's dragon record (dead, alive, critical or unknown).
void match_patterns_in_goal(pattern_callback *callback, int color, pattern_database *db,
                            void *data, char *goal, int anchor_in_goal);
// Walks the corner variation tree from each corner under each transformation and
// calls callback for every leaf that fires for color.
void match_corner_patterns(corner_callback *callback, int color, corner_tree *tree);
// Compares the whole position with every entry of table under each transformation;
// color is the colour to move; the board size must be odd.
void match_whole_board_patterns(whole_board_callback *callback, int color,
                                whole_board_pattern *table);
// Prepares the automaton scan at engine start (spiral order; the automaton board
// is refilled at the next scan).
void init_dfa_matching();
// Prints that this build has no pattern profiling.
void pattern_profiling_report();
