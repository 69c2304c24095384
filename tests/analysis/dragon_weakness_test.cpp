#include <gtest/gtest.h>

#include <cstring>

#include "engine/analysis/dragon.h"
#include "engine/analysis/influence.h"
#include "engine/analysis/optics.h"
#include "engine/analysis/worm.h"
#include "patterns/connections.h"
#include "tests/support/board_diagram.h"
#include "tests/support/dragon2_loan.h"

namespace {

eye_value genus_of(int a, int b, int c, int d) {
  eye_value v;
  assign_eye_value(&v, a, b, c, d);
  return v;
}

struct weakness_case {
  const char *what;
  int safety;
  eye_value genus;
  int has_lunch;
  float moyo;
  float escape;
  float expected;
};

// Partial weaknesses: moyo 0/3/15 -> 1.0/0.65/0.0, escape 0/5/7 -> 1.0/0.6/0.48,
// eyes 0/0.5/1.0/1.5 -> 1.0/0.95/0.8/0.5; the result mixes the two smallest.
const weakness_case weakness_cases[] = {
    {"invincible whatever else", INVINCIBLE, genus_of(0, 0, 0, 0), 0, 0.0f, 0.0f, 0.0f},
    {"inessential", INESSENTIAL, genus_of(0, 0, 0, 0), 0, 0.0f, 0.0f, 0.0f},
    {"tactically dead despite eyes and moyo", TACTICALLY_DEAD, genus_of(2, 2, 2, 2), 1, 40.0f,
     30.0f, 1.0f},
    {"dead", DEAD, genus_of(2, 2, 2, 2), 0, 40.0f, 30.0f, 1.0f},
    {"critical", CRITICAL, genus_of(1, 1, 2, 2), 0, 40.0f, 30.0f, 1.0f},
    {"all inputs at the bottom", -1, genus_of(0, 0, 0, 0), 0, 0.0f, 0.0f, 1.0f},
    {"unknown safety is no shortcut", UNKNOWN, genus_of(0, 0, 0, 0), 0, 0.0f, 0.0f, 1.0f},
    {"moyo 15 gives nothing to fear", -1, genus_of(0, 0, 0, 0), 0, 15.0f, 0.0f, 0.0f},
    {"moyo beyond the table", -1, genus_of(0, 0, 0, 0), 0, 50.0f, 0.0f, 0.0f},
    // 0.7 * 0.6 + 0.3 * 0.65 = 0.615 below 1.3 * 0.6.
    {"escape best, moyo second", -1, genus_of(0, 1, 1, 1), 0, 3.0f, 5.0f, 0.615f},
    // A lunch adds half an eye: eyes 0.5 -> 0.95; 0.7 * 0.6 + 0.3 * 0.95.
    {"lunch counts half an eye", -1, genus_of(0, 0, 0, 0), 1, 0.0f, 5.0f, 0.705f},
    // One asset alone: 1.3 * 0.3 = 0.39 below 0.7 * 0.3 + 0.3 * 1.0.
    {"a lone good asset caps at 1.3 times it", -1, genus_of(0, 0, 0, 0), 0, 6.0f, 0.0f, 0.39f},
};

TEST(DragonWeaknessEstimate, Cases) {
  for (const weakness_case &c : weakness_cases)
    EXPECT_NEAR(dragon_weakness_estimate(c.safety, &c.genus, c.has_lunch, c.moyo, c.escape),
                c.expected, 1e-5)
        << c.what;
}

// One Black dragon at C3 on an empty 5x5 board, records filled by hand.
class WeaknessRefresh : public testing::Test {
 protected:
  void SetUp() override {
    init_board_core_for_tests();
    setup_diagram({". . . . .", ". . . . .", ". . X . .", ". . . . .", ". . . . ."});
    for (int pos = 0; pos < POINT_TABLE_SIZE; pos++) {
      dragon[pos] = dragon_record{EMPTY, -1, pos, 0, 0.0f, UNKNOWN, UNKNOWN};
      near_black_worm_count[pos] = near_white_worm_count[pos] = 0;
    }
    stone = at("C3");
    dragon[stone] = dragon_record{BLACK, 0, stone, 1, 1.0f, UNKNOWN, UNKNOWN};
    record = dragon2_record{};
    record.origin = stone;
    record.safety = -1;
    record.owl_attack_certain = record.owl_defense_certain = 1;
    record.owl_threat_status = UNCHECKED;
    // Eyes 1.5 -> 0.5, escape 7 -> 0.48, no moyo -> 1.0: weakness 0.486.
    record.genus = genus_of(0, 1, 2, 2);
    record.escape_route = 7;
    dragon2 = &record;
    number_of_dragons = 1;
    // Records without any territory: no dragon has moyo.
    std::memset(&initial_black_influence, 0, sizeof initial_black_influence);
    std::memset(&initial_white_influence, 0, sizeof initial_white_influence);
  }
  dragon2_loan loan_;
  int stone = 0;
  dragon2_record record;
};

TEST_F(WeaknessRefresh, UncertainReadingAndThreatsRaiseTheWeakness) {
  struct {
    int attack_certain, defense_certain, threat;
    float expected;
  } cases[] = {
      {1, 1, UNCHECKED, 0.486f},
      // + min(0.25 * 0.514, 0.25 * 0.486)
      {0, 1, UNCHECKED, 0.6075f},
      {1, 0, UNCHECKED, 0.6075f},
      // + min(0.25 * 0.3925, 0.25 * 0.6075)
      {0, 0, UNCHECKED, 0.705625f},
      // + 0.15 * 0.514
      {1, 1, CAN_THREATEN_ATTACK, 0.5631f},
  };
  for (const auto &c : cases) {
    record.owl_attack_certain = c.attack_certain;
    record.owl_defense_certain = c.defense_certain;
    record.owl_threat_status = c.threat;
    refresh_dragon_weaknesses();
    EXPECT_NEAR(record.weakness, c.expected, 1e-5)
        << c.attack_certain << c.defense_certain << c.threat;
    EXPECT_EQ(record.moyo_size, 0);
    EXPECT_EQ(record.moyo_territorial_value, 0.0f);
  }
}

TEST_F(WeaknessRefresh, WeakAboveTheThreshold) {
  EXPECT_EQ(dragon_is_weak(at("A1")), 1) << "an empty point has no dragon";
  record.weakness = 0.4f;
  EXPECT_EQ(dragon_is_weak(stone), 0);
  record.weakness = 0.41f;
  EXPECT_EQ(dragon_is_weak(stone), 1);
  dragon[stone].id = -1;
  EXPECT_EQ(dragon_is_weak(stone), 1) << "not numbered yet";
}

// The escape walk on a map of ones: the result counts the points it reaches in
// exactly four steps (the first step may be diagonal).
class EscapeWalk : public testing::Test {
 protected:
  void SetUp() override {
    init_board_core_for_tests();
    std::vector<const char *> rows(19, ". . . . . . . . . . . . . . . . . . .");
    setup_diagram(rows);
    std::memset(cut_point_flags, 0, sizeof cut_point_flags);
    for (signed char &v : values)
      v = 1;
  }
  int walk_from(const char *point) {
    setup_add_stone(at(point), WHITE);
    char goal[POINT_TABLE_SIZE] = {};
    goal[at(point)] = 1;
    return dragon_escape_route_value(goal, WHITE, values);
  }
  signed char values[POINT_TABLE_SIZE];
};

TEST_F(EscapeWalk, OpenBoardReachesTwentyPoints) {
  // Four on the lines through the stone, four in each quadrant.
  EXPECT_EQ(walk_from("K10"), 20);
  char goal[POINT_TABLE_SIZE] = {};
  goal[at("K10")] = 1;
  EXPECT_EQ(dragon_escape_route_value(goal, WHITE, values), 20) << "marks are cleared";
}

TEST_F(EscapeWalk, TheEdgeBlocksTheWalk) {
  // On the second line nothing enters the first: three on the lines, eight off them.
  EXPECT_EQ(walk_from("B10"), 11);
}

TEST_F(EscapeWalk, CutPointStopsTheWalkThere) {
  // O10 is four steps east of K10 on the line; marked by a White cut pattern
  // (Black can cut there), it is passed over and adds nothing.
  cut_point_flags[at("O10")] |= WHITE;
  EXPECT_EQ(walk_from("K10"), 19);
  std::memset(cut_point_flags, 0, sizeof cut_point_flags);
  cut_point_flags[at("K10")] |= WHITE;
  char goal[POINT_TABLE_SIZE] = {};
  goal[at("K10")] = 1;
  EXPECT_EQ(dragon_escape_route_value(goal, WHITE, values), 0)
      << "a cut at the dragon itself stops everything";
}

}  // namespace
