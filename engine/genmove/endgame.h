#pragma once
// Endgame move finder: small forcing moves on the boundaries of living strings
// and the backfilling points their owners will need, found when the pattern
// reasons of a late position run dry.

// Most restarts of the backfilling walk of one string; each restart adds a
// trial move, so this keeps the walk well inside the reading stack.
constexpr int MAX_BACKFILL_RESTARTS = 50;

// Liberties a string's classification can list.
constexpr int MAX_ENDGAME_LIBERTIES = 241;

// Sorts the liberties of the string at str (a stone, game analysis current)
// into junction (touching the opponent and another own string), boundary
// (touching the opponent only) and false-eye liberties; eye-core points go to
// none. Returns 0 when a stone next to a liberty is attackable or its dragon
// is not alive (the lists are then incomplete), else 1. Reads only.
int classify_endgame_liberties(int str, int *num_junction, int junction[], int *num_boundary,
                               int boundary[], int *num_false_eye, int false_eye[]);

// Adds expand-territory reasons with small minimum territorial values for the
// endgame moves around every alive, tactically safe string of either colour;
// color is the colour to move. Marks forced defence points in
// endgame_backfill_marks. When nothing is valued yet, the open points get
// their reasons too (open_point_moves). Needs the full analysis at stackp 0;
// leaves the position as it found it.
void endgame_moves(int color);
