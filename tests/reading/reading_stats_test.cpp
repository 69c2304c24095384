/*
 * Checks the reading counters and the phase timers by what they print on stderr and what they
 * return. The counter test fills the global reading_stats, compares the whole printed block and
 * then clears it. The timer tests set the global show_timing before they call begin_timing and
 * report_timing with the same timer number, and the death test steps just outside the valid
 * numbers 0 to 3.
 */
#include "engine/reading/reading_stats.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/board/board.h"

namespace {

TEST(ReadingStats, ClearAndPrint) {
  // Four different values, so two counters printed in each other's place would change the text.
  reading_stats = reading_statistics{12, 3, 2, 1};
  testing::internal::CaptureStderr();
  print_reading_stats();
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Nodes:                    12\n"
            "Read results entered:     3\n"
            "Read result hits:         2\n"
            "Trusted read result hits: 1\n");
  clear_reading_stats();
  EXPECT_EQ(reading_stats.nodes, 0);
  EXPECT_EQ(reading_stats.read_results_entered, 0);
  EXPECT_EQ(reading_stats.read_result_hits, 0);
  EXPECT_EQ(reading_stats.trusted_read_result_hits, 0);
}

TEST(PhaseTimers, SilentWithoutTimingSwitch) {
  show_timing = 0;
  testing::internal::CaptureStderr();
  begin_timing(0);
  // The threshold of -1.0 would let any time through, so the switch alone keeps this quiet.
  EXPECT_EQ(report_timing(0, "  make worms", 0, -1.0), 0.0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(PhaseTimers, ReportsTextPointAndTime) {
  board_size = 19;
  clear_board_cells();
  show_timing = 1;
  begin_timing(3);
  testing::internal::CaptureStderr();
  // A negative threshold is always exceeded.
  const double elapsed = report_timing(3, "  owl reading", pos_of(15, 3), -1.0);
  const std::string text = testing::internal::GetCapturedStderr();
  EXPECT_GE(elapsed, 0.0);
  EXPECT_TRUE(text.rfind("  owl readingD4: ", 0) == 0) << text;
  // The size test comes first because size() - 5 would wrap around on a shorter text and make
  // substr throw.
  EXPECT_TRUE(text.size() > 5 && text.substr(text.size() - 5) == " sec\n") << text;

  // Below the threshold nothing is printed, but the time is still returned.
  testing::internal::CaptureStderr();
  EXPECT_GE(report_timing(3, "  quick", 0, 1e9), 0.0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  show_timing = 0;
}

TEST(PhaseTimersDeathTest, TimerNumberOutOfRange) {
  EXPECT_DEATH(begin_timing(4), "n >= 0 && n < 4");
  EXPECT_DEATH(report_timing(-1, "x", 0, 0.0), "engine/utils");
}

}  // namespace
