/*
 * Checks the drawing primitives by reading the screen back: rectangles in three modes, glyphs,
 * text layout and the state left by the video start. The drawing tests paint the shared screen and
 * compare pixels with a small model or known positions, so the background they begin with matters.
 * The layout tests look at no pixels; they collect the positions or character codes that
 * lay_out_text hands to its callback.
 */
#include <string>
#include <utility>
#include <vector>

#include "handheld_fixture.h"

namespace {

using DrawTest = HandheldTest;
// Differs from the backgrounds it is drawn on here (0, 0x1111, 0x2222), so comparing colours tells
// glyph from ground.
constexpr Uint16 ink = 0xF81F;

// w and h are distances to the far corner, not pixel counts: x = 10 with w = 5 covers 10 to 15.
// The expected box is written already clipped to the screen.
struct rect_case {
  const char *name;
  bool filled;
  int x, y, w, h, mode;
  // The pixels expected to hold ink afterwards: inside [x0, x1] x [y0, y1] ...
  int x0, y0, x1, y1;
  // ... and only the outline of that box (false) or all of it less what skip says.
  bool outline_only;
  bool skip_corners;
};

bool expected_ink(const rect_case &c, int x, int y) {
  if (x < c.x0 || x > c.x1 || y < c.y0 || y > c.y1)
    return false;
  bool corner = (x == c.x0 || x == c.x1) && (y == c.y0 || y == c.y1);
  if (c.skip_corners && corner)
    return false;
  // The sides are those of the clipped box: an outline from x = 300 with w = 50 must still show a
  // right side, at x = 319.
  if (c.outline_only)
    return x == c.x0 || x == c.x1 || y == c.y0 || y == c.y1;
  return true;
}

TEST_F(DrawTest, RectanglesCoverTheirCornersAndStopAtTheScreenEdges) {
  const rect_case cases[] = {
      {"line of w + 1 pixels", true, 10, 10, 5, 0, 0, 10, 10, 15, 10, false, false},
      {"vertical line", true, 3, 4, 0, 2, 0, 3, 4, 3, 6, false, false},
      {"filled 3x3", true, 0, 0, 2, 2, 0, 0, 0, 2, 2, false, false},
      {"xor fill spares corners", true, 20, 20, 2, 2, 1, 20, 20, 22, 22, false, true},
      {"fill clipped at bottom right", true, 318, 238, 10, 10, 0, 318, 238, 319, 239, false, false},
      {"fill partly left of the screen", true, -3, 0, 5, 0, 0, 0, 0, 2, 0, false, false},
      {"outline clipped at the edges", false, 300, 230, 50, 50, 0, 300, 230, 319, 239, true, false},
      {"outline", false, 5, 5, 3, 3, 0, 5, 5, 8, 8, true, false},
      {"xor outline sets each pixel once", false, 5, 5, 3, 3, 1, 5, 5, 8, 8, true, false},
      {"outline of zero height is a line", false, 40, 40, 4, 0, 0, 40, 40, 44, 40, true, false},
  };
  for (const rect_case &c : cases) {
    SCOPED_TRACE(c.name);
    // Xor onto 0 gives ink itself, and a pixel hit twice falls back to 0, so a corner drawn by two
    // sides would count as wrong.
    fill_screen(0);
    if (c.filled)
      fill_rect(c.x, c.y, c.w, c.h, ink, c.mode);
    else
      draw_rect(c.x, c.y, c.w, c.h, ink, c.mode);
    int wrong = 0;
    // The whole screen is scanned, so stray pixels outside the box count as well as gaps inside
    // it.
    for (int y = 0; y < SCREEN_HEIGHT; y++)
      for (int x = 0; x < SCREEN_WIDTH; x++)
        wrong += (*pixel_at(x, y) == ink) != expected_ink(c, x, y);
    EXPECT_EQ(wrong, 0);
  }
}

TEST_F(DrawTest, AndFillKeepsOnlyCommonBitsAndLeavesCorners) {
  fill_screen(0xFFFF);
  // Covers 50 to 52 each way. 0xFFFF & 0x00FF leaves 0x00FF, while the corners keep the full
  // background.
  fill_rect(50, 50, 2, 2, 0x00FF, 2);
  EXPECT_EQ(*pixel_at(51, 51), 0x00FF);
  EXPECT_EQ(*pixel_at(50, 51), 0x00FF);
  EXPECT_EQ(*pixel_at(50, 50), 0xFFFF);
  EXPECT_EQ(*pixel_at(52, 52), 0xFFFF);
}

TEST_F(DrawTest, GlyphBitsRunFromTheLeftmostPixel) {
  const char *const letter_a[10] = {
      "......", "..#...", ".#.#..", "#...#.", "#...#.", "#####.", "#...#.", "#...#.", "......", "......",
  };
  fill_screen(0x1111);
  draw_text(0, 0, "A", ink);
  // Runs two pixels past the 6x10 cell on the right and below, where the background must survive,
  // as it must between the strokes.
  for (int y = 0; y < 12; y++) {
    for (int x = 0; x < 8; x++) {
      bool set = x < 6 && y < 10 && letter_a[y][x] == '#';
      EXPECT_EQ(*pixel_at(x, y), set ? ink : 0x1111) << "at " << x << "," << y;
    }
  }
}

TEST_F(DrawTest, TextWithBackgroundFillsTheWholeCell) {
  fill_screen(0x1111);
  draw_text_bg(12, 20, "A", ink, 0x2222);
  EXPECT_EQ(*pixel_at(12, 20), 0x2222);
  EXPECT_EQ(*pixel_at(14, 21), ink);
  EXPECT_EQ(*pixel_at(17, 29), 0x2222);
  EXPECT_EQ(*pixel_at(18, 20), 0x1111);
  // One cell is 6 * 10 = 60 pixels, each either ink or background.
  EXPECT_EQ(count_pixels(0x2222) + count_pixels(ink), 60);
}

TEST_F(DrawTest, EightByEightFontHasItsOwnCell) {
  use_font_8x8();
  draw_text_bg(0, 0, "AB", ink, 0x2222);
  // The font is shared state, and other tests here count on six by ten cells.
  use_font_6x10();
  EXPECT_EQ(count_pixels(0x2222) + count_pixels(ink), 2 * 64);
  EXPECT_EQ(*pixel_at(15, 7), 0x2222);
  EXPECT_EQ(*pixel_at(16, 0), 0);
}

// Lays text out without drawing it. Folding is off, so each byte takes one cell.
std::vector<std::pair<int, int>> cells_of(int x, int y, const std::string &text) {
  std::vector<std::pair<int, int>> cells;
  lay_out_text(x, y, text.c_str(), false, [&](int cx, int cy, unsigned char) { cells.push_back({cx, cy}); });
  return cells;
}

TEST_F(DrawTest, TextWrapsBeforeTheLastCellAndStopsAtTheBottom) {
  // 320 - 6 = 314: from x = 0 the cells 0..312 fit, 53 of them on a line.
  auto cells = cells_of(0, 0, std::string(54, 'x'));
  ASSERT_EQ(cells.size(), 54u);
  EXPECT_EQ(cells[52], std::make_pair(312, 0));
  EXPECT_EQ(cells[53], std::make_pair(0, 10));

  cells = cells_of(300, 50, "abcd");
  ASSERT_EQ(cells.size(), 4u);
  // The third cell is at 300 + 2 * 6 = 312; a fourth at 318 is past 314, so it wraps to the
  // starting column 300, not to 0.
  EXPECT_EQ(cells[2], std::make_pair(312, 50));
  EXPECT_EQ(cells[3], std::make_pair(300, 60));

  // A line that would start at y = 230 is not drawn.
  cells = cells_of(0, 220, std::string(60, 'x'));
  EXPECT_EQ(cells.size(), 53u);
  // The last help row itself starts at 230 and is drawn.
  EXPECT_EQ(cells_of(0, 230, "ab").size(), 2u);
}

TEST_F(DrawTest, FoldingTurnsLatinPairsIntoOneGlyphAndNeverReadsPastTheEnd) {
  struct fold_case {
    std::string bytes;
    bool fold;
    std::vector<int> codes;
  };
  const fold_case cases[] = {
      {"\xC3\xA9", true, {0xE9}},
      {"\xC3\xA9", false, {0xC3, 0xA9}},
      {"\xC2\xB0", true, {0xB0}},
      {"a\xC3", true, {'a', 0xC3}},
      {"\xC3", true, {0xC3}},
      {"\xC4\x80", true, {0xC4, 0x80}},
      {"\xC3\xA9t\xC3\xA9", true, {0xE9, 't', 0xE9}},
  };
  for (const fold_case &c : cases) {
    // Exactly sized copy: a read past the terminator is caught by the sanitizer build.
    std::vector<char> text(c.bytes.begin(), c.bytes.end());
    text.push_back(0);
    std::vector<int> codes;
    lay_out_text(0, 0, text.data(), c.fold, [&](int, int, unsigned char code) { codes.push_back(code); });
    EXPECT_EQ(codes, c.codes) << "bytes " << c.bytes.size() << " fold " << c.fold;
  }
  // Lead 0xC2 keeps the second byte and 0xC3 adds 0x40 to it, as 0xA9 + 0x40 = 0xE9. A result of 0
  // means the two bytes are no such pair.
  const struct {
    unsigned char lead, next, latin1;
  } pairs[] = {{0xC2, 0xA0, 0xA0}, {0xC3, 0xA9, 0xE9}, {0xC3, 0x80, 0xC0}, {0xC4, 0x80, 0}, {'a', 'b', 0}};
  for (const auto &p : pairs)
    EXPECT_EQ(latin1_from_utf8(p.lead, p.next), p.latin1);
}

TEST_F(DrawTest, FoldedTextDrawsTheLatinGlyph) {
  draw_text_bg(0, 0, "\xC3\xA9", ink, 0);
  std::vector<Uint16> folded(6 * 10);
  for (int y = 0; y < 10; y++)
    for (int x = 0; x < 6; x++)
      folded[y * 6 + x] = *pixel_at(x, y);
  fill_screen(0);
  draw_glyph(0, 0, ink, 0, 0xE9, true, true);
  for (int y = 0; y < 10; y++)
    for (int x = 0; x < 6; x++)
      EXPECT_EQ(*pixel_at(x, y), folded[y * 6 + x]);
  // Two blank cells would also match each other, so some ink is required.
  EXPECT_EQ(count_pixels(ink) > 0, true);
  EXPECT_EQ(*pixel_at(6, 0), 0);
}

TEST_F(DrawTest, GlyphsOffTheScreenAreCutNotWrittenOutside) {
  // Only 4 x 4 pixels of this cell are on the screen. The first cell stays at 316 although that is
  // past the wrap limit.
  draw_text_bg(316, 236, "W", ink, 0x2222);
  EXPECT_EQ(*pixel_at(319, 239) == ink || *pixel_at(319, 239) == 0x2222, true);
  // Pixel (0, 0) is column 3, row 4 of this cell; ink or background will do, as either shows the
  // visible part was drawn.
  draw_glyph(-3, -4, ink, 0x2222, 'W', true, true);
  EXPECT_EQ(*pixel_at(0, 0) == ink || *pixel_at(0, 0) == 0x2222, true);
}

TEST_F(DrawTest, StartingVideoAsksSdlToKeepCrashesAsCrashes) {
  // A copy of what the layer recorded before the test body ran. Without the flag, SDL installs its
  // own handlers for fatal signals.
  test_platform_record seen = test_platform_seen();
  EXPECT_TRUE(seen.init_flags & SDL_INIT_NOPARACHUTE);
  EXPECT_EQ(screen->w, 320);
  EXPECT_EQ(screen->h, 240);
  EXPECT_EQ(screen->format->BitsPerPixel, 16);
  flip_screen();
  // Read afresh, since the copy above was taken before the flip.
  EXPECT_EQ(test_platform_seen().flips, 1);
}

}  // namespace
