// The capturing-race pass of the dragon build: every adjacent pair of weak
// opposing dragons read in both move orders, the best defence and attack kept
// per dragon, a search for dead strings one move turns into seki, and the
// move reasons drawn from the stored results.
#define ENGINE_MODULE_PATH "engine/semeai"

#include <cstring>

#include "engine/analysis/dragon.h"
#include "engine/analysis/optics.h"
#include "engine/analysis/semeai.h"
#include "engine/analysis/worm.h"
#include "engine/board/assertion.h"
#include "engine/board/options.h"
#include "engine/board/printutils.h"
#include "engine/board/strings.h"
#include "engine/genmove/move_reasons.h"
#include "engine/reading/reading.h"

namespace {

// Dragons from this id on take no part in the pass.
constexpr int MAX_SEMEAI_DRAGONS = 50;

// Indexed by dragon id, row first: entry [d1][d2] is the race in which d1 moves first. race_first
// tells whether d1 lives and race_second whether d2 dies, so an attack on d1 by d2 is found in
// race_second[d2][d1]. A value of -1 means not read or since forgotten, while 0 is a race that was
// read and lost.
int race_first[MAX_SEMEAI_DRAGONS][MAX_SEMEAI_DRAGONS];
int race_second[MAX_SEMEAI_DRAGONS][MAX_SEMEAI_DRAGONS];
int race_move[MAX_SEMEAI_DRAGONS][MAX_SEMEAI_DRAGONS];
char race_certain[MAX_SEMEAI_DRAGONS][MAX_SEMEAI_DRAGONS];

bool weak_in_race(int origin) {
  return dragon[origin].status == DEAD || dragon[origin].status == CRITICAL;
}

// Whether some point is a common liberty of the two dragons or a stone of one touching the other.
bool dragons_touch(int a, int b) {
  for (int p = BOARD_FIRST_POINT; p <= BOARD_LAST_POINT; p++) {
    if (!ON_BOARD1(p))
      continue;
    // A shared liberty counts as contact, so dragons separated by a single empty point are still
    // read against each other.
    if (board[p] == EMPTY && point_touches_dragon(p, a) && point_touches_dragon(p, b))
      return true;
    if (IS_STONE(board[p]) && dragon[p].origin == a && point_touches_dragon(p, b))
      return true;
    if (IS_STONE(board[p]) && dragon[p].origin == b && point_touches_dragon(p, a))
      return true;
  }
  return false;
}

// Reading changes no status here, so the tests give the same answer for (a, b) and (b, a). A pair
// in which each dragon lists the other is thus read twice, once with each side moving first, and
// store_best_races needs both readings.
void read_pairs(int n) {
  for (int d1 = 0; d1 < n; d1++)
    for (int k = 0; k < dragon2[d1].neighbor_count; k++) {
      const int d2 = dragon2[d1].neighbors[k];
      if (d2 >= n)
        continue;  // the matrices hold only the first n dragons
      const int a = dragon2[d1].origin;
      const int b = dragon2[d2].origin;
      if (board[a] == board[b] || !weak_in_race(a) || !weak_in_race(b) || worm[a].inessential ||
          worm[b].inessential || dragon2[d1].safety == INESSENTIAL || dragon2[d2].safety == INESSENTIAL)
        continue;
      if (!dragons_touch(a, b))
        continue;
      if (debug_flags & 0x40)
        engine_printf("Considering semeai between %1m and %1m\n", a, b);
      int certain = 0;
      owl_analyze_semeai(a, b, &race_first[d1][d2], &race_second[d1][d2], &race_move[d1][d2], 1, &certain);
      race_certain[d1][d2] = static_cast<char>(certain);
      if (debug_flags & 0x40)
        engine_printf("results if %s moves first: %s %s, %1m%s\n", board[a] == BLACK ? "black" : "white",
                      result_name(race_first[d1][d2]), result_name(race_second[d1][d2]), race_move[d1][d2],
                      certain ? "" : " (uncertain)");
    }
}

// A dragon whose read races are all lost even when it moves first cannot threaten the opponents
// that beat it. Example: 3 loses its only race, against 5, and 7 moving first would kill 5. The
// race between 5 and 7 is then dropped, so it no longer counts towards the status of either.
void forget_races_of_hopeless_dragons(int n) {
  for (int d1 = 0; d1 < n; d1++) {
    bool read = false, positive = false;
    for (int d2 = 0; d2 < n; d2++) {
      if (race_first[d1][d2] == -1)
        continue;
      read = true;
      if (race_first[d1][d2] > 0)
        positive = true;
    }
    if (!read || positive)
      continue;
    for (int d2 = 0; d2 < n; d2++) {
      if (race_first[d1][d2] != 0)
        continue;
      for (int d3 = 0; d3 < n; d3++)
        if (race_second[d3][d2] > 0) {
          // Both directions go together, because store_best_races takes a non-negative
          // race_first[d1][d2] as proof that race_second[d2][d1] is filled too. Later rows of the
          // outer loop already see these entries as unread.
          race_first[d3][d2] = race_second[d3][d2] = -1;
          race_first[d2][d3] = race_second[d2][d3] = -1;
        }
    }
  }
}

// Defence comes from the dragon's own row, where it moves first, and attack from its column, where
// the opponent does.
void store_best_races(int n) {
  for (int d1 = 0; d1 < n; d1++) {
    int count = 0;
    int best_defense = 0, defense_certain = -1, defense_move = 0, defense_target = 0;
    int best_attack = 0, attack_certain = -1, attack_move = 0, attack_target = 0;
    for (int d2 = 0; d2 < n; d2++) {
      if (race_first[d1][d2] == -1)
        continue;
      engine_assert(race_second[d1][d2] != -1, dragon2[d1].origin);
      // The first race read is taken even with result 0, so that move and target are set. After
      // that a higher result wins, and equal results are settled by certainty: a certain loss
      // replaces an uncertain one.
      if (count == 0 || race_first[d1][d2] > best_defense ||
          (race_first[d1][d2] == best_defense && race_certain[d1][d2] > defense_certain)) {
        best_defense = race_first[d1][d2];
        defense_certain = race_certain[d1][d2];
        defense_move = race_move[d1][d2];
        defense_target = dragon2[d2].origin;
      }
      if (count == 0 || race_second[d2][d1] > best_attack ||
          (race_second[d2][d1] == best_attack && race_certain[d2][d1] > attack_certain)) {
        best_attack = race_second[d2][d1];
        attack_certain = race_certain[d2][d1];
        attack_move = race_move[d2][d1];
        attack_target = dragon2[d2].origin;
      }
      count++;
    }
    // With no race left, the record and status stay as they were before the pass.
    if (count == 0)
      continue;
    dragon2_record &r = dragon2[d1];
    r.semeais = count;
    // A dragon that lives moving first but dies moving second depends on the turn, hence CRITICAL.
    // When no attack succeeds, attack_certain is the highest certainty among the failed attacks,
    // and ALIVE needs it to be nonzero. In the remaining cases the status is left alone.
    if (best_defense && best_attack)
      change_dragon_status(r.origin, CRITICAL, CRITICAL);
    else if (best_attack == 0 && attack_certain)
      change_dragon_status(r.origin, ALIVE, ALIVE);
    r.semeai_defense_point = defense_move;
    r.semeai_defense_certain = defense_certain;
    r.semeai_defense_target = defense_target;
    r.semeai_attack_point = attack_move;
    r.semeai_attack_certain = attack_certain;
    r.semeai_attack_target = attack_target;
  }
}

void search_seki_moves() {
  for (int s = BOARD_FIRST_POINT; s <= BOARD_LAST_POINT; s++) {
    if (!ON_BOARD1(s) || !IS_STONE(board[s]) || !worm_origin_is(s, s))
      continue;
    int acode = 0, apoint = 0, dcode = 0, dm = 0;
    attack_defend_codes(s, &acode, &apoint, &dcode, &dm);
    // Only a string that can be both captured and saved qualifies, with dm as the saving move.
    // Once a string has made its dragon CRITICAL below, the dragon's other strings fail this test,
    // so the stored points are not overwritten.
    if (!acode || !dcode || dragon[s].status != DEAD)
      continue;
    dragon2_record &r = dragon2[dragon[s].id];
    if (r.hostile_neighbors != 1)
      continue;
    const int c = board[s];
    int opponent = NO_MOVE;
    for (int k = 0; k < r.neighbor_count && opponent == NO_MOVE; k++)
      if (board[dragon2[r.neighbors[k]].origin] == OTHER_COLOR(c))
        opponent = dragon2[r.neighbors[k]].origin;
    engine_assert(opponent != NO_MOVE, s);
    if (dragon[opponent].status != ALIVE)
      continue;
    eye_value genus{};
    find_dragon_eyes(opponent, &genus, s);
    if (dragon2[dragon[opponent].id].moyo_size > 10 || eyes_attacker_first(&genus) > 1)
      continue;
    int ra = 0, rb = 0, certain = 0;
    // The string's side plays dm and the opponent moves next. rb WIN would mean the string still
    // dies, so dm gains nothing.
    owl_analyze_semeai_after_move(dm, c, opponent, s, &ra, &rb, nullptr, 1, &certain, 0);
    if (rb == WIN || !certain)
      continue;
    if (debug_flags & 0x40)
      engine_printf("Move to make seki at %1m (%1m vs %1m)\n", dm, s, opponent);
    r.semeais++;
    change_dragon_status(s, CRITICAL, CRITICAL);
    r.semeai_defense_certain = certain;
    r.semeai_defense_target = opponent;
    r.semeai_defense_point = dm;
    // Now the opponent takes dm and the string's side replies; ra is the string's survival.
    // Anything short of WIN makes dm the preventing move as well.
    owl_analyze_semeai_after_move(dm, OTHER_COLOR(c), s, opponent, &ra, nullptr, nullptr, 1, nullptr, 0);
    if (ra != WIN) {
      r.semeai_attack_point = dm;
    } else {
      int libs[241];
      const int liberties = string_liberties(s, 241, libs);
      int found = 0;
      // The first liberty whose occupation denies the string a full win is kept; dm stands in when
      // there is none.
      for (int k = 0; k < liberties && k < 241 && !found; k++) {
        owl_analyze_semeai_after_move(libs[k], OTHER_COLOR(c), s, opponent, &ra, nullptr, nullptr, 1, nullptr, 0);
        if (ra != WIN)
          found = libs[k];
      }
      r.semeai_attack_point = found ? found : dm;
    }
    if (debug_flags & 0x40)
      engine_printf("Move to prevent seki at %1m (%1m vs %1m)\n", r.semeai_attack_point, opponent, s);
    r.semeai_attack_target = opponent;
    r.semeai_attack_certain = certain;
  }
}

// Other outside liberties of the target that win the race as P does.
void add_equal_liberty_moves(int color, int liberties_of, int p, int own, int target, int apos, int bpos) {
  int libs[241];
  const int n = string_liberties(liberties_of, 241, libs);
  for (int k = 0; k < n && k < 241; k++) {
    const int l = libs[k];
    // Points touching the mover's own dragon are skipped, since filling them could cost it a
    // liberty; p already has its reason.
    if (point_touches_dragon(l, own) || move_is_self_atari(l, color) || l == p)
      continue;
    int ra = 0, rb = 0, certain = 0, scratch = 0;
    owl_analyze_semeai_after_move(l, color, apos, bpos, &ra, &rb, &scratch, 1, &certain, 0);
    // Both callers pass the enemy dragon as apos, to move after l. Zero for both therefore means
    // the enemy does not live and the mover's dragon does not die.
    if (ra == 0 && rb == 0) {
      add_semeai_win_reason(l, target);
      if (debug_flags & 0x40)
        engine_printf("Adding semeai %s move for %1m at %1m\n", own == target ? "defense" : "attack", target, l);
    }
  }
}

}  // namespace

