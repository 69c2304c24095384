/*
 * Tests go.cfg in both directions: load_config from text written by the test, and save_config by
 * the exact bytes it leaves. The settings live in the globals app_state and skin_name, which SetUp
 * puts back to known values before each test. A load changes only what the file names, so those
 * starting values are what the tests see for ignored or missing lines. The failure tests put
 * folders where files should go to make a save fail.
 */
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "handheld/app_state.h"
#include "handheld/settings_file.h"
#include "handheld_fixture.h"

namespace {

class SettingsTest : public HandheldTest {
 protected:
  void SetUp() override {
    HandheldTest::SetUp();
    app_state = {};
    app_state.go_board_width = 5;
    // In order: handicap, player colour, level, game mode, komi and coordinates, so the level
    // starts at 5.
    app_state.settings = {0, 1, 5, 0, 0, 1};
    snprintf(skin_name, SKIN_NAME_SIZE, "default");
  }
  // The stream is a temporary and closes at the end of the statement, so the text is on disk
  // before load_config reads it.
  static void write_file(const char *path, const std::string &text) { std::ofstream(path) << text; }
  static std::string read_file(const char *path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Checks all eight values that go.cfg holds against the loaded state.
  static void expect_loaded(const settings_record &want, int board_width, const char *skin) {
    EXPECT_EQ(app_state.settings.go_handicap, want.go_handicap);
    EXPECT_EQ(app_state.settings.go_player_color, want.go_player_color);
    EXPECT_EQ(app_state.settings.go_level, want.go_level);
    EXPECT_EQ(app_state.settings.go_game_mode, want.go_game_mode);
    EXPECT_EQ(app_state.settings.go_komi, want.go_komi);
    EXPECT_EQ(app_state.settings.go_show_coord, want.go_show_coord);
    EXPECT_EQ(app_state.go_board_width, board_width);
    EXPECT_STREQ(skin_name, skin);
  }
};

TEST_F(SettingsTest, MissingFileKeepsTheDefaults) {
  load_config();
  EXPECT_EQ(app_state.settings.go_level, 5);
  EXPECT_EQ(app_state.go_board_width, 5);
  EXPECT_STREQ(skin_name, "default");
}

TEST_F(SettingsTest, LinesAreParsedAsTheFileFormatSays) {
  // A result of 5 means that the line was ignored, as for a comment, a missing '=' or an unknown
  // key. A value that is no number is not ignored: it gives 0.
  const struct {
    const char *text;
    int level;
  } cases[] = {
      {"GO_LEVEL=0x8\n", 8},
      {"go_level=abc\n", 0},
      {"#go_level=3\n", 5},
      {"go_level 3\n", 5},
      {"go_level=3\r\n", 3},
      {"go_level=7", 7},
      {"go_level=2\ngo_level=7\n", 7},
      {"go_level=9 stones\n", 9},
      {"go_levels=3\n", 5},
      {"go_level=3=4\n", 3},
  };
  for (const auto &c : cases) {
    // Put back for each case, or a line that is ignored would show the level of the case before.
    app_state.settings.go_level = 5;
    write_file("go.cfg", c.text);
    load_config();
    EXPECT_EQ(app_state.settings.go_level, c.level) << c.text;
  }
}

TEST_F(SettingsTest, EveryKeyReachesItsField) {
  write_file("go.cfg",
             "go_handicap=3\ngo_game_mode=2\ngo_komi=65\ngo_level=10\ngo_player_color=2\n"
             "go_board_width=13\nskin_name=Night Wood\ngo_show_coord=0\n");
  load_config();
  // Each value differs from the one set in SetUp, so a key that is not read cannot pass unnoticed.
  expect_loaded({.go_handicap = 3,
                 .go_player_color = 2,
                 .go_level = 10,
                 .go_game_mode = 2,
                 .go_komi = 65,
                 .go_show_coord = 0},
                13, "Night Wood");
}

TEST_F(SettingsTest, ValuesOutsideTheMenuRangesArePulledIn) {
  write_file("go.cfg",
             "go_board_width=25\ngo_handicap=-3\ngo_level=11\ngo_game_mode=7\ngo_komi=300\n"
             "go_player_color=0\ngo_show_coord=5\n");
  load_config();
  // The upper ends: width 25 becomes 19, level 11 becomes 10 and komi 300 becomes 100, while
  // handicap -3 and colour 0 rise to 0 and 1.
  EXPECT_EQ(app_state.go_board_width, 19);
  EXPECT_EQ(app_state.settings.go_handicap, 0);
  EXPECT_EQ(app_state.settings.go_level, 10);
  EXPECT_EQ(app_state.settings.go_game_mode, 2);
  EXPECT_EQ(app_state.settings.go_komi, 100);
  EXPECT_EQ(app_state.settings.go_player_color, 1);
  EXPECT_EQ(app_state.settings.go_show_coord, 1);
  write_file("go.cfg", "go_board_width=-1\ngo_komi=-5\ngo_player_color=9\n");
  load_config();
  EXPECT_EQ(app_state.go_board_width, 5);
  EXPECT_EQ(app_state.settings.go_komi, 0);
  EXPECT_EQ(app_state.settings.go_player_color, 2);
  // Numbers beyond int are pulled in as read, not wrapped: 2^32 + 1 is large.
  write_file("go.cfg", "go_level=4294967297\ngo_komi=-4294967286\ngo_board_width=0x100000009\n"
                       "go_handicap=99999999999999999999999\n");
  load_config();
  // Cut to 32 bits these would be 1, 10 and 9, all within range, so only clamping before the
  // narrowing gives 10, 0 and 19. The handicap does not fit 64 bits either and still ends at 9.
  EXPECT_EQ(app_state.settings.go_level, 10);
  EXPECT_EQ(app_state.settings.go_komi, 0);
  EXPECT_EQ(app_state.go_board_width, 19);
  EXPECT_EQ(app_state.settings.go_handicap, 9);
}

TEST_F(SettingsTest, SkinNameStaysAFolderNameOfTheSkinsFolder) {
  // A name with a slash or ".." is refused and the old one stays. An empty name is taken as it is,
  // and 200 letters are cut to 127.
  const struct {
    std::string line;
    std::string expected;
  } cases[] = {
      {"skin_name=../../etc\n", "default"},
      {"skin_name=a/b\n", "default"},
      {"skin_name=..\n", "default"},
      {"skin_name=Blue\n", "Blue"},
      {"skin_name=\n", ""},
      {"skin_name=" + std::string(200, 'k') + "\n", std::string(127, 'k')},
  };
  for (const auto &c : cases) {
    snprintf(skin_name, SKIN_NAME_SIZE, "default");
    write_file("go.cfg", c.line);
    load_config();
    EXPECT_EQ(std::string(skin_name), c.expected) << c.line;
  }
}

TEST_F(SettingsTest, SaveWritesExactlyTheEightLines) {
  // The file has its own order: game mode 1 and komi 55 are written before level 7, unlike in the
  // struct.
  app_state.settings = {2, 2, 7, 1, 55, 0};
  app_state.go_board_width = 9;
  snprintf(skin_name, SKIN_NAME_SIZE, "My Skin");
  ASSERT_EQ(save_config(), 0);
  EXPECT_EQ(read_file("go.cfg"),
            "go_handicap=2\ngo_game_mode=1\ngo_komi=55\ngo_level=7\ngo_player_color=2\n"
            "go_board_width=9\nskin_name=My Skin\ngo_show_coord=0\n");
  // A successful save leaves no temporary file, since that becomes go.cfg by the rename.
  EXPECT_FALSE(std::filesystem::exists("go.cfg.new"));
}

TEST_F(SettingsTest, SavedSettingsReadBackTheSame) {
  app_state.settings = {9, 1, 0, 2, 100, 1};
  app_state.go_board_width = 19;
  snprintf(skin_name, SKIN_NAME_SIZE, "Stone Age");
  ASSERT_EQ(save_config(), 0);
  // Every value is changed from the saved one, so what is found after the load came from the file.
  app_state.settings = {0, 2, 5, 0, 0, 0};
  app_state.go_board_width = 5;
  snprintf(skin_name, SKIN_NAME_SIZE, "default");
  load_config();
  expect_loaded({.go_handicap = 9,
                 .go_player_color = 1,
                 .go_level = 0,
                 .go_game_mode = 2,
                 .go_komi = 100,
                 .go_show_coord = 1},
                19, "Stone Age");
}

TEST_F(SettingsTest, FailedSaveIsReportedAndKeepsTheOldFile) {
  write_file("go.cfg", "go_level=3\n");
  // The temporary file cannot be created where a folder of its name stands.
  std::filesystem::create_directory("go.cfg.new");
  EXPECT_NE(save_config(), 0);
  // The old file is replaced only once the new one is complete, so a failure this early leaves it
  // as it was.
  EXPECT_EQ(read_file("go.cfg"), "go_level=3\n");
  // Without this the second save would stop at the same place and never reach the rename.
  std::filesystem::remove("go.cfg.new");
  // The rename fails over a folder that holds something.
  std::filesystem::remove("go.cfg");
  std::filesystem::create_directories("go.cfg/kept");
  EXPECT_NE(save_config(), 0);
  // After a failed rename the temporary file is removed again.
  EXPECT_FALSE(std::filesystem::exists("go.cfg.new"));
  EXPECT_TRUE(std::filesystem::is_directory("go.cfg/kept"));
}

TEST_F(SettingsTest, LongLinesAreReadInPieces) {
  // 600 characters of comment: the second piece has no '#' but no '=' either.
  write_file("go.cfg", "#" + std::string(599, 'c') + "\ngo_level=4\n");
  load_config();
  // The level would stay at 5 if the rest of the long line swallowed the line after it.
  EXPECT_EQ(app_state.settings.go_level, 4);
}

}  // namespace
