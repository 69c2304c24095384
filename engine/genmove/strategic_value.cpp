// Works out the strategic part of a move's value from the reasons recorded for it. Each reason
// either adds to a running total at once or proposes a value for a dragon it affects; only the
// largest proposal per dragon is kept, so several reasons about one dragon do not pile up. The
// proposals are then added, except where the dragon's fate is already counted as a tactical or
// life-and-death gain. Last, a move into the opponent's area may lose a penalty. The move's
// territorial value is read on the way, so it has to be set first.
#define ENGINE_MODULE_PATH "engine/value_moves"
#include "engine/analysis/owl.h"
#include "engine/genmove/strategic_value.h"

#include <algorithm>

#include "engine/analysis/dragon.h"
#include "engine/analysis/influence.h"
#include "engine/analysis/optics.h"
#include "engine/analysis/worm.h"
#include "engine/board/assertion.h"
#include "engine/board/board.h"
#include "engine/board/game_moves.h"
#include "engine/board/options.h"
#include "engine/board/printutils.h"
#include "engine/board/strings.h"
#include "engine/genmove/move_reasons.h"
#include "engine/genmove/strategy_weights.h"
#include "engine/genmove/territorial_value.h"
#include "engine/reading/tactical_predicates.h"

namespace {

constexpr int DEBUG_MOVE_REASONS = 0x800;

bool debug_traces() { return (debug_flags & DEBUG_MOVE_REASONS) != 0; }

// A size that saturates at 15.
float soft(float x) { return 15.0f * x / (x + 15.0f); }

// dragon2 is indexed by dragon id and not by board point, so the lookup goes through
// dragon[pos].id.
const dragon2_record &d2_of(int pos) { return dragon2[dragon[pos].id]; }

bool is_tactical_type(int type) {
  return type == REASON_ATTACK || type == REASON_ATTACK_GOOD_KO || type == REASON_ATTACK_BAD_KO ||
         type == REASON_DEFEND || type == REASON_DEFEND_GOOD_KO || type == REASON_DEFEND_BAD_KO;
}

float cutstone_factor(int type) {
  if (type == REASON_ATTACK_GOOD_KO || type == REASON_DEFEND_GOOD_KO)
    return 0.6f;
  if (type == REASON_ATTACK_BAD_KO || type == REASON_DEFEND_BAD_KO)
    return 0.4f;
  return 1.0f;
}

bool is_settled_alive(int safety) {
  return safety == STRONGLY_ALIVE || safety == ALIVE || safety == INVINCIBLE;
}

// Nonzero codes mean that the move itself captures or saves str. Callers use this to keep the same
// stones from being counted twice.
bool tactically_decided_by(int pos, int str) {
  return attack_code_of_move(pos, str) != 0 || defense_code_of_move(pos, str) != 0;
}

bool owl_decided_by(int pos, int dr) {
  return owl_attack_code_of_move(pos, dr) != 0 || owl_defense_code_of_move(pos, dr) != 0;
}

// Equal sizes mean that the dragon is nothing but the string at dr, so a tactical result for that
// string decides the whole dragon.
bool is_one_string_dragon(int dr) { return dragon[dr].size == worm[dr].size; }

bool has_critical_neighbor(int dr) {
  const dragon2_record &d2 = d2_of(dr);
  // neighbors holds dragon ids, so the status has to be looked up through the neighbour's origin.
  for (int k = 0; k < d2.neighbor_count; k++)
    if (dragon[dragon2[d2.neighbors[k]].origin].status == CRITICAL)
      return true;
  return false;
}

// A critical dragon of color next to dr that matters and that pos leaves alone.
bool critical_friend_left_alone(int pos, int color, int dr) {
  const dragon2_record &d2 = d2_of(dr);
  for (int k = 0; k < d2.neighbor_count; k++) {
    const dragon2_record &n = dragon2[d2.neighbors[k]];
    if (dragon[n.origin].color == color && dragon[n.origin].status == CRITICAL &&
        n.safety != INESSENTIAL && owl_defense_code_of_move(pos, n.origin) == 0)
      return true;
  }
  return false;
}

bool move_has_reason_type(int pos, int type) { return has_move_reason(pos, type, -1) != 0; }

struct strategic_work {
  int pos, color, other;
  float our_score;
  float tot = 0.0f;
  // Largest value proposed so far for each dragon, stored at its origin. Zero stands for no effect
  // and is skipped when the values are added.
  float dragon_value[POINT_TABLE_SIZE] = {};
};

void raise_dragon_value(strategic_work &w, int dr, float v) {
  w.dragon_value[dr] = std::max(w.dragon_value[dr], v);
}

void value_tactical(strategic_work &w, int type, int aa) {
  const int pos = w.pos;
  // A string that has no defence, or in scoring mode one in a dead dragon, brings no strategic
  // gain, whatever the kind of attack or defence.
  if (worm[aa].defense_codes[0] == 0 || (scoring_mode && dragon[aa].status == DEAD))
    return;
  if (worm[aa].cutstone2 > 1 && !worm[aa].inessential) {
    // Only cutstone2 values above 1 pay: 3 gives 10 * 2 = 20, which a good ko cuts to 12 and a bad
    // ko to 8. This goes straight into the total, not into a dragon's value.
    const float v = 10.0f * static_cast<float>(worm[aa].cutstone2 - 1) * cutstone_factor(type);
    w.tot += v;
    if (verbose)
      engine_printf("  %1m: %f - %1m cutstone\n", pos, v, aa);
  }
  // What follows credits the dragons that could eat aa. If eating it cannot give even one eye,
  // they gain nothing.
  if (d2_of(aa).safety == INESSENTIAL || worm[aa].inessential || lunch_max_eyes(aa) == 0)
    return;
  for (int k = 0; k < next_lunch; k++) {
    if (lunch_pairs[k][1] != aa)
      continue;
    const int d = lunch_pairs[k][0];
    // Size has a falling return through soft: a dragon of size 15 with weakness 0.5 gives 7.5 *
    // 1.8 * 0.5 = 6.75. The argument 0 lets a dead dragon count, since the lunch may be what
    // brings it back.
    float v = soft(dragon[d].effective_size) * 1.8f * dragon_weakness_value(d, 0);
    if (dragon[d].status != DEAD && is_one_string_dragon(d) && tactically_decided_by(pos, d))
      v = 0.0f;
    // A dragon that can itself be captured gets nothing from the lunch unless the move settles
    // that too, by saving an own string or attacking an opposing one.
    if (worm[d].attack_codes[0] != 0) {
      if (board[d] == w.color && !does_defend(pos, d))
        v = 0.0f;
      if (board[d] == w.other && !does_attack(pos, d))
        v = 0.0f;
    }
    // In scoring mode a move that loses territory gets no credit for helping a dragon that lives
    // anyway.
    if (scoring_mode && move_candidates[pos].territorial_value < 0.0f &&
        is_settled_alive(d2_of(d).safety))
      v = 0.0f;
    raise_dragon_value(w, d, v);
    if (debug_traces())
      engine_printf("  %1m:   %f - %1m attacked/defended\n", pos, v, d);
  }
}

void value_cut_or_connect(strategic_work &w, int aa, int bb) {
  if (aa == bb)
    return;
  // A lead counts only above 20, and connection_value caps it at 20, so the margin works as a
  // switch: a lead of 15 passes 0, and a lead of 30 acts as 20.
  const float margin = w.our_score > 20.0f ? w.our_score : 0.0f;
  const float va = connection_value(aa, bb, w.pos, margin);
  raise_dragon_value(w, aa, va);
  if (debug_traces())
    engine_printf("  %1m:   %f - %1m cut/connect strategic value\n", w.pos, va, aa);
  // The value is not symmetric, since each dragon gains by its own weakness and size, so both
  // directions are worked out and stored separately.
  const float vb = connection_value(bb, aa, w.pos, margin);
  raise_dragon_value(w, bb, vb);
  if (debug_traces())
    engine_printf("  %1m:   %f - %1m cut/connect strategic value\n", w.pos, vb, bb);
}

// A connection next to the dead dragon the opponent just played into.
void value_thrashing_connection(strategic_work &w, int aa, int bb) {
  // Applies only if the stone just played still stands, belongs to a dead dragon, and that dragon
  // touches both sides of the connection.
  const int cc = history_last_opponent_move(w.color);
  if (cc == NO_MOVE || !IS_STONE(board[cc]) || dragon[cc].status != DEAD ||
      !dragon_neighbors_test(aa, cc) || !dragon_neighbors_test(bb, cc))
    return;
  const float size = dragon[cc].effective_size;
  float v;
  // Both ends may lie in one dragon, a case that value_cut_or_connect ignores. For a dead dragon
  // of size 10 the branches give 16, 17, 0 and 8 in order.
  if (aa == bb)
    v = 1.6f * size;
  else if (d2_of(aa).safety != INESSENTIAL && d2_of(bb).safety != INESSENTIAL)
    v = 1.7f * size;
  else if ((d2_of(aa).safety == INESSENTIAL && lunch_max_eyes(aa) == 0) ||
           (d2_of(bb).safety == INESSENTIAL && lunch_max_eyes(bb) == 0))
    v = 0.0f;
  else
    v = 0.8f * size;
  // The value is booked on the dead dragon and not on the connected ones. It has to go to the
  // origin, which add_dragon_values asserts.
  raise_dragon_value(w, dragon[cc].origin, v);
  if (debug_traces())
    engine_printf("  %1m:   %f - connect %1m and %1m to attack thrashing dragon %1m\n", w.pos, v,
                  aa, bb, cc);
}

void value_reason(strategic_work &w, const move_reason &r) {
  const int pos = w.pos;
  const int aa = r.what;
  if (is_tactical_type(r.type)) {
    value_tactical(w, r.type, aa);
    return;
  }
  switch (r.type) {
  case REASON_CONNECT:
  case REASON_CUT: {
    const int a = dragon[connection_pairs[r.what][0]].origin;
    const int b = dragon[connection_pairs[r.what][1]].origin;
    if (r.type == REASON_CONNECT) {
      if (!scoring_mode)
        value_thrashing_connection(w, a, b);
      // An unsafe move can still earn the thrashing value above, but not the ordinary value of a
      // connection. A cut has no such condition.
      if (!move_candidates[pos].move_safety)
        break;
    }
    value_cut_or_connect(w, a, b);
    break;
  }
  case REASON_UNCERTAIN_OWL: {
    if (has_critical_neighbor(aa))
      break;
    // A bonus for playing it safe that grows with the lead: nothing when behind, and with a lead
    // of 10 and a dragon of size 8 it is min(16, 6.5) = 6.5.
    const float v = w.our_score < 0.0f
                        ? 0.0f
                        : std::min(2.0f * dragon[aa].effective_size, 0.65f * w.our_score);
    raise_dragon_value(w, aa, v);
    if (debug_traces())
      engine_printf("  %1m:   %f - %1m uncertain owl defense bonus\n", pos, v, aa);
    break;
  }
  case REASON_STRATEGIC_ATTACK:
  case REASON_STRATEGIC_DEFEND: {
    // The argument 1 makes dead and inessential dragons count as 0. An attack also drops to 0
    // while a critical friend next to the target is left without help.
    float v = soft(dragon[aa].effective_size) * 1.8f * dragon_weakness_value(aa, 1);
    if (r.type == REASON_STRATEGIC_ATTACK && critical_friend_left_alone(pos, w.color, aa))
      v = 0.0f;
    v *= attack_dragon_weight;
    raise_dragon_value(w, aa, v);
    if (debug_traces())
      engine_printf("  %1m:   %f - %1m strategic attack/defend\n", pos, v, aa);
    break;
  }
  case REASON_ATTACK_EITHER: {
    const int a = either_records[r.what].what1, b = either_records[r.what].what2;
    if ((dragon[a].status != DEAD || dragon[b].status != DEAD) &&
        !move_has_reason_type(pos, REASON_COMBINATION_ATTACK)) {
      const float va = adjusted_attack_value(pos, a), vb = adjusted_attack_value(pos, b);
      // The opponent can answer by saving one of the two, so only the smaller value is counted. A
      // combination attack reason on the same move, or two dead dragons, leaves this out.
      const float v = std::min(va, vb);
      w.tot += v;
      if (verbose)
        engine_printf("  %1m: %f - either attacks %1m (%f) or attacks %1m (%f)\n", pos, v, a, va,
                      b, vb);
    }
    break;
  }
  case REASON_DEFEND_BOTH: {
    const int a = all_records[r.what].what1, b = all_records[r.what].what2;
    if ((dragon[a].status != DEAD || dragon[b].status != DEAD) &&
        !move_has_reason_type(pos, REASON_COMBINATION_DEFENSE)) {
      const float sa = worm[a].effective_size, sb = worm[b].effective_size;
      // Twice the smaller size, so strings of size 6 and 4 give 8. Unlike the attack case, the
      // neighbours of the two strings are not weighed.
      const float v = 2.0f * std::min(sa, sb);
      w.tot += v;
      if (verbose)
        engine_printf("  %1m: %f - both defends %1m (%f) and defends %1m (%f)\n", pos, v, a, sa, b,
                      sb);
    }
    break;
  }
  default:
    break;
  }
}

void add_dragon_values(strategic_work &w) {
  const int pos = w.pos;
  for (int aa = BOARD_FIRST_POINT; aa <= BOARD_LAST_POINT; aa++) {
    const float value = w.dragon_value[aa];
    if (value == 0.0f)
      continue;
    // Values may be stored only at origins; one stored at another stone of the dragon would escape
    // the maximum and be counted twice.
    engine_assert(dragon[aa].origin == aa, aa);
    const bool critical = dragon[aa].status == CRITICAL;
    // A critical dragon has to be settled first, so a strategic effect on it is dropped unless the
    // move itself decides its life or death.
    if (critical && !owl_decided_by(pos, aa)) {
      if (debug_traces())
        engine_printf("  %1m: 0.0 - disregarding strategic effect on %1m (critical dragon)\n", pos,
                      aa);
      continue;
    }
    // The capture or rescue of the only string is the whole gain here, so nothing strategic is
    // left to add.
    if (dragon[aa].status != DEAD && is_one_string_dragon(aa) && tactically_decided_by(pos, aa)) {
      if (verbose)
        engine_printf("  %1m:   %f - %1m strategic value already counted - A.\n", pos, value, aa);
      continue;
    }
    if (tactically_decided_by(pos, aa) || (critical && owl_decided_by(pos, aa)) ||
        has_semeai_win_reason(pos, aa)) {
      // Twice the size stands for what the capture or rescue already counts, and only the excess
      // is added: a value of 14 with size 5 adds 4, with size 8 nothing.
      const float bonus = value - 2.0f * dragon[aa].effective_size;
      if (bonus > 0.0f) {
        w.tot += bonus;
        if (verbose)
          engine_printf("  %1m: %f - strategic bonus for %1m\n", pos, bonus, aa);
      } else if (verbose) {
        engine_printf("  %1m:   %f - %1m strategic value already counted - B.\n", pos, value, aa);
      }
      continue;
    }
    w.tot += value;
    if (verbose)
      engine_printf("  %1m: %f - strategic effect on %1m\n", pos, value, aa);
  }
}

bool weak_for_invasion(int safety, float weakness) {
  // An ALIVE dragon is judged by its weakness. Of the other states, only strongly alive and
  // invincible dragons count as not weak.
  if (safety == ALIVE)
    return weakness > 0.4f;
  return !(safety == STRONGLY_ALIVE || safety == INVINCIBLE);
}

// The owl defence of the single stone at dr counts as an invasion: no cutting
// stone, away from the edge, and only strong opposing dragons around it.
bool owl_defense_is_invasion(int pos, int dr) {
  if (dragon[dr].size != 1 || worm[dr].cutstone != 0 || worm[dr].cutstone2 != 0 ||
      distance_to_edge(pos) <= 2)
    return false;
  bool strong = false;
  // The dragon is a single stone, so dr is that stone and these are all its neighbours. One
  // opposing neighbour that is weak or a lone stone rejects the case at once, and at least one
  // must be strongly alive or invincible; being merely alive is not enough.
  for (int k = 0; k < 4; k++) {
    const int n = dr + delta[k];
    if (!ON_BOARD1(n) || board[n] != OTHER_COLOR(board[dr]))
      continue;
    const dragon2_record &d2 = d2_of(n);
    if (dragon[n].size <= 1 || weak_for_invasion(d2.safety, d2.weakness))
      return false;
    if (d2.safety == STRONGLY_ALIVE || d2.safety == INVINCIBLE)
      strong = true;
  }
  return strong;
}

bool reason_allows_invasion_penalty(int pos, const move_reason &r) {
  switch (r.type) {
  case REASON_DEFEND:
    return dragon[r.what].size == 1;
  case REASON_EXPAND_MOYO:
  case REASON_INVASION:
  case REASON_STRATEGIC_ATTACK:
    return true;
  case REASON_OWL_DEFEND:
    return owl_defense_is_invasion(pos, r.what);
  default:
    return false;
  }
}

void apply_invasion_penalty(strategic_work &w) {
  const int pos = w.pos;
  const influence_record *record =
      w.other == WHITE ? &initial_white_influence : &initial_black_influence;
  if (area_owner(record, pos) != w.other)
    return;
  // An empty neighbour outside the opponent's area means that the move is at the border of that
  // area and not inside it, so there is no penalty.
  for (int k = 0; k < 4; k++) {
    const int n = pos + delta[k];
    if (ON_BOARD1(n) && board[n] == EMPTY && area_owner(record, n) != w.other)
      return;
  }
  const move_candidate &m = move_candidates[pos];
  // One reason of another kind is enough to drop the penalty. Reasons that the strategic pass
  // skipped are looked at here as well, and a move without reasons passes the loop.
  for (int k = 0; k < MAX_REASONS && m.reasons[k] >= 0; k++)
    if (!reason_allows_invasion_penalty(pos, move_reason_list[m.reasons[k]]))
      return;
  // With a region value of 0.5 and a weight of 1 this takes off 6, and the total may end up below
  // zero.
  const float penalty = 12.0f * region_value_for_color(record, pos, w.other) *
                        invasion_penalty_weight;
  if (penalty > 0.0f) {
    w.tot -= penalty;
    if (verbose)
      engine_printf("  %1m: %f - strategic penalty, considered as invasion.\n", pos, -penalty);
  }
}

}  // namespace

