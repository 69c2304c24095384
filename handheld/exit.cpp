#include "handheld/exit.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "handheld/draw.h"
#include "handheld/platform.h"

int init_video() {
  // Without the parachute a crash stays a crash instead of a normal exit that would
  // start the launcher.
  const Uint32 flags = SDL_INIT_VIDEO | SDL_INIT_JOYSTICK | SDL_INIT_NOPARACHUTE;
  if (platform->init(flags) != 0)
    return 0;
  platform->open_stick();
  if (platform->init(SDL_INIT_VIDEO | SDL_INIT_NOPARACHUTE) != 0)
    return 0;
  use_font_6x10();
  screen = platform->set_video_mode(SCREEN_WIDTH, SCREEN_HEIGHT, 16);
  if (!screen)
    return 0;
  platform->hide_cursor();
  return 1;
}

void quit_app(int status) {
  platform->quit();
  std::exit(status);
}

void quit_ok() { quit_app(0); }

void return_to_launcher() {
  fclose(stdout);
  fclose(stderr);
  platform->start_launcher();
}
