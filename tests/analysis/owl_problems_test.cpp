// The owl problem table solved by owl_attack and owl_defend.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/analysis/owl.h"
#include "engine/board/game_moves.h"
#include "tests/analysis/owl_fixture.h"
#include "tests/analysis/owl_problem_table.h"

namespace {

// Each problem in the table becomes one test, which reads the same target with owl_attack and then
// owl_defend and compares result and move with the table. The position is rebuilt before each
// reading, and stackp must be back at 0 after both.
class OwlProblems : public testing::TestWithParam<owl_problem> {};

bool listed_move(const std::vector<const char *> &moves, int move) {
  return std::any_of(moves.begin(), moves.end(), [&](const char *m) { return at(m) == move; });
}

// The problem's position after its last move, analysed for owl reading.
void setup_problem(const owl_problem &p) {
  setup_worm_position(p.rows);
  // The ko capture has to be on the board before the worms, influence and dragons are computed
  // from it.
  if (p.white_last_move)
    play_game_move(at(p.white_last_move), WHITE);
  make_worms();
  build_initial_influence();
  build_dragons(1);
}

TEST_P(OwlProblems, AttackAndDefence) {
  const owl_problem &p = GetParam();
  setup_problem(p);
  int move = 0;
  EXPECT_EQ(owl_attack(at(p.target), &move, nullptr, nullptr), p.attack_result) << "owl_attack";
  if (p.attack_result && !p.attack_moves.empty()) {
    EXPECT_TRUE(listed_move(p.attack_moves, move)) << "attack at " << move;
  }
  EXPECT_EQ(stackp, 0);
  setup_problem(p);
  move = 0;
  EXPECT_EQ(owl_defend(at(p.target), &move, nullptr, nullptr), p.defense_result) << "owl_defend";
  // "two eyes" expects WIN with an empty list, so whatever move comes back goes unchecked.
  if (p.defense_result && !p.defense_moves.empty()) {
    EXPECT_TRUE(listed_move(p.defense_moves, move)) << "defence at " << move;
  }
  EXPECT_EQ(stackp, 0);
  EXPECT_EQ(owl_stack_level, 0);
}

// GoogleTest accepts only letters, digits and underscores here, and names must be unique: "two
// eyes" becomes two_eyes.
std::string problem_name(const testing::TestParamInfo<owl_problem> &info) {
  std::string name = info.param.name;
  for (char &ch : name)
    if (ch == ' ')
      ch = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Table, OwlProblems, testing::ValuesIn(owl_problems), problem_name);

}  // namespace
