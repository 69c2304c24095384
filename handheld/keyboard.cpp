/*
 * Keeps one keyboard state, osk, and turns input events into character codes while tracking which
 * cell and page are shown. The stick or a touch picks a cell, a face button or the part of the
 * cell touched picks one of its four slots, and both paths end in osk_char_at. Changes set
 * redraw_needed, which osk_draw clears. Images must be loaded and a surface attached before
 * drawing shows anything; the surface is borrowed, while the images are owned and freed here.
 */
#include "handheld/keyboard.h"

#include <SDL_image.h>
#include <strings.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "handheld/exit.h"
#include "handheld/subdirs.h"

const char* const osk_graphics_dir = "./graphics/";

// The order is relied on by osk_draw, which takes image 3 * page + 0, 1 or 2, with pages numbered
// as in osk_page.
const char* const osk_image_names[OSK_IMAGE_COUNT] = {
    "/keys.png", "/keys_t.png",   "/keys_s.png",   "/keys_c.png", "/keys_c_t.png", "/keys_s_c.png",
    "/nums.png", "/nums_t.png",   "/nums_s.png",   "/nums_c.png", "/nums_c_t.png", "/nums_s_c.png",
};

namespace {

// [page][row][column][slot]; slots are top, left, bottom, right.
const unsigned char keyboard_chars[4][3][3][4] = {
    {
        {{',', 'a', 'b', 'c'}, {'.', 'd', 'e', 'f'}, {'!', 'g', 'h', 'i'}},
        {{'-', 'j', 'k', 'l'}, {0x08, 'm', ' ', 'n'}, {'|', 'o', 'p', 'q'}},
        {{'(', 'r', 's', 't'}, {':', 'u', 'v', 'w'}, {')', 'x', 'y', 'z'}},
    },
    {
        {{'^', 'A', 'B', 'C'}, {'\\', 'D', 'E', 'F'}, {'*', 'G', 'H', 'I'}},
        {{'_', 'J', 'K', 'L'}, {0x08, 'M', ' ', 'N'}, {'"', 'O', 'P', 'Q'}},
        {{'=', 'R', 'S', 'T'}, {';', 'U', 'V', 'W'}, {'/', 'X', 'Y', 'Z'}},
    },
    {
        {{0, 0x15, 0, '1'}, {0x0E, 0x16, 0, '2'}, {0x0C, 0x17, 0, '3'}},
        {{0x09, 0x18, 0x0C, '4'}, {0x08, 0x19, ' ', '5'}, {0x13, 0x1A, 0x0D, '6'}},
        {{0x0F, 0x1B, 0x10, '7'}, {0x12, 0x1C, 0x11, '8'}, {'.', 0x1D, '0', '9'}},
    },
    {
        {{',', '(', '.', ')'}, {'"', '<', '\'', '>'}, {'-', '[', '_', ']'}},
        {{'!', '{', '?', '}'}, {0x08, 0, ' ', 0}, {'+', '\\', '=', '/'}},
        {{':', '@', ';', '#'}, {'~', '$', '`', '%'}, {'*', '^', '|', '&'}},
    },
};

// Left out of the held set, so that steering to a cell never blocks the face buttons.
constexpr uint32_t kDirections = PAD_UP | PAD_RIGHT | PAD_DOWN | PAD_LEFT;
constexpr int kTouchCell = 50;    // touch cells are 50 x 50 pixels
// Splits a cell into pixels 0..16, 17..33 and 34..49.
constexpr int kTouchSquare = 17;  // each split into 3 x 3 squares
constexpr int kDrawPitch = 43;    // highlight step between cells in the images
constexpr int kHighlight = 64;    // highlight sprite size

// Initial values are the start state that osk_reset restores: centre cell, page 0, and a redraw
// due.
struct keyboard_state {
  int loaded = 0;
  int redraw_needed = 1;
  int capitals = 0;
  int digits = 0;
  int column = 1;
  int row = 1;
  uint32_t held = 0;  // non-direction buttons held at the last stick poll
  int ox = 0;
  int oy = 0;
  SDL_Surface* surface = nullptr;
  SDL_Surface* images[OSK_IMAGE_COUNT] = {};
  int set_index = -1;  // chosen image set; -1 until chosen
  std::vector<std::string> set_names;
};

keyboard_state osk;

// Places the square in the bottom right corner; with no surface 320 x 240 is assumed, giving (170,
// 90).
void home_origin() {
  int width = osk.surface ? osk.surface->w : 320;
  int height = osk.surface ? osk.surface->h : 240;
  osk.ox = width - OSK_SIZE;
  osk.oy = height - OSK_SIZE;
}

}  // namespace

