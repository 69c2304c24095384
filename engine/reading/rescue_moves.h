#pragma once
// Shape-specific move generators of capture reading (rescues, snapbacks, edge
// techniques, caps) and the quick defence test. They add to a candidate list
// and try nothing. "Own" is the colour of str, "other" the opposite one.

#include "engine/reading/reading_moves.h"

// 1 with *move set when a move surely saves the string str of num_libs
// liberties libs (enough liberties at once, or a capture that gives them).
int fast_defense(int str, int num_libs, const int *libs, int *move);
// Empty neighbours of the liberty lib that keep the attacker short there.
void special_rescue(int str, int lib, reading_move_list *list);
// Bamboo-joint extensions between two liberties.
void bamboo_rescue(int str, int num_libs, const int *libs, reading_move_list *list);
// Moves against an attacker string that shares two liberties with str.
void special_rescue5(int str, const int *libs, reading_move_list *list);
// The backfill that sets up a snapback for the single stone str in atari.
void set_up_snapback(int str, int lib, reading_move_list *list);
// Clamps against a three-liberty attacker string on the edge (score 10).
void edge_clamp(int str, reading_move_list *list);
// The attacker's blocks along the edge below the liberty lib.
void edge_block(int str, int lib, reading_move_list *list);
// Second-line edge moves at the edge liberties among libs; for the string's
// owner a crawl that ends at the board's end is taken out of the untried list.
void propose_edge(int str, const int *libs, int num_libs, reading_move_list *list, int mover);
// The backfill that closes the edge beside the liberty lib.
void edge_closing_backfill(int str, int lib, reading_move_list *list);
// The cap points between diagonal liberties of str (score 10).
void find_cap(int str, reading_move_list *list);
