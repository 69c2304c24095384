#pragma once
// The area to which move generation may be restricted. Nothing in the program
// sets one, so no area is ever active; the move reasons still ask.

#include "engine/board/board.h"

// 1 where move reasons are allowed while an area is active.
extern int search_area[POINT_TABLE_SIZE];
// 0 when no area is in force, else its centre point.
extern int search_area_active;

// 1 when no area is active, else search_area[pos].
int in_search_area(int pos);