float dragon_weakness_value(int dr, int ignore_dead) {
  const dragon2_record &d2 = d2_of(dr);
  // ignore_dead makes dragons that are already lost, or do not matter, count as 0. In scoring mode
  // the same goes for living ones, whatever the flag.
  if (ignore_dead &&
      (d2.safety == INESSENTIAL || d2.safety == DEAD || d2.safety == TACTICALLY_DEAD))
    return 0.0f;
  if (scoring_mode && d2.safety == ALIVE)
    return 0.0f;
  return d2.weakness;
}

int lunch_max_eyes(int str) {
  int min = 0, probable = 0, max = 0;
  lunch_eye_estimate(str, &min, &probable, &max, 0);
  return max;
}

// Starts from twice the size of w and corrects it by the strings around it. For w of size 4, a
// dead neighbour dragon of size 5 and a loose neighbour string of size 3, with another neighbour
// alive, it gives 8 + 10 - 6 = 12.
float adjusted_attack_value(int move, int w) {
  float v = 2.0f * worm[w].effective_size;
  float up = 0.0f, down = 0.0f;
  bool some_alive = false;
  int adj[POINT_TABLE_SIZE];
  const int count = neighbor_strings(w, adj);
  for (int k = 0; k < count; k++) {
    const int s = adj[k];
    if (dragon[s].status == DEAD)
      up = std::max(up, 2.0f * dragon[s].effective_size);
    else
      some_alive = true;
    // A neighbour that can be captured and that the move does not save counts against the attack.
    // This test is separate from the one above, so a dead neighbour can enter both up and down.
    if (worm[s].attack_codes[0] != 0 && !does_defend(move, s))
      down = std::max(down, 2.0f * worm[s].effective_size);
  }
  // The gain from a dead neighbour counts only if some other string around w belongs to a dragon
  // that is not dead.
  if (some_alive)
    v += up;
  v -= down;
  return std::max(v, 0.0f);
}

