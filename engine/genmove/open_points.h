#pragma once
// Open points: while the main move patterns are sparse, points of the board
// that neither colour owns as territory have no reason at all, and the engine
// would pass on a half-empty board. This finder gives such points an
// expand-moyo reason, so that the territorial valuation measures them by the
// influence change they bring.

// When the last valuation run left no point with a positive final value, adds
// an expand-moyo reason at every empty point without reasons that is off the
// first line, no territory in either initial influence record, not in the
// opponent's moyo and legal for color (the colour to move). Needs the full
// analysis at stackp 0; reads only.
void open_point_moves(int color);
