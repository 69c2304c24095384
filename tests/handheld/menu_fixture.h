#pragma once
// Menu and game-loop tests: a 9x9 game of two people on the test layer, the keyboard
// images linked from the build's game folder, every menu colour distinct so that pixel
// probes are exact, the frames of every flip kept, and a cap on polls.
#include <cstring>

#include "engine/board/board.h"
#include "game_fixture.h"
#include "handheld/keyboard.h"
#include "handheld/main_loop.h"
#include "handheld/menu.h"
#include "screen_script.h"

class MenuTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    skin_colors_record &k = skin_colors;
    k.menu_select_color = map_rgb(248, 252, 0);
    k.menu_red_color = map_rgb(248, 0, 0);
    k.menu_green_color = map_rgb(0, 252, 0);
    k.menu_warning_color = map_rgb(248, 128, 0);
    k.menu_note_color = map_rgb(0, 0, 248);
    skin_names = {"default"};
    std::filesystem::create_directories("sgf");
    std::filesystem::create_directories("scr");
    ASSERT_TRUE(link_from_game_folder("graphics"));
    osk_attach(screen);  // the last test's screen is gone
    osk_reset();
    osk_load();
    osk_attach(screen);
    snprintf(app_state.filename, FILENAME_SIZE, "new_game.sgf");
    menu_selected = MENU_BACK_TO_GAME;
    app_state.screenshot_request = 0;
    screenshot_counter = 0;
    reset_main_loop();
    test_platform_keep_frames(400);
    test_platform_poll_limit(100000);
  }
  void TearDown() override {
    osk_reset();
    GameTest::TearDown();
  }

  // Opens the menu on row, runs the script given and then BACK (or MENU with apply).
  static void run_on(int row, input_script &script, bool apply = false) {
    menu_selected = row;
    script.press(apply ? PAD_MENU : PAD_BACK);
    run_menu();
  }

  // Pixels of colour inside the box (x, y, w, h) of a screen picture.
  static int count_in(const std::vector<Uint16> &frame, int x, int y, int w, int h, Uint16 colour) {
    int n = 0;
    for (int yy = y; yy < y + h; yy++)
      for (int xx = x; xx < x + w; xx++) n += frame[yy * SCREEN_WIDTH + xx] == colour;
    return n;
  }
  static std::vector<Uint16> current_screen() {
    const Uint16 *p = static_cast<const Uint16 *>(screen->pixels);
    return std::vector<Uint16>(p, p + SCREEN_WIDTH * SCREEN_HEIGHT);
  }
  // How many kept frames show colour at the message place.
  static int frames_with_message(Uint16 colour) {
    int n = 0;
    for (const auto &f : test_platform_frames()) n += count_in(f, 140, 160, 180, 10, colour) > 0;
    return n;
  }
  static int stones(char c) {
    int n = 0;
    for (const std::string &row : position())
      for (char s : row) n += s == c;
    return n;
  }
};
