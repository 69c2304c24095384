// The settings menu driven through scripted input on the test layer.
#include "handheld/file_browser.h"
#include "handheld/help_viewer.h"
#include "handheld/settings_file.h"
#include "menu_fixture.h"

// Each case sets one value, presses one button on its row and leaves with MENU, so the result is
// read back after the menu's values were applied. Settings carry over from case to case, which is
// harmless because a case sets the value it reads.
TEST_F(MenuTest, ValueRowsStepAndWrap) {
  struct row_case {
    const char *what;
    int row;
    void (*set)();
    uint32_t button;
    int (*get)();
    int expected;
  };
  // Besides the wraps at both ends, the cases fix the step sizes and button roles: X lowers komi
  // by 5 as LEFT would, A on level 0 wraps to 10, and a player colour of 0, which is neither 1 nor
  // 2, becomes 1.
  const row_case cases[] = {
      {"size 19 right", MENU_BOARD_SIZE, [] { app_state.go_board_width = 19; restart_game(); }, PAD_RIGHT,
       [] { return app_state.go_board_width; }, 5},
      {"size 5 left", MENU_BOARD_SIZE, [] { app_state.go_board_width = 5; restart_game(); }, PAD_LEFT,
       [] { return app_state.go_board_width; }, 19},
      {"komi X lowers", MENU_KOMI, [] { app_state.settings.go_komi = 65; }, PAD_X,
       [] { return app_state.settings.go_komi; }, 60},
      {"komi 0 left", MENU_KOMI, [] { app_state.settings.go_komi = 0; }, PAD_LEFT,
       [] { return app_state.settings.go_komi; }, 100},
      {"komi 100 right", MENU_KOMI, [] { app_state.settings.go_komi = 100; }, PAD_RIGHT,
       [] { return app_state.settings.go_komi; }, 0},
      {"handicap 9 right", MENU_HANDICAP, [] { app_state.settings.go_handicap = 9; }, PAD_RIGHT,
       [] { return app_state.settings.go_handicap; }, 0},
      {"level 0 A", MENU_LEVEL, [] { app_state.settings.go_level = 0; }, PAD_A,
       [] { return app_state.settings.go_level; }, 10},
      {"mode 2 right", MENU_GAME_MODE, [] { app_state.settings.go_game_mode = 2; }, PAD_RIGHT,
       [] { return app_state.settings.go_game_mode; }, 0},
      {"colour toggles", MENU_PLAYER_COLOR, [] { app_state.settings.go_player_color = 1; }, PAD_LEFT,
       [] { return app_state.settings.go_player_color; }, 2},
      {"colour other", MENU_PLAYER_COLOR, [] { app_state.settings.go_player_color = 0; }, PAD_RIGHT,
       [] { return app_state.settings.go_player_color; }, 1},
      {"coordinates", MENU_COORDINATES, [] { app_state.settings.go_show_coord = 1; }, PAD_RIGHT,
       [] { return app_state.settings.go_show_coord; }, 0},
  };
  for (const row_case &c : cases) {
    c.set();
    input_script script;
    script.press(c.button);
    // Applying matters here: leaving with BACK would drop the new value and the getter would see
    // the old one.
    run_on(c.row, script, true);
    EXPECT_EQ(c.get(), c.expected) << c.what;
    EXPECT_EQ(menu_selected, c.row) << c.what;
  }
}

TEST_F(MenuTest, TapOnTheKomiLabelSelectsItAndLowersKomi) {
  app_state.settings.go_komi = 65;
  input_script script;
  // x = 20 is left of the rectangle's middle at 70, so the tap counts as a step down, 65 to 60.
  // The menu opens on another row, so the selection can only come from the tap.
  script.tap(20, menu_row_y(MENU_KOMI) + 4);
  run_on(MENU_FILENAME, script, true);
  EXPECT_EQ(menu_selected, MENU_KOMI);
  EXPECT_EQ(app_state.settings.go_komi, 60);
}

