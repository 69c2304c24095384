#pragma once
// Analysis commands: one question about the current position each, answered
// as text on standard error with the number of variations read. With
// sgf_output_name set, the reading is also dumped to that file.

// Can the string at str be captured, and can it be saved.
void decide_string(int str);
// Can the strings at apos and bpos (one colour) be connected, and be cut apart.
void decide_connection(int apos, int bpos);
// Value and vital points of the black and the white eye space at pos, or a
// note that pos lies in neither colour's space. Leaves the dragon analysis of
// the position behind.
void report_eye_spaces(int pos);
// Whether the dragon at pos is surrounded or weakly surrounded, after drawing
// its surround maps. Leaves the dragon analysis of the position behind.
void report_surrounded(int pos);
