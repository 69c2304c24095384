// Chain-breaking move generators of capture reading.
#define ENGINE_MODULE_PATH "engine/reading"
#include "engine/reading/chain_breaking.h"

#include "engine/reading/reading_deps.h"
#include "engine/reading/rescue_moves.h"
#include "engine/reading/superstring.h"

// Taking the last liberty captures the neighbour, so the move needs no self-atari test of its own.
void break_chain(int str, reading_move_list *list) {
  int adjs[MAX_ADJACENT_STRINGS];
  int n = neighbor_strings_with_libs(str, adjs, 1);
  for (int k = 0; k < n; k++)
    add_reading_move(list, atari_liberty(adjs[k]), 1, "break_chain");
}

void break_chain2(int str, reading_move_list *list, int require_safe, int be_aggressive) {
  int own = board[str];
  int other = OTHER_COLOR(own);
  int adjs[MAX_ADJACENT_STRINGS];
  int n = neighbor_strings_with_libs(str, adjs, 2);
  for (int k = 0; k < n; k++) {
    int a = adjs[k];
    int in_atari[MAX_ADJACENT_STRINGS];
    // Deeper than backfill_depth, a neighbour is passed over when a string of str's colour next to
    // it is in atari, because it can gain room by that capture.
    if (stackp > backfill_depth && neighbor_strings_with_libs(a, in_atari, 1) > 0)
      continue;
    int libs[2];
    string_liberties(a, 2, libs);
    for (int j = 0; j < 2; j++) {
      // A self-atari is still accepted when it captures a ko or, without require_safe, when the
      // opponent's own stone on that point would have fewer than five liberties.
      if (!move_is_self_atari(libs[j], own) || is_ko_capture(libs[j], own, nullptr) ||
          (!require_safe && liberties_after_move(libs[j], other, 5, nullptr) < 5))
        add_reading_move(list, libs[j], 0, "break_chain2-A");
    }
    if ((stackp <= break_chain_depth || (be_aggressive && stackp <= backfill_depth)) &&
        liberties_after_move(libs[0], other, 4, nullptr) < 4 &&
        liberties_after_move(libs[1], other, 4, nullptr) < 4)
      defend_secondary_chain(a, list, 2);
    // Neither liberty can be filled directly here. The B moves approach from outside: if the
    // opponent's stone on a liberty would have just two liberties, those two points are tried.
    if (move_is_self_atari(libs[0], own) && move_is_self_atari(libs[1], own) &&
        (stackp <= backfill2_depth || common_liberty(str, a, nullptr))) {
      for (int j = 0; j < 2; j++) {
        int after[3];
        if (exact_liberties_after_move(libs[j], other, 3, after) != 2)
          continue;
        for (int i = 0; i < 2; i++)
          if (!move_is_self_atari(after[i], own))
            add_reading_move(list, after[i], 0, "break_chain2-B");
      }
      if (liberties_after_move(libs[0], other, 3, nullptr) < 3 &&
          liberties_after_move(libs[1], other, 3, nullptr) < 3) {
        for (int j = 0; j < 2; j++) {
          // p receives the one liberty left to an own stone on libs[j]; a result below 1 gives no
          // such point. Playing p first is tried when a stone there would have at least three
          // liberties and so can back up the later move on libs[j].
          int p = 0;
          if (exact_liberties_after_move(libs[j], own, 1, &p) < 1)
            continue;
          if (liberties_after_move(p, own, 3, nullptr) > 2)
            add_reading_move(list, p, 0, "break_chain2-C");
        }
      }
    }
  }
}

void break_chain2_low_score(int str, reading_move_list *list, int be_aggressive) {
  int before = list->count;
  break_chain2(str, list, stackp > backfill_depth, be_aggressive);
  for (int k = before; k < list->count; k++)
    list->scores[k] = -2;
}

