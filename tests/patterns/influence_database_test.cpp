// The influence and barrier databases: each pattern given whole, alone in a
// database, on a diagram under every transformation of the board; then the whole
// databases on positions whose outcome is known.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analysis/influence.h"
#include "patterns/barrierspat.h"
#include "patterns/influencepat.h"
#include "patterns/matchpat.h"
#include "tests/analysis/influence_fixture.h"
#include "tests/patterns/influence_cases.h"

namespace {

const given_case pattern_cases[] = {
    // The patterns given whole.
    // White C6 and C4: a source of 30 at F5 in the escape record.
    {"Enhance2", false,
     with_rows(empty_row9, {{3, ". . O . . . . . ."}, {5, ". . O . . . . . ."}}), ESCAPE, BLACK,
     {{"F5", WHITE_STRENGTH, 30.0f}, {"F5", BLACK_STRENGTH, 0.0f}}},
    // White C4 near the corner with E3 beside it: 50 at H3.
    {"Enhance21", false,
     with_rows(empty_19, {{15, ". . O . . . . . . . . . . . . . . . ."},
                          {16, ". . . . O . . . . . . . . . . . . . ."}}),
     ESCAPE, BLACK, {{"H3", WHITE_STRENGTH, 50.0f}}},
    // Black on the 4-4 point, White to move: a weak white source at the 3-3 point.
    {"Invade1", false, with_rows(empty_19, {{3, ". . . X . . . . . . . . . . . . . . ."}}),
     TERRITORIAL, WHITE, {{"C17", WHITE_STRENGTH, 3.0f}, {"C17", BLACK_STRENGTH, 0.0f}}},
    // A lone white third-line stone: 0.2 times 20 four lines up, for both colours.
    {"Invade5", false, with_rows(empty_19, {{9, ". . O . . . . . . . . . . . . . . . ."}}),
     ESCAPE, BLACK, {{"C14", WHITE_STRENGTH, 4.0f}, {"C14", BLACK_STRENGTH, 4.0f}}},
    // Black D5 and F5, Black to move: White's influence stops at E5.
    {"Barrier1", true, with_rows(empty_row9, {{4, ". . . X . X . . ."}}), TERRITORIAL, BLACK,
     {{"E5", WHITE_PERMEABILITY, 0.0f}}},
    // White D5 and F4 a knight's move apart, Black to move, nothing to cut with.
    {"Barrier16", true,
     with_rows(empty_row9, {{4, ". . . O . . . . ."}, {5, ". . . . . O . . ."}}), TERRITORIAL,
     BLACK, {{"E5", BLACK_PERMEABILITY, 0.0f}, {"E4", BLACK_PERMEABILITY, 0.0f}}},
    // Black D3 between White C3 and E3 with room below: D2 would not be captured,
    // so no wall.
    {"Barrier54", true, with_rows(empty_row9, {{6, ". . O X O . . . ."}}), TERRITORIAL, BLACK,
     {{"D2", BLACK_PERMEABILITY, 0.4225f}, {"C2", BLACK_PERMEABILITY, 0.25f}}},
    // White E5 in atari from D5, E6 and E4, Black to move: a wall at F5.
    {"Barrier57", true,
     with_rows(empty_row9, {{3, ". . . . X . . . ."}, {4, ". . . X O . . . ."},
                            {5, ". . . . X . . . ."}}),
     TERRITORIAL, BLACK, {{"F5", WHITE_PERMEABILITY, 0.0f}}},
    // Black D5 beside White E5 with two liberties: black sources of 30 at E4 and F4
    // in a record that is not territorial; a territorial one gets nothing.
    {"Intrusion7a", true,
     with_rows(empty_row9, {{3, ". . . . X . . . ."}, {4, ". . . X O . . . ."},
                            {6, ". . . O . . . . ."}}),
     NON_TERRITORIAL, BLACK, {{"E4", BLACK_STRENGTH, 30.0f}, {"F4", BLACK_STRENGTH, 30.0f}}},
    {"Intrusion7a", true,
     with_rows(empty_row9, {{3, ". . . . X . . . ."}, {4, ". . . X O . . . ."},
                            {6, ". . . O . . . . ."}}),
     TERRITORIAL, BLACK, {{"E4", BLACK_STRENGTH, 0.0f}, {"F4", BLACK_STRENGTH, 0.0f}}},
    // Black D5 pushes between White E6 and D4: an intrusion of 30 at E5.
    {"Intrusion36", true,
     with_rows(empty_row9, {{3, ". . . . O . . . ."}, {4, ". . . X . . . . ."},
                            {5, ". . . O . . . . ."}}),
     TERRITORIAL, BLACK, {{"E5", BLACK_STRENGTH, 30.0f}}},
    // Black D5, F5 over White D4, F4: E5 is no black territory, E4 no white one.
    {"Nonterritory1", true,
     with_rows(empty_row9, {{4, ". . . X . X . . ."}, {5, ". . . O . O . . ."}}), TERRITORIAL,
     BLACK, {{"E5", NON_TERRITORY, BLACK}, {"E4", NON_TERRITORY, WHITE}}},
    // White D2 on the second line, Black E1 below its side: D1 and C1 are not white's.
    {"Nonterritory7", true,
     with_rows(empty_row9, {{7, ". . . O . . . . ."}, {8, ". . . . X . . . ."}}), TERRITORIAL,
     BLACK, {{"D1", NON_TERRITORY, WHITE}, {"C1", NON_TERRITORY, WHITE}}},

    // Authored walls, Black to move unless said otherwise.
    {"Barrier1b", true, with_rows(empty_row9, {{7, ". . X . X . . . ."}}), TERRITORIAL, BLACK,
     {{"D2", WHITE_PERMEABILITY, 0.0f}, {"D1", WHITE_PERMEABILITY, 0.0f}}},
    {"Barrier2", true, with_rows(empty_row9, {{4, ". . . X . . . . ."}, {5, ". . . . X . . . ."}}),
     TERRITORIAL, BLACK, {{"E5", WHITE_PERMEABILITY, 0.0f}, {"D4", WHITE_PERMEABILITY, 0.0f}}},
    {"Barrier3", true, with_rows(empty_row9, {{4, ". . . X X . . . ."}, {6, ". . . X X . . . ."}}),
     TERRITORIAL, BLACK, {{"D4", WHITE_PERMEABILITY, 0.0f}, {"E4", WHITE_PERMEABILITY, 0.0f}}},
    {"Barrier4a", true, with_rows(empty_row9, {{7, ". . . . X . . . ."}}), TERRITORIAL, BLACK,
     {{"E1", WHITE_PERMEABILITY, 0.0f}, {"D1", WHITE_PERMEABILITY, 0.65f}}},
    {"Barrier5", true, with_rows(empty_row9, {{6, ". . . . X . . . ."}}), TERRITORIAL, BLACK,
     {{"E2", WHITE_PERMEABILITY, 0.0f}, {"E1", WHITE_PERMEABILITY, 0.0f}}},
    {"Barrier6", true, with_rows(empty_row9, {{4, ". . . O . . . . ."}, {5, ". . . . O . . . ."}}),
     TERRITORIAL, BLACK, {{"E5", BLACK_PERMEABILITY, 0.0f}, {"D4", BLACK_PERMEABILITY, 0.0f}}},
    {"Barrier6b", true,
     with_rows(empty_row9, {{4, ". . . O O . . . ."}, {6, ". . . O O . . . ."}}), TERRITORIAL,
     BLACK, {{"D4", BLACK_PERMEABILITY, 0.0f}, {"E4", BLACK_PERMEABILITY, 0.0f}}},
    {"Barrier7", true, with_rows(empty_row9, {{7, ". . . . O . . . ."}}), TERRITORIAL, BLACK,
     {{"E1", BLACK_PERMEABILITY, 0.0f}}},
    {"Barrier8", true, with_rows(empty_row9, {{6, ". . X . . X . . ."}}), TERRITORIAL, BLACK,
     {{"D3", WHITE_PERMEABILITY, 0.0f}, {"E3", WHITE_PERMEABILITY, 0.0f}}},
    {"Barrier10", true, with_rows(empty_row9, {{6, ". . X . X . . . ."}}), TERRITORIAL, BLACK,
     {{"D3", WHITE_PERMEABILITY, 0.0f}, {"D2", WHITE_PERMEABILITY, 0.0f}}},
    // White D5, F5 and E4 form a tiger's mouth at E5.
    {"Barrier9", true,
     with_rows(empty_row9, {{4, ". . . O . O . . ."}, {5, ". . . . O . . . ."}}), TERRITORIAL,
     BLACK, {{"E5", BLACK_PERMEABILITY, 0.0f}}},
    // White's own knight's move with White to move: Black cannot cut through.
    {"Barrier23", true,
     with_rows(empty_row9, {{4, ". . . O . . . . ."}, {5, ". . . . . O . . ."}}), TERRITORIAL,
     WHITE, {{"E5", BLACK_PERMEABILITY, 0.0f}, {"E4", BLACK_PERMEABILITY, 0.0f}}},
    // Black B2 slides towards C2 under White D3.
    {"Intrusion1", true, with_rows(empty_row9, {{6, ". . . O . . . . ."}, {7, ". X . . . . . . ."}}),
     TERRITORIAL, BLACK, {{"C2", BLACK_STRENGTH, 30.0f}}},
    // Black C3 slides under White D4 to D3.
    {"Intrusion3", true, with_rows(empty_row9, {{5, ". . . O . . . . ."}, {6, ". . X . . . . . ."}}),
     TERRITORIAL, BLACK, {{"D3", BLACK_STRENGTH, 30.0f}}},
    // Black E4 under White's jump D5-F5 pushes into E5.
    {"Intrusion2", true, with_rows(empty_row9, {{4, ". . . O . O . . ."}, {5, ". . . . X . . . ."}}),
     TERRITORIAL, BLACK, {{"E5", BLACK_STRENGTH, 20.0f}}},
    // D5 is false: Black on its four sides, White on two diagonals.
    {"Nonterritory2", true,
     with_rows(empty_row9, {{3, ". . . X O . . . ."}, {4, ". . X . X . . . ."},
                            {5, ". . O X . . . . ."}}),
     TERRITORIAL, BLACK, {{"D5", NON_TERRITORY, BLACK}}},
    // D1 is false with White C2 on its diagonal.
    {"Nonterritory3", true, with_rows(empty_row9, {{7, ". . O X . . . . ."}, {8, ". . X . X . . . ."}}),
     TERRITORIAL, BLACK, {{"D1", NON_TERRITORY, BLACK}}},
    // White can cut Black D5-E4 at D4.
    {"Nonterritory5", true, with_rows(empty_row9, {{4, ". . . X O . . . ."}, {5, ". . . . X . . . ."}}),
     TERRITORIAL, BLACK, {{"D4", NON_TERRITORY, BLACK}}},
    // E5 between Black D5 and White F5 is dame.
    {"Nonterritory6", true, with_rows(empty_row9, {{4, ". . . X . O . . ."}}), TERRITORIAL, BLACK,
     {{"E5", NON_TERRITORY, BLACK | WHITE}}},
    // Black E5 in atari from D5, E6 and E4: its liberty F5 is no black territory.
    {"Nonterritory8", true,
     with_rows(empty_row9, {{3, ". . . . O . . . ."}, {4, ". . . O X . . . ."},
                            {5, ". . . . O . . . ."}}),
     TERRITORIAL, BLACK, {{"F5", NON_TERRITORY, BLACK}}},
    // White C6-C5 radiate to F5 in the escape record.
    {"Enhance1", false, with_rows(empty_row9, {{3, ". . O . . . . . ."}, {4, ". . O . . . . . ."}}),
     ESCAPE, BLACK, {{"F5", WHITE_STRENGTH, 20.0f}}},
    // White C6, C5 and C4 radiate to F5 in the escape record.
    {"Enhance4", false,
     with_rows(empty_row9, {{3, ". . O . . . . . ."}, {4, ". . O . . . . . ."},
                            {5, ". . O . . . . . ."}}),
     ESCAPE, BLACK, {{"F5", WHITE_STRENGTH, 30.0f}}},
    // White E3 and E5 jump upwards: 15 at E7 in the escape record; the board
    // leaves no room for the jump downwards.
    {"Enhance3", false, with_rows(empty_row9, {{4, ". . . . O . . . ."}, {6, ". . . . O . . . ."}}),
     ESCAPE, BLACK, {{"E7", WHITE_STRENGTH, 15.0f}, {"E1", WHITE_STRENGTH, 0.0f}}},
    // Black on the 5-4 point E16 of the upper left corner, White to move: C17.
    {"Invade2", false, with_rows(empty_19, {{3, ". . . . X . . . . . . . . . . . . . ."}}),
     TERRITORIAL, WHITE, {{"C17", WHITE_STRENGTH, 2.0f}, {"C17", BLACK_STRENGTH, 0.0f}}},
    // White D10 on the fourth line: C10 under it, 0.2 times 20 in the escape record.
    {"Invade6", false, with_rows(empty_19, {{9, ". . . O . . . . . . . . . . . . . . ."}}), ESCAPE,
     BLACK, {{"C10", WHITE_STRENGTH, 4.0f}, {"C10", BLACK_STRENGTH, 4.0f}}},
    // White C12 and C8: C10 is weak for both sides, whoever is to move.
    {"Invade8", false,
     with_rows(empty_19, {{7, ". . O . . . . . . . . . . . . . . . ."},
                          {11, ". . O . . . . . . . . . . . . . . . ."}}),
     TERRITORIAL, WHITE, {{"C10", WHITE_STRENGTH, 2.0f}, {"C10", BLACK_STRENGTH, 2.0f}}},
    // White D12 and D8 on the fourth line: C10 is weak for both sides.
    {"Invade9", false,
     with_rows(empty_19, {{7, ". . . O . . . . . . . . . . . . . . ."},
                          {11, ". . . O . . . . . . . . . . . . . . ."}}),
     TERRITORIAL, BLACK, {{"C10", WHITE_STRENGTH, 0.5f}, {"C10", BLACK_STRENGTH, 0.5f}}},
};

TEST(DatabasePatterns, EffectUnderEveryTransformation)
{
  for (const given_case &c : pattern_cases)
    check_influence_case(c);
}

TEST(GivenPatterns, NonterritoryLeavesHarmlessFalseEyes)
{
  pattern_database *one = single_pattern_database(barrierspat_table, "Nonterritory1");
  database_choice choice(nullptr, one);
  setup_influence_position(
      with_rows(empty_row9, {{4, ". . . X . X . . ."}, {5, ". . . O . O . . ."}}));
  false_eye_territory_marks[at("E5")] = 1;
  safe_stones safe;
  compute_influence_record(BLACK, safe.marks, nullptr, &move_influence, 0, "test");
  EXPECT_EQ(move_influence.non_territory[at("E5")], 0);
  EXPECT_EQ(move_influence.non_territory[at("E4")], WHITE);
}

std::vector<int> matched_anchors;
void note_anchor(int anchor, int, pattern *, int, void *) { matched_anchors.push_back(anchor); }

// Barrier16 looks the same after a half turn: its four transformations find each
// knight's move once, from one of its two stones.
TEST(GivenPatterns, HalfTurnPatternMatchesOncePerOrientation)
{
  pattern_database *one = single_pattern_database(barrierspat_table, "Barrier16");
  for (int t = 0; t < 8; t++) {
    setup_turned(with_rows(empty_row9, {{4, ". . . O . . . . ."}, {5, ". . . . . O . . ."}}), t);
    matched_anchors.clear();
    match_patterns(note_anchor, BLACK, one, nullptr, nullptr);
    EXPECT_EQ(matched_anchors.size(), 1u) << t;
  }
}

// The whole databases.
class RealDatabases : public testing::Test {
 protected:
  database_choice choice{&influencepat, &barrierspat};
};

TEST_F(RealDatabases, OnePointJumpIsAWallOnlyForTheSideToMove)
{
  setup_influence_position(with_rows(empty_row9, {{4, ". . . X . X . . ."}}));
  safe_stones safe;
  compute_influence_record(BLACK, safe.marks, nullptr, &initial_black_influence, 0, "test");
  EXPECT_EQ(initial_black_influence.white_permeability[at("E5")], 0.0f);
  // White to move: only the damping next to both stones, 0.25 x 0.25.
  compute_influence_record(WHITE, safe.marks, nullptr, &initial_white_influence, 0, "test");
  EXPECT_FLOAT_EQ(initial_white_influence.white_permeability[at("E5")], 0.0625f);
}

TEST_F(RealDatabases, FourFourStoneLeavesTheThreeThreeInvasion)
{
  setup_influence_position(with_rows(empty_19, {{3, ". . . X . . . . . . . . . . . . . . ."}}));
  safe_stones safe;
  compute_influence_record(WHITE, safe.marks, nullptr, &initial_white_influence, 0, "test");
  EXPECT_FLOAT_EQ(initial_white_influence.white_strength[at("C17")], 3.0f);
  EXPECT_FLOAT_EQ(initial_white_influence.white_attenuation[at("C17")], 1.5f);
}

TEST_F(RealDatabases, TwoWallsShareTheBoard)
{
  setup_influence_position({". . . . . . . . .", ". . . . . . . . .", "O O O O O O O O O",
                            ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
                            "X X X X X X X X X", ". . . . . . . . .", ". . . . . . . . ."});
  safe_stones safe;
  for (int color : {WHITE, BLACK}) {
    influence_record *q = color == WHITE ? &initial_white_influence : &initial_black_influence;
    compute_influence_record(color, safe.marks, nullptr, q, 0, "test");
    for (int j = 0; j < 9; j++) {
      for (int i : {0, 1})
        EXPECT_EQ(territory_owner(q, pos_of(i, j)), WHITE) << color << " " << i << "," << j;
      for (int i : {7, 8})
        EXPECT_EQ(territory_owner(q, pos_of(i, j)), BLACK) << color << " " << i << "," << j;
      EXPECT_EQ(territory_owner(q, pos_of(4, j)), EMPTY) << color << " " << j;
      EXPECT_EQ(moyo_owner(q, pos_of(4, j)), EMPTY) << color << " " << j;
      EXPECT_EQ(area_owner(q, pos_of(4, j)), EMPTY) << color << " " << j;
    }
  }
}

}  // namespace

