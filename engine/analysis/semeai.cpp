// Capturing-race reading: both dragons' owl records pushed together, a few
// candidate moves per node from tactics, life estimates, patterns and
// liberties, and a pass or an eye count when no side finds a move.
#define ENGINE_MODULE_PATH "engine/owl"

#include "engine/analysis/semeai.h"

#include <cstdio>
#include <cstring>

#include "engine/analysis/dragon.h"
#include "engine/analysis/worm.h"
#include "engine/board/assertion.h"
#include "engine/board/options.h"
#include "engine/board/printutils.h"
#include "engine/board/showbord.h"
#include "engine/board/strings.h"
#include "engine/board/trymove.h"
#include "engine/reading/depth_settings.h"
#include "engine/reading/reading.h"
#include "engine/reading/reading_trace.h"
#include "engine/reading/transposition.h"
#include "patterns/owl_attackpat.h"
#include "patterns/owl_defendpat.h"
#include "sgf/sgftree.h"
#include "utils/timer.h"

// Runs parallel to semeai_worms: entry k says whether the loss of worm k decides the race.
// collect_semeai_worms fills both and semeai_worm_count bounds them.
int semeai_worm_important[MAX_SEMEAI_WORMS];
// Colour of the dragon that is much smaller than its rival, or 0. It changes the order in which
// better_race_result ranks the two results.
int semeai_small_dragon_color = 0;
// Grows by one per race node that the cache does not answer; nothing in this code sets it back.
int semeai_node_counter = 0;

int semeai_node_counter_value() {
  return semeai_node_counter;
}

namespace {

// The result belongs to this order of the pair, with the side of a to move. The lookup must pass
// the same order and the same remaining depth.
void store_race(int a, int b, int ra, int rb, int move) {
  tt_store(&reading_tt, SEMEAI, a, b, depth - stackp, nullptr, ra, rb, move);
}

void trace_race(int apos, int bpos, int move, int ra, int rb, const char *text) {
  sgf_trace_pair("do_owl_analyze_semeai", apos, bpos, move, ra, rb, text);
}

// Clears the six slots of a race's move list.
void clear_race_moves(owl_candidate_move *moves) {
  // A move of 0 marks an empty slot, and the loops over the list stop at the first one.
  for (int k = 0; k < MAX_SEMEAI_MOVES; k++)
    moves[k] = owl_candidate_move{0, -1, nullptr, 2, 0, 0, 0};
}

void add_race_move(owl_candidate_move *moves, int move, int value, const char *reason, int same_dragon,
                   int tag) {
  add_owl_candidate_move(moves, move, value, reason, same_dragon, 0, 0, 0, MAX_SEMEAI_MOVES);
  if (verbose)
    engine_printf("Added %1m %d (%d)\n", move, value, tag);
}

// Whether (ra, rb) improves on the best so far for the side c.
bool better_race_result(int ra, int rb, int best_a, int best_b, int c) {
  // ra is about the mover's own survival and rb about the capture of the rival. Survival normally
  // ranks first; for the much smaller dragon the capture does. With (WIN, 0) as the best so far,
  // (KO_B, KO_B) is an improvement only for that smaller side.
  if (semeai_small_dragon_color == c)
    return rb > best_b || (rb == best_b && ra > best_a);
  return ra > best_a || (ra == best_a && rb > best_b);
}

// Lists the strings of the two dragons that touch or share a liberty.
void collect_semeai_worms(int apos, int bpos) {
  // First marks the strings of both dragons that meet a string of the other, then goes through the
  // marked worms by origin. The list is capped at MAX_RACE_WORMS, so worms late in board order can
  // be left out.
  semeai_worm_count = 0;
  char marks[POINT_TABLE_SIZE] = {};
  for (int w1 = dragon_first_worm(apos); w1; w1 = dragon_next_worm(w1))
    for (int w2 = dragon_first_worm(bpos); w2; w2 = dragon_next_worm(w2)) {
      if (!are_neighbor_strings(w1, w2) && !common_liberty(w1, w2, nullptr))
        continue;
      for (int p = BOARD_FIRST_POINT; p <= BOARD_LAST_POINT; p++)
        if (ON_BOARD1(p) && IS_STONE(board[p]) && (in_same_string(p, w1) || in_same_string(p, w2)))
          marks[p] = 1;
    }
  owl_trace_off quiet;
  // The helper readings run with less output; the level is put back at the end.
  const int saved_verbose = verbose;
  if (verbose > 0)
    verbose--;
  for (int p = BOARD_FIRST_POINT; p <= BOARD_LAST_POINT; p++) {
    if (!ON_BOARD1(p) || !marks[p] || worm[p].origin != p)
      continue;
    bool important = false;
    int adj[POINT_TABLE_SIZE];
    const int n = neighbor_strings(p, adj);
    // A worm matters to the race if it touches a living string of some third dragon, because its
    // capture would connect to something outside the race.
    for (int k = 0; k < n && !important; k++)
      if (!in_same_dragon(adj[k], apos) && !in_same_dragon(adj[k], bpos) &&
          dragon[adj[k]].crude_status == ALIVE)
        important = true;
    // Size alone also makes a worm important, from seven stones on.
    if (!important && countstones(p) > 6)
      important = true;
    if (important && semeai_worm_count < MAX_RACE_WORMS) {
      semeai_worm_important[semeai_worm_count] = 1;
      semeai_worms[semeai_worm_count++] = p;
      if (debug_flags & 0x40)
        engine_printf("important semeai worm: %1m\n", p);
    } else if (semeai_worm_count < MAX_RACE_WORMS && owl_substantial(p)) {
      semeai_worm_important[semeai_worm_count] = 0;
      semeai_worms[semeai_worm_count++] = p;
      if (debug_flags & 0x40)
        engine_printf("semeai worm: %1m\n", p);
    }
  }
  verbose = saved_verbose;
}

// Restores sgf_dumptree, variation_counter and semeai_eye_mode on every exit.
struct race_state_guard {
  sgf_tree *tree = sgf_dumptree;
  int count = variation_counter;
  int eye_mode = semeai_eye_mode;
  ~race_state_guard() {
    sgf_dumptree = tree;
    variation_counter = count;
    semeai_eye_mode = eye_mode;
  }
};

void set_out(int *out, int value) {
  if (out)
    *out = value;
}

}  // namespace

