// Plays and takes back trial moves during reading. Each accepted try opens an undo frame, saves
// the hash, clears the ko point and places the stone; pop_move reverses these steps, so tries and
// pops must pair up, newest first. The ko-master layer sits on top: it decides which ko captures a
// reading may make and logs its state in the same undo frames, so a pop also brings back the ko
// state that the move replaced.
#define ENGINE_MODULE_PATH "engine/board"

#include "engine/board/trymove.h"

#include <cstdio>

#include "engine/board/placement.h"
#include "engine/board/printutils.h"
#include "engine/board/sgf_trace.h"
#include "engine/board/hash.h"
#include "engine/board/undolog.h"

int stack_moves[READING_STACK_SIZE];
int stack_colors[READING_STACK_SIZE];
hash_value stack_hashes[READING_STACK_SIZE];
int komaster = EMPTY;
int kom_pos = 0;
int try_counter = 0;
char tried_point_marks[POINT_TABLE_SIZE];
int variation_counter = 0;
sgf_tree *sgf_dumptree = nullptr;
reading_statistics reading_stats;

namespace {
void report_truncated_search() {
  std::fprintf(stderr, "quorvel: Truncating search. This is beyond my reading ability!\n");
  std::fflush(stderr);
}

// is_ko_retake for an empty point on the board.
inline bool forbidden_retake(int pos, int color) {
  // The neighbours of a ko point are stones of the side that just took the ko, or the edge. One
  // horizontal neighbour therefore tells whose retake is barred, and both are tested because one
  // can lie off the board.
  const int other = OTHER_COLOR(color);
  return pos == ko_point && (board[WEST(pos)] == other || board[EAST(pos)] == other);
}

int try_move_core(int pos, int color, int ignore_ko) {
  engine_assert(ON_BOARD1(pos), pos);
  engine_assert(color == BLACK || color == WHITE, pos);
  tried_point_marks[pos] = 1;
  if (board[pos] != EMPTY)
    return 0;
  if (!ignore_ko && forbidden_retake(pos, color))
    return 0;
  // This test reads only the neighbours, so it must follow the check that pos is empty.
  if (suicide_at_checked_point(pos, color))
    return 0;
  if (stackp >= MAX_READING_DEPTH) {
    report_truncated_search();
    return 0;
  }

  try_counter++;
  stack_moves[stackp] = pos;
  stack_colors[stackp] = color;
  // The room for the frame's own entry and the placement's, checked at once.
  // ko_point and the capture counts are logged only where they change (here
  // and in the placement), which restores them just as well.
  open_undo_frame(1 + PLACEMENT_UNDO_CHANGES, 1);
  // The hash is saved before the ko point is inverted out of it, because pop_move restores it from
  // this slot and not from the undo log.
  stack_hashes[stackp] = current_hash;
  // A ko ban lasts for one move, so any accepted try lifts it; the placement may then set a new
  // one.
  if (ko_point != 0) {
    log_int_change(&ko_point);
    hash_invert_ko(&current_hash, ko_point);
    ko_point = 0;
  }
  stackp++;
  place_stone(pos, color);
  return 1;
}

void count_try() {
  if (variation_counter)
    variation_counter++;
  reading_stats.nodes++;
}

// Logs both values in the newest open frame. Called before a try, the change outlives that try's
// pop; called after it, the change is undone with the move.
void set_komaster(int state, int pos) {
  reserve_undo_log_room(2, 0);
  set_logged_int(&komaster, state);
  set_logged_int(&kom_pos, pos);
}

// Offsets 19 and 21 are one row of 20 entries, less or plus one column.
bool is_diagonal_of(int pos, int center) {
  return pos == center + 19 || pos == center - 21 || pos == center - 19 || pos == center + 21;
}

// The ko fight at kom_pos is over for the opponent color when the point is
// filled or color could neither take a ko there nor even play there.
bool ko_fight_over(int color) {
  if (board[kom_pos] != EMPTY)
    return true;
  return !is_ko_capture(kom_pos, color, nullptr) && move_is_suicide(kom_pos, color);
}
}  // namespace

int trymove(int pos, int color, const char *message, int str) {
  if (!try_move_core(pos, color, 0))
    return 0;
  if (sgf_dumptree)
    trace_trymove(pos, color, message, str);
  count_try();
  return 1;
}

