// Defence workers: one node each for strings of one to four liberties.
#define ENGINE_MODULE_PATH "engine/reading"
#include "engine/reading/chain_breaking.h"
#include "engine/reading/reading.h"
#include "engine/reading/reading_deps.h"
#include "engine/reading/reading_trace.h"
#include "engine/reading/reading_workers.h"
#include "engine/reading/rescue_moves.h"
#include "engine/reading/superstring.h"

// Searches for a move that keeps a string from being captured, with one worker per liberty count
// from one to four. A worker first asks fast_defense, then collects candidates in one list, sorts
// them and tries them batch by batch until a move saves the string outright. A trial plays the
// move, lets read_attack answer for the other side and takes the move back, so later code sees the
// board unchanged. Partial results, such as a ko, collect in a reading_best that finish_node
// receives on every way out of a worker. The liberty arrays are sized for the asserted count, so a
// caller must pick the worker that matches the string.
int try_defense_move(int str, int move, const char *tag, reading_best *best, int *reply) {
  int defender = board[str];
  int is_conditional_ko = 0;
  // Nonzero only near the root and while no result at all has been found; a conditional ko can
  // give no more than KO_B, the lowest result above failure.
  int allow = stackp <= ko_depth && best->result == 0;
  if (!try_move_with_komaster(move, defender, tag, str, &is_conditional_ko, allow))
    return 0;
  int acode = read_attack(str, reply);
  // The move has to come off the board before any of the returns below, or the caller would go on
  // reading in a changed position.
  pop_move();
  // A move that first needs the ko to be won counts as KO_B at most, even if the attack then fails
  // completely, and it never ends the search with 1.
  if (is_conditional_ko) {
    if (acode != WIN)
      set_best(best, KO_B, move);
    return 0;
  }
  if (acode == 0) {
    set_best(best, WIN, move);
    return 1;
  }
  // The attack code is turned round to the defender's view: KO_B (1) for the attacker becomes KO_A
  // (4) here, and WIN (5) becomes 0, which can't beat any stored result. The strict comparison
  // keeps the first move found among equals.
  if (reverse_result(acode) > best->result)
    set_best(best, reverse_result(acode), move);
  return 0;
}

// Hands try_defense_move to the shared candidate loop. The workers treat a non-null return as the
// reason to finish the node at once, and null as leave to go on to the next batch.
static const char *try_defense_candidates(int str, reading_move_list *list,
                                          reading_best *best, int *reply, bool branching) {
  return try_reading_candidates(str, list, best, reply, branching, try_defense_move);
}

// Plain trial of a defensive move p; improves best, 1 when it saves outright.
static int try_plain_defense(int str, int p, const char *tag, reading_best *best) {
  if (!trymove(p, board[str], tag, str))
    return 0;
  // The attacker's answer is not needed here, so no reply pointer is passed; only the result code
  // decides.
  int acode = read_attack(str, nullptr);
  pop_move();
  if (acode == 0) {
    set_best(best, WIN, p);
    return 1;
  }
  if (reverse_result(acode) > best->result)
    set_best(best, reverse_result(acode), p);
  return 0;
}

// Defends a string in atari. The candidates are the last liberty, captures of surrounding stones
// and a snapback set-up; if none saves it outright, a single stone facing a ko capture also gets
// backfilling trials. Extending is listed even when it looks hopeless, because the trial read
// decides.
int defend1(int str, int *move, int hint) {
  tactical_node_counter++;
  engine_assert(IS_STONE(board[str]), str);
  engine_assert(countlib(str) == 1, str);
  int defender = board[str];
  int attacker = OTHER_COLOR(defender);
  int lib = 0;
  string_liberties(str, 1, &lib);
  reading_best best = {0, 0, "defend1"};
  int saving = 0;
  // A point reported by fast_defense is recorded as WIN without a trial read, so the whole
  // candidate search is skipped.
  if (fast_defense(str, 1, &lib, &saving)) {
    set_best(&best, WIN, saving);
    return finish_node(str, best, move, "fast defense");
  }
  reading_move_list list;
  clear_reading_moves(&list);
  add_reading_move(&list, lib, 0, "liberty");
  break_chain(str, &list);
  set_up_snapback(str, lib, &list);
  order_reading_moves(str, &list, defender, "defend1", hint);
  if (const char *reason = try_defense_candidates(str, &list, &best, nullptr, false))
    return finish_node(str, best, move, reason);

  // Against a ko capture, fill a liberty the escape would have.
  if (stackp <= backfill_depth && countstones(str) == 1 && is_ko_capture(lib, attacker, nullptr)) {
    int escape_libs[6];
    // Lists the liberties the stone would have after extending to lib. The buffer holds six, and
    // the loop runs only for one to five, so a roomy escape is not backfilled.
    int n = exact_liberties_after_move(lib, defender, 6, escape_libs);
    if (n >= 1 && n <= 5) {
      for (int k = 0; k < n; k++) {
        int p = escape_libs[k];
        // With several escape liberties, a point where an attacker stone would be in self-atari is
        // passed over. A sole escape liberty is tried regardless, as there is no other to choose.
        if (n == 1 || !move_is_self_atari(p, attacker))
          if (try_plain_defense(str, p, "defend1-C", &best))
            return finish_node(str, best, move, "backfilling");
      }
    }
  }
  // No move saved the string outright, so best holds either a ko result from the trials above or
  // still 0.
  return finish_node(str, best, move);
}

