#pragma once

#include "sgf/sgfnode.h"

// The root of the first game tree of the file ("-": standard input), or null when the file
// cannot be opened or is malformed. A malformed file is reported on standard error and
// everything read from it is freed. Move and stone properties whose value is not a point of
// the board (or, for moves, a pass) are dropped with a warning, so no node holds a bogus move.
sgf_node *sgfReadFile(const char *path);

// As sgfReadFile, but move and stone properties keep values that are no point of the board
// (a record's "ot" for a move elsewhere reaches its reader).
sgf_node *sgfReadFileKeepingPoints(const char *path);

// As sgfReadFile, keeping the main line only up to and including its moves-th move node
// (moves < 1 keeps everything); variations that branch off earlier are kept.
sgf_node *sgfReadFileLimited(const char *path, int moves);
