/*
 * Checks how take_screenshot names its files: the counter picks the digit and goes back to 0 after
 * 9, whether or not the file could be written.
 */
#include "handheld/png_writer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "tests/handheld/handheld_fixture.h"
#include "tests/handheld/screen_script.h"

namespace {

class Screenshot : public HandheldTest {};

TEST_F(Screenshot, NumbersFilesZeroToNineThenWraps) {
  mkdir("scr", 0755);
  screenshot_counter = 0;
  for (int i = 0; i < 10; i++) {
    take_screenshot();
    std::string path = "scr/screenshot_" + std::to_string(i) + ".png";
    EXPECT_TRUE(file_exists(path)) << path;
    EXPECT_EQ(screenshot_counter, (i + 1) % 10);
  }
  EXPECT_FALSE(file_exists("scr/screenshot_10.png"));
  // The eleventh overwrites the first file.
  ASSERT_EQ(remove("scr/screenshot_0.png"), 0);
  take_screenshot();
  EXPECT_TRUE(file_exists("scr/screenshot_0.png"));
  EXPECT_EQ(screenshot_counter, 1);
}

TEST_F(Screenshot, CounterAdvancesWhenTheFolderIsMissing) {
  // From 9 the step also has to wrap.
  screenshot_counter = 9;
  take_screenshot();
  EXPECT_EQ(screenshot_counter, 0);
  EXPECT_FALSE(file_exists("scr"));  // the folder is not created
}

}  // namespace
