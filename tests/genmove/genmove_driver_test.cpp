// The move generation driver: the level file, its answers on finished, empty
// and restricted positions, the score estimate line, the thrashing revision and
// the repeatability of a move generation.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/analysis/dragon.h"
#include "engine/analysis/worm.h"
#include "engine/board/board.h"
#include "engine/board/game_moves.h"
#include "engine/board/options.h"
#include "engine/board/trymove.h"
#include "engine/genmove/examine.h"
#include "engine/genmove/genmove.h"
#include "engine/genmove/interface.h"
#include "engine/genmove/shapes.h"
#include "patterns/patterns.h"
#include "tests/genmove/genmove_fixture.h"
#include "tests/support/board_diagram.h"

namespace {

// Every point settled: Black's wall with eight single eyes on the left, White's
// with four on the right; every other point is a suicide or fills an own eye.
const std::vector<const char *> finished_7x7 = {
    ". X . X O . O",
    "X X X X O O O",
    ". X . X O . O",
    "X X X X O O O",
    ". X . X O . O",
    "X X X X O O O",
    ". X . X O . O",
};

// A settled middle game on 9x9: Black's wall on the fourth column line, White's
// on the fifth, the top still open.
const std::vector<const char *> middle_9x9 = {
    ". . . . . . . . .",
    ". . . . . . . . .",
    ". . X . . O . . .",
    ". . X . O . . . .",
    ". X . X O . O . .",
    ". . X X O . . . .",
    ". . X O O . . . .",
    ". . X O . . . . .",
    ". . . . . . . . .",
};

// The driver reads "level" from the working folder: each test gets its own.
class GenmoveDriver : public ::testing::Test {
 protected:
  void SetUp() override {
    start_engine_for_tests();
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    saved_folder = cwd;
    folder = scratch_path("_work");
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    ASSERT_EQ(chdir(folder.c_str()), 0);
    saved_level = level;
    saved_komi = komi;
    komi = 0.0f;
  }
  void TearDown() override {
    std::remove("level");
    EXPECT_EQ(chdir(saved_folder.c_str()), 0);
    rmdir(folder.c_str());
    level = saved_level;
    komi = saved_komi;
    show_score_estimate = 0;
  }
  static void write_level_file(const char *text) {
    FILE *file = std::fopen("level", "w");
    ASSERT_NE(file, nullptr);
    std::fputs(text, file);
    std::fclose(file);
  }

  std::string saved_folder;
  std::string folder;
  int saved_level = 10;
  float saved_komi = 0.0f;
};

struct level_line_case {
  const char *text;  // the file's contents
  int expected;      // level afterwards (the level before is 7)
  bool announced;    // "level = N" printed
};

TEST_F(GenmoveDriver, LevelFileFirstLineSetsTheLevel) {
  const level_line_case cases[] = {
      {"3\n", 3, true},
      {" 5 \nignored\n", 5, true},
      {"1000\n", 44, true},  // clamped to the highest level the settings know
      {"-1000\n", -30, true},
      {"\n", 7, false},
      {"", 7, false},
      {"3 4\n", 7, false},
      {"level 3\n", 7, false},
      {"3x\n", 7, false},
      {"99999999999999999999\n", 44, true},
      {"-\n", 7, false},
  };
  for (const level_line_case &c : cases) {
    level = 7;
    write_level_file(c.text);
    ::testing::internal::CaptureStderr();
    read_level_file();
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(level, c.expected) << '"' << c.text << '"';
    EXPECT_EQ(printed, c.announced ? "level = " + std::to_string(c.expected) + "\n" : "")
        << '"' << c.text << '"';
  }
  std::remove("level");
  level = 7;
  EXPECT_EQ(read_level_file(), 0);
  EXPECT_EQ(level, 7);
}

TEST_F(GenmoveDriver, LevelFileHoldsForThisAndLaterMoves) {
  setup_diagram(finished_7x7);
  level = 10;
  write_level_file("3\n");
  for (int move = 0; move < 2; move++) {
    ::testing::internal::CaptureStderr();
    genmove(nullptr, nullptr, BLACK);
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find("level = 3\n"), std::string::npos) << printed;
    EXPECT_EQ(level, 3);
  }
  std::remove("level");
  genmove(nullptr, nullptr, WHITE);
  EXPECT_EQ(level, 3);
}

