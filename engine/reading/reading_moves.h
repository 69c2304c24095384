#pragma once
// Candidate move lists of the capture readers, their adding rule and the
// scoring that orders candidates before they are tried.

#include "engine/reading/reading_results.h"

constexpr int MAX_READING_MOVES = 50;

// The candidates of one reading node; lives in the reader's frame.
struct reading_move_list {
  int moves[MAX_READING_MOVES];
  int scores[MAX_READING_MOVES];
  const char *tags[MAX_READING_MOVES];
  int count;        // candidates in the list
  int tried_count;  // the first tried_count candidates have been tried
};

// Starts list empty.
void clear_reading_moves(reading_move_list *list);
// Adds move with score and tag: a listed point keeps its place and tag and gets
// the score added; a new empty point is appended while the list has room;
// points that are not empty, and a 51st candidate, are dropped.
void add_reading_move(reading_move_list *list, int move, int score, const char *tag);
// Takes move out of the untried part of list (the last candidate fills its
// place); nothing when it is not there.
void remove_untried_reading_move(reading_move_list *list, int move);

// Scores and sorts the untried candidates of list for the player color reading
// the string at str (nothing when fewer than two are untried); the candidate
// equal to hint_move gets 50 more. name is the reader's name for traces.
void order_reading_moves(int str, reading_move_list *list, int color, const char *name,
                         int hint_move);

// The move-ordering tables (variables: load_move_ordering_params replaces them).
extern int defend_lib_score[6];
extern int defend_not_adjacent_lib_score[5];
extern int defend_capture_score[6];
extern int defend_atari_score[6];
extern int defend_save_score[6];
extern int defend_open_score[5];
extern int attack_own_lib_score[5];
extern int attack_string_lib_score[6];
extern int attack_capture_score[6];
extern int attack_save_score[6];
extern int attack_open_score[5];
extern int defend_not_edge_score;
extern int attack_not_edge_score;
extern int attack_ko_score;
extern int cannot_defend_penalty;
extern int safe_atari_score;

// Number of ints load_move_ordering_params reads.
constexpr int MOVE_ORDERING_PARAM_COUNT = 67;
// Copies params[0..66] into the tables in the order they are declared above;
// prints the new tables when verbose is set.
void load_move_ordering_params(const int params[MOVE_ORDERING_PARAM_COUNT]);

// The liberty of the string at str, which is in atari.
int atari_liberty(int str);

// 1 when pos is one of the first n entries of array (0 for n <= 0).
int move_in_list(int pos, int n, const int *array);
// 1 when, after color plays move, a stone of the other colour at other_move
// would be a self-atari; 0 also when move cannot be played. Board unchanged.
int trial_makes_self_atari(int color, int move, int other_move);
