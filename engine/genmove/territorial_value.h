#pragma once
// Territorial value of a move: the change in territory it brings the mover,
// from the influence after the move with the captured and rescued stones
// marked, corrected by its reasons, plus the followup values it raises.

// Stores territorial_value of pos for color (stackp 0, worms, dragons and the
// initial influence of the game position, reasons sorted and marked by the
// redundancy rules), may raise followup_value and reverse_followup_value and
// adds to secondary_value. our_score is color's lead; no_cache non-zero
// bypasses the territory delta cache. The position is left as found.
void estimate_territorial_value(int pos, int color, float our_score, int no_cache);
// estimate_territorial_value of pos for color with a fresh score estimate and
// without the cache (the analysis of the game position must be complete).
void territorial_value_of_move(int pos, int color);
