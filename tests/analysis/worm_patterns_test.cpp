// The attack and defence patterns, each matched alone through the worm
// callbacks on a position where its move works and on a near miss where it
// must not record the move.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/analysis/worm.h"
#include "engine/board/trymove.h"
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
  int code;  // 0: a near miss, one change away from the pattern's fixture,
             // where the shape is broken or the reading refutes the move
  const char *variant = nullptr;
};

// Parameterised tests print the case by its name, not its bytes.
void PrintTo(const pattern_case &c, std::ostream *os) { *os << c.name; }

std::string case_name(const testing::TestParamInfo<pattern_case> &info) {
  std::string name = info.param.name;
  if (info.param.variant)
    name += std::string("_") + info.param.variant;
  return name;
}

class AttackPatterns : public testing::TestWithParam<pattern_case> {};

TEST_P(AttackPatterns, CallbackRecordsTheAttack) {
  const pattern_case &c = GetParam();
  analyse(c.rows);
  forget_attacks(at(c.target));
  pattern_database db = only_pattern(attpat, c.name);
  position_guard guard;
  match_patterns(attack_callback, 7, &db, nullptr, nullptr);
  EXPECT_TRUE(guard.unchanged());
  EXPECT_EQ(worm_attack_point_known(at(c.move), at(c.target)), c.code);
}

// Black's first-line string B2-E2, B1, E1 under White's wall A3-E3 has four
// liberties: C1, D1, F2 and F1; it runs out to the right.
const std::vector<const char *> edge_string_running_out = {". . . . . . .",  //
                                                           ". . . . . . .",  //
                                                           ". . . . . . .",  //
                                                           ". . . . . . .",  //
                                                           "O O O O O . .",  //
                                                           "O X X X X . .",  //
                                                           "O X . . X . ."};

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
    // Black C5 has C4 and D5; White D4 nets it: D5 runs into D6-E5-D4 and
    // C4 is stopped by B4 and D5 being a self-atari.
    {"Attack2",
     {". . . . . . .",  //
      ". . O O . . .",  //
      ". O X . O . .",  //
      ". . . . . . .",  //
      ". . O . . . .",  //
      ". . . . . . .",  //
      ". . . . . . ."},
     "C5", "D4", WIN},
    // White throws in at D1: Black takes at C1 and is left with the single
    // liberty D1, where White takes the whole string back.
    {"Attack4",
     {". . . . . . .",  //
      ". . . . . . .",  //
      ". . . . . . .",  //
      ". . . . . . .",  //
      "O O O O O O .",  //
      "O X X X X O .",  //
      "O X . . X O ."},
     "B2", "D1", WIN},
    // Black A2-D2, C1 has A1, B1 and D1; White D1 at once would be a
    // self-atari. White E1 first: then D1 is safe and Black's three points
    // on the edge hold no two eyes (B1 is answered by D1, D1 by B1).
    {"Attack19",
     {". . . . . . .",  //
      ". . . . . . .",  //
      ". . . . . . .",  //
      ". . . . . . .",  //
      "O O O O O . .",  //
      "X X X X O . .",  //
      ". . X . . . ."},
     "C1", "E1", WIN},
    // Without E5 Black D5 reaches E5 and runs out of the net.
    {"Attack2",
     {". . . . . . .",  //
      ". . O O . . .",  //
      ". O X . . . .",  //
      ". . . . . . .",  //
      ". . O . . . .",  //
      ". . . . . . .",  //
      ". . . . . . ."},
     "C5", "D4", 0, "NearMiss"},
    // The wall stops at E3: the string runs out at F2 or F1, and the
    // thrown-in stone is merely lost.
    {"Attack4", edge_string_running_out, "B2", "D1", 0, "NearMiss"},
    // A gap at B3 gives Black a fourth liberty and a way out: E1 is slow.
    {"Attack19",
     {". . . . . . .",  //
      ". . . . . . .",  //
      ". . . . . . .",  //
      ". . . . . . .",  //
      "O . O O O . .",  //
      "X X X X O . .",  //
      ". . X . . . ."},
     "C1", "E1", 0, "NearMiss"},
};

