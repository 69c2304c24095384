/*
 * Checks bounded formatting at its size limits, the fixed version text and the whole-second clock.
 */
#include "utils/text.h"

#include <gtest/gtest.h>

#include <cstring>

#include "utils/timer.h"

namespace {

TEST(FormatText, CutsToTheBufferAndTerminates) {
  char buffer[8];
  std::memset(buffer, 'z', sizeof buffer);
  format_text(buffer, sizeof buffer, "%s-%d", "abc", 12345);
  // The full text has 9 characters; 7 fit beside the terminator.
  EXPECT_STREQ(buffer, "abc-123");
  format_text(buffer, sizeof buffer, "%d", 42);
  EXPECT_STREQ(buffer, "42");
  char small[1] = {'q'};
  format_text(small, 1, "%s", "long");
  // With size 1 there is room for the terminator alone.
  EXPECT_EQ(small[0], '\0');
  char untouched[2] = {'q', 'r'};
  format_text(untouched, 0, "%s", "long");
  EXPECT_EQ(untouched[0], 'q');
}

TEST(VersionText, IsTheReleaseNumber) {
  EXPECT_STREQ(version_text(), "1.0");
}

TEST(Timers, ShareOneWholeSecondClock) {
  const double a = wall_time();
  const double b = timer_seconds();
  EXPECT_EQ(a, static_cast<double>(static_cast<long long>(a)));
  EXPECT_GE(b, a);
  // The second may tick over between the two calls, so a difference of 1 is allowed.
  EXPECT_LE(b - a, 1.0);
}

}  // namespace
