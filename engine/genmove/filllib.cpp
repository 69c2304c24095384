/*
 * Scans the board for a neutral point between groups of both colours that can be filled without
 * loss, or for a move that must come first. mark_claims does a cheap pass over the stones,
 * touches_both_sides tightens it, and fill_liberty walks the remaining points in board order and
 * returns the first move that qualifies. A tactically safe point goes straight to
 * confirm_fill_safety, an illegal one to find_back_capture, and a legal but unsafe one to the
 * recursive backfilling search. The worm and dragon data must already describe the current
 * position. Trial moves are popped again before the next point is tried, because
 * confirm_fill_safety asserts an empty move stack.
 */
#include "engine/genmove/filllib.h"

#include "engine/analysis/dragon.h"
#include "engine/analysis/owl.h"
#include "engine/analysis/worm.h"
#include "engine/board/board.h"
#include "engine/board/options.h"
#include "engine/board/printutils.h"
#include "engine/reading/blunder.h"
#include "engine/reading/reading.h"
#include "engine/reading/reading_results.h"
#include "engine/reading/superstring.h"
#include "engine/reading/tactical_predicates.h"

int neighbor_color_marks[400];

namespace {

constexpr int DEBUG_FILLLIB = 0x4000;

// Inessential stones and dragons take no part in the search.
bool stone_counts(int pos) {
  return IS_STONE(board[pos]) && !worm[pos].inessential && dragon_safety(pos) != INESSENTIAL;
}

// An ALIVE stone claims points for its own colour and a DEAD one for the opponent alone. A stone
// of another status claims for both, so a single unsettled stone can give a point both bits.
void mark_claims() {
  for (int &mark : neighbor_color_marks)
    mark = 0;
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (!stone_counts(pos))
      continue;
    const int c = board[pos];
    const int status = dragon[pos].status;
    if (status != ALIVE)
      for (int k = 0; k < 4; k++)
        if (board[pos + delta[k]] == EMPTY)
          neighbor_color_marks[pos + delta[k]] |= OTHER_COLOR(c);
    if (status == DEAD)
      continue;
    // The first four entries of delta are the direct neighbours and the next four the diagonals,
    // so a claim reaches all eight points around the stone.
    for (int k = 0; k < 8; k++)
      if (board[pos + delta[k]] == EMPTY)
        neighbor_color_marks[pos + delta[k]] |= c;
    // A claim reaches two points away when the point between is empty. Testing that point first
    // also keeps the second index from running past the border.
    for (int k = 0; k < 4; k++)
      if (board[pos + delta[k]] == EMPTY && board[pos + 2 * delta[k]] == EMPTY)
        neighbor_color_marks[pos + 2 * delta[k]] |= c;
  }
}

// Whether pos touches a group of each colour that is not lost, directly or
// through an empty point the other colour cannot safely take.
bool touches_both_sides(int pos) {
  bool black_side = false;
  bool white_side = false;
  for (int k = 0; k < 4; k++) {
    const int nb = pos + delta[k];
    if (board[nb] == EMPTY) {
      // An empty neighbour counts for Black when a black stone not DEAD stands beside it and White
      // cannot safely play there; the next test is the mirror image for White.
      if (!black_side && has_nondead_neighbor(nb, BLACK))
        black_side = safe_move(nb, WHITE) != WIN;
      if (!white_side && has_nondead_neighbor(nb, WHITE) && safe_move(nb, BLACK) != WIN)
        white_side = true;
      continue;
    }
    if (!ON_BOARD1(nb) || !stone_counts(nb))
      continue;
    const int status = dragon[nb].status;
    const bool standing = status == ALIVE || status == UNKNOWN;
    // A standing white stone and a black stone that is not standing both count for White, the
    // other two cases for Black. A stone that is neither ALIVE nor UNKNOWN is thus credited to its
    // opponent.
    if ((board[nb] == WHITE) == standing)
      white_side = true;
    else
      black_side = true;
  }
  return black_side && white_side;
}

