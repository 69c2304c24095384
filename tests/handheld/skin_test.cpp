/*
 * Builds skin folders under the working folder, loads them and checks the pixels, colours and
 * names that result. Choosing a skin and loading it both work on globals: skin_name, skin_images
 * and skin_colors. Images are loaded after select_skin, by a draw or by load_skin_images, so a
 * test has to write its files before that point. Expected colours go through map_rgb, since the
 * screen holds 16-bit pixels. Loads that must end the program run in a child process.
 */
#include <png.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "handheld/app_state.h"
#include "handheld/png_writer.h"
#include "handheld/subdirs.h"
#include "handheld_fixture.h"

namespace {

class SkinTest : public HandheldTest {
 protected:
  void SetUp() override {
    HandheldTest::SetUp();
    app_state = {};
    // Tests that never select a skin therefore work on skins/default.
    snprintf(skin_name, SKIN_NAME_SIZE, "default");
  }

  // A w x h RGB image of one colour.
  static void write_rgb(const std::string &path, int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> px((size_t)w * h * 3);
    for (size_t i = 0; i < px.size(); i += 3)
      px[i] = r, px[i + 1] = g, px[i + 2] = b;
    // The folder must exist already, as opening a file for writing does not create it.
    ASSERT_EQ(write_png_pixels(path.c_str(), w, h, 3, px.data()), 1);
  }

  // A w x h RGBA image of one colour.
  static void write_rgba(const std::string &path, int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    std::vector<uint8_t> px((size_t)w * h * 4);
    for (size_t i = 0; i < px.size(); i += 4)
      px[i] = r, px[i + 1] = g, px[i + 2] = b, px[i + 3] = a;
    ASSERT_EQ(write_png_pixels(path.c_str(), w, h, 4, px.data()), 1);
  }

