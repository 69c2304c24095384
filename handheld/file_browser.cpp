/*
 * Lets the user walk through folders and pick or delete a file with buttons, a touch moving the
 * highlight. A directory is read into one shared table whose pointer array is shuffled and sorted
 * while the entries stay put, so screen rows index shown, not entries. The loop in
 * run_file_browser draws, waits for one input, moves the selection or reads another directory, and
 * clamps the view before the next draw. Selection, start directory, filter and loader live in one
 * static record that outlasts a run, and the loader must be registered before a record can be
 * loaded.
 */
#include "handheld/file_browser.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "handheld/draw.h"
#include "handheld/input.h"
#include "handheld/skin.h"

const char* const browser_root = "./sgf/";

// shown holds pointers into this same object, so a copied table would still point at the
// original's entries. The entries alone take 2048 * 259 = 530432 bytes, which is why the table is
// better static than local.
browser_table browser_list;

namespace {

constexpr int kListX = 6;
constexpr int kListY = 15;
constexpr int kRowHeight = 10;

// State kept between runs. An empty directory means that no start folder has been set yet;
// choose_and_load_sgf then fills in browser_root.
struct browser_memory {
  char directory[BROWSER_PATH_SIZE] = "";
  int selection = 0;
  int top = 0;
  int filter = 1;
  record_loader loader = nullptr;
};

browser_memory memory;

// Needs directory to end in '/', because the name is appended without a separator. A link to a
// directory counts as one, since stat follows links.
bool is_directory(const char* directory, const dirent* item) {
  if (item->d_type == DT_DIR) return true;
  if (item->d_type != DT_UNKNOWN && item->d_type != DT_LNK) return false;
  // Links, and file systems that give no type: ask for the file status instead.
  char path[BROWSER_PATH_SIZE];
  // snprintf returns the length the full text would have, so 512 or more means the path was cut.
  // Such a name is treated as not being a directory.
  if (snprintf(path, sizeof path, "%s%s", directory, item->d_name) >= (int)sizeof path)
    return false;
  struct stat status;
  return stat(path, &status) == 0 && S_ISDIR(status.st_mode);
}

// The caller must make sure that count is below BROWSER_MAX_ENTRIES. A name of 255 bytes with "/"
// and the terminator takes 257 of the 258 bytes.
void add_entry(browser_table& table, const char* name, unsigned char type, const char* suffix) {
  browser_entry& entry = table.entries[table.count];
  entry.type = type;
  snprintf(entry.name, sizeof entry.name, "%s%s", name, suffix);
  table.shown[table.count] = &entry;
  table.count++;
}

// Reads directory into table: its subdirectories and the files whose record test
// equals filter, sorted after a leading ".." unless directory is "./".
void fill_table(browser_table& table, const char* directory, int filter) {
  table.count = 0;
  // Sorting starts here, so ".." stays at index 0 whatever the other names are.
  int first = 0;
  if (strcmp(directory, "./") != 0) {
    add_entry(table, "..", BROWSER_DIR, "");
    first = 1;
  }
  // When the directory can't be opened, the list holds just "..", or nothing for "./".
  DIR* dir = opendir(directory);
  if (!dir) return;
  // The limit includes "..". Names beyond it are left out, and which ones depends on the order
  // readdir gives them.
  while (table.count < BROWSER_MAX_ENTRIES) {
    dirent* item = readdir(dir);
    if (!item) break;
    // Skips hidden names and also the "." and ".." that readdir reports, so ".." is not listed
    // twice.
    if (item->d_name[0] == '.') continue;
    if (is_directory(directory, item))
      add_entry(table, item->d_name, BROWSER_DIR, "/");
    else if (has_sgf_extension(item->d_name) == filter)
      add_entry(table, item->d_name, BROWSER_FILE, "");
  }
  closedir(dir);
  shuffle_and_sort(table.shown, first, table.count);
}

// Writes name into out (strlen(name) + 1 bytes) folded for sorting.
void fold_into(const char* name, char* out) {
  const unsigned char* in = reinterpret_cast<const unsigned char*>(name);
  size_t i = 0;
  while (in[i]) {
    unsigned char c = in[i];
    // The second byte of a two-byte character can fall in 'a'..'z' and must not be folded: 0x83
    // 0x61 stays as it is, while a lone 0x61 becomes 0x41. Testing in[i + 1] keeps a lead byte at
    // the very end from carrying the loop past the terminator.
    if (((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xEF)) && in[i + 1]) {
      out[i] = static_cast<char>(c);
      out[i + 1] = static_cast<char>(in[i + 1]);
      i += 2;
      continue;
    }
    out[i] = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    i++;
  }
  out[i] = '\0';
}

// Compares two entries: directories first, then by their folded names.
int compare_entries(const browser_entry* a, const browser_entry* b) {
  if (a->type != b->type) return a->type == BROWSER_DIR ? -1 : 1;
  return compare_folded_names(a->name, b->name);
}

// directory must end in '/': "./sgf/" and "a.sgf" give "./sgf/a.sgf". On false, out holds a cut
// path that must not be used.
bool join_path(char* out, const char* directory, const char* name) {
  return snprintf(out, BROWSER_PATH_SIZE, "%s%s", directory, name) < (int)BROWSER_PATH_SIZE;
}

bool can_go_up(const char* current, int allow_up) {
  if (strcmp(current, "./") == 0) return false;
  if (allow_up) return true;
  // The menu's browser may climb back out of a subdirectory, but not above its root.
  size_t root = strlen(browser_root);
  // With "./sgf/" as root, "./sgf/pro/" may go up, while "./sgf/" itself and paths outside it may
  // not.
  return strncmp(current, browser_root, root) == 0 && strlen(current) > root;
}

// Drops the last component of current, reads the parent and selects the directory left.
void go_up(char* current, int allow_up, int& selection, int& top) {
  if (!can_go_up(current, allow_up)) return;
  size_t length = strlen(current);
  if (length < 2) return;
  // For "./sgf/pro/" the length is 10, end is 9 and start stops at 6, so left becomes "pro/" and
  // current is cut to "./sgf/".
  size_t end = length - 1;  // the trailing '/'
  size_t start = end;
  while (start > 0 && current[start - 1] != '/') start--;
  // A single component such as "sgf/" has no earlier slash and therefore no parent to show.
  if (start == 0) return;
  char left[BROWSER_PATH_SIZE];
  snprintf(left, sizeof left, "%.*s/", static_cast<int>(end - start), current + start);
  current[start] = '\0';
  read_browser_dir(current);
  // Row 0 is the fallback when the directory just left is not in the new list. Otherwise top
  // leaves three rows above it, and may be negative until the caller runs clamp_view.
  selection = 0;
  for (int i = 0; i < browser_list.count; i++) {
    if (strcmp(browser_list.shown[i]->name, left) == 0) {
      selection = i;
      top = i - 3;
      break;
    }
  }
}

// Brings both values into range after any jump. With 50 entries, selection 45 and top 0, the
// selection is 20 or more rows down, so top becomes 26 and the selection sits on the last row. An
// empty list gives 0 and 0, so callers must still test count before using shown[selection].
void clamp_view(int& selection, int& top) {
  int n = browser_list.count;
  top = std::max(0, std::min(n - BROWSER_ROWS, top));
  selection = std::max(0, std::min(n - 1, selection));
  if (selection - top >= BROWSER_ROWS) top = selection - (BROWSER_ROWS - 1);
  if (top > selection) top = selection;
}

// Shared by drawing and touch handling, so a touch below the last drawn name selects nothing.
int drawn_rows(int top) { return std::max(0, std::min(BROWSER_ROWS, browser_list.count - top)); }

void draw_browser(int selection, int top, const char* message) {
  draw_help_background();
  restore_bg_area(kListX, kListY, 190, 200);
  int rows = drawn_rows(top);
  for (int row = 0; row < rows; row++) {
    int index = top + row;
    char text[BROWSER_NAME_COLUMNS + 1];
    // The cut to 30 bytes affects the display alone; paths are built from the whole name.
    snprintf(text, sizeof text, "%-*.*s", BROWSER_NAME_COLUMNS, BROWSER_NAME_COLUMNS,
             browser_list.shown[index]->name);
    uint16_t colour =
        index == selection ? skin_colors.menu_select_color : skin_colors.menu_text_color;
    draw_text_on_bg(kListX, kListY + kRowHeight * row, text, colour);
  }
  if (message) draw_text_on_bg(190, 70, message, skin_colors.menu_warning_color);
}

// Asks for confirmation and deletes the selected file; returns the message to show.
const char* confirm_delete(char* current, char* directory, int selection, int top) {
  draw_browser(selection, top, nullptr);
  draw_text_on_bg(190, 70, "Delete a file", skin_colors.menu_warning_color);
  draw_text_on_bg(190, 80, "press X to confirm !", skin_colors.menu_warning_color);
  flip_screen();
  // The caller's directory follows the current one even if the deletion is then cancelled.
  snprintf(directory, BROWSER_PATH_SIZE, "%s", current);
  // The press that asked for the deletion must end first, or it could be taken as the answer.
  wait_release();
  input_event event;
  wait_input(&event);
  wait_release();
  // Any answer without X cancels, with no message.
  if (!(event.buttons & PAD_X)) return nullptr;
  return delete_browser_entry(current, selection) == 0 ? nullptr : "Can't delete file !";
}

}  // namespace

