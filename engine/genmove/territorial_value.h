#pragma once
// Territorial value of a move: the change in territory it brings the mover,
// from the influence after the move with the captured and rescued stones
// marked, corrected by its reasons, plus the followup values it raises.

// Answers of the owl module that the move valuation asks for. The owl module
// installs them; while an entry is null its step is left out (no capture is
// substantial, a lunch gives no eyes).
struct valuation_owl_services {
  // 1 when capturing the string at str would make the stones around it live.
  int (*owl_substantial)(int str);
  // Eyes that capturing the string lunch is worth: min, probable, max.
  void (*lunch_eye_estimate)(int lunch, int *min, int *probable, int *max, int edge_check);
};
extern valuation_owl_services valuation_owl_reading;

// Stores territorial_value of pos for color (stackp 0, worms, dragons and the
// initial influence of the game position, reasons sorted and marked by the
// redundancy rules), may raise followup_value and reverse_followup_value and
// adds to secondary_value. our_score is color's lead; no_cache non-zero
// bypasses the territory delta cache. The position is left as found.
void estimate_territorial_value(int pos, int color, float our_score, int no_cache);
