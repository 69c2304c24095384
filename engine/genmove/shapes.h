#pragma once
// Shape and joseki callbacks: matches of the move-pattern databases turned
// into move reasons and value limits. 'O' in a pattern is the colour to move.

#include "patterns/patterns.h"

// Class bits the shape callbacks act on.
constexpr unsigned CLASS_OWN_ALIVE = 0x1;
constexpr unsigned CLASS_SACRIFICE = 0x10;
constexpr unsigned CLASS_OPP_CAN_PLAY = 0x20;
constexpr unsigned CLASS_CONNECT = 0x80;
constexpr unsigned CLASS_WEAK_CONNECT = 0x100;
constexpr unsigned CLASS_CUT = 0x200;
constexpr unsigned CLASS_BLOCK = 0x800;
constexpr unsigned CLASS_TERRITORY = 0x1000;
constexpr unsigned CLASS_MOYO = 0x2000;
constexpr unsigned CLASS_STRATEGIC_ATTACK = 0x4000;
constexpr unsigned CLASS_STRATEGIC_DEFENSE = 0x8000;
constexpr unsigned CLASS_INVASION = 0x10000;
constexpr unsigned CLASS_JOSEKI = 0x20000;
constexpr unsigned CLASS_JOSEKI_LESS_URGENT = 0x40000;
constexpr unsigned CLASS_JOSEKI_MINOR = 0x80000;
constexpr unsigned CLASS_JOSEKI_URGENT = 0x100000;
constexpr unsigned CLASS_JOSEKI_TRICK = 0x200000;
constexpr unsigned CLASS_THREAT = 0x400000;
constexpr unsigned CLASS_FUSEKI = 0x800000;
constexpr unsigned CLASS_JOSEKI_ANTISUJI = 0x1000000;

// Dragons and strings collected per match.
constexpr int MAX_SHAPE_TARGETS = 5;

// Switches that never change in this program: the corner tree is matched,
// and only matches that can have an effect are worked on.
extern int corner_patterns_enabled;
extern int pattern_match_all;

// The databases match_shapes and match_endgame_shapes run; the generated
// ones unless a test points them elsewhere.
extern pattern_database *shape_database;
extern corner_tree *joseki_tree;
extern pattern_database *opening_shape_database;
extern pattern_database *endgame_database;

// Matches the main shapes, the corner tree and the opening shapes for color.
void match_shapes(int color);
// Matches the endgame shapes for color.
void match_endgame_shapes(int color);
// Checks one match (safety, constraint, helper) and records what its class and values say.
void shape_pattern_callback(int anchor, int color, pattern *pattern, int transformation,
                            void *data);
// Records what a corner-tree leaf's class and values say; no safety test.
void joseki_pattern_callback(int move, int color, corner_tree_pattern *pattern,
                             int transformation, int *stones, int stone_count);
// The joseki classes and the value list of one match at move.
void apply_shape_values(const pattern_value_entry *value_list, unsigned class_bits, int move,
                        const int *own_dragons, int own_count, const int *other_dragons,
                        int other_count);
