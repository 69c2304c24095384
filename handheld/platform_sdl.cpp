// The real platform layer. On the device the buttons arrive as joystick buttons and
// the touch screen as the mouse. On a desktop the keyboard stands in for the buttons
// (one table below) and the arrow keys for the stick, so the game can be played in a
// window.
#include "handheld/platform.h"

#include <unistd.h>

#include <cstdlib>

const key_binding desktop_keys[] = {
    {SDLK_RETURN, 1, "X: play, confirm"},
    {SDLK_SPACE, 1, "X: play, confirm"},
    {SDLK_BACKSPACE, 2, "A: pass, cancel"},
    {SDLK_p, 2, "A: pass, cancel"},
    {SDLK_ESCAPE, 8, "menu: open, apply and leave"},
    {SDLK_m, 8, "menu: open, apply and leave"},
    {SDLK_TAB, 9, "panel: side panel, keyboard in the menu, skip the splash"},
    {SDLK_b, 0, "back: take back, leave the menu"},
    {SDLK_f, 3, "forward: step the record forward"},
    {SDLK_HOME, 4, "rewind the record"},
    {SDLK_END, 5, "to the end of the record; delete in the browser"},
    {SDLK_DELETE, 5, "to the end of the record; delete in the browser"},
    {SDLK_F12, 10, "spare"},
};
const int desktop_key_count = sizeof desktop_keys / sizeof desktop_keys[0];

namespace {

SDL_Joystick *stick;
// Arrow keys held, as the stick: bit 0 left, 1 right, 2 up, 3 down.
unsigned arrows_held;

int sdl_init(Uint32 flags) { return SDL_Init(flags); }

int sdl_open_stick() {
  SDL_JoystickEventState(SDL_ENABLE);
  stick = SDL_NumJoysticks() > 0 ? SDL_JoystickOpen(0) : nullptr;
  return stick != nullptr;
}

SDL_Surface *sdl_set_video_mode(int w, int h, int bpp) {
  SDL_WM_SetCaption("Quorvel", "Quorvel");
  return SDL_SetVideoMode(w, h, bpp, 0);
}

void sdl_hide_cursor() { SDL_ShowCursor(SDL_DISABLE); }
void sdl_flip(SDL_Surface *surface) { SDL_Flip(surface); }
// SDL_Quit closes the joystick: forget it, so that no poll reads it afterwards.
void sdl_quit() {
  SDL_Quit();
  stick = nullptr;
}
Uint32 sdl_ticks_ms() { return SDL_GetTicks(); }
void sdl_delay_ms(Uint32 ms) { SDL_Delay(ms); }

int arrow_bit(SDLKey key) {
  switch (key) {
    case SDLK_LEFT: return 1;
    case SDLK_RIGHT: return 2;
    case SDLK_UP: return 4;
    case SDLK_DOWN: return 8;
    default: return 0;
  }
}

// Keys become joystick button events of joystick 0; the arrows only change the
// stick and are swallowed. A closed window ends the program as the menu's exit does.
int sdl_poll_event(SDL_Event *event) {
  if (!SDL_PollEvent(event))
    return 0;
  if (event->type == SDL_QUIT) {
    SDL_Quit();
    std::exit(0);
  }
  if (event->type != SDL_KEYDOWN && event->type != SDL_KEYUP)
    return 1;
  bool down = event->type == SDL_KEYDOWN;
  SDLKey key = event->key.keysym.sym;
  if (int bit = arrow_bit(key)) {
    arrows_held = down ? arrows_held | bit : arrows_held & ~bit;
    return 0;
  }
  for (int k = 0; k < desktop_key_count; k++) {
    if (desktop_keys[k].key != key)
      continue;
    *event = joystick_button_event(desktop_keys[k].joystick_button, down);
    return 1;
  }
  return 1;
}

int sdl_push_event(SDL_Event *event) { return SDL_PushEvent(event); }

// Held arrows win over the real stick, which a desktop rarely has.
Sint16 sdl_stick_axis(int axis) {
  unsigned low = axis == 0 ? 1 : 4, high = axis == 0 ? 2 : 8;
  if (arrows_held & (low | high))
    return (arrows_held & low) ? -32768 : 32767;
  if (!stick)
    return 0;
  SDL_JoystickUpdate();
  return SDL_JoystickGetAxis(stick, axis);
}

Uint8 sdl_pointer(int *x, int *y) { return SDL_GetMouseState(x, y); }
int sdl_process_id() { return (int)getpid(); }

void sdl_start_launcher() {
  // A failed change of folder still leaves the absolute path to try.
  if (chdir("/usr/gp2x") != 0) {
  }
  execl("/usr/gp2x/gp2xmenu", "/usr/gp2x/gp2xmenu", (char *)nullptr);
}

}  // namespace

SDL_Event joystick_button_event(int button, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
  event.jbutton.which = 0;
  event.jbutton.button = (Uint8)button;
  event.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
  return event;
}

const platform_ops sdl_platform = {
    "sdl",          sdl_init,     sdl_open_stick,     sdl_set_video_mode, sdl_hide_cursor,
    sdl_flip,       sdl_quit,     sdl_ticks_ms,       sdl_delay_ms,       sdl_poll_event,
    sdl_push_event, sdl_stick_axis, sdl_pointer,      sdl_process_id,     sdl_start_launcher,
};

const platform_ops *platform = &sdl_platform;
