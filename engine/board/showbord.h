#pragma once
// Text pictures of the board on a stream: the plain board with captures, the
// board with dragons lettered, the eye-space map, and the pieces with which
// other modules draw their own per-point maps. No colour codes are written.

#include <cstdio>

// What display_board shows of position analysis. Position analysis sets the
// hooks; while one is null its modes show plain stones and empty points.
struct board_display_hooks {
  // Origin of the dragon of the stone at pos (an on-board point, or not when it has none).
  int (*dragon_origin)(int pos);
  // Eye-space marks of the empty point pos for mode 2.
  void (*eye_marks)(int pos, int *black_eye, int *black_margin, int *white_eye,
                    int *white_margin);
};
extern board_display_hooks display_hooks;

// Terminal colour of a dragon letter by stone colour and status 0..4.
extern const int status_display_colors[3][5];

// 1 when the point (i, j) gets a "+" on an empty board of board_size.
int is_star_point(int i, int j);
// Two spaces and the column letters of board_size columns; no newline.
void print_column_letters(FILE *stream);
// The plain board with coordinates and capture counts; no final newline.
void print_board_simple(FILE *stream);
// The board on standard error: 0 plain with captures, 1 dragons by crude
// status, 2 eye spaces, 3 dragons by safety, 4 dragons by status.
void display_board(int mode);
// Starts a drawing on standard error with the column letter line.
void begin_board_drawing();
// One point of a drawing; c 0 draws the empty-board mark. Rows start with their
// number and end with it.
void draw_board_point(int i, int j, int c, int color);
// The same without colour.
void draw_board_point_plain(int i, int j, int c);
// Ends a drawing: newline, column letters, newline.
void finish_board_drawing();
// Prepares colour output; nothing to do without colour codes.
void prepare_color_output();
// Writes c to standard error; the colour is ignored.
void stderr_char(int color, int c);
// A space, then stderr_char.
void stderr_spaced_char(int color, int c);
// stderr_char for each character of text.
void stderr_text(int color, const char *text);
