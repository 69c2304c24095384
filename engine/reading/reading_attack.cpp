// Attack workers: one node each for strings of one to four liberties.
#define ENGINE_MODULE_PATH "engine/reading"
#include <cstdlib>

#include "engine/reading/chain_breaking.h"
#include "engine/reading/reading.h"
#include "engine/reading/reading_deps.h"
#include "engine/reading/reading_trace.h"
#include "engine/reading/reading_workers.h"
#include "engine/reading/rescue_moves.h"

// Closing step of the attack workers: traces the outcome and hands back the best result. On a
// result of 0 it leaves *move alone, so a hint the caller stored there is not wiped; move may also
// be null.
int finish_node(int str, const reading_best &best, int *move, const char *reason) {
  if (best.result == 0) {
    sgf_trace_result(best.node, str, 0, 0, nullptr);
    return 0;
  }
  sgf_trace_result(best.node, str, best.move, best.result, reason ? reason : "saved move");
  if (move)
    *move = best.move;
  return best.result;
}

// Plays one candidate for the attacker and lets read_defense answer it. Returns 1 only for an
// unconditional capture, which ends the caller's search. A ko result is merely kept in best, so
// that later candidates can still improve on it.
int try_attack_move(int str, int move, const char *tag, reading_best *best, int *reply) {
  int attacker = OTHER_COLOR(board[str]);
  int is_conditional_ko = 0;
  // A conditional ko can yield no more than KO_B, so it is allowed only while nothing has been
  // found yet, and only down to ko_depth.
  int allow = stackp <= ko_depth && best->result == 0;
  if (!try_move_with_komaster(move, attacker, tag, str, &is_conditional_ko, allow))
    return 0;
  // A move that took the string off the board has captured it.
  bool captured = board[str] == EMPTY;
  // Once the string is gone its point is empty and must not be handed to the readers, so a capture
  // counts as a defence code of 0. Otherwise reply carries the defender's last saving move on to
  // the next candidate, where read_defense takes it as a hint for three or four liberties.
  int dcode = captured ? 0 : read_defense(str, reply);
  int won = 0;
  // The move must beat the best result so far, and the attacker must still be able to capture if
  // the defender does not answer; without that second reading, a move that threatens nothing could
  // pass as an attack. The cheap comparison comes first to save nodes.
  if (reverse_result(dcode) > best->result && (captured || read_attack(str, nullptr))) {
    best->move = move;
    if (is_conditional_ko) {
      best->result = KO_B;
    } else {
      best->result = reverse_result(dcode);
      won = dcode == 0;
    }
  }
  pop_move();
  return won;
}

// Shared candidate loop, with rule deciding whether a move ends the search. tried_count lives in
// the list and is raised before each trial, so a worker can append moves in a later phase and call
// again without repeating earlier ones. Null means the moves ran out and the worker may go on; any
// text means it must finish with what best holds.
const char *try_reading_candidates(int str, reading_move_list *list, reading_best *best,
                                   int *reply, bool branching, reading_try_rule rule) {
  while (list->tried_count < list->count) {
    int k = list->tried_count++;
    if (rule(str, list->moves[k], list->tags[k], best, reply))
      return rule == try_attack_move ? "attack effective" : "defense effective";
    // From branch_depth on, a node with branching set gives up after one candidate that did not
    // win, which keeps three- and four-liberty reading from fanning out.
    if (branching && stackp >= branch_depth)
      return "branching limit";
  }
  return nullptr;
}

static const char *try_attack_candidates(int str, reading_move_list *list, reading_best *best,
                                         int *reply, bool branching) {
  return try_reading_candidates(str, list, best, reply, branching, try_attack_move);
}

