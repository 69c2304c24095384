// The owl stage of the dragon build: owl statuses of the dragons a cheap test
// does not clear, threats, safeties, the inessential revision, the capturing
// races, the thrashing dragon and the live counts.
#define ENGINE_MODULE_PATH "engine/dragon"

#include <cstring>

#include "engine/analysis/dragon.h"
#include "engine/analysis/optics.h"
#include "engine/analysis/owl.h"
#include "engine/analysis/semeai.h"
#include "engine/analysis/worm.h"
#include "engine/board/assertion.h"
#include "engine/board/game_moves.h"
#include "engine/board/options.h"
#include "engine/board/printutils.h"
#include "engine/board/strings.h"
#include "engine/reading/reading.h"
#include "engine/reading/reading_stats.h"

namespace {

// True at just one point of each dragon, so a board sweep filtered by it handles every dragon
// once.
bool dragon_origin_at(int pos) {
  return ON_BOARD1(pos) && IS_STONE(board[pos]) && dragon[pos].origin == pos;
}

// Dragons whose weakness with no eyes stays below the size-scaled threshold need no reading.
bool cleared_by_cheap_test(int origin) {
  const dragon2_record &d2 = dragon2[dragon[origin].id];
  eye_value none{};
  // ALIVE is passed because the estimator answers a fixed 0 or 1 for several other safeties; this
  // way the moyo value and the escape route decide. The zeroed eye value gives no credit for eyes,
  // and 10 is taken off the escape route.
  const float w = dragon_weakness_estimate(ALIVE, &none, 0, d2.moyo_territorial_value,
                                           static_cast<float>(d2.escape_route - 10));
  // The threshold shrinks with size, so a large dragon must look stronger to skip reading:
  // effective size 10 gives 0.22001, while 20 or more ends at the floor of 0.12001.
  double t = 0.32 - 0.01 * dragon[origin].effective_size;
  t = t <= 0.12 ? 0.12001 : t + 0.00001;
  return t > w;
}

// Steps that write a dragon's fields at its origin call this afterwards, so that dragon[pos] can
// be read at any of its stones. Whole records are copied, so a change made at another stone alone
// is overwritten.
void copy_origin_records() {
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
    if (ON_BOARD1(pos))
      dragon[pos] = dragon[dragon[pos].origin];
}

// Asks whether the dragon can be killed and, if so, whether it can be saved, and condenses both
// answers into owl_status. The points and codes stay in dragon2, where read_owl_threats picks them
// up.
void read_owl_status(int origin) {
  dragon2_record &d2 = dragon2[dragon[origin].id];
  if (cleared_by_cheap_test(origin)) {
    d2.owl_attack_point = 0;
    d2.owl_defense_point = 0;
    d2.owl_status = UNCHECKED;
    return;
  }
  begin_timing(3);
  int kworm = 0, apoint = 0;
  const int acode = owl_attack(origin, &apoint, &d2.owl_attack_certain, &kworm);
  if (acode == 0) {
    // No attack was found, but the search was not certain. A defending move is looked for and kept
    // if there is one; the status becomes ALIVE either way.
    if (d2.owl_attack_certain == 0) {
      int dpoint = 0, dkworm = 0;
      const int dcode = owl_defend(origin, &dpoint, &d2.owl_defense_certain, &dkworm);
      if (dcode) {
        d2.owl_defense_point = dpoint;
        d2.owl_defense_code = dcode;
        d2.owl_defense_kworm = dkworm;
      }
    }
    d2.owl_attack_point = 0;
    d2.owl_attack_code = 0;
    d2.owl_status = ALIVE;
    return;
  }
  d2.owl_attack_point = apoint;
  d2.owl_attack_code = acode;
  d2.owl_attack_kworm = kworm;
  // An attack code without an attack point is taken to mean that the dragon falls without another
  // move, so no defense is searched.
  bool dead = apoint == 0;
  if (!dead) {
    // owl_defend may leave its outputs unwritten.
    int dpoint = 0, dkworm = 0;
    const int dcode = owl_defend(origin, &dpoint, &d2.owl_defense_certain, &dkworm);
    if (dcode == 0) {
      dead = true;
    } else if (dpoint) {
      d2.owl_defense_point = dpoint;
      d2.owl_defense_code = dcode;
      d2.owl_defense_kworm = dkworm;
      // With a defense at hand, an attack coded GAIN leaves the dragon ALIVE, though both moves
      // stay recorded; the other nonzero attack codes make it CRITICAL.
      d2.owl_status = acode == GAIN ? ALIVE : CRITICAL;
    } else {
      d2.owl_status = acode == GAIN ? ALIVE : CRITICAL;
      if (debug_flags & 0x1000)
        engine_printf("Inconsistent owl attack and defense results for %1m.\n", origin);
      // A defense was reported without a point, so the attacker's point is tried as the defender's
      // move. If that fails too, the status just set is replaced by DEAD below.
      const int d = owl_does_defend(d2.owl_attack_point, origin, nullptr);
      if (d) {
        d2.owl_defense_point = d2.owl_attack_point;
        d2.owl_defense_code = d;
      } else {
        dead = true;
      }
    }
  }
  // The attack point and code are kept here: read_owl_threats recognises a dead dragon by them
  // together with the zero defense code.
  if (dead) {
    d2.owl_defense_point = 0;
    d2.owl_status = DEAD;
    d2.owl_defense_code = 0;
  }
}

void read_owl_threats(int origin) {
  dragon2_record &d2 = dragon2[dragon[origin].id];
  if (cleared_by_cheap_test(origin)) {
    d2.owl_threat_status = UNCHECKED;
    d2.owl_2nd_attack_point = 0;
    d2.owl_2nd_defense_point = 0;
    return;
  }
  if (level < 8 || worm_threats_off || !owl_threats_on)
    return;
  int p1 = 0, p2 = 0;
  if (d2.owl_attack_code && !d2.owl_defense_code && d2.owl_attack_point) {
    if (owl_threaten_defense(origin, &p1, &p2)) {
      d2.owl_threat_status = CAN_THREATEN_DEFENSE;
      // The first move of the threat goes into owl_defense_point while owl_defense_code stays 0. A
      // point alone therefore does not prove a working defense; read the code with it. The attack
      // branch below does the same with its own fields.
      d2.owl_defense_point = p1;
      d2.owl_2nd_defense_point = p2;
    } else {
      d2.owl_threat_status = DEAD;
    }
  } else if (!d2.owl_attack_code) {
    if (owl_threaten_attack(origin, &p1, &p2)) {
      d2.owl_threat_status = CAN_THREATEN_ATTACK;
      d2.owl_attack_point = p1;
      d2.owl_2nd_attack_point = p2;
    } else {
      d2.owl_threat_status = ALIVE;
    }
  }
}

// Unconditionally alive, or (owl UNCHECKED or ALIVE) two eyes no move can spoil.
bool dragon_is_invincible(int dr) {
  engine_assert(IS_STONE(board[dr]), dr);
  const int color = board[dr];
  for (int p = BOARD_FIRST_POINT; p <= BOARD_LAST_POINT; p++)
    if (ON_BOARD1(p) && IS_STONE(board[p]) && dragon[p].origin == dr && worm[p].invincible)
      return true;
  const int owl_status = dragon2[dragon[dr].id].owl_status;
  if (owl_status != UNCHECKED && owl_status != ALIVE)
    return false;
  eye_record *eyes = color == BLACK ? black_eyespace : white_eyespace;
  // One entry per eye origin: 0 for not met, 1 for sound so far, 2 for spoiled. A 2 is never
  // lowered, so one bad point beside the dragon discards the eye, in whatever order the points
  // come.
  char marks[POINT_TABLE_SIZE] = {};
  for (int p = BOARD_FIRST_POINT; p <= BOARD_LAST_POINT; p++) {
    if (!ON_BOARD1(p) || board[p] != color || dragon[p].origin != dr)
      continue;
    for (int k = 0; k < 4; k++) {
      const int n = p + delta[k];
      if (!ON_BOARD1(n) || eyes[n].color != color || eyes[n].origin == 0)
        continue;
      const int e = eyes[n].origin;
      bool bad = eyes[n].margin_flag || point_is_half_eye(heye, n);
      if (!bad && board[n] == OTHER_COLOR(color) && (!attack(n, nullptr) || find_defense(n, nullptr)))
        bad = true;
      if (bad)
        marks[e] = 2;
      else if (!marks[e])
        marks[e] = 1;
    }
  }
  int strong = 0;
  for (int e = BOARD_FIRST_POINT; e <= BOARD_LAST_POINT; e++)
    if (ON_BOARD1(e) && marks[e] == 1 && eyes[e].msize == 0)
      strong++;
  return strong >= 2;
}

void set_dragon_safety(int d) {
  dragon2_record &d2 = dragon2[d];
  const int origin = d2.origin;
  // Adds the eyes from both move orders. Three eyes either way give 6 and pass the test above 5; 3
  // and 2 give 5 and need a moyo size above 20 instead.
  const int g = eyes_defender_first(&d2.genus) + eyes_attacker_first(&d2.genus);
  // Equal sizes mean that the dragon is the single string at its origin. Only then does the
  // string's own tactical result decide for the whole dragon, ahead of the owl status.
  if (dragon[origin].size == worm[origin].size) {
    if (!owl_substantial(origin)) {
      d2.safety = INESSENTIAL;
      return;
    }
    if (worm[origin].attack_codes[0] && !worm[origin].defense_codes[0]) {
      d2.safety = TACTICALLY_DEAD;
      return;
    }
  }
  if (dragon_is_invincible(origin)) {
    d2.safety = INVINCIBLE;
    // Written at the origin alone; the copy that follows the safety loop carries it to the other
    // stones.
    dragon[origin].status = ALIVE;
  } else if (d2.owl_status == DEAD || d2.owl_status == CRITICAL) {
    d2.safety = d2.owl_status;
  } else if (g > 5 || d2.moyo_size > 20) {
    d2.safety = STRONGLY_ALIVE;
  } else {
    d2.safety = ALIVE;
  }
}

// Strings are flagged first and dragons are then judged from those flags, so the two passes cannot
// be swapped. One string that is not inessential is enough to keep a dragon CRITICAL.
void revise_inessential_strings() {
  for (int w = BOARD_FIRST_POINT; w <= BOARD_LAST_POINT; w++) {
    if (!ON_BOARD1(w) || !IS_STONE(board[w]) || worm[w].origin != w || worm[w].inessential)
      continue;
    if (!worm[w].attack_codes[0] || !worm[w].defense_codes[0])
      continue;
    int adj[POINT_TABLE_SIZE];
    const int n = extended_neighbor_strings(w, adj, 0);
    // Starting from n > 0 keeps a string without listed neighbors from counting as surrounded by
    // dead ones.
    bool all_dead = n > 0;
    for (int k = 0; k < n && all_dead; k++)
      all_dead = dragon[adj[k]].status == DEAD;
    if (!all_dead)
      continue;
    worm[w].inessential = 1;
    if (debug_flags & 0x400)
      engine_printf("Worm %1m revised to be inessential.\n", w);
    spread_worm_record(w);
  }
  for (int d = 0; d < number_of_dragons; d++) {
    const int origin = dragon2[d].origin;
    if (dragon2[d].safety != CRITICAL)
      continue;
    bool all = true;
    for (int w = dragon_first_worm(origin); w && all; w = dragon_next_worm(w))
      all = worm[w].inessential != 0;
    if (!all)
      continue;
    dragon2[d].safety = INESSENTIAL;
    if (debug_flags & 0x20)
      engine_printf("Dragon %1m revised to be inessential.\n", origin);
  }
}

void find_thrashing_dragon() {
  thrashing_dragon = 0;
  std::memset(thrashing_stone_marks, 0, sizeof thrashing_stone_marks);
  const int m = history_last_move();
  if (!m || !ON_BOARD1(m) || !IS_STONE(board[m]) || dragon[m].status != DEAD)
    return;
  thrashing_dragon = dragon[m].origin;
  if (debug_flags & 0x20)
    engine_printf("thrashing dragon found at %1m\n", m);
  mark_dragon_stones(m, thrashing_stone_marks, 1);
  const int color = board[m];
  // Each round starts from the dragons marked in the round before, so the marks grow outward from
  // 1 to at most 5. Skipping marked dragons keeps the shortest distance, and testing the origin is
  // enough because a mark covers the whole dragon.
  for (int dist = 2; dist <= 5; dist++)
    for (int d = 0; d < number_of_dragons; d++) {
      const int origin = dragon2[d].origin;
      if (board[origin] != color || thrashing_stone_marks[origin] != dist - 1)
        continue;
      for (int k = 0; k < dragon2[d].neighbor_count; k++) {
        const int nb = dragon2[dragon2[d].neighbors[k]].origin;
        if (board[nb] != color || dragon[nb].status != DEAD || thrashing_stone_marks[nb])
          continue;
        mark_dragon_stones(nb, thrashing_stone_marks, static_cast<char>(dist));
        if (debug_flags & 0x20)
          engine_printf("neighbor at distance %d of thrashing dragon found at %1m\n", dist, nb);
      }
    }
}

}  // namespace

