// The dragon build: crude statuses, the pre-owl stop, neighbour lists,
// false-eye territory and the phase rule for joins.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/analysis/dragon.h"
#include "engine/analysis/optics.h"
#include "engine/analysis/worm.h"
#include "tests/analysis/dragon_fixture.h"
#include "tests/support/dragon2_loan.h"

namespace {

eye_value genus_of(int a, int b, int c, int d) {
  eye_value v;
  assign_eye_value(&v, a, b, c, d);
  return v;
}

// Black C3 is the dragon under judgement; White D3 is a candidate lunch.
class CrudeStatus : public testing::Test {
 protected:
  void SetUp() override {
    init_board_core_for_tests();
    setup_diagram({". . . . .", ". . . . .", ". . X O .", ". . . . .", ". . . . ."});
    stone = at("C3");
    lunch = at("D3");
    for (int pos = 0; pos < POINT_TABLE_SIZE; pos++) {
      worm[pos] = worm_record{};
      worm[pos].origin = pos;
      dragon[pos] = dragon_record{EMPTY, -1, pos, 0, 0.0f, UNKNOWN, UNKNOWN};
    }
    worm[stone].color = BLACK;
    worm[stone].size = 1;
    worm[lunch].color = WHITE;
    worm[lunch].size = 1;
    dragon[stone] = dragon_record{BLACK, 0, stone, 1, 1.0f, UNKNOWN, UNKNOWN};
    record = dragon2_record{};
    record.origin = stone;
    record.moyo_size = 20;
    dragon2 = &record;
    number_of_dragons = 1;
    dragon2_initialized = 1;
  }
  dragon2_loan loan_;
  int stone = 0, lunch = 0;
  dragon2_record record;
};

TEST_F(CrudeStatus, Rules) {
  struct {
    const char *what;
    eye_value genus;
    bool capturable, defendable;      // the dragon's own string
    bool has_lunch, lunch_defendable;  // the lunch's string
    int lunch_cutstone;
    int escape, moyo_size;
    float moyo_value;
    int expected;
  } cases[] = {
      {"more than three eyes", genus_of(2, 2, 2, 2), true, false, false, false, 0, 0, 0, 0.0f,
       ALIVE},
      {"one string, captured, few eyes", genus_of(0, 1, 1, 1), true, false, false, false, 0, 10,
       20, 20.0f, DEAD},
      {"captured but defendable is no shortcut", genus_of(0, 1, 1, 1), true, true, false, false,
       0, 10, 20, 20.0f, ALIVE},
      {"lunch to save, two eyes, little room", genus_of(0, 1, 1, 1), false, false, true, true, 0,
       4, 20, 0.0f, CRITICAL},
      {"lunch and three eyes", genus_of(1, 1, 2, 2), false, false, true, false, 0, 0, 0, 0.0f,
       ALIVE},
      {"no room, no eyes, no moyo", genus_of(0, 0, 0, 0), false, false, false, false, 0, 0, 4,
       0.0f, DEAD},
      {"three eyes, little room", genus_of(1, 1, 2, 2), false, false, false, false, 0, 4, 20,
       0.0f, CRITICAL},
      {"a cutting lunch spares the dead verdict", genus_of(0, 0, 0, 0), false, false, true,
       false, 2, 0, 4, 0.0f, UNKNOWN},
      {"moyo value 10", genus_of(0, 0, 0, 0), false, false, false, false, 0, 5, 20, 10.0f,
       ALIVE},
      {"moyo value 9.99", genus_of(0, 0, 0, 0), false, false, false, false, 0, 5, 20, 9.99f,
       UNKNOWN},
  };
  for (const auto &c : cases) {
    record.genus = c.genus;
    worm[stone].attack_codes[0] = c.capturable ? 5 : 0;
    worm[stone].defense_codes[0] = c.defendable ? 5 : 0;
    record.lunch = c.has_lunch ? lunch : 0;
    worm[lunch].defense_codes[0] = c.lunch_defendable ? 5 : 0;
    worm[lunch].cutstone = c.lunch_cutstone;
    record.escape_route = c.escape;
    record.moyo_size = c.moyo_size;
    record.moyo_territorial_value = c.moyo_value;
    EXPECT_EQ(crude_dragon_status(stone), c.expected) << c.what;
  }
}

TEST_F(CrudeStatus, NeighbourListKeepsTheFirstTen) {
  std::vector<dragon2_record> many(12);
  for (int k = 0; k < 12; k++)
    many[k].origin = stone;
  dragon2 = many.data();
  number_of_dragons = 12;
  for (int k = 1; k < 12; k++)
    add_dragon_neighbor(0, k);
  add_dragon_neighbor(0, 3);
  ASSERT_EQ(many[0].neighbor_count, MAX_DRAGON_NEIGHBORS);
  for (int k = 0; k < MAX_DRAGON_NEIGHBORS; k++)
    EXPECT_EQ(many[0].neighbors[k], k + 1);
  EXPECT_EQ(many[0].hostile_neighbors, 0) << "all of one colour";
  EXPECT_DEATH(add_dragon_neighbor(0, 12), "a >= 0 && a < number_of_dragons");
  dragon2 = &record;
}

TEST(DragonBuild, StopBeforeOwlLeavesTheOwlFieldsAlone) {
  build_position({". . . . . . .",  //
                  ". . . . . . .",  //
                  ". . O . . . .",  //
                  ". . . O . . .",  //
                  ". . . . . X .",  //
                  ". . . . . . .",  //
                  ". . . . . . ."});
  EXPECT_EQ(dragon2_initialized, 1);
  ASSERT_EQ(number_of_dragons, 2) << "the diagonal is one dragon";
  EXPECT_EQ(dragon[at("D4")].origin, at("C5"));
  EXPECT_EQ(dragon[at("D4")].id, dragon[at("C5")].id);
  for (int d = 0; d < number_of_dragons; d++) {
    const dragon2_record &r = dragon2[d];
    EXPECT_EQ(dragon[r.origin].status, UNKNOWN);
    EXPECT_EQ(r.safety, -1);
    EXPECT_EQ(r.owl_status, UNCHECKED);
    EXPECT_EQ(r.owl_threat_status, UNCHECKED);
    EXPECT_EQ(r.owl_attack_certain, 1);
    EXPECT_EQ(r.owl_defense_certain, 1);
    EXPECT_FLOAT_EQ(r.weakness_pre_owl, r.weakness);
    EXPECT_EQ(r.hostile_neighbors, 1);
  }
  EXPECT_EQ(dragon[at("A1")].id, -1) << "empty points have no dragon";
  EXPECT_TRUE(dragon_neighbors_test(at("C5"), at("F3")));
}

TEST(DragonBuild, EmptyBoardStillHasARecordArray) {
  build_position({". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."});
  EXPECT_EQ(number_of_dragons, 0);
  EXPECT_NE(dragon2, nullptr);
  EXPECT_EQ(dragon2_initialized, 1);
}

TEST(DragonBuild, JoiningAfterNumberingIsFatal) {
  build_position({". . . . .", ". O . . .", ". . . . .", ". . . O .", ". . . . ."});
  EXPECT_DEATH(merge_dragons(at("B4"), at("D2")), "dragon2_initialized == 0");
}

TEST(DragonBuild, LiveCountsOfEachColour) {
  // A White diagonal alone on the board is not dead; Black has no stone.
  build_position({". . . . . . .",  //
                  ". . . . . . .",  //
                  ". . O . . . .",  //
                  ". . . O . . .",  //
                  ". . . . . . .",  //
                  ". . . . . . .",  //
                  ". . . . . . ."});
  EXPECT_EQ(live_white_dragons, 1);
  EXPECT_EQ(any_live_dragon(WHITE), 1);
  EXPECT_EQ(live_black_dragons, 0);
  EXPECT_EQ(any_live_dragon(BLACK), 0);
}

// White lives on the bottom edge in two groups, each with two real eyes (A1
// and B2 on the left, F2 and H2 on the right). E1 lies between them: all its
// neighbours are White, but Black D2, joined to the wall, takes one of its
// two diagonals, so it is a false eye. Black cannot play there (suicide) and
// each White string next to it sees two eyes elsewhere: it still counts as
// White's territory. The real eyes are no false eyes and get no mark.
TEST(DragonBuild, FalseEyeBetweenLivingGroupsCountsAsTerritory) {
  build_position({". . . . . . . . .",  //
                  ". . . . . . . . .",  //
                  ". . . . . . . . .",  //
                  ". . . . . . . . .",  //
                  ". . . . . . . . .",  //
                  "X X X X X X X X X",  //
                  "O O O X O O O O O",  //
                  "O . O X O . O . O",  //
                  ". O O O . O O O O"});
  ASSERT_NE(heye[at("E1")].type, 0) << "E1 is a false eye";
  EXPECT_EQ(false_eye_territory_marks[at("E1")], 1);
  for (const char *real_eye : {"A1", "B2", "F2", "H2"}) {
    SCOPED_TRACE(real_eye);
    EXPECT_EQ(heye[at(real_eye)].type, 0);
    EXPECT_EQ(false_eye_territory_marks[at(real_eye)], 0);
  }
}

}  // namespace
