/*
 * Finds the moves that settle a finished game, and plays a position out to judge and score it.
 * aftermath_genmove floods distances from the stones a colour controls into control_distance, then
 * asks one move finder after another until one answers; the finders read that table, so the flood
 * must come first. play_out lets both colours move in turn through reduced_genmove, restores the
 * board, and counts it with the control maps left by the aftermath calls. The outcome stays in
 * playout, so repeated questions about the same position and colour do not play it again.
 */
#include "engine/genmove/aftermath.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/analysis/combination.h"
#include "engine/analysis/dragon.h"
#include "engine/analysis/estimate.h"
#include "engine/analysis/owl.h"
#include "engine/analysis/owl_reasons.h"
#include "engine/analysis/semeai.h"
#include "engine/analysis/worm.h"
#include "engine/board/board.h"
#include "engine/board/options.h"
#include "engine/board/printutils.h"
#include "engine/genmove/examine.h"
#include "engine/reading/blunder.h"
#include "engine/reading/breakin.h"
#include "engine/reading/persistent_cache.h"
#include "engine/reading/reading.h"
#include "engine/reading/reading_results.h"
#include "sgf/sgftree.h"

// 0 marks a controlled stone, a positive value the steps from one through empty points, and -1 a
// point the flood did not reach. It holds the result of the latest flood only, for one colour.
int control_distance[400];

namespace {

constexpr int DEBUG_AFTERMATH = 0x20000;

// Plain ALIVE is not enough here; only the two strongest grades count.
bool securely_alive(int pos) {
  const int safety = dragon_safety(pos);
  return safety == STRONGLY_ALIVE || safety == INVINCIBLE;
}

struct flood_result {
  int closest_own;
  int closest_opponent;
};

// Distances through empty points from the stones color controls.
flood_result flood_distances(int color, int do_capture_dead_stones) {
  const int other = OTHER_COLOR(color);
  flood_result found = {NO_MOVE, NO_MOVE};
  for (int pos = 0; pos < 400; pos++) {
    control_distance[pos] = -1;
    if (!ON_BOARD1(pos) || !IS_STONE(board[pos]))
      continue;
    // Invincible own stones are always sources. Unconditionally settled stones, dead opposing ones
    // included, join them only when dead stones may stay on the board; otherwise those must really
    // be captured.
    if (board[pos] == color && worm[pos].invincible)
      control_distance[pos] = 0;
    else if (!do_capture_dead_stones &&
             ((board[pos] == other && worm[pos].unconditional_status == DEAD) ||
              (board[pos] == color && worm[pos].unconditional_status == ALIVE)))
      control_distance[pos] = 0;
  }
  // Each pass extends the area by one step. It writes only d + 1 and looks only for d, so points
  // set earlier in the same pass cannot spread further, and the scan order does not affect the
  // distances.
  for (int d = 0;; d++) {
    bool progressed = false;
    for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
      if (!ON_BOARD1(pos) || control_distance[pos] != -1)
        continue;
      bool reached = false;
      for (int k = 0; k < 4 && !reached; k++) {
        const int n = pos + delta[k];
        // Sources are stones, so pass 0 may start from a stone; later passes spread from empty
        // points only, which makes every other stone a wall.
        reached = ON_BOARD1(n) && control_distance[n] == d && (d == 0 || board[n] == EMPTY);
      }
      if (!reached)
        continue;
      if (board[pos] == EMPTY) {
        control_distance[pos] = d + 1;
        progressed = true;
      } else if (d > 0) {
        // A stone gets a distance but does not count as progress, since nothing spreads from it. A
        // stone beside a distance-1 point gets 2.
        control_distance[pos] = d + 1;
        // Distances grow from pass to pass, so the first stone recorded is a nearest one; among
        // equals the lowest position wins.
        int &closest = board[pos] == color ? found.closest_own : found.closest_opponent;
        if (closest == NO_MOVE)
          closest = pos;
      }
    }
    if (!progressed)
      break;
  }
  return found;
}