INSTANTIATE_TEST_SUITE_P(Worms, AttackPatterns, testing::ValuesIn(attack_cases),
                         case_name);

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
    // White C3 would die to Black D3; the counter-atari at D4 leaves Black
    // C4 no escape (C5 is a self-atari), and any atari on C3 is answered by
    // taking C4.
    {"Def1",
     {". . . . . . .",  //
      ". . O . . . .",  //
      ". O . . . . .",  //
      ". O X . . . .",  //
      ". X O . . . .",  //
      ". X . . . . .",  //
      ". . . . . . ."},
     "C3", "D4", WIN},
    // White C4 is cut off by Black D4; the hanging connection at D3 makes D4
    // a self-atari for Black, and C3 is answered at D4.
    {"Def5",
     {". . . . . . .",  //
      ". . . . . . .",  //
      ". . X . . . .",  //
      ". X O . O . .",  //
      ". X . . . . .",  //
      ". . . . . . .",  //
      ". . . . . . ."},
     "C4", "D3", WIN},
    // White C5-D5 has two liberties and Black C4 kills it; the bamboo joint
    // at D3 answers C4 with D4 and D4 with C4.
    {"Def6",
     {". . . . . . .",  //
      ". . X X . . .",  //
      ". X O O X . .",  //
      ". . . . X . .",  //
      ". . O . . . .",  //
      ". . . . . . .",  //
      ". . . . . . ."},
     "C5", "D3", WIN},
    // White B1 in atari: capturing the first-line cutter C1 at D1 gives it
    // C1 and A1, and Black cannot retake.
    {"Def9",
     {". . . . . . .",  //
      ". . . . . . .",  //
      ". . . . . . .",  //
      ". . . . . . .",  //
      ". . . . . . .",  //
      "X X O . . . .",  //
      ". O X . . . ."},
     "B1", "D1", WIN},
    // White C2 dies to B2; D1 links it under Black D2 to E2: Black C1 or E1
    // is a self-atari, and after B2 White connects at C1.
    {"Def10",
     {". . . . . . .",  //
      ". . . . . . .",  //
      ". . . . . . .",  //
      ". . . . . . .",  //
      ". X X X O . .",  //
      ". . O X O . .",  //
      ". . . . . . ."},
     "C2", "D1", WIN},
    // Without B4 Black C4 has three liberties: D4 is no atari, and Black D3
    // still kills C3.
    {"Def1",
     {". . . . . . .",  //
      ". . O . . . .",  //
      ". O . . . . .",  //
      ". . X . . . .",  //
      ". X O . . . .",  //
      ". X . . . . .",  //
      ". . . . . . ."},
     "C3", "D4", 0, "NearMiss"},
    // Black D5 stands on the mouth: Black D4 connects to it and cuts.
    {"Def5",
     {". . . . . . .",  //
      ". . . . . . .",  //
      ". . X X . . .",  //
      ". X O . O . .",  //
      ". X . . . . .",  //
      ". . . . . . .",  //
      ". . . . . . ."},
     "C4", "D3", 0, "NearMiss"},
    // Black C4 already cuts: White C5-D5 is in atari and D3 is too slow.
    {"Def6",
     {". . . . . . .",  //
      ". . X X . . .",  //
      ". X O O X . .",  //
      ". . X . X . .",  //
      ". . O . . . .",  //
      ". . . . . . .",  //
      ". . . . . . ."},
     "C5", "D3", 0, "NearMiss"},
    // Without White C2 the cutter C1 has two liberties: D1 captures
    // nothing and Black takes B1 at A1.
    {"Def9",
     {". . . . . . .",  //
      ". . . . . . .",  //
      ". . . . . . .",  //
      ". . . . . . .",  //
      ". . . . . . .",  //
      "X X . . . . .",  //
      ". O X . . . ."},
     "B1", "D1", 0, "NearMiss"},
    // Nothing to link to at E2: White C2-C1-D1 runs out of first-line
    // liberties.
    {"Def10",
     {". . . . . . .",  //
      ". . . . . . .",  //
      ". . . . . . .",  //
      ". . . . . . .",  //
      ". X X X . . .",  //
      ". . O X . . .",  //
      ". . . . . . ."},
     "C2", "D1", 0, "NearMiss"},
};

INSTANTIATE_TEST_SUITE_P(Worms, DefensePatterns, testing::ValuesIn(defense_cases),
                         case_name);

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

// Attack4's shape around a string that runs out to the right: with four
// liberties the callback tries the throw-in (and the reading refutes it);
// with the wall one stone shorter the string has five and nothing is tried.
TEST(AttackPatterns, LeaveFiveLibertyStringsUnread) {
  const struct {
    int liberties;
    std::vector<const char *> rows;
    bool read;
  } cases[] = {
      {4, edge_string_running_out, true},
      {5,
       {". . . . . . .",  //
        ". . . . . . .",  //
        ". . . . . . .",  //
        ". . . . . . .",  //
        "O O O O . . .",  //
        "O X X X X . .",  //
        "O X . . X . ."},
       false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.liberties);
    analyse(c.rows);
    ASSERT_EQ(countlib(at("B2")), c.liberties);
    forget_attacks(at("B2"));
    pattern_database db = only_pattern(attpat, "Attack4");
    const int tries = try_counter;
    match_patterns(attack_callback, 7, &db, nullptr, nullptr);
    EXPECT_EQ(try_counter > tries, c.read);
    EXPECT_EQ(worm[at("B2")].attack_codes[0], 0);
  }
}

}  // namespace