// The attacker stone beside liberty a across from the other liberty b: west
// or else east of a for vertical neighbours, south or else north for
// horizontal ones; 0 when the liberties are not neighbours or none is there.
static int attacker_beside_liberty(int a, int b, int attacker, bool *neighbours) {
  *neighbours = true;
  // Rows lie 20 apart in the board array: for a = 105 and b = 125 the tests look at 104, then 106.
  if (b == a + 20 || b == a - 20) {
    if (board[a - 1] == attacker)
      return a - 1;
    return board[a + 1] == attacker ? a + 1 : 0;
  }
  if (b == a + 1 || b == a - 1) {
    if (board[a + 20] == attacker)
      return a + 20;
    return board[a - 20] == attacker ? a - 20 : 0;
  }
  *neighbours = false;
  return 0;
}

// Defends a string with two liberties in three batches, each reached only if the one before saved
// nothing outright. All three append to the same list, and add_reading_move also searches the
// tried part, so a point proposed again later is not tried twice.
int defend2(int str, int *move, int hint) {
  tactical_node_counter++;
  engine_assert(IS_STONE(board[str]), str);
  engine_assert(countlib(str) == 2, str);
  int defender = board[str];
  int attacker = OTHER_COLOR(defender);
  int libs[2];
  string_liberties(str, 2, libs);
  reading_best best = {0, 0, "defend2"};
  int reply = 0;
  int saving = 0;
  if (fast_defense(str, 2, libs, &saving)) {
    set_best(&best, WIN, saving);
    return finish_node(str, best, move, "fast defense");
  }
  reading_move_list list;
  clear_reading_moves(&list);

  // Batch 1.
  for (int k = 0; k < 2; k++)
    if (countstones(str) == 1 || !move_is_self_atari(libs[k], defender))
      add_reading_move(&list, libs[k], 0, "liberty");
  break_chain(str, &list);
  break_chain2_efficient_all(str, &list);
  propose_edge(str, libs, 2, &list, defender);
  edge_clamp(str, &list);
  if (stackp <= depth) {
    for (int k = 0; k < 2; k++)
      special_rescue(str, libs[k], &list);
    bamboo_rescue(str, 2, libs, &list);
  }
  if (stackp <= backfill_depth) {
    for (int k = 0; k < 2; k++) {
      // If the attacker can't legally fill this liberty, the defender stones of other strings
      // around it matter. The steps below therefore look for ways to help those neighbours, by
      // extending them or by attacking what surrounds them.
      if (!move_is_suicide(libs[k], attacker))
        continue;
      for (int d = 0; d < 4; d++) {
        int nb = libs[k] + delta[d];
        if (board[nb] != defender || in_same_string(nb, str))
          continue;
        int nlibs[4];
        int n = string_liberties(nb, 4, nlibs);
        // The neighbour may have more than four liberties while nlibs holds four, hence the second
        // bound on j.
        for (int j = 0; j < n && j < 4; j++)
          if (!move_is_self_atari(nlibs[j], defender))
            add_reading_move(&list, nlibs[j], 0, "special_rescue2");
        break_chain(nb, &list);
        break_chain2_efficient_all(nb, &list);
        edge_clamp(nb, &list);
      }
    }
  }
  order_reading_moves(str, &list, defender, "defend2", hint);
  if (const char *reason = try_defense_candidates(str, &list, &best, &reply, false))
    return finish_node(str, best, move, reason);

  // Batch 2: backfilling.
  for (int k = 0; k < 2; k++) {
    int lib = libs[k];
    int after[6];
    // The attacker can't fill this liberty without landing in atari. The points the string would
    // gain by extending there are proposed instead, provided they touch a defender stone and are
    // not self-atari.
    if (move_is_self_atari(lib, attacker)) {
      int n = exact_liberties_after_move(lib, defender, 6, after);
      for (int j = 0; j < n; j++)
        if (board[after[j]] == EMPTY && !move_is_self_atari(after[j], defender) &&
            has_neighbor_of_color(after[j], defender))
          add_reading_move(&list, after[j], 0, "backfill-A");
    }
    // Looks at the liberties an attacker stone on lib would have. One or two means that taking
    // them beforehand can make that approach costly; a limit of three is enough to tell these
    // cases from more.
    int n = exact_liberties_after_move(lib, attacker, 3, after);
    if (n == 1 || n == 2)
      for (int j = 0; j < n; j++)
        if (!move_is_self_atari(after[j], defender))
          add_reading_move(&list, after[j], 0, "backfill-B");
  }
  // The liberties in libs are used again below, so the trials above must have left the string
  // exactly as it was.
  engine_assert(countlib(str) == 2, str);
  for (int k = 0; k < 2; k++) {
    int a = libs[k];
    int b = libs[1 - k];
    bool neighbours = false;
    int stone = attacker_beside_liberty(a, b, attacker, &neighbours);
    // Being neighbours is symmetric in a and b, so if the first order fails the second would too,
    // and the loop can stop.
    if (!neighbours)
      break;
    // Only an attacker string with exactly two liberties is squeezed, which also guarantees that
    // slibs is filled completely. Its liberties other than the string's own two become candidates.
    if (!stone || countlib(stone) != 2)
      continue;
    int slibs[2];
    string_liberties(stone, 2, slibs);
    for (int j = 0; j < 2; j++)
      if (slibs[j] != a && slibs[j] != b && !move_is_self_atari(slibs[j], defender))
        add_reading_move(&list, slibs[j], 0, "special_rescue4");
  }
  // Passing the attacker's colour makes order_reading_moves use the attack tables, so from here on
  // points are ranked by their value to the attacker. The moves themselves are still played by the
  // defender.
  order_reading_moves(str, &list, attacker, "defend2", hint);
  if (const char *reason = try_defense_candidates(str, &list, &best, &reply, false))
    return finish_node(str, best, move, reason);

  // Batch 3: moves against the neighbours.
  int none_found = list.count == 0;
  if (stackp <= superstring_depth) {
    superstring_break_chain(str, 4, &list);
    superstring_liberty_moves(str, &list, 3, 0);
  }
  break_chain2_low_score(str, &list, none_found);
  if (stackp <= backfill_depth)
    special_rescue5(str, libs, &list);
  // Within break_chain_depth the three-liberty neighbours are always considered, the wider
  // break_chain4 only for want of other candidates. Beyond that depth both run only if nothing was
  // found and backfill_depth still allows it.
  if (stackp <= break_chain_depth) {
    break_chain3(str, &list, none_found);
    if (none_found && stackp <= backfill_depth)
      break_chain4(str, &list, none_found);
  } else if (none_found && stackp <= backfill_depth) {
    break_chain3(str, &list, none_found);
    break_chain4(str, &list, none_found);
  }
  order_reading_moves(str, &list, attacker, "defend2", hint);
  const char *reason = try_defense_candidates(str, &list, &best, &reply, false);
  return finish_node(str, best, move, reason);
}