// The adjacent attacker strings in atari: break_chain of each (only within
// depth when limited) and its liberty as "save_boundary".
static void add_save_boundary_moves(int str, reading_move_list *list) {
  // Needs no depth test around break_chain, unlike attack2, because attack3 and attack4 do not get
  // here with stackp above depth.
  int adjs[MAX_ADJACENT_STRINGS];
  int n = neighbor_strings_with_libs(str, adjs, 1);
  for (int k = 0; k < n; k++) {
    break_chain(adjs[k], list);
    add_reading_move(list, atari_liberty(adjs[k]), 0, "save_boundary");
  }
}

// Attack on a string in atari. It tries the direct capture, then backfilling, then rescuing a
// neighbour, and stops at the first WIN; ko results wait in best meanwhile.
int attack1(int str, int *move) {
  tactical_node_counter++;
  int defender = board[str];
  int attacker = OTHER_COLOR(defender);
  int lib = atari_liberty(str);
  reading_best best = {0, 0, "attack1"};
  // Taking two or more stones cannot be undone by a simple ko, so this is a WIN without a trial
  // move. A single stone needs a look at the position after the capture.
  if (countstones(str) > 1) {
    set_best(&best, WIN, lib);
    return finish_node(str, best, move, "last liberty");
  }
  if (trymove(lib, attacker, "attack1-A", str)) {
    int result = 0;
    // The captured point itself is one liberty of the capturing string, so a second one means the
    // defender cannot retake at once.
    if (countlib(lib) > 1) {
      result = WIN;
    } else if (countstones(lib) == 1) {
      // The capturing stone can be retaken: a ko.
      if (current_komaster() == attacker)
        result = WIN;
      else
        set_best(&best, KO_A, lib);
    } else if (trymove(str, defender, "attack1-B", str)) {
      // Several attacker stones were just retaken by a defender stone at str. If that stone's
      // string has only one liberty, the attacker takes it again and the capture stands; with two
      // or more the direct capture has failed.
      if (countlib(str) < 2)
        result = WIN;
      pop_move();
    }
    pop_move();
    if (result == WIN) {
      set_best(&best, WIN, lib);
      return finish_node(str, best, move);
    }
  } else if (current_komaster() != defender) {
    // A capturing move is never suicide, so a refusal here points to the ko ban: the attacker has
    // to play elsewhere first, which is worth KO_B at most.
    set_best(&best, KO_B, lib);
  }

  // Backfill before capturing, so that the defender's escape at the liberty fails.
  int escape_libs[6];
  // These are the liberties the defender would have after extending at lib. With two of them, p
  // and q, the attacker tries p and then q, each time reading whether the extension still escapes.
  // With none there is nothing to fill, and more than five are not tried.
  int n = exact_liberties_after_move(lib, defender, 6, escape_libs);
  if (n >= 1 && n <= 5) {
    for (int k = 0; k < n; k++) {
      int p = escape_libs[k];
      // A point that is still occupied becomes a liberty only through the defender's own capture,
      // so it cannot be filled now.
      if (board[p] != EMPTY || move_is_self_atari(p, attacker))
        continue;
      if (!trymove(p, attacker, "attack1-C", str))
        continue;
      int dcode = read_defense(str, nullptr);
      if (dcode != WIN && read_attack(str, nullptr)) {
        if (dcode == 0) {
          pop_move();
          set_best(&best, WIN, p);
          return finish_node(str, best, move, "backfilling");
        }
        if (reverse_result(dcode) > best.result)
          set_best(&best, reverse_result(dcode), p);
      }
      pop_move();
    }
  }

  // Rescue of the one attacker string in atari by capturing the other defender
  // strings that hold it.
  int adjs[MAX_ADJACENT_STRINGS];
  if (neighbor_strings_with_libs(str, adjs, 1) == 1) {
    int held[MAX_ADJACENT_STRINGS];
    int m = neighbor_strings_with_libs(adjs[0], held, 1);
    int tried[MAX_ADJACENT_STRINGS];
    int tried_count = 0;
    for (int k = 0; k < m; k++) {
      // Capturing str itself was already tried at lib. Two of the other strings may share their
      // last liberty, hence the tried list below.
      if (in_same_string(held[k], str))
        continue;
      int capture = atari_liberty(held[k]);
      if (move_in_list(capture, tried_count, tried))
        continue;
      tried[tried_count++] = capture;
      if (try_attack_move(str, capture, "attack1-D", &best, nullptr))
        return finish_node(str, best, move, "attack effective");
    }
  }
  return finish_node(str, best, move);
}