void set_record_loader(record_loader loader) { memory.loader = loader; }

void set_browser_filter(int filter) { memory.filter = filter; }

// The result must be exactly 0 or 1 because fill_table compares it with the filter. Whole paths
// work too: in "./sgf/readme" the last dot is the leading one, and "./sgf/readme" is not ".sgf".
int has_sgf_extension(const char* name) {
  const char* dot = strrchr(name, '.');
  return dot && strcasecmp(dot, ".sgf") == 0 ? 1 : 0;
}

void fold_name_upper(const browser_entry* entry, char* out) { fold_into(entry->name, out); }

int compare_folded_names(const char* a, const char* b) {
  // fold_into also writes the terminator, which lands on the string's own closing zero, so strlen
  // characters are enough.
  std::string fa(strlen(a), '\0'), fb(strlen(b), '\0');
  fold_into(a, fa.data());
  fold_into(b, fb.data());
  for (size_t i = 0;; i++) {
    // The explicit signed type fixes the order whether or not plain char is signed: 0x83 becomes
    // -125 and sorts before 'A' (65), and even before the end of a shorter name.
    signed char ca = static_cast<signed char>(fa.c_str()[i]);
    signed char cb = static_cast<signed char>(fb.c_str()[i]);
    if (ca != cb) return ca < cb ? -1 : 1;
    if (ca == 0) return 0;
  }
}

