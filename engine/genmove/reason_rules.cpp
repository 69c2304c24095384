// Judges and reports the reasons already recorded at a point and turns them into stone maps. The
// rule table pairs reason types with condition functions; apply_redundancy_rules walks it and only
// sets status bits, so a covered reason stays in its list. The report and the map builders read
// the same lists through for_each_reason_of. What a reason's target means depends on its type: a
// board point, a size, or an index into one of the pair tables. Worm and dragon data must be up to
// date for the stacked-out game position, and valuation_color must be set before the rules run.
#define ENGINE_MODULE_PATH "engine/move_reasons"
#include "engine/genmove/reason_rules.h"

#include <cstring>

#include "engine/analysis/dragon.h"
#include "engine/analysis/worm.h"
#include "engine/board/assertion.h"
#include "engine/board/options.h"
#include "engine/board/printutils.h"
#include "engine/board/strings.h"
#include "engine/board/trymove.h"
#include "engine/reading/readconnect.h"
#include "engine/reading/reading.h"
#include "engine/reading/reading_results.h"

// Read by rule_move_unsafe and by the uncertain-owl report line. While it is still EMPTY, that
// line calls every target dead, since no stone has the colour EMPTY.
int valuation_color = EMPTY;

namespace {

// Bit of debug_flags that prints a trace line each time a rule matches a reason.
constexpr int DEBUG_MOVE_REASONS = 0x800;

// Goes through the dragon's id, so pos must be a stone that belongs to a dragon.
const dragon2_record &dragon2_of(int pos) { return dragon2[dragon[pos].id]; }

// The target is a worm origin while owl reasons are stored under dragon origins, hence the look-up
// of the origin before the query.
int rule_owl_move_too(int pos, int what) { return has_owl_reason_on(pos, dragon[what].origin); }

// Equal sizes mean the dragon consists of this one worm, so a tactical result at pos settles the
// whole dragon. In a dragon of several worms, saving or taking one of them need not decide the
// semeai.
int rule_tactical_move_too(int pos, int what) {
  return worm[what].size == dragon[what].size &&
         (attack_code_of_move(pos, what) != 0 || defense_code_of_move(pos, what) != 0);
}

// Here what is an index into either_records, not a point. The answer depends on the worm data
// alone: one of the two strings having an attack already is enough.
int rule_either_covered(int pos, int what) {
  (void)pos;
  const either_record &r = either_records[what];
  return r.reason1 == ATTACK_STRING && r.reason2 == ATTACK_STRING &&
         (worm[r.what1].attack_codes[0] != 0 || worm[r.what2].attack_codes[0] != 0);
}

// The same test on the other table: REASON_DEFEND_BOTH stores indices into all_records, so the two
// rules can't be exchanged.
int rule_both_covered(int pos, int what) {
  (void)pos;
  const either_record &r = all_records[what];
  return r.reason1 == DEFEND_STRING && r.reason2 == DEFEND_STRING &&
         (worm[r.what1].attack_codes[0] != 0 || worm[r.what2].attack_codes[0] != 0);
}

// Either level suffices: an inessential dragon, or an inessential worm inside a dragon that
// matters.
int rule_target_inessential(int pos, int what) {
  (void)pos;
  return dragon2_of(what).safety == INESSENTIAL || worm[what].inessential;
}

int rule_owl_target_inessential(int pos, int what) {
  (void)pos;
  return dragon2_of(what).safety == INESSENTIAL;
}

// The stored safety flag is tested first because adjacent_to_nondead plays trial moves and reads
// connections. An unsafe stone is still accepted when it links up with a living neighbour.
int rule_move_unsafe(int pos, int what) {
  (void)what;
  return move_candidates[pos].move_safety == 0 && !adjacent_to_nondead(pos, valuation_color);
}

int rule_dragon_not_critical(int pos, int what) {
  (void)pos;
  return dragon[what].status != CRITICAL;
}

// The point a trace names for a reason.
int trace_target(const move_reason &r) {
  // Pair reasons give the first point of their record. Reasons without a target point give 0; for
  // the combination types the stored number is a size and must not be printed as a point.
  switch (r.type) {
  case REASON_CONNECT:
  case REASON_CUT:
    return connection_pairs[r.what][0];
  case REASON_EXPAND_TERRITORY:
  case REASON_EXPAND_MOYO:
  case REASON_INVASION:
  case REASON_COMBINATION_ATTACK:
  case REASON_COMBINATION_DEFENSE:
  case REASON_ANTISUJI:
    return 0;
  case REASON_OWL_ATTACK_WITH_CAPTURE:
  case REASON_OWL_DEFEND_WITH_LOSS:
  case REASON_ATTACK_EITHER:
    return either_records[r.what].what1;
  case REASON_DEFEND_BOTH:
    return all_records[r.what].what1;
  default:
    break;
  }
  // These types store the point itself. A type in neither the switch nor this list trips the
  // assertion, so a new reason type must be added to one of them.
  static constexpr int plain_targets[] = {2,  3,  4,  6,  8,  9,  10, 12, 18, 19, 26, 27,
                                          28, 30, 32, 33, 34, 36, 38, 40, 42, 44, 46};
  for (int t : plain_targets)
    if (r.type == t)
      return r.what;
  engine_assert(0, 0);
  return 0;
}

// Visits in list order and stops at the first negative index. A full list has no terminator, so
// the bound on k ends it instead.
template <typename Visit>
void for_each_reason_of(int pos, Visit visit) {
  for (int k = 0; k < MAX_REASONS; k++) {
    int r = move_candidates[pos].reasons[k];
    if (r < 0)
      break;
    visit(move_reason_list[r]);
  }
}

const char *defenseless(int worm_pos) {
  return worm[worm_pos].defense_codes[0] == 0 ? " (defenseless)" : "";
}

// Any kind other than ATTACK_STRING reads as a defence.
const char *string_action(int kind) { return kind == ATTACK_STRING ? "attacks" : "defends"; }

// One reason's report line; false when the type is not reported.
bool print_reason(FILE *file, int pos, const move_reason &r) {
  // w is a point only for some types. The connect and cut lines use it as an index into
  // connection_pairs, and the either, capture, loss and both lines as an index into their record
  // tables.
  int w = r.what;
  switch (r.type) {
  case REASON_ATTACK:
    engine_fprintf(file, "Move at %1m attacks %1m%s\n", pos, w, defenseless(w));
    break;
  case REASON_ATTACK_GOOD_KO:
    engine_fprintf(file, "Move at %1m attacks %1m%s with good ko\n", pos, w, defenseless(w));
    break;
  case REASON_ATTACK_BAD_KO:
    engine_fprintf(file, "Move at %1m attacks %1m%s with bad ko\n", pos, w, defenseless(w));
    break;
  case REASON_ATTACK_THREAT:
    engine_fprintf(file, "Move at %1m threatens to attack %1m\n", pos, w);
    break;
  case REASON_DEFEND:
    engine_fprintf(file, "Move at %1m defends %1m\n", pos, w);
    break;
  case REASON_DEFEND_THREAT:
    engine_fprintf(file, "Move at %1m threatens to defend %1m\n", pos, w);
    break;
  case REASON_DEFEND_GOOD_KO:
    engine_fprintf(file, "Move at %1m defends %1m with good ko\n", pos, w);
    break;
  case REASON_DEFEND_BAD_KO:
    engine_fprintf(file, "Move at %1m defends %1m with bad ko\n", pos, w);
    break;
  case REASON_CONNECT:
    engine_fprintf(file, "Move at %1m connects %1m and %1m\n", pos, connection_pairs[w][0],
                   connection_pairs[w][1]);
    break;
  case REASON_CUT:
    engine_fprintf(file, "Move at %1m cuts %1m and %1m\n", pos, connection_pairs[w][0],
                   connection_pairs[w][1]);
    break;
  case REASON_SEMEAI_WIN:
    engine_fprintf(file, "Move at %1m wins semeai for %1m\n", pos, w);
    break;
  case REASON_SEMEAI_THREAT:
    engine_fprintf(file, "Move at %1m threatens to win semeai for %1m\n", pos, w);
    break;
  case REASON_EXPAND_TERRITORY:
    engine_fprintf(file, "Move at %1m expands territory\n", pos);
    break;
  case REASON_EXPAND_MOYO:
    engine_fprintf(file, "Move at %1m expands moyo\n", pos);
    break;
  case REASON_INVASION:
    engine_fprintf(file, "Move at %1m is an invasion\n", pos);
    break;
  case REASON_OWL_ATTACK:
    engine_fprintf(file, "Move at %1m owl-attacks %1m\n", pos, w);
    break;
  case REASON_OWL_ATTACK_THREAT:
    engine_fprintf(file, "Move at %1m owl-threatens to attack %1m\n", pos, w);
    break;
  case REASON_OWL_ATTACK_GOOD_KO:
    engine_fprintf(file, "Move at %1m owl-attacks %1m with good ko\n", pos, w);
    break;
  case REASON_OWL_ATTACK_BAD_KO:
    engine_fprintf(file, "Move at %1m owl-attacks %1m with bad ko\n", pos, w);
    break;
  case REASON_OWL_DEFEND:
    engine_fprintf(file, "Move at %1m owl-defends %1m\n", pos, w);
    break;
  case REASON_OWL_DEFEND_THREAT:
    engine_fprintf(file, "Move at %1m owl-threatens to defend %1m\n", pos, w);
    break;
  case REASON_OWL_DEFEND_GOOD_KO:
    engine_fprintf(file, "Move at %1m owl-defends %1m with good ko\n", pos, w);
    break;
  case REASON_OWL_DEFEND_BAD_KO:
    engine_fprintf(file, "Move at %1m owl-defends %1m with bad ko\n", pos, w);
    break;
  case REASON_OWL_PREVENT_THREAT:
    engine_fprintf(file, "Move at %1m owl-prevents a threat to attack or defend %1m\n", pos, w);
    break;
  case REASON_UNCERTAIN_OWL:
    // The target's colour tells the two cases apart: an own stone is being defended, any other is
    // being attacked. Both lines name the target first and the move second, unlike the rest of the
    // report.
    if (board[w] == valuation_color)
      engine_fprintf(file, "%1m found alive but not certainly, %1m defends it again\n", w, pos);
    else
      engine_fprintf(file, "%1m found dead but not certainly, %1m attacks it again\n", w, pos);
    break;
  case REASON_STRATEGIC_ATTACK:
    engine_fprintf(file, "Move at %1m strategically attacks %1m\n", pos, w);
    break;
  case REASON_STRATEGIC_DEFEND:
    engine_fprintf(file, "Move at %1m strategically defends %1m\n", pos, w);
    break;
  case REASON_COMBINATION_ATTACK:
    engine_fprintf(file, "Move at %1m captures something\n", pos);
    break;
  case REASON_COMBINATION_DEFENSE:
    engine_fprintf(file, "Move at %1m defends against combination attack\n", pos);
    break;
  case REASON_OWL_ATTACK_WITH_CAPTURE:
    engine_fprintf(file, "Move at %1m owl-attacks %1m (captures %1m)\n", pos,
                   either_records[w].what1, either_records[w].what2);
    break;
  case REASON_OWL_DEFEND_WITH_LOSS:
    engine_fprintf(file, "Move at %1m owl-defends %1m (loses %1m)\n", pos,
                   either_records[w].what1, either_records[w].what2);
    break;
  case REASON_ANTISUJI:
    engine_fprintf(file, "Move at %1m is an antisuji\n", pos);
    break;
  case REASON_ATTACK_EITHER: {
    const either_record &e = either_records[w];
    engine_fprintf(file, "Move at %1m either %s %1m or %s %1m\n", pos, string_action(e.reason1),
                   e.what1, string_action(e.reason2), e.what2);
    break;
  }
  case REASON_DEFEND_BOTH: {
    const either_record &e = all_records[w];
    engine_fprintf(file, "Move at %1m both %s %1m and %s %1m\n", pos, string_action(e.reason1),
                   e.what1, string_action(e.reason2), e.what2);
    break;
  }
  // REASON_OWL_TYPE_40 ends up here, so it is neither listed nor counted.
  default:
    return false;
  }
  return true;
}

}  // namespace

