/*
 * Shows a text file on a scrolling screen until the menu button is pressed. The lines are read
 * into a static array that is kept between openings along with the scroll position, and reset_help
 * frees them. show_help loads the text, then repeats a cycle of drawing, waiting for one input and
 * moving the top line.
 */
#include "handheld/help_viewer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "handheld/draw.h"
#include "handheld/input.h"
#include "handheld/skin.h"

const char* const help_file_path = "./help.txt";

namespace {

constexpr int kTopStrip = 20;              // held touch above this scrolls up
constexpr int kBottomStrip = 220;          // held touch below this scrolls down

struct help_text {
  int count = 0;
  int top = 0;
  char* lines[HELP_MAX_LINES] = {};
};

help_text help;

// Copies the text because the caller reuses its buffer; the copy is freed in reset_help. The
// caller must make sure there is room.
void add_line(const char* text) { help.lines[help.count++] = strdup(text); }

}  // namespace

void load_help_text() {
  // An empty file leaves the count at 0 and is read again next time; otherwise the loaded text
  // stays, even the message for a missing file.
  if (help.count) return;
  help.top = 0;
  FILE* file = fopen(help_file_path, "r");
  if (!file) {
    add_line("no help file found !");
    return;
  }
  char buffer[512];
  // The count is tested first, so nothing is read once the array is full. A line longer than 511
  // characters is split over several entries.
  while (help.count < HELP_MAX_LINES && fgets(buffer, sizeof buffer, file)) {
    // strcspn gives the full length when nothing is found, so a last line without a newline stays
    // whole. The second cut removes the '\r' of "\r\n" endings.
    buffer[strcspn(buffer, "\n")] = '\0';
    buffer[strcspn(buffer, "\r")] = '\0';
    add_line(buffer);
  }
  fclose(file);
}

int help_line_count() { return help.count; }
const char* help_line(int i) { return help.lines[i]; }
int help_top() { return help.top; }

void help_line_up() {
  if (help.top > 0) help.top--;
}

void help_line_down() {
  // Stops with the last line at the top of the page.
  if (help.top + 1 < help.count) help.top++;
}

void help_page_up() { help.top = help.top > HELP_PAGE_LINES ? help.top - HELP_PAGE_LINES : 0; }

void help_page_down() {
  // Near the end the jump is dropped, not shortened: it happens only if at least one line follows
  // the new top line.
  if (help.top + HELP_PAGE_LINES + 1 < help.count) help.top += HELP_PAGE_LINES;
}

void draw_help_page() {
  draw_help_background();
  for (int row = 0; row < HELP_PAGE_LINES; row++) {
    int index = help.top + row;
    const char* line = index < help.count ? help.lines[index] : "";
    char text[HELP_COLUMNS + 1];
    // Padding to the full width restores the image behind rows past the text.
    snprintf(text, sizeof text, "%-*.*s", HELP_COLUMNS, HELP_COLUMNS, line);
    draw_text_on_bg(0, 10 * row, text, skin_colors.menu_help_color);
  }
}

int show_help() {
  wait_release();
  load_help_text();
  repeat_gate gate = {0, 0};
  for (;;) {
    for (int i = 0; i < 2; i++) {
      draw_help_page();
      flip_screen();
    }

    input_event event;
    wait_changed_input(&gate, &event);

    uint16_t touch = event.touch_state;
    if (touch) {
      int y = event.touch_y;
      if (y < kTopStrip && (touch & TOUCH_HELD)) {
        help_line_up();
        // Skips the button checks, so one event scrolls once.
        continue;
      }
      if (y > kBottomStrip && (touch & TOUCH_HELD)) {
        help_line_down();
        continue;
      }
      // Swipes count only between the two strips, and a touch that matches nothing falls through
      // to the buttons.
      if (y >= kTopStrip && y <= kBottomStrip) {
        if (touch & (TOUCH_SWIPE_UP | TOUCH_SWIPE_LEFT)) {
          help_page_up();
          continue;
        }
        if (touch & (TOUCH_SWIPE_DOWN | TOUCH_SWIPE_RIGHT)) {
          help_page_down();
          continue;
        }
      }
    }

    uint32_t buttons = event.buttons;
    if (buttons & PAD_MENU) {
      // Waits so that the same press does not reach the screen that called this one.
      wait_release();
      return 1;
    }
    if (buttons & PAD_UP)
      help_line_up();
    else if (buttons & PAD_DOWN)
      help_line_down();
    else if (buttons & PAD_LEFT)
      help_page_up();
    else if (buttons & PAD_RIGHT)
      help_page_down();
  }
}

void reset_help() {
  for (int i = 0; i < help.count; i++) free(help.lines[i]);
  // Clears the freed pointers and sets the count to 0, which makes the next load_help_text read
  // the file again.
  help = help_text{};
}
