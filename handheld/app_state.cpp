#include "handheld/app_state.h"

app_state_record app_state;
char skin_name[SKIN_NAME_SIZE] = "default";
int redraw_needed = 1;
int auto_play = 1;
int panel_visible = 0;

void reset_game_flags() {
  app_state.cursor_x = 0;
  app_state.cursor_y = 0;
  app_state.last_move_x = 0;
  app_state.last_move_y = 0;
  app_state.pass_count = 0;
  app_state.game_over = 0;
}
