// Owl move reasons: the owl results stored in the dragon records turned into
// move reasons for the side to move, with two checks on attacks that may not
// pay (one that loses our own neighbour, one the dragon answers in a race).
#define ENGINE_MODULE_PATH "engine/owl"

#include "engine/analysis/owl_reasons.h"

#include "engine/analysis/dragon.h"
#include "engine/analysis/owl.h"
#include "engine/analysis/semeai.h"
#include "engine/analysis/worm.h"
#include "engine/board/game_moves.h"
#include "engine/board/options.h"
#include "engine/board/printutils.h"
#include "engine/board/trymove.h"
#include "engine/genmove/move_reasons.h"
#include "engine/reading/reading_results.h"

namespace {

// Guards printing alone; no reason depends on this flag.
bool tracing() {
  return (debug_flags & 0x4) != 0;
}

// The attack at a on a small dragon would kill our own neighbour.
bool attacker_dies(int origin, int a, int color) {
  const dragon2_record &d = dragon2[dragon[origin].id];
  // A dragon of effective size 8 or more is worth attacking even at the cost of a neighbour, so
  // the check ends here.
  if (dragon[origin].effective_size >= 8.0f)
    return false;
  int largest = 0;
  for (int k = 0; k < d.neighbor_count; k++) {
    const int n = dragon2[d.neighbors[k]].origin;
    if (board[n] != color)
      continue;
    // One living neighbour of the attacking side is enough to dismiss the worry, whatever the
    // state of the others.
    if (dragon[n].status == ALIVE)
      return false;
    if (!largest || dragon[n].size > dragon[largest].size)
      largest = n;
  }
  // The neighbour counts as dying unless the attacking move itself defends it with a full WIN, so
  // a ko is not enough. Without a neighbour of this colour the answer is false.
  return largest && owl_does_defend(a, largest, nullptr) != WIN;
}

// The dragon attacked at a can still live by winning a capturing race.
bool lives_in_race(int origin, int a, int color) {
  const dragon2_record &d = dragon2[dragon[origin].id];
  if (d.semeais <= 0 || !d.semeai_defense_point)
    return false;
  // If the dragon's single race is one that the move at a already wins, or the attack gains only a
  // part, there is no race left to live by.
  if ((d.semeais == 1 && has_semeai_win_reason(a, origin)) || d.owl_attack_code == GAIN)
    return false;
  const int saved_verbose = verbose;
  if (verbose > 0)
    verbose--;
  int result = 0, certain = 0;
  // The attack at a is played first and the race is then read with the dragon to move, so result
  // says how well the dragon lives after it.
  owl_analyze_semeai_after_move(a, color, origin, d.semeai_defense_target, &result, nullptr, nullptr, 1, &certain,
                                0);
  verbose = saved_verbose;
  // The new reading must be at least as certain as the stored one. The weaker the attack code, the
  // better the race result must be: a code of WIN sets the bar at 0, a lower code raises it.
  return certain >= d.semeai_defense_certain && result >= WIN - d.owl_attack_code;
}

// Our own dragon gets a defence reason, the opponent's an attack reason. The two checks on the
// attack run in this order, and either one keeps the owl attack reason from being added.
void critical_dragon_reasons(int origin, int color) {
  dragon2_record &d = dragon2[dragon[origin].id];
  if (board[origin] == color) {
    if (!d.owl_defense_point)
      return;
    if (d.owl_defense_code == LOSS) {
      add_owl_defense_loss_reason(d.owl_defense_point, origin, d.owl_defense_kworm);
      if (tracing())
        engine_printf("owl: %1m defends %1m with loss at move %d\n", d.owl_defense_point, origin, move_number);
    } else {
      add_owl_defense_reason(d.owl_defense_point, origin, d.owl_defense_code);
      if (tracing())
        engine_printf("owl: %1m defends %1m at move %d\n", d.owl_defense_point, origin, move_number);
    }
    return;
  }
  const int a = d.owl_attack_point;
  if (attacker_dies(origin, a, color)) {
    if (tracing())
      engine_printf("owl: %1m attacks %1m at move %d, but the attacker dies.\n", a, origin, move_number);
    // Besides leaving out the reason, this changes the shared dragon record, so code that reads
    // safety later sees the effect.
    d.safety = INESSENTIAL;
    return;
  }
  if (lives_in_race(origin, a, color)) {
    if (tracing())
      engine_printf("owl: %1m ineffective owl attack on %1m (can live in semeai with %1m)\n", a, origin,
                    d.semeai_defense_target);
    // The move keeps a strategic reason, since it puts pressure on the dragon without killing it.
    add_strategic_attack_reason(a, origin);
    return;
  }
  add_owl_attack_reason(a, origin, d.owl_attack_kworm, d.owl_attack_code);
  if (tracing())
    engine_printf("owl: %1m attacks %1m (%s) at move %d\n", a, origin, result_name(d.owl_attack_code), move_number);
}

void dead_dragon_reasons(int origin, int color) {
  const dragon2_record &d = dragon2[dragon[origin].id];
  const bool own = board[origin] == color;
  if (d.owl_threat_status == CAN_THREATEN_DEFENSE) {
    if (own) {
      if (d.owl_defense_point) {
        add_owl_defense_threat_reason(d.owl_defense_point, origin);
        if (tracing())
          engine_printf("owl: %1m threatens to defend %1m at move %d\n", d.owl_defense_point, origin, move_number);
      }
      // The second point is tested for legality before use. It is handled apart from the first, so
      // either can give a reason when the other is missing.
      if (d.owl_2nd_defense_point && is_legal(d.owl_2nd_defense_point, color)) {
        add_owl_defense_threat_reason(d.owl_2nd_defense_point, origin);
        if (tracing())
          engine_printf("owl: %1m threatens to defend %1m at move %d\n", d.owl_2nd_defense_point, origin,
                        move_number);
      }
    } else if (d.owl_attack_point) {
      add_owl_prevent_threat_reason(d.owl_attack_point, origin);
      if (tracing())
        engine_printf("owl: %1m prevents a threat against %1m at move %d\n", d.owl_attack_point, origin,
                      move_number);
    }
    // Leaves even when no point was recorded, so a dragon that can threaten to defend never
    // reaches the uncertainty case.
    return;
  }
  if (!own && !d.owl_attack_certain && ON_BOARD1(d.owl_attack_point)) {
    add_uncertain_owl_reason(d.owl_attack_point, origin);
    if (tracing())
      engine_printf("owl: %1m might defend the uncertain dragon at %1m at move %d\n", d.owl_attack_point, origin,
                    move_number);
  }
}

// For the opponent's dragon a possible threat takes precedence over an attack with gain. For our
// own, three cases exclude each other in this order: a defence that costs a worm, a defence
// against a partial loss, and an uncertain attack.
void alive_dragon_reasons(int origin, int color) {
  const dragon2_record &d = dragon2[dragon[origin].id];
  if (board[origin] != color) {
    if (d.owl_threat_status == CAN_THREATEN_ATTACK) {
      if (d.owl_attack_point) {
        add_owl_attack_threat_reason(d.owl_attack_point, origin);
        if (tracing())
          engine_printf("owl: %1m threatens %1m at move %d\n", d.owl_attack_point, origin, move_number);
      }
      if (d.owl_2nd_attack_point && is_legal(d.owl_2nd_attack_point, color)) {
        add_owl_attack_threat_reason(d.owl_2nd_attack_point, origin);
        if (tracing())
          engine_printf("owl: %1m threatens %1m at move %d\n", d.owl_2nd_attack_point, origin, move_number);
      }
      return;
    }
    if (d.owl_attack_point && d.owl_attack_code == GAIN) {
      add_owl_attack_reason(d.owl_attack_point, origin, d.owl_attack_kworm, GAIN);
      if (tracing())
        engine_printf("owl: %1m attacks %1m with gain at move %d\n", d.owl_attack_point, origin, move_number);
    }
    return;
  }
  if (d.owl_defense_point && d.owl_defense_code == LOSS) {
    add_owl_defense_loss_reason(d.owl_defense_point, origin, d.owl_defense_kworm);
    if (tracing())
      engine_printf("owl: %1m defends %1m with loss at move %d\n", d.owl_defense_point, origin, move_number);
  } else if (d.owl_attack_point && d.owl_attack_code == GAIN && d.owl_defense_code == WIN && d.owl_defense_point) {
    add_owl_defense_reason(d.owl_defense_point, origin, WIN);
    if (tracing())
      engine_printf("owl: %1m defends %1m against possible loss at move %d\n", d.owl_defense_point, origin,
                    move_number);
  } else if (!d.owl_attack_certain && d.owl_defense_certain && ON_BOARD1(d.owl_defense_point)) {
    add_uncertain_owl_reason(d.owl_defense_point, origin);
    if (tracing())
      engine_printf("owl: %1m defends the uncertain dragon at %1m at move %d\n", d.owl_defense_point, origin,
                    move_number);
  }
}

}  // namespace

void add_owl_move_reasons(int color) {
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    // Visiting origins alone gives one round of reasons per dragon, however many stones it has.
    if (!ON_BOARD1(pos) || !IS_STONE(board[pos]) || dragon[pos].origin != pos)
      continue;
    const dragon2_record &d = dragon2[dragon[pos].id];
    // A critical dragon without an attack point is not skipped: it goes on to the owl_status tests
    // below. A dragon whose owl_status is neither DEAD nor ALIVE gets no reason there.
    if (dragon[pos].status == CRITICAL && d.owl_attack_point) {
      critical_dragon_reasons(pos, color);
      continue;
    }
    if (d.owl_status == DEAD)
      dead_dragon_reasons(pos, color);
    else if (d.owl_status == ALIVE)
      alive_dragon_reasons(pos, color);
  }
}
