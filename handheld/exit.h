#pragma once
// Start of SDL and the screen, and the one way out of the program.

// Starts SDL (video and joystick, without SDL's crash handler), joystick 0, the 6x10
// font and the 320x240 16-bit screen, hides the pointer; 1 when video runs, else 0.
int init_video();
// Shuts SDL down and ends the process with status through the C library's exit.
[[noreturn]] void quit_app(int status);
// quit_app(0).
[[noreturn]] void quit_ok();
// Exit handler: closes standard output and error and starts the device's menu program.
void return_to_launcher();
