#pragma once
// Connection reading: can two strings of one colour be joined, or kept apart,
// by trial moves on the reading stack. Results are result codes from the side
// that reads (connecting or disconnecting); every trial move is taken back, so
// the board, current_hash and stackp are as they were on return.
// Include "engine/board/board.h".

#include "engine/board/board.h"
#include "engine/reading/reading_results.h"

// Nodes of the current public call (reset by connect_strings, disconnect and
// the break-in entries), compared with connection_node_limit.
extern int connection_nodes;
// The same count, never reset by the searches.
extern int connection_nodes_total;
// Non-zero selects the distance-map search, zero the older fixed-depth form.
// Starts at 1 and nothing in the engine changes it.
extern int use_distance_connection_search;

// Result with which the strings at str1 and str2 can be connected (0 when they
// cannot; 0 when either point is empty) and the connecting move through move
// (may be null; 0 when none is needed).
int connect_strings(int str1, int str2, int *move);
// Result with which the strings at str1 and str2 can be kept apart (WIN when
// either point is empty) and the cutting move through move (may be null).
int disconnect(int str1, int str2, int *move);

// The distance-map searches with the connecting, respectively the cutting side
// to move; has_passed is 1 right after a pass of the cutting side. Node and
// depth limits give 0 (connect) and WIN (disconnect).
int recursive_connect2(int str1, int str2, int *move, int has_passed);
int recursive_disconnect2(int str1, int str2, int *move, int has_passed);

// connection_nodes_total set to 0; and its value.
void clear_connection_nodes_total();
int get_connection_nodes_total();

// The older search form (selected by use_distance_connection_search 0).
// Lists are int arrays with the count in element 0 and the moves after it.
constexpr int CONNECTION_LIST_SIZE = MAX_BOARD_SIZE * MAX_BOARD_SIZE + 1;

// WIN when the strings connect without search (shared liberty, a capturable
// cutting string that is no snapback), with the move; else 0.
int quiescence_connect(int str1, int str2, int *move);
// Moves that may connect the strings within three moves into list; 1 when
// they share a liberty. near_only keeps only moves near either string.
int moves_connect_in_three(int list[], int str1, int str2, int near_only);
// The older fixed-depth connection search.
int recursive_connect(int str1, int str2, int *move);
// Three-string form of the older search, which the engine never calls: WIN
// with the cutting move when the other colour can keep str1 from reaching str3
// through str2.
int non_transitivity(int str1, int str2, int str3, int *move);
// WIN with the move when str1 can join str2 and, through it, str3.
int recursive_transitivity(int str1, int str2, int str3, int *move);
// WIN and the move for a string in atari, its liberty for a two-liberty
// string caught in a simple ladder; else 0. Never traces.
int capture_status_quietly(int str, int *move);
// WIN when capturing the single stone in atari at str leaves the capturing
// stone with at most one liberty; else 0.
int snapback_capture_check(int str);
// Adds the atari escapes of a string in atari to list (its liberty and the
// liberties of neighbours in atari): WIN; else 0.
int add_atari_escape_moves(int list[], int str);
// Appends value unless listed: 1 when appended.
int add_unique_to_list(int list[], int value);
// Removes, in order, the entries of list that other lacks.
void keep_common_entries(int list[], const int other[]);
// Sorts the moves of list for colour by their neighbourhood, best first.
void sort_connection_moves(int list[], int str1, int str2, int colour, const char *name);
