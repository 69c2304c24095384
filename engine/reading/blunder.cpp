/*
 * Adds up the points a move would cost its own side in three steps. endangered_dragons asks the
 * owl about neighbouring dragons and decides through trouble whether weakened_strings plays the
 * move and reads the strings; a combination check follows in either case. Stones found endangered
 * are cleared in safe_stones, so when that table is given a later step does not take them as safe
 * again. defense_point is shared as well, and a later step may replace an earlier answer.
 */
#include "engine/reading/blunder.h"

#include <cstring>

#include "engine/analysis/combination.h"
#include "engine/analysis/dragon.h"
#include "engine/analysis/optics.h"
#include "engine/analysis/owl.h"
#include "engine/analysis/semeai.h"
#include "engine/analysis/worm.h"
#include "engine/board/printutils.h"
#include "engine/board/strings.h"
#include "engine/board/trymove.h"
#include "engine/reading/depth_settings.h"
#include "engine/reading/multi_string.h"
#include "engine/reading/reading.h"
#include "engine/reading/tactical_predicates.h"

namespace {

void clear_worm(signed char safe_stones[POINT_TABLE_SIZE], int str) {
  if (!safe_stones)
    return;
  int origin = worm[str].origin;
  // The worm records describe the game position while a trial move may be on the board, so the
  // colour test skips points whose stone is gone for now.
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
    if (ON_BOARD1(pos) && worm[pos].origin == origin && board[pos] == worm[str].color)
      safe_stones[pos] = 0;
}

// The dragon2 record of the dragon at pos; null before the records exist.
const dragon2_record *dragon2_of(int pos) {
  int id = dragon[pos].id;
  return (dragon2 && id >= 0 && id < number_of_dragons) ? &dragon2[id] : nullptr;
}

void clear_dragon(signed char safe_stones[POINT_TABLE_SIZE], int pos) {
  if (!safe_stones)
    return;
  int origin = dragon[pos].origin;
  for (int p = BOARD_FIRST_POINT; p <= BOARD_LAST_POINT; p++)
    if (ON_BOARD1(p) && IS_STONE(board[p]) && dragon[p].origin == origin)
      safe_stones[p] = 0;
}

// Keeps the trial move of step 2 and its depth raise together, so that every
// way out of the step takes back exactly what it played.
class trial_move {
 public:
  trial_move(int move, int color) : move_(move), color_(color) {}
  ~trial_move() { take_back(); }
  trial_move(const trial_move &) = delete;
  trial_move &operator=(const trial_move &) = delete;

  bool play() {
    if (on_board_)
      return true;
    if (!trymove(move_, color_, nullptr, 0))
      return false;
    raise_depth_values();
    on_board_ = true;
    return true;
  }
  void take_back() {
    if (!on_board_)
      return;
    lower_depth_values();
    pop_move();
    on_board_ = false;
  }