int osk_char_at(int page, int row, int column, int slot) {
  if (page < 0 || page > 3 || row < 0 || row > 2 || column < 0 || column > 2 || slot < 0 ||
      slot > 3)
    return 0;
  return keyboard_chars[page][row][column][slot];
}

void osk_pick_set() {
  int count = list_subdirs(osk_graphics_dir, OSK_MAX_SETS, osk.set_names);
  // An empty list has no entry for set_index to name, so the program ends here.
  if (count == 0) {
    printf("no keyboard skin in %s directory !\n", osk_graphics_dir);
    fflush(stdout);
    quit_app(1);
  }
  // An index that still fits the list is kept. Otherwise the first set stands in unless a default
  // one is found.
  if (osk.set_index < 0 || osk.set_index >= count) {
    osk.set_index = 0;
    for (int i = 0; i < count; i++) {
      if (strcasecmp(osk.set_names[i].c_str(), "default/") == 0) {
        osk.set_index = i;
        break;
      }
    }
  }
}

int osk_load() {
  if (osk.loaded) return 1;
  if (osk.set_index < 0) osk_pick_set();
  for (int i = 0; i < OSK_IMAGE_COUNT; i++) {
    std::string path = std::string(osk_graphics_dir) + osk.set_names[osk.set_index] +
                       osk_image_names[i];
    osk.images[i] = IMG_Load(path.c_str());
    if (!osk.images[i]) {
      // Frees the images before the failing one, so no half-loaded set is left behind.
      for (int k = 0; k < i; k++) {
        SDL_FreeSurface(osk.images[k]);
        osk.images[k] = nullptr;
      }
      printf("can't load image %s\n", path.c_str());
      fflush(stdout);
      quit_app(1);
    }
  }
  osk.loaded = 1;
  osk.redraw_needed = 1;
  return 1;
}

// Clears the pointers, which makes osk_blit skip them, and keeps set_index, so a reload takes the
// same set.
void osk_unload() {
  if (!osk.loaded) return;
  for (SDL_Surface*& image : osk.images) {
    SDL_FreeSurface(image);
    image = nullptr;
  }
  osk.loaded = 0;
}

void osk_reload() {
  osk_unload();
  osk_load();
}

void osk_attach(SDL_Surface* surface) {
  osk.surface = surface;
  home_origin();
}

// Starts from the home position each time, so calling it on every frame does not add up: (-20,
// -30) on a 320 x 240 surface always gives (150, 60).
void osk_move(int dx, int dy) {
  home_origin();
  osk.ox += dx;
  osk.oy += dy;
}

void osk_blit(SDL_Surface* image, int x, int y, int sx, int sy, int w, int h) {
  if (!image || !osk.surface) return;
  SDL_Rect source = {static_cast<Sint16>(sx), static_cast<Sint16>(sy), static_cast<Uint16>(w),
                     static_cast<Uint16>(h)};
  // SDL ignores the width and height of the target rectangle, hence the zeros.
  SDL_Rect target = {static_cast<Sint16>(osk.ox + x), static_cast<Sint16>(osk.oy + y), 0, 0};
  SDL_BlitSurface(image, &source, osk.surface, &target);
}

void osk_blit_whole(SDL_Surface* image) {
  if (!image) return;
  osk_blit(image, 0, 0, 0, 0, image->w, image->h);
}

void osk_draw() {
  int page = osk_page();
  bool centre = osk.column == 1 && osk.row == 1;
  // The centre cell is the resting position and has its own whole-page image; the other eight
  // share the second one.
  osk_blit_whole(osk.images[3 * page + (centre ? 0 : 1)]);
  // The sprite sheet steps by 64 pixels but the screen by 43, so neighbouring highlights overlap.
  // Column 2 starts at 86 and ends at 150, the edge of the keyboard.
  osk_blit(osk.images[3 * page + 2], kDrawPitch * osk.column, kDrawPitch * osk.row,
           kHighlight * osk.column, kHighlight * osk.row, kHighlight, kHighlight);
  osk.redraw_needed = 0;
}

