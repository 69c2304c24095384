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

struct pattern;

// Cut patterns of conn for both colours: each match that the opponent can play
// marks its move and '!' points in cut_point_flags. The caller clears them first.
void scan_cut_patterns();
// The other patterns of conn for both colours: connection patterns join the
// dragons of their 'O' stones (merge_dragons); class-0 patterns only act.
void scan_connection_patterns();
// Pattern callbacks passing only cut patterns, or only the others, on to
// cut_connect_pattern_callback.
void cut_pattern_filter(int anchor, int color, pattern *pattern, int transformation, void *data);
void connection_pattern_filter(int anchor, int color, pattern *pattern, int transformation,
                               void *data);
// Interprets one conn match for color: checks, constraint, helper, action, then
// cut marks or dragon joins.
void cut_connect_pattern_callback(int anchor, int color, pattern *pattern, int transformation);
