#pragma once
// Surround test: whether a dragon lies inside the convex hull of the opponent
// dragons next to it, with only small gaps in the enclosure.

#include "engine/board/board.h"

// Hull maps kept for the first surrounded dragons of an analysis.
constexpr int MAX_SURROUND_MAPS = 10;

struct surround_map_entry {
  int dragon_id;
  char hull[POINT_TABLE_SIZE];  // 1 inside the hull, 2 the ring around it, 0 outside
};

extern surround_map_entry surround_map_cache[MAX_SURROUND_MAPS];
extern int surround_map_count;

// 0, SURROUNDED or WEAKLY_SURROUNDED for the numbered dragon at dr. A non-zero
// move is counted as an enclosing stone (nothing is cached then). display 1
// draws the maps after sorting the corners and at the end, 2 at the end when
// surrounded. *size (when given and the dragon has hostile neighbours) gets
// the points inside the hull.
int classify_surrounding(int dr, int move, int display, int *size);
// 0 when the dragon at dr is already (weakly) surrounded, else whether move
// would surround it.
int move_surrounds_dragon(int move, int dr);
// Empties the cache of hull maps.
void clear_surround_maps();
// -1 when no cached map belongs to the dragon at dr, else its hull mark at pos.
int lookup_surround_map(int dr, int pos);
// Draws a dragon map and a hull map on standard error.
void display_surround_map(const char dragon_map[POINT_TABLE_SIZE],
                          const char hull_map[POINT_TABLE_SIZE]);
// Order of hull corners by angle around the centre set by classify_surrounding;
// a and b point to positions. No strict weak order: for comb_sort only.
int hull_angle_compare(const void *a, const void *b);
