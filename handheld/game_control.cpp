/*
 * Runs a game by turning cursor actions and the engine's answers into moves. It keeps three things
 * in step: the engine's board, the record tree in app_state and the colour to move in its setup.
 * Human moves, passes and computer moves all go through record_move, which plays on the engine,
 * extends the tree and hands over the turn. Stepping back either undoes one engine move or replays
 * the path from the root. new_game(0) has to come first, since it starts the engine and creates
 * the root; nothing is drawn here, changes just raise redraw_needed.
 */
#include "handheld/game_control.h"

#include <cstdio>
#include <vector>

#include "engine/board/board.h"
#include "engine/board/game_moves.h"
#include "engine/board/options.h"
#include "engine/board/strings.h"
#include "engine/genmove/clock.h"
#include "engine/genmove/interface.h"
#include "engine/genmove/sgffile.h"
#include "handheld/app_state.h"
#include "handheld/file_browser.h"
#include "handheld/platform.h"
#include "handheld/settings_file.h"
#include "sgf/sgfnode.h"
#include "sgf/sgftree.h"
#include "sgf/sgfwriter.h"
#include "utils/random.h"

namespace {

// The engine's tables are allocated once per process.
bool engine_started = false;

// Must not be null, as play_computer_move calls it unchecked; set_move_generator replaces null
// with engine_genmove.
move_generator computer_move_source = engine_genmove;

sgf_node *record_root() { return app_state.game_tree.root; }

// 1 when some node of the record holds a move.
bool record_has_move() {
  // Starts at the root and not at the current node, so the answer stays true after stepping back
  // to the start.
  sgf_node *root = record_root();
  for (sgf_node *node = root; node; node = sgfNextInTree(node, root))
    if (sgfNodeHasMove(node))
      return true;
  return false;
}

// Counts properties, not nodes: a node with both B and W gives 2, a node with just a comment gives
// 0.
int move_count(sgf_node *node) {
  int n = 0;
  for (sgf_prop *prop = node->first_prop; prop; prop = prop->next)
    n += prop->code == sgfPropCode("B") || prop->code == sgfPropCode("W");
  return n;
}

// Moves on the path from the root down to node, node included.
int moves_down_to(sgf_node *node) {
  int n = 0;
  for (; node; node = node->parent)
    n += move_count(node);
  return n;
}

// A node that holds one move and nothing else the engine plays.
bool holds_one_move_only(sgf_node *node) {
  if (move_count(node) != 1)
    return false;
  // AB and AW place stones and PL sets the turn, which undoing a single move would not reverse.
  for (sgf_prop *prop = node->first_prop; prop; prop = prop->next)
    if (prop->code == sgfPropCode("AB") || prop->code == sgfPropCode("AW") ||
        prop->code == sgfPropCode("PL"))
      return false;
  return true;
}

// Clears the engine and plays the record from its root down to the current node, as
// rewinding and stepping forward would.
void rebuild_to_current() {
  // Collected from the current node upwards, then played in reverse so that the root comes first.
  // Without a current node the path is empty and the board is just cleared.
  std::vector<sgf_node *> path;
  for (sgf_node *node = app_state.game_tree.current; node; node = node->parent)
    path.push_back(node);
  game_setup &setup = app_state.setup;
  int handicap = 0;
  sgfReadIntProp(record_root(), "HA", &handicap);
  // HA of 0 or 1 lets Black begin, 2 or more lets White begin.
  int colour = handicap > 1 ? WHITE : BLACK;
  engine_clear_board(board_size);
  for (auto node = path.rbegin(); node != path.rend(); ++node) {
    // A record without AB stones gets its fixed handicap before White's first move.
    if (setup.handicap_stones > 0 && stones_on_board(BLACK | WHITE) == 0 &&
        sgfNodeMoveColor(*node) == SGF_WHITE)
      engine_place_handicap(setup.handicap_stones);
    // Each node receives the colour the previous one returned; the last result is the colour to
    // move after the current node.
    colour = play_node_stones(*node, colour);
  }
  setup.to_move = colour;
}

// The caller must have checked the move; (-1, -1) records a pass. The turn changes last because
// both the engine and the tree need the colour that is moving.
void record_move(int i, int j, float value) {
  game_setup &setup = app_state.setup;
  engine_play_ij(i, j, setup.to_move);
  // Done before the move is appended, so the marks go to the node reached so far and not to the
  // new move.
  sgf_add_move_marks(sgftreeNodeCheck(&app_state.game_tree), value);
  sgftreeAddMoveFirst(&app_state.game_tree, setup.to_move, i, j);
  sgf_write_game_record(&app_state.game_tree);
  setup.to_move = OTHER_COLOR(setup.to_move);
}

// An answer of the move generator that may be played: a pass, or a legal board point.
bool playable_answer(int i, int j, int color) {
  // A pass needs both values to be -1. An answer such as (-1, 3) fails the range test, which also
  // comes before the legality call so that the engine is asked about board points only.
  if (i == -1 && j == -1)
    return true;
  return i >= 0 && i < board_size && j >= 0 && j < board_size && engine_is_legal_ij(i, j, color);
}

}  // namespace

