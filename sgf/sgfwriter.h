#pragma once

#include "sgf/sgfnode.h"

// Stamps the root (sgfStampDateApp, no overwrite) and writes the tree to path ("-": standard
// output). A file is written to a temporary file in the same folder, flushed and then renamed
// over path, so a failed write leaves the old file as it was. 1 when written, 0 on any failure
// (reported on standard error).
int sgfWriteFile(sgf_node *root, const char *path);

// Sets DT (today) and AP on the root, replacing them with overwrite, else only adding missing
// ones; FF always becomes "4".
void sgfStampDateApp(sgf_node *root, int overwrite);

// Sets GN (from the seed and level) and RU (chinese or not) as sgfStampDateApp does DT, always
// replaces KM with komi, then stamps date and application.
void sgfStampGameInfo(sgf_node *root, int overwrite, int seed, float komi, int level, int chinese);
