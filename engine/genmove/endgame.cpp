/*
 * Looks for small late moves around strings that are alive and tactically settled. endgame_moves
 * sorts the liberties of each such string and hands the lists to find_forcing_moves;
 * find_backfilling_dame then sorts them afresh as its trial stones change the string. Both play
 * out the filling of outer liberties on the reading stack and must pop every trial move before
 * they return. Their results leave as move reasons and backfill marks.
 */
#include "engine/genmove/endgame.h"

#include "engine/analysis/dragon.h"
#include "engine/analysis/optics.h"
#include "engine/analysis/worm.h"
#include "engine/board/board.h"
#include "engine/board/printutils.h"
#include "engine/genmove/move_reasons.h"
#include "engine/genmove/open_points.h"
#include "engine/reading/reading.h"
#include "engine/reading/tactical_predicates.h"

namespace {

struct liberty_classes {
  int junction[MAX_ENDGAME_LIBERTIES];
  int num_junction;
  int boundary[MAX_ENDGAME_LIBERTIES];
  int num_boundary;
  int false_eye[MAX_ENDGAME_LIBERTIES];
  int num_false_eye;
};

// When this returns 0 the lists are only partly filled and must not be used.
int classify(int str, liberty_classes &c) {
  return classify_endgame_liberties(str, &c.num_junction, c.junction, &c.num_boundary, c.boundary,
                                    &c.num_false_eye, c.false_eye);
}

void add_endgame_move(int pos, int value) {
  add_expand_territory_reason(pos);
  raise_min_territorial_value(pos, static_cast<float>(value));
  if (verbose)
    engine_printf("  endgame move with territorial value %d.0 found at %1m\n", value, pos);
}

bool in_list(int pos, const int *list, int count) {
  for (int k = 0; k < count; k++)
    if (list[k] == pos)
      return true;
  return false;
}

// Fills the boundary liberties of str for color on the reading stack, stopping
// at the first refused (or, for the opponent, unsafe) fill; returns how many
// were played.
int fill_boundary(int str, int color, const liberty_classes &c, bool only_safe) {
  int filled = 0;
  for (int k = 0; k < c.num_boundary; k++) {
    const int b = c.boundary[k];
    if (only_safe && safe_move(b, color) == 0)
      break;
    if (!trymove(b, color, "endgame", str))
      break;
    filled++;
  }
  return filled;
}

// moves must be the number of accepted trymove calls; a refused one is not counted and leaves
// nothing to pop.
void take_back(int moves) {
  for (int k = 0; k < moves; k++)
    pop_move();
}

// After the opponent's boundary fills and its move at m: the owner's forced
// answer, when it lies in the eye core and nothing else on the boundary does
// the job; 0 when m forces nothing.
int forced_defense_after(int str, int m, const liberty_classes &c) {
  int d = 0;
  if (attack(str, nullptr) == 0 || find_defense(str, &d) == 0 || d == NO_MOVE ||
      !point_in_eye_core(d))
    return NO_MOVE;
  // Another junction that saves the string gives the owner a choice, so m forces nothing. The
  // loops below apply the same test to false eyes and to captures of neighbours in atari.
  for (int k = 0; k < c.num_junction; k++) {
    const int l = c.junction[k];
    if (l != m && l != d && does_defend(l, str))
      return NO_MOVE;
  }
  for (int k = 0; k < c.num_false_eye; k++)
    if (does_defend(c.false_eye[k], str))
      return NO_MOVE;
  int adj[MAX_ADJACENT_STRINGS];
  const int n = neighbor_strings_with_libs(str, adj, 1);
  for (int k = 0; k < n; k++) {
    int l = NO_MOVE;
    string_liberties(adj[k], 1, &l);
    if (l != d && !point_in_eye_core(l) && does_defend(l, str))
      return NO_MOVE;
  }
  return d;
}

// Forcing moves on the boundary of the string at str and a direct attack on it.
void find_forcing_moves(int str, int color_to_move, const liberty_classes &c) {
  const int own = board[str];
  const int other = OTHER_COLOR(own);

  // The string is read twice, because either side may come to fill the boundary: the opponent's
  // fills yield the candidates, the owner's fills further down must confirm them. In between the
  // stack is emptied and the candidates are tested on the game position. If the opponent cannot
  // fill the whole boundary, the search ends here.
  int filled = fill_boundary(str, other, c, true);
  if (filled < c.num_boundary || board[str] == EMPTY) {
    take_back(filled);
    return;
  }

  int candidates[MAX_ENDGAME_LIBERTIES];
  int defenses[MAX_ENDGAME_LIBERTIES];
  int num_attacks = 0;
  // The one liberty left must be junction[0], as the fills took only boundary points. NO_MOVE as
  // its defence marks this unread case for the checks below.
  if (countlib(str) < 2) {
    if (c.num_junction > 0) {
      candidates[0] = c.junction[0];
      defenses[0] = NO_MOVE;
      num_attacks = 1;
    }
  } else {
    for (int k = 0; k < c.num_junction; k++) {
      const int m = c.junction[k];
      if (safe_move(m, own) == 0 || safe_move(m, other) == 0 || !trymove(m, other, "endgame", str))
        continue;
      const int d = forced_defense_after(str, m, c);
      pop_move();
      if (d != NO_MOVE) {
        candidates[num_attacks] = m;
        defenses[num_attacks] = d;
        num_attacks++;
      }
    }
  }

  // The direct attack counts only if it strikes in the eye core, no junction move defends against
  // it and, with the owner to move, apos is also a defence for the owner.
  int apos = NO_MOVE;
  if (attack(str, &apos) == 0 || !point_in_eye_core(apos))
    apos = NO_MOVE;
  for (int k = 0; k < c.num_junction && apos != NO_MOVE; k++)
    if (does_defend(c.junction[k], str))
      apos = NO_MOVE;
  if (apos != NO_MOVE && own == color_to_move && !does_defend(apos, str))
    apos = NO_MOVE;

  take_back(filled);
  engine_assert(stackp == 0, str);

  int kept[MAX_ENDGAME_LIBERTIES];
  int num_kept = 0;
  for (int k = 0; k < num_attacks; k++) {
    const int m = candidates[k];
    const int d = defenses[k];
    if (safe_move(m, other) == 0)
      continue;
    if (d == NO_MOVE) {
      engine_assert(num_attacks == 1, m);
      kept[num_kept++] = m;
      continue;
    }
    // The forced answer must stay forced: the opponent may not be able to
    // approach it from outside the eye or from the boundary.
    bool answer_forced = true;
    for (int j = 0; j < 4; j++) {
      const int n = d + delta[j];
      if (board[n] != EMPTY)
        continue;
      if ((!point_in_eye_core(n) && safe_move(n, other) != 0) ||
          in_list(n, c.boundary, c.num_boundary))
        answer_forced = false;
    }
    if (answer_forced)
      kept[num_kept++] = m;
  }

  // The value is the opponent's liberty count after playing apos, less two: four liberties give 2,
  // while two or fewer give no move.
  const int attack_value =
      apos != NO_MOVE ? liberties_after_move(apos, other, MAX_LIBERTY_LIST, nullptr) - 2 : 0;
  if (num_kept == 0 && attack_value <= 0)
    return;

  // The values hold whoever fills the boundary first, so check them with the
  // owner's fills.
  filled = fill_boundary(str, own, c, false);
  if (filled == c.num_boundary && board[str] != EMPTY) {
    if (countlib(str) < 2) {
      if (c.num_junction > 0 && num_kept > 0 && kept[0] == c.junction[0])
        add_endgame_move(c.junction[0], 1);
    } else {
      for (int k = 0; k < num_kept; k++) {
        if (!trymove(kept[k], other, "endgame", str))
          continue;
        // A kept move earns its point only if the string can still be attacked after it with the
        // owner's fills in place.
        const bool forcing = attack(str, nullptr) != 0;
        pop_move();
        if (forcing)
          add_endgame_move(kept[k], 1);
      }
    }
    if (attack_value > 0 && does_attack(apos, str))
      add_endgame_move(apos, attack_value);
  }
  take_back(filled);
  engine_assert(stackp == 0, str);
}

// Backfilling dame: the defence the owner of str will need once the opponent
// fills its outer liberties, marked for the move choice.
void find_backfilling_dame(int str, int color_to_move) {
  // Plays one growing sequence: the opponent fills, and where that creates a threat the owner
  // defends and the liberties are sorted again, since the new stones may have changed them. A fill
  // that needs no answer stays on the board. The walk ends when a pass brings no new defence, the
  // string is captured, its liberties cannot be sorted or the restarts run out; played counts the
  // stones of both sides for take_back.
  const int own = board[str];
  const int other = OTHER_COLOR(own);
  int backfill = NO_MOVE;
  int played = 0;
  liberty_classes c;

  bool captured = false;
  for (int restart = 0; restart <= MAX_BACKFILL_RESTARTS && !captured; restart++) {
    if (!classify(str, c) || c.num_boundary == 0)
      break;
    bool again = false;
    for (int k = 0; k < c.num_boundary && !again; k++) {
      const int b = c.boundary[k];
      if (safe_move(b, other) == 0 || !trymove(b, other, "endgame", str))
        continue;
      played++;
      if (board[str] == EMPTY) {
        captured = true;
        break;
      }
      int d = NO_MOVE;
      if (attack_defend_codes(str, nullptr, nullptr, nullptr, &d) && d != NO_MOVE) {
        endgame_backfill_marks[d] = 1;
        // d is empty on the trial board, but the walk may have captured a stone standing there in
        // the game. worm describes the game position, so such points are passed over; a later find
        // replaces an earlier one.
        if (worm[d].color == EMPTY)
          backfill = d;
        if (trymove(d, own, "endgame", str))
          played++;
        again = true;
      }
    }
    if (!again)
      break;
  }
  take_back(played);
  engine_assert(stackp == 0, str);

  if (backfill != NO_MOVE && safe_move(backfill, own) != 0) {
    if (verbose)
      engine_printf("  backfilling dame found at %1m for string %1m\n", backfill, str);
    // The mark is set for either colour, but only the side to move gets a reason. Its 0.1 lies
    // below 1, the least value add_endgame_move is given.
    if (own == color_to_move) {
      add_expand_territory_reason(backfill);
      raise_min_territorial_value(backfill, 0.1f);
    }
  }
}

}  // namespace

