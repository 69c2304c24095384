// Half eyes and false eyes: the topology of an eye space's end points, judged
// from their diagonals.
#define ENGINE_MODULE_PATH "engine/optics"

#include <algorithm>

#include "engine/analysis/optics.h"
#include "engine/analysis/worm.h"
#include "engine/board/options.h"
#include "engine/board/printutils.h"
#include "engine/reading/reading.h"

namespace {

// Diagonal pos + delta[k] is off the board in one coordinate (1), in both (2),
// or on the board (0).
int diagonal_off_board(int pos, int k) {
  // The numbering has to match the order of delta: 4 is down-left, 5 up-left, 6 up-right, 7
  // down-right. Going by row and column shows how many coordinates leave the board; the corner (0,
  // 0) gives 1, 2, 1, 0.
  const int di = (k == 4 || k == 7) ? 1 : -1;
  const int dj = (k == 4 || k == 5) ? -1 : 1;
  const int i = row_of(pos) + di;
  const int j = col_of(pos) + dj;
  return (i < 0 || i >= board_size ? 1 : 0) + (j < 0 || j >= board_size ? 1 : 0);
}

struct weighted_point {
  int pos;
  int weight;
};

// Inserts after the entries of equal weight, keeping the list by descending weight.
void insert_weighted(weighted_point *list, int *count, int pos, int weight) {
  int k = *count;
  while (k > 0 && list[k - 1].weight < weight) {
    list[k] = list[k - 1];
    k--;
  }
  list[k] = weighted_point{pos, weight};
  (*count)++;
}

// Gives 0 for an empty list without reading its first entry.
int leading_equal(const weighted_point *list, int count) {
  int n = 0;
  while (n < count && list[n].weight == list[0].weight)
    n++;
  return n;
}

}  // namespace

int point_is_half_eye(const half_eye_record *heyes, int pos) {
  return heyes[pos].type == HALF_EYE_TYPE;
}

int point_is_false_eye(const half_eye_record *heyes, int pos) {
  return heyes[pos].type == FALSE_EYE;
}

int point_is_false_eye(int pos) { return point_is_false_eye(heye, pos); }

// Adds up how far the opponent holds the four diagonals: 0 is the owner's, 2 the opponent's, 1
// goes to whoever moves first, 0.75 and 1.25 involve ko. One lost and one open diagonal give 3,
// two lost ones give 4. Attack points are the owner's moves against a diagonal, defence points the
// opponent's moves to hold it. The type is left for analyze_half_eyes to set.
float classify_half_eye_point(int pos, int color, eye_record *eyes, half_eye_record *heyes) {
  const int other = OTHER_COLOR(color);
  float sum = 0.0f;
  weighted_point attacks[4], defenses[4];
  int attack_count = 0, defense_count = 0;

  for (int k = 4; k < 8; k++) {
    const int diagonal = pos + delta[k];
    const int off = diagonal_off_board(pos, k);
    float value = 0.0f;
    int apos = 0, dpos = 0;
    // An edge point has two diagonals of this kind and so has a corner, whose third, off both
    // ways, adds nothing. Both start from 2, and one lost diagonal on the board makes 4.
    if (off == 1) {
      value = 1.0f;
    } else if (off == 2) {
      value = 0.0f;
    } else if (eyes[diagonal].color == color && !eyes[diagonal].margin_flag &&
               eyes[diagonal].margin_neighbor_count <= 1 &&
               (board[diagonal] != EMPTY || !captures_anything(diagonal, other))) {
      // Inside the same eye space: the diagonal cannot be used against the point.
      continue;
    } else if (board[diagonal] == color) {
      value = 0.0f;
    } else if (board[diagonal] == EMPTY) {
      // First the opponent's chances on the empty diagonal, then the owner's. If the opponent
      // needs a ko the value drops to 0.75; if he does not but the owner does, it rises to 1.25.
      const int s = safe_move(diagonal, other);
      if (s == 0) {
        value = 0.0f;
      } else if (s != WIN) {
        value = 0.75f;
        apos = dpos = diagonal;
      } else {
        const int t = safe_move(diagonal, color);
        if (t == WIN) {
          value = 1.0f;
          apos = dpos = diagonal;
        } else if (t != 0) {
          value = 1.25f;
          apos = dpos = diagonal;
        } else {
          // The owner cannot play there himself; perhaps he can make the
          // opponent's move there a self-atari by capturing first.
          value = 2.0f;
          for (int m = 4; m < 8; m++) {
            const int str = diagonal + delta[m];
            if (!ON_BOARD1(str) || board[str] != other || countlib(str) != 1)
              continue;
            int lib;
            string_liberties(str, 1, &lib);
            if (lib != diagonal && trial_makes_self_atari(color, lib, diagonal)) {
              value = 1.0f;
              // Here the two moves differ: the owner captures at lib, while the opponent occupies
              // the diagonal itself.
              apos = lib;
              dpos = diagonal;
              break;
            }
          }
        }
      }
    } else {
      int acode, apoint, dcode, dpoint;
      // The stored worm data describes the position before trial moves, so deeper in the stack the
      // string is read afresh.
      if (stackp == 0) {
        acode = worm[diagonal].attack_codes[0];
        apoint = worm[diagonal].attack_points[0];
        dcode = worm[diagonal].defense_codes[0];
        dpoint = worm[diagonal].defense_points[0];
      } else {
        attack_defend_codes(diagonal, &acode, &apoint, &dcode, &dpoint);
      }
      if (acode == 0) {
        value = 2.0f;
      } else if (dcode == 0) {
        value = 0.0f;
      } else {
        engine_assert(ON_BOARD1(apoint), apoint);
        engine_assert(ON_BOARD1(dpoint), dpoint);
        if (acode == WIN && dcode == WIN)
          value = 1.0f;
        else if (acode == WIN)
          value = 0.75f;
        else if (dcode == WIN)
          value = 1.25f;
        else
          value = 1.0f;
        apos = apoint;
        dpos = dpoint;
      }
    }
    sum += value;
    if (value > 0.0f && value < 2.0f && apos != 0 && dpos != 0) {
      engine_assert(ON_BOARD1(apos), apos);
      engine_assert(ON_BOARD1(dpos), dpos);
      // Diagonals that one move settles for either side come first. Next come those the side in
      // question wins outright, and last those where it must fight a ko.
      int attack_weight = 3, defense_weight = 3;
      if (value < 1.0f) {
        attack_weight = 2;
        defense_weight = 1;
      } else if (value > 1.0f) {
        attack_weight = 1;
        defense_weight = 2;
      }
      insert_weighted(attacks, &attack_count, apos, attack_weight);
      insert_weighted(defenses, &defense_count, dpos, defense_weight);
    }
  }

  half_eye_record &h = heyes[pos];
  // The counts cover just the points sharing the top weight. The arrays also keep the weaker ones
  // behind them and end in zeros.
  h.num_attacks = attack_count ? leading_equal(attacks, attack_count) : 0;
  h.num_defenses = defense_count ? leading_equal(defenses, defense_count) : 0;
  for (int k = 0; k < MAX_HALF_EYE_POINTS; k++) {
    h.attack_point[k] = k < attack_count ? attacks[k].pos : 0;
    h.defense_point[k] = k < defense_count ? defenses[k].pos : 0;
  }
  h.topology_value = sum;
  return sum;
}

