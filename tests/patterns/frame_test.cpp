// Name frames: the generator checks sources against a database's frame, joins family
// files in frame order and reports coverage.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "mkpat_runner.h"
#include "patterns/patterns.h"
#include "patterns/testframed.h"

namespace {

using namespace pattern_testing;

// Files of one run, named after the running test so that runs never share them.
struct scratch {
  std::string base;
  // Paths to delete at the end, both those written here and those merely promised to the generator
  // as output.
  std::vector<std::string> paths;
  scratch()
  {
    // A test that loops over cases gets the same base each time, so the scratch of one case must
    // be gone before the next begins. Declaring it inside the loop body ensures that.
    base = std::string("frame_") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
  }
  ~scratch()
  {
    // A path may be listed twice or never have been created, as when the generator refuses its
    // source; std::remove then just returns an error, which is ignored.
    for (const std::string &p : paths)
      std::remove(p.c_str());
  }
  // Writes an input file at once and returns the path that write_text_file reports, which is the
  // one to put on the command line.
  std::string file(const std::string &name, const std::string &text)
  {
    paths.push_back(write_text_file(base + "_" + name, text));
    return paths.back();
  }
  // Reserves a name for output without creating the file, so that output_written can tell whether
  // the generator produced it.
  std::string path(const std::string &name)
  {
    paths.push_back(base + "_" + name);
    return paths.back();
  }
};

// 1-based line of the first line of the text that starts with the prefix.
int line_of(const std::string &text, const std::string &prefix)
{
  int line = 1;
  for (size_t k = 0; k < text.size(); k = text.find('\n', k) + 1, line++) {
    if (text.compare(k, prefix.size(), prefix) == 0)
      return line;
    // Without this exit a last line lacking its newline would loop forever: npos + 1 wraps round
    // to 0 and the search would start again at the top.
    if (text.find('\n', k) == std::string::npos)
      break;
  }
  return -1;
}

const char database_frame[] = "database fr\n"
                              "family Hane part 3 symmetry 8:2\n"
                              "name Hane1 class 0x5 symmetry 8 test none anchor O edge 0 "
                              "count! 0 origin given\n"
                              "  values shape 2\n"
                              "name Hane2 helper none class-has 0x4\n"
                              "name Hane3 test constraint\n"
                              "  constraint countlib(a) > 1\n"
                              "family Edge\n"
                              "names Edge1-3\n"
                              "skip Edge2\n";

// Names the class bits and value kinds that the pattern blocks use; "class alive" therefore
// compares as 0x5 against the frame.
const char database_header[] = "database fr\nclass alive 0x5\nvalues shape min_move\n";

// A pattern block: a hane with the given extra lines.
std::string hane(const std::string &name, const std::string &lines)
{
  // The label a falls on the O stone in the middle row, so constraints can speak of its string.
  // The extra lines go before the diagram and each must end with a newline. No symmetry line is
  // given, and the frame's symmetry 8 still accepts the block.
  return "pattern " + name + "\n" + lines + "  diagram\n    ?X?\n    O*.\n    ?..\n"
         "  labels\n    ...\n    a..\n    ...\n  end\n";
}

// Agrees with the frame's Hane1 on each listed fact; the cases below change one of them at a time.
const std::string hane1 = hane("Hane1", "  origin given\n  class alive\n  value shape 2\n");
// Written without blanks although the frame has "countlib(a) > 1": constraints are compared with
// the blanks taken out, so the two count as equal.
const std::string hane3 = hane("Hane3", "  origin given\n  constraint countlib(a)>1\n");

TEST(PatternFrames, ContradictionsStopTheBuildWithFileLineAndPattern)
{
  // Most sources hold a single pattern, since names left out are gaps and not errors. The messages
  // break off at "the frame (" because the place quoted inside the parenthesis is not checked
  // here.
  struct {
    const char *what;
    std::string patterns;
    const char *name;     // the pattern the message names, on its "pattern" line
    const char *message;  // after "<file>:<line>: pattern <name>: "
  } cases[] = {
      {"a name the frame does not list", hane1 + hane("Cut1", "  origin given\n"), "Cut1",
       "not listed in the frame"},
      {"a pattern out of frame order", hane3 + hane1, "Hane1",
       "out of frame order: the frame lists it before Hane3"},
      {"a different class", hane("Hane1", "  origin given\n  value shape 2\n"), "Hane1",
       "class is '0x0' but the frame ("},
      {"a different value", hane("Hane1", "  origin given\n  class alive\n  value shape 3\n"),
       "Hane1", "values is 'shape 3' but the frame ("},
      {"a second value",
       hane("Hane1", "  origin given\n  class alive\n  value shape 2 min_move 1\n"), "Hane1",
       "values is 'shape 2 min_move 1' but the frame ("},
      {"a different symmetry",
       hane("Hane1", "  origin given\n  class alive\n  value shape 2\n  symmetry 4\n"), "Hane1",
       "symmetry is '4' but the frame ("},
      {"an anchor on the other colour",
       "pattern Hane1\n  origin given\n  class alive\n  value shape 2\n"
       "  diagram\n    ?X?\n    O*.\n  labels\n    .b.\n    ...\n  anchor b\nend\n",
       "Hane1", "anchor is 'X' but the frame ("},
      {"drawn at an edge",
       "pattern Hane1\n  origin given\n  class alive\n  value shape 2\n"
       "  diagram\n    ?X?\n    O*.\n    ---\nend\n",
       "Hane1", "edge is '2' but the frame ("},
      {"a test missing", hane("Hane3", "  origin given\n"), "Hane3",
       "test is 'none' but the frame ("},
      {"another constraint", hane("Hane3", "  origin given\n  constraint countlib(a) > 2\n"),
       "Hane3", "constraint is 'countlib(a)>2' but the frame ("},
      {"a class without a bit the frame gives", hane("Hane2", "  origin given\n  class 0x1\n"),
       "Hane2", "class is '0x1' without the bits '0x4' that the frame ("},
      {"a name the frame skips", hane("Edge2", "  origin given\n"), "Edge2",
       "the frame skips this name ("},
      {"no origin", hane("Hane2", ""), "Hane2",
       "a framed entry needs its origin (given, authored or derived)"},
      {"authored without a purpose", hane("Hane2", "  origin authored\n"), "Hane2",
       "an authored entry needs a one-line purpose"},
  };
  for (const auto &c : cases) {
    scratch s;
    std::string frame = s.file("fr.frame", database_frame);
    std::string text = std::string(database_header) + c.patterns;
    std::string source = s.file("fr.db", text);
    tool_run r = run_mkpat("--frame " + frame + " " + source, s.path("out.cpp"));
    std::string expected = source + ":" + std::to_string(line_of(text, std::string("pattern ") +
                                                                           c.name)) +
                           ": pattern " + c.name + ": " + c.message;
    EXPECT_EQ(r.status, 1) << c.what << "\n" << r.messages;
    EXPECT_NE(r.messages.find(expected), std::string::npos)
        << c.what << "\nexpected: " << expected << "\n" << r.messages;
    // A contradiction must leave no generated source behind that a build could go on to compile.
    EXPECT_FALSE(r.output_written) << c.what;
  }
}

// Leaves and table entries are single lines in formats of their own, read under --corner and
// --fuseki, yet they must give the same messages as pattern blocks, still worded "pattern <name>".
TEST(PatternFrames, TreeLeavesAndTableEntriesAreCheckedLikePatterns)
{
  // J1 has its facts fixed, so each J1 case departs from them in one place. J2 is listed without
  // facts and serves the origin and purpose cases, where no other mismatch can get in first.
  const char corner_frame[] = "corner-tree ct\n"
                              "name J1 class 0x1 far 6,4 move B4,2 stones 1 first-four no\n"
                              "  walk A2,3\n"
                              "names J2\n"
                              "skip J3\n";
  const char table_frame[] = "table t9\n"
                             "names Fuseki1-3\n"
                             "name Fuseki4 weight 7 move 2,6 stones 1\n"
                             "names Fuseki5\n"
                             "skip Fuseki3\n";
  const std::string tree = "corner-tree ct\nclass joseki 0x1\n";
  const std::string table = "table t9 size 9\n";
  // A fact that is not written is worked out from the stones: without a far field, A2,3 and B4,2
  // give the larger of each coordinate, 4,3, against the frame's 6,4. The stones of an entry are
  // counted likewise, X4,4 and O6,6 making 2 where the frame has 1.
  struct {
    const char *what;
    const char *mode;
    std::string source;
    const char *name;
    const char *message;
  } cases[] = {
      {"a leaf's far corner", "--corner",
       tree + "leaf J1 stones A2,3 move B4,2 class joseki origin given\n", "J1",
       "far is '4,3' but the frame ("},
      {"a leaf's mover", "--corner",
       tree + "leaf J1 stones A2,3 move A4,2 class joseki far 6,4 origin given\n", "J1",
       "move is 'A4,2' but the frame ("},
      {"a leaf's walk", "--corner",
       tree + "leaf J1 stones A2,2 move B4,2 class joseki far 6,4 origin given\n", "J1",
       "walk is 'A2,2' but the frame ("},
      {"a skipped leaf", "--corner", tree + "leaf J3 stones A2,3 move B4,2 origin given\n", "J3",
       "the frame skips this name ("},
      {"an unlisted leaf", "--corner", tree + "leaf J9 stones A2,3 move B4,2 origin given\n",
       "J9", "not listed in the frame"},
      {"a leaf without origin", "--corner", tree + "leaf J2 stones A2,3 move B4,2\n", "J2",
       "a framed entry needs its origin"},
      {"an authored leaf without purpose", "--corner",
       tree + "leaf J2 stones A2,3 move B4,2 origin authored\n", "J2",
       "an authored entry needs a one-line purpose"},
      {"an entry's weight", "--fuseki",
       table + "entry Fuseki4 weight 6 X4,4 move 2,6 origin derived\n", "Fuseki4",
       "weight is '6' but the frame ("},
      {"an entry's stones", "--fuseki",
       table + "entry Fuseki4 weight 7 X4,4 O6,6 move 2,6 origin derived\n", "Fuseki4",
       "stones is '2' but the frame ("},
      {"a skipped entry", "--fuseki", table + "entry Fuseki3 move 4,4 origin given\n", "Fuseki3",
       "the frame skips this name ("},
      {"entries out of order", "--fuseki",
       table + "entry Fuseki2 move 4,4 origin given\nentry Fuseki1 move 2,2 origin given\n",
       "Fuseki1", "out of frame order: the frame lists it before Fuseki2"},
      {"an entry twice", "--fuseki",
       table + "entry Fuseki1 move 4,4 origin given\nentry Fuseki1 move 2,2 origin given\n",
       "Fuseki1", "a second entry of that name in t9"},
  };
  for (const auto &c : cases) {
    scratch s;
    // The mode is turned into a std::string so that the text is compared and not the pointers.
    bool corner = std::string(c.mode) == "--corner";
    std::string frame = s.file("f.frame", corner ? corner_frame : table_frame);
    std::string source = s.file("f.src", c.source);
    tool_run r =
        run_mkpat(std::string(c.mode) + " --frame " + frame + " " + source, s.path("out.cpp"));
    std::string name = c.name;
    // The blank after the name keeps a longer name with the same beginning from matching.
    int line = line_of(c.source, (corner ? "leaf " : "entry ") + name + " ");
    if (std::string(c.what) == "entries out of order" || std::string(c.what) == "an entry twice")
      line = 3;  // the second entry
    std::string expected = source + ":" + std::to_string(line) + ": pattern " + name + ": " +
                           c.message;
    EXPECT_EQ(r.status, 1) << c.what << "\n" << r.messages;
    EXPECT_NE(r.messages.find(expected), std::string::npos)
        << c.what << "\nexpected: " << expected << "\n" << r.messages;
    EXPECT_FALSE(r.output_written) << c.what;
  }
}

TEST(PatternFrames, FamilyFilesAreJoinedInFrameOrder)
{
  // The build gives the edge file first and the shape file second; the frame puts the
  // Hane family first.
  std::vector<std::string> names;
  // The table has no stored length here; an entry whose patn is null ends it.
  for (pattern *p = testframed_table; p->patn; p++)
    names.push_back(p->name);
  // Hane2 and Edge2 are absent altogether: a name without a pattern leaves no empty entry in the
  // table.
  EXPECT_EQ(names, (std::vector<std::string>{"Hane1", "Hane3", "Edge1", "Edge3"}));
}

// The columns are family, written, listed, family count, given, authored and derived. The total
// row adds them up, 2 + 2 written and 3 + 4 listed, with a dash for the family count. The 7 - 4 =
// 3 names left over are the gaps listed below the table.
TEST(PatternFrames, CoverageCountsListedNamesAndNamesTheGaps)
{
  // Frame: Hane1-3 (family count 3), Edge1-4 (count 4); sources: Hane1 given, Hane3
  // authored, Edge1 derived by the file's default, Edge3 authored.
  std::string stats = read_text_file(std::string(QUORVEL_PATTERN_BUILD) + "/testframed.stats");
  // The report comes from the build and not from a run here, so a missing or empty one stops the
  // test before the rows are compared.
  ASSERT_NE(stats.find("coverage of database testframed against "), std::string::npos) << stats;
  for (const char *row : {"| Hane | 2 | 3 | 3 | 1 | 1 | 0 |", "| Edge | 2 | 4 | 4 | 0 | 1 | 1 |",
                          "| all | 4 | 7 | - | 1 | 2 | 1 |", "  Hane (1): Hane2\n",
                          "  Edge (2): Edge2, Edge4\n"})
    EXPECT_NE(stats.find(row), std::string::npos) << row << "\n" << stats;
}

TEST(PatternFrames, AFrameLineInTheSourceFindsTheFrameBesideIt)
{
  scratch s;
  std::string frame = s.file("near.frame", "database near\nnames Hane1 Hane2\n");
  size_t slash = frame.rfind('/');
  // The frame line gets the bare file name, which has to be found from the place of the source. No
  // --frame option is passed, so the coverage rows can come from nowhere else.
  std::string frame_name = slash == std::string::npos ? frame : frame.substr(slash + 1);
  std::string source = s.file("near.db", "database near\nframe " + frame_name + "\n" +
                                             hane("Hane2", "  origin given\n"));
  std::string stats = s.path("near.stats");
  tool_run r = run_mkpat("--stats " + stats + " " + source, s.path("out.cpp"));
  EXPECT_EQ(r.status, 0) << r.messages;
  std::string text = read_text_file(stats);
  // This frame has no family line: the family is taken from the name without its number, and its
  // count shows as a dash.
  EXPECT_NE(text.find("| Hane | 1 | 2 | - | 1 | 0 | 0 |"), std::string::npos) << text;
  EXPECT_NE(text.find("  Hane (1): Hane1\n"), std::string::npos) << text;
}

TEST(PatternFrames, AFramedDatabaseMayStartWithEveryNameAGap)
{
  scratch s;
  std::string frame = s.file("gaps.frame", "database gaps\nfamily EE part 60\nnames EE1 EE2\n");
  std::string source = s.file("gaps.db", "database gaps\n");
  std::string stats = s.path("gaps.stats");
  tool_run r = run_mkpat("--stats " + stats + " --frame " + frame + " " + source,
                         s.path("out.cpp"));
  EXPECT_EQ(r.status, 0) << r.messages;
  EXPECT_TRUE(r.output_written);
  std::string text = read_text_file(stats);
  // None of the two listed names is written, while 60 is the part given on the family line; the
  // listed names need not add up to it.
  EXPECT_NE(text.find("| EE | 0 | 2 | 60 | 0 | 0 | 0 |"), std::string::npos) << text;
  EXPECT_NE(text.find("  EE (2): EE1, EE2\n"), std::string::npos) << text;
  // Without a frame an empty database is still a mistake.
  EXPECT_EQ(run_mkpat(source, s.path("out.cpp")).status, 1);
}

TEST(PatternFrames, FamilyCountsOnlyWarn)
{
  // The frame's Hane family has two patterns of symmetry 8; three are written.
  scratch s;
  // The family line promises two entries of symmetry 8, and the three blocks below satisfy the
  // frame fact by fact, so the count is the one thing left to complain about.
  std::string frame = s.file("fr.frame", database_frame);
  std::string source = s.file(
      "fr.db", std::string(database_header) + hane1 +
                   hane("Hane2",
                        "  origin authored\n  class alive\n  purpose hane under a lone stone\n") +
                   hane3);
  std::string out = s.path("out.cpp");
  std::string command = "--frame " + frame + " " + source;
  // Clears away a file left by an earlier run that was cut short, so that output_written speaks
  // for this run.
  std::remove(out.c_str());
  tool_run r = run_mkpat(command, out);
  EXPECT_EQ(r.status, 0) << r.messages;
  EXPECT_TRUE(r.output_written);
  EXPECT_NE(r.messages.find(frame + ":2: warning: family Hane: 3 entries with symmetry 8, the "
                                    "family has 2"),
            std::string::npos)
      << r.messages;
}

TEST(PatternFrames, PatternsWithoutATestFillTheRestOfTheFamily)
{
  // Of three patterns one has a test: the two without one are within the family.
  scratch s;
  // Three patterns of which one has a test leave room for 3 - 1 = 2 without. Hane1 and Hane2 fill
  // exactly that room, and Hane3 stays a gap.
  std::string frame = s.file("fr.frame", "database fr\n"
                                         "family Hane part 3 tests 1 test constraint:1\n"
                                         "names Hane1-3\n");
  std::string source = s.file(
      "fr.db", std::string(database_header) +
                   hane("Hane1", "  origin authored\n  class alive\n  purpose a\n") +
                   hane("Hane2", "  origin authored\n  class alive\n  purpose b\n"));
  tool_run r = run_mkpat("--frame " + frame + " " + source, s.path("out.cpp"));
  EXPECT_EQ(r.status, 0) << r.messages;
  // Success alone would not show this, because family counts that do not agree give a warning and
  // still end with status 0.
  EXPECT_EQ(r.messages.find("entries with test none"), std::string::npos) << r.messages;
}

TEST(PatternFrames, MalformedFramesAreReportedAtTheirLine)
{
  struct {
    const char *frame;
    const char *message;  // after "<frame>:"
  } cases[] = {
      {"names A1\n", "1: the frame must name its database, corner-tree or table first"},
      {"database fr\nname A1 colour black\n", "2: name A1: unknown fact 'colour'"},
      {"database fr\nname A1 test sometimes\n",
       "2: name A1: test: test is none, constraint, action or both"},
      {"database fr\nnames A1-A3\nnames A2\n", "3: database fr lists A2 twice"},
      {"database fr\nnames A3-1\n", "2: a range is written NAME<first>-<last>"},
      {"database fr\nvalues shape 1\n", "2: a fact line belongs after a 'name' line"},
      {"database fr\n\f\n", "2: a line of white space other than blanks and tabs"},
  };
  for (const auto &c : cases) {
    scratch s;
    std::string frame = s.file("bad.frame", c.frame);
    // None of these frames lists Hane1, so status 1 could also come from checking the source. The
    // message with the frame's own path and line shows that the frame was refused.
    std::string source = s.file("fr.db", std::string(database_header) + hane1);
    tool_run r = run_mkpat("--frame " + frame + " " + source, s.path("out.cpp"));
    EXPECT_EQ(r.status, 1) << c.frame;
    EXPECT_NE(r.messages.find(frame + ":" + c.message), std::string::npos)
        << c.frame << "\n" << r.messages;
  }
}

}  // namespace