int classify_endgame_liberties(int str, int *num_junction, int junction[], int *num_boundary,
                               int boundary[], int *num_false_eye, int false_eye[]) {
  engine_assert(IS_STONE(board[str]), str);
  const int color = board[str];
  const int origin = string_origin(str);
  *num_junction = *num_boundary = *num_false_eye = 0;

  int libs[MAX_ENDGAME_LIBERTIES];
  const int liberties = string_liberties(str, MAX_ENDGAME_LIBERTIES, libs);
  for (int k = 0; k < liberties && k < MAX_ENDGAME_LIBERTIES; k++) {
    const int lib = libs[k];
    if (point_in_eye_core(lib))
      continue;
    bool own_junction = false;
    bool opponent_contact = false;
    for (int j = 0; j < 4; j++) {
      const int n = lib + delta[j];
      if (!IS_STONE(board[n]))
        continue;
      // An unsettled neighbour makes the boundary's value unknown.
      if (worm[n].attack_codes[0] != 0 || dragon[n].status != ALIVE)
        return 0;
      if (board[n] == color && string_origin(n) != origin)
        own_junction = true;
      else if (board[n] == OTHER_COLOR(color))
        opponent_contact = true;
    }
    // Without opponent contact a liberty is listed only as a false eye; other inner points go into
    // no list, even beside another own string.
    if (opponent_contact) {
      if (own_junction)
        junction[(*num_junction)++] = lib;
      else
        boundary[(*num_boundary)++] = lib;
    } else if (point_is_false_eye(lib) && !false_eye_territory_marks[lib]) {
      false_eye[(*num_false_eye)++] = lib;
    }
  }
  return 1;
}

void endgame_moves(int color) {
  if (verbose)
    engine_printf("\nEndgame move generator tries to look for additional moves...\n");
  for (int str = BOARD_FIRST_POINT; str <= BOARD_LAST_POINT; str++) {
    // Handles each string once, at its origin. Strings that can already be attacked are left out,
    // because the readings look for threats that arise only as liberties are filled.
    if (!IS_STONE(board[str]) || worm[str].origin != str || dragon[str].status != ALIVE ||
        worm[str].invincible || worm[str].inessential || worm[str].attack_codes[0] != 0)
      continue;
    liberty_classes c;
    if (classify(str, c))
      find_forcing_moves(str, color, c);
    find_backfilling_dame(str, color);
  }
  // Runs last because it steps in only when nothing has a value yet, so the moves found above must
  // be recorded first.
  open_point_moves(color);
}
