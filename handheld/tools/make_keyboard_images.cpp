// Draws the default on-screen keyboard image set: for each of the four pages the whole
// keyboard with the centre cell highlighted, the whole keyboard without, and a sheet of
// 64x64 highlight sprites, one per cell.
//   make_keyboard_images <folder>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "handheld/font_data.h"
#include "handheld/keyboard.h"
#include "handheld/png_writer.h"

namespace {

struct rgba {
  uint8_t r, g, b, a;
};

struct canvas {
  int width, height;
  std::vector<rgba> pixels;
  canvas(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h, rgba{0, 0, 0, 0}) {}
  rgba& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  void set(int x, int y, rgba c) {
    if (x >= 0 && y >= 0 && x < width && y < height) at(x, y) = c;
  }
};

rgba mix(rgba a, rgba b, double t) {
  auto lerp = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(x + (y - x) * t + 0.5); };
  return {lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b), lerp(a.a, b.a)};
}

// True when (x, y) lies in the w x h rectangle at (x0, y0) with corners of radius r.
bool in_rounded(int x, int y, int x0, int y0, int w, int h, int r) {
  if (x < x0 || y < y0 || x >= x0 + w || y >= y0 + h) return false;
  int cx = x < x0 + r ? x0 + r : (x >= x0 + w - r ? x0 + w - r - 1 : x);
  int cy = y < y0 + r ? y0 + r : (y >= y0 + h - r ? y0 + h - r - 1 : y);
  int dx = x - cx, dy = y - cy;
  return dx * dx + dy * dy <= r * r;
}

// Fills a rounded rectangle with a vertical gradient and a one-pixel border.
void rounded_box(canvas& c, int x0, int y0, int w, int h, int r, rgba top, rgba bottom,
                 rgba border) {
  for (int y = y0; y < y0 + h; y++)
    for (int x = x0; x < x0 + w; x++) {
      if (!in_rounded(x, y, x0, y0, w, h, r)) continue;
      bool edge = !in_rounded(x - 1, y, x0, y0, w, h, r) || !in_rounded(x + 1, y, x0, y0, w, h, r) ||
                  !in_rounded(x, y - 1, x0, y0, w, h, r) || !in_rounded(x, y + 1, x0, y0, w, h, r);
      c.set(x, y, edge ? border : mix(top, bottom, static_cast<double>(y - y0) / (h - 1)));
    }
}

// Ink box of a 6x10 glyph: first and last column and row with a set pixel.
struct ink {
  int left = 6, right = -1, top = 10, bottom = -1;
};

ink glyph_ink(unsigned char code) {
  ink box;
  for (int row = 0; row < 10; row++)
    for (int col = 0; col < 6; col++)
      if (font_6x10[code * 10 + row] & (1 << (5 - col))) {
        box.left = std::min(box.left, col);
        box.right = std::max(box.right, col);
        box.top = std::min(box.top, row);
        box.bottom = std::max(box.bottom, row);
      }
  return box;
}

void glyph(canvas& c, int x, int y, unsigned char code, rgba colour) {
  for (int row = 0; row < 10; row++)
    for (int col = 0; col < 6; col++)
      if (font_6x10[code * 10 + row] & (1 << (5 - col))) c.set(x + col, y + row, colour);
}

// Draws text with its ink centred on (cx, cy), with a one-pixel shadow.
void centred_text(canvas& c, int cx, int cy, const std::string& text, rgba colour, rgba shadow) {
  ink first = glyph_ink(static_cast<unsigned char>(text.front()));
  ink last = glyph_ink(static_cast<unsigned char>(text.back()));
  int top = 10, bottom = -1;
  for (unsigned char ch : text) {
    ink box = glyph_ink(ch);
    top = std::min(top, box.top);
    bottom = std::max(bottom, box.bottom);
  }
  if (bottom < 0) return;
  int span = 6 * (static_cast<int>(text.size()) - 1) + last.right - first.left + 1;
  int x = cx - span / 2 - first.left;
  int y = cy - (bottom - top + 1) / 2 - top;
  for (int pass = 0; pass < 2; pass++)
    for (size_t i = 0; i < text.size(); i++)
      glyph(c, x + 6 * static_cast<int>(i) + (pass ? 0 : 1), y + (pass ? 0 : 1),
            static_cast<unsigned char>(text[i]), pass ? colour : shadow);
}

// A left arrow for backspace.
void backspace_icon(canvas& c, int cx, int cy, rgba colour, rgba shadow) {
  for (int pass = 0; pass < 2; pass++) {
    int o = pass ? 0 : 1;
    rgba ink_colour = pass ? colour : shadow;
    for (int x = cx - 4; x <= cx + 4; x++) c.set(x + o, cy + o, ink_colour);
    for (int d = 1; d <= 3; d++) {
      c.set(cx - 4 + d + o, cy - d + o, ink_colour);
      c.set(cx - 4 + d + o, cy + d + o, ink_colour);
    }
    for (int y = cy - 2; y <= cy + 2; y++) c.set(cx + 4 + o, y + o, ink_colour);
  }
}

