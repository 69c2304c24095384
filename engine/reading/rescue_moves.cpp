// Rescue, edge and capture move generators of capture reading.
#define ENGINE_MODULE_PATH "engine/reading"
#include "engine/reading/rescue_moves.h"

#include <cstddef>
#include <initializer_list>

#include "engine/reading/chain_breaking.h"
#include "engine/reading/reading_deps.h"

// Directions along the edge for a direction up: the two perpendicular ones,
// in delta order of up's successor first.
static void perpendicular_directions(int up_index, int out[2]) {
  out[0] = delta[(up_index + 1) % 4];
  out[1] = delta[(up_index + 3) % 4];
}

// Looks first for an extension that reaches goal liberties, then for a neighbour in atari whose
// capture does. *move is written only together with a return of 1; a return of 0 means no quick
// proof, not a lost string.
int fast_defense(int str, int num_libs, const int *libs, int *move) {
  engine_assert(libs != NULL, str);
  engine_assert(move != NULL, str);
  int own = board[str];
  int goal = stackp < fourlib_depth ? 5 : 4;
  for (int k = 0; k < num_libs; k++) {
    if (liberties_after_move(libs[k], own, goal, nullptr) >= goal) {
      *move = libs[k];
      return 1;
    }
  }
  int adjs[MAX_ADJACENT_STRINGS];
  int n = neighbor_strings_with_libs(str, adjs, 1);
  for (int k = 0; k < n; k++) {
    int a = adjs[k];
    int c = atari_liberty(a);
    // With str in atari, taking one or two stones on its own last liberty is not counted as a sure
    // save.
    if (num_libs == 1 && c == libs[0] && countstones(a) <= 2)
      continue;
    if (is_ko_capture(c, own, nullptr))
      continue;
    int needed = goal - num_libs;
    int touching = count_stones_touching(a, str, needed);
    // When c is not a liberty of str, the capture costs str none of its liberties and each
    // touching stone becomes a new one. With goal 5 and two liberties, three touching stones are
    // enough.
    if (!is_liberty_of_string(c, str) && touching >= needed) {
      *move = c;
      return 1;
    }
    int num_adjacent_stones = touching;
    engine_assert(num_adjacent_stones >= 1, a);
    // Liberties after the capture: those of the own strings around a, plus
    // the captured stones.
    static int stamps[POINT_TABLE_SIZE];
    static int generation = 0;
    // A new generation makes all older stamps stale, so the table needs no clearing and a liberty
    // shared by several strings counts once.
    generation++;
    int estimate = 0;
    bool c_among = false;
    int owners[MAX_ADJACENT_STRINGS];
    int m = neighbor_strings(a, owners);
    for (int j = 0; j < m; j++) {
      int owner_libs[MAX_LIBERTY_LIST];
      int count = string_liberties(owners[j], MAX_LIBERTY_LIST, owner_libs);
      for (int i = 0; i < count && i < MAX_LIBERTY_LIST; i++) {
        int p = owner_libs[i];
        if (stamps[p] == generation)
          continue;
        stamps[p] = generation;
        estimate++;
        if (p == c)
          c_among = true;
      }
    }
    estimate += countstones(a);
    if (c_among)
      estimate--;
    // Two are held back as a margin, and one more when a single stone touches str. Five distinct
    // liberties including c and three captured stones give 5 + 3 - 1 - 2 = 5, which meets goal 5;
    // with one touching stone it would be 4 and fail.
    estimate -= 2;
    if (touching == 1)
      estimate--;
    if (estimate >= goal) {
      *move = c;
      return 1;
    }
  }
  return 0;
}

void special_rescue(int str, int lib, reading_move_list *list) {
  int own = board[str];
  int other = OTHER_COLOR(own);
  // An attacker who gets three or more liberties at lib is not short there, so no neighbour of lib
  // is proposed.
  if (liberties_after_move(lib, other, 3, nullptr) > 2)
    return;
  bool many_libs = countlib(str) > 3;
  for (int d = 0; d < 4; d++) {
    int nb = lib + delta[d];
    if (board[nb] != EMPTY || move_is_self_atari(nb, own))
      continue;
    if (many_libs) {
      int short_points = 0;
      for (int e = 0; e < 4; e++) {
        int p = nb + delta[e];
        // lib is itself a neighbour of nb and passed this test above, so one further such point is
        // enough to reach two.
        if (board[p] == EMPTY && liberties_after_move(p, other, 3, nullptr) <= 2)
          short_points++;
      }
      if (short_points < 2)
        continue;
    }
    add_reading_move(list, nb, 0, "special_rescue");
  }
}

