// Values a move in points by turning its reasons into expected stone statuses and comparing
// influence before and after the move. Each reason can mark strings in the shared safe and
// strength tables, add direct or secondary points, or raise a followup value on the move
// candidate. The tables must be complete, including the entry for the played stone, before the
// influence is computed, because the captures and rescues marked there earn their points only
// through that comparison. Direct points and the influence change are then summed and clamped to
// the candidate's limits.
#define ENGINE_MODULE_PATH "engine/value_moves"
#include "engine/analysis/owl.h"
#include "engine/genmove/territorial_value.h"

#include <algorithm>

#include "engine/analysis/dragon.h"
#include "engine/analysis/estimate.h"
#include "engine/analysis/influence.h"
#include "engine/analysis/worm.h"
#include "engine/board/assertion.h"
#include "engine/board/board.h"
#include "engine/board/game_moves.h"
#include "engine/board/hash.h"
#include "engine/board/options.h"
#include "engine/board/printutils.h"
#include "engine/board/strings.h"
#include "engine/board/trymove.h"
#include "engine/genmove/move_reasons.h"
#include "engine/genmove/reason_rules.h"
#include "engine/genmove/strategy_weights.h"
#include "engine/reading/breakin.h"
#include "engine/reading/depth_settings.h"
#include "engine/reading/reading.h"
#include "engine/reading/reading_results.h"


