#include "engine/genmove/open_points.h"

#include "engine/analysis/influence.h"
#include "engine/board/board.h"
#include "engine/board/printutils.h"
#include "engine/board/trymove.h"
#include "engine/genmove/move_reasons.h"

namespace {

// The opponent's moyo in either record: a lone stone there is an invasion the
// influence would count as alive.
bool in_opponent_moyo(int pos, int opponent) {
  return moyo_owner(&initial_white_influence, pos) == opponent ||
         moyo_owner(&initial_black_influence, pos) == opponent;
}

// Whether the last valuation run found some move worth playing.
bool some_move_valued() {
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
    if (ON_BOARD1(pos) && move_candidates[pos].final_value > 0.0f)
      return true;
  return false;
}

}  // namespace

void open_point_moves(int color) {
  // Only a stand-in for the pass: a move with real reasons always goes first.
  if (some_move_valued())
    return;
  const int opponent = OTHER_COLOR(color);
  int added = 0;
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (!ON_BOARD1(pos) || board[pos] != EMPTY || move_candidates[pos].reasons[0] >= 0)
      continue;
    // Owned territory, own or the opponent's, is nothing to play for.
    if (territory_owner(&initial_white_influence, pos) != EMPTY ||
        territory_owner(&initial_black_influence, pos) != EMPTY)
      continue;
    // First-line moves and invasions are left to the patterns and the
    // endgame finder; they are rarely the open board's point.
    if (is_edge_point(pos) || in_opponent_moyo(pos, opponent))
      continue;
    if (!is_legal(pos, color))
      continue;
    add_expand_moyo_reason(pos);
    added++;
  }
  if (verbose && added > 0)
    engine_printf("  %d open points given an expand-moyo reason\n", added);
}