void break_chain2_efficient(int str, int adj, reading_move_list *list) {
  engine_assert(countlib(adj) == 2, adj);
  int own = board[str];
  int other = OTHER_COLOR(own);
  int in_atari[MAX_ADJACENT_STRINGS];
  int k = neighbor_strings_with_libs(adj, in_atari, 1);
  // With str above two liberties, the one string in atari next to adj is another string of the
  // same colour. Its rescue comes first, by capturing one of its neighbours or by extending.
  if (k == 1 && countlib(str) > 2) {
    break_chain(in_atari[0], list);
    int lib = atari_liberty(in_atari[0]);
    if (!move_is_self_atari(lib, own))
      add_reading_move(list, lib, 0, "break_chain2_efficient-A");
    return;
  }
  if (k >= 2)
    return;
  int libs[2];
  string_liberties(adj, 2, libs);
  // Filling one liberty leaves adj the other as its way out, so other_lib is played when an
  // extension at libs[j] would have fewer than three liberties.
  for (int j = 0; j < 2; j++) {
    int other_lib = libs[1 - j];
    if (liberties_after_move(libs[j], other, 3, nullptr) < 3 &&
        !move_is_self_atari(other_lib, own))
      add_reading_move(list, other_lib, 0, "break_chain2_efficient-B");
  }
  // Rows lie 20 apart in these steps, so a difference of 19 or 21 means that the liberties are
  // diagonal to each other. With lo = 85 and hi = 106, the two points touching both are hi - 20 =
  // 86 and lo + 20 = 105; one must be a stone of adj and the other lie on the edge.
  int difference = libs[0] > libs[1] ? libs[0] - libs[1] : libs[1] - libs[0];
  if (difference != 19 && difference != 21)
    return;
  int hi = libs[0] > libs[1] ? libs[0] : libs[1];
  int lo = libs[0] > libs[1] ? libs[1] : libs[0];
  auto stone_of_adj = [&](int pos) { return IS_STONE(board[pos]) && in_same_string(pos, adj); };
  auto first_line = [](int pos) { return ON_BOARD1(pos) && is_edge_point(pos); };
  if (!((stone_of_adj(hi - 20) && first_line(lo + 20)) ||
        (stone_of_adj(lo + 20) && first_line(hi - 20))))
    return;
  if (is_edge_point(libs[0]) && !move_is_self_atari(libs[1], own))
    add_reading_move(list, libs[1], 1, "break_chain2_efficient-C");
  if (is_edge_point(libs[1]) && !move_is_self_atari(libs[0], own))
    add_reading_move(list, libs[0], 1, "break_chain2_efficient-C");
}

void break_chain2_efficient_all(int str, reading_move_list *list) {
  int adjs[MAX_ADJACENT_STRINGS];
  int n = neighbor_strings_with_libs(str, adjs, 2);
  for (int k = 0; k < n; k++)
    break_chain2_efficient(str, adjs[k], list);
}

// Shared rule of break_chain3 and break_chain4 for neighbours with n liberties.
static void break_chain_n(int str, reading_move_list *list, int be_aggressive, int n,
                          const char *tag) {
  int own = board[str];
  int other = OTHER_COLOR(own);
  int adjs[MAX_ADJACENT_STRINGS];
  int count = neighbor_strings_with_libs(str, adjs, n);
  bool picked[POINT_TABLE_SIZE] = {};
  int picks[MAX_ADJACENT_STRINGS * 4];
  int pick_count = 0;
  // Points are collected from all neighbours before any is added, so one that serves against
  // several is listed once. n is at most 4, which bounds picks at four per neighbour.
  auto pick = [&](int pos) {
    if (!picked[pos]) {
      picked[pos] = true;
      picks[pick_count++] = pos;
    }
  };
  for (int k = 0; k < count; k++) {
    int libs[4];
    string_liberties(adjs[k], n, libs);
    int escapes = 0;
    int escape = 0;
    for (int j = 0; j < n; j++) {
      // For n = 3, a liberty is an escape when the opponent's stone there would have at least four
      // liberties. One move cannot close two escapes, so such a neighbour is left alone. A single
      // escape is the only point picked, unless an earlier neighbour has picked it already; then
      // all the liberties go in.
      if (liberties_after_move(libs[j], other, n + 1, nullptr) >= n + 1) {
        escapes++;
        escape = libs[j];
      }
    }
    if (escapes >= 2)
      continue;
    if (escapes == 1 && !picked[escape]) {
      pick(escape);
      continue;
    }
    for (int j = 0; j < n; j++)
      pick(libs[j]);
    if (stackp <= backfill2_depth || (be_aggressive && stackp <= backfill_depth))
      defend_secondary_chain(adjs[k], list, n);
  }
  bool strict = stackp > break_chain_depth && !(be_aggressive && stackp <= backfill_depth);
  for (int k = 0; k < pick_count; k++) {
    int p = picks[k];
    if (strict && liberties_after_move(p, own, 2, nullptr) <= 1)
      continue;
    add_reading_move(list, p, -2, tag);
  }
}

