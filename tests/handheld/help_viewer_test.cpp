#include "handheld/help_viewer.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/handheld/handheld_fixture.h"
#include "tests/handheld/screen_script.h"

namespace {

// A help text of n lines "line 0" .. "line n-1".
std::string numbered_lines(int n) {
  std::string text;
  for (int i = 0; i < n; i++) text += "line " + std::to_string(i) + "\n";
  return text;
}

class HelpViewer : public HandheldTest {
 protected:
  void SetUp() override {
    HandheldTest::SetUp();
    ASSERT_TRUE(link_from_game_folder("skins"));
    reset_help();
  }
  void TearDown() override {
    reset_help();
    HandheldTest::TearDown();
  }

  // Opens the viewer, presses each set once, then leaves with the menu button.
  void view(const std::vector<uint32_t>& sets) {
    input_script().presses(sets).press(PAD_MENU);
    EXPECT_EQ(show_help(), 1);
  }
};

TEST_F(HelpViewer, PagesThroughAThirtyLineText) {
  ASSERT_TRUE(write_file("help.txt", numbered_lines(30)));
  view({PAD_RIGHT});
  EXPECT_EQ(help_line_count(), 30);
  EXPECT_EQ(help_top(), 24);  // lines 24..29 and 18 empty rows
  view({PAD_RIGHT});
  EXPECT_EQ(help_top(), 24);  // 24 + 25 is not below 30
  view({PAD_LEFT});
  EXPECT_EQ(help_top(), 0);
  view({PAD_DOWN, PAD_DOWN, PAD_DOWN, PAD_UP});
  EXPECT_EQ(help_top(), 2);
  view({PAD_UP, PAD_UP, PAD_UP});
  EXPECT_EQ(help_top(), 0);
}

TEST_F(HelpViewer, ScrollLimits) {
  ASSERT_TRUE(write_file("help.txt", numbered_lines(60)));
  load_help_text();
  struct {
    void (*step)();
    int from, to;
  } cases[] = {
      {help_page_down, 0, 24},  {help_page_down, 24, 48}, {help_page_down, 48, 48},
      {help_page_down, 34, 58}, {help_page_down, 35, 35}, {help_page_up, 48, 24},
      {help_page_up, 25, 1},    {help_page_up, 24, 0},    {help_page_up, 3, 0},
      {help_line_down, 58, 59}, {help_line_down, 59, 59}, {help_line_up, 0, 0},
  };
  for (const auto& c : cases) {
    help_page_up();
    help_page_up();
    help_page_up();
    for (int i = 0; i < c.from; i++) help_line_down();
    ASSERT_EQ(help_top(), c.from);
    c.step();
    EXPECT_EQ(help_top(), c.to) << "from " << c.from;
  }
}

TEST_F(HelpViewer, TouchScrollsByLinesAtTheEdgesAndByPagesInTheMiddle) {
  ASSERT_TRUE(write_file("help.txt", numbered_lines(100)));
  input_script script;
  script.touch_hold(100, 230, 50);    // bottom strip: a line down at each of 5 polls
  script.swipe(100, 60, 100, 120);    // down: page down
  script.swipe(60, 120, 100, 120);    // right: page down
  script.swipe(100, 60, 60, 20);      // left and up, ending on the strip's edge: page up
  script.touch_hold(100, 19, 20);     // top strip: a line up at each of 2 polls
  script.touch_hold(100, 20, 50);     // just below the strip: nothing
  script.tap(100, 120);               // a tap in the middle: nothing
  script.press(PAD_MENU);
  EXPECT_EQ(show_help(), 1);
  EXPECT_EQ(help_top(), 5 + 24 + 24 - 24 - 2);
}

TEST_F(HelpViewer, ReadsLinesWithoutLineBreaksAndSplitsLongOnes) {
  std::string long_line(600, 'x');
  ASSERT_TRUE(write_file("help.txt", "first\r\nsecond\n\n" + long_line + "\nlast"));
  load_help_text();
  ASSERT_EQ(help_line_count(), 6);
  EXPECT_STREQ(help_line(0), "first");
  EXPECT_STREQ(help_line(1), "second");
  EXPECT_STREQ(help_line(2), "");
  EXPECT_EQ(std::string(help_line(3)), std::string(511, 'x'));
  EXPECT_EQ(std::string(help_line(4)), std::string(89, 'x'));
  EXPECT_STREQ(help_line(5), "last");
}

TEST_F(HelpViewer, KeepsAtMost4096Lines) {
  ASSERT_TRUE(write_file("help.txt", numbered_lines(5000)));
  load_help_text();
  EXPECT_EQ(help_line_count(), 4096);
  EXPECT_STREQ(help_line(4095), "line 4095");
}

TEST_F(HelpViewer, MissingFileShowsOneLineSayingSo) {
  view({PAD_DOWN, PAD_RIGHT});
  ASSERT_EQ(help_line_count(), 1);
  EXPECT_STREQ(help_line(0), "no help file found !");
  EXPECT_EQ(help_top(), 0);
  // The text is read once: a file that appears later is not seen.
  ASSERT_TRUE(write_file("help.txt", numbered_lines(3)));
  view({});
  EXPECT_EQ(help_line_count(), 1);
}

}  // namespace

namespace {

TEST_F(HelpViewer, DrawsTheFirst53CharactersOfALineAndBlankRowsAfterTheText) {
  std::string line(80, 'W');
  ASSERT_TRUE(write_file("help.txt", line + "\n"));
  view({});
  const Uint16 colour = skin_colors.menu_help_color;
  int row0 = 0, rest = 0, beyond = 0;
  for (int y = 0; y < SCREEN_HEIGHT; y++)
    for (int x = 0; x < SCREEN_WIDTH; x++) {
      if (*pixel_at(x, y) != colour) continue;
      if (y >= 10) rest++;
      else if (x >= 53 * 6) beyond++;
      else row0++;
    }
  EXPECT_GT(row0, 0);
  EXPECT_EQ(beyond, 0);
  EXPECT_EQ(rest, 0);  // no wrapped text below the first row
  // The 53rd glyph is drawn: its cell starts at x = 312.
  int last_cell = 0;
  for (int y = 0; y < 10; y++)
    for (int x = 312; x < 318; x++) last_cell += *pixel_at(x, y) == colour;
  EXPECT_GT(last_cell, 0);
}

}  // namespace
