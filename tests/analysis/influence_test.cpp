// The influence computation with empty pattern databases: spreading, damping,
// territory values, the escape map and the region export.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/analysis/influence.h"
#include "tests/analysis/influence_fixture.h"

namespace {

const std::vector<const char *> empty_19 = {
    ". . . . . . . . . . . . . . . . . . .", ". . . . . . . . . . . . . . . . . . .",
    ". . . . . . . . . . . . . . . . . . .", ". . . . . . . . . . . . . . . . . . .",
    ". . . . . . . . . . . . . . . . . . .", ". . . . . . . . . . . . . . . . . . .",
    ". . . . . . . . . . . . . . . . . . .", ". . . . . . . . . . . . . . . . . . .",
    ". . . . . . . . . . . . . . . . . . .", ". . . . . . . . . . . . . . . . . . .",
    ". . . . . . . . . . . . . . . . . . .", ". . . . . . . . . . . . . . . . . . .",
    ". . . . . . . . . . . . . . . . . . .", ". . . . . . . . . . . . . . . . . . .",
    ". . . . . . . . . . . . . . . . . . .", ". . . . . . . . . . . . . . . . . . .",
    ". . . . . . . . . . . . . . . . . . .", ". . . . . . . . . . . . . . . . . . .",
    ". . . . . . . . . . . . . . . . . . ."};

class EmptyDatabases : public testing::Test {
 protected:
  database_choice choice{empty_database(), empty_database()};
};

TEST_F(EmptyDatabases, EmptyBoardHasNoInfluenceAndNoRegions)
{
  setup_influence_position({". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."});
  safe_stones safe;
  compute_influence_record(BLACK, safe.marks, nullptr, &initial_black_influence, 0, "test");
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (!ON_BOARD1(pos))
      continue;
    EXPECT_EQ(initial_black_influence.white_influence[pos], 0.0f);
    EXPECT_EQ(initial_black_influence.black_influence[pos], 0.0f);
    EXPECT_EQ(initial_black_influence.territory_value[pos], 0.0f);
  }
  EXPECT_EQ(initial_black_influence.region_count, 0);
  EXPECT_EQ(initial_black_influence.is_territorial, 1);
  EXPECT_EQ(initial_black_influence.color_to_move, BLACK);
}

TEST_F(EmptyDatabases, LoneStoneSpreadsAndDampsTheOpponent)
{
  std::vector<const char *> rows = empty_19;
  rows[9] = ". . . . . . . . . X . . . . . . . . .";
  setup_influence_position(rows);
  safe_stones safe;
  const int first_id = influence_record_counter;
  compute_influence_record(WHITE, safe.marks, nullptr, &initial_white_influence, 0, "test");
  const influence_record &q = initial_white_influence;
  EXPECT_EQ(q.record_id, first_id + 1);

  const int stone = at("K10");
  EXPECT_FLOAT_EQ(q.black_influence[stone], 100.0f);
  // 100 / 2.4, that / 1.7 diagonally, and / 2.4 again one step further out.
  for (int k = 0; k < 4; k++) {
    EXPECT_NEAR(q.black_influence[stone + delta[k]], 41.67f, 0.01f) << k;
    EXPECT_NEAR(q.black_influence[stone + 2 * delta[k]], 17.36f, 0.01f) << k;
    EXPECT_FLOAT_EQ(q.white_permeability[stone + delta[k]], 0.25f) << k;
  }
  for (int k = 4; k < 8; k++) {
    EXPECT_NEAR(q.black_influence[stone + delta[k]], 24.51f, 0.01f) << k;
    EXPECT_FLOAT_EQ(q.white_permeability[stone + delta[k]], 0.65f) << k;
  }
  EXPECT_EQ(q.white_permeability[stone], 0.0f);
  EXPECT_EQ(q.black_permeability[stone], 1.0f);
  EXPECT_EQ(q.black_strength[stone], 100.0f);
  EXPECT_EQ(q.white_influence[stone + 20], 0.0f);
}

TEST_F(EmptyDatabases, GivenStrengthReplacesTheDefault)
{
  setup_influence_position({". . . . .", ". . . . .", ". . O . .", ". . . . .", ". . . . ."});
  safe_stones safe;
  float strength[POINT_TABLE_SIZE] = {};
  strength[at("C3")] = 24.0f;
  compute_influence_record(BLACK, safe.marks, strength, &move_influence, 0, "test");
  EXPECT_FLOAT_EQ(move_influence.white_influence[at("C3")], 24.0f);
  EXPECT_FLOAT_EQ(move_influence.white_influence[at("C4")], 10.0f);
}

