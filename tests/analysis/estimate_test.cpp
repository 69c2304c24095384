#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analysis/dragon.h"
#include "engine/analysis/estimate.h"
#include "engine/analysis/worm.h"
#include "engine/board/game_moves.h"
#include "engine/board/options.h"
#include "engine/board/strings.h"
#include "tests/analysis/dragon_fixture.h"

namespace {

// A status and safety set by hand on the dragon of one stone, standing for
// what owl reading would have decided.
struct status_override {
  int row;
  int col;
  int status;
  int safety;
};

struct estimate_case {
  const char *what;
  std::vector<const char *> rows;
  std::vector<status_override> statuses;
  int area;
  float upper;
  float lower;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const estimate_case &c, std::ostream *out) { *out << c.what; }

// Two walls ending the game on 5x5: White owns column A (5 points), Black
// columns D and E (10 points); with komi 6.5 White leads by 1.5.
const std::vector<const char *> finished_5x5 = {
    ". O X . .",
    ". O X . .",
    ". O X . .",
    ". O X . .",
    ". O X . .",
};

// The same with a black stone at A3 inside White's area.
const std::vector<const char *> invader_5x5 = {
    ". O X . .",
    ". O X . .",
    "X O X . .",
    ". O X . .",
    ". O X . .",
};

// Column C touches both walls: five dame points.
const std::vector<const char *> dame_5x5 = {
    ". O . X .",
    ". O . X .",
    ". O . X .",
    ". O . X .",
    ". O . X .",
};

const std::vector<const char *> lone_stone_5x5 = {
    ". . . . .",
    ". . . . .",
    ". . X . .",
    ". . . . .",
    ". . . . .",
};

const estimate_case estimate_cases[] = {
    {"finished game, statuses left unknown", finished_5x5, {}, 0, 1.5f, 1.5f},
    {"both walls alive", finished_5x5, {{0, 1, ALIVE, ALIVE}, {0, 2, ALIVE, ALIVE}}, 0, 1.5f,
     1.5f},
    // A3 is a point and a prisoner for White: 4 + 2 territory against 10.
    {"dead stone counts twice", invader_5x5,
     {{0, 1, ALIVE, ALIVE}, {0, 2, ALIVE, ALIVE}, {2, 0, DEAD, DEAD}}, 0, 2.5f, 2.5f},
    // Area: White 4 empty + the dead stone + 5 stones = 10 against 15.
    {"dead stone counts once by area", invader_5x5,
     {{0, 1, ALIVE, ALIVE}, {0, 2, ALIVE, ALIVE}, {2, 0, DEAD, DEAD}}, 1, 1.5f, 1.5f},
    {"dame counts for nobody", dame_5x5, {{0, 1, ALIVE, ALIVE}, {0, 3, ALIVE, ALIVE}}, 0, 6.5f,
     6.5f},
    // White's view kills the black wall: 5 + 10 + 10 for White; Black's view
    // keeps it alive.
    {"critical dragon gives two bounds", finished_5x5,
     {{0, 1, ALIVE, ALIVE}, {0, 2, CRITICAL, CRITICAL}}, 0, 31.5f, 1.5f},
    {"inessential critical dragon, one pass", finished_5x5,
     {{0, 1, ALIVE, ALIVE}, {0, 2, CRITICAL, INESSENTIAL}}, 0, 31.5f, 31.5f},
    // Nobody around to kill it: Black owns the other 24 points either way.
    {"isolated critical dragon not dead", lone_stone_5x5, {{2, 2, CRITICAL, CRITICAL}}, 0,
     -17.5f, -17.5f},
};

// Puts back the game words a case changes.
class EstimateWords : public ::testing::Test {
 protected:
  void TearDown() override {
    komi = saved_komi;
    area_scoring = 0;
    debug_flags = 0;
    black_captured = 0;
    white_captured = 0;
  }
  float saved_komi = komi;
};

class TerritoryEstimate : public EstimateWords,
                          public ::testing::WithParamInterface<estimate_case> {};

TEST_P(TerritoryEstimate, BoundsAndMean) {
  const estimate_case &c = GetParam();
  build_position(c.rows);
  for (const status_override &s : c.statuses) {
    int pos = pos_of(s.row, s.col);
    mark_dragon_points(pos, s.status);
    dragon2_record_at(pos)->safety = s.safety;
  }
  komi = 6.5f;
  black_captured = 0;
  white_captured = 0;
  area_scoring = c.area;
  float upper = 0.0f;
  float lower = 0.0f;
  float mean = territory_estimate(&upper, &lower);
  EXPECT_FLOAT_EQ(upper, c.upper);
  EXPECT_FLOAT_EQ(lower, c.lower);
  EXPECT_FLOAT_EQ(mean, (c.upper + c.lower) / 2.0f);
}

INSTANTIATE_TEST_SUITE_P(Positions, TerritoryEstimate, ::testing::ValuesIn(estimate_cases),
                         [](const auto &info) {
                           std::string name = info.param.what;
                           for (char &ch : name)
                             if (!isalnum(static_cast<unsigned char>(ch)))
                               ch = '_';
                           return name;
                         });

TEST_F(EstimateWords, KomiAloneAndNullBounds) {
  build_position({". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
                  ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
                  ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . ."});
  komi = 6.5f;
  float upper = 0.0f;
  float lower = 0.0f;
  EXPECT_FLOAT_EQ(territory_estimate(&upper, &lower), 6.5f);
  EXPECT_FLOAT_EQ(upper, 6.5f);
  EXPECT_FLOAT_EQ(lower, 6.5f);
  EXPECT_FLOAT_EQ(territory_estimate(nullptr, nullptr), 6.5f);
}

// Captures so far count as prisoners under territory counting.
TEST_F(EstimateWords, CapturesCount) {
  build_position(finished_5x5);
  komi = 0.5f;
  black_captured = 3;
  white_captured = 1;
  // 3 + 5 - 10 - 1 + 0.5
  EXPECT_FLOAT_EQ(territory_estimate(nullptr, nullptr), -2.5f);
}

// The row trace prints whole-number tallies, top row first.
TEST_F(EstimateWords, RowTraceInWholeNumbers) {
  build_position(finished_5x5);
  komi = 6.5f;
  debug_flags = 0x10000;
  testing::internal::CaptureStderr();
  territory_estimate(nullptr, nullptr);
  std::string trace = testing::internal::GetCapturedStderr();
  EXPECT_NE(trace.find("in row 5, white territory=1, black=2\n"), std::string::npos) << trace;
  EXPECT_NE(trace.find("in row 1, white territory=1, black=2\n"), std::string::npos) << trace;
  EXPECT_NE(trace.find("komi: 6.50\n"), std::string::npos) << trace;
}

}  // namespace