void bamboo_rescue(int str, int num_libs, const int *libs, reading_move_list *list) {
  int own = board[str];
  auto consider = [&](int point, int partner) {
    if (board[point] == EMPTY && board[partner] == own && !move_is_self_atari(point, own))
      add_reading_move(list, point, 0, "bamboo_rescue");
  };
  // Both orders of a pair are visited because consider wants the first point empty and the second
  // own. For liberties 105 and 106 one order tests 125 empty with 126 own, the other the reverse;
  // 20 is one row.
  for (int i = 0; i < num_libs; i++) {
    for (int j = 0; j < num_libs; j++) {
      int a = libs[i];
      int b = libs[j];
      if (a == b)
        continue;
      if (b == a + 1 || b == a - 1) {
        consider(a + 20, b + 20);
        consider(a - 20, b - 20);
      } else if (b == a + 20 || b == a - 20) {
        consider(a - 1, b - 1);
        consider(a + 1, b + 1);
      }
    }
  }
}

void special_rescue5(int str, const int *libs, reading_move_list *list) {
  int own = board[str];
  int other = OTHER_COLOR(own);
  int liberties = countlib(str);
  engine_assert(liberties == 2 || liberties == 3, str);
  for (int k = 0; k < liberties; k++) {
    for (int d = 0; d < 4; d++) {
      int r = libs[k] + delta[d];
      if (board[r] != other)
        continue;
      int rlibs_count = countlib(r);
      if (rlibs_count > liberties + 1 || count_common_liberties(r, str) < 2)
        continue;
      int rlibs[4];
      int n = string_liberties(r, 4, rlibs);
      for (int j = 0; j < n && j < 4; j++)
        if (!is_liberty_of_string(rlibs[j], str) && !move_is_self_atari(rlibs[j], own))
          add_reading_move(list, rlibs[j], 0, "special_rescue5-A");
      // Against a three-liberty str, a string r of four liberties gets only the moves above; the
      // rest need r to be no better off than str.
      if (rlibs_count > liberties)
        continue;
      int in_atari[MAX_ADJACENT_STRINGS];
      int m = neighbor_strings_with_libs(r, in_atari, 1);
      for (int j = 0; j < m; j++) {
        break_chain(in_atari[j], list);
        int lib = atari_liberty(in_atari[j]);
        if (!move_is_self_atari(lib, own))
          add_reading_move(list, lib, 0, "special_rescue5-B");
      }
      double_atari_chain2(r, list, 0);
    }
  }
}

void set_up_snapback(int str, int lib, reading_move_list *list) {
  engine_assert(countlib(str) == 1, str);
  if (stackp > backfill_depth || countstones(str) != 1)
    return;
  int own = board[str];
  int other = OTHER_COLOR(own);
  int after[2];
  // The owner's move takes the one liberty the attacker's stone at lib would have; with two or
  // more there is no such single point.
  if (exact_liberties_after_move(lib, other, 2, after) != 1)
    return;
  int p = after[0];
  if (move_is_self_atari(p, own) && !is_ko_capture(p, own, nullptr))
    return;
  add_reading_move(list, p, 0, "set_up_snapback");
}

void edge_clamp(int str, reading_move_list *list) {
  int own = board[str];
  int other = OTHER_COLOR(own);
  int adjs[MAX_ADJACENT_STRINGS];
  int n = neighbor_strings_with_libs(str, adjs, 3);
  for (int k = 0; k < n; k++) {
    int a = adjs[k];
    int alibs[3];
    string_liberties(a, 3, alibs);
    int b = 0;
    for (int j = 0; j < 3 && !b; j++)
      if (is_edge_point(alibs[j]))
        b = alibs[j];
    if (!b)
      continue;
    for (int u = 0; u < 4; u++) {
      int up = delta[u];
      if (board[b - up] != GRAY || board[b + up] != other)
        continue;
      int along[2];
      perpendicular_directions(u, along);
      for (int f : along) {
        int beside = b + up - f;
        if (!IS_STONE(board[beside]) || !in_same_string(beside, str))
          continue;
        int v = b + up + f;
        if (board[v] != EMPTY || !is_liberty_of_string(v, a))
          continue;
        int w = v + up;
        if (board[w] != EMPTY || !is_liberty_of_string(w, a))
          continue;
        // b, v and w lie on the first, second and third line, so they are all three liberties of
        // a, and a move at v leaves it b and w. The clamp needs three liberties for the stone at v
        // and no more than three for the attacker's extension to w.
        if (liberties_after_move(v, own, 3, nullptr) >= 3 &&
            liberties_after_move(w, other, 4, nullptr) <= 3)
          add_reading_move(list, v, 10, "edge_clamp");
      }
    }
  }
}

// Index in delta of the first direction up for a first-line point (the one
// whose opposite neighbour is off the board); -1 when there is none.
static int first_up_index(int pos) {
  // A corner point has two such directions; the first in delta order wins and the callers work
  // from that edge alone.
  for (int u = 0; u < 4; u++)
    if (board[pos - delta[u]] == GRAY)
      return u;
  return -1;
}

