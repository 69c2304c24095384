// The areas that the persistent caches compare: which points a stored reading
// may have depended on, and which liberty counts it relied upon.
#define ENGINE_MODULE_PATH "engine/persistent_cache"

#include <cstring>

#include "engine/reading/persistent_cache.h"
#include "engine/analysis/worm.h"

namespace {

// Signed marks per position; 0 is unmarked.
typedef signed char area_marks[POINT_TABLE_SIZE];

void copy_goal(area_marks marks, const char *goal) {
  if (goal == nullptr)
    std::memset(marks, 0, sizeof(area_marks));
  else
    std::memcpy(marks, goal, sizeof(area_marks));
}

void mark_string(area_marks marks, int str, int value) {
  int stones[MAX_BOARD_SIZE * MAX_BOARD_SIZE];
  const int size = string_stones(str, MAX_BOARD_SIZE * MAX_BOARD_SIZE, stones);
  for (int k = 0; k < size; k++)
    marks[stones[k]] = static_cast<signed char>(value);
}

// Marks pos with value: a stone with its whole string.
void mark_point(area_marks marks, int pos, int value) {
  if (IS_STONE(board[pos]))
    mark_string(marks, pos, value);
  else
    marks[pos] = static_cast<signed char>(value);
}

bool next_to_mark(const area_marks marks, int pos, int low, int high) {
  for (int k = 0; k < 4; k++) {
    const int q = pos + delta[k];
    if (board[q] != GRAY && marks[q] >= low && marks[q] <= high)
      return true;
  }
  return false;
}

// One pass: unmarked points that are empty or hold color, next to a point
// marked d - 1, get d (a stone with its string). New marks do not chain.
void spread_through(area_marks marks, int d, int color) {
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (board[pos] == GRAY || marks[pos] != 0)
      continue;
    if (board[pos] != EMPTY && board[pos] != color)
      continue;
    if (next_to_mark(marks, pos, d - 1, d - 1))
      mark_point(marks, pos, d);
  }
}

// Unmarked strings of other next to a point that is marked in low..high and
// holds no stone of other get 1.
void mark_enclosing_strings(area_marks marks, int other, int low, int high) {
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (board[pos] != other || marks[pos] != 0)
      continue;
    for (int k = 0; k < 4; k++) {
      const int q = pos + delta[k];
      if (board[q] != GRAY && board[q] != other && marks[q] != 0 && marks[q] >= low &&
          marks[q] <= high) {
        mark_string(marks, pos, 1);
        break;
      }
    }
  }
}

void mark_liberties(area_marks marks, int str, int count) {
  int libs[4];
  const int n = string_liberties(str, count, libs);
  for (int k = 0; k < n && k < count; k++)
    marks[libs[k]] = 1;
}

// Marked strings of other with fewer than max_libs liberties: their first
// max_libs - 1 liberties get 1; their neighbours get -1, and a neighbour with
// fewer than 4 liberties has its first 3 liberties marked too.
void mark_weak_strings(area_marks marks, int other, int max_libs) {
  bool done[POINT_TABLE_SIZE] = {};
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (board[pos] != other || marks[pos] == 0)
      continue;
    const int origin = string_origin(pos);
    if (done[origin])
      continue;
    done[origin] = true;
    if (countlib(origin) >= max_libs)
      continue;
    mark_liberties(marks, origin, max_libs - 1);
    int adjacent[MAX_BOARD_SIZE * MAX_BOARD_SIZE];
    const int n = neighbor_strings(origin, adjacent);
    for (int k = 0; k < n; k++) {
      mark_string(marks, adjacent[k], -1);
      if (countlib(adjacent[k]) < 4)
        mark_liberties(marks, adjacent[k], 3);
    }
  }
}