// Controlled stones print in lower case and unreached ones in upper case; reached points, stones
// among them, show their distance.
void print_distances(int color, const flood_result &found) {
  for (int i = 0; i < board_size; i++) {
    for (int j = 0; j < board_size; j++) {
      const int pos = pos_of(i, j);
      const int d = control_distance[pos];
      if (d == 0)
        engine_printf(board[pos] == WHITE ? " o" : board[pos] == BLACK ? " x" : " ?");
      else if (d == -1)
        engine_printf(board[pos] == WHITE ? " O" : board[pos] == BLACK ? " X" : " .");
      else {
        char text[16];
        std::snprintf(text, sizeof text, "%2d", d);
        engine_printf("%s", text);
      }
    }
    engine_printf("\n");
  }
  const int closest[2] = {found.closest_opponent, found.closest_own};
  const char *label[2] = {"Closest opponent", "Closest own"};
  for (int k = 0; k < 2; k++) {
    engine_printf("%s %1m", label[k], closest[k]);
    if (closest[k] != NO_MOVE)
      engine_printf(", distance %d\n", control_distance[closest[k]]);
    else
      engine_printf("\n");
  }
  (void)color;
}

int hotspot_bonus(const float *hotspot, int pos) {
  return static_cast<int>(hotspot[pos] * 20.0);
}

// An edge point that stops the opponent's stones on both sides of an own
// stone from joining along the edge.
int closing_edge_move(int color, const float *owl_hot, const float *reading_hot) {
  const int other = OTHER_COLOR(color);
  // A score must exceed 5, so the two hotspot values together need about 0.3 before such a move is
  // considered.
  int best_score = 5;
  int best = NO_MOVE;
  for (int p = BOARD_FIRST_POINT; p <= BOARD_LAST_POINT; p++) {
    if (board[p] != EMPTY || control_distance[p] == 0)
      continue;
    // The new stone needs three liberties without counting captures. Where the opponent would put
    // himself in atari by playing, there is nothing to stop.
    if (exact_liberties_after_move(p, color, 3, nullptr) < 3 || move_is_self_atari(p, other))
      continue;
    const int own_libs = exact_liberties_after_move(p, color, MAX_LIBERTY_LIST, nullptr);
    for (int k = 0; k < 4; k++) {
      const int e = delta[k];
      const int f = delta[(k + 1) % 4];
      // p - e off the board puts p on the edge, with the own stone one step inward at p + e and
      // opposing stones on both sides of it.
      if (ON_BOARD1(p - e) || board[p + e] != color || board[p + e + f] != other ||
          board[p + e - f] != other)
        continue;
      const int string_libs = countlib(p + e);
      // The move must gain liberties for the string, or keep the count when it is above 4: going
      // from 5 to 5 passes, from 4 to 4 does not.
      if (!(string_libs < own_libs || (own_libs > 4 && string_libs == own_libs)))
        continue;
      if (!securely_alive(p + e))
        continue;
      const int score = static_cast<int>((owl_hot[p] + reading_hot[p]) * 20.0);
      if (score > best_score) {
        best_score = score;
        best = p;
      }
    }
  }
  // Only the best candidate is read out; if it fails, no second one is tried.
  if (best != NO_MOVE && safe_move(best, color) == WIN) {
    engine_debug_printf(DEBUG_AFTERMATH, "Closing edge at %1m\n", best);
    return best;
  }
  return NO_MOVE;
}

int atari_capture_move(int color) {
  const int other = OTHER_COLOR(color);
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (board[pos] != other || worm[pos].unconditional_status == DEAD || countlib(pos) != 1)
      continue;
    bool touches_control = false;
    for (int k = 0; k < 4; k++) {
      const int n = pos + delta[k];
      // Only strings touching a controlled stone matter here.
      touches_control = touches_control || (ON_BOARD1(n) && control_distance[n] == 0);
    }
    if (!touches_control)
      continue;
    int lib = NO_MOVE;
    string_liberties(pos, 1, &lib);
    // A single stone is taken only if the capturing string keeps more than one liberty. Every ko
    // capture fails this, so no separate ko test is needed; larger strings are taken regardless.
    if (countstones(pos) > 1 || !move_is_self_atari(lib, color))
      return lib;
  }
  return NO_MOVE;
}

