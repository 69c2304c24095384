// Liberty filling on analysed diagrams: dame points between live groups,
// illegal and unsafe fills, and the traces.
#include "engine/genmove/filllib.h"

#include <gtest/gtest.h>

#include "engine/reading/reading_results.h"
#include "tests/genmove/fallback_fixture.h"
#include "tests/support/position_guard.h"

namespace {

// Two live walls with a column of dame between them.
const std::vector<const char *> dame_column = {
    ". O . X .",  // 5
    ". O . X .",  // 4
    ". O . X .",  // 3
    ". O . X .",  // 2
    ". O . X .",  // 1
};

struct fill_case {
  const char *name;
  const std::vector<const char *> *rows;
  int color;
  int found;
  const char *move;  // when found
};

TEST(FillLiberty, FindsTheFirstDamePointOrNothing) {
  const fill_case cases[] = {
      {"dame column, White", &dame_column, WHITE, 1, "C5"},
      {"dame column, Black", &dame_column, BLACK, 1, "C5"},
      {"walls touch", &finished_5x5, WHITE, 0, nullptr},
      {"walls touch", &finished_5x5, BLACK, 0, nullptr},
      {"empty board", &empty_5x5, BLACK, 0, nullptr},
  };
  for (const fill_case &c : cases) {
    analyse_position(*c.rows);
    position_guard guard;
    int move = NO_MOVE;
    const int found = fill_liberty(&move, c.color);
    EXPECT_EQ(found, c.found) << c.name << ": " << dragon_summary();
    if (c.found) {
      EXPECT_EQ(point_name(move), c.move) << c.name;
    }
    EXPECT_TRUE(guard.unchanged()) << c.name;
  }
}

TEST(FillLiberty, TracesTheSearch) {
  analyse_position(dame_column);
  int move = NO_MOVE;
  const std::string safe = trace_with(0x4000, [&] { fill_liberty(&move, WHITE); });
  EXPECT_EQ(safe,
            "Filllib: Considering move at C5.\n"
            "Filllib: Tactically safe.\n"
            "Filllib: Safety confirmed.\n");

  analyse_position(empty_5x5);
  EXPECT_EQ(trace_with(0x4000, [&] { fill_liberty(&move, BLACK); }),
            "Filllib: No move found.\n");
  // Without the debug bit the filler is silent.
  EXPECT_EQ(trace_with(0, [&] { fill_liberty(&move, BLACK); }), "");
}

TEST(FillLiberty, ClaimMarks) {
  analyse_position(dame_column);
  int move = NO_MOVE;
  fill_liberty(&move, WHITE);
  // Live stones claim their surroundings: the edge column for its own wall,
  // the dame column for both.
  EXPECT_EQ(neighbor_color_marks[at("A3")], WHITE);
  EXPECT_EQ(neighbor_color_marks[at("E3")], BLACK);
  EXPECT_EQ(neighbor_color_marks[at("C3")], WHITE | BLACK);
}

}  // namespace

namespace {

TEST(HasNondeadNeighbor, LooksAtTheFourNeighbours) {
  analyse_position(finished_5x5);
  struct neighbour_case {
    const char *point;
    int color;
    int expected;
  };
  const neighbour_case cases[] = {
      {"A3", WHITE, 1}, {"A3", BLACK, 0}, {"D3", BLACK, 1}, {"D3", WHITE, 0},
      {"E3", BLACK, 0},  // C3 is two points away
  };
  for (const neighbour_case &c : cases)
    EXPECT_EQ(has_nondead_neighbor(at(c.point), c.color), c.expected) << c.point;
}

}  // namespace

namespace {

TEST(ConfirmFillSafety, NeedsAFriendlyStoneNearby) {
  analyse_position(dame_column);
  struct safety_case {
    const char *move;
    int color;
    int confirmed;
  };
  const safety_case cases[] = {
      // The fill joins the live wall beside it.
      {"C3", WHITE, 1},
      {"C3", BLACK, 1},
      // Inside the other side's area no white stone is next to E3, diagonal
      // to it or two lines away, and D3's wall survives the move.
      {"E3", WHITE, 0},
  };
  for (const safety_case &c : cases) {
    position_guard guard;
    int defense = -1;
    EXPECT_EQ(confirm_fill_safety(at(c.move), c.color, &defense), c.confirmed) << c.move;
    EXPECT_EQ(defense, NO_MOVE) << c.move;
    EXPECT_TRUE(guard.unchanged()) << c.move;
  }
}

TEST(ConfirmFillSafetyDeathTest, OnlyAtTheGamePosition) {
  analyse_position(dame_column);
  int defense = 0;
  ASSERT_TRUE(trymove(at("C1"), BLACK, "test", NO_MOVE));
  EXPECT_DEATH(confirm_fill_safety(at("C3"), WHITE, &defense), "stackp == 0");
  pop_move();
  EXPECT_DEATH(confirm_fill_safety(at("C3"), WHITE, nullptr), "defense_point != ");
}

}  // namespace

namespace {

TEST(FillLiberty, UnsafeFillIsPreparedByABackfillingMove) {
  analyse_position(hanging_stone);
  ASSERT_EQ(dragon[at("D7")].status, ALIVE) << dragon_summary();
  ASSERT_EQ(worm[at("D7")].attack_codes[0], 0);
  position_guard guard;
  int backfill = NO_MOVE;
  // Connecting at C7 first makes E7 safe.
  EXPECT_EQ(find_backfilling_move(at("E7"), WHITE, &backfill), 1);
  EXPECT_EQ(point_name(backfill), "C7");
  EXPECT_TRUE(guard.unchanged());

  int move = NO_MOVE;
  int found = 0;
  const std::string trace = trace_with(0x4000, [&] { found = fill_liberty(&move, WHITE); });
  EXPECT_EQ(found, 1);
  EXPECT_EQ(point_name(move), "C7");
  EXPECT_EQ(trace,
            "Filllib: Considering move at E7.\n"
            "Filllib: Legal but not safe, looking for backfilling move.\n"
            "Filllib: Backfilling move at C7.\n");
  EXPECT_TRUE(guard.unchanged());
}

}  // namespace
