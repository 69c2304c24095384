// The string and connection analysis commands on diagram positions.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <set>
#include <string>

#include "engine/board/board.h"
#include "engine/genmove/analysis_commands.h"
#include "engine/genmove/interface.h"
#include "engine/genmove/sgffile.h"
#include "sgf/sgfnode.h"
#include "sgf/sgfreader.h"
#include "tests/genmove/genmove_fixture.h"
#include "tests/reading/reading_fixture.h"
#include "tests/support/surround_positions.h"

namespace {

// The variation counts are only known to be positive: each "(K variations)"
// with K > 0 reads "(N variations)".
std::string with_counts_hidden(const std::string &text) {
  std::string out;
  size_t k = 0;
  while (k < text.size()) {
    size_t digits = k + 1;
    // A first digit of 0 fails this test, so "(0 variations)" stays as it is and the text
    // comparisons in the tests fail on it. "(37 variations)" passes, and the loop below moves end
    // to the space after 37.
    if (text[k] == '(' && digits < text.size() && text[digits] >= '1' && text[digits] <= '9') {
      size_t end = digits;
      // The cast matters because isdigit is undefined for a negative char value.
      while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
        end++;
      // The compared tail, " variations)", is 12 characters long, which is also the step past it.
      // When the digits run to the end of the text, end equals text.size(), which compare accepts
      // and reports as a mismatch.
      if (text.compare(end, 12, " variations)") == 0) {
        out += "(N variations)";
        k = end + 12;
        continue;
      }
    }
    // Anything else is copied one character at a time, so a bracket with other contents comes
    // through whole and a later count in the same text is still found.
    out += text[k++];
  }
  return out;
}

// Runs fn with stderr redirected and returns what was written meanwhile. Googletest allows one
// stderr capture at a time, so fn must not start another, and calls to this helper cannot be
// nested.
template <typename Fn>
std::string engine_text_of(Fn fn) {
  ::testing::internal::CaptureStderr();
  fn();
  return ::testing::internal::GetCapturedStderr();
}

// White D5 has one liberty left, at D4; taking it there gives three.
const std::vector<const char *> white_in_atari = {
    ". . . . . . . . .",
    ". . . . . . . . .",
    ". . . . . . . . .",
    ". . . X . . . . .",
    ". . X O X . . . .",
    ". . . . . . . . .",
    ". . . . . . . . .",
    ". . . . . . . . .",
    ". . . . . . . . ."};

class AnalysisCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    start_engine_for_tests();
    // WithAnOutputNameTheReadingIsDumped fills this global name. Clearing it before each test
    // keeps the other tests from depending on the order in which they run.
    sgf_output_name[0] = '\0';
  }
};

TEST_F(AnalysisCommands, ALadderCanBeAttackedAndDefended) {
  setup_reading_position(ladder_to_the_corner);
  const std::string text = with_counts_hidden(engine_text_of([] { decide_string(at("K10")); }));
  // K8 starts the ladder (J9 lets Black out); either liberty saves Black first.
  const std::set<std::string> answers = {
      "K10 can be attacked at K8 (N variations)\nK10 can be defended at J9 (N variations)\n",
      "K10 can be attacked at K8 (N variations)\nK10 can be defended at K8 (N variations)\n"};
  // Both defences are right answers, so the text is looked up in a set instead of being compared
  // with one string. The text is streamed so that a failure shows which answer came out.
  EXPECT_EQ(answers.count(text), 1u) << text;
  // The command must leave the global reading state as it was before: no variations counted and,
  // on the next line, no trial moves left on the stack. A later reading in the same process starts
  // from these values.
  EXPECT_EQ(variation_counter, 0);
  EXPECT_EQ(stackp, 0);
}

TEST_F(AnalysisCommands, AStringInAtariIsAttackedAndSavedAtItsLiberty) {
  setup_reading_position(white_in_atari);
  EXPECT_EQ(with_counts_hidden(engine_text_of([] { decide_string(at("D5")); })),
            "D5 can be attacked at D4 (N variations)\n"
            "D5 can be defended at D4 (N variations)\n");
  // The row and column interface counts from zero at the top left. On this 9x9 board D5 is row 9 -
  // 5 = 4, column 3, and its liberty D4 is row 5, column 3. Both calls must return WIN and name
  // that same point, as the text command does.
  int i = 0, j = 0;
  EXPECT_EQ(engine_attack_ij(4, 3, &i, &j), WIN);
  EXPECT_EQ(std::make_pair(i, j), std::make_pair(5, 3));
  EXPECT_EQ(engine_defend_ij(4, 3, &i, &j), WIN);
  EXPECT_EQ(std::make_pair(i, j), std::make_pair(5, 3));
}