int tryko(int pos, int color, const char *message) {
  if (!try_move_core(pos, color, 1))
    return 0;
  if (sgf_dumptree)
    trace_tryko(pos, color, message);
  count_try();
  return 1;
}

void pop_move() {
  stackp--;
  restore_undo_frame();
  current_hash = stack_hashes[stackp];
  if (sgf_dumptree)
    trace_pop_move();
}

int try_move_with_komaster(int pos, int color, const char *message, int str,
                           int *is_conditional_ko, int consider_conditional_ko) {
  const int other = OTHER_COLOR(color);
  // Read now because a successful trymove clears ko_point.
  const int entry_ko_point = ko_point;

  // Release a finished ko fight; this belongs to the caller's level.
  if (komaster == WHITE || komaster == GRAY_WHITE) {
    if (ko_fight_over(BLACK))
      set_komaster(EMPTY, 0);
  } else if (komaster == BLACK || komaster == GRAY_BLACK) {
    if (ko_fight_over(WHITE))
      set_komaster(EMPTY, 0);
  }

  *is_conditional_ko = 0;
  int kpos = 0;
  const bool ko_move = is_ko_capture(pos, color, &kpos);
  if (!ko_move) {
    if (komaster == WEAK_KO)
      set_komaster(EMPTY, 0);
  } else {
    if (komaster == other && pos == kom_pos)
      return 0;
    if (komaster == GRAY_WHITE || komaster == GRAY_BLACK)
      return 0;
    // The ko master may take a further ko only when the captured stone lies diagonally from
    // kom_pos, as in a staircase of kos.
    if (komaster == color && !is_diagonal_of(kpos, kom_pos))
      return 0;
    if (komaster == WEAK_KO && pos != ko_point && !is_diagonal_of(kpos, kom_pos))
      return 0;
  }

  // tryko lifts only the ko ban, so it succeeds here just when that ban was the sole obstacle.
  if (!trymove(pos, color, message, str)) {
    if (!consider_conditional_ko)
      return 0;
    if (!tryko(pos, color, message))
      return 0;
    *is_conditional_ko = 1;
    if (komaster == EMPTY || komaster == WEAK_KO) {
      set_komaster(color, kpos);
      return 1;
    }
  }

  if (!ko_move)
    return 1;
  // When the master's opponent takes a ko elsewhere, the state turns gray in the master's colour,
  // and neither side may then take a ko until it is released.
  if (komaster == other)
    set_komaster(color == WHITE ? GRAY_BLACK : GRAY_WHITE, kom_pos);
  else if (komaster == color)
    set_komaster(color, kpos);
  else if (entry_ko_point != 0)
    set_komaster(WEAK_KO, entry_ko_point);
  return 1;
}

int is_ko_retake(int pos, int color) {
  engine_assert(ON_BOARD1(pos), pos);
  engine_assert(board[pos] == EMPTY, pos);
  return forbidden_retake(pos, color);
}

int is_legal(int pos, int color) {
  if (pos == PASS_MOVE)
    return 1;
  engine_assert(ON_BOARD1(pos), pos);
  if (board[pos] != EMPTY)
    return 0;
  if (forbidden_retake(pos, color))
    return 0;
  if (stackp >= MAX_READING_DEPTH) {
    report_truncated_search();
    return 0;
  }
  return !suicide_at_checked_point(pos, color);
}

void stack_move_at(int k, int *move, int *color) {
  engine_assert(k >= 0, 0);
  engine_assert(k < stackp, 0);
  *move = stack_moves[k];
  *color = stack_colors[k];
}

int stack_contains_move(int pos, int k) {
  // A negative k searches the whole stack.
  for (int level = k < 0 ? 0 : k; level < stackp; level++)
    if (stack_moves[level] == pos)
      return 1;
  return 0;
}

int current_komaster() {
  return komaster;
}

int current_kom_pos() {
  return kom_pos;
}

void reset_try_counter() {
  try_counter = 0;
}

int try_counter_value() {
  return try_counter;
}

void print_move_stack() {
  for (int k = 0; k < stackp; k++)
    engine_printf("%o%s:%1m ", stack_colors[k] == BLACK ? "B" : "W", stack_moves[k]);
}

void dump_move_stack() {
  print_move_stack();
  // The counter has already moved past the newest try: started at 1, it is 2 after one try and
  // prints 1.
  if (variation_counter)
    engine_printf("%o (variation %d)", variation_counter - 1);
  engine_printf("%o\n");
  std::fflush(stderr);
}