TEST_F(MenuTest, UpAndDownWrapAroundTheRows) {
  struct { int from; uint32_t button; int to; } cases[] = {
      {MENU_EXIT, PAD_DOWN, MENU_FILENAME}, {MENU_FILENAME, PAD_UP, MENU_EXIT},
      {MENU_SCREENSHOT, PAD_DOWN, MENU_HELP}, {MENU_BACK_TO_GAME, PAD_UP, MENU_SAVE_SGF}};
  for (const auto &c : cases) {
    input_script script;
    script.press(c.button);
    // Leaving with BACK drops changed values but not the selected row, which is what is checked.
    run_on(c.from, script);
    EXPECT_EQ(menu_selected, c.to) << c.from;
  }
}

TEST_F(MenuTest, RowsTextColoursAndTouchRectangles) {
  menu_selected = MENU_KOMI;
  app_state.settings.go_komi = 65;
  load_menu_values();
  // Clearing the screen first means the pixels counted below come from draw_menu alone.
  fill_screen(0);
  draw_menu();
  const std::vector<Uint16> f = current_screen();
  struct { int row; Uint16 colour; } colours[] = {
      {MENU_KOMI, skin_colors.menu_select_color}, {MENU_EXIT, skin_colors.menu_red_color},
      {MENU_HELP, skin_colors.menu_green_color},  {MENU_LEVEL, skin_colors.menu_text_color},
      {MENU_SAVE_CONFIG, skin_colors.menu_text_color}};
  for (const auto &c : colours) {
    const int y = menu_row_y(c.row);
    // The box covers the first ten characters of a label at 6 pixels each; more than 10 exact
    // matches means the text itself has the colour.
    EXPECT_GT(count_in(f, 10, y, 60, 10, c.colour), 10) << c.row;
  }
  // The value takes the row's colour; the rows above and below have theirs.
  EXPECT_GT(count_in(f, 130, 65, 24, 10, skin_colors.menu_select_color), 5);
  EXPECT_EQ(count_in(f, 0, 55, 320, 10, skin_colors.menu_select_color), 0);
  // Rows are 10 pixels apart, with a 20-pixel step after the tenth, eleventh and seventeenth. A
  // row added to the menu needs its y here, since entries left out of the array are 0.
  const int ys[MENU_ITEM_COUNT] = {15, 25, 35, 45, 55, 65, 75, 85, 95, 105, 125, 145, 155, 165, 175, 185, 195, 215};
  for (int row = 0; row < MENU_ITEM_COUNT; row++) {
    EXPECT_EQ(menu_row_y(row), ys[row]) << row;
    // Labels start at x = 10 with 6 pixels a character, plus 12. For komi, 18 characters give 10 +
    // 108 + 12 = 130, the right bound used below.
    EXPECT_EQ(menu_items[row].x1, 10 + 6 * (int)strlen(menu_items[row].label) + 12) << row;
    // The rectangle is 8 pixels high in a 10-pixel row, so neighbouring rows leave two pixels
    // between them that hit neither: 65 and 74 miss the komi row.
    EXPECT_EQ(menu_items[row].y0, ys[row] + 1) << row;
    EXPECT_EQ(menu_items[row].y1, ys[row] + 8) << row;
  }
  // The komi rectangle is (10, 66)-(130, 73), bounds included, split at x = 70.
  struct { int x, y, hit; } touches[] = {{10, 66, -1}, {70, 70, -1}, {71, 70, 1}, {130, 73, 1},
                                          {131, 70, 0}, {50, 65, 0}, {50, 74, 0}, {9, 70, 0}};
  for (const auto &t : touches) {
    input_event e = {};
    e.touch_x = (uint16_t)t.x;
    e.touch_y = (uint16_t)t.y;
    // The result is -1 for the left half, 1 for the right half and 0 for a miss; the middle, x =
    // 70, still belongs to the left.
    EXPECT_EQ(menu_item_hit(MENU_KOMI, e), t.hit) << t.x << "," << t.y;
  }
}

