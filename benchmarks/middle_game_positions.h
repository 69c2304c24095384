#pragma once
// Middle-game 19x19 positions for the benchmarks: 50 moves of professional games.

#include <vector>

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

// Sets up the 19x19 game position after the moves of record (illegal ones skipped).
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

// Origins of every string on the board.
inline std::vector<int> string_origins() {
  std::vector<int> origins;
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
    if (IS_STONE(board[pos]) && string_origin(pos) == pos)
      origins.push_back(pos);
  return origins;
}
