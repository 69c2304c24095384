// The dragon, race, position-status and combination analysis commands on
// diagram positions.

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/board/board.h"
#include "engine/board/trymove.h"
#include "engine/genmove/analysis_commands.h"
#include "engine/genmove/sgffile.h"
#include "sgf/sgfnode.h"
#include "sgf/sgfreader.h"
#include "tests/analysis/combination_fixture.h"
#include "tests/genmove/genmove_fixture.h"
#include "tests/reading/reading_fixture.h"

namespace {

// Variation and node counts are only known to be positive: each reads N.
std::string with_counts_hidden(const std::string &text) {
  static const std::regex variations("\\([1-9][0-9]* variations\\)");
  static const std::regex nodes("(^|\\n|\\()[1-9][0-9]* nodes");
  std::string out = std::regex_replace(text, variations, "(N variations)");
  return std::regex_replace(out, nodes, "$1N nodes");
}

template <typename Fn>
std::string engine_text_of(Fn fn) {
  ::testing::internal::CaptureStderr();
  fn();
  return with_counts_hidden(::testing::internal::GetCapturedStderr());
}

// White's groups below a living Black wall (open above it), with the inside
// shaped three ways: two separate eyes, a straight three and a straight two.
std::vector<const char *> white_under_a_wall(const char *inside) {
  return {". . . . . . .",  //
          ". . . . . . .",  //
          ". . . . . . .",  //
          "X X X X X X .",  //
          "O O O O O X .",  //
          inside,           //
          "O O O O O X ."};
}

class OwlCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    start_engine_for_tests();
    sgf_output_name[0] = '\0';
  }
  void TearDown() override {
    EXPECT_EQ(variation_counter, 0);
    EXPECT_EQ(stackp, 0);
  }
};

TEST_F(OwlCommands, DecideDragonOnALiveACriticalAndADeadGroup) {
  struct {
    const char *name;
    const char *inside;
    std::set<std::string> answers;  // each of them right
  } cases[] = {
      {"two separate eyes: nothing kills, nothing is needed",
       "O . O . O X .",
       {"finished examine_position\n"
        "A1 cannot be attacked (N variations)\n"
        "A1 is alive as it stands\n"}},
      {"a straight three: the middle point kills and saves",
       "O . . . O X .",
       {"finished examine_position\n"
        "A1 can be attacked at C2 (N variations)\n"
        "A1 can be defended at C2 (N variations)\n"}},
      // A two-point space is one eye: dead already, or killed by playing
      // inside it; nothing saves it.
      {"a straight two",
       "O . . O O X .",
       {"finished examine_position\n"
        "A1 is dead as it stands\n"
        "A1 cannot be defended (N variations)\n",
        "finished examine_position\n"
        "A1 can be attacked at B2 (N variations)\n"
        "A1 cannot be defended (N variations)\n",
        "finished examine_position\n"
        "A1 can be attacked at C2 (N variations)\n"
        "A1 cannot be defended (N variations)\n"}},
  };
  for (const auto &c : cases) {
    setup_reading_position(white_under_a_wall(c.inside));
    const std::string text = engine_text_of([] { decide_dragon(at("A1")); });
    EXPECT_EQ(c.answers.count(text), 1u) << c.name << ":\n" << text;
  }
}

TEST_F(OwlCommands, DragonDataNamesTheDragonAndPrintsItsRecord) {
  setup_reading_position(white_under_a_wall("O . O . O X ."));
  const std::string text = engine_text_of([] { decide_dragon_data(at("C1")); });
  // The dragon is the whole White group, whose origin is its top left stone.
  EXPECT_EQ(text.rfind("Dragon at C1:\n", 0), 0u) << text;
  EXPECT_NE(text.find("white"), std::string::npos) << text;
  EXPECT_NE(text.find("A3\n"), std::string::npos) << text;
}

