#pragma once
// Superstrings: a string with the strings of its colour it is practically
// connected to (through points the opponent cannot use, diagonal links with
// both cutting points empty, bamboo joints, and for the cautious search
// through lost opponent strings). The outputs are filled in order of growth.

// Largest outputs a search can give.
constexpr int MAX_SUPERSTRING_STONES = 361;
constexpr int MAX_SUPERSTRING_LIBS = 20;
constexpr int MAX_SUPERSTRING_NEIGHBORS = 200;

// One search. Any output pair may be null (not collected); the counts start at
// 0. proper leaves str's own stones, liberties and neighbours out of the
// outputs. type 0 joins across self-atari points of the opponent, type 1 also
// across lost opponent strings but not across ko captures, type 2 (neighbours
// only) across points where the opponent would have fewer than 2 liberties.
// Strings with more than liberty_cap liberties (when positive) do not grow the
// search; at most maxlibs liberties are listed, after which the search stops.
void superstring_search(int str, int *num_stones, int *stones, int *num_libs, int *libs,
                        int maxlibs, int *num_adj, int *adj, int liberty_cap, int proper,
                        int type);

// The stones of the superstring of str (type 0, and the cautious type 1).
void superstring_stones(int str, int *num_stones, int *stones);
void superstring_stones_cautious(int str, int *num_stones, int *stones);
// Stones and up to 20 liberties.
void superstring_stones_and_libs(int str, int *num_stones, int *stones, int *num_libs, int *libs,
                                 int liberty_cap);
// Up to 20 liberties; the proper variant leaves out str's own liberties.
void superstring_libs(int str, int *num_libs, int *libs, int liberty_cap);
void superstring_proper_libs(int str, int *num_libs, int *libs, int liberty_cap);
// Origins of the opponent strings next to the superstring; the proper variant
// leaves out str's own neighbours.
void superstring_neighbors(int str, int *num_adj, int *adj, int liberty_cap);
void superstring_proper_neighbors(int str, int *num_adj, int *adj, int liberty_cap);
