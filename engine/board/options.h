#pragma once
// Engine-wide option words read by many stages. The playing level is set from
// outside (the front end's settings, the optional "level" file).

// The playing level; every reading limit follows from it. Starts at 10.
extern int level;
// Bit word of debugging switches; 0 unless a developer sets bits.
extern int debug_flags;