// The goal is one worm, or two of the same colour, and not the whole dragon. Each table entry is
// written, so marks left from earlier use disappear.
void semeai_setup_goal(int apos, int bpos, owl_data *owl) {
  const int color = board[apos];
  engine_assert(bpos == NO_MOVE || board[bpos] == color, bpos);
  for (int p = 0; p < POINT_TABLE_SIZE; p++)
    owl->goal_marks[p] =
        ON_BOARD1(p) && (in_same_worm(p, apos) || (bpos != NO_MOVE && in_same_worm(p, bpos))) ? 1 : 0;
  owl->color = color;
}

void semeai_sgf_value_comment(int value, int owl_phase) {
  if (!sgf_dumptree)
    return;
  char buffer[100];
  if (owl_phase)
    std::snprintf(buffer, sizeof buffer, "value %d, owl_phase", value);
  else
    std::snprintf(buffer, sizeof buffer, "value %d", value);
  sgftreeAddComment(sgf_dumptree, buffer);
}

// Passing 0 as the move makes apos the side to play, with no stone put on the board first.
void owl_analyze_semeai(int apos, int bpos, int *resulta, int *resultb, int *move, int owl_phase,
                        int *result_certain) {
  owl_analyze_semeai_after_move(0, EMPTY, apos, bpos, resulta, resultb, move, owl_phase, result_certain, 0);
}

