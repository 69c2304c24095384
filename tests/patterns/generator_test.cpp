// The tables the pattern generator wrote for the test sources, and its error path.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "match_fixture.h"
#include "mkpat_runner.h"
#include "patterns/testdata/test_predicates.h"
#include "patterns/testfuseki.h"
#include "patterns/testpat.h"
#include "patterns/testpat_dfa.h"

namespace {

using namespace pattern_testing;

pattern *find_pattern(pattern *table, const char *name)
{
  for (pattern *p = table; p->patn; p++)
    if (std::string(p->name) == name)
      return p;
  return nullptr;
}

TEST(GeneratedTables, DerivedFieldsOfAPattern)
{
  // Hane1:  ?X?
  //         O*.    anchor the O, move one column right
  //         ?..
  pattern *p = find_pattern(testpat_table, "Hane1");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->symmetry_count, 8);
  EXPECT_EQ(p->row_min, -1);
  EXPECT_EQ(p->col_min, 0);
  EXPECT_EQ(p->row_max, 1);
  EXPECT_EQ(p->col_max, 2);
  EXPECT_EQ(p->box_height, 2);
  EXPECT_EQ(p->box_width, 2);
  EXPECT_EQ(p->edge_mask, 0);
  EXPECT_EQ(p->move_index, offset_index_of(0, 1));
  EXPECT_EQ(p->anchor_code, 0);
  EXPECT_EQ(p->test_flags, 0);
  EXPECT_EQ(p->test, nullptr);
  EXPECT_FLOAT_EQ(p->aux_value, 0.0f);
  // Points in kind order: X, O, then the empty points row by row.
  const pattern_point expected[] = {{offset_index_of(-1, 1), ATT_X}, {684, ATT_O},
                                    {offset_index_of(0, 1), ATT_dot}, {offset_index_of(0, 2), ATT_dot},
                                    {offset_index_of(1, 1), ATT_dot}, {offset_index_of(1, 2), ATT_dot}};
  ASSERT_EQ(p->patn_count, 6);
  for (int k = 0; k < 6; k++) {
    EXPECT_EQ(p->patn[k].offset_index, expected[k].offset_index) << k;
    EXPECT_EQ(p->patn[k].att, expected[k].att) << k;
  }
  ASSERT_NE(p->value_list, nullptr);
  EXPECT_EQ(p->value_list[0].kind, PV_SHAPE);
  EXPECT_FLOAT_EQ(p->value_list[0].amount.value, 2.0f);
  EXPECT_EQ(p->value_list[1].kind, PV_END);
}

TEST(GeneratedTables, EdgesSetTheMaskAndTheBox)
{
  struct {
    const char *name;
    int edge_mask, row_min, col_min, row_max, col_max;
  } cases[] = {
      {"Edge1", 1, -1, -1, 0, 1},    // '-' row above: row_min side
      {"Corner1", 9, -2, -2, 0, 0},  // corner: row_min and col_min sides
      {"Reach1", 0, -2, 0, 2, 4},
      {"Drawn1", 2, -1, 0, 0, 1},    // "#?" below: a '?' in an edge row is off the board
      {"Drawn2", 2, 0, 0, 1, 2},     // a '?' column above an edge row is on the board
  };
  for (const auto &c : cases) {
    pattern *p = find_pattern(testpat_table, c.name);
    ASSERT_NE(p, nullptr) << c.name;
    EXPECT_EQ(p->edge_mask, c.edge_mask) << c.name;
    EXPECT_EQ(p->box_height, c.row_max - c.row_min) << c.name;
    EXPECT_EQ(p->box_width, c.col_max - c.col_min) << c.name;
    if (testpat.fitted_size < 0) {
      EXPECT_EQ(p->row_min, c.row_min) << c.name;
      EXPECT_EQ(p->col_min, c.col_min) << c.name;
      EXPECT_EQ(p->row_max, c.row_max) << c.name;
      EXPECT_EQ(p->col_max, c.col_max) << c.name;
    }
  }
}

