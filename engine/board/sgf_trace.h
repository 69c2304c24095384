#pragma once
// Recording of trial moves in the reading dump tree (sgf_dumptree). Called by
// the reading stack only while a dump tree is set.

// Appends the move just tried at pos by color, with its comment.
void trace_trymove(int pos, int color, const char *message, int str);
// Appends the two ko-threat passes and the move just tried with tryko.
void trace_tryko(int pos, int color, const char *message);
// Notes the variation count and climbs back to the node of the level above.
void trace_pop_move();
