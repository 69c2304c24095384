#pragma once
// The two built-in bitmap fonts: 256 glyphs each, one byte per pixel row, top row
// first, the leftmost pixel in bit (width - 1).

// 6x10 font: 10 bytes per glyph, printable ASCII, a few control codes, Latin-1.
extern const unsigned char font_6x10[256 * 10];
// 8x8 font: 8 bytes per glyph.
extern const unsigned char font_8x8[256 * 8];
