#pragma once
// Choosing among the valued moves: what a careless move loses.

// Points color loses by playing move, counting the strings and dragons the
// move's own defence reasons save as safe. Needs the analysis of the game
// position and the move's reasons; the position is left as found.
float blunder_penalty(int move, int color);
