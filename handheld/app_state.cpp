/*
 * Holds the state the screens share; is_computer_turn works out from it, afresh on each call,
 * whether the computer moves.
 */
#include "handheld/app_state.h"

app_state_record app_state;
char skin_name[SKIN_NAME_SIZE] = "default";
int redraw_needed = 1;
int auto_play = 1;
int panel_visible = 0;

void reset_game_flags() {
  app_state.cursor_x = 0;
  app_state.cursor_y = 0;
  app_state.last_move_x = -1;
  app_state.last_move_y = -1;
  app_state.pass_count = 0;
  app_state.game_over = 0;
}

int is_computer_turn() {
  // Tested before the mode, so even computer against computer stops once either condition holds.
  if (!auto_play || app_state.game_over)
    return 0;
  switch (app_state.settings.go_game_mode) {
    case MODE_HUMAN_CPU:
      return app_state.setup.to_move == app_state.setup.computer_player;
    case MODE_CPU_CPU:
      return 1;
    default:
      return 0;
  }
}

void set_autoplay(int flag) { auto_play = flag; }
