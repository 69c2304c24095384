// The game loop turn by turn on scripted input, and the whole program in a child process.
#include <SDL_image.h>

#include "handheld/board_view.h"
#include "handheld/game_control.h"
#include "menu_fixture.h"

namespace {

constexpr int kSpareButton = 10;

// Runs loop turns until the script is over. The spare button is held from the script's
// end on, so that the turn waiting then for input returns.
void run_turns(const input_script &script) {
  test_platform_button_at(script.end_ms(), kSpareButton, true);
  while (!script.done()) main_loop_turn();
  test_platform_button(kSpareButton, false);
}

}  // namespace

class LoopTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    redraw_needed = 1;
  }
  static int screen_x(int i) { return point_screen_x(current_geometry(), i); }
  static int screen_y(int j) { return point_screen_y(current_geometry(), j); }
};

TEST_F(LoopTest, HeldDirectionRepeatsEvery150msAndWraps) {
  app_state.cursor_x = 7;
  input_script script;
  script.press(PAD_RIGHT, 390);  // at once, after 160 ms and after 320 ms
  run_turns(script);
  EXPECT_EQ(app_state.cursor_x, 1);
  EXPECT_EQ(app_state.cursor_y, 0);
  // A diagonal moves both ways in one turn: the stick's up-left, as one event.
  input_script diagonal;
  test_platform_button_at(diagonal.end_ms(), 15, true);
  test_platform_button_at(diagonal.end_ms() + 40, 15, false);
  diagonal.idle(100);
  run_turns(diagonal);
  EXPECT_EQ(app_state.cursor_x, 0);
  EXPECT_EQ(app_state.cursor_y, 1);
}

TEST_F(LoopTest, HeldXPlaysOnceAndTapsPlayWhereTheyHit) {
  input_script script;
  script.press(PAD_X, 500);
  script.tap(screen_x(3), screen_y(5));
  script.tap(2, 2);  // off the board
  run_turns(script);
  EXPECT_EQ(position()[0][0], 'X');
  EXPECT_EQ(position()[3][5], 'O');
  EXPECT_EQ(stones('X') + stones('O'), 2);
  EXPECT_EQ(app_state.setup.to_move, BLACK);
}

TEST_F(LoopTest, TwoPassesEndTheGameAndOnlyNavigationWorksThen) {
  input_script script;
  // The same button again within 150 ms counts as held: the presses are spaced.
  script.press(PAD_X).press(PAD_A).idle(150).press(PAD_A);
  script.idle(100).press(PAD_X);  // ends the game-over dialog
  script.idle(150).press(PAD_RIGHT).press(PAD_X).press(PAD_A);
  run_turns(script);
  EXPECT_EQ(app_state.game_over, 1);
  EXPECT_EQ(stones('X'), 1);
  EXPECT_EQ(app_state.pass_count, 0);
  // The dialog was on the screen with its text.
  int dialog_frames = 0;
  for (const auto &f : test_platform_frames())
    dialog_frames += count_in(f, 25, 105, 200, 10, skin_colors.game_color) > 20;
  EXPECT_GE(dialog_frames, 1);
  input_script back;
  back.press(PAD_REWIND);
  run_turns(back);
  EXPECT_EQ(stones('X'), 0);
  input_script forward;
  forward.press(PAD_TO_END);
  run_turns(forward);
  EXPECT_EQ(stones('X'), 1);
}

TEST_F(LoopTest, TakingBackKeepsTheComputerQuiet) {
  app_state.settings.go_game_mode = MODE_HUMAN_CPU;
  restart_game();
  input_script script;
  script.press(PAD_X);
  run_turns(script);
  EXPECT_EQ(is_computer_turn(), 1);
  input_script back;
  back.press(PAD_BACK);
  run_turns(back);
  EXPECT_EQ(stones('X'), 0);
  EXPECT_EQ(is_computer_turn(), 0);
}

TEST_F(LoopTest, PanelTogglesAndMenuChangesApplyAtOnce) {
  play(4, 4);
  menu_selected = MENU_GAME_MODE;
  input_script script;
  script.press(PAD_PANEL);
  script.press(PAD_MENU).press(PAD_LEFT);  // two people -> a person against the computer
  script.press(PAD_DOWN).press(PAD_RIGHT);  // size 10
  for (int row = MENU_BOARD_SIZE; row < MENU_COORDINATES; row++) script.press(PAD_DOWN);
  script.press(PAD_X).press(PAD_MENU);
  run_turns(script);
  EXPECT_EQ(panel_visible, 1);
  EXPECT_EQ(app_state.settings.go_game_mode, MODE_HUMAN_CPU);
  EXPECT_EQ(app_state.settings.go_show_coord, 0);
  EXPECT_EQ(app_state.go_board_width, 10);
  EXPECT_EQ(board_size, 10);
  EXPECT_EQ(stones('X'), 0);
}