// Quicksort on the half-open range [first, last). With C, A, D, B the pivot is C; the loop gives
// C, A, B, D with split 2, and the final swap gives B, A, C, D. The pivot is then in place and
// left out of both calls, so each range shrinks.
void sort_entries(browser_entry** entries, int first, int last) {
  if (last - first < 2) return;
  browser_entry* pivot = entries[first];
  int split = first;  // entries[first + 1 .. split] order before the pivot
  for (int i = first + 1; i < last; i++) {
    if (compare_entries(entries[i], pivot) < 0) std::swap(entries[++split], entries[i]);
  }
  std::swap(entries[first], entries[split]);
  sort_entries(entries, first, split);
  sort_entries(entries, split + 1, last);
}

void shuffle_and_sort(browser_entry** entries, int first, int last) {
  // For an empty range n is 0 and the loop body, with its modulo by n, does not run.
  int n = last - first;
  // A shuffled start keeps the first-entry pivot from meeting a sorted listing.
  for (int i = 0; i < n; i++) std::swap(entries[first + i], entries[first + rand() % n]);
  sort_entries(entries, first, last);
}

void read_browser_dir(const char* directory) {
  fill_table(browser_list, directory, memory.filter);
}

int delete_browser_entry(const char* directory, int index) {
  if (index < 0 || index >= browser_list.count) return 1;
  browser_entry* entry = browser_list.shown[index];
  char path[BROWSER_PATH_SIZE];
  // The type test also keeps ".." and subdirectories from being removed.
  if (entry->type != BROWSER_FILE || !join_path(path, directory, entry->name)) return 1;
  if (remove(path) != 0) return 1;
  // Closes the gap in shown alone; the entry itself stays in entries, unused until the next read.
  for (int i = index; i + 1 < browser_list.count; i++)
    browser_list.shown[i] = browser_list.shown[i + 1];
  browser_list.count--;
  return 0;
}

