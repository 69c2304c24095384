#pragma once
// The engine interface through which a front end drives the engine: start-up,
// game set-up, moves given as row and column ((-1, -1) a pass), handicap
// stones, and the replay of an SGF game record into the engine.

#include <cstdio>

#include "sgf/sgftree.h"

// Board size, komi and handicap of a root without those properties.
constexpr int DEFAULT_BOARD_SIZE = 19;
constexpr float DEFAULT_KOMI = 5.5f;

// One game as the front end keeps it.
struct game_setup {
  int handicap_stones;
  // WHITE or BLACK, the colour to move next.
  int to_move;
  // The game's record; the front end owns its nodes.
  sgf_tree game_record;
  // 0 both colours, WHITE, BLACK, any other value nobody.
  int computer_player;
};

// Starts the engine once per process: fixed-seed hash and table keys, the
// transposition table of memory_mb megabytes, then seed as the game's seed,
// the persistent caches, an empty board, the pattern tables and the liberty
// caches.
void engine_init(float memory_mb, int seed);
// A new game of size (5..19) and komi: no handicap, Black to move, an empty
// record handle (nodes not freed), the computer playing White.
void reset_game_setup(game_setup *setup, int size, float komi);
// Sets board_size (it must lie in 5..19) and empties the board and history.
void engine_clear_board(int size);
void set_komi_value(float new_komi);
float get_komi_value();
int get_board_size();
int get_move_number();

// Plays a game move of color at (i, j) and pushes the clock; no legality test.
void engine_play_ij(int i, int j, int color);
// 1 when color may play at (i, j) now.
int engine_is_legal_ij(int i, int j, int color);
// The computer's move for color at the game position (genmove): its row and
// column through i and j ((-1, -1) a pass) and its value, negative for a pass.
// Does not play the move.
int engine_genmove(int *i, int *j, int color);
// Takes back n game moves: 1 when done, 0 when fewer are stored.
int engine_undo(int n);
// Score estimate of the game position, positive when White leads: analyses it
// quietly to stage 4, writes the bound favourable to White to *first and the
// other to *second (either may be null) and returns their mean.
float engine_estimate_score(float *first, float *second);
// Places the fixed handicap stones; returns how many.
int engine_place_handicap(int handicap);
// The same, and records the black stones as AB values on node (when not null).
int engine_place_handicap_recorded(int handicap, sgf_node *node);
// Records every black stone of the board as an AB value on node.
void engine_sgf_add_handicap_stones(sgf_node *node);

// Takes board size, komi and handicap from the root (19, 5.5 and 0 when
// absent) and clears the board: 1 when the root has HA, else 0. A size outside
// 5..19 or a handicap above size * size - 1 refuses the record: -1, nothing
// changed.
int read_sgf_header(game_setup *setup, sgf_node *root);
// Replays the main line of tree on a cleared board (the root's size must lie
// in 5..19), rotated by orientation (0..7), stopping before the move named by
// until (a move number such as "12", a point such as "J10", null for none).
// Returns the colour to move; the tree's current node is the last one played.
int load_sgf_until(game_setup *setup, sgf_tree *tree, const char *until, int orientation);
// load_sgf_until without rotation.
int load_sgf_game(game_setup *setup, sgf_tree *tree, const char *until);
// Plays the moves and setup stones of one node, color being the colour to
// move; returns the colour to move afterwards. A move or stone that cannot be
// played is skipped with a warning (a skipped move still passes the turn).
int play_node_stones(sgf_node *node, int color);
// The point of the node's last B, W, AB or AW property into (i, j): 1 when one
// of them is a point, 0 for none or only passes.
int find_node_move(sgf_node *node, int *i, int *j);
// Text of the node's first comment, null when none.
const char *find_comment_property(sgf_node *node);
// Replays from node down the first children on a board cleared to the current
// size, stopping before the move counted until (from 1), whose node's parent
// goes to *stop_node; *until receives the moves played when the line ends.
// Returns the colour to move.
int replay_nodes_until(sgf_node *node, int *until, sgf_node **stop_node);

// Offered to hosts; nothing in the program calls these.
// out[i][j] = contents of (i, j) for i, j below board_size.
void copy_board_out(int out[19][19]);
// "Result: W+1.5   " style line of the estimate to file.
void engine_print_result(int ignored, FILE *file);
// The game description on standard output.
void print_game_setup(const game_setup *setup);
// find_defense / attack of the string at (i, j); the point through the
// optional out-parameters ((-1, -1) when none).
int engine_defend_ij(int i, int j, int *di, int *dj);
int engine_attack_ij(int i, int j, int *ai, int *aj);
int engine_is_suicide_ij(int i, int j, int color);
int engine_is_pass_ij(int i, int j);
void engine_remove_stone_ij(int i, int j);
void engine_add_stone_ij(int i, int j, int color);
// Plays the move, adds it as the record's new first child and hands the turn
// over; returns the new node.
sgf_node *engine_play_and_record(game_setup *setup, int i, int j, int color);
