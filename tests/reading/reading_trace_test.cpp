// Trial moves recorded in the reading dump tree while one is set.

#include <gtest/gtest.h>

#include <string>

#include "engine/board/board.h"
#include "sgf/sgftree.h"
#include "tests/support/board_diagram.h"
#include "tests/support/ko_diagrams.h"

namespace {

std::string prop_text(sgf_node *node, const char *name) {
  char *text = nullptr;
  return node && sgfReadTextProp(node, name, &text) ? std::string(text) : std::string("<none>");
}

TEST(ReadingTrace, TriesAndPopsWalkTheDumpTree) {
  setup_diagram(simple_ko_diagram);
  sgf_tree tree;
  sgftreeNewRoot(&tree, 5, 0.0f);
  sgf_dumptree = &tree;
  // The first try is labelled with this value and the next one with 2.
  variation_counter = 1;

  ASSERT_TRUE(trymove(at("C3"), BLACK, nullptr, at("C3")));
  sgf_node *take = tree.current;
  ASSERT_EQ(take->parent, tree.root);
  EXPECT_EQ(prop_text(take, "B"), "cc");
  // Copied now because later moves change current_hash, while the comment on this node must keep
  // the hash of its own position.
  const std::string hash = hash_to_string(&current_hash);
  EXPECT_EQ(prop_text(take, "C"), "UNKNOWN at C3 (variation 1, hash " + hash + ")");

  komaster = WEAK_KO;
  kom_pos = at("B3");
  // One tryko adds three nodes in a chain: a White pass, a Black pass and the retake. The single
  // pop_move below therefore has to climb three levels, back to the node of C3.
  ASSERT_TRUE(tryko(at("B3"), WHITE, "retake"));
  sgf_node *threat = take->first_child;
  ASSERT_NE(threat, nullptr);
  EXPECT_TRUE(sgfNodeIsPass(threat, 5));
  EXPECT_EQ(sgfNodeMoveColor(threat), WHITE);
  EXPECT_EQ(prop_text(threat, "C"), "tenuki (ko threat)");
  sgf_node *answer = threat->first_child;
  ASSERT_NE(answer, nullptr);
  EXPECT_TRUE(sgfNodeIsPass(answer, 5));
  EXPECT_EQ(sgfNodeMoveColor(answer), BLACK);
  EXPECT_EQ(prop_text(answer, "C"), "tenuki (answers ko threat)");
  sgf_node *retake = answer->first_child;
  ASSERT_EQ(retake, tree.current);
  // SGF counts rows from the top, so B3 on five lines is column b, row 5 - 3 = 2, which is c.
  EXPECT_EQ(prop_text(retake, "W"), "bc");
  EXPECT_EQ(prop_text(retake, "C"), "tryko: retake (variation 2, " +
                                         std::string(hash_to_string(&current_hash)) +
                                         ", komaster weak_ko:B3)");

  pop_move();
  // Back above both passes, at the node of the first try.
  EXPECT_EQ(tree.current, take);
  pop_move();
  EXPECT_EQ(tree.current, tree.root);
  EXPECT_EQ(prop_text(take, "C"), "UNKNOWN at C3 (variation 1, hash " + hash + ")");

  // The tree is a local variable; the global pointer is cleared so that later tries in this
  // process don't write into it.
  sgf_dumptree = nullptr;
  variation_counter = 0;
  komaster = EMPTY;
  kom_pos = 0;
  sgftreeDiscard(&tree);
}

}  // namespace