// Among the distance-1 points, the entry that best approaches the stones at
// distance 2: 0 when none counted a string.
int best_entry_point(int color) {
  const int other = OTHER_COLOR(color);
  int best_score = 0;
  int best = NO_MOVE;
  for (int q = BOARD_FIRST_POINT; q <= BOARD_LAST_POINT; q++) {
    if (!ON_BOARD1(q) || control_distance[q] != 1 || !is_legal(q, color))
      continue;
    int score = 0;
    int counted[4];
    int num_counted = 0;
    for (int k = 0; k < 4; k++) {
      const int n = q + delta[k];
      if (!ON_BOARD1(n))
        continue;
      // Contact with controlled stones or unreached points lowers the score, so entries that face
      // outward are preferred.
      if (control_distance[n] == 0 || control_distance[n] == -1) {
        score--;
        continue;
      }
      if (board[n] == EMPTY) {
        score++;
        continue;
      }
      // A string counts once; each further contact with it costs a point.
      const int origin = string_origin(n);
      bool seen = false;
      for (int m = 0; m < num_counted; m++)
        seen = seen || counted[m] == origin;
      if (seen) {
        score--;
        continue;
      }
      counted[num_counted++] = origin;
      const int libs = countlib(n);
      if (board[n] == color) {
        // An own string is worth 7 to 11: with five stones and two liberties it gets 8, then 1 for
        // size and 1 for each of the two liberty limits.
        score += countstones(n) > 2 ? 8 : 7;
        if (countstones(n) > 4)
          score++;
        if (libs < 4)
          score++;
        if (libs < 3)
          score++;
      } else {
        // This asks what the opponent would gain by playing q himself: 3 if his string would have
        // more liberties than now, 2 if as many, 1 if fewer.
        const int after = exact_liberties_after_move(q, other, MAX_LIBERTY_LIST, nullptr);
        score += after < libs ? 1 : after == libs ? 2 : 3;
      }
    }
    if (move_is_suicide(q, other))
      score -= 3;
    if (num_counted > 0 && score > best_score) {
      best_score = score;
      best = q;
    }
  }
  return best;
}

// A step from target down the distances to a legal point next to the
// controlled area; 0 when the walk ends at no legal point.
int approach_move(int color, const flood_result &found) {
  // Reaching own stones comes before approaching opposing ones, even when the opposing ones are
  // nearer.
  int target = found.closest_own != NO_MOVE ? found.closest_own : found.closest_opponent;
  if (target == NO_MOVE)
    return NO_MOVE;
  // At distance 2 the next step is already the move, so the entry points are compared; one that is
  // found has distance 1 and skips the walk below.
  if (control_distance[target] == 2) {
    const int entry = best_entry_point(color);
    if (entry != NO_MOVE)
      target = entry;
  }
  int p = target;
  // Each step goes to an empty neighbour one closer. From a stone at distance 4 the walk visits
  // distances 3 and 2, and the point at 1 becomes the move.
  while (control_distance[p] >= 2) {
    const int d = control_distance[p];
    int next = NO_MOVE;
    for (int k = 0; k < 4 && next == NO_MOVE; k++) {
      const int n = p + delta[k];
      // A suicide or ko retake next to the controlled area is no way in.
      if (ON_BOARD1(n) && board[n] == EMPTY && control_distance[n] == d - 1 &&
          (d > 2 || is_legal(n, color)))
        next = n;
    }
    if (next == NO_MOVE)
      return NO_MOVE;
    p = next;
  }
  if (control_distance[p] != 1 || !is_legal(p, color))
    return NO_MOVE;
  return p;
}

// A score of 0 means the point is no candidate. own_neighbor keeps one adjacent or diagonal own
// stone, whose life is checked before the move is played.
struct enclosed_scores {
  int score[400];
  int own_neighbor[400];
};