// An illegal fill: a capture of a neighbouring opponent string that makes it
// legal, found in the worm analysis.
int find_back_capture(int pos, int color) {
  // Runs three passes from strongest to weakest: a clean capture, then an attack with any non-zero
  // code, then a liberty of an attackable string. A later pass is reached when no neighbour gave a
  // legal move in the earlier ones.
  const int other = OTHER_COLOR(color);
  for (int k = 0; k < 4; k++) {
    const int n = pos + delta[k];
    if (board[n] == other && stone_counts(n) && worm[n].attack_codes[0] == WIN &&
        is_legal(worm[n].attack_points[0], color))
      return worm[n].attack_points[0];
  }
  engine_debug_printf(DEBUG_FILLLIB, "Filllib: Nothing found, looking for ko back-capture.\n");
  for (int k = 0; k < 4; k++) {
    const int n = pos + delta[k];
    if (board[n] == other && stone_counts(n) && worm[n].attack_codes[0] != 0 &&
        is_legal(worm[n].attack_points[0], color))
      return worm[n].attack_points[0];
  }
  engine_debug_printf(DEBUG_FILLLIB,
                      "Filllib: Nothing found, looking for threat to back-capture.\n");
  for (int k = 0; k < 4; k++) {
    const int n = pos + delta[k];
    if (board[n] != other || !stone_counts(n) || worm[n].attack_codes[0] == 0)
      continue;
    int libs[2];
    if (string_liberties(n, 2, libs) > 1) {
      if (is_legal(libs[0], color))
        return libs[0];
      if (is_legal(libs[1], color))
        return libs[1];
    }
  }
  return NO_MOVE;
}

// Declared ahead because backfill_at and backfilling_search call each other; the nesting count
// passed along ends the recursion.
int backfilling_search(int move, int color, int *backfill_move, int nesting);

// Fills the liberty l first, lets the opponent play its attack at apos, and
// asks whether move is safe then (or what prepares it, one level deeper).
int backfill_at(int l, int move, int color, int apos, int saved, int *backfill_move, int nesting) {
  *backfill_move = l;
  if (!trymove(l, color, "find_backfilling_move", move))
    return 0;
  // The attack point may no longer be playable once l is filled. The search then goes on without a
  // reply, and the flag tells whether there is a second move to pop.
  const int answered = trymove(apos, OTHER_COLOR(color), "find_backfilling_move", move);
  int result;
  if (safe_move(move, color) == WIN)
    result = 1;
  else
    result = backfilling_search(move, color, backfill_move, nesting + 1);
  if (answered)
    pop_move();
  pop_move();
  // A capture set aside by the caller still rescues a failed liberty fill.
  if (result == 0 && saved != NO_MOVE) {
    *backfill_move = saved;
    return 1;
  }
  return result;
}