TEST_F(MenuTest, ValueTextsArePadded) {
  // The values go in by position, so this line depends on the field order of the settings:
  // handicap 3, colour 2, level 7, mode 1, komi 5 (shown as 0.5) and coordinates off.
  app_state.settings = {3, 2, 7, 1, 5, 0};
  app_state.go_board_width = 13;
  snprintf(skin_name, SKIN_NAME_SIZE, "default");
  screenshot_counter = 4;
  load_menu_values();
  // A row other than the file name is selected, because the selected name would carry the cursor
  // mark.
  menu_selected = MENU_EXIT;
  struct { int row; const char *text; } cases[] = {
      {MENU_FILENAME, "new_game.sgf              "}, {MENU_GAME_MODE, "Human vs Human "},
      {MENU_BOARD_SIZE, "13  "}, {MENU_PLAYER_COLOR, "white"}, {MENU_HANDICAP, "3   "},
      {MENU_KOMI, "0.5   "}, {MENU_COORDINATES, "no  "}, {MENU_LEVEL, "7   "},
      {MENU_SKIN_NAME, "default        "}, {MENU_SCREENSHOT, "4   "}, {MENU_EXIT, ""}};
  for (const auto &c : cases) {
    char text[64];
    menu_value_text(c.row, text, sizeof text);
    EXPECT_STREQ(text, c.text) << c.row;
  }
  // 30 characters: the last 24 and the cursor mark when the row is selected.
  snprintf(app_state.filename, FILENAME_SIZE, "abcdefghijklmnopqrstuvwxyz0123");
  menu_selected = MENU_FILENAME;
  char text[64];
  menu_value_text(MENU_FILENAME, text, sizeof text);
  // The first six characters, a to f, are cut: 24 remain, and the mark and a space bring the text
  // to 26.
  EXPECT_STREQ(text, "ghijklmnopqrstuvwxyz0123_ ");
}

TEST_F(MenuTest, FileNameEditsStopAt126Characters) {
  clear_filename();
  EXPECT_STREQ(app_state.filename, "");
  filename_backspace();
  EXPECT_STREQ(app_state.filename, "");
  // The last four of the 130 characters are dropped without harming the name.
  for (int i = 0; i < 130; i++) filename_append('a');
  EXPECT_EQ(strlen(app_state.filename), 126u);
  filename_backspace();
  EXPECT_EQ(strlen(app_state.filename), 125u);
  // LEFT, A and X on the name row erase one character, RIGHT does nothing.
  snprintf(app_state.filename, FILENAME_SIZE, "abc");
  input_script script;
  // RIGHT leaves "abc", LEFT makes it "ab" and X makes it "a". The edits go straight into
  // app_state.filename, so the BACK that closes the menu does not undo them.
  script.press(PAD_RIGHT).press(PAD_LEFT).press(PAD_X);
  run_on(MENU_FILENAME, script);
  EXPECT_STREQ(app_state.filename, "a");
}

// The keyboard's stick buttons for a character of the first page: the cell's direction
// and the slot's face button.
static void type_char(input_script &script, char c) {
  // Indexed by slot, in the order osk_char_at numbers the four characters of a cell.
  const uint32_t slot_button[4] = {PAD_FORWARD, PAD_BACK, PAD_X, PAD_A};
  for (int row = 0; row < 3; row++)
    for (int column = 0; column < 3; column++)
      for (int slot = 0; slot < 4; slot++)
        if (osk_char_at(0, row, column, slot) == c) {
          // The middle row and column add no direction: row 0, column 2 is UP and RIGHT together,
          // while the centre cell gives 0 and needs nothing held.
          const uint32_t dir = (row == 0 ? uint32_t(PAD_UP) : row == 2 ? uint32_t(PAD_DOWN) : 0u) |
                               (column == 0 ? uint32_t(PAD_LEFT) : column == 2 ? uint32_t(PAD_RIGHT) : 0u);
          // The direction has to be down before the face button, as it picks the cell, and is let
          // go afterwards so that the next character starts from the centre.
          if (dir) script.hold(dir).idle(30);
          script.press(slot_button[slot]);
          if (dir) script.release(dir).idle(30);
          return;
        }
  // This marks the test as failed but does not stop it, so the script goes on without the
  // character.
  ADD_FAILURE() << "no key for " << c;
}

