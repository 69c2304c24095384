#include "engine/analysis/dragon.h"

#include <gtest/gtest.h>

#include "tests/support/board_diagram.h"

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
    dragon2 = records;
    number_of_dragons = 3;
  }
  void TearDown() override {
    dragon2 = nullptr;
    number_of_dragons = 0;
  }
  dragon2_record records[3];
};

TEST_F(DragonQueries, SameDragon) {
  EXPECT_EQ(in_same_dragon(at("A5"), at("B5")), 1);
  EXPECT_EQ(in_same_dragon(at("A5"), at("C5")), 0);
  EXPECT_EQ(in_same_dragon(at("A5"), at("E1")), 0);
  EXPECT_EQ(in_same_dragon(0, 0), 1);
  EXPECT_EQ(in_same_dragon(0, at("A5")), 0);
}

TEST_F(DragonQueries, NeighborsEitherWay) {
  EXPECT_EQ(dragon_neighbors_test(at("A5"), at("C5")), 1);
  EXPECT_EQ(dragon_neighbors_test(at("C5"), at("B5")), 1);
  EXPECT_EQ(dragon_neighbors_test(at("A5"), at("E1")), 0);
}

TEST_F(DragonQueries, OffBoardPointIsFatal) {
  EXPECT_DEATH(in_same_dragon(at("A5"), 420), "ON_BOARD1\\(d2\\)");
}

}  // namespace
