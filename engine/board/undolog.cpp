// The logs are part of the board module; its assertions say so.
#define ENGINE_MODULE_PATH "engine/board"

#include "engine/board/undolog.h"

change_entry *change_stack_pointer = change_stack;
point_change_entry *point_change_stack_pointer = point_change_stack;

void report_undo_log_full(int changes, int points) {
  engine_assert(change_stack_pointer - change_stack <= UNDO_LOG_SIZE - changes, 0);
  engine_assert(point_change_stack_pointer - point_change_stack <= UNDO_LOG_SIZE - points, 0);
  // Only called when one of the two does not hold.
  engine_assert(0 && "undo log room", 0);
}

void report_undo_log_misuse() {
  engine_assert(change_stack_pointer - change_stack <= 80 * 19 * 19, 0);
  // Running out of entries means no frame was open.
  engine_assert(change_stack_pointer >= change_stack, 0);
  engine_assert(point_change_stack_pointer >= point_change_stack, 0);
  engine_assert(0 && "undo log frame", 0);
}
