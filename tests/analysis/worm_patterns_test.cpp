// The attack and defence patterns, each matched alone through the worm
// callbacks on a position where its move works.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/analysis/worm.h"
#include "engine/reading/reading_results.h"
#include "patterns/worm_databases.h"
#include "tests/analysis/worm_fixture.h"
#include "tests/support/position_guard.h"

namespace {

// A database holding only the named pattern of db.
pattern_database only_pattern(const pattern_database &db, const char *name) {
  static pattern table[2];
  table[0] = pattern{};
  table[1] = pattern{};
  for (pattern *p = db.table; p->patn; p++)
    if (std::string(p->name) == name)
      table[0] = *p;
  EXPECT_NE(table[0].patn, nullptr) << name;
  return pattern_database{-1, 0, table, nullptr};
}

void forget_attacks(int str) {
  int origin = worm[str].origin;
  for (int k = 0; k < MAX_TACTICAL_POINTS; k++)
    worm[origin].attack_points[k] = worm[origin].attack_codes[k] = 0;
  spread_worm_record(origin);
}

void forget_defenses(int str) {
  int origin = worm[str].origin;
  for (int k = 0; k < MAX_TACTICAL_POINTS; k++)
    worm[origin].defense_points[k] = worm[origin].defense_codes[k] = 0;
  spread_worm_record(origin);
}

struct pattern_case {
  const char *name;
  std::vector<const char *> rows;
  const char *target;
  const char *move;
  int code;
};

class GivenAttackPatterns : public testing::TestWithParam<pattern_case> {};

TEST_P(GivenAttackPatterns, CallbackRecordsTheAttack) {
  const pattern_case &c = GetParam();
  analyse(c.rows);
  forget_attacks(at(c.target));
  pattern_database db = only_pattern(attpat, c.name);
  position_guard guard;
  match_patterns(attack_callback, 7, &db, nullptr, nullptr);
  EXPECT_TRUE(guard.unchanged());
  EXPECT_EQ(worm_attack_point_known(at(c.move), at(c.target)), c.code);
}

const pattern_case attack_cases[] = {
    // White's net at D4 catches C5: D5 and C4 each run into atari.
    {"Attack1",
     {". . . . . . .",  //
      ". X O O . . .",  //
      ". O X . . . .",  //
      ". O . . . . .",  //
      ". . . . . . .",  //
      ". . . . . . .",  //
      ". . . . . . ."},
     "C5", "D4", WIN},
    // Black D7 on the top edge could live by capturing D6 at C6; White C7
    // makes that capture a self-atari and drives D7-E6 along the edge.
    {"Attack16",
     {". . . X . . .",  //
      ". O . O X . .",  //
      ". O X X O . .",  //
      ". . O O . . .",  //
      ". . . . . . .",  //
      ". . . . . . .",  //
      ". . . . . . ."},
     "D7", "C7", WIN},
};

INSTANTIATE_TEST_SUITE_P(Worms, GivenAttackPatterns, testing::ValuesIn(attack_cases),
                         [](const testing::TestParamInfo<pattern_case> &info) {
                           return std::string(info.param.name);
                         });

class DefensePatterns : public testing::TestWithParam<pattern_case> {};

TEST_P(DefensePatterns, CallbackRecordsTheDefense) {
  const pattern_case &c = GetParam();
  analyse(c.rows);
  ASSERT_NE(worm[at(c.target)].attack_codes[0], 0) << "the string must be attackable";
  forget_defenses(at(c.target));
  pattern_database db = only_pattern(defpat, c.name);
  position_guard guard;
  match_patterns(defense_callback, 6, &db, nullptr, nullptr);
  EXPECT_TRUE(guard.unchanged());
  EXPECT_EQ(worm_defense_point_known(at(c.move), at(c.target)), c.code);
}

const pattern_case defense_cases[] = {
    // White B4-B3 would die in a ladder after Black C4; the jump to D4 lets
    // White capture that stone at C5, and C3 is answered by C4.
    {"Def2",
     {". . . . . . .",  //
      ". . . . . . .",  //
      ". X . . . . .",  //
      "X O . . . . .",  //
      "X O . . . . .",  //
      ". X . . . . .",  //
      ". . . . . . ."},
     "B4", "D4", WIN},
    // White B5 in atari on the left edge is saved on the first line by
    // capturing Black B4 at A4; Black cannot take back at B4.
    {"Def21",
     {". O O . . . .",  //
      ". X . . . . .",  //
      ". O X . . . .",  //
      ". X O . . . .",  //
      ". O . . . . .",  //
      ". . . . . . .",  //
      ". . . . . . ."},
     "B5", "A4", WIN},
    // White B4 in atari is saved by taking the cutting stone C4 at D4, which
    // is no liberty of B4; Black cannot retake at C4.
    {"Def4",
     {". . . . . . .",  //
      ". . . . . . .",  //
      ". . O . . . .",  //
      "X O X . . . .",  //
      ". X O . . . .",  //
      ". . . . . . .",  //
      ". . . . . . ."},
     "B4", "D4", WIN},
};

INSTANTIATE_TEST_SUITE_P(Worms, DefensePatterns, testing::ValuesIn(defense_cases),
                         [](const testing::TestParamInfo<pattern_case> &info) {
                           return std::string(info.param.name);
                         });

// Attack1 matches, but the X string at its anchor has five liberties: no
// attack is recorded on it.
TEST(AttackPatterns, NeverReadAStringOfFiveLiberties) {
  analyse({". . . . . . .",  //
           "X X X . . . .",  //
           "X X O O . . .",  //
           ". O X . . . .",  //
           ". O . . . . .",  //
           ". . . . . . .",  //
           ". . . . . . ."});
  ASSERT_EQ(countlib(at("B6")), 5);
  pattern_database db = only_pattern(attpat, "Attack1");
  match_patterns(attack_callback, 7, &db, nullptr, nullptr);
  EXPECT_EQ(worm[at("B6")].attack_codes[0], 0);
}

}  // namespace