TEST_F(MenuTest, SavesUnderTheTypedOrDefaultName) {
  // An empty name saves newgame.sgf and the row shows it.
  clear_filename();
  input_script script;
  script.press(PAD_X);
  run_on(MENU_SAVE_SGF, script);
  EXPECT_TRUE(file_exists("sgf/newgame.sgf"));
  EXPECT_STREQ(app_state.filename, "newgame.sgf");
  EXPECT_EQ(frames_with_message(skin_colors.menu_note_color), 1);

  // "game" typed on the keyboard opened and closed by PANEL.
  play(2, 3);
  clear_filename();
  input_script typed;
  typed.press(PAD_PANEL);
  for (char c : std::string("game")) type_char(typed, c);
  // The second PANEL closes the keyboard, so that UP and X reach the menu again: UP goes to "Save
  // SGF" and X saves.
  typed.press(PAD_PANEL).press(PAD_UP).press(PAD_X);
  run_on(MENU_SAVE_SGF + 1, typed);
  EXPECT_STREQ(app_state.filename, "game.sgf");
  const std::string saved = read_file("sgf/game.sgf");
  // The record writes the second index first, with letters counted from a: play(2, 3) becomes d
  // for 3, then c for 2.
  EXPECT_NE(saved.find(";B[dc]"), std::string::npos) << saved;
}

TEST_F(MenuTest, OverwriteOnlyAfterConfirmation) {
  // The old record's only move is ee and the new game's is aa, so the file's content tells which
  // of the two it holds.
  const std::string old_record = "(;GM[1]SZ[9];B[ee])\n";
  write_file("sgf/game.sgf", old_record);
  snprintf(app_state.filename, FILENAME_SIZE, "game.sgf");
  play(0, 0);
  input_script refused;
  // X on the row raises the question and A declines it; the file must then be byte for byte the
  // old one.
  refused.press(PAD_X).press(PAD_A);
  run_on(MENU_SAVE_SGF, refused);
  EXPECT_EQ(read_file("sgf/game.sgf"), old_record);
  EXPECT_GE(frames_with_message(skin_colors.menu_warning_color), 1);  // the question
  EXPECT_EQ(frames_with_message(skin_colors.menu_note_color), 0);

  input_script confirmed;
  confirmed.press(PAD_X).press(PAD_X);
  run_on(MENU_SAVE_SGF, confirmed);
  const std::string saved = read_file("sgf/game.sgf");
  EXPECT_NE(saved.find(";B[aa]"), std::string::npos) << saved;
  // The old move must be gone: the new record replaces the file and is not added to it.
  EXPECT_EQ(saved.find("B[ee]"), std::string::npos) << saved;
}

TEST_F(MenuTest, UnsafeOrOverlongNamesAreRefused) {
  // A parent folder, a subfolder, two dots without any slash, and a length that only fails with
  // the suffix: 124 characters fit the limit of 126, but ".sgf" would make 128.
  const std::string names[] = {"../escape", "sub/game.sgf", "a..sgf", std::string(124, 'n')};
  for (const std::string &name : names) {
    // Starts the kept frames afresh for each name; otherwise warnings of earlier names would add
    // to the exact count of 1.
    test_platform_keep_frames(400);
    snprintf(app_state.filename, FILENAME_SIZE, "%s", name.c_str());
    input_script script;
    script.press(PAD_X);
    run_on(MENU_SAVE_SGF, script);
    // A refused name stays as typed, without a suffix, so that it can be corrected.
    EXPECT_STREQ(app_state.filename, name.c_str());
    EXPECT_EQ(frames_with_message(skin_colors.menu_warning_color), 1) << name;
    EXPECT_EQ(frames_with_message(skin_colors.menu_note_color), 0) << name;
  }
  EXPECT_TRUE(std::filesystem::is_empty("sgf"));
  // Seen from the sgf folder, "../escape" is in the working folder, so an empty sgf folder alone
  // would not show that nothing was written.
  EXPECT_FALSE(file_exists("escape"));
  EXPECT_FALSE(file_exists("escape.sgf"));
}

TEST_F(MenuTest, SaveConfigWritesTheMenuValues) {
  app_state.settings.go_level = 3;
  // Level up, then down to "Save config" (rows 8..16 lie between).
  input_script steps;
  steps.press(PAD_RIGHT);
  for (int row = MENU_LEVEL; row < MENU_SAVE_CONFIG; row++) steps.press(PAD_DOWN);
  steps.press(PAD_X);
  // The menu is left with BACK, so level 4 is never applied to the game; finding it in the file
  // shows that the menu's own values are saved.
  run_on(MENU_LEVEL, steps);
  ASSERT_TRUE(file_exists("go.cfg"));
  EXPECT_NE(read_file("go.cfg").find("go_level=4"), std::string::npos) << read_file("go.cfg");
  EXPECT_EQ(frames_with_message(skin_colors.menu_note_color), 1);
}

