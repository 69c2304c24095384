// Temporary stand-in for the front end's platform, input, drawing and skin modules,
// used until they are merged. Names and shapes follow those modules' interfaces.
#pragma once

#include <SDL/SDL.h>
#include <cstdint>

struct input_event {
  uint32_t buttons;
  uint32_t ticks;
  uint16_t touch_state;
  uint16_t touch_x;
  uint16_t touch_y;
};

constexpr uint32_t PAD_UP = 0x1, PAD_RIGHT = 0x2, PAD_DOWN = 0x4, PAD_LEFT = 0x8;
constexpr uint32_t PAD_FORWARD = 0x10, PAD_A = 0x20, PAD_X = 0x40, PAD_BACK = 0x80;
constexpr uint32_t PAD_MENU = 0x100, PAD_PANEL = 0x200, PAD_REWIND = 0x400, PAD_TO_END = 0x800;

constexpr uint16_t TOUCH_HELD = 1, TOUCH_RELEASED = 2, TOUCH_TAP = 0x10;
constexpr uint16_t TOUCH_SWIPE_UP = 0x100, TOUCH_SWIPE_DOWN = 0x200;
constexpr uint16_t TOUCH_SWIPE_LEFT = 0x400, TOUCH_SWIPE_RIGHT = 0x800;

struct skin_color_set {
  uint16_t menu_warning_color, menu_select_color, menu_text_color, menu_note_color,
      menu_help_color;
};
extern skin_color_set skin_colors;
extern SDL_Surface* screen;

int read_input(input_event* event);
void wait_input(input_event* event);
void wait_release();
void flip_screen();
void draw_help_background();
void draw_text_on_bg(int x, int y, const char* text, uint16_t colour);
void restore_bg_area(int x, int y, int w, int h);
int write_png(const char* path);
[[noreturn]] void quit_app(int status);
