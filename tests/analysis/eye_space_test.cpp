#include <gtest/gtest.h>

#include "engine/board/printutils.h"
#include "engine/reading/reading.h"
#include "tests/analysis/eye_fixture.h"

namespace {

TEST(EyeSpaces, EmptyBoardHasNone) {
  setup_eye_position({".....", ".....", ".....", ".....", "....."});
  analyse_eye_spaces();
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (!ON_BOARD1(pos))
      continue;
    EXPECT_EQ(black_eyespace[pos].color, GRAY) << position_to_text(pos);
    EXPECT_EQ(white_eyespace[pos].color, GRAY) << position_to_text(pos);
    EXPECT_EQ(black_eyespace[pos].origin, 0);
    EXPECT_EQ(point_in_eye_space(pos), 0);
  }
}

// A point in both domains is marginal in a colour's array when it touches a
// point of that colour's domain only, else GRAY there.
TEST(EyeSpaces, MarginalRulesForBothDomains) {
  // C3 touches Black B3 and White D3 directly: marginal in both arrays.
  setup_eye_position({"OOOOO",  //
                      "OOOOO",  //
                      "XX.OO",  //
                      "XXXXX",  //
                      "....."});
  analyse_eye_spaces();
  EXPECT_EQ(black_eyespace[at("C3")].color, BLACK);
  EXPECT_EQ(black_eyespace[at("C3")].margin_flag, 1);
  EXPECT_EQ(white_eyespace[at("C3")].color, WHITE);
  EXPECT_EQ(white_eyespace[at("C3")].margin_flag, 1);
  EXPECT_EQ(point_is_eye_margin(at("C3")), 1);
  EXPECT_EQ(point_in_eye_core(at("C3")), 0);

  // C3 touches Black only and reaches the white domain over C4, which
  // touches White only and reaches the black domain over C3: each is in both
  // domains and marginal only for the colour it touches.
  setup_eye_position({"OOOOO",  //
                      "OO.OO",  //
                      "XX.XX",  //
                      "XXXXX",  //
                      "....."});
  analyse_eye_spaces();
  EXPECT_EQ(black_eyespace[at("C3")].color, BLACK);
  EXPECT_EQ(black_eyespace[at("C3")].margin_flag, 1);
  EXPECT_EQ(white_eyespace[at("C3")].color, GRAY);
  EXPECT_EQ(white_eyespace[at("C4")].color, WHITE);
  EXPECT_EQ(white_eyespace[at("C4")].margin_flag, 1);
  EXPECT_EQ(black_eyespace[at("C4")].color, GRAY);
}

TEST(EyeSpaces, AdjacentMarginalPointsFormTwoSpaces) {
  setup_eye_position({"OOOOO",  //
                      "O..OO",  //
                      "XXXXX",  //
                      ".....",  //
                      "....."});
  analyse_eye_spaces();
  for (eye_record *eyes : {black_eyespace, white_eyespace}) {
    const eye_record &b4 = eyes[at("B4")];
    const eye_record &c4 = eyes[at("C4")];
    EXPECT_EQ(b4.margin_flag, 1);
    EXPECT_EQ(c4.margin_flag, 1);
    EXPECT_EQ(b4.origin, at("B4"));
    EXPECT_EQ(c4.origin, at("C4"));
    EXPECT_EQ(b4.esize, 1);
    EXPECT_EQ(b4.msize, 1);
    EXPECT_EQ(b4.space_neighbor_count, 0);
  }
}

// B4 touches Black, a dead White stone (B5) and a safe White string; White
// cannot play there. As a false margin it stays out of both domains; with B5
// alive it is an ordinary margin of both colours.
TEST(EyeSpaces, FalseMargin) {
  struct row {
    bool b5_dead;
    int black_color, white_color;
  };
  const row rows[] = {{true, GRAY, GRAY}, {false, BLACK, WHITE}};
  for (const row &r : rows) {
    setup_eye_position({"XOX..",  //
                        "X.OX.",  //
                        "XXOX.",  //
                        ".XXX.",  //
                        "....."});
    if (r.b5_dead)
      mark_worm_tactics(at("B5"), WIN, at("B4"), 0, 0);
    analyse_eye_spaces();
    EXPECT_EQ(black_eyespace[at("B4")].color, r.black_color) << r.b5_dead;
    EXPECT_EQ(white_eyespace[at("B4")].color, r.white_color) << r.b5_dead;
  }
}

TEST(EyeSpaces, FindEyeDragonsCountsBeyondTheList) {
  setup_eye_position({".....",  //
                      ".X.X.",  //
                      ".....",  //
                      ".X.X.",  //
                      "....."});
  analyse_eye_spaces();
  const int origin = black_eyespace[at("C3")].origin;
  EXPECT_EQ(origin, at("A5"));
  EXPECT_EQ(black_eyespace[origin].esize, 21);
  EXPECT_EQ(find_eye_dragons(origin, black_eyespace, BLACK, nullptr, 0), 4);
  int dragons[2] = {0, 0};
  EXPECT_EQ(find_eye_dragons(origin, black_eyespace, BLACK, dragons, 2), 4);
  EXPECT_EQ(dragons[0], at("B4"));
  EXPECT_EQ(dragons[1], at("D4"));
  EXPECT_EQ(find_eye_dragons(origin, black_eyespace, WHITE, nullptr, 0), 0);
}

