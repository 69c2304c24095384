// Authored influence and barrier patterns of the wall, gap and edge families:
// each alone in its database, on a diagram under every transformation, with
// near misses where a stone or a reading result takes the effect away.
#include <gtest/gtest.h>

#include "tests/patterns/influence_cases.h"

namespace {

const given_case family_cases[] = {
    // White B7-B4 is a four-stone wall: 40 four points out at F6 and F5.
    {"Enhance5", false,
     with_rows(empty_row9, {{2, ". O . . . . . . ."}, {3, ". O . . . . . . ."},
                            {4, ". O . . . . . . ."}, {5, ". O . . . . . . ."}}),
     ESCAPE, BLACK, {{"F6", WHITE_STRENGTH, 40.0f}, {"F5", WHITE_STRENGTH, 40.0f}}},
    // Near miss: Black G5 stands in front of the wall.
    {"Enhance5", false,
     with_rows(empty_row9, {{2, ". O . . . . . . ."}, {3, ". O . . . . . . ."},
                            {4, ". O . . . . X . ."}, {5, ". O . . . . . . ."}}),
     ESCAPE, BLACK, {{"F6", WHITE_STRENGTH, 0.0f}, {"F5", WHITE_STRENGTH, 0.0f}}},
    // White D5 backed up by A6 behind it: 20 at G5.
    {"Enhance15", false, with_rows(empty_row9, {{3, "O . . . . . . . ."}, {4, ". . . O . . . . ."}}),
     ESCAPE, BLACK, {{"G5", WHITE_STRENGTH, 20.0f}}},
    // Near miss: a lone stone is not backed up.
    {"Enhance15", false, with_rows(empty_row9, {{4, ". . . O . . . . ."}}), ESCAPE, BLACK,
     {{"G5", WHITE_STRENGTH, 0.0f}}},
    // White C4-D4 on the fourth line: 30 three lines up at C7.
    {"Enhance6", false, with_rows(empty_row9, {{5, ". . O O . . . . ."}}), ESCAPE, BLACK,
     {{"C7", WHITE_STRENGTH, 30.0f}}},
    // Only the escape record has extra sources.
    {"Enhance6", false, with_rows(empty_row9, {{5, ". . O O . . . . ."}}), TERRITORIAL, BLACK,
     {{"C7", WHITE_STRENGTH, 0.0f}}},
    // White C14 and C9 on the third line: the gap is open to both at C12 and C11.
    {"Invade10", false,
     with_rows(empty_19, {{5, ". . O . . . . . . . . . . . . . . . ."},
                          {10, ". . O . . . . . . . . . . . . . . . ."}}),
     TERRITORIAL, WHITE,
     {{"C12", WHITE_STRENGTH, 3.0f}, {"C12", BLACK_STRENGTH, 3.0f},
      {"C11", WHITE_STRENGTH, 3.0f}, {"C11", BLACK_STRENGTH, 3.0f}}},
    // Near miss: a three-space extension C13-C9 is no four-space one.
    {"Invade10", false,
     with_rows(empty_19, {{6, ". . O . . . . . . . . . . . . . . . ."},
                          {10, ". . O . . . . . . . . . . . . . . . ."}}),
     TERRITORIAL, WHITE, {{"C11", BLACK_STRENGTH, 0.0f}, {"C12", BLACK_STRENGTH, 0.0f}}},
    // White D12 high and C8 low: C10 between them.
    {"Invade11", false,
     with_rows(empty_19, {{7, ". . . O . . . . . . . . . . . . . . ."},
                          {11, ". . O . . . . . . . . . . . . . . . ."}}),
     TERRITORIAL, BLACK, {{"C10", WHITE_STRENGTH, 2.0f}, {"C10", BLACK_STRENGTH, 2.0f}}},
    // White D12 and D9 on the fourth line: C11 and C10 under the gap.
    {"Invade12", false,
     with_rows(empty_19, {{7, ". . . O . . . . . . . . . . . . . . ."},
                          {10, ". . . O . . . . . . . . . . . . . . ."}}),
     TERRITORIAL, BLACK,
     {{"C11", WHITE_STRENGTH, 0.4f}, {"C11", BLACK_STRENGTH, 0.4f},
      {"C10", WHITE_STRENGTH, 0.4f}, {"C10", BLACK_STRENGTH, 0.4f}}},
    // White D14 and D9 on the fourth line, four spaces apart: C12 and C11 in
    // the middle of the gap are open to both.
    {"Invade16", false,
     with_rows(empty_19, {{5, ". . . O . . . . . . . . . . . . . . ."},
                          {10, ". . . O . . . . . . . . . . . . . . ."}}),
     TERRITORIAL, BLACK,
     {{"C12", WHITE_STRENGTH, 2.0f}, {"C12", BLACK_STRENGTH, 2.0f},
      {"C11", WHITE_STRENGTH, 2.0f}, {"C11", BLACK_STRENGTH, 2.0f}}},
    // Near miss: a three-space extension D13-D9 is narrower.
    {"Invade16", false,
     with_rows(empty_19, {{6, ". . . O . . . . . . . . . . . . . . ."},
                          {10, ". . . O . . . . . . . . . . . . . . ."}}),
     TERRITORIAL, BLACK, {{"C11", BLACK_STRENGTH, 0.0f}, {"C12", BLACK_STRENGTH, 0.0f}}},
    // Near miss: a black stone at C14 beside White's upper stone.
    {"Invade16", false,
     with_rows(empty_19, {{5, ". . X O . . . . . . . . . . . . . . ."},
                          {10, ". . . O . . . . . . . . . . . . . . ."}}),
     TERRITORIAL, BLACK, {{"C12", BLACK_STRENGTH, 0.0f}}},
    // Black E3 on the third line with White to move: E2 and E1 stay closed.
    {"Barrier11", true, with_rows(empty_row9, {{6, ". . . . X . . . ."}}), TERRITORIAL, WHITE,
     {{"E2", WHITE_PERMEABILITY, 0.0f}, {"E1", WHITE_PERMEABILITY, 0.0f}}},
    // Black C2-E2 with White to move: White's wedge at D2 is caught.
    {"Barrier12", true, with_rows(empty_row9, {{7, ". . X . X . . . ."}}), TERRITORIAL, WHITE,
     {{"D2", WHITE_PERMEABILITY, 0.0f}, {"D1", WHITE_PERMEABILITY, 0.0f}}},
    // Black B2 slides to C1 under White D3.
    {"Intrusion4", true, with_rows(empty_row9, {{6, ". . . O . . . . ."}, {7, ". X . . . . . . ."}}),
     TERRITORIAL, BLACK, {{"C1", BLACK_STRENGTH, 20.0f}}},
    // White E6 beside Black's knight's move D5-F4, White to move: a push at E5.
    {"Intrusion6", true,
     with_rows(empty_row9, {{3, ". . . . O . . . ."}, {4, ". . . X . . . . ."},
                            {5, ". . . . . X . . ."}}),
     TERRITORIAL, WHITE, {{"E5", WHITE_STRENGTH, 30.0f}}},
    // Near miss: White E6 in atari (Black D6, F6, E7) cannot push without
    // being captured.
    {"Intrusion6", true,
     with_rows(empty_row9, {{2, ". . . . X . . . ."}, {3, ". . . X O X . . ."},
                            {4, ". . . X . . . . ."}, {5, ". . . . . X . . ."}}),
     TERRITORIAL, WHITE, {{"E5", WHITE_STRENGTH, 0.0f}}},
    // Black D2 against White E2, Black to move: E1 is no white territory.
    {"Nonterritory10", true, with_rows(empty_row9, {{7, ". . . X O . . . ."}}), TERRITORIAL, BLACK,
     {{"E1", NON_TERRITORY, WHITE}, {"D1", NON_TERRITORY, 0}}},
    // Near miss: with White F1 the hane at E1 would be captured.
    {"Nonterritory10", true,
     with_rows(empty_row9, {{7, ". . . X O . . . ."}, {8, ". . . . . O . . ."}}), TERRITORIAL,
     BLACK, {{"E1", NON_TERRITORY, 0}}},
    // White D2 over Black's first-line C1, Black to move: the crawl at D1.
    {"Nonterritory11", true, with_rows(empty_row9, {{7, ". . . O . . . . ."}, {8, ". . X . . . . . ."}}),
     TERRITORIAL, BLACK, {{"D1", NON_TERRITORY, WHITE}}},
    // With White to move White blocks first: D1 stays White's.
    {"Nonterritory11", true, with_rows(empty_row9, {{7, ". . . O . . . . ."}, {8, ". . X . . . . . ."}}),
     TERRITORIAL, WHITE, {{"D1", NON_TERRITORY, 0}}},
};

TEST(FamilyPatterns, EffectUnderEveryTransformation)
{
  for (const given_case &c : family_cases)
    check_influence_case(c);
}

// Near miss of Barrier12: with White D3 above the gap the wedge connects out,
// so nothing closes D2 or D1.
TEST(FamilyPatterns, WedgeThatConnectsOutBreaksTheSecondLineJump)
{
  pattern_database *one = single_pattern_database(barrierspat_table, "Barrier12");
  database_choice choice(nullptr, one);
  setup_influence_position(
      with_rows(empty_row9, {{6, ". . . O . . . . ."}, {7, ". . X . X . . . ."}}));
  safe_stones safe;
  compute_influence_record(WHITE, safe.marks, nullptr, &move_influence, 0, "test");
  EXPECT_GT(move_influence.white_permeability[at("D2")], 0.0f);
  EXPECT_GT(move_influence.white_permeability[at("D1")], 0.0f);
}

}  // namespace
