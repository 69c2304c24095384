/*
 * Checks what sgfWriteFile puts on disk, down to the line breaks, and what it leaves behind when
 * it fails. A typical test builds a node tree, writes it into a scratch folder of its own and
 * compares the whole text. Some read the file back with sgfReadFile and compare the trees through
 * describeTree. Writing also stamps the root, so stampedRoot fixes the date and application
 * beforehand to keep the expected text the same on each day. The tests free their trees
 * themselves, while the fixture removes the folder.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "sgf/sgfreader.h"
#include "sgf/sgftree.h"
#include "sgf/sgfwriter.h"
#include "sgf_fixtures.h"

namespace {

// Gives the local date, not the UTC one, so the stamp has to use local time too for the
// comparisons to hold.
std::string today()
{
  time_t now = time(nullptr);
  struct tm local;
  localtime_r(&now, &local);
  char text[16];
  strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

// GoogleTest makes a new fixture object for each test, so fileCount sees only what the running
// test has put in the folder.
class SgfWriter : public testing::Test {
protected:
  void SetUp() override { folder = makeScratchFolder(); }
  void TearDown() override { removeScratchFolder(folder); }

  // Writes root to a file of the scratch folder and gives the file's text.
  std::string written(sgf_node *root, const char *name = "out.sgf")
  {
    std::string path = folder + "/" + name;
    // This is EXPECT because a fatal ASSERT cannot be used in a function that returns a value. The
    // read below therefore runs even after a failed write.
    EXPECT_EQ(sgfWriteFile(root, path.c_str()), 1);
    return readText(path);
  }

  // Files in the scratch folder, to see that no temporary file is left behind.
  int fileCount()
  {
    int count = 0;
    // The iterator does not descend, and it counts a subfolder as one entry.
    for (auto &entry : std::filesystem::directory_iterator(folder)) {
      (void)entry;
      count++;
    }
    return count;
  }

  std::string folder;
};

// A root with DT and AP already set, so the stamp adds only FF and the text is fixed.
sgf_node *stampedRoot(int size)
{
  sgf_node *root = sgfNewSizedRoot(size, 0.5f);
  sgfAppendProp(root, "DT", "2026-01-02");
  sgfAppendProp(root, "AP", "Quorvel:1.0");
  return root;
}

TEST_F(SgfWriter, GameRecordLayout)
{
  // The record as a game builds it: a sized root, the game information, two moves and a pass.
  sgf_tree tree;
  sgftreeNewRoot(&tree, 9, 0.0f);
  // The arguments after the root are the overwrite flag, the random seed, the komi, the level and
  // the rules, where 0 gives Japanese and 1 Chinese. With the flag set, komi 6.5 takes the place
  // of the 0 given to sgftreeNewRoot.
  sgfStampGameInfo(tree.root, 1, 12345, 6.5f, 10, 0);
  sgfReplaceIntProp(tree.root, "HA", 0);
  sgftreeAddMoveFirst(&tree, SGF_BLACK, 4, 4);
  sgftreeAddMoveFirst(&tree, SGF_WHITE, 2, 2);
  // A pass, written as a move with an empty value: B[].
  sgftreeAddMoveFirst(&tree, SGF_BLACK, -1, -1);
  EXPECT_EQ(written(tree.root),
            "(;GM[1]FF[4]\n"
            "SZ[9]\n"
            "GN[Quorvel 1.0 Random Seed 12345 level 10]\n"
            "DT[" + today() + "]\n"
            "KM[6.5]RU[Japanese]AP[Quorvel:1.0]HA[0]\n"
            ";B[ee];W[cc];B[])\n");
  sgftreeDiscard(&tree);
}

// The limit is tested after a closing bracket. Ten moves end at column 60, which is not yet past
// it, so an eleventh still goes on the same line.
TEST_F(SgfWriter, LineBreaksAfterABracketPastColumn60)
{
  sgf_node *root = stampedRoot(19);
  sgf_node *node = root;
  // Eleven moves of six columns end at column 66: the break comes after the eleventh.
  for (int k = 0; k < 13; k++)
    node = sgfAddMoveLast(node, k % 2 ? SGF_WHITE : SGF_BLACK, k, k);
  EXPECT_EQ(written(root),
            "(;GM[1]FF[4]\n"
            "SZ[19]\n"
            "DT[2026-01-02]\n"
            "KM[0.5]AP[Quorvel:1.0]\n"
            ";B[aa];W[bb];B[cc];W[dd];B[ee];W[ff];B[gg];W[hh];B[ii];W[jj];B[kk]\n"
            ";W[ll];B[mm])\n");
  sgfFreeTree(root);
}

TEST_F(SgfWriter, NoBreakInsideAValue)
{
  sgf_node *root = stampedRoot(9);
  // The value runs past column 60 and holds a bracket of its own. Neither may cause a break, since
  // a newline inside the brackets would become part of the comment. The break waits for the
  // bracket that really closes the value.
  sgfAppendComment(sgfAddChild(root), std::string(70, 'x').append("]").append(10, 'y').c_str());
  EXPECT_EQ(written(root),
            "(;GM[1]FF[4]\nSZ[9]\nDT[2026-01-02]\nKM[0.5]AP[Quorvel:1.0]\n"
            ";C[" + std::string(70, 'x') + "\\]" + std::string(10, 'y') + "]\n"
            ")\n");
  sgfFreeTree(root);
}

TEST_F(SgfWriter, NodeContents)
{
  // The lambdas capture nothing, so they convert to plain function pointers and fit in the table.
  struct Case {
    const char *what;
    void (*build)(sgf_node *node);
    const char *node_text;  // what the move node writes
  } cases[] = {
      {"escapes", [](sgf_node *n) { sgfAppendComment(n, "a]b[c\\d"); }, ";C[a\\]b\\[c\\\\d]"},
      {"several comments share one bracket",
       [](sgf_node *n) {
         // Two C properties come out as one value with a newline between them, and the line ends
         // after the bracket. The single comment of the case above gets no such line end.
         sgfAppendComment(n, "first");
         sgfAppendComment(n, "second");
       },
       ";C[first\nsecond]\n"},
      {"setup stones end their line",
       [](sgf_node *n) {
         // Neighbouring stones of one colour share the identifier: AB[aa][bb], not AB[aa]AB[bb].
         sgfAppendStone(n, SGF_BLACK, 0, 0);
         sgfAppendStone(n, SGF_BLACK, 1, 1);
       },
       ";AB[aa][bb]\n"},
      {"moves first, then names and comments, then the rest in list order",
       [](sgf_node *n) {
         // The list order is TR, C, W, N, LB, TR. The move comes out first although it was added
         // third, and the second triangle joins the first one's TR across the label between them.
         sgfTrianglePoint(n, 0, 1);
         sgfAppendComment(n, "c");
         // The padding space of a one-letter name does not reach the file.
         sgfAppendProp(n, "W ", "dd");
         sgfAppendProp(n, "N ", "name");
         sgfLabelChar(n, 2, 2, 'A');
         sgfTrianglePoint(n, 1, 0);
       },
       ";W[dd]N[name]C[c]TR[ba][ab]LB[cc:A]"},
  };
  for (const Case &c : cases) {
    sgf_node *root = stampedRoot(9);
    c.build(sgfAddChild(root));
    // The closing parenthesis follows node_text directly, so a text that ends in a newline puts it
    // on a line of its own.
    EXPECT_EQ(written(root), std::string("(;GM[1]FF[4]\nSZ[9]\nDT[2026-01-02]\nKM[0.5]AP[Quorvel:1.0]\n") +
                                 c.node_text + ")\n")
        << c.what;
    sgfFreeTree(root);
  }
}

// Apart from the comment and AP, the properties are added in the reverse of the expected order, so
// the layout can only come from the writer and not from the list.
TEST_F(SgfWriter, RootInformationInItsFixedOrder)
{
  sgf_node *root = sgfAllocNode();
  sgfAppendComment(root, "root comment");
  sgfAppendProp(root, "WR", "3d");
  sgfAppendProp(root, "PW", "White");
  sgfAppendProp(root, "BR", "2k");
  sgfAppendProp(root, "PB", "Black");
  sgfAppendProp(root, "DT", "2026-01-02");
  sgfAppendProp(root, "GN", "game");
  sgfAppendProp(root, "SZ", "13");
  // An application that is already set survives the stamp made on writing.
  sgfAppendProp(root, "AP", "Other:2");
  sgfAppendProp(root, "GM", "1");
  EXPECT_EQ(written(root),
            "(;GM[1]FF[4]\n"
            "SZ[13]\n"
            "GN[game]\n"
            "DT[2026-01-02]\n"
            "PB[Black]BR[2k]\n"
            "PW[White]WR[3d]\n"
            "C[root comment]AP[Other:2]\n"
            ")\n");
  sgfFreeTree(root);
}

TEST_F(SgfWriter, VariationsAfterATakeBack)
{
  sgf_tree tree;
  // The tree is put together by hand around a ready root, so the cursor has to be set as well
  // before the first move is added.
  tree.root = stampedRoot(9);
  tree.current = tree.root;
  sgftreeAddMoveFirst(&tree, SGF_BLACK, 4, 4);
  sgftreeAddMoveFirst(&tree, SGF_WHITE, 2, 2);
  // Takes back W[cc], which puts the cursor on B[ee] again. The next White move becomes the first
  // child there, so W[dd] is written ahead of the older W[cc].
  sgftreeStepBack(&tree);
  sgftreeAddMoveFirst(&tree, SGF_WHITE, 3, 3);
  sgftreeAddMoveFirst(&tree, SGF_BLACK, 5, 5);
  EXPECT_EQ(written(tree.root),
            "(;GM[1]FF[4]\nSZ[9]\nDT[2026-01-02]\nKM[0.5]AP[Quorvel:1.0]\n"
            ";B[ee]\n"
            "(;W[dd];B[ff])\n"
            "(;W[cc]))\n");
  sgftreeDiscard(&tree);
}

TEST_F(SgfWriter, WritingTwiceGivesTheSameTextAndLeavesNoMarks)
{
  sgf_node *root = stampedRoot(9);
  sgf_node *move = sgfAddMoveLast(root, SGF_BLACK, 2, 2);
  sgfAppendComment(move, "c");
  std::string first = written(root);
  // The first write has added FF[4] to the root, and the second must find it there without adding
  // another. GM[1] is different: it appears in the file but not in the tree.
  EXPECT_EQ(written(root), first);
  EXPECT_EQ(describeTree(root), ";SZ[9]KM[0.5]DT[2026-01-02]AP[Quorvel:1.0]FF[4];B[cc]C[c]");
  sgfFreeTree(root);
}

TEST_F(SgfWriter, StampsOnlyWhatIsMissingUnlessOverwriting)
{
  sgf_node *root = sgfAllocNode();
  sgfAppendProp(root, "FF", "3");
  sgfAppendProp(root, "DT", "1999-12-31");
  // With the flag at 0 the existing date stays and the missing AP is added, yet FF is still
  // brought to 4.
  sgfStampDateApp(root, 0);
  EXPECT_EQ(describeTree(root), ";FF[4]DT[1999-12-31]AP[Quorvel:1.0]");
  sgfStampGameInfo(root, 0, 7, 0.5f, 3, 1);
  EXPECT_EQ(describeTree(root),
            ";FF[4]DT[1999-12-31]AP[Quorvel:1.0]GN[Quorvel 1.0 Random Seed 7 level 3]RU[Chinese]"
            "KM[0.5]");
  // With the flag at 1 the values are replaced where they stand, so the order of the properties
  // does not change.
  sgfStampGameInfo(root, 1, 8, 7.5f, 10, 0);
  EXPECT_EQ(describeTree(root), ";FF[4]DT[" + today() +
                                    "]AP[Quorvel:1.0]GN[Quorvel 1.0 Random Seed 8 level 10]"
                                    "RU[Japanese]KM[7.5]");
  sgfFreeTree(root);
}

TEST_F(SgfWriter, RoundTripGivesTheSameTreeAndText)
{
  // Covers escaped brackets and backslashes, an unescaped opening bracket, setup stones, an empty
  // move beside B[tt], nested variations and a comment of two lines.
  const std::string record =
      // The root's properties stand in the order the writer gives them.
      "(;GM[1]FF[4]SZ[9]DT[2026-01-02]PB[Black \\] player]PW[White]C[Setup \\\\ and a "
      "[bracket\\]]KM[5.5]AP[Quorvel:1.0]AB[cc][gc]AW[cg]\n"
      ";B[ee]C[first move];W[];B[tt]\n"
      "(;W[dc];B[dd]TR[ef]LB[ef:A])\n"
      "(;W[fc](;B[fd])(;B[fb]C[multi\nline]))\n"
      "(;W[ed]))";
  sgf_node *first = readSgfText(record);
  ASSERT_NE(first, nullptr);
  std::string text = written(first, "one.sgf");
  sgf_node *second = sgfReadFile((folder + "/one.sgf").c_str());
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(describeTree(second), describeTree(first));
  // The second text is compared with the first written one, because the line breaks of record are
  // not the writer's.
  EXPECT_EQ(written(second, "two.sgf"), text);
  // A property with several values is split on reading, AB[cc][gc] into AB[cc]AB[gc], and escapes
  // are resolved.
  EXPECT_EQ(describeTree(first),
            ";GM[1]FF[4]SZ[9]DT[2026-01-02]PB[Black ] player]PW[White]C[Setup \\ and a [bracket]]"
            "KM[5.5]AP[Quorvel:1.0]AB[cc]AB[gc]AW[cg]"
            ";B[ee]C[first move];W[];B[tt]"
            "(;W[dc];B[dd]TR[ef]LB[ef:A])"
            "(;W[fc](;B[fd])(;B[fb]C[multi\nline]))"
            "(;W[ed])");
  sgfFreeTree(first);
  sgfFreeTree(second);
}

// The reader skips white space before a value, so a value that starts with
// one is written with a backslash in front of it.
TEST_F(SgfWriter, LeadingWhiteSpaceOfAValueSurvivesAReload)
{
  sgf_node *root = stampedRoot(9);
  sgf_node *node = sgfAddChild(root);
  // Space, tab and vertical tab each start one value. Only that first character gets a backslash;
  // the space inside "x y" is written as it is.
  sgfAppendComment(node, " a");
  sgfAppendProp(node, "N", "\tname");
  sgfAppendProp(node, "GC", "\vx y");
  EXPECT_EQ(written(root),
            "(;GM[1]FF[4]\nSZ[9]\nDT[2026-01-02]\nKM[0.5]AP[Quorvel:1.0]\n"
            ";N[\\\tname]C[\\ a]GC[\\\vx y])\n");
  sgf_node *reread = sgfReadFile((folder + "/out.sgf").c_str());
  ASSERT_NE(reread, nullptr);
  EXPECT_EQ(describeTree(reread->first_child), ";N[\tname]C[ a]GC[\vx y]");
  sgfFreeTree(reread);
  sgfFreeTree(root);
}

TEST_F(SgfWriter, DeeplyBranchedTreeIsWrittenWithoutRecursion)
{
  // Every node branches, so each level is a nested variation: too deep for a recursive writer.
  constexpr int DEPTH = 100000;
  sgf_node *root = stampedRoot(9);
  sgf_node *node = root;
  // Each level adds a Black child that carries the line on and a White leaf beside it, so the tree
  // has 200,000 nodes below the root.
  for (int k = 0; k < DEPTH; k++) {
    sgf_node *next = sgfAddMoveLast(node, SGF_BLACK, 0, 0);
    sgfAddMoveLast(node, SGF_WHITE, 1, 1);
    node = next;
  }
  std::string text = written(root);
  // Each level closes with its White leaf and the parenthesis of the level above.
  ASSERT_GT(text.size(), 40u);
  // One closing line, "(;W[bb]))" with its newline, is 10 characters long, so the last 30 are
  // exactly three levels.
  EXPECT_EQ(text.substr(text.size() - 30), "(;W[bb]))\n(;W[bb]))\n(;W[bb]))\n");
  // Only at the deepest level is the Black move a leaf, closed at once and followed by its White
  // sibling.
  EXPECT_NE(text.find("\n(;B[aa])\n(;W[bb]))\n"), std::string::npos);
  sgf_node *back = sgfReadFile((folder + "/out.sgf").c_str());
  ASSERT_NE(back, nullptr);
  int depth = 0;
  // Counts along the first children in a loop, as recursion here would meet the same depth.
  for (sgf_node *n = back; n->first_child; n = n->first_child)
    depth++;
  EXPECT_EQ(depth, DEPTH);
  sgfFreeTree(back);
  sgfFreeTree(root);
}

TEST_F(SgfWriter, DashMeansTheStandardStreams)
{
  sgf_node *root = stampedRoot(9);
  sgfAddMoveLast(root, SGF_BLACK, 2, 3);
  testing::internal::CaptureStdout();
  EXPECT_EQ(sgfWriteFile(root, "-"), 1);
  const std::string text = testing::internal::GetCapturedStdout();
  EXPECT_EQ(text, "(;GM[1]FF[4]\nSZ[9]\nDT[2026-01-02]\nKM[0.5]AP[Quorvel:1.0]\n;B[dc])\n");
  EXPECT_EQ(fileCount(), 0);
  sgfFreeTree(root);

  // The same text read back through standard input gives the same tree.
  std::string path = folder + "/input.sgf";
  writeText(path, text);
  // The redirection lasts for the whole process, so another test that reads standard input has to
  // reopen it for itself.
  ASSERT_NE(freopen(path.c_str(), "r", stdin), nullptr);
  sgf_node *back = sgfReadFile("-");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(describeTree(back), ";GM[1]FF[4]SZ[9]DT[2026-01-02]KM[0.5]AP[Quorvel:1.0];B[dc]");
  sgfFreeTree(back);
}

TEST_F(SgfWriter, UnopenableFileIsReported)
{
  sgf_node *root = stampedRoot(9);
  // The parent folder does not exist, so no file can be opened there. The message has to name the
  // path that was asked for.
  std::string path = folder + "/no-such-folder/out.sgf";
  testing::internal::CaptureStderr();
  EXPECT_EQ(sgfWriteFile(root, path.c_str()), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Can not open " + path + "\n");
  sgfFreeTree(root);
}

TEST_F(SgfWriter, FailedWriteKeepsTheOldRecord)
{
  std::string path = folder + "/game.sgf";
  writeText(path, "(;SZ[9];B[ee])");
  sgf_node *root = stampedRoot(9);
  sgfAppendComment(sgfAddChild(root), std::string(20000, 'c').c_str());

  // Let the file system refuse to grow any file past 100 bytes.
  struct rlimit old_limit;
  getrlimit(RLIMIT_FSIZE, &old_limit);
  // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
  // soft one again afterwards.
  struct rlimit small = old_limit;
  small.rlim_cur = 100;
  // By default SIGXFSZ ends the process. Once it is ignored, the write past the limit fails with
  // an error instead, so this has to come before the limit is lowered and is undone after it is
  // raised.
  sighandler_t old_handler = signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &small);
  testing::internal::CaptureStderr();
  // The limit holds for every regular file this process writes, so the result and messages are
  // only collected here and are checked once the old limit is back.
  int result = sgfWriteFile(root, path.c_str());
  std::string messages = testing::internal::GetCapturedStderr();
  setrlimit(RLIMIT_FSIZE, &old_limit);
  signal(SIGXFSZ, old_handler);

  EXPECT_EQ(result, 0);
  EXPECT_EQ(messages, "Can not write " + path + "\n");
  EXPECT_EQ(readText(path), "(;SZ[9];B[ee])");
  // One entry means that the old record is there and no temporary file is left beside it.
  EXPECT_EQ(fileCount(), 1);
  sgfFreeTree(root);
}

TEST_F(SgfWriter, FailedRenameLeavesNoTemporaryFile)
{
  // A folder cannot be replaced by a file.
  std::string path = folder + "/record";
  std::filesystem::create_directory(path);
  sgf_node *root = stampedRoot(9);
  testing::internal::CaptureStderr();
  EXPECT_EQ(sgfWriteFile(root, path.c_str()), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Can not write " + path + "\n");
  // The folder itself is the one entry; a temporary file left behind would make it two.
  EXPECT_EQ(fileCount(), 1);
  EXPECT_TRUE(std::filesystem::is_directory(path));
  sgfFreeTree(root);
}

TEST_F(SgfWriter, ReplacedFileKeepsItsPermissions)
{
  std::string path = folder + "/game.sgf";
  writeText(path, "old");
  // Mode 0640 is neither the 0644 of a new file under the common umask 022 nor the 0600 that
  // mkstemp gives, so it shows whether the old mode was carried over.
  chmod(path.c_str(), 0640);
  sgf_node *root = stampedRoot(9);
  written(root, "game.sgf");
  struct stat status;
  ASSERT_EQ(stat(path.c_str(), &status), 0);
  // The mask drops the file type bits and keeps the permission bits.
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  EXPECT_EQ(fileCount(), 1);
  sgfFreeTree(root);
}

}  // namespace
