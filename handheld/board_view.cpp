/*
 * Paints the game screen from app_state and the engine's board, and runs the closing dialog.
 * draw_board layers background, grid, coordinates, star points, stones and cursor in that order,
 * later layers covering earlier ones, and redraw puts the side panel on top. Positions come from
 * current_geometry, colours and sprites from the skin, so both must be ready first. Only
 * show_game_over flips the screen and waits for input itself.
 */
#include "handheld/board_view.h"

#include <cstdio>
#include <cstring>

#include "engine/board/board.h"
#include "engine/board/game_moves.h"
#include "engine/board/strings.h"
#include "engine/genmove/interface.h"
#include "handheld/app_state.h"
#include "handheld/draw.h"
#include "handheld/game_control.h"
#include "handheld/input.h"
#include "handheld/skin.h"

namespace {

constexpr int COMMENT_LINE = 15;

void blit_centred(SDL_Surface *sprite, int x, int y) {
  // The width serves both axes, so sprites are taken to be square. A 16 pixel sprite gives h = 7
  // and covers x - 7 to x + 8.
  const int h = (sprite->w - 2) / 2;
  SDL_Rect at = {static_cast<Sint16>(x - h), static_cast<Sint16>(y - h), 0, 0};
  SDL_BlitSurface(sprite, nullptr, screen, &at);
}

// Skips the letter I, as is usual on Go boards: i = 7 gives H, 8 gives J and 18 gives T.
char column_letter(int i) { return static_cast<char>('A' + i + (i >= 8)); }

void draw_coordinates_of_row(const board_geometry &g, int r, int y) {
  char text[16];
  snprintf(text, sizeof text, "%-2d", r);
  draw_text(g.n > 9 ? g.x0 - 2 * g.cell : g.x0 - g.cell, y - 4, text, skin_colors.coord_color);
  snprintf(text, sizeof text, "%2d", r);
  draw_text(g.x0 + g.grid + g.cell, y - 4, text, skin_colors.coord_color);
}

void draw_coordinates_of_column(const board_geometry &g, int i, int x) {
  const char letter = column_letter(i);
  const int top = g.y0 - g.cell / 2 - 8;
  draw_glyph(x - 3, top > 1 ? top : 1, skin_colors.coord_color, 0, letter, true, false);
  // The upper letter is held at row 1 when space runs out, but the lower one is dropped: started
  // at row 229, a 10 row glyph ends on row 238.
  const int bottom = g.y0 + g.grid + g.cell / 2;
  if (bottom <= 229)
    draw_glyph(x - 3, bottom, skin_colors.coord_color, 0, letter, true, false);
}

}  // namespace

int sprite_set_for(int n) { return n < 9 ? 2 : n < 13 ? 1 : 0; }

void redraw() {
  draw_board();
  if (panel_visible)
    draw_side_panel();
}

void draw_board() {
  const board_geometry g = current_geometry();
  const bool coordinates = app_state.settings.go_show_coord != 0;
  draw_board_background();
  draw_rect(g.x0, g.y0, g.grid, g.grid, skin_colors.grid_color, 0);
  for (int r = g.n; r >= 1; r--) {
    // Row numbers count up from the bottom line, so r = g.n lands on g.y0, the top line.
    const int y = g.y0 + g.cell * (g.n - r);
    fill_rect(g.x0, y, g.grid, 0, skin_colors.grid_color, 0);
    if (coordinates)
      draw_coordinates_of_row(g, r, y);
  }
  for (int i = 0; i < g.n; i++) {
    const int x = point_screen_x(g, i);
    fill_rect(x, g.y0, 0, g.grid, skin_colors.grid_color, 0);
    if (coordinates)
      draw_coordinates_of_column(g, i, x);
  }
  draw_star_points();

  int stones[19][19];
  copy_board_out(stones);
  const int set = sprite_set_for(g.n);
  // The smaller of the drawn size and the engine's size bounds the loops, so no point outside
  // either board is looked at.
  const int n = g.n < board_size ? g.n : board_size;
  for (int i = 0; i < n; i++)
    for (int j = 0; j < n; j++)
      if (IS_STONE(stones[i][j]))
        draw_stone(point_screen_x(g, i), point_screen_y(g, j), stones[i][j] == BLACK,
                   i == app_state.last_move_x && j == app_state.last_move_y, set);
  if (!is_computer_turn())
    draw_cursor_stone(point_screen_x(g, app_state.cursor_x), point_screen_y(g, app_state.cursor_y),
                      app_state.setup.to_move == BLACK, set);
}

void draw_star_mark(int i, int j) {
  const board_geometry g = current_geometry();
  const int x = point_screen_x(g, i), y = point_screen_y(g, j);
  const Uint16 colour = skin_colors.grid_color;
  put_pixel(x - 1, y - 1, colour);
  put_pixel(x + 1, y - 1, colour);
  put_pixel(x + 1, y + 1, colour);
  put_pixel(x - 1, y + 1, colour);
}

