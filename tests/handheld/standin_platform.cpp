/*
 * Plays queued button and touch states to the code under test in place of real input, with drawing
 * mostly stubbed out. Both wait functions go through read_input, which advances the clock and uses
 * up one poll of the front step. Script and clock are shared globals, so steps left unpolled run
 * before newly added ones unless script_reset clears them.
 */
#include "tests/handheld/standin_platform.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <deque>

skin_color_set skin_colors = {0xF800, 0x07FF, 0x9492, 0xFFE0, 0x07FF};
SDL_Surface* screen = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 16, 0xF800, 0x07E0, 0x001F, 0);

namespace {
std::deque<script_step> script;
uint32_t clock_ticks = 0;
int exhausted_polls = 0;
}  // namespace

void script_reset() {
  script.clear();
  exhausted_polls = 0;
}

void script_add(const script_step& step) { script.push_back(step); }

void script_press(uint32_t buttons, int ms) {
  // Division rounds down, with a minimum of one poll: 25 ms gives 2 polls, 5 ms gives 1.
  script_add({buttons, 0, 0, 0, ms / 10 > 0 ? ms / 10 : 1});
  script_add({0, 0, 0, 0, 20});
}

void script_touch(uint16_t state, int x, int y) {
  script_add({0, state, static_cast<uint16_t>(x), static_cast<uint16_t>(y), 1});
}

int script_done() { return script.empty(); }

int read_input(input_event* event) {
  *event = {};
  clock_ticks += 10000;
  event->ticks = clock_ticks;
  if (script.empty()) {
    // A screen that does not leave at the end of its script is a fault: leave it.
    if (exhausted_polls == 0) ADD_FAILURE() << "input script ran out";
    // Alternating press and release lets both wait_input and wait_release return once the script
    // is empty.
    event->buttons = exhausted_polls++ % 2 == 0 ? PAD_MENU : 0;
    return event->buttons != 0;
  }
  script_step& step = script.front();
  event->buttons = step.buttons;
  event->touch_state = step.touch_state;
  event->touch_x = step.x;
  event->touch_y = step.y;
  if (--step.polls <= 0) script.pop_front();
  // A touch without buttons returns 0, so wait_input polls straight past it.
  return event->buttons != 0;
}

void wait_input(input_event* event) {
  while (!read_input(event)) {
  }
}

void wait_release() {
  input_event event;
  do read_input(&event);
  while (event.buttons & 0xffff);
}

void flip_screen() {}
void draw_help_background() { SDL_FillRect(screen, nullptr, 0); }
void draw_text_on_bg(int, int, const char*, uint16_t) {}
void restore_bg_area(int, int, int, int) {}

int write_png(const char* path) {
  FILE* file = fopen(path, "wb");
  if (!file) return 0;
  fputs("png", file);
  return fclose(file) == 0;
}

void quit_app(int status) { exit(status); }