int point_touches_dragon(int pos, int dragon_origin) {
  if (pos == 0)
    return 0;
  for (int k = 0; k < 4; k++) {
    const int n = pos + delta[k];
    if (ON_BOARD1(n) && dragon[n].origin == dragon_origin)
      return 1;
  }
  return 0;
}

void change_dragon_status(int pos, int status, int safety) {
  const int old = dragon[pos].status;
  if (status != old && !(status == DEAD && old == CRITICAL)) {
    if (debug_flags & 0x40)
      engine_printf("Changing status of %1m from %s to %s.\n", pos, status_name(old), status_name(status));
    // The status is repeated on every point of the dragon, so all copies must change together.
    for (int p = BOARD_FIRST_POINT; p <= BOARD_LAST_POINT; p++)
      if (ON_BOARD1(p) && in_same_dragon(pos, p)) {
        dragon[p].status = status;
        if (status != DEAD)
          worm[p].inessential = 0;
      }
  }
  dragon2_record &r = dragon2[dragon[pos].id];
  // Safety is judged apart from status, so it can change even when the status already matched.
  if (safety != r.safety && !(safety == DEAD && r.safety == CRITICAL)) {
    if (debug_flags & 0x40)
      engine_printf("Changing safety of %1m from %s to %s.\n", pos, status_name(r.safety), status_name(safety));
    r.safety = safety;
  }
}

