#pragma once
// Late reason phases of the valuation: extra attack and defence points among
// the moves that already carry tactical reasons, owl upgrades of tactical,
// strategic, connection and vital-eye moves, the safety of every move, and the
// connections, cuts and strategic reasons that those reasons imply. Every
// trial move is taken back; the game position is unchanged afterwards. The
// caller times each phase.

// Request code of upgrade_to_owl_reasons for a vital point of an eye space;
// never stored as a reason.
constexpr int VITAL_EYE_MOVE = 54;

// Tries every move with a tactical, connect or cut reason against each unstable
// worm and adds the attacks and defences it also makes.
void find_more_attack_and_defense_moves(int color);
// Only with large_scale_search and level above 5: tries the points with reasons
// near every small critical dragon of the opponent as owl attacks on it. Adds
// owl attack reasons; the owl node limit and the depths are restored.
void find_large_scale_owl_attack_moves(int color);
// Turns the reason (type, what) of move, or a VITAL_EYE_MOVE on the dragon at
// what, into owl attack or defence reasons on every critical dragon it
// concerns, when owl reading confirms them. Needs the dragons with owl results.
void upgrade_to_owl_reasons(int color, int move, int type, int what);
// Only when level is above 5: upgrades every reason of every point, tries the
// vital points of both colours' eye spaces, and the owl moves next to each
// critical dragon, as owl attacks or defences.
void find_more_owl_attack_and_defense_moves(int color);
// Sets move_safety of every board point to 1 when color's move there is safe
// by its reasons (or needs a check and safe_move passes), else 0.
void examine_move_safety(int color);
// Adds the connections, cuts and strategic reasons implied by the plain attack,
// defence, owl attack and connect reasons of every point, for color to move,
// and tries the new ones as owl reasons. Reads move_safety.
void induce_secondary_move_reasons(int color);