TEST_F(GenmoveDriver, FinishedPositionPassesForBothColours) {
  const std::vector<std::string> before = rows_without_spaces(finished_7x7);
  for (int color : {BLACK, WHITE}) {
    setup_diagram(finished_7x7);
    int i = 5, j = 5;
    EXPECT_EQ(genmove(&i, &j, color), -1) << color;
    EXPECT_EQ(i, -1);
    EXPECT_EQ(j, -1);
    int move = 77;
    EXPECT_EQ(genmove_core(&move, color, 0.0f, nullptr), -1);
    EXPECT_EQ(move, PASS_MOVE);
    EXPECT_EQ(stackp, 0);
    EXPECT_EQ(board_rows(), before);
  }
}

// The finished position with one neutral point left at E7, between Black's E7
// neighbour D7 and White's F7 and E6; filling it gains nothing, so with the
// endgame patterns out of the way only the liberty filler offers it.
const std::vector<const char *> one_dame_7x7 = {
    ". X . X . O .",
    "X X X X O O O",
    ". X . X O . O",
    "X X X X O O O",
    ". X . X O . O",
    "X X X X O O O",
    ". X . X O . O",
};

// Points the endgame matcher at a database without patterns while it lives.
class no_endgame_patterns {
 public:
  no_endgame_patterns() : saved_(endgame_database) { endgame_database = &empty_; }
  ~no_endgame_patterns() { endgame_database = saved_; }
  no_endgame_patterns(const no_endgame_patterns &) = delete;
  no_endgame_patterns &operator=(const no_endgame_patterns &) = delete;

 private:
  pattern table_[1] = {};
  pattern_database empty_{-1, 0, table_, nullptr};
  pattern_database *saved_;
};

TEST_F(GenmoveDriver, OnlyTheLibertyFillerFindsTheNeutralPoint) {
  const no_endgame_patterns off;
  const std::vector<std::string> before = rows_without_spaces(one_dame_7x7);
  for (int color : {BLACK, WHITE}) {
    setup_diagram(one_dame_7x7);
    int i, j;
    EXPECT_EQ(genmove(&i, &j, color), 1) << color;
    EXPECT_EQ(i, 0);
    EXPECT_EQ(j, 4);
    EXPECT_FLOAT_EQ(move_value_map[4], 1.0f);
    EXPECT_EQ(stackp, 0);
    EXPECT_EQ(board_rows(), before);
  }
}

// With the endgame patterns the dame fill offers the same point first, at a
// token value below the liberty filler's.
TEST_F(GenmoveDriver, TheEndgamePatternsFillTheNeutralPointFirst) {
  for (int color : {BLACK, WHITE}) {
    setup_diagram(one_dame_7x7);
    int i, j;
    EXPECT_EQ(genmove(&i, &j, color), 0) << color;
    EXPECT_EQ(i, 0);
    EXPECT_EQ(j, 4);
    EXPECT_GT(move_value_map[4], 0.0f) << color;
    EXPECT_LT(move_value_map[4], 1.0f) << color;
  }
}