 private:
  int move_;
  int color_;
  bool on_board_ = false;
};

// Step 1: the dragons next to the move that the owl finds endangered.
float endangered_dragons(int move, int color, int libs, int *defense_point,
                         signed char safe_stones[POINT_TABLE_SIZE], int print, bool *trouble) {
  float loss = 0.0f;
  int examined[4];
  int examined_count = 0;
  for (int d = 0; d < 4; d++) {
    int q = move + delta[d];
    if (!ON_BOARD1(q) || board[q] != color)
      continue;
    // Trouble means that the move ends with no more liberties than the neighbour had and with at
    // most four: 3 beside a string of 4 qualifies, 5 never does. Otherwise the dragon is examined
    // only for a move in an eye core, and then only if genus.b is at most 2.
    if (libs <= worm[q].liberties && libs <= 4) {
      *trouble = true;
    } else {
      bool in_core = point_in_eye_core(move);
      const dragon2_record *d2 = dragon2_of(q);
      if (!in_core || !d2 || d2->genus.b > 2)
        continue;
    }
    int origin = dragon[q].origin;
    bool seen = false;
    for (int k = 0; k < examined_count; k++)
      seen = seen || examined[k] == origin;
    // Two neighbours can belong to one dragon, which must be charged once. Trouble is set before
    // this test, so a second string of the same dragon can still raise it.
    if (seen)
      continue;
    examined[examined_count++] = origin;

    const dragon2_record *d2 = dragon2_of(q);
    if (safe_stones && safe_stones[q] == 2)
      continue;
    // A dragon that is not ALIVE is not charged again unless the caller marked it as safe.
    if (dragon[q].status != ALIVE && !(safe_stones && safe_stones[q]))
      continue;
    if (d2 && (d2->safety == STRONGLY_ALIVE || d2->safety == INVINCIBLE))
      continue;

    int kworm = 0;
    int r = owl_confirm_safety(move, q, defense_point, &kworm);
    // The owl's doubt is overruled if the dragon holds its own in a race: one opposing neighbour
    // for which result_b is 0 is enough.
    if (r != WIN && d2) {
      for (int n = 0; n < d2->neighbor_count; n++) {
        int neighbor = dragon2[d2->neighbors[n]].origin;
        if (board[neighbor] != OTHER_COLOR(color))
          continue;
        int result_b = 0;
        owl_analyze_semeai_after_move(move, color, neighbor, q, nullptr, &result_b, nullptr, 1,
                                      nullptr, 0);
        if (result_b == 0)
          r = WIN;
      }
    }
    // A result of 0 costs the whole dragon at twice its effective size, so size 6 adds 12. LOSS
    // costs only strings, and other results cost nothing.
    if (r == 0) {
      if (print)
        engine_printf("Dragon at %1m becomes attackable.\n", q);
      loss += 2.0f * dragon[q].effective_size;
      clear_dragon(safe_stones, q);
    } else if (r == LOSS) {
      if (print)
        engine_printf("Dragon at %1m becomes attackable.\n", q);
      // The worm records predate the move, so the loss of its own string is taken from the
      // friendly strings touching it.
      if (kworm == move) {
        for (int e = 0; e < 4; e++) {
          int n = move + delta[e];
          if (ON_BOARD1(n) && board[n] == color) {
            loss += 2.0f * worm[n].effective_size;
            clear_worm(safe_stones, n);
          }
        }
      } else if (kworm != 0) {
        loss += 2.0f * worm[kworm].effective_size;
        clear_worm(safe_stones, kworm);
      }
    }
  }
  return loss;
}

// Whether the lost opponent string at p, defensible after the move, really
// comes back to life: the owl's view and the capturing races around it.
// Runs on the position without the move.
bool revived_string(int move, int color, int p, int print) {
  int r = owl_does_attack(move, p, nullptr);
  if (r != WIN) {
    if (print)
      engine_printf("After %1m worm at %1m becomes defendable - A.\n", move, p);
    return true;
  }
  // A string whose dragon is already ALIVE gets no race test and counts as not revived.
  if (dragon[p].status == ALIVE)
    return false;
  int adjacent[19 * 19];
  int n = extended_neighbor_strings(p, adjacent, 0);
  for (int k = 0; k < n; k++) {
    int result_a = 0;
    owl_analyze_semeai_after_move(move, color, p, adjacent[k], &result_a, nullptr, nullptr, 1,
                                  nullptr, 0);
    if (result_a != 0) {
      if (print)
        engine_printf("After %1m worm at %1m becomes defendable - B.\n", move, p);
      return true;
    }
  }
  return false;
}

// Step 2: strings that become capturable, revived strings and double ataris,
// with the move on the board.
float weakened_strings(int move, int color, int libs, const int liberties[],
                       int *defense_point, signed char safe_stones[POINT_TABLE_SIZE], int print) {
  int other = OTHER_COLOR(color);
  float loss = 0.0f;
  trial_move trial(move, color);
  if (!trial.play())
    return 0.0f;

  for (int p = BOARD_FIRST_POINT; p <= BOARD_LAST_POINT; p++) {
    // Visits each string of the game position once through its old origin, even if the move has
    // joined it to others. The new stone has no record as a string, and captured strings fall
    // through both colour tests.
    if (!ON_BOARD1(p) || p == move || worm[p].origin != p)
      continue;
    if (board[p] == color) {
      // Only strings safe before the move can be lost by it. Without the table, a string with no
      // known attack counts as safe.
      bool safe_before = safe_stones ? safe_stones[p] != 0 : worm[p].attack_codes[0] == 0;
      if (!safe_before || !attack(p, nullptr))
        continue;
      if (defense_point)
        find_defense(p, defense_point);
      if (print)
        engine_printf("After %1m Worm at %1m becomes attackable.\n", move, p);
      loss += worm[p].effective_size;
      clear_worm(safe_stones, p);
    } else if (board[p] == other && worm[p].attack_codes[0] != 0
               && worm[p].defense_codes[0] == 0) {
      if (!find_defense(p, nullptr))
        continue;
      // revived_string has the owl consider the move itself, so the trial stone must come off
      // first and go back before the scan continues.
      trial.take_back();
      bool revived = revived_string(move, color, p, print);
      if (!trial.play())
        return loss;
      if (!revived)
        continue;
      loss += 2.0f * worm[p].effective_size;
      if (!defense_point)
        continue;
      int m = 0;
      if (!attack(p, &m)) {
        if (print)
          engine_printf("No attack found (unexpectedly) on %1m after move at %1m.\n", p, move);
        continue;
      }
      *defense_point = m;
      // A defence is played instead of the move, so m is tried on the position without it. If m is
      // illegal there or leaves p defensible, attack looks for another point.
      trial.take_back();
      if (!is_legal(m, color) || play_attack_defend_n(color, 0, 1, m, p))
        attack(p, defense_point);
      if (!trial.play())
        return loss;
    }
  }

  // Each of the two remaining liberties is tried as a double atari point for the opponent. The
  // first that works is charged and ends the search, so at most one fork is counted.
  if (libs == 2) {
    float value = 0.0f;
    for (int k = 0; k < 2; k++) {
      if (!double_atari(liberties[k], other, &value, safe_stones))
        continue;
      if (defense_point && safe_move(liberties[k], color) == WIN)
        *defense_point = liberties[k];
      if (print)
        engine_printf("Double threat appears at %1m.\n", liberties[k]);
      loss += value;
      break;
    }
  }
  return loss;
}

}  // namespace