  // A 320x240 palette image: left half palette entry 0, right half entry 1.
  static void write_palette(const std::string &path, png_color left, png_color right) {
    // Written with libpng directly, because the pixel writer is used here only for three or four
    // channels a pixel.
    FILE *file = fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_set_IHDR(png, info, 320, 240, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_color palette[2] = {left, right};
    png_set_PLTE(png, info, palette, 2);
    png_write_info(png, info);
    // One row of palette indexes serves all 240 lines: columns 0 to 159 hold 0 and 160 to 319 hold
    // 1.
    std::vector<uint8_t> row(320);
    for (int x = 0; x < 320; x++)
      row[x] = x < 160 ? 0 : 1;
    for (int y = 0; y < 240; y++)
      png_write_row(png, row.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    fclose(file);
  }

  // Every stone and cursor sprite of the skin, 5x5; black sprites dark, white light.
  static void write_sprites(const std::string &skin) {
    // Three sets of four kinds make 12 files, from node_black_0.png to ghost_white_2.png. Loading
    // ends the program if one is found in neither skin.
    for (int set = 0; set < 3; set++) {
      for (const char *kind : {"node_black", "node_white", "ghost_black", "ghost_white"}) {
        uint8_t v = std::string(kind).find("black") != std::string::npos ? 10 : 240;
        write_rgba("skins/" + skin + "/" + kind + "_" + std::to_string(set) + ".png", 5, 5, v, v, v, 255);
      }
    }
  }

  static void make_skin(const std::string &skin) { std::filesystem::create_directories("skins/" + skin); }
  // The default skin with every sprite and a board of one wood colour (200, 160, 80).
  static void make_default_skin_with_board() {
    make_skin("default");
    write_rgb("skins/default/board.png", 320, 240, 200, 160, 80);
    write_sprites("default");
  }
  static void write_text(const std::string &path, const std::string &text) { std::ofstream(path) << text; }
};

TEST_F(SkinTest, ImagesMissingInASkinComeFromTheDefaultSkin) {
  make_skin("default");
  write_rgb("skins/default/board.png", 320, 240, 200, 160, 80);
  write_rgb("skins/default/menu.png", 320, 240, 10, 20, 30);
  write_sprites("default");
  make_skin("plain");
  write_rgb("skins/plain/menu.png", 320, 240, 0, 0, 255);
  select_skin("plain");
  draw_board_background();
  EXPECT_EQ(*pixel_at(100, 100), map_rgb(200, 160, 80));
  // Reads the loaded image and not the screen, here at its last pixel.
  EXPECT_EQ(board_image_pixel(319, 239), map_rgb(200, 160, 80));
  draw_menu_background();
  // The skin's own menu image wins over the one in the default skin.
  EXPECT_EQ(*pixel_at(100, 100), map_rgb(0, 0, 255));
  EXPECT_EQ(bg_image_pixel(0, 0), map_rgb(0, 0, 255));
  // Sprites came from the default skin; the preview has no fall-back.
  ASSERT_NE(skin_images.sprites[2][NODE_WHITE], nullptr);
  EXPECT_EQ(skin_images.preview, nullptr);
  // Neither skin has splash.png or help.png: black.
  fill_screen(0xFFFF);
  draw_splash();
  EXPECT_EQ(count_pixels(0), 320 * 240);
}

TEST_F(SkinTest, ImageThatExistsButDoesNotLoadGetsNoFallBack) {
  make_default_skin_with_board();
  write_rgb("skins/default/skin.png", 8, 8, 200, 160, 80);
  make_skin("broken");
  write_text("skins/broken/board.png", "not a picture");
  select_skin("broken");
  // White first, so that every black pixel counted below was painted by the draw.
  fill_screen(0xFFFF);
  draw_board_background();
  EXPECT_EQ(count_pixels(0), 320 * 240);
  EXPECT_EQ(board_image_pixel(10, 10), 0);
  const struct {
    const char *file;
    bool fall_back;
    int result;
  } cases[] = {
      {"board.png", true, 1},   // there but broken: not the default skin's
      {"menu.png", true, 1},    // missing here and in the default skin
      {"splash.png", false, 1},
      {"skin.png", false, 1},   // the default skin has one, but no fall-back is asked
      {"skin.png", true, 0},
  };
  for (const auto &c : cases) {
    // A fresh slot for each case shows that it is filled only on success; the surface then belongs
    // to the caller.
    SDL_Surface *slot = nullptr;
    EXPECT_EQ(load_skin_image(&slot, c.file, c.fall_back), c.result) << c.file << " " << c.fall_back;
    EXPECT_EQ(slot != nullptr, c.result == 0) << c.file;
    if (slot)
      SDL_FreeSurface(slot);
  }
}

TEST_F(SkinTest, BrokenStoneImageEndsTheProgramThoughTheDefaultSkinHasIt) {
  make_skin("default");
  write_sprites("default");
  make_skin("broken");
  write_text("skins/broken/node_white_2.png", "not a picture");
  select_skin("broken");
  // The file name is matched against the error output, so the message has to say which image
  // failed. select_skin has already returned in the test's own process, which shows that it does
  // not load the stones.
  EXPECT_EXIT(load_skin_images(), testing::ExitedWithCode(1), "node_white_2.png");
}

TEST_F(SkinTest, SkinChangeTakesEffectAtTheNextDraw) {
  make_default_skin_with_board();
  make_skin("Dark");
  write_rgb("skins/Dark/board.png", 320, 240, 40, 40, 40);
  // Loads the default images first, so the draw after the change has to replace images already in
  // memory.
  draw_board_background();
  EXPECT_EQ(*pixel_at(5, 5), map_rgb(200, 160, 80));
  // The result tells whether the skin changed: 0 for "DEFAULT" while default is in use, 1 for the
  // move to Dark.
  EXPECT_EQ(select_skin("DEFAULT"), 0);
  EXPECT_EQ(select_skin("Dark"), 1);
  draw_board_background();
  EXPECT_EQ(*pixel_at(5, 5), map_rgb(40, 40, 40));
}

TEST_F(SkinTest, MissingStoneImageEndsTheProgramWithStatusOne) {
  make_skin("default");
  write_sprites("default");
  // Of the twelve sprites a single one is missing, and that is enough to end the program.
  std::filesystem::remove("skins/default/ghost_white_1.png");
  EXPECT_EXIT(load_skin_images(), testing::ExitedWithCode(1), "ghost_white_1.png");
}

TEST_F(SkinTest, ReadBackImagesOfAnyLayoutGiveTheirColours) {
  make_skin("default");
  write_sprites("default");
  // RGBA board, palette menu, and a help image smaller than the screen.
  write_rgba("skins/default/board.png", 320, 240, 250, 100, 0, 255);
  write_palette("skins/default/menu.png", {255, 0, 0}, {0, 255, 0});
  write_rgb("skins/default/help.png", 10, 10, 0, 0, 200);
  load_skin_images();
  EXPECT_EQ(board_image_pixel(160, 120), map_rgb(250, 100, 0));
  // bg_image_pixel reads the background drawn last, so each group of checks needs its own draw
  // before it.
  draw_menu_background();
  // Column 10 is in the red left half and column 300 in the green right half.
  EXPECT_EQ(bg_image_pixel(10, 10), map_rgb(255, 0, 0));
  EXPECT_EQ(bg_image_pixel(300, 230), map_rgb(0, 255, 0));
  draw_help_background();
  EXPECT_EQ(bg_image_pixel(9, 9), map_rgb(0, 0, 200));
  // Outside the small image the background reads black instead of past its pixels.
  EXPECT_EQ(bg_image_pixel(200, 200), 0);
}

TEST_F(SkinTest, ReadBackImageLeftInAnotherLayoutReadsAsMissing) {
  // A board image whose conversion failed keeps the file's layout: here one byte a
  // pixel, all white. Read as three bytes a pixel it would run past its last row.
  skin_images.board = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 8, 0, 0, 0, 0);
  ASSERT_NE(skin_images.board, nullptr);
  // Filled with non-zero bytes up to the pitch, so any pixel really read would not come out as 0.
  memset(skin_images.board->pixels, 0xFF, (size_t)skin_images.board->pitch * 240);
  EXPECT_EQ(board_image_pixel(0, 0), 0);
  EXPECT_EQ(board_image_pixel(319, 239), 0);
  fill_screen(0x1111);
  // The last two numbers are distances to the far edge, which is included: 300 + 19 = 319 and 220
  // + 19 = 239, the corner of the screen.
  restore_board_area(300, 220, 19, 19);
  EXPECT_EQ(*pixel_at(319, 239), 0);
}

TEST_F(SkinTest, ColourFileSetsOnlyTheKeysItNames) {
  make_skin("default");
  // A hexadecimal value is a red, green and blue colour to convert; a decimal one is used
  // unchanged. The line after '#' must have no effect.
  write_text("skins/default/skin.cfg", "grid_color=0xFF0000\ncoord_color=2016\n# menu_text_color=0x00ff00\n");
  load_skin_config();
  EXPECT_EQ(skin_colors.grid_color, map_rgb(255, 0, 0));
  EXPECT_EQ(skin_colors.grid_color, 0xF800);
  // A decimal value is a pixel value of the screen as it stands.
  EXPECT_EQ(skin_colors.coord_color, 2016);
  EXPECT_EQ(skin_colors.menu_text_color, map_rgb(144, 144, 144));
  EXPECT_EQ(skin_colors.menu_help_color, map_rgb(0, 255, 255));

  // A skin without skin.cfg reads the default skin's; keys left out keep the values
  // of the skin used before.
  make_skin("other");
  // Key names are matched in either case.
  write_text("skins/other/skin.cfg", "MENU_NOTE_COLOR=0x0000ff\n");
  select_skin("other");
  EXPECT_EQ(skin_colors.menu_note_color, map_rgb(0, 0, 255));
  // This file does not name grid_color, so the red loaded earlier is still there.
  EXPECT_EQ(skin_colors.grid_color, map_rgb(255, 0, 0));
  make_skin("bare");
  // Zeroed so that the red below can only come from reading the default skin's file again.
  skin_colors.grid_color = 0;
  select_skin("bare");
  EXPECT_EQ(skin_colors.grid_color, map_rgb(255, 0, 0));
}

TEST_F(SkinTest, NoColourFileAnywhereKeepsTheColours) {
  // A value no skin file gave, to show that a load without a file does not reset the colours.
  skin_colors.game_color = 1234;
  load_skin_config();
  EXPECT_EQ(skin_colors.game_color, 1234);
}

TEST_F(SkinTest, TextOverTheBoardTakesItsBackgroundFromTheImage) {
  make_default_skin_with_board();
  load_skin_images();
  fill_screen(0x1111);
  // The two bytes are one accented letter in UTF-8 and are drawn as a single character.
  draw_text_on_board(20, 30, "\xC3\xA9", 0xFFFF);
  Uint16 wood = map_rgb(200, 160, 80);
  int ink = 0, background = 0;
  for (int y = 30; y < 40; y++)
    for (int x = 20; x < 26; x++)
      ink += *pixel_at(x, y) == 0xFFFF, background += *pixel_at(x, y) == wood;
  EXPECT_GT(ink, 0);
  // All 60 pixels are either letter or wood; none keeps the old 0x1111.
  EXPECT_EQ(ink + background, 60);
  EXPECT_EQ(*pixel_at(26, 30), 0x1111);
  // A folded pair takes one cell.
  restore_board_area(0, 0, 50, 50);
  EXPECT_EQ(*pixel_at(22, 33), wood);
  // Column 50 is restored and column 51 is not, since the far edge belongs to the area.
  EXPECT_EQ(*pixel_at(50, 50), wood);
  EXPECT_EQ(*pixel_at(51, 50), 0x1111);
}

TEST_F(SkinTest, WithoutABoardImageTextGetsABlackBackground) {
  fill_screen(0x1111);
  draw_glyph_on_board(0, 0, 0xFFFF, 'A');
  // The cell has 6 * 10 = 60 pixels, each black or white.
  EXPECT_EQ(count_pixels(0) + count_pixels(0xFFFF), 60);
  restore_board_area(100, 100, 9, 9);
  // Distances of 9 cover 10 x 10 = 100 pixels, painted black as there is no image; with the 60 of
  // the letter, 76640 keep their colour.
  EXPECT_EQ(count_pixels(0x1111), 320 * 240 - 60 - 100);
}

TEST_F(SkinTest, SkinListIsSortedIgnoringCaseWithoutHiddenFoldersOrFiles) {
  std::vector<std::string> names;
  // A missing folder counts as an empty list.
  EXPECT_EQ(list_subdirs("./skins/", 50, names), 0);
  for (const char *dir : {"skins/default", "skins/Zen", "skins/autumn", "skins/.git"})
    std::filesystem::create_directories(dir);
  write_text("skins/readme.txt", "x");
  // The hidden folder and the text file are left out, and the names keep a slash at the end.
  EXPECT_EQ(list_subdirs("./skins/", 50, names), 3);
  EXPECT_EQ(names, (std::vector<std::string>{"autumn/", "default/", "Zen/"}));
  // The second argument caps how many names are returned.
  EXPECT_EQ(list_subdirs("./skins/", 2, names), 2);
}

TEST_F(SkinTest, SkinListTakesTheFileBrowsersOrder) {
  // Upper-cased, '_' (0x5F) comes after the letters; a byte of 0xC3 is negative as a
  // signed byte and comes before them all.
  for (const char *dir : {"skins/_old", "skins/Zen", "skins/autumn", "skins/\xC3\xA9t\xC3\xA9", "skins/default"})
    std::filesystem::create_directories(dir);
  std::vector<std::string> names;
  ASSERT_EQ(list_subdirs("./skins/", 50, names), 5);
  // Lower-cased, '_' would come before 'a' (0x61) and "_old/" would move ahead of "autumn/", so
  // the place at the end fixes which case is compared.
  EXPECT_EQ(names, (std::vector<std::string>{"\xC3\xA9t\xC3\xA9/", "autumn/", "default/", "Zen/", "_old/"}));
}

TEST_F(SkinTest, StartUpReadsSettingsSkinAndImages) {
  make_skin("default");
  // The blue skin has no stones of its own, so start-up needs these to get past the sprite
  // loading.
  write_sprites("default");
  make_skin("blue");
  write_rgb("skins/blue/board.png", 320, 240, 0, 0, 250);
  write_text("skins/blue/skin.cfg", "grid_color=0xFFFFFF\n");
  write_text("go.cfg", "skin_name=blue\ngo_board_width=9\n");
  // Set away from 0 so that the reset by init_defaults can be seen.
  app_state.cursor_x = 4;
  init_defaults();
  // Unlike the output of list_subdirs, these names have no slash at the end.
  EXPECT_EQ(skin_names, (std::vector<std::string>{"blue", "default"}));
  EXPECT_STREQ(skin_name, "blue");
  EXPECT_EQ(app_state.go_board_width, 9);
  // SetUp left the level at 0 and go.cfg does not name it, so 5 is the start-up default.
  EXPECT_EQ(app_state.settings.go_level, 5);
  EXPECT_STREQ(app_state.filename, "new_game.sgf");
  EXPECT_EQ(skin_colors.grid_color, 0xFFFF);
  EXPECT_EQ(board_image_pixel(3, 3), map_rgb(0, 0, 250));
  EXPECT_EQ(app_state.cursor_x, 0);
}

TEST_F(SkinTest, SplashWaitsFiveSecondsUnlessXOrPanelIsPressed) {
  make_skin("default");
  write_sprites("default");
  show_splash();
  // Five seconds in 50 delays makes 100 ms each.
  EXPECT_EQ(test_platform_seen().delays, 50);
  EXPECT_EQ(test_platform_seen().flips, 2);
  // Starts the platform's clock and counts again, so the second splash is measured by itself.
  test_platform_start();
  reset_input_state();
  test_platform_button_at(1000, 9, true);
  show_splash();
  // The button goes down at 1000 ms, which is after 10 delays of 100 ms.
  EXPECT_EQ(test_platform_seen().delays, 10);
}

TEST_F(SkinTest, PreviewSitsInTheBottomRightCorner) {
  make_skin("default");
  write_sprites("default");
  write_rgb("skins/default/skin.png", 20, 10, 255, 255, 255);
  fill_screen(0);
  draw_skin_preview();
  // A margin of 4 pixels is kept: 320 - 20 - 4 = 296 and 240 - 10 - 4 = 226.
  EXPECT_EQ(*pixel_at(296, 226), 0xFFFF);
  EXPECT_EQ(*pixel_at(315, 235), 0xFFFF);
  EXPECT_EQ(*pixel_at(316, 236), 0);
  EXPECT_EQ(*pixel_at(295, 226), 0);
  // 20 x 10 white pixels and no more, so nothing is drawn outside the picture.
  EXPECT_EQ(count_pixels(0xFFFF), 200);
}

}  // namespace
