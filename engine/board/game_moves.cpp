// Keeps the game as a start position plus a list of moves, from which earlier positions are
// regained by replaying. play_game_move records a move and plays it through play_move_unrecorded,
// which replay_history also uses, so undoing and folding follow the same capture and ko handling.
// Setup changes and folding make the board the new start. Strings and the hash are derived from
// the board and ko point, and are brought back in step after each change.
#define ENGINE_MODULE_PATH "engine/board"

#include "engine/board/game_moves.h"

#include <cstring>

#include "engine/board/placement.h"
#include "engine/board/trymove.h"
#include "engine/board/hash.h"
#include "engine/board/undolog.h"

float komi = 0.0f;
int move_number = 0;
int history_color[MAX_HISTORY_MOVES];
int history_pos[MAX_HISTORY_MOVES];
int history_length = 0;
unsigned char history_start_board[BOARDSIZE];
int history_start_ko_point = 0;
int history_start_white_captured = 0;
int history_start_black_captured = 0;

namespace {
// Puts cells, the ko point and the capture counts on the board, with the hash
// and the strings to match.
void put_position(const unsigned char *cells, int ko, int white, int black) {
  // The cells and ko point must be in place first, since the hash is computed from them.
  std::memcpy(board, cells, BOARDSIZE);
  ko_point = ko;
  white_captured = white;
  black_captured = black;
  hash_recalc(&current_hash, board, ko_point);
  rebuild_strings();
}

// Makes room in a full history by moving the start position forward past the oldest moves.
// move_number stays as it is, but the folded moves can no longer be undone.
void fold_oldest_history_moves() {
  // The replay below overwrites the live position, so it is saved here; hash and strings are
  // recomputed instead.
  unsigned char saved_board[BOARDSIZE];
  std::memcpy(saved_board, board, sizeof saved_board);
  const int saved_ko_point = ko_point;
  const int saved_white_captured = white_captured;
  const int saved_black_captured = black_captured;

  replay_history(HISTORY_FOLD_MOVES);
  restart_move_history();
  const int kept = MAX_HISTORY_MOVES - HISTORY_FOLD_MOVES;
  // restart_move_history emptied the count only; the entries are still there.
  std::memmove(history_color, history_color + HISTORY_FOLD_MOVES, kept * sizeof(int));
  std::memmove(history_pos, history_pos + HISTORY_FOLD_MOVES, kept * sizeof(int));
  history_length = kept;

  put_position(saved_board, saved_ko_point, saved_white_captured, saved_black_captured);
}
}  // namespace

// Plays a move or pass without touching the history or move_number. With rebuild 0 the caller must
// rebuild the strings after its last move.
void play_move_unrecorded(int pos, int color, int rebuild) {
  // An old ko ends with any move, a pass included. Its hash part is taken out while ko_point still
  // names the point.
  if (ko_point != 0) {
    hash_invert_ko(&current_hash, ko_point);
    ko_point = 0;
  }
  if (pos != PASS_MOVE) {
    engine_assert(ON_BOARD1(pos), pos);
    engine_assert(board[pos] == EMPTY, pos);
    // Game moves are never taken back through the logs: nothing is logged.
    if (!move_is_suicide(pos, color)) {
      place_stone_unlogged(pos, color);
    } else {
      // The stone never stands: the own strings it joins die with it.
      for (int k = 0; k < 4; k++) {
        // The cell is read afresh for each neighbour, so a string touching pos twice is not
        // removed again once its stones are gone.
        const int n = pos + delta[k];
        if (board[n] == color)
          remove_captured_string_unlogged(string_id[n]);
      }
      // The played stone was never on the board, so it is added separately to its own colour's
      // losses.
      if (color == WHITE)
        white_captured++;
      else
        black_captured++;
    }
  }
  if (rebuild || strings_used >= MAX_STRING_RECORDS)
    rebuild_strings();
  else
    clear_undo_logs();
}

void play_game_move(int pos, int color) {
  engine_assert(stackp == 0, pos);
  engine_assert(color == WHITE || color == BLACK, pos);
  engine_assert(pos == PASS_MOVE || ON_BOARD1(pos), pos);
  engine_assert(pos == PASS_MOVE || board[pos] == EMPTY, pos);
  engine_assert(komaster == EMPTY && kom_pos == NO_MOVE, pos);
  // Folding comes before the new entry is written, which keeps the index inside the arrays and the
  // board in step with the recorded moves.
  if (history_length == MAX_HISTORY_MOVES)
    fold_oldest_history_moves();
  history_color[history_length] = color;
  history_pos[history_length] = pos;
  history_length++;
  play_move_unrecorded(pos, color, 1);
  move_number++;
}