// A contribution of exactly 0.02 is dropped; one a little above it reaches a
// point no other source reached, but not one that already has influence.
TEST_F(EmptyDatabases, WeakContributionsAreCutOff)
{
  setup_influence_position({". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
                            ". . . . . . . . .", ". . . . X . . . .", ". . . . . . . . .",
                            ". . . . X . . . .", ". . . . . . . . .", ". . . . . . . . ."});
  safe_stones safe;
  float strength[POINT_TABLE_SIZE] = {};
  struct cut_off_case {
    float upper_strength;
    float lower_strength;
    float expected_between;  // E4, reached by both stones
    float expected_below;    // E2, reached from E3 only
  };
  const cut_off_case cases[] = {
      // 0.048 / 2.4 is 0.02 in floats: nothing passes on.
      {0.0f, 0.048f, 0.0f, 0.0f},
      // 0.0484 / 2.4 = 0.020167: it passes where nothing else came.
      {0.0f, 0.0484f, 0.0484f / 2.4f, 0.0484f / 2.4f},
      // With E5 at 1.0 the point E4 keeps 1 / 2.4 alone.
      {1.0f, 0.0484f, 1.0f / 2.4f, 0.0484f / 2.4f},
  };
  for (const cut_off_case &c : cases) {
    strength[at("E5")] = c.upper_strength;
    strength[at("E3")] = c.lower_strength;
    compute_influence_record(WHITE, safe.marks, strength, &move_influence, 0, "test");
    EXPECT_NEAR(move_influence.black_influence[at("E4")], c.expected_between, 1e-6f)
        << c.upper_strength << " " << c.lower_strength;
    EXPECT_NEAR(move_influence.black_influence[at("E2")], c.expected_below, 1e-6f)
        << c.upper_strength << " " << c.lower_strength;
  }
}