void draw_star_points() {
  const int n = app_state.go_board_width;
  if (n == 5) {
    for (int i : {1, 3})
      for (int j : {1, 3})
        draw_star_mark(i, j);
    draw_star_mark(2, 2);
    return;
  }
  // For n = 19 this gives 3, 15 and 9 and nine points in all; for n = 9 it gives 2, 6 and 4 and
  // five points, as the edge middles need 13 lines. Even sizes have no middle line and stop after
  // the four corners.
  const int near = n >= 12 ? 3 : 2, far = n - 1 - near, mid = n / 2;
  for (int i : {near, far})
    for (int j : {near, far})
      draw_star_mark(i, j);
  if (n % 2 == 0)
    return;
  draw_star_mark(mid, mid);
  if (n >= 13) {
    draw_star_mark(near, mid);
    draw_star_mark(mid, near);
    draw_star_mark(mid, far);
    draw_star_mark(far, mid);
  }
}

void draw_stone(int x, int y, int black, int last, int set) {
  SDL_Surface *sprite = skin_images.sprites[set][black ? NODE_BLACK : NODE_WHITE];
  blit_centred(sprite, x, y);
  if (!last)
    return;
  // The same h as in blit_centred. For an 18 pixel sprite h is 8, and each bar runs from 4 pixels
  // before the centre to 4 after it.
  const int h = (sprite->w - 2) / 2;
  const Uint16 mark = black ? skin_colors.last_color_white : skin_colors.last_color_black;
  fill_rect(x - h + h / 2, y, h, 0, mark, 0);
  fill_rect(x, y - h + h / 2, 0, h, mark, 0);
}

void draw_cursor_stone(int x, int y, int black, int set) {
  blit_centred(skin_images.sprites[set][black ? GHOST_BLACK : GHOST_WHITE], x, y);
}

void draw_comment_lines(const char *comment) {
  const char *rest = comment;
  int y = 165;
  char line[COMMENT_LINE + 1];
  for (int lines = 0; strlen(rest) > COMMENT_LINE;) {
    int length = COMMENT_LINE, skip = 0;
    // Looks back from index 14 for a space to cut at, and skips that space; without one, 15
    // characters are cut mid-word. "Black takes the corner" gives "Black takes" and "the corner":
    // the space at index 15 is not examined, so "the" moves down. After two cut lines the
    // remaining text is dropped.
    for (int k = COMMENT_LINE - 1; k >= 0; k--)
      if (rest[k] == ' ') {
        length = k;
        skip = 1;
        break;
      }
    memcpy(line, rest, length);
    line[length] = '\0';
    draw_text(10, y, line, skin_colors.menu_text_color);
    rest += length + skip;
    y += 10;
    if (++lines == 2)
      return;
  }
  draw_text(10, y, rest, skin_colors.menu_text_color);
}

void draw_side_panel() {
  draw_rect(5, 5, 120, 200, 0, 0);
  restore_board_area(6, 6, 118, 198);
  const skin_colors_record &k = skin_colors;
  const int mode = app_state.settings.go_game_mode;
  draw_text(10, 15,
            mode == MODE_HUMAN_CPU     ? "Human vs PSP"
            : mode == MODE_HUMAN_HUMAN ? "Human vs Human"
                                       : "PSP vs PSP",
            k.game_color);
  if (app_state.setup.to_move == BLACK)
    draw_text(10, 35, "Black to play", k.menu_black_color);
  else
    draw_text(10, 35, "White to play", k.menu_white_color);
  if (app_state.game_over)
    draw_text(10, 55, "GAME OVER !", k.game_color);
  else if (is_computer_turn())
    draw_text(10, 55, "PSP Thinking", k.game_color);
  char text[64];
  draw_text(10, 75, "Last move :", k.menu_white_color);
  snprintf(text, sizeof text, "[%d] %s", get_move_number(), last_move_text());
  draw_text(10, 85, text, k.menu_text_color);
  draw_text(10, 105, "White :", k.menu_white_color);
  snprintf(text, sizeof text, "%d captured", white_captured);
  draw_text(10, 115, text, k.menu_text_color);
  draw_text(10, 135, "Black :", k.menu_black_color);
  snprintf(text, sizeof text, "%d captured", black_captured);
  draw_text(10, 145, text, k.menu_text_color);
  if (const char *comment = current_comment())
    draw_comment_lines(comment);
}

const char *game_result_text(float score) {
  // The buffer is shared by all calls, so a result lasts only until the next one. The casts drop
  // the fraction: 3.5 reads as 3 points.
  static char text[64];
  if (score > 0)
    snprintf(text, sizeof text, "White wins with %d points", static_cast<int>(score));
  else if (score < 0)
    snprintf(text, sizeof text, "Black wins with %d points", static_cast<int>(-score));
  else
    snprintf(text, sizeof text, "No winner, Jigo");
  return text;
}

void show_game_over() {
  redraw();
  app_state.game_over = 1;
  const float score = engine_estimate_score(nullptr, nullptr);
  restore_board_area(15, 80, 280, 45);
  draw_rect(15, 80, 280, 45, 0, 0);
  draw_text(25, 95, game_result_text(score), skin_colors.game_color);
  draw_text(25, 105, "Game over press X to continue ...", skin_colors.game_color);
  flip_screen();
  // Waits until the buttons are up, so that a press still held from play cannot close the dialog;
  // the second wait keeps the closing X from reaching the game screen.
  wait_release();
  input_event event;
  do
    read_input(&event);
  while (!(event.buttons & PAD_X));
  wait_release();
  redraw_needed = 1;
  set_autoplay(0);
  app_state.pass_count = 0;
}
