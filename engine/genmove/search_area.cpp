/*
 * Callers need no special case: without an active area every point passes.
 */
#include "engine/genmove/search_area.h"

int search_area[POINT_TABLE_SIZE];
int search_area_active = 0;

int in_search_area(int pos) {
  if (!search_area_active)
    return 1;
  return search_area[pos];
}
