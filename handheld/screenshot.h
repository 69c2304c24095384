// Screenshots of the game screen as "./scr/screenshot_N.png", N from 0 to 9 in turn.
#pragma once

constexpr int SCREENSHOT_SLOTS = 10;

// Number of the next screenshot, 0..9; the menu shows it.
extern int screenshot_counter;

// Writes the screen to the next screenshot file and advances the counter (also when the
// file cannot be written; "./scr/" is not created).
void take_screenshot();
