/*
 * Draws the menu, edits a working copy of the settings and carries out the chosen item. run_menu
 * fills menu_values, then loops: draw, wait for input, turn a touch into a row, and pass buttons
 * to menu_act or to the on-screen keyboard. Settings reach app_state through apply_menu_settings,
 * on leaving with MENU_LEAVE_APPLY, starting a new game or saving the configuration. The file name
 * and the skin are outside this scheme and change at once. Touch areas come from draw_menu, so a
 * frame must be drawn before touches are tested.
 */
#include "handheld/menu.h"

#include <strings.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "engine/board/board.h"
#include "handheld/app_state.h"
#include "handheld/draw.h"
#include "handheld/exit.h"
#include "handheld/file_browser.h"
#include "handheld/game_control.h"
#include "handheld/help_viewer.h"
#include "handheld/keyboard.h"
#include "handheld/platform.h"
#include "handheld/png_writer.h"
#include "handheld/record_name.h"
#include "handheld/settings_file.h"
#include "handheld/skin.h"

// Entries are indexed by the MENU_ item numbers, so the order here is the order on screen. The
// zeros are touch rectangles, filled by set_item_rect.
menu_item menu_items[MENU_ITEM_COUNT] = {
    {"Filename        : ", 0, 0, 0, 0}, {"Game mode       : ", 0, 0, 0, 0},
    {"Board size      : ", 0, 0, 0, 0}, {"Player color    : ", 0, 0, 0, 0},
    {"Handicap        : ", 0, 0, 0, 0}, {"Komi            : ", 0, 0, 0, 0},
    {"Coordinates     : ", 0, 0, 0, 0}, {"Level           : ", 0, 0, 0, 0},
    {"Skin name       : ", 0, 0, 0, 0}, {"Save Screenshot : ", 0, 0, 0, 0},
    {"Help", 0, 0, 0, 0},               {"New game", 0, 0, 0, 0},
    {"Resign game", 0, 0, 0, 0},        {"Load SGF", 0, 0, 0, 0},
    {"Save SGF", 0, 0, 0, 0},           {"Back to game", 0, 0, 0, 0},
    {"Save config", 0, 0, 0, 0},        {"Exit", 0, 0, 0, 0},
};

// Working copy edited by the cycle and toggle functions; dropping the menu leaves it unapplied.
menu_values_record menu_values;
int menu_selected = MENU_BACK_TO_GAME;

namespace {

constexpr int LABEL_X = 10;
constexpr int VALUE_X = 130;
constexpr int FILENAME_SHOWN = 24;

// Wraps v + step into lo..hi.
int wrap(int v, int step, int lo, int hi) {
  // Goes to the opposite end rather than carrying the excess: 98 + 5 in 0..100 gives 0, not 2. The
  // value may therefore change its offset from the step.
  v += step;
  if (v > hi) return lo;
  if (v < lo) return hi;
  return v;
}

// Zero counts as a step down.
int step_of(int s) { return s > 0 ? 1 : -1; }

// True for a directory as well; a path that stat cannot read counts as absent.
bool file_exists(const char *path) {
  struct stat st;
  return stat(path, &st) == 0;
}

}  // namespace

// Rows are 10 pixels apart, with an extra 10 after each of three items to form groups. Item 17,
// past all three, lies at 15 + 170 + 30 = 215.
int menu_row_y(int item) {
  int y = 15 + 10 * item;
  if (item > MENU_SCREENSHOT) y += 10;
  if (item > MENU_HELP) y += 10;
  if (item > MENU_SAVE_CONFIG) y += 10;
  return y;
}

// Makes the text exactly n characters long, cutting a longer one: "no" with n 4 gets two spaces. n
// is held below size to leave room for the terminator.
void pad_spaces(char *text, int size, int n) {
  if (n >= size) n = size - 1;
  int length = (int)strnlen(text, size);
  while (length < n) text[length++] = ' ';
  text[n] = '\0';
}

