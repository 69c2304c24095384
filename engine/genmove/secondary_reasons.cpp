#define ENGINE_MODULE_PATH "engine/move_reasons"
#include "engine/genmove/secondary_reasons.h"

#include <vector>

#include "engine/analysis/dragon.h"
#include "engine/analysis/worm.h"
#include "engine/board/board.h"
#include "engine/board/options.h"
#include "engine/board/printutils.h"
#include "engine/board/strings.h"
#include "engine/board/trymove.h"
#include "engine/genmove/move_reasons.h"
#include "engine/reading/depth_settings.h"
#include "engine/reading/readconnect.h"
#include "engine/reading/reading.h"
#include "patterns/connections.h"

namespace {

constexpr int DEBUG_MOVE_REASONS = 0x800;

bool is_tactical_type(int type) {
  switch (type) {
  case REASON_ATTACK:
  case REASON_ATTACK_GOOD_KO:
  case REASON_ATTACK_BAD_KO:
  case REASON_DEFEND:
  case REASON_DEFEND_GOOD_KO:
  case REASON_DEFEND_BAD_KO:
  case REASON_CONNECT:
  case REASON_CUT:
    return true;
  default:
    return false;
  }
}

// The reason in slot k of pos, or null past the end.
const move_reason *reason_at(int pos, int k) {
  if (k >= MAX_REASONS || move_candidates[pos].reasons[k] < 0)
    return nullptr;
  return &move_reason_list[move_candidates[pos].reasons[k]];
}

bool has_tactical_reason(int pos) {
  for (int k = 0; const move_reason *r = reason_at(pos, k); k++)
    if (is_tactical_type(r->type))
      return true;
  return false;
}

// The trace of an extra point, after a newline before the first of a move.
void trace_extra_point(const char *format, int w, int p, int code, bool *first_line) {
  if (!verbose)
    return;
  if (*first_line)
    engine_printf("\n");
  *first_line = false;
  engine_printf(format, w, p, code);
}

// Tries p against an unstable worm of color that p may defend.
void try_extra_defense(int p, int w, int other, bool *first_line) {
  int a = attack(w, nullptr);
  if (a >= worm[w].attack_codes[0])
    return;
  if (trymove(worm[w].attack_points[0], other, "find_more_attack_and_defense_moves", w)) {
    if (board[w] == EMPTY) {
      pop_move();
      return;
    }
    int d = find_defense(w, nullptr);
    if (5 - d > a) {
      if (5 - d >= worm[w].attack_codes[0]) {
        pop_move();
        return;
      }
      a = 5 - d;
    }
    pop_move();
  }
  add_defense_reason(p, w, 5 - a);
  trace_extra_point("%ofound extra point of defense of %1m at %1m code %d\n", w, p, 5 - a,
                    first_line);
}

// Tries p against an unstable worm of the opponent that p may attack.
void try_extra_attack(int p, int w, int other, bool *first_line) {
  int d = find_defense(w, nullptr);
  if (d >= worm[w].defense_codes[0] || attack(w, nullptr) < worm[w].attack_codes[0])
    return;
  if (trymove(worm[w].defense_points[0], other, "find_more_attack_and_defense_moves", w)) {
    int c = 5 - attack(w, nullptr);
    if (c > d) {
      if (c >= worm[w].defense_codes[0]) {
        pop_move();
        return;
      }
      d = c;
    }
    pop_move();
  }
  add_attack_reason(p, w, 5 - d);
  trace_extra_point("%ofound extra point of attack of %1m at %1m code %d\n", w, p, 5 - d,
                    first_line);
}

void trace_reason(const char *format, int a, int b, int c, int d = 0, int e = 0) {
  if (debug_flags & DEBUG_MOVE_REASONS)
    engine_printf(format, a, b, c, d, e);
}

// 1 when reading(a, b) succeeds now and fails once color has played p.
bool move_defeats(int p, int color, int w, int (*reading)(int, int, int *), int a, int b) {
  if (!reading(a, b, nullptr))
    return false;
  if (!trymove(p, color, "induce_secondary_move_reasons", w))
    return false;
  const bool defeated = reading(a, b, nullptr) == 0;
  pop_move();
  return defeated;
}

// Connections and cuts that an attack or defence of worm w at p brings.
void induce_from_tactical(int p, int type, int w, int color) {
  const int owner = worm[w].color;
  const bool is_attack = type == REASON_ATTACK;
  const int beneficiary = is_attack ? OTHER_COLOR(owner) : owner;
  if (worm[w].defense_codes[0] == 0)
    return;
  if (dragon[w].id >= 0 && dragon2 && dragon2[dragon[w].id].safety == INESSENTIAL)
    return;
  if (!is_attack && move_candidates[p].move_safety != 1)
    return;

  int adj[MAX_BOARD_SIZE * MAX_BOARD_SIZE];
  int n = extended_neighbor_strings(w, adj, 1);
  for (int i = 0; i < n; i++) {
    for (int j = i + 1; j < n; j++) {
      int a = adj[i], b = adj[j];
      if (board[a] != board[b])
        continue;
      const bool beneficiary_pair = board[a] == beneficiary;
      if (is_attack && !beneficiary_pair)
        continue;
      if (beneficiary_pair) {
        // Attack by a's colour, or defence among w's own strings: a connection.
        if (move_defeats(p, beneficiary, w, disconnect, a, b)) {
          trace_reason(is_attack ? "Connection move at %1m induced for %1m/%1m due to attack of %1m\n"
                                 : "Connection move at %1m induced for %1m/%1m due to defense of %1m\n",
                       p, a, b, w);
          add_connect_reason(p, a, b);
        }
      } else {
        // Defence: the opponent's strings split by the saving move.
        if (move_defeats(p, beneficiary, w, connect_strings, a, b)) {
          trace_reason("Cut move at %1m induced for %1m/%1m due to defense of %1m\n", p, a, b, w);
          add_cut_reason(p, a, b);
        }
      }
    }
  }
  if (is_attack)
    return;

  const int opponent = OTHER_COLOR(owner);
  int big_dragons[MAX_BOARD_SIZE * MAX_BOARD_SIZE];
  int big_count = 0;
  for (int i = 0; i < n; i++) {
    int s = adj[i];
    if (board[s] != opponent || dragon[s].size <= 1 || dragon[s].status == DEAD)
      continue;
    bool known = false;
    for (int k = 0; k < big_count; k++)
      known |= big_dragons[k] == dragon[s].origin;
    if (!known)
      big_dragons[big_count++] = dragon[s].origin;
  }
  if (worm[w].size <= 3 && big_count < 2)
    return;
  std::vector<int> done;
  for (int i = 0; i < n; i++) {
    int s = adj[i];
    if (board[s] != opponent)
      continue;
    int d = dragon[s].origin;
    bool seen = false;
    for (int k : done)
      seen |= k == d;
    if (seen)
      continue;
    done.push_back(d);
    if (dragon[d].status == DEAD || !dragon_is_weak(d))
      continue;
    trace_reason("Strategical attack move at %1m induced for %1m due to defense of %1m\n", p, d,
                 w);
    add_strategic_attack_reason(p, d);
  }
  (void)color;
}

// Strategic defences of the stable neighbours of a dragon that p owl-attacks.
void induce_from_owl_attack(int p, int d, int color) {
  if (!dragon2 || dragon[d].id < 0)
    return;
  const dragon2_record &dr = dragon2[dragon[d].id];
  for (int k = 0; k < dr.neighbor_count; k++) {
    int n = dragon2[dr.neighbors[k]].origin;
    if (board[n] != color || worm[dragon_first_worm(n)].attack_codes[0] != 0 ||
        dragon2[dragon[n].id].semeais != 0)
      continue;
    add_strategic_defense_reason(p, n);
    trace_reason("Strategic defense at %1m induced for %1m due to owl attack on %1m\n", p, n, d);
  }
}

// Further connections near a connecting move where the opponent may cut.
void induce_from_connection(int p, int pair, int color) {
  const int other = OTHER_COLOR(color);
  if (!cut_point_for(p, other))
    return;
  int a = connection_pairs[pair][0];
  int b = connection_pairs[pair][1];
  for (int q = BOARD_FIRST_POINT; q <= BOARD_LAST_POINT; q++) {
    if (!ON_BOARD1(q) || board[q] != EMPTY || !cut_point_for(q, other) ||
        square_distance(p, q) > 5)
      continue;
    for (int k = 0; k < 4; k++) {
      int s = q + delta[k];
      if (!ON_BOARD1(s) || board[s] != color || in_same_string(s, a) || in_same_string(s, b))
        continue;
      if (!trymove(p, color, "induce_secondary_move_reasons-B", a))
        continue;
      bool joins_a = disconnect(s, a, nullptr) == 0;
      bool joins_b = disconnect(s, b, nullptr) == 0;
      pop_move();
      if (joins_a) {
        add_connect_reason(p, s, a);
        trace_reason("Connection at %1m induced for %1m/%1m due to connection at %1m/%1m\n", p, s,
                     a, a, b);
      }
      if (joins_b) {
        add_connect_reason(p, s, b);
        trace_reason("Connection at %1m induced for %1m/%1m due to connection at %1m/%1m\n", p, s,
                     b, a, b);
      }
    }
  }
}

}  // namespace

