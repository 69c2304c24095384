// The owl's static estimate of whether the goal dragon lives: its eye spaces,
// their vital points, its lunches and, at higher levels, the vital-point
// patterns.
#define ENGINE_MODULE_PATH "engine/owl"

#include <cstring>

#include "engine/analysis/owl.h"
#include "engine/analysis/worm.h"
#include "engine/board/assertion.h"
#include "engine/board/options.h"
#include "engine/board/printutils.h"
#include "engine/board/strings.h"
#include "engine/board/trymove.h"
#include "engine/reading/depth_settings.h"
#include "engine/reading/reading.h"
#include "engine/reading/tactical_predicates.h"
#include "patterns/matchpat.h"
#include "patterns/owl_vital_apat.h"

namespace {

// Estimates how many eyes the goal dragon can count on, and lists moves for whichever side is to
// play. owl_evaluate_life drives the work: it settles which eye space belongs to whom, values the
// eye spaces, adds the lunches, and then lets attacking patterns lower the secure eye count before
// it gives a verdict. The other functions serve it by weighing how firmly the goal borders an eye
// and by shifting poor vital points. The order matters, because the per-eye weights and vital
// points recorded first are looked up again when lunches are merged in.
int max_of(const eye_value &v) { return eyes_defender_first(&v); }
int min_of(const eye_value &v) { return eyes_attacker_first(&v); }

}  // namespace

// Both tables are indexed by eye origin, so they are valid only while the origins stay as they
// are. Contacts are counted, not stones: a goal stone touching three points of one eye, diagonals
// included, adds 3 to that eye.
void owl_count_eye_neighbors(owl_data *owl, int *goal_counts, int *other_counts) {
  std::memset(goal_counts, 0, POINT_TABLE_SIZE * sizeof(int));
  std::memset(other_counts, 0, POINT_TABLE_SIZE * sizeof(int));
  for (int p = BOARD_FIRST_POINT; p <= BOARD_LAST_POINT; p++) {
    if (!ON_BOARD1(p) || board[p] != owl->color)
      continue;
    for (int k = 0; k < 8; k++) {
      const int q = p + delta[k];
      if (!ON_BOARD1(q))
        continue;
      const eye_record &e = owl->eye_records[q];
      if (e.color != owl->color || e.margin_flag)
        continue;
      if (owl->goal_marks[p])
        goal_counts[e.origin]++;
      else
        other_counts[e.origin]++;
    }
  }
}

// Returns 1 when *point was changed, either to another point or to 0 for no move at all, and 0
// when the given point stands.
int owl_adjust_vital_point(owl_data *owl, int *point, int for_attacker) {
  const int p = *point;
  const int c = owl->color;
  const int o = OTHER_COLOR(c);
  for (int k = 0; k < 4; k++) {
    const int up = delta[k];
    const int right = delta[(k + 1) % 4];
    // Only a point with the board edge directly behind it passes, and "up" then points inward. The
    // next test wants both neighbours along the edge empty, which rules out corners.
    if (ON_BOARD1(p - up) || !ON_BOARD1(p + up) || board[p + up] != EMPTY)
      continue;
    if (!ON_BOARD1(p + right) || board[p + right] != EMPTY || !ON_BOARD1(p - right) ||
        board[p - right] != EMPTY)
      continue;
    // One stone next to the inward point is enough to prefer that point over the edge point.
    const int around[3] = {p + 2 * up, p + up + right, p + up - right};
    for (int q : around)
      if (ON_BOARD1(q) && IS_STONE(board[q])) {
        *point = p + up;
        return 1;
      }
  }
  if (for_attacker) {
    if (captures_anything(p, o) && liberties_after_move(p, o, 2, nullptr) == 1) {
      // The capturing stone keeps one liberty: drop the point when the owner
      // cannot take the stone back there.
      int dropped = 0;
      // The reply must be tried with the capturing stone on the board. If trymove refuses the
      // owner's move on the last liberty, the point is given up.
      if (trymove(p, o, "owl_adjust_vital_point", 0)) {
        int lib = 0;
        if (IS_STONE(board[p]) && string_liberties(p, 1, &lib) == 1) {
          if (trymove(lib, c, "owl_adjust_vital_point", 0))
            pop_move();
          else
            dropped = 1;
        }
        pop_move();
      }
      if (dropped) {
        *point = 0;
        return 1;
      }
    }
    return 0;
  }
  // The attacker would have no liberty at this point, so the defender looks for a diagonal
  // attacking string in atari and takes its last liberty instead.
  if (exact_liberties_after_move(p, o, 1, nullptr) == 0) {
    for (int k = 4; k < 8; k++) {
      const int q = p + delta[k];
      int lib = 0;
      if (ON_BOARD1(q) && board[q] == o && string_liberties(q, 1, &lib) == 1) {
        *point = lib;
        return 1;
      }
    }
  }
  return 0;
}

