/*
 * Folds buttons, stick and touch screen into one input_event per call of read_input, with no
 * thread or callback. The stick is turned into button events pushed onto the queue that real
 * buttons use, so held_bits is the one record of what is down. State lives in file-level variables
 * between calls: a button stays reported until its up event arrives, and a touch is followed from
 * press to release. The waits and the repeat gate are loops or tests over that same poll, so touch
 * and level keys keep advancing while they wait.
 */
#include "handheld/input.h"

#include <SDL.h>

#include <cstdlib>

#include "handheld/platform.h"

namespace {

// Joystick button numbers 0..18 and the bits they set.
const uint32_t button_bits[19] = {
    PAD_BACK,    PAD_X,        PAD_A,        PAD_FORWARD,    PAD_REWIND,
    PAD_TO_END,  0,            0,            PAD_MENU,       PAD_PANEL,
    PAD_SPARE,   PAD_UP,       PAD_DOWN,     PAD_LEFT,       PAD_RIGHT,
    PAD_UP_LEFT, PAD_UP_RIGHT, PAD_DOWN_LEFT, PAD_DOWN_RIGHT,
};

// Stick components in push order, with their synthetic button numbers.
enum { STICK_LEFT = 1, STICK_RIGHT = 2, STICK_UP = 4, STICK_DOWN = 8,
       STICK_UP_RIGHT = 16, STICK_DOWN_RIGHT = 32, STICK_DOWN_LEFT = 64, STICK_UP_LEFT = 128 };
// The button numbers index button_bits, so 13 becomes PAD_LEFT and 15 becomes PAD_UP_LEFT; the two
// tables must change together.
const struct { unsigned bit; int button; } stick_order[8] = {
    {STICK_LEFT, 13},       {STICK_RIGHT, 14},      {STICK_UP, 11},        {STICK_DOWN, 12},
    {STICK_UP_RIGHT, 16}, {STICK_DOWN_RIGHT, 18}, {STICK_DOWN_LEFT, 17}, {STICK_UP_LEFT, 15},
};

// Raw mask of what is down, diagonal bits included; last_buttons holds the form given to callers.
uint32_t held_bits;
uint32_t last_buttons;
uint16_t touch_state;
int touch_start_x, touch_start_y;
uint32_t touch_start_ticks;
int touch_x, touch_y;
unsigned stick_bits;
uint32_t level_held;
uint32_t level_ticks;
int level_count;
int input_level = 50;

// Callers see only the low 15 bits, so each diagonal is rewritten as its two directions:
// PAD_UP_LEFT (0x20000) becomes PAD_UP | PAD_LEFT, 0x9.
uint32_t reported_buttons(uint32_t held) {
  uint32_t b = held & 0x7fff;
  if (held & PAD_UP_LEFT)
    b |= PAD_UP | PAD_LEFT;
  if (held & PAD_UP_RIGHT)
    b |= PAD_UP | PAD_RIGHT;
  if (held & PAD_DOWN_LEFT)
    b |= PAD_DOWN | PAD_LEFT;
  if (held & PAD_DOWN_RIGHT)
    b |= PAD_DOWN | PAD_RIGHT;
  return b;
}

// Steps touch_state from 0 to TOUCH_HELD, then to TOUCH_RELEASED with its gesture bits for a
// single poll, then back to 0. The last position survives into the release poll, so a caller can
// tell where the finger left the screen.
void read_touch(uint32_t now) {
  int x = 0, y = 0;
  bool pressed = platform->pointer(&x, &y) != 0;
  if (pressed) {
    if (touch_state == 0) {
      touch_start_x = x;
      touch_start_y = y;
      touch_start_ticks = now;
    }
    touch_state = TOUCH_HELD;
    touch_x = x;
    touch_y = y;
    return;
  }
  if (touch_state == TOUCH_HELD) {
    touch_state = TOUCH_RELEASED;
    int dx = touch_x - touch_start_x, dy = touch_y - touch_start_y;
    uint32_t held_for = now - touch_start_ticks;
    // A tap moves at most 9 pixels on both axes in under 400 ms. A drift of 10 to 25 pixels is
    // neither tap nor swipe and gives TOUCH_RELEASED alone.
    if (std::abs(dx) <= 9 && std::abs(dy) <= 9 && held_for < 400000)
      touch_state |= TOUCH_TAP;
    // The axes are tested separately, so dx 30 with dy -40 sets both TOUCH_SWIPE_RIGHT and
    // TOUCH_SWIPE_UP.
    if ((std::abs(dx) > 25 || std::abs(dy) > 25) && held_for <= 799999) {
      if (dx > 25)
        touch_state |= TOUCH_SWIPE_RIGHT;
      if (dx < -25)
        touch_state |= TOUCH_SWIPE_LEFT;
      if (dy > 25)
        touch_state |= TOUCH_SWIPE_DOWN;
      if (dy < -25)
        touch_state |= TOUCH_SWIPE_UP;
    }
  } else {
    touch_state = 0;
    touch_x = touch_y = 0;
  }
  touch_start_x = touch_start_y = 0;
  touch_start_ticks = now;
}

// One of the two level keys: a first press acts at once, the second after 300 ms,
// later ones every 100 ms.
void repeat_level_key(uint32_t bit, uint32_t now, void (*apply)()) {
  if (!(level_held & bit)) {
    level_held |= bit;
    level_ticks = now;
    level_count = 1;
    apply();
    return;
  }
  uint32_t passed = now - level_ticks;
  // level_count picks the delay: 1 means only the first press has acted. Both limits are strict,
  // so exactly 300000 ticks is still too early.
  if ((passed > 300000 && level_count == 1) || (passed > 100000 && level_count > 1)) {
    level_ticks = now;
    level_count++;
    apply();
  }
}

}  // namespace

