// The owl's public entries: each sets up the goal at the game position (or
// after one move), runs the search and keeps its answer in the owl cache.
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
#include "engine/reading/superstring.h"
#include "engine/reading/transposition.h"
#include "patterns/owl_attackpat.h"
#include "patterns/owl_defendpat.h"

namespace {

// Output pointers are optional in these entries; null means the caller does not want that value.
void set_if(int *out, int value) {
  if (out)
    *out = value;
}

// Saves the answer with its cost, the tactical node count now minus the count at the start. The
// kworm goes in a different move slot depending on the routine, so each lookup must unpack the
// slots the way its store packed them.
void store_owl(int routine, int apos, int bpos, int cpos, int result, int move, int move2, int certain,
               int nodes_before, const owl_data *owl) {
  pcache_store_owl(routine, apos, bpos, cpos, result, move, move2, certain, tactical_node_count() - nodes_before,
                   owl->goal_marks, owl->color);
}

// Also clears goal_worms_computed, so it ends the use of the list for this reading.
int kworm_of(int wid) {
  int kworm = 0;
  goal_worm_to_kworm(&goal_worms_computed, &kworm, goal_worms, wid);
  return kworm;
}

// Attack or defence of the target's dragon at the game position.
int owl_read(int routine, int target, int *point, int *certain, int *kworm) {
  // This global is read back after the search, so without the reset an earlier answer's value
  // could carry over.
  owl_result_certain = 1;
  int result = 0, move = 0, move2 = 0, stored_certain = 0;
  // A hit skips the goal setup and the search. The second move slot holds the kworm, matching the
  // store below.
  if (pcache_search_owl(routine, target, 0, 0, &result, &move, &move2, &stored_certain)) {
    set_if(point, move);
    set_if(kworm, move2);
    set_if(certain, stored_certain);
    return result;
  }
  const int nodes_before = tactical_node_count();
  owl_data *owl = nullptr;
  owl_setup_goal(&owl, target, NO_MOVE, NO_MOVE, 1, nullptr);
  owl_compute_domains(owl, nullptr);
  int wanted = 0;
  // A null kworm would turn the goal list off, so a local takes its place; the kworm then reaches
  // the cache even if this caller does not want it.
  owl_collect_goal_worms(target, owl, goal_worms, &goal_worms_computed, kworm ? kworm : &wanted, 1);
  int m = 0;
  // Starts past the last slot, so a search that names no string yields kworm 0.
  int wid = MAX_GOAL_WORMS;
  result = routine == OWL_ATTACK ? owl_attack_search(target, &m, &wid, owl, 0)
                                 : owl_defend_search(target, &m, &wid, owl, 0);
  const int k = kworm_of(wid);
  store_owl(routine, target, 0, 0, result, m, k, owl_result_certain, nodes_before, owl);
  set_if(point, m);
  set_if(kworm, k);
  set_if(certain, owl_result_certain);
  return result;
}

}  // namespace

// An unconditionally dead target counts as already attacked: no move, no kworm, certain, and no
// cache access. Other targets go through owl_read.
int owl_attack(int target, int *attack_point, int *certain, int *kworm) {
  if (verbose)
    engine_printf("owl_attack %1m\n", target);
  owl_result_certain = 1;
  if (worm[target].unconditional_status == DEAD) {
    set_if(attack_point, 0);
    set_if(kworm, 0);
    set_if(certain, 1);
    return 1;
  }
  return owl_read(OWL_ATTACK, target, attack_point, certain, kworm);
}

// An unconditionally dead target cannot be defended; that return leaves the outputs as the caller
// had them.
int owl_defend(int target, int *defense_point, int *certain, int *kworm) {
  if (verbose)
    engine_printf("owl_defend %1m\n", target);
  owl_result_certain = 1;
  if (worm[target].unconditional_status == DEAD)
    return 0;
  return owl_read(OWL_DEFEND, target, defense_point, certain, kworm);
}

