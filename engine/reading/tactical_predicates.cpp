// Assertions of these predicates report under the utilities' module name.
#define ENGINE_MODULE_PATH "engine/utils"

#include "engine/reading/tactical_predicates.h"

#include <cstdarg>

#include "engine/analysis/dragon.h"
#include "engine/analysis/worm.h"
#include "engine/reading/depth_settings.h"
#include "engine/reading/multi_string.h"
#include "engine/reading/readconnect.h"
#include "engine/reading/reading.h"

namespace {

// A move sequence played on the reading stack and the target points after it.
struct played_sequence {
  int played;
  int targets[3];
  // Whether one of the first n targets is empty after the moves.
  bool one_gone(int n) const
  {
    for (int k = 0; k < n; k++)
      if (board[targets[k]] == EMPTY)
        return true;
    return false;
  }
};

// Plays the count moves of a sequence from color, then reads n target points.
played_sequence play_sequence(int color, int count, int n, va_list *args)
{
  played_sequence s{0, {0, 0, 0}};
  int mover = color;
  for (int k = 0; k < count; k++) {
    const int move = va_arg(*args, int);
    // tryko is the fallback for a move trymove refuses, such as one barred by ko. A pass or a move
    // refused by both still hands over the turn: for a, 0, b the starting colour plays a and b.
    if (move != PASS_MOVE
        && (trymove(move, mover, "play_sequence", 0) || tryko(move, mover, "play_sequence")))
      s.played++;
    mover = OTHER_COLOR(mover);
  }
  for (int k = 0; k < n; k++)
    s.targets[k] = va_arg(*args, int);
  return s;
}

// Takes back exactly the moves of the sequence and passes the result on.
int take_back(const played_sequence &s, int result)
{
  // The callers compute result as an argument, so all reading is finished on the played position
  // before the first pop here.
  for (int k = 0; k < s.played; k++)
    pop_move();
  return result;
}

}  // namespace

// The result belongs to the side do_attack names: a target already captured is WIN for the attack
// and 0 for the defence.
int play_attack_defend_n(int color, int do_attack, int count, ...)
{
  va_list args;
  va_start(args, count);
  const played_sequence s = play_sequence(color, count, 1, &args);
  va_end(args);
  const int target = s.targets[0];
  if (do_attack)
    return take_back(s, s.one_gone(1) ? WIN : attack(target, nullptr));
  if (s.one_gone(1))
    return take_back(s, 0);
  int result = find_defense(target, nullptr);
  // A string that cannot be attacked counts as defended.
  if (result == 0 && attack(target, nullptr) == 0)
    result = WIN;
  return take_back(s, result);
}

int play_attack_defend_pair_n(int color, int do_attack, int count, ...)
{
  va_list args;
  va_start(args, count);
  const played_sequence s = play_sequence(color, count, 2, &args);
  va_end(args);
  if (do_attack)
    return take_back(s, s.one_gone(2) ? WIN : attack_either(s.targets[0], s.targets[1]));
  return take_back(s, s.one_gone(2) ? 0 : defend_both(s.targets[0], s.targets[1]));
}

int play_connect_n(int color, int do_connect, int count, ...)
{
  va_list args;
  va_start(args, count);
  const played_sequence s = play_sequence(color, count, 2, &args);
  va_end(args);
  // A captured end leaves nothing to connect: 0 for connecting, WIN for cutting.
  if (do_connect)
    return take_back(s, s.one_gone(2) ? 0 : connect_strings(s.targets[0], s.targets[1], nullptr));
  return take_back(s, s.one_gone(2) ? WIN : disconnect(s.targets[0], s.targets[1], nullptr));
}

int play_break_through_n(int color, int count, ...)
{
  va_list args;
  va_start(args, count);
  const played_sequence s = play_sequence(color, count, 3, &args);
  va_end(args);
  if (s.one_gone(3))
    return take_back(s, 1);
  return take_back(s, break_through(s.targets[0], s.targets[1], s.targets[2]));
}

// A move defends if the attack fails after it and the string also survives the attack point found
// beforehand. Returns 0 when there was no attack to begin with, or when the move cannot be played.
int does_defend(int move, int str)
{
  const int color = board[str];
  const int other = OTHER_COLOR(color);
  int spos = NO_MOVE;
  if (stackp == 0) {
    if (worm[str].attack_codes[0] == 0)
      return 0;
    spos = worm[str].attack_points[0];
  } else if (!attack(str, &spos))
    return 0;
  engine_assert(spos != 0, str);

  if (!trymove(move, color, "does_defend-A", str))
    return 0;
  int result = 0;
  if (!attack(str, nullptr)) {
    // The extra stone on the stack would use up reading depth, so the limits are raised for the
    // second check. lower_depth_values must follow on each path, hence no return in between.
    raise_depth_values();
    if (!trymove(spos, other, "does_defend-B", str))
      result = 1;
    else {
      result = board[str] != EMPTY && find_defense(str, nullptr) != 0;
      pop_move();
    }
    lower_depth_values();
  }
  pop_move();
  return result;
}

