// Answers yes-or-no questions about a candidate move and, in some functions, raises move values,
// adds move reasons or changes worm and dragon records. The reading functions put trial stones
// down with trymove, ask the tactical reader about the result and take every stone back with
// pop_move before they return, so the board ends as it began. Others look up the stored worm,
// dragon and influence records, which must already be filled in for the current position. Some
// functions return 0 on every path because their work lies in the records or values they change.
#define ENGINE_MODULE_PATH "patterns/helpers"
#include "patterns/helpers.h"

#include "engine/analysis/dragon.h"
#include "engine/analysis/optics.h"
#include "engine/analysis/worm.h"
#include "engine/board/game_moves.h"
#include "engine/board/options.h"
#include "engine/board/printutils.h"
#include "engine/board/strings.h"
#include "engine/genmove/move_reasons.h"
#include "engine/genmove/reason_rules.h"
#include "engine/reading/multi_string.h"
#include "engine/reading/reading.h"
#include "engine/reading/tactical_predicates.h"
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
  // The emptiness tests come first so that defend_both is asked only while both stones stand; a
  // stone already captured counts as lost.
  return board[p] == EMPTY || board[epos] == EMPTY || defend_both(p, epos) == 0;
}

// Calls test for every string next to the string at str that has one liberty.
template <typename Test>
int some_neighbor_in_atari(int str, Test test)
{
  int adjacent[MAX_ADJACENT_STRINGS];
  const int count = neighbor_strings(str, adjacent);
  // The liberty count filters out most of the work before test, which may read; the first success
  // ends the loop, and a string without neighbours gives 0.
  for (int k = 0; k < count; k++)
    if (countlib(adjacent[k]) == 1 && test(adjacent[k]))
      return 1;
  return 0;
}

// The board point (rows, columns) from the move under the match's transformation.
int point_from_move(int move, int transformation, int rows, int columns)
{
  return move + transformed_offset_table[offset_index_of(rows, columns)][transformation];
}

// Twice the worm's effective size, the followup value of a string that the move
// threatens; the sum stays in single precision.
float twice_effective_size(int str)
{
  return worm[str].effective_size + worm[str].effective_size;
}

// The trace shows the value offered here, not what the move holds afterwards.
void raise_followup_traced(int move, float value)
{
  raise_followup_value(move, value);
  if (verbose)
    engine_printf("...followup value %f\n", value);
}

}  // namespace

// Plays out three moves: the opponent takes liberty p, str extends to its other liberty, then
// str's colour plays c. The result is 1 if the opponent then cannot keep both p and its stone
// beside c. The string must have exactly two liberties, one of them p.
int two_liberty_double_threat(int str, int p, int c)
{
  const int color = board[str];
  engine_assert(((color) == WHITE || (color) == BLACK), str);
  const int other = OTHER_COLOR(color);
  int libs[2];
  const int liberties = string_liberties(str, 2, libs);
  engine_assert(liberties == 2, str);
  // The order of the liberties is not relied on: with {x, p} or {p, x} the extension goes to x.
  const int other_liberty = libs[0] == p ? libs[1] : libs[0];
  const int epos = neighbor_touching_string(c, other, str);
  engine_assert(epos != 0, c);

  if (!trymove(p, other, "helper", str))
    return 0;
  // Each failed trial move pops exactly the moves that succeeded before it; a missing or extra pop
  // would leave the board changed for the caller.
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
  // The count covers the whole string that move now belongs to, and it guards the assertion of
  // exactly two liberties in the callee.
  if (countlib(move) == 2)
    result = two_liberty_double_threat(move, p, c);
  pop_move();
  return result;
}

// Sequence read: color at a, the opponent at b, color at the defence found for a, then color at c.
// It succeeds if the opponent then loses b or its stone next to c.
int double_threat_after_defense(int a, int b, int c, int color)
{
  engine_assert(((color) == WHITE || (color) == BLACK), a);
  const int other = OTHER_COLOR(color);
  if (!trymove(a, color, "helper", a))
    return 0;
  // This lookup has to follow the trial move at a, since before it there is no string at a to
  // touch.
  const int epos = neighbor_touching_string(c, other, a);
  engine_assert(epos != 0, c);
  if (!trymove(b, other, "helper", a)) {
    pop_move();
    return 0;
  }
  int result = 0;
  int defense = NO_MOVE;
  // The defence is a real move in the sequence, so a success that names no point leaves nothing to
  // play and the result stays 0.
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

// Joins b to whichever of a and c has the larger dragon, a on ties: sizes 12 and 8 merge a with b.
// Nothing happens if b already shares a dragon with either.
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
  // Stored defence codes describe the position without trial stones, hence the refusal when stackp
  // is above 0.
  if (stackp > 0 || worm[a].defense_codes[0] == 0)
    return 0;
  const int color = board[a];
  if (!trymove(worm[a].defense_points[0], color, "helper", a))
    return 0;
  // Read with a's defence on the board: the worm is not counted if b and c are both stones that
  // withstand attack and move is unsafe for a's colour.
  const bool held = IS_STONE(board[b]) && !attack(b, nullptr) && IS_STONE(board[c]) &&
                    !attack(c, nullptr) && !safe_move(move, color);
  pop_move();
  if (held)
    return 0;
  // The count is kept on the origin's record and then spread, so that every stone of the worm
  // shows the same number.
  worm[worm[a].origin].cutstone2++;
  spread_worm_record(worm[a].origin);
  return 0;
}

