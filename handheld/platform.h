#pragma once
// The one seam between the front end and the machine: SDL start-up, the screen,
// time, events, the stick, the pointer and the launcher. The front end calls only
// through `platform`; the real layer drives SDL, the test layer is scripted.
#include <SDL.h>

struct platform_ops {
  const char *name;
  // Starts SDL with the given SDL_INIT_* flags; 0 on success, as SDL_Init.
  int (*init)(Uint32 flags);
  // Opens joystick 0 with its events enabled; 1 when there is one.
  int (*open_stick)();
  // Gives the video surface of w x h at bpp bits, or null when none can be set.
  SDL_Surface *(*set_video_mode)(int w, int h, int bpp);
  // Hides the pointer over the window.
  void (*hide_cursor)();
  // Shows the surface on the screen.
  void (*flip)(SDL_Surface *surface);
  // Shuts SDL down.
  void (*quit)();
  // Milliseconds since start, wrapping at 32 bits.
  Uint32 (*ticks_ms)();
  // Waits ms milliseconds.
  void (*delay_ms)(Uint32 ms);
  // Takes at most one pending event into *event; 1 when one was taken.
  int (*poll_event)(SDL_Event *event);
  // Queues an event behind the pending ones; 0 on success, as SDL_PushEvent.
  int (*push_event)(SDL_Event *event);
  // Refreshes the stick state and gives axis 0 (x) or 1 (y), -32768..32767.
  Sint16 (*stick_axis)(int axis);
  // Pointer position and its pressed buttons (0 when not pressed), as SDL_GetMouseState.
  Uint8 (*pointer)(int *x, int *y);
  // The process identifier (the engine's seed).
  int (*process_id)();
  // Replaces the process with the device's menu program; returns only when that fails.
  void (*start_launcher)();
};

// A button-down (down) or button-up event of joystick 0 for an SDL button number.
SDL_Event joystick_button_event(int button, bool down);

// The layer in use; the real one unless a test switched it.
extern const platform_ops *platform;
// Over SDL 1.2: the device's buttons, or a desktop keyboard and mouse.
extern const platform_ops sdl_platform;

// Desktop mapping of one key to a device button (an SDL joystick button number).
struct key_binding {
  SDLKey key;
  int joystick_button;
  const char *role;
};
extern const key_binding desktop_keys[];
extern const int desktop_key_count;
