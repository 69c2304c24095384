// The owl search: the attacker's and defender's nodes, which try a few
// candidate moves in fixed passes and ask each other, and the public entries
// that wrap them with the goal set-up and the caches.
#define ENGINE_MODULE_PATH "engine/owl"

#include <cstring>

#include "engine/analysis/dragon.h"
#include "engine/analysis/owl.h"
#include "engine/analysis/worm.h"
#include "engine/board/assertion.h"
#include "engine/board/options.h"
#include "engine/board/printutils.h"
#include "engine/board/strings.h"
#include "engine/board/trymove.h"
#include "engine/reading/depth_settings.h"
#include "engine/reading/persistent_cache.h"
#include "engine/reading/reading.h"
#include "engine/reading/transposition.h"
#include "patterns/owl_attackpat.h"
#include "patterns/owl_defendpat.h"

namespace {

// Reading depth still available. store and cached both hand it to the table, so they must compute
// it in the same way.
int depth_left() {
  return depth - stackp;
}

// The second result slot holds a worm index, not a second outcome; answer_from_cache reads it back
// as such.
void store(int routine, int s, int result, int result2, int move) {
  tt_store(&reading_tt, routine, s, 0, depth_left(), nullptr, result, result2, move);
}

// A cached answer usable at this depth; fills result, its worm index and move.
bool cached(int routine, int mask, int s, int *result, int *worm_index, int *move) {
  if (!(tt_use_mask & mask))
    return false;
  // Local copies keep the caller's values untouched unless the lookup reports 2, the one answer
  // taken as usable.
  int r = 0, r2 = 0, m = 0;
  if (tt_lookup(&reading_tt, routine, s, 0, depth_left(), nullptr, &r, &r2, &m) != 2)
    return false;
  *result = r;
  *worm_index = r2;
  *move = m;
  return true;
}

// A cached answer for s, passed on as the search would: the move when there is
// a result, the worm index when the result is worm_result.
bool answer_from_cache(int routine, int mask, int s, int worm_result, int *result, int *move, int *wormid) {
  int cached_worm = 0, cached_move = 0;
  if (!cached(routine, mask, s, result, &cached_worm, &cached_move))
    return false;
  if (*result && move)
    *move = cached_move;
  // An index means something only while the goal worms are computed; otherwise MAX_GOAL_WORMS, the
  // value for no worm, is passed on.
  if (*result == worm_result && wormid)
    *wormid = goal_worms_computed ? cached_worm : MAX_GOAL_WORMS;
  return true;
}

// Adds the mark values rather than counting stones, so a stone marked 2 weighs as much as two
// stones marked 1.
int goal_sum(const owl_data *owl) {
  int sum = 0;
  for (int p = BOARD_FIRST_POINT; p <= BOARD_LAST_POINT; p++)
    if (ON_BOARD1(p))
      sum += owl->goal_marks[p];
  return sum;
}

// The moves and the best result of one search node.
struct search_node {
  owl_pattern_list shape_patterns{};
  owl_candidate_move shape_moves[MAX_OWL_MOVES];
  owl_candidate_move single[MAX_OWL_MOVES];
  int best_result = 0;
  int best_move = 0;
  // MAX_GOAL_WORMS stands for no worm lost so far.
  int lost_worm = MAX_GOAL_WORMS;
  // Number of moves read at this node. Beyond owl_branch_depth a nonzero count closes the vital
  // and pattern passes, and in the attacker's node it also closes the pass that asks the defender.
  int tried = 0;
  // single is not cleared here; the passes that use it clear it just before filling it.
  search_node() { clear_owl_move_list(shape_moves); }
};

// Per node: the points tried there.
struct tried_marks {
  char marks[POINT_TABLE_SIZE] = {};
};

// Whether slot k of a pass has a move to try: pass 1 fetches it from the
// pattern list, the others read the list while values reach the cutoff.
bool pass_has_move(int pass, int k, owl_pattern_list *list, int color, owl_candidate_move *moves, int cutoff) {
  if (pass == 1)
    return owl_next_listed_move(list, color, moves, 1) != 0;
  // The callers stop at the first slot that fails, so a list read this way must have its highest
  // values first.
  return moves[k].value >= cutoff;
}

// Plays candidate m for color under the ko rules and pushes a reading level;
// false when the move is refused or was tried at this node.
bool try_candidate(const owl_candidate_move &candidate, int color, int s, int escape, int consider_ko,
                   int *is_conditional_ko, owl_data **owl, tried_marks *tried) {
  const int m = candidate.move;
  engine_assert(ON_BOARD1(m), m);
  // A point is marked only after its move was played, so a move refused in one pass can come up
  // again in a later one.
  if (tried->marks[m])
    return false;
  *is_conditional_ko = 0;
  if (!try_move_with_komaster(m, color, candidate.reason_text, s, is_conditional_ko, consider_ko))
    return false;
  if (verbose) {
    engine_printf("Trying %C %1m. Escape = %d. Current stack: ", color, m, escape);
    dump_move_stack();
  }
  // The level is pushed after the move is on the board; take_back undoes the two in reverse order.
  owl_push_level(owl);
  tried->marks[m] = 1;
  return true;
}

// Pops the level and takes the move back.
void take_back(owl_data **owl) {
  owl_pop_level(owl);
  pop_move();
  // Deeper nodes set current_owl_data to their own levels, so it has to be put back before the
  // predicates are asked about this node again.
  current_owl_data = *owl;
}

// Stores and returns the node's best result; worm_result is the result that
// also reports the worm lost.
int finish_with_best(int routine, int s, const search_node &n, int worm_result, int *move, int *wormid) {
  // worm_result is GAIN for the attacker and LOSS for the defender, the two sides' names for the
  // case where a part of the goal is lost.
  const bool reports_worm = n.best_result == worm_result;
  if (reports_worm && wormid)
    *wormid = n.lost_worm;
  store(routine, s, n.best_result, reports_worm ? n.lost_worm : 0, n.best_move);
  if (move)
    *move = n.best_move;
  return n.best_result;
}

// Stores and returns a win that needs no move.
int win_without_move(int routine, int s, int *move) {
  store(routine, s, WIN, 0, 0);
  if (move)
    *move = 0;
  return WIN;
}

}  // namespace

