// The game clock with a wall time set by the test: off, started, double
// pushes, predictions, byo-yomi periods and the automatic level.

#include <gtest/gtest.h>

#include <string>

#include "engine/board/board.h"
#include "engine/genmove/clock.h"

namespace {

// The wall time the clock sees. Tests assign it directly, so elapsed times are exact and no test
// has to wait.
double fake_now = 0.0;
double fake_time() {
  return fake_now;
}

// The clock lives in the global clk, so it is reset both before and after each test. SetUp also
// points the clock at fake_time, which must happen before a push is recorded.
class ClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clk = game_clock{};
    clock_time_source = fake_time;
    fake_now = 0.0;
    // FiveHundredPushesWithTheAutomaticLevel changes this global to 19, so each test of the
    // fixture sets it again.
    board_size = 9;
  }
  void TearDown() override {
    clk = game_clock{};
  }

  // Pushes for the colour whose turn it is, at the given wall times.
  static void push_at(std::initializer_list<double> times) {
    for (double t : times) {
      fake_now = t;
      // clk.moveno is the number of the last push and is -1 before the first. Even pushes are
      // Black's and odd ones White's: after push 0 the next is 1, so White pushes. Choosing the
      // colour this way keeps the helper from causing a double push.
      const int color = clk.moveno < 0 ? BLACK : ((clk.moveno + 1) % 2 ? WHITE : BLACK);
      clock_record_move(color);
    }
  }
};

// Setting up makes the clock ready but does not turn it on. Until then pushes are ignored, which
// is why even the two White pushes in a row bring no message.
TEST_F(ClockTest, ASetUpClockThatIsOffRecordsAndPrintsNothing) {
  clock_setup(3600, 0, 0);
  EXPECT_TRUE(clk.ready);
  EXPECT_DOUBLE_EQ(clk.main_time, 3600.0);
  ::testing::internal::CaptureStderr();
  fake_now = 5;
  clock_record_move(BLACK);
  clock_record_move(WHITE);
  clock_record_move(WHITE);
  print_clock(BLACK);
  int level = 7;
  // With the clock off the level stays at 7, yet it is still stored as the current level and in
  // the history. The slot is moveno + 1, the move about to be played, so here it is slot 0.
  clock_adjust_level(&level, BLACK);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(clk.moveno, -1);
  EXPECT_EQ(level, 7);
  EXPECT_DOUBLE_EQ(clk.level_history[0], 7.0);
  EXPECT_DOUBLE_EQ(clk.current_level, 7.0);
}

TEST_F(ClockTest, SetupKeepsWhatANegativeValueLeaves) {
  clock_setup(600, 30, 5);
  clock_setup(-1, -1, -1);
  EXPECT_DOUBLE_EQ(clk.main_time, 600.0);
  EXPECT_DOUBLE_EQ(clk.byoyomi_time, 30.0);
  EXPECT_EQ(clk.byoyomi_stones, 5);
  // Zero is treated differently by the fields: a main time of 0 leaves the 600 seconds in place,
  // while byo-yomi values of 0 are stored and switch byo-yomi off.
  clock_setup(0, 0, 0);
  EXPECT_DOUBLE_EQ(clk.main_time, 600.0);
  EXPECT_DOUBLE_EQ(clk.byoyomi_time, 0.0);
  EXPECT_EQ(clk.byoyomi_stones, 0);
}

TEST_F(ClockTest, FirstPushStartsTheClockAndTurnsAlternate) {
  clock_setup(3600, 0, 0);
  clock_turn_on();
  ::testing::internal::CaptureStderr();
  // The first push starts the count at 100 seconds. Nothing is charged for the time before it and
  // nothing is printed.
  push_at({100});
  EXPECT_EQ(clk.moveno, 0);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

  ::testing::internal::CaptureStderr();
  fake_now = 110;
  // Black pushed last, so this push is refused: the move number and Black's time stay put. The
  // start of White's turn stays at 100 too, so White's push at 110 is charged 10 seconds and
  // leaves 3590, or 59min 50sec.
  clock_record_move(BLACK);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "clock: double push.\n");
  EXPECT_EQ(clk.moveno, 0);
  EXPECT_DOUBLE_EQ(clk.main_time_used[BLACK], 0.0);

  ::testing::internal::CaptureStderr();
  clock_record_move(WHITE);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "clock: White  59min 50.00sec \n");
  EXPECT_EQ(clk.moveno, 1);
  EXPECT_DOUBLE_EQ(clk.main_time_used[WHITE], 10.0);
  // Black thinks now: its time runs, White's stands.
  fake_now = 130;
  EXPECT_DOUBLE_EQ(clock_main_time_used(BLACK), 20.0);
  EXPECT_DOUBLE_EQ(clock_main_time_left(WHITE), 3590.0);
}