// Plays move for the defender and lets the attacker answer. The result is WIN minus the attack
// result, so a failed attack (0) gives WIN and a full one gives 0. A move that cannot be played
// gives 0.
int owl_does_defend(int move, int target, int *kworm) {
  if (verbose)
    engine_printf("owl_does_defend %1m %1m(%1m)\n", move, target, dragon[target].origin);
  if (worm[target].unconditional_status == DEAD)
    return 0;
  int result = 0, k = 0, unused = 0, certain = 0;
  if (pcache_search_owl(OWL_DOES_DEFEND, move, target, 0, &result, &k, &unused, &certain)) {
    set_if(kworm, k);
    return result;
  }
  const int color = board[target];
  const int nodes_before = tactical_node_count();
  if (!trymove(move, color, "owl_does_defend", target))
    return 0;
  int cached_result = 0, m = 0, m2 = 0;
  // With move on the board, a cached plain attack on this dragon answers the same question. Its
  // kworm sits in the second slot, and no new entry is stored.
  if (pcache_search_owl(OWL_ATTACK, dragon[target].origin, 0, 0, &cached_result, &m, &m2, &certain)) {
    pop_move();
    set_if(kworm, m2);
    return WIN - cached_result;
  }
  owl_data *owl = nullptr;
  // Set up after the move, because the goal is extended through the stone just played.
  owl_setup_goal(&owl, target, NO_MOVE, move, 1, nullptr);
  int wanted = 0;
  owl_collect_goal_worms(target, owl, goal_worms, &goal_worms_computed, kworm ? kworm : &wanted, 0);
  int wid = MAX_GOAL_WORMS;
  result = WIN - owl_attack_search(target, nullptr, &wid, owl, 0);
  pop_move();
  k = kworm_of(wid);
  // Stored after the pop, so the entry belongs to the position the first lookup saw. The kworm
  // goes in the first move slot here, unlike in owl_read.
  store_owl(OWL_DOES_DEFEND, move, target, 0, result, k, 0, 0, nodes_before, owl);
  set_if(kworm, k);
  return result;
}

// Plays move for the attacker and returns WIN minus what the defender then achieves. The goal is
// marked before the move, since the move may capture the target and leave no stone to start from.
int owl_does_attack(int move, int target, int *kworm) {
  if (verbose)
    engine_printf("owl_does_attack %1m %1m(%1m)\n", move, target, dragon[target].origin);
  if (worm[target].unconditional_status == ALIVE)
    return 0;
  int result = 0, k = 0, unused = 0, certain = 0;
  if (pcache_search_owl(OWL_DOES_ATTACK, move, target, 0, &result, &k, &unused, &certain)) {
    set_if(kworm, k);
    return result;
  }
  const int other = OTHER_COLOR(board[target]);
  const int nodes_before = tactical_node_count();
  owl_data *owl = nullptr;
  owl_setup_goal(&owl, target, NO_MOVE, NO_MOVE, 1, nullptr);
  const int origin = dragon[target].origin;
  if (!trymove(move, other, "owl_does_attack", target))
    return 0;
  int cached_result = 0, m = 0, m2 = 0;
  if (pcache_search_owl(OWL_DEFEND, origin, 0, 0, &cached_result, &m, &m2, &certain)) {
    pop_move();
    set_if(kworm, m2);
    return WIN - cached_result;
  }
  // The boundary was computed without the new stone, so its string gets a mark now.
  owl_update_boundary_marks(move, owl);
  int wid = MAX_GOAL_WORMS;
  // If move itself captured the target, no search is needed; wid keeps its start value and the
  // kworm comes out 0.
  if (!IS_STONE(board[target])) {
    result = WIN;
  } else {
    int wanted = 0;
    owl_collect_goal_worms(target, owl, goal_worms, &goal_worms_computed, kworm ? kworm : &wanted, 0);
    result = WIN - owl_defend_search(target, nullptr, &wid, owl, 0);
  }
  // Lunches collected with move on the board would not fit the position after the pop.
  owl->lunches_are_current = 0;
  pop_move();
  k = kworm_of(wid);
  store_owl(OWL_DOES_ATTACK, move, target, 0, result, k, 0, 0, nodes_before, owl);
  set_if(kworm, k);
  return result;
}