// Topology from the diagonals; the eye array is left empty so that no
// diagonal counts as part of the same space.
TEST(HalfEyes, TopologySums) {
  struct row {
    const char *name;
    std::vector<const char *> diagram;
    const char *point;
    float sum;
  };
  const std::vector<row> rows = {
      {"centre, own diagonals", {".....", ".X.X.", ".....", ".X.X.", "....."}, "C3", 0.0f},
      // Two edge diagonals and a safe White stone.
      {"first line", {".....", ".....", ".....", ".O.X.", "....."}, "C1", 4.0f},
      // Outer corner diagonal off in both directions counts nothing.
      {"corner", {".....", ".....", ".....", "...O.", "....."}, "E1", 4.0f},
  };
  eye_record no_spaces[POINT_TABLE_SIZE] = {};
  for (const row &r : rows) {
    setup_eye_position(r.diagram);
    half_eye_record records[POINT_TABLE_SIZE] = {};
    EXPECT_FLOAT_EQ(classify_half_eye_point(at(r.point), BLACK, no_spaces, records), r.sum)
        << r.name;
  }
}

TEST(HalfEyes, OpenDiagonalMakesAHalfEyeDecidedThere) {
  // D4 for Black: C5 and C3 own, E5 safe White, E3 open for both.
  setup_eye_position({".......",  //
                      ".......",  //
                      "..X.O..",  //
                      ".......",  //
                      "..X....",  //
                      ".......",  //
                      "......."});
  eye_record no_spaces[POINT_TABLE_SIZE] = {};
  half_eye_record records[POINT_TABLE_SIZE] = {};
  EXPECT_FLOAT_EQ(classify_half_eye_point(at("D4"), BLACK, no_spaces, records), 3.0f);
  EXPECT_EQ(records[at("D4")].num_attacks, 1);
  EXPECT_EQ(records[at("D4")].attack_point[0], at("E3"));
  EXPECT_EQ(records[at("D4")].num_defenses, 1);
  EXPECT_EQ(records[at("D4")].defense_point[0], at("E3"));
}

// A White stone that can be taken but defended only by ko counts 0.75 with
// the attack weighed first; one that can be defended but attacked only by
// ko counts 1.25 with the defence weighed first.
TEST(HalfEyes, WeightsOrderTheDecidingPoints) {
  setup_eye_position({".......",  //
                      ".......",  //
                      "..X.O..",  //
                      ".......",  //
                      "..O.X..",  //
                      ".......",  //
                      "......."});
  mark_worm_tactics(at("C3"), WIN, at("B3"), KO_A, at("C2"));
  mark_worm_tactics(at("E5"), KO_A, at("F5"), WIN, at("E6"));
  eye_record no_spaces[POINT_TABLE_SIZE] = {};
  half_eye_record records[POINT_TABLE_SIZE] = {};
  EXPECT_FLOAT_EQ(classify_half_eye_point(at("D4"), BLACK, no_spaces, records), 2.0f);
  const half_eye_record &h = records[at("D4")];
  EXPECT_EQ(h.num_attacks, 1);
  EXPECT_EQ(h.attack_point[0], at("B3"));
  EXPECT_EQ(h.attack_point[1], at("F5"));
  EXPECT_EQ(h.num_defenses, 1);
  EXPECT_EQ(h.defense_point[0], at("E6"));
  EXPECT_EQ(h.defense_point[1], at("C2"));
}

// Black's one-point eye C1 on the first line with a safe White stone on B2.
TEST(HalfEyes, FalseEyeBecomesMarginal) {
  setup_eye_position({"OOOOO",  //
                      "OOOOO",  //
                      "OOOXX",  //
                      "OOXX.",  //
                      ".X.X."});
  analyse_eye_spaces();
  EXPECT_FLOAT_EQ(heye[at("C1")].topology_value, 4.0f);
  EXPECT_EQ(heye[at("C1")].type, FALSE_EYE);
  EXPECT_EQ(black_eyespace[at("C1")].margin_flag, 1);
  EXPECT_EQ(black_eyespace[at("C1")].msize, 1);
  EXPECT_EQ(point_is_false_eye(at("C1")), 1);
}

TEST(HalfEyes, DiagonalFalseEyeTest) {
  struct row {
    std::vector<const char *> diagram;
    int result;
  };
  const std::vector<row> rows = {
      // First line, White B2 free: 1 + 1 + 2.
      {{".....", ".....", ".....", ".O...", "....."}, 1},
      // White B2 in atari can be taken: only the two edge diagonals count.
      {{".....", ".....", ".X...", "XOX..", "....."}, 0},
  };
  for (const row &r : rows) {
    setup_eye_position(r.diagram);
    EXPECT_EQ(diagonal_false_eye_test(at("C1"), BLACK), r.result);
  }
}

}  // namespace
