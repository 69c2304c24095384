#pragma once
// Set-up shared by the benchmarks that read tactics: the tables, and the
// middle-game 19x19 positions (50 moves of professional games) they read.
#include "engine/board/board.h"
#include "engine/board/game_moves.h"
#include "engine/board/trymove.h"
#include "engine/reading/persistent_cache.h"
#include "engine/reading/transposition.h"
#include "utils/random.h"

// Seeds the generator and makes an 8 MiB transposition table and the
// persistent caches, once per program; later calls change nothing.
inline void prepare_reading_tables() {
  static bool ready = false;
  if (!ready) {
    rand_seed(12345);
    reading_tt_init(8 * 1024 * 1024);
    pcache_init_all();
    ready = true;
  }
}

// Move sequences as SGF points (column letter, row letter), Black first.
inline const char *const games[] = {
    "qdoceccdkcpfqeoeqgcgcpickeieqhoqpoqpqorpnfqbeqnpplccmcncmbnemeqcrcrbrdnbsbpdndnamdodhdidhcheibgdgbed",
    "pddpppddciqjcnfqbpcqdlgcqgqnnqrpqqploclqrqcdiccgjqkcjdndmbkdjfkejelgjhlojonrornpmqmpoqqdqcqfpfpeoeqe",
    "pddcdppqqoopceedqkchbccnfqdfcfdgcbkclqqfqepfndqinqqcpcreqdqpporornrpdndmencpcobodobmcqqmrmqlpkrlrkqn",
    "ppdpqddcdecgccgcgdhdfcfdgefbhcecgbfcidefhecdodqjqhqmqoommqmcocjcldqcpbqerdmdmenelendlcnfpfmflfmhplql",
    "pddppqddcqdqcpdobnqoopjqqlncndmdneobmeldlekdolqdqeqcrejfdccceccbgcicibjcefdegecgghrqrrnjljpjmlqhlhpf",
    "pddpqpddopqcqdpcncocodnbcqcpdqfqeqepfrgqgrhqccdccdcfcedebfcbbbbedfcgbdbgefehgfhdiefeffidjejdmbmcndlb",
};

inline void setup_game(const char *moves) {
  board_size = 19;
  reset_board();
  int color = BLACK;
  for (const char *m = moves; m[0] && m[1]; m += 2) {
    int pos = pos_of(m[1] - 'a', m[0] - 'a');
    if (board[pos] == EMPTY && is_legal(pos, color))
      play_game_move(pos, color);
    color = OTHER_COLOR(color);
  }
}
