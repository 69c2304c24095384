/*
 * Feeds SGF texts and files to the reader and checks both the returned tree and the exact output
 * on standard error. Table cases that must load go through checkRead; refused ones are expected to
 * give null. The outcomes kept apart are a silent load, a load that warns and may drop properties,
 * and a null result. Generated texts cover very long values and very deep nesting, and the last
 * tests cover the reading variants that take a path.
 */
#include <gtest/gtest.h>

#include <string>

#include "sgf/sgfreader.h"
#include "sgf/sgftree.h"
#include "sgf_fixtures.h"

namespace {

// One text that must load. An empty messages string requires the reader to print nothing at all.
struct ReadCase {
  const char *what;
  std::string text;
  std::string tree;      // describeTree of the result
  std::string messages;  // standard error
};

// The capture ends before the first assertion, so a failing case cannot leave standard error
// redirected. A null root makes ASSERT_NE return from this function only; the caller's loop still
// runs the remaining cases.
void checkRead(const ReadCase &c)
{
  testing::internal::CaptureStderr();
  sgf_node *root = readSgfText(c.text);
  std::string messages = testing::internal::GetCapturedStderr();
  ASSERT_NE(root, nullptr) << c.what;
  EXPECT_EQ(describeTree(root), c.tree) << c.what;
  EXPECT_EQ(messages, c.messages) << c.what;
  sgfFreeTree(root);
}

// A game tree begins at an opening parenthesis followed by a semicolon, white space allowed
// between them, so in "junk (text) ((;B[aa])" the first two parentheses are passed over. A
// property with several values becomes one property a value, and aa:bc, two columns by three rows,
// becomes six.
TEST(SgfReader, WellFormedRecords)
{
  const ReadCase cases[] = {
      {"moves form a chain of first children", "(;GM[1]SZ[9];B[cc];W[ef])",
       ";GM[1]SZ[9];B[cc];W[ef]", ""},
      {"variations in file order", "(;SZ[9](;B[aa])(;B[bb]))", ";SZ[9](;B[aa])(;B[bb])", ""},
      {"variations after a sequence, nested",
       "(;SZ[9];B[ee](;W[cc];B[gg](;W[dd])(;W[ff]))(;W[gc]))",
       ";SZ[9];B[ee](;W[cc];B[gg](;W[dd])(;W[ff]))(;W[gc])", ""},
      {"setup stones and several values", "(;SZ[9]AB[cc][gg]AW[cg]PL[W])",
       ";SZ[9]AB[cc]AB[gg]AW[cg]PL[W]", ""},
      {"point ranges expand column by column", "(;AB[aa:bc])",
       ";AB[aa]AB[ab]AB[ac]AB[ba]AB[bb]AB[bc]", ""},
      {"a reversed range stays one value", "(;CR[ca:ab])", ";CR[ca:ab]", ""},
      {"a range up to the last board letter expands", "(;MA[rr:ss])",
       ";MA[rr]MA[rs]MA[sr]MA[ss]", ""},
      // Spanning any characters, these twelve bytes stood for 65,536 points.
      {"a range beyond the board letters stays one value", "(;TR[\x80\x80:\x7f\x7f])",
       ";TR[\x80\x80:\x7f\x7f]", ""},
      {"a range to a letter past s stays one value", "(;SL[aa:tt])", ";SL[aa:tt]", ""},
      {"a range from a capital stays one value", "(;SQ[Aa:bb])", ";SQ[Aa:bb]", ""},
      {"long names keep their capitals", "(;AddWhite[dd]PlayEr[B])", ";AW[dd]PE[B]", ""},
      {"pass moves in both forms", "(;SZ[19];B[];W[tt];B[ss])", ";SZ[19];B[];W[tt];B[ss]", ""},
      {"tt is a pass on a small board too", "(;SZ[9];B[tt])", ";SZ[9];B[tt]", ""},
      {"white space between everything", "  ( ;\n SZ [9]\n ; B\n[ee]\t)",
       ";SZ[9];B[ee]", ""},
      {"text before the game tree is skipped", "junk (text) ((;B[aa])", ";B[aa]", ""},
      {"only the first game tree is read", "(;B[aa])(;B[bb])", ";B[aa]", ""},
      {"the top level needs no closing parenthesis", "(;B[aa]", ";B[aa]", ""},
      {"empty nodes", "(;;;B[aa])", ";;;B[aa]", ""},
      {"empty root", "(;)", ";", ""},
      {"other games only warn", "(;GM[2]SZ[9])", ";GM[2]SZ[9]",
       "SGF file might be for game other than go: 2\nTrying to load anyway.\n"},
  };
  for (const ReadCase &c : cases)
    checkRead(c);
}

// The C++ literals double each backslash, so "\\]" is a backslash and a bracket in the record.
// describeTree prints stored text without escaping it again, which is why C[a]b] is expected.
// Texts with a NUL pass their length, 10, because a string built from the bare literal would end
// at the NUL.
TEST(SgfReader, TextValuesAndEscapes)
{
  const ReadCase cases[] = {
      {"escaped bracket", "(;C[a\\]b])", ";C[a]b]", ""},
      {"escaped backslash", "(;C[back\\\\slash])", ";C[back\\slash]", ""},
      {"any escaped character is literal", "(;C[\\a\\[\\:])", ";C[a[:]", ""},
      {"leading and trailing white space is dropped", "(;C[  text  ])", ";C[text]", ""},
      {"inner line breaks stay", "(;C[one\ntwo\n])", ";C[one\ntwo]", ""},
      {"soft line break LF", "(;C[ab\\\ncd])", ";C[abcd]", ""},
      {"soft line break CR LF", "(;C[ab\\\r\ncd])", ";C[abcd]", ""},
      {"soft line break LF CR", "(;C[ab\\\n\rcd])", ";C[abcd]", ""},
      {"soft line break CR", "(;C[ab\\\rcd])", ";C[abcd]", ""},
      {"an escaped space survives trimming as the first character", "(;C[\\ ])", ";C[ ]", ""},
      {"empty value", "(;C[]N[ ])", ";C[]N[]", ""},
      {"a format directive is only text", "(;C[%s%n%d])", ";C[%s%n%d]", ""},
      // A NUL is dropped wherever it stands, so what is kept is what is trimmed.
      {"a NUL inside a value is dropped", std::string("(;C[a \0b])", 10), ";C[a b]", ""},
      {"a NUL before trailing space is dropped", std::string("(;C[a \0 ])", 10), ";C[a]", ""},
      {"an escaped NUL is dropped too", std::string("(;C[a\\\0b])", 10), ";C[ab]", ""},
  };
  for (const ReadCase &c : cases)
    checkRead(c);
}

// Records from game servers carry comments far longer than a line; a load and a save
// must not lose their ends.
TEST(SgfReader, LongValuesAreKeptWhole)
{
  for (size_t length : {3999u, 4000u, 5000u, 70000u}) {
    SCOPED_TRACE(length);
    std::string value(length, 'x');
    value[length - 1] = 'y';
    // The marks at index 3998 and at the end reveal a cut or shifted value. For length 3999 both
    // fall on the same index, and z overwrites y.
    value[3998] = 'z';
    // An escaped bracket just past the old cut and trailing space that is trimmed.
    sgf_node *root = readSgfText("(;C[" + value + "\\]  ]GN[next];C[" + value + "])");
    ASSERT_NE(root, nullptr);
    // The escaped bracket is kept as plain text and the two spaces after it are trimmed. Finding
    // GN next shows that reading resumed at the right place.
    EXPECT_EQ(std::string(root->first_prop->text), value + "]");
    EXPECT_EQ(std::string(root->first_prop->next->text), "next");
    ASSERT_NE(root->first_child, nullptr);
    EXPECT_EQ(std::string(root->first_child->first_prop->text), value);
    sgfFreeTree(root);
  }
}

// Only the property is dropped, never its node: after B[jj] an empty node remains, so W[cc] keeps
// its depth. Warnings come one a dropped property, after ranges are expanded: dd:ff has nine
// points, four fit on 5x5 and five warn. The reader is stricter than sgfParsePoint, which accepts
// capitals, and it takes an empty value or "tt" as a pass for B and W but not for setup stones.
TEST(SgfReader, PointsOutsideTheBoardAreDropped)
{
  const std::string warnB = "Ignoring B property with a point outside the board.\n";
  const std::string warnAB = "Ignoring AB property with a point outside the board.\n";
  const ReadCase cases[] = {
      {"move past a 9x9 board", "(;SZ[9];B[jj];W[cc])", ";SZ[9];;W[cc]", warnB},
      {"one letter past the board", "(;SZ[9];B[ja])", ";SZ[9];", warnB},
      {"one letter", "(;B[a])", ";", warnB},
      {"three letters", "(;B[abc])", ";", warnB},
      {"upper case is not a point here", "(;B[AA])", ";", warnB},
      {"default size is 19", "(;B[ss];W[st])", ";B[ss];",
       "Ignoring W property with a point outside the board.\n"},
      {"no pass for setup stones", "(;SZ[9]AB[]AW[tt]AE[zz]AB[aa])", ";SZ[9]AB[aa]",
       "Ignoring AB property with a point outside the board.\n"
       "Ignoring AW property with a point outside the board.\n"
       "Ignoring AE property with a point outside the board.\n"},
      // dd:ff on 5x5: df, ef, fd, fe and ff fall outside.
      {"expanded range reaching past the board", "(;SZ[5]AB[dd:ff])",
       ";SZ[5]AB[dd]AB[de]AB[ed]AB[ee]", warnAB + warnAB + warnAB + warnAB + warnAB},
      {"a reversed range is no point", "(;AB[ca:ab])", ";",
       "Ignoring AB property with a point outside the board.\n"},
      {"bad points in variations too", "(;SZ[9](;B[aa])(;W[zz]C[x]))", ";SZ[9](;B[aa])(;C[x])",
       "Ignoring W property with a point outside the board.\n"},
  };
  for (const ReadCase &c : cases)
    checkRead(c);
}

// A refusal gives null and a single message, with no partial tree. An unclosed variation is
// refused although the top level may stay open. SZ must be a plain number: "19:9" fails even
// though it starts with 19. The size error also ends the reading before points are judged, so
// B[yy] on the size 25 board adds no warning.
TEST(SgfReader, MalformedFilesAreRefusedWithTheirMessage)
{
  struct Case {
    const char *what;
    std::string text;
    std::string message;
  } cases[] = {
      {"no game tree", "just some words", "Empty file?\n"},
      {"empty file", "", "Empty file?\n"},
      {"parentheses without a node", "(()) (", "Empty file?\n"},
      {"missing parenthesis of a variation", "(;SZ[9](;B[aa]", "expected: )\n"},
      {"missing parenthesis deeper down", "(;SZ[9](;B[aa](;W[bb])(;W[cc])", "expected: )\n"},
      {"truncated property value", "(;SZ[9];B[a", "expected: ]\n"},
      {"truncated after a backslash", "(;C[abc\\", "expected: ]\n"},
      {"name without value", "(;SZ[9];B;W[aa])", "expected: [\n"},
      {"name at the end", "(;SZ", "expected: [\n"},
      {"variation without node", "(;SZ[9](B[aa]))", "expected: ;\n"},
      {"board too large", "(;SZ[25];B[yy])",
       "Unsupported board size: SZ must be a number from 5 to 19.\n"},
      {"board too small", "(;SZ[4])", "Unsupported board size: SZ must be a number from 5 to 19.\n"},
      {"rectangular board", "(;SZ[19:9])",
       "Unsupported board size: SZ must be a number from 5 to 19.\n"},
      {"size is no number", "(;SZ[big])",
       "Unsupported board size: SZ must be a number from 5 to 19.\n"},
  };
  for (const Case &c : cases) {
    testing::internal::CaptureStderr();
    sgf_node *root = readSgfText(c.text);
    std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_EQ(root, nullptr) << c.what;
    EXPECT_EQ(messages, c.message) << c.what;
    // root is null whenever a case passes, so this relies on sgfFreeTree accepting null; a tree
    // returned by mistake is freed too.
    sgfFreeTree(root);
  }
}

// A file that cannot be opened prints nothing, unlike an empty file, which gives "Empty file?".
TEST(SgfReader, MissingFileGivesNullSilently)
{
  testing::internal::CaptureStderr();
  EXPECT_EQ(sgfReadFile("/nonexistent-folder/none.sgf"), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// Nesting this deep would overflow the stack of a recursive reader.
constexpr int DEEP = 200000;

// Opens DEEP variations, each inside the one before, so the tree is a single chain. With closed
// false, the final parenthesis closes just the innermost one and the others stay open.
std::string deeplyNested(bool closed)
{
  std::string text = "(;SZ[9]";
  for (int k = 0; k < DEEP; k++)
    text += k % 2 ? "(;W[bb]" : "(;B[aa]";
  if (closed)
    text += std::string(DEEP, ')');
  return text + ")";
}

TEST(SgfReader, DeepNestingIsReadWithoutRecursion)
{
  sgf_node *root = readSgfText(deeplyNested(true));
  ASSERT_NE(root, nullptr);
  int depth = 0;
  sgf_node *node = root;
  // The depth is counted in a loop because describeTree would recurse once a node. The last step,
  // k = 199999, is odd, so the deepest move is W[bb].
  for (; node->first_child; node = node->first_child)
    depth++;
  EXPECT_EQ(depth, DEEP);
  EXPECT_STREQ(node->first_prop->text, "bb");
  sgfFreeTree(root);
}

// The fault shows only at the end of the text, after the nodes have been read, yet the result must
// still be null with the message printed once.
TEST(SgfReader, DeepNestingWithoutItsClosingParenthesesIsRefused)
{
  testing::internal::CaptureStderr();
  sgf_node *root = readSgfText(deeplyNested(false));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "expected: )\n");
  EXPECT_EQ(root, nullptr);
}

TEST(SgfReader, LimitedReadKeepsTheFirstMoves)
{
  std::string folder = makeScratchFolder();
  std::string path = folder + "/game.sgf";
  writeText(path, "(;SZ[9]AB[cc];B[ee](;W[dd];B[ff];W[gg])(;W[cd]))");
  // The limit counts moves along each line, not in the whole file: dd and cd are both second
  // moves, so both stay, while ff and gg go. The setup stone in the root does not count.
  sgf_node *root = sgfReadFileLimited(path.c_str(), 2);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(describeTree(root), ";SZ[9]AB[cc];B[ee](;W[dd])(;W[cd])");
  sgfFreeTree(root);
  // A limit of 0 means no limit, so the whole record comes back.
  root = sgfReadFileLimited(path.c_str(), 0);
  EXPECT_EQ(describeTree(root), ";SZ[9]AB[cc];B[ee](;W[dd];B[ff];W[gg])(;W[cd])");
  sgfFreeTree(root);
  removeScratchFolder(folder);
}

}  // namespace

namespace {

TEST(SgfReader, KeepingPointsLeavesAMoveElsewhereInPlace)
{
  // A variation tree marks a move elsewhere with the point "ot", outside 19 x 19.
  std::string folder = makeScratchFolder();
  std::string path = folder + "/tree.sgf";
  // Without SZ the board is 19x19, where rows run from 0 to 18; the t in "ot" is row 19, one too
  // far.
  writeText(path, "(;(;B[pd];W[ot];B[qf])(;B[qc]AB[zz]))");
  testing::internal::CaptureStderr();
  // The points are kept without a warning, and not just for moves: the setup point zz stays as
  // well.
  sgf_node *root = sgfReadFileKeepingPoints(path.c_str());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(describeTree(root), ";(;B[pd];W[ot];B[qf])(;B[qc]AB[zz])");
  sgfFreeTree(root);
  // The ordinary reading drops them.
  testing::internal::CaptureStderr();
  root = sgfReadFile(path.c_str());
  // Ends the capture and discards the text, so the expected warnings do not clutter the test
  // output. In the tree below, the node of W[ot] remains as an empty one.
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(describeTree(root), ";(;B[pd];;B[qf])(;B[qc])");
  sgfFreeTree(root);
  removeScratchFolder(folder);
}

}  // namespace
