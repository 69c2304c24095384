#include "handheld/file_browser.h"
#include "handheld/subdirs.h"
#include "sgf/sgfreader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/handheld/handheld_fixture.h"
#include "tests/handheld/screen_script.h"

namespace {

const char* const kRecord = "(;GM[1]FF[4]SZ[9];B[ee];W[cc])\n";

std::vector<std::string> loaded_paths;
int loader_result = 0;
int loaded_board_size = 0;

int record_loader_for_tests(const char* path) {
  loaded_paths.push_back(path);
  return loader_result;
}

// Reads the record as the game does, through the SGF reader; 1 when it cannot be read.
int sgf_reading_loader(const char* path) {
  loaded_paths.push_back(path);
  sgf_node* root = sgfReadFile(path);
  if (!root) return 1;
  loaded_board_size = 0;
  sgfReadIntProp(root, "SZ", &loaded_board_size);
  sgfFreeTree(root);
  return 0;
}

std::vector<std::string> shown_names() {
  std::vector<std::string> names;
  for (int i = 0; i < browser_list.count; i++) names.push_back(browser_list.shown[i]->name);
  return names;
}

class FileBrowser : public HandheldTest {
 protected:
  void SetUp() override {
    HandheldTest::SetUp();
    ASSERT_TRUE(link_from_game_folder("skins"));
    mkdir("sgf", 0755);
    reset_file_browser();
    set_record_loader(record_loader_for_tests);
    set_browser_filter(1);
    loaded_paths.clear();
    loader_result = 0;
  }
  void TearDown() override {
    set_record_loader(nullptr);
    HandheldTest::TearDown();
  }

  void records(const std::vector<std::string>& names, const std::string& folder = "sgf/") {
    for (const std::string& name : names) ASSERT_TRUE(write_file(folder + name, kRecord));
  }

