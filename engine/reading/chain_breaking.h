#pragma once
// Move generators that look at the strings next to a target string: captures
// of neighbours in atari, attacks on neighbours short of liberties, rescues of
// own strings they threaten, double ataris, superstring liberties. They only
// add to a candidate list; none tries a move. "Own" is the colour of str.

#include "engine/reading/reading_moves.h"

// The liberty of every adjacent string in atari ("break_chain", score 1).
void break_chain(int str, reading_move_list *list);
// Moves against adjacent strings with two liberties.
void break_chain2(int str, reading_move_list *list, int require_safe, int be_aggressive);
// break_chain2 with require_safe stackp > backfill_depth; the candidates it
// appended score -2.
void break_chain2_low_score(int str, reading_move_list *list, int be_aggressive);
// The efficient moves against the adjacent two-liberty string adj.
void break_chain2_efficient(int str, int adj, reading_move_list *list);
// break_chain2_efficient for every adjacent string with two liberties.
void break_chain2_efficient_all(int str, reading_move_list *list);
// Moves against adjacent strings with exactly three (four) liberties.
void break_chain3(int str, reading_move_list *list, int be_aggressive);
void break_chain4(int str, reading_move_list *list, int be_aggressive);
// Captures of strings in atari next to str2 (the reader's opponent) whose
// capturing stone would have at least min_libs liberties.
void defend_secondary_chain(int str2, reading_move_list *list, int min_libs);
// Points that would put two adjacent two-liberty strings in atari at once (and
// with also_three a two- and a three-liberty one).
void double_atari_chain2(int str, reading_move_list *list, int also_three);
// Moves against the proper neighbours of str's superstring with one or two
// liberties (neighbours with more than liberty_cap liberties left out).
void superstring_break_chain(int str, int liberty_cap, reading_move_list *list);
// Moves on the liberties of str's superstring that are not str's own.
void superstring_liberty_moves(int str, reading_move_list *list, int liberty_cap,
                               int use_backfill);
