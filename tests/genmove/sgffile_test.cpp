// The engine's SGF output: stones as setup properties, the position record,
// the switched-off game record and marks, and the reading dump.

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/board/board.h"
#include "engine/genmove/genmove.h"
#include "engine/genmove/sgffile.h"
#include "sgf/sgfnode.h"
#include "sgf/sgfreader.h"
#include "tests/genmove/genmove_fixture.h"
#include "tests/support/board_diagram.h"

namespace {

// Name[value] of every property of node, in order.
std::string properties_of(sgf_node *node) {
  std::string out;
  for (sgf_prop *prop = node->first_prop; prop != nullptr; prop = prop->next) {
    // The low byte of a code holds the first letter and the next byte the second, a space for
    // one-letter names. AB prints both letters, C only one.
    out += static_cast<char>(prop->code & 0xff);
    if ((prop->code >> 8) != ' ')
      out += static_cast<char>(prop->code >> 8);
    out += "[" + std::string(prop->text) + "]";
  }
  return out;
}

TEST(SgfOutput, BlackStonesRowByRow) {
  start_engine_for_tests();
  engine_clear_board(9);
  setup_add_stone(pos_of(6, 2), BLACK);
  // This stone is added second but listed first because its row is higher. Row 2, column 6 is
  // written column first, as "gc".
  setup_add_stone(pos_of(2, 6), BLACK);
  setup_add_stone(pos_of(4, 4), WHITE);
  sgf_node *node = sgfAllocNode();
  sgf_add_black_stones(node);
  EXPECT_EQ(properties_of(node), "AB[gc]AB[cg]");
  // A null node must be accepted without a crash.
  sgf_add_black_stones(nullptr);
  sgfFreeTree(node);
}

TEST(SgfOutput, StoreBoardListsWhiteBeforeBlack) {
  start_engine_for_tests();
  engine_clear_board(19);
  setup_add_stone(pos_of(18, 18), BLACK);
  setup_add_stone(pos_of(0, 0), WHITE);
  sgf_tree tree = {nullptr, nullptr};
  sgftreeNewRoot(&tree, 19, 0.0f);
  sgf_node *root = tree.root;
  // sgftreeNewRoot writes properties of its own; they are removed so that only the output of
  // sgf_store_board is compared. The link is cut before each free, so sgfFreeProps gets a single
  // property and the rest of the list survives.
  while (root->first_prop != nullptr) {
    sgf_prop *next = root->first_prop->next;
    root->first_prop->next = nullptr;
    sgfFreeProps(root->first_prop);
    root->first_prop = next;
  }
  sgf_store_board(&tree);
  EXPECT_EQ(properties_of(tree.root), "AW[aa]AB[ss]");
  sgftreeDiscard(&tree);
}

TEST(SgfOutputDeathTest, StoreBoardNeedsATree) {
  EXPECT_DEATH(sgf_store_board(nullptr), "engine/sgffile");
}

std::string folder_listing(const std::string &folder) {
  std::string names;
  DIR *dir = opendir(folder.c_str());
  // "?" keeps a folder that cannot be opened apart from an empty one, which gives an empty string.
  if (dir == nullptr)
    return "?";
  while (dirent *entry = readdir(dir))
    if (entry->d_name[0] != '.')
      names += std::string(entry->d_name) + " ";
  closedir(dir);
  return names;
}

TEST(SgfOutput, WithoutAnOutputNameAGameLeavesNoFileAndNoMarks) {
  start_engine_for_tests();
  ASSERT_STREQ(sgf_output_name, "");
  // A new working folder catches files written under a relative name. The old folder is kept
  // because the working directory belongs to the whole process.
  const std::string folder = scratch_path("_game");
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  char old_folder[4096];
  ASSERT_NE(getcwd(old_folder, sizeof old_folder), nullptr);
  ASSERT_EQ(chdir(folder.c_str()), 0);

  // Even with both mark flags and values on the map.
  sgf_output_flags = 3;
  // The value map is 19 wide whatever the board size, so this is row 4, column 4 on 9x9 too.
  move_value_map[19 * 4 + 4] = 12.5f;
  engine_clear_board(9);
  sgf_tree record = {nullptr, nullptr};
  sgftreeNewRoot(&record, 9, 5.5f);
  const int moves[][2] = {{4, 4}, {2, 2}, {6, 6}};
  int color = BLACK;
  for (const auto &m : moves) {
    sgf_node *node = sgftreeAddMoveFirst(&record, color, m[0], m[1]);
    sgf_add_move_marks(node, 20.0f);
    engine_play_ij(m[0], m[1], color);
    sgf_write_game_record(&record);
    color = OTHER_COLOR(color);
  }
  // Flags and map are global and would otherwise add marks in later tests.
  sgf_output_flags = 0;
  move_value_map[19 * 4 + 4] = 0.0f;

  EXPECT_EQ(folder_listing("."), "");
  for (sgf_node *node = record.root; node != nullptr; node = node->first_child) {
    EXPECT_EQ(sgfFindProp(node, sgfPropCode("LB")), nullptr);
    EXPECT_EQ(sgfFindProp(node, sgfPropCode("C")), nullptr);
  }
  sgftreeDiscard(&record);
  ASSERT_EQ(chdir(old_folder), 0);
  // rmdir removes only an empty folder, which the listing above has checked.
  rmdir(folder.c_str());
}

TEST(SgfOutput, MarksWithAnOutputName) {
  start_engine_for_tests();
  engine_clear_board(9);
  // Marks need only a non-empty name; no record is written in this test.
  std::snprintf(sgf_output_name, sizeof sgf_output_name, "%s", "unused.sgf");
  sgf_output_flags = 2;
  // Values left on the map would add labels to the exact list expected below.
  clear_move_values();
  move_value_map[19 * 0 + 1] = 0.5f;
  move_value_map[19 * 2 + 3] = 7.9f;
  sgf_node *node = sgfAllocNode();
  sgf_add_move_marks(node, 7.9f);
  // Labels drop the fraction, so 7.9 becomes 7, and a positive value under one is shown as "<1"
  // instead of 0. Row 2, column 3 is written "dc".
  EXPECT_EQ(properties_of(node), "LB[ba:<1]LB[dc:7]C[Value of move: 7]");
  sgfFreeTree(node);
  sgf_output_name[0] = '\0';
  sgf_output_flags = 0;
  clear_move_values();
}

TEST(SgfOutput, DumpWithAnEmptyPathKeepsRunning) {
  start_engine_for_tests();
  setup_diagram({". . . . .",
                 ". X . . .",
                 ". . O . .",
                 ". . . . .",
                 ". . . . ."});
  sgf_dump_begin(nullptr);
  ASSERT_NE(sgf_dumptree, nullptr);
  // The pointer is kept to show that ending with an empty or null path leaves this same dump open,
  // not a new one.
  sgf_tree *dump = sgf_dumptree;
  EXPECT_EQ(properties_of(dump->root), "SZ[5]KM[0.0]AW[cc]AB[bb]");
  sgf_dump_end("");
  sgf_dump_end(nullptr);
  EXPECT_EQ(sgf_dumptree, dump);

  const std::string path = scratch_path(".sgf");
  // A real path writes the tree and closes the dump; reading the file back shows that the stones
  // reached it.
  sgf_dump_end(path.c_str());
  EXPECT_EQ(sgf_dumptree, nullptr);
  sgf_node *written = sgfReadFile(path.c_str());
  ASSERT_NE(written, nullptr);
  EXPECT_NE(sgfFindProp(written, sgfPropCode("AW")), nullptr);
  sgfFreeTree(written);
  std::remove(path.c_str());
}

TEST(SgfOutput, AfterAFailedDumpWriteANewDumpStarts) {
  start_engine_for_tests();
  engine_clear_board(9);
  sgf_dump_begin(nullptr);
  ::testing::internal::CaptureStderr();
  sgf_dump_end("/nonexistent-folder/dump.sgf");
  const std::string messages = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(messages.find("reading dump not written to /nonexistent-folder/dump.sgf"),
            std::string::npos);
  // A failed write still closes the dump. Were it left open, the next sgf_dump_begin would abort.
  EXPECT_EQ(sgf_dumptree, nullptr);
  sgf_dump_begin(nullptr);
  EXPECT_NE(sgf_dumptree, nullptr);
  const std::string path = scratch_path(".sgf");
  sgf_dump_end(path.c_str());
  EXPECT_EQ(sgf_dumptree, nullptr);
  std::remove(path.c_str());
}

TEST(SgfOutputDeathTest, ADumpMayNotStartTwice) {
  engine_clear_board(9);
  // Both calls run in the child process of the death test, so the parent keeps no open dump. The
  // parentheses are escaped because the expected text is a regular expression.
  EXPECT_DEATH(
      {
        sgf_dump_begin(nullptr);
        sgf_dump_begin(nullptr);
      },
      "sgf_dumptree == \\(\\(void \\*\\)0\\)");
}

TEST(SgfOutput, PositionRecordMarksTheKoRetake) {
  start_engine_for_tests();
  // Black has just taken at F5 (the white stone at E5 gone): White may not retake.
  setup_diagram({". . . . . . . . .",
                 ". . . . . . . . .",
                 ". . . . . . . . .",
                 ". . . . X O . . .",
                 ". . . X . X O . .",
                 ". . . . X O . . .",
                 ". . . . . . . . .",
                 ". . . . . . . . .",
                 ". . . . . . . . ."});
  // The diagram sets stones only, so the ko point is given by hand and the hash recomputed to
  // agree with it.
  ko_point = pos_of(4, 4);
  hash_recalc(&current_hash, board, ko_point);
  komi = 6.5f;
  white_captured = 1;
  const std::string path = scratch_path(".sgf");
  ASSERT_EQ(sgf_write_position(WHITE, path.c_str()), 1);
  sgf_node *root = sgfReadFile(path.c_str());
  ASSERT_NE(root, nullptr);
  float position_komi = 0;
  EXPECT_TRUE(sgfReadFloatProp(root, "KM", &position_komi));
  // The captured white stone is settled in the komi: 6.5 - 1 = 5.5.
  EXPECT_FLOAT_EQ(position_komi, 5.5f);
  char *text = nullptr;
  ASSERT_TRUE(sgfReadTextProp(root, "PL", &text));
  EXPECT_STREQ(text, "W");
  ASSERT_TRUE(sgfReadTextProp(root, "GN", &text));
  EXPECT_STREQ(text, "Quorvel 1.0 load and print");
  std::string illegal;
  for (sgf_prop *prop = root->first_prop; prop != nullptr; prop = prop->next)
    if (prop->code == sgfPropCode("IL"))
      illegal += std::string(prop->text) + " ";
  // Each point found adds a trailing space, so this also proves that the ko retake is the only
  // point marked illegal.
  EXPECT_EQ(illegal, "ee ");
  sgfFreeTree(root);
  std::remove(path.c_str());
  // Captures and komi are global and are put back for the tests that follow.
  white_captured = 0;
  komi = 5.5f;
}

}  // namespace
