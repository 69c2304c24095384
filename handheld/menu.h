#pragma once
// The settings menu: 18 rows over the skin's menu image, edited on a private copy of
// the settings that is copied back when the menu is left with an action or MENU.
#include <cstdint>

#include "handheld/input.h"

enum {
  MENU_FILENAME = 0,
  MENU_GAME_MODE,
  MENU_BOARD_SIZE,
  MENU_PLAYER_COLOR,
  MENU_HANDICAP,
  MENU_KOMI,
  MENU_COORDINATES,
  MENU_LEVEL,
  MENU_SKIN_NAME,
  MENU_SCREENSHOT,
  MENU_HELP,
  MENU_NEW_GAME,
  MENU_RESIGN,
  MENU_LOAD_SGF,
  MENU_SAVE_SGF,
  MENU_BACK_TO_GAME,
  MENU_SAVE_CONFIG,
  MENU_EXIT,
  MENU_ITEM_COUNT
};

// A row's label and its touch rectangle, set whenever the row is drawn.
struct menu_item {
  const char *label;
  int x0, y0, x1, y1;
};
extern menu_item menu_items[MENU_ITEM_COUNT];

// The menu's copy of the settings.
struct menu_values_record {
  int handicap;
  int komi;  // tenths
  int game_mode;
  int level;
  int player_color;
  int board_size;
  int coordinates;
  int skin_index;  // into skin_names
};
extern menu_values_record menu_values;
// The selected row; starts on "Back to game" and is kept between visits.
extern int menu_selected;

// Where messages go.
constexpr int MENU_MESSAGE_X = 140;
constexpr int MENU_MESSAGE_Y = 160;

// Runs the menu until it is left; gives 1. The caller redraws the game screen.
int run_menu();
// Draws the menu rows over the menu image and sets their rectangles (no flip).
void draw_menu();
// Copies the settings into the menu values (the skin found ignoring case, else 0).
void load_menu_values();
// Copies the menu values into the settings; a size or player-colour change starts a new
// game. 1 when it started one.
int apply_menu_settings();
// Text y of row item.
int menu_row_y(int item);
// The value text of row item as shown (padded), empty for the action rows.
void menu_value_text(int item, char *out, int size);
// 0 when the touch of event is outside the row's rectangle (bounds included), 1 right of
// its middle, -1 otherwise.
int menu_item_hit(int item, const input_event &event);
// The rectangle of the row whose text starts at (x, y) with h lines of height.
void set_item_rect(int item, int x, int y, int h);
// Appends spaces to text (size bytes) up to n characters and cuts it at n.
void pad_spaces(char *text, int size, int n);

// Value steps: s > 0 up, s <= 0 down, wrapping.
void cycle_game_mode(int s);
void cycle_board_size(int s);
void cycle_handicap(int s);
void cycle_komi(int s);
void cycle_level(int s);
// Through skin_names, applying the new skin at once; nothing without skins.
void cycle_skin(int s);
void toggle_player_color();
void toggle_coordinates();

// The record's file name.
void filename_append(int c);
void filename_backspace();
void clear_filename();

// Acts on the button set b for the selected row: MENU_STAY, MENU_LEAVE_APPLY or
// MENU_LEAVE_DROP.
// Ends the program for the quit chord and a confirmed exit.
enum { MENU_STAY = 0, MENU_LEAVE_APPLY = 1, MENU_LEAVE_DROP = 2, MENU_SHOW_KEYBOARD = 3 };
int menu_act(uint32_t held, uint32_t b);

// New game from the values shown, whatever applying did.
void menu_new_game();
// Resigns the game in progress (the game-over dialog follows in the game loop).
void menu_resign();
// The file browser on records; the menu's size and handicap follow a loaded game.
void menu_load_sgf();
// Saves the record under the file name into "./sgf/", asking before replacing a file;
// 0 saved, 1 refused or failed, -1 not confirmed.
int menu_save_sgf();
// "X overwrite A cancel": 1 for X, 0 for any other button.
int confirm_overwrite();
// "press X to confirm !": X ends the program with status 0; otherwise returns.
void confirm_exit();
// Draws the menu with a message at (140, 160), flips and waits a second.
void menu_message(const char *text, bool success);
