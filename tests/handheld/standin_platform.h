// Scripted input for the tests until the front end's test platform is merged.
#pragma once

#include <cstdint>

#include "handheld/standin_frontend.h"

struct script_step {
  uint32_t buttons;
  uint16_t touch_state;
  uint16_t x, y;
  int polls;  // polls this state lasts; each poll advances the clock by 10 ms
};

// Replaces the script; the clock keeps running.
void script_reset();
void script_add(const script_step& step);
// Holds buttons for ms milliseconds, then releases them for 200 ms.
void script_press(uint32_t buttons, int ms = 20);
// One poll with the touch state at (x, y).
void script_touch(uint16_t state, int x, int y);
// 1 when every step has been polled.
int script_done();
// Polls read_input until the script is done, handing every event to visit.
template <typename Visit>
void script_drain(Visit visit) {
  while (!script_done()) {
    input_event event;
    read_input(&event);
    visit(event);
  }
}