// Sets up both owl records and reads the race, optionally after a forced first move. The results
// have the same meaning either way: resulta tells whether apos survives and resultb whether bpos
// is captured, with apos to play after the forced move.
void owl_analyze_semeai_after_move(int move, int color, int apos, int bpos, int *resulta, int *resultb,
                                   int *semeai_move, int owl_phase, int *result_certain,
                                   int recompute_dragons) {
  int local_a = 0, local_b = 0, local_move = 0;
  // Null outputs are pointed at locals, so the reading below can write its results without further
  // tests.
  if (!resulta)
    resulta = &local_a;
  if (!resultb)
    resultb = &local_b;
  if (!semeai_move)
    semeai_move = &local_move;
  // The setup takes owl levels from a shared stack; putting this value back at the end releases
  // them.
  const int saved_owl_level = owl_stack_level;
  const int nodes_before = tactical_node_count();
  const double start = (debug_flags & 0x1000) ? timer_seconds() : 0.0;

  // With recompute_dragons set, the move is played just long enough to record which stones then
  // belong together. If it cannot be played, dragon_ids stays null and the goals are set up
  // without the new grouping.
  const int *dragon_ids = nullptr;
  if (recompute_dragons && move) {
    if (tryko(move, color, "Recompute dragons for semeai.")) {
      recompute_dragon_origins(new_dragon_origins);
      pop_move();
      dragon_ids = new_dragon_origins;
    }
  }

  // Runs after the trial move was taken back, so the strings listed are those of the position
  // before the forced move.
  collect_semeai_worms(apos, bpos);

  engine_assert(board[apos] == OTHER_COLOR(board[bpos]), apos);
  variation_counter = 1;
  if (verbose) {
    if (move)
      engine_printf("owl_analyze_semeai_after_move %C %1m: %1m vs. %1m\n", color, move, apos, bpos);
    else
      engine_printf("owl_analyze_semeai: %1m vs. %1m\n", apos, bpos);
  }

  owl_data *owla = nullptr;
  owl_data *owlb = nullptr;
  if (owl_phase) {
    owl_setup_goal(&owla, apos, 0, 0, 1, dragon_ids);
    owl_setup_goal(&owlb, bpos, 0, 0, 0, dragon_ids);
    owl_compute_domains(owla, owlb);
  } else {
    // Without the owl phase the goals are the two single worms, with no domains computed, and the
    // node count is reset here by hand.
    owl_set_level(&owla, 1);
    owl_set_level(&owlb, 0);
    local_owl_node_counter = 0;
    semeai_setup_goal(apos, 0, owla);
    semeai_setup_goal(bpos, 0, owlb);
  }

  // Starts as certain; the reading clears it when a node limit forces a guess.
  owl_result_certain = 1;
  const int size_a = dragon[apos].size;
  const int size_b = dragon[bpos].size;
  // Small means at most five stones and less than a third of the rival: 4 against 13 qualifies, 4
  // against 12 does not.
  if (size_a <= 5 && size_b > 3 * size_a)
    semeai_small_dragon_color = board[apos];
  else if (size_b <= 5 && size_a > 3 * size_b)
    semeai_small_dragon_color = board[bpos];
  else
    semeai_small_dragon_color = 0;

  if (!move) {
    do_owl_analyze_semeai(apos, bpos, owla, owlb, resulta, resultb, semeai_move, 0, owl_phase);
    if (debug_flags & 0x1000)
      engine_printf("analyze_semeai %1m vs. %1m, result %d %d %1m (%d, %d nodes, %f seconds)\n", apos, bpos,
                    *resulta, *resultb, *semeai_move, local_owl_node_counter,
                    tactical_node_count() - nodes_before, timer_seconds() - start);
  } else {
    // The roles are swapped because semeai_try_move reports for the side that moves, here that of
    // bpos. The subtraction turns the results back: if apos lives and captures, the node below
    // gives WIN and WIN, the try turns both into 0, and these lines restore WIN.
    semeai_try_move(bpos, apos, owlb, owla, owl_phase, move, color, 1, 0, "mandatory move", 1, 0, semeai_move,
                    resultb, resulta);
    *resulta = WIN - *resulta;
    *resultb = WIN - *resultb;
    if (debug_flags & 0x1000)
      engine_printf("analyze_semeai_after_move %C %1m: %1m vs. %1m, result %d %d %1m (%d, %d nodes, %f seconds)\n",
                    color, move, apos, bpos, *resulta, *resultb, *semeai_move, local_owl_node_counter,
                    tactical_node_count() - nodes_before, timer_seconds() - start);
  }
  set_out(result_certain, owl_result_certain);
  owl_stack_level = saved_owl_level;
}

