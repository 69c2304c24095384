// The owl reading checked against eye shapes filled in every way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analysis/dragon.h"
#include "engine/analysis/eye_check.h"
#include "engine/genmove/examine.h"
#include "tests/analysis/worm_fixture.h"

namespace {

TEST(EyeCheck, StraightThreeIsJudgedRightInEveryFilling) {
  // A straight three F6-H6 inside a White ring, Black one point beyond White's
  // liberties. Empty, White is critical at G6; Black on the middle (or on an
  // end and the middle) leaves a dead shape; Black on an end only lets White
  // take the middle. The owl agrees with every single move on the shape.
  setup_worm_position(std::vector<const char *>(11, ". . . . . . . . . . ."));
  const int vertices[] = {at("F6"), at("G6"), at("H6")};
  testing::internal::CaptureStderr();
  const int reports = check_eye_evaluation(3, vertices);
  const std::string output = testing::internal::GetCapturedStderr();
  EXPECT_EQ(reports, 0) << output;
  EXPECT_EQ(output, "");
  // The set-up position is left on the board: the ring E5-J7 with its outside
  // liberties, the Black wall beyond them, and the straight three critical.
  EXPECT_EQ(board[at("E5")], WHITE);
  EXPECT_EQ(board[at("J7")], WHITE);
  EXPECT_EQ(board[at("E4")], EMPTY);
  EXPECT_EQ(board[at("E3")], BLACK);
  EXPECT_EQ(board[at("D4")], BLACK);
  examine_position(99);
  EXPECT_EQ(dragon[at("E5")].status, CRITICAL);
  EXPECT_EQ(dragon2[dragon[at("E5")].id].owl_attack_point, at("G6"));
  EXPECT_EQ(dragon2[dragon[at("E5")].id].owl_defense_point, at("G6"));
}

}  // namespace