void note_false_eye(int pos, eye_record *eyes, half_eye_record *heyes) {
  engine_assert(heyes[pos].type == FALSE_EYE, pos);
  if (debug_flags & 0x02)
    engine_printf("false eye found at %1m\n", pos);
  // A point already marked as marginal is skipped, so that msize and the neighbour counts are not
  // raised twice.
  if (eyes[pos].color == GRAY || eyes[pos].margin_flag)
    return;
  const int origin = eyes[pos].origin;
  eyes[origin].msize++;
  eyes[pos].margin_flag = 1;
  for (int k = 0; k < 4; k++) {
    const int n = pos + delta[k];
    if (ON_BOARD1(n) && eyes[n].origin == origin)
      eyes[n].margin_neighbor_count++;
  }
  spread_eye_record(origin, eyes);
}

void analyze_half_eyes(int color, eye_record *eyes, half_eye_record *heyes,
                       const int *space_filter) {
  // The order of this single pass matters: note_false_eye changes margin data that
  // classify_half_eye_point reads for later points. A sum of 2 or less leaves the type as it was,
  // so heyes should come in cleared.
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (!ON_BOARD1(pos) || eyes[pos].color != color || eyes[pos].margin_flag ||
        eyes[pos].space_neighbor_count > 1)
      continue;
    if (space_filter && space_filter[eyes[pos].origin] <= 1)
      continue;
    const float v = classify_half_eye_point(pos, color, eyes, heyes);
    if (v >= 4.0f) {
      heyes[pos].type = FALSE_EYE;
      if (eyes[pos].esize == 1 || is_legal(pos, OTHER_COLOR(color)) ||
          board[pos] == OTHER_COLOR(color))
        note_false_eye(pos, eyes, heyes);
    } else if (v > 2.0f) {
      heyes[pos].type = HALF_EYE_TYPE;
      // Settled diagonals and the board edge together add up to an even sum. A value strictly
      // between 2 and 4 therefore includes a contested diagonal, which has supplied a point for
      // both lists.
      engine_assert(heyes[pos].num_attacks > 0, pos);
      engine_assert(ON_BOARD1(heyes[pos].attack_point[0]), pos);
      engine_assert(heyes[pos].num_defenses > 0, pos);
      engine_assert(ON_BOARD1(heyes[pos].defense_point[0]), pos);
    }
  }
}

// A quicker test that needs no eye data. In the centre it takes two opposing stones that cannot be
// captured, 2 + 2 = 4; on an edge or in a corner, where the sum starts at 2, one is enough. Empty
// diagonals add nothing.
int diagonal_false_eye_test(int pos, int color) {
  int total = 0;
  for (int k = 4; k < 8; k++) {
    const int off = diagonal_off_board(pos, k);
    if (off == 1) {
      total += 1;
      continue;
    }
    if (off == 2)
      continue;
    const int diagonal = pos + delta[k];
    if (board[diagonal] == OTHER_COLOR(color) && attack(diagonal, nullptr) == 0)
      total += 2;
  }
  return total > 3;
}