TEST_F(ClockTest, WhiteStartingCountsBlacksFirstMoveAsNoTime) {
  clock_setup(3600, 0, 0);
  clock_turn_on();
  fake_now = 50;
  // White's push is stored as number 1, so that odd pushes stay White's. Push 0 is filled in with
  // the same time, which makes Black's missing move take 50 - 50 = 0 seconds.
  clock_record_move(WHITE);
  EXPECT_EQ(clk.moveno, 1);
  EXPECT_DOUBLE_EQ(clk.push_time[0], 50.0);
  EXPECT_DOUBLE_EQ(clk.push_time[1], 50.0);
}

TEST_F(ClockTest, ADoublePushLateInTheGameIsReportedNotFatal) {
  clock_setup(3600, 0, 0);
  clock_turn_on();
  ::testing::internal::CaptureStderr();
  // Pushes 0 to 12 end with Black's, as 12 is even. The extra Black push at 20 seconds must be
  // reported and leave the move number at 12. The normal time lines are captured as well, hence
  // the search for the message.
  for (int m = 0; m <= 12; m++)
    push_at({static_cast<double>(m)});
  fake_now = 20;
  clock_record_move(BLACK);  // push 13 is White's
  const std::string messages = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(messages.find("clock: double push.\n"), std::string::npos);
  EXPECT_EQ(clk.moveno, 12);
}

// The prediction is a weighted mean in which the newest of the five moves counts five times and
// the oldest once. For 2, 4, 6, 8 and 10 seconds that is 110 / 15, about 7.33, where a plain mean
// would give 6.
TEST_F(ClockTest, PredictionWeighsTheLastFiveMovesOfTheColour) {
  clock_setup(3600, 0, 0);
  clock_turn_on();
  ::testing::internal::CaptureStderr();
  // Black's moves (even pushes) take 2, 4, 6, 8, 10, 12 seconds, White's 1.
  double t = 0;
  push_at({t});
  for (int m = 1; m <= 12; m++) {
    t += m % 2 ? 1 : m;
    push_at({t});
  }
  ::testing::internal::GetCapturedStderr();
  // All twelve pushes are already recorded, so the answer has to follow the move number passed in,
  // not the clock's latest push. Up to move 10 the prediction is 0.
  for (int m = 0; m <= 10; m++)
    EXPECT_DOUBLE_EQ(clock_predict(m % 2 ? BLACK : WHITE, m), 0.0) << m;
  // After push 12 White moves: its last five moves each took 1 second.
  EXPECT_DOUBLE_EQ(clock_predict(WHITE, 12), 1.0);
  // After push 11 Black moved: pushes 2..10 took 2, 4, 6, 8, 10 seconds.
  EXPECT_DOUBLE_EQ(clock_predict(BLACK, 11), (1 * 2 + 2 * 4 + 3 * 6 + 4 * 8 + 5 * 10) / 15.0);
}

TEST_F(ClockTest, ByoyomiPeriodsStartAndRenewAfterTheirStones) {
  clock_setup(10, 60, 2);
  clock_turn_on();
  ::testing::internal::CaptureStderr();
  // Black overruns its 10 seconds on push 2, then plays two stones (4, 6).
  push_at({0, 1, 12});
  EXPECT_EQ(clk.byoyomi_start[BLACK], 2);
  // The move that overruns the main time is charged to byo-yomi in full: 12 - 1 = 11 seconds, not
  // just the one second beyond the limit. The push itself does not count as one of the period's
  // stones.
  EXPECT_DOUBLE_EQ(clk.byoyomi_time_used[BLACK], 11.0);
  EXPECT_TRUE(clock_in_byoyomi(BLACK));
  int stones = 0;
  push_at({13, 17});
  // Push 4 took 17 - 13 = 4 seconds, so 15 of the 60 are used and one of the two stones is left to
  // play.
  EXPECT_DOUBLE_EQ(clock_byoyomi_time_left(BLACK, &stones), 60.0 - 15.0);
  EXPECT_EQ(stones, 1);
  push_at({18, 20});
  ::testing::internal::GetCapturedStderr();
  // Push 6 is the second stone, played within the period, so a new one starts there with the full
  // 60 seconds and two stones. White has used 3 of its 10 seconds and is still on main time.
  EXPECT_EQ(clk.byoyomi_start[BLACK], 6);
  EXPECT_DOUBLE_EQ(clock_byoyomi_time_left(BLACK, &stones), 60.0);
  EXPECT_EQ(stones, 2);
  EXPECT_FALSE(clock_time_out(BLACK));
  EXPECT_FALSE(clock_in_byoyomi(WHITE));
}

