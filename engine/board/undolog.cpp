// The logs are part of the board module; its assertions say so.
#define ENGINE_MODULE_PATH "engine/board"

#include "engine/board/undolog.h"

change_entry change_stack[UNDO_LOG_SIZE];
change_entry *change_stack_pointer = change_stack;
point_change_entry point_change_stack[UNDO_LOG_SIZE];
point_change_entry *point_change_stack_pointer = point_change_stack;

namespace {
void push_change(int *address) {
  engine_assert(change_stack_pointer - change_stack < UNDO_LOG_SIZE, 0);
  change_stack_pointer->address = address;
  change_stack_pointer->value = address ? *address : 0;
  change_stack_pointer++;
}

void push_point_change(unsigned char *address) {
  engine_assert(point_change_stack_pointer - point_change_stack < UNDO_LOG_SIZE, 0);
  point_change_stack_pointer->address = address;
  point_change_stack_pointer->value = address ? *address : 0;
  point_change_stack_pointer++;
}
}  // namespace

void log_int_change(int *address) {
  push_change(address);
}

void log_board_change(unsigned char *address) {
  push_point_change(address);
}

void set_logged_int(int *address, int value) {
  push_change(address);
  *address = value;
}

void set_logged_board(int pos, int color) {
  push_point_change(&board[pos]);
  board[pos] = static_cast<unsigned char>(color);
}

void open_undo_frame() {
  push_change(nullptr);
  push_point_change(nullptr);
}

void restore_undo_frame() {
  engine_assert(change_stack_pointer - change_stack <= 80 * 19 * 19, 0);
  for (;;) {
    // Running out of entries means no frame was open.
    engine_assert(change_stack_pointer > change_stack, 0);
    --change_stack_pointer;
    if (change_stack_pointer->address == nullptr)
      break;
    *change_stack_pointer->address = change_stack_pointer->value;
  }
  for (;;) {
    engine_assert(point_change_stack_pointer > point_change_stack, 0);
    --point_change_stack_pointer;
    if (point_change_stack_pointer->address == nullptr)
      break;
    *point_change_stack_pointer->address = point_change_stack_pointer->value;
  }
}

void clear_undo_logs() {
  change_stack_pointer = change_stack;
  point_change_stack_pointer = point_change_stack;
}
