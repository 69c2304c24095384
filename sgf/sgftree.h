#pragma once

#include "sgf/sgfnode.h"

// A game tree with the node that tree operations act on. current null stands before the root.
struct sgf_tree {
  sgf_node *root;
  sgf_node *current;
};

// Root and current become null (the tree is not freed).
void sgftreeReset(sgf_tree *tree);
// A new root holding SZ and KM becomes root and current.
void sgftreeNewRoot(sgf_tree *tree, int size, float komi);
// 1 and current moves to its first child (from before the root to the root); 0 when there is none.
int sgftreeStepForward(sgf_tree *tree);
// 1 and current moves to its parent (from before the root to the end of the main line); 0 at the root.
int sgftreeStepBack(sgf_tree *tree);
// Makes node the current node.
void sgftreeSetCurrent(sgf_tree *tree, sgf_node *node);
// The node tree operations act on: current, or the end of the main line before the root. Needs a root.
sgf_node *sgftreeNodeCheck(sgf_tree *tree);
// Adds the move as the first / last child of the acted-on node and makes it current.
sgf_node *sgftreeAddMoveFirst(sgf_tree *tree, int colour, int i, int j);
sgf_node *sgftreeAddMoveLast(sgf_tree *tree, int colour, int i, int j);
// Starts a variation before / after the acted-on node and makes it current.
sgf_node *sgftreeNewVariantFirst(sgf_tree *tree);
sgf_node *sgftreeNewVariantLast(sgf_tree *tree);
// Adds a comment to the acted-on node; the tree must have a root.
void sgftreeAddComment(sgf_tree *tree, const char *text);
// Labels (i, j) of the acted-on node with a text / one character; the tree must have a root.
void sgftreeBoardText(sgf_tree *tree, int i, int j, const char *text);
void sgftreeBoardChar(sgf_tree *tree, int i, int j, char character);
// Markup, labels and setup stones on the acted-on node.
void sgftreeMarkPoint(sgf_tree *tree, int i, int j);
void sgftreeMarkPointAlt(sgf_tree *tree, int i, int j);
void sgftreeCirclePoint(sgf_tree *tree, int i, int j);
void sgftreeTrianglePoint(sgf_tree *tree, int i, int j);
void sgftreeLabelIntAt(sgf_tree *tree, int i, int j, int value);
void sgftreeAddSetupStone(sgf_tree *tree, int colour, int i, int j);
// Sets the result on the root; the tree must have a root.
void sgftreeWriteResult(sgf_tree *tree, float score, int overwrite);
// 1 when the file was read: the old tree is freed and replaced, current is null. 0 on any
// failure, leaving the old tree as it was.
int sgftreeLoadFile(sgf_tree *tree, const char *path);
// Frees the whole tree; root and current become null.
void sgftreeDiscard(sgf_tree *tree);
