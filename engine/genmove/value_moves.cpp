// Turns the move reasons gathered for each point into one number and picks the move to play.
// evaluate_move_reasons drives it: late phases add reasons, compute_move_values writes value,
// redistribute_move_points derives final_value from it, and select_best_move chooses. The records
// in move_candidates are the shared state, so each step relies on the one before.
// print_all_move_values and move_value_distribution read final_value and make sense only after
// such a run.
#define ENGINE_MODULE_PATH "engine/value_moves"
#include "engine/genmove/value_moves.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/analysis/worm.h"
#include "engine/board/assertion.h"
#include "engine/board/board.h"
#include "engine/board/options.h"
#include "engine/board/printutils.h"
#include "engine/genmove/final_value.h"
#include "engine/genmove/move_choice.h"
#include "engine/genmove/move_reasons.h"
#include "engine/genmove/reason_rules.h"
#include "engine/genmove/secondary_reasons.h"
#include "engine/genmove/strategic_value.h"
#include "engine/genmove/territorial_value.h"
#include "engine/reading/reading_stats.h"
#include "utils/sort.h"

namespace {

// Runs phase, then reports timer 2 under label.
template <typename Phase>
void timed_phase(const char *label, Phase phase) {
  phase();
  report_timing(2, label, NO_MOVE, 1.0);
}

// Larger types first, equal types by larger target first. (type, what) is
// unique per point, so the order is fixed.
int compare_reason_records(const void *a, const void *b) {
  // The sorted elements are indices into move_reason_list, so each pointer is followed to its
  // record first. A negative result puts a in front: types 30 and 20 give 20 - 30 = -10.
  const move_reason &ra = move_reason_list[*static_cast<const int *>(a)];
  const move_reason &rb = move_reason_list[*static_cast<const int *>(b)];
  if (ra.type != rb.type)
    return rb.type - ra.type;
  return rb.what - ra.what;
}

// Counts up to the first negative index, so used entries must be packed at the front. A full list
// has no terminator, which is why MAX_REASONS is tested before the entry is read.
int reason_count(int pos) {
  int n = 0;
  while (n < MAX_REASONS && move_candidates[pos].reasons[n] >= 0)
    n++;
  return n;
}

}  // namespace

void compute_move_values(int color, float pure_threat_value, float our_score) {
  if (verbose)
    engine_printf("\nMove valuation:\n");
  for (int j = 0; j < board_size; j++) {
    for (int i = board_size - 1; i >= 0; i--) {
      const int pos = pos_of(i, j);
      engine_assert(stackp == 0, pos);
      move_candidate &m = move_candidates[pos];
      // Inside unconditionally settled territory nothing is worth a move.
      if (has_antisuji_reason(pos) || worm[pos].unconditional_status != UNKNOWN) {
        // Only value is reset, which is enough because redistribute_move_points later copies it
        // into final_value. Such a point can still end above 0 as the replacement for another.
        m.value = 0.0f;
        continue;
      }
      const int reasons = reason_count(pos);
      if (reasons > 0 || m.min_territory > 0.0f) {
        comb_sort(m.reasons, static_cast<size_t>(reasons), sizeof m.reasons[0],
                  compare_reason_records);
        apply_redundancy_rules(pos);
        estimate_territorial_value(pos, color, our_score, 0);
        estimate_strategic_value(pos, color, our_score);
      }
      compute_final_value(pos, color, pure_threat_value);
    }
  }
}

void redistribute_move_points() {
  // All copies are made before any transfer, since a target may lie later in the scan and its
  // raised value would be overwritten.
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
    if (ON_BOARD1(pos))
      move_candidates[pos].final_value = move_candidates[pos].value;

  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (!ON_BOARD1(pos))
      continue;
    const int target = replacement_map[pos];
    if (target == NO_MOVE)
      continue;
    if (verbose)
      engine_printf("Redistributing points from %1m to %1m.\n", pos, target);
    // The larger value wins; the two are not added. With 5 at pos and 3 at the target, the target
    // ends at 5 and pos at 0.
    if (move_candidates[target].final_value < move_candidates[pos].final_value) {
      move_candidates[target].final_value = move_candidates[pos].final_value;
      if (verbose)
        engine_printf("%1m is now valued %f.\n", target, move_candidates[target].final_value);
    }
    if (verbose)
      engine_printf("%1m is now valued 0.\n", pos);
    move_candidates[pos].final_value = 0.0f;
  }
}