// Leaves the position after the first n recorded moves, with n from 0 to history_length. It
// changes neither history_length nor move_number; the callers adjust those.
void replay_history(int n) {
  put_position(history_start_board, history_start_ko_point, history_start_white_captured,
               history_start_black_captured);
  for (int k = 0; k < n; k++)
    play_move_unrecorded(history_pos[k], history_color[k], 0);
  rebuild_strings();
}

// With 10 recorded moves, n = 3 replays the first 7 and cuts the length to 7. An n out of range
// returns 0 and changes nothing.
int undo_moves(int n) {
  engine_assert(stackp == 0, 0);
  if (n < 0 || n > history_length)
    return 0;
  replay_history(history_length - n);
  history_length -= n;
  move_number -= n;
  return 1;
}

// Undo cannot go back beyond this point. The old entries stay in the arrays, which folding relies
// on, and move_number is kept.
void restart_move_history() {
  std::memcpy(history_start_board, board, BOARDSIZE);
  history_start_ko_point = ko_point;
  history_start_white_captured = white_captured;
  history_start_black_captured = black_captured;
  history_length = 0;
}

void setup_add_stone(int pos, int color) {
  engine_assert(stackp == 0, pos);
  engine_assert(ON_BOARD1(pos), pos);
  engine_assert(board[pos] == EMPTY, pos);
  board[pos] = static_cast<unsigned char>(color);
  hash_invert_stone(&current_hash, pos, color);
  restart_move_history();
  rebuild_strings();
}

void setup_remove_stone(int pos) {
  engine_assert(stackp == 0, pos);
  engine_assert(ON_BOARD1(pos), pos);
  engine_assert(IS_STONE(board[pos]), pos);
  // The colour is read from the cell, so the hash must be updated before the cell is emptied.
  hash_invert_stone(&current_hash, pos, board[pos]);
  board[pos] = EMPTY;
  restart_move_history();
  rebuild_strings();
}

// board_size must be set beforehand; komi is left alone.
void reset_board() {
  engine_assert(board_size > 0 && board_size <= 19, 0);
  clear_board_cells();
  std::memcpy(history_start_board, board, BOARDSIZE);
  ko_point = 0;
  white_captured = 0;
  black_captured = 0;
  komaster = EMPTY;
  kom_pos = 0;
  history_start_ko_point = 0;
  history_start_white_captured = 0;
  history_start_black_captured = 0;
  history_length = 0;
  move_number = 0;
  hash_recalc(&current_hash, board, 0);
  rebuild_strings();
}

// Only the entries in use are copied from the history. Hash and strings are left out because
// restore_board_state recomputes them.
void store_board_state(board_state_record *state) {
  engine_assert(stackp == 0, 0);
  state->board_size = board_size;
  std::memcpy(state->board, board, BOARDSIZE);
  state->ko_point = ko_point;
  state->black_captured = black_captured;
  state->white_captured = white_captured;
  std::memcpy(state->history_start_board, history_start_board, BOARDSIZE);
  state->history_start_ko_point = history_start_ko_point;
  state->history_start_white_captured = history_start_white_captured;
  state->history_start_black_captured = history_start_black_captured;
  std::memcpy(state->history_color, history_color, history_length * sizeof(int));
  std::memcpy(state->history_pos, history_pos, history_length * sizeof(int));
  state->history_length = history_length;
  state->komi = komi;
  state->move_number = move_number;
}

void restore_board_state(const board_state_record *state) {
  engine_assert(stackp == 0, 0);
  board_size = state->board_size;
  std::memcpy(board, state->board, BOARDSIZE);
  ko_point = state->ko_point;
  black_captured = state->black_captured;
  white_captured = state->white_captured;
  std::memcpy(history_start_board, state->history_start_board, BOARDSIZE);
  history_start_ko_point = state->history_start_ko_point;
  history_start_white_captured = state->history_start_white_captured;
  history_start_black_captured = state->history_start_black_captured;
  // The length comes first because the two copies below take their size from it.
  history_length = state->history_length;
  std::memcpy(history_color, state->history_color, history_length * sizeof(int));
  std::memcpy(history_pos, state->history_pos, history_length * sizeof(int));
  komi = state->komi;
  move_number = state->move_number;
  hash_recalc(&current_hash, board, ko_point);
  rebuild_strings();
}

// 0 can mean a pass or an empty history; history_last_color tells them apart, being 0 only when
// nothing is recorded.
int history_last_move() {
  return history_length > 0 ? history_pos[history_length - 1] : 0;
}

int history_last_color() {
  return history_length > 0 ? history_color[history_length - 1] : 0;
}

// Searches backwards, skipping color's own moves, so consecutive moves by one side do no harm. A
// pass by the opponent also gives 0.
int history_last_opponent_move(int color) {
  for (int k = history_length - 1; k >= 0; k--)
    if (history_color[k] == OTHER_COLOR(color))
      return history_pos[k];
  return 0;
}
