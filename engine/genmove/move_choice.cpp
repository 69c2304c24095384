// Turns the values of the candidate moves into one chosen move. select_best_move scans final_value
// for the largest legal entry and, when that entry turns out to be a forbidden ko retake or a
// blunder, revises the values and scans again, so a choice is returned from a scan made after the
// last revision. The ko branch plays each threat on the board and takes it back, raises the value
// of the best ones, redistributes values and rebuilds the top list. The blunder branch lowers a
// single move and keeps top_moves in step through a drop followed by an insert. State is shared
// through move_candidates and top_moves.
#define ENGINE_MODULE_PATH "engine/value_moves"
#include "engine/genmove/move_choice.h"

#include <vector>

#include "engine/analysis/dragon.h"
#include "engine/analysis/influence.h"
#include "engine/analysis/optics.h"
#include "engine/analysis/worm.h"
#include "engine/board/assertion.h"
#include "engine/board/board.h"
#include "engine/board/options.h"
#include "engine/board/printutils.h"
#include "engine/board/strings.h"
#include "engine/board/trymove.h"
#include "engine/genmove/move_reasons.h"
#include "engine/genmove/reason_rules.h"
#include "engine/genmove/value_moves.h"
#include "engine/reading/blunder.h"
#include "engine/reading/reading.h"
#include "engine/reading/reading_stats.h"
#include "engine/reading/tactical_predicates.h"

top_move_list top_moves;

namespace {

constexpr int DEBUG_MOVE_REASONS = 0x800;
constexpr int DEBUG_TOP_MOVES = 0x400000;

}  // namespace

void insert_top_move(int move, float value) {
  // Runs from the last slot upwards, pushing each smaller entry down one place and writing the new
  // move into the gap. With values 9, 7, 5, 0, ... and a new value of 6, the zeros shift, 5 moves
  // to the fourth slot, 6 lands in the third and the loop stops at 7. The strict comparison leaves
  // an equal entry ahead of the newcomer, and a value of 0 or less finds no place among empty
  // slots.
  for (int k = TOP_MOVE_SLOTS - 1; k >= 0 && top_moves.values[k] < value; k--) {
    if (k < TOP_MOVE_SLOTS - 1) {
      top_moves.moves[k + 1] = top_moves.moves[k];
      top_moves.values[k + 1] = top_moves.values[k];
    }
    top_moves.moves[k] = move;
    top_moves.values[k] = value;
  }
  // Set even when the value was too small for the list, since select_best_move reads final_value
  // and not top_moves.
  move_candidates[move].final_value = value;
}

void drop_top_move(int move) {
  int kept = 0;
  for (int k = 0; k < TOP_MOVE_SLOTS; k++) {
    if (top_moves.moves[k] == move)
      continue;
    top_moves.moves[kept] = top_moves.moves[k];
    top_moves.values[kept] = top_moves.values[k];
    kept++;
  }
  // The freed tail is reset to 0 so that insert_top_move sees empty slots there and the trace loop
  // in show_top_moves stops at them.
  for (; kept < TOP_MOVE_SLOTS; kept++) {
    top_moves.moves[kept] = 0;
    top_moves.values[kept] = 0.0f;
  }
}

void show_top_moves() {
  for (int k = 0; k < TOP_MOVE_SLOTS; k++) {
    top_moves.moves[k] = 0;
    top_moves.values[k] = 0.0f;
  }
  // Points are inserted in ascending position, so among equal values the lower position is listed
  // first.
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
    if (ON_BOARD1(pos) && move_candidates[pos].final_value > 0.0f)
      insert_top_move(pos, move_candidates[pos].final_value);

  if (verbose > 0 || (debug_flags & DEBUG_TOP_MOVES)) {
    engine_printf("\nTop moves:\n");
    for (int k = 0; k < TOP_MOVE_SLOTS && top_moves.values[k] > 0.0f; k++)
      engine_printf("%d. %1M %f\n", k + 1, top_moves.moves[k], top_moves.values[k]);
  }
}

float blunder_penalty(int move, int color) {
  char owl_defended[POINT_TABLE_SIZE];
  char defended[POINT_TABLE_SIZE];
  signed char safe[POINT_TABLE_SIZE];
  // Both mark arrays must be filled before build_safe_stone_map, which combines them into the safe
  // map handed to the loss estimate.
  mark_owl_defended_dragons(move, owl_defended);
  mark_defended_strings(move, defended);
  build_safe_stone_map(color, move, owl_defended, defended, safe);
  return estimate_blunder_loss(move, color, nullptr, safe);
}