int evaluate_move_reasons(int *move, float *value, int color, float pure_threat_value,
                          float our_score, const int *allowed_moves) {
  valuation_color = color;
  begin_timing(2);

  timed_phase("  find_more_attack_and_defense_moves",
              [&] { find_more_attack_and_defense_moves(color); });
  if (large_scale_search && level > 5)
    timed_phase("  find_large_scale_owl_attack_moves",
                [&] { find_large_scale_owl_attack_moves(color); });
  if (level > 5)
    timed_phase("  find_more_owl_attack_and_defense_moves",
                [&] { find_more_owl_attack_and_defense_moves(color); });

  const int saved_verbose = verbose;
  if (verbose > 0)
    verbose--;
  examine_move_safety(color);
  verbose = saved_verbose;
  report_timing(2, "  examine_move_safety", NO_MOVE, 1.0);

  timed_phase("  induce_secondary_move_reasons", [&] { induce_secondary_move_reasons(color); });

  if (print_analysis_report || verbose)
    print_move_reasons(stderr, 0);

  timed_phase("  value_moves",
              [&] { compute_move_values(color, pure_threat_value, our_score); });

  redistribute_move_points();
  show_top_moves();
  return select_best_move(move, value, color, allowed_moves);
}

void print_all_move_values() {
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
    if (ON_BOARD1(pos) && move_candidates[pos].final_value > 0.0f)
      engine_printf_stdout("%1M %f\n", pos, move_candidates[pos].final_value);
}

namespace {

// One candidate's value, uniform on [low, low + width].
struct value_interval {
  int pos;
  double low;
  double width;
};

// Integral over [0, length] of the polynomial with these coefficients.
double integrate(const std::vector<double> &coefficients, double length) {
  // Coefficient k belongs to the k-th power, so it adds c * length^(k+1) / (k+1). For {1, 2} and
  // length 3 that is 3 + 2 * 9 / 2 = 12.
  double sum = 0.0;
  double power = length;
  for (size_t k = 0; k < coefficients.size(); k++) {
    sum += coefficients[k] * power / static_cast<double>(k + 1);
    power *= length;
  }
  return sum;
}

// Probability that interval i holds the largest of all drawn values.
double chance_of_highest(const std::vector<value_interval> &all, size_t i) {
  const value_interval &own = all[i];
  const double top = own.low + own.width;
  // Cutting at every end point inside the own interval makes each rival's distribution function
  // one straight line or a constant within a piece. The product over the rivals is then a
  // polynomial there and can be integrated exactly.
  std::vector<double> cuts = {own.low, top};
  for (const value_interval &other : all)
    for (double end : {other.low, other.low + other.width})
      if (end > own.low && end < top)
        cuts.push_back(end);
  std::sort(cuts.begin(), cuts.end());

  double chance = 0.0;
  for (size_t c = 0; c + 1 < cuts.size(); c++) {
    const double left = cuts[c], right = cuts[c + 1];
    if (!(right > left))
      continue;
    // The product of the others' distribution functions at left + t.
    std::vector<double> product = {1.0};
    bool zero = false;
    for (size_t k = 0; k < all.size() && !zero; k++) {
      if (k == i)
        continue;
      const value_interval &other = all[k];
      // A rival lying wholly above the piece beats every value in it, so the piece adds nothing.
      // One lying wholly below has factor 1 and needs no step.
      if (other.low >= right) {
        zero = true;
      } else if (other.low + other.width > left) {
        const double at_left = (left - other.low) / other.width;
        const double slope = 1.0 / other.width;
        std::vector<double> next(product.size() + 1, 0.0);
        for (size_t d = 0; d < product.size(); d++) {
          next[d] += product[d] * at_left;
          next[d + 1] += product[d] * slope;
        }
        product.swap(next);
      }
    }
    if (!zero)
      chance += integrate(product, right - left);
  }
  // Dividing by the width applies the uniform density, so the width must be positive. For [0, 2]
  // against [1, 3] only the piece from 1 to 2 counts: 0.5 * t integrated over length 1 is 0.25,
  // and 0.25 / 2 gives 0.125.
  return chance / own.width;
}

}  // namespace

void move_value_distribution(float probabilities[400]) {
  std::vector<value_interval> intervals;
  for (int pos = 0; pos < 400; pos++) {
    probabilities[pos] = 0.0f;
    if (!ON_BOARD1(pos) || !(move_candidates[pos].final_value > 0.0f))
      continue;
    const move_candidate &m = move_candidates[pos];
    const double width = 0.01 * m.randomness_scaling;
    // Taking the random share out of final_value gives the lowest value the point could draw. A
    // final value of 10.004 with random_number 0.4 and scaling 1 has width 0.01 and starts at
    // 10.0.
    intervals.push_back({pos, m.final_value - m.random_number * width, width});
  }
  for (size_t i = 0; i < intervals.size(); i++)
    probabilities[intervals[i].pos] = static_cast<float>(chance_of_highest(intervals, i));
}
