#pragma once
// The engine's view of the board in SGF trees: the stones of the position as
// setup properties, a one-node position record, the game record written to
// the output file, per-move diagnostic marks, and the reading dump
// (sgf_dumptree) written at the end of an analysis command.

#include "sgf/sgftree.h"

// Room of sgf_output_name, terminator included.
constexpr int SGF_OUTPUT_NAME_SIZE = 256;
// File that receives the game record and the reading dumps; empty: none.
extern char sgf_output_name[SGF_OUTPUT_NAME_SIZE];
// Bit 1 dragon status marks, bit 2 move values in the game record.
extern int sgf_output_flags;

// Appends an AB value for every black stone, row by row; nothing for a null node.
void sgf_add_black_stones(sgf_node *node);
// Appends to the tree's current node an AW value for every white stone, then
// an AB value for every black stone, each row by row. tree must not be null.
void sgf_store_board(sgf_tree *tree);
// Starts the reading dump into tree, or into the module's own tree when null:
// the tree gets a fresh root (what it held is freed) with SZ and the position.
// No dump may be running.
void sgf_dump_begin(sgf_tree *tree);
// With a non-empty path and a dump running, writes the dump tree to path, then
// frees it and stops the dump (also when the write fails, which is reported).
// An empty or null path leaves the dump running.
void sgf_dump_end(const char *path);
// Writes the record of tree to sgf_output_name when that is not empty.
void sgf_write_game_record(sgf_tree *tree);
// With sgf_output_name set: labels dead ("X") and critical ("!") dragons
// (flag 1) and move values (flag 2) on node, and the move's value as a comment.
void sgf_add_move_marks(sgf_node *node, float value);
// Writes the position as a one-node record to path, with the colour to move
// and its illegal points when colour is not 0; the result of the write.
int sgf_write_position(int colour, const char *path);
