#pragma once
// Analysis commands: one question about the current position each, answered
// as text on standard error with the number of variations read. With
// sgf_output_name set, the reading is also dumped to that file.

// Can the string at str be captured, and can it be saved.
void decide_string(int str);
// Can the strings at apos and bpos (one colour) be connected, and be cut apart.
void decide_connection(int apos, int bpos);
// Can the dragon at pos be killed, and can it be saved, by owl reading.
void decide_dragon(int pos);
// Every field of the dragon record at pos, after a full analysis up to the
// dragons' weaknesses.
void decide_dragon_data(int pos);
// The capturing race between the dragons at apos and bpos (opposite colours),
// read with full owl records, each side moving first in turn.
void decide_semeai(int apos, int bpos);
// The same race read with bare goals; one summary line per side moving first.
void decide_semeai_plain(int apos, int bpos);
// Owl attack and defence of every dragon with a poor escape route, and the
// status that suggests; the dragon records are not changed.
void report_position_status();
// The largest combination attack of color on the position and the defender's
// moves that defeat it.
void report_combination_attack(int color);
// Value and vital points of the black and the white eye space at pos, or a
// note that pos lies in neither colour's space. Leaves the dragon analysis of
// the position behind.
void report_eye_spaces(int pos);
// Whether the dragon at pos is surrounded or weakly surrounded, after drawing
// its surround maps. Leaves the dragon analysis of the position behind.
void report_surrounded(int pos);