// Attack on a two-liberty string. Each phase appends costlier or less likely moves to the same
// list, orders it and tries the new ones; the first unconditional capture ends the node. No
// branching limit applies here.
int attack2(int str, int *move, int hint) {
  tactical_node_counter++;
  engine_assert(IS_STONE(board[str]), str);
  engine_assert(countlib(str) == 2, str);
  int defender = board[str];
  int attacker = OTHER_COLOR(defender);
  reading_move_list list;
  clear_reading_moves(&list);
  reading_best best = {0, 0, "attack2"};
  int reply = 0;

  // Phase 0.
  int adjs[MAX_ADJACENT_STRINGS];
  int n = neighbor_strings_with_libs(str, adjs, 1);
  for (int k = 0; k < n; k++) {
    int a = adjs[k];
    // Past the reading depth, a larger attacker string in atari that has no common liberty with
    // the target ends the node as a failure: saving it would not press the target as well.
    if (stackp > depth && countstones(a) > 1 && !common_liberty(a, str, nullptr))
      return 0;
    if (stackp <= depth)
      break_chain(a, &list);
    add_reading_move(&list, atari_liberty(a), 0, "save_boundary");
  }
  int libs[2];
  int liberties = string_liberties(str, 2, libs);
  engine_assert(liberties == 2, str);
  bool adjacent_libs = false;
  for (int d = 0; d < 4; d++)
    if (libs[0] + delta[d] == libs[1])
      adjacent_libs = true;
  bool safe[2];
  bool any_safe = false;
  for (int k = 0; k < 2; k++) {
    // Remembers where the attacker can approach without self-atari. Besides choosing liberties,
    // this decides on the edge blocks, special_attack4 and the superstring phase.
    safe[k] = !move_is_self_atari(libs[k], attacker);
    any_safe = any_safe || safe[k];
  }
  for (int k = 0; k < 2; k++) {
    // Near the root both liberties are tried. Deeper, a self-atari is accepted only where no
    // attacker stone adjoins the point, so that the sacrifice is a single stone, and past depth
    // only when the two liberties are also adjacent.
    if (stackp <= backfill_depth ||
        ((stackp <= depth || adjacent_libs) && !has_neighbor_of_color(libs[k], attacker)) ||
        safe[k])
      add_reading_move(&list, libs[k], 0, "liberty");
  }
  if (stackp <= backfill_depth) {
    for (int k = 0; k < 2; k++) {
      int after[2];
      // If approaching at this liberty would leave the attacker a single liberty h, a stone at h
      // beforehand belongs to the same string and can make the approach playable. Defender strings
      // in atari next to attacker stones around h offer a capture instead.
      if (exact_liberties_after_move(libs[k], attacker, 2, after) != 1)
        continue;
      int h = after[0];
      add_reading_move(&list, h, 0, "backfill");
      for (int d = 0; d < 4; d++) {
        int nb = h + delta[d];
        if (board[nb] != attacker)
          continue;
        int held[MAX_ADJACENT_STRINGS];
        if (neighbor_strings_with_libs(nb, held, 1) > 0)
          add_reading_move(&list, atari_liberty(held[0]), 0, "back-capture");
      }
    }
  }
  if (!any_safe)
    for (int k = 0; k < 2; k++)
      edge_block(str, libs[k], &list);
  // Attacker strings whose two liberties are the string's two liberties.
  int seen[8];
  int seen_count = 0;
  for (int d = 0; d < 4; d++) {
    int a = libs[0] + delta[d];
    // Such a string shares both liberties with the target, so filling either one also costs the
    // attacker a liberty; breaking its surrounders is the alternative. Looking around libs[0]
    // suffices, since the point must be a liberty of the string.
    if (board[a] != attacker || countlib(a) != 2 || !is_liberty_of_string(libs[1], a))
      continue;
    int origin = string_origin(a);
    // One string can touch libs[0] from two sides, so its origin is checked to handle it once.
    if (move_in_list(origin, seen_count, seen))
      continue;
    seen[seen_count++] = origin;
    break_chain(a, &list);
  }
  propose_edge(str, libs, 2, &list, attacker);
  order_reading_moves(str, &list, attacker, "attack2", hint);
  if (const char *reason = try_attack_candidates(str, &list, &best, &reply, false))
    return finish_node(str, best, move, reason);

  // Phase 1.
  if (stackp <= backfill_depth) {
    for (int k = 0; k < 2; k++) {
      int lib = libs[k];
      int other_lib = libs[1 - k];
      if (!move_is_suicide(lib, attacker))
        continue;
      int after[3];
      // The attacker cannot enter at lib, so the defender's extension there is examined. If it
      // would have exactly two liberties, the one that is not other_lib is taken from outside in
      // advance. Room for three tells two from more.
      if (exact_liberties_after_move(lib, defender, 3, after) != 2)
        continue;
      int p = after[0] != other_lib ? after[0] : after[1];
      if (p != other_lib && !move_is_self_atari(p, attacker))
        add_reading_move(&list, p, 0, "special_attack2");
    }
    engine_assert(countlib(str) == 2, str);
    for (int k = 0; k < 2; k++) {
      int s = libs[k];
      int r = libs[1 - k];
      int candidate = 0;
      // Handles two liberties lying next to each other, and picks a point beside each at right
      // angles to the pair. With liberties 105 and 125 the first pass takes 104, or 106 if 104 is
      // occupied, and the second 124 or 126. For any other distance the second pass would fail the
      // same tests, hence the break.
      if (s - r == 20 || r - s == 20)
        candidate = board[s - 1] == EMPTY ? s - 1 : board[s + 1] == EMPTY ? s + 1 : 0;
      else if (s - r == 1 || r - s == 1)
        candidate = board[s + 20] == EMPTY ? s + 20 : board[s - 20] == EMPTY ? s - 20 : 0;
      else
        break;
      if (candidate && !move_is_self_atari(candidate, attacker))
        add_reading_move(&list, candidate, 0, "special_attack3");
    }
    engine_assert(countlib(str) == 2, str);
    if (!safe[0] && !safe[1]) {
      for (int k = 0; k < 2; k++) {
        int two_lib[MAX_ADJACENT_STRINGS];
        int m = neighbor_strings_with_libs(str, two_lib, 2);
        int a = 0;
        for (int j = 0; j < m && !a; j++)
          if (is_liberty_of_string(libs[k], two_lib[j]))
            a = two_lib[j];
        // Without a two-liberty attacker string at this liberty there is nothing to strengthen.
        // Otherwise the two-liberty defender strings around it, apart from the target, are
        // pressed.
        if (!a)
          continue;
        int defenders[MAX_ADJACENT_STRINGS];
        int nd = neighbor_strings_with_libs(a, defenders, 2);
        for (int j = 0; j < nd; j++) {
          if (in_same_string(defenders[j], str))
            continue;
          int blibs[2];
          string_liberties(defenders[j], 2, blibs);
          for (int o = 0; o < 2; o++) {
            int p = blibs[o];
            int q = blibs[1 - o];
            if (move_is_self_atari(p, attacker))
              continue;
            // q is where the pressed string would answer p. The move is kept if that answer gives
            // at most three liberties and the attacker's stone at p has at least as many: an
            // answer with 3 needs 3 at p, one with 0 needs nothing, and one with 4 rules p out.
            int qlibs = liberties_after_move(q, defender, 4, nullptr);
            if (qlibs <= 3 &&
                (qlibs == 0 || liberties_after_move(p, attacker, qlibs, nullptr) >= qlibs))
              add_reading_move(&list, p, 0, "special_attack4");
          }
        }
      }
    }
    order_reading_moves(str, &list, attacker, "attack2", hint);
    if (const char *reason = try_attack_candidates(str, &list, &best, &reply, false))
      return finish_node(str, best, move, reason);
  }

  // Phase 2.
  find_cap(str, &list);
  order_reading_moves(str, &list, attacker, "attack2", hint);
  if (const char *reason = try_attack_candidates(str, &list, &best, &reply, false))
    return finish_node(str, best, move, reason);

  // Phase 3.
  if (level > 7 && stackp <= backfill_depth && (!any_safe || stackp <= superstring_depth)) {
    // Widest and costliest source of moves, so it needs level above 7. Beyond superstring_depth it
    // runs only if both liberties are self-atari for the attacker.
    superstring_liberty_moves(str, &list, stackp <= backfill2_depth ? 3 : 2, 1);
    order_reading_moves(str, &list, attacker, "attack2", hint);
    if (const char *reason = try_attack_candidates(str, &list, &best, &reply, false))
      return finish_node(str, best, move, reason);
  }
  return finish_node(str, best, move);
}