// Hane that keeps an attacker string next to a liberty short of liberties.
static void add_hane_rescue_moves(int str, const int *libs, int n, reading_move_list *list) {
  int defender = board[str];
  int attacker = OTHER_COLOR(defender);
  int num_libs = countlib(str);
  engine_assert(num_libs <= 4, str);
  for (int k = 0; k < n; k++) {
    int lib = libs[k];
    for (int d = 0; d < 4; d++) {
      // Finds the direction from the liberty to a stone of this very string; other defender stones
      // do not count.
      if (board[lib + delta[d]] != defender || !in_same_string(lib + delta[d], str))
        continue;
      // The two directions at right angles to d: for d = 0 these are entries 1 and 3. This relies
      // on the first four entries of delta going round the point in order.
      const int perpendicular[2] = {delta[(d + 1) % 4], delta[(d + 3) % 4]};
      for (int f : perpendicular) {
        if (board[lib + f] != EMPTY)
          continue;
        int hane_target = lib + delta[d] + f;
        if (board[hane_target] != attacker)
          continue;
        int h = countlib(hane_target);
        // An attacker string with more liberties than the defended one would win the race, so the
        // hane is not worth proposing.
        if (h > num_libs)
          continue;
        // The hane stone needs at least as many liberties as the string it presses, or it could be
        // captured first. Only that comparison matters, so counting stops being useful at h.
        if (liberties_after_move(lib + f, defender, h, nullptr) >= h)
          add_reading_move(list, lib + f, 0, "hane_rescue");
      }
    }
  }
}