namespace {

constexpr int DEBUG_MOVE_REASONS = 0x800;

bool debug_traces() { return (debug_flags & DEBUG_MOVE_REASONS) != 0; }

float size_of_worm(int str) { return worm[str].effective_size; }
float size_of_dragon(int dr) { return dragon[dr].effective_size; }

// 1 when the stone at pos is gone or can be captured.
bool stone_lost(int pos) { return board[pos] == EMPTY || attack(pos, nullptr) != 0; }

// The ko-correction fraction of an attack or defence type.
float ko_fraction(int type) {
  // Types without ko give 0, so callers can subtract the penalty unconditionally. A worm of
  // effective size 6 is worth 12 points, and attacking it in a bad ko costs 0.5 * 12 = 6 of them.
  switch (type) {
  case REASON_ATTACK_GOOD_KO:
  case REASON_DEFEND_GOOD_KO:
  case REASON_OWL_ATTACK_GOOD_KO:
  case REASON_OWL_DEFEND_GOOD_KO:
    return 0.3f;
  case REASON_ATTACK_BAD_KO:
  case REASON_DEFEND_BAD_KO:
  case REASON_OWL_ATTACK_BAD_KO:
  case REASON_OWL_DEFEND_BAD_KO:
    return 0.5f;
  default:
    return 0.0f;
  }
}

bool owl_defends_some_dragon(int pos) {
  for (int k = 0; k < MAX_REASONS && move_candidates[pos].reasons[k] >= 0; k++) {
    const int type = move_reason_list[move_candidates[pos].reasons[k]].type;
    if (type == REASON_OWL_DEFEND || type == REASON_OWL_DEFEND_GOOD_KO ||
        type == REASON_OWL_DEFEND_BAD_KO)
      return true;
  }
  return false;
}

// Working data of one valuation.
struct territorial_work {
  int pos, color, other;
  // Expected status per point, 0 for stones counted as lost and 2 for stones the move saves;
  // strength runs parallel to it. Neither has an initial value, so assign_stone_strength has to
  // fill both before any reason is read.
  char safe[POINT_TABLE_SIZE];
  float strength[POINT_TABLE_SIZE];
  // Often negative on its own: ko and doubt penalties land here, while the gain they reduce
  // arrives later from the influence change.
  float direct = 0.0f;
  float secondary = 0.0f;
  // Stays false when no reason affects territory, and then the costly influence computation is
  // skipped altogether.
  bool does_territory = false;
};

void value_attack(territorial_work &w, int type, int aa) {
  engine_assert(board[aa] != w.color, aa);
  const int pos = w.pos;
  w.does_territory = true;
  // With no defence available the string is lost anyway, so capturing it earns only its plain size
  // as secondary value, and its status is left unmarked.
  if (worm[aa].defense_codes[0] == 0) {
    w.secondary += size_of_worm(aa);
    if (debug_traces())
      engine_printf("  %1m:   %f (secondary) - attack on %1m (defenseless)\n", pos,
                    size_of_worm(aa), aa);
    return;
  }
  const float value = 2.0f * size_of_worm(aa);
  if (dragon[aa].status == DEAD) {
    // Stones already counted as dead bring little: effective size 5 gives 2 * 5 = 10, of which 2
    // go to the secondary value.
    w.secondary += 0.2f * value;
    if (debug_traces())
      engine_printf("  %1m:   %f (secondary) - attack on %1m (dead)\n", pos, 0.2f * value, aa);
    return;
  }
  // No points are added for the capture here. Status 0 makes the influence comparison count the
  // string as lost, and adding its size to direct as well would count it twice.
  mark_string_status(aa, w.safe, w.strength, 0);
  if (verbose)
    engine_printf("  %1m: attack on worm %1m\n", pos, aa);
  const float penalty = ko_fraction(type) * value;
  w.direct -= penalty;
  if (verbose && type == REASON_ATTACK_GOOD_KO)
    engine_printf("  %1m: -%f - attack on worm %1m only with good ko\n", pos, penalty, aa);
  if (verbose && type == REASON_ATTACK_BAD_KO)
    engine_printf("  %1m: -%f - attack on worm %1m only with bad ko\n", pos, penalty, aa);
}

// Plays the move, lets the opponent try to save aa, and drops the threat if that answer leaves the
// played stone capturable. A surviving threat becomes followup value, not direct points.
void value_attack_threat(territorial_work &w, int aa) {
  engine_assert(board[aa] == w.other, aa);
  const int pos = w.pos;
  move_candidate &m = move_candidates[pos];
  if (dragon[aa].status == DEAD) {
    if (debug_traces())
      engine_printf("    %1m: 0.0 - threatens to capture %1m (dead)\n", pos, aa);
    return;
  }
  if (!trymove(pos, w.color, "estimate_territorial_value-A", NO_MOVE))
    return;
  int adj[POINT_TABLE_SIZE];
  // The neighbours are collected with the move on the board and before any defence is tried, so
  // the list matches the position that both later loops return to. It is empty if the move has
  // already captured aa.
  const int adj_count = board[aa] == EMPTY ? 0 : neighbor_strings(aa, adj);
  bool refuted = false;
  int defense = NO_MOVE;
  // The refutation test runs only for a defence that works without ko, and only if the move is
  // safe, touches a living group or saves a dragon. Otherwise the threat stands unchallenged here.
  if (!is_exempt_worm(pos, aa) && board[aa] != EMPTY &&
      (m.move_safety == 1 || adjacent_to_nondead(pos, w.color) || owl_defends_some_dragon(pos)) &&
      find_defense(aa, &defense) == WIN && defense != NO_MOVE) {
    if (trymove(defense, w.other, "estimate_territorial_value-b", NO_MOVE)) {
      if (stone_lost(pos))
        refuted = true;
      pop_move();
    }
    // The opponent may also rescue aa by capturing an attacker in atari. That refutes the threat
    // only if aa can then no longer be attacked and the played stone is lost as well.
    for (int k = 0; k < adj_count && !refuted; k++) {
      int lib;
      if (countlib(adj[k]) != 1)
        continue;
      string_liberties(adj[k], 1, &lib);
      if (trymove(lib, w.other, "estimate_territorial_value-c", NO_MOVE)) {
        if (attack(aa, nullptr) == 0 && stone_lost(pos))
          refuted = true;
        pop_move();
      }
    }
  }
  // Both keep the largest case rather than a sum. With aa of size 3, a dead friendly dragon of
  // size 5 beside it and a neighbour of size 4 open to attack, the followup is 6 + 10 - 8 = 8.
  float rescued = 0.0f, exposed = 0.0f;
  if (!refuted) {
    for (int k = 0; k < adj_count; k++) {
      const int s = adj[k];
      if (board[s] != w.color || in_same_string(s, pos))
        continue;
      if (dragon[s].status == DEAD)
        rescued = std::max(rescued, 2.0f * size_of_dragon(s));
      if (attack(s, nullptr) != 0)
        exposed = std::max(exposed, 2.0f * size_of_worm(s));
    }
  }
  // This undoes the move itself; the trial moves above have each been undone already. It comes
  // before the refuted test so that both outcomes leave the board as it was.
  pop_move();
  if (refuted)
    return;
  // Tracing is turned down one level for the owl reading only, and the old level must be put back
  // afterwards because verbose is global.
  const int saved_verbose = verbose;
  if (verbose > 0)
    verbose--;
  const bool substantial = owl_substantial(aa) != 0;
  verbose = saved_verbose;
  // An unsafe move can still carry the threat when capturing aa is substantial by the owl code's
  // judgement.
  if (m.move_safety || substantial) {
    const float followup = 2.0f * size_of_worm(aa) + rescued - exposed;
    if (followup > 0.0f) {
      raise_followup_value(pos, followup);
      if (verbose)
        engine_printf("  %1m:   %f (followup) - threatens to capture %1m\n", pos, followup, aa);
    }
  }
}

void value_defense(territorial_work &w, int type, int aa) {
  engine_assert(board[aa] == w.color, aa);
  const int pos = w.pos;
  const float value = 2.0f * size_of_worm(aa);
  // Leaves before does_territory is set, so defending a dead string does not by itself trigger the
  // influence computation.
  if (dragon[aa].status == DEAD) {
    w.secondary += 0.2f * value;
    if (debug_traces())
      engine_printf("  %1m:   %f (secondary) - defense of %1m (dead)\n", pos, 0.2f * value, aa);
    return;
  }
  mark_string_status(aa, w.safe, w.strength, 2);
  if (verbose)
    engine_printf("  %1m: defense of worm %1m\n", pos, aa);
  const float penalty = ko_fraction(type) * value;
  w.direct -= penalty;
  if (verbose && type == REASON_DEFEND_GOOD_KO)
    engine_printf("  %1m: -%f - defense of worm %1m with good ko\n", pos, penalty, aa);
  if (verbose && type == REASON_DEFEND_BAD_KO)
    engine_printf("  %1m: -%f - defense of worm %1m with bad ko\n", pos, penalty, aa);
  // Saving the string tactically helps less when its critical dragon is not saved equally well.
  // For size 10 the value is 20, and 0.45 * 20 = 9 is taken off. The id and dragon2 tests must
  // come first, since they guard the array access.
  if (dragon[aa].id >= 0 && dragon2 != nullptr &&
      dragon2[dragon[aa].id].owl_status == CRITICAL &&
      owl_defense_code_of_move(pos, aa) < defense_code_of_move(pos, aa)) {
    w.direct -= 0.45f * value;
    if (verbose)
      engine_printf("  %1m: -%f - suspected ineffective defense of worm %1m\n", pos,
                    0.45f * value, aa);
  }
  w.does_territory = true;
}

void value_defense_threat(territorial_work &w, int aa) {
  engine_assert(board[aa] == w.color, aa);
  const int pos = w.pos;
  if (!move_candidates[pos].move_safety)
    return;
  if (trymove(pos, w.color, "estimate_territorial_value-A", NO_MOVE)) {
    bool refuted = false;
    int m = NO_MOVE;
    // The opponent's capturing move is tried only for a move with safety exactly 1. If it also
    // makes the played stone capturable, the threat is void; if there is no clean capture, the
    // followup is granted.
    if (move_candidates[pos].move_safety == 1 && attack(aa, &m) == WIN && m != NO_MOVE &&
        trymove(m, w.other, "estimate_territorial_value-b", NO_MOVE)) {
      refuted = stone_lost(pos);
      pop_move();
    }
    pop_move();
    if (refuted)
      return;
  }
  raise_followup_value(pos, 2.0f * size_of_worm(aa));
  if (verbose)
    engine_printf("  %1m:   %f (followup) - threatens to defend %1m\n", pos,
                  2.0f * size_of_worm(aa), aa);
}

bool is_owl_attack_type(int type) {
  return type == REASON_OWL_ATTACK || type == REASON_OWL_ATTACK_GOOD_KO ||
         type == REASON_OWL_ATTACK_BAD_KO;
}

void value_owl_result(territorial_work &w, int type, int what) {
  const int pos = w.pos;
  int aa = what, second = NO_MOVE;
  // For these two types what is an index into either_records, not a board point, so it must be
  // translated before dragon or worm is indexed with it.
  if (type == REASON_OWL_ATTACK_WITH_CAPTURE || type == REASON_OWL_DEFEND_WITH_LOSS) {
    aa = either_records[what].what1;
    second = either_records[what].what2;
  }
  if (dragon[aa].size == 1 && point_in_ko(aa) && is_liberty_of_string(pos, aa)) {
    w.direct -= 0.5f;
    if (verbose)
      engine_printf("  %1m: -0.5 - penalty for ko stone %1m (workaround)\n", pos, aa);
  }
  float size = 0.0f;
  // Writes the new statuses into the tables and reports the size affected. That size serves only
  // the ko penalty below, as the gain itself comes from the influence comparison.
  mark_changed_dragon(pos, w.color, aa, second, type, w.safe, w.strength, &size);
  const float value = 2.0f * size;
  if (verbose)
    engine_printf("  %1m: owl attack/defend for %1m\n", pos, aa);
  const float fraction = ko_fraction(type);
  if (fraction > 0.0f) {
    w.direct -= fraction * value;
    if (verbose)
      engine_printf(fraction < 0.4f
                        ? "  %1m: -%f - owl attack/defense of %1m only with good ko\n"
                        : "  %1m: -%f - owl attack/defense of %1m only with bad ko\n",
                    pos, fraction * value, aa);
  }
  // A dragon made of one worm that can be captured outright should be taken by the capturing move,
  // so other owl attacks lose a little. Size 6 costs 0.05 * 12 = 0.6, or 2.6 with
  // large_scale_search.
  if (is_owl_attack_type(type) && dragon[aa].size == worm[aa].size &&
      worm[aa].attack_codes[0] == WIN && attack_code_of_move(pos, aa) != WIN) {
    float penalty = 0.05f * 2.0f * size_of_worm(aa);
    if (large_scale_search)
      penalty += 2.0f;
    w.direct -= penalty;
    if (verbose)
      engine_printf("  %1m: -%f - suspected ineffective owl attack of worm %1m\n", pos, penalty,
                    aa);
  }
  w.does_territory = true;
}

// A dragon of color next to dr that is critical, matters, and this move
// does not save.
bool critical_friend_left_alone(int pos, int color, int dr) {
  if (dragon2 == nullptr || dragon[dr].id < 0)
    return false;
  const dragon2_record &d2 = dragon2[dragon[dr].id];
  // Neighbours are stored as dragon numbers, so each is mapped to its origin before the
  // board-indexed dragon table is read.
  for (int k = 0; k < d2.neighbor_count; k++) {
    const int origin = dragon2[d2.neighbors[k]].origin;
    if (dragon[origin].color == color && dragon[origin].status == CRITICAL &&
        dragon2[d2.neighbors[k]].safety != INESSENTIAL &&
        owl_defense_code_of_move(pos, origin) == 0)
      return true;
  }
  return false;
}

void value_owl_prevent_threat(territorial_work &w, int aa, float our_score) {
  const int pos = w.pos;
  if (dragon[aa].status != DEAD) {
    if (debug_traces())
      engine_printf("    %1m: 0.0 - prevent defense threat (dragon is not dead)\n", pos);
    return;
  }
  if (!scoring_mode) {
    const int last = history_last_opponent_move(w.color);
    // A pass or a missing move fails the board tests, so in_same_dragon receives only a real
    // stone.
    if (last != NO_MOVE && ON_BOARD1(last) && IS_STONE(board[last]) && in_same_dragon(last, aa)) {
      const float value = 1.5f * size_of_dragon(aa);
      if (verbose)
        engine_printf("  %1m: %f - attack last move played, although it seems dead\n", pos,
                      value);
      w.direct += value * attack_dragon_weight;
      return;
    }
    if (our_score > 0.0f) {
      // The bonus grows with the lead and is capped by the dragon's size. On a 19x19 board a lead
      // of 41 gives 20.5 - 9.5 - 1 = 10, and a dragon of size 20 allows up to 18, so 10 is used.
      // Leads up to 21 give 0 and still return without a reverse followup.
      const float value = std::max(
          0.0f, std::min(0.9f * size_of_dragon(aa),
                         our_score / 2.0f - static_cast<float>(board_size) / 2.0f - 1.0f));
      if (verbose)
        engine_printf("  %1m: %f - attack %1m, although it seems dead, as we are ahead\n", pos,
                      value, aa);
      w.direct += value * attack_dragon_weight;
      return;
    }
  }
  // Reached in scoring mode, or when color is not ahead and the opponent did not just play in this
  // dragon.
  raise_reverse_followup_value(pos, 2.0f * size_of_dragon(aa));
  if (verbose)
    engine_printf(board[aa] == w.color
                      ? "  %1m: %f (reverse followup) - prevent threat to attack %1m\n"
                      : "  %1m: %f (reverse followup) - prevent threat to defend %1m\n",
                  pos, 2.0f * size_of_dragon(aa), aa);
}

void value_reason(territorial_work &w, const move_reason &r, float our_score) {
  const int pos = w.pos;
  // The meaning of what depends on the type: a board point for most, an either_records index for
  // some, and a plain number of points for the combination types.
  const int aa = r.what;
  switch (r.type) {
  case REASON_ATTACK:
  case REASON_ATTACK_GOOD_KO:
  case REASON_ATTACK_BAD_KO:
    value_attack(w, r.type, aa);
    break;
  case REASON_ATTACK_THREAT:
    value_attack_threat(w, aa);
    break;
  case REASON_DEFEND:
  case REASON_DEFEND_GOOD_KO:
  case REASON_DEFEND_BAD_KO:
    value_defense(w, r.type, aa);
    break;
  case REASON_DEFEND_THREAT:
    value_defense_threat(w, aa);
    break;
  case REASON_CONNECT:
  case REASON_CUT:
  case REASON_EXPAND_TERRITORY:
  case REASON_EXPAND_MOYO:
  case REASON_INVASION:
  case REASON_STRATEGIC_ATTACK:
  case REASON_STRATEGIC_DEFEND:
    // These reasons have no points of their own here; they only ask for the influence comparison,
    // which measures what they gain.
    w.does_territory = true;
    break;
  case REASON_SEMEAI_WIN:
  case REASON_OWL_ATTACK:
  case REASON_OWL_ATTACK_GOOD_KO:
  case REASON_OWL_ATTACK_BAD_KO:
  case REASON_OWL_DEFEND:
  case REASON_OWL_DEFEND_GOOD_KO:
  case REASON_OWL_DEFEND_BAD_KO:
  case REASON_OWL_ATTACK_WITH_CAPTURE:
  case REASON_OWL_DEFEND_WITH_LOSS:
    value_owl_result(w, r.type, aa);
    break;
  case REASON_SEMEAI_THREAT:
    raise_followup_value(pos, 2.0f * size_of_dragon(aa));
    if (verbose)
      engine_printf("  %1m: %f (followup) - threatens to win semeai for %1m\n", pos,
                    2.0f * size_of_dragon(aa), aa);
    break;
  case REASON_OWL_ATTACK_THREAT: {
    if (dragon[aa].status == DEAD) {
      if (debug_traces())
        engine_printf("    %1m: 0.0 - threatens to owl attack %1m (dead)\n", pos, aa);
      break;
    }
    float value = 2.0f * size_of_dragon(aa);
    // Threatening this dragon is worth nothing while a critical friendly neighbour stays unsaved
    // by the same move.
    if (critical_friend_left_alone(pos, w.color, aa))
      value = 0.0f;
    if (value > 0.0f) {
      raise_followup_value(pos, value);
      if (verbose)
        engine_printf("  %1m: %f (followup) - threatens to owl attack %1m\n", pos, value, aa);
    }
    break;
  }
  case REASON_OWL_DEFEND_THREAT:
    raise_followup_value(pos, 2.0f * size_of_dragon(aa));
    if (verbose)
      engine_printf("  %1m: %f (followup) - threatens to owl defend %1m\n", pos,
                    2.0f * size_of_dragon(aa), aa);
    break;
  case REASON_OWL_PREVENT_THREAT:
    value_owl_prevent_threat(w, aa, our_score);
    break;
  case REASON_COMBINATION_ATTACK:
    // Here what is the amount itself: 7 gives 8 points for the attack and 7 for the matching
    // defence, so attacking wins a tie.
    w.direct += static_cast<float>(r.what) + 1.0f;
    if (verbose)
      engine_printf("  %1m: %f - combination attack kills one of several worms\n", pos,
                    static_cast<float>(r.what) + 1.0f);
    break;
  case REASON_COMBINATION_DEFENSE:
    w.direct += static_cast<float>(r.what);
    if (verbose)
      engine_printf("  %1m: %f - defends against combination attack on several worms\n", pos,
                    static_cast<float>(r.what));
    break;
  default:
    break;
  }
}

void trace_delta(const char *format, const char *zero_format, int pos, float delta) {
  if (delta != 0.0f) {
    if (verbose)
      engine_printf(format, pos, delta);
  } else if (debug_traces()) {
    engine_printf(zero_format, pos);
  }
}

// The influence-based change in territory of the move, from the cache or
// computed; 0.0 when the move cannot be played.
float territory_delta(territorial_work &w, int no_cache) {
  const int pos = w.pos;
  move_candidate &m = move_candidates[pos];
  float delta = 0.0f;
  // From here the move is on the board, and both the cached and the computed exit must undo it.
  if (!tryko(pos, w.color, "estimate_territorial_value"))
    return 0.0f;
  const influence_record *before =
      w.other == WHITE ? &initial_white_influence : &initial_black_influence;
  // Taken after all marking is finished, so the cache entry is tied to the statuses this valuation
  // assumed.
  const int check = static_cast<int>(goal_hash(w.safe));
  // A hit also fills influence_followup_value, but leaves the global move_influence and
  // followup_influence records as they were. Passing no_cache forces them to be rebuilt.
  if (!no_cache &&
      fetch_territory_delta_cache(pos, w.color, &delta, &m.influence_followup_value, before,
                                  check)) {
    trace_delta("%1m: %f - change in territory (cached)\n",
                "%1m: 0.00 - change in territory (cached)\n", pos, delta);
    pop_move();
    return delta;
  }
  compute_influence_record(w.other, w.safe, w.strength, &move_influence, pos, "after move");
  // The deeper reading is meant for the break-in search alone; without the matching lower call it
  // would leak into later reading.
  raise_depth_values();
  break_in_territories(w.other, &move_influence, 0);
  lower_depth_values();
  delta = influence_territory_delta(before, &move_influence, w.color, pos);
  // Builds on move_influence after the break-ins have been applied, so it cannot be moved ahead of
  // them.
  compute_followup_influence_record(&move_influence, &followup_influence, pos, "followup");
  trace_delta("%1m: %f - change in territory\n", "%1m: 0.00 - change in territory\n", pos, delta);
  m.influence_followup_value =
      influence_territory_delta(&move_influence, &followup_influence, w.color, pos);
  store_territory_delta_cache(pos, w.color, delta, m.influence_followup_value, before, check);
  pop_move();
  return delta;
}

}  // namespace

