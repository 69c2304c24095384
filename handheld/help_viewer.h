// Help viewer: shows "./help.txt" over the help image, 24 lines a page.
#pragma once


constexpr int HELP_MAX_LINES = 4096;
constexpr int HELP_PAGE_LINES = 24;
constexpr int HELP_COLUMNS = 53;

// Help text file, read once on the first opening.
extern const char* const help_file_path;

// Runs the viewer until PAD_MENU; returns 1.
int show_help();
// Draws the page starting at the top line (no flip).
void draw_help_page();

// Reads the help text unless read; a missing file gives one line saying so.
void load_help_text();
// Number of help lines (0 until read), line i (i below the count) and the top line shown.
int help_line_count();
const char* help_line(int i);
int help_top();
// Scrolling by one line or one page, within the text.
void help_line_up();
void help_line_down();
void help_page_up();
void help_page_down();
// Forgets the text, so that the next opening reads the file again. For tests.
void reset_help();
