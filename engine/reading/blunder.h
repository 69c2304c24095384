#pragma once
// The blunder estimate: how much a move loses by weakening the mover's own
// position (own strings or dragons that become capturable, lost opponent
// strings revived, double ataris and combination attacks it allows).
// Every call leaves the position, stackp, the depth settings and the
// verbosity as it found them.

#include "engine/board/board.h"

// Points colour loses by playing move (0 for a safe move). defense_point (may
// be null) is set to 0 first and may receive a move that prevents the loss;
// safe_stones (may be null) marks colour's stones counted as safe, 2 for
// those whose dragon is not examined, and is cleared where stones are found
// endangered. Needs the worm and dragon records of the game position, at
// stackp 0 (the combination step asks the owl whether captures matter).
float estimate_blunder_loss(int move, int color, int *defense_point,
                            signed char safe_stones[POINT_TABLE_SIZE]);

// 1 when estimate_blunder_loss is exactly 0, else 0.
int move_is_safe(int move, int color, int *defense_point,
                 signed char safe_stones[POINT_TABLE_SIZE]);

// 1 when color playing move cuts two opposing strings diagonally so that they
// cannot both be saved; value (may be null) receives twice the larger
// string's effective size, whose stones are cleared in safe_stones.
int double_atari(int move, int color, float *value, signed char safe_stones[POINT_TABLE_SIZE]);
