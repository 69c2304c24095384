#pragma once
// Undo logs of the board core: the old value of every int and every board cell
// that a trial move changes, so that taking the move back restores them exactly.
// Each trial move opens one frame (a null-address marker on both logs).
//
// Pushing an entry checks nothing: whoever logs first makes sure of the room
// for everything it is about to log (reserve_undo_log_room), once per frame or
// per placement step whose size is known, so the per-word cost is two stores.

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

// Storage of the two logs. Entry 0 of each holds a frame marker that is never
// removed, so a restore always meets a marker.
inline change_entry undo_change_log[1 + UNDO_LOG_SIZE];
inline point_change_entry undo_point_log[1 + UNDO_LOG_SIZE];
// The first entry of each log, and its top.
inline change_entry *const change_stack = undo_change_log + 1;
inline point_change_entry *const point_change_stack = undo_point_log + 1;
extern change_entry *change_stack_pointer;
extern point_change_entry *point_change_stack_pointer;

// Reports a log without room for the entries asked for (never returns).
[[noreturn]] void report_undo_log_full(int changes, int points);
// Reports a log grown beyond its capacity or a restore without an open frame.
[[noreturn]] void report_undo_log_misuse();

// Asserts that the logs have room for changes more ints and points more cells.
inline void reserve_undo_log_room(int changes, int points) {
  if (change_stack_pointer - change_stack > UNDO_LOG_SIZE - changes ||
      point_change_stack_pointer - point_change_stack > UNDO_LOG_SIZE - points)
    report_undo_log_full(changes, points);
}

// Logs the current value of *address; the caller then writes the new value.
// Room must have been reserved.
inline void log_int_change(int *address) {
  change_stack_pointer->address = address;
  change_stack_pointer->value = *address;
  change_stack_pointer++;
}

// Logs the current value of the board cell *address; the caller then writes it.
// Room must have been reserved.
inline void log_board_change(unsigned char *address) {
  point_change_stack_pointer->address = address;
  point_change_stack_pointer->value = *address;
  point_change_stack_pointer++;
}

// Logs *address and sets it to value. Room must have been reserved.
inline void set_logged_int(int *address, int value) {
  log_int_change(address);
  *address = value;
}

// Logs board[pos] and sets it to color. Room must have been reserved.
inline void set_logged_board(int pos, int color) {
  log_board_change(&board[pos]);
  board[pos] = static_cast<unsigned char>(color);
}

// Pushes a frame marker on both logs; later entries belong to the new frame.
// Checks the room for the markers and for changes more ints and points more cells.
inline void open_undo_frame(int changes = 0, int points = 0) {
  reserve_undo_log_room(changes + 1, points + 1);
  change_stack_pointer->address = nullptr;
  change_stack_pointer++;
  point_change_stack_pointer->address = nullptr;
  point_change_stack_pointer++;
}

// Writes back every entry above the newest marker of each log, newest first,
// and removes them with the markers. A frame must be open.
inline void restore_undo_frame() {
  if (change_stack_pointer - change_stack > UNDO_LOG_SIZE)
    report_undo_log_misuse();
  change_entry *change = change_stack_pointer;
  while ((--change)->address != nullptr)
    *change->address = change->value;
  change_stack_pointer = change;
  point_change_entry *point = point_change_stack_pointer;
  while ((--point)->address != nullptr)
    *point->address = point->value;
  point_change_stack_pointer = point;
  // Reaching the permanent marker below the logs means no frame was open.
  if (change < change_stack || point < point_change_stack)
    report_undo_log_misuse();
}

// Empties both logs (done whenever the strings are rebuilt at the game level).
inline void clear_undo_logs() {
  change_stack_pointer = change_stack;
  point_change_stack_pointer = point_change_stack;
}