int stored_or_read_attack(int str)
{
  // With no trial stones down the stored code is reused; deeper in reading it may no longer fit
  // the board, so the attack is read afresh.
  return stackp == 0 ? worm[str].attack_codes[0] : attack(str, nullptr);
}

int stored_or_read_defense(int str)
{
  return stackp == 0 ? worm[str].defense_codes[0] : find_defense(str, nullptr);
}

const influence_record *opponent_initial_influence(int color)
{
  return color == BLACK ? &initial_white_influence : &initial_black_influence;
}

int at_owl_attack_point(int pos, int dr)
{
  // A dragon not yet numbered has no owl record, so no attack point.
  if (dragon[dr].id < 0)
    return 0;
  // The id indexes dragon2, so the negative id must be rejected before this line.
  const dragon2_record &d = dragon2[dragon[dr].id];
  if (d.owl_status == CRITICAL && d.owl_attack_point == pos)
    return 1;
  // A critical dragon matches only its main attack point, while one that can merely be threatened
  // also matches the second.
  return d.owl_threat_status == CAN_THREATEN_ATTACK
         && (d.owl_attack_point == pos || d.owl_2nd_attack_point == pos);
}

int mirror_center_check(int pos, int color)
{
  if (board_size % 2 == 0 || color != WHITE || komi > 0.0f)
    return 0;
  // Only an odd board has a centre point; coordinates count from 0, so size 19 gives 9, 9.
  const int centre = pos_of(board_size / 2, board_size / 2);
  if (pos != centre || stones_on_board(BLACK | WHITE) <= 10)
    return 0;
  return board_symmetric_after_move(NO_MOVE, color, 1);
}

int no_neighbor_worm_flag(int str)
{
  int adjacent[MAX_ADJACENT_STRINGS];
  const int count = neighbor_strings(str, adjacent);
  for (int k = 0; k < count; k++)
    if (worm[adjacent[k]].attack_codes[0] != 0)
      return 0;
  return 1;
}

void test_attack_either_move(int move, int color, int worma, int wormb)
{
  engine_assert(ON_BOARD1(move), move);
  engine_assert(board[move] == EMPTY, move);
  engine_assert(board[worma] == OTHER_COLOR(color) && board[wormb] == OTHER_COLOR(color), move);
  // If the opponent cannot save both strings even before the move, the move gains nothing and no
  // reason is added.
  if (!defend_both(worma, wormb))
    return;
  if (!trymove(move, color, "test_attack_either_move", worma))
    return;
  // Both strings must still stand after the move before defend_both is asked; a direct capture is
  // therefore not recorded here.
  if (board[worma] != EMPTY && board[wormb] != EMPTY && !defend_both(worma, wormb))
    add_attack_either_reason(move, ATTACK_STRING, worma, ATTACK_STRING, wormb);
  pop_move();
}

int set_min_value_of_defense(int move, int q, int str)
{
  const int color = board[str];
  if (!trymove(move, color, "helper", str))
    return 0;
  if (trymove(q, OTHER_COLOR(color), "helper", str)) {
    int defense = NO_MOVE;
    // The defence counts only if the opponent's stone at q really endangers str and an answer
    // exists; that answer, not move, gets the minimum value.
    if (attack(str, nullptr) && find_defense(str, &defense) && defense != NO_MOVE) {
      raise_min_move_value(defense, 0.1f);
      if (verbose)
        engine_printf("%o...setting min move value of %1m to 0.1\n", defense);
    }
    pop_move();
  }
  pop_move();
  return 0;
}

void add_reverse_followup(int move, int str)
{
  const float value = twice_effective_size(str);
  raise_reverse_followup_value(move, value);
  if (verbose)
    engine_printf("...reverse followup value %f\n", value);
}

