/*
 * Exercises the cursor of a game tree: how stepping, adding moves or variants, markup and loading
 * act on tree.current. A typical case builds a SmallTree, puts the cursor on a node or on null,
 * which stands for the place before the root, and runs the operations. It then compares node
 * pointers, or the text that describeTree gives for a subtree.
 */
#include <gtest/gtest.h>

#include <string>

#include "sgf/sgftree.h"
#include "sgf_fixtures.h"

namespace {

// root -> a -> b, with a side variation c below the root.
struct SmallTree {
  sgf_tree tree;
  sgf_node *a, *b, *c;
  SmallTree()
  {
    sgftreeNewRoot(&tree, 9, 6.5f);
    a = sgfAddMoveLast(tree.root, SGF_BLACK, 2, 2);
    b = sgfAddMoveLast(a, SGF_WHITE, 6, 6);
    // Added after a, so a stays the first child and the main line runs root, a, b.
    c = sgfAddMoveLast(tree.root, SGF_BLACK, 4, 4);
  }
  ~SmallTree() { sgftreeDiscard(&tree); }
};

TEST(SgfTreeWalk, StepForwardFollowsTheMainLineFromBeforeTheRoot)
{
  SmallTree t;
  sgftreeSetCurrent(&t.tree, nullptr);
  sgf_node *seen[4] = {};
  int steps = 0;
  // The main line has three nodes, so the fourth call has to give 0. The bound of 4 keeps a cursor
  // that does not stop from writing past seen.
  while (steps < 4 && sgftreeStepForward(&t.tree))
    seen[steps++] = t.tree.current;
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(seen[0], t.tree.root);
  EXPECT_EQ(seen[1], t.a);
  EXPECT_EQ(seen[2], t.b);
  EXPECT_EQ(t.tree.current, t.b);
}

TEST(SgfTreeWalk, StepBack)
{
  SmallTree t;
  sgftreeSetCurrent(&t.tree, nullptr);
  EXPECT_EQ(sgftreeStepBack(&t.tree), 1);  // from before the root to the main line's end
  EXPECT_EQ(t.tree.current, t.b);
  EXPECT_EQ(sgftreeStepBack(&t.tree), 1);
  EXPECT_EQ(t.tree.current, t.a);
  EXPECT_EQ(sgftreeStepBack(&t.tree), 1);
  EXPECT_EQ(t.tree.current, t.tree.root);
  // The root is the end of the way back: the step is refused and the cursor does not return to
  // null.
  EXPECT_EQ(sgftreeStepBack(&t.tree), 0);
  EXPECT_EQ(t.tree.current, t.tree.root);
}

TEST(SgfTreeWalk, EmptyTreeRefusesToStep)
{
  sgf_tree tree;
  sgftreeReset(&tree);
  EXPECT_EQ(sgftreeStepForward(&tree), 0);
  EXPECT_EQ(sgftreeStepBack(&tree), 0);
  EXPECT_EQ(tree.current, nullptr);
}

TEST(SgfTreeEdit, OperationsBeforeTheRootActOnTheMainLineEnd)
{
  SmallTree t;
  sgftreeSetCurrent(&t.tree, nullptr);
  EXPECT_EQ(sgftreeNodeCheck(&t.tree), t.b);
  sgftreeAddComment(&t.tree, "end");
  sgftreeAddSetupStone(&t.tree, SGF_WHITE, 0, 0);
  EXPECT_EQ(describeTree(t.b), ";W[gg]C[end]AW[aa]");
  // The coordinates -1, -1 stand for a pass. The new node goes below b and the cursor follows it.
  sgf_node *move = sgftreeAddMoveLast(&t.tree, SGF_BLACK, -1, -1);
  EXPECT_EQ(move->parent, t.b);
  EXPECT_EQ(t.tree.current, move);
}

TEST(SgfTreeEdit, AddMoveLastKeepsEarlierChildrenFirst)
{
  SmallTree t;
  sgftreeSetCurrent(&t.tree, t.tree.root);
  sgftreeAddMoveLast(&t.tree, SGF_BLACK, 0, 8);
  // Points are written column first: row 0, column 8 becomes "ia".
  EXPECT_EQ(describeTree(t.tree.root), ";SZ[9]KM[6.5](;B[cc];W[gg])(;B[ee])(;B[ia])");
}

TEST(SgfTreeEdit, NewVariantsAroundTheCurrentNode)
{
  SmallTree t;
  sgftreeSetCurrent(&t.tree, t.a);
  sgf_node *first = sgftreeNewVariantFirst(&t.tree);
  EXPECT_EQ(t.tree.current, first);
  EXPECT_EQ(t.tree.root->first_child, first);
  // The first variant took the cursor with it, so it is set back to a.
  sgftreeSetCurrent(&t.tree, t.a);
  sgf_node *last = sgftreeNewVariantLast(&t.tree);
  EXPECT_EQ(t.c->next_sibling, last);
  EXPECT_EQ(last->parent, t.tree.root);
}

TEST(SgfTreeEdit, MarkupAndLabelsOnTheCurrentNode)
{
  SmallTree t;
  sgftreeSetCurrent(&t.tree, t.c);
  sgftreeMarkPoint(&t.tree, 1, 2);
  sgftreeMarkPointAlt(&t.tree, 1, 3);
  sgftreeCirclePoint(&t.tree, 2, 2);
  sgftreeTrianglePoint(&t.tree, 3, 3);
  sgftreeLabelIntAt(&t.tree, 0, 0, 5);
  sgftreeBoardText(&t.tree, 4, 0, "ko");
  sgftreeBoardChar(&t.tree, 8, 8, 'a');
  EXPECT_EQ(describeTree(t.c), ";B[ee]MA[cb]MA[db]CR[cc]TR[dd]LB[aa:5]LB[ae:ko]LB[ii:a]");
}

TEST(SgfTreeDeathTest, CommentNeedsARoot)
{
  sgf_tree tree;
  sgftreeReset(&tree);
  EXPECT_DEATH(sgftreeAddComment(&tree, "trace"), "tree && tree->root");
}

TEST(SgfTreeLoad, FailedLoadKeepsTheGameInProgress)
{
  SmallTree t;
  std::string folder = makeScratchFolder();
  std::string broken = folder + "/broken.sgf";
  // Two parentheses are opened and none is closed, so the reader fails at the end of the text.
  writeText(broken, "(;SZ[9](;B[aa]");
  testing::internal::CaptureStderr();
  EXPECT_EQ(sgftreeLoadFile(&t.tree, broken.c_str()), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "expected: )\n");
  EXPECT_EQ(sgftreeLoadFile(&t.tree, (folder + "/missing.sgf").c_str()), 0);
  EXPECT_EQ(describeTree(t.tree.root), ";SZ[9]KM[6.5](;B[cc];W[gg])(;B[ee])");

  std::string good = folder + "/good.sgf";
  writeText(good, "(;SZ[13];B[mm])");
  ASSERT_EQ(sgftreeLoadFile(&t.tree, good.c_str()), 1);
  EXPECT_EQ(describeTree(t.tree.root), ";SZ[13];B[mm]");
  // A successful load leaves the cursor before the root, not on it.
  EXPECT_EQ(t.tree.current, nullptr);
  removeScratchFolder(folder);
}

}  // namespace