// Rates the empty points the flood did not reach, as places to divide the remaining eyespace. A
// point qualifies only if it has an own neighbour that is alive or invincible, at least one
// counted liberty, and no directly adjacent living opponent.
void score_enclosed_points(int color, const float *owl_hot, const float *reading_hot,
                           enclosed_scores &out) {
  const int other = OTHER_COLOR(color);
  // Dragons and strings counted once per call.
  char seen[400] = {};
  for (int p = 0; p < 400; p++) {
    out.score[p] = 0;
    out.own_neighbor[p] = NO_MOVE;
  }
  for (int p = BOARD_FIRST_POINT; p <= BOARD_LAST_POINT; p++) {
    if (board[p] != EMPTY || control_distance[p] != -1)
      continue;
    int liberties = 0, opponent_dragons = 0, bonus = 0;
    int own_direct = 0, own_diagonal = 0, own_strings = 0;
    int own_status = UNKNOWN;
    int own_neighbor = NO_MOVE;
    bool next_to_alive_opponent = false;
    for (int k = 0; k < 8 && !next_to_alive_opponent; k++) {
      const int n = p + delta[k];
      const bool direct = k < 4;
      // Entries 0 to 3 of delta are the direct neighbours and 4 to 7 the diagonal ones. Off-board
      // points hold none of the three values tested here and so add nothing.
      if (board[n] == EMPTY) {
        if (direct)
          liberties++;
      } else if (board[n] == other) {
        if (direct && dragon[n].status == ALIVE) {
          next_to_alive_opponent = true;
          break;
        }
        // Opposing dragons and own strings can share seen, because their origins lie on stones of
        // different colours.
        const int origin = dragon[n].origin;
        if (!seen[origin]) {
          if (direct) {
            // A directly adjacent opposing dragon that is not alive counts like a liberty, since
            // it may still come off the board.
            liberties++;
            opponent_dragons++;
          }
          // A dead neighbour in atari is the most valuable: a directly adjacent string of three
          // stones with one liberty adds 1 + 1 + 3 = 5.
          if (dragon[n].status == DEAD) {
            bonus++;
            if (direct) {
              if (countlib(n) < 3 && countstones(n) > 2)
                bonus++;
              if (countlib(n) == 1)
                bonus += 3;
            }
          }
          seen[origin] = 1;
        }
      } else if (board[n] == color) {
        if (own_neighbor == NO_MOVE)
          own_neighbor = n;
        // ALIVE is set only over UNKNOWN, so a later living neighbour cannot replace INVINCIBLE.
        if (own_status == UNKNOWN && dragon[n].status == ALIVE)
          own_status = ALIVE;
        if (dragon_safety(n) == INVINCIBLE)
          own_status = INVINCIBLE;
        if (!direct) {
          own_diagonal++;
          continue;
        }
        const int origin = string_origin(n);
        if (!seen[origin]) {
          const int string_libs = countlib(n);
          if (countstones(n) == 1)
            bonus += 2;
          // Playing where the string would lose liberties costs 5. The limit of 5 suffices:
          // string_libs is at most 5 here, so a capped answer is never below it.
          if (string_libs < 6 && liberties_after_move(p, color, 5, nullptr) < string_libs)
            bonus -= 5;
          seen[origin] = 1;
          own_strings++;
          // A string short of liberties earns more when the move brings it to three or more. The
          // dead opponent and the open point are looked for around its origin only.
          if (string_libs <= 2) {
            bool dead_opponent = false;
            bool open_point = false;
            for (int j = 0; j < 4; j++) {
              const int m = origin + delta[j];
              if (board[m] == other && dragon[m].status == DEAD)
                dead_opponent = true;
              else if (board[m] == EMPTY && !move_is_self_atari(m, other))
                open_point = true;
            }
            if (liberties_after_move(p, color, 3, nullptr) >= 3)
              bonus += dead_opponent && open_point ? 5 : dead_opponent ? 3 : 1;
          }
        }
        own_direct++;
      }
    }
    if (next_to_alive_opponent || own_status == UNKNOWN || liberties == 0 ||
        own_neighbor == NO_MOVE)
      continue;
    // A negative bonus is cut to 0, so penalties can cancel other bonuses but not the value of the
    // liberties.
    int s = 4 * liberties + (bonus >= 0 ? bonus : 0);
    // Beside invincible stones, contacts and joined strings add more. With 2 liberties, bonus 2,
    // and 2 direct contacts from 2 strings, the score is 8 + 2 + 2 + 10 = 22.
    if (own_status == INVINCIBLE) {
      s += own_direct;
      if (own_direct <= 1)
        s += own_diagonal;
      if (own_strings >= 2)
        s += 5 * own_strings;
      else if (liberties > 2)
        s += own_diagonal;
    }
    if (opponent_dragons > 1)
      s += 10 * (opponent_dragons - 1);
    const int h1 = hotspot_bonus(owl_hot, p);
    const int h2 = hotspot_bonus(reading_hot, p);
    // The hotspot terms may reorder candidates but not remove one: a score that was positive stays
    // at least 1.
    const bool positive = s > 0;
    s += h1 + h2;
    if (positive && s < 1)
      s = 1;
    engine_debug_printf(DEBUG_AFTERMATH, "Score %1M = %d (hotspot bonus %d + %d)\n", p, s, h1, h2);
    // Ko captures count half, rounded up, so 7 becomes 4 and 1 stays 1 and remains a candidate.
    if (is_ko_capture(p, color, nullptr))
      s = (s + 1) / 2;
    out.score[p] = s;
    out.own_neighbor[p] = own_neighbor;
  }
}

