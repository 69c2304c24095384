// The reading-trace comments, written only while a dump tree is set.

#include <gtest/gtest.h>

#include <string>

#include "engine/reading/reading_trace.h"
#include "sgf/sgftree.h"
#include "tests/reading/reading_fixture.h"

namespace {

// Runs write with a fresh dump tree and returns the root's comment ("" none).
template <typename F>
std::string traced_comment(F write) {
  sgf_tree tree;
  sgftreeReset(&tree);
  sgftreeNewRoot(&tree, board_size, 0.0f);
  sgf_dumptree = &tree;
  write();
  sgf_dumptree = nullptr;
  char *text = nullptr;
  std::string comment = sgfReadTextProp(tree.root, "C", &text) ? text : "";
  sgfFreeTree(tree.root);
  return comment;
}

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
  setup_reading_position(stone_in_atari);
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

namespace {

// The first candidate of the first move-order comment of a reading, with its
// score: "Move order for attack2: K8 (31) ..." gives "K8 (31)".
std::string first_ordered_candidate(const std::string &comment) {
  size_t start = comment.find(": ");
  size_t end = comment.find(") ", start);
  if (start == std::string::npos || end == std::string::npos)
    return "";
  return comment.substr(start + 2, end + 1 - start - 2);
}

// A table entry read too shallow to answer still names the move to try first.
TEST(CaptureTrace, ShallowTableMoveBecomesTheHint) {
  setup_reading_position(ladder_to_the_corner);
  int str = at("K10");
  std::string plain = traced_comment([str] { read_attack(str, nullptr); });
  ASSERT_EQ("K8 (", first_ordered_candidate(plain).substr(0, 4)) << plain;

  setup_reading_position(ladder_to_the_corner);
  tt_store(&reading_tt, ATTACK, str, 0, 0, nullptr, WIN, 0, at("J9"));
  std::string hinted = traced_comment([str] { read_attack(str, nullptr); });
  std::string first = first_ordered_candidate(hinted);
  ASSERT_EQ("J9 (", first.substr(0, 4)) << hinted;
  // Its score is 50 above the one it had without the hint.
  size_t at_j9 = plain.find("J9 (");
  ASSERT_NE(std::string::npos, at_j9) << plain;
  int plain_score = std::stoi(plain.substr(at_j9 + 4));
  EXPECT_EQ(plain_score + 50, std::stoi(first.substr(4)));
}

}  // namespace