// Checks that the dragon is safe after move. A failed attack gives WIN, an attack worth GAIN gives
// LOSS, and any other attack result gives 0, where owl_does_defend would return a difference. A
// completed search puts the attacker's move, not a defender's, in defense_point.
int owl_confirm_safety(int move, int target, int *defense_point, int *kworm) {
  if (verbose)
    engine_printf("owl_confirm_safety %1m %1m(%1m)\n", move, target, dragon[target].origin);
  if (worm[target].unconditional_status == DEAD)
    return 0;
  int result = 0, am = 0, k = 0, certain = 0;
  if (pcache_search_owl(OWL_CONFIRM_SAFETY, move, target, 0, &result, &am, &k, &certain)) {
    set_if(defense_point, am);
    set_if(kworm, k);
    return result;
  }
  const int nodes_before = tactical_node_count();
  if (!trymove(move, board[target], "owl_confirm_safety", target))
    return 0;
  int cached_result = 0, m = 0, m2 = 0;
  if (pcache_search_owl(OWL_ATTACK, dragon[target].origin, 0, 0, &cached_result, &m, &m2, &certain)) {
    pop_move();
    return cached_result == 0 ? WIN : cached_result == GAIN ? LOSS : 0;
  }
  owl_data *owl = nullptr;
  owl_setup_goal(&owl, target, NO_MOVE, move, 1, nullptr);
  int wanted = 0;
  owl_collect_goal_worms(target, owl, goal_worms, &goal_worms_computed, kworm ? kworm : &wanted, 0);
  int wid = MAX_GOAL_WORMS;
  const int a = owl_attack_search(target, &am, &wid, owl, 0);
  result = a == 0 ? WIN : a == GAIN ? LOSS : 0;
  pop_move();
  k = kworm_of(wid);
  store_owl(OWL_CONFIRM_SAFETY, move, target, 0, result, am, k, 0, nodes_before, owl);
  set_if(defense_point, am);
  set_if(kworm, k);
  return result;
}

namespace {

// Whether the superstring of the stone just played at move holds stones of
// the dragons of both targets (as the dragon build left them).
bool move_joins_both_dragons(int move, int target1, int target2) {
  int count = 0;
  int stones[MAX_SUPERSTRING_STONES];
  {
    owl_trace_off off;
    superstring_stones_cautious(move, &count, stones);
  }
  bool first = false, second = false;
  for (int k = 0; k < count; k++) {
    // The dragon data predates this stone, so its own entry says nothing about which dragons it
    // joins.
    if (stones[k] == move)
      continue;
    first = first || in_same_dragon(stones[k], target1);
    second = second || in_same_dragon(stones[k], target2);
  }
  return first && second;
}

}  // namespace

// Reads whether move saves two dragons by connecting them. The goal covers both dragons first and
// is then extended with the new stones. The answer is WIN or 0: even a partly successful attack
// counts as failure, and a move that cannot be played is stored as 0.
int owl_connection_defends(int move, int target1, int target2) {
  if (verbose)
    engine_printf("owl_connection_defends %1m %1m %1m\n", move, target1, target2);
  const int color = board[target1];
  engine_assert(board[target2] == color, target2);
  if (worm[target1].unconditional_status == DEAD || worm[target2].unconditional_status == DEAD)
    return 0;
  int result = 0, m = 0, m2 = 0, certain = 0;
  if (pcache_search_owl(OWL_CONNECTION_DEFENDS, move, target1, target2, &result, &m, &m2, &certain))
    return result;
  const int nodes_before = tactical_node_count();
  owl_data *owl = nullptr;
  owl_setup_goal(&owl, target1, target2, NO_MOVE, 1, nullptr);
  result = 0;
  if (trymove(move, color, "owl_connection_defends", target1)) {
    owl_extend_goal_after_move(move, 1, 0, owl->goal_marks, 0);
    // The joint goal counts the eyes of both dragons together, so only a move
    // that joins both of them may be read as saving them.
    if (move_joins_both_dragons(move, target1, target2) &&
        owl_attack_search(move, nullptr, nullptr, owl, 0) == 0)
      result = WIN;
    owl->lunches_are_current = 0;
    pop_move();
  }
  store_owl(OWL_CONNECTION_DEFENDS, move, target1, target2, result, 0, 0, 0, nodes_before, owl);
  return result;
}