TEST_F(MenuTest, BackDropsValuesButKeepsACycledSkin) {
  std::filesystem::create_directories("skins/blue");
  write_file("skins/blue/skin.cfg", "");
  skin_names = {"blue", "default"};
  app_state.settings.go_level = 3;
  input_script script;
  // Level goes from 3 to 4, then DOWN reaches the skin row and LEFT steps from "default" to
  // "blue". BACK undoes the first change only, as a skin takes effect when it is chosen.
  script.press(PAD_RIGHT).press(PAD_DOWN).press(PAD_LEFT);
  run_on(MENU_LEVEL, script);
  EXPECT_EQ(app_state.settings.go_level, 3);
  EXPECT_STREQ(skin_name, "blue");
}

TEST_F(MenuTest, EmptySkinListLeavesTheSkin) {
  skin_names.clear();
  input_script script;
  // With no names there is no position to step to or wrap around, so both directions must leave
  // the skin alone.
  script.press(PAD_RIGHT).press(PAD_LEFT);
  run_on(MENU_SKIN_NAME, script, true);
  EXPECT_STREQ(skin_name, "default");
}

TEST_F(MenuTest, NewGameTakesTheHandicapShown) {
  play(0, 0);
  input_script script;
  script.press(PAD_RIGHT).press(PAD_RIGHT).press(PAD_RIGHT);
  for (int row = MENU_HANDICAP; row < MENU_NEW_GAME; row++) script.press(PAD_DOWN);
  script.press(PAD_X);
  menu_selected = MENU_HANDICAP;
  // The menu is run directly, without the closing button run_on adds, because starting a new game
  // ends the menu by itself.
  run_menu();
  EXPECT_EQ(app_state.settings.go_handicap, 3);
  // Exactly the three handicap stones: the one played at (0, 0) went with the old game. With a
  // handicap, White moves first.
  EXPECT_EQ(stones('X'), 3);
  EXPECT_EQ(stones('O'), 0);
  EXPECT_EQ(app_state.setup.to_move, WHITE);
}

TEST_F(MenuTest, ApplyingStartsANewGameOnlyForSizeOrColour) {
  // The changes are made in menu_values directly, between loading and applying, so only the
  // decision in apply_menu_settings is tested.
  struct { const char *what; void (*change)(); int new_game; } cases[] = {
      {"size", [] { menu_values.board_size = 7; }, 1},
      {"colour", [] { menu_values.player_color = 2; }, 1},
      {"level", [] { menu_values.level = 9; }, 0},
      {"komi and handicap", [] { menu_values.komi = 0; menu_values.handicap = 2; }, 0},
      {"mode", [] { menu_values.game_mode = MODE_HUMAN_CPU; }, 0},
  };
  for (const auto &c : cases) {
    // Everything is set back for each case because applying keeps the changes: after the first one
    // the width would still be 7.
    app_state.go_board_width = 9;
    app_state.settings.go_player_color = 1;
    app_state.settings.go_game_mode = MODE_HUMAN_HUMAN;
    app_state.settings.go_handicap = 0;
    restart_game();
    play(4, 4);
    load_menu_values();
    c.change();
    EXPECT_EQ(apply_menu_settings(), c.new_game) << c.what;
    // The stone at (4, 4) is the witness: it survives unless a new game was started.
    EXPECT_EQ(stones('X'), c.new_game ? 0 : 1) << c.what;
  }
  EXPECT_EQ(board_size, 9);
  // Computer-against-computer play left the computer on black; a game against a person
  // takes its colour from the player's again.
  app_state.settings.go_game_mode = MODE_CPU_CPU;
  app_state.setup.computer_player = BLACK;
  load_menu_values();
  menu_values.game_mode = MODE_HUMAN_CPU;
  apply_menu_settings();
  // The player's colour is still 1, black, from the last case, so the computer has to take White.
  EXPECT_EQ(app_state.setup.computer_player, WHITE);
}