// Covers the label plus 12 pixels, not the value. Trimming the top and bottom keeps rows apart: y
// 15 with h 10 gives 16..23.
void set_item_rect(int item, int x, int y, int h) {
  menu_item &m = menu_items[item];
  m.x0 = x;
  m.y0 = y + 1;
  m.x1 = x + current_font.width * (int)strlen(m.label) + 12;
  m.y1 = y + h - 2;
}

// Edges count as inside. The sign tells the right half (1) from the left half (-1); run_menu only
// tests for non-zero.
int menu_item_hit(int item, const input_event &event) {
  const menu_item &m = menu_items[item];
  const int x = event.touch_x, y = event.touch_y;
  if (x < m.x0 || x > m.x1 || y < m.y0 || y > m.y1) return 0;
  return x > (m.x0 + m.x1) / 2 ? 1 : -1;
}

void menu_value_text(int item, char *out, int size) {
  const menu_values_record &v = menu_values;
  int n = 0;
  // Items without a value return this empty text, and draw_menu then draws the label alone.
  out[0] = '\0';
  switch (item) {
    case MENU_FILENAME: {
      const char *name = app_state.filename;
      const int length = (int)strlen(name);
      // Shows the end of a long name, where typing happens: a name of 30 characters loses its
      // first 6 on screen.
      if (length > FILENAME_SHOWN) name += length - FILENAME_SHOWN;
      snprintf(out, size, "%s%s", name, menu_selected == MENU_FILENAME ? "_" : "");
      n = 26;
      break;
    }
    case MENU_GAME_MODE:
      snprintf(out, size, "%s",
               v.game_mode == MODE_HUMAN_CPU     ? "Human vs CPU"
               : v.game_mode == MODE_HUMAN_HUMAN ? "Human vs Human"
                                                 : "CPU vs CPU");
      n = 15;
      break;
    case MENU_BOARD_SIZE: snprintf(out, size, "%d", v.board_size); n = 4; break;
    case MENU_PLAYER_COLOR: snprintf(out, size, "%s", v.player_color == 1 ? "black" : "white"); n = 5; break;
    case MENU_HANDICAP: snprintf(out, size, "%d", v.handicap); n = 4; break;
    // Komi is kept in tenths, so 65 is shown as 6.5.
    case MENU_KOMI: snprintf(out, size, "%.1f", v.komi / 10.0); n = 6; break;
    case MENU_COORDINATES: snprintf(out, size, "%s", v.coordinates ? "yes" : "no"); n = 4; break;
    case MENU_LEVEL: snprintf(out, size, "%d", v.level); n = 4; break;
    case MENU_SKIN_NAME: snprintf(out, size, "%s", skin_name); n = 15; break;
    case MENU_SCREENSHOT: snprintf(out, size, "%d", screenshot_counter); n = 4; break;
    default: return;
  }
  pad_spaces(out, size, n);
}

void draw_menu() {
  draw_menu_background();
  for (int item = 0; item < MENU_ITEM_COUNT; item++) {
    Uint16 colour = skin_colors.menu_text_color;
    // Tested first, so the selected row shows the selection colour even when it is MENU_EXIT or
    // MENU_HELP.
    if (item == menu_selected) colour = skin_colors.menu_select_color;
    else if (item == MENU_EXIT) colour = skin_colors.menu_red_color;
    else if (item == MENU_HELP) colour = skin_colors.menu_green_color;
    const int y = menu_row_y(item);
    draw_text(LABEL_X, y, menu_items[item].label, colour);
    char value[64];
    menu_value_text(item, value, sizeof value);
    if (value[0]) draw_text(VALUE_X, y, value, colour);
    // Uses the same y and font as the drawing, so the touch area follows the label when the font
    // changes.
    set_item_rect(item, LABEL_X, y, current_font.height);
  }
}

void load_menu_values() {
  const settings_record &s = app_state.settings;
  menu_values_record &v = menu_values;
  v.handicap = s.go_handicap;
  v.komi = s.go_komi;
  v.game_mode = s.go_game_mode;
  v.level = s.go_level;
  v.player_color = s.go_player_color;
  // Taken from the board in play, so that apply_menu_settings sees a difference only when the user
  // changed the size.
  v.board_size = app_state.go_board_width;
  v.coordinates = s.go_show_coord;
  // Index 0 stays if the current skin is not in the list.
  v.skin_index = 0;
  for (size_t i = 0; i < skin_names.size(); i++)
    if (strcasecmp(skin_names[i].c_str(), skin_name) == 0) {
      v.skin_index = (int)i;
      break;
    }
}