// White E5 is not a source, inside four black stones whose influence fills
// its neighbours: black passes through it, white does not, and it ends at -2.
TEST_F(EmptyDatabases, DeadStoneIsWorthTwoPoints)
{
  setup_influence_position({". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
                            ". . . X . X . . .", ". . . . O . . . .", ". . . X . X . . .",
                            ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . ."});
  safe_stones safe;
  safe.marks[at("E5")] = 0;
  compute_influence_record(WHITE, safe.marks, nullptr, &move_influence, 0, "test");
  const int dead = at("E5");
  EXPECT_EQ(move_influence.white_permeability[dead], 0.0f);
  EXPECT_GT(move_influence.black_influence[dead], 0.0f);
  EXPECT_EQ(move_influence.white_strength[dead], 0.0f);
  EXPECT_FLOAT_EQ(move_influence.territory_value[dead], -2.0f);
  EXPECT_EQ(move_influence.safe_stone_marks[dead], 0);
}

// A lone dead stone on an empty board: its empty neighbours pull its lean to 0
// before the stone's own point is counted.
TEST_F(EmptyDatabases, DeadStoneWithOpenNeighboursIsWorthOnePoint)
{
  setup_influence_position({". . . . .", ". . . . .", ". . O . .", ". . . . .", ". . . . ."});
  char no_sources[POINT_TABLE_SIZE] = {};
  compute_influence_record(BLACK, no_sources, nullptr, &move_influence, 0, "test");
  EXPECT_FLOAT_EQ(move_influence.territory_value[at("C3")], -1.0f);
}

// Black E5 is dead inside four white stones; E6 leans fully to White.
TEST_F(EmptyDatabases, NonTerritoryMarksClearTheLeanButNotADeadStone)
{
  setup_influence_position({". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
                            ". . . O . O . . .", ". . . . X . . . .", ". . . O . O . . .",
                            ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . ."});
  safe_stones safe;
  safe.marks[at("E5")] = 0;
  compute_influence_record(WHITE, safe.marks, nullptr, &move_influence, 0, "test");
  const int open = at("E6");
  const int dead = at("E5");
  EXPECT_FLOAT_EQ(move_influence.territory_value[open], 1.0f);
  EXPECT_FLOAT_EQ(move_influence.territory_value[dead], 2.0f);
  move_influence.non_territory[open] |= WHITE;
  move_influence.non_territory[dead] |= WHITE;
  compute_territory_values(&move_influence);
  EXPECT_EQ(move_influence.territory_value[open], 0.0f);
  EXPECT_FLOAT_EQ(move_influence.territory_value[dead], 1.0f);
  // A mark for the other colour leaves a white lean alone.
  const int side = at("E7");
  const float before = move_influence.territory_value[side];
  ASSERT_GT(before, 0.0f);
  move_influence.non_territory[side] |= BLACK;
  compute_territory_values(&move_influence);
  EXPECT_EQ(move_influence.territory_value[side], before);
}

TEST_F(EmptyDatabases, EscapeMapGradesAndIsCachedPerBoard)
{
  setup_influence_position({". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
                            ". . . . . . . . .", ". . . . O . . . .", ". . . . . . . . .",
                            ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . ."});
  safe_stones safe;
  char for_white[POINT_TABLE_SIZE] = {};
  char for_black[POINT_TABLE_SIZE] = {};
  // Built from the other colour's stones: a map for Black sees the white stone.
  escape_influence_map(BLACK, safe.marks, nullptr, nullptr, for_black);
  EXPECT_EQ(escape_influence.is_territorial, 0);
  EXPECT_EQ(escape_influence.color_to_move, 0);
  // Attenuation 6 in the escape record: 100 / 6 next to the stone.
  EXPECT_NEAR(escape_influence.white_influence[at("E6")], 16.67f, 0.01f);
  EXPECT_EQ(for_black[at("E6")], 0);
  EXPECT_EQ(for_black[at("A1")], 1);
  escape_influence_map(WHITE, safe.marks, nullptr, nullptr, for_white);
  EXPECT_EQ(for_white[at("E6")], 4);
  EXPECT_EQ(for_white[at("A1")], 1);

  // Unchanged board: answered from the cache, the escape record untouched.
  escape_influence.region_count = -5;
  char again[POINT_TABLE_SIZE] = {};
  escape_influence_map(BLACK, safe.marks, nullptr, nullptr, again);
  EXPECT_EQ(escape_influence.region_count, -5);
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (ON_BOARD1(pos)) {
      EXPECT_EQ(again[pos], for_black[pos]) << pos;
    }
  }

  // One changed point invalidates the maps of both colours.
  ASSERT_TRUE(trymove(at("A9"), BLACK, "test", 0));
  escape_influence_map(WHITE, safe.marks, nullptr, nullptr, again);
  EXPECT_NE(escape_influence.region_count, -5);
  pop_move();
}

TEST_F(EmptyDatabases, EscapeMapWithGoalKeepsHemmedPointsClosed)
{
  setup_influence_position({". . . . .", ". . . . .", ". . X . .", ". . . . .", ". . . . ."});
  char no_sources[POINT_TABLE_SIZE] = {};
  char goal[POINT_TABLE_SIZE] = {};
  goal[at("C3")] = 1;
  goal[at("B3")] = 1;
  goal[at("D3")] = 1;
  goal[at("C2")] = 1;
  char out[POINT_TABLE_SIZE] = {};
  escape_influence_map(BLACK, no_sources, goal, nullptr, out);
  EXPECT_EQ(out[at("C3")], 0);  // in the goal
  // B2: goal at B3 and C2 (2 each, plus 1 each with room beyond) and C3
  // diagonally (2): 8 > 5.
  EXPECT_EQ(out[at("B2")], 0);
  // E5, the corner: five neighbours off the board and no goal count 5.
  EXPECT_EQ(out[at("E5")], 1);
}

TEST(InfluenceExport, RegionsAreRenumberedFromOne)
{
  setup_influence_position({". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."});
  influence_record &q = move_influence;
  for (int pos = 0; pos < POINT_TABLE_SIZE; pos++)
    q.territory_segmentation[pos] = 0;
  const int a = at("A5");
  const int b = at("C3");
  const int c = at("E1");
  q.territory_segmentation[a] = 5;
  q.territory_segmentation[b] = 6;
  q.territory_segmentation[c] = 7;
  q.region_size[5] = 4;
  q.region_size[6] = 9;
  q.region_size[7] = 1;
  q.region_type[5] = REGION_TERRITORY;
  q.region_type[6] = REGION_TERRITORY + 1;
  q.region_type[7] = REGION_TERRITORY;
  q.region_value[6] = 2.5f;

  static int out[INFLUENCE_EXPORT_SIZE];
  export_influence_regions(&q, out);
  EXPECT_EQ(out[0], 3);
  EXPECT_EQ(out[1 + a], 1);
  EXPECT_EQ(out[1 + b], 2);
  EXPECT_EQ(out[1 + c], 3);
  EXPECT_EQ(out[1 + at("B4")], 0);
  EXPECT_EQ(out[402 + 1], 9);
  EXPECT_EQ(out[763 + 0], WHITE);
  EXPECT_EQ(out[763 + 1], BLACK);
  float value;
  std::memcpy(&value, &out[1124 + 1], sizeof value);
  EXPECT_EQ(value, 2.5f);

  // Without regions the count is not positive.
  for (int pos = 0; pos < POINT_TABLE_SIZE; pos++)
    q.territory_segmentation[pos] = 0;
  export_influence_regions(&q, out);
  EXPECT_LE(out[0], 0);
}

}  // namespace