// One node of the race, with the side of apos to move. (WIN, WIN) means it lives and the rival
// dies, (WIN, 0) that both live, (0, 0) that it dies. Candidates are collected in silence, up to
// three are read through semeai_try_move, and if none can be played the node is settled by life, a
// pass or an eye count. pass is 1 when the rival has just passed.
void do_owl_analyze_semeai(int apos, int bpos, owl_data *owla, owl_data *owlb, int *resulta, int *resultb,
                           int *move, int pass, int owl_phase) {
  const int c = board[apos];
  const int o = OTHER_COLOR(c);
  const int a = string_origin(apos);
  const int b = string_origin(bpos);
  engine_assert(board[apos] == owla->color, apos);
  engine_assert(board[bpos] == owlb->color, bpos);
  int scratch_move = 0;
  if (!move)
    move = &scratch_move;

  // Cached races are used near the root only, and neither after a pass nor without the owl phase.
  if (stackp <= semeai_branch_depth && !pass && (tt_use_mask & TT_USE_SEMEAI) && owl_phase) {
    int ra = 0, rb = 0, m = 0;
    if (tt_lookup(&reading_tt, SEMEAI, a, b, depth - stackp, nullptr, &ra, &rb, &m) == 2) {
      *resulta = ra;
      *resultb = rb;
      if (ra)
        *move = m;
      if (verbose)
        engine_printf("%oVariation %d: %1m %1m %s %s %1m (cached) ", variation_counter - 1, a, b,
                      result_name(ra), result_name(rb), m);
      trace_race(apos, bpos, m, ra, rb, "cached");
      return;
    }
  }

  owl_node_counter++;
  local_owl_node_counter++;
  semeai_node_counter++;
  owl_candidate_move moves[MAX_SEMEAI_MOVES];
  clear_race_moves(moves);
  // Points already offered by the life and pattern lists; the search for liberties below leaves
  // them out.
  char proposed[POINT_TABLE_SIZE] = {};
  engine_assert(o == board[bpos], bpos);

  // Marks listed worms that are in tactical danger, by the same index as semeai_worms. The scoring
  // of later moves takes it into account.
  int worm_flags[MAX_SEMEAI_WORMS] = {};
  eye_value probable_a{}, probable_b{};
  owl_candidate_move vital_a[MAX_OWL_MOVES], vital_b[MAX_OWL_MOVES];
  clear_owl_move_list(vital_a);
  clear_owl_move_list(vital_b);
  owl_candidate_move defense_moves[MAX_OWL_MOVES], attack_moves[MAX_OWL_MOVES];
  clear_owl_move_list(defense_moves);
  clear_owl_move_list(attack_moves);
  owl_pattern_list defense_list{}, attack_list{};
  // -1 means the list was never matched, so close_lists knows which ones need closing. Every exit
  // after the matching has to go through it.
  defense_list.match_count = -1;
  attack_list.match_count = -1;
  const auto close_lists = [&]() {
    if (defense_list.match_count >= 0)
      owl_close_pattern_list(c, &defense_list);
    if (attack_list.match_count >= 0)
      owl_close_pattern_list(c, &attack_list);
  };
  int I_live = 0, you_live = 0;
  int near_other = 0, near_both = 0;
  int no_important_own = 1;
  const char *reason_a = nullptr;
  const char *reason_b = nullptr;

  {
    // While candidates are collected, helper readings neither write to the game tree nor use up
    // the variation count. The guard puts both back when the block ends, also on the early returns
    // inside it.
    race_state_guard trace_guard;
    sgf_dumptree = nullptr;
    variation_counter = 0;

    for (int k = 0; k < semeai_worm_count; k++) {
      const int w = semeai_worms[k];
      if (board[w] != o)
        continue;
      int m = 0;
      const int r = attack(w, &m);
      // Capturing a vulnerable important worm decides the race at once, so no other move is read.
      if (r == WIN && semeai_worm_important[k] && semeai_string_vulnerable(w)) {
        // The guard acts only on leaving the block, after the trace call below, so the tree must
        // be put back by hand for the result to be written.
        sgf_dumptree = trace_guard.tree;
        variation_counter = trace_guard.count;
        *resulta = WIN;
        *resultb = WIN;
        *move = m;
        trace_race(apos, bpos, m, WIN, WIN, "tactical win found");
        store_race(a, b, WIN, WIN, m);
        return;
      }
      if (r == 0)
        continue;
      // A worm that cannot be saved needs no move yet. The attack is urgent only while the rival
      // still has a defence.
      if (find_defense(w, nullptr)) {
        worm_flags[k] = 1;
        add_race_move(moves, m, 95, "attack semeai worm", 1, -1);
      }
    }
    for (int k = 0; k < semeai_worm_count; k++) {
      const int w = semeai_worms[k];
      if (board[w] != c)
        continue;
      if (semeai_worm_important[k])
        no_important_own = 0;
      int m = 0;
      // The same reasoning for our own worms: a move is needed when the worm can be both captured
      // and saved.
      if (attack(w, nullptr) && find_defense(w, &m)) {
        worm_flags[k] = 1;
        add_race_move(moves, m, 85, "defend semeai worm", 1, 0);
      }
    }

    if (owl_phase) {
      owl_collect_lunches(owla);
      owl_collect_lunches(owlb);
      // The rival dragon's stones are not food for eyes here, since whether they can be captured
      // is the very question being read.
      for (int k = 0; k < 10; k++) {
        if (owla->lunches[k] && owlb->goal_marks[owla->lunches[k]])
          owla->lunches[k] = 0;
        if (owlb->lunches[k] && owla->goal_marks[owlb->lunches[k]])
          owlb->lunches[k] = 0;
      }
      int min_a = 0, max_a = 0, min_b = 0, max_b = 0;
      I_live = owl_evaluate_life(owla, owlb, vital_a, &reason_a, 0, &probable_a, &min_a, &max_a);
      // An open route out counts as life, but only from the third stone on; before that the moves
      // themselves are examined.
      if (!I_live && stackp >= 3 && owl_escape_route(owla) >= 5) {
        I_live = 1;
        reason_a = "escaped";
      }
      you_live = owl_evaluate_life(owlb, owla, vital_b, &reason_b, 1, &probable_b, &min_b, &max_b);
      if (!you_live && stackp >= 3 && owl_escape_route(owlb) >= 5) {
        you_live = 1;
        reason_b = "escaped";
      }
      if (verbose) {
        engine_printf("probable_eyes_a: %s eyemin: %d eyemax: %d", eye_value_text(&probable_a), min_a, max_a);
        if (I_live)
          engine_printf("%o I look alive (%s)", reason_a);
        engine_printf("\n");
        engine_printf("probable_eyes_b: %s eyemin: %d eyemax: %d", eye_value_text(&probable_b), min_b, max_b);
        if (you_live)
          engine_printf("%o you look alive(%s)", reason_b);
        engine_printf("\n");
      }
      // Neither side can be captured, so the mover lives and the rival is not taken.
      if (I_live && you_live) {
        sgf_dumptree = trace_guard.tree;
        variation_counter = trace_guard.count;
        *resulta = WIN;
        *resultb = 0;
        *move = 0;
        if (verbose)
          engine_printf("Both live\n");
        trace_race(apos, bpos, 0, WIN, 0, "Both live");
        store_race(a, b, WIN, 0, 0);
        return;
      }
      if (!I_live) {
        owl_match_patterns(&defense_list, defense_moves, c, owla, &owl_defendpat);
        // The body is empty because the call itself puts the next move into defense_moves; at most
        // two are fetched. The attack list below is read in the same way.
        for (int k = 0; k < 2 && owl_next_listed_move(&defense_list, c, defense_moves, 1) == 1; k++) {
        }
      }
      owl_match_patterns(&attack_list, attack_moves, c, owlb, &owl_attackpat);
      for (int k = 0; k < 2 && owl_next_listed_move(&attack_list, c, attack_moves, 1) == 1; k++) {
      }
      if (!I_live) {
        owl_add_scored_moves(vital_a, owla, owlb->goal_marks, c, &near_other, &near_both, proposed, moves, 0, 30,
                             worm_flags);
        owl_add_scored_moves(defense_moves, owla, owlb->goal_marks, c, &near_other, &near_both, proposed, moves,
                             0, 0, worm_flags);
      }
      if (!you_live) {
        owl_add_scored_moves(vital_b, owla, owlb->goal_marks, c, &near_other, &near_both, proposed, moves, 1, 30,
                             worm_flags);
        owl_add_scored_moves(attack_moves, owla, owlb->goal_marks, c, &near_other, &near_both, proposed, moves,
                             1, 0, worm_flags);
      }
      // When we have no important worm at stake, or nothing was found so far, the rival's eyes are
      // judged once more in the special eye mode. The scratch value keeps probable_b as it was for
      // the eye counts further down.
      if (no_important_own || moves[0].move == 0) {
        semeai_eye_mode = 1;
        eye_value scratch{};
        int min_s = 0, max_s = 0;
        if (!owl_evaluate_life(owlb, owla, vital_b, &reason_b, 1, &scratch, &min_s, &max_s))
          owl_add_scored_moves(vital_b, owla, owlb->goal_marks, c, &near_other, &near_both, proposed, moves, 1,
                               30, worm_flags);
        semeai_eye_mode = 0;
      }
      // A node without owl moves moves the phase on from 1 to 2 and then to 0, while a found move
      // sets it back to 1. The changed value goes to the children, so after two empty nodes in a
      // row they skip the owl part above.
      if (level < 8) {
        if (moves[0].move == 0)
          owl_phase = owl_phase == 1 ? 2 : 0;
        else
          owl_phase = 1;
      }
    }

    if (verbose) {
      display_board(0);
      print_point_marks(owla->goal_marks);
      print_point_marks(owlb->goal_marks);
    }

    if (!you_live) {
      int first_backfill = 0, second_backfill = 0, common = 0;
      bool done = false;
      // Filling liberties is considered when no collected move is already near the rival and none
      // is worth 100 or more.
      if (!near_other && moves[0].value < 100) {
        for (int p = BOARD_FIRST_POINT; p <= BOARD_LAST_POINT && !done; p++) {
          if (!ON_BOARD1(p) || board[p] != EMPTY || proposed[p] || !stone_neighbor_marked(p, owlb->goal_marks))
            continue;
          // Outside liberties cost us nothing, so the first safe one ends the scan. If a liberty
          // is not safe to fill, the move that prepares it is remembered instead.
          if (!stone_neighbor_marked(p, owla->goal_marks)) {
            if (safe_move(p, c) == WIN) {
              near_other = 1;
              add_race_move(moves, p, semeai_candidate_value(p, owla, owlb->goal_marks, 50, worm_flags),
                            "safe outside liberty", 0, 5);
              done = true;
            } else if (!first_backfill) {
              first_backfill = find_semeai_backfilling_move(b, p);
            }
          } else if (safe_move(p, c) == WIN) {
            near_both = 1;
            // Later safe common liberties replace earlier ones, so the last in board order is
            // used.
            common = p;
          } else if (!second_backfill) {
            second_backfill = find_semeai_backfilling_move(b, p);
          }
        }
        if (!done && first_backfill) {
          add_race_move(moves, first_backfill,
                        semeai_candidate_value(first_backfill, owla, owlb->goal_marks, 50, worm_flags),
                        "backfilling move", 0, 6);
          done = true;
        }
      }
      // Filling a common liberty also takes one of our own, hence the low base value of 10 against
      // 50 outside and its place after the outside moves. If none was safe, the move that prepares
      // one is offered.
      if (!done) {
        if (!near_both || !common) {
          if (second_backfill)
            add_race_move(moves, second_backfill,
                          semeai_candidate_value(second_backfill, owla, owlb->goal_marks, 10, worm_flags),
                          "backfilling move", 0, 6);
        } else {
          add_race_move(moves, common, semeai_candidate_value(common, owla, owlb->goal_marks, 10, worm_flags),
                        "safe common liberty", 1, 7);
        }
      }
    }

    // Last resort: the rival has exactly one eye and its space may have to be filled from inside
    // to take away liberties.
    if (moves[0].move == 0 && eyes_attacker_first(&probable_b) == 1) {
      int goal_counts[POINT_TABLE_SIZE];
      int other_counts[POINT_TABLE_SIZE];
      owl_count_eye_neighbors(owlb, goal_counts, other_counts);
      // Spaces that contain stones of our own goal are ruled out by setting their count to 0.
      for (int p = BOARD_FIRST_POINT; p <= BOARD_LAST_POINT; p++)
        if (ON_BOARD1(p) && owla->goal_marks[p] && owlb->eye_records[p].origin)
          goal_counts[owlb->eye_records[p].origin] = 0;
      for (int p = BOARD_FIRST_POINT; p <= BOARD_LAST_POINT && moves[0].move == 0; p++) {
        if (!ON_BOARD1(p) || board[p] != EMPTY)
          continue;
        const int e = owlb->eye_records[p].origin;
        if (!e || goal_counts[e] <= 1 || eyes_attacker_first(&owlb->eye_records[e].space_value) != 1)
          continue;
        if (!trymove(p, c, "eyespace_filling", 0))
          continue;
        eye_value after{};
        int attack_point = 0, defense_point = 0;
        eye_space_value(e, &after, &attack_point, &defense_point, owlb->eye_records, owlb->half_eye_records, 0);
        pop_move();
        // The filling stone is kept only if the rival, moving next, still cannot make two eyes in
        // that space.
        if (eyes_defender_first(&after) < 2)
          add_race_move(moves, p, 70, "eyespace filling", 0, 8);
      }
      if (moves[0].move == 0 && verbose)
        engine_printf("No move found\n");
    }
  }

  int best_a = 0, best_b = 0, best_move = 0, tried = 0;
  const char *best_reason = nullptr;
  // The list ends at its first empty slot.
  for (int k = 0; k < MAX_SEMEAI_MOVES && moves[k].move != 0; k++) {
    // Up to three moves are read near the root, two beyond semeai_branch_depth2 and one beyond
    // semeai_branch_depth. Refused moves do not count.
    if (tried >= 3 || (stackp > semeai_branch_depth2 && tried >= 2) || (stackp > semeai_branch_depth && tried >= 1))
      break;
    // With the nodes or the stack used up, the remaining moves are skipped one by one. If that
    // leaves tried at 0, the node falls through to the cases below.
    if (variation_counter >= semeai_node_limit || stackp >= 100)
      continue;
    int ra = 0, rb = 0;
    // Ko moves are allowed only while one of the two best results is still 0, so they are not read
    // once both goals are at least partly reached.
    if (!semeai_try_move(a, b, owla, owlb, owl_phase, moves[k].move, c, best_a == 0 || best_b == 0,
                         moves[k].value, moves[k].reason_text, moves[k].same_dragon, moves[k].lunch, nullptr, &ra,
                         &rb))
      continue;
    tried++;
    if (ra == WIN && rb == WIN) {
      if (verbose)
        engine_printf("After %1m I (%C) am alive, you are dead\n", moves[k].move, c);
      trace_race(apos, bpos, moves[k].move, WIN, WIN, moves[k].reason_text);
      close_lists();
      store_race(a, b, WIN, WIN, moves[k].move);
      *resulta = WIN;
      *resultb = WIN;
      *move = moves[k].move;
      return;
    }
    if (better_race_result(ra, rb, best_a, best_b, c)) {
      best_a = ra;
      best_b = rb;
      best_move = moves[k].move;
      best_reason = moves[k].reason_text;
    }
  }
  close_lists();

  // There is nothing to play and the rival is already alive, so our dragon counts as dead.
  if (tried == 0 && you_live) {
    *resulta = 0;
    *resultb = 0;
    *move = 0;
    trace_race(apos, bpos, 0, 0, 0, "You live, I die");
    store_race(a, b, 0, 0, 0);
    return;
  }
  if (tried > 0) {
    *resulta = best_a;
    *resultb = best_b;
    *move = best_a ? best_move : 0;
    trace_race(apos, bpos, *move, best_a, best_b, best_reason);
    store_race(a, b, best_a, best_b, *move);
    return;
  }
  bool important_other = false;
  for (int k = 0; k < semeai_worm_count; k++)
    if (board[semeai_worms[k]] == o && semeai_worm_important[k])
      important_other = true;
  // With no important rival worm that could decide the race, our dragon needs eyes of its own. If
  // the special eye mode finds no life either, it is lost.
  if (!important_other) {
    race_state_guard eye_guard;
    semeai_eye_mode = 1;
    owl_candidate_move scratch_moves[MAX_OWL_MOVES];
    eye_value scratch{};
    int min_s = 0, max_s = 0;
    const char *why = nullptr;
    if (!owl_evaluate_life(owla, owlb, scratch_moves, &why, 0, &scratch, &min_s, &max_s)) {
      semeai_eye_mode = 0;
      *resulta = 0;
      *resultb = 0;
      *move = 0;
      trace_race(apos, bpos, 0, 0, 0, "You live, I die - 2");
      store_race(a, b, 0, 0, 0);
      return;
    }
    semeai_eye_mode = 0;
  }
  // We pass and let the rival move. Its results come back swapped and from its point of view, so
  // both are subtracted from WIN. The pass argument of 1 stops the two sides from passing to each
  // other for ever.
  if (!pass) {
    do_owl_analyze_semeai(b, a, owlb, owla, resultb, resulta, nullptr, 1, owl_phase);
    *resulta = WIN - *resulta;
    *resultb = WIN - *resultb;
    if (verbose)
      engine_printf("No move found\n");
    trace_race(apos, bpos, 0, *resulta, *resultb, "No move found");
    *move = 0;
    store_race(a, b, *resulta, *resultb, 0);
    return;
  }
  int ra = WIN, rb = 0;
  const char *text = "Seki";
  // Both sides have passed, so eyes decide. A side loses if its count when it moves first is below
  // the rival's count when it is attacked first: 0 against 1 loses. If neither falls short, both
  // live in seki, which is (WIN, 0).
  if (eyes_defender_first(&probable_a) < eyes_attacker_first(&probable_b)) {
    ra = 0;
    rb = 0;
    text = "You have more eyes";
    if (verbose)
      engine_printf("You have more eyes.\n");
  } else if (eyes_defender_first(&probable_b) < eyes_attacker_first(&probable_a)) {
    ra = WIN;
    rb = WIN;
    text = "I have more eyes";
    if (verbose)
      engine_printf("I have more eyes\n");
  } else if (verbose) {
    engine_printf("Seki\n");
  }
  *resulta = ra;
  *resultb = rb;
  *move = 0;
  trace_race(apos, bpos, 0, ra, rb, text);
  store_race(a, b, ra, rb, 0);
}

