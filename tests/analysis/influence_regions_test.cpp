// Owner queries, segmentation and the territory change of a move on records
// whose influence is set by hand.
#include <gtest/gtest.h>

#include "engine/analysis/influence.h"
#include "tests/analysis/influence_fixture.h"

namespace {

// Each test starts with one Black stone on C3 and works directly on the global move_influence
// through q. Setting up the position also resets the worm records and cut point flags, so changes
// to those do not carry over from one test to the next.
class OwnerQueries : public testing::Test {
 protected:
  void SetUp() override
  {
    setup_influence_position({". . . . .", ". . . . .", ". . X . .", ". . . . .", ". . . . ."});
    clear_record(&q);
  }
  // Clears only these four arrays. Fields such as region_count and captured_balance keep what an
  // earlier test left, so a test that depends on them must set them itself.
  static void clear_record(influence_record *r)
  {
    for (int pos = 0; pos < POINT_TABLE_SIZE; pos++) {
      r->white_influence[pos] = 0.0f;
      r->black_influence[pos] = 0.0f;
      r->territory_value[pos] = 0.0f;
      r->safe_stone_marks[pos] = 0;
    }
  }
  influence_record &q = move_influence;
};

TEST_F(OwnerQueries, InfluencePairsGiveTerritoryMoyoOrArea)
{
  struct owner_case {
    float white, black, value;
    int territory, moyo, area;
  };
  // Positive values lean to White and negative ones to Black. In the row with 130 and 41 the area
  // ratio holds, as 130 > 3 x 41 = 123, so the limit of 40 alone refuses it; the moyo ratio would
  // already need more than 7 x 41 = 287.
  const owner_case cases[] = {
      {0.0f, 0.0f, 0.0f, EMPTY, EMPTY, EMPTY},
      {8.0f, 1.0f, 0.5f, EMPTY, WHITE, WHITE},    // 8 > 7 x 1, 8 > 5, 1 < 10
      {1.0f, 8.0f, -0.5f, EMPTY, BLACK, BLACK},
      {3.5f, 1.0f, 0.2f, EMPTY, EMPTY, WHITE},    // area only: 3.5 > 3, > 1, 1 < 40
      {130.0f, 41.0f, 0.3f, EMPTY, EMPTY, EMPTY},  // the area test needs B < 40
      {20.0f, 0.0f, 0.95f, EMPTY, WHITE, WHITE},  // 0.95 is not above the threshold
      {20.0f, 0.0f, 0.96f, WHITE, WHITE, WHITE},
      {0.0f, 20.0f, -0.96f, BLACK, BLACK, BLACK},
      {20.0f, 0.5f, 1.0f, EMPTY, WHITE, WHITE},   // territory needs no opposing influence
  };
  const int pos = at("B4");
  for (const owner_case &c : cases) {
    q.white_influence[pos] = c.white;
    q.black_influence[pos] = c.black;
    q.territory_value[pos] = c.value;
    EXPECT_EQ(territory_owner(&q, pos), c.territory) << c.white << "/" << c.black;
    EXPECT_EQ(moyo_owner(&q, pos), c.moyo) << c.white << "/" << c.black;
    EXPECT_EQ(area_owner(&q, pos), c.area) << c.white << "/" << c.black;
    // The strict query is expected to agree with the territory column in each row, not with the
    // moyo one.
    EXPECT_EQ(moyo_owner_strict(&q, pos), c.territory) << c.white << "/" << c.black;
  }
}

TEST_F(OwnerQueries, CheckedOwnerRefusesUnsettledStringsAndCutPoints)
{
  const int stone = at("C3");
  q.black_influence[stone] = 50.0f;
  EXPECT_EQ(region_owner_checked(&q, stone), BLACK);
  // An attack code alone leaves Black as owner; it takes an attack and a defence together to make
  // the string unsettled.
  worm[stone].attack_codes[0] = WIN;
  EXPECT_EQ(region_owner_checked(&q, stone), BLACK);  // lost, not unsettled
  worm[stone].defense_codes[0] = WIN;
  EXPECT_EQ(region_owner_checked(&q, stone), EMPTY);
  worm[stone].attack_codes[0] = 0;
  worm[stone].defense_codes[0] = 0;

  // A point where White can cut Black is nobody's.
  const int point = at("B2");
  q.black_influence[point] = 50.0f;
  EXPECT_EQ(region_owner_checked(&q, point), BLACK);
  cut_point_flags[point] = WHITE;  // marked for White: Black cuts there
  EXPECT_EQ(region_owner_checked(&q, point), BLACK);
  // The flag is compared with the colour that would own the point: the same Black influence counts
  // under a White flag and is refused under a Black one.
  cut_point_flags[point] = BLACK;
  EXPECT_EQ(region_owner_checked(&q, point), EMPTY);
  // The checked thresholds are 10, 10 and 10.
  cut_point_flags[point] = 0;
  // Influence must exceed the minimum, so exactly 10 is not enough even with no White influence.
  q.black_influence[point] = 10.0f;
  EXPECT_EQ(region_owner_checked(&q, point), EMPTY);
  q.black_influence[point] = 11.0f;
  q.white_influence[point] = 1.0f;
  EXPECT_EQ(region_owner_checked(&q, point), BLACK);
  // The ratio now needs more than 10 x 1.2 = 12, which 11 misses; with White at 1.0 it needed only
  // more than 10.
  q.white_influence[point] = 1.2f;
  EXPECT_EQ(region_owner_checked(&q, point), EMPTY);
}

// Marks of a classifier for segment_by_owner.
int test_owner_marks[POINT_TABLE_SIZE];
// Ignores the record, so the marks alone decide the shape of the regions.
int test_owner(const influence_record *, int pos) { return test_owner_marks[pos]; }

TEST_F(OwnerQueries, SegmentsCountDeadStonesButNotTheOwnersSources)
{
  // Replaces the fixture's position: B2 is now a Black stone, C2 a White stone inside Black's
  // region and D2 an empty point.
  setup_influence_position({". . . . .", ". . . . .", ". . . . .", ". X O . .", ". . . . ."});
  clear_record(&q);
  q.safe_stone_marks[at("B2")] = 1;
  q.is_territorial = 1;
  q.territory_value[at("C2")] = -2.0f;
  q.territory_value[at("D2")] = -0.5f;
  for (int pos = 0; pos < POINT_TABLE_SIZE; pos++)
    test_owner_marks[pos] = 0;
  test_owner_marks[at("B2")] = BLACK;
  test_owner_marks[at("C2")] = BLACK;
  test_owner_marks[at("D2")] = BLACK;
  test_owner_marks[at("A5")] = WHITE;
  // Starts from three existing regions to show that numbering continues: A5 gets 4 and the Black
  // region 5.
  q.region_count = 3;
  int map[POINT_TABLE_SIZE] = {};
  segment_by_owner(&q, test_owner, REGION_MOYO, map);
  EXPECT_EQ(q.region_count, 5);
  EXPECT_EQ(map[at("A5")], 4);
  EXPECT_EQ(q.region_type[4], REGION_MOYO);
  const int id = map[at("B2")];
  EXPECT_EQ(id, 5);
  EXPECT_EQ(map[at("C2")], id);
  EXPECT_EQ(map[at("D2")], id);
  // B2 belongs to the region but, as one of Black's own sources, is not counted; the dead stone on
  // C2 and the empty D2 make 2.
  EXPECT_EQ(q.region_size[id], 2);
  // A Black region has the given type plus one, a White region the type itself.
  EXPECT_EQ(q.region_type[id], REGION_MOYO + 1);
  // The value is positive for the owner although Black's territory values are negative: 2.0 + 0.5.
  EXPECT_FLOAT_EQ(q.region_value[id], 2.5f);
}

TEST_F(OwnerQueries, TerritoryDeltaIsTakenFromTheMoversSide)
{
  influence_record &before = move_influence;
  influence_record &after = followup_influence;
  clear_record(&before);
  clear_record(&after);
  const int pos = at("D4");
  before.territory_value[pos] = 0.5f;
  after.territory_value[pos] = -0.5f;
  // clear_record leaves the balances alone, so they are set here to keep captures out of the first
  // comparison.
  before.captured_balance = 0;
  after.captured_balance = 0;
  // D4 goes from 0.5 to -0.5, a change of -1 as White counts it, hence +1 for Black.
  EXPECT_FLOAT_EQ(influence_territory_delta(&before, &after, BLACK, at("A1")), 1.0f);
  EXPECT_FLOAT_EQ(influence_territory_delta(&before, &after, WHITE, at("A1")), -1.0f);
  // Two more white stones captured: black_captured - white_captured falls.
  after.captured_balance = -2;
  // The balance adds its own change of -2 to the -1 from D4, which makes -3 for White and +3 for
  // Black.
  EXPECT_FLOAT_EQ(influence_territory_delta(&before, &after, BLACK, at("A1")), 3.0f);
  EXPECT_FLOAT_EQ(influence_territory_delta(&before, &after, WHITE, at("A1")), -3.0f);
}

TEST_F(OwnerQueries, DeltaCacheAnswersOnlyUnderItsKey)
{
  influence_record &record = initial_black_influence;
  // The record is not computed here; a fresh id is what ties the cached entry to it.
  record.record_id = ++influence_record_counter;
  const int move = at("C4");
  float delta = 0.0f;
  float followup = 0.0f;
  store_territory_delta_cache(move, BLACK, 4.5f, 1.5f, &record, 77);
  ASSERT_EQ(fetch_territory_delta_cache(move, BLACK, &delta, &followup, &record, 77), 1);
  EXPECT_EQ(delta, 4.5f);
  EXPECT_EQ(followup, 1.5f);
  // The next three lookups each change one part of the key, the last number, the move or the
  // colour, and each must miss.
  EXPECT_EQ(fetch_territory_delta_cache(move, BLACK, &delta, &followup, &record, 78), 0);
  EXPECT_EQ(fetch_territory_delta_cache(at("C5"), BLACK, &delta, &followup, &record, 77), 0);
  EXPECT_EQ(fetch_territory_delta_cache(move, WHITE, &delta, &followup, &record, 77), 0);
  // A new id stands for a recomputed record, so the entry stored under the old id may no longer
  // answer.
  record.record_id = ++influence_record_counter;
  EXPECT_EQ(fetch_territory_delta_cache(move, BLACK, &delta, &followup, &record, 77), 0);

  store_territory_delta_cache(move, BLACK, 2.0f, 0.0f, &record, 5);
  ASSERT_EQ(fetch_territory_delta_cache(move, BLACK, &delta, &followup, &record, 5), 1);
  // A changed position must also invalidate the entry, even though the record and the other
  // arguments are the same.
  position_counter++;
  EXPECT_EQ(fetch_territory_delta_cache(move, BLACK, &delta, &followup, &record, 5), 0);
  // A store under the new key empties the other slots.
  store_territory_delta_cache(at("A1"), BLACK, 1.0f, 0.0f, &record, 5);
  // The store for A1 made the new position the current key. Had the old C4 entry survived it, this
  // lookup would wrongly return the 2.0 saved for the earlier position.
  EXPECT_EQ(fetch_territory_delta_cache(move, BLACK, &delta, &followup, &record, 5), 0);
}

}  // namespace
