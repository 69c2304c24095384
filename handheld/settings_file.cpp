/*
 * Loads and saves the settings as key=value lines. read_config_lines splits the file and hands
 * each pair to a callback; for the game's own file that is take_setting, which stores into
 * app_state and skin_name, and clamp_settings then forces the numbers into range once all lines
 * are in. Saving goes through a second file that replaces the first only when complete.
 */
#include "handheld/settings_file.h"

#include <strings.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "handheld/app_state.h"

namespace {

const char *const config_path = "./go.cfg";
const char *const config_temp_path = "./go.cfg.new";

int clamp(int value, int low, int high) { return value < low ? low : value > high ? high : value; }

// A skin name names one folder under "./skins/": it may not climb out of it.
bool is_folder_name(const char *name) {
  return strchr(name, '/') == nullptr && strcmp(name, ".") != 0 && strcmp(name, "..") != 0;
}

// Keys match in any letter case and unknown ones are ignored. When a key is repeated, the last
// accepted line wins. Numbers are stored here without a range check, which is left to
// clamp_settings.
void take_setting(const char *key, const char *value) {
  struct {
    const char *key;
    int *field;
  } const numbers[] = {
      {"go_handicap", &app_state.settings.go_handicap},
      {"go_level", &app_state.settings.go_level},
      {"go_game_mode", &app_state.settings.go_game_mode},
      {"go_komi", &app_state.settings.go_komi},
      {"go_player_color", &app_state.settings.go_player_color},
      {"go_board_width", &app_state.go_board_width},
      {"go_show_coord", &app_state.settings.go_show_coord},
  };
  for (const auto &entry : numbers) {
    if (strcasecmp(key, entry.key) == 0) {
      // Pulled into int's range as read: a cast would wrap 4294967297 to 1,
      // which the menu ranges would then take for a small number.
      long number = config_number(value);
      *entry.field = number < INT_MIN ? INT_MIN : number > INT_MAX ? INT_MAX : (int)number;
      return;
    }
  }
  if (strcasecmp(key, "skin_name") == 0) {
    if (!is_folder_name(value)) {
      fprintf(stderr, "go.cfg: skin name \"%s\" is not a folder name, kept \"%s\"\n", value, skin_name);
      return;
    }
    // Longer names are cut to the 127 characters the name holds.
    snprintf(skin_name, SKIN_NAME_SIZE, "%s", value);
  }
}

}  // namespace

// The callback gets pointers into the line buffer, which the next line overwrites, so it must copy
// what it keeps. Only the first '=' splits, so a value may contain more of them. Spaces are not
// trimmed: "go_level =3" gives a key with a trailing space, which matches no setting.
int read_config_lines(const char *path, const std::function<void(const char *, const char *)> &take) {
  FILE *file = fopen(path, "r");
  if (!file)
    return 0;
  char line[512];
  while (fgets(line, sizeof line, file)) {
    line[strcspn(line, "\n")] = 0;
    line[strcspn(line, "\r")] = 0;
    if (line[0] == '#')
      continue;
    char *equals = strchr(line, '=');
    if (!equals)
      continue;
    *equals = 0;
    take(line, equals + 1);
  }
  fclose(file);
  return 1;
}

// "0x10" gives 16 and "10" gives 10. Text without leading digits gives 0, and strtol holds a
// number too large for long at the end of its range.
long config_number(const char *value) {
  if (value[0] == '0' && value[1] == 'x')
    return strtol(value + 2, nullptr, 16);
  return strtol(value, nullptr, 10);
}

// A value outside its range moves to the nearest end, so a board width of 0 becomes 5 and a player
// colour of 7 becomes 2.
void clamp_settings() {
  settings_record &s = app_state.settings;
  s.go_handicap = clamp(s.go_handicap, 0, 9);
  s.go_level = clamp(s.go_level, 0, 10);
  s.go_game_mode = clamp(s.go_game_mode, 0, 2);
  s.go_komi = clamp(s.go_komi, 0, 100);
  s.go_player_color = clamp(s.go_player_color, 1, 2);
  s.go_show_coord = clamp(s.go_show_coord, 0, 1);
  app_state.go_board_width = clamp(app_state.go_board_width, 5, 19);
}

void load_config() {
  // Without a file the settings keep the values they had, and no clamping is done.
  if (read_config_lines(config_path, take_setting))
    clamp_settings();
}

int save_config() {
  FILE *file = fopen(config_temp_path, "w");
  if (!file)
    return 1;
  const settings_record &s = app_state.settings;
  fprintf(file, "go_handicap=%d\n", s.go_handicap);
  fprintf(file, "go_game_mode=%d\n", s.go_game_mode);
  fprintf(file, "go_komi=%d\n", s.go_komi);
  fprintf(file, "go_level=%d\n", s.go_level);
  fprintf(file, "go_player_color=%d\n", s.go_player_color);
  fprintf(file, "go_board_width=%d\n", app_state.go_board_width);
  fprintf(file, "skin_name=%s\n", skin_name);
  fprintf(file, "go_show_coord=%d\n", s.go_show_coord);
  bool written = !ferror(file);
  // Buffered output may reach the disk only at the close, so its result counts as much as the
  // error flag read before it.
  written = fclose(file) == 0 && written;
  // Renaming last keeps the old go.cfg whole if writing fails; the partial new file is removed.
  if (!written || rename(config_temp_path, config_path) != 0) {
    remove(config_temp_path);
    return 1;
  }
  return 0;
}
