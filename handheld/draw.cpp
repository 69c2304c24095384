/*
 * Draws pixels, rectangles and text into the screen surface, which must exist before any drawing
 * call. Rectangles and glyphs end in combine, which drops positions off the screen and applies the
 * mode; fill_screen writes directly, as its loops stay in range. Text passes through lay_out_text,
 * which hands each cell to draw_glyph.
 */
#include "handheld/draw.h"

#include <cstdio>

#include "handheld/font_data.h"
#include "handheld/platform.h"

SDL_Surface *screen;
font_record current_font = {font_6x10, 6, 10};

namespace {

bool on_screen(int x, int y) { return x >= 0 && x < SCREEN_WIDTH && y >= 0 && y < SCREEN_HEIGHT; }

void combine(int x, int y, Uint16 colour, int mode) {
  if (!on_screen(x, y))
    return;
  Uint16 *p = pixel_at(x, y);
  if (mode == 1)
    *p ^= colour;
  else if (mode == 2)
    *p &= colour;
  else
    *p = colour;
}

// The clipping rule of both rectangle operations: a rectangle reaching the right or
// bottom edge ends on the last column or row.
void clip(int x, int y, int &w, int &h) {
  // For x = 300 and w = 40, w becomes 19 and the last column is 319. A start beyond the edge makes
  // w negative, so nothing is drawn. Negative x or y is left to combine.
  if (x + w >= SCREEN_WIDTH)
    w = SCREEN_WIDTH - 1 - x;
  if (y + h >= SCREEN_HEIGHT)
    h = SCREEN_HEIGHT - 1 - y;
}

}  // namespace

Uint16 *pixel_at(int x, int y) {
  // pitch counts bytes and may include padding, so the row offset is added before the cast to
  // 16-bit pixels.
  return (Uint16 *)((Uint8 *)screen->pixels + y * screen->pitch) + x;
}

void put_pixel(int x, int y, Uint16 colour) { combine(x, y, colour, 0); }

void fill_screen(Uint16 colour) {
  for (int y = 0; y < SCREEN_HEIGHT; y++)
    for (int x = 0; x < SCREEN_WIDTH; x++)
      *pixel_at(x, y) = colour;
}

void draw_rect(int x, int y, int w, int h, Uint16 colour, int mode) {
  clip(x, y, w, h);
  if (w < 0 || h < 0)
    return;
  // Each outline pixel once, so that XOR leaves no corner twice inverted.
  for (int i = 0; i <= w; i++) {
    // With h = 0 both edges are the same row, and a second XOR would undo the first.
    combine(x + i, y, colour, mode);
    if (h > 0)
      combine(x + i, y + h, colour, mode);
  }
  for (int j = 1; j < h; j++) {
    combine(x, y + j, colour, mode);
    if (w > 0)
      combine(x + w, y + j, colour, mode);
  }
}

void fill_rect(int x, int y, int w, int h, Uint16 colour, int mode) {
  clip(x, y, w, h);
  for (int j = 0; j <= h; j++) {
    for (int i = 0; i <= w; i++) {
      // The corners are those left after clipping. In a line, where w or h is 0, they are its two
      // end pixels.
      bool corner = (i == 0 || i == w) && (j == 0 || j == h);
      if (mode != 0 && corner)
        continue;
      combine(x + i, y + j, colour, mode);
    }
  }
}

void draw_glyph(int x, int y, Uint16 foreground, Uint16 background, unsigned char c, bool with_fg,
                bool with_bg) {
  const int w = current_font.width, h = current_font.height;
  // One byte per glyph row, leftmost pixel in bit w - 1: the 6 wide font uses bits 5 to 0, and its
  // 'A' (65) starts at byte 650.
  const unsigned char *rows = current_font.glyphs + c * h;
  for (int j = 0; j < h; j++) {
    for (int i = 0; i < w; i++) {
      bool set = (rows[j] >> (w - 1 - i)) & 1;
      if (set && with_fg)
        put_pixel(x + i, y + j, foreground);
      else if (!set && with_bg)
        put_pixel(x + i, y + j, background);
    }
  }
}

void draw_text(int x, int y, const char *text, Uint16 colour) {
  lay_out_text(x, y, text, false, [&](int cx, int cy, unsigned char code) {
    draw_glyph(cx, cy, colour, 0, code, true, false);
  });
}

void draw_text_bg(int x, int y, const char *text, Uint16 colour, Uint16 background) {
  lay_out_text(x, y, text, true, [&](int cx, int cy, unsigned char code) {
    draw_glyph(cx, cy, colour, background, code, true, true);
  });
}

unsigned char latin1_from_utf8(unsigned char lead, unsigned char next) {
  if (lead == 0xC2)
    return next;
  // C3 A9 becomes E9, the Latin-1 é. The 0 returned for other leads makes lay_out_text keep the
  // byte as it is.
  if (lead == 0xC3)
    return next | 0x40;
  return 0;
}

void use_font_8x8() { current_font = {font_8x8, 8, 8}; }
void use_font_6x10() { current_font = {font_6x10, 6, 10}; }

void flip_screen() { platform->flip(screen); }

void clear_screen() {
  for (int k = 0; k < 2; k++) {
    fill_screen(0);
    flip_screen();
  }
}

void debug_line(const char *file, int line, const char *text) {
  // Kept between calls, so successive lines run down column 10, then column 200; returning to
  // column 10 wipes the screen first.
  static int x = 10, y = 0;
  y += 10;
  if (y > 250) {
    y = 10;
    x = x == 10 ? 200 : 10;
    if (x == 10)
      fill_screen((Uint16)SDL_MapRGB(screen->format, 0, 0, 255));
  }
  char buffer[512];
  snprintf(buffer, sizeof buffer, "%s:%d %s", file, line, text);
  draw_text(x, y, buffer, (Uint16)SDL_MapRGB(screen->format, 255, 255, 255));
}