TEST_F(ClockTest, TimeOutAndByoyomiPrintouts) {
  clock_setup(10, 5, 3);
  clock_turn_on();
  ::testing::internal::CaptureStderr();
  push_at({0, 1});
  fake_now = 13;
  // Black takes 12 seconds, more than the main time of 10. All 12 are set against the 5 seconds of
  // byo-yomi, so Black is out of time even though 12 is less than 10 + 5.
  clock_record_move(BLACK);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "clock: White   0min 9.00sec \nclock: Black TIME OUT! \n");
  ::testing::internal::CaptureStderr();
  fake_now = 14;
  // A time-out does not stop the clock. White's push is still recorded and charged one more
  // second, leaving 8, and Black's time-out remains in force.
  clock_record_move(WHITE);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "clock: White   0min 8.00sec \n");
  EXPECT_TRUE(clock_time_out(BLACK));

  // A new setup clears the recorded pushes but leaves the clock on, so it is not turned on again.
  // Black's 11-second move now fits in the 60-second period and leaves 49.
  clock_setup(10, 60, 3);
  ::testing::internal::CaptureStderr();
  push_at({0, 1, 12});
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "clock: White   0min 9.00sec \n"
            "clock: Black byoyomi  0min 49.00sec for 3 stones.\n\n");
}

TEST_F(ClockTest, UnrecordTakesThePushBack) {
  clock_setup(3600, 0, 0);
  clock_turn_on();
  ::testing::internal::CaptureStderr();
  push_at({0, 7, 10});
  // Pushes are taken back newest first, each with the colour that made it. Undoing push 2 returns
  // Black's 3 seconds, and undoing push 1 returns White's 7.
  clock_unrecord_move(BLACK);
  EXPECT_EQ(clk.moveno, 1);
  EXPECT_DOUBLE_EQ(clk.main_time_used[BLACK], 0.0);
  clock_unrecord_move(WHITE);
  clock_unrecord_move(BLACK);
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(clk.moveno, -1);
  EXPECT_DOUBLE_EQ(clk.main_time_used[WHITE], 0.0);
}

TEST_F(ClockTest, PrintClockTimeSplitsMinutes) {
  ::testing::internal::CaptureStderr();
  print_clock_time(stderr, 125.5);
  // Minutes are not folded into hours, so 3600 seconds prints as 60min. The function adds no
  // newline, which is why the two results run together.
  print_clock_time(stderr, 3600);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "  2min 5.50sec  60min 0.00sec ");
}

// Eleven pushes, then the level for Black's next move.
int level_after_pushes(int main_time, std::initializer_list<double> times, int start_level,
                       std::string *messages) {
  // Setup starts the pushes afresh, so one test can call this helper twice without the runs
  // mixing. The order matters: the automatic level needs a running clock, and the clock needs a
  // main time.
  clock_setup(main_time, 0, 0);
  clock_turn_on();
  clock_turn_on_autolevel();
  int level = start_level;
  clock_adjust_level(&level, BLACK);
  ::testing::internal::CaptureStderr();
  double last = 0;
  for (double t : times) {
    fake_now = last = t;
    const int color = clk.moveno < 0 ? BLACK : ((clk.moveno + 1) % 2 ? WHITE : BLACK);
    clock_record_move(color);
  }
  fake_now = last;
  // The wall time still equals that of the last push, so Black has spent nothing on the coming
  // move when the level is chosen. The messages handed back cover the pushes as well as this call.
  clock_adjust_level(&level, BLACK);
  *messages = ::testing::internal::GetCapturedStderr();
  return level;
}

TEST_F(ClockTest, AutomaticLevelStaysWithinCeilingAndFloor) {
  std::string messages;
  // Quick moves and an hour to spare: raised past 10, cut to the ceiling.
  EXPECT_EQ(level_after_pushes(3600, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 10, &messages),
            10);
  EXPECT_DOUBLE_EQ(clk.current_level, 10.0);
  // Twelve pushes leave moveno at 11, so the level for the coming move goes into slot 12.
  EXPECT_DOUBLE_EQ(clk.level_history[12], 10.0);
  EXPECT_NE(messages.find("\n*** time contract:\n"), std::string::npos);
  EXPECT_NE(messages.find("level 10.0 at move"), std::string::npos);

  // Black has used 900 of 1000 seconds, White 6: behind, lowered below 0, raised to the floor.
  EXPECT_EQ(level_after_pushes(1000, {0, 1, 181, 182, 362, 363, 543, 544, 724, 725, 905, 906},
                               0, &messages),
            0);
  EXPECT_DOUBLE_EQ(clk.current_level, 0.0);
  EXPECT_NE(messages.find("*** safe limit reached: trying to keep ahead\n"), std::string::npos);
  EXPECT_NE(messages.find("=> behind\n"), std::string::npos);
}

