#pragma once
// Engine-wide option words read by many stages. The playing level is set from
// outside (the front end's settings, the optional "level" file).

// The playing level; every reading limit follows from it. Starts at 10.
extern int level;
// Bit word of debugging switches; 0 unless a developer sets bits.
extern int debug_flags;
// Bit word selecting diagnostic dumps (estimate maps, influence records); 0 in play.
extern int print_flags;
// Option words nothing in this program sets: scoring at the end of a game, and
// influence parameters that follow the game phase.
extern int scoring_mode;
extern int phase_scaled_influence;
