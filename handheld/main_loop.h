#pragma once
// Start-up and the one game loop of the program.
#include <cstdint>

// Start-up: video (a failure prints SDL's error and ends with status 1), defaults and
// settings, the splash, the first game; then main_loop. Never returns.
[[noreturn]] void run_app();
// The menu once, then the game loop. Never returns.
[[noreturn]] void main_loop();
// One turn of the game loop (after the menu opened once); for the loop and tests.
void main_loop_turn();
// Forgets the loop's last dispatched set and its time, as at start-up.
void reset_main_loop();
