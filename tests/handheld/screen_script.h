// Scripted input for whole screens: presses, taps and swipes laid out one after another
// on the test platform's virtual clock, which moves 10 ms at every poll.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

class input_script {
 public:
  // Starts the script 20 ms after the current virtual time.
  input_script();

  // Nothing for ms milliseconds.
  input_script& idle(int ms);
  // Holds the buttons (directions first) for hold_ms, lets them go, then idles 60 ms.
  input_script& press(uint32_t buttons, int hold_ms = 30);
  // Each set pressed once in turn.
  input_script& presses(const std::vector<uint32_t>& sets);
  // Holds the buttons from now on / lets them go (for cells picked while typing).
  input_script& hold(uint32_t buttons);
  input_script& release(uint32_t buttons);
  // Pen down at (x, y), up 50 ms later: a tap.
  input_script& tap(int x, int y);
  // Pen down at (x0, y0), moved to (x1, y1) 50 ms later, up 50 ms after that.
  input_script& swipe(int x0, int y0, int x1, int y1);
  // Pen held at (x, y) for ms, then up.
  input_script& touch_hold(int x, int y, int ms);

  // True once the virtual clock has passed the last scripted step.
  bool done() const;
  // Virtual time of the end of the script.
  Uint32 end_ms() const { return at_ms_; }

 private:
  Uint32 at_ms_;
};

// The SDL joystick button that reports a single button bit.
int joystick_button_of(uint32_t bit);

// Links name (such as "skins" or "graphics") of the build's game folder into the
// working folder; true on success.
bool link_from_game_folder(const char* name);

// Writes text to the file at path (relative to the working folder); true on success.
bool write_file(const std::string& path, const std::string& text);
// Contents of the file at path, or "" when it cannot be read.
std::string read_file(const std::string& path);
// True when path exists.
bool file_exists(const std::string& path);
