/*
 * Cycles through the numbered files, moving the counter on before write_png runs and ignoring its
 * result.
 */
#include "handheld/screenshot.h"

#include <cstdio>

#include "handheld/standin_frontend.h"

int screenshot_counter = 0;

void take_screenshot() {
  char path[64];
  snprintf(path, sizeof path, "./scr/screenshot_%d.png", screenshot_counter);
  screenshot_counter = (screenshot_counter + 1) % SCREENSHOT_SLOTS;
  write_png(path);
}
