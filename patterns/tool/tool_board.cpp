#include "patterns/tool/tool_board.h"

#include "engine/board/board.h"
#include "engine/board/game_moves.h"
#include "engine/board/hash.h"
#include "engine/board/strings.h"
#include "engine/board/trymove.h"
#include "utils/random.h"

void start_tool_board(int size)
{
  if (!hash_tables_ready) {
    // The engine's fixed seed: the tools' runs do not depend on the hash keys anyway.
    seed_set(12345);
    init_hash_tables();
  }
  clear_liberty_cache();
  clear_exact_liberty_cache();
  board_size = size;
  reset_board();
}

bool play_if_legal(int pos, int color)
{
  if (!ON_BOARD1(pos) || !is_legal(pos, color))
    return false;
  play_game_move(pos, color);
  return true;
}