TEST_F(MenuTest, ExitAsksFirst) {
  input_script script;
  script.press(PAD_X).press(PAD_A);
  run_on(MENU_EXIT, script);
  EXPECT_EQ(menu_selected, MENU_EXIT);
  EXPECT_EQ(test_platform_seen().quits, 0);
  // Quitting ends the process, so it is run in a child. Status 5 would mean that the menu
  // returned; 0 shows that the confirmed Exit ended the program.
  EXPECT_EXIT(
      {
        input_script confirmed;
        confirmed.press(PAD_X).press(PAD_X);
        run_on(MENU_EXIT, confirmed);
        std::exit(5);
      },
      testing::ExitedWithCode(0), "");
}

TEST_F(MenuTest, QuitChordEndsAtOnceWithoutSaving) {
  // The name is the game's current file name, so a save on the way out would overwrite this record
  // with the stone played in the child.
  write_file("sgf/new_game.sgf", "(;GM[1])\n");
  EXPECT_EXIT(
      {
        play(0, 0);
        input_script script;
        // PANEL alone opens the keyboard, so it comes last.
        script.hold(PAD_REWIND | PAD_TO_END).idle(30).press(PAD_PANEL);
        run_on(MENU_FILENAME, script);
        std::exit(5);
      },
      testing::ExitedWithCode(0), "");
  EXPECT_EQ(read_file("sgf/new_game.sgf"), "(;GM[1])\n");
}

TEST_F(MenuTest, SavedRecordLoadsBackThroughTheMenu) {
  reset_file_browser();
  start(7);
  play(3, 3);
  play(2, 4);
  const std::vector<std::string> before = position();
  snprintf(app_state.filename, FILENAME_SIZE, "kept");
  input_script save;
  save.press(PAD_X);
  run_on(MENU_SAVE_SGF, save);
  ASSERT_TRUE(file_exists("sgf/kept.sgf"));
  // A different size from the record's, so that the 7 and the position found below can only come
  // from loading.
  start(9);
  // Drops the frames of the save, whose own note would otherwise be counted with the one for the
  // load.
  test_platform_keep_frames(400);
  // In the browser row 0 is "..", row 1 the record.
  input_script load;
  load.press(PAD_X).idle(100).press(PAD_DOWN).idle(100).press(PAD_X).idle(1200);
  run_on(MENU_LOAD_SGF, load, true);
  EXPECT_EQ(app_state.go_board_width, 7);
  EXPECT_EQ(position(), before);
  EXPECT_EQ(get_move_number(), 2);
  EXPECT_EQ(auto_play, 0);
  // The menu's copy must follow the loaded size: with the old 9 in it, the MENU that closes the
  // menu would apply a size change and start a new game over the loaded one.
  EXPECT_EQ(menu_values.board_size, 7);
  EXPECT_EQ(frames_with_message(skin_colors.menu_note_color), 1);
}

TEST_F(MenuTest, FailedLoadKeepsTheGame) {
  reset_file_browser();
  // The record breaks off inside its move and never closes, so it cannot be read as a game.
  write_file("sgf/bad.sgf", "(;SZ[9];B[ee");
  play(0, 0);
  input_script load;
  load.press(PAD_X).idle(100).press(PAD_DOWN).idle(100).press(PAD_X).idle(1200);
  // Leaving with MENU also checks that applying after a failed load does not restart the game.
  run_on(MENU_LOAD_SGF, load, true);
  EXPECT_EQ(stones('X'), 1);
  EXPECT_EQ(position()[0][0], 'X');
  EXPECT_EQ(read_file("sgf/bad.sgf"), "(;SZ[9];B[ee");
  EXPECT_EQ(frames_with_message(skin_colors.menu_warning_color), 1);
}

TEST_F(MenuTest, HelpOpensAndReturnsToTheMenu) {
  write_file("help.txt", "First help line\n");
  reset_help();
  input_script script;
  // The first MENU closes the help and not the menu behind it; otherwise the DOWN after it could
  // not move the selection from Help to "New game".
  script.press(PAD_X).idle(100).press(PAD_MENU).idle(100).press(PAD_DOWN);
  run_on(MENU_HELP, script);
  // The newline at the end of the file does not count as a second, empty line.
  EXPECT_EQ(help_line_count(), 1);
  EXPECT_STREQ(help_line(0), "First help line");
  EXPECT_EQ(menu_selected, MENU_NEW_GAME);
}