// Each type list needs its own -1, because the unused tail of the array is filled with zeros. A
// condition must suit the types of its row, since it receives their raw target: the rows for 100
// and 102 get table indices, the others points. Semeai reasons already hold a dragon origin, so
// has_owl_reason_on serves directly. The first row removes only the territorial value, so the
// strategic value of a tactical move survives a parallel owl move.
const redundancy_rule redundancy_rules[] = {
    {{2, 4, 6, 3, 8, 10, 12, 9, -1}, rule_owl_move_too, REASON_NO_TERRITORIAL,
     "  %1m: 0.0 - (threat of) attack/defense of %1m (owl attack/defense as well)\n"},
    {{18, 19, -1}, has_owl_reason_on, REASON_NO_TERRITORIAL | REASON_NO_STRATEGIC,
     "  %1m: 0.0 - (threat to) win semeai involving %1m (owl move as well)\n"},
    {{18, 19, -1}, rule_tactical_move_too, REASON_NO_TERRITORIAL | REASON_NO_STRATEGIC,
     "  %1m: 0.0 - (threat to) win semeai involving %1m (tactical move as well)\n"},
    {{100, -1}, rule_either_covered, REASON_NO_TERRITORIAL | REASON_NO_STRATEGIC,
     "  %1m: 0.0 - 'attack either' is redundant at %1m (direct att./def. as well)\n"},
    {{102, -1}, rule_both_covered, REASON_NO_TERRITORIAL | REASON_NO_STRATEGIC,
     "  %1m: 0.0 - 'defend both' is redundant at %1m (direct att./def. as well)\n"},
    {{3, 9, -1}, rule_target_inessential, REASON_NO_TERRITORIAL,
     "  %1m: 0.0 - attack/defense threat of %1m (inessential)\n"},
    {{27, 42, -1}, rule_owl_target_inessential, REASON_NO_TERRITORIAL | REASON_NO_STRATEGIC,
     "  %1m: 0.0 - (uncertain) owl attack/defense of %1m (inessential)\n"},
    {{2, 4, 6, 8, 10, 12, -1}, rule_move_unsafe, REASON_NO_TERRITORIAL | REASON_NO_STRATEGIC,
     "  %1m: 0.0 - tactical move vs %1m (unsafe move)\n"},
    {{26, 28, 30, 32, 34, 36, -1}, rule_dragon_not_critical,
     REASON_NO_TERRITORIAL | REASON_NO_STRATEGIC, "  %1m: 0.0 - owl move vs %1m (non-critical)\n"},
    {{-1}, nullptr, 0, ""},
};

