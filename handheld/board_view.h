#pragma once
// The game screen: the board image, grid, coordinates, star points, stones with the
// last-move mark and the cursor; the side panel; and the game-over dialog. Everything
// is drawn on the screen surface; the caller flips.

// draw_board, then the side panel when it is switched on.
void redraw();
// The board image, the grid with its coordinates and star points, the stones and,
// unless the computer is to move, the cursor as a ghost stone of the colour to move.
void draw_board();
// The star points of the board size.
void draw_star_points();
// One star point: the four diagonal neighbours of the point's pixel in the grid colour.
void draw_star_mark(int i, int j);
// A stone sprite of set (0..2) centred on screen (x, y); with last, a plus sign in the
// other colour's last-move colour over it.
void draw_stone(int x, int y, int black, int last, int set);
// The ghost sprite of set centred on screen (x, y).
void draw_cursor_stone(int x, int y, int black, int set);
// The sprite set for a board of n lines: 2 below 9, 1 below 13, else 0.
int sprite_set_for(int n);
// The panel over the board's left part: mode, colour to move, game state, last move,
// captures and two lines of the current comment.
void draw_side_panel();
// Up to two panel lines of comment from y = 165 on, 15 characters each, cut at the last
// space of a line when it has one.
void draw_comment_lines(const char *comment);
// The result line of the game-over dialog for a score, positive when White is ahead;
// static text.
const char *game_result_text(float score);
// The game-over dialog: marks the game over, waits for X, then ends auto-play and
// clears the pass count.
void show_game_over();