TEST(GeneratedTables, WindowWordsUnderAllEightSymmetries)
{
  // Class1:  OX    anchor the O; bits 31-30 hold row -1 column -1 of the 4 x 4 block.
  //          *.
  pattern *p = find_pattern(testpat_table, "Class1");
  ASSERT_NE(p, nullptr);
  const uint32_t mask[8] = {0x003c3c00, 0x00f0f000, 0xf0f00000, 0x3c3c0000,
                            0xf0f00000, 0x3c3c0000, 0x003c3c00, 0x00f0f000};
  const uint32_t value[8] = {0x00180000, 0x00102000, 0x00900000, 0x20100000,
                             0x20100000, 0x00180000, 0x00102000, 0x00900000};
  for (int t = 0; t < 8; t++) {
    EXPECT_EQ(p->window_mask[t], mask[t]) << "t " << t;
    EXPECT_EQ(p->window_value[t], value[t]) << "t " << t;
  }
  // 'x' and 'o' test one bit: Cut1 has 'x' at (-1, -2) from its X anchor.
  pattern *cut = find_pattern(testpat_table, "Cut1");
  ASSERT_NE(cut, nullptr);
  EXPECT_EQ(cut->anchor_code, 3);
}

TEST(GeneratedTables, PointListsFollowKindOrder)
{
  // Marks1:  O,!
  //          .*.
  pattern *p = find_pattern(testpat_table, "Marks1");
  ASSERT_NE(p, nullptr);
  const int kinds[] = {ATT_comma, ATT_not, ATT_O, ATT_dot, ATT_dot, ATT_dot};
  ASSERT_EQ(p->patn_count, 6);
  for (int k = 0; k < 6; k++)
    EXPECT_EQ(p->patn[k].att, kinds[k]) << k;
  // Near1 (OX! / .*.) lists only 'X' and '!' inside the 3 x 3 square about its anchor:
  // the '!' at (0, 2) and the '.' at (1, 2) lie outside it and are listed anyway.
  pattern *near = find_pattern(testpat_table, "Near1");
  ASSERT_NE(near, nullptr);
  const pattern_point near_points[] = {{offset_index_of(0, 2), ATT_not},
                                       {offset_index_of(0, 1), ATT_X},
                                       {offset_index_of(1, 2), ATT_dot}};
  ASSERT_EQ(near->patn_count, 3);
  for (int k = 0; k < 3; k++) {
    EXPECT_EQ(near->patn[k].offset_index, near_points[k].offset_index) << k;
    EXPECT_EQ(near->patn[k].att, near_points[k].att) << k;
  }
  // The automaton version keeps the stone and 'x'/'o' points only.
  pattern *q = find_pattern(testpat_dfa_table, "Cut1");
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->patn_count, 7);
  for (int k = 0; k < q->patn_count; k++)
    EXPECT_TRUE(q->patn[k].att >= ATT_X && q->patn[k].att <= ATT_o) << k;
  EXPECT_NE(testpat_dfa.dfa, nullptr);
  EXPECT_EQ(testpat.dfa, nullptr);
  EXPECT_STREQ(testpat_dfa.dfa->name, "testpat_dfa");
  EXPECT_EQ(testpat_dfa.dfa->indexes[0].val, 65535);
}