// Copies the working values and returns 1 when that restarted the game. Only a new board size or
// player colour does so; handicap, komi or mode alone do not.
int apply_menu_settings() {
  settings_record &s = app_state.settings;
  const menu_values_record &v = menu_values;
  // Compared before the copy: a colour change starts a new game.
  const bool colour_changed = s.go_player_color != v.player_color;
  // Also has to be taken before the copy, which would make both sides equal.
  const bool mode_changed = s.go_game_mode != v.game_mode;
  s.go_level = v.level;
  s.go_player_color = v.player_color;
  s.go_game_mode = v.game_mode;
  s.go_show_coord = v.coordinates;
  s.go_handicap = v.handicap;
  s.go_komi = v.komi;
  if (!skin_names.empty()) select_skin(skin_names[v.skin_index].c_str());
  // Computer-against-computer play flips the computer's colour every move; a game
  // against a person takes it from the player's colour again.
  if (mode_changed)
    app_state.setup.computer_player = s.go_player_color == 2 ? BLACK : WHITE;
  // Tested before the colour, so changing both still restarts only once.
  if (v.board_size != app_state.go_board_width) {
    app_state.go_board_width = v.board_size;
    restart_game();
    return 1;
  }
  if (colour_changed) {
    restart_game();
    return 1;
  }
  return 0;
}

void cycle_game_mode(int s) { menu_values.game_mode = wrap(menu_values.game_mode, step_of(s), 0, 2); }
void cycle_board_size(int s) { menu_values.board_size = wrap(menu_values.board_size, step_of(s), 5, 19); }
void cycle_handicap(int s) { menu_values.handicap = wrap(menu_values.handicap, step_of(s), 0, 9); }
// Moves in steps of 5 tenths, half a point; one step above 100 gives 0.
void cycle_komi(int s) { menu_values.komi = wrap(menu_values.komi, 5 * step_of(s), 0, 100); }
void cycle_level(int s) { menu_values.level = wrap(menu_values.level, step_of(s), 0, 10); }

// Selects the skin at once so that the menu shows it, which means leaving with MENU_LEAVE_DROP
// does not bring the old one back.
void cycle_skin(int s) {
  if (skin_names.empty()) return;
  menu_values.skin_index = wrap(menu_values.skin_index, step_of(s), 0, (int)skin_names.size() - 1);
  select_skin(skin_names[menu_values.skin_index].c_str());
}

void toggle_player_color() { menu_values.player_color = menu_values.player_color == 1 ? 2 : 1; }
void toggle_coordinates() { menu_values.coordinates = menu_values.coordinates == 0 ? 1 : 0; }

// Writes straight into app_state.filename. At RECORD_NAME_MAX characters further ones are ignored,
// leaving room for the terminator.
void filename_append(int c) {
  const size_t length = strlen(app_state.filename);
  if (length >= RECORD_NAME_MAX) return;
  app_state.filename[length] = (char)c;
  app_state.filename[length + 1] = '\0';
}

void filename_backspace() {
  const size_t length = strlen(app_state.filename);
  if (length > 0) app_state.filename[length - 1] = '\0';
}

void clear_filename() { app_state.filename[0] = '\0'; }

void menu_message(const char *text, bool success) {
  // Redraws the menu first, so that an earlier message does not show through.
  draw_menu();
  draw_text(MENU_MESSAGE_X, MENU_MESSAGE_Y, text,
            success ? skin_colors.menu_note_color : skin_colors.menu_warning_color);
  flip_screen();
  platform->delay_ms(1000);
}

// Shows a question at the message place and gives the first button pressed.
static uint32_t ask(const char *question) {
  draw_menu();
  draw_text(MENU_MESSAGE_X, MENU_MESSAGE_Y, question, skin_colors.menu_warning_color);
  flip_screen();
  // The button that led to the question is still down; without this wait it would answer at once.
  wait_release();
  input_event event;
  wait_input(&event);
  return event.buttons;
}

