// Turns the separate value fields of a move candidate into one number. compute_final_value builds
// a shape factor and a weighted territorial and strategic sum, sends a positive sum through
// add_positive_terms, and then applies the threat step and the limits. The order matters, since
// the threat step reads the additional_ko_value stored just before it and the limits act on its
// result. The candidate entry is both input and output: its followup, ko and limit fields are
// rewritten along the way.
#define ENGINE_MODULE_PATH "engine/value_moves"
#include "engine/genmove/final_value.h"

#include <algorithm>
#include <cmath>

#include "engine/analysis/worm.h"
#include "engine/board/assertion.h"
#include "engine/board/board.h"
#include "engine/board/printutils.h"
#include "engine/board/strings.h"
#include "engine/board/trymove.h"
#include "engine/genmove/genmove.h"
#include "engine/genmove/move_choice.h"
#include "engine/genmove/move_reasons.h"
#include "engine/genmove/strategy_weights.h"

// An own string with two liberties that keeps at least two after the move adds 1 to own and 2 to
// weak, giving 3.
int move_connects_strings(int move, int color) {
  int seen[4];
  int seen_count = 0;
  int own = 0, weak = 0;
  for (int k = 0; k < 4; k++) {
    const int n = move + delta[k];
    if (!ON_BOARD1(n) || !IS_STONE(board[n]))
      continue;
    const int origin = string_origin(n);
    // Two neighbours may belong to the same string; comparing origins counts it once.
    if (std::find(seen, seen + seen_count, origin) != seen + seen_count)
      continue;
    seen[seen_count++] = origin;
    if (worm[origin].invincible)
      continue;
    const int libs = countlib(origin);
    if (board[origin] == color) {
      own++;
      // A string left with fewer liberties than before adds nothing to weak, though own still
      // counts it.
      if (liberties_after_move(move, color, libs, nullptr) >= libs)
        weak += (libs <= 4) + (libs <= 2);
    } else {
      weak += (libs <= 2) + (libs <= 1);
    }
  }
  if (own == 1 && weak == 0)
    return 0;
  return std::min(weak, 4) + own;
}