// Running out of depth or nodes counts as life for the dragon: the attacker's node then returns 0
// and the defender's WIN. Only the node limit clears owl_result_certain.
int owl_limits_reached(const char **live_reason, int variation) {
  if (stackp > owl_reading_depth) {
    *live_reason = "max reading depth reached";
    if (verbose)
      engine_printf("%oVariation %d: ALIVE (maximum reading depth reached)\n", variation);
    return 1;
  }
  if (local_owl_node_counter >= owl_node_limit) {
    owl_result_certain = 0;
    *live_reason = "owl node limit reached";
    if (verbose)
      engine_printf("%oVariation %d: ALIVE (owl node limit reached)\n", variation);
    return 1;
  }
  return 0;
}

// Reads whether the side to move can kill the goal. Cached answers and limits come first, then a
// life estimate that may end the node, then six passes of candidates, each answered by
// owl_defend_search. The first move that leaves no defence returns WIN; otherwise the best partial
// result is stored and returned.
int owl_attack_search(int str, int *move, int *wormid, owl_data *owl, int escape) {
  const int c = board[str];
  const int o = OTHER_COLOR(c);
  const int s = string_origin(str);
  int cached_result = 0;
  if (answer_from_cache(OWL_ATTACK, TT_USE_OWL_ATTACK, s, GAIN, &cached_result, move, wormid))
    return cached_result;
  const char *live_reason = nullptr;
  if (owl_limits_reached(&live_reason, variation_counter)) {
    store(OWL_ATTACK, s, 0, 0, 0);
    return 0;
  }
  tried_marks tried_here;
  owl_node_counter++;
  local_owl_node_counter++;
  // The predicates read this global, so it must be set before the life estimate and the pattern
  // matching.
  current_owl_data = owl;
  std::memset(owl->safe_move_marks, 0, sizeof owl->safe_move_marks);

  owl_candidate_move vital_moves[MAX_OWL_MOVES];
  eye_value probable;
  int eyemin = 0, eyemax = 0;
  if (owl_evaluate_life(owl, nullptr, vital_moves, &live_reason, 1, &probable, &eyemin, &eyemax)) {
    if (verbose)
      engine_printf("%oVariation %d: ALIVE (%s)\n", variation_counter, live_reason);
    // The dragon lives, but a goal worm with at most one liberty can still be worth taking. The
    // largest such worm counts if it has three stones or more, and the result is then GAIN with
    // its liberty as the move.
    if (owl_gain_extension && goal_worms_computed) {
      int best = -1;
      for (int k = 0; k < MAX_GOAL_WORMS && goal_worms[k]; k++) {
        const int w = goal_worms[k];
        if (IS_STONE(board[w]) && countlib(w) <= 1 && (best < 0 || countstones(w) > countstones(goal_worms[best])))
          best = k;
      }
      if (best >= 0 && countstones(goal_worms[best]) >= 3) {
        int lib = 0;
        string_liberties(goal_worms[best], 1, &lib);
        if (wormid)
          *wormid = best;
        if (move)
          *move = lib;
        store(OWL_ATTACK, s, GAIN, best, lib);
        return GAIN;
      }
    }
    store(OWL_ATTACK, s, 0, 0, 0);
    return 0;
  }

  search_node n;
  // Pass 0 tries the stronger vital moves, 1 the patterns, 2 the vital moves again, 3 a tactical
  // attack, 4 the defender's own best point, and 5 a tactical attack on looser terms.
  for (int pass = 0; pass < 6; pass++) {
    owl_candidate_move *moves = nullptr;
    int cutoff = 1;
    if (pass == 0 || pass == 2) {
      if (stackp > owl_branch_depth && n.tried > 0)
        continue;
      moves = vital_moves;
      cutoff = stackp == 0 ? 70 : 45;
      // Near the root the second look lowers the bar: with stackp at 2 and owl_distrust_depth no
      // lower, a vital move worth 30 misses the 45 of pass 0 but is tried in pass 2, unless one of
      // the tests here says otherwise.
      if (pass == 2 && stackp <= owl_distrust_depth)
        cutoff = 1;
      // With fewer than two eyes possible at best, eye-stealing moves have little to add deeper in
      // the tree, so this overrides the cutoffs above.
      if (eyemax < 2 && stackp >= 3)
        cutoff = 99;
    } else if (pass == 1) {
      if (stackp > owl_branch_depth && n.tried > 0)
        continue;
      owl_match_patterns(&n.shape_patterns, n.shape_moves, o, owl, &owl_attackpat);
      moves = n.shape_moves;
    } else if (pass == 3 || pass == 5) {
      int apos = 0;
      int r;
      {
        owl_trace_off off;
        r = attack(s, &apos);
      }
      // A sure capture is taken in pass 3. A result short of WIN, such as a ko, is taken there
      // only if the dragon keeps two eyes after an attacker's move; pass 5 accepts it without that
      // condition.
      if (!(r == WIN || (r && (eyes_attacker_first(&probable) >= 2 || pass == 5))))
        continue;
      clear_owl_move_list(n.single);
      init_single_owl_move(n.single, apos, "tactical attack");
      moves = n.single;
    } else {
      if (n.tried > 0)
        continue;
      int dpos = 0;
      // No move has been played here: the question is whether the dragon can live even when it
      // moves first. If not, it is dead as it stands and the attacker needs no move.
      const int d = owl_defend_search(s, &dpos, nullptr, owl, escape);
      current_owl_data = owl;
      if (d == 0) {
        if (verbose)
          engine_printf("%oVariation %d: DEAD (no defense)\n", variation_counter);
        owl_close_pattern_list(o, &n.shape_patterns);
        return win_without_move(OWL_ATTACK, s, move);
      }
      if (!dpos)
        continue;
      const char *name = "defense move";
      // The defender's point can be suicide for the attacker. The attacker then first plays the
      // move that saves one of its own strings next to that point.
      if (move_is_suicide(dpos, o)) {
        for (int k = 0; k < 4; k++) {
          const int neighbor = dpos + delta[k];
          int save = 0;
          if (ON_BOARD1(neighbor) && board[neighbor] == o && find_defense(neighbor, &save) && save) {
            dpos = save;
            name = "defense move (backfill)";
            break;
          }
        }
      }
      clear_owl_move_list(n.single);
      init_single_owl_move(n.single, dpos, name);
      moves = n.single;
    }

    for (int k = 0; k < MAX_OWL_MOVES; k++) {
      if (!pass_has_move(pass, k, &n.shape_patterns, o, moves, cutoff))
        break;
      const int m = moves[k].move;
      int is_conditional_ko = 0;
      if (!try_candidate(moves[k], o, s, escape, n.best_result == 0, &is_conditional_ko, &owl, &tried_here))
        continue;
      n.tried++;
      // The move may have captured the string that was being read. The search then goes on with
      // another goal stone marked 1, and if none is left the attack has succeeded.
      int target = IS_STONE(board[s]) ? s : 0;
      for (int p = BOARD_FIRST_POINT; p <= BOARD_LAST_POINT && !target; p++)
        if (ON_BOARD1(p) && board[p] == c && owl->goal_marks[p] == 1)
          target = string_origin(p);
      int wid = MAX_GOAL_WORMS;
      const int d = target ? owl_defend_search(target, nullptr, &wid, owl, escape) : 0;
      if (!is_conditional_ko) {
        if (d == 0) {
          take_back(&owl);
          owl_close_pattern_list(o, &n.shape_patterns);
          store(OWL_ATTACK, s, WIN, 0, m);
          if (move)
            *move = m;
          return WIN;
        }
        // The first partial success records its worm; later ones replace it only when their worm
        // has more stones.
        if (owl_gain_extension && d == LOSS &&
            (n.lost_worm == MAX_GOAL_WORMS ||
             (wid != MAX_GOAL_WORMS && countstones(goal_worms[wid]) > countstones(goal_worms[n.lost_worm]))))
          n.lost_worm = wid;
        // 5 - d turns the defender's result into the attacker's, so a LOSS there becomes a GAIN
        // here. Equal results keep the earlier move.
        if (5 - d > n.best_result) {
          n.best_result = 5 - d;
          n.best_move = m;
        }
      } else if (d != WIN) {
        n.tried--;
        n.best_result = KO_B;
        n.best_move = m;
      }
      take_back(&owl);
      // Deep in the tree a pass reads a single playable candidate.
      if (stackp > owl_branch_depth)
        break;
    }
  }
  owl_close_pattern_list(o, &n.shape_patterns);
  if (n.best_result)
    return finish_with_best(OWL_ATTACK, s, n, GAIN, move, wormid);
  store(OWL_ATTACK, s, 0, 0, 0);
  return 0;
}