// Second-line shapes of a three-liberty string on the edge: the move beside a
// liberty under an attacker stone backed by a defender stone.
static void add_special_rescue3_moves(int str, const int *libs, reading_move_list *list) {
  int defender = board[str];
  int attacker = OTHER_COLOR(defender);
  engine_assert(countlib(str) == 3, str);
  for (int k = 0; k < 3; k++) {
    int r = libs[k];
    for (int d = 0; d < 4; d++) {
      int f = delta[d];
      // GRAY is off the board, so r lies on the edge with a stone of the string directly above it
      // on the second line.
      if (board[r + f] != GRAY || board[r - f] != defender || !in_same_string(r - f, str))
        continue;
      const int perpendicular[2] = {delta[(d + 1) % 4], delta[(d + 3) % 4]};
      for (int g : perpendicular) {
        // With f = 20 and g = 1 the attacker stone is at r - 19, the backing defender stone at r -
        // 18, and the edge points r + 1 and r + 2 are empty. The candidate is r + 1, offered only
        // if an attacker stone on r would have at most three liberties.
        if (board[r + g - f] == attacker && board[r + 2 * g - f] == defender &&
            board[r + g] == EMPTY && board[r + 2 * g] == EMPTY &&
            liberties_after_move(r, attacker, 4, nullptr) <= 3)
          add_reading_move(list, r + g, 0, "special_rescue3");
      }
    }
  }
}

// Looks for second-line shapes where an attacker stone stands beside the string above an empty
// edge point, and proposes moves around that stone. libs must hold all n liberties, three or four;
// the list is only added to and nothing is played.
void add_special_rescue6_moves(int str, const int *libs, int n, reading_move_list *list) {
  int defender = board[str];
  int attacker = OTHER_COLOR(defender);
  int liberties = n;
  engine_assert(liberties == 3 || liberties == 4, str);
  for (int k = 0; k < n; k++) {
    int f = libs[k];
    for (int d = 0; d < 4; d++) {
      int h = delta[d];
      if (board[f - h] != GRAY || board[f + h] != defender || !in_same_string(f + h, str))
        continue;
      const int perpendicular[2] = {delta[(d + 1) % 4], delta[(d + 3) % 4]};
      for (int i : perpendicular) {
        // For h = 20 and i = 1, q = f + 21 is the attacker stone beside the string and f + 1 the
        // edge point under it, while j = f + 41 is the third-line point over it.
        int q = f + h + i;
        if (board[q] != attacker || board[f + i] != EMPTY)
          continue;
        int j = q + h;
        if (board[j] != EMPTY)
          continue;
        // The attacker stone has an empty point on its far side and a defender stone diagonally
        // beyond, f + 42 in the same numbers. Both the point over it and the one beside it (f +
        // 22) are then proposed.
        if (board[f + 2 * i] == EMPTY && board[q + i] == EMPTY && board[q + i + h] == defender) {
          add_reading_move(list, j, 0, "special_rescue6-A");
          add_reading_move(list, q + i, 0, "special_rescue6-B");
        } else if (countlib(q) <= 3 &&
                   (board[f + 2 * h] == EMPTY ||
                    (board[f + 2 * h] == attacker && countlib(f + 2 * h) <= 4)) &&
                   !move_is_self_atari(j, defender)) {
          // Without that helping stone only the point over the attacker is offered, and only if
          // the attacker is short of liberties, the string is not firmly blocked from above and
          // the new stone is not in self-atari.
          add_reading_move(list, j, 0, "special_rescue6-C");
        }
      }
    }
  }
}

