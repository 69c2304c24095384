#pragma once
// Cut points of the cut and connection scan: where a cut pattern of one colour
// marked that the other colour can cut. The dragon build clears and fills them;
// pattern tests, escape-route evaluation and region queries read them.

#include "engine/board/board.h"

// Bit WHITE or BLACK set where a cut pattern matched for that colour marked the point.
extern int cut_point_flags[POINT_TABLE_SIZE];

// 1 when pos carries the mark of a cut pattern of the other colour than color,
// so a stone of color can cut there; else 0.
int cut_point_for(int pos, int color);