TEST(GeneratedTables, ValueListsAreSharedAndKeepTheirOrder)
{
  pattern *edge = find_pattern(testpat_table, "Edge1");
  pattern *corner = find_pattern(testpat_table, "Corner1");
  pattern *cut = find_pattern(testpat_table, "Cut1");
  pattern *test = find_pattern(testpat_table, "Test1");
  // Patterns without values share the one empty list.
  EXPECT_EQ(edge->value_list, corner->value_list);
  EXPECT_EQ(edge->value_list[0].kind, PV_END);
  EXPECT_EQ(cut->value_list[0].kind, PV_MIN_MOVE);
  EXPECT_FLOAT_EQ(cut->value_list[0].amount.value, 5.0f);
  EXPECT_EQ(cut->value_list[1].kind, PV_SHAPE);
  EXPECT_FLOAT_EQ(cut->value_list[1].amount.value, -1.0f);
  EXPECT_EQ(cut->value_list[2].kind, PV_END);
  // The target is the O one row above the move.
  EXPECT_EQ(test->value_list[0].kind, PV_TARGET_STRING);
  EXPECT_EQ(test->value_list[0].amount.offset_index, offset_index_of(-1, 0));
  EXPECT_EQ(edge->class_bits, 0x1000u);
  EXPECT_EQ(find_pattern(testpat_table, "Class1")->class_bits, 0x9u);
}

TEST(GeneratedTables, TestsFindTheirNamedPointsUnderEverySymmetry)
{
  // Test1:  ?O?    b = the O, c = the X right of the move, d = below-left of the move
  //         .*X
  //         .??
  // The automaton version does not list d: the test finds it all the same.
  for (pattern *table : {testpat_table, testpat_dfa_table}) {
    pattern *p = find_pattern(table, "Test1");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->test_flags, 3);
    EXPECT_NE(p->helper, nullptr);
    EXPECT_FLOAT_EQ(p->aux_value, 1.0f);
    init_tables();
    const int move = pos_of(9, 9);
    for (int t = 0; t < 8; t++) {
      std::fill(std::begin(test_marks), std::end(test_marks), 0);
      int c = point_from(move, 0, 1, t);
      int d = point_from(move, 1, -1, t);
      int b = point_from(move, -1, 0, t);
      EXPECT_EQ(p->test(t, move, WHITE, 0), 0) << "t " << t;
      test_marks[c] = 1;
      EXPECT_NE(p->test(t, move, WHITE, 0), 0) << "t " << t;
      test_marks[d] = 1;
      EXPECT_EQ(p->test(t, move, WHITE, 0), 0) << "t " << t;
      // The action notes d, then b, and the constraint call noted nothing.
      test_noted_count = 0;
      p->test(t, move, WHITE, 1);
      ASSERT_EQ(test_noted_count, 2);
      EXPECT_EQ(test_noted[0], d);
      EXPECT_EQ(test_noted[1], b);
    }
  }
  // Away1 (XO? / ..?, anchor the O) has only a constraint: the move, right of the
  // anchor on a '?' point, must be marked. The '?' column belongs to the box, so a
  // match never leaves the move off the board.
  pattern *away = find_pattern(testpat_table, "Away1");
  EXPECT_EQ(away->test_flags, 1);
  EXPECT_EQ(away->move_index, offset_index_of(0, 1));
  EXPECT_EQ(away->col_min, -1);
  EXPECT_EQ(away->col_max, 1);
  EXPECT_EQ(away->row_max, 1);
  // Free1 (OX_, move on the blank) keeps the blank out of its box and its window.
  pattern *blank = find_pattern(testpat_table, "Free1");
  EXPECT_EQ(blank->move_index, offset_index_of(0, 2));
  EXPECT_EQ(blank->col_max, 1);
  EXPECT_EQ(blank->patn_count, 2);
  EXPECT_EQ(blank->window_mask[0], 0x003c0000u);  // row 0, columns 0 and 1 of the block
}

TEST(GeneratedTables, OpeningTablesHoldStonesFromTheCentre)
{
  // Fuseki3 on 9 x 9: X at the centre, O at (2, 6), move (6, 2).
  whole_board_pattern *e = &testfuseki_9[2];
  EXPECT_STREQ(e->name, "Fuseki3");
  ASSERT_EQ(e->patn_count, 2);
  EXPECT_EQ(e->patn[0].att, 1);
  EXPECT_EQ(e->patn[0].offset_index, 684);
  EXPECT_EQ(e->patn[1].att, 2);
  EXPECT_EQ(e->patn[1].offset_index, offset_index_of(-2, 2));
  EXPECT_EQ(e->move_index, offset_index_of(2, -2));
  EXPECT_FLOAT_EQ(e->weight, 1.0f);
  // The entry without stones still has a point array; the table ends with a null entry.
  EXPECT_NE(testfuseki_9[0].patn, nullptr);
  EXPECT_EQ(testfuseki_9[0].patn_count, 0);
  EXPECT_EQ(testfuseki_9[3].patn, nullptr);
  // One name string serves both tables.
  EXPECT_EQ(testfuseki_9[0].name, testfuseki_13[0].name);
}