TEST_F(AnalysisCommands, AnUnattackableStringGetsNoDefenceReading) {
  setup_reading_position({". . . . . . . . .",
                 ". . . . . . . . .",
                 ". . . . . . . . .",
                 ". . . . . . . . .",
                 ". . . . X . . . .",
                 ". . . . . . . . .",
                 ". . . . . . . . .",
                 ". . . . . . . . .",
                 ". . . . . . . . ."});
  // The whole output is compared, so a second line about defence would fail the test. A string
  // that cannot be attacked needs no defence, and the command stops after its first answer.
  EXPECT_EQ(with_counts_hidden(engine_text_of([] { decide_string(at("E5")); })),
            "E5 cannot be attacked (N variations)\n");
}

TEST_F(AnalysisCommands, ConnectionResults) {
  // Each case gives a diagram, two stones and the set of acceptable outputs. An output covers both
  // questions, joining and cutting, so an answer that is right on one and wrong on the other
  // matches nothing in the set.
  struct {
    const char *name;
    std::vector<const char *> rows;
    const char *a, *b;
    std::set<std::string> answers;  // each of them right
  } cases[] = {
      {"a one-point jump between two white stones is cut or joined at E5",
       {". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . O . . . .",
        ". . . X . X . . .",
        ". . . . O . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . ."},
       "D5", "F5",
       {"D5 and F5 can be connected at E5 (N variations)\n"
        "D5 and F5 can be disconnected at E5 (N variations)\n"}},
      {"a diagonal with both points free cannot be cut",
       {". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . X . . . . .",
        ". . . . X . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . ."},
       "D5", "E4",
       // Either point joins them, so naming one is as right as needing none.
       {"D5 and E4 are connected as it stands (N variations)\n"
        "D5 and E4 cannot be disconnected (N variations)\n",
        "D5 and E4 can be connected at D4 (N variations)\n"
        "D5 and E4 cannot be disconnected (N variations)\n",
        "D5 and E4 can be connected at E5 (N variations)\n"
        "D5 and E4 cannot be disconnected (N variations)\n"}},
  };
  for (const auto &c : cases) {
    setup_reading_position(c.rows);
    const int a = at(c.a), b = at(c.b);
    // The lambda copies a and b, and it runs inside this statement, before the next case sets up
    // another diagram.
    const std::string text =
        with_counts_hidden(engine_text_of([a, b] { decide_connection(a, b); }));
    EXPECT_EQ(c.answers.count(text), 1u) << c.name << ":\n" << text;
  }
}

// These texts are compared without hiding counts, so a refused command must print its message and
// nothing more. On this 5x5 board A1 is empty, B4 is a black stone and C3 a white one.
TEST_F(AnalysisCommands, ArgumentErrorsPrintOnlyTheirMessage) {
  setup_reading_position({". . . . .",
                 ". X . . .",
                 ". . O . .",
                 ". . . X .",
                 ". . . . ."});
  EXPECT_EQ(engine_text_of([] { decide_string(at("A1")); }),
            "quorvel: --decide-string called on an empty vertex\n");
  // The first point holds a stone here, so this shows that the second point is checked as well.
  // One empty point is enough to refuse the pair.
  EXPECT_EQ(engine_text_of([] { decide_connection(at("B4"), at("A1")); }),
            "quorvel: --decide-connection called on an empty vertex\n");
  EXPECT_EQ(engine_text_of([] { decide_connection(at("B4"), at("C3")); }),
            "quorvel: --decide-connection called for strings of different colors\n");
  // This message has no program name in front, unlike the three above it.
  EXPECT_EQ(engine_text_of([] { report_surrounded(at("A1")); }), "location must not be empty!\n");
  // A stone belongs to no eye space.
  EXPECT_EQ(engine_text_of([] { report_eye_spaces(at("B4")); }),
            "The eye at B4 is not of a single color.\n");
}

// A straight three in each of two corners: Black's along the bottom edge,
// White's along the top. Whoever plays the middle point first decides
// between one eye and two.
const std::vector<const char *> two_straight_threes = {
    ". . . . . O . . .",
    ". . . . . O O O O",
    ". . . . . . . . .",
    ". . . . . . . . .",
    ". . . . . . . . .",
    ". . . . . . . . .",
    ". . . . . . . . .",
    "X X X X . . . . .",
    ". . . X . . . . ."};

TEST_F(AnalysisCommands, EyeSpacesReportTheirValueAndVitalPoint) {
  struct {
    const char *point;
    const char *answer;
  } cases[] = {
      {"B1", "Black eyespace at A1: 1122\n  vital points: B1 (attack) B1 (defense)\n"},
      {"A1", "Black eyespace at A1: 1122\n  vital points: B1 (attack) B1 (defense)\n"},
      // Only White's table marks White's space.
      {"J9", "White eyespace at G9: 1122\n  vital points: H9 (attack) H9 (defense)\n"},
  };
  for (const auto &c : cases) {
    setup_reading_position(two_straight_threes);
    const int pos = at(c.point);
    EXPECT_EQ(engine_text_of([pos] { report_eye_spaces(pos); }), c.answer) << c.point;
    // Reporting an eye space must leave the variation count at zero, as the string command does.
    EXPECT_EQ(variation_counter, 0);
  }
}

