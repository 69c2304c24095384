#pragma once
// The reading stack: trial moves with exact undo, the simple-ko rule, the
// ko-master states of ko fights in reading, and the legality test.
// Include "engine/board/board.h".

#include <cstdint>

#include "engine/board/board.h"

struct sgf_tree;

// Entries of the reading stack; tries stop at MAX_READING_DEPTH levels.
constexpr int READING_STACK_SIZE = 361;

// Ko-master states of a reading: EMPTY, WHITE, BLACK and GRAY (never entered)
// are the colours' values; these follow them.
enum komaster_state { GRAY_WHITE = 4, GRAY_BLACK = 5, WEAK_KO = 6, NUM_KOMASTER_STATES = 7 };

// Counters of the reading; nodes grows with every successful try.
struct reading_statistics {
  int nodes;
  int read_results_entered;
  int read_result_hits;
  int trusted_read_result_hits;
};

extern int stack_moves[READING_STACK_SIZE];
extern int stack_colors[READING_STACK_SIZE];
extern hash_value stack_hashes[READING_STACK_SIZE];
// Ko-master state of the reading and the point bound to it; EMPTY and 0 at the game level.
extern int komaster;
extern int kom_pos;
extern int try_counter;
// 1 at the point of every try, successful or not; readers clear it.
extern char tried_point_marks[POINT_TABLE_SIZE];
// Variation number of the traces; counts tries while non-zero.
extern int variation_counter;
// Receives every trial move when not null (never set in this program).
extern sgf_tree *sgf_dumptree;
extern reading_statistics reading_stats;

// Plays color at pos on the reading stack under the simple-ko rule: 1 and
// stackp + 1 when played, 0 and nothing changed (but tried_point_marks) when
// refused. message and str only label the move in a trace.
int trymove(int pos, int color, const char *message, int str);
// The same ignoring the simple-ko rule.
int tryko(int pos, int color, const char *message);
// A try under the ko-master rules; *is_conditional_ko gets 1 when the move was
// played only as a conditional ko capture (consider_conditional_ko set).
int try_move_with_komaster(int pos, int color, const char *message, int str,
                           int *is_conditional_ko, int consider_conditional_ko);
// Takes back the newest trial move exactly.
void pop_move();
// 1 when color may play at pos now (a pass always may): not occupied, not a
// forbidden ko retake, not suicide, not beyond the reading depth.
int is_legal(int pos, int color);
// 1 when pos is the ko point and color may not retake there now.
int is_ko_retake(int pos, int color);
// The move and colour tried at level k, 0 <= k < stackp.
void stack_move_at(int k, int *move, int *color);
// 1 when pos was tried at level k or deeper.
int stack_contains_move(int pos, int k);
// The ko-master state of the reading.
int current_komaster();
// The point bound to the ko-master state, 0 for none.
int current_kom_pos();
// Sets try_counter to 0.
void reset_try_counter();
// Successful tries since try_counter was last reset.
int try_counter_value();
// Writes the moves of the reading stack to standard error.
void print_move_stack();
// print_move_stack with the variation and a newline; flushes standard error.
void dump_move_stack();