// Counterpart of owl_attack_search: can the goal live when its side moves first? It ends at once
// on an open escape route, a limit or a life estimate, and otherwise tries four passes, each move
// answered by owl_attack_search with the goal extended by the new stones.
int owl_defend_search(int str, int *move, int *wormid, owl_data *owl, int escape) {
  const int c = board[str];
  const int s = string_origin(str);
  int cached_result = 0;
  if (answer_from_cache(OWL_DEFEND, TT_USE_OWL_DEFEND, s, LOSS, &cached_result, move, wormid))
    return cached_result;
  if (stackp > 2 && owl_escape_route(owl) >= 5) {
    if (verbose)
      engine_printf("%oVariation %d: ALIVE (escaped)\n", variation_counter);
    return win_without_move(OWL_DEFEND, s, move);
  }
  const char *live_reason = nullptr;
  if (owl_limits_reached(&live_reason, variation_counter))
    return win_without_move(OWL_DEFEND, s, move);
  tried_marks tried_here;
  owl_node_counter++;
  local_owl_node_counter++;
  current_owl_data = owl;
  std::memset(owl->safe_move_marks, 0, sizeof owl->safe_move_marks);

  owl_candidate_move vital_moves[MAX_OWL_MOVES];
  eye_value probable;
  // The estimate below is skipped once escape reaches 3, yet probable is still read for the
  // cutoffs and at the end, so it starts as no eyes.
  assign_eye_value(&probable, 0, 0, 0, 0);
  int eyemin = -1, eyemax = -1;
  if (escape < 3) {
    if (owl_evaluate_life(owl, nullptr, vital_moves, &live_reason, 0, &probable, &eyemin, &eyemax)) {
      if (verbose)
        engine_printf("%oVariation %d: ALIVE (%s)\n", variation_counter, live_reason);
      return win_without_move(OWL_DEFEND, s, move);
    }
  } else {
    // After three escaping moves the eyes are not worked out again, and the parent's records are
    // taken over. escape grows only along with pushed levels, so a search started below 3 has a
    // parent level here.
    std::memcpy(owl->eye_records, owl->previous_level->eye_records, sizeof owl->eye_records);
    std::memcpy(owl->half_eye_records, owl->previous_level->half_eye_records, sizeof owl->half_eye_records);
    clear_owl_move_list(vital_moves);
  }

  search_node n;
  for (int pass = 0; pass < 4; pass++) {
    owl_candidate_move *moves = nullptr;
    int cutoff = 1;
    if (pass == 0 || pass == 2) {
      if (stackp > owl_branch_depth && n.tried > 0)
        continue;
      moves = vital_moves;
      if (pass == 0 || stackp > owl_distrust_depth) {
        // The safer the eyes already are, the weaker a move may be. Two eyes after an attacker's
        // move and an eyemin of 1 make t 3 and the cutoff 35, so a move worth 40 is tried and one
        // worth 30 is not.
        const int t = eyes_attacker_first(&probable) + eyemin;
        cutoff = stackp == 0 ? 70 : t >= 4 ? 25 : t == 3 ? 35 : 45;
      }
      if (eyemax < 2 && stackp >= 3)
        cutoff = 99;
    } else if (pass == 1) {
      if (stackp > owl_branch_depth && n.tried > 0)
        continue;
      owl_match_patterns(&n.shape_patterns, n.shape_moves, c, owl, &owl_defendpat);
      moves = n.shape_moves;
    } else {
      // Saving the string by tactics answers the question only while the goal is small; a mark sum
      // of 5 or more skips this pass.
      if (goal_sum(owl) > 4)
        continue;
      int acode = 0, apos = 0, dcode = 0, dpos = 0;
      {
        owl_trace_off off;
        attack_defend_codes(s, &acode, &apos, &dcode, &dpos);
      }
      // The saving move must leave the string it makes at least two liberties or capture
      // something; otherwise it could be taken off at once.
      if (!dcode || !dpos ||
          !(exact_liberties_after_move(dpos, c, 2, nullptr) >= 2 || captures_anything(dpos, c)))
        continue;
      if (verbose)
        engine_printf("Found tactical defense for %1m at %1m.\n", s, dpos);
      clear_owl_move_list(n.single);
      init_single_owl_move(n.single, dpos, "tactical_defense");
      moves = n.single;
    }

    for (int k = 0; k < MAX_OWL_MOVES; k++) {
      if (!pass_has_move(pass, k, &n.shape_patterns, c, moves, cutoff))
        break;
      const int m = moves[k].move;
      const int e = moves[k].escape_flag ? escape + 1 : escape;
      int is_conditional_ko = 0;
      if (!try_candidate(moves[k], c, s, e, n.best_result == 0, &is_conditional_ko, &owl, &tried_here))
        continue;
      // The new stones join the goal before the attacker replies, so that the reading covers the
      // enlarged dragon.
      owl_extend_goal_after_move(m, moves[k].same_dragon, moves[k].lunch, owl->goal_marks, 0);
      if (!is_conditional_ko) {
        int wid = MAX_GOAL_WORMS;
        const int a = owl_attack_search(s, nullptr, &wid, owl, e);
        if (a == 0) {
          take_back(&owl);
          owl_close_pattern_list(c, &n.shape_patterns);
          store(OWL_DEFEND, s, WIN, 0, m);
          if (move)
            *move = m;
          return WIN;
        }
        if (a == GAIN)
          n.lost_worm = wid;
        if (5 - a > n.best_result && a != WIN) {
          n.best_result = 5 - a;
          n.best_move = m;
        }
      } else {
        const int a = owl_attack_search(s, nullptr, nullptr, owl, e);
        if (a != WIN) {
          n.best_result = KO_B;
          n.best_move = m;
        }
      }
      n.tried++;
      take_back(&owl);
      if (stackp > owl_branch_depth)
        break;
    }
  }
  owl_close_pattern_list(c, &n.shape_patterns);
  if (n.best_result)
    return finish_with_best(OWL_DEFEND, s, n, LOSS, move, wormid);
  // No candidate could be played, but the estimate gives two eyes even after an attacker's move,
  // so the dragon lives as it stands.
  if (n.tried == 0 && eyes_attacker_first(&probable) >= 2)
    return win_without_move(OWL_DEFEND, s, move);
  store(OWL_DEFEND, s, 0, 0, 0);
  return 0;
}