void edge_block(int str, int lib, reading_move_list *list) {
  int u = first_up_index(lib);
  if (u < 0)
    return;
  int up = delta[u];
  if (!IS_STONE(board[lib + up]) || !in_same_string(lib + up, str))
    return;
  int own = board[str];
  int other = OTHER_COLOR(own);
  int along[2];
  perpendicular_directions(u, along);
  for (int e : along) {
    if (board[lib + e] != own || board[lib + e + up] != other || board[lib + 2 * e] != EMPTY ||
        board[lib + 2 * e + up] != EMPTY)
      continue;
    if (countlib(lib + e + up) == 1) {
      // The empty point beyond is the attacker stone's last liberty, so this move extends it out
      // of atari, hence the score of 30 against 10.
      if (board[lib + 3 * e] != own)
        add_reading_move(list, lib + 2 * e + up, 30, "edge_block-A");
      continue;
    }
    // Walk along the first and second lines while both points are empty.
    for (int p = lib + 3 * e;; p += e) {
      // The first stone or border point met decides: an own stone on either line means a link to
      // be blocked, an attacker stone or the border ends the walk with nothing.
      if (board[p] == own) {
        add_reading_move(list, lib + 2 * e, 10, "edge_block-B");
        break;
      }
      if (board[p] != EMPTY)
        break;
      if (board[p + up] == own) {
        add_reading_move(list, lib + 2 * e, 10, "edge_block-B");
        break;
      }
      if (board[p + up] != EMPTY)
        break;
    }
  }
}

void propose_edge(int str, const int *libs, int num_libs, reading_move_list *list, int mover) {
  int own = board[str];
  int other = OTHER_COLOR(own);
  for (int k = 0; k < num_libs; k++) {
    int v = libs[k];
    if (!is_edge_point(v))
      continue;
    for (int u = 0; u < 4; u++) {
      int up = delta[u];
      if (board[v - up] != GRAY)
        continue;
      int along[2];
      perpendicular_directions(u, along);
      for (int e : along) {
        // For the owner, one direction that closes is enough to drop v from the untried moves; the
        // walk passes attacker stones and empty points alike.
        if (board[v + up] == other && countlib(v + up) > 4 && mover == own) {
          // A crawl along the edge that reaches the board's end before any
          // own stone is no escape.
          for (int p = v;; p += e) {
            if (board[p] == GRAY) {
              remove_untried_reading_move(list, v);
              break;
            }
            if (board[p] == own || board[p + up] == own)
              break;
          }
        } else if (board[v + up] == EMPTY && board[v + up - e] == other && board[v + e] == EMPTY) {
          // v + up is empty and touches the attacker stone, so with one liberty left it is the
          // point that captures or saves it, and no second move is offered.
          if (countlib(v + up - e) == 1) {
            add_reading_move(list, v + up, 10, "propose_edge-A");
          } else {
            add_reading_move(list, v + up, 0, "propose_edge-B");
            if (board[v + up + e] == EMPTY && !(mover == own && num_libs == 2))
              add_reading_move(list, v + up + e, 0, "propose_edge-C");
          }
        }
      }
    }
  }
}

void edge_closing_backfill(int str, int lib, reading_move_list *list) {
  int u = first_up_index(lib);
  if (u < 0)
    return;
  int own = board[str];
  int other = OTHER_COLOR(own);
  int up = delta[u];
  if (board[lib + up] != own)
    return;
  // e must end up pointing to the open side, with the border or an own stone on the other; when
  // both sides are open or both closed, no move is added.
  int e = delta[(u + 1) % 4];
  auto closed = [&](int pos) { return board[pos] == GRAY || board[pos] == own; };
  if (board[lib + e] == EMPTY && closed(lib - e)) {
    // e as it is.
  } else if (board[lib - e] == EMPTY && closed(lib + e)) {
    e = -e;
  } else {
    return;
  }
  if (board[lib + up + e] != other || board[lib + up + 2 * e] == GRAY)
    return;
  int own_count = 0, other_count = 0;
  for (int p : {lib + 2 * e, lib + up + 2 * e}) {
    if (board[p] == own)
      own_count++;
    else if (board[p] == other)
      other_count++;
  }
  // A tie is allowed: one stone of each colour, or two empty points, still gives the move, while a
  // lone attacker stone stops it.
  if (other_count > own_count)
    return;
  add_reading_move(list, lib + e, 0, "edge_closing_backfill");
}

void find_cap(int str, reading_move_list *list) {
  int libs[4];
  int n = countlib(str);
  if (n < 2 || n > 4)
    return;
  string_liberties(str, 4, libs);
  for (int i = 0; i < n; i++) {
    for (int j = i + 1; j < n; j++) {
      // With 20 points to a row, 19 and 21 are the two diagonal steps; the list order is not
      // relied on, hence the absolute difference.
      int difference = libs[i] > libs[j] ? libs[i] - libs[j] : libs[j] - libs[i];
      if (difference != 19 && difference != 21)
        continue;
      // Column of the first with the row of the second, and the reverse.
      int p = pos_of(row_of(libs[j]), col_of(libs[i]));
      int q = pos_of(row_of(libs[i]), col_of(libs[j]));
      // For 105 and 126 the corners are 125 and 106; the second is used only when the first is
      // occupied, so a pair gives at most one cap.
      if (board[p] == EMPTY)
        add_reading_move(list, p, 10, "find_cap");
      else if (board[q] == EMPTY)
        add_reading_move(list, q, 10, "find_cap");
    }
  }
}