// Whether playing p lets an opponent string next to it get safer, tactically
// or by owl reading.
bool splitting_blunder(int p, int color, int target) {
  // A refused try is not reported as a blunder.
  if (!trymove(p, color, "aftermath-B", target))
    return false;
  int adj[MAX_ADJACENT_STRINGS];
  // The list is taken while the stone is on the board. Adding a stone of color leaves the origins
  // of the opposing strings unchanged, so it can still be used after the pop.
  const int neighbors = neighbor_strings(p, adj);
  bool blunder = false;
  for (int k = 0; k < neighbors && !blunder; k++) {
    const int s = adj[k];
    // Only strings that were attackable before are read again, and a higher defence code than the
    // stored one means the move helped them.
    if (worm[s].attack_codes[0] != 0 && find_defense(s, nullptr) > worm[s].defense_codes[0]) {
      engine_debug_printf(DEBUG_AFTERMATH, "Blunder: %1m becomes tactically safer after %1m\n", s,
                          p);
      blunder = true;
    }
  }
  // The owl reading receives p as the move to examine, so the trial stone has to be off the board
  // first.
  pop_move();
  for (int k = 0; k < neighbors && !blunder; k++) {
    const int s = adj[k];
    if (dragon[s].status == DEAD && owl_does_attack(p, s, nullptr) != WIN) {
      engine_debug_printf(DEBUG_AFTERMATH, "Blunder: %1m becomes more alive after %1m\n", s, p);
      blunder = true;
    }
  }
  return blunder;
}

// Takes the highest score first. Every rejected point is set to 0, so each round either returns a
// move or removes a candidate, and the loop ends.
int enclosed_point_move(int color, enclosed_scores &scores) {
  for (;;) {
    int best = NO_MOVE;
    int best_score = 0;
    for (int p = BOARD_FIRST_POINT; p <= BOARD_LAST_POINT; p++)
      if (scores.score[p] > best_score) {
        best_score = scores.score[p];
        best = p;
      }
    if (best == NO_MOVE)
      return NO_MOVE;
    const int n = scores.own_neighbor[best];
    // A ko result from safe_move is accepted here, but an own neighbour that is not securely alive
    // needs a full win in the owl defence.
    if (is_ko_retake(best, color) || safe_move(best, color) == 0 ||
        !(securely_alive(n) || owl_does_defend(best, n, nullptr) == WIN) ||
        !move_is_safe(best, color, nullptr, nullptr)) {
      scores.score[best] = 0;
      continue;
    }
    // With the limit at 5, a result of 4 or less is exact. If a joined string had more liberties
    // than that, the move shortens it, and the blunder check is worth its cost.
    const int libs = liberties_after_move(best, color, 5, nullptr);
    int stronger = NO_MOVE;
    for (int k = 0; k < 4 && stronger == NO_MOVE && libs <= 4; k++) {
      const int m = best + delta[k];
      if (board[m] == color && countlib(m) > libs)
        stronger = m;
    }
    if (stronger != NO_MOVE && splitting_blunder(best, color, stronger)) {
      scores.score[best] = 0;
      continue;
    }
    engine_debug_printf(DEBUG_AFTERMATH, "Splitting eyespace at %1m\n", best);
    return best;
  }
}

