/*
 * Turns pixels into PNG files through libpng. take_screenshot picks the numbered path, write_png
 * unpacks the screen into an RGB buffer, and write_png_pixels opens the file, has encode fill it
 * and removes it if anything failed.
 */
#include "handheld/png_writer.h"

#include <png.h>

#include <cstdio>
#include <vector>

#include "handheld/draw.h"

int screenshot_counter = 0;

namespace {

// Kept free of C++ objects: libpng reports its errors by a long jump back here.
bool encode(FILE *file, int width, int height, int bytes_per_pixel, const uint8_t *pixels) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png)
    return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // A libpng error in any call below lands here with a nonzero value. The two creation calls above
  // come before the jump target exists, so they are checked by their null results instead.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, (png_uint_32)width, (png_uint_32)height, 8,
               bytes_per_pixel == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; y++)
    png_write_row(png, (png_const_bytep)(pixels + (size_t)y * width * bytes_per_pixel));
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

int write_png_pixels(const char *path, int width, int height, int bytes_per_pixel, const uint8_t *pixels) {
  FILE *file = fopen(path, "wb");
  if (!file)
    return 0;
  bool ok = encode(file, width, height, bytes_per_pixel, pixels);
  // Closing flushes the last buffered bytes and can itself fail, for instance on a full disk. It
  // stands first in the test so that the file is closed even when encoding failed.
  ok = fclose(file) == 0 && ok;
  if (!ok)
    remove(path);
  return ok ? 1 : 0;
}

int write_png(const char *path) {
  const SDL_PixelFormat *f = screen->format;
  std::vector<uint8_t> rgb((size_t)SCREEN_WIDTH * SCREEN_HEIGHT * 3);
  uint8_t *out = rgb.data();
  for (int y = 0; y < SCREEN_HEIGHT; y++) {
    for (int x = 0; x < SCREEN_WIDTH; x++) {
      // Masking and shifting isolates a channel, and the loss shift brings it to 8 bits: in 5-6-5,
      // full red 31 becomes 248 and full green 63 becomes 252.
      Uint32 pixel = *pixel_at(x, y);
      *out++ = (uint8_t)(((pixel & f->Rmask) >> f->Rshift) << f->Rloss);
      *out++ = (uint8_t)(((pixel & f->Gmask) >> f->Gshift) << f->Gloss);
      *out++ = (uint8_t)(((pixel & f->Bmask) >> f->Bshift) << f->Bloss);
    }
  }
  return write_png_pixels(path, SCREEN_WIDTH, SCREEN_HEIGHT, 3, rgb.data());
}

void take_screenshot() {
  char path[64];
  snprintf(path, sizeof path, "./scr/screenshot_%d.png", screenshot_counter);
  screenshot_counter = (screenshot_counter + 1) % 10;
  write_png(path);
}