// Compared for equality, so PAD_X together with another button counts as a refusal.
int confirm_overwrite() { return ask("X overwrite A cancel") == PAD_X ? 1 : 0; }

void confirm_exit() {
  if (ask("press X to confirm !") == PAD_X) quit_app(0);
  // Keeps the refusing button from acting on the menu as well.
  wait_release();
}

void menu_new_game() {
  // apply_menu_settings may already have restarted the game; testing its result avoids a second
  // restart.
  if (!apply_menu_settings()) restart_game();
}

void menu_resign() { request_resign(); }

void menu_load_sgf() {
  const int result = choose_and_load_sgf(1);
  // A result of 0 shows no message and leaves autoplay as it was.
  if (result == 1) {
    menu_message("File loaded !", true);
    set_autoplay(0);
  } else if (result < 0) {
    menu_message("Can't load file !", false);
  }
  // The loaded game may have another board size. Without this refresh, leaving the menu would see
  // a size change and restart, losing the loaded game.
  menu_values.board_size = app_state.go_board_width;
  menu_values.handicap = app_state.settings.go_handicap;
}

// Returns 0 when saved, 1 on failure and -1 when the user declines to overwrite.
int menu_save_sgf() {
  char path[RECORD_NAME_SIZE + 16];
  if (prepare_record_path(app_state.filename, path, sizeof path) != 0) {
    menu_message("Can't save file !", false);
    return 1;
  }
  // The question is asked only when the path exists, since the second test is skipped otherwise.
  if (file_exists(path) && !confirm_overwrite()) return -1;
  const int failed = save_game_record(path);
  menu_message(failed ? "Can't save file !" : "File saved !", !failed);
  return failed ? 1 : 0;
}

// Takes two button sets: held is what is really down, while b may be a PAD_X standing for a tap.
// The result tells run_menu to stay, leave or show the keyboard.
int menu_act(uint32_t held, uint32_t b) {
  // All three buttons together end the program from any row, without confirmation; other buttons
  // may be down too.
  if ((held & (PAD_PANEL | PAD_REWIND | PAD_TO_END)) == (PAD_PANEL | PAD_REWIND | PAD_TO_END))
    quit_app(0);
  if (b == PAD_RIGHT || b == PAD_LEFT || b == PAD_A || b == PAD_X) {
    const int s = b == PAD_RIGHT ? 1 : -1;  // X and A step down like LEFT
    switch (menu_selected) {
      case MENU_FILENAME:
        // On the name row PAD_LEFT, PAD_A and PAD_X erase one character, and PAD_RIGHT does
        // nothing.
        if (b != PAD_RIGHT) filename_backspace();
        return MENU_STAY;
      case MENU_GAME_MODE: cycle_game_mode(s); return MENU_STAY;
      case MENU_BOARD_SIZE: cycle_board_size(s); return MENU_STAY;
      case MENU_PLAYER_COLOR: toggle_player_color(); return MENU_STAY;
      case MENU_HANDICAP: cycle_handicap(s); return MENU_STAY;
      case MENU_KOMI: cycle_komi(s); return MENU_STAY;
      case MENU_COORDINATES: toggle_coordinates(); return MENU_STAY;
      case MENU_LEVEL: cycle_level(s); return MENU_STAY;
      case MENU_SKIN_NAME: cycle_skin(s); return MENU_STAY;
      // Only sets the request and leaves; the main loop takes the picture once the board is back
      // on screen.
      case MENU_SCREENSHOT: app_state.screenshot_request = 1; return MENU_LEAVE_APPLY;
      case MENU_HELP: show_help(); return MENU_STAY;
      case MENU_NEW_GAME: menu_new_game(); return MENU_LEAVE_APPLY;
      case MENU_RESIGN: menu_resign(); return MENU_LEAVE_APPLY;
      case MENU_LOAD_SGF: menu_load_sgf(); return MENU_STAY;
      case MENU_SAVE_SGF: menu_save_sgf(); return MENU_STAY;
      case MENU_BACK_TO_GAME: return MENU_LEAVE_APPLY;
      case MENU_SAVE_CONFIG:
        // The edits must reach app_state before saving; this can restart the game.
        apply_menu_settings();
        if (save_config() == 0) menu_message("File saved !", true);
        else menu_message("Can't save file !", false);
        return MENU_STAY;
      case MENU_EXIT: confirm_exit(); return MENU_STAY;
      default: return MENU_STAY;
    }
  }
  // Matches even with other buttons down, unlike the equality tests that follow, where a diagonal
  // such as up with left selects nothing.
  if (b & PAD_PANEL) return MENU_SHOW_KEYBOARD;
  if (b == PAD_UP) menu_selected = menu_selected == 0 ? MENU_EXIT : menu_selected - 1;
  else if (b == PAD_DOWN) menu_selected = menu_selected == MENU_EXIT ? 0 : menu_selected + 1;
  else if (b == PAD_BACK) return MENU_LEAVE_DROP;
  else if (b == PAD_MENU) return MENU_LEAVE_APPLY;
  return MENU_STAY;
}

