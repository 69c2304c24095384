/*
 * Builds small SGF trees in memory and checks their structure, properties and query results,
 * mostly by comparing the text from describeTree. Some tests work on bare nodes; others use an
 * sgf_tree, whose current node moves as moves are added or stepped through. Bare trees are
 * released with sgfFreeTree and an sgf_tree with sgftreeDiscard.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "sgf/sgfnode.h"
#include "sgf/sgftree.h"
#include "sgf_fixtures.h"

namespace {

// 'A' is 0x41 and 'B' is 0x42, so "AB" packs to 0x4241. A one-letter name gets a space (0x20) in
// the high byte whether or not the caller wrote it, so "B" and "B " must give the same code.
TEST(SgfPropCode, PacksFirstLetterLowAndPadsOneLetterNames)
{
  EXPECT_EQ(sgfPropCode("B "), 0x2042);
  EXPECT_EQ(sgfPropCode("AB"), 0x4241);
  EXPECT_EQ(sgfPropCode("B"), 0x2042);
}

TEST(SgfNodeBuilding, MovesAndStonesGetPointTextsColumnFirst)
{
  sgf_node *root = sgfAllocNode();
  sgfAddMoveLast(root, SGF_BLACK, 2, 6);   // row 2, column 6
  sgfAddMoveLast(root, SGF_WHITE, -1, -1);  // pass
  sgfAppendStone(root, SGF_BLACK, 6, 2);
  sgfAppendStone(root, SGF_WHITE, 0, 18);
  // The functions take row then column, but the text has the column letter first: row 2, column 6
  // becomes "gc", and the stone at row 0, column 18 becomes "sa". Both moves were added to root,
  // so they are siblings, not a sequence.
  EXPECT_EQ(describeTree(root), ";AB[cg]AW[sa](;B[gc])(;W[])");
  sgfFreeTree(root);
}

TEST(SgfNodeBuilding, MoveFirstGoesBeforeExistingChildren)
{
  sgf_tree tree;
  sgftreeNewRoot(&tree, 9, 5.5f);
  sgftreeAddMoveFirst(&tree, SGF_BLACK, 4, 4);
  // Adding a move makes it the current node, so this is B[ee] and the next move becomes its child.
  sgf_node *black = tree.current;
  sgftreeAddMoveFirst(&tree, SGF_WHITE, 2, 2);
  // Take White's move back and play another one instead.
  sgftreeStepBack(&tree);
  // The current node is B[ee] again, so dd joins cc as its child and goes in front of it, which
  // makes dd the main line.
  sgftreeAddMoveFirst(&tree, SGF_WHITE, 3, 3);
  EXPECT_EQ(describeTree(tree.root), ";SZ[9]KM[5.5];B[ee](;W[dd])(;W[cc])");
  EXPECT_EQ(tree.current->parent, black);

  tree.current = black;
  // Stepping forward follows the first child, so it must reach dd, the move added last, and not
  // cc.
  ASSERT_EQ(sgftreeStepForward(&tree), 1);
  EXPECT_STREQ(tree.current->first_prop->text, "dd");
  EXPECT_EQ(sgfPrevSibling(tree.current->next_sibling), tree.current);
  EXPECT_EQ(sgfPrevSibling(tree.current), nullptr);
  EXPECT_EQ(sgfRootOf(tree.current), tree.root);
  sgftreeDiscard(&tree);
  EXPECT_EQ(tree.root, nullptr);
  EXPECT_EQ(tree.current, nullptr);
}

TEST(SgfNodeBuilding, VariantsKeepTheirParentAndOrder)
{
  sgf_node *root = sgfAllocNode();
  sgf_node *a = sgfAddChild(root);
  sgfAppendProp(a, "N ", "a");
  // Both variant calls take a node and add a sibling under the same parent: sgfStartVariant puts
  // it behind, sgfStartVariantFirst in front of all the siblings.
  sgf_node *b = sgfStartVariant(a);
  sgfAppendProp(b, "N ", "b");
  sgf_node *first = sgfStartVariantFirst(a);
  sgfAppendProp(first, "N ", "first");
  EXPECT_EQ(b->parent, root);
  EXPECT_EQ(first->parent, root);
  EXPECT_EQ(describeTree(root), ";(;N[first])(;N[a])(;N[b])");
  // Started from a later child, the new first variation still keeps every sibling.
  sgf_node *front = sgfStartVariantFirst(b);
  sgfAppendProp(front, "N ", "front");
  EXPECT_EQ(describeTree(root), ";(;N[front])(;N[first])(;N[a])(;N[b])");
  sgfFreeTree(root);
}

TEST(SgfProperties, ReplaceKeepsThePositionAndAppendsWhenMissing)
{
  sgf_node *root = sgfNewSizedRoot(19, 0.5f);
  sgfAppendIntProp(root, "HA", 0);
  sgfAppendProp(root, "PB", "Black");
  // HA and KM already exist, so their values change where they stand, between SZ and PB. RU is
  // missing and therefore lands at the end of the list.
  sgfReplaceIntProp(root, "HA", 2);
  sgfReplaceFloatProp(root, "KM", 6.5f);
  sgfReplaceProp(root, "RU", "Japanese");
  EXPECT_EQ(describeTree(root), ";SZ[19]KM[6.5]HA[2]PB[Black]RU[Japanese]");
  sgfFreeTree(root);
}

TEST(SgfProperties, ReadersTakeTheFirstValueOfTheName)
{
  sgf_node *node = sgfAllocNode();
  // The number ends at the first character that does not belong to it, so "13x" reads as 13, and
  // the second SZ is never consulted.
  sgfAppendProp(node, "SZ", "13x");
  sgfAppendProp(node, "SZ", "9");
  sgfAppendProp(node, "KM", "-2.75");
  sgfAppendComment(node, "hello");
  int size = 0;
  float komi = 0;
  char *text = nullptr;
  EXPECT_EQ(sgfReadIntProp(node, "SZ", &size), 1);
  EXPECT_EQ(size, 13);
  EXPECT_EQ(sgfReadFloatProp(node, "KM", &komi), 1);
  EXPECT_FLOAT_EQ(komi, -2.75f);
  EXPECT_EQ(sgfReadTextProp(node, "C ", &text), 1);
  EXPECT_STREQ(text, "hello");
  // A missing property returns 0 and leaves the output variable alone, so a caller can set a
  // default beforehand; size keeps its 13.
  EXPECT_EQ(sgfReadIntProp(node, "HA", &size), 0);
  EXPECT_EQ(size, 13);
  sgfFreeTree(node);
}

// An expanding range becomes one property a point, the column running slowest: aa:bb gives aa, ab,
// ba, bb. A value that is not two full points, such as aa:b, stays as it is, with nothing dropped.
TEST(SgfProperties, PointRangesExpandOnlyForPointListNames)
{
  struct Case {
    const char *name, *value, *expected;
  } cases[] = {
      {"AB", "aa:bb", ";AB[aa]AB[ab]AB[ba]AB[bb]"},
      {"TR", "cc:cd", ";TR[cc]TR[cd]"},
      {"AW", "ca:ab", ";AW[ca:ab]"},  // reversed range: kept as one value
      {"LB", "aa:bb", ";LB[aa:bb]"},  // labels are not point lists
      {"AB", "aa:b", ";AB[aa:b]"},
  };
  for (const Case &c : cases) {
    sgf_node *node = sgfAllocNode();
    sgfAppendProp(node, c.name, c.value);
    EXPECT_EQ(describeTree(node), c.expected) << c.name << "[" << c.value << "]";
    sgfFreeTree(node);
  }
}

TEST(SgfProperties, NewPropWithoutPredecessorGoesFirst)
{
  sgf_node *node = sgfAllocNode();
  sgfAppendProp(node, "B ", "aa");
  // sgfNewProp links the property into the node itself. With a null predecessor it goes to the
  // head, before B; N then names C as its predecessor and lands between the two.
  sgf_prop *c = sgfNewProp(sgfPropCode("C "), "x", node, nullptr);
  sgfNewProp(sgfPropCode("N "), "y", node, c);
  EXPECT_EQ(describeTree(node), ";C[x]N[y]B[aa]");
  sgfFreeTree(node);
}

TEST(SgfProperties, MarkupAndLabels)
{
  sgf_node *node = sgfAllocNode();
  sgfMarkPoint(node, 0, 1);
  sgfMarkPointAlt(node, 1, 0);
  sgfCirclePoint(node, 2, 2);
  sgfTrianglePoint(node, 3, 4);
  // A label value is the point, a colon and the text: row 2, column 3 is "dc", so 12 gives
  // "dc:12". The second label on the same point is added beside the first and does not replace it.
  sgfLabelValue(node, 12, 2, 3);
  sgfLabelIntAt(node, 2, 3, -7);
  sgfLabelString(node, "X", 0, 0);
  sgfLabelText(node, 18, 18, "long text");
  sgfLabelChar(node, 1, 1, '!');
  EXPECT_EQ(describeTree(node),
            ";MA[ba]MA[ab]CR[cc]TR[ed]LB[dc:12]LB[dc:-7]LB[aa:X]LB[ss:long text]LB[bb:!]");
  EXPECT_EQ(sgfNodeHasMarkup(node), 1);
  sgfFreeTree(node);
}

// An empty value and "tt" both count as a pass, "tt" on 9x9 as well as on 19x19. Setup stones are
// no move, so colour and pass are 0 for them. TE and SQ count as markup, but a label alone does
// not.
TEST(SgfNodeQueries, MoveColourMarkupAndPass)
{
  struct Case {
    const char *name, *value;
    int board_size, has_move, colour, pass, markup;
  } cases[] = {
      {"B ", "cc", 9, 1, SGF_BLACK, 0, 0}, {"W ", "", 9, 1, SGF_WHITE, 1, 0},
      {"B ", "tt", 19, 1, SGF_BLACK, 1, 0}, {"W ", "tt", 9, 1, SGF_WHITE, 1, 0},
      {"AB", "cc", 9, 0, 0, 0, 0},          {"TE", "1", 9, 0, 0, 0, 1},
      {"SQ", "aa", 9, 0, 0, 0, 1},          {"LB", "aa:x", 9, 0, 0, 0, 0},
  };
  for (const Case &c : cases) {
    sgf_node *node = sgfAllocNode();
    sgfAppendProp(node, c.name, c.value);
    EXPECT_EQ(sgfNodeHasMove(node), c.has_move) << c.name << c.value;
    EXPECT_EQ(sgfNodeMoveColor(node), c.colour) << c.name << c.value;
    EXPECT_EQ(sgfNodeIsPass(node, c.board_size), c.pass) << c.name << c.value;
    EXPECT_EQ(sgfNodeHasMarkup(node), c.markup) << c.name << c.value;
    sgfFreeTree(node);
  }
}

// The list is searched in order: the empty W comes first, so the node is a White pass even though
// a Black move at dd follows.
TEST(SgfNodeQueries, FirstMoveDecides)
{
  sgf_node *node = sgfAllocNode();
  sgfAppendProp(node, "W ", "");
  sgfAppendProp(node, "B ", "dd");
  EXPECT_EQ(sgfNodeMoveColor(node), SGF_WHITE);
  EXPECT_EQ(sgfNodeIsPass(node, 19), 1);
  sgfFreeTree(node);
}

// The first letter gives column j and the second row i, so "cg" is i 6, j 2, and case does not
// matter. A result of 1 does not promise two usable coordinates: "ja" on 9x9 returns 1 with j at
// -1, while "jj" returns 0 with both at -1.
TEST(SgfPoints, ParsePoint)
{
  struct Case {
    const char *text;
    int board_size, result, i, j;
  } cases[] = {
      {"ss", 19, 1, 18, 18}, {"tt", 19, 0, -1, -1}, {"", 19, 0, -1, -1},
      {"cg", 9, 1, 6, 2},    {"Cg", 9, 1, 6, 2},    {"ia", 9, 1, 0, 8},
      {"ja", 9, 1, 0, -1},   {"a", 19, 0, -1, -1},  {"!!", 19, 0, -1, -1},
      {"jj", 9, 0, -1, -1},
  };
  for (const Case &c : cases) {
    sgf_node *node = sgfAllocNode();
    sgfAppendProp(node, "B ", c.text);
    // Values no case expects, so the checks below also prove that both outputs are written when
    // the result is 0.
    int i = 99, j = 99;
    EXPECT_EQ(sgfParsePoint(node->first_prop, &i, &j, c.board_size), c.result) << c.text;
    EXPECT_EQ(i, c.i) << c.text;
    EXPECT_EQ(j, c.j) << c.text;
    sgfFreeTree(node);
  }
}

// A positive score is White's win, a negative one Black's. The number is written up to 999.5 here,
// while a magnitude of 1000 already gives "R" for resignation; 0 gives a bare "0".
TEST(SgfResult, ScoreTexts)
{
  struct Case {
    float score;
    const char *expected;
  } cases[] = {
      {2.5f, "W+2.5"}, {-0.5f, "B+0.5"}, {1000.0f, "W+R"}, {-1500.0f, "B+R"},
      {0.0f, "0"},     {999.5f, "W+999.5"},
  };
  for (const Case &c : cases) {
    sgf_node *root = sgfAllocNode();
    sgfSetResult(root, c.score, 0);
    char *text = nullptr;
    ASSERT_EQ(sgfReadTextProp(root, "RE", &text), 1);
    EXPECT_STREQ(text, c.expected) << c.score;
    sgfFreeTree(root);
  }
}

// With a last argument of 0 an existing RE wins, so W+3.5 survives the second call; with 1 the new
// score replaces it.
TEST(SgfResult, OverwriteDecidesWhetherAnOldResultStays)
{
  sgf_tree tree;
  sgftreeNewRoot(&tree, 9, 0.0f);
  sgftreeWriteResult(&tree, 3.5f, 0);
  sgftreeWriteResult(&tree, -7.5f, 0);
  EXPECT_EQ(describeTree(tree.root), ";SZ[9]KM[0.0]RE[W+3.5]");
  sgftreeWriteResult(&tree, -7.5f, 1);
  EXPECT_EQ(describeTree(tree.root), ";SZ[9]KM[0.0]RE[B+7.5]");
  sgftreeDiscard(&tree);
}

TEST(SgfFree, LongLinesAndWideTreesAreFreedWithoutRecursion)
{
  // Deep enough to overflow the stack of a recursive free, under the sanitizers too.
  sgf_node *root = sgfAllocNode();
  sgf_node *node = root;
  for (int k = 0; k < 300000; k++) {
    // node follows the main line, which grows to 300000 nodes. On every third step a variant is
    // hung beside node, not below it, giving 100000 side lines. The modulo terms keep rows and
    // columns within 0 to 18. describeTree must not be used on this tree, since it recurses.
    node = sgfAddMoveLast(node, k % 2 ? SGF_WHITE : SGF_BLACK, k % 19, (k / 19) % 19);
    if (k % 3 == 0)
      sgfAppendComment(sgfStartVariant(node), "side line");
  }
  sgfFreeTree(root);
}

TEST(SgfWalk, NextInTreeVisitsChildrenBeforeSiblings)
{
  sgf_node *root = sgfAllocNode();
  sgfAppendProp(root, "N ", "r");
  sgf_node *a = sgfAddChild(root);
  sgfAppendProp(a, "N ", "a");
  sgfAppendProp(sgfAddChild(a), "N ", "a1");
  sgfAppendProp(sgfAddChild(a), "N ", "a2");
  sgf_node *b = sgfAddChild(root);
  sgfAppendProp(b, "N ", "b");
  sgfAppendProp(sgfAddChild(b), "N ", "b1");
  std::string order;
  for (sgf_node *n = root; n; n = sgfNextInTree(n, root))
    order += std::string(n->first_prop->text) + " ";
  EXPECT_EQ(order, "r a a1 a2 b b1 ");
  order.clear();
  // The second argument bounds the walk: started and bounded at a, it ends after a2 and does not
  // go on to a's sibling b.
  for (sgf_node *n = a; n; n = sgfNextInTree(n, a))
    order += std::string(n->first_prop->text) + " ";
  EXPECT_EQ(order, "a a1 a2 ");
  sgfFreeTree(root);
}

}  // namespace
