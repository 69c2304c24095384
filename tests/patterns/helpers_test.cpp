// The double-threat and neighbour-atari helpers that barrier tests call.
#include <gtest/gtest.h>

#include "patterns/helpers.h"
#include "tests/analysis/influence_fixture.h"
#include "tests/support/board_check.h"

namespace {

// What a helper must leave as it found.
struct helper_snapshot {
  unsigned char cells[BOARDSIZE];
  hash_value hash;
  int depth;
  helper_snapshot() : hash(current_hash), depth(stackp) { memcpy(cells, board, sizeof cells); }
  void expect_unchanged(const char *what) const
  {
    EXPECT_EQ(0, memcmp(cells, board, sizeof cells)) << what;
    EXPECT_EQ(hash, current_hash) << what;
    EXPECT_EQ(depth, stackp) << what;
    EXPECT_TRUE(board_core_consistent()) << what;
  }
};

// Black E5-E4 with the liberties F5 and F4; White D5-D4, E6, E3 around it.
// With Black F6 and G5 a white stone at F5 has only F4, which Black then takes.
std::vector<const char *> two_liberty_string(bool f5_caught)
{
  return {". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
          f5_caught ? ". . . . O X . . ." : ". . . . O . . . .",
          f5_caught ? ". . . O X . X . ." : ". . . O X . . . .",
          ". . . O X . . . .", ". . . . O . . . .", ". . . . . . . . .",
          ". . . . . . . . ."};
}

TEST(TwoLibertyDoubleThreat, CapturedOrDefendedThreats)
{
  struct threat_case {
    const char *what;
    bool f5_caught;
    int expected;
  };
  const threat_case cases[] = {
      // White F5, Black F4 takes it, Black C5: one white stone is gone.
      {"the first white stone is captured", true, 1},
      // White F5 keeps two liberties and White D5-D4 three: White saves both.
      {"White defends both stones", false, 0},
  };
  for (const threat_case &c : cases) {
    setup_influence_position(two_liberty_string(c.f5_caught));
    ASSERT_EQ(countlib(at("E5")), 2);
    const helper_snapshot before;
    EXPECT_EQ(two_liberty_double_threat(at("E5"), at("F5"), at("C5")), c.expected) << c.what;
    before.expect_unchanged(c.what);
  }
}

TEST(TwoLibertyDoubleThreat, AnUnplayableMoveGivesZero)
{
  std::vector<const char *> rows = two_liberty_string(true);
  rows[4] = ". . O O X . X . .";  // C5 is taken
  setup_influence_position(rows);
  const helper_snapshot before;
  EXPECT_EQ(two_liberty_double_threat(at("E5"), at("F5"), at("C5")), 0);
  before.expect_unchanged("occupied C");
}

TEST(TwoLibertyDoubleThreat, TriedFromAMoveThatMakesTheString)
{
  std::vector<const char *> rows = two_liberty_string(true);
  rows[5] = ". . . O . . . . .";  // E4 empty: Black's move makes the string
  setup_influence_position(rows);
  const helper_snapshot before;
  EXPECT_EQ(try_two_liberty_double_threat(at("E4"), at("F5"), at("C5"), at("E5")), 1);
  before.expect_unchanged("E4 tried");
  // Without White E3 the new string has three liberties: nothing to test.
  rows[6] = ". . . . . . . . .";
  setup_influence_position(rows);
  EXPECT_EQ(try_two_liberty_double_threat(at("E4"), at("F5"), at("C5"), at("E5")), 0);
}

// Black to play E5 next to White D5 and E6; White's atari at E4 is itself in
// atari inside Black D4 and F4.
TEST(DoubleThreatAfterDefense, DefenceThatLeavesAThreat)
{
  setup_influence_position({". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
                            ". . . . O . . . .", ". . . O . . . . .", ". . . X . X . . .",
                            ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . ."});
  const helper_snapshot before;
  EXPECT_EQ(double_threat_after_defense(at("E5"), at("E4"), at("C5"), BLACK), 1);
  before.expect_unchanged("double threat");
  // A move that cannot be played answers 0.
  EXPECT_EQ(double_threat_after_defense(at("D5"), at("E4"), at("C5"), BLACK), 0);
  before.expect_unchanged("occupied A");
}

TEST(NeighborAtariString, AttackableAndCritical)
{
  struct atari_case {
    const char *what;
    std::vector<const char *> position;
    int attackable;
    int critical;
  };
  const atari_case cases[] = {
      {"White E5 in atari can run out at E4",
       {". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .", ". . . . X . . . .",
        ". . . X O X . . .", ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
        ". . . . . . . . ."},
       1, 1},
      {"White E5 cannot extend: E4 is a point without liberties",
       {". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .", ". . . . X . . . .",
        ". . . X O X . . .", ". . . X . X . . .", ". . . . X . . . .", ". . . . . . . . .",
        ". . . . . . . . ."},
       1, 0},
      {"no neighbour in atari",
       {". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
        ". . . X O . . . .", ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
        ". . . . . . . . ."},
       0, 0},
  };
  for (const atari_case &c : cases) {
    setup_influence_position(c.position);
    const helper_snapshot before;
    EXPECT_EQ(neighbor_atari_string_attackable(at("D5")), c.attackable) << c.what;
    EXPECT_EQ(neighbor_atari_string_critical(at("D5")), c.critical) << c.what;
    before.expect_unchanged(c.what);
  }
}

}  // namespace
