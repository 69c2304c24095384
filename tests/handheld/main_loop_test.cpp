// The game loop turn by turn on scripted input, and the whole program in a child process.
#include <SDL_image.h>
#include <gmock/gmock.h>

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

  // Presses UP or DOWN in the menu to go from row from to row to.
  static void menu_rows(input_script &script, int from, int to) {
    for (int row = from; row != to; row += from < to ? 1 : -1) script.press(from < to ? PAD_DOWN : PAD_UP);
  }
  // How many kept frames show the game-over dialog's text.
  static int frames_with_dialog() {
    int n = 0;
    for (const auto &f : test_platform_frames()) n += count_in(f, 25, 105, 200, 10, skin_colors.game_color) > 20;
    return n;
  }
  // A script from start-up: the splash skipped, then "Back to game" in the menu.
  static input_script into_the_game() {
    input_script script;
    script.press(PAD_X).idle(100);
    script.press(PAD_X);
    return script;
  }
  // Start-up and the main loop in the child process, with a fresh first game.
  [[noreturn]] static void run_program() {
    sgftreeDiscard(&app_state.game_tree);  // start-up makes the first game afresh
    run_app();
  }

  // The main line of the record in the file at path; empty when it cannot be read.
  static std::vector<line_move> saved_main_line(const char *path) {
    sgf_tree saved = {nullptr, nullptr};
    if (!sgftreeLoadFile(&saved, path)) return {};
    const std::vector<line_move> moves = main_line(saved.root);
    sgftreeDiscard(&saved);
    return moves;
  }

  // Every point of the screenshot at path, probed off its centre (where a last-move mark
  // would be), shows the stone of rows (position()'s layout) or the bare board; the
  // cursor's point (ci, cj) is left out.
  static void expect_screenshot_shows(const char *path, const std::vector<std::string> &rows, int ci, int cj) {
    SDL_Surface *shot = IMG_Load(path);
    ASSERT_NE(shot, nullptr) << path;
    SDL_Surface *rgb = SDL_ConvertSurface(shot, screen->format, SDL_SWSURFACE);
    auto pixel = [&](int x, int y) { return static_cast<Uint16 *>(rgb->pixels)[y * rgb->pitch / 2 + x]; };
    const int n = static_cast<int>(rows.size());
    const board_geometry g = geometry_of(n);
    const int set = sprite_set_for(n);
    for (int i = 0; i < n; i++)
      for (int j = 0; j < n; j++) {
        if (i == ci && j == cj) continue;
        const Uint16 expected = rows[i][j] == 'X'   ? sprite_colour(set, NODE_BLACK)
                                : rows[i][j] == 'O' ? sprite_colour(set, NODE_WHITE)
                                                    : map_rgb(kBoard[0], kBoard[1], kBoard[2]);
        EXPECT_EQ(pixel(point_screen_x(g, i) + 3, point_screen_y(g, j) + 3), expected) << i << "," << j;
      }
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(shot);
  }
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
  EXPECT_GE(frames_with_dialog(), 1);
  input_script back;
  back.press(PAD_REWIND);
  run_turns(back);
  EXPECT_EQ(stones('X'), 0);
  input_script forward;
  forward.press(PAD_TO_END);
  run_turns(forward);
  EXPECT_EQ(stones('X'), 1);
}

// Against the computer: it answers the human's move at the next turn; after a take back
// it waits, also when it is its colour to move, until the human plays or passes.
TEST_F(LoopTest, ComputerAnswersAndWaitsAfterATakeBack) {
  app_state.settings.go_game_mode = MODE_HUMAN_CPU;
  restart_game();
  set_move_generator(checking_genmove);
  input_script script;
  script.press(PAD_X);
  run_turns(script);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_TRUE(answers[0].legal);
  EXPECT_EQ(answers[0].color, WHITE);
  EXPECT_EQ(stones('X'), 1);
  EXPECT_EQ(stones('O'), 1);
  EXPECT_EQ(app_state.setup.to_move, BLACK);

  input_script back;
  back.press(PAD_BACK).idle(500);
  run_turns(back);
  EXPECT_EQ(stones('X'), 1);
  EXPECT_EQ(stones('O'), 0);
  EXPECT_EQ(app_state.setup.to_move, WHITE);
  EXPECT_EQ(is_computer_turn(), 0);
  EXPECT_EQ(answers.size(), 1u);

  // The human passes for White; the computer answers the human's next move.
  input_script again;
  again.press(PAD_A).press(PAD_RIGHT).press(PAD_X);
  run_turns(again);
  EXPECT_EQ(stones('X'), 2);
  EXPECT_EQ(stones('O'), 1);
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_TRUE(answers[1].legal);
  EXPECT_EQ(main_line(app_state.game_tree.root).size(), 4u);
}

