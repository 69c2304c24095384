// File browser: lists the directories and records of a folder under "./sgf/", lets the
// user pick one to load or delete one; also lists subdirectories for skins and keyboards.
#pragma once

#include <cstddef>


constexpr int BROWSER_MAX_ENTRIES = 2048;
constexpr int BROWSER_ROWS = 20;        // names shown at a time
constexpr int BROWSER_NAME_COLUMNS = 30;
constexpr size_t BROWSER_PATH_SIZE = 512;  // size of every directory and path buffer

// Folder the menu's browser starts in and never leaves upwards.
extern const char* const browser_root;

constexpr unsigned char BROWSER_FILE = 0;
constexpr unsigned char BROWSER_DIR = 1;

// One listed name; a directory's name ends in '/'.
struct browser_entry {
  unsigned char type;
  char name[258];
};

// The listing of the current directory: entries and the order they are shown in.
struct browser_table {
  int count;
  browser_entry entries[BROWSER_MAX_ENTRIES];
  browser_entry* shown[BROWSER_MAX_ENTRIES];
};
extern browser_table browser_list;

// Loads a chosen record; 0 on success. Set by the game control at start-up.
using record_loader = int (*)(const char* path);
void set_record_loader(record_loader loader);

// 1 when the text from the last '.' of name on equals ".sgf" ignoring case, else 0.
int has_sgf_extension(const char* name);
// Writes name into out (at least strlen(name) + 1 bytes) with ASCII letters upper-cased;
// two-byte characters (lead byte 0x81..0x9F or 0xE0..0xEF) are copied unchanged.
void fold_name_upper(const browser_entry* entry, char* out);
// Order of two names by the signed bytes of their folded forms: <0, 0 or >0.
int compare_folded_names(const char* a, const char* b);
// Sorts entries[first, last): directories first, then by folded name.
void sort_entries(browser_entry** entries, int first, int last);
// Shuffles entries[first, last) with the C library's generator, then sorts them.
void shuffle_and_sort(browser_entry** entries, int first, int last);
// Fills browser_list with directory's subdirectories and its files whose ".sgf" test
// equals the current filter flag, sorted, after a leading ".." unless directory is "./".
void read_browser_dir(const char* directory);
// Sets the filter flag used by read_browser_dir: 1 lists only ".sgf" files, 0 the others.
void set_browser_filter(int filter);

// Runs the browser screen in directory (in/out, BROWSER_PATH_SIZE bytes). Returns 1 with
// the chosen file's path in path_out (BROWSER_PATH_SIZE bytes) and its directory copied to
// directory, or 0 when left without a choice. Without allow_up it never leaves
// browser_root upwards.
int run_file_browser(char* path_out, char* directory, int allow_up);
// Opens the browser on records (filter 1) or other files (0) and loads the chosen one
// through the record loader: 1 loaded, -1 missing file or failed load, 0 nothing chosen.
int choose_and_load_sgf(int filter);

// Browser position kept between openings.
const char* browser_directory();
int browser_selection();
int browser_top();
// Removes the shown entry index of the current directory's file; 0 and the entry gone
// from the list when removed, 1 and the list unchanged when the removal failed.
int delete_browser_entry(const char* directory, int index);
// Forgets the remembered directory and selection. For tests.
void reset_file_browser();
