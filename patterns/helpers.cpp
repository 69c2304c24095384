#include "patterns/helpers.h"

#include "engine/board/strings.h"

#include "engine/analysis/dragon.h"
#include "engine/analysis/worm.h"
#include "engine/reading/multi_string.h"
#include "engine/reading/reading.h"
#include "patterns/patterns.h"
#include "patterns/symmetry.h"

namespace {

// The first of c's four neighbours that holds a stone of color touching the string at str.
int neighbor_touching_string(int c, int color, int str)
{
  for (int k = 0; k < 4; k++) {
    const int pos = c + delta[k];
    if (board[pos] == color && is_neighbor_of_string(pos, str))
      return pos;
  }
  return NO_MOVE;
}

// Whether after the sequence the opponent loses one of its two stones p and epos.
int either_falls(int p, int epos)
{
  return board[p] == EMPTY || board[epos] == EMPTY || defend_both(p, epos) == 0;
}

// Calls test for every string next to the string at str that has one liberty.
template <typename Test>
int some_neighbor_in_atari(int str, Test test)
{
  int adjacent[MAX_ADJACENT_STRINGS];
  const int count = neighbor_strings(str, adjacent);
  for (int k = 0; k < count; k++)
    if (countlib(adjacent[k]) == 1 && test(adjacent[k]))
      return 1;
  return 0;
}

}  // namespace

int two_liberty_double_threat(int str, int p, int c)
{
  const int color = board[str];
  engine_assert(((color) == WHITE || (color) == BLACK), str);
  const int other = OTHER_COLOR(color);
  int libs[2];
  const int liberties = string_liberties(str, 2, libs);
  engine_assert(liberties == 2, str);
  const int other_liberty = libs[0] == p ? libs[1] : libs[0];
  const int epos = neighbor_touching_string(c, other, str);
  engine_assert(epos != 0, c);

  if (!trymove(p, other, "helper", str))
    return 0;
  if (!trymove(other_liberty, color, "helper", str)) {
    pop_move();
    return 0;
  }
  if (!trymove(c, color, "helper", str)) {
    pop_move();
    pop_move();
    return 0;
  }
  const int result = either_falls(p, epos);
  pop_move();
  pop_move();
  pop_move();
  return result;
}

int try_two_liberty_double_threat(int move, int p, int c, int stone)
{
  if (!trymove(move, board[stone], "helper", stone))
    return 0;
  int result = 0;
  if (countlib(move) == 2)
    result = two_liberty_double_threat(move, p, c);
  pop_move();
  return result;
}

int double_threat_after_defense(int a, int b, int c, int color)
{
  engine_assert(((color) == WHITE || (color) == BLACK), a);
  const int other = OTHER_COLOR(color);
  if (!trymove(a, color, "helper", a))
    return 0;
  const int epos = neighbor_touching_string(c, other, a);
  engine_assert(epos != 0, c);
  if (!trymove(b, other, "helper", a)) {
    pop_move();
    return 0;
  }
  int result = 0;
  int defense = NO_MOVE;
  if (find_defense(a, &defense) && defense != NO_MOVE
      && trymove(defense, color, "helper", a)) {
    if (trymove(c, color, "helper", a)) {
      result = either_falls(b, epos);
      pop_move();
    }
    pop_move();
  }
  pop_move();
  pop_move();
  return result;
}

int neighbor_atari_string_critical(int str)
{
  return some_neighbor_in_atari(str, [](int neighbor) {
    return attack_defend_codes(neighbor, nullptr, nullptr, nullptr, nullptr) == 1;
  });
}

int neighbor_atari_string_attackable(int str)
{
  return some_neighbor_in_atari(str, [](int neighbor) { return attack(neighbor, nullptr) != 0; });
}

void merge_into_larger_dragon(int a, int b, int c)
{
  if (in_same_dragon(a, b) || in_same_dragon(b, c))
    return;
  if (dragon[a].effective_size >= dragon[c].effective_size)
    merge_dragons(a, b);
  else
    merge_dragons(b, c);
}

int helper_worm_defense_count(pattern *, int transformation, int move, int)
{
  const int a = move + transformed_offset_table[offset_index_of(-1, -1)][transformation];
  const int b = move + transformed_offset_table[offset_index_of(-1, 0)][transformation];
  const int c = move + transformed_offset_table[offset_index_of(0, -1)][transformation];
  if (stackp > 0 || worm[a].defense_codes[0] == 0)
    return 0;
  const int color = board[a];
  if (!trymove(worm[a].defense_points[0], color, "helper", a))
    return 0;
  const bool held = IS_STONE(board[b]) && !attack(b, nullptr) && IS_STONE(board[c]) &&
                    !attack(c, nullptr) && !safe_move(move, color);
  pop_move();
  if (held)
    return 0;
  worm[worm[a].origin].cutstone2++;
  spread_worm_record(worm[a].origin);
  return 0;
}

int two_liberty_ko_test(int str)
{
  int libs[2];
  if (string_liberties(str, 2, libs) != 2)
    return 0;
  const int other = OTHER_COLOR(board[str]);
  return is_ko_capture(libs[0], other, nullptr) || is_ko_capture(libs[1], other, nullptr);
}

int neighbor_atari_ko_test(int str)
{
  int adj[MAX_ADJACENT_STRINGS];
  const int n = neighbor_strings(str, adj);
  for (int k = 0; k < n; k++) {
    int lib;
    if (countstones(adj[k]) == 1 && string_liberties(adj[k], 1, &lib) == 1 &&
        is_ko_capture(lib, board[str], nullptr))
      return 1;
  }
  return 0;
}