// Plays one move, lets the other side answer and reports the outcome for the side of apos. Returns
// 0, with both results 0, when the move cannot be played. The owl pointers are copies, so pushing
// levels here leaves the caller's pointers as they were.
int semeai_try_move(int apos, int bpos, owl_data *owla, owl_data *owlb, int owl_phase, int move, int color,
                    int ko_allowed, int value, const char *reason, int same_dragon, int lunch, int *move_out,
                    int *this_resulta, int *this_resultb) {
  engine_assert(this_resulta != nullptr && this_resultb != nullptr, move);
  *this_resulta = 0;
  *this_resultb = 0;
  int ko_move = 0;
  if (!try_move_with_komaster(move, color, reason, apos, &ko_move, ko_allowed))
    return 0;
  semeai_sgf_value_comment(value, owl_phase);
  if (verbose) {
    engine_printf("Trying %C %1m. Current stack: ", color, move);
    dump_move_stack();
    print_point_marks(owla->goal_marks);
    engine_printf("\n");
    print_point_marks(owlb->goal_marks);
    engine_printf("\n");
    engine_printf("%s, value %d, same_dragon %d\n", reason, value, same_dragon);
  }
  // Both owls get a new level, since a move can change either side's records. They are popped
  // below in reverse order, before the stone is taken back.
  owl_push_level(&owla);
  owl_push_level(&owlb);
  // The mover's goal grows by the new stone, while the rival's owl has its boundary marks updated
  // around that stone.
  if (owla->color == color) {
    owl_extend_goal_after_move(move, same_dragon, lunch, owla->goal_marks, 1);
    owl_update_boundary_marks(move, owlb);
  } else {
    owl_extend_goal_after_move(move, same_dragon, lunch, owlb->goal_marks, 1);
    owl_update_boundary_marks(move, owla);
  }
  // The rival string is gone from the board, so the race is over. What is left is whether our
  // dragon survives an ordinary owl attack, and both results follow from that one answer.
  if (board[bpos] == EMPTY) {
    const int r = owl_attack_search(apos, nullptr, nullptr, owla, 0);
    *this_resulta = WIN - r;
    *this_resultb = WIN - r;
  } else {
    // The sides change places: the answering node writes to the swapped outputs, and subtracting
    // from WIN turns a rival's success into our failure.
    do_owl_analyze_semeai(bpos, apos, owlb, owla, this_resultb, this_resulta, move_out, 0, owl_phase);
    *this_resulta = WIN - *this_resulta;
    *this_resultb = WIN - *this_resultb;
  }
  owl_pop_level(&owlb);
  owl_pop_level(&owla);
  pop_move();
  // The move works only if a ko is won first, so a success of whatever degree is lowered to KO_B.
  if (ko_move) {
    if (*this_resulta)
      *this_resulta = KO_B;
    if (*this_resultb)
      *this_resultb = KO_B;
  }
  // Comes last and so overrides the ko result too. Out of nodes, the try is reported as a win, and
  // owl_result_certain tells the caller not to rely on it.
  if (variation_counter >= semeai_node_limit) {
    if (verbose)
      engine_printf("Out of nodes, claiming win.\n");
    owl_result_certain = 0;
    *this_resulta = WIN;
    *this_resultb = WIN;
  }
  return 1;
}
