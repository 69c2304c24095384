/*
 * Turns a typed name into a path inside the record folder, working on a local copy so that each
 * refusal comes before the caller's buffers are touched.
 */
#include "handheld/record_name.h"

#include <cstdio>
#include <cstring>

const char* const record_folder = "./sgf/";

int record_name_is_safe(const char* name) {
  return strchr(name, '/') == nullptr && strstr(name, "..") == nullptr;
}

int prepare_record_path(char* filename, char* path, size_t path_size) {
  char name[RECORD_NAME_SIZE];
  size_t length = strnlen(filename, RECORD_NAME_SIZE);
  if (length > RECORD_NAME_MAX) return 1;
  if (length == 0)
    snprintf(name, sizeof name, "newgame");
  else
    memcpy(name, filename, length + 1);
  if (!strchr(name, '.')) {
    // The suffix needs four characters, so 122 is the longest name without a dot that still fits.
    if (strlen(name) + 4 > RECORD_NAME_MAX) return 1;
    strcat(name, ".sgf");
  }
  if (!record_name_is_safe(name)) return 1;
  // Equality is refused too, because the terminator needs a byte: "./sgf/game1.sgf" has 15
  // characters and needs 16.
  if (strlen(record_folder) + strlen(name) >= path_size) return 1;
  snprintf(path, path_size, "%s%s", record_folder, name);
  memcpy(filename, name, strlen(name) + 1);
  return 0;
}