namespace {

// Black D5 pushes between White E6 and D4 with Intrusion36 alone; with C6
// beside it D5 is not caught when White blocks at E5.
class FollowupInfluence : public testing::Test {
 protected:
  void SetUp() override
  {
    setup_influence_position(with_rows(empty_row9, {{3, ". . X . O . . . ."},
                                                    {4, ". . . X . . . . ."},
                                                    {5, ". . . O . . . . ."}}));
  }
  database_choice choice{nullptr, single_pattern_database(barrierspat_table, "Intrusion36")};
};

// Black has just played D5 (marked 2), White to move in the record: the followup
// asks which intrusions the new stone makes possible for Black.
TEST_F(FollowupInfluence, NewStonesAddTheirIntrusions)
{
  safe_stones safe;
  safe.marks[at("D5")] = 2;
  compute_influence_record(WHITE, safe.marks, nullptr, &move_influence, 0, "after move");
  const int point = at("E5");
  ASSERT_EQ(move_influence.black_strength[point], 0.0f);
  const int regions = move_influence.region_count;
  const float black_before = move_influence.black_influence[point];

  compute_followup_influence_record(&move_influence, &followup_influence, at("D5"), "followup");
  // The whole stone's strength may go into the intrusion: 30 stays 30.
  EXPECT_EQ(followup_influence.black_strength[point], 30.0f);
  EXPECT_EQ(followup_influence.black_attenuation[point], 2.4f);
  EXPECT_GT(followup_influence.black_influence[point], black_before);
  EXPECT_EQ(followup_influence.region_count, regions);
  // The base record is untouched.
  EXPECT_EQ(move_influence.black_strength[point], 0.0f);
}

// A stone that is not new anchors no followup intrusion.
TEST_F(FollowupInfluence, OldStonesAreNoAnchors)
{
  safe_stones safe;
  compute_influence_record(WHITE, safe.marks, nullptr, &move_influence, 0, "after move");
  compute_followup_influence_record(&move_influence, &followup_influence, at("D5"), "followup");
  EXPECT_EQ(followup_influence.black_strength[at("E5")], 0.0f);
}

TEST(InfluenceQueries, StoneStrengthErasedTerritoryAndOwnedFraction)
{
  database_choice choice(nullptr, nullptr);
  setup_influence_position({". . . . .", ". . . . .", "O O O O O", ". . . . .", ". X . . ."});
  safe_stones safe;
  safe.marks[at("B1")] = 0;
  compute_influence_record(WHITE, safe.marks, nullptr, &initial_white_influence, 0, "test");
  compute_influence_record(BLACK, safe.marks, nullptr, &initial_black_influence, 0, "test");
  EXPECT_EQ(stone_has_influence_strength(&initial_white_influence, at("C3")), 1);
  EXPECT_EQ(stone_has_influence_strength(&initial_white_influence, at("B1")), 0);

  // White owns the whole board but row 3's own stones: 5 stones at 10 and 20
  // territory points at 10 give 250 of 250.
  EXPECT_FLOAT_EQ(owned_board_fraction(WHITE), 1.0f);

  influence_record &q = initial_white_influence;
  ASSERT_GT(q.territory_value[at("C5")], 0.0f);
  erase_territory_around(&q, at("C5"), WHITE);
  for (const char *p : {"C5", "B5", "D5", "C4"}) {
    EXPECT_EQ(q.territory_value[at(p)], 0.0f) << p;
    EXPECT_EQ(q.non_territory[at(p)] & WHITE, WHITE) << p;
  }
  EXPECT_GT(q.territory_value[at("A5")], 0.0f);
}

}  // namespace