int run_menu() {
  // The button that opened the menu must be up, or it would act on the selected row.
  wait_release();
  load_menu_values();
  bool keyboard_shown = false;
  repeat_gate gate = {0, 0};
  int result = MENU_STAY;
  while (result != MENU_LEAVE_APPLY && result != MENU_LEAVE_DROP) {
    if (menu_selected == MENU_SKIN_NAME) draw_skin_preview();
    draw_menu();
    if (keyboard_shown) {
      // Repeated on each frame; osk_move counts from the home position, so the keyboard stays in
      // place.
      osk_move(-20, -30);
      osk_draw();
    }
    flip_screen();
    input_event event;
    wait_changed_input(&gate, &event);
    int touched = -1;
    // Rows are tested before the keyboard, so a touch on a label reaches the menu even while the
    // keyboard is shown.
    if (event.touch_state)
      for (int item = 0; item < MENU_ITEM_COUNT && touched < 0; item++)
        if (menu_item_hit(item, event)) touched = item;
    uint32_t b = event.buttons;
    if (touched >= 0) {
      menu_selected = touched;
      // A finger held on a row only selects it; the tap seen on release acts as PAD_X, which steps
      // values down.
      if (event.touch_state & TOUCH_TAP) b = PAD_X;
    } else if (keyboard_shown) {
      // A finger still down goes to osk_stick_char, which looks at the buttons alone.
      const int c = (event.touch_state & TOUCH_RELEASED) ? osk_touch_char(event) : osk_stick_char(event);
      if (c == OSK_MENU || c == OSK_PANEL) {
        wait_release();
        keyboard_shown = false;
        // An empty gate lets the next press through even if it is the same button within 150 ms.
        gate = {0, 0};
      } else {
        const int code = c % 128;
        // Codes above 32 are typed, so a space is not added to the name. A 0, meaning no key,
        // matches none of the cases.
        if (code > 32) filename_append(code);
        else if (code == OSK_CLEAR) clear_filename();
        else if (code == OSK_BACKSPACE) filename_backspace();
      }
      // Skips menu_act, so that keys used for typing do not also move or change menu rows.
      continue;
    }
    const bool opens_help = menu_selected == MENU_HELP &&
                            (b == PAD_RIGHT || b == PAD_LEFT || b == PAD_A || b == PAD_X);
    result = menu_act(event.buttons, b);
    // MENU_SHOW_KEYBOARD does not end the loop; the keyboard appears in the next frame.
    if (result == MENU_SHOW_KEYBOARD) keyboard_shown = true;
    // The help viewer had its own keys: the next press here is a new one.
    if (opens_help) gate = {0, 0};
  }
  // After MENU_NEW_GAME the values were applied already, so this second pass finds no size or
  // colour change.
  if (result == MENU_LEAVE_APPLY) apply_menu_settings();
  // Keeps the leaving button from reaching the game loop as a new press.
  wait_release();
  for (int i = 0; i < 2; i++) {
    fill_screen(skin_colors.menu_black_color);
    flip_screen();
  }
  return 1;
}
