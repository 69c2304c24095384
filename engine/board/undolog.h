#pragma once
// Undo logs of the board core: the old value of every int and every board cell
// that a trial move changes, so that taking the move back restores them exactly.
// Each trial move opens one frame (a null-address marker on both logs).

#include "engine/board/board.h"

// Entries of each log: 80 writes per level over the deepest reading stack.
constexpr int UNDO_LOG_SIZE = 80 * MAX_BOARD_SIZE * MAX_BOARD_SIZE;

// One logged int: where it lives and what it held. A null address marks a frame.
struct change_entry {
  int *address;
  int value;
};

// One logged board cell. A null address marks a frame.
struct point_change_entry {
  unsigned char *address;
  unsigned char value;
};

extern change_entry change_stack[UNDO_LOG_SIZE];
extern change_entry *change_stack_pointer;
extern point_change_entry point_change_stack[UNDO_LOG_SIZE];
extern point_change_entry *point_change_stack_pointer;

// Logs the current value of *address; the caller then writes the new value.
void log_int_change(int *address);
// Logs the current value of the board cell *address; the caller then writes it.
void log_board_change(unsigned char *address);
// Logs *address and sets it to value.
void set_logged_int(int *address, int value);
// Logs board[pos] and sets it to color.
void set_logged_board(int pos, int color);
// Pushes a frame marker on both logs; later entries belong to the new frame.
void open_undo_frame();
// Writes back every entry above the newest marker of each log, newest first,
// and removes them with the markers. A frame must be open.
void restore_undo_frame();
// Empties both logs (done whenever the strings are rebuilt at the game level).
void clear_undo_logs();
