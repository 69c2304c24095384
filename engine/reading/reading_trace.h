#pragma once
// Comment writers that trace reading results into the dump tree. They do
// nothing unless a dump tree is set, which this program never does.

// "name str: 0" or "name str: RESULT move", then " (reason)" when given.
void sgf_trace_result(const char *name, int str, int move, int result, const char *reason);
// "name a b: RESULT1 RESULT2 move", then " (reason)" when given.
void sgf_trace_pair(const char *name, int a, int b, int move, int result1, int result2,
                    const char *reason);
// "name a b: text move", then " (reason)" when given.
void sgf_trace_pair_text(const char *name, int a, int b, int move, const char *text,
                         const char *reason);
// The text of a point in the traces: column letter (no 'I') and row from the
// bottom, "PASS" for 0, "[n]" for another off-board value. buffer holds 16.
void trace_point_text(int pos, char buffer[16]);
