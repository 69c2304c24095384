// Ladder readers and the restricted ladder pair: only the most forcing moves,
// no caches.
#define ENGINE_MODULE_PATH "engine/reading"
#include "engine/reading/chain_breaking.h"
#include "engine/reading/reading.h"
#include "engine/reading/reading_deps.h"
#include "engine/reading/reading_trace.h"
#include "engine/reading/rescue_moves.h"

// The opponent's answer after a ladder move, from the opponent's side.
typedef int (*ladder_answer)(int str);

// After an atari: can the string get out?
static int ladder_defense_answer(int str) {
  // An atari that has already taken the string off the board counts as no defence. The test has to
  // come first because simple_ladder_defend asserts that there is a stone at str.
  return board[str] == EMPTY ? 0 : simple_ladder_defend(str, nullptr);
}

// After an escape: one liberty is captured, two are laddered, more escape.
static int ladder_attack_answer(int str) {
  // Liberties are counted after the defender's move, so three or more end the ladder with 0, no
  // attack. Exactly two lead back into simple_ladder, which is how the two ladder readers call
  // each other.
  int libs = countlib(str);
  return libs == 1 ? WIN : libs == 2 ? simple_ladder(str, nullptr) : 0;
}

// Tries the candidates of list for color under the ko-master rules, a
// conditional ko only while nothing is found; the best result for color.
static int try_ladder_candidates(int str, reading_move_list *list, int color,
                                 ladder_answer answer, int *move, const char *name,
                                 const char *effective) {
  int best = 0;
  int best_move = 0;
  for (int k = 0; k < list->count; k++) {
    int m = list->moves[k];
    int is_conditional_ko = 0;
    if (!try_move_with_komaster(m, color, list->tags[k], str, &is_conditional_ko, best == 0))
      continue;
    // The reply is read with the candidate on the board, and the move is taken back before any
    // branch below can return, so stackp is the same on every way out.
    int reply = answer(str);
    pop_move();
    if (is_conditional_ko) {
      // A conditional ko earns KO_B at most, even for a reply of 0 that would make an ordinary
      // move a WIN.
      if (reply != WIN) {
        best = KO_B;
        best_move = m;
      }
    } else if (reply == 0) {
      sgf_trace_result(name, str, m, WIN, effective);
      if (move)
        *move = m;
      return WIN;
    } else if (reverse_result(reply) > best) {
      // The reply is the other side's result, so it is turned round before it is compared. The
      // comparison is strict: of two equal results the earlier candidate stays, so the order of
      // the list matters.
      best = reverse_result(reply);
      best_move = m;
    }
  }
  // An empty list also ends here. The caller's move is not written on this path, so it means
  // something only when the return code is non-zero.
  if (!best) {
    sgf_trace_result(name, str, 0, 0, nullptr);
    return 0;
  }
  sgf_trace_result(name, str, best_move, best, "saved move");
  if (move)
    *move = best_move;
  return best;
}

// The string must have exactly two liberties. Each is a possible atari, answered by
// simple_ladder_defend, and the recursion ends when the string is gone, has three liberties or a
// side has no candidate left.
int simple_ladder(int str, int *move) {
  tactical_node_counter++;
  str = string_origin(str);
  engine_assert(IS_STONE(board[str]), str);
  engine_assert(countlib(str) == 2, str);
  int defender = board[str];
  int attacker = OTHER_COLOR(defender);
  // A ko master could otherwise prolong a ladder without end.
  if (stackp > depth + 20 && current_komaster() == attacker) {
    if (move)
      *move = 0;
    // Giving up counts as a failed attack. With depth 16 this starts at stackp 37.
    return 0;
  }
  int libs[2];
  string_liberties(str, 2, libs);
  reading_move_list list;
  clear_reading_moves(&list);
  // Atari only where the escape at the other liberty stays short of 4 liberties.
  if (exact_liberties_after_move(libs[0], defender, 4, nullptr) < 4)
    add_reading_move(&list, libs[1], 0, "simple_ladder");
  // This is the same test with the liberties exchanged. If playing libs[0] gives the defender 4
  // liberties and libs[1] gives 3, only the atari at libs[0] is listed; with 4 at both the list
  // stays empty and the result is 0.
  if (exact_liberties_after_move(libs[1], defender, 4, nullptr) <= 3)
    add_reading_move(&list, libs[0], 0, "simple_ladder");
  order_reading_moves(str, &list, attacker, "simple_ladder", 0);

  return try_ladder_candidates(str, &list, attacker, ladder_defense_answer, move, "simple_ladder",
                               "attack effective");
}

