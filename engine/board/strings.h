#pragma once
// Strings of stones with their liberties and neighbouring strings, kept current
// through every move and trial move, and the queries every reader uses.
// A string is named by any of its stones; results name strings by their origin
// (the smallest position of the string). Include "engine/board/board.h".

#include <cstdint>

#include "engine/board/board.h"

// Liberties stored per string; the count itself may be larger.
constexpr int MAX_STORED_LIBS = 20;
// Adjacent opposing strings one string can list.
constexpr int MAX_ADJACENT_STRINGS = 160;
// Deepest reading: a try at this depth or deeper is refused.
constexpr int MAX_READING_DEPTH = 359;
// Records of the string table: every string a 19x19 position can hold (at most
// one per point) plus one new record per reading level.
constexpr int MAX_STRING_RECORDS = MAX_BOARD_SIZE * MAX_BOARD_SIZE + MAX_READING_DEPTH;
// Capacity of a full liberty list; callers pass it as maxlib for "no limit".
constexpr int MAX_LIBERTY_LIST = 241;

struct string_record {
  int color;
  int size;
  int origin;
  int liberties;
  int libs[MAX_STORED_LIBS];
  int neighbors;
  int adjacent[MAX_ADJACENT_STRINGS];
  int stamp;
};

extern string_record string_table[MAX_STRING_RECORDS];
extern int strings_used;
// string_table index of the stone at each point; stale at empty points.
extern int string_id[POINT_TABLE_SIZE];
// The stones of each string form one cycle through this table.
extern int next_in_string[POINT_TABLE_SIZE];
// Scratch marks: a query takes a fresh value by incrementing the stamp.
extern int liberty_stamps[POINT_TABLE_SIZE];
extern int liberty_stamp;
extern int string_stamp;
// Advances at every rebuild of the strings, so it names the game position.
extern int position_counter;
// Stones of each colour captured so far (a captured white string adds to white_captured).
extern int white_captured;
extern int black_captured;

// One answer of a liberty-after-move cache, valid while hash equals current_hash.
struct liberty_cache_entry {
  int maxlib;
  int result;
  hash_value hash;
};
extern liberty_cache_entry liberty_cache[POINT_TABLE_SIZE][2];
extern liberty_cache_entry exact_liberty_cache[POINT_TABLE_SIZE][2];

// Recomputes every string record from board; empties the undo logs and
// advances position_counter. On a new board size it also empties the liberty
// caches, whose hash keys do not tell sizes apart.
void rebuild_strings();

// Liberty count of the string at str.
int countlib(int str);
// Stone count of the string at str.
int countstones(int str);
// Origin of the string at str.
int string_origin(int str);
// Up to maxlib liberties of str into libs; returns the true count.
int string_liberties(int str, int maxlib, int *libs);
// Up to maxstones stones of str into stones, origin first; returns the size.
int string_stones(int str, int maxstones, int *stones);
// Origins of the opposing strings adjacent to str; returns their number.
int neighbor_strings(int str, int *adj);
// Same, only strings with at most maxlib liberties.
int neighbor_strings_max_libs(int str, int *adj, int maxlib);
// Same, only strings with exactly n liberties.
int neighbor_strings_with_libs(int str, int *adj, int n);
// Adjacent strings, then every further string (of the other colour, or of both
// colours when both_colors is set) touching a liberty of str; each once.
int extended_neighbor_strings(int str, int *adj, int both_colors);
// 1 when the strings at str1 and str2 are adjacent.
int are_neighbor_strings(int str1, int str2);
// 1 when str1 and str2 are stones of one string.
int in_same_string(int str1, int str2);
// 1 when a neighbour of pos is a stone of the string at str.
int is_neighbor_of_string(int pos, int str);
// 1 when pos is empty and touches the string at str.
int is_liberty_of_string(int pos, int str);
// 1 when an empty neighbour of pos touches the string at str (pos itself not tested).
int is_second_order_liberty(int pos, int str);
// Stones of str1 touching str2, counting stops at maxcount.
int count_stones_touching(int str1, int str2, int maxcount);
// 1 when the strings share a liberty; the first one found into *lib when lib is given.
int common_liberty(int str1, int str2, int *lib);
// Number of shared liberties; the first maxlib of them into libs.
int common_liberties(int str1, int str2, int maxlib, int *libs);
// Number of shared liberties.
int count_common_liberties(int str1, int str2);
// 1 when a stone of color at the empty point pos would capture something.
int captures_anything(int pos, int color);
// 1 when color at pos is enclosed by the opponent and the edge and captures
// exactly one stone, whose point goes to *captured when given.
int is_ko_capture(int pos, int color, int *captured);
// 1 when a ko capture is possible at the empty point pos, or of the stone at pos.
int point_in_ko(int pos);
// 1 when a stone of color at the empty point pos would have no liberty and capture nothing.
int move_is_suicide(int pos, int color);
// move_is_suicide for callers that have checked pos themselves (the trial moves).
inline bool suicide_at_checked_point(int pos, int color) {
  for (int k = 0; k < 4; k++) {
    const int n = pos + delta[k];
    const int c = board[n];
    if (c == EMPTY)
      return false;
    if (c == color && string_table[string_id[n]].liberties > 1)
      return false;
    if (c == OTHER_COLOR(color) && string_table[string_id[n]].liberties == 1)
      return false;
  }
  return true;
}
// 1 when a stone of color at the empty point pos would be left with at most one
// liberty, captures counted; 0 for a point off the board.
int move_is_self_atari(int pos, int color);
// Liberties of the string a stone of color at the empty point pos would join,
// captured stones counted (their points are listed in libs although they still
// hold stones). Exact below maxlib, else at least maxlib. libs may be null.
int liberties_after_move(int pos, int color, int maxlib, int *libs);
// The same ignoring captures: empty neighbours of pos and liberties of the
// joined strings, pos excluded. Every listed point is empty.
int exact_liberties_after_move(int pos, int color, int maxlib, int *libs);
// Fast count behind the two caches; -1 when it cannot decide.
int quick_liberties_after_move(int pos, int color, int ignore_captures);
// Invalidate every entry of the two caches.
void clear_liberty_cache();
void clear_exact_liberty_cache();
// Adds the neighbour census of move for color to eight caller-zeroed counters.
void move_neighbor_census(int move, int color, int str, int *number_edges,
                          int *number_same_string, int *number_own, int *number_opponent,
                          int *captured_stones, int *threatened_stones, int *saved_stones,
                          int *number_open);
// Writes value into map at every stone of the string at str.
void mark_string_stones(int str, char *map, char value);
// The same, for the persistent reading caches.
void mark_string_for_cache(int str, char *map, char value);
// Stones of the colours in mask (1 white, 2 black, 3 both) at the game position.
int stones_on_board(int color_mask);
