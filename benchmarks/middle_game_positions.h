#pragma once
// Middle-game 19x19 positions shared by the benchmarks: the first 50 moves of
// a few professional games.
#include "engine/board/board.h"

// Move sequences as SGF points (column letter, row letter), Black first.
inline const char *const middle_game_records[] = {
    "qdoceccdkcpfqeoeqgcgcpickeieqhoqpoqpqorpnfqbeqnpplccmcncmbnemeqcrcrbrdnbsbpdndnamdodhdidhcheibgdgbed",
    "pddpppddciqjcnfqbpcqdlgcqgqnnqrpqqploclqrqcdiccgjqkcjdndmbkdjfkejelgjhlojonrornpmqmpoqqdqcqfpfpeoeqe",
    "pddcdppqqoopceedqkchbccnfqdfcfdgcbkclqqfqepfndqinqqcpcreqdqpporornrpdndmencpcobodobmcqqmrmqlpkrlrkqn",
    "ppdpqddcdecgccgcgdhdfcfdgefbhcecgbfcidefhecdodqjqhqmqoommqmcocjcldqcpbqerdmdmenelendlcnfpfmflfmhplql",
    "pddppqddcqdqcpdobnqoopjqqlncndmdneobmeldlekdolqdqeqcrejfdccceccbgcicibjcefdegecgghrqrrnjljpjmlqhlhpf",
    "pddpqpddopqcqdpcncocodnbcqcpdqfqeqepfrgqgrhqccdccdcfcedebfcbbbbedfcgbdbgefehgfhdiefeffidjejdmbmcndlb",
};

// Plays one record's moves on an empty 19x19 board, skipping illegal ones.
inline void setup_middle_game(const char *moves) {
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