TEST_F(LoopTest, PanelTogglesAndMenuChangesApplyAtOnce) {
  play(4, 4);
  menu_selected = MENU_GAME_MODE;
  input_script script;
  script.press(PAD_PANEL);
  script.press(PAD_MENU).press(PAD_LEFT);  // two people -> a person against the computer
  script.press(PAD_DOWN).press(PAD_RIGHT);  // size 10
  menu_rows(script, MENU_BOARD_SIZE, MENU_COORDINATES);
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
        input_script script = into_the_game();
        script.press(PAD_RIGHT).idle(150).presses({PAD_RIGHT, PAD_UP, PAD_X});
        script.tap(tap_x, tap_y);
        script.press(PAD_MENU).press(PAD_UP).press(PAD_X);  // "Save SGF"
        menu_rows(script, MENU_SAVE_SGF, MENU_SCREENSHOT);
        script.press(PAD_X);                  // the screenshot, taken of the board
        script.press(PAD_MENU);
        menu_rows(script, MENU_SCREENSHOT, MENU_EXIT);
        script.press(PAD_X).press(PAD_X);     // Exit, confirmed
        run_program();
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
        run_program();
      },
      testing::ExitedWithCode(0), "");
  EXPECT_TRUE(std::filesystem::is_empty("sgf"));
}

// A computer that gives the game up (a board point with a negative value) ends it at
// once: the dialog at the same turn, nothing recorded for it, no last move.
TEST_F(LoopTest, ComputerGivingUpEndsTheGame) {
  app_state.settings.go_game_mode = MODE_HUMAN_CPU;
  restart_game();
  set_move_generator(fixed_genmove);
  fixed_answer = {4, 4, -20};
  input_script script;
  script.press(PAD_X).idle(300).press(PAD_X);  // Black at (0, 0); the dialog's X
  run_turns(script);
  EXPECT_EQ(app_state.game_over, 1);
  EXPECT_EQ(app_state.pass_count, 0);
  EXPECT_EQ(main_line(app_state.game_tree.root), (std::vector<line_move>{{BLACK, 0, 0}}));
  EXPECT_EQ(app_state.last_move_x, -1);
  EXPECT_EQ(app_state.last_move_y, -1);
  EXPECT_EQ(position(), board_of(9, "Xaa"));
  EXPECT_GE(frames_with_dialog(), 1);
}

// The computer against itself on 5x5: one poll and one move per turn with no input, its
// colour flipping after each move; two passes end the game with the dialog, after which
// the computer stops. (Turns are run one by one only while no pass is pending, since the
// turn of the second pass waits in the dialog.)
TEST_F(LoopTest, ComputerAgainstItselfPlaysUntilTheGameEnds) {
  app_state.settings.go_game_mode = MODE_CPU_CPU;
  start(5);
  set_move_generator(checking_genmove);
  const int first_player = app_state.setup.computer_player;
  redraw_needed = 0;
  test_platform_step_per_poll(10);
  const Uint32 start_ms = platform->ticks_ms();
  size_t turns = 0;
  do {
    main_loop_turn();
    turns++;
    ASSERT_EQ(answers.size(), turns);
    EXPECT_EQ(app_state.setup.computer_player, turns % 2 ? OTHER_COLOR(first_player) : first_player);
  } while (app_state.pass_count == 0 && turns < 4);
  EXPECT_EQ(platform->ticks_ms() - start_ms, 10 * turns);

  // The X long after closes the dialog; a game that has not ended by then fails below.
  input_script script;
  script.idle(5000).press(PAD_X);
  run_turns(script);
  EXPECT_EQ(app_state.game_over, 1);
  EXPECT_EQ(app_state.pass_count, 0);
  EXPECT_EQ(auto_play, 0);
  const std::vector<line_move> moves = main_line(app_state.game_tree.root);
  ASSERT_GE(moves.size(), 2u);
  ASSERT_EQ(moves.size(), answers.size());
  for (size_t k = 0; k < moves.size(); k++) {
    EXPECT_TRUE(answers[k].legal) << "move " << k + 1;
    EXPECT_EQ(moves[k], (line_move{answers[k].color, answers[k].i, answers[k].j})) << "move " << k + 1;
  }
  EXPECT_EQ(moves.back(), (line_move{moves.back().color, -1, -1}));
  EXPECT_EQ(moves[moves.size() - 2], (line_move{moves[moves.size() - 2].color, -1, -1}));
  EXPECT_EQ(app_state.setup.computer_player, moves.size() % 2 ? OTHER_COLOR(first_player) : first_player);
  EXPECT_GE(frames_with_dialog(), 1);

  // Over: no more moves.
  input_script idle;
  idle.idle(300);
  run_turns(idle);
  EXPECT_EQ(answers.size(), moves.size());
}

