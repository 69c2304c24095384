/*
 * Checks how an eye space gets its value and vital points: from the shape table, from its size
 * when no shape fits, or from the rough guess for a large open space. Most tests draw a position,
 * let analyse_eye_spaces() fill the global eye and half-eye tables, and evaluate a space in them;
 * others write the records by hand to control exactly what the matcher sees. Since the tables and
 * the shape database are global, each test sets up its own position first, and a replaced database
 * has to be put back.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/board/printutils.h"
#include "tests/analysis/eye_fixture.h"

namespace {

// The trace line of the matcher names the shape it matched.
int matched_shape_id(int origin, int color) {
  // Runs the match a second time with tracing on and reads the shape number from the captured
  // stderr; -1 means that no shape was reported.
  eye_record *eyes = color == WHITE ? white_eyespace : black_eyespace;
  eye_value value;
  int attack = 0, defense = 0;
  eye_vital_candidates candidates;
  verbose = 1;
  testing::internal::CaptureStderr();
  match_eye_graph(origin, &attack, &defense, &value, eyes, heye, &candidates);
  const std::string trace = testing::internal::GetCapturedStderr();
  // Goes back to 0 whatever it was before, so a caller that had tracing on must switch it on
  // again.
  verbose = 0;
  const char *found = std::strstr(trace.c_str(), "of type ");
  // The search text is eight characters long, so found + 8 is where the number starts: "of type
  // 302" gives 302.
  return found ? std::atoi(found + 8) : -1;
}

TEST(EyeMatching, OnePointIsShape101) {
  setup_eye_position({"OOOOO", "OOOOO", "OO.OO", "OOOOO", "OOOOO"});
  analyse_eye_spaces();
  const evaluated_space s = evaluate_space_at(at("C3"), WHITE);
  // A single point is one eye whoever moves first, so all four numbers agree and no vital point is
  // expected.
  EXPECT_EQ(s.value, value_of(1, 1, 1, 1));
  EXPECT_EQ(s.attack_point, 0);
  EXPECT_EQ(s.defense_point, 0);
  EXPECT_EQ(matched_shape_id(at("C3"), WHITE), 101);
}

TEST(EyeMatching, StraightThreeIsShape302WithTheMiddleVital) {
  setup_eye_position({"OOOOO", "OOOOO", "O...O", "OOOOO", "OOOOO"});
  analyse_eye_spaces();
  const evaluated_space s = evaluate_space_at(at("B3"), WHITE);
  // Whoever takes C3 first decides between one eye and two, which is why attack and defense name
  // the same point.
  EXPECT_EQ(s.value, value_of(1, 1, 2, 2));
  EXPECT_EQ(s.attack_point, at("C3"));
  EXPECT_EQ(s.defense_point, at("C3"));
  EXPECT_EQ(matched_shape_id(at("B3"), WHITE), 302);
}

TEST(EyeMatching, NineInteriorPointsGoBySize) {
  setup_eye_position({"OOOOO", "O...O", "O...O", "O...O", "OOOOO"});
  analyse_eye_spaces();
  EXPECT_EQ(white_eyespace[at("B4")].esize, 9);
  // No shape is found for nine points, as the -1 below confirms, so the two eyes come from the
  // size alone.
  EXPECT_EQ(evaluate_space_at(at("B4"), WHITE).value, value_of(2, 2, 2, 2));
  EXPECT_EQ(matched_shape_id(at("B4"), WHITE), -1);
}

TEST(EyeMatching, WithoutShapesTheSizeDecides) {
  // The only entry has a null first field and so ends the table at once; every lookup then fails
  // and the size rule is reached.
  static const eye_graph_entry no_shapes[] = {{nullptr, 0, 0, 0, {0, 0, 0, 0}, 0, 0, 0}};
  setup_eye_position({".....", ".....", ".....", ".....", "....."});
  struct row {
    std::vector<const char *> points;
    std::vector<const char *> marginal;
    eye_value value;
  };
  // Three points of which two are marginal give no eye; four points with one marginal give one eye
  // whoever starts.
  const std::vector<row> rows = {
      {{"B3", "C3", "D3"}, {"B3", "D3"}, value_of(0, 0, 0, 0)},
      {{"B3", "C3", "D3", "E3"}, {"E3"}, value_of(1, 1, 1, 1)},
  };
  eye_graph_database = no_shapes;
  for (const row &r : rows) {
    eye_record eyes[POINT_TABLE_SIZE] = {};
    half_eye_record halves[POINT_TABLE_SIZE] = {};
    const int origin = at(r.points[0]);
    for (const char *p : r.points) {
      eyes[at(p)].color = BLACK;
      eyes[at(p)].origin = origin;
    }
    for (const char *p : r.marginal)
      eyes[at(p)].margin_flag = 1;
    // Only the origin's record gets the sizes, which will do because the space is evaluated from
    // its origin.
    eyes[origin].esize = static_cast<int>(r.points.size());
    eyes[origin].msize = static_cast<int>(r.marginal.size());
    eye_value value;
    // Starting from 1 shows that the call itself writes the zeros expected below.
    int attack = 1, defense = 1;
    eye_space_value(origin, &value, &attack, &defense, eyes, halves, 0);
    EXPECT_EQ(value, r.value);
    EXPECT_EQ(attack, 0);
    EXPECT_EQ(defense, 0);
  }
  // Later tests need the real shapes. The checks above are EXPECTs, which do not leave the
  // function, so a failed one still gets here.
  eye_graph_database = eye_graph_table;
}

TEST(EyeMatching, HalfEyeMatchesWithItsPseudoVertex) {
  setup_eye_position({".....", ".....", ".....", ".....", "....."});
  eye_record eyes[POINT_TABLE_SIZE] = {};
  half_eye_record halves[POINT_TABLE_SIZE] = {};
  const int c3 = at("C3");
  eyes[c3] = eye_record{};
  eyes[c3].color = WHITE;
  eyes[c3].origin = c3;
  eyes[c3].esize = 1;
  halves[c3].type = HALF_EYE_TYPE;
  halves[c3].num_attacks = 1;
  halves[c3].attack_point[0] = at("B2");
  halves[c3].num_defenses = 1;
  halves[c3].defense_point[0] = at("D4");
  eye_value value;
  int attack = 0, defense = 0;
  eye_vital_candidates candidates;
  EXPECT_EQ(match_eye_graph(c3, &attack, &defense, &value, eyes, halves, &candidates), WHITE);
  // The eye hangs on the half eye: none if Black starts at B2, one if White starts at D4. Both
  // vital points lie outside the one-point space and come from the half eye's own attack and
  // defense lists.
  EXPECT_EQ(value, value_of(0, 0, 1, 1));
  EXPECT_EQ(attack, at("B2"));
  EXPECT_EQ(defense, at("D4"));
  // Matching must leave the half-eye type as it was, since the same table may be matched again, as
  // matched_shape_id() does.
  EXPECT_EQ(halves[c3].type, HALF_EYE_TYPE);
}

TEST(EyeMatching, GuessEyeOnALargeOpenSpace) {
  setup_eye_position({"XXXXX", ".....", ".....", ".....", "....."});
  analyse_eye_spaces();
  const int origin = black_eyespace[at("A4")].origin;
  // The four empty rows of five make 20 points. ASSERT ends the test here, because the guess
  // expected below holds only for this size without margins.
  ASSERT_EQ(black_eyespace[origin].esize, 20);
  ASSERT_EQ(black_eyespace[origin].msize, 0);
  eye_value value;
  int pessimistic = -1, attack = 0, defense = 0;
  guess_eye(origin, &value, &pessimistic, &attack, &defense, black_eyespace, heye);
  EXPECT_EQ(value, value_of(8, 8, 8, 8));
  EXPECT_EQ(pessimistic, 8);
  EXPECT_EQ(attack, 0);
}

TEST(EyeMatching, SpacesOfBothColoursOnASmallBoard) {
  setup_eye_position({"...OX",  //
                      "OOOOX",  //
                      "XXXXX",  //
                      ".....",  //
                      "....."});
  analyse_eye_spaces();
  // A5 to C5 is a straight three on the edge and is worth the same as one in the centre, again
  // with the middle point vital. The two bottom rows are Black's ten points, enough for two eyes
  // either way.
  const evaluated_space white = evaluate_space_at(at("A5"), WHITE);
  EXPECT_EQ(white_eyespace[at("A5")].esize, 3);
  EXPECT_EQ(white.value, value_of(1, 1, 2, 2));
  EXPECT_EQ(white.attack_point, at("B5"));
  EXPECT_EQ(white.defense_point, at("B5"));
  EXPECT_EQ(black_eyespace[at("A2")].esize, 10);
  EXPECT_EQ(evaluate_space_at(at("A2"), BLACK).value, value_of(2, 2, 2, 2));
}

// Classic shapes inside a safe White wall: eyes with Black first (b), with
// White first (c), and the vital point (0 for none).
TEST(EyeMatching, ClassicShapes) {
  struct row {
    const char *name;
    std::vector<const char *> diagram;
    const char *first_point;
    int b, c;
    const char *vital;
  };
  // Where b and c are equal the first move changes nothing, so no vital point is given; where they
  // are 1 and 2, both sides want the same point.
  const std::vector<row> rows = {
      {"bent three", {"OOOOOOO", "OOOOOOO", "OO.OOOO", "OO..OOO", "OOOOOOO", "OOOOOOO", "OOOOOOO"},
       "C5", 1, 2, "C4"},
      {"pyramid four", {"OOOOOOO", "OOOOOOO", "OOO.OOO", "OO...OO", "OOOOOOO", "OOOOOOO", "OOOOOOO"},
       "D5", 1, 2, "D4"},
      {"crossed five", {"OOOOOOO", "OOOOOOO", "OOO.OOO", "OO...OO", "OOO.OOO", "OOOOOOO", "OOOOOOO"},
       "D5", 1, 2, "D4"},
      {"bulky five", {"OOOOOOO", "OOOOOOO", "OO..OOO", "OO..OOO", "OO.OOOO", "OOOOOOO", "OOOOOOO"},
       "C5", 1, 2, "C4"},
      {"square four", {"OOOOOOO", "OOOOOOO", "OO..OOO", "OO..OOO", "OOOOOOO", "OOOOOOO", "OOOOOOO"},
       "C5", 1, 1, nullptr},
      {"straight four", {"OOOOOOO", "OOOOOOO", "OOOOOOO", "O....OO", "OOOOOOO", "OOOOOOO", "OOOOOOO"},
       "B4", 2, 2, nullptr},
      {"bent four", {"OOOOOOO", "OOOOOOO", "OO.OOOO", "OO.OOOO", "OO..OOO", "OOOOOOO", "OOOOOOO"},
       "C5", 2, 2, nullptr},
      // The four points of row 401: B1, A1, A2, A3; the third is the vital one.
      {"bent four in the corner", {"OOOOOOO", "OOOOOOO", "OOOOOOO", "OOOOOOO", ".OOOOOO", ".OOOOOO", "..OOOOO"},
       "A3", 1, 2, "A2"},
  };
  for (const row &r : rows) {
    setup_eye_position(r.diagram);
    analyse_eye_spaces();
    // Any point of the space will do as first_point, since evaluate_space_at() looks up the origin
    // itself.
    const evaluated_space s = evaluate_space_at(at(r.first_point), WHITE);
    EXPECT_EQ(s.value.b, r.b) << r.name;
    EXPECT_EQ(s.value.c, r.c) << r.name;
    const int vital = r.vital ? at(r.vital) : 0;
    EXPECT_EQ(s.attack_point, vital) << r.name;
    EXPECT_EQ(s.defense_point, vital) << r.name;
  }
}

TEST(EyeMatching, CornerBentFourIsShape401) {
  setup_eye_position({"OOOOOOO", "OOOOOOO", "OOOOOOO", "OOOOOOO", ".OOOOOO", ".OOOOOO", "..OOOOO"});
  analyse_eye_spaces();
  // With Black first the corner leaves one eye, while the bent four away from the edge in
  // ClassicShapes keeps two.
  EXPECT_EQ(evaluate_space_at(at("A3"), WHITE).value, value_of(1, 1, 2, 2));
  // The matcher has to be given the origin, so it is looked up from A3 first.
  EXPECT_EQ(matched_shape_id(white_eyespace[at("A3")].origin, WHITE), 401);
}

// Vital points are recorded per space origin when asked.
TEST(EyeMatching, RecordsVitalPoints) {
  setup_eye_position({"OOOOO", "OOOOO", "O...O", "OOOOO", "OOOOO"});
  analyse_eye_spaces();
  // Clears entries of earlier evaluations, so what is found below was recorded by the one call
  // whose last argument is 1.
  clear_eye_vital_points();
  eye_value value;
  int attack, defense;
  eye_space_value(at("B3"), &value, &attack, &defense, white_eyespace, heye, 1);
  EXPECT_EQ(white_eye_vital_points[at("B3")].attack_points[0], at("C3"));
  EXPECT_EQ(white_eye_vital_points[at("B3")].attack_points[1], 0);
  EXPECT_EQ(white_eye_vital_points[at("B3")].defense_points[0], at("C3"));
  // Only the table of the space's own colour is filled; Black's entry for the same point stays
  // empty.
  EXPECT_EQ(black_eye_vital_points[at("B3")].attack_points[0], 0);
}

}  // namespace
