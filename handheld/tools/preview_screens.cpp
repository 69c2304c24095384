// Draws the file browser, the help viewer, the settings menu with its keyboard, and the
// game screen (boards, side panel, game-over dialog) as they look in a game folder, and
// writes each as a PNG for a person to look at.
//   preview_screens <game folder> <output folder>
// Runs on the scripted platform layer in a scratch folder that links the game folder's
// skins, keyboard images and help text and holds a few sample records.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>

#include "engine/genmove/interface.h"
#include "handheld/app_state.h"
#include "handheld/board_view.h"
#include "handheld/draw.h"
#include "handheld/exit.h"
#include "handheld/file_browser.h"
#include "handheld/game_control.h"
#include "handheld/help_viewer.h"
#include "handheld/input.h"
#include "handheld/keyboard.h"
#include "handheld/main_loop.h"
#include "handheld/menu.h"
#include "handheld/platform_test.h"
#include "handheld/png_writer.h"
#include "handheld/skin.h"
#include "sgf/sgfnode.h"

namespace {

constexpr int kButtonBack = 0, kButtonX = 1, kButtonDown = 12, kButtonMenu = 8, kButtonRight = 14;

bool link_into(const std::string& game, const char* name) {
  std::string target = game + "/" + name;
  return symlink(target.c_str(), name) == 0;
}

void touch_file(const std::string& path) {
  if (FILE* file = fopen(path.c_str(), "w")) {
    fputs("(;GM[1]FF[4]SZ[9])\n", file);
    fclose(file);
  }
}

// Presses a joystick button at the given time and lets it go 30 ms later.
void press_at(Uint32 ms, int button) {
  test_platform_button_at(ms, button, true);
  test_platform_button_at(ms + 30, button, false);
}

bool save(const std::string& out, const char* name) {
  std::string path = out + "/" + name;
  if (write_png(path.c_str())) return true;
  fprintf(stderr, "preview_screens: can't write %s\n", path.c_str());
  return false;
}

// A new game of n lines from the given moves (i left to right, j bottom to top, the
// colours taking turns), the cursor left at (cursor_i, cursor_j).
void play_game(int n, std::initializer_list<std::pair<int, int>> moves, int cursor_i, int cursor_j) {
  app_state.go_board_width = n;
  restart_game();
  for (auto [i, j] : moves) {
    app_state.cursor_x = i;
    app_state.cursor_y = j;
    if (!play_human_move()) fprintf(stderr, "preview_screens: move %d,%d refused\n", i, j);
  }
  app_state.cursor_x = cursor_i;
  app_state.cursor_y = cursor_j;
}

// The board screen as the game loop draws it in a game against the computer at a low
// level: each human move answered at the next turn; the third answer drawn without the
// side panel, the fourth with it.
bool draw_computer_game_previews(const std::string& out) {
  settings_record& s = app_state.settings;
  const settings_record kept = s;
  s.go_game_mode = MODE_HUMAN_CPU;
  s.go_level = 1;
  s.go_player_color = 1;
  app_state.go_board_width = 9;
  restart_game();
  reset_main_loop();
  // The human's points in order of preference; one the computer took is left out.
  const std::pair<int, int> wanted[] = {{2, 6}, {6, 2}, {6, 6}, {4, 4}, {2, 2}, {4, 6}, {2, 4}, {6, 4}};
  bool ok = true;
  int played = 0;
  for (const auto& [i, j] : wanted) {
    if (played == 4) break;
    if (!engine_is_legal_ij(i, j, app_state.setup.to_move)) continue;
    panel_visible = played == 3;
    app_state.cursor_x = i;
    app_state.cursor_y = j;
    set_autoplay(1);  // as the play button does
    human_play();
    app_state.cursor_x = 4;
    app_state.cursor_y = 2;
    // A cursor step ends the turn's wait for input once the computer's answer is drawn.
    press_at(platform->ticks_ms() + 20, kButtonRight);
    main_loop_turn();
    if (++played == 3) ok = save(out, "game_loop_computer_9x9.png") && ok;
  }
  ok = save(out, "game_loop_computer_panel_9x9.png") && ok;
  panel_visible = 0;
  s = kept;
  return ok;
}

// The menu with a value row selected, with the keyboard shown and with a message; and
// the board screen as the game loop draws it after a cursor step.
bool draw_menu_previews(const std::string& out) {
  bool ok = true;
  load_menu_values();
  menu_selected = MENU_KOMI;
  draw_menu();
  ok = save(out, "menu.png") && ok;
  menu_selected = MENU_FILENAME;
  draw_menu();
  osk_move(-20, -30);
  osk_draw();
  ok = save(out, "menu_keyboard.png") && ok;
  menu_selected = MENU_SAVE_SGF;
  draw_menu();
  draw_text(MENU_MESSAGE_X, MENU_MESSAGE_Y, "File saved !", skin_colors.menu_note_color);
  ok = save(out, "menu_message.png") && ok;

  play_game(9, {{2, 2}, {6, 6}, {2, 6}}, 4, 4);
  reset_main_loop();
  redraw_needed = 1;
  press_at(platform->ticks_ms() + 20, kButtonRight);
  main_loop_turn();  // draws the board
  main_loop_turn();  // the cursor step
  main_loop_turn();  // draws it
  ok = save(out, "game_loop_9x9.png") && ok;
  ok = draw_computer_game_previews(out) && ok;
  return ok;
}

// The game screen on 9x9 and 19x19, the panel with a comment on 13x13, the dialog.
bool draw_game_previews(const std::string& out) {
  settings_record& s = app_state.settings;
  s.go_game_mode = MODE_HUMAN_HUMAN;
  s.go_show_coord = 1;
  s.go_komi = 65;
  s.go_handicap = 0;
  app_state.go_board_width = 9;
  first_game();
  bool ok = true;

  play_game(9, {{4, 4}, {6, 5}, {5, 6}, {6, 6}, {6, 7}, {7, 7}, {2, 5}, {5, 2}, {4, 2}, {5, 3}}, 3, 3);
  redraw();
  ok = save(out, "board_9x9.png") && ok;

  play_game(19,
            {{3, 15}, {15, 3}, {15, 15}, {3, 3}, {2, 5}, {5, 2}, {13, 16}, {16, 13}, {9, 9}, {8, 2}, {2, 8}},
            10, 10);
  redraw();
  ok = save(out, "board_19x19.png") && ok;

  play_game(13, {{3, 9}, {9, 3}, {9, 9}, {3, 3}, {6, 6}, {2, 10}, {2, 9}}, 6, 3);
  sgfAppendComment(app_state.game_tree.current, "Black takes the corner; White must answer.");
  panel_visible = 1;
  redraw();
  ok = save(out, "panel_13x13.png") && ok;
  panel_visible = 0;

  play_game(9, {{4, 4}, {4, 6}, {6, 4}, {2, 4}}, 0, 0);
  play_pass();
  play_pass();
  Uint32 now = platform->ticks_ms() + 100;
  press_at(now, kButtonX);
  show_game_over();
  ok = save(out, "game_over.png") && ok;
  ok = draw_menu_previews(out) && ok;
  sgftreeDiscard(&app_state.game_tree);
  return ok;
}

// Draws every preview into out from inside the scratch folder; 0 when all were written.
int draw_previews(const std::string& game, const std::string& out) {
  link_into(game, "skins");
  link_into(game, "graphics");
  link_into(game, "help.txt");
  mkdir("sgf", 0755);
  mkdir("sgf/club games", 0755);
  mkdir("sgf/problems", 0755);
  for (const char* name : {"new_game.sgf", "Honinbo 1846.sgf", "ear-reddening.sgf", "kgs-0412.sgf",
                           "Teaching game 9x9.sgf", "tsumego_01.SGF", "notes.txt"})
    touch_file(std::string("sgf/") + name);

  test_platform_start();
  test_platform_step_per_poll(5);
  if (!init_video()) return 1;
  init_defaults();
  osk_attach(screen);
  osk_load();

  bool ok = true;
  draw_menu_background();
  osk_move(-20, -30);
  for (uint32_t press : {0u, uint32_t{PAD_DOWN | PAD_LEFT}}) {
    input_event event = {};
    event.buttons = press;
    osk_stick_char(event);
    osk_draw();
    ok = save(out, press ? "keyboard_cell.png" : "keyboard.png") && ok;
    draw_menu_background();
  }

  // The browser on the record folder, the fourth row selected.
  Uint32 now = 100;
  for (int i = 0; i < 3; i++, now += 200) press_at(now, kButtonDown);
  press_at(now, kButtonBack);
  set_browser_filter(1);
  char path[BROWSER_PATH_SIZE], directory[BROWSER_PATH_SIZE] = "./sgf/";
  run_file_browser(path, directory, 0);
  ok = save(out, "file_browser.png") && ok;

  // The help text, second page.
  now = 4000;
  press_at(now, kButtonRight);
  press_at(now + 300, kButtonMenu);
  test_platform_set_ms(3900);
  show_help();
  ok = save(out, "help.png") && ok;
  ok = draw_game_previews(out) && ok;
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: preview_screens <game folder> <output folder>\n");
    return 2;
  }
  char game[4096], out[4096];
  if (!realpath(argv[1], game) || !realpath(argv[2], out)) {
    fprintf(stderr, "preview_screens: no such folder\n");
    return 2;
  }
  char scratch[] = "/tmp/quorvel-preview-XXXXXX";
  if (!mkdtemp(scratch)) return 1;
  int status = chdir(scratch) == 0 ? draw_previews(game, out) : 1;
  // The links into the game folder go with it; what they point to stays.
  std::error_code error;
  std::filesystem::remove_all(scratch, error);
  return status;
}
