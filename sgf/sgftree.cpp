/*
 * Keeps a cursor on a game tree and applies edits at it. Node edits go through sgftreeNodeCheck,
 * which falls back to the end of the main line while current is null, as after a load. Adding a
 * move or variation moves the cursor to the new node; markup, labels, comments and setup stones
 * leave it alone.
 */
#include "sgf/sgftree.h"

#include <cassert>

#include "sgf/sgfreader.h"

// Follows first children down to a leaf; node must not be null.
static sgf_node *mainLineEnd(sgf_node *node)
{
  while (node->first_child)
    node = node->first_child;
  return node;
}

void sgftreeReset(sgf_tree *tree)
{
  tree->root = nullptr;
  tree->current = nullptr;
}

// Overwrites the old root pointer without freeing it, so an earlier tree must be discarded first.
void sgftreeNewRoot(sgf_tree *tree, int size, float komi)
{
  tree->root = sgfNewSizedRoot(size, komi);
  tree->current = tree->root;
}

int sgftreeStepForward(sgf_tree *tree)
{
  if (!tree->root)
    return 0;
  if (!tree->current) {
    tree->current = tree->root;
    return 1;
  }
  if (!tree->current->first_child)
    return 0;
  tree->current = tree->current->first_child;
  return 1;
}

int sgftreeStepBack(sgf_tree *tree)
{
  // With root, A and B in one line and current null, successive calls stop at B, A and the root,
  // then return 0.
  if (!tree->current) {
    if (!tree->root)
      return 0;
    tree->current = mainLineEnd(tree->root);
    return 1;
  }
  if (!tree->current->parent)
    return 0;
  tree->current = tree->current->parent;
  return 1;
}

void sgftreeSetCurrent(sgf_tree *tree, sgf_node *node)
{
  tree->current = node;
}

// Leaves current null when it falls back.
sgf_node *sgftreeNodeCheck(sgf_tree *tree)
{
  assert(tree->root);
  return tree->current ? tree->current : mainLineEnd(tree->root);
}

// The main line below the acted-on node now runs through the new move.
sgf_node *sgftreeAddMoveFirst(sgf_tree *tree, int colour, int i, int j)
{
  tree->current = sgfAddMoveFirst(sgftreeNodeCheck(tree), colour, i, j);
  return tree->current;
}

sgf_node *sgftreeAddMoveLast(sgf_tree *tree, int colour, int i, int j)
{
  tree->current = sgfAddMoveLast(sgftreeNodeCheck(tree), colour, i, j);
  return tree->current;
}

sgf_node *sgftreeNewVariantFirst(sgf_tree *tree)
{
  // The acted-on node needs a parent, so it must not be the root.
  tree->current = sgfStartVariantFirst(sgftreeNodeCheck(tree));
  return tree->current;
}

sgf_node *sgftreeNewVariantLast(sgf_tree *tree)
{
  tree->current = sgfStartVariant(sgftreeNodeCheck(tree));
  return tree->current;
}

void sgftreeAddComment(sgf_tree *tree, const char *text)
{
  assert(tree && tree->root);
  sgfAppendComment(sgftreeNodeCheck(tree), text);
}

void sgftreeBoardText(sgf_tree *tree, int i, int j, const char *text)
{
  assert(tree->root);
  sgfLabelText(sgftreeNodeCheck(tree), i, j, text);
}

void sgftreeBoardChar(sgf_tree *tree, int i, int j, char character)
{
  assert(tree->root);
  sgfLabelChar(sgftreeNodeCheck(tree), i, j, character);
}

void sgftreeMarkPoint(sgf_tree *tree, int i, int j)
{
  sgfMarkPoint(sgftreeNodeCheck(tree), i, j);
}

void sgftreeMarkPointAlt(sgf_tree *tree, int i, int j)
{
  sgfMarkPointAlt(sgftreeNodeCheck(tree), i, j);
}

void sgftreeCirclePoint(sgf_tree *tree, int i, int j)
{
  sgfCirclePoint(sgftreeNodeCheck(tree), i, j);
}

void sgftreeTrianglePoint(sgf_tree *tree, int i, int j)
{
  sgfTrianglePoint(sgftreeNodeCheck(tree), i, j);
}

void sgftreeLabelIntAt(sgf_tree *tree, int i, int j, int value)
{
  sgfLabelIntAt(sgftreeNodeCheck(tree), i, j, value);
}

void sgftreeAddSetupStone(sgf_tree *tree, int colour, int i, int j)
{
  sgfAppendStone(sgftreeNodeCheck(tree), colour, i, j);
}

void sgftreeWriteResult(sgf_tree *tree, float score, int overwrite)
{
  assert(tree->root);
  sgfSetResult(tree->root, score, overwrite);
}

int sgftreeLoadFile(sgf_tree *tree, const char *path)
{
  sgf_node *loaded = sgfReadFile(path);
  if (!loaded)
    return 0;
  // Freed only after a successful read, so a failed load keeps the old tree. A new sgf_tree needs
  // sgftreeReset first, since root is used here.
  sgfFreeTree(tree->root);
  tree->root = loaded;
  tree->current = nullptr;
  return 1;
}

void sgftreeDiscard(sgf_tree *tree)
{
  sgfFreeTree(tree->root);
  // Clears both pointers, which would otherwise refer to freed nodes.
  sgftreeReset(tree);
}