TEST_F(GenmoveDriver, EmptyBoardOpensBetweenTheThirdAndFifthLines) {
  setup_diagram({". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
                 ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
                 ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . ."});
  int i, j;
  const int value = genmove(&i, &j, BLACK);
  EXPECT_GT(value, 0);
  EXPECT_GE(i, 2);
  EXPECT_LE(i, 6);
  EXPECT_GE(j, 2);
  EXPECT_LE(j, 6);
  EXPECT_EQ(stones_of(BLACK), "");
}

TEST_F(GenmoveDriver, NoAllowedMoveMeansPass) {
  setup_diagram(middle_9x9);
  int unrestricted_i, unrestricted_j;
  ASSERT_GE(genmove(&unrestricted_i, &unrestricted_j, BLACK), 0);
  ASSERT_GE(unrestricted_i, 0);

  int none[POINT_TABLE_SIZE + 21] = {};
  int i = 3, j = 3;
  EXPECT_EQ(genmove_restricted(&i, &j, BLACK, none), -1);
  EXPECT_EQ(i, -1);
  EXPECT_EQ(j, -1);

  // Allowing only the unrestricted choice gives it back.
  int only[POINT_TABLE_SIZE + 21] = {};
  only[pos_of(unrestricted_i, unrestricted_j)] = 1;
  EXPECT_GE(genmove_restricted(&i, &j, BLACK, only), 0);
  EXPECT_EQ(i, unrestricted_i);
  EXPECT_EQ(j, unrestricted_j);
}

TEST_F(GenmoveDriver, SamePositionLevelAndSeedGiveTheSameMove) {
  setup_diagram(middle_9x9);
  level = 5;
  int first_i, first_j, again_i, again_j;
  const int first = genmove(&first_i, &first_j, WHITE);
  // Something in between that draws random numbers and fills the tables.
  genmove(nullptr, nullptr, BLACK);
  const int again = genmove(&again_i, &again_j, WHITE);
  EXPECT_EQ(first, again);
  EXPECT_EQ(first_i, again_i);
  EXPECT_EQ(first_j, again_j);
}

struct estimate_line_case {
  float first;
  float second;
  const char *line;
};

TEST(ScoreEstimateLine, OneBoundWhenBothAgreeElseSecondThenFirst) {
  const estimate_line_case cases[] = {
      {-3.5f, -3.5f, "\nScore estimate: B 3.500000\n"},
      {2.0f, -1.0f, "\nScore estimate: B 1.000000 to W 2.000000\n"},
      {4.25f, 4.25f, "\nScore estimate: W 4.250000\n"},
      {0.0f, 0.0f, "\nScore estimate: B 0.000000\n"},
  };
  for (const estimate_line_case &c : cases) {
    ::testing::internal::CaptureStderr();
    print_score_estimate(c.first, c.second);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.line) << c.first << " " << c.second;
  }
}

TEST_F(GenmoveDriver, ScoreEstimateLineOnlyWhenAskedFor) {
  // Black leads by four points on the board; the fixture starts without komi.
  setup_diagram(finished_7x7);
  ::testing::internal::CaptureStderr();
  genmove(nullptr, nullptr, BLACK);
  EXPECT_EQ(::testing::internal::GetCapturedStderr().find("Score estimate"), std::string::npos);

  show_score_estimate = 1;
  ::testing::internal::CaptureStderr();
  genmove(nullptr, nullptr, BLACK);
  const std::string printed = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(printed.find("\nScore estimate: B "), std::string::npos) << printed;
}

// A lone black stone dead inside White's corner, marked as the thrashing dragon.
const std::vector<const char *> dead_stone_7x7 = {
    ". . . . . . .",
    ". . . . . . .",
    ". . . . O O O",
    "X X X X O . .",
    ". . . X O . X",
    ". . . X O . .",
    ". . . X O . .",
};

struct thrashing_case {
  float our_score;
  float threshold;
  int revision_off;
  int revised;
};

TEST_F(GenmoveDriver, ThrashingRevisionCountsTheDeadStoneAsUnsettled) {
  const thrashing_case cases[] = {
      {20.0f, 15.0f, 0, 1},
      {15.0f, 15.0f, 0, 1},
      {14.9f, 15.0f, 0, 0},
      {-3.0f, 0.0f, 0, 0},
      {20.0f, 15.0f, 1, 0},
  };
  for (const thrashing_case &c : cases) {
    setup_diagram(dead_stone_7x7);
    reset_analysis_state();
    examine_position(99);
    const int stone = pos_of(4, 6);
    ASSERT_EQ(dragon[stone].status, DEAD);
    thrashing_dragon = dragon[stone].origin;
    for (char &mark : thrashing_stone_marks)
      mark = 0;
    thrashing_stone_marks[stone] = 1;
    thrashing_revision_off = c.revision_off;
    EXPECT_EQ(revise_thrashing_dragon_status(WHITE, c.our_score, c.threshold), c.revised)
        << c.our_score;
    thrashing_revision_off = 0;
    EXPECT_EQ(dragon[stone].status, c.revised ? UNKNOWN : DEAD) << c.our_score;
    if (c.revised) {
      EXPECT_EQ(dragon2[dragon[stone].id].safety, ALIVE);
    }
    EXPECT_EQ(stackp, 0);
  }
  thrashing_dragon = 0;
}

TEST_F(GenmoveDriver, NoThrashingDragonNoRevision) {
  setup_diagram(dead_stone_7x7);
  reset_analysis_state();
  examine_position(99);
  thrashing_dragon = 0;
  EXPECT_EQ(revise_thrashing_dragon_status(WHITE, 50.0f, 15.0f), 0);
  EXPECT_EQ(dragon[pos_of(4, 6)].status, DEAD);
}

}  // namespace