// Tries preparations in order: capturing neighbours in atari, filling a safe liberty, capturing
// neighbours with more liberties, then the same ideas for the wider superstring, and last the
// capture kept in saved.
int backfilling_search(int move, int color, int *backfill_move, int nesting) {
  if (nesting >= MAX_BACKFILL_NESTING)
    return 0;
  int saved = NO_MOVE;
  if (!trymove(move, color, "find_backfilling_move", move))
    return 0;
  int apos = NO_MOVE;
  const int acode = attack(move, &apos);
  // Holds because callers come here after safe_move(move) was not WIN, so the stone just placed
  // must be attackable.
  engine_assert(acode != 0 && apos != 0, move);
  int libs[MAX_LIBERTY_LIST];
  const int liberties = string_liberties(move, MAX_LIBERTY_LIST, libs);
  int adj[MAX_ADJACENT_STRINGS];
  const int neighbors = neighbor_strings(move, adj);
  // The liberties and neighbours were collected with the stone in place, but the reading below
  // runs without it.
  pop_move();

  // A capture that gives the stone room, best one that takes a liberty of
  // the captured string itself; any other capture is kept for last.
  auto capture_of = [&](int str, int *found) {
    int b = NO_MOVE;
    if (attack(str, &b) != WIN)
      return false;
    if (is_liberty_of_string(b, str)) {
      *found = b;
      return true;
    }
    saved = b;
    return false;
  };

  for (int k = 0; k < neighbors; k++)
    if (countlib(adj[k]) == 1 && capture_of(adj[k], backfill_move))
      return 1;

  // The first safe liberty decides: its result is returned even when it is 0. The second bound
  // keeps the index inside libs should the count exceed the array.
  for (int k = 0; k < liberties && k < MAX_LIBERTY_LIST; k++)
    if (safe_move(libs[k], color) == WIN)
      return backfill_at(libs[k], move, color, apos, saved, backfill_move, nesting);

  // Strings with fewer liberties go first. Round 5 drops the count test, so a string with seven
  // liberties gets its turn there.
  for (int n = 2; n <= 5; n++)
    for (int k = 0; k < neighbors; k++)
      if ((n == 5 || countlib(adj[k]) == n) && capture_of(adj[k], backfill_move))
        return 1;

  int num_libs = 0;
  int super_libs[MAX_SUPERSTRING_LIBS];
  // The stone goes back on the board so that the superstring is gathered with it included.
  if (trymove(move, color, "find_backfilling_move", move)) {
    superstring_proper_libs(move, &num_libs, super_libs, 0);
    pop_move();
  }
  for (int k = 0; k < num_libs; k++)
    if (safe_move(super_libs[k], color) == WIN)
      return backfill_at(super_libs[k], move, color, apos, saved, backfill_move, nesting);

  int num_adj = 0;
  int super_adj[MAX_SUPERSTRING_NEIGHBORS];
  if (trymove(move, color, "find_backfilling_move", move)) {
    superstring_neighbors(move, &num_adj, super_adj, 4);
    pop_move();
  }
  for (int k = 0; k < num_adj; k++) {
    int b = NO_MOVE;
    if (attack(super_adj[k], &b) == WIN && is_liberty_of_string(b, super_adj[k])) {
      *backfill_move = b;
      return 1;
    }
  }
  if (saved != NO_MOVE) {
    *backfill_move = saved;
    return 1;
  }
  return 0;
}

}  // namespace

int has_nondead_neighbor(int pos, int color) {
  for (int k = 0; k < 4; k++) {
    const int n = pos + delta[k];
    if (board[n] == color && dragon[n].status != DEAD)
      return 1;
  }
  return 0;
}

int find_backfilling_move(int move, int color, int *backfill_move) {
  return backfilling_search(move, color, backfill_move, 0);
}

int confirm_fill_safety(int move, int color, int *defense_point) {
  engine_assert(stackp == 0, move);
  engine_assert(defense_point != nullptr, move);
  *defense_point = NO_MOVE;
  const int other = OTHER_COLOR(color);

  // The friendly stone whose dragon must survive the fill.
  int friendly = NO_MOVE;
  // Candidates are tried from nearest to farthest: a direct neighbour, a string beside an opposing
  // neighbour for which the reading returned 0, a diagonal stone, then a stone two points away.
  // The first hit stops all later loops.
  for (int k = 0; k < 4 && friendly == NO_MOVE; k++)
    if (board[move + delta[k]] == color)
      friendly = move + delta[k];
  for (int k = 0; k < 4 && friendly == NO_MOVE; k++) {
    const int n = move + delta[k];
    if (board[n] != other || play_attack_defend_n(color, 0, 1, move, n) != 0)
      continue;
    int adj[MAX_ADJACENT_STRINGS];
    if (neighbor_strings(n, adj) == 0)
      return 0;
    friendly = adj[0];
  }
  for (int k = 4; k < 8 && friendly == NO_MOVE; k++)
    if (board[move + delta[k]] == color)
      friendly = move + delta[k];
  for (int k = 0; k < 4 && friendly == NO_MOVE; k++) {
    const int n = move + 2 * delta[k];
    if (ON_BOARD1(n) && board[n] == color)
      friendly = n;
  }
  if (friendly == NO_MOVE)
    return 0;

  // Lowers the trace level for the owl reading; it must be restored before the early return below.
  const int saved_verbose = verbose;
  if (verbose > 0)
    verbose--;
  const int defended = owl_does_defend(move, friendly, nullptr);
  verbose = saved_verbose;
  // Any non-zero owl result is accepted. On failure *defense_point stays NO_MOVE, so fill_liberty
  // has no substitute move to offer.
  if (defended == 0)
    return 0;
  return move_is_safe(move, color, defense_point, nullptr);
}