// An open box for the space bar.
void space_icon(canvas& c, int cx, int cy, rgba colour, rgba shadow) {
  for (int pass = 0; pass < 2; pass++) {
    int o = pass ? 0 : 1;
    rgba ink_colour = pass ? colour : shadow;
    for (int x = cx - 4; x <= cx + 4; x++) c.set(x + o, cy + 2 + o, ink_colour);
    for (int y = cy - 1; y <= cy + 2; y++) {
      c.set(cx - 4 + o, y + o, ink_colour);
      c.set(cx + 4 + o, y + o, ink_colour);
    }
  }
}

// Each page has its own border colour, so that the page in use is seen at a glance.
const rgba page_accent[4] = {
    {120, 180, 240, 255},  // lower case
    {240, 190, 100, 255},  // capitals
    {130, 210, 130, 255},  // digits
    {220, 140, 200, 255},  // symbols
};

constexpr rgba kPanelTop = {52, 58, 72, 255}, kPanelBottom = {28, 31, 40, 255};
constexpr rgba kCellTop = {78, 86, 104, 255}, kCellBottom = {56, 62, 78, 255};
constexpr rgba kText = {236, 240, 248, 255}, kShadow = {16, 18, 24, 255};
constexpr rgba kLitTop = {255, 214, 102, 255}, kLitBottom = {236, 150, 40, 255};
constexpr rgba kLitBorder = {255, 242, 190, 255};
constexpr rgba kLitText = {40, 26, 8, 255}, kLitShadow = {255, 236, 170, 255};

// Centre of a slot's touch square within its cell: top, left, bottom, right.
const int slot_centre[4][2] = {{25, 8}, {8, 25}, {25, 41}, {41, 25}};

void draw_cell(canvas& c, int page, int row, int column, bool lit) {
  int x0 = 50 * column + 3, y0 = 50 * row + 3;
  rgba border = mix(kCellTop, page_accent[page], 0.45);
  rounded_box(c, x0, y0, 44, 44, 6, lit ? kLitTop : kCellTop, lit ? kLitBottom : kCellBottom,
              lit ? kLitBorder : border);
  rgba text = lit ? kLitText : kText, shadow = lit ? kLitShadow : kShadow;
  for (int slot = 0; slot < 4; slot++) {
    int code = osk_char_at(page, row, column, slot);
    int cx = 50 * column + slot_centre[slot][0], cy = 50 * row + slot_centre[slot][1];
    if (code == OSK_BACKSPACE)
      backspace_icon(c, cx, cy, text, shadow);
    else if (code == ' ')
      space_icon(c, cx, cy, text, shadow);
    else if (code == OSK_CLEAR)
      centred_text(c, cx, cy, "CL", text, shadow);
    else if (code > ' ')
      centred_text(c, cx, cy, std::string(1, static_cast<char>(code)), text, shadow);
    // Other control codes have no use: their slots stay blank.
  }
}

// The whole keyboard of a page, with cell (lit_row, lit_column) highlighted (-1: none).
canvas draw_keyboard(int page, int lit_row, int lit_column) {
  canvas c(OSK_SIZE, OSK_SIZE);
  rounded_box(c, 0, 0, OSK_SIZE, OSK_SIZE, 9, kPanelTop, kPanelBottom, page_accent[page]);
  for (int row = 0; row < 3; row++)
    for (int column = 0; column < 3; column++)
      draw_cell(c, page, row, column, row == lit_row && column == lit_column);
  return c;
}

// The sprite sheet: the tile of cell (column, row) at (64 column, 64 row) shows the
// keyboard from (43 column, 43 row) with that cell lit, transparent outside the cell.
canvas draw_highlights(int page) {
  canvas sheet(192, 192);
  for (int row = 0; row < 3; row++)
    for (int column = 0; column < 3; column++) {
      canvas lit = draw_keyboard(page, row, column);
      for (int y = 0; y < 64; y++)
        for (int x = 0; x < 64; x++) {
          int kx = 43 * column + x, ky = 43 * row + y;
          bool in_cell = in_rounded(kx, ky, 50 * column + 3, 50 * row + 3, 44, 44, 6);
          if (in_cell) sheet.at(64 * column + x, 64 * row + y) = lit.at(kx, ky);
        }
    }
  return sheet;
}

bool save(const canvas& c, const std::string& path) {
  std::vector<uint8_t> bytes;
  bytes.reserve(c.pixels.size() * 4);
  for (const rgba& p : c.pixels) bytes.insert(bytes.end(), {p.r, p.g, p.b, p.a});
  if (write_png_pixels(path.c_str(), c.width, c.height, 4, bytes.data())) return true;
  fprintf(stderr, "make_keyboard_images: can't write %s\n", path.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: make_keyboard_images <folder>\n");
    return 2;
  }
  std::string folder = argv[1];
  bool ok = true;
  for (int page = 0; page < 4; page++) {
    ok = save(draw_keyboard(page, 1, 1), folder + osk_image_names[3 * page]) && ok;
    ok = save(draw_keyboard(page, -1, -1), folder + osk_image_names[3 * page + 1]) && ok;
    ok = save(draw_highlights(page), folder + osk_image_names[3 * page + 2]) && ok;
  }
  return ok ? 0 : 1;
}
