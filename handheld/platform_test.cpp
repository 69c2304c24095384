/*
 * Plays the machine from memory: a virtual clock, an event queue, a stick and a pointer that a
 * test sets directly or through timed steps. After the reset, the clock moves only by delays,
 * polls and the test's own calls, and each move goes through test_platform_set_ms, which applies
 * the steps now due. Buttons travel through the event queue, while stick and pointer are plain
 * state read on demand. All of this is shared file-level state, so a test begins with
 * test_platform_start and ends with test_platform_stop.
 */
#include "handheld/platform_test.h"

#include <cstring>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

enum step_kind { STEP_BUTTON, STEP_POINTER, STEP_STICK };

// The kind decides what a, b and c hold: button number and down flag; pressed flag, x and y; or
// stick x and y. An unused field is 0.
struct scripted_step {
  Uint32 at_ms;
  step_kind kind;
  int a, b, c;
};

Uint32 clock_ms;
Uint32 step_per_poll;
std::deque<SDL_Event> events;
std::vector<scripted_step> script;
Sint16 axes[2];
bool pointer_pressed;
int pointer_x, pointer_y;
SDL_Surface *surface;
test_platform_record seen;
size_t frames_kept_max;
std::vector<std::vector<Uint16>> frames;
long poll_limit;
long polls;

void queue_button(int button, bool down) { events.push_back(joystick_button_event(button, down)); }

void apply(const scripted_step &step) {
  switch (step.kind) {
    case STEP_BUTTON: queue_button(step.a, step.b != 0); break;
    case STEP_POINTER:
      pointer_pressed = step.a != 0;
      pointer_x = step.b;
      pointer_y = step.c;
      break;
    case STEP_STICK:
      axes[0] = (Sint16)step.a;
      axes[1] = (Sint16)step.b;
      break;
  }
}

// Steps are kept in the order given; all that are due are applied in that order.
void apply_due_steps() {
  // Steps not yet due are gathered apart and swapped back, so each step fires once. With the clock
  // at 100, steps for 50 and 100 run and one for 101 stays.
  std::vector<scripted_step> later;
  for (const scripted_step &step : script) {
    if (step.at_ms <= clock_ms)
      apply(step);
    else
      later.push_back(step);
  }
  script.swap(later);
}

void schedule(Uint32 at_ms, step_kind kind, int a, int b, int c) {
  script.push_back({at_ms, kind, a, b, c});
  // A step whose time has already come takes effect at once instead of waiting for the next clock
  // move.
  apply_due_steps();
}

int t_init(Uint32 flags) {
  seen.init_flags = flags;
  seen.init_calls++;
  return 0;
}

int t_open_stick() { return 1; }

SDL_Surface *t_set_video_mode(int w, int h, int bpp) {
  // The layer owns the surface, so a pointer from an earlier call is dead once the mode is set
  // again.
  if (surface)
    SDL_FreeSurface(surface);
  surface = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, bpp, 0xF800, 0x07E0, 0x001F, 0);
  return surface;
}

void t_hide_cursor() {}
void t_flip(SDL_Surface *shown) {
  seen.flips++;
  if (!frames_kept_max || !shown)
    return;
  const Uint16 *pixels = static_cast<const Uint16 *>(shown->pixels);
  std::vector<Uint16> frame(pixels, pixels + shown->w * shown->h);
  // Idle screens redraw the same picture again and again: keep each picture once.
  if (!frames.empty() && frames.back() == frame)
    return;
  if (frames.size() == frames_kept_max)
    frames.erase(frames.begin());
  frames.push_back(std::move(frame));
}
void t_quit() { seen.quits++; }
Uint32 t_ticks_ms() { return clock_ms; }

void t_delay_ms(Uint32 ms) {
  seen.delays++;
  test_platform_advance_ms(ms);
}

int t_poll_event(SDL_Event *event) {
  if (poll_limit && ++polls > poll_limit)
    throw std::runtime_error("test layer: more than " + std::to_string(poll_limit) + " polls");
  // The clock moves before the queue is read, so a button that falls due now is delivered by this
  // same poll: at 90 with 10 per poll, a press scripted for 100 comes out here.
  if (step_per_poll)
    test_platform_advance_ms(step_per_poll);
  if (events.empty())
    return 0;
  *event = events.front();
  events.pop_front();
  return 1;
}

int t_push_event(SDL_Event *event) {
  events.push_back(*event);
  return 0;
}

Sint16 t_stick_axis(int axis) { return axes[axis & 1]; }

Uint8 t_pointer(int *x, int *y) {
  if (x)
    *x = pointer_x;
  if (y)
    *y = pointer_y;
  return pointer_pressed ? SDL_BUTTON(1) : 0;
}

int t_process_id() { return test_process_id; }
void t_start_launcher() { seen.launcher_calls++; }

}  // namespace

const platform_ops test_platform = {
    "test",       t_init,       t_open_stick,  t_set_video_mode, t_hide_cursor,
    t_flip,       t_quit,       t_ticks_ms,    t_delay_ms,       t_poll_event,
    t_push_event, t_stick_axis, t_pointer,     t_process_id,     t_start_launcher,
};

void test_platform_start() {
  platform = &test_platform;
  clock_ms = 0;
  step_per_poll = 0;
  events.clear();
  script.clear();
  axes[0] = axes[1] = 0;
  pointer_pressed = false;
  pointer_x = pointer_y = 0;
  seen = {};
  frames_kept_max = 0;
  frames.clear();
  poll_limit = 0;
  polls = 0;
}

void test_platform_stop() {
  if (surface)
    SDL_FreeSurface(surface);
  // Cleared so that a second stop or a later mode change does not free the surface twice.
  surface = nullptr;
  platform = &sdl_platform;
}

void test_platform_set_ms(Uint32 ms) {
  clock_ms = ms;
  apply_due_steps();
}

void test_platform_advance_ms(Uint32 ms) { test_platform_set_ms(clock_ms + ms); }
void test_platform_step_per_poll(Uint32 ms) { step_per_poll = ms; }
void test_platform_button(int joystick_button, bool down) { queue_button(joystick_button, down); }

void test_platform_stick(Sint16 x, Sint16 y) {
  axes[0] = x;
  axes[1] = y;
}

void test_platform_pointer(bool pressed, int x, int y) {
  pointer_pressed = pressed;
  pointer_x = x;
  pointer_y = y;
}

void test_platform_button_at(Uint32 at_ms, int joystick_button, bool down) {
  schedule(at_ms, STEP_BUTTON, joystick_button, down, 0);
}

void test_platform_pointer_at(Uint32 at_ms, bool pressed, int x, int y) {
  schedule(at_ms, STEP_POINTER, pressed, x, y);
}

void test_platform_stick_at(Uint32 at_ms, Sint16 x, Sint16 y) { schedule(at_ms, STEP_STICK, x, y, 0); }

test_platform_record test_platform_seen() {
  test_platform_record r = seen;
  // The queue length is filled in on the copy when asked for; the running record does not track
  // it.
  r.pending_events = (int)events.size();
  return r;
}

void test_platform_keep_frames(size_t max) {
  frames_kept_max = max;
  // t_flip drops the oldest frame only when the count equals the maximum, so the list has to start
  // empty under a new, perhaps smaller, one.
  frames.clear();
}

const std::vector<std::vector<Uint16>> &test_platform_frames() { return frames; }

void test_platform_poll_limit(long max) {
  poll_limit = max;
  polls = 0;
}
