// Automaton compiler: turns pattern strings read along the spiral into one
// automaton per database and prints it as runtime tables. Only the pattern
// generator uses it; the game carries its automata ready-made.
#pragma once

#include <cstdio>

#include "patterns/patterns.h"
#include "patterns/symmetry.h"

// Longest pattern string: every cell of the spiral but the last ring corner.
constexpr int DFA_MAX_STRING = 1680;

struct dfa_state {
  int att;      // head of the state's index list, 0 none
  int next[4];  // next state for empty, own, opponent, off board; 0 none
};

struct dfa_attrib {
  int val;   // pattern index
  int next;  // next entry of the list, 0 ends it
};

struct build_dfa {
  char name[80];
  dfa_state *states;
  int max_states;
  int last_state;
  dfa_attrib *indexes;
  int max_indexes;
  int last_index;
};

// Trace level of the module; 0 keeps it quiet.
extern int dfa_verbose;
// Number of module starts not yet ended.
extern int dfa_was_initialized;

// Starts the module: spiral tables, the ring of bins and the scratch automaton.
void dfa_module_init();
// Ends the module and frees its automata.
void dfa_module_end();

// Makes an empty automaton (250 states, 250 index entries) named name or "noname ".
void dfa_create(build_dfa *pdfa, const char *name);
// Frees the automaton's tables.
void dfa_destroy(build_dfa *pdfa);
// Clears both tables: only the start state remains, index entry 0 holds -1.
void dfa_reset_tables(build_dfa *pdfa);
// Grows (or shrinks to what is in use) both tables; exits with status 1 without memory.
void resize_dfa(build_dfa *pdfa, int max_states, int max_indexes);
// Copies the states and entries in use; to and from must differ.
void copy_dfa(build_dfa *to, const build_dfa *from);
// Adds one pattern string to the ring of bins; returns the growth ratio of the bin.
float dfa_add_string(build_dfa *pdfa, const char *string, int index, int transformation);
// result = the automaton accepting what left or right accepts, lists merged.
void dfa_product(build_dfa *result, const build_dfa *left, const build_dfa *right);
// Combines every bin into pdfa and shares identical index lists.
void dfa_merge_bins(build_dfa *pdfa);
// Merges index entries with the same pattern and the same continuation.
void dfa_merge_equal_indexes(build_dfa *pdfa);
// Renumbers states breadth-first from state 1 so every transition goes forward.
void dfa_shuffle(build_dfa *pdfa);
// Longest chain of pattern indices collected along any path (transitions forward).
int dfa_calculate_max_matched_patterns(const build_dfa *pdfa);
// Least (is_min) or largest forward distance of one input 0..3, or of all (-1).
int dfa_minmax_delta(const build_dfa *pdfa, int next_index, int is_min);
// Size of the runtime tables in KiB.
int dfa_memory_kib(const build_dfa *pdfa);
// Prints the runtime tables state_NAME, idx_NAME and dfa_NAME as C++ source.
void print_c_dfa(FILE *file, const char *name, const build_dfa *pdfa);
// Text dump of the automaton.
void dfa_dump(FILE *file, const build_dfa *pdfa);

// Writes the spiral string of a pattern whose points are given relative to (ci, cj);
// the box and edge words of the pattern are read, patn_count points from points.
void pattern_2_string(const pattern *pat, const pattern_point *points, char *out, int ci,
                      int cj);
// The string re-laid for transformation t; t < 1 copies it.
void dfa_relayout_string(char *out, const char *string, int t);

// Patterns with their variations (the same pattern under other symmetries), for the
// search of the variations that give the smallest automaton.
struct dfa_pattern {
  dfa_pattern *next;
  int num_variations;
  int current_variation;
  // Variation strings in mask coding: bit 1 empty, 2 own, 4 opponent, 8 off board.
  unsigned char *variation[8];
  int variation_length[8];
};

struct dfa_pattern_set {
  int num_patterns;
  dfa_pattern *patterns;
  dfa_pattern *last_pattern;
  int graph_nodes;  // size of the prefix graph last built
};

// Empties a set.
void dfa_pattern_set_init(dfa_pattern_set *set);
// Frees the set's patterns and variation strings.
void dfa_pattern_set_release(dfa_pattern_set *set);
// Adds string as a variation of pattern index: the last pattern's index adds a
// variation, a new index appends patterns up to it.
void dfa_patterns_add_pattern(dfa_pattern_set *set, const char *string, int index);
// Makes variation v the last pattern's current one.
void dfa_patterns_set_last_pattern_variation(dfa_pattern_set *set, int v);
// Makes the last pattern's shortest variation (the first on ties) its current one.
void dfa_patterns_select_shortest_variation(dfa_pattern_set *set);
// Builds the prefix graph of every pattern's current variation; returns its node count.
int dfa_patterns_build_graph(dfa_pattern_set *set);
// Random search for the variations with the smallest graph; returns a new array of
// the best variation per pattern (the caller frees it), leaves them current.
int *dfa_patterns_optimize_variations(dfa_pattern_set *set, int iterations);

// Spiral index of the cell i rows and j columns from the centre (|i|, |j| <= 20).
int dfa_spiral_index_of(int i, int j);

// Runs the string through the automaton as the runtime walk does over an input
// sequence (one input 0..3 per spiral cell); appends reached patterns to found.
int dfa_walk_inputs(const build_dfa *pdfa, const int *inputs, int input_count, int *found,
                    int max_found);
