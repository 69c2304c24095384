#pragma once
// Game control: games started from the settings, human and computer moves played into
// the engine and appended to the game record, the cursor and touches on the board,
// resignation, saving and loading records, and moving through the record with the
// engine's position kept in step.

// Screen layout of an n x n board: the cell, the grid's length and its top-left corner.
struct board_geometry {
  int n;
  int cell;
  int grid;
  int x0;
  int y0;
};
// The layout of the board of go_board_width lines.
board_geometry current_geometry();
// The layout for n lines (5..19).
board_geometry geometry_of(int n);
// Screen position of point (i, j): i runs left to right, j bottom to top.
int point_screen_x(const board_geometry &g, int i);
int point_screen_y(const board_geometry &g, int j);

// Starts a game from the settings: clock, a fresh record whose root holds SZ and KM,
// board size, level, komi and fixed handicap. The first start (again 0) also starts
// the engine once, seeded with the process identifier, and registers the record loader.
void new_game(int again);
// new_game(0), once at start-up.
void first_game();
// new_game(1): the old record is freed.
void reset_game();
// reset_game_flags, then reset_game.
void restart_game();

// Plays the colour to move at the cursor: 1 when legal and played (record, last move,
// turn), 0 and nothing changed when illegal.
int play_human_move();
// The colour to move passes: counted, recorded, turn handed over; gives 1.
int play_pass();
// The engine's move for the colour to move, played and recorded: 1 when a move or pass
// was played, 0 when the engine gave the game up (pass count 2, no last move). An answer
// that is not a legal move is played as a pass and reported on standard error.
int play_computer_move();
// Where play_computer_move asks for its move: engine_genmove's form (value, (i, j) out,
// (-1, -1) a pass). Null puts engine_genmove back; tests put their own.
using move_generator = int (*)(int *i, int *j, int color);
void set_move_generator(move_generator generator);
// The play and pass buttons: nothing while the game is over or the computer plays both
// sides; set redraw_needed when the move was made.
void human_play();
void human_pass();
// Once per game: the record's game information (GN, RU, KM, DT, AP, FF), HA and the
// handicap stones as AB values on the root.
void write_record_header();

// Cursor steps, wrapping at the board's edges; each sets redraw_needed.
void cursor_up();
void cursor_down();
void cursor_left();
void cursor_right();
// 1 and the cursor on the nearest point when the screen position (x, y) lies on the
// board (half a cell round the grid counts), else 0 and the cursor unchanged.
int tap_to_cursor(int x, int y);

// Ends the game at the next loop turn (pass count 2) unless it is over already.
void request_resign();

// Writes the game information, then the record to path: 0 on success, 1 on failure.
int save_game_record(const char *path);
// Loads the record at path as the game: 0 on success. A file that cannot be read or a
// record refused by its header gives 1 and leaves the game in progress untouched.
int load_game_record(const char *path);

// Record navigation; every step sets redraw_needed and does nothing while the record
// holds no move (its root gets komi and handicap only with the first move).
// Back to the start: the engine holds the position before the record's first move.
void rewind_record();
// One node forward: 1 when stepped, 0 at the end of the record.
int replay_forward();
// Forward to the end of the main line.
void replay_to_end();
// One node back: 1 when stepped, 0 at the root. A node of one move is undone by the
// engine; any other node (setup, comment, several moves, a skipped move) rebuilds the
// position from the record's root.
int take_back();

// The current node's move as a board name ("D4", no letter I), "pass" for a node with
// no board point, "NC" without a current node. Static text.
const char *last_move_text();
// The current node's first comment, null when there is none.
const char *current_comment();