// The value for a alone of being joined to b through move; swapping a and b gives a different
// result. It compares the weakness of a now with that of the joined dragon.
float connection_value(int a, int b, int move, float margin) {
  const dragon2_record &da = d2_of(a);
  const dragon2_record &db = d2_of(b);
  const float territorial = move_candidates[move].territorial_value;
  margin = std::min(margin, 20.0f);
  if (scoring_mode && territorial < 0.0f && is_settled_alive(da.safety) &&
      is_settled_alive(db.safety))
    return 0.0f;
  const float wa = dragon_weakness_estimate(da.safety, &da.genus, da.lunch != 0,
                                            da.moyo_territorial_value,
                                            static_cast<float>(da.escape_route));
  // Nothing is gained by joining an inessential dragon, or if a is already dead or has no weakness
  // to cure.
  if (db.safety == INESSENTIAL || wa == 0.0f || dragon[a].status == DEAD)
    return 0.0f;
  const float t = std::max(territorial, 0.0f);
  eye_value joined;
  sum_eye_values(&da.genus, &db.genus, &joined);
  // Weakness after joining: the eyes and moyo of both dragons are added, with any territory the
  // move makes, and a lunch of either one counts. The safety comes from b and the escape route
  // from a.
  const float wc = dragon_weakness_estimate(
      db.safety, &joined, da.lunch != 0 || db.lunch != 0,
      da.moyo_territorial_value + db.moyo_territorial_value + t,
      static_cast<float>(da.escape_route));
  const float ea = dragon[a].effective_size;
  const float eb = dragon[b].effective_size;
  float result;
  if (dragon[a].status == CRITICAL) {
    // A critical dragon is worth its full double size plus a small term for how well the joined
    // dragon stands. Size 10 and wc 0.2 give 20 + 1.4 = 21.4; a margin of 20 doubles the small
    // term, giving 22.8.
    float x = ea * (0.2f - 0.3f * wc);
    if (margin > 0.0f && x > 0.0f)
      x *= 1.0f + 0.05f * margin;
    result = 2.0f * ea + x;
  } else {
    // Two sizes of zero would make the share below a division by zero.
    if (ea + eb == 0.0f)
      return 0.0f;
    // Weakness times size before, minus a's share of it after. With both sizes 15, wa 0.6 and wc
    // 0.2 this is 1.05 * (9 - 2) = 7.35, and a margin of 20 raises it to 10.29. A joined dragon
    // that is no better off can make it negative, which ends as 0.
    result = 1.05f * (2.0f * wa * soft(ea) - 2.0f * wc * soft(ea + eb) * ea / (ea + eb));
    if (margin > 0.0f)
      result *= 1.0f + 0.02f * margin;
  }
  return std::max(result, 0.0f);
}

void estimate_strategic_value(int pos, int color, float our_score) {
  strategic_work w;
  w.pos = pos;
  w.color = color;
  w.other = OTHER_COLOR(color);
  w.our_score = our_score;
  const move_candidate &m = move_candidates[pos];
  // The reason list ends at the first negative index, or at MAX_REASONS when it is full.
  for (int k = 0; k < MAX_REASONS && m.reasons[k] >= 0; k++) {
    const move_reason &r = move_reason_list[m.reasons[k]];
    if (r.reason_status_bits & REASON_NO_STRATEGIC)
      continue;
    value_reason(w, r);
  }
  // All reasons must be valued before this step, because it reads the final maximum for each
  // dragon. The penalty then works on the finished total, which is stored even when it is zero or
  // negative.
  add_dragon_values(w);
  apply_invasion_penalty(w);
  move_candidates[pos].strategic_value = w.tot;
}