namespace {

// The threat reason of p with the strictly largest target, 0 types when none.
struct threat_reason {
  int type = 0;
  int target = 0;
};

threat_reason biggest_threat(int p) {
  threat_reason best;
  float best_size = 0.0f;
  for (int k = 0; k < MAX_REASONS && move_candidates[p].reasons[k] >= 0; k++) {
    const move_reason &r = move_reason_list[move_candidates[p].reasons[k]];
    // The threat types handled below have odd numbers, so even types are passed over. An odd type
    // missing from the switch trips the assertion, which means a new odd-numbered reason on such a
    // point needs a case here.
    if ((r.type & 1) == 0)
      continue;
    float size;
    switch (r.type) {
      case REASON_ATTACK_THREAT:
      case REASON_DEFEND_THREAT:
        size = worm[r.what].effective_size;
        break;
      case REASON_SEMEAI_THREAT:
      case REASON_OWL_ATTACK_THREAT:
      case REASON_OWL_DEFEND_THREAT:
        size = dragon[r.what].effective_size;
        break;
      default:
        engine_assert(0, p);
        continue;
    }
    // A threat against a target of effective size 0 does not count, and the first of two equal
    // targets is kept. If nothing counts, type stays 0 and reevaluate_ko_threats treats the point
    // as a pattern's followup.
    if (size > best_size) {
      best_size = size;
      best.type = r.type;
      best.target = r.what;
    }
  }
  return best;
}

// The opponent's stone next to the ko point that a retake would capture.
int ko_stone_of(int ko_move) {
  // The neighbours of a point where a ko can be retaken are the opponent's stones or the edge, so
  // finding the string with one liberty is enough and its colour is not tested.
  for (int k = 0; k < 4; k++) {
    const int n = ko_move + delta[k];
    // Only a stone has a liberty count.
    if (ON_BOARD1(n) && IS_STONE(board[n]) && countlib(n) == 1)
      return n;
  }
  return NO_MOVE;
}

// Whether the threat at p (already played) still stands after the opponent
// resolves the ko at the ko stone.
bool threat_survives_ko_answer(const threat_reason &t, int color, int ko_stone, int ko_target) {
  // Without a defence for the ko stone the opponent cannot resolve the ko, so the threat stands
  // and nothing needs to be played.
  int d = NO_MOVE;
  if (find_defense(ko_stone, &d) == 0)
    return true;
  bool works = false;
  if (trymove(d, OTHER_COLOR(color), "reevaluate_ko_threats", ko_stone)) {
    switch (t.type) {
      case REASON_ATTACK_THREAT:
        works = attack(t.target, nullptr) != 0;
        break;
      case REASON_DEFEND_THREAT:
        // The ko answer may have captured the threatened string, so its presence is tested before
        // a defence is read.
        works = IS_STONE(board[t.target]) && find_defense(t.target, nullptr) != 0;
        break;
      case REASON_OWL_ATTACK_THREAT:
      case REASON_OWL_DEFEND_THREAT:
        // Owl threats are not read again here; they pass unless they aim at the very dragon the ko
        // itself is about. When the ko move has no owl target, ko_target is -1 and every owl
        // threat passes.
        works = t.target != ko_target;
        break;
      default:  // a semeai threat is not tested
        break;
    }
    pop_move();
  }
  return works;
}

// Whether the opponent's capture of the threatening stone also saves the
// target and is a move the opponent would really play.
bool capture_of_threat_answers_it(const threat_reason &t, int p) {
  int a = NO_MOVE;
  if (attack(p, &a) == 0 || !does_defend(a, t.target))
    return false;
  // A capturing point inside an eye core or a marked false eye counts as a real answer only when
  // it is also marked in endgame_backfill_marks.
  return endgame_backfill_marks[a] || (!point_in_eye_core(a) && !false_eye_territory_marks[a]);
}

// Revalues the ko threats for the forbidden ko retake at ko_move worth
// ko_value: the threats that still work when the opponent resolves the ko,
// and among them those of the best quality, gain their additional ko value.
void reevaluate_ko_threats(int ko_move, int color, float ko_value) {
  // Both ko facts are taken from the position before any threat is played; the ko stone must
  // exist, as every threat is tested against its rescue.
  const int ko_target = largest_owl_target(ko_move);
  const int ko_stone = ko_stone_of(ko_move);
  engine_assert(ON_BOARD1(ko_stone), ko_move);
  if (verbose)
    engine_printf("Reevaluating ko threats.\n");
  const influence_record &record =
      OTHER_COLOR(color) == WHITE ? initial_white_influence : initial_black_influence;

  std::vector<int> good_threats;
  int best_quality = -1;
  for (int p = BOARD_FIRST_POINT; p <= BOARD_LAST_POINT; p++) {
    if (!ON_BOARD1(p) || p == ko_move || !(move_candidates[p].additional_ko_value > 0.0f))
      continue;
    // Quality -1 means the followup is worth less than the ko. Such threats are kept as long as no
    // better one turns up, because best_quality also starts at -1.
    int quality = move_candidates[p].followup_value < ko_value ? -1 : 0;
    bool works = false;
    const threat_reason t = biggest_threat(p);
    if (t.type == 0) {
      works = true;  // a pattern's followup, taken as it is
    } else if (trymove(p, color, "reevaluate_ko_threats", ko_move)) {
      engine_assert(ON_BOARD1(ko_stone), p);
      const int owner = area_owner(&record, p);
      works = threat_survives_ko_answer(t, color, ko_stone, ko_target);
      if (works && t.type == REASON_ATTACK_THREAT && capture_of_threat_answers_it(t, p))
        works = false;
      // For a ko worth under one point, string threats are graded by territory: 1 when the answer
      // falls on owned territory and the threat does not lie in an owned area, 0 when both or
      // neither do, -1 in the reverse case, which rejects the threat.
      if (works && ko_value < 1.0f && quality >= 0 &&
          (t.type == REASON_ATTACK_THREAT || t.type == REASON_DEFEND_THREAT)) {
        int a = NO_MOVE;
        if (t.type == REASON_ATTACK_THREAT)
          find_defense(t.target, &a);
        else
          attack(t.target, &a);
        if (a != NO_MOVE) {
          quality = (territory_owner(&record, a) != 0 ? 1 : 0) - (owner != 0 ? 1 : 0);
          if (quality == -1)
            works = false;
        }
      }
      pop_move();
    }
    if (!works)
      continue;
    // Only threats of the highest quality survive. Qualities -1, -1, 0 in scan order first collect
    // two points, then the third replaces both.
    if (quality == best_quality) {
      good_threats.push_back(p);
    } else if (quality > best_quality) {
      good_threats.assign(1, p);
      best_quality = quality;
    } else if (debug_flags & DEBUG_MOVE_REASONS) {
      engine_printf("%1m: no additional ko value (threat does not work as ko threat)\n", p);
    }
  }

  for (int p : good_threats) {
    move_candidate &m = move_candidates[p];
    if (verbose)
      engine_printf("%1m: %f + %f = %f\n", p, m.value, m.additional_ko_value,
                    m.value + m.additional_ko_value);
    // Raises value and leaves final_value alone; select_best_move calls redistribute_move_points
    // next, before the top list is rebuilt from final_value.
    m.value += m.additional_ko_value;
  }
}

// Zeroes a point that must not be chosen and takes it off the list.
void discard_move(int pos) {
  // Both values are zeroed so that neither the scan nor a later rebuild of the list picks the
  // point up again.
  drop_top_move(pos);
  move_candidates[pos].final_value = 0.0f;
  move_candidates[pos].value = 0.0f;
}

}  // namespace