void estimate_territorial_value(int pos, int color, float our_score, int no_cache) {
  territorial_work w;
  w.pos = pos;
  w.color = color;
  w.other = OTHER_COLOR(color);
  move_candidate &m = move_candidates[pos];
  // Supplies the default statuses that the reasons then overwrite; run later, it would wipe out
  // their marks.
  assign_stone_strength(w.other, w.safe, w.strength);

  for (int k = 0; k < MAX_REASONS && m.reasons[k] >= 0; k++) {
    const move_reason &r = move_reason_list[m.reasons[k]];
    if (r.reason_status_bits & REASON_NO_TERRITORIAL)
      continue;
    value_reason(w, r, our_score);
  }

  flag_inessential_stones(w.other, w.safe);
  // Decides the played stone's own entry last, so no reason can override it. A stone judged unsafe
  // gets status and strength 0 and adds no influence of its own.
  if (m.move_safety == 1 && safe_move(pos, color) == WIN) {
    w.safe[pos] = 2;
    w.strength[pos] = 100.0f;
  } else {
    if (verbose)
      engine_printf("  %1m: not a safe move\n", pos);
    w.safe[pos] = 0;
    w.strength[pos] = 0.0f;
  }

  const float delta = w.does_territory ? territory_delta(w, no_cache) : 0.0f;
  float value = w.direct + delta;
  // The floor applies only if positive, and the ceiling is tested afterwards, so the maximum wins
  // if the two conflict. With a minimum of 5, a value of 3 becomes 5.
  if (value < m.min_territory && m.min_territory > 0.0f) {
    value = m.min_territory;
    if (verbose)
      engine_printf("  %1m:   %f - revised to meet minimum territory value\n", pos, value);
  }
  if (value > m.max_territory) {
    value = m.max_territory;
    if (verbose)
      engine_printf("  %1m:   %f - revised to meet maximum territory value\n", pos, value);
  }
  m.territorial_value = value;
  // Added to what the candidate already holds, whereas territorial_value is overwritten.
  m.secondary_value += w.secondary;
}

void territorial_value_of_move(int pos, int color) {
  float upper = 0.0f, lower = 0.0f;
  territory_estimate(&upper, &lower);
  // The estimates count in White's favour, and each side gets its pessimistic lead: with lower 3
  // and upper 8, White is 3 ahead and Black is at -8.
  const float our_score = color == WHITE ? lower : -upper;
  estimate_territorial_value(pos, color, our_score, 1);
}