void add_reverse_followup_checked(int move, int str)
{
  engine_assert(countlib(str) == 2, str);
  int adjacent[MAX_ADJACENT_STRINGS];
  const int count = neighbor_strings(str, adjacent);
  // A neighbour in atari that has a stored defence cancels the value, unless move defends against
  // it.
  for (int k = 0; k < count; k++)
    if (countlib(adjacent[k]) == 1 && worm[adjacent[k]].defense_codes[0] != 0
        && !does_defend(move, adjacent[k]))
      return;
  int libs[2];
  string_liberties(str, 2, libs);
  const int other = OTHER_COLOR(board[str]);
  // The value is given only if the other colour could safely play on at least one of str's two
  // liberties.
  if (safe_move(libs[0], other) || safe_move(libs[1], other))
    add_reverse_followup(move, str);
}

void add_followup_value(int move, int str)
{
  // An effective size of 3.5 gives 2 * 3.5 + 2 = 9.0; the sum is made in double and narrowed once
  // at the call.
  const double value = 2.0 * worm[str].effective_size + 2.0;
  raise_followup_traced(move, static_cast<float>(value));
}

void replace_by_defense_point(int move, int str)
{
  const int other = OTHER_COLOR(board[str]);
  if (!trymove(move, other, "replace_by_defense_point", str))
    return;
  int defense = NO_MOVE;
  const int both = attack_defend_codes(str, nullptr, nullptr, nullptr, &defense);
  pop_move();
  // The defence point was empty with the move on the board; off it, it still is.
  if (both && defense != NO_MOVE)
    redirect_move(move, defense);
}

int helper_board_phase_check(pattern *, int, int, int color)
{
  if (scoring_mode || color == BLACK)
    return 0;
  const int n2 = board_size * board_size;
  // Both limits must be exceeded, in whole-number division: on 19x19, n2 is 361, so it takes more
  // than 144 stones in all and more than 72 white ones.
  if (stones_on_board(BLACK | WHITE) > 2 * n2 / 5 && stones_on_board(WHITE) > n2 / 5)
    return 0;
  // One white dragon not marked DEAD is enough to answer 0; a board without white stones passes.
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
    if (ON_BOARD1(pos) && dragon[pos].color == WHITE && dragon[pos].status != DEAD)
      return 0;
  return 1;
}

int helper_opponent_has_no_stones(pattern *, int, int, int color)
{
  return !scoring_mode && stones_on_board(OTHER_COLOR(color)) == 0;
}

int helper_safe_move_check(pattern *, int, int move, int color)
{
  return !scoring_mode && !any_live_dragon(OTHER_COLOR(color)) && safe_move(move, color);
}

int helper_area_not_owned(pattern *, int, int move, int color)
{
  return area_owner(opponent_initial_influence(color), move) != color
         && white_eyespace[move].color != color;
}

int helper_area_not_opponent(pattern *pattern, int transformation, int move, int color)
{
  // Together the two tests demand that neither colour owns the point and that it is not color's
  // eye space.
  return area_owner(opponent_initial_influence(color), move) != OTHER_COLOR(color)
         && helper_area_not_owned(pattern, transformation, move, color);
}

int helper_followup_after_tactics(pattern *, int transformation, int move, int color)
{
  const int a = point_from_move(move, transformation, 0, 1);
  const int b = point_from_move(move, transformation, -1, 1);
  const int c = point_from_move(move, transformation, 1, 1);
  int libs[2] = {NO_MOVE, NO_MOVE};
  string_liberties(a, 2, libs);
  // The liberty of a that move does not fill is where its owner would run.
  const int escape = libs[0] == move ? libs[1] : libs[0];
  int result = 0;
  if (trymove(move, color, "helper", a)) {
    // A neighbouring stone at b or c that can be attacked after move spoils the result before the
    // escape is tried.
    if ((IS_STONE(board[b]) && attack(b, nullptr))
        || (ON_BOARD1(c) && IS_STONE(board[c]) && attack(c, nullptr))) {
      result = 0;
    } else if (!trymove(escape, OTHER_COLOR(color), "helper", a)) {
      // The opponent cannot even play the escape point, so a counts as caught without further
      // reading.
      result = 1;
    } else {
      result = attack(a, nullptr) != 0;
      pop_move();
    }
    pop_move();
  }
  // The followup value is raised whatever the result, even when the trial move was refused.
  raise_followup_traced(move, twice_effective_size(a));
  return result;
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
    // A ko capture takes a single stone, so larger strings are skipped; lib is read only once the
    // count of 1 shows it was filled.
    if (countstones(adj[k]) == 1 && string_liberties(adj[k], 1, &lib) == 1 &&
        is_ko_capture(lib, board[str], nullptr))
      return 1;
  }
  return 0;
}
