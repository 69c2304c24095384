/*
 * Turns calls such as press and tap into timed events queued on the test platform. at_ms_ is the
 * write position: each step queues its events there and moves it on, so chained calls follow one
 * another in virtual time. Nothing happens until the screen under test polls and the clock reaches
 * those times. The functions at the end handle files for the tests and do not touch the script.
 */
#include "tests/handheld/screen_script.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "handheld/input.h"
#include "handheld/platform.h"
#include "handheld/platform_test.h"

namespace {

// Must stay the amount the clock moves per poll, since the start time and the gaps after hold and
// release are built from it.
constexpr int kStepMs = 10;

struct bit_button {
  uint32_t bit;
  int button;
};

// Directions come first, so that a face button pressed with them sees the cell.
const bit_button buttons_in_order[] = {
    {PAD_UP, 11},     {PAD_RIGHT, 14}, {PAD_DOWN, 12},  {PAD_LEFT, 13},
    {PAD_FORWARD, 3}, {PAD_A, 2},      {PAD_X, 1},      {PAD_BACK, 0},
    {PAD_MENU, 8},    {PAD_PANEL, 9},  {PAD_REWIND, 4}, {PAD_TO_END, 5},
};

Uint32 current_ms() { return platform->ticks_ms(); }

}  // namespace

int joystick_button_of(uint32_t bit) {
  for (const bit_button& b : buttons_in_order)
    if (b.bit == bit) return b.button;
  // No entry has exactly this bit; a mask of several buttons ends here too.
  return -1;
}

input_script::input_script() {
  test_platform_step_per_poll(kStepMs);
  // Rounds down to a whole step and adds two, so at 40 ms the script starts at 60 ms.
  at_ms_ = (current_ms() / kStepMs + 2) * kStepMs;
}

input_script& input_script::idle(int ms) {
  at_ms_ += ms;
  return *this;
}

input_script& input_script::hold(uint32_t buttons) {
  for (const bit_button& b : buttons_in_order)
    if (buttons & b.bit) test_platform_button_at(at_ms_, b.button, true);
  return idle(kStepMs);
}

input_script& input_script::release(uint32_t buttons) {
  for (const bit_button& b : buttons_in_order)
    if (buttons & b.bit) test_platform_button_at(at_ms_, b.button, false);
  return idle(kStepMs);
}

// With the default hold, buttons down at t go up at t + 40, because hold itself adds 10 ms, and
// the next step starts at t + 110.
input_script& input_script::press(uint32_t buttons, int hold_ms) {
  hold(buttons);
  idle(hold_ms);
  release(buttons);
  return idle(60);
}

input_script& input_script::presses(const std::vector<uint32_t>& sets) {
  for (uint32_t buttons : sets) press(buttons);
  return *this;
}

// The pen is up for 50 ms before the next step, which keeps two taps in a row apart.
input_script& input_script::tap(int x, int y) {
  test_platform_pointer_at(at_ms_, true, x, y);
  test_platform_pointer_at(at_ms_ + 50, false, x, y);
  return idle(100);
}

input_script& input_script::swipe(int x0, int y0, int x1, int y1) {
  test_platform_pointer_at(at_ms_, true, x0, y0);
  test_platform_pointer_at(at_ms_ + 50, true, x1, y1);
  test_platform_pointer_at(at_ms_ + 100, false, x1, y1);
  return idle(150);
}

input_script& input_script::touch_hold(int x, int y, int ms) {
  test_platform_pointer_at(at_ms_, true, x, y);
  test_platform_pointer_at(at_ms_ + ms, false, x, y);
  return idle(ms + 50);
}

// at_ms_ includes the idle time after the last event, so that must pass as well.
bool input_script::done() const { return current_ms() > at_ms_; }

bool link_from_game_folder(const char* name) {
  std::error_code error;
  // With the error argument a failure, such as a name already taken, is returned instead of
  // thrown.
  std::filesystem::create_directory_symlink(std::filesystem::path(QUORVEL_GAME_DIR) / name, name, error);
  return !error;
}

bool write_file(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  // A file that did not open gives no characters here, so the result is the empty string.
  text << in.rdbuf();
  return text.str();
}

bool file_exists(const std::string& path) { return std::filesystem::exists(path); }