// The string must be in atari. Candidates are its last liberty and whatever break_chain adds, and
// ladder_attack_answer judges each by the liberties the string has afterwards.
int simple_ladder_defend(int str, int *move) {
  tactical_node_counter++;
  str = string_origin(str);
  engine_assert(IS_STONE(board[str]), str);
  engine_assert(countlib(str) == 1, str);
  int defender = board[str];
  int lib = 0;
  string_liberties(str, 1, &lib);
  reading_move_list list;
  clear_reading_moves(&list);
  add_reading_move(&list, lib, 0, "liberty");
  break_chain(str, &list);
  order_reading_moves(str, &list, defender, "simple_ladder_defend", 0);

  return try_ladder_candidates(str, &list, defender, ladder_attack_answer, move,
                               "simple_ladder_defend", "defense effective");
}

// Reads like simple_ladder_defend, but neither side may play on the n points of forbidden: the
// list goes unchanged through restricted_attack2 and back at each level.
int restricted_defend1(int str, int *move, int n, const int *forbidden) {
  tactical_node_counter++;
  str = string_origin(str);
  engine_assert(IS_STONE(board[str]), str);
  engine_assert(countlib(str) == 1, str);
  int defender = board[str];
  int attacker = OTHER_COLOR(defender);
  int lib = 0;
  string_liberties(str, 1, &lib);
  reading_move_list list;
  clear_reading_moves(&list);
  add_reading_move(&list, lib, 0, "liberty");
  break_chain(str, &list);
  set_up_snapback(str, lib, &list);
  order_reading_moves(str, &list, defender, "restricted_defend1", 0);

  int best = 0;
  int best_move = 0;
  for (int k = 0; k < list.count; k++) {
    int m = list.moves[k];
    if (move_in_list(m, n, forbidden))
      continue;
    bool ko_capture = is_ko_capture(m, defender, nullptr);
    bool tried = false;
    // While the attacker is ko master the defender may not take a ko here. The ko test is made
    // before the move, on the board as it stands.
    if (!(ko_capture && current_komaster() == attacker) &&
        trymove(m, defender, list.tags[k], str)) {
      tried = true;
      // A string still left with one liberty gets result 0, so the next candidate is tried.
      int libs = countlib(str);
      int result = 0;
      if (libs > 2) {
        result = WIN;
      } else if (libs == 2) {
        int acode = restricted_attack2(str, nullptr, n, forbidden);
        if (acode == 0)
          result = WIN;
        else if (reverse_result(acode) > best) {
          best = reverse_result(acode);
          best_move = m;
        }
      }
      pop_move();
      if (result == WIN) {
        if (move)
          *move = m;
        return WIN;
      }
    }
    int komaster = current_komaster();
    if (!tried && ko_capture && stackp <= ko_depth && best == 0 &&
        (komaster == EMPTY || (komaster == defender && current_kom_pos() == m)) &&
        tryko(m, defender, "restricted_defend1-B")) {
      int libs = countlib(str);
      if (libs > 2) {
        if (best < GAIN) {
          best = GAIN;
          best_move = m;
        }
      } else if (libs == 2) {
        int acode = restricted_attack2(str, nullptr, n, forbidden);
        if (acode != 0 && reverse_result(acode) > best) {
          best = reverse_result(acode);
          best_move = m;
        }
      }
      pop_move();
    }
  }
  if (best && move)
    *move = best_move;
  return best;
}

int restricted_attack2(int str, int *move, int n, const int *forbidden) {
  tactical_node_counter++;
  str = string_origin(str);
  engine_assert(IS_STONE(board[str]), str);
  engine_assert(countlib(str) == 2, str);
  int defender = board[str];
  int attacker = OTHER_COLOR(defender);
  int libs[2];
  string_liberties(str, 2, libs);

  int best = 0;
  int best_move = 0;
  for (int k = 0; k < 2; k++) {
    int m = libs[k];
    if (move_in_list(m, n, forbidden))
      continue;
    bool ko_capture = is_ko_capture(m, attacker, nullptr);
    bool tried = false;
    if (!(ko_capture && current_komaster() == defender) &&
        trymove(m, attacker, "restricted_attack2", str)) {
      tried = true;
      // Filling one of two liberties leaves one, as restricted_defend1 requires. Only a reply of 0
      // makes this move a WIN.
      int dcode = restricted_defend1(str, nullptr, n, forbidden);
      pop_move();
      if (dcode == 0) {
        if (move)
          *move = m;
        return WIN;
      }
    }
    int komaster = current_komaster();
    // A ko move that could not be played outright is tried through tryko, provided nobody is ko
    // master or the attacker already is at this very point. It can give KO_B at most, so the loop
    // goes on to look for a WIN at the other liberty.
    if (!tried && best == 0 &&
        (komaster == EMPTY || (komaster == attacker && current_kom_pos() == m)) &&
        tryko(m, attacker, "restricted_attack2")) {
      if (restricted_defend1(str, nullptr, n, forbidden) == 0) {
        best = KO_B;
        best_move = m;
      }
      pop_move();
    }
  }
  if (best && move)
    *move = best_move;
  return best;
}