int fill_liberty(int *move, int color) {
  mark_claims();
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (board[pos] != EMPTY || neighbor_color_marks[pos] != (WHITE | BLACK))
      continue;
    // Marks also come from diagonal and two-step stones, so a point with both bits need not touch
    // either side yet.
    if (!touches_both_sides(pos))
      continue;
    engine_debug_printf(DEBUG_FILLLIB, "Filllib: Considering move at %1m.\n", pos);

    int defense = NO_MOVE;
    if (safe_move(pos, color) == WIN) {
      engine_debug_printf(DEBUG_FILLLIB, "Filllib: Tactically safe.\n");
      if (confirm_fill_safety(pos, color, &defense)) {
        engine_debug_printf(DEBUG_FILLLIB, "Filllib: Safety confirmed.\n");
        *move = pos;
        return 1;
      }
      // The blunder test may name a move that averts the loss; that move is returned in place of
      // the fill.
      if (defense != NO_MOVE && is_legal(defense, color)) {
        engine_debug_printf(DEBUG_FILLLIB, "Filllib: Safety not confirmed, but %1m defends.\n",
                            defense);
        *move = defense;
        return 1;
      }
      engine_debug_printf(DEBUG_FILLLIB, "Filllib: Safety not confirmed, discarded.\n");
      if (verbose)
        engine_printf("Warning: Blunder detected in fill_liberty().\n");
      continue;
    }

    // Used purely as a legality test, which separates illegal points from legal but unsafe ones.
    if (!trymove(pos, color, "fill_liberty", NO_MOVE)) {
      engine_debug_printf(DEBUG_FILLLIB, "Filllib: Illegal, looking for back-capture.\n");
      const int capture = find_back_capture(pos, color);
      if (capture != NO_MOVE) {
        engine_debug_printf(DEBUG_FILLLIB, "Filllib: Found at %1m.\n", capture);
        *move = capture;
        return 1;
      }
      continue;
    }
    pop_move();
    engine_debug_printf(DEBUG_FILLLIB,
                        "Filllib: Legal but not safe, looking for backfilling move.\n");

    if (find_backfilling_move(pos, color, move)) {
      engine_debug_printf(DEBUG_FILLLIB, "Filllib: Backfilling move at %1m.\n", *move);
      // A move found at a deeper nesting was chosen with trial stones on the board, so it may not
      // be legal in the real position.
      if (!is_legal(*move, color)) {
        engine_debug_printf(DEBUG_FILLLIB, "Filllib: Was illegal, discarded.\n");
        *move = NO_MOVE;
        continue;
      }
      if (confirm_fill_safety(*move, color, &defense))
        return 1;
      engine_debug_printf(DEBUG_FILLLIB, "Filllib: Safety not confirmed, discarded.\n");
      continue;
    }
    // Reached when no preparation exists: an unsafe stone that captures something can still be
    // worth playing if the dragon survives.
    if (captures_anything(pos, color)) {
      engine_debug_printf(DEBUG_FILLLIB, "Filllib: Not tactically safe, but captures stones.\n");
      if (confirm_fill_safety(pos, color, &defense)) {
        *move = pos;
        return 1;
      }
      engine_debug_printf(DEBUG_FILLLIB, "Filllib: Safety not confirmed, discarded.\n");
    }
  }
  engine_debug_printf(DEBUG_FILLLIB, "Filllib: No move found.\n");
  return 0;
}
