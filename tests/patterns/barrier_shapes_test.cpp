// Authored barrier patterns of second-line boundaries: each alone in its
// database, on a diagram under every transformation, with near misses where a
// stone or the colour to move takes the wall away.
#include <gtest/gtest.h>

#include "tests/patterns/influence_cases.h"

namespace {

const given_case shape_cases[] = {
    // White C2 and F2, White to move: D2, E2 and the first line under them
    // are closed to Black.
    {"Barrier13", true, with_rows(empty_row9, {{7, ". . O . . O . . ."}}), TERRITORIAL, WHITE,
     {{"D2", BLACK_PERMEABILITY, 0.0f}, {"E2", BLACK_PERMEABILITY, 0.0f},
      {"D1", BLACK_PERMEABILITY, 0.0f}, {"E1", BLACK_PERMEABILITY, 0.0f}}},
    // Near miss: Black D3 stands over the gap and can push in. Only the
    // damping next to White's stones is left: a quarter beside a stone,
    // 0.65 diagonally.
    {"Barrier13", true,
     with_rows(empty_row9, {{6, ". . . X . . . . ."}, {7, ". . O . . O . . ."}}), TERRITORIAL,
     WHITE,
     {{"D2", BLACK_PERMEABILITY, 0.25f}, {"E2", BLACK_PERMEABILITY, 0.25f},
      {"D1", BLACK_PERMEABILITY, 0.65f}, {"E1", BLACK_PERMEABILITY, 0.65f}}},
    // Near miss: with Black to move White's extension is no wall of the side
    // to move.
    {"Barrier13", true, with_rows(empty_row9, {{7, ". . O . . O . . ."}}), TERRITORIAL, BLACK,
     {{"D2", BLACK_PERMEABILITY, 0.25f}, {"D1", BLACK_PERMEABILITY, 0.65f}}},
    // White D2 against Black C2, White to move: D1 is closed to Black, while
    // C1 under Black's stone keeps its diagonal damping only.
    {"Barrier14", true, with_rows(empty_row9, {{7, ". . X O . . . . ."}}), TERRITORIAL, WHITE,
     {{"D1", BLACK_PERMEABILITY, 0.0f}, {"C1", BLACK_PERMEABILITY, 0.65f},
      {"C1", WHITE_PERMEABILITY, 0.25f}}},
    // With Black to move the wall changes sides: C1 is closed to White and D1
    // stays open to Black's hane.
    {"Barrier14", true, with_rows(empty_row9, {{7, ". . X O . . . . ."}}), TERRITORIAL, BLACK,
     {{"C1", WHITE_PERMEABILITY, 0.0f}, {"D1", BLACK_PERMEABILITY, 0.25f}}},
    // Near miss: Black has already descended to C1, so D1 is the point in
    // contention, not a wall.
    {"Barrier14", true,
     with_rows(empty_row9, {{7, ". . X O . . . . ."}, {8, ". . X . . . . . ."}}), TERRITORIAL,
     WHITE, {{"D1", BLACK_PERMEABILITY, 0.25f}}},
};

TEST(BarrierShapes, EffectUnderEveryTransformation)
{
  for (const given_case &c : shape_cases)
    check_influence_case(c);
}

}  // namespace
