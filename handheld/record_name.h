// The file name of a saved record: typed by the user, always kept inside "./sgf/".
#pragma once

#include <cstddef>

constexpr size_t RECORD_NAME_SIZE = 128;  // the menu's file name buffer
constexpr size_t RECORD_NAME_MAX = 126;   // characters ever stored in it

// Folder every saved record goes to.
extern const char* const record_folder;

// 1 when name can be saved inside the record folder: no '/' and no "..".
int record_name_is_safe(const char* name);
// Readies filename (RECORD_NAME_SIZE bytes) for saving: an empty name becomes "newgame",
// a name without '.' gets ".sgf"; then path (path_size bytes) becomes the record folder
// followed by the name. Returns 0, or 1 with filename and path unchanged when the name is
// not safe or would not fit.
int prepare_record_path(char* filename, char* path, size_t path_size);
