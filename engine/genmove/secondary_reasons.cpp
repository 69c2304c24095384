// Widens the list of move reasons by reading what candidate moves also achieve. The phases share
// move_candidates and move_reason_list: reason_at walks the slots of a point, tactical or owl
// reading tests the move, and the add functions record what holds. upgrade_to_owl_reasons is the
// common gate through which tactical, strategic, connection and vital-eye moves reach owl reading.
// The safety walk stores move_safety, which the induction from defences reads, so
// examine_move_safety has to run before induce_secondary_move_reasons. The worm, dragon and
// dragon2 tables must describe the current position throughout.
#define ENGINE_MODULE_PATH "engine/move_reasons"
#include "engine/genmove/secondary_reasons.h"

#include <algorithm>
#include <vector>

#include "engine/analysis/dragon.h"
#include "engine/analysis/optics.h"
#include "engine/analysis/owl.h"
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
#include "engine/reading/reading_results.h"
#include "engine/reading/reading_stats.h"
#include "engine/reading/tactical_predicates.h"
#include "patterns/connections.h"

namespace {

constexpr int DEBUG_MOVE_REASONS = 0x800;
constexpr int DEBUG_LARGE_SCALE = 0x1000000;

// The plain result and its two ko variants count as one kind of reason; callers that need the
// plain result alone compare the type directly.
bool in_group(int type, int plain, int good_ko, int bad_ko) {
  return type == plain || type == good_ko || type == bad_ko;
}
bool is_attack_type(int type) {
  return in_group(type, REASON_ATTACK, REASON_ATTACK_GOOD_KO, REASON_ATTACK_BAD_KO);
}
bool is_defense_type(int type) {
  return in_group(type, REASON_DEFEND, REASON_DEFEND_GOOD_KO, REASON_DEFEND_BAD_KO);
}
bool is_owl_attack_type(int type) {
  return in_group(type, REASON_OWL_ATTACK, REASON_OWL_ATTACK_GOOD_KO, REASON_OWL_ATTACK_BAD_KO);
}
bool is_owl_defense_type(int type) {
  return in_group(type, REASON_OWL_DEFEND, REASON_OWL_DEFEND_GOOD_KO, REASON_OWL_DEFEND_BAD_KO);
}

// verbose lowered by one while it lives; was() is the level before.
struct verbose_lowered {
  int saved = verbose;
  verbose_lowered() {
    // The level stops at zero, so nested instances cannot drive it negative.
    if (verbose > 0)
      verbose--;
  }
  // Restores on every way out of the scope, early returns included. Nested instances unwind in
  // reverse order, so each puts back the level it found.
  ~verbose_lowered() { verbose = saved; }
  bool was() const { return saved != 0; }
};

// Owl and strategic reasons are left out, so a point that carries nothing else is not tried by
// find_more_attack_and_defense_moves.
bool is_tactical_type(int type) {
  return is_attack_type(type) || is_defense_type(type) || type == REASON_CONNECT ||
         type == REASON_CUT;
}

// The reason in slot k of pos, or null past the end.
const move_reason *reason_at(int pos, int k) {
  // The bound is tested before the slot is read, so a completely full list ends cleanly at
  // MAX_REASONS. In a shorter list the first negative slot marks the end.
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
  // The caller has already played p, so this reads the position after it. A code no lower than the
  // stored one means that p did nothing for w.
  int a = attack(w, nullptr);
  if (a >= worm[w].attack_codes[0])
    return;
  // The attack reading may have missed the attack point known from before p, so that point is
  // played out explicitly. If trymove refuses it, the first reading stands alone.
  if (trymove(worm[w].attack_points[0], other, "find_more_attack_and_defense_moves", w)) {
    // The known attack still captures w at once, so p is no defence. The trial stone must come off
    // before returning, because the caller pops just its own move.
    if (board[w] == EMPTY) {
      pop_move();
      return;
    }
    int d = find_defense(w, nullptr);
    // A defence code d for the owner is worth 5 - d to the attacker. If that beats the first
    // reading it replaces it, and if it reaches the stored attack code, p has gained nothing.
    if (5 - d > a) {
      if (5 - d >= worm[w].attack_codes[0]) {
        pop_move();
        return;
      }
      a = 5 - d;
    }
    pop_move();
  }
  // The reason holds the defender's side of the result. With a stored attack code of 5, a first
  // reading of 0 and d = 4 after the old attack point, a becomes 1 and the defence is recorded
  // with code 4.
  add_defense_reason(p, w, 5 - a);
  trace_extra_point("%ofound extra point of defense of %1m at %1m code %d\n", w, p, 5 - a,
                    first_line);
}

// Tries p against an unstable worm of the opponent that p may attack.
void try_extra_attack(int p, int w, int other, bool *first_line) {
  // Again p is already on the board. It counts as an attack when it makes the defence worse than
  // the stored code and leaves the attack at least as good as the stored one.
  int d = find_defense(w, nullptr);
  if (d >= worm[w].defense_codes[0] || attack(w, nullptr) < worm[w].attack_codes[0])
    return;
  // Here other is the owner of w, who answers at the defence point known from before p.
  if (trymove(worm[w].defense_points[0], other, "find_more_attack_and_defense_moves", w)) {
    // What the attacker can still get after that answer is turned into the owner's result. With a
    // stored defence code of 5 and d = 0, an attack of 5 gives c = 0 and the reason is added with
    // code 5; an attack of 0 gives c = 5 and p is dropped.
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
  // Without this first reading, a move would get credit for stopping something that already
  // failed. Any nonzero result counts as success in both readings, so a move that merely lowers
  // the code does not defeat it.
  if (!reading(a, b, nullptr))
    return false;
  if (!trymove(p, color, "induce_secondary_move_reasons", w))
    return false;
  // The result is kept in a local so that the trial move is undone before either outcome is
  // returned.
  const bool defeated = reading(a, b, nullptr) == 0;
  pop_move();
  return defeated;
}

// A connection of a and b at p, then tried as an owl defence.
void add_connection_and_upgrade(int color, int p, int a, int b) {
  if (in_same_string(a, b))
    return;
  add_connect_reason(p, a, b);
  // Connect reasons are upgraded by the index of their pair, not by the two points. A negative
  // index means there is no pair to pass on.
  const int pair = connection_pair_index(a, b);
  if (pair >= 0)
    upgrade_to_owl_reasons(color, p, REASON_CONNECT, pair);
}

// Connections and cuts that an attack or defence of worm w at p brings.
void induce_from_tactical(int p, int type, int w, int color) {
  const int owner = worm[w].color;
  const bool is_attack = type == REASON_ATTACK;
  // The side that gains from the move: the opponent of the worm's owner for an attack, the owner
  // for a defence. The trial moves below are played in this colour.
  const int beneficiary = is_attack ? OTHER_COLOR(owner) : owner;
  // Both kinds need a worm with some defence; for one that has none, nothing further is derived.
  if (worm[w].defense_codes[0] == 0)
    return;
  if (dragon[w].id >= 0 && dragon2 && dragon2[dragon[w].id].safety == INESSENTIAL)
    return;
  // A defence whose stone may itself be lost implies no links or cuts. This reads the result of
  // examine_move_safety, which therefore has to be set beforehand.
  if (!is_attack && move_candidates[p].move_safety != 1)
    return;

  int adj[MAX_BOARD_SIZE * MAX_BOARD_SIZE];
  int n = extended_neighbor_strings(w, adj, 1);
  for (int i = 0; i < n; i++) {
    for (int j = i + 1; j < n; j++) {
      int a = adj[i], b = adj[j];
      // Pairs of mixed colour can be neither connected nor cut. For an attack, pairs of the
      // attacked side are skipped as well, so cuts arise from defences alone.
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
          add_connection_and_upgrade(color, p, a, b);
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
  // The rest looks for opposing dragons put under pressure by a rescue, which has no counterpart
  // for an attack.
  if (is_attack)
    return;

  const int opponent = OTHER_COLOR(owner);
  // Collects the distinct opposing dragons around w that have more than one stone and are not
  // dead. Several strings of one dragon share an origin and count once.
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
  // Saving a small worm matters strategically when it stands between at least two such dragons. A
  // worm of 3 stones beside one of them stops here, while a worm of 4 goes on whatever the count.
  if (worm[w].size <= 3 && big_count < 2)
    return;
  // Holds the origins already handled, so a dragon that touches w with several strings gets one
  // strategic reason.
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
    // Single-stone dragons are allowed again here; what matters now is that the dragon is weak and
    // not yet dead.
    if (dragon[d].status == DEAD || !dragon_is_weak(d))
      continue;
    trace_reason("Strategical attack move at %1m induced for %1m due to defense of %1m\n", p, d,
                 w);
    add_strategic_attack_reason(p, d);
    upgrade_to_owl_reasons(color, p, REASON_STRATEGIC_ATTACK, d);
  }
}

// Strategic defences of the stable neighbours of a dragon that p owl-attacks.
void induce_from_owl_attack(int p, int d, int color) {
  // The id indexes dragon2, so both the table and a valid id are needed before the record is
  // taken.
  if (!dragon2 || dragon[d].id < 0)
    return;
  const dragon2_record &dr = dragon2[dragon[d].id];
  for (int k = 0; k < dr.neighbor_count; k++) {
    int n = dragon2[dr.neighbors[k]].origin;
    // Skips neighbours that are not color's, those whose first worm can be attacked, and those
    // involved in a semeai. Only the others get a strategic defence from the owl attack.
    if (board[n] != color || worm[dragon_first_worm(n)].attack_codes[0] != 0 ||
        dragon2[dragon[n].id].semeais != 0)
      continue;
    add_strategic_defense_reason(p, n);
    upgrade_to_owl_reasons(color, p, REASON_STRATEGIC_DEFEND, n);
    trace_reason("Strategic defense at %1m induced for %1m due to owl attack on %1m\n", p, n, d);
  }
}

// Further connections near a connecting move where the opponent may cut.
void induce_from_connection(int p, int pair, int color) {
  const int other = OTHER_COLOR(color);
  // If the opponent has no cut at p, the connection does not depend on this point and nothing
  // further is derived from it.
  if (!cut_point_for(p, other))
    return;
  int a = connection_pairs[pair][0];
  int b = connection_pairs[pair][1];
  for (int q = BOARD_FIRST_POINT; q <= BOARD_LAST_POINT; q++) {
    // Looks for other cutting points of the opponent within square_distance 5 of p. An empty p
    // passes these tests itself, so strings touching p are tried too.
    if (!ON_BOARD1(q) || board[q] != EMPTY || !cut_point_for(q, other) ||
        square_distance(p, q) > 5)
      continue;
    for (int k = 0; k < 4; k++) {
      int s = q + delta[k];
      // Strings that are already part of either end have nothing to gain from the connection.
      if (!ON_BOARD1(s) || board[s] != color || in_same_string(s, a) || in_same_string(s, b))
        continue;
      if (!trymove(p, color, "induce_secondary_move_reasons-B", a))
        continue;
      // Both links are read with p on the board, and p is taken back before any reason is added,
      // since the owl upgrade plays p again from the real position.
      bool joins_a = disconnect(s, a, nullptr) == 0;
      bool joins_b = disconnect(s, b, nullptr) == 0;
      pop_move();
      if (joins_a) {
        add_connection_and_upgrade(color, p, s, a);
        trace_reason("Connection at %1m induced for %1m/%1m due to connection at %1m/%1m\n", p, s,
                     a, a, b);
      }
      if (joins_b) {
        add_connection_and_upgrade(color, p, s, b);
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
  // Worms that can be both captured and saved, gathered before any trial move. Each is entered
  // once, at its origin; a worm with just one of the two codes has no result that an extra move
  // could turn.
  std::vector<int> unstable;
  for (int w = BOARD_FIRST_POINT; w <= BOARD_LAST_POINT; w++)
    if (ON_BOARD1(w) && IS_STONE(board[w]) && worm[w].origin == w &&
        worm[w].attack_codes[0] != 0 && worm[w].defense_codes[0] != 0)
      unstable.push_back(w);
  // The readings of this phase run with raised depths. The matching lower_depth_values is the last
  // statement, so a return added in between would leave the depths raised.
  raise_depth_values();

  for (int p = BOARD_FIRST_POINT; p <= BOARD_LAST_POINT; p++) {
    if (!ON_BOARD1(p) || !has_tactical_reason(p))
      continue;
    if (verbose)
      engine_printf("%1m ", p);
    if (!trymove(p, color, "find_more_attack_and_defense_moves", 0))
      continue;
    // Restarts for every p, so that the line break comes before the first find of each move.
    bool first_line = true;
    for (int w : unstable) {
      // The trial move p may have captured this worm, and then nothing is left to read at w.
      if (board[w] == EMPTY)
        continue;
      // A nonzero code means that p already has this reason for w. The helpers run with p still on
      // the board and put their own reply on top of it.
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
      // The fields are copied before the calls below, which can add to the list while it is being
      // walked. A connection induced by a defence can in this way lead to further connections
      // later in the same loop.
      const int type = r->type, what = r->what;
      // Plain attacks and defences alone are followed up; their ko variants match none of these
      // branches.
      if (type == REASON_ATTACK || type == REASON_DEFEND)
        induce_from_tactical(p, type, what, color);
      else if (type == REASON_OWL_ATTACK)
        induce_from_owl_attack(p, what, color);
      else if (type == REASON_CONNECT)
        induce_from_connection(p, what, color);
    }
  }
}

namespace {

// Makes no check of its own: the caller must know that dragon2 exists and that pos belongs to a
// dragon with a valid id.
const dragon2_record &dragon2_of(int pos) {
  return dragon2[dragon[pos].id];
}

// Owl attack on the dragon t at move, added when owl reading confirms it;
// trace, when given, prints the move, t and the result.
void try_owl_attack_upgrade(int move, int t, const char *trace) {
  // A nonzero code means the move already carries this attack, so the costly owl reading is
  // spared.
  if (owl_attack_code_of_move(move, t) != 0)
    return;
  int kworm = 0;
  const int r = owl_does_attack(move, t, &kworm);
  // The move must do at least as well as the dragon's known owl attack. Where that code is 5, a
  // result of 4 is dropped.
  if (r == 0 || r < dragon2_of(t).owl_attack_code)
    return;
  add_owl_attack_reason(move, t, kworm, r);
  if (trace)
    engine_printf(trace, move, t, result_name(r));
}

// Owl defence of the dragon t at move, the same way.
void try_owl_defense_upgrade(int move, int t, const char *trace) {
  if (owl_defense_code_of_move(move, t) != 0)
    return;
  int kworm = 0;
  const int r = owl_does_defend(move, t, &kworm);
  if (r == 0 || r < dragon2_of(t).owl_defense_code)
    return;
  // A defence that succeeds at the cost of some stones is stored as a separate kind of reason,
  // which takes the worm reported in kworm instead of a result code.
  if (r == LOSS)
    add_owl_defense_loss_reason(move, t, kworm);
  else
    add_owl_defense_reason(move, t, r);
  if (trace)
    engine_printf(trace, move, t, result_name(r));
}

// The vital points of every eye space of eye_color, tried for color on the
// bordering dragon; defence points for color's own spaces, attack points else.
void upgrade_vital_eye_points(int color, int eye_color) {
  eye_record *eyes = eye_color == WHITE ? white_eyespace : black_eyespace;
  eye_vital_record *vital = eye_color == WHITE ? white_eye_vital_points : black_eye_vital_points;
  const bool own = eye_color == color;
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    // An eye space is handled once, at its origin point.
    if (!ON_BOARD1(pos) || eyes[pos].color != eye_color || eyes[pos].origin != pos)
      continue;
    if ((own ? eyes[pos].vital_defense_point : eyes[pos].vital_attack_point) == 0)
      continue;
    // One bordering dragon is enough, because the upgrade is asked about that dragon alone. An eye
    // space without one is skipped.
    int bordering = 0;
    if (find_eye_dragons(pos, eyes, eye_color, &bordering, 1) == 0)
      continue;
    const int *points = own ? vital[pos].defense_points : vital[pos].attack_points;
    // At most three points are stored, and a zero ends a shorter list.
    for (int k = 0; k < 3 && points[k] != 0; k++)
      upgrade_to_owl_reasons(color, points[k], VITAL_EYE_MOVE, bordering);
  }
}

// The first owl reason of q on a neighbour dragon of the critical dragon d.
bool has_owl_reason_beside(int q, int d) {
  for (int k = 0; const move_reason *r = reason_at(q, k); k++)
    if ((is_owl_attack_type(r->type) || is_owl_defense_type(r->type)) &&
        dragon[r->what].id >= 0 && dragon_neighbors_test(r->what, d))
      return true;
  return false;
}

// Owl moves on the neighbours of a critical dragon tried on the dragon itself.
void try_owl_moves_beside(int color, int d) {
  for (int q = BOARD_FIRST_POINT; q <= BOARD_LAST_POINT; q++) {
    if (!ON_BOARD1(q) || board[q] != EMPTY || !has_owl_reason_beside(q, d))
      continue;
    // Whoever owns the critical dragon decides the question: color's own dragon is to be saved,
    // the opponent's is to be killed.
    if (board[d] == color)
      try_owl_defense_upgrade(q, d, verbose ? "Move at %1m also owl defends %1m (%s).\n" : nullptr);
    else
      try_owl_attack_upgrade(q, d, verbose ? "Move at %1m also owl attacks %1m (%s).\n" : nullptr);
  }
}

void trace_large_scale(const char *format, int a = 0, int b = 0, const char *text = nullptr) {
  if (debug_flags & DEBUG_LARGE_SCALE)
    engine_printf(format, a, b, text);
}

// Rows and columns spanned by the stones of the dragon at d.
struct stone_box {
  // The bounds start inverted, so the first stone sets all four. A single stone at row 3, column 4
  // gives rows 3 to 3 and columns 4 to 4.
  int imin = MAX_BOARD_SIZE, imax = -1, jmin = MAX_BOARD_SIZE, jmax = -1;
};

stone_box dragon_box(int d) {
  stone_box box;
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (!ON_BOARD1(pos) || board[pos] != board[d] || dragon[pos].origin != dragon[d].origin)
      continue;
    box.imin = std::min(box.imin, row_of(pos));
    box.imax = std::max(box.imax, row_of(pos));
    box.jmin = std::min(box.jmin, col_of(pos));
    box.jmax = std::max(box.jmax, col_of(pos));
  }
  return box;
}

// How far outside the box (0 inside) on the axis from lo to hi.
int outside_by(int x, int lo, int hi) {
  // With lo 3 and hi 5, x = 1 gives 2, x = 4 gives 0 and x = 7 gives 2.
  return x < lo ? lo - x : x > hi ? x - hi : 0;
}

// One point of ring k around a small critical dragon, tried as an owl attack.
void try_large_scale_move(int pos, int d, int k) {
  trace_large_scale("Trying large scale move %1m on %1m\n", pos, d);
  raise_depth_values();
  int old_limit = 0;
  // Rings 0 and 1 get up to 350 owl nodes, rings 2 and 3 up to 150. The swap below may lower the
  // limit but not raise it: an old limit of 1000 becomes 350, while an old limit of 200 is put
  // straight back.
  const int wanted = k < 2 ? 350 : 150;
  swap_owl_node_limit(wanted, &old_limit);
  if (old_limit < wanted)
    swap_owl_node_limit(old_limit, nullptr);
  if (owl_attack_code_of_move(pos, d) == 0) {
    // The counter keeps running across readings, so the cost of this one is the difference.
    const int nodes_before = owl_node_counter_value();
    int kworm = 0;
    int r;
    {
      // Has its own scope so that the normal level returns as soon as the reading ends.
      verbose_lowered quiet;
      r = owl_does_attack(pos, d, &kworm);
    }
    // Ko results are refused here, unlike in try_owl_attack_upgrade: a move of this kind has to
    // win outright.
    if (r == WIN && r >= dragon2_of(d).owl_attack_code) {
      add_owl_attack_reason(pos, d, kworm, r);
      trace_large_scale("Move at %1m owl-attacks %1m on a large scale(%s).\n", pos, d,
                        result_name(r));
    } else {
      trace_large_scale("Move at %1m isn't a clean large scale attack on %1m (%s).\n", pos, d,
                        result_name(r));
    }
    trace_large_scale("  owl nodes used = %d, dist = %d\n", owl_node_counter_value() - nodes_before,
                      k);
  }
  // Every path comes through here, so the caller's node limit and depths hold again for the next
  // point.
  swap_owl_node_limit(old_limit, nullptr);
  lower_depth_values();
}

// The reasons walked for a move's safety, in order, until one decides.
enum class safety_verdict { safe, needs_check, undecided };

// Attacks: a big target is worth the risk; else the move must not lose the
// only stones of color next to it.
safety_verdict attack_safety(int p, int color, int type, int what) {
  // An owl attack with capture is not in this group. It takes its target from either_records and
  // is then measured and surrounded as a worm, like a tactical attack.
  const bool owl = is_owl_attack_type(type);
  const int target = type == REASON_OWL_ATTACK_WITH_CAPTURE ? either_records[what].what2 : what;
  const int size = owl ? static_cast<int>(dragon[target].effective_size)
                       : static_cast<int>(worm[target].effective_size);
  // The casts drop any fraction before the comparison, so an effective size of 7.9 counts as 7 and
  // does not pass, while 8.0 does.
  if (size > 7)
    return safety_verdict::safe;

  // Distinct dragons of color around the target. They decide whether there is a single group whose
  // loss would make the attack pointless.
  int counted[MAX_BOARD_SIZE * MAX_BOARD_SIZE];
  int count = 0;
  auto count_dragon = [&](int d) {
    for (int k = 0; k < count; k++)
      if (counted[k] == d)
        return;
    counted[count++] = d;
  };
  if (owl) {
    const dragon2_record &dr = dragon2_of(target);
    for (int k = 0; k < dr.neighbor_count; k++) {
      const int n = dragon2[dr.neighbors[k]].origin;
      if (board[n] != color)
        continue;
      // One living neighbour settles the question at once. This shortcut belongs to the owl
      // branch; the tactical branch below just collects the dragons.
      if (dragon[n].status == ALIVE)
        return safety_verdict::safe;
      count_dragon(n);
    }
  } else {
    int adj[MAX_BOARD_SIZE * MAX_BOARD_SIZE];
    const int n = neighbor_strings(target, adj);
    for (int k = 0; k < n; k++)
      if (board[adj[k]] == color)
        count_dragon(dragon[adj[k]].origin);
  }
  // With two or more own dragons around the target, no single one can be checked, and the decision
  // is left to the other reasons of the move.
  if (count >= 2)
    return safety_verdict::undecided;

  // Starts from the one dragon counted, or 0 if there is none. A stone of color directly beside p
  // takes precedence, since the new stone joins it.
  int defended = count > 0 ? counted[count - 1] : 0;
  for (int k = 0; k < 4; k++)
    if (board[p + delta[k]] == color) {
      defended = p + delta[k];
      break;
    }
  // Nothing to protect, a living group, or a move that also defends the group by owl reading: any
  // of these makes the attack safe. The tests run from cheap to costly.
  if (!defended || dragon[defended].status == ALIVE || owl_does_defend(p, defended, nullptr) != 0)
    return safety_verdict::safe;
  return safety_verdict::undecided;
}

// 1 when the stone at p can be cut from the string at w after p is played.
bool can_be_cut_off(int p, int color, int w) {
  return play_connect_n(color, 0, 1, p, w, p) != 0;
}

// Judges one reason by itself. safe ends the walk in move_safety_at, needs_check leaves the
// decision to safe_move, and undecided passes on to the next reason.
safety_verdict reason_safety(int p, int color, const move_reason &r) {
  const int type = r.type, what = r.what;
  if (is_attack_type(type) || is_owl_attack_type(type) || type == REASON_OWL_ATTACK_WITH_CAPTURE)
    return attack_safety(p, color, type, what);
  switch (type) {
  case REASON_SEMEAI_WIN:
  case REASON_COMBINATION_ATTACK:
  case REASON_COMBINATION_DEFENSE:
  case REASON_ATTACK_EITHER:
    return safety_verdict::safe;
  case REASON_EXPAND_TERRITORY:
  case REASON_EXPAND_MOYO:
  case REASON_INVASION:
    return safety_verdict::needs_check;
  case REASON_CONNECT: {
    const int a = dragon[connection_pairs[what][0]].origin;
    const int b = dragon[connection_pairs[what][1]].origin;
    // Both ends already belong to one dragon, so the connection says nothing about life.
    if (a == b)
      return safety_verdict::undecided;
    const dragon2_record &da = dragon2_of(a), &db = dragon2_of(b);
    // Joining a living dragon is enough. Where owl reading was not run on an end, its crude status
    // is used in its place, and the costly reading of the joined dragons comes last.
    if (da.owl_status == ALIVE || db.owl_status == ALIVE)
      return safety_verdict::safe;
    if (da.owl_status == UNCHECKED && dragon[a].crude_status == ALIVE)
      return safety_verdict::safe;
    if (db.owl_status == UNCHECKED && dragon[b].crude_status == ALIVE)
      return safety_verdict::safe;
    return owl_connection_defends(p, a, b) != 0 ? safety_verdict::safe : safety_verdict::undecided;
  }
  default:
    break;
  }
  if (is_defense_type(type)) {
    // The worm's group lives, but the new stone itself could still be captured, so safe_move has
    // the last word.
    if (dragon[what].status == ALIVE)
      return safety_verdict::needs_check;
    // A stone that can be cut off from the worm does not share its fate. Otherwise the move must
    // also save the dragon by owl reading, and even then it is still checked.
    if (can_be_cut_off(p, color, what))
      return safety_verdict::undecided;
    return owl_does_defend(p, what, nullptr) != 0 ? safety_verdict::needs_check
                                                   : safety_verdict::undecided;
  }
  if (is_owl_defense_type(type) || type == REASON_OWL_DEFEND_WITH_LOSS) {
    const int d = type == REASON_OWL_DEFEND_WITH_LOSS ? either_records[what].what1 : what;
    // A firm link to any one worm of the defended dragon is enough. If every worm can be cut off
    // from p, the reason decides nothing.
    for (int w = dragon_first_worm(d); w != 0; w = dragon_next_worm(w))
      if (!can_be_cut_off(p, color, w))
        return safety_verdict::safe;
  }
  return safety_verdict::undecided;
}

// Gives 0 when the point has no reasons or none of them settles the matter.
int move_safety_at(int p, int color) {
  bool needs_check = false;
  for (int k = 0; const move_reason *r = reason_at(p, k); k++) {
    const safety_verdict v = reason_safety(p, color, *r);
    if (v == safety_verdict::safe)
      return 1;
    if (v == safety_verdict::needs_check)
      needs_check = true;
    // A failed check does not end the walk. If a territory reason asks for the check and safe_move
    // gives 0, a later semeai win still returns 1.
    if (needs_check && safe_move(p, color) != 0)
      return 1;
  }
  return 0;
}

}  // namespace

void upgrade_to_owl_reasons(int color, int move, int type, int what) {
  if (!dragon2)
    return;
  // Zero marks an unused slot. A connection can concern two dragons, but when both ends lie in the
  // same one it is tried once.
  int targets[2] = {0, 0};
  if (type == REASON_CONNECT) {
    targets[0] = dragon[connection_pairs[what][0]].origin;
    const int second = dragon[connection_pairs[what][1]].origin;
    if (second != targets[0])
      targets[1] = second;
  } else if (type == REASON_STRATEGIC_ATTACK || type == REASON_STRATEGIC_DEFEND ||
             is_attack_type(type) || is_defense_type(type) || type == VITAL_EYE_MOVE) {
    targets[0] = what;
  } else {
    // Owl reasons end here too, so what this function adds is not upgraded again when a caller's
    // walk reaches it.
    return;
  }
  const bool attack_kind = type == REASON_STRATEGIC_ATTACK || is_attack_type(type);
  // A vital eye move belongs to neither kind; for it the owner of the dragon decides below.
  const bool defense_kind =
      type == REASON_CONNECT || type == REASON_STRATEGIC_DEFEND || is_defense_type(type);

  verbose_lowered quiet;
  for (int t : targets) {
    if (t == 0 || dragon[t].id < 0)
      continue;
    // Tactical reasons name a worm, so the target is moved to the origin of its dragon before the
    // owl code lookups.
    t = dragon[t].origin;
    const dragon2_record &d = dragon2_of(t);
    // Owl reading is spent on dragons whose fate is still open and whose loss would matter.
    if (d.safety == INESSENTIAL || d.owl_status != CRITICAL)
      continue;
    if (attack_kind || (type == VITAL_EYE_MOVE && board[t] == OTHER_COLOR(color)))
      try_owl_attack_upgrade(
          move, t, quiet.was() ? "Move at %1m upgraded to owl attack on %1m (%s).\n" : nullptr);
    if (defense_kind || (type == VITAL_EYE_MOVE && board[t] == color))
      try_owl_defense_upgrade(
          move, t, quiet.was() ? "Move at %1m upgraded to owl defense for %1m (%s).\n" : nullptr);
  }
}

void find_more_owl_attack_and_defense_moves(int color) {
  if (level <= 5)
    return;
  if (verbose)
    engine_printf("\nTrying to upgrade strategical attack and defense moves.\n");
  for (int p = BOARD_FIRST_POINT; p <= BOARD_LAST_POINT; p++) {
    if (!ON_BOARD1(p))
      continue;
    // Reasons added during the walk are met later in the same walk; the owl ones are turned away
    // at once by upgrade_to_owl_reasons.
    for (int k = 0; const move_reason *r = reason_at(p, k); k++) {
      const int type = r->type, what = r->what;
      upgrade_to_owl_reasons(color, p, type, what);
    }
  }

  if (verbose)
    engine_printf("\nTrying vital eye moves as owl attacks.\n");
  // The first call defends color's own eye spaces, the second attacks those of the opponent.
  upgrade_vital_eye_points(color, color);
  upgrade_vital_eye_points(color, OTHER_COLOR(color));

  // Stays in force until the function returns, so try_owl_moves_beside sees the lowered level and
  // prints its lines when verbose was at least 2.
  verbose_lowered quiet;
  for (int d = BOARD_FIRST_POINT; d <= BOARD_LAST_POINT; d++)
    if (ON_BOARD1(d) && IS_STONE(board[d]) && dragon[d].origin == d &&
        dragon2_of(d).owl_status == CRITICAL)
      try_owl_moves_beside(color, d);
}

void find_large_scale_owl_attack_moves(int color) {
  if (!large_scale_search || level <= 5)
    return;
  const int other = OTHER_COLOR(color);
  trace_large_scale("\nTrying to find large scale attack moves.\n");
  for (int d = BOARD_FIRST_POINT; d <= BOARD_LAST_POINT; d++) {
    if (!ON_BOARD1(d) || board[d] != other || dragon[d].origin != d)
      continue;
    // Either status is enough, so a dragon that just one of the two judgements calls critical is
    // still tried.
    if (dragon[d].status != CRITICAL && dragon2_of(d).owl_status != CRITICAL)
      continue;
    trace_large_scale("Small critical dragon found at %1m\n", d);
    const stone_box box = dragon_box(d);
    // Works outwards, so the rings with the larger node limit are read first.
    for (int k = 0; k <= 3; k++) {
      for (int i = box.imin - k; i <= box.imax + k; i++) {
        for (int j = box.jmin - k; j <= box.jmax + k; j++) {
          if (i < 0 || j < 0 || i >= board_size || j >= board_size)
            continue;
          const int pos = pos_of(i, j);
          // Keeps the points at exactly distance k, so none is tried twice. For rows 3 to 5 and
          // columns 3 to 4, the point at row 1, column 4 is 2 rows outside and 0 columns outside,
          // and belongs to ring 2.
          if (board[pos] != EMPTY ||
              std::max(outside_by(i, box.imin, box.imax), outside_by(j, box.jmin, box.jmax)) != k)
            continue;
          // A point needs at least one reason already; this phase strengthens candidates and
          // creates no new ones. The dragon must have fewer than 7 stones.
          if (!reason_at(pos, 0) || board[d] != other || dragon[d].size >= 7)
            continue;
          try_large_scale_move(pos, d, k);
        }
      }
    }
  }
}

void examine_move_safety(int color) {
  begin_timing(3);
  for (int p = BOARD_FIRST_POINT; p <= BOARD_LAST_POINT; p++) {
    if (!ON_BOARD1(p))
      continue;
    // Written for points without reasons as well, so no value from an earlier run survives.
    move_candidates[p].move_safety = move_safety_at(p, color);
    report_timing(3, "    examine_move_safety: ", p, 1.0);
  }
}