board_geometry geometry_of(int n) {
  board_geometry g;
  g.n = n;
  // Dividing by n + 1 leaves a margin round the grid on the 320 x 240 screen. For 19 lines the
  // cell is 240 / 20 = 12, the grid 12 * 18 = 216, x0 = (320 - 216) / 2 = 52 and y0 = (240 - 216)
  // / 2 = 12.
  g.cell = 240 / (n + 1);
  g.grid = g.cell * (n - 1);
  g.x0 = (320 - g.grid) / 2;
  g.y0 = (240 - g.grid) / 2;
  return g;
}

board_geometry current_geometry() { return geometry_of(app_state.go_board_width); }

int point_screen_x(const board_geometry &g, int i) { return g.x0 + i * g.cell; }

// Screen y grows downwards while j grows upwards: on 19 lines j = 0 lies at 12 + 18 * 12 = 228 and
// j = 18 at 12.
int point_screen_y(const board_geometry &g, int j) { return g.y0 + (g.n - 1 - j) * g.cell; }

void new_game(int again) {
  clock_setup(3600, 0, 0);
  if (again)
    sgftreeDiscard(&app_state.game_tree);
  else
    sgftreeReset(&app_state.game_tree);
  game_setup &setup = app_state.setup;
  reset_game_setup(&setup, app_state.go_board_width, 0.0f);
  app_state.header_written = 0;
  if (!again) {
    // Guards the engine's start even if new_game(0) is called again.
    if (!engine_started)
      engine_init(8.0f, platform->process_id());
    engine_started = true;
    set_record_loader(load_game_record);
  }
  // This comes before the komi setting is applied below; write_record_header later stamps the root
  // with the komi then in force.
  sgftreeNewRoot(&app_state.game_tree, board_size, get_komi_value());
  setup.game_record = app_state.game_tree;
  // A colour setting of 2 gives the computer Black, any other value White.
  setup.computer_player = app_state.settings.go_player_color == 2 ? BLACK : WHITE;
  level = app_state.settings.go_level;
  setup.handicap_stones = app_state.settings.go_handicap;
  // The setting is in tenths of a point: 65 means a komi of 6.5.
  set_komi_value(app_state.settings.go_komi / 10.0f);
  // The board is cleared to the size stored in the root, and this has to happen before handicap
  // stones are placed.
  int size = 0;
  if (sgfReadIntProp(record_root(), "SZ", &size))
    engine_clear_board(size);
  if (setup.handicap_stones == 0) {
    setup.to_move = BLACK;
  } else {
    // The engine's answer replaces the requested number, so the HA written later agrees with what
    // it reported.
    setup.handicap_stones = engine_place_handicap(setup.handicap_stones);
    setup.to_move = WHITE;
  }
}

void first_game() { new_game(0); }

void reset_game() { new_game(1); }

void restart_game() {
  reset_game_flags();
  reset_game();
}

void write_record_header() {
  // The flag is cleared by new_game and set by load_game_record, so a loaded record keeps its own
  // game information.
  if (app_state.header_written)
    return;
  app_state.header_written = 1;
  sgf_node *root = record_root();
  sgfStampGameInfo(root, 1, seed_get(), get_komi_value(), level, 0);
  sgfReplaceIntProp(root, "HA", app_state.setup.handicap_stones);
  if (app_state.setup.handicap_stones > 0)
    engine_sgf_add_handicap_stones(root);
}