// Goes by rule, then type, then the reasons at pos, so traces come out grouped by rule rather than
// in list order.
void apply_redundancy_rules(int pos) {
  for (const redundancy_rule *rule = redundancy_rules; rule->reason_types[0] != -1; rule++) {
    for (int t = 0; t < MAX_REASONS && rule->reason_types[t] != -1; t++) {
      int type = rule->reason_types[t];
      for (int k = 0; k < MAX_REASONS; k++) {
        int r = move_candidates[pos].reasons[k];
        if (r < 0)
          break;
        move_reason &reason = move_reason_list[r];
        if (reason.type != type || !rule->condition(pos, reason.what))
          continue;
        if (debug_flags & DEBUG_MOVE_REASONS)
          engine_printf(rule->trace, pos, trace_target(reason));
        // Bits accumulate over the rules: an attack covered by an owl move gets 1 from the first
        // row, and if the move is also unsafe a later row ors in 3, leaving 3.
        reason.reason_status_bits |= rule->status_bits;
      }
    }
  }
}

// Keeps the map flat: every entry names a final destination, so readers need a single look-up. 0
// means no replacement.
void redirect_move(int from, int to) {
  engine_assert(ON_BOARD1(from), from);
  engine_assert(ON_BOARD1(to), to);
  if (board[from] != EMPTY)
    return;
  engine_assert(board[to] == EMPTY, to);
  // The first replacement recorded for a point wins; later ones are dropped without a message.
  if (replacement_map[from] != 0)
    return;
  if (verbose)
    engine_printf("Move at %1m is replaced by %1m.\n", from, to);
  // Pattern actions call this, so a cycle is data to survive, not a program fault.
  if (replacement_map[to] == from || to == from) {
    if (verbose)
      engine_printf("Cyclic point redistribution detected.\n");
    return;
  }
  // With 20 already sent to 30, a request from 10 to 20 stores 30 for 10.
  int target = replacement_map[to] != 0 ? replacement_map[to] : to;
  replacement_map[from] = target;
  // The opposite order: with 10 sent to 20, a request from 20 to 30 must also move 10 on to 30, or
  // 10 would point at a replaced move.
  for (int p = BOARD_FIRST_POINT; p <= BOARD_LAST_POINT; p++)
    if (ON_BOARD1(p) && replacement_map[p] == from)
      replacement_map[p] = target;
}