// Asks whether capturing str gives its neighbours a group that lives. More than six stones means
// yes at once, so a seven-stone string returns 1 whatever its liberties. After that, more than ten
// liberties means no, and a living neighbour means yes. It must be called with no moves played.
int owl_substantial(int str) {
  int libs[11];
  // Eleven slots are one more than the accepted ten, enough to tell that there are too many.
  const int num_libs = string_liberties(str, 11, libs);
  owl_data *owl = nullptr;
  owl_set_level(&owl, 1);
  owl->color = OTHER_COLOR(board[str]);
  local_owl_node_counter = 0;
  engine_assert(stackp == 0, str);
  if (countstones(str) > 6)
    return 1;
  if (num_libs > 10)
    return 0;
  std::memset(owl->goal_marks, 0, sizeof owl->goal_marks);
  int adj[MAX_ADJACENT_STRINGS];
  const int n = neighbor_strings(str, adj);
  for (int k = 0; k < n; k++) {
    if (dragon[adj[k]].status == ALIVE)
      return 1;
    for (int p = BOARD_FIRST_POINT; p <= BOARD_LAST_POINT; p++)
      if (ON_BOARD1(p) && IS_STONE(board[p]) && in_same_dragon(p, adj[k]))
        owl->goal_marks[p] = 1;
  }
  int result = 0, m = 0, m2 = 0, certain = 0;
  if (pcache_search_owl(OWL_SUBSTANTIAL, str, 0, 0, &result, &m, &m2, &certain))
    return result;
  const int nodes_before = tactical_node_count();
  // Fill the liberties with stones of the owl colour until the string is taken;
  // a refused liberty changes places with the next one.
  int played = 0;
  // Pops one move and lowers the depth once for every stone played, so both exits leave the board
  // and the depth settings as they were.
  auto take_back = [&]() {
    while (played-- > 0) {
      if (level > 7)
        lower_depth_values();
      pop_move();
    }
  };
  for (int k = 0; k < num_libs; k++) {
    if (!trymove(libs[k], owl->color, "owl_substantial", 0)) {
      if (k + 1 >= num_libs || !trymove(libs[k + 1], owl->color, "owl_substantial", 0)) {
        take_back();
        store_owl(OWL_SUBSTANTIAL, str, 0, 0, 0, 0, 0, 0, nodes_before, owl);
        return 0;
      }
      // With liberties a, b, c: if a is refused and b accepted, the order becomes b, a, c, and a
      // is tried again next, when b's stone may have made it playable. Two refusals in a row, or
      // one at the last liberty, end with 0.
      const int refused = libs[k];
      libs[k] = libs[k + 1];
      libs[k + 1] = refused;
    }
    owl->goal_marks[libs[k]] = 1;
    played++;
    if (level > 7)
      raise_depth_values();
  }
  // Computed after the last stone, because filling changed both the board and the goal marks.
  owl_compute_escape_values(owl);
  owl_compute_boundary(owl);
  owl->lunches_are_current = 0;
  // After any swap, libs[0] is the first stone played and has the owl colour, so it serves as the
  // target now that str is gone.
  result = owl_attack_search(libs[0], nullptr, nullptr, owl, 0) == 0 ? 1 : 0;
  take_back();
  store_owl(OWL_SUBSTANTIAL, str, 0, 0, result, 0, 0, 0, nodes_before, owl);
  return result;
}

// Looks for two attacking moves in a row: it plays a pattern candidate, gives the defender no
// reply and lets the attack search move again. The first candidate that captures the target or
// leads to WIN ends the loop. The second move is 0 if the first one captures outright.
int owl_threaten_attack(int target, int *attack1, int *attack2) {
  if (verbose)
    engine_printf("owl_threaten_attack %1m\n", target);
  owl_result_certain = 1;
  int result = 0, m1 = 0, m2 = 0, certain = 0;
  if (pcache_search_owl(OWL_THREATEN_ATTACK, target, 0, 0, &result, &m1, &m2, &certain)) {
    set_if(attack1, m1);
    set_if(attack2, m2);
    return result;
  }
  engine_assert(stackp == 0, target);
  const int nodes_before = tactical_node_count();
  const int other = OTHER_COLOR(board[target]);
  owl_data *owl = nullptr;
  owl_setup_goal(&owl, target, NO_MOVE, NO_MOVE, 1, nullptr);
  // One static copy serves all calls, so nothing between the save and the last restore may enter
  // this function again.
  static char saved_boundary[POINT_TABLE_SIZE];
  std::memcpy(saved_boundary, owl->boundary_marks, sizeof saved_boundary);
  owl_compute_domains(owl, nullptr);
  owl_pattern_list list{};
  owl_candidate_move moves[MAX_OWL_MOVES];
  owl_match_patterns(&list, moves, other, owl, &owl_attackpat);
  result = 0;
  for (int k = 0; k < MAX_OWL_MOVES && !result; k++) {
    if (!owl_next_listed_move(&list, other, moves, 1))
      break;
    const int m = moves[k].move;
    if (!m || moves[k].value <= 0 || !trymove(m, other, moves[k].reason_text, target))
      continue;
    owl->lunches_are_current = 0;
    owl_update_boundary_marks(m, owl);
    int second = 0;
    if (!IS_STONE(board[target])) {
      result = 1;
    } else if (owl_attack_search(target, &second, nullptr, owl, 0) == WIN) {
      result = 1;
    }
    if (result) {
      m1 = m;
      m2 = second;
    }
    pop_move();
    // pop_move takes back the stone but not the marks written for it; without this, the next
    // candidate would start from a boundary that includes a stone no longer there.
    std::memcpy(owl->boundary_marks, saved_boundary, sizeof saved_boundary);
  }
  owl_close_pattern_list(other, &list);
  store_owl(OWL_THREATEN_ATTACK, target, 0, 0, result, m1, m2, 0, nodes_before, owl);
  if (result) {
    set_if(attack1, m1);
    set_if(attack2, m2);
  }
  return result;
}

