#pragma once
// The settings file "./go.cfg" and the line format it shares with "skin.cfg".
#include <functional>

// Calls take(key, value) for each "key=value" line of the file, in order: lines are
// read in pieces of at most 511 characters, cut at the first LF and CR; lines that
// start with '#' or hold no '=' are skipped. 0 when the file cannot be opened.
int read_config_lines(const char *path, const std::function<void(const char *, const char *)> &take);
// A value as a number: hexadecimal after "0x", else decimal (0 without digits).
long config_number(const char *value);
// Reads "./go.cfg" into the settings, the board width and the skin name; a missing
// file leaves them. Values outside the menu's ranges are pulled to the nearest end.
void load_config();
// Writes the eight settings lines to "./go.cfg" through a temporary file renamed over
// it; 0 on success, non-zero when the file could not be written whole.
int save_config();
// Pulls the settings and the board width into the menu's ranges.
void clamp_settings();
