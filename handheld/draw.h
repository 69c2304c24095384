#pragma once
// Drawing straight into the pixels of the 320x240 16-bit screen surface: pixels,
// rectangles, fills and text in the two bitmap fonts.
#include <SDL.h>

#include <cstdint>

constexpr int SCREEN_WIDTH = 320;
constexpr int SCREEN_HEIGHT = 240;

// The screen surface every front-end screen draws on (set by init_video).
extern SDL_Surface *screen;

// The current font: glyph table, cell width W and height H.
struct font_record {
  const unsigned char *glyphs;
  int width;
  int height;
};
extern font_record current_font;

// Address of the screen pixel (x, y); the position must be on the screen.
Uint16 *pixel_at(int x, int y);
// Sets one pixel; positions off the screen are ignored.
void put_pixel(int x, int y, Uint16 colour);
// Fills all 76800 pixels.
void fill_screen(Uint16 colour);
// Outline from (x, y) to (x + w, y + h), corners included, cut at the screen edges;
// mode 0 sets the pixels, mode 1 XORs the colour into them.
void draw_rect(int x, int y, int w, int h, Uint16 colour, int mode);
// The same rectangle filled: mode 0 sets every pixel, mode 1 XORs and mode 2 ANDs
// the colour into every pixel but the four corners. w or h 0 gives a line.
void fill_rect(int x, int y, int w, int h, Uint16 colour, int mode);
// Draws the glyph cell of character c at (x, y): set bits in foreground when
// with_fg, clear bits in background when with_bg; pixels off the screen are skipped.
void draw_glyph(int x, int y, Uint16 foreground, Uint16 background, unsigned char c, bool with_fg,
                bool with_bg);
// Text in the current font, foreground only, no folding, laid out as lay_out_text.
void draw_text(int x, int y, const char *text, Uint16 colour);
// Text with every cell's background drawn, two-byte sequences folded.
void draw_text_bg(int x, int y, const char *text, Uint16 colour, Uint16 background);
// The Latin-1 code of the UTF-8 pair (lead, next), 0 when lead is not 0xC2 or 0xC3.
unsigned char latin1_from_utf8(unsigned char lead, unsigned char next);
// Select the current font.
void use_font_8x8();
void use_font_6x10();
// Shows the screen surface.
void flip_screen();
// Fills the screen black and flips, twice.
void clear_screen();
// Prints "file:line text" in white at a running position on the screen.
void debug_line(const char *file, int line, const char *text);

// Lays text out from (x, y) and calls draw(x, y, code) for every character cell;
// with fold, a 0xC2/0xC3 pair becomes one Latin-1 code. Shared by every text drawer.
template <typename Draw>
void lay_out_text(int x, int y, const char *text, bool fold, Draw draw) {
  const int w = current_font.width, h = current_font.height;
  int cx = x, cy = y;
  for (const unsigned char *p = (const unsigned char *)text; *p; p++) {
    unsigned char code = *p;
    // A lead byte at the very end stays a byte of its own: never read past the end.
    if (fold && (code == 0xC2 || code == 0xC3) && p[1] != 0) {
      if (unsigned char folded = latin1_from_utf8(code, p[1])) {
        code = folded;
        p++;
      }
    }
    draw(cx, cy, code);
    cx += w;
    if (cx >= SCREEN_WIDTH - w) {
      cx = x;
      cy += h;
      if (cy >= SCREEN_HEIGHT - h)
        return;
    }
  }
}