int print_move_reasons(FILE *file, int pos) {
  engine_fprintf(stderr, "\nMove reasons:\n");
  int printed = 0;
  for (int j = 0; j < board_size; j++) {
    for (int i = board_size - 1; i >= 0; i--) {
      int p = pos_of(i, j);
      if (pos != 0 && p != pos)
        continue;
      // Set for unreported types too, so the safety line can appear for a point with no listed
      // reason. That line isn't part of the count.
      bool any = false;
      for_each_reason_of(p, [&](const move_reason &r) {
        any = true;
        if (print_reason(file, p, r))
          printed++;
      });
      if (any && move_candidates[p].move_safety == 0)
        engine_fprintf(file, "Move at %1m strategically or tactically unsafe\n", p);
    }
  }
  return printed;
}

// Only the unconditional owl defence counts; defences by ko, threats and defences with a loss
// leave no mark.
void mark_owl_defended_dragons(int move, char out[POINT_TABLE_SIZE]) {
  std::memset(out, 0, POINT_TABLE_SIZE);
  for_each_reason_of(move, [&](const move_reason &r) {
    if (r.type == REASON_OWL_DEFEND)
      mark_dragon_stones(r.what, out, 1);
  });
}

void mark_defended_strings(int move, char out[POINT_TABLE_SIZE]) {
  // The length is given in full because out is a pointer here and its sizeof would not be the
  // table's size.
  std::memset(out, 0, POINT_TABLE_SIZE);
  for_each_reason_of(move, [&](const move_reason &r) {
    if (r.type == REASON_DEFEND) {
      mark_string_stones(r.what, out, 1);
    } else if (r.type == REASON_OWL_DEFEND_WITH_LOSS) {
      // Every worm of the dragon is marked except the one given up. Marks are only added, so
      // another reason that defends that worm outright still marks it.
      const either_record &e = either_records[r.what];
      for (int w = dragon_first_worm(e.what1); w != 0; w = dragon_next_worm(w))
        if (!in_same_string(w, e.what2))
          mark_string_stones(w, out, 1);
    }
  });
}