void semeai_all_dragons() {
  int n = number_of_dragons;
  if (n > MAX_SEMEAI_DRAGONS) {
    if (verbose)
      engine_printf("Too many dragons!!! Might disregard some semeais.");
    n = MAX_SEMEAI_DRAGONS;
  }
  if (n >= 1) {
    // Entries from an earlier call would pass for read races, so the full matrices are cleared,
    // not just the first n rows.
    for (int i = 0; i < MAX_SEMEAI_DRAGONS; i++)
      for (int j = 0; j < MAX_SEMEAI_DRAGONS; j++) {
        race_first[i][j] = -1;
        race_second[i][j] = -1;
        race_move[i][j] = 0;
        race_certain[i][j] = 0;
      }
    read_pairs(n);
    // Must run after all pairs are read and before the best results are picked.
    forget_races_of_hopeless_dragons(n);
    store_best_races(n);
  }
  // Comes last because it relies on the DEAD and ALIVE statuses as the races left them.
  search_seki_moves();
}

void add_semeai_move_reasons(int color) {
  for (int d = 0; d < number_of_dragons; d++) {
    const dragon2_record &r = dragon2[d];
    const int origin = r.origin;
    if (!r.semeais || dragon[origin].status != CRITICAL)
      continue;
    if (board[origin] == color) {
      const int p = r.semeai_defense_point;
      // An owl defence with higher certainty takes precedence; at equal certainty the race move is
      // added too.
      if (!p || (r.owl_defense_point && r.semeai_defense_certain < r.owl_defense_certain))
        continue;
      add_semeai_win_reason(p, origin);
      if (debug_flags & 0x40)
        engine_printf("Adding semeai defense move for %1m at %1m\n", origin, p);
      const int target = r.semeai_defense_target;
      // When p is purely an outside liberty of the enemy, other such liberties may serve equally
      // well, so they are tried.
      if (point_touches_dragon(p, target) && !point_touches_dragon(p, origin) && !move_is_self_atari(p, color))
        add_equal_liberty_moves(color, target, p, origin, origin, target, origin);
    } else {
      const int p = r.semeai_attack_point;
      // The owl result takes precedence only if owl has both an attack and a defence point.
      if (!p || (r.owl_attack_point && r.owl_defense_point && r.semeai_attack_certain < r.owl_attack_certain))
        continue;
      add_semeai_win_reason(p, origin);
      if (debug_flags & 0x40)
        engine_printf("Adding semeai attack move for %1m at %1m\n", origin, p);
      const int target = r.semeai_attack_target;
      // Here origin is the enemy and target the mover's own dragon, so the roles are swapped from
      // the defence case.
      if (point_touches_dragon(p, origin) && !point_touches_dragon(p, target) && !move_is_self_atari(p, color))
        add_equal_liberty_moves(color, origin, p, target, origin, origin, target);
    }
  }
}