// The liberties of a three- or four-liberty string as attack candidates, with
// the edge moves next to them.
static void add_attack_liberty_moves(int str, const int *libs, int n, reading_move_list *list) {
  int attacker = OTHER_COLOR(board[str]);
  for (int k = 0; k < n; k++) {
    // Same idea as in attack2 without the exception for adjacent liberties: self-atari is fine
    // near the root, and deeper only as a lone stone.
    if (stackp <= backfill_depth ||
        (stackp <= depth && !has_neighbor_of_color(libs[k], attacker)) ||
        !move_is_self_atari(libs[k], attacker))
      add_reading_move(list, libs[k], 0, "liberty");
  }
  // Edge moves are proposed for every liberty, including those just refused as direct approaches.
  for (int k = 0; k < n; k++) {
    edge_closing_backfill(str, libs[k], list);
    edge_block(str, libs[k], list);
  }
  propose_edge(str, libs, n, list, attacker);
}

// Attack on a three-liberty string. Every phase runs under the branching limit, so at or beyond
// branch_depth a single failed candidate ends the node.
int attack3(int str, int *move, int hint) {
  tactical_node_counter++;
  engine_assert(stackp <= depth, str);
  int attacker = OTHER_COLOR(board[str]);
  reading_move_list list;
  clear_reading_moves(&list);
  reading_best best = {0, 0, "attack3"};
  int reply = 0;

  // Phase 0.
  add_save_boundary_moves(str, &list);
  double_atari_chain2(str, &list, stackp <= superstring_depth);
  int libs[3];
  int liberties = string_liberties(str, 3, libs);
  engine_assert(liberties == 3, str);
  add_attack_liberty_moves(str, libs, 3, &list);
  order_reading_moves(str, &list, attacker, "attack3", hint);
  if (const char *reason = try_attack_candidates(str, &list, &best, &reply, true))
    return finish_node(str, best, move, reason);

  // Phase 1.
  if (stackp <= backfill_depth)
    find_cap(str, &list);
  if (stackp <= fourlib_depth) {
    int adjs[MAX_ADJACENT_STRINGS];
    int n = neighbor_strings_with_libs(str, adjs, 2);
    for (int k = 0; k < n; k++) {
      int alibs[2];
      string_liberties(adjs[k], 2, alibs);
      for (int j = 0; j < 2; j++) {
        int a = alibs[j];
        // Looks for a liberty of a two-liberty attacker string that is one step away from the
        // target's liberties but not one itself. Playing it strengthens the attacker's string
        // while staying close to the target.
        if (is_liberty_of_string(a, str))
          continue;
        for (int d = 0; d < 4; d++) {
          int nb = a + delta[d];
          if (ON_BOARD1(nb) && is_liberty_of_string(nb, str)) {
            add_reading_move(&list, a, 0, "draw_back");
            break;
          }
        }
      }
    }
  }
  order_reading_moves(str, &list, attacker, "attack3", hint);
  if (const char *reason = try_attack_candidates(str, &list, &best, &reply, true))
    return finish_node(str, best, move, reason);

  // Phase 2.
  if (stackp <= backfill2_depth) {
    int adjs[MAX_ADJACENT_STRINGS];
    int n = neighbor_strings_with_libs(str, adjs, 2);
    for (int k = 0; k < n; k++) {
      int alibs[2];
      string_liberties(adjs[k], 2, alibs);
      // An attacker string that reaches four liberties by extending at either point is in no hurry
      // and is skipped. Extensions giving 3 and 2 qualify it for help; 4 and 1 do not.
      if (liberties_after_move(alibs[0], attacker, 4, nullptr) >= 4 ||
          liberties_after_move(alibs[1], attacker, 4, nullptr) >= 4)
        continue;
      break_chain(adjs[k], &list);
      break_chain2(adjs[k], &list, 1, 0);
      add_reading_move(&list, alibs[0], 0, "save_boundary-2");
      add_reading_move(&list, alibs[1], 0, "save_boundary-2");
    }
  }
  order_reading_moves(str, &list, attacker, "attack3", hint);
  if (const char *reason = try_attack_candidates(str, &list, &best, &reply, true))
    return finish_node(str, best, move, reason);

  // Phase 3.
  if (level > 7 && stackp <= backfill2_depth) {
    superstring_liberty_moves(str, &list, 3, 1);
    order_reading_moves(str, &list, attacker, "attack3", hint);
    if (const char *reason = try_attack_candidates(str, &list, &best, &reply, true))
      return finish_node(str, best, move, reason);
  }
  return finish_node(str, best, move);
}

