#pragma once
// One polling operation for the device's buttons, stick and touch screen, and the
// small waits built on it.
#include <cstdint>

enum : uint32_t {
  PAD_UP = 0x1,
  PAD_RIGHT = 0x2,
  PAD_DOWN = 0x4,
  PAD_LEFT = 0x8,
  PAD_FORWARD = 0x10,
  PAD_A = 0x20,
  PAD_X = 0x40,
  PAD_BACK = 0x80,
  PAD_MENU = 0x100,
  PAD_PANEL = 0x200,
  PAD_REWIND = 0x400,
  PAD_TO_END = 0x800,
  PAD_SPARE = 0x1000,
  PAD_UP_RIGHT = 0x10000,
  PAD_UP_LEFT = 0x20000,
  PAD_DOWN_RIGHT = 0x40000,
  PAD_DOWN_LEFT = 0x80000,
};

enum : uint16_t {
  TOUCH_HELD = 1,
  TOUCH_RELEASED = 2,
  TOUCH_TAP = 0x10,
  TOUCH_SWIPE_UP = 0x100,
  TOUCH_SWIPE_DOWN = 0x200,
  TOUCH_SWIPE_LEFT = 0x400,
  TOUCH_SWIPE_RIGHT = 0x800,
};

// Ticks are milliseconds times 1000 in 32 bits; compare them by unsigned differences.
constexpr uint32_t REPEAT_TICKS = 150000;

struct input_event {
  uint32_t buttons;
  uint32_t ticks;
  uint16_t touch_state;
  uint16_t touch_x;
  uint16_t touch_y;
};

// The button bit of an SDL joystick button number, 0 for numbers that set none.
uint32_t joystick_button_bit(int button);
// Polls once: stick, at most one event, touch, level keys. Fills *event; 1 when its
// button set is not empty.
int read_input(input_event *event);
// Polls until a button is held.
void wait_input(input_event *event);
// Polls until no button of the low 16 bits is held.
void wait_release();
// Waits for PAD_PANEL, then for its release.
void wait_select_press();
// Reads the stick and pushes a synthetic button event per changed direction.
void poll_stick();
// Pushes one synthetic joystick-0 button event (down when pressed).
void push_stick_button(int button, bool pressed);
// The auto-repeat of the two level bits 0x4000 (down) and 0x2000 (up).
void level_keys(const input_event *event);
// Change input_level by -2 / +2 within 0..100.
void level_down();
void level_up();
// The current input_level (starts 50).
int level_value();
// a and b as one 64-bit value, a in the high word.
uint64_t pack_pair(uint32_t a, uint32_t b);

// The 150 ms repeat rule of every screen: the last acted-on button set and its time.
struct repeat_gate {
  uint32_t last_buttons;
  uint32_t last_ticks;
};
// 1 when buttons equal the gate's last set and at most 150 ms passed since it.
int is_repeat(const repeat_gate *gate, uint32_t buttons, uint32_t ticks);
// Polls until the touch state is not empty, or the set differs from the gate's, or
// more than 150 ms passed; in the two latter cases the gate takes the set and time.
void wait_changed_input(repeat_gate *gate, input_event *event);

// Forgets all poll state (held buttons, touch, stick, level keys) as at start-up.
void reset_input_state();