// A move attacks if the string has no defence after it and can still be attacked once the owner
// plays the defence point found beforehand. A non-zero defence code, ko included, rejects the
// move. A string already lost gives 0, since the move adds nothing.
int does_attack(int move, int str)
{
  const int color = board[str];
  const int other = OTHER_COLOR(color);
  int dpos = NO_MOVE;
  if (stackp == 0) {
    if (worm[str].attack_codes[0] != 0 && worm[str].defense_codes[0] == 0)
      return 0;
    dpos = worm[str].defense_points[0];
  } else {
    int acode = 0;
    int dcode = 0;
    attack_defend_codes(str, &acode, nullptr, &dcode, &dpos);
    if (acode != 0 && dcode == 0)
      return 0;
  }

  if (!trymove(move, other, "does_attack-A", str))
    return 0;
  int result = 0;
  if (board[str] == EMPTY || !find_defense(str, nullptr)) {
    raise_depth_values();
    // With no defence point known, or one that is no longer playable, the owner has no reply to
    // test and the attack stands.
    if (dpos == NO_MOVE || !trymove(dpos, color, "does_attack-B", str))
      result = WIN;
    else {
      if (board[str] == EMPTY || attack(str, nullptr) != 0)
        result = WIN;
      pop_move();
    }
    lower_depth_values();
  }
  pop_move();
  return result;
}

int defend_against(int move, int color, int apos)
{
  if (!trymove(move, color, "defend_against", 0))
    return 0;
  // Success means the opponent cannot safely play apos once move is on the board.
  const int result = safe_move(apos, OTHER_COLOR(color)) == 0;
  pop_move();
  return result;
}

int any_stone_present(int color, int check_alive, int count, ...)
{
  // Dragon status describes the position without trial moves, so it may be consulted only at
  // stackp 0.
  engine_assert(stackp == 0 || !check_alive, NO_MOVE);
  va_list args;
  va_start(args, count);
  int found = 0;
  for (int k = 0; k < count; k++) {
    const int pos = va_arg(args, int);
    if (board[pos] == color && (!check_alive || dragon[pos].status != DEAD))
      found = 1;
  }
  va_end(args);
  return found;
}

// Scans from b's line away from a, five points deep down to the edge, and lets the first stone met
// decide. On 19 lines with a at row 2, column 5 and b at row 2, column 8, it reads columns 8 to
// 18, each from row 4 to row 0. Without any stone there the result is 0. a and b must differ in
// exactly one coordinate.
int edge_line_first_color(int color, int a, int b)
{
  const int ai = row_of(a);
  const int aj = col_of(a);
  const int bi = row_of(b);
  const int bj = col_of(b);
  engine_assert((ai == bi) ^ (aj == bj), a);

  int start;
  int step;
  int up;
  if (ai == bi) {
    step = bj > aj ? 1 : -1;
    if (bi < board_size / 2) {
      start = pos_of(0, bj);
      up = 20;
    } else {
      start = pos_of(board_size - 1, bj);
      up = -20;
    }
  } else {
    step = bi > ai ? 20 : -20;
    if (bj < board_size / 2) {
      start = pos_of(bi, 0);
      up = 1;
    } else {
      start = pos_of(bi, board_size - 1);
      up = -1;
    }
  }

  for (int pos = start; ON_BOARD1(pos); pos += step) {
    for (int k = 4; k >= 0; k--) {
      engine_assert(ON_BOARD1(pos + k * up), pos);
      const int c = board[pos + k * up];
      if (c == color)
        return 1;
      if (c == OTHER_COLOR(color))
        return 0;
    }
  }
  return 0;
}

int board_symmetric_after_move(int move, int color, int strict)
{
  if (move != NO_MOVE) {
    if (board[move] != EMPTY || !trymove(move, color, "find_mirror_move", 0))
      return 0;
  }
  int symmetric = 1;
  // The outer condition ends the scan after a mismatch without returning, so the trial move is
  // still popped.
  for (int i = 0; i < board_size && symmetric; i++)
    for (int j = 0; j < board_size; j++) {
      const int pos = pos_of(i, j);
      const int mirror = pos_of(board_size - 1 - i, board_size - 1 - j);
      // Each pair once; the centre is its own mirror.
      if (mirror <= pos)
        continue;
      // Relies on EMPTY being 0 and the stones 1 and 2. Sum 0 is two empty points and 3 a pair of
      // opposite colours, both accepted; 1 and 2 are mismatches; 4 counts as one only when strict.
      const int sum = board[pos] + board[mirror];
      if (sum == 1 || sum == 2 || (sum == 4 && strict)) {
        symmetric = 0;
        break;
      }
    }
  if (move != NO_MOVE)
    pop_move();
  return symmetric;
}
