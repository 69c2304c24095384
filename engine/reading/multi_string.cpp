// Multi-string tactics on top of the capture readers.
#define ENGINE_MODULE_PATH "engine/reading"
#include "engine/reading/multi_string.h"

#include "engine/reading/point_list.h"
#include "engine/reading/reading.h"
#include "engine/analysis/worm.h"

namespace {

// The attacker tries threat at str; a code of the resulting attack enters the list.
void try_threat(int str, int threat, const char *tag, int max_points, int moves[], int codes[]) {
  const int attacker = OTHER_COLOR(board[str]);
  if (!trymove(threat, attacker, tag, str))
    return;
  // The attacker has just moved and now moves again, and this second move in a row is what makes
  // the first one a threat. An illegal threat never gets this far.
  const int acode = attack(str, nullptr);
  if (acode != 0)
    point_list_update(threat, acode, max_points, moves, codes);
  pop_move();
}

// Checks that both strings are of one colour and returns it; the string with
// fewer liberties comes first, astr on a tie.
int weaker_first(int astr, int bstr, int *s1, int *s2) {
  const int color = board[astr];
  engine_assert(IS_STONE(color), astr);
  engine_assert(color == board[bstr], bstr);
  if (countlib(bstr) < countlib(astr)) {
    *s1 = bstr;
    *s2 = astr;
  } else {
    *s1 = astr;
    *s2 = bstr;
  }
  return color;
}

int min3(int a, int b, int c) {
  const int ab = a < b ? a : b;
  return ab < c ? ab : c;
}

}  // namespace

// Works in two stages: moves on and near the string's own liberties, then moves that rescue
// attacker stones beside it. The caller must set codes beforehand, because the count at the end
// reads entries that may not have been written here.
int attack_threats(int str, int max_points, int moves[], int codes[]) {
  engine_assert(IS_STONE(board[str]), str);
  const int attacker = OTHER_COLOR(board[str]);
  if (attack(str, nullptr))
    return 0;

  int libs[MAX_LIBERTY_LIST];
  const int liberties = string_liberties(str, MAX_LIBERTY_LIST, libs);
  // Strings with more than five liberties skip the direct moves but still go through the neighbour
  // stage below.
  if (liberties >= 2 && liberties <= 5) {
    for (int k = 0; k < liberties; k++)
      try_threat(str, libs[k], "attack_threats-A", max_points, moves, codes);
    // Second-order liberties.
    for (int k = 0; k < liberties; k++) {
      for (int d = 0; d < 4; d++) {
        const int n = libs[k] + delta[d];
        // The test for EMPTY also drops points off the board. Points that are liberties themselves
        // were tried in the loop before.
        if (board[n] == EMPTY && !is_liberty_of_string(n, str))
          try_threat(str, n, "attack_threats-B", max_points, moves, codes);
      }
    }
  }

  // Saving a neighbouring attacker string that is short of liberties.
  int adj[MAX_ADJACENT_STRINGS];
  const int neighbors = neighbor_strings(str, adj);
  for (int k = 0; k < neighbors; k++) {
    int dpos = 0;
    if (!attack_defend_codes(adj[k], nullptr, nullptr, nullptr, &dpos))
      continue;
    int candidates[MAX_TACTICAL_POINTS];
    int count = 0;
    // Inside a reading only the one defence just found is tried. At stackp 0 the worm record can
    // offer several, taken up to the first zero code and no more than max_points.
    if (stackp > 0) {
      candidates[count++] = dpos;
    } else {
      const worm_record &w = worm[adj[k]];
      for (int m = 0; m < MAX_TACTICAL_POINTS && m < max_points && w.defense_codes[m] != 0; m++)
        candidates[count++] = w.defense_points[m];
    }
    for (int m = 0; m < count; m++) {
      if (!trymove(candidates[m], attacker, "attack_threats-C", str))
        continue;
      // The rescue may capture the string itself. attack is asked only about a string that is
      // still on the board.
      if (board[str] == EMPTY) {
        point_list_update(candidates[m], WIN, max_points, moves, codes);
      } else {
        const int acode = attack(str, nullptr);
        if (acode != 0)
          point_list_update(candidates[m], acode, max_points, moves, codes);
      }
      pop_move();
    }
  }

  // Without this test the next line would read codes[-1] for an empty list.
  if (max_points <= 0)
    return 0;
  if (codes[max_points - 1] > 0)
    return max_points;
  int used = 0;
  while (used < max_points && codes[used] > 0)
    used++;
  return used;
}