// Returns 1 with *live_reason set when the dragon counts as alive without further search,
// otherwise 0 with candidates in moves. *live_reason is left untouched on a 0 return, and eyemax
// may be null.
int owl_evaluate_life(owl_data *owl, owl_data *other, owl_candidate_move *moves, const char **live_reason,
                      int attacker_to_move, eye_value *probable_eyes, int *eyemin, int *eyemax) {
  owl_trace_off off;
  const int saved_debug = debug_flags;
  if (!(debug_flags & 0x4))
    debug_flags &= ~0x2;
  const int c = owl->color;
  // The table is static and survives between calls, so it is cleared here. A nonzero entry means
  // an eye space has already claimed that point as its vital move.
  static int move_weight[POINT_TABLE_SIZE];
  std::memset(move_weight, 0, sizeof move_weight);
  int max_eyes = 0;
  *eyemin = 0;
  clear_owl_move_list(moves);
  if (!owl->lunches_are_current)
    owl_collect_lunches(owl);
  owl_compute_domains(owl, other);
  static int goal_counts[POINT_TABLE_SIZE];
  static int other_counts[POINT_TABLE_SIZE];
  owl_count_eye_neighbors(owl, goal_counts, other_counts);
  // Half-eye records are reset first so that nothing from an earlier position leaks into the new
  // analysis.
  for (int p = BOARD_FIRST_POINT; p <= BOARD_LAST_POINT; p++)
    if (ON_BOARD1(p)) {
      owl->half_eye_records[p].type = 0;
      owl->half_eye_records[p].topology_value = 10.0f;
    }
  analyze_half_eyes(c, owl->eye_records, owl->half_eye_records, goal_counts);
  assign_eye_origins(owl->eye_records, c);
  // The counts are keyed by origin, and the origins have just been assigned again, so the earlier
  // counts cannot be reused.
  owl_count_eye_neighbors(owl, goal_counts, other_counts);
  assign_eye_value(probable_eyes, 0, 0, 0, 0);

  // Eye spaces, then lunches, with the attacker's vital point per space.
  constexpr int MAX_EYE_ENTRIES = POINT_TABLE_SIZE + 10;
  static eye_value entries[MAX_EYE_ENTRIES];
  static int vital_points[MAX_EYE_ENTRIES];
  int num_eyes = 0;
  int num_lunches = 0;

  for (int o = BOARD_FIRST_POINT; o <= BOARD_LAST_POINT; o++) {
    // Testing for the origin visits an eye space once however many points it has. Spaces with at
    // most one goal contact are not credited to the dragon.
    if (!ON_BOARD1(o) || owl->eye_records[o].origin != o || owl->eye_records[o].color != c ||
        goal_counts[o] <= 1)
      continue;
    eye_value v;
    int pessimistic = 0, attack_point = 0, defense_point = 0;
    guess_eye(o, &v, &pessimistic, &attack_point, &defense_point, owl->eye_records, owl->half_eye_records);
    // An eye bordered largely by friendly stones outside the goal gives no secure eye. With 10
    // goal and 6 other contacts, 10 < 18 and 6 > 5, so the minimum becomes 0; with 10 and 5 it is
    // kept.
    if (goal_counts[o] < other_counts[o] || (goal_counts[o] < 3 * other_counts[o] && other_counts[o] > 5))
      pessimistic = 0;
    entries[num_eyes] = v;
    vital_points[num_eyes] = 0;
    const int entry = num_eyes++;
    *eyemin += pessimistic;
    owl->eye_records[o].space_value = v;

    int weight = 0;
    const char *reason = nullptr;
    if (eye_value_urgency(&v)) {
      // The weight grows with what is at stake: an urgent eye worth 2 or 0 depending on who moves
      // first scores 70, while one swinging by a single eye scores 60 or 50.
      weight = max_of(v) - min_of(v) == 2 ? 70 : max_of(v) - pessimistic == 2 ? 60 : 50;
      reason = "vital move";
    } else if (max_of(v) != pessimistic) {
      weight = max_of(v) - pessimistic == 2 ? 40 : 30;
      reason = "marginal eye space";
    }
    if (!reason)
      continue;
    if (attacker_to_move) {
      int a = attack_point;
      if (!a)
        continue;
      int w = weight;
      // A point vital to several eyes adds up their weights, capped at 98: 50 and 40 give 90,
      // while 70 and 50 give 98.
      if (move_weight[a] > 0)
        w = w + move_weight[a] > 98 ? 98 : w + move_weight[a];
      if (verbose)
        engine_printf("%s at %1m, score %d (eye at %1m, value %s, pessimistic_min %d)\n", reason, a, w, o,
                      eye_value_text(&v), pessimistic);
      if (owl->eye_records[a].margin_flag && owl_adjust_vital_point(owl, &a, 1) && verbose)
        engine_printf("vital point looked stupid, moved it to %1m\n", a);
      // The adjustment may have cleared the point. The weight and vital_points are recorded
      // together, which lets the lunch loop find the eye belonging to a weighted point.
      if (a) {
        add_owl_candidate_move(moves, a, w, reason, 1, 0, 0, 0, MAX_OWL_MOVES);
        vital_points[entry] = a;
        move_weight[a] = w;
      }
    } else {
      int d = defense_point;
      if (!d || board[d] != EMPTY)
        continue;
      // A defence beside the goal that puts itself in atari is skipped, unless it takes a ko or is
      // safe after all.
      if (stone_neighbor_marked(d, owl->goal_marks) && move_is_self_atari(d, c) &&
          !is_ko_capture(d, c, nullptr) && !safe_move(d, c))
        continue;
      int w = weight;
      if (move_weight[d] > 0)
        w = w + move_weight[d] > 98 ? 98 : w + move_weight[d];
      if (verbose)
        engine_printf("%s at %1m, score %d (eye at %1m, value %s, pessimistic_min %d)\n", reason, d, w, o,
                      eye_value_text(&v), pessimistic);
      if ((owl->eye_records[d].margin_flag || owl->eye_records[d].origin != o) &&
          owl_adjust_vital_point(owl, &d, 0) && verbose)
        engine_printf("vital point looked stupid, moved it to %1m\n", d);
      if (d) {
        add_owl_candidate_move(moves, d, w, reason, 1, 0, 0, 0, MAX_OWL_MOVES);
        move_weight[d] = w;
      }
    }
  }

  for (int i = 0; i < 10; i++) {
    const int lunch = owl->lunches[i];
    if (!lunch || !owl->lunch_defense_move[i])
      continue;
    int lmin = 0, prob = 0, lmax = 0;
    owl_lunch_eye_estimate(lunch, &lmin, &prob, &lmax, owl);
    eye_value lunch_value;
    // The last two fields carry the probable eyes and the first two are zero, as the lunch yields
    // nothing if the attacker saves it.
    assign_eye_value(&lunch_value, 0, 0, prob, prob);
    max_eyes += lmax;
    const int size = countstones(lunch);
    // A lone stone with no probable eye is not worth a move, but its maximum has already been
    // added to max_eyes.
    if (prob == 0 && size == 1)
      continue;
    // For a three-stone lunch with one probable eye and a maximum of two, the score is 70 + 3 =
    // 73, or 63 when the attack result is not WIN.
    int score = prob == 0 ? 20 : prob == 1 ? (lmax == 1 ? 60 : lmax == 2 ? 70 : 75) + size : 75 + size;
    if (owl->lunch_attack_result[i] != WIN)
      score -= 10;
    if (!attacker_to_move) {
      int m = owl->lunch_attack_move[i];
      // When the capturing move is unsafe, look for an own neighbouring string that is itself
      // under attack. A move that defends it and still attacks the lunch does both jobs.
      if (!safe_move(m, c)) {
        for (int k = 0; k < 4; k++) {
          const int n = m + delta[k];
          if (!ON_BOARD1(n) || board[n] != c)
            continue;
          int d = 0;
          if (attack(n, nullptr) && find_defense(n, &d) && d && does_attack(d, lunch)) {
            if (verbose)
              engine_printf("Moved attack of lunch %1m from %1m to %1m.\n", lunch, m, d);
            m = d;
            break;
          }
        }
      } else if (is_edge_point(lunch) && is_edge_point(m) && is_liberty_of_string(m, lunch)) {
        int libs[2];
        const int stones = countstones(lunch);
        const bool small = stones == 1 ||
                           (stones == 2 && string_liberties(lunch, 2, libs) == 2 && is_edge_point(libs[0]) &&
                            is_edge_point(libs[1]));
        // Against a small lunch on the edge, the capture is moved one line inward if it still
        // works there and is safe. Only the first usable inward direction is tried.
        if (small)
          for (int k = 0; k < 4; k++) {
            if (ON_BOARD1(m - delta[k]) || !ON_BOARD1(m + delta[k]) || board[m + delta[k]] != EMPTY)
              continue;
            if (does_attack(m + delta[k], lunch) && safe_move(m + delta[k], c))
              m = m + delta[k];
            break;
          }
      }
      if (verbose)
        engine_printf("eat lunch at %1m with %1m, score %d, probable eye %d, max eye %d\n", lunch, m, score,
                      prob, lmax);
      add_owl_candidate_move(moves, m, score, "eat lunch", 1,
                             owl->lunch_attack_result[i] == WIN || is_ko_retake(m, c) ? lunch : 0, 0, 0,
                             MAX_OWL_MOVES);
      entries[num_eyes + num_lunches++] = lunch_value;
    } else {
      int d = owl->lunch_defense_move[i];
      const int l = board[lunch];
      for (int k = 0; k < 4; k++) {
        const int n = d + delta[k];
        int libs[2];
        if (!ON_BOARD1(n) || board[n] != c || string_liberties(n, 2, libs) != 2)
          continue;
        const int e = libs[0] == d ? libs[1] : libs[0];
        // The attacker may save the lunch from the other liberty of an adjacent two-liberty
        // string, if its stone would have more liberties there.
        if (liberties_after_move(d, l, 20, nullptr) < liberties_after_move(e, l, 20, nullptr) &&
            does_defend(e, lunch)) {
          if (verbose)
            engine_printf("Moved defense of lunch %1m from %1m to %1m.\n", lunch, d, e);
          d = e;
          break;
        }
      }
      // If the saving move is also an eye's vital point, one attacking move hurts both. The two
      // values are then merged into one entry with zero in its first two fields, instead of being
      // summed as independent chances.
      if (move_weight[d] == 0) {
        entries[num_eyes + num_lunches++] = lunch_value;
      } else {
        int ne = 0;
        while (ne < num_eyes && vital_points[ne] != d)
          ne++;
        engine_assert(ne < num_eyes, d);
        eye_value sum;
        sum_eye_values(&entries[ne], &lunch_value, &sum);
        sum.a = 0;
        sum.b = 0;
        entries[ne] = sum;
      }
      if (verbose)
        engine_printf("save lunch at %1m with %1m, score %d, probable eye %d, max eye %d\n", lunch, d, score,
                      prob, lmax);
      add_owl_candidate_move(moves, d, score, "save lunch", 1, 0, 0, 0, MAX_OWL_MOVES);
    }
  }

  if (num_eyes > 0) {
    eye_value s = entries[0];
    for (int k = 1; k < num_eyes; k++) {
      eye_value t;
      sum_eye_values(&s, &entries[k], &t);
      s = t;
    }
    max_eyes += max_of(s);
    if (num_eyes >= 2 && eyes_defender_twice(&s) > 1)
      max_eyes++;
    *probable_eyes = s;
  }
  for (int k = 0; k < num_lunches; k++) {
    eye_value t;
    sum_eye_values(probable_eyes, &entries[num_eyes + k], &t);
    *probable_eyes = t;
  }

  // Adding the moves above has already marked points and raised the count. Both are reset so that
  // matches_found reflects pattern points alone when it is taken off *eyemin.
  matches_found = 0;
  std::memset(match_marks, 0, sizeof match_marks);
  debug_flags = saved_debug;
  owl_candidate_move scratch[MAX_OWL_MOVES];
  clear_owl_move_list(scratch);
  if (level > 7) {
    std::memset(owl->safe_move_marks, 0, sizeof owl->safe_move_marks);
    // These patterns are matched for the attacker. When the defender is to move they go to a
    // scratch list, since their moves are not the defender's own.
    if (!attacker_to_move)
      match_patterns(owl_vital_pattern_callback, OTHER_COLOR(c), &owl_vital_apat, scratch, owl->goal_marks);
    else if (max_of(*probable_eyes) > 1)
      match_patterns(owl_vital_pattern_callback, OTHER_COLOR(c), &owl_vital_apat, moves, owl->goal_marks);
    if ((debug_flags & 0x2) && (debug_flags & 0x4))
      engine_printf("owl: eyemin=%d matches_found=%d\n", *eyemin, matches_found);
  }
  *eyemin = *eyemin > matches_found ? *eyemin - matches_found : 0;
  if (eyemax)
    *eyemax = max_eyes;

  const int e = *eyemin;
  const int m = matches_found;
  const int p = min_of(*probable_eyes);
  if (e >= 2) {
    *live_reason = "2 or more secure eyes";
    return 1;
  }
  if (e == 1 && p >= 4) {
    *live_reason = "1 secure eye, likely >= 4";
    return 1;
  }
  if (stackp > owl_distrust_depth && p >= 2 && m == 0) {
    *live_reason = "getting deep, looks lively";
    return 1;
  }
  // The patterns alone stood between the dragon and a verdict of life, so the defender is offered
  // the defence target of the strongest one. With one secure eye left and one match, e + m is 2.
  if (!attacker_to_move && scratch[0].value > 0 &&
      (e + m >= 2 || (e + m == 1 && p >= 4) || (stackp > owl_distrust_depth && p >= 2)))
    add_owl_candidate_move(moves, scratch[0].defense_target, scratch[0].value, scratch[0].reason_text, 2, 0, 0,
                           0, MAX_OWL_MOVES);
  return 0;
}