// Defends a string with three liberties. Direct extensions and cheap captures come first, then
// rescue shapes and attacks on weaker neighbours, then the broadest chain breaking. The depth
// limits narrow the later batches as reading goes deeper, and a batch that adds nothing simply
// leaves the loop without untried moves.
int defend3(int str, int *move, int hint) {
  tactical_node_counter++;
  engine_assert(IS_STONE(board[str]), str);
  engine_assert(countlib(str) == 3, str);
  int defender = board[str];
  int attacker = OTHER_COLOR(defender);
  int libs[3];
  string_liberties(str, 3, libs);
  reading_best best = {0, 0, "defend3"};
  int reply = 0;
  int saving = 0;
  if (fast_defense(str, 3, libs, &saving)) {
    set_best(&best, WIN, saving);
    return finish_node(str, best, move, "fast defense");
  }
  reading_move_list list;
  clear_reading_moves(&list);

  // Batch 1.
  for (int k = 0; k < 3; k++)
    add_reading_move(&list, libs[k], 0, "liberty");
  break_chain(str, &list);
  break_chain2_efficient_all(str, &list);
  propose_edge(str, libs, 3, &list, defender);
  edge_clamp(str, &list);
  if (stackp <= backfill2_depth)
    add_hane_rescue_moves(str, libs, 3, &list);
  order_reading_moves(str, &list, defender, "defend3", hint);
  if (const char *reason = try_defense_candidates(str, &list, &best, &reply, true))
    return finish_node(str, best, move, reason);

  // Batch 2.
  if (stackp <= backfill_depth)
    add_special_rescue3_moves(str, libs, &list);
  if (stackp <= depth) {
    for (int k = 0; k < 3; k++)
      special_rescue(str, libs[k], &list);
    bamboo_rescue(str, 3, libs, &list);
  }
  // The superstring searches need both a high playing level and a shallow node, here and again in
  // the last batch.
  if (level > 7 && stackp <= backfill2_depth)
    superstring_break_chain(str, 4, &list);
  if (stackp <= break_chain_depth)
    break_chain2_low_score(str, &list, 0);
  if (stackp <= backfill_depth) {
    special_rescue5(str, libs, &list);
    add_special_rescue6_moves(str, libs, 3, &list);
  }
  order_reading_moves(str, &list, attacker, "defend3", hint);
  if (const char *reason = try_defense_candidates(str, &list, &best, &reply, true))
    return finish_node(str, best, move, reason);

  // Batch 3.
  if (level > 7 && stackp <= backfill2_depth)
    superstring_liberty_moves(str, &list, 3, 0);
  if (stackp <= break_chain_depth)
    break_chain3(str, &list, 0);
  order_reading_moves(str, &list, attacker, "defend3", hint);
  const char *reason = try_defense_candidates(str, &list, &best, &reply, true);
  return finish_node(str, best, move, reason);
}

// Defends a string with four liberties. Unlike the three-liberty worker it puts the chain-breaking
// moves in the first batch, and it ranks both batches with the defender's tables.
int defend4(int str, int *move, int hint) {
  tactical_node_counter++;
  engine_assert(IS_STONE(board[str]), str);
  engine_assert(countlib(str) == 4, str);
  int defender = board[str];
  int libs[4];
  string_liberties(str, 4, libs);
  reading_best best = {0, 0, "defend4"};
  int reply = 0;
  int saving = 0;
  if (fast_defense(str, 4, libs, &saving)) {
    set_best(&best, WIN, saving);
    return finish_node(str, best, move, "fast defense");
  }
  reading_move_list list;
  clear_reading_moves(&list);

  // Batch 1.
  for (int k = 0; k < 4; k++)
    add_reading_move(&list, libs[k], 0, "liberty");
  break_chain(str, &list);
  break_chain2_efficient_all(str, &list);
  if (stackp <= backfill_depth) {
    break_chain2_low_score(str, &list, 0);
    break_chain3(str, &list, 0);
    break_chain4(str, &list, 0);
    if (stackp <= superstring_depth)
      superstring_liberty_moves(str, &list, 4, 0);
  }
  order_reading_moves(str, &list, defender, "defend4", hint);
  if (const char *reason = try_defense_candidates(str, &list, &best, &reply, true))
    return finish_node(str, best, move, reason);

  // Batch 2.
  if (stackp <= depth) {
    for (int k = 0; k < 4; k++)
      special_rescue(str, libs[k], &list);
    bamboo_rescue(str, 4, libs, &list);
    order_reading_moves(str, &list, defender, "defend4", hint);
    if (const char *reason = try_defense_candidates(str, &list, &best, &reply, true))
      return finish_node(str, best, move, reason);
  }
  return finish_node(str, best, move);
}