// Looks for an unreached point beside an opposing dragon that is not alive, tries it on the
// reading stack, and returns it, or the last extension that saved the own stones, once the owl
// reading confirms the kill.
int fill_opponent_liberty_move(int color, int do_capture_dead_stones) {
  const int other = OTHER_COLOR(color);
  for (int p = BOARD_FIRST_POINT; p <= BOARD_LAST_POINT; p++) {
    if (board[p] != EMPTY || control_distance[p] != -1)
      continue;
    int target = NO_MOVE;
    for (int k = 0; k < 4 && target == NO_MOVE; k++) {
      const int s = p + delta[k];
      // Inessential stones are not worth a move, and unconditionally dead ones are targets only
      // when dead stones must be captured.
      if (board[s] == other && dragon[s].status != ALIVE &&
          (do_capture_dead_stones || worm[s].unconditional_status != DEAD) &&
          dragon_safety(s) != INESSENTIAL)
        target = s;
    }
    if (target == NO_MOVE || !trymove(p, color, "aftermath-A", target))
      continue;
    int tries = 1;
    int own_target = NO_MOVE;
    for (int k = 0; k < 4 && own_target == NO_MOVE; k++) {
      const int n = p + delta[k];
      if (board[n] == color && n != p && worm[n].color == color && dragon_safety(n) != INESSENTIAL)
        own_target = n;
    }
    int candidate = p;
    if (own_target != NO_MOVE) {
      // Filling must not leave the own stones in atari: extend until they
      // have room, or give the point up.
      while (countlib(p) == 1) {
        int lib = NO_MOVE;
        string_liberties(p, 1, &lib);
        if (!trymove(lib, color, "aftermath-B", own_target))
          break;
        // tries counts the stones on the stack for the pops below. If p has one liberty and
        // extending at q gives three, tries is 2 and q becomes the candidate.
        tries++;
        candidate = lib;
      }
      // Still one liberty means the extension was refused.
      if (countlib(p) == 1)
        candidate = NO_MOVE;
    }
    for (int k = 0; k < tries; k++)
      pop_move();
    if (candidate == NO_MOVE)
      continue;
    // The candidate may be an extension that was read with p already played, so it is tested again
    // on the real position, where it would be played alone.
    if (own_target != NO_MOVE && move_is_self_atari(candidate, color))
      continue;
    if (owl_does_attack(candidate, target, nullptr) != WIN)
      continue;
    // Killing the target must be a full win above, while for the own stones any owl defence result
    // other than 0 is enough.
    if (own_target != NO_MOVE && (owl_does_defend(candidate, own_target, nullptr) == 0 ||
                                  !move_is_safe(candidate, color, nullptr, nullptr)))
      continue;
    engine_debug_printf(DEBUG_AFTERMATH, "Filling opponent liberty at %1m\n", candidate);
    return candidate;
  }
  return NO_MOVE;
}

// The last resort relies on the stored worm attacks and reads nothing new. It plays the first
// attack point against a dead or tactically dead string, unless that would be a forbidden ko
// retake.
int tactical_capture_move(int color, int do_capture_dead_stones) {
  const int other = OTHER_COLOR(color);
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (board[pos] != other)
      continue;
    // When dead stones may stay, strings with a settled unconditional status need no capture.
    if (!do_capture_dead_stones && worm[pos].unconditional_status != UNKNOWN)
      continue;
    const int safety = dragon_safety(pos);
    if (safety != DEAD && safety != TACTICALLY_DEAD)
      continue;
    if (worm[pos].attack_codes[0] == 0 || is_ko_retake(worm[pos].attack_points[0], color))
      continue;
    engine_debug_printf(DEBUG_AFTERMATH, "Tactically attack %1m at %1m\n", pos,
                        worm[pos].attack_points[0]);
    return worm[pos].attack_points[0];
  }
  return NO_MOVE;
}

}  // namespace

// Returns 1 with the move stored, or -1 with *move untouched. under_control, when given, is filled
// in either case and is nonzero at every point the flood reached, controlled stones included.
int aftermath_genmove(int *move, int color, int under_control[], int do_capture_dead_stones) {
  static float owl_hot[POINT_TABLE_SIZE];
  static float reading_hot[POINT_TABLE_SIZE];
  owl_hotspots(owl_hot);
  reading_cache_hotspots(reading_hot);

  const flood_result found = flood_distances(color, do_capture_dead_stones);
  if (under_control != nullptr)
    for (int pos = 0; pos < 400; pos++)
      under_control[pos] = control_distance[pos] != -1;
  if (debug_flags & DEBUG_AFTERMATH)
    print_distances(color, found);

  // The finders run from closing moves to plain captures, and each is asked only when all earlier
  // ones found nothing.
  int answer = closing_edge_move(color, owl_hot, reading_hot);
  if (answer == NO_MOVE)
    answer = atari_capture_move(color);
  if (answer == NO_MOVE)
    answer = approach_move(color, found);
  if (answer == NO_MOVE) {
    static enclosed_scores scores;
    score_enclosed_points(color, owl_hot, reading_hot, scores);
    answer = enclosed_point_move(color, scores);
  }
  if (answer == NO_MOVE)
    answer = fill_opponent_liberty_move(color, do_capture_dead_stones);
  if (answer == NO_MOVE)
    answer = tactical_capture_move(color, do_capture_dead_stones);
  if (answer == NO_MOVE)
    return -1;
  *move = answer;
  return 1;
}

