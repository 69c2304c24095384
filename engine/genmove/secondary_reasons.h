#pragma once
// Late reason phases of the valuation: extra attack and defence points among
// the moves that already carry tactical reasons, and the connections, cuts and
// strategic reasons that those reasons imply. Every trial move is taken back.

// Tries every move with a tactical, connect or cut reason against each unstable
// worm and adds the attacks and defences it also makes.
void find_more_attack_and_defense_moves(int color);
// Adds the connections, cuts and strategic reasons implied by the plain attack,
// defence, owl attack and connect reasons of every point, for color to move.
void induce_secondary_move_reasons(int color);