// Settles the cheap cases from the separate codes of each string first, and only then plays trial
// moves that might save both with a single stone.
int defend_both(int astr, int bstr) {
  int s1, s2;
  const int color = weaker_first(astr, bstr, &s1, &s2);
  const int other = OTHER_COLOR(color);

  int acode1 = 0, dcode1 = 0, d1 = 0, acode2 = 0, dcode2 = 0, d2 = 0;
  attack_defend_codes(s1, &acode1, nullptr, &dcode1, &d1);
  // A defence that depends on ko does not count: a string that can be attacked and lacks an
  // unconditional defence loses the pair at once.
  if (acode1 != 0 && dcode1 != WIN)
    return 0;
  attack_defend_codes(s2, &acode2, nullptr, &dcode2, &d2);
  // The first string is by now either safe or has a sure defence, so with the second one safe a
  // single move is enough.
  if (acode2 == 0)
    return WIN;
  if (dcode2 != WIN)
    return 0;
  if (acode1 == 0)
    return WIN;
  // Both strings are in danger here, but one point defends them both.
  if (d1 == d2)
    return WIN;

  // One defence that leaves the other string safe as well.
  if (trymove(d1, color, "defend_both-A", s1)) {
    // The other string may have left the board during the trial, so its point is checked before
    // attack is called. The first string is not read again, since the move was found as its
    // defence.
    const bool both = board[s2] != EMPTY && attack(s2, nullptr) == 0;
    pop_move();
    if (both)
      return WIN;
  }
  if (trymove(d2, color, "defend_both-B", s2)) {
    const bool both = board[s1] != EMPTY && attack(s1, nullptr) == 0;
    pop_move();
    if (both)
      return WIN;
  }

  // Capturing a common neighbour short of liberties.
  int adj[MAX_ADJACENT_STRINGS];
  const int neighbors = neighbor_strings(s1, adj);
  for (int k = 0; k < neighbors; k++) {
    const int x = adj[k];
    // Only an opposing string that touches both and has at most 4 liberties is worth capturing
    // here.
    if (board[x] != other || countlib(x) > 4 || !are_neighbor_strings(x, s2))
      continue;
    int m = 0;
    if (!attack(x, &m) || m == 0)
      continue;
    if (!trymove(m, color, "defend_both-C", s1))
      continue;
    // This move was not found as a defence of either string, so both have to be read again after
    // it.
    const bool both = board[s1] != EMPTY && board[s2] != EMPTY && attack(s1, nullptr) == 0 &&
                      attack(s2, nullptr) == 0;
    pop_move();
    if (both)
      return WIN;
  }
  return 0;
}

int attack_either(int astr, int bstr) {
  int s1, s2;
  const int color = weaker_first(astr, bstr, &s1, &s2);
  const int other = OTHER_COLOR(color);

  const int r1 = attack(s1, nullptr);
  if (r1 == WIN)
    return WIN;
  const int r2 = attack(s2, nullptr);
  // One string falls at least by ko, so the better of the two codes is returned and no double
  // threat is needed.
  if (r1 != 0 || r2 != 0)
    return r1 > r2 ? r1 : r2;

  // Ataris of the weaker string that leave both unsavable.
  int m = WIN;
  int libs1[2] = {0, 0};
  const int liberties1 = string_liberties(s1, 2, libs1);
  if (liberties1 == 2) {
    int answers[2];
    const char *tags[2] = {"attack_either-A", "attack_either-B"};
    for (int k = 0; k < 2; k++) {
      // A move that cannot be played counts as WIN for the owner, so it never improves the attack.
      answers[k] = WIN;
      if (trymove(libs1[k], other, tags[k], s1)) {
        // After the atari the owner has one move for two strings. An answer of 0 means that one of
        // them is lost whatever he does.
        answers[k] = defend_both(s1, s2);
        pop_move();
        if (answers[k] == 0)
          return WIN;
      }
    }
    m = answers[0] < answers[1] ? answers[0] : answers[1];
    if (m == 0)
      return WIN;
  }

  int libs2[2];
  // defend_both answers only WIN or 0, and every 0 has already returned, so m is WIN here and WIN
  // - m gives 0.
  if (string_liberties(s2, 2, libs2) != 2)
    return WIN - m;
  // When s1 has exactly two liberties both were tried above, so a point shared with s2 need not be
  // read again.
  auto liberty_of_s1 = [&](int pos) {
    return pos == libs1[0] || (liberties1 == 2 && pos == libs1[1]);
  };
  int o = m;
  if (!liberty_of_s1(libs2[0]) && trymove(libs2[0], other, "attack_either-C", s1)) {
    const int answer = defend_both(s1, s2);
    pop_move();
    o = answer < m ? answer : m;
    if (o == 0)
      return WIN;
  }
  if (liberty_of_s1(libs2[1]) || !trymove(libs2[1], other, "attack_either-D", s1))
    return WIN - (o < m ? o : m);
  const int answer = defend_both(s1, s2);
  pop_move();
  return WIN - min3(answer, m, o);
}