TEST_F(AnalysisCommands, AnEmptyBoardHasNoEyeSpaceLeftFromTheLastPosition) {
  setup_reading_position(two_straight_threes);
  // The text is dropped on purpose. The call is made so that the eye tables hold Black's space at
  // B1 before the board is cleared.
  engine_text_of([] { report_eye_spaces(at("B1")); });
  engine_clear_board(9);
  // If the cleared board kept the old tables, the same question would still answer with the black
  // eye space at A1.
  EXPECT_EQ(engine_text_of([] { report_eye_spaces(at("B1")); }),
            "The eye at B1 is not of a single color.\n");
}

TEST_F(AnalysisCommands, SurroundedAndFreeDragons) {
  setup_reading_position(diamond_around_g7);
  const std::string surrounded = engine_text_of([] { report_surrounded(at("G7")); });
  const std::string last_line = "the dragon at G7 is SURROUNDED!\n";
  // The report may print other lines first, so just its end is compared. The size check has to
  // stop the test here, since a shorter text would make the unsigned subtraction wrap and substr
  // throw.
  ASSERT_GE(surrounded.size(), last_line.size());
  EXPECT_EQ(surrounded.substr(surrounded.size() - last_line.size()), last_line) << surrounded;

  // The same stone with only one White stone near has open sides.
  setup_reading_position({". . . . . . . . . . . . .",  //
                          ". . . . . . . . . . . . .",  //
                          ". . . . . . . . . . . . .",  //
                          ". . . . . . . . . . . . .",  //
                          ". . . . . . O . . . . . .",  //
                          ". . . . . . . . . . . . .",  //
                          ". . . . . . X . . . . . .",  //
                          ". . . . . . . . . . . . .",  //
                          ". . . . . . . . . . . . .",  //
                          ". . . . . . . . . . . . .",  //
                          ". . . . . . . . . . . . .",  //
                          ". . . . . . . . . . . . .",  //
                          ". . . . . . . . . . . . ."});
  const std::string open = engine_text_of([] { report_surrounded(at("G7")); });
  const std::string open_line = "the dragon at G7 is not surrounded.\n";
  // The same guard as above, needed before the subtraction in the next line.
  ASSERT_GE(open.size(), open_line.size());
  EXPECT_EQ(open.substr(open.size() - open_line.size()), open_line) << open;
}

// Googletest runs suites whose names end in DeathTest before the others. This suite has its own
// name and no fixture, so the test starts the engine itself.
TEST(AnalysisCommandsDeathTest, ConnectionPointsMustBeOnTheBoard) {
  start_engine_for_tests();
  engine_clear_board(5);
  // The second point is a valid one on the 5x5 board, so the 0 is what must trip the assertion.
  // The pattern matches the source path in the message, not the wording of the condition.
  EXPECT_DEATH(decide_connection(0, pos_of(1, 1)), "engine/sgfdecide");
}

TEST_F(AnalysisCommands, WithAnOutputNameTheReadingIsDumped) {
  setup_reading_position(white_in_atari);
  const std::string path = scratch_path(".sgf");
  std::snprintf(sgf_output_name, sizeof sgf_output_name, "%s", path.c_str());
  engine_text_of([] { decide_string(at("D5")); });
  // The name is cleared as soon as the command is done, so that no later reading writes to this
  // path. The dump tree must be gone by then too, which the next line checks.
  sgf_output_name[0] = '\0';
  EXPECT_EQ(sgf_dumptree, nullptr);
  EXPECT_EQ(variation_counter, 0);
  // The dump is judged by reading the file back, which shows that it was written in full and
  // parses as SGF. The null check after it must end the test, because the tree is walked below.
  sgf_node *dump = sgfReadFile(path.c_str());
  ASSERT_NE(dump, nullptr);
  // The position, then the tried moves below it: D4 among them.
  EXPECT_NE(sgfFindProp(dump, sgfPropCode("AW")), nullptr);
  // SGF points are a column letter and then a row letter counted from the top. In "df", d is
  // column 3 and f is row 5, which is D4 on a 9x9 board. The walk covers the whole tree and takes
  // a move of either colour, since attack and defence both play there.
  bool tried_d4 = false;
  for (sgf_node *node = dump; node != nullptr; node = sgfNextInTree(node, dump))
    for (sgf_prop *prop = node->first_prop; prop != nullptr; prop = prop->next)
      if ((prop->code == sgfPropCode("B") || prop->code == sgfPropCode("W")) &&
          std::string(prop->text) == "df")
        tried_d4 = true;
  EXPECT_TRUE(tried_d4);
  // The tree read back belongs to the test, which frees it and then deletes the scratch file.
  sgfFreeTree(dump);
  std::remove(path.c_str());
}

}  // namespace