int play_human_move() {
  const int i = app_state.cursor_x, j = app_state.cursor_y;
  if (!engine_is_legal_ij(i, j, app_state.setup.to_move))
    return 0;
  // A board move breaks a run of passes; the count is reset only after the move has proved legal.
  app_state.pass_count = 0;
  // The header has to be on the root before record_move passes the tree to sgf_write_game_record.
  write_record_header();
  record_move(i, j, 0.0f);
  app_state.last_move_x = i;
  app_state.last_move_y = j;
  return 1;
}

int play_pass() {
  // Two passes in a row bring the count to 2, the same value that resigning sets.
  app_state.pass_count++;
  write_record_header();
  record_move(-1, -1, 0.0f);
  return 1;
}

void set_move_generator(move_generator generator) {
  computer_move_source = generator ? generator : engine_genmove;
}

int play_computer_move() {
  write_record_header();
  const int color = app_state.setup.to_move;
  // A generator that leaves these alone has passed.
  int i = -1, j = -1;
  const int value = computer_move_source(&i, &j, color);
  // A hopeless position comes back as a board point with a negative value.
  const auto size = static_cast<unsigned>(board_size);
  // The unsigned casts turn -1 into a huge number, so one comparison checks both ends. A pass with
  // a negative value therefore does not count as giving up.
  if (value < 0 && static_cast<unsigned>(i) < size && static_cast<unsigned>(j) < size) {
    app_state.last_move_x = -1;
    app_state.last_move_y = -1;
    app_state.pass_count = 2;
    return 0;
  }
  if (!playable_answer(i, j, color)) {
    fprintf(stderr, "quorvel: the engine's move (%d, %d) for %s is not legal; played as a pass\n", i, j,
            color == BLACK ? "black" : "white");
    // Turned into a pass before the count and record_move see it, so the engine is never told to
    // play the refused point.
    i = j = -1;
  }
  if (i == -1 && j == -1)
    app_state.pass_count++;
  else
    app_state.pass_count = 0;
  record_move(i, j, static_cast<float>(value));
  app_state.last_move_x = i;
  app_state.last_move_y = j;
  return 1;
}

void human_play() {
  if (app_state.game_over || app_state.settings.go_game_mode == MODE_CPU_CPU)
    return;
  if (play_human_move())
    redraw_needed = 1;
}

void human_pass() {
  if (app_state.game_over || app_state.settings.go_game_mode == MODE_CPU_CPU)
    return;
  if (play_pass())
    redraw_needed = 1;
}

void cursor_up() {
  // Up increases y because rows are counted from the bottom of the board.
  if (++app_state.cursor_y >= app_state.go_board_width)
    app_state.cursor_y = 0;
  redraw_needed = 1;
}

void cursor_down() {
  if (--app_state.cursor_y < 0)
    app_state.cursor_y = app_state.go_board_width - 1;
  redraw_needed = 1;
}

void cursor_left() {
  if (--app_state.cursor_x < 0)
    app_state.cursor_x = app_state.go_board_width - 1;
  redraw_needed = 1;
}

void cursor_right() {
  if (++app_state.cursor_x >= app_state.go_board_width)
    app_state.cursor_x = 0;
  redraw_needed = 1;
}

int tap_to_cursor(int x, int y) {
  const board_geometry g = current_geometry();
  const int half = g.cell / 2;
  if (x + half < g.x0 || x - half > g.x0 + g.grid || y + half < g.y0 || y - half > g.y0 + g.grid)
    return 0;
  // Adding half a cell before dividing rounds to the nearest line. On 19 lines a touch at (75,
  // 100) gives i = (75 + 6 - 52) / 12 = 2 and j = 18 - (100 + 6 - 12) / 12 = 11.
  const int i = (x + half - g.x0) / g.cell;
  const int j = (g.n - 1) - (y + half - g.y0) / g.cell;
  // The outermost pixel passes the first test but rounds off the board: on 19 lines x = 274 gives
  // (274 + 6 - 52) / 12 = 19.
  if (i < 0 || i >= g.n || j < 0 || j >= g.n)
    return 0;
  app_state.cursor_x = i;
  app_state.cursor_y = j;
  redraw_needed = 1;
  return 1;
}

