#pragma once
// The front end's state record and its module flags, one static instance each.
#include "engine/genmove/interface.h"
#include "sgf/sgftree.h"

// Game modes.
enum { MODE_HUMAN_CPU = 0, MODE_HUMAN_HUMAN = 1, MODE_CPU_CPU = 2 };

// The values of "./go.cfg" other than the board width and the skin name.
struct settings_record {
  int go_handicap;
  int go_player_color;  // 1: the human plays black, 2: white
  int go_level;
  int go_game_mode;
  int go_komi;          // tenths of a point
  int go_show_coord;
};

constexpr int FILENAME_SIZE = 128;

struct app_state_record {
  char filename[FILENAME_SIZE];
  int go_board_width;
  int cursor_x;
  int cursor_y;
  int last_move_x;
  int last_move_y;
  int pass_count;
  int game_over;
  int header_written;
  game_setup setup;
  sgf_tree game_tree;
  settings_record settings;
  int screenshot_request;
};

extern app_state_record app_state;

constexpr int SKIN_NAME_SIZE = 128;
// The chosen skin, a folder name under "./skins/" (at most 127 characters).
extern char skin_name[SKIN_NAME_SIZE];
extern int redraw_needed;
extern int auto_play;
extern int panel_visible;

// Puts the cursor, pass count and game-over flag back to 0 and the last move to
// (-1, -1), so that no stone carries the last-move mark.
void reset_game_flags();
// 1 when the computer is to move now: auto-play on, the game not over, and by game
// mode: its colour to move (human against computer), always (computer against
// computer), never otherwise.
int is_computer_turn();
// Switches auto-play on (1) or off (0).
void set_autoplay(int flag);