int attack4(int str, int *move, int hint) {
  tactical_node_counter++;
  // The shared cut-off tests four-liberty strings against fourlib_depth only, so depth has to be
  // checked here too.
  if (stackp > depth) {
    sgf_trace_result("attack4", str, 0, 0, "stackp > depth");
    return 0;
  }
  int attacker = OTHER_COLOR(board[str]);
  reading_move_list list;
  clear_reading_moves(&list);
  reading_best best = {0, 0, "attack4"};
  int reply = 0;

  // Phase 0: saving attacker strings in atari comes first.
  add_save_boundary_moves(str, &list);
  double_atari_chain2(str, &list, stackp <= superstring_depth);
  // The bonus must be given before the liberties are added, or they would receive it as well and
  // the rescue moves would lose their lead.
  for (int k = 0; k < list.count; k++)
    list.scores[k] += 5;
  int libs[4];
  int liberties = string_liberties(str, 4, libs);
  engine_assert(liberties == 4, str);
  add_attack_liberty_moves(str, libs, 4, &list);
  order_reading_moves(str, &list, attacker, "attack4", hint);
  if (const char *reason = try_attack_candidates(str, &list, &best, &reply, true))
    return finish_node(str, best, move, reason);

  // Phase 1.
  if (stackp <= backfill_depth) {
    find_cap(str, &list);
    order_reading_moves(str, &list, attacker, "attack4", hint);
    if (const char *reason = try_attack_candidates(str, &list, &best, &reply, true))
      return finish_node(str, best, move, reason);
  }
  // No candidate captured unconditionally; a ko found on the way is still returned, otherwise 0.
  return finish_node(str, best, move);
}