namespace {

// One side of the break-through: the wedged stone's colour plays d beside a.
int break_through_helper(int apos, int bpos, int cpos, int dpos, int epos, int fpos, int color,
                         int other) {
  if (!trymove(dpos, other, "break_through_helper-A", fpos))
    return 0;
  // If the wedged stone can be captured even with dpos played, this side gives nothing.
  if (attack(fpos, nullptr)) {
    pop_move();
    return 0;
  }

  int v = 0;
  int capture = 0;
  // A stone at dpos that cannot be captured makes at least the cut, so v becomes 2.
  if (!attack(dpos, &capture)) {
    v = 2;
  } else {
    if (trymove(epos, color, "break_through_helper-E", fpos)) {
      // The wall blocks at epos. If that captures the stone at dpos or leaves it without a
      // defence, the attempt fails.
      const bool lost = board[dpos] == EMPTY || !find_defense(dpos, nullptr);
      pop_move();
      if (lost) {
        pop_move();
        return 0;
      }
    }
    // One wall move would both capture the stone and close epos.
    if (capture == epos) {
      pop_move();
      return 0;
    }
    if (!trymove(capture, color, "break_through_helper-F", fpos)) {
      v = 0;
    } else {
      if (!trymove(epos, other, "break_through_helper-G", fpos)) {
        pop_move();
        pop_move();
        return 0;
      }
      // Three trial moves stand here: dpos, the capture and epos. -1 means that bpos and cpos
      // cannot both be saved, so reading goes on with v at 2; otherwise all three are taken back
      // and the result stands.
      int result = -1;
      if (attack(epos, nullptr))
        result = 0;
      else if (board[bpos] != EMPTY && board[cpos] != EMPTY && defend_both(bpos, cpos))
        result = 2;
      pop_move();
      pop_move();
      if (result >= 0) {
        pop_move();
        return result;
      }
      v = 2;
    }
  }

  int result = WIN;
  // Only dpos is on the board now. If the wall cannot save apos and bpos together, the result
  // stays WIN.
  if (board[apos] != EMPTY && board[bpos] != EMPTY && defend_both(apos, bpos)) {
    if (!trymove(epos, color, "break_through_helper-B", fpos)) {
      pop_move();
      return v;
    }
    int target = 0;
    if (attack(bpos, nullptr))
      target = bpos;
    else if (attack(apos, nullptr))
      target = apos;
    pop_move();
    if (target == 0) {
      pop_move();
      return v;
    }
    int save = 0;
    // The block at epos has been taken back. The wall now spends its move on saving the target
    // instead, which leaves epos to the other side; the break succeeds if bpos and cpos cannot
    // both be saved after that.
    if (!find_defense(target, &save) || save == 0 ||
        !trymove(save, color, "break_through_helper-C", fpos)) {
      result = WIN;
    } else {
      if (!trymove(epos, other, "break_through_helper-D", fpos)) {
        result = v;
      } else {
        result =
            (board[bpos] == EMPTY || board[cpos] == EMPTY || !defend_both(bpos, cpos)) ? WIN : v;
        pop_move();
      }
      pop_move();
    }
  }
  pop_move();
  return result;
}

}  // namespace

int break_through(int apos, int bpos, int cpos) {
  const int color = board[apos];
  engine_assert(IS_STONE(color), apos);
  engine_assert(color == board[bpos], bpos);
  engine_assert(color == board[cpos], cpos);
  const int other = OTHER_COLOR(color);
  // The wedge lies midway between apos and cpos, and the other two points complete the two
  // squares. With apos 105, cpos 107 and bpos 126 this gives 106 for the wedge, 125 for dpos and
  // 127 for epos.
  const int Fpos = (apos + cpos) / 2;
  const int dpos = apos + bpos - Fpos;
  const int epos = bpos + cpos - Fpos;
  engine_assert(board[dpos] == EMPTY, dpos);
  engine_assert(board[epos] == EMPTY, epos);
  if (board[Fpos] == EMPTY)
    return 0;
  engine_assert(board[Fpos] == other, Fpos);

  const int r1 = break_through_helper(apos, bpos, cpos, dpos, epos, Fpos, color, other);
  if (r1 == WIN)
    return WIN;
  // The same reading mirrored: apos and cpos change places, and so do dpos and epos.
  const int r2 = break_through_helper(cpos, bpos, apos, epos, dpos, Fpos, color, other);
  if (r2 == WIN)
    return WIN;
  const int fallback = r2 == 2 ? 2 : r1;

  int f = 0;
  // Reached when neither side broke through. If the wedged stone can be attacked, its defence f is
  // played as the first move and both blocks of the wall are read after it.
  if (!attack_defend_codes(Fpos, nullptr, nullptr, nullptr, &f))
    return fallback;
  if (!trymove(f, other, "break_through-A", Fpos))
    return fallback;
  if (!trymove(dpos, color, "break_through-B", Fpos)) {
    pop_move();
    return fallback;
  }
  if (!safe_move(epos, other)) {
    pop_move();
    pop_move();
    return fallback;
  }
  const int r = (board[cpos] == EMPTY || attack(cpos, nullptr)) ? WIN : 2;
  pop_move();
  if (!trymove(epos, color, "break_through-C", Fpos)) {
    pop_move();
    return r;
  }
  int result = r;
  // WIN survives this second block only if cpos fell after the first and apos falls now; a safe
  // apos lowers the result to 2.
  if (!safe_move(dpos, other))
    result = fallback;
  else if (board[apos] != EMPTY && !attack(apos, nullptr))
    result = 2;
  pop_move();
  pop_move();
  return result;
}