// The whole program: the computer plays itself on 5x5 from start-up to the end of the
// game with no input; the record saved and the screenshot taken then show that game.
TEST_F(LoopTest, WholeProgramComputerAgainstItself) {
  write_file("go.cfg", "go_board_width=5\ngo_game_mode=2\ngo_level=1\n");
  EXPECT_EXIT(
      {
        input_script script = into_the_game();
        script.idle(6000).press(PAD_X);  // the game-over dialog, long after the game ended
        script.press(PAD_MENU).press(PAD_UP).press(PAD_X);  // "Save SGF"
        menu_rows(script, MENU_SAVE_SGF, MENU_SCREENSHOT);
        script.press(PAD_X);
        script.press(PAD_MENU);
        menu_rows(script, MENU_SCREENSHOT, MENU_EXIT);
        script.press(PAD_X).press(PAD_X);  // Exit, confirmed
        run_program();
      },
      testing::ExitedWithCode(0), testing::Not(testing::HasSubstr("not legal")));
  const std::vector<line_move> moves = saved_main_line("sgf/new_game.sgf");
  ASSERT_GE(moves.size(), 2u);
  EXPECT_EQ(moves.back(), (line_move{moves.back().color, -1, -1}));
  EXPECT_EQ(moves[moves.size() - 2], (line_move{moves[moves.size() - 2].color, -1, -1}));
  ASSERT_TRUE(replays_legally(moves, 5));

  // The screenshot shows the final position; the cursor stands on (0, 0).
  expect_screenshot_shows("scr/screenshot_0.png", position(), 0, 0);
}

// The whole program against the computer on 5x5: the computer answers the human's move;
// after taking its move back it waits. The screenshot after the wait shows only the
// human's stone; the record saved then still holds the answer as the main line.
TEST_F(LoopTest, WholeProgramComputerWaitsAfterATakeBack) {
  write_file("go.cfg", "go_board_width=5\ngo_game_mode=0\ngo_level=1\n");
  EXPECT_EXIT(
      {
        input_script script = into_the_game();
        script.press(PAD_RIGHT).idle(150).press(PAD_X);  // Black at (1, 0)
        script.idle(300).press(PAD_BACK).idle(150).press(PAD_RIGHT).idle(1000);
        script.press(PAD_MENU);
        menu_rows(script, MENU_BACK_TO_GAME, MENU_SCREENSHOT);
        script.press(PAD_X);  // the screenshot, after the wait
        script.press(PAD_MENU);
        menu_rows(script, MENU_SCREENSHOT, MENU_SAVE_SGF);
        script.press(PAD_X);  // "Save SGF"
        menu_rows(script, MENU_SAVE_SGF, MENU_EXIT);
        script.press(PAD_X).press(PAD_X);  // Exit, confirmed
        run_program();
      },
      testing::ExitedWithCode(0), testing::Not(testing::HasSubstr("not legal")));
  expect_screenshot_shows("scr/screenshot_0.png", board_of(5, "Xab"), 2, 0);
  const std::vector<line_move> moves = saved_main_line("sgf/new_game.sgf");
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_EQ(moves[0], (line_move{BLACK, 1, 0}));
  EXPECT_EQ(moves[1].color, WHITE);
  EXPECT_TRUE(replays_legally(moves, 5));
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