void break_chain3(int str, reading_move_list *list, int be_aggressive) {
  break_chain_n(str, list, be_aggressive, 3, "break_chain3");
}

void break_chain4(int str, reading_move_list *list, int be_aggressive) {
  break_chain_n(str, list, be_aggressive, 4, "break_chain4");
}

// The strings found here are of the colour opposite to str2, and the stone on lib is of their own
// colour, so it extends them out of atari. Taking a liberty from str2 as well counts as one more:
// with min_libs 2, an extension to a single liberty then passes.
void defend_secondary_chain(int str2, reading_move_list *list, int min_libs) {
  int adjs[MAX_ADJACENT_STRINGS];
  int n = neighbor_strings_with_libs(str2, adjs, 1);
  for (int k = 0; k < n; k++) {
    int lib = atari_liberty(adjs[k]);
    int libs = liberties_after_move(lib, board[adjs[k]], min_libs, nullptr);
    if (is_liberty_of_string(lib, str2))
      libs++;
    if (libs >= min_libs)
      add_reading_move(list, lib, 0, "defend_secondary_chain");
  }
}

void double_atari_chain2(int str, reading_move_list *list, int also_three) {
  int own = board[str];
  unsigned char counts[POINT_TABLE_SIZE] = {};
  int adjs[MAX_ADJACENT_STRINGS];
  int n = neighbor_strings_with_libs(str, adjs, 2);
  for (int k = 0; k < n; k++) {
    int libs[2];
    string_liberties(adjs[k], 2, libs);
    for (int j = 0; j < 2; j++) {
      if (++counts[libs[j]] == 2 && !move_is_self_atari(libs[j], own))
        add_reading_move(list, libs[j], 1, "double_atari_chain2-A");
    }
  }
  if (!also_three)
    return;
  n = neighbor_strings_with_libs(str, adjs, 3);
  for (int k = 0; k < n; k++) {
    int libs[3];
    string_liberties(adjs[k], 3, libs);
    for (int j = 0; j < 3; j++) {
      // A count of 1 marks a liberty of just one two-liberty neighbour: a stone there puts that
      // one in atari and takes the three-liberty string down to two. Raising the count to 2 keeps
      // the point from being added again.
      if (counts[libs[j]] != 1)
        continue;
      counts[libs[j]] = 2;
      if (!move_is_self_atari(libs[j], own))
        add_reading_move(list, libs[j], -3, "double_atari_chain2-B");
    }
  }
}

void superstring_break_chain(int str, int liberty_cap, reading_move_list *list) {
  int adjs[MAX_SUPERSTRING_NEIGHBORS];
  int n = 0;
  superstring_proper_neighbors(str, &n, adjs, liberty_cap);
  for (int k = 0; k < n; k++) {
    int libs = countlib(adjs[k]);
    if (libs == 1)
      add_reading_move(list, atari_liberty(adjs[k]), 0, "superstring_break_chain");
    else if (libs == 2)
      break_chain2_efficient(str, adjs[k], list);
  }
}

void superstring_liberty_moves(int str, reading_move_list *list, int liberty_cap,
                               int use_backfill) {
  // The liberty counts below are for a stone of the side against str.
  int other = OTHER_COLOR(board[str]);
  int libs[MAX_SUPERSTRING_LIBS];
  int n = 0;
  superstring_libs(str, &n, libs, liberty_cap);
  if (n == 0 || n > 5)
    return;
  for (int k = 0; k < n; k++) {
    int p = libs[k];
    if (is_liberty_of_string(p, str))
      continue;
    int c = liberties_after_move(p, other, 2, nullptr);
    if (c > 1) {
      add_reading_move(list, p, 0, "superstring liberty");
    } else if (c == 1 && use_backfill) {
      // The opponent's stone on p would be left with the single liberty q, so q is tried first if
      // a stone there would have at least three liberties.
      int q = 0;
      if (exact_liberties_after_move(p, other, 1, &q) == 1 &&
          liberties_after_move(q, other, 3, nullptr) > 2)
        add_reading_move(list, q, 0, "superstring backfill");
    }
    if (!use_backfill)
      special_rescue(str, p, list);
  }
}