// The tool on a source the test writes; returns its exit status and standard error.
tool_run run_tool(const std::string &source, const std::string &mode)
{
  const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string base = std::string("mkpat_") + info->name() + "_" +
                     std::to_string(reinterpret_cast<uintptr_t>(&source) % 100000);
  std::string input = write_text_file(base + ".src", source);
  tool_run r = run_mkpat(mode + " " + input, base + ".cpp");
  std::remove(input.c_str());
  return r;
}

const char header[] = "database bad\nvalues shape\n";

TEST(PatternTool, MalformedSourcesStopWithFileLineAndPattern)
{
  struct {
    const char *what;
    std::string source;
    const char *mode;
    const char *message;  // expected after "<file>:"
  } cases[] = {
      {"value kind not allowed", std::string(header) +
           "pattern P1\nvalue min_move 3\ndiagram\nO*\nend\n",
       "", "4: pattern P1: value kind 'min_move' is not allowed in database bad"},
      {"move on a stone", std::string(header) +
           "pattern P2\ndiagram\nOX\nlabels\n.m\nmove m\nend\n",
       "", "8: pattern P2: the move may be on a stone ('X')"},
      {"too far from the anchor", std::string(header) +
           "pattern P3\ndiagram\nO..................*\nend\n",
       "", "5: pattern P3: a cell lies more than 18 rows or columns from the anchor"},
      {"unknown predicate", std::string(header) +
           "pattern P4\ndiagram\nO*\nconstraint frobnicate(move)\nend\n",
       "", "6: pattern P4: 'frobnicate' is not a predicate, action or constant a test may use"},
      {"unknown label", std::string(header) +
           "pattern P5\ndiagram\nO*\nconstraint countlib(q) > 1\nend\n",
       "", "6: pattern P5: the label 'q' names no point of the diagram"},
      {"rows of different length", std::string(header) + "pattern P6\ndiagram\nO*\n...\nend\n",
       "", "6: pattern P6: diagram rows differ in length"},
      {"off-board cell inside", std::string(header) + "pattern P7\ndiagram\nO#*\nend\n", "",
       "5: pattern P7: an off-board cell must lie in a whole off-board row or column"},
      {"no stone at the anchor", std::string(header) + "pattern P8\ndiagram\n.*.\nend\n", "",
       "4: pattern P8: the anchor must be an 'O' or 'X' stone"},
      {"unknown class", std::string(header) + "pattern P9\nclass cut\ndiagram\nO*\nend\n", "",
       "4: pattern P9: unknown class 'cut'"},
      {"missing end", std::string(header) + "pattern P10\ndiagram\nO*\n", "",
       "3: pattern P10: pattern without 'end'"},
      {"unreadable line", std::string(header) + "pattern P11\ncolour black\nend\n", "",
       "4: pattern P11: cannot read 'colour black'"},
      {"automaton never reads a named '?' cell", std::string(header) +
           "pattern P12\ndiagram\nO*?\nlabels\n..q\nconstraint countlib(q) > 0\nend\n",
       "--automaton", "6: pattern P12: label 'q' is on a '?' cell that the automaton never reads"},
      {"corner point outside the square",
       "corner-tree bad\nleaf L1 stones A2,3 move B14,2\n", "--corner",
       "2: pattern L1: point 14,2 lies outside the 14 x 14 corner square"},
      {"corner label outside the square",
       "corner-tree bad\nleaf L3 stones A2,3 move B4,2 label s 14,2\n", "--corner",
       "2: pattern L3: label s at 14,2 lies outside the corner square"},
      {"corner move missing", "corner-tree bad\nleaf L2 stones A2,3\n", "--corner",
       "2: pattern L2: a leaf needs its move"},
      {"a walk stone inside an earlier node's rectangle",
       "corner-tree bad\nleaf L4 stones A3,3 B2,5 A2,4 move B1,4\n", "--corner",
       "2: pattern L4: stone 2,4 lies inside the rectangle of the earlier stone 2,5, so the "
       "leaf could never fire"},
      {"opening stone off the board", "table t size 9\nentry F1 X9,4 move 4,4\n", "--fuseki",
       "2: pattern F1: stone X9,4 lies off the 9 x 9 board"},
      {"opening move on a stone", "table t size 9\nentry F2 X4,4 move 4,4\n", "--fuseki",
       "2: pattern F2: the move is on a stone"},
      // Inputs that once crashed the tool or slipped through to a generated
      // file that does not compile.
      {"form feed line", std::string(header) + "\f\npattern P1\ndiagram\nO*\nend\n", "",
       "3: a line of white space other than blanks and tabs"},
      {"vertical tab line in a pattern", std::string(header) + "pattern P1\n\v\ndiagram\nO*\nend\n",
       "", "4: a line of white space other than blanks and tabs"},
      {"form feed line in a corner tree", "corner-tree t\n\f\n", "--corner",
       "2: a line of white space other than blanks and tabs"},
      {"form feed line in opening tables", "\v\ntable t size 9\n", "--fuseki",
       "1: a line of white space other than blanks and tabs"},
      {"database name", "database a-b\nvalues shape\npattern P1\ndiagram\nO*\nend\n", "",
       "1: database name 'a-b' is not a C++ identifier"},
      {"database name starting with a digit", "database 9x9\npattern P1\ndiagram\nO*\nend\n",
       "", "1: database name '9x9' is not a C++ identifier"},
      {"predicate name", std::string(header) + "predicate is-ok some.h\n", "",
       "3: predicate name 'is-ok' is not a C++ identifier"},
      {"helper name", std::string(header) + "helper-function help+me some.h\n", "",
       "3: helper-function name 'help+me' is not a C++ identifier"},
      {"corner tree name", "corner-tree a-b\nleaf L1 stones A2,3 move B4,2\n", "--corner",
       "1: corner tree name 'a-b' is not a C++ identifier"},
      {"opening table name", "table t.9 size 9\nentry F1 X4,4 move 5,5\n", "--fuseki",
       "1: table name 't.9' is not a C++ identifier"},
      {"unclosed bracket", std::string(header) +
           "pattern P2\ndiagram\nO*\nconstraint (countlib(move) > 1\nend\n",
       "", "6: pattern P2: unbalanced '(' in a test expression"},
      {"closing bracket without its opening", std::string(header) +
           "pattern P3\ndiagram\nO*\nconstraint countlib(move)) > 1\nend\n",
       "", "6: pattern P3: unbalanced ')' in a test expression"},
      {"crossed brackets", std::string(header) +
           "pattern P4\ndiagram\nO*\naction countlib(move]\nend\n",
       "", "6: pattern P4: unbalanced ']' in a test expression"},
      {"target kind in a shape database", "database endpat\nvalues min_move target_string\n", "",
       "2: value kind 'target_string' is not allowed in database endpat"},
      {"block class in a shape database",
       "database pat\nclass block 0x800\npattern B1\nclass block\ndiagram\nO*\nend\n", "",
       "4: pattern B1: class 0x800 is not allowed in database pat"},
      {"block class in the corner tree",
       "corner-tree cornerpat\nleaf L5 stones A2,3 move B4,2 class 0x820810\n", "--corner",
       "2: pattern L5: class 0x800 is not allowed in database cornerpat"},
      {"unframed database without patterns", "database hollow\nvalues shape\n", "--plain",
       "1: database hollow has no pattern"},
      {"test naming a move outside the box", std::string(header) +
           "pattern P13\ndiagram\n.O_\nO._\nlabels\n..m\n.._\nmove m\n"
           "constraint countlib(move) > 1\nend\n",
       "", "11: pattern P13: the move lies outside the box and may be off the board"},
      {"test naming the move's label outside the box", std::string(header) +
           "pattern P14\ndiagram\n.O_\nO._\nlabels\n..m\n.._\nmove m\n"
           "constraint countlib(m) > 1\nend\n",
       "", "11: pattern P14: the move lies outside the box and may be off the board"},
  };
  for (const auto &c : cases) {
    tool_run r = run_tool(c.source, c.mode);
    EXPECT_EQ(r.status, 1) << c.what << "\n" << r.messages;
    EXPECT_NE(r.messages.find(std::string(".src:") + c.message), std::string::npos)
        << c.what << "\n" << r.messages;
    EXPECT_FALSE(r.output_written) << c.what;
  }
}

