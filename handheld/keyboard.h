// On-screen keyboard: a 3x3 grid of four-character cells on four pages, driven by the
// stick and face buttons or by the touch screen; used to type the record's file name.
#pragma once

#include <SDL.h>

#include "handheld/input.h"

constexpr int OSK_SIZE = 150;        // the keyboard is a square of this many pixels
constexpr int OSK_IMAGE_COUNT = 12;  // three images per page
constexpr int OSK_MAX_SETS = 128;    // image sets looked at under the graphics directory

// Codes the keyboard gives besides characters.
constexpr int OSK_MENU = 1;       // the menu button was pressed
constexpr int OSK_PANEL = 2;      // the panel button was pressed
constexpr int OSK_BACKSPACE = 8;
constexpr int OSK_CLEAR = 12;

// Directory holding the image sets, one subdirectory per set.
extern const char* const osk_graphics_dir;
// Image file names, in load order: per page whole / whole with an outer cell / highlights.
extern const char* const osk_image_names[OSK_IMAGE_COUNT];

// Character code of a page (0..3), cell (row, column 0..2) and slot (0 top, 1 left,
// 2 bottom, 3 right); 0 for an empty slot or an index out of range.
int osk_char_at(int page, int row, int column, int slot);

// Loads the twelve images of the chosen set unless loaded (choosing the set on the first
// call); prints the failing path and ends the program with status 1 when one is missing.
// Returns 1.
int osk_load();
// Chooses the image set: "default/" (ignoring case) or the first one; ends the program
// with status 1 when the graphics directory holds no set.
void osk_pick_set();
// Frees the images when loaded.
void osk_unload();
// Frees and loads the images again.
void osk_reload();
// Makes the keyboard draw on surface, with its origin at the home position.
void osk_attach(SDL_Surface* surface);
// Moves the origin to (width + dx - 150, height + dy - 150) of the attached surface.
void osk_move(int dx, int dy);
// Blits the part (sx, sy, w, h) of image at (x, y) from the keyboard origin.
void osk_blit(SDL_Surface* image, int x, int y, int sx, int sy, int w, int h);
// Blits the whole image at the keyboard origin.
void osk_blit_whole(SDL_Surface* image);
// Draws the current page with the highlighted cell; clears the redraw flag. Needs osk_load.
void osk_draw();
// Character for the stick and face buttons of event, OSK_MENU, OSK_PANEL or 0; moves the
// highlighted cell and switches pages; a held button gives one code per press.
int osk_stick_char(const input_event& event);
// Character for a released touch inside the keyboard, or 0; a swipe switches pages.
int osk_touch_char(const input_event& event);
// 1 when the images are loaded.
int osk_loaded();
// 1 when the keyboard changed since it was last drawn.
int osk_dirty();
// 1 when the touch position of event lies strictly inside the keyboard square.
int osk_hit(const input_event& event);

// Current page: capitals + 2 * digits.
int osk_page();
// Highlighted cell.
int osk_cell_row();
int osk_cell_column();
// Keyboard origin on its surface.
int osk_origin_x();
int osk_origin_y();
// Back to the start state: images freed, set unchosen, first page, centre cell, nothing
// held, origin at the home position. For tests and restarts.
void osk_reset();