// Moves the cell first and reads the button second, so both may come in one event: up, left and
// PAD_A on page 0 give row 0, column 0, slot 3, which is 'c'.
int osk_stick_char(const input_event& event) {
  uint32_t buttons = event.buttons;
  int column = 1, row = 1;
  bool left = buttons & PAD_LEFT, right = buttons & PAD_RIGHT;
  bool up = buttons & PAD_UP, down = buttons & PAD_DOWN;
  // Opposite directions cancel out, and a released stick returns to the centre cell.
  if (left != right) column = left ? 0 : 2;
  if (up != down) row = up ? 0 : 2;
  if (column != osk.column || row != osk.row) {
    osk.column = column;
    osk.row = row;
    osk.redraw_needed = 1;
  }

  // The held set is remembered on every path, so that a button acts once per press
  // and the next press is seen again.
  uint32_t held_before = osk.held;
  osk.held = buttons & ~kDirections;
  // While a non-direction button was already down, further buttons give nothing; the cell has
  // still moved above.
  if (held_before) return 0;

  // With several buttons at once the first in this order wins, and a slot button beats the page
  // switches and OSK_MENU.
  int slot = -1;
  if (buttons & PAD_FORWARD)
    slot = 0;
  else if (buttons & PAD_BACK)
    slot = 1;
  else if (buttons & PAD_X)
    slot = 2;
  else if (buttons & PAD_A)
    slot = 3;
  if (slot >= 0) return osk_char_at(osk_page(), osk.row, osk.column, slot);

  if (buttons & PAD_REWIND) {
    osk.digits ^= 1;
    osk.redraw_needed = 1;
    return 0;
  }
  if (buttons & PAD_TO_END) {
    osk.capitals ^= 1;
    osk.redraw_needed = 1;
    return 0;
  }
  // OSK_MENU and OSK_PANEL are 1 and 2, values that no cell holds, so they can share the return
  // value with characters.
  if (buttons & PAD_MENU) return OSK_MENU;
  if (buttons & PAD_PANEL) return OSK_PANEL;
  return 0;
}

int osk_touch_char(const input_event& event) {
  if (!(event.touch_state & TOUCH_RELEASED)) return 0;
  // The strict test leaves dx and dy within 1..149, which keeps the row and column below within
  // 0..2.
  if (!osk_hit(event)) return 0;
  int dx = event.touch_x - osk.ox;
  int dy = event.touch_y - osk.oy;
  // A tap at (75, 10) falls in column 1, row 0; the remainders 25 and 10 give c 1 and r 0, the top
  // slot. The corners and the middle of a cell give 0.
  if (event.touch_state & TOUCH_TAP) {
    int row = dy / kTouchCell, column = dx / kTouchCell;
    int r = (dy % kTouchCell) / kTouchSquare, c = (dx % kTouchCell) / kTouchSquare;
    int slot = -1;
    if (r == 0 && c == 1)
      slot = 0;
    else if (r == 1 && c == 0)
      slot = 1;
    else if (r == 2 && c == 1)
      slot = 2;
    else if (r == 1 && c == 2)
      slot = 3;
    return slot < 0 ? 0 : osk_char_at(osk_page(), row, column, slot);
  }
  // A diagonal swipe counts as horizontal. A release that is neither tap nor swipe keeps the page
  // but still asks for a redraw.
  if (event.touch_state & (TOUCH_SWIPE_LEFT | TOUCH_SWIPE_RIGHT))
    osk.digits ^= 1;
  else if (event.touch_state & (TOUCH_SWIPE_UP | TOUCH_SWIPE_DOWN))
    osk.capitals ^= 1;
  osk.redraw_needed = 1;
  return 0;
}

int osk_loaded() { return osk.loaded; }

int osk_dirty() { return osk.redraw_needed; }

int osk_hit(const input_event& event) {
  return event.touch_x > osk.ox && event.touch_x < osk.ox + OSK_SIZE && event.touch_y > osk.oy &&
         event.touch_y < osk.oy + OSK_SIZE;
}

int osk_page() { return osk.capitals + 2 * osk.digits; }
int osk_cell_row() { return osk.row; }
int osk_cell_column() { return osk.column; }
int osk_origin_x() { return osk.ox; }
int osk_origin_y() { return osk.oy; }

// The images must be freed before the state is overwritten, or their pointers would be lost. The
// attached surface is carried over.
void osk_reset() {
  osk_unload();
  SDL_Surface* surface = osk.surface;
  osk = keyboard_state{};
  osk.surface = surface;
  home_origin();
}
