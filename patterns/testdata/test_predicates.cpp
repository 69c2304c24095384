/*
 * Looks up marks, reading positions outside the board array as 0, and stores noted positions until
 * 64 are held.
 */
#include "patterns/testdata/test_predicates.h"

int test_marks[BOARDSIZE];
int test_noted[64];
int test_noted_count;

int test_point_marked(int pos)
{
  return pos >= 0 && pos < BOARDSIZE ? test_marks[pos] : 0;
}

int test_note_action(int pos)
{
  if (test_noted_count < 64)
    test_noted[test_noted_count++] = pos;
  return 1;
}

int test_marked_move_helper(pattern *, int, int move, int)
{
  return test_point_marked(move);
}
