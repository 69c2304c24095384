/*
 * Starts the program and then runs the game one turn at a time. A turn first does pending drawing
 * and the computer's move, then waits for input and dispatches one touch or button action. Work is
 * handed from turn to turn through redraw_needed and app_state: an action mostly sets a flag or
 * changes the game, and a later turn shows it.
 */
#include "handheld/main_loop.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "engine/board/board.h"
#include "handheld/app_state.h"
#include "handheld/board_view.h"
#include "handheld/draw.h"
#include "handheld/exit.h"
#include "handheld/game_control.h"
#include "handheld/input.h"
#include "handheld/keyboard.h"
#include "handheld/menu.h"
#include "handheld/png_writer.h"
#include "handheld/skin.h"

namespace {

// Separate from the menu's own gate, so the repeat timing of one does not affect the other.
repeat_gate loop_gate = {0, 0};

}  // namespace

void reset_main_loop() { loop_gate = {0, 0}; }

void main_loop_turn() {
  if (app_state.screenshot_request) {
    // Cleared first, so one request gives one picture. The board is redrawn because the menu
    // leaves a black screen behind it.
    app_state.screenshot_request = 0;
    for (int i = 0; i < 2; i++) {
      redraw();
      flip_screen();
    }
    take_screenshot();
  }
  if (redraw_needed) {
    redraw_needed = 0;
    redraw();
    flip_screen();
  }
  if (is_computer_turn()) {
    if (play_computer_move()) {
      redraw();
      flip_screen();
    } else {
      // No move was played, so the count is set to what the test below takes as the end of the
      // game.
      app_state.pass_count = 2;
    }
    game_setup &setup = app_state.setup;
    // With the computer on both sides, the colour to play changes after each turn, so the next
    // turn plays the other side.
    if (app_state.settings.go_game_mode == MODE_CPU_CPU)
      setup.computer_player = OTHER_COLOR(setup.computer_player);
  }
  if (app_state.pass_count > 1) show_game_over();
  // Something above asked for drawing, so the next turn shows it before any input is awaited.
  if (redraw_needed) return;

  input_event event;
  // Blocks until there is input, except between two computers, where one poll is enough and play
  // goes on.
  do
    read_input(&event);
  while (!event.buttons && !event.touch_state && app_state.settings.go_game_mode != MODE_CPU_CPU);

  if (event.touch_state & TOUCH_TAP) {
    // A tap that tap_to_cursor rejects falls through to the buttons instead of playing.
    if (tap_to_cursor(event.touch_x, event.touch_y)) {
      set_autoplay(1);
      human_play();
      return;
    }
  } else if (event.touch_state & TOUCH_HELD) {
    tap_to_cursor(event.touch_x, event.touch_y);
    redraw_needed = 1;
  }

  const uint32_t b = event.buttons;
  if (!b) return;
  // A held set acts again only after more than 150 ms; releasing it does not reset the gate.
  if (is_repeat(&loop_gate, b, event.ticks)) return;
  loop_gate.last_ticks = event.ticks;
  loop_gate.last_buttons = b;
  if (b & PAD_PANEL) {
    panel_visible = 1 - panel_visible;
    redraw_needed = 1;
    wait_release();
    return;
  }
  if (b & PAD_MENU) {
    run_menu();
    redraw_needed = 1;
    return;
  }
  if (b & PAD_X) {
    // Playing and passing turn autoplay on, while moving through the record turns it off, each
    // before the action itself.
    set_autoplay(1);
    human_play();
    wait_release();
  } else if (b & (PAD_A | PAD_REWIND | PAD_BACK | PAD_TO_END | PAD_FORWARD)) {
    if (b & PAD_A) {
      set_autoplay(1);
      human_pass();
    } else if (b & PAD_REWIND) {
      set_autoplay(0);
      rewind_record();
    } else if (b & PAD_BACK) {
      set_autoplay(0);
      take_back();
    } else if (b & PAD_TO_END) {
      set_autoplay(0);
      replay_to_end();
    } else {
      set_autoplay(0);
      replay_forward();
    }
    wait_release();
    return;
  }
  // Separate tests let a diagonal move the cursor on both axes. There is no wait_release here, so
  // held directions repeat.
  if (b & PAD_UP) cursor_up();
  if (b & PAD_DOWN) cursor_down();
  if (b & PAD_LEFT) cursor_left();
  if (b & PAD_RIGHT) cursor_right();
}

void main_loop() {
  run_menu();
  redraw_needed = 1;
  for (;;) main_loop_turn();
}

void run_app() {
  if (!init_video()) {
    fprintf(stderr, "Can't start the screen: %s\n", SDL_GetError());
    quit_app(1);
  }
  // Video comes first because osk_attach takes its origin from the size of screen.
  osk_load();
  osk_attach(screen);
  init_defaults();
  show_splash();
  first_game();
  main_loop();
}