uint32_t joystick_button_bit(int button) {
  // An unknown number yields 0, which leaves held_bits unchanged on both press and release.
  if (button < 0 || button > 18)
    return 0;
  return button_bits[button];
}

int read_input(input_event *event) {
  *event = {};
  // The product wraps after about 71 minutes; unsigned subtraction still gives the right elapsed
  // time across the wrap.
  uint32_t now = platform->ticks_ms() * 1000u;
  event->ticks = now;
  // Runs before the event poll, so that a change of stick direction can be picked up in this same
  // call.
  poll_stick();
  SDL_Event sdl_event;
  if (platform->poll_event(&sdl_event)) {
    if (sdl_event.type == SDL_JOYBUTTONDOWN)
      held_bits |= joystick_button_bit(sdl_event.jbutton.button);
    else if (sdl_event.type == SDL_JOYBUTTONUP)
      held_bits &= ~joystick_button_bit(sdl_event.jbutton.button);
    // Updated only when an event was taken; otherwise the previous set is reported again, which is
    // how a held button stays visible.
    last_buttons = reported_buttons(held_bits);
  }
  event->buttons = last_buttons;
  read_touch(now);
  event->touch_state = touch_state;
  event->touch_x = (uint16_t)touch_x;
  event->touch_y = (uint16_t)touch_y;
  // Must follow the filling of buttons and ticks, which it reads from the event.
  level_keys(event);
  return event->buttons != 0;
}

void wait_input(input_event *event) {
  while (!read_input(event)) {
  }
}

void wait_release() {
  input_event event;
  do
    read_input(&event);
  while (event.buttons & 0xffff);
}

void wait_select_press() {
  input_event event;
  do
    wait_input(&event);
  while (!(event.buttons & PAD_PANEL));
  wait_release();
}

// Diagonals have a lower threshold than single directions and may overlap them: (-12000, -12000)
// sets only STICK_UP_LEFT, while (20000, 12000) sets STICK_RIGHT and STICK_DOWN_RIGHT.
void poll_stick() {
  int x = platform->stick_axis(0), y = platform->stick_axis(1);
  unsigned bits = 0;
  if (x < -16384)
    bits |= STICK_LEFT;
  if (x > 16384)
    bits |= STICK_RIGHT;
  if (y < -16384)
    bits |= STICK_UP;
  if (y > 16384)
    bits |= STICK_DOWN;
  if (x > 11585 && y < -11585)
    bits |= STICK_UP_RIGHT;
  if (x > 11585 && y > 11585)
    bits |= STICK_DOWN_RIGHT;
  if (x < -11585 && y > 11585)
    bits |= STICK_DOWN_LEFT;
  if (x < -11585 && y < -11585)
    bits |= STICK_UP_LEFT;
  if (bits == stick_bits)
    return;
  // The exclusive or picks the components that changed; stick_bits must keep the old value until
  // the loop ends.
  for (const auto &component : stick_order) {
    if ((bits ^ stick_bits) & component.bit)
      push_stick_button(component.button, (bits & component.bit) != 0);
  }
  stick_bits = bits;
}

void push_stick_button(int button, bool pressed) {
  SDL_Event event = joystick_button_event(button, pressed);
  platform->push_event(&event);
}

// Down wins when both bits are set. The repeat state is forgotten only once neither is held.
void level_keys(const input_event *event) {
  if (event->buttons & 0x4000)
    repeat_level_key(0x4000, event->ticks, level_down);
  else if (event->buttons & 0x2000)
    repeat_level_key(0x2000, event->ticks, level_up);
  else
    level_held = 0;
}

void level_down() { input_level = input_level - 2 < 0 ? 0 : input_level - 2; }
void level_up() { input_level = input_level + 2 > 100 ? 100 : input_level + 2; }
int level_value() { return input_level; }
// The cast comes before the shift, since shifting a 32-bit value by 32 is undefined; (1, 2) gives
// 0x100000002.
uint64_t pack_pair(uint32_t a, uint32_t b) { return ((uint64_t)a << 32) | b; }

// Only tests the gate; the caller stores the new set and time when it acts.
int is_repeat(const repeat_gate *gate, uint32_t buttons, uint32_t ticks) {
  return buttons == gate->last_buttons && ticks - gate->last_ticks <= REPEAT_TICKS;
}

// An empty button set counts too, so a release returns at once. A touch returns without changing
// the gate.
void wait_changed_input(repeat_gate *gate, input_event *event) {
  for (;;) {
    read_input(event);
    if (event->touch_state)
      return;
    if (event->buttons != gate->last_buttons || event->ticks - gate->last_ticks > REPEAT_TICKS) {
      gate->last_buttons = event->buttons;
      gate->last_ticks = event->ticks;
      return;
    }
  }
}

void reset_input_state() {
  held_bits = last_buttons = 0;
  touch_state = 0;
  touch_start_x = touch_start_y = touch_x = touch_y = 0;
  touch_start_ticks = 0;
  stick_bits = 0;
  level_held = level_ticks = 0;
  level_count = 0;
  input_level = 50;
}