TEST(PatternTool, APlainDatabaseMayHaveOnlyItsHeader)
{
  // Declared through its frame, as the real databases are.
  std::string frame = write_text_file("mkpat_header_only.frame", "database openingpat\n");
  tool_run r = run_tool("database openingpat\nclass joseki 0x20000\nvalues min_move shape\n",
                        "--plain --frame " + frame);
  std::remove(frame.c_str());
  EXPECT_EQ(r.status, 0) << r.messages;
  EXPECT_TRUE(r.output_written);
}

TEST(PatternTool, AWholeBoardDiagramWithEdgesOnAllSidesIsAccepted)
{
  // The anchor in one corner: the board points reach 18 rows and columns from it,
  // the edge rows and columns one further.
  std::string source = std::string(header) + "pattern W1\ndiagram\n+" + std::string(19, '-') +
                       "+\n|O" + std::string(18, '.') + "|\n";
  for (int row = 1; row < 18; row++)
    source += "|" + std::string(19, '.') + "|\n";
  source += "|" + std::string(18, '.') + "*|\n+" + std::string(19, '-') + "+\nend\n";
  tool_run r = run_tool(source, "--plain");
  EXPECT_EQ(r.status, 0) << r.messages;
  EXPECT_TRUE(r.output_written);
}

TEST(PatternTool, AutomatonOverItsCandidateLimitIsRefused)
{
  // Twenty-five patterns that all complete on one walk: eight walks need 200 places.
  std::string source = "database crowded\n";
  for (int k = 0; k < 25; k++)
    source += "pattern C" + std::to_string(k) + "\ndiagram\nO*\nend\n";
  tool_run r = run_tool(source, "--automaton");
  EXPECT_EQ(r.status, 1) << r.messages;
  EXPECT_NE(r.messages.find("reaches 25 candidates in one walk"), std::string::npos)
      << r.messages;
  // Twenty-four fit, and the plain scan has no such limit.
  std::string fits = "database crowded\n";
  for (int k = 0; k < 24; k++)
    fits += "pattern C" + std::to_string(k) + "\ndiagram\nO*\nend\n";
  EXPECT_EQ(run_tool(fits, "--automaton").status, 0);
  EXPECT_EQ(run_tool(source, "--plain").status, 0);
}

