/*
 * Checks the lookups that compare two points by dragon, and the reset that builds fresh dragon
 * records from worm data. The lookups run on records written by hand into the global tables, so no
 * analysis has to come first. The reset test goes the other way: it plants leftovers in the
 * tables, calls init_dragons_from_worms() and expects them gone.
 */
#include "engine/analysis/dragon.h"

#include <gtest/gtest.h>

#include "engine/analysis/optics.h"
#include "tests/support/board_diagram.h"
#include "tests/support/dragon2_loan.h"
#include "tests/support/worm_records.h"

namespace {

// Three dragons: Black A5-B5 (id 0), White C5 (id 1) next to it, Black E1 (id 2).
class DragonQueries : public testing::Test {
 protected:
  void SetUp() override {
    setup_diagram({"X X O . .",  //
                   ". . . . .",  //
                   ". . . . .",  //
                   ". . . . .",  //
                   ". . . . X"});
    // Every point starts outside any dragon, with id -1 and itself as origin; ids 0 to 2 given
    // below are the indexes into records.
    for (int pos = 0; pos < POINT_TABLE_SIZE; pos++)
      dragon[pos] = dragon_record{EMPTY, -1, pos, 0, 0.0f, 3, 3};
    dragon[at("A5")] = dragon_record{BLACK, 0, at("A5"), 2, 2.0f, 3, 3};
    dragon[at("B5")] = dragon[at("A5")];
    dragon[at("C5")] = dragon_record{WHITE, 1, at("C5"), 1, 1.0f, 3, 3};
    dragon[at("E1")] = dragon_record{BLACK, 2, at("E1"), 1, 1.0f, 3, 3};
    for (dragon2_record &r : records)
      r = dragon2_record{};
    // The link is listed on one side only; the test looks both ways.
    records[1].neighbors[0] = 0;
    records[1].neighbor_count = 1;
    // dragon2 points into the fixture from here on, so it must not be used once the test object is
    // gone.
    dragon2 = records;
    number_of_dragons = 3;
  }
  dragon2_loan loan_;
  dragon2_record records[3];
};

TEST_F(DragonQueries, SameDragon) {
  EXPECT_EQ(in_same_dragon(at("A5"), at("B5")), 1);
  EXPECT_EQ(in_same_dragon(at("A5"), at("C5")), 0);
  EXPECT_EQ(in_same_dragon(at("A5"), at("E1")), 0);
  // Point 0 is accepted as an argument, unlike the off-board 420 below, and matches nothing but
  // itself here.
  EXPECT_EQ(in_same_dragon(0, 0), 1);
  EXPECT_EQ(in_same_dragon(0, at("A5")), 0);
}

TEST_F(DragonQueries, NeighborsEitherWay) {
  // Dragon 0 lists no neighbors, so this call must find the link in record 1.
  EXPECT_EQ(dragon_neighbors_test(at("A5"), at("C5")), 1);
  EXPECT_EQ(dragon_neighbors_test(at("C5"), at("B5")), 1);
  EXPECT_EQ(dragon_neighbors_test(at("A5"), at("E1")), 0);
}

TEST_F(DragonQueries, OffBoardPointIsFatal) {
  EXPECT_DEATH(in_same_dragon(at("A5"), 420), "ON_BOARD1\\(d2\\)");
}

// Before the dragon build joins anything, every string is its own dragon and
// the half eyes and eye vital points of the last build are gone.
TEST(InitDragonsFromWorms, EveryStringItsOwnDragon) {
  setup_diagram({"XX.O.",  //
                 ".....",  //
                 "..X..",  //
                 ".....",  //
                 "....."});
  fill_safe_worms();
  // Beyond the size of the string, these are leftovers the call has to wipe.
  worm[at("A5")].effective_size = worm[at("B5")].effective_size = 2.5f;
  heye[at("C5")].type = HALF_EYE_TYPE;
  heye[at("C5")].topology_value = 3.0f;
  black_eye_vital_points[at("C5")].attack_points[0] = at("C4");
  number_of_dragons = 7;
  dragon_worm_chain[at("A5")] = at("C3");

  init_dragons_from_worms();

  const dragon_record &a5 = dragon[at("A5")];
  EXPECT_EQ(a5.id, -1);
  EXPECT_EQ(a5.color, BLACK);
  EXPECT_EQ(a5.origin, at("A5"));
  EXPECT_EQ(dragon[at("B5")].origin, at("A5"));
  EXPECT_EQ(a5.size, 2);
  EXPECT_FLOAT_EQ(a5.effective_size, 2.5f);
  EXPECT_EQ(a5.crude_status, UNKNOWN);
  EXPECT_EQ(a5.status, UNKNOWN);
  EXPECT_EQ(dragon[at("D5")].color, WHITE);
  EXPECT_EQ(dragon[at("C3")].origin, at("C3"));
  EXPECT_EQ(dragon[at("C4")].color, EMPTY);
  EXPECT_EQ(dragon[at("C4")].origin, at("C4"));
  EXPECT_EQ(heye[at("C5")].type, 0);
  // The cleared value is 10, so zeroing the table would not be enough.
  EXPECT_FLOAT_EQ(heye[at("C5")].topology_value, 10.0f);
  EXPECT_EQ(black_eye_vital_points[at("C5")].attack_points[0], 0);
  EXPECT_EQ(number_of_dragons, 0);
  EXPECT_EQ(dragon_worm_chain[at("A5")], 0);
}

}  // namespace