TEST_F(ClockTest, HurryLimitDropsTheLevelToOne) {
  std::string messages;
  // Black spends 55 of its 60 seconds in five moves: 5 left, below the 10-second floor.
  EXPECT_EQ(level_after_pushes(60, {0, 1, 12, 13, 24, 25, 36, 37, 48, 49, 60, 61}, 10,
                               &messages),
            1);
  EXPECT_DOUBLE_EQ(clk.current_level, 1.0);
  // The compared line is 25 characters long, newline included. It has to be the very end of the
  // output, so the hurry limit must be the last thing the level adjustment reports.
  EXPECT_EQ(messages.substr(messages.size() - 25), "*** hurry limit reached:\n");
}

TEST_F(ClockTest, FiveHundredPushesWithTheAutomaticLevel) {
  board_size = 19;
  // The main time is far larger than the 500 seconds played, so no limit on time interferes with
  // the test.
  clock_setup(1000000, 0, 0);
  clock_turn_on();
  clock_turn_on_autolevel();
  int level = 10;
  ::testing::internal::CaptureStderr();
  for (int push = 0; push < 500; push++) {
    const int color = push % 2 ? WHITE : BLACK;
    clock_adjust_level(&level, color);
    fake_now = push;
    clock_record_move(color);
  }
  clock_adjust_level(&level, BLACK);
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(clk.moveno, 499);
  // After 500 pushes the last number is 499, and the level for the next move is stored in slot
  // 500. The history therefore needs one slot more than there are pushes.
  EXPECT_DOUBLE_EQ(clk.level_history[500], clk.current_level);
  EXPECT_GE(level, 0);
  EXPECT_LE(level, 10);
}

TEST_F(ClockTest, AutolevelFileListsTheColoursMoves) {
  clock_setup(3600, 0, 0);
  clock_turn_on();
  clock_turn_on_autolevel();
  ::testing::internal::CaptureStderr();
  int level = 10;
  for (int push = 0; push < 14; push++) {
    const int color = push % 2 ? WHITE : BLACK;
    clock_adjust_level(&level, color);
    fake_now = 2 * push;
    clock_record_move(color);
  }
  ::testing::internal::GetCapturedStderr();
  FILE *out = std::tmpfile();
  write_autolevel_file(out, WHITE);
  // Switching a stream from writing to reading needs a repositioning call in between, and reading
  // has to start at the top. The temporary file disappears when it is closed.
  std::rewind(out);
  std::string text;
  for (int c; (c = std::fgetc(out)) != EOF;)
    text += static_cast<char>(c);
  std::fclose(out);
  // White's moves 9, 11 and 13, each taking 2 seconds.
  const std::string header =
      "#\n#  level  prediction   expected  time/move\n#-----------------------------------------\n";
  ASSERT_EQ(text.substr(0, header.size()), header);
  int lines = 0;
  for (char c : text.substr(header.size()))
    lines += c == '\n';
  // Each row ends in a newline, so counting newlines after the header counts the moves listed. A
  // row closes with the time taken, 2.00, because pushes are two seconds apart.
  EXPECT_EQ(lines, 3);
  EXPECT_NE(text.find("  2.00\n"), std::string::npos);
}

TEST(ClockDeathTest, TurningOnNeedsAMainTimeAndAutolevelARunningClock) {
  clk = game_clock{};
  // A fresh clock has had no setup, so it is neither ready nor on. Each death check runs in a
  // child process, so the clock here is still untouched for the next one.
  EXPECT_DEATH(clock_turn_on(), "clk.ready");
  EXPECT_DEATH(clock_turn_on_autolevel(), "engine/clock");
  EXPECT_DEATH(clock_main_time_used(BLACK), "clk.clock_on && clk.ready");
}

TEST(ClockDeathTest, TheFiveHundredAndFirstPushIsAnAssertion) {
  clk = game_clock{};
  clock_time_source = fake_time;
  clock_setup(1000000, 0, 0);
  clock_turn_on();
  ::testing::internal::CaptureStderr();
  for (int push = 0; push < 500; push++)
    clock_record_move(push % 2 ? WHITE : BLACK);
  ::testing::internal::GetCapturedStderr();
  // Push 500 is even and so is Black's, which rules out a double push as the cause. Pushes are
  // numbered 0 to 499, and this one would go past the last.
  EXPECT_DEATH(clock_record_move(BLACK), "clk.moveno < 500");
  // There is no fixture to tidy up here, so the test resets the global clock itself.
  clk = game_clock{};
}

}  // namespace