  // Presses each button set once in turn, from now on.
  void presses(const std::vector<uint32_t>& sets) { input_script().presses(sets); }
};

TEST(BrowserNames, SgfExtensionIsTheTextFromTheLastDot) {
  struct {
    const char* name;
    int expected;
  } cases[] = {
      {"game.sgf", 1}, {"GAME.SGF", 1}, {"a.Sgf", 1},   {".sgf", 1},
      {"a.sgf.txt", 0}, {"a.txt.sgf", 1}, {"sgf", 0},   {"a.sgfx", 0},
      {"a.sg", 0},     {"", 0},          {"dir.sgf/", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(has_sgf_extension(c.name), c.expected) << c.name;
}

TEST(BrowserNames, FoldingUpperCasesAsciiAndKeepsTwoByteCharacters) {
  struct {
    const char* name;
    const char* folded;
  } cases[] = {
      {"abc.sgf", "ABC.SGF"},
      {"MiXeD_09.sgf", "MIXED_09.SGF"},
      {"\x82\x61z", "\x82\x61Z"},     // the trail byte of a pair stays lower case
      {"\xE0\x62q", "\xE0\x62Q"},
      {"\xA0q", "\xA0Q"},             // not a lead byte: only ASCII changes
      {"\xC3\xA9t\xC3\xA9", "\xC3\xA9T\xC3\xA9"},
      {"z\x9F", "Z\x9F"},             // a lead byte at the very end
  };
  for (const auto& c : cases) {
    browser_entry entry = {BROWSER_FILE, {}};
    snprintf(entry.name, sizeof entry.name, "%s", c.name);
    char out[sizeof entry.name];
    fold_name_upper(&entry, out);
    EXPECT_STREQ(out, c.folded) << c.name;
  }
}

TEST_F(FileBrowser, ListsDirectoriesFirstThenRecordsByFoldedName) {
  records({"b.sgf", "A.SGF", "notes.txt"});
  mkdir("sgf/old", 0755);
  read_browser_dir("./sgf/");
  EXPECT_EQ(shown_names(), (std::vector<std::string>{"..", "old/", "A.SGF", "b.sgf"}));
}

TEST_F(FileBrowser, OrderOnALargerFolder) {
  records({"b.sgf", "A.SGF", "_a.sgf", "c.Sgf", "game.sgf.bak", ".hidden.sgf", "a0.sgf",
           "\x82\x61.sgf", "\x82\x41.sgf"});
  for (const char* d : {"sgf/Zeta", "sgf/alpha", "sgf/x.sgf", "sgf/.git", "sgf/Beta"})
    mkdir(d, 0755);
  read_browser_dir("./sgf/");
  // '_' sorts after the letters, '0' before them; the two-byte names come first as their
  // lead byte is negative, the trail byte compared as it stands.
  EXPECT_EQ(shown_names(),
            (std::vector<std::string>{"..", "alpha/", "Beta/", "x.sgf/", "Zeta/",
                                      "\x82\x41.sgf", "\x82\x61.sgf", "A.SGF", "a0.sgf",
                                      "b.sgf", "c.Sgf", "_a.sgf"}));

  set_browser_filter(0);
  read_browser_dir("./sgf/");
  EXPECT_EQ(shown_names(), (std::vector<std::string>{"..", "alpha/", "Beta/", "x.sgf/",
                                                     "Zeta/", "game.sgf.bak"}));
}

TEST_F(FileBrowser, TopDirectoryHasNoParentEntryAndMissingOneOnlyTheParent) {
  mkdir("zz", 0755);
  records({"top.sgf"}, "");
  read_browser_dir("./");
  std::vector<std::string> names = shown_names();
  ASSERT_EQ(names.size(), 4u);
  EXPECT_EQ(names[0], "sgf/");
  EXPECT_EQ(names[1], "skins/");  // linked in by the fixture
  EXPECT_EQ(names[2], "zz/");
  EXPECT_EQ(names.back(), "top.sgf");

  read_browser_dir("./nowhere/");
  EXPECT_EQ(shown_names(), (std::vector<std::string>{".."}));
}

TEST_F(FileBrowser, SubdirectoryListIsSortedAndLimited) {
  for (const char* d : {"graphics", "graphics/wood", "graphics/Default", "graphics/.svn", "graphics/Ash"})
    mkdir(d, 0755);
  write_file("graphics/readme.txt", "x");
  std::vector<std::string> names;
  ASSERT_EQ(list_subdirs("./graphics/", 8, names), 3);
  EXPECT_EQ(names, (std::vector<std::string>{"Ash/", "Default/", "wood/"}));
  EXPECT_EQ(list_subdirs("./graphics/", 2, names), 2);
  EXPECT_EQ(list_subdirs("./none/", 8, names), 0);
}

TEST_F(FileBrowser, SubdirectoryListFoldsLikeTheBrowser) {
  // Upper-case folding puts '_' after the letters; a lead byte of 0x80 or more is
  // negative and comes first.
  for (const char* d : {"graphics", "graphics/_x", "graphics/b", "graphics/\xC3\xA9t", "graphics/A"})
    mkdir(d, 0755);
  std::vector<std::string> names;
  ASSERT_EQ(list_subdirs("./graphics/", 8, names), 4);
  EXPECT_EQ(names, (std::vector<std::string>{"\xC3\xA9t/", "A/", "b/", "_x/"}));
  set_browser_filter(1);
  read_browser_dir("./graphics/");
  EXPECT_EQ(shown_names(), (std::vector<std::string>{"..", "\xC3\xA9t/", "A/", "b/", "_x/"}));
}

TEST_F(FileBrowser, ScrollsALongList) {
  std::vector<std::string> names;
  for (int i = 0; i < 25; i++) {
    char name[16];
    snprintf(name, sizeof name, "r%02d.sgf", i);
    names.push_back(name);
  }
  records(names);
  // 26 entries with "..". Nineteen downs reach the 20th row, the next one scrolls by one.
  std::vector<uint32_t> downs(19, PAD_DOWN);
  downs.push_back(PAD_BACK);
  presses(downs);
  EXPECT_EQ(choose_and_load_sgf(1), 0);
  EXPECT_EQ(browser_selection(), 19);
  EXPECT_EQ(browser_top(), 0);

  presses({PAD_DOWN, PAD_BACK});
  EXPECT_EQ(choose_and_load_sgf(1), 0);
  EXPECT_EQ(browser_selection(), 20);
  EXPECT_EQ(browser_top(), 1);

  // The selection is remembered; right and left move by ten and stop at the ends.
  presses({PAD_RIGHT, PAD_RIGHT, PAD_BACK});
  EXPECT_EQ(choose_and_load_sgf(1), 0);
  EXPECT_EQ(browser_selection(), 25);
  EXPECT_EQ(browser_top(), 6);

  presses({PAD_LEFT, PAD_LEFT, PAD_LEFT, PAD_UP, PAD_BACK});
  EXPECT_EQ(choose_and_load_sgf(1), 0);
  EXPECT_EQ(browser_selection(), 0);
  EXPECT_EQ(browser_top(), 0);

  presses({PAD_RIGHT, PAD_MENU});
  EXPECT_EQ(choose_and_load_sgf(1), 0);
  EXPECT_EQ(browser_selection(), 10);
  EXPECT_TRUE(loaded_paths.empty());
}

TEST_F(FileBrowser, TapSelectsAndXLoads) {
  records({"a.sgf", "b.sgf", "c.sgf"});
  // Rows are 10 pixels from y = 15: the third row (b.sgf after "..") spans 35..44.
  input_script().tap(40, 38).idle(200).press(PAD_BACK);
  EXPECT_EQ(choose_and_load_sgf(1), 0);
  EXPECT_EQ(browser_selection(), 2);
  EXPECT_TRUE(loaded_paths.empty());

  // Below the last drawn row (four rows end at y = 55) a tap changes nothing.
  input_script().tap(40, 57).press(PAD_X);
  EXPECT_EQ(choose_and_load_sgf(1), 1);
  EXPECT_EQ(loaded_paths, (std::vector<std::string>{"./sgf/b.sgf"}));
}

TEST_F(FileBrowser, LoadResults) {
  records({"a.sgf"});
  loader_result = 1;
  presses({PAD_DOWN, PAD_A});
  EXPECT_EQ(choose_and_load_sgf(1), -1);
  ASSERT_EQ(loaded_paths.size(), 1u);

  // Other files are chosen without loading.
  write_file("sgf/notes.txt", "x");
  presses({PAD_X});
  EXPECT_EQ(choose_and_load_sgf(0), 1);
  EXPECT_EQ(loaded_paths.size(), 1u);
}

TEST_F(FileBrowser, DeleteConfirmedRemovesTheFileAndRefusedKeepsIt) {
  records({"a.sgf", "b.sgf", "c.sgf"});
  // Select b.sgf, delete, refuse with A.
  presses({PAD_DOWN, PAD_DOWN, PAD_TO_END, PAD_A, PAD_BACK});
  EXPECT_EQ(choose_and_load_sgf(1), 0);
  EXPECT_TRUE(file_exists("sgf/b.sgf"));
  EXPECT_EQ(shown_names(), (std::vector<std::string>{"..", "a.sgf", "b.sgf", "c.sgf"}));

  // Confirm with X: the file goes and so does its entry.
  presses({PAD_TO_END, PAD_X, PAD_BACK});
  EXPECT_EQ(choose_and_load_sgf(1), 0);
  EXPECT_FALSE(file_exists("sgf/b.sgf"));
  EXPECT_EQ(shown_names(), (std::vector<std::string>{"..", "a.sgf", "c.sgf"}));
  EXPECT_EQ(browser_selection(), 2);

  // Deleting the last entry leaves the selection on the new last one.
  presses({PAD_TO_END, PAD_X, PAD_BACK});
  EXPECT_EQ(choose_and_load_sgf(1), 0);
  EXPECT_FALSE(file_exists("sgf/c.sgf"));
  EXPECT_EQ(browser_selection(), 1);

  // Deleting is for files only.
  mkdir("sgf/keep", 0755);
  presses({PAD_TO_END, PAD_X, PAD_BACK});  // on keep/: X enters it
  EXPECT_EQ(choose_and_load_sgf(1), 0);
  EXPECT_TRUE(file_exists("sgf/keep"));
  EXPECT_TRUE(file_exists("sgf/a.sgf"));
}

TEST_F(FileBrowser, FailedDeleteKeepsTheEntry) {
  records({"a.sgf", "b.sgf"});
  read_browser_dir("./sgf/");
  ASSERT_EQ(remove("sgf/a.sgf"), 0);  // gone behind the browser's back
  EXPECT_EQ(delete_browser_entry("./sgf/", 1), 1);
  EXPECT_EQ(shown_names(), (std::vector<std::string>{"..", "a.sgf", "b.sgf"}));
  EXPECT_EQ(delete_browser_entry("./sgf/", 2), 0);
  EXPECT_EQ(shown_names(), (std::vector<std::string>{"..", "a.sgf"}));
  EXPECT_EQ(delete_browser_entry("./sgf/", 0), 1);  // ".." is no file
  EXPECT_EQ(delete_browser_entry("./sgf/", 5), 1);
}

TEST_F(FileBrowser, SubdirectoryIsEnteredAndLeftBackToTheRecordFolder) {
  records({"top.sgf"});
  mkdir("sgf/old", 0755);
  records({"x.sgf", "y.sgf"}, "sgf/old/");
  // In the record folder ".." and forward do nothing.
  presses({PAD_X, PAD_FORWARD, PAD_BACK});
  EXPECT_EQ(choose_and_load_sgf(1), 0);
  EXPECT_STREQ(browser_directory(), "./sgf/");
  EXPECT_EQ(browser_selection(), 0);

  presses({PAD_DOWN, PAD_X, PAD_DOWN, PAD_DOWN, PAD_X});
  EXPECT_EQ(choose_and_load_sgf(1), 1);
  EXPECT_EQ(loaded_paths, (std::vector<std::string>{"./sgf/old/y.sgf"}));
  EXPECT_STREQ(browser_directory(), "./sgf/old/");

  // The next opening starts in old/; ".." climbs back with old/ selected, then stops.
  presses({PAD_UP, PAD_UP, PAD_X, PAD_FORWARD, PAD_FORWARD, PAD_DOWN, PAD_X});
  EXPECT_EQ(choose_and_load_sgf(1), 1);
  EXPECT_EQ(loaded_paths.back(), "./sgf/top.sgf");
  EXPECT_STREQ(browser_directory(), "./sgf/");
}

TEST_F(FileBrowser, XHeldOnADirectoryActsOnce) {
  records({"top.sgf"});
  mkdir("sgf/old", 0755);
  records({"x.sgf"}, "sgf/old/");
  // Listed: "..", old/, top.sgf. X held past the 150 ms repeat on old/ enters it once:
  // the ".." selected there is not taken by the same press, however long it lasts.
  for (int hold_ms : {200, 350, 500}) {
    reset_file_browser();
    loaded_paths.clear();
    input_script().press(PAD_DOWN).press(PAD_X, hold_ms).press(PAD_DOWN).press(PAD_X);
    EXPECT_EQ(choose_and_load_sgf(1), 1);
    EXPECT_EQ(loaded_paths, (std::vector<std::string>{"./sgf/old/x.sgf"})) << hold_ms;

    // Likewise X held on ".." climbs out once, with old/ selected.
    input_script().press(PAD_UP).press(PAD_X, hold_ms).press(PAD_DOWN).press(PAD_X);
    EXPECT_EQ(choose_and_load_sgf(1), 1);
    EXPECT_EQ(loaded_paths.back(), "./sgf/top.sgf") << hold_ms;
  }
}

TEST_F(FileBrowser, BrowserThatMayGoUpReachesTheTop) {
  mkdir("sgf/old", 0755);
  char directory[BROWSER_PATH_SIZE] = "./sgf/old/";
  char path[BROWSER_PATH_SIZE] = "";
  presses({PAD_FORWARD, PAD_FORWARD, PAD_FORWARD, PAD_BACK});
  EXPECT_EQ(run_file_browser(path, directory, 1), 0);
  // Up twice reaches "./" (no ".." there), with sgf/ selected; a third up does nothing.
  EXPECT_EQ(browser_list.shown[browser_selection()]->name, std::string("sgf/"));
  EXPECT_EQ(shown_names().front(), "sgf/");
}

}  // namespace

namespace {

// Pixels of colour in the rectangle [x0, x1) x [y0, y1) of the screen.
int pixels_in(int x0, int y0, int x1, int y1, Uint16 colour) {
  int n = 0;
  for (int y = y0; y < y1; y++)
    for (int x = x0; x < x1; x++) n += *pixel_at(x, y) == colour;
  return n;
}

TEST_F(FileBrowser, DrawsTheSelectedRowInTheSelectColourAndCutsLongNames) {
  records({"a.sgf", std::string(40, 'b') + ".sgf", "c.sgf"});
  presses({PAD_DOWN, PAD_DOWN, PAD_BACK});
  EXPECT_EQ(choose_and_load_sgf(1), 0);
  const Uint16 select = skin_colors.menu_select_color, text = skin_colors.menu_text_color;
  // Rows from y = 15, 10 pixels each: "..", a.sgf, the long name (selected), c.sgf.
  EXPECT_GT(pixels_in(6, 35, 186, 45, select), 0);
  EXPECT_EQ(pixels_in(0, 0, 320, 35, select), 0);
  EXPECT_EQ(pixels_in(0, 45, 320, 240, select), 0);
  EXPECT_GT(pixels_in(6, 25, 186, 35, text), 0);
  EXPECT_GT(pixels_in(6, 45, 186, 55, text), 0);
  EXPECT_EQ(pixels_in(6, 55, 320, 240, text), 0);
  // Thirty characters end at x = 6 + 30 * 6.
  EXPECT_EQ(pixels_in(186, 35, 320, 45, select), 0);
}

TEST_F(FileBrowser, FailedDeleteSaysSoAndKeepsTheFile) {
  // A path too long for the browser's buffers cannot be removed: the folder's path takes
  // 6 + 201 + 201 characters, the file's 120 more.
  std::string deep = "sgf/" + std::string(200, 'd') + "/" + std::string(200, 'e') + "/";
  std::filesystem::create_directories(deep);
  std::string name = std::string(116, 'f') + ".sgf";
  records({name}, deep);
  const Uint16 warning = skin_colors.menu_warning_color;
  struct {
    uint32_t answer;
    int message_pixels;  // in the message line at (190, 70)
  } cases[] = {{PAD_A, 0}, {PAD_X, 1}};
  for (const auto& c : cases) {
    char directory[BROWSER_PATH_SIZE], path[BROWSER_PATH_SIZE];
    snprintf(directory, sizeof directory, "./%s", deep.c_str());
    wait_release();  // the back button of the round before
    presses({PAD_DOWN, PAD_TO_END, c.answer, PAD_BACK});
    EXPECT_EQ(run_file_browser(path, directory, 0), 0);
    EXPECT_TRUE(file_exists(deep + name));
    EXPECT_EQ(shown_names(), (std::vector<std::string>{"..", name}));
    // The last screen drawn: the list, and the message only after a confirmed delete.
    EXPECT_EQ(pixels_in(190, 70, 320, 80, warning) > 0, c.message_pixels > 0) << c.answer;
    EXPECT_EQ(pixels_in(0, 80, 320, 240, warning), 0) << c.answer;
  }
}

}  // namespace

namespace {

TEST_F(FileBrowser, ChosenRecordIsReadThroughTheSgfReader) {
  set_record_loader(sgf_reading_loader);
  ASSERT_TRUE(write_file("sgf/game.sgf", "(;GM[1]FF[4]SZ[13]KM[6.5];B[dd];W[jj];B[])\n"));
  ASSERT_TRUE(write_file("sgf/broken.sgf", "(;GM[1]FF[4]SZ[9];B[ee];W[c"));
  // Listed: "..", broken.sgf, game.sgf.
  presses({PAD_DOWN, PAD_DOWN, PAD_X});
  EXPECT_EQ(choose_and_load_sgf(1), 1);
  EXPECT_EQ(loaded_board_size, 13);

  presses({PAD_UP, PAD_X});
  EXPECT_EQ(choose_and_load_sgf(1), -1);
  EXPECT_EQ(loaded_paths, (std::vector<std::string>{"./sgf/game.sgf", "./sgf/broken.sgf"}));
  EXPECT_TRUE(file_exists("sgf/broken.sgf"));  // a failed load touches nothing
}

}  // namespace