// The steps feed each other: owl codes give the statuses and threats, owl statuses give the
// safeties, and the revision of strings needs both. The record copies in between must stay, since
// later steps read dragon[] at stones other than the origin.
void owl_stage_of_dragon_build() {
  begin_timing(2);
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
    if (dragon_origin_at(pos))
      read_owl_status(pos);
  report_timing(2, "  owl reading", NO_MOVE, 1.0);

  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (!ON_BOARD1(pos) || !IS_STONE(board[pos]))
      continue;
    const int owl_status = dragon2[dragon[pos].id].owl_status;
    // A dragon that skipped reading has no owl verdict. A crude CRITICAL or DEAD is too coarse to
    // adopt, so it becomes UNKNOWN; other crude values become ALIVE.
    if (owl_status == UNCHECKED)
      dragon[pos].status =
          dragon[pos].crude_status == CRITICAL || dragon[pos].crude_status == DEAD ? UNKNOWN : ALIVE;
    else
      dragon[pos].status = owl_status;
  }
  copy_origin_records();

  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
    if (dragon_origin_at(pos))
      read_owl_threats(pos);
  copy_origin_records();
  report_timing(2, "  owl threats ", NO_MOVE, 1.0);

  for (int d = 0; d < number_of_dragons; d++)
    set_dragon_safety(d);
  copy_origin_records();

  revise_inessential_strings();

  semeai_all_dragons();
  report_timing(2, "  semeai module", NO_MOVE, 1.0);

  // Runs after the semeai stage so that it sees the dragon statuses that stage leaves behind.
  find_thrashing_dragon();
}