void mark_string_status(int str, char safe_stones[POINT_TABLE_SIZE],
                        float strength[POINT_TABLE_SIZE], int new_status) {
  int affected = str;
  engine_assert(IS_STONE(board[affected]), affected);
  if (new_status != 0)
    engine_assert(new_status == 2, affected);
  // Sized for a string that fills the largest board.
  int stones[MAX_BOARD_SIZE * MAX_BOARD_SIZE];
  int n = string_stones(str, MAX_BOARD_SIZE * MAX_BOARD_SIZE, stones);
  for (int k = 0; k < n; k++) {
    safe_stones[stones[k]] = static_cast<char>(new_status);
    strength[stones[k]] = new_status == 2 ? 100.0f : 0.0f;
  }
}

// Works in two ways. When the dragon is lost, all its strings get status 0 and the change is the
// dragon's effective size. When it is saved, each string must first prove that it survives the
// move, and only those that do are marked 2.
void mark_changed_dragon(int move, int color, int affected, int affected2, int reason_type,
                         char safe_stones[POINT_TABLE_SIZE], float strength[POINT_TABLE_SIZE],
                         float *change) {
  int pos = move;
  engine_assert(board[pos] == EMPTY, pos);
  engine_assert(IS_STONE(board[affected]), affected);
  float changed = 0.0f;
  // required is the least result, seen from the defender, that a string must reach to count as
  // saved; it matters only when new_status is 2.
  int new_status = 0;
  int required = 0;
  switch (reason_type) {
  case REASON_SEMEAI_WIN:
    if (board[affected] == color) {
      new_status = 2;
      required = WIN;
    } else {
      changed = dragon[affected].effective_size;
    }
    break;
  case REASON_OWL_ATTACK:
  case REASON_OWL_ATTACK_GOOD_KO:
  case REASON_OWL_ATTACK_BAD_KO:
    engine_assert(board[affected] == OTHER_COLOR(color), affected);
    changed = dragon[affected].effective_size;
    break;
  case REASON_OWL_DEFEND:
  case REASON_OWL_DEFEND_GOOD_KO:
  case REASON_OWL_DEFEND_BAD_KO:
    engine_assert(board[affected] == color, affected);
    new_status = 2;
    required = reason_type == REASON_OWL_DEFEND ? WIN
               : reason_type == REASON_OWL_DEFEND_GOOD_KO ? KO_A
                                                          : KO_B;
    break;
  case REASON_OWL_ATTACK_WITH_CAPTURE:
    engine_assert(board[affected] == OTHER_COLOR(color), affected);
    // Only the captured worm changes status, so the function returns before the walk over the
    // dragon's strings.
    if (change)
      *change = worm[affected2].effective_size;
    mark_string_status(affected2, safe_stones, strength, 0);
    return;
  case REASON_OWL_DEFEND_WITH_LOSS:
    engine_assert(board[affected] == color, affected);
    new_status = 2;
    required = WIN;
    changed = dragon[affected].effective_size - worm[affected2].effective_size;
    break;
  default:
    engine_assert(0, affected);
  }

  for (int w = dragon_first_worm(affected); w != 0; w = dragon_next_worm(w)) {
    if (new_status == 0) {
      mark_string_status(w, safe_stones, strength, 0);
      continue;
    }
    // No reading is needed when the string can't be attacked or when move is already recorded as
    // defending it.
    bool mark = worm[w].attack_codes[0] == 0 || defense_code_of_move(move, w) != 0;
    if (!mark) {
      if (trymove(move, color, "mark-changed-dragon", w)) {
        int code = attack(w, nullptr);
        pop_move();
        // Turns the attacker's result into the defender's on the scale 5, 4, 1, 0. If the attack
        // succeeds only by a bad ko, code 1 gives 5 - 1 = 4, enough for a good-ko defence but not
        // for the 5 of a plain one; an attack by good ko, code 4, leaves 1 and passes only for a
        // bad-ko defence.
        mark = 5 - code >= required;
      } else {
        // When the move can't be tried, nothing is read: a won semeai is taken to save the string,
        // an owl defence is not.
        mark = reason_type == REASON_SEMEAI_WIN;
      }
    }
    if (mark) {
      mark_string_status(w, safe_stones, strength, 2);
      changed += worm[w].effective_size;
    }
  }
  // Has to follow the loop, which may have marked the lost worm as saved.
  if (reason_type == REASON_OWL_DEFEND_WITH_LOSS)
    mark_string_status(affected2, safe_stones, strength, 0);
  if (change)
    *change = changed;
}