// The defender's version of the two-move test, using defence patterns. A candidate counts if the
// defence search after it returns WIN; weaker results are passed over. Here the goal changes with
// each try, so the goal is what gets saved and restored.
int owl_threaten_defense(int target, int *defend1, int *defend2) {
  if (verbose)
    engine_printf("owl_threaten_defense %1m\n", target);
  owl_result_certain = 1;
  if (worm[target].unconditional_status == DEAD)
    return 0;
  int result = 0, m1 = 0, m2 = 0, certain = 0;
  if (pcache_search_owl(OWL_THREATEN_DEFENSE, target, 0, 0, &result, &m1, &m2, &certain)) {
    set_if(defend1, m1);
    set_if(defend2, m2);
    return result;
  }
  const int nodes_before = tactical_node_count();
  const int color = board[target];
  owl_data *owl = nullptr;
  owl_setup_goal(&owl, target, NO_MOVE, NO_MOVE, 1, nullptr);
  static char saved_goal[POINT_TABLE_SIZE];
  std::memcpy(saved_goal, owl->goal_marks, sizeof saved_goal);
  owl_compute_domains(owl, nullptr);
  owl_pattern_list list{};
  owl_candidate_move moves[MAX_OWL_MOVES];
  owl_match_patterns(&list, moves, color, owl, &owl_defendpat);
  result = 0;
  for (int k = 0; k < MAX_OWL_MOVES && !result; k++) {
    if (!owl_next_listed_move(&list, color, moves, 1))
      break;
    const int m = moves[k].move;
    if (!m || moves[k].value <= 0 || !trymove(m, color, moves[k].reason_text, target))
      continue;
    owl->lunches_are_current = 0;
    // The candidate's same_dragon value is used as the mode, so 2 adds the stone even when it does
    // not touch the goal. Its lunch brings in the strings around that lunch.
    owl_extend_goal_after_move(m, moves[k].same_dragon, moves[k].lunch, owl->goal_marks, 0);
    int second = 0;
    if (owl_defend_search(target, &second, nullptr, owl, 0) == WIN) {
      result = WIN;
      m1 = m;
      m2 = second;
    }
    pop_move();
    // Otherwise the stones added for this candidate would still count as goal for the next one.
    std::memcpy(owl->goal_marks, saved_goal, sizeof saved_goal);
  }
  owl_close_pattern_list(color, &list);
  store_owl(OWL_THREATEN_DEFENSE, target, 0, 0, result, m1, m2, 0, nodes_before, owl);
  if (result) {
    set_if(defend1, m1);
    set_if(defend2, m2);
  }
  return result;
}

int owl_node_counter_value() {
  return owl_node_counter;
}

void zero_owl_node_counter() {
  owl_node_counter = 0;
}

// The old limit is read before it is overwritten, so a caller can keep it and later restore it by
// passing it back with a null old.
void swap_owl_node_limit(int limit, int *old) {
  if (old)
    *old = owl_node_limit;
  owl_node_limit = limit;
}
