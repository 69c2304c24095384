/*
 * Maps board points by one of eight numbered symmetries, writing the image through pointers. The
 * inverse only translates the symmetry number and then calls rotate, so both share its checks.
 */
#include "utils/rotate.h"

#include <cassert>

void rotate(int i, int j, int *ri, int *rj, int bs, int rot) {
  assert(bs > 0);
  assert(ri != ((void *)0) && rj != ((void *)0));
  assert(rot >= 0 && rot < 8);
  // The pass must be caught before the range checks, which would reject -1.
  if (i == -1 && j == -1) {
    *ri = i;
    *rj = j;
    return;
  }
  assert(i >= 0 && i < bs);
  assert(j >= 0 && j < bs);
  const int n = bs - 1;
  switch (rot) {
    case 0: *ri = i;     *rj = j;     break;
    // On side 19, (0, 3) goes to (15, 0), and case 3 brings it back to (0, 3).
    case 1: *ri = n - j; *rj = i;     break;
    case 2: *ri = n - i; *rj = n - j; break;
    case 3: *ri = j;     *rj = n - i; break;
    case 4: *ri = j;     *rj = i;     break;
    case 5: *ri = n - i; *rj = j;     break;
    case 6: *ri = n - j; *rj = n - i; break;
    default: *ri = i;    *rj = n - j; break;
  }
}

void rotate_inverse(int i, int j, int *ri, int *rj, int bs, int rot) {
  // The quarter turns 1 and 3 undo each other; the rest are their own inverses.
  if (rot == 1)
    rot = 3;
  else if (rot == 3)
    rot = 1;
  rotate(i, j, ri, rj, bs, rot);
}
