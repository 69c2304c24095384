// The reading-trace comments, written only while a dump tree is set.

#include <gtest/gtest.h>

#include <string>

#include "engine/reading_trace.h"
#include "sgf/sgftree.h"
#include "tests/engine/reading_fixture.h"

namespace {

// Runs write with a fresh dump tree and returns the root's comment ("" none).
template <typename F>
std::string traced_comment(F write) {
  // The tree is a local, so sgf_dumptree may point to it only while write() runs. It needs its
  // root first, since that is where the comment is looked for.
  sgf_tree tree;
  sgftreeReset(&tree);
  sgftreeNewRoot(&tree, board_size, 0.0f);
  sgf_dumptree = &tree;
  write();
  sgf_dumptree = nullptr;
  char *text = nullptr;
  // The text is copied into the string before the tree is freed.
  std::string comment = sgfReadTextProp(tree.root, "C", &text) ? text : "";
  sgfFreeTree(tree.root);
  return comment;
}

// A result of 0 prints as 0 with no move, while another result without a move prints PASS. A null
// message drops the parentheses, and the move value 400 is printed as a bare number in brackets.
TEST(CaptureTrace, ResultAndPairTexts) {
  setup_reading_position(std::vector<const char *>(9, ". . . . . . . . ."));
  EXPECT_EQ("attack J5: WIN H4 (last liberty)", traced_comment([] {
              sgf_trace_result("attack", at("J5"), at("H4"), WIN, "last liberty");
            }));
  EXPECT_EQ("defend A1: 0", traced_comment([] { sgf_trace_result("defend", at("A1"), 0, 0, nullptr); }));
  EXPECT_EQ("attack A9: KO_A PASS", traced_comment([] {
              sgf_trace_result("attack", at("A9"), 0, KO_A, nullptr);
            }));
  EXPECT_EQ("semeai C3 G7: WIN KO_B [400] (x)", traced_comment([] {
              sgf_trace_pair("semeai", at("C3"), at("G7"), 400, WIN, KO_B, "x");
            }));
  EXPECT_EQ("connect C3 G7: yes D4", traced_comment([] {
              sgf_trace_pair_text("connect", at("C3"), at("G7"), at("D4"), "yes", nullptr);
            }));
  EXPECT_EQ("", traced_comment([] {}));
  // Without a dump tree nothing is written anywhere.
  sgf_trace_result("attack", at("J5"), at("H4"), WIN, "last liberty");
}

TEST(CaptureTrace, MoveOrderComment) {
  setup_reading_position({
      ". . . . . . . . .",  // 9
      ". . . . . . . . .",  // 8
      ". . . . . . . . .",  // 7
      ". . . . X . . . .",  // 6
      ". . . X O X . . .",  // 5
      ". . . . . . . . .",  // 4
      ". . . . . . . . .",  // 3
      ". . . . . . . . .",  // 2
      ". . . . . . . . .",  // 1
  });
  // E4 is the last liberty of White E5 and scores 27, while the distant A1 scores 0. A1 is added
  // first, so finding E4 in front shows that the list was sorted. The trailing blank belongs to
  // the text.
  std::string comment = traced_comment([] {
    reading_move_list list;
    clear_reading_moves(&list);
    add_reading_move(&list, at("A1"), 0, "far");
    add_reading_move(&list, at("E4"), 0, "liberty");
    order_reading_moves(at("E5"), &list, BLACK, "attack1", 0);
  });
  EXPECT_EQ("Move order for attack1: E4 (27) A1 (0) ", comment);
}

}  // namespace