int run_file_browser(char* path_out, char* directory, int allow_up) {
  // Browsing works on a copy, so leaving without a choice keeps the caller's directory unless a
  // deletion was asked for.
  char current[BROWSER_PATH_SIZE];
  snprintf(current, sizeof current, "%s", directory);
  read_browser_dir(current);
  // References into memory, so the position survives when this function returns.
  int& selection = memory.selection;
  int& top = memory.top;
  if (selection >= browser_list.count) selection = 0;
  top = 0;
  clamp_view(selection, top);  // a remembered selection far down starts in view
  repeat_gate gate = {0, 0};
  const char* message = nullptr;

  for (;;) {
    draw_browser(selection, top, message);
    flip_screen();

    input_event event;
    wait_changed_input(&gate, &event);

    if (event.touch_state) {
      int y = event.touch_y;
      // A touch moves the highlight without choosing. At y = 37 with top 5, (37 - 15) / 10 = 2
      // selects index 7.
      if (y > kListY && y < kListY + kRowHeight * drawn_rows(top))
        selection = top + (y - kListY) / kRowHeight;
    }

    uint32_t buttons = event.buttons;
    if (buttons) message = nullptr;
    const browser_entry* entry = browser_list.count ? browser_list.shown[selection] : nullptr;
    bool choose = (buttons & (PAD_X | PAD_A)) && entry;
    // Worked out before the branches below, because reading another directory overwrites the table
    // entry points into.
    bool changes_directory = choose && entry->type == BROWSER_DIR;
    if (choose && entry->type == BROWSER_FILE) {
      if (join_path(path_out, current, entry->name)) {
        snprintf(directory, BROWSER_PATH_SIZE, "%s", current);
        return 1;
      }
    } else if (choose && strcmp(entry->name, "..") != 0) {
      char inner[BROWSER_PATH_SIZE];
      if (join_path(inner, current, entry->name)) {
        snprintf(current, sizeof current, "%s", inner);
        read_browser_dir(current);
        selection = 0;
      }
    } else if (choose) {
      go_up(current, allow_up, selection, top);
    } else if (buttons & (PAD_X | PAD_A)) {
      // An empty list: nothing to choose.
    } else if (buttons & PAD_FORWARD) {
      go_up(current, allow_up, selection, top);
    } else if (buttons & (PAD_BACK | PAD_MENU)) {
      return 0;
    } else if (buttons & PAD_UP) {
      selection -= 1;
    } else if (buttons & PAD_DOWN) {
      selection += 1;
    } else if (buttons & PAD_LEFT) {
      // May leave the range, as from 3 to -7; clamp_view after the branches brings it back to 0.
      selection -= 10;
    } else if (buttons & PAD_RIGHT) {
      selection += 10;
    } else if ((buttons & PAD_TO_END) && entry && entry->type == BROWSER_FILE) {
      message = confirm_delete(current, directory, selection, top);
      // confirm_delete read input without this gate, so its repeat state is started afresh.
      gate = {0, 0};
    }
    clamp_view(selection, top);
    if (changes_directory) {
      // The new listing starts on "..": a held X must not act on it once the 150 ms
      // repeat is up, or it would climb straight back out.
      draw_browser(selection, top, message);
      flip_screen();
      wait_release();
    }
  }
}

int choose_and_load_sgf(int filter) {
  if (!memory.directory[0]) snprintf(memory.directory, sizeof memory.directory, "%s", browser_root);
  memory.filter = filter;
  wait_release();
  char path[BROWSER_PATH_SIZE];
  int result = 0;
  if (run_file_browser(path, memory.directory, 0)) {
    // The file may have gone since the listing was read. A name without the ".sgf" extension gives
    // 1 as soon as it exists, with no loader called; a record with no loader set gives -1.
    struct stat status;
    if (stat(path, &status) != 0)
      result = -1;
    else if (has_sgf_extension(path) && (!memory.loader || memory.loader(path) != 0))
      result = -1;
    else
      result = 1;
  }
  wait_release();
  return result;
}

const char* browser_directory() { return memory.directory; }
int browser_selection() { return memory.selection; }
int browser_top() { return memory.top; }

void reset_file_browser() {
  // The loader is carried over because it is registered once at start-up; the filter goes back to
  // 1.
  record_loader loader = memory.loader;
  memory = browser_memory{};
  memory.loader = loader;
}