int adjacent_to_nondead(int pos, int color) {
  int moves[READING_STACK_SIZE];
  int colors[READING_STACK_SIZE];
  // The moves are copied before anything is popped, because popping removes them from the stack.
  int depth = stackp;
  for (int k = 0; k < depth; k++)
    stack_move_at(k, &moves[k], &colors[k]);
  while (stackp > 0)
    pop_move();

  int result = 0;
  if (trymove(pos, color, nullptr, 0)) {
    // Room for eight neighbours and four points two steps away in a straight line.
    int candidates[12];
    int n = 0;
    for (int k = 0; k < 8; k++)
      candidates[n++] = pos + delta[k];
    // A two-step point is considered only if the point between is on the board, which keeps the
    // index from running far past the edge.
    for (int k = 0; k < 4; k++)
      if (ON_BOARD1(pos + delta[k]))
        candidates[n++] = pos + 2 * delta[k];
    // The result is kept in a variable instead of returned at once, so the trial stone and the
    // stacked moves are restored on every path. If pos can't be played, the answer stays 0.
    for (int k = 0; k < n && !result; k++) {
      int p = candidates[k];
      if (ON_BOARD1(p) && board[p] == color && dragon[p].status != DEAD &&
          disconnect(pos, p, nullptr) == 0)
        result = 1;
    }
    pop_move();
  }

  // Replayed oldest first, so the caller finds the stack in its former order and depth.
  for (int k = 0; k < depth; k++)
    tryko(moves[k], colors[k], nullptr);
  return result;
}