void request_resign() {
  if (!app_state.game_over)
    app_state.pass_count = 2;
}

int save_game_record(const char *path) {
  write_record_header();
  return sgfWriteFile(record_root(), path) ? 0 : 1;
}

int load_game_record(const char *path) {
  // Read and check the record before anything of the game in progress is touched.
  sgf_tree loaded = {nullptr, nullptr};
  if (!sgftreeLoadFile(&loaded, path))
    return 1;
  // The trial reading fills a copy, so a refused header leaves the running game's setup as it was.
  game_setup probe = app_state.setup;
  if (read_sgf_header(&probe, loaded.root) < 0) {
    sgftreeDiscard(&loaded);
    return 1;
  }
  reset_game_flags();
  reset_game();
  // reset_game has just built a new tree, which must be freed before its pointers are overwritten.
  sgftreeDiscard(&app_state.game_tree);
  // The nodes now belong to app_state, so loaded must not be discarded from here on.
  app_state.game_tree = loaded;
  app_state.header_written = 1;
  game_setup &setup = app_state.setup;
  setup.game_record = app_state.game_tree;
  // Read again, this time into the real setup, because reset_game has set that up afresh from the
  // settings.
  read_sgf_header(&setup, record_root());
  setup.to_move = load_sgf_game(&setup, &app_state.game_tree, nullptr);
  sgfReplaceIntProp(record_root(), "HA", setup.handicap_stones);
  // Assigned once more since load_sgf_game and the HA change have worked on the tree after the
  // first assignment.
  setup.game_record = app_state.game_tree;
  // The settings follow the record, so the next new game starts from its handicap and board size,
  // as far as clamp_settings lets them stand.
  app_state.settings.go_handicap = setup.handicap_stones;
  app_state.go_board_width = board_size;
  clamp_settings();
  redraw_needed = 1;
  return 0;
}

void rewind_record() {
  if (!record_has_move())
    return;
  load_sgf_game(&app_state.setup, &app_state.game_tree, "1");
  redraw_needed = 1;
}

int replay_forward() {
  if (!record_has_move() || !sgftreeStepForward(&app_state.game_tree))
    return 0;
  game_setup &setup = app_state.setup;
  // The tree has already stepped, so current is the node just entered and its stones are the ones
  // to play.
  setup.to_move = play_node_stones(app_state.game_tree.current, setup.to_move);
  redraw_needed = 1;
  return 1;
}

void replay_to_end() {
  // Each call goes one node further and the last returns 0, which ends the loop.
  while (replay_forward()) {
  }
  redraw_needed = 1;
}

int take_back() {
  sgf_node *node = app_state.game_tree.current;
  if (!record_has_move() || !node || !node->parent)
    return 0;
  // The engine's history matches the record only when every move down to here was played.
  const bool undone = holds_one_move_only(node) && moves_down_to(node) == get_move_number() &&
                      engine_undo(1);
  // Must come before rebuild_to_current, which replays up to whatever node is current.
  sgftreeStepBack(&app_state.game_tree);
  // The engine has already taken the move back, so just the turn changes. If a move was skipped,
  // say 12 in the record but 11 in the engine, the counts differ and the position is rebuilt
  // instead.
  if (undone)
    app_state.setup.to_move = OTHER_COLOR(app_state.setup.to_move);
  else
    rebuild_to_current();
  redraw_needed = 1;
  return 1;
}

const char *last_move_text() {
  // Overwritten by the next call, so a caller that needs the text longer must copy it.
  static char text[16];
  sgf_node *node = app_state.game_tree.current;
  if (!node)
    return "NC";
  int i, j;
  if (!find_node_move(node, &i, &j))
    return "pass";
  // Skips the letter I: column 7 is 'H', column 8 would be 'I' and becomes 'J', and column 18
  // becomes 'T'.
  char letter = static_cast<char>('A' + i);
  if (letter > 'H')
    letter++;
  snprintf(text, sizeof text, "%c%d", letter, j + 1);
  return text;
}

const char *current_comment() {
  sgf_node *node = app_state.game_tree.current;
  return node ? find_comment_property(node) : nullptr;
}