void find_more_attack_and_defense_moves(int color) {
  const int other = OTHER_COLOR(color);
  if (verbose)
    engine_printf("\nLooking for additional attack and defense moves. Trying moves ...\n");
  std::vector<int> unstable;
  for (int w = BOARD_FIRST_POINT; w <= BOARD_LAST_POINT; w++)
    if (ON_BOARD1(w) && IS_STONE(board[w]) && worm[w].origin == w &&
        worm[w].attack_codes[0] != 0 && worm[w].defense_codes[0] != 0)
      unstable.push_back(w);
  raise_depth_values();

  for (int p = BOARD_FIRST_POINT; p <= BOARD_LAST_POINT; p++) {
    if (!ON_BOARD1(p) || !has_tactical_reason(p))
      continue;
    if (verbose)
      engine_printf("%1m ", p);
    if (!trymove(p, color, "find_more_attack_and_defense_moves", 0))
      continue;
    bool first_line = true;
    for (int w : unstable) {
      if (board[w] == EMPTY)
        continue;
      if (board[w] == color && defense_code_of_move(p, w) == 0)
        try_extra_defense(p, w, other, &first_line);
      else if (board[w] == other && attack_code_of_move(p, w) == 0)
        try_extra_attack(p, w, other, &first_line);
    }
    pop_move();
  }
  if (verbose)
    engine_printf("\n");
  lower_depth_values();
}

void induce_secondary_move_reasons(int color) {
  for (int p = BOARD_FIRST_POINT; p <= BOARD_LAST_POINT; p++) {
    if (!ON_BOARD1(p))
      continue;
    // New reasons join the list and are looked at in turn.
    for (int k = 0; const move_reason *r = reason_at(p, k); k++) {
      const int type = r->type, what = r->what;
      if (type == REASON_ATTACK || type == REASON_DEFEND)
        induce_from_tactical(p, type, what, color);
      else if (type == REASON_OWL_ATTACK)
        induce_from_owl_attack(p, what, color);
      else if (type == REASON_CONNECT)
        induce_from_connection(p, what, color);
    }
  }
}