float estimate_blunder_loss(int move, int color, int *defense_point,
                            signed char safe_stones[POINT_TABLE_SIZE]) {
  int liberties[5];
  int libs = liberties_after_move(move, color, 5, liberties);
  // Keeps the verbosity found on entry: the nested reading runs one level quieter, and the value
  // is put back before returning.
  int print = verbose;
  if (defense_point)
    *defense_point = 0;
  if (print) {
    engine_printf("Checking safety of a %s move at %1m\n", color_name(color), move);
    verbose--;
  }

  bool trouble = false;
  float loss = endangered_dragons(move, color, libs, defense_point, safe_stones, print, &trouble);
  if (trouble)
    loss += weakened_strings(move, color, libs, liberties, defense_point, safe_stones, print);

  char defenses[POINT_TABLE_SIZE] = {};
  int combination = atari_atari_blunder_check(color, move, defenses, safe_stones);
  if (combination) {
    // The first marked point in scan order replaces any defence found earlier; with none marked
    // the answer is 0.
    if (defense_point) {
      *defense_point = 0;
      for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
        if (ON_BOARD1(pos) && defenses[pos]) {
          *defense_point = pos;
          break;
        }
    }
    if (print)
      engine_printf("Combination attack appears.\n");
    loss += combination;
  }
  verbose = print;
  return loss;
}

int move_is_safe(int move, int color, int *defense_point,
                 signed char safe_stones[POINT_TABLE_SIZE]) {
  return estimate_blunder_loss(move, color, defense_point, safe_stones) == 0.0f;
}

int double_atari(int move, int color, float *value, signed char safe_stones[POINT_TABLE_SIZE]) {
  int other = OTHER_COLOR(color);
  if (!ON_BOARD1(move))
    return 0;
  for (int k = 4; k < 8; k++) {
    int diagonal = move + delta[k];
    // A row is 20 positions wide, which splits the diagonal step: 21 gives a = move + 1 and b =
    // move + 20, while -19 gives a = move + 1 and b = move - 20.
    int row_step = delta[k] > 0 ? 20 : -20;
    int a = move + (delta[k] - row_step);  // in move's row
    int b = move + row_step;               // in move's column
    if (board[diagonal] != color || board[a] != other || board[b] != other)
      continue;
    if (safe_stones && (!safe_stones[a] || !safe_stones[b]))
      continue;
    if (!trymove(move, color, "double_atari", 0))
      continue;
    // The cutting stone must not stand in atari itself. The fork then works if one string was
    // captured outright or if both cannot be defended.
    bool works = countlib(move) > 1
                 && (board[a] == EMPTY || board[b] == EMPTY || !defend_both(a, b));
    pop_move();
    if (!works)
      continue;
    int larger = worm[a].effective_size > worm[b].effective_size ? a : b;
    if (value)
      *value = 2.0f * worm[larger].effective_size;
    clear_worm(safe_stones, larger);
    return 1;
  }
  return 0;
}
