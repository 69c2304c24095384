#pragma once
// The game level of the board core: reset, game moves and their history,
// taking moves back by replay, setup stones and saved board states. Every
// operation here runs at stackp 0 and ends by rebuilding the strings.
// Include "engine/board/board.h".

#include "engine/board/strings.h"

// Moves the history keeps; the oldest are folded into its start when full.
constexpr int MAX_HISTORY_MOVES = 500;
// Moves folded into the history start when it is full.
constexpr int HISTORY_FOLD_MOVES = 51;

extern float komi;
// Game moves played, folded ones included.
extern int move_number;
extern int history_color[MAX_HISTORY_MOVES];
extern int history_pos[MAX_HISTORY_MOVES];
extern int history_length;
// The position the stored moves replay from.
extern unsigned char history_start_board[BOARDSIZE];
extern int history_start_ko_point;
extern int history_start_white_captured;
extern int history_start_black_captured;

// The whole game state, saved and restored by the callers of experiments.
struct board_state_record {
  int board_size;
  unsigned char board[BOARDSIZE];
  int ko_point;
  int black_captured;
  int white_captured;
  unsigned char history_start_board[BOARDSIZE];
  int history_start_ko_point;
  int history_start_white_captured;
  int history_start_black_captured;
  int history_color[MAX_HISTORY_MOVES];
  int history_pos[MAX_HISTORY_MOVES];
  int history_length;
  float komi;
  int move_number;
};

// Plays and records a game move of color at pos (PASS_MOVE passes). No
// legality test; a suicide removes the joined own strings.
void play_game_move(int pos, int color);
// Plays a move on the game board without recording it; rebuilds the strings
// when rebuild is set or the string table is full.
void play_move_unrecorded(int pos, int color, int rebuild);
// Takes back the last n game moves: 1 when done, 0 and nothing changed when
// fewer than n are stored or n is negative.
int undo_moves(int n);
// Sets the position after the first n stored moves; history_length and
// move_number stay as they are.
void replay_history(int n);
// Makes the current position the history start and empties the history.
void restart_move_history();
// Puts a stone of color on the empty point pos outside the history.
void setup_add_stone(int pos, int color);
// Removes the stone at pos outside the history.
void setup_remove_stone(int pos);
// Empties the board of board_size with its frame and clears captures, ko,
// ko-master state, history and move number; komi stays.
void reset_board();
// Copies the game state into *state.
void store_board_state(board_state_record *state);
// Makes *state the game state again, board size included.
void restore_board_state(const board_state_record *state);
// Position of the newest stored move, 0 when none.
int history_last_move();
// Colour of the newest stored move, 0 when none.
int history_last_color();
// Position of the newest stored move of the opponent of color, 0 when none.
int history_last_opponent_move(int color);
