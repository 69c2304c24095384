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