TEST(PatternTool, ASymmetryTheDiagramDoesNotBearOutOnlyWarns)
{
  // Transformations 0 to 3 are the rotations, 4 to 7 the reflections.
  struct {
    const char *what;
    const char *pattern;
    bool warned;
  } cases[] = {
      {"a line under the four rotations", "symmetry 4\ndiagram\nO*\n", false},
      {"a line under two rotations only", "symmetry 2\ndiagram\nO*\n", true},
      {"a diagonal jump under half turns and reflections", "symmetry 5\ndiagram\nO..\n.*.\n..O\n",
       false},
      {"a knight's move under the four rotations", "symmetry 4\ndiagram\nO..\n..*\n", true},
      {"a corner shape in two of its corners", "symmetry 2\ndiagram\n+---\n|...\n|.*.\n|..O\n",
       true},
      {"a wall between two stones, its move the anchor", "symmetry 2\ndiagram\nO,O\n", false},
      {"a wall proposing a move at one end", "symmetry 2\ndiagram\nO,*\n", true},
  };
  for (const auto &c : cases) {
    tool_run r =
        run_tool(std::string(header) + "move-on-stone\npattern W1\n" + c.pattern + "end\n", "");
    EXPECT_EQ(r.status, 0) << c.what << "\n" << r.messages;
    EXPECT_TRUE(r.output_written) << c.what;
    bool warned = r.messages.find(".src:4: warning: pattern W1: symmetry") != std::string::npos &&
                  r.messages.find("is not borne out by the diagram") != std::string::npos;
    EXPECT_EQ(warned, c.warned) << c.what << "\n" << r.messages;
  }
}