// The whole program in a child process, from start-up to Exit. The board of the
// record it saved and of its screenshot are checked afterwards.
TEST_F(LoopTest, WholeProgramPlaysSavesAndExits) {
  write_file("go.cfg", "go_board_width=9\ngo_game_mode=1\n");
  const board_geometry g = geometry_of(9);
  const int tap_x = point_screen_x(g, 4), tap_y = point_screen_y(g, 4);
  EXPECT_EXIT(
      {
        input_script script;
        script.press(PAD_X).idle(100);        // skips the splash
        script.press(PAD_X);                  // "Back to game"
        script.press(PAD_RIGHT).idle(150).presses({PAD_RIGHT, PAD_UP, PAD_X});
        script.tap(tap_x, tap_y);
        script.press(PAD_MENU).press(PAD_UP).press(PAD_X);  // "Save SGF"
        for (int row = MENU_SAVE_SGF; row > MENU_SCREENSHOT; row--) script.press(PAD_UP);
        script.press(PAD_X);                  // the screenshot, taken of the board
        script.press(PAD_MENU);
        for (int row = MENU_SCREENSHOT; row < MENU_EXIT; row++) script.press(PAD_DOWN);
        script.press(PAD_X).press(PAD_X);     // Exit, confirmed
        sgftreeDiscard(&app_state.game_tree);  // start-up makes the first game afresh
        run_app();
      },
      testing::ExitedWithCode(0), "");
  const std::string saved = read_file("sgf/new_game.sgf");
  EXPECT_NE(saved.find(";B[bc]"), std::string::npos) << saved;
  EXPECT_NE(saved.find(";W[ee]"), std::string::npos) << saved;

  SDL_Surface *shot = IMG_Load("scr/screenshot_0.png");
  ASSERT_NE(shot, nullptr);
  SDL_Surface *rgb = SDL_ConvertSurface(shot, screen->format, SDL_SWSURFACE);
  auto pixel = [&](int x, int y) { return static_cast<Uint16 *>(rgb->pixels)[y * rgb->pitch / 2 + x]; };
  const int set = sprite_set_for(9);
  // The black stone, off its last-move-free centre; an empty point shows the board.
  EXPECT_EQ(pixel(point_screen_x(g, 2) + 3, point_screen_y(g, 1) + 3), sprite_colour(set, NODE_BLACK));
  EXPECT_EQ(pixel(point_screen_x(g, 6) + 3, point_screen_y(g, 6) + 3), map_rgb(kBoard[0], kBoard[1], kBoard[2]));
  SDL_FreeSurface(rgb);
  SDL_FreeSurface(shot);
}

TEST_F(LoopTest, QuitChordEndsTheProgramWithoutSaving) {
  EXPECT_EXIT(
      {
        input_script script;
        script.press(PAD_X).idle(100);
        script.hold(PAD_REWIND | PAD_TO_END).idle(30).press(PAD_PANEL);
        sgftreeDiscard(&app_state.game_tree);  // start-up makes the first game afresh
        run_app();
      },
      testing::ExitedWithCode(0), "");
  EXPECT_TRUE(std::filesystem::is_empty("sgf"));
}

TEST_F(LoopTest, ComputerAgainstItselfIgnoresPlayAndPass) {
  app_state.settings.go_game_mode = MODE_CPU_CPU;
  restart_game();
  input_script script;
  script.press(PAD_X).idle(150).press(PAD_A);
  run_turns(script);
  EXPECT_EQ(stones('X') + stones('O'), 0);
  EXPECT_EQ(app_state.pass_count, 0);
  // No input at all: every turn polls once and goes on.
  redraw_needed = 0;
  const Uint32 start = platform->ticks_ms();
  for (int turn = 0; turn < 5; turn++) main_loop_turn();
  EXPECT_EQ(platform->ticks_ms() - start, 50u);
}

TEST_F(LoopTest, NoScreenEndsWithSdlsErrorAndStatusOne) {
  EXPECT_EXIT(
      {
        sgftreeDiscard(&app_state.game_tree);
        setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
        platform = &sdl_platform;
        run_app();
      },
      testing::ExitedWithCode(1), "Can't start the screen: .+");
}
