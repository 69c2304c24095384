/*
 * Checks the text that the worm and dragon printing functions write to stderr. The fixture fills
 * the global worm and dragon tables by hand for two stones, so the expected strings depend on no
 * reading or influence result. Each test captures stderr around a print call and compares either
 * the whole output or chosen pieces of it. A test may alter the tables first, since the setup
 * rebuilds them before the next one.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/analysis/dragon.h"
#include "engine/analysis/optics.h"
#include "engine/analysis/worm.h"
#include "tests/support/board_diagram.h"
#include "tests/support/dragon2_loan.h"

namespace {

// Black B4 and White D2, one worm and one dragon each, filled by hand.
class Reports : public testing::Test {
 protected:
  void SetUp() override {
    init_board_core_for_tests();
    setup_diagram({". . . . .", ". X . . .", ". . . . .", ". . . O .", ". . . . ."});
    // The tables are globals, so entries left by an earlier test must go. Each point becomes its
    // own origin with dragon id -1, which leaves empty points such as C3 without a worm or dragon
    // to report.
    for (int pos = 0; pos < POINT_TABLE_SIZE; pos++) {
      worm[pos] = worm_record{};
      worm[pos].origin = pos;
      dragon[pos] = dragon_record{EMPTY, -1, pos, 0, 0.0f, UNKNOWN, UNKNOWN};
      dragon_worm_chain[pos] = 0;
    }
    black = at("B4");
    white = at("D2");
    worm_record &b = worm[black];
    b.color = BLACK;
    b.size = 1;
    // The fractions used here are exact in binary, so printing them with two decimals involves no
    // rounding.
    b.effective_size = 3.5f;
    b.origin = black;
    // The four liberty counts differ from each other, so a report that swaps two of them fails: B4
    // must show (4,6,8,9).
    b.liberties = 4;
    b.order2_liberties = 6;
    b.order3_liberties = 8;
    b.order4_liberties = 9;
    b.cutstone = 1;
    b.cutstone2 = 2;
    b.attack_points[0] = at("A4");
    b.attack_codes[0] = 5;
    b.unconditional_status = UNKNOWN;
    worm_record &w = worm[white];
    w.color = WHITE;
    w.size = 1;
    w.effective_size = 2.25f;
    w.origin = white;
    w.liberties = 4;
    w.order2_liberties = 5;
    w.order3_liberties = 6;
    w.order4_liberties = 7;
    w.inessential = 1;
    w.unconditional_status = UNKNOWN;

    // The last two values are the crude status and the status, in that order; B4 is reported as
    // crude status alive, status unknown.
    dragon[black] = dragon_record{BLACK, 0, black, 1, 3.5f, ALIVE, UNKNOWN};
    dragon[white] = dragon_record{WHITE, 1, white, 1, 2.25f, DEAD, UNKNOWN};
    records[0] = records[1] = dragon2_record{};
    records[0].origin = black;
    // Printed as genus 0111. White's genus stays cleared and prints as 0000.
    assign_eye_value(&records[0].genus, 0, 1, 1, 1);
    records[0].escape_route = 12;
    records[0].moyo_size = 7;
    records[0].moyo_territorial_value = 3.5f;
    records[0].safety = ALIVE;
    records[0].weakness_pre_owl = 0.25f;
    records[0].weakness = 0.5f;
    records[0].owl_status = UNCHECKED;
    records[0].owl_threat_status = UNCHECKED;
    records[0].owl_attack_certain = 1;
    // Neighbours are dragon ids, not points: 1 leads to records[1], whose origin prints as D2. The
    // lunch below is a board point instead.
    records[0].neighbors[0] = 1;
    records[0].neighbor_count = 1;
    records[0].hostile_neighbors = 1;
    records[0].lunch = white;
    records[1].origin = white;
    records[1].escape_route = 3;
    records[1].moyo_size = 2;
    records[1].moyo_territorial_value = 1.25f;
    records[1].safety = DEAD;
    records[1].weakness_pre_owl = 1.0f;
    records[1].weakness = 1.0f;
    records[1].owl_status = CRITICAL;
    // Only White gets owl points and codes, so the owl attackable and defendable lines must appear
    // for D2 and be absent for B4.
    records[1].owl_attack_point = at("E2");
    records[1].owl_attack_code = 5;
    records[1].owl_defense_point = at("C2");
    records[1].owl_defense_code = 4;
    records[1].neighbors[0] = 0;
    records[1].neighbor_count = 1;
    records[1].hostile_neighbors = 1;
    // The global now points into this fixture object, so the records are valid only while the test
    // object lives. A dragon's id is its index here: 0 for Black, 1 for White.
    dragon2 = records;
    number_of_dragons = 2;
  }
  dragon2_loan loan_;
  // Returns everything f writes to stderr. Google Test allows one stderr capture at a time, so f
  // must not start another.
  template <typename F>
  std::string captured(F f) {
    testing::internal::CaptureStderr();
    f();
    return testing::internal::GetCapturedStderr();
  }
  int black = 0, white = 0;
  dragon2_record records[2];
};

TEST_F(Reports, WormsAndDragons) {
  const std::string expected =
      "B4 : (dragon B4) black string of size 1 (3.50), genus 0: (4,6,8,9)"
      " - is a potential cutting stone\n"
      "- cutstone2 = 2\n"
      "- attackable at A4, attack code = 5\n"
      "D2 : (dragon D2) white string of size 1 (2.25), genus 0: (4,5,6,7)\n"
      "- is inessential\n"
      "\n"
      "B4 : B dragon size 1 (3.50), genus 0111, escape factor 12, crude status alive, "
      "status unknown, moyo size 7, moyo territory value 3.50, safety alive, "
      "weakness pre owl 0.25, weakness 0.50, owl status unchecked\n"
      "... neighbors D2\n"
      "... adjacent worm D2 is lunch\n"
      "D2 : W dragon size 1 (2.25), genus 0000, escape factor 3, crude status dead, "
      "status unknown, moyo size 2, moyo territory value 1.25, safety dead, "
      "weakness pre owl 1.00, weakness 1.00, owl status critical\n"
      "... owl attackable at E2, code 5\n"
      "... owl defendable at C2, code 4\n"
      "... neighbors B4\n";
  // Whole-string equality also fixes the order of the dragons, the blank line between the two
  // reports and the absence of extra lines.
  EXPECT_EQ(captured([] { print_worms_and_dragons(); }), expected);
}

TEST_F(Reports, DragonRecordLabelsTakeTwentyFourColumns) {
  testing::internal::CaptureStderr();
  print_dragon_record(stderr, black);
  const std::string text = testing::internal::GetCapturedStderr();
  // Values start at column 24: "color" is followed by 19 spaces, "moyo_territorial_value" by 2.
  // The owl certainty flags print as YES or NO, the semeai one as a number.
  for (const char *line :
       {"color                   black\n", "origin                  B4\n",
        "effective_size          3.50\n", "genus                   0111\n",
        "lunch                   D2\n", "crude_status            alive\n",
        "weakness_pre_owl        0.25\n", "moyo_territorial_value  3.50\n",
        "neighbors               D2 \nhostile_neighbors       1\n",
        "owl_attack_certain      YES\n", "owl_defense_certain     NO\n",
        "semeai_attack_certain   0\n", "strings                 B4 \n"})
    EXPECT_NE(text.find(line), std::string::npos) << line;
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test.
  EXPECT_EQ(text.rfind("color", 0), 0u) << "the first line";
  const std::string last = "strings                 B4 \n";
  EXPECT_EQ(text.substr(text.size() - last.size()), last) << "the last line";
}

TEST_F(Reports, MissingDragonsAndUnknownVertices) {
  EXPECT_EQ(captured([] { print_dragon_record(stderr, pos_of(2, 2)); }),
            "There is no dragon at C3\n");
  // The stone keeps its colour but loses its id, which gives a different message from the empty
  // point above.
  dragon[black].id = -1;
  EXPECT_EQ(captured([this] { print_dragon_record(stderr, black); }),
            "Dragon data not available at B4\n");
  EXPECT_EQ(captured([] { print_dragon_at_vertex("zz"); }), "unknown position zz\n");
  EXPECT_EQ(captured([] { print_worm_at_vertex("zz"); }), "unknown position zz\n");
  // F6 is well formed, but a 5x5 board ends at column E and row 5, so it gets the same answer as
  // unreadable text.
  EXPECT_EQ(captured([] { print_worm_at_vertex("F6"); }), "unknown position F6\n")
      << "off the 5x5 board";
  EXPECT_EQ(captured([] { print_worm_at_vertex("C3"); }), "There is no worm at C3\n");
}

TEST_F(Reports, WormRecord) {
  EXPECT_EQ(captured([] { print_worm_at_vertex("D2"); }),
            "*** worm at D2:\n"
            "color: White; origin: D2; size: 1; effective size: 2.25\n"
            "liberties: 4 order 2 liberties:5 order 3:6 order 4:7\n"
            "no attack point, no defense point, no attack threat point, "
            "no defense threat point, cutstone: 0, cutstone2: 0\n"
            "genus: 0, inessential: YES, invincible: NO, \n"
            "unconditional status unknown\n");
  // A second attack point shows how the list is joined and how codes are named: 5 prints as WIN, 4
  // as KO_A.
  worm[black].attack_points[1] = at("B5");
  worm[black].attack_codes[1] = 4;
  // Row and column count from zero at the top left, so (1, 1) is B4.
  const std::string text = captured([] { print_worm_record(1, 1); });
  EXPECT_NE(text.find("attack point(s): A4: WIN, B5: KO_A\n;no defense point, "),
            std::string::npos)
      << text;
}

}  // namespace