int select_best_move(int *move, float *value, int color, const int *allowed_moves) {
  char blunder_checked[POINT_TABLE_SIZE] = {};
  for (;;) {
    int best = PASS_MOVE;
    float best_value = 0.0f;
    for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
      if (allowed_moves != nullptr && !allowed_moves[pos])
        continue;
      if (!ON_BOARD1(pos))
        continue;
      const float v = move_candidates[pos].final_value;
      // Strictly greater, so the lowest position wins a tie, and legality is tested just for
      // points that would take the lead.
      if (v == 0.0f || !(v > best_value))
        continue;
      // A ko retake is let through although it is illegal now: it has to win the scan to set off
      // the revaluation of the ko threats below.
      if (is_legal(pos, color) || is_ko_retake(pos, color)) {
        best = pos;
        best_value = v;
      } else {
        if (verbose)
          engine_printf("Move at %1m would be suicide.\n", pos);
        discard_move(pos);
      }
    }
    if (!(best_value > 0.0f))
      return 0;

    if (is_ko_retake(best, color)) {
      if (verbose)
        engine_printf("Move at %1m would be an illegal ko capture.\n", best);
      reevaluate_ko_threats(best, color, best_value);
      redistribute_move_points();
      report_timing(2, "  reevaluate_ko_threats", NO_MOVE, 1.0);
      // Discarded after the redistribution, so whatever that step assigns, the forbidden point
      // ends with 0 before the list is rebuilt.
      discard_move(best);
      show_top_moves();
      continue;
    }

    // A move already lowered is accepted if it wins again, so the penalty is subtracted once. A
    // move worth 12 with a penalty of 5 drops to 7 and loses to one worth 9; one worth 3 drops to
    // -2 and no longer qualifies at all.
    if (!blunder_checked[best]) {
      const float penalty = blunder_penalty(best, color);
      if (penalty > 0.0f) {
        move_candidate &m = move_candidates[best];
        if (verbose)
          engine_printf("Move at %1m is a blunder, subtracting %f.\n", best, penalty);
        // The old entry must go first, otherwise the move would stand in the list twice with two
        // values.
        drop_top_move(best);
        m.value -= penalty;
        m.final_value -= penalty;
        if (verbose)
          engine_printf("Move at %1m is now valued %f.\n", best, m.final_value);
        insert_top_move(best, m.final_value);
        blunder_checked[best] = 1;
        continue;
      }
    }
    *move = best;
    *value = best_value;
    return 1;
  }
}