TEST_F(OwlCommands, ArgumentErrorsPrintOnlyTheirMessage) {
  setup_reading_position(white_under_a_wall("O . O . O X ."));
  struct {
    const char *command;
    void (*run)();
    const char *message;
  } cases[] = {
      {"decide_dragon", [] { decide_dragon(at("G7")); },
       "quorvel: --decide-dragon called on an empty vertex\n"},
      {"decide_dragon_data", [] { decide_dragon_data(at("B2")); },
       "quorvel: --decide-dragon-data called on an empty vertex\n"},
      {"decide_semeai, same colour", [] { decide_semeai(at("A1"), at("E3")); },
       "quorvel: --decide-semeai called on invalid data\n"},
      {"decide_semeai, empty point", [] { decide_semeai(at("G7"), at("A1")); },
       "quorvel: --decide-semeai called on invalid data\n"},
      {"decide_semeai_plain, empty second point", [] { decide_semeai_plain(at("A1"), at("G7")); },
       "quorvel: --decide-semeai called on invalid data\n"},
      {"decide_semeai_plain, same colour", [] { decide_semeai_plain(at("F1"), at("A4")); },
       "quorvel: --decide-semeai called on invalid data\n"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(engine_text_of(c.run), c.message) << c.command;
}

// Black's E7-E9 (three liberties, D7-D9) against White's F7-F9 (two, G8 and
// G9), neither with an eye, each inside the other's living wall: Black wins
// the race whoever moves first.
const std::vector<const char *> race = {
    ". . O . X O . X .",  // 9
    ". . O . X O . X .",  // 8
    ". . O . X O X X .",  // 7
    "O O O O O X X X X",  // 6
    ". . . . O X . . .",  // 5
    ". . . . O X . . .",  // 4
    ". . . . O X . . .",  // 3
    ". . . . O X . . .",  // 2
    ". . . . O X . . ."};  // 1

TEST_F(OwlCommands, DecideSemeaiReadsBothOrders) {
  setup_reading_position(race);
  const std::string text = engine_text_of([] { decide_semeai(at("E9"), at("F9")); });
  // Black, moving first, lives and kills by filling a White liberty; White,
  // moving first, neither lives nor kills whatever it plays.
  const std::regex expected(
      "finished examine_position\n"
      "Analyzing semeai between E9 and F9, black moves first\n"
      "Semeai defense of E9: result WIN (G8|G9)\n"
      "Semeai attack of F9: result WIN \\1\n"
      "N nodes\n\n"
      "Analyzing semeai between F9 and E9, white moves first\n"
      "Semeai defense of F9: result 0 ([A-HJ][1-9]|PASS)\n"
      "Semeai attack of E9: result 0 \\2\n"
      "N nodes\n");
  EXPECT_TRUE(std::regex_match(text, expected)) << text;
}

// The plain race read both ways matches black_line, then White's line.
bool plain_race_matches(const std::string &black_line) {
  setup_reading_position(race);
  const std::string text = engine_text_of([] { decide_semeai_plain(at("E9"), at("F9")); });
  const std::regex expected("finished examine_position\n" + black_line +
                            "After white at ([A-HJ][1-9]|PASS), E9 is alive, F9 is dead "
                            "\\(N nodes\\)\n");
  const bool matches = std::regex_match(text, expected);
  EXPECT_TRUE(matches) << text;
  return matches;
}

// One line per side moving first, apos named first in both.
TEST_F(OwlCommands, DecideSemeaiPlainGivesTheStatusesLeft) {
  plain_race_matches("After black at ([A-HJ][1-9]|PASS), E9 is [a-z]+, F9 is [a-z]+ \\(N nodes\\)\n");
}

// The bare read sees Black's win too. Its goals are the two strings alone: no
// life estimates, no shape moves, and after Black's capture (G9, D9, G8) the
// owl attack reads E7-E9 with the goal it had before the capture. White's best
// try is the middle F8 of the emptied F7-F9, but that stone cannot stop E7-E9
// joining Black's wall beside it, at F9 (with G9) or at F7 (with G7 and F6):
// the wall lives, so E7-E9 does and F7-F9 stays dead. Black wins the race at
// G8 or G9, as with owl records (DecideSemeaiReadsBothOrders).
TEST_F(OwlCommands, DecideSemeaiPlainBlackFirstWinsTheBareRace) {
  plain_race_matches("After black at (G8|G9), E9 is alive, F9 is dead \\(N nodes\\)\n");
}

TEST_F(OwlCommands, PositionStatusReadsOnlyDragonsThatCannotEscape) {
  // Both enclosed groups are read: the wall lives, the straight three is
  // killed and saved at its middle point.
  setup_reading_position(white_under_a_wall("O . . . O X ."));
  const std::regex expected(
      "\n"
      "analyzing A4\n"
      "status=[a-z ]+, escape=[0-5]\n"
      "A4 cannot be attacked \\(N variations\\)\n"
      "status of A4 revised to ALIVE\n"
      "\n"
      "analyzing A3\n"
      "status=[a-z ]+, escape=[0-5]\n"
      "A3 can be attacked at C2 \\(N variations\\)\n"
      "A3 can be defended at C2 \\(N variations\\)\n"
      "status of A3 revised to CRITICAL\n");
  const std::string text = engine_text_of([] { report_position_status(); });
  EXPECT_TRUE(std::regex_match(text, expected)) << text;

  // A lone stone in the middle of an empty board escapes anywhere.
  std::vector<const char *> open(13, ". . . . . . . . . . . . .");
  open[6] = ". . . . . . X . . . . . .";
  setup_reading_position(open);
  EXPECT_EQ(engine_text_of([] { report_position_status(); }), "");
}

// White's answers in advance to Black's double atari at E5: E5 itself, D4 or
// F4 (either stone joins the one below), E4 or E6 (Black E5 would then be in
// atari and captured).
TEST_F(OwlCommands, CombinationAttackWithItsDefencePoints) {
  setup_reading_position(double_atari_position);
  EXPECT_EQ(engine_text_of([] { report_combination_attack(BLACK); }),
            "Combination attack for black at E5, defense at E6, E5, D4, E4, F4\n");
  // Black's single stones have three or four liberties each.
  EXPECT_EQ(engine_text_of([] { report_combination_attack(WHITE); }),
            "No Combination attack for white\n");
}

// Every reading command writes its dump to the output name and leaves no
// dump open behind it.
TEST_F(OwlCommands, WithAnOutputNameEachReadingIsDumped) {
  struct {
    const char *command;
    void (*run)();
  } cases[] = {
      {"decide_dragon", [] { decide_dragon(at("A1")); }},
      {"decide_semeai", [] { decide_semeai(at("A1"), at("A4")); }},
      {"decide_semeai_plain", [] { decide_semeai_plain(at("A1"), at("A4")); }},
      {"report_position_status", [] { report_position_status(); }},
      {"report_combination_attack", [] { report_combination_attack(BLACK); }},
  };
  for (const auto &c : cases) {
    setup_reading_position(white_under_a_wall("O . . . O X ."));
    const std::string path = scratch_path(".sgf");
    std::snprintf(sgf_output_name, sizeof sgf_output_name, "%s", path.c_str());
    engine_text_of(c.run);
    sgf_output_name[0] = '\0';
    EXPECT_EQ(sgf_dumptree, nullptr) << c.command;
    EXPECT_EQ(variation_counter, 0) << c.command;
    sgf_node *dump = sgfReadFile(path.c_str());
    EXPECT_NE(dump, nullptr) << c.command;
    if (dump != nullptr)
      sgfFreeTree(dump);
    std::remove(path.c_str());
  }
}

}  // namespace
