/*
 * Checks how a failed engine assertion names its place and what the report around it says. The
 * path tests reduce source paths to a folder and a name at compile time. The death tests then fail
 * an assertion in a child process and match its error output. Board size, seed and stackp are
 * globals that the child inherits, so each test sets what it needs before the call.
 */
#include "engine/board/assertion.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

#include "engine/board/board.h"
#include "utils/random.h"

namespace {

// Being constexpr, these six compile only if the path can be worked out at compile time.
constexpr engine_module_path engine_source = engine_module_path_of("/src/quorvel/engine/board.cpp");
constexpr engine_module_path relative_source = engine_module_path_of("engine/board/hash.cpp");
constexpr engine_module_path flat_source = engine_module_path_of("engine/hash.cpp");
constexpr engine_module_path named_module = engine_module_path_of("engine/board");
constexpr engine_module_path bare_file = engine_module_path_of("printutils.cpp");
constexpr engine_module_path dotted_folder = engine_module_path_of("/a.b/engine/owl");

// Only a dot in the last part starts an extension: "/a.b/engine/owl" keeps its name whole and
// gives "engine/owl". A path without a folder gives the bare name.
TEST(ModulePath, IsTheLastFolderAndTheNameWithoutExtension) {
  EXPECT_STREQ(engine_source.text, "engine/board");
  EXPECT_STREQ(relative_source.text, "engine/hash");
  EXPECT_STREQ(flat_source.text, "engine/hash");
  EXPECT_STREQ(named_module.text, "engine/board");
  EXPECT_STREQ(bare_file.text, "printutils");
  EXPECT_STREQ(dotted_folder.text, "engine/owl");
}

// Fails for every point on the board, because the first one, pos_of(0, 0), is already 21.
void fail_near(int pos) {
  engine_assert(pos == 0, pos);
}

TEST(AssertionReportDeathTest, HeaderNamesModuleLineExpressionAndPoint) {
  board_size = 19;
  clear_board_cells();
  seed_set(4321);
  EXPECT_DEATH(fail_near(pos_of(15, 3)),
               "\n\n\\*\\*\\*assertion failure:\nboard/assertion_test:[0-9]+ - pos == 0 near "
               "D4\\*\\*\\*\n\n");
  EXPECT_DEATH(fail_near(pos_of(15, 3)), "quorvel 1\\.0 \\(seed 4321\\): You stepped on a bug\\.\n");
  EXPECT_DEATH(fail_near(pos_of(15, 3)), "Please mail this message, including the debug output "
                                         "above, to .+@.+\n");
}

TEST(AssertionReportDeathTest, HeaderIsNotIndentedWhileReading) {
  board_size = 9;
  clear_board_cells();
  // Only the counter is raised, without any trial moves. StartsWith then demands that nothing, not
  // even an indent, comes before the header.
  stackp = 5;
  EXPECT_DEATH(fail_near(pos_of(0, 0)), testing::StartsWith("\n\n***assertion failure:\n"));
  // The child alone aborts; the parent keeps its stackp and has to clear it for later tests.
  stackp = 0;
}

TEST(AssertionReportDeathTest, SmallBoardsHaveNoMailingLine) {
  board_size = 7;
  clear_board_cells();
  EXPECT_DEATH(fail_near(pos_of(0, 0)),
               testing::AllOf(testing::HasSubstr("pos == 0 near A7"),
                              testing::HasSubstr("You stepped on a bug."),
                              testing::Not(testing::HasSubstr("Please mail"))));
}

}  // namespace