namespace {

bool has_cut_or_connect(int pos) {
  return has_move_reason(pos, REASON_CONNECT, -1) || has_move_reason(pos, REASON_CUT, -1);
}

// Sub-steps of the value of a point with a positive territorial and
// strategic sum: followups, secondary value, shape and connections.
float add_positive_terms(int pos, int color, move_candidate &m, float T, float F, float R,
                         float S) {
  if (m.influence_followup_value < 0.0f)
    m.influence_followup_value = 0.0f;
  const float I = m.influence_followup_value;
  const float TF = I + F;
  if (verbose)
    engine_printf("  %1m:   %f - total followup value, added %f as territorial followup\n", pos,
                  TF, I);
  float tot;
  // For a tiny sum the followups are kept out of the value and go into the ko value instead.
  if (T < 0.5f) {
    m.additional_ko_value = S * (F + R);
    tot = T;
  } else {
    // The smallest of three bounds wins, so followups cannot dwarf the move itself. With T 2, TF
    // 10 and R 0 the bounds are 5, 12 and 2.2, so 2.2 is added before weighting.
    const double add = std::min({0.5 * TF + 0.5 * R, static_cast<double>(TF) + T,
                                 static_cast<double>(R) + 1.1 * T});
    tot = static_cast<float>(T + add * followup_weight);
    if (add != 0.0 && verbose)
      engine_printf("  %1m: %f - added due to followup (%f) and reverse followup values (%f)\n",
                    pos, add, TF, R);
    // Followup value not counted above remains as ko value: in that example, with weight 1, 10 -
    // 2.2 = 7.8.
    m.additional_ko_value = std::max(0.0f, static_cast<float>(TF + R - add * followup_weight));
  }

  if (m.secondary_value != 0.0f) {
    tot += 0.05f * m.secondary_value;
    if (verbose)
      engine_printf("  %1m: %f - secondary\n", pos, 0.05f * m.secondary_value);
  }

  if (m.numpos_shape + m.numneg_shape > 0) {
    const float before = tot;
    if (m.territorial_value < 15.0f) {
      tot = S * tot;
    } else {
      // Territory above 15 is exempt from the shape factor. With territorial value 25, tot 30 and
      // S 1.1 the result is 1.1 * 20 + 10 = 32, not 33.
      const float E = m.territorial_value - 15.0f;
      tot = S * (tot - E) + E;
    }
    if (verbose)
      engine_printf("  %1m: %f - shape (shape values +%4.2f(%d) -%4.2f(%d), shape factor %5.3f)\n",
                    pos, tot - before, m.maxpos_shape, m.numpos_shape, m.maxneg_shape,
                    m.numneg_shape, S);
  }

  const int c = move_connects_strings(pos, color) + move_connects_strings(pos, OTHER_COLOR(color));
  if (c > 0) {
    // The bonus is 2 percent compounded per connection point, on a base held between 1 and 5. With
    // c 3 and tot 10 it is 5 * 0.0612, about 0.31.
    const float f = std::pow(1.02f, static_cast<float>(c)) - 1.0f;
    const float base = tot >= 5.0f ? 5.0f : std::max(tot, 1.0f);
    tot += base * f;
    if (verbose)
      engine_printf("  %1m: %f - connects strings (connect value %d, shape factor %5.3f)\n", pos,
                    base * f, c, f);
  }

  if (tot < 0.3f && has_cut_or_connect(pos)) {
    tot = std::min(tot + 0.1f, 0.3f);
    if (verbose)
      engine_printf("  %1m: %f - cut/connect dame bonus\n", pos, tot);
  }
  return tot;
}

// Lifts a small move towards P by a quarter of its ko value. With P 4, tot 1 and ko value 8, x is
// 3 and the factor 0.925, giving 2.775. At tot equal to P nothing changes.
float add_threat_value(int pos, int color, const move_candidate &m, float tot, float P) {
  if (!(P > 0.0f && m.worthwhile_threat && tot <= P && board[pos] == EMPTY &&
        m.additional_ko_value > 0.0f && is_legal(pos, color) &&
        blunder_penalty(pos, color) == 0.0f))
    return tot;
  const float x = std::min(P, tot + 0.25f * m.additional_ko_value);
  const float threat = x * (1.0f - 0.1f * (P - tot) / P);
  if (tot < threat) {
    if (verbose)
      engine_printf("  %1m: %f - carry out threat or defend against threat\n", pos, threat - tot);
    return threat;
  }
  return tot;
}

float apply_limits(int pos, move_candidate &m, float tot) {
  // The limits are scaled in place, so another call starts from the values left here.
  m.min_value *= min_value_weight;
  m.max_value *= max_value_weight;
  if (m.max_value < m.min_value)
    m.max_value = m.min_value;
  // The small share of tot keeps moves with equal minimums apart: at minimum 20, totals of 10 and
  // 4 give 20.05 and 20.02.
  if (m.min_value < 25.0f)
    m.min_value += tot / 200.0f;
  if (tot < m.min_value && m.min_value > 0.0f) {
    tot = m.min_value;
    if (verbose)
      engine_printf("  %1m:   %f - minimum accepted value\n", pos, tot);
  }
  if (tot > m.max_value) {
    tot = m.max_value;
    if (verbose)
      engine_printf("  %1m:   %f - maximum accepted value\n", pos, tot);
  }
  return tot;
}

}  // namespace

void compute_final_value(int pos, int color, float pure_threat_value) {
  engine_assert(ON_BOARD1(pos), pos);
  move_candidate &m = move_candidates[pos];

  // The strongest shape value on each side counts in full and each further one adds or subtracts
  // 1. Maxima of 3 and 1 with three good shapes and one bad give 4, so S is 1.05^4, about 1.22.
  float shape = m.maxpos_shape - m.maxneg_shape;
  if (m.numpos_shape > 1)
    shape += static_cast<float>(m.numpos_shape - 1);
  if (m.numneg_shape > 1)
    shape -= static_cast<float>(m.numneg_shape - 1);
  const float S = std::pow(1.05f, shape);

  const float T = m.territorial_value * territorial_weight + m.strategic_value * strategic_weight;
  const float F = m.followup_value;
  const float R = m.reverse_followup_value;

  float tot;
  if (!(T > 0.0f)) {
    // Without a positive sum the followups serve as ko value alone, the reverse part counted up to
    // F: F 3 and R 5 give 6 before the shape factor.
    m.additional_ko_value = S * (F + std::min(F, R));
    tot = T;
  } else {
    tot = add_positive_terms(pos, color, m, T, F, R, S);
  }

  tot = add_threat_value(pos, color, m, tot, pure_threat_value);
  tot = apply_limits(pos, m, tot);

  if (tot > 0.0f || m.territorial_value > 0.0f || m.strategic_value > 0.0f) {
    if (verbose)
      engine_printf("Move generation values %1m to %f\n", pos, tot);
    // Recorded before the legality check and the random term, so the map receives the plain total.
    record_move_value(pos, tot);
  }

  m.value = tot;
  if (tot != 0.0f) {
    // A ko retake keeps its value although it cannot be played at once.
    if (!is_legal(pos, color) && !is_ko_retake(pos, color)) {
      m.value = 0.0f;
      if (verbose)
        engine_printf("Move at %1m wasn't legal.\n", pos);
    } else {
      m.value = static_cast<float>(tot + 0.01 * m.random_number * m.randomness_scaling);
    }
  }
}