TEST(PatternTool, AWellFormedSourceIsWritten)
{
  tool_run r = run_tool(std::string(header) + "pattern G1\nvalue shape 1\ndiagram\nO*\nend\n", "");
  EXPECT_EQ(r.status, 0) << r.messages;
  EXPECT_TRUE(r.output_written);
  // The shapes the databases' tests take: a region owner on the other colour's
  // influence record, a stored code at depth 0 or a reading without a wanted move,
  // and a half-eye query on the dragon build's table.
  tool_run tests = run_tool(
      std::string(header) +
          "pattern G2\ndiagram\nOX*\nlabels\nab.\n"
          "constraint moyo_owner(other == WHITE ? initial_white_influence : "
          "initial_black_influence, move) == color && (stackp == 0 ? "
          "worm[b].attack_codes[0] : attack(b, nullptr)) != 0 && !point_is_half_eye(heye, a)\n"
          "end\n",
      "");
  EXPECT_EQ(tests.status, 0) << tests.messages;
}

}  // namespace

namespace {

// Runs each match's constraint, as the databases' callbacks do, and keeps the accepted ones.
std::vector<match> accepted;
void constraint_callback(int anchor, int color, pattern *p, int t, void *)
{
  int move = anchor + transformed_offset_table[p->move_index][t];
  if (!(p->test_flags & 1) || p->test(t, move, color, 0))
    accepted.push_back({anchor, color, p->name, t, move});
}

TEST(GeneratedTables, ConstraintReadsLibertiesThroughTheBoardCore)
{
  // The white stone at c3 has one liberty, d3; the one at b5 has three.
  setup_diagram({". O . . .",
                 ". . X . .",
                 ". X O . .",
                 ". . X . .",
                 ". . . . ."});
  init_tables();
  pattern_testing::set_all_statuses(UNKNOWN);
  accepted.clear();
  match_patterns(constraint_callback, WHITE, &testpat, nullptr, nullptr);
  std::vector<match> atari = only(accepted, "Atari1");
  // Atari1 (O then the move to its right) fits c3 under t = 0 and its mirror t = 5 only.
  ASSERT_EQ(atari.size(), 2u);
  for (const match &m : atari) {
    EXPECT_EQ(m.anchor, pos_of(2, 2));
    EXPECT_EQ(m.move, pos_of(2, 3));
  }
  EXPECT_EQ(atari[0].transformation, 0);
  EXPECT_EQ(atari[1].transformation, 5);
}

// A --name that is no identifier is refused like a name in the source.
TEST(PatternTool, DatabaseNameOptionMustBeAnIdentifier)
{
  tool_run r = run_tool(std::string(header) + "pattern P1\ndiagram\nO*\nend\n", "--name x-y");
  EXPECT_EQ(r.status, 1) << r.messages;
  EXPECT_NE(r.messages.find("database name 'x-y' is not a C++ identifier"), std::string::npos)
      << r.messages;
}

}  // namespace
