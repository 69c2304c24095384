// Gives front ends a row and column interface to the engine, whose inner functions work on single
// board positions. Most functions convert the point, forward the call and convert a resulting move
// back, with (-1, -1) for none. The board, komi and move number are engine globals, while a
// game_setup holds the players, the handicap and the game record. engine_init sets up the tables
// and caches and has to run before reading or pattern matching is used.
#define ENGINE_MODULE_PATH "engine/interface"
#include "engine/genmove/interface.h"

#include <cstdio>

#include "engine/board/board.h"
#include "engine/board/printutils.h"
#include "engine/analysis/estimate.h"
#include "engine/genmove/clock.h"
#include "engine/genmove/examine.h"
#include "engine/genmove/genmove.h"
#include "engine/genmove/handicap.h"
#include "engine/genmove/sgffile.h"
#include "engine/reading/persistent_cache.h"
#include "engine/reading/reading.h"
#include "engine/reading/transposition.h"
#include "patterns/matchpat.h"
#include "patterns/symmetry.h"
#include "utils/random.h"

namespace {

// The hash and table keys are drawn under this seed, so every run has the same.
constexpr int ENGINE_KEY_SEED = 12345;

int point_of(int i, int j) {
  return pos_of(i, j);
}

// Row and column of a reader's point, (-1, -1) for none.
void point_out(int pos, int *i, int *j) {
  // A null pointer skips that half of the result, so callers may ask just whether a move exists.
  if (i != nullptr)
    *i = pos == NO_MOVE ? -1 : row_of(pos);
  if (j != nullptr)
    *j = pos == NO_MOVE ? -1 : col_of(pos);
}

}  // namespace

// The order of the seeds matters: the fixed seed is active while the reading table is set up, and
// the caller's seed takes over afterwards for the random choices in play.
void engine_init(float memory_mb, int seed) {
  seed_set(ENGINE_KEY_SEED);
  // Megabytes become bytes here: 64 gives 67108864. The product is a float, so fractions of a
  // megabyte work too.
  reading_tt_init(static_cast<size_t>(memory_mb * 1024.0f * 1024.0f));
  seed_set(seed);
  pcache_init_all();
  reset_board();
  init_transformed_offsets();
  init_dfa_matching();
  clear_exact_liberty_cache();
  clear_liberty_cache();
}

void reset_game_setup(game_setup *setup, int size, float new_komi) {
  setup->handicap_stones = 0;
  // Asserts a size from 5 to 19 and empties the board before the rest of the setup is filled in.
  engine_clear_board(size);
  set_komi_value(new_komi);
  setup->to_move = BLACK;
  sgftreeReset(&setup->game_record);
  setup->computer_player = WHITE;
}

void engine_clear_board(int boardsize) {
  engine_assert(5 <= boardsize && boardsize <= 19, 0);
  // The size is assigned first, so the reset already runs with the new one.
  board_size = boardsize;
  reset_board();
}

void set_komi_value(float new_komi) {
  komi = new_komi;
}

float get_komi_value() {
  return komi;
}

int get_board_size() {
  return board_size;
}

int get_move_number() {
  return move_number;
}

// The board is updated before the clock is told which colour moved. Moves that should count for
// timing have to come through here.
void engine_play_ij(int i, int j, int color) {
  play_game_move(point_of(i, j), color);
  clock_record_move(color);
}

int engine_is_legal_ij(int i, int j, int color) {
  return is_legal(point_of(i, j), color);
}

// Just chooses a move. The caller plays it with engine_play_ij, which also informs the clock.
int engine_genmove(int *i, int *j, int color) {
  return genmove(i, j, color);
}

int engine_undo(int n) {
  return undo_moves(n);
}

int engine_place_handicap(int handicap) {
  return put_fixed_handicap_stones(handicap);
}

int engine_place_handicap_recorded(int handicap, sgf_node *node) {
  // The stones go down first because the recording call receives the node alone and no list of
  // points.
  const int placed = put_fixed_handicap_stones(handicap);
  sgf_add_black_stones(node);
  return placed;
}

void engine_sgf_add_handicap_stones(sgf_node *node) {
  sgf_add_black_stones(node);
}

// Fills the board_size by board_size corner of the array and leaves the rest untouched, so on 9x9
// just 81 entries are written.
void copy_board_out(int out[19][19]) {
  for (int i = 0; i < board_size; i++)
    for (int j = 0; j < board_size; j++)
      out[i][j] = board[pos_of(i, j)];
}

void print_game_setup(const game_setup *setup) {
  std::printf("Board Size:   %d\n", board_size);
  std::printf("Handicap      %d\n", setup->handicap_stones);
  std::printf("Komi:         %.1f\n", komi);
  std::printf("Move Number:  %d\n", move_number);
  std::printf("To Move:      %s\n", color_name(setup->to_move));
  std::printf("Computer player: ");
  // 0 stands for both sides, and any value other than 0, White or Black means that no side is
  // played by the computer.
  switch (setup->computer_player) {
    case 0:
      std::printf("Both (solo)");
      break;
    case WHITE:
      std::printf("White");
      break;
    case BLACK:
      std::printf("Black");
      break;
    default:
      std::printf("Nobody");
  }
  std::printf("\n");
}

int engine_defend_ij(int i, int j, int *di, int *dj) {
  // Starting from NO_MOVE makes the outputs (-1, -1) when the reader supplies no point.
  int move = NO_MOVE;
  const int result = find_defense(point_of(i, j), &move);
  point_out(move, di, dj);
  return result;
}

// Works like engine_defend_ij, with the reader asked for a move that attacks the string instead.
int engine_attack_ij(int i, int j, int *ai, int *aj) {
  int move = NO_MOVE;
  const int result = attack(point_of(i, j), &move);
  point_out(move, ai, aj);
  return result;
}

int engine_is_suicide_ij(int i, int j, int color) {
  return move_is_suicide(point_of(i, j), color);
}

int engine_is_pass_ij(int i, int j) {
  return is_pass_move(point_of(i, j));
}

void engine_remove_stone_ij(int i, int j) {
  setup_remove_stone(point_of(i, j));
}

// Adds a setup stone, so unlike engine_play_ij it does not touch the clock.
void engine_add_stone_ij(int i, int j, int color) {
  setup_add_stone(point_of(i, j), color);
}

// Plays the move before recording it, then passes the turn to the other colour whoever was to move
// before.
sgf_node *engine_play_and_record(game_setup *setup, int i, int j, int color) {
  engine_play_ij(i, j, color);
  sgf_node *node = sgftreeAddMoveFirst(&setup->game_record, color, i, j);
  setup->to_move = OTHER_COLOR(color);
  return node;
}

float engine_estimate_score(float *first, float *second) {
  // The estimate reads the results of the examination, so the position must be examined first.
  quiet_examine_position(4);
  return territory_estimate(first, second);
}

void engine_print_result(int ignored, FILE *file) { print_game_result(ignored, file); }
