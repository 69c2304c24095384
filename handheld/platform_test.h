#pragma once
// The scripted platform layer for tests: a virtual clock, button, stick and pointer
// input set by the test (now or at a given virtual time), a fixed process id, and no
// launcher. No SDL subsystem is started; the screen is a plain 5-6-5 surface.
#include <cstddef>
#include <vector>

#include "handheld/platform.h"

extern const platform_ops test_platform;

// Fixed process id the test layer reports.
constexpr int test_process_id = 4242;

// Makes the test layer current and resets it: clock 0, no events, stick centred,
// pointer up, no script, no clock step per poll, counters 0.
void test_platform_start();
// Puts the real layer back (the screen surface of the test layer is freed).
void test_platform_stop();

// Sets / advances the virtual clock in milliseconds; due scripted steps are applied.
void test_platform_set_ms(Uint32 ms);
void test_platform_advance_ms(Uint32 ms);
// Advances the clock by ms at every event poll (0: the clock stands still).
void test_platform_step_per_poll(Uint32 ms);

// Queues a joystick-button event for joystick 0 now.
void test_platform_button(int joystick_button, bool down);
// Sets the stick's two axes now.
void test_platform_stick(Sint16 x, Sint16 y);
// Sets the pointer (the touch screen) now.
void test_platform_pointer(bool pressed, int x, int y);

// Scripted steps, applied once the virtual clock reaches at_ms.
void test_platform_button_at(Uint32 at_ms, int joystick_button, bool down);
void test_platform_pointer_at(Uint32 at_ms, bool pressed, int x, int y);
void test_platform_stick_at(Uint32 at_ms, Sint16 x, Sint16 y);

// Keeps a copy of the screen at each flip that differs from the last one kept, at most
// max of them (the oldest go first); 0 keeps none.
void test_platform_keep_frames(size_t max);
// The kept frames, oldest first, 320 x 240 pixels each.
const std::vector<std::vector<Uint16>> &test_platform_frames();
// After max more event polls the layer throws, so that a wait no script ends fails the
// test instead of hanging it; 0: no limit.
void test_platform_poll_limit(long max);

// What the code under test did to the layer.
struct test_platform_record {
  Uint32 init_flags;      // flags of the last init
  int init_calls;
  int flips;
  int quits;
  int launcher_calls;
  int delays;             // delay_ms calls
  int pending_events;     // events queued and not yet polled
};
test_platform_record test_platform_seen();