// Nonzero makes score_after_playout count area instead of territory and prisoners.
int chinese_rules = 0;
// While this is null, reduced_genmove has no valued move and always falls back to the aftermath
// move.
playout_valuation *aftermath_valuation = nullptr;

namespace {

// The last play-out: its colour and position, the control maps the aftermath
// moves left, and what was counted.
struct playout_record {
  bool done = false;
  int color = EMPTY;
  unsigned char position[BOARDSIZE];
  int white_control[400];
  int black_control[400];
  int final_status[400];
  int white_captured, black_captured;
  int white_prisoners, black_prisoners;
  int white_territory, black_territory;
  int white_area, black_area;
};
playout_record playout;

void print_estimate_bound(float score) {
  engine_printf("%s %f", score > 0.0f ? "W " : "B ", static_cast<double>(std::fabs(score)));
}

// One move of the reduced move generator: the analysis, the reasons of the
// worms, semeais, owl results, break-ins and combinations, the valuation,
// and the aftermath move when nothing is worth playing.
int reduced_genmove(int color) {
  reset_analysis_state();
  examine_position(99);
  float upper = 0.0f, lower = 0.0f;
  territory_estimate(&upper, &lower);
  if (verbose) {
    engine_printf("\nScore estimate: ");
    print_estimate_bound(lower);
    if (upper != lower) {
      engine_printf(" to ");
      print_estimate_bound(upper);
    }
    engine_printf("\n");
  }
  // Estimates are positive for White, and each side takes its worse bound: with lower 3 and upper
  // 7, White sees 3 and Black sees -7.
  const float our_score = color == WHITE ? lower : -upper;

  engine_assert(stackp == 0, 0);
  const int saved_verbose = verbose;
  if (verbose > 0)
    verbose--;
  add_worm_move_reasons(color);
  add_semeai_move_reasons(color);
  add_owl_move_reasons(color);
  add_break_in_move_reasons(color);
  verbose = saved_verbose;
  find_combination_moves(color);
  engine_assert(stackp == 0, 0);

  int move = PASS_MOVE;
  // The negative start value means no move was found, and it is what sends control to the
  // aftermath below.
  float value = -1.0f;
  if (aftermath_valuation != nullptr &&
      aftermath_valuation(&move, &value, color, 0.0f, our_score, nullptr) && verbose)
    engine_printf("Move generation likes %1m with value %f\n", move, static_cast<double>(value));
  engine_assert(stackp == 0, 0);
  if (value < 0.0f) {
    move = PASS_MOVE;
    if (verbose)
      engine_printf("I pass.\n");
    if (verbose > 0)
      verbose--;
    // Only the mover's map is refreshed, and only when the aftermath runs, so each map shows that
    // colour's latest aftermath call. The 0 lets dead stones stay on the board and count as
    // controlled.
    int *control = color == WHITE ? playout.white_control : playout.black_control;
    if (aftermath_genmove(&move, color, control, 0) < 0)
      move = PASS_MOVE;
    verbose = saved_verbose;
  } else if (verbose) {
    engine_printf("reduced_genmove() recommends %1m with value %f\n", move,
                  static_cast<double>(value));
  }
  return move;
}

// Combines the stones of the starting position with the control maps from the play-out, so the
// board must be restored first. Black's map is checked first, and a point in both maps therefore
// counts as Black's.
void count_final_statuses() {
  for (int pos = 0; pos < 400; pos++) {
    playout.final_status[pos] = UNKNOWN;
    if (!ON_BOARD1(pos))
      continue;
    const int c = board[pos];
    int &status = playout.final_status[pos];
    if (playout.black_control[pos]) {
      playout.black_area++;
      // A dead stone counts twice for the other side under territory scoring, once as a prisoner
      // and once for the point beneath it.
      if (c == WHITE) {
        playout.white_prisoners++;
        playout.black_territory++;
        status = DEAD;
      } else if (c == BLACK) {
        status = ALIVE;
      } else {
        playout.black_territory++;
        status = BLACK_TERRITORY;
      }
    } else if (playout.white_control[pos]) {
      playout.white_area++;
      if (c == BLACK) {
        playout.black_prisoners++;
        playout.white_territory++;
        status = DEAD;
      } else if (c == WHITE) {
        status = ALIVE;
      } else {
        playout.white_territory++;
        status = WHITE_TERRITORY;
      }
    } else if (IS_STONE(c)) {
      // Stones neither side controls count for area but give no territory.
      status = ALIVE_IN_SEKI;
      (c == WHITE ? playout.white_area : playout.black_area)++;
    } else {
      status = DAME;
    }
  }
}

void play_out(int color, sgf_tree *tree) {
  engine_assert(color == BLACK || color == WHITE, 0);
  // The kept result is reused only when the same colour starts from an identical board.
  if (playout.done && playout.color == color &&
      std::memcmp(playout.position, board, sizeof playout.position) == 0)
    return;
  playout.done = true;
  playout.color = color;
  std::memcpy(playout.position, board, sizeof playout.position);

  // Captures are noted before the play-out begins. Stones taken during it are back on the board
  // for the count and appear as prisoners there, so they are not counted twice.
  playout.white_captured = white_captured;
  playout.black_captured = black_captured;
  playout.white_prisoners = playout.black_prisoners = 0;
  playout.white_territory = playout.black_territory = 0;
  playout.white_area = playout.black_area = 0;
  for (int pos = 0; pos < 400; pos++)
    playout.white_control[pos] = playout.black_control[pos] = 0;

  static board_state_record saved;
  // The moves below are real game moves, not trial moves, so this saved state is the only way
  // back.
  store_board_state(&saved);
  engine_debug_printf(DEBUG_AFTERMATH, "The aftermath starts.\n");

  int passes = 0;
  int mover = color;
  int total_tactical = 0, total_owl = 0;
  // Two passes in a row end the play-out; the limit of one move per board point, 361 on 19x19,
  // ends it if they do not come.
  for (int k = 0; k < board_size * board_size && passes < 2; k++) {
    clear_tactical_node_count();
    zero_owl_node_counter();
    const int move = reduced_genmove(mover);
    play_game_move(move, mover);
    if (tree != nullptr)
      sgftreeAddMoveFirst(tree, mover, move == PASS_MOVE ? -1 : row_of(move),
                          move == PASS_MOVE ? -1 : col_of(move));
    const int tactical = tactical_node_count();
    const int owl = owl_node_counter_value();
    total_tactical += tactical;
    total_owl += owl;
    engine_debug_printf(DEBUG_AFTERMATH, "%d %C move %1m (nodes %d, %d  total %d, %d)\n", k + 1,
                        mover, move, tactical, owl, total_tactical, total_owl);
    passes = move == PASS_MOVE ? passes + 1 : 0;
    mover = OTHER_COLOR(mover);
  }

  restore_board_state(&saved);
  count_final_statuses();

  engine_debug_printf(DEBUG_AFTERMATH, "White captured: %d\n", playout.white_captured);
  engine_debug_printf(DEBUG_AFTERMATH, "Black captured: %d\n", playout.black_captured);
  engine_debug_printf(DEBUG_AFTERMATH, "White prisoners: %d\n", playout.white_prisoners);
  engine_debug_printf(DEBUG_AFTERMATH, "Black prisoners: %d\n", playout.black_prisoners);
  engine_debug_printf(DEBUG_AFTERMATH, "White territory: %d\n", playout.white_territory);
  engine_debug_printf(DEBUG_AFTERMATH, "Black territory: %d\n", playout.black_territory);
  engine_debug_printf(DEBUG_AFTERMATH, "White area: %d\n", playout.white_area);
  engine_debug_printf(DEBUG_AFTERMATH, "Black area: %d\n", playout.black_area);
}

}  // namespace

void aftermath_play_out(int color) {
  play_out(color, nullptr);
}

status_code final_status_after_playout(int color, int pos) {
  play_out(color, nullptr);
  engine_assert(ON_BOARD1(pos), pos);
  return static_cast<status_code>(playout.final_status[pos]);
}

// Positive results favour White. Under territory scoring, White's 30 points, 3 captures and 2
// prisoners against Black's 25, 1 and 4 with a komi of 6.5 give 35 - 30 + 6.5 = 11.5.
float score_after_playout(int color, float komi_value, sgf_tree *tree) {
  play_out(color, tree);
  if (chinese_rules)
    return static_cast<float>(playout.white_area - playout.black_area) + komi_value;
  return static_cast<float>(playout.white_territory + playout.black_captured +
                            playout.black_prisoners - playout.black_territory -
                            playout.white_captured - playout.white_prisoners) +
         komi_value;
}
