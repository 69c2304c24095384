// The generator refuses a test that calls the double-threat helper on a string
// whose two liberties it has not checked first.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/patterns/mkpat_runner.h"

namespace {

using pattern_testing::run_mkpat;
using pattern_testing::tool_run;
using pattern_testing::write_text_file;

// Puts the given lines into a one-pattern database, runs the generator on it and hands back its
// status and messages. test_lines must end with a newline, or the closing "end" would run into the
// last of them.
tool_run run_source(const std::string &name, const std::string &test_lines)
{
  // The label row sits under OX*, so s is the O stone and a the X stone. The star is the move and
  // carries no label.
  const std::string source = "database checked\n"
                             "pattern D1\n"
                             "diagram\n"
                             "OX*\n"
                             "labels\n"
                             "sa.\n" +
                             test_lines + "end\n";
  const std::string input = write_text_file("double_threat_" + name + ".db", source);
  tool_run r = run_mkpat("--plain " + input, "double_threat_" + name + ".cpp");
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
  // The check has to stand before the call in reading order, either earlier in the same && chain
  // or in the constraint ahead of the action. Counting the liberties of a says nothing about s.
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
      // A refusal for some other reason, such as a syntax error, would also give a nonzero status,
      // so the message has to match too.
      EXPECT_NE(r.messages.find("pattern D1: two_liberty_double_threat(s, ...) needs countlib(s) == 2"),
                std::string::npos)
          << c.what << "\n" << r.messages;
    }
  }
}

}  // namespace
