#pragma once
// PNG files of the screen and of plain pixel buffers.
#include <cstdint>

// Writes width x height pixels of 3 (RGB) or 4 (RGBA) bytes each, rows top first;
// 1 when the whole file was written, else 0 with no file left behind.
int write_png_pixels(const char *path, int width, int height, int bytes_per_pixel, const uint8_t *pixels);
// Writes the screen as a 320x240 RGB PNG, each 5-6-5 pixel widened by shifting (low
// bits 0); 1 on success, 0 when the file could not be created or written.
int write_png(const char *path);
// The number of the next screenshot, 0..9.
extern int screenshot_counter;
// Writes "./scr/screenshot_<n>.png" with the counter, which then moves on (9 to 0);
// a failure is dropped.
void take_screenshot();