// Writes the entry's area: 3 outside the marks, else the colour, plus flag on
// positively marked stones whose string has more than flag_libs liberties.
void write_area(pcache_entry *entry, const area_marks marks, int flag, int flag_libs) {
  for (int pos = 0; pos < POINT_TABLE_SIZE; pos++) {
    if (pos < BOARD_FIRST_POINT || board[pos] == GRAY || marks[pos] == 0) {
      entry->area_board[pos] = PCACHE_OUTSIDE_AREA;
      continue;
    }
    int value = board[pos];
    if (flag != 0 && IS_STONE(board[pos]) && marks[pos] > 0 && countlib(pos) > flag_libs)
      value |= flag;
    entry->area_board[pos] = static_cast<signed char>(value);
  }
}

void mark_answer_move(area_marks marks, const pcache_entry *entry) {
  if (entry->result != 0 && entry->move != 0)
    marks[entry->move] = 1;
}

}  // namespace

void pcache_reading_area(pcache_entry *entry, const char *shadow, int) {
  area_marks marks;
  copy_goal(marks, shadow);
  mark_point(marks, entry->apos, 1);
  mark_answer_move(marks, entry);

  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
    if (board[pos] != GRAY && marks[pos] == 0 && next_to_mark(marks, pos, 1, 1))
      mark_point(marks, pos, 2);

  // Unconditionally alive strings cannot change the result.
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
    if (IS_STONE(board[pos]) && worm[pos].invincible)
      marks[pos] = 0;

  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (board[pos] != EMPTY || marks[pos] != 0)
      continue;
    for (int k = 0; k < 4; k++) {
      const int q = pos + delta[k];
      if (board[q] == EMPTY && marks[q] == 2) {
        marks[pos] = 3;
        break;
      }
    }
  }

  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
    if (board[pos] != GRAY && marks[pos] == 0 && next_to_mark(marks, pos, 1, 3))
      marks[pos] = 4;

  for (int i = 0; i < stackp && i < PCACHE_STACK_SIZE; i++)
    marks[entry->stack[i]] = 5;

  write_area(entry, marks, 0, 0);
}

void pcache_owl_area(pcache_entry *entry, const char *goal, int color) {
  const int other = OTHER_COLOR(color);
  area_marks marks;
  copy_goal(marks, goal);
  if (entry->move != 0 && ON_BOARD1(entry->move))
    marks[entry->move] = 1;
  if (entry->move2 != 0 && ON_BOARD1(entry->move2))
    marks[entry->move2] = 1;
  for (int d = 2; d <= 5; d++)
    spread_through(marks, d, color);
  mark_enclosing_strings(marks, other, -128, 127);
  mark_weak_strings(marks, other, 5);
  write_area(entry, marks, PCACHE_KEEPS_FIVE_LIBS, 4);
}

void pcache_breakin_area(pcache_entry *entry, const char *goal, int) {
  const int color = board[entry->apos];
  const int other = OTHER_COLOR(color);
  area_marks marks;
  copy_goal(marks, goal);
  if (IS_STONE(color))
    mark_string(marks, entry->apos, 1);
  mark_answer_move(marks, entry);
  for (int d = 2; d <= 3; d++)
    spread_through(marks, d, color);
  mark_enclosing_strings(marks, other, 1, 2);
  mark_weak_strings(marks, other, 4);
  write_area(entry, marks, PCACHE_KEEPS_FOUR_LIBS, 3);
}

void pcache_connection_area(pcache_entry *entry, const char *goal, int) {
  const int color = board[entry->apos];
  const int other = OTHER_COLOR(color);
  area_marks marks;
  copy_goal(marks, goal);
  if (IS_STONE(board[entry->apos]))
    mark_string(marks, entry->apos, 1);
  if (IS_STONE(board[entry->bpos]))
    mark_string(marks, entry->bpos, 1);
  mark_answer_move(marks, entry);
  for (int d = 2; d <= 3; d++)
    spread_through(marks, d, color);
  mark_enclosing_strings(marks, other, -128, 127);
  mark_weak_strings(marks, other, 5);
  for (int i = 0; i < stackp && i < PCACHE_STACK_SIZE; i++)
    marks[entry->stack[i]] = 1;
  write_area(entry, marks, PCACHE_KEEPS_FIVE_LIBS, 4);
}
