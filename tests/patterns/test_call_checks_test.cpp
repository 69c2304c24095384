// Calls the generator checks in test expressions: the double-threat helper only on
// a string whose two liberties were checked first, and move-sequence tests whose
// count agrees with the points they pass.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/patterns/mkpat_runner.h"

namespace {

using pattern_testing::run_mkpat;
using pattern_testing::tool_run;
using pattern_testing::write_text_file;

// Wraps the test lines in a database of one pattern, D1, runs the generator on it and returns the
// exit status and messages for the caller to judge. The name goes into both the input and the
// output file name, so each case needs its own.
tool_run run_source(const std::string &name, const std::string &test_lines)
{
  // The label row sits under the diagram row, so s names the O stone and a the X stone; the test
  // lines can use only these two labels. They must end in a newline, because the closing end line
  // is appended directly.
  const std::string source = "database checked\n"
                             "pattern D1\n"
                             "diagram\n"
                             "OX*\n"
                             "labels\n"
                             "sa.\n" +
                             test_lines + "end\n";
  const std::string input = write_text_file("test_call_" + name + ".db", source);
  tool_run r = run_mkpat("--plain " + input, "test_call_" + name + ".cpp");
  std::remove(input.c_str());
  return r;
}

TEST(DoubleThreatCheck, LibertyCountMustComeFirst)
{
  struct check_case {
    const char *what;
    const char *test_lines;
    bool accepted;
  };
  // The order of evaluation decides: && runs left to right, so a count to the right of the call
  // comes too late, while one in the constraint also covers the action, which runs only after
  // acceptance. A count of a says nothing about s.
  const check_case cases[] = {
      {"checked in the constraint", "constraint countlib(s) == 2 && two_liberty_double_threat(s, move, a)\n",
       true},
      {"checked before the action", "constraint countlib(s)==2\naction return two_liberty_double_threat(s, move, a)\n",
       true},
      {"not checked", "constraint two_liberty_double_threat(s, move, a)\n", false},
      {"another string checked", "constraint countlib(a) == 2 && two_liberty_double_threat(s, move, a)\n",
       false},
      {"checked only after the call", "constraint two_liberty_double_threat(s, move, a) && countlib(s) == 2\n",
       false},
  };
  int k = 0;
  for (const check_case &c : cases) {
    tool_run r = run_source(std::to_string(k++), c.test_lines);
    EXPECT_EQ(r.status == 0, c.accepted) << c.what << "\n" << r.messages;
    if (!c.accepted) {
      // A failing status alone could come from an unrelated error, so the message must name the
      // pattern and the string.
      EXPECT_NE(r.messages.find("pattern D1: two_liberty_double_threat(s, ...) needs countlib(s) == 2"),
                std::string::npos)
          << c.what << "\n" << r.messages;
    }
  }
}

TEST(SequenceCountCheck, MovesAndTargetsMatchTheCount)
{
  struct count_case {
    const char *what;
    const char *test_lines;
    const char *message;  // null when the source is accepted
  };
  // The expected total is the leading arguments plus the moves plus the targets. For
  // play_attack_defend_n with 2 moves that is 3 + 2 + 1 = 6, and the case passes 5;
  // play_break_through_n has no flag, so 2 + 1 + 3 = 6 is right.
  const count_case cases[] = {
      {"one move, one target", "constraint play_attack_defend_n(color, 1, 1, move, s)\n", nullptr},
      {"no moves", "constraint play_attack_defend_n(other, 0, 0, s)\n", nullptr},
      {"two targets after two moves",
       "constraint play_connect_n(color, 0, 2, move, a, s, a)\n", nullptr},
      {"break-through without flag", "constraint play_break_through_n(color, 1, move, s, a, s)\n",
       nullptr},
      {"a point short", "constraint play_attack_defend_n(color, 1, 2, move, s)\n",
       "pattern D1: play_attack_defend_n with 2 moves takes 6 arguments, not 5"},
      {"a target missing", "constraint play_attack_defend_pair_n(color, 1, 1, move, s)\n",
       "pattern D1: play_attack_defend_pair_n with 1 moves takes 6 arguments, not 5"},
      {"in the action too", "action return !play_connect_n(other, 1, 1, move, a, s, a)\n",
       "pattern D1: play_connect_n with 1 moves takes 6 arguments, not 7"},
  };
  int k = 0;
  for (const count_case &c : cases) {
    // The count prefix keeps these file names apart from the plain numbers of the other test.
    tool_run r = run_source("count" + std::to_string(k++), c.test_lines);
    EXPECT_EQ(r.status == 0, c.message == nullptr) << c.what << "\n" << r.messages;
    if (c.message) {
      EXPECT_NE(r.messages.find(c.message), std::string::npos) << c.what << "\n" << r.messages;
    }
  }
}

}  // namespace
