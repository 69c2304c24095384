// The dragon build of the game position up to the surround test: joins by the
// connection patterns, numbering, second-level records, eyes, lunches, escape
// routes, weaknesses, crude statuses, neighbours and the surround status.
#define ENGINE_MODULE_PATH "engine/dragon"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "engine/analysis/dragon.h"
#include "engine/analysis/semeai.h"
#include "engine/analysis/influence.h"
#include "engine/analysis/optics.h"
#include "engine/analysis/surround.h"
#include "engine/analysis/worm.h"
#include "engine/board/options.h"
#include "engine/board/printutils.h"
#include "engine/genmove/move_reasons.h"
#include "patterns/connections.h"

dragon_build_times dragon_build_seconds;

namespace {

constexpr int MAX_STRING_LIBERTIES = 241;

// Adds the time since the last lap to one part's total.
class lap_clock {
 public:
  void lap(double &total) {
    const auto now = std::chrono::steady_clock::now();
    total += std::chrono::duration<double>(now - last_).count();
    last_ = now;
  }

 private:
  std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

eye_record *eye_space_of(int color) { return color == BLACK ? black_eyespace : white_eyespace; }

influence_record *initial_influence_of(int color) {
  return color == WHITE ? &initial_white_influence : &initial_black_influence;
}

bool is_dragon_origin(int pos) {
  return ON_BOARD1(pos) && IS_STONE(board[pos]) && dragon[pos].origin == pos;
}

void number_dragons() {
  number_of_dragons = 0;
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (!ON_BOARD1(pos) || !IS_STONE(board[pos]))
      continue;
    const int origin = dragon[pos].origin;
    // The id goes on the origin's record first, because the scan may meet another stone of the
    // dragon before the origin. With stones at 50 and 80 and origin 80, position 50 gives
    // dragon[80] the id 0 and copies it; at 80 the id is no longer -1 and is kept.
    if (dragon[origin].id == -1)
      dragon[origin].id = number_of_dragons++;
    dragon[pos].id = dragon[origin].id;
  }
}

void allocate_dragon2() {
  // The records of the previous build die here, so a dragon2_record pointer must not be held
  // across builds. On the first build the pointer is null, which free accepts.
  std::free(dragon2);
  // At least one record: an allocation of none may give null.
  const int records = number_of_dragons > 0 ? number_of_dragons : 1;
  dragon2 = static_cast<dragon2_record *>(std::malloc(records * sizeof(dragon2_record)));
  engine_assert(dragon2 != nullptr, 0);
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (!is_dragon_origin(pos))
      continue;
    dragon2_record &record = dragon2[dragon[pos].id];
    record = dragon2_record{};
    record.origin = pos;
    record.safety = -1;
    record.moyo_size = -1;
    record.owl_status = UNCHECKED;
    record.owl_threat_status = UNCHECKED;
    record.owl_attack_certain = 1;
    record.owl_defense_certain = 1;
  }
  dragon2_initialized = 1;
}

// The lunch of each dragon: of its worms' capturable neighbours that can be
// saved, the one cutting most, then the one with fewest liberties.
void find_dragon_lunches() {
  for (int w = BOARD_FIRST_POINT; w <= BOARD_LAST_POINT; w++) {
    if (!ON_BOARD1(w) || !IS_STONE(board[w]) || worm[w].origin != w)
      continue;
    const int lunch = worm[w].lunch;
    if (lunch == 0 || worm[lunch].defense_codes[0] == 0)
      continue;
    record_lunch_pair(w, lunch);
    dragon2_record &record = dragon2[dragon[w].id];
    const int current = record.lunch;
    // A lunch with cutstone 2 and 4 liberties replaces one with cutstone 1 and a single liberty.
    // Liberties matter only when the cutstone values are equal, and on a full tie the lunch found
    // first stays.
    if (current == 0 || worm[lunch].cutstone > worm[current].cutstone ||
        (worm[lunch].cutstone == worm[current].cutstone &&
         worm[lunch].liberties < worm[current].liberties)) {
      record.lunch = worm[lunch].origin;
      if (verbose)
        engine_printf("at %1m setting %1m.lunch to %1m (cutstone=%d)\n", w, dragon[w].origin,
                      record.lunch, worm[lunch].cutstone);
    }
  }
}

void evaluate_eye_spaces() {
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (!ON_BOARD1(pos))
      continue;
    for (int color : {BLACK, WHITE}) {
      eye_record *eyes = eye_space_of(color);
      // Each space is evaluated once, at its origin. The result is then spread because
      // false_eye_neighbor_eyes reads space_value at whichever point of the space a string
      // touches.
      if (eyes[pos].color != color || eyes[pos].origin != pos)
        continue;
      eye_value value;
      int attack_point = 0, defense_point = 0;
      eye_space_value(pos, &value, &attack_point, &defense_point, eyes, heye, 1);
      if (debug_flags & 2)
        engine_printf(color == BLACK ? "Black eyespace at %1m: %s\n" : "White eyespace at %1m: %s\n",
                      pos, eye_value_text(&value));
      eyes[pos].space_value = value;
      eyes[pos].vital_attack_point = attack_point;
      eyes[pos].vital_defense_point = defense_point;
      spread_eye_record(pos, eyes);
    }
  }
}

// A false or half eye whose every neighbour belongs to its colour still counts
// as territory when each of its strings sees two eyes elsewhere.
void mark_false_eye_territory() {
  for (int p = BOARD_FIRST_POINT; p <= BOARD_LAST_POINT; p++) {
    if (!ON_BOARD1(p))
      continue;
    false_eye_territory_marks[p] = 0;
    if (heye[p].type == 0)
      continue;
    int color;
    if (white_eyespace[p].color == WHITE)
      color = WHITE;
    else if (black_eyespace[p].color == BLACK)
      color = BLACK;
    else
      continue;
    eye_record *eyes = eye_space_of(color);
    bool enclosed = true;
    for (int k = 0; k < 4; k++) {
      const int n = p + delta[k];
      enclosed = enclosed && (!ON_BOARD1(n) || board[n] == color || eyes[n].color == color);
    }
    if (!enclosed)
      continue;
    bool counts = true;
    for (int k = 0; k < 4 && counts; k++) {
      const int n = p + delta[k];
      if (!ON_BOARD1(n) || board[n] != color)
        continue;
      char walked[POINT_TABLE_SIZE] = {};
      char counted[POINT_TABLE_SIZE] = {};
      // The point and its surroundings count as already walked, so the search cannot step from one
      // string beside p to another through p or the points around it; only links further away can
      // join their eyes.
      walked[p] = 1;
      for (int d = 0; d < 8; d++)
        if (p + delta[d] >= 0 && p + delta[d] < POINT_TABLE_SIZE)
          walked[p + delta[d]] = 1;
      int found = 0;
      false_eye_neighbor_eyes(p, n, color, color, eyes, walked, counted, &found);
      // For each space, found adds the eyes with the defender first and those with the attacker
      // first. A space worth one eye either way adds 1 + 1 = 2 and is enough by itself, while one
      // worth an eye only when defended adds 1.
      counts = found >= 2;
    }
    if (counts)
      false_eye_territory_marks[p] = 1;
  }
}

void compute_escape_routes() {
  for (int origin = BOARD_FIRST_POINT; origin <= BOARD_LAST_POINT; origin++) {
    if (!is_dragon_origin(origin))
      continue;
    const int color = board[origin];
    char goal[POINT_TABLE_SIZE] = {};
    mark_dragon_stones(origin, goal, 1);
    char safe[POINT_TABLE_SIZE];
    collect_safe_stones(OTHER_COLOR(color), safe);
    char influence_values[POINT_TABLE_SIZE];
    escape_influence_map(color, safe, nullptr, nullptr, influence_values);
    signed char escape_values[POINT_TABLE_SIZE];
    for (int pos = 0; pos < POINT_TABLE_SIZE; pos++) {
      escape_values[pos] = static_cast<signed char>(influence_values[pos]);
      // Own stones that cannot be captured are a place to run to.
      if (ON_BOARD1(pos) && board[pos] == color && !goal[pos] && worm[pos].attack_codes[0] == 0)
        escape_values[pos] = 2;
    }
    dragon2[dragon[origin].id].escape_route =
        dragon_escape_route_value(goal, color, escape_values);
  }
}

// Dragons are neighbours when a breadth-first spread of at most five steps from
// their stones through their own area meets, or when their stones or spread
// points touch.
void find_neighbor_dragons() {
  engine_assert(dragon2_initialized, 0);
  int owner[POINT_TABLE_SIZE];
  int distance[POINT_TABLE_SIZE];
  // owner holds a dragon id, -1 for a point not reached, or -2 for one contested by several
  // dragons. distance holds the step at which the point was reached, 0 on stones and -1 if never.
  for (int p = 0; p < POINT_TABLE_SIZE; p++) {
    const bool stone = ON_BOARD1(p) && IS_STONE(board[p]);
    owner[p] = stone ? dragon[p].id : -1;
    distance[p] = stone ? 0 : -1;
  }
  for (int d = 1; d <= 5; d++) {
    bool assigned = false;
    for (int p = BOARD_FIRST_POINT; p <= BOARD_LAST_POINT; p++) {
      if (!ON_BOARD1(p) || distance[p] != d - 1 || owner[p] < 0)
        continue;
      const int k = owner[p];
      const int color = dragon[dragon2[k].origin].color;
      const influence_record *area = initial_influence_of(color);
      for (int dir = 0; dir < 4; dir++) {
        const int q = p + delta[dir];
        // Points reached in an earlier round keep their owner; stones have distance 0 and so can
        // never be claimed.
        if (!ON_BOARD1(q) || (distance[q] >= 0 && distance[q] < d))
          continue;
        // The first step is free, so a dragon reaches its empty neighbours whatever the influence
        // says. From the second step on, the spread must leave from the dragon's own area and may
        // not enter the opponent's, though it may enter a point that belongs to neither.
        if (d > 1 && (area_owner(area, p) != color ||
                      area_owner(area, q) == OTHER_COLOR(color)))
          continue;
        // Two dragons arriving in the same round make the point contested. A third leaves it at
        // -2, since k is never negative, and the next round skips the point because of its
        // negative owner.
        if (distance[q] == d && owner[q] != k) {
          owner[q] = -2;
        } else {
          owner[q] = k;
          distance[q] = d;
        }
        assigned = true;
      }
    }
    if (!assigned)
      break;
  }

  for (int p = BOARD_FIRST_POINT; p <= BOARD_LAST_POINT; p++) {
    if (!ON_BOARD1(p))
      continue;
    // Two strings separated by one empty point both reach it in round 1, so it becomes -2 and the
    // owners around it are linked here. Equal ids among them do no harm, as link_neighbor_dragons
    // ignores a pair of the same dragon.
    if (owner[p] == -2) {
      int ids[4];
      int count = 0;
      for (int dir = 0; dir < 4; dir++)
        if (ON_BOARD1(p + delta[dir]) && owner[p + delta[dir]] >= 0)
          ids[count++] = owner[p + delta[dir]];
      for (int a = 0; a < count; a++)
        for (int b = a + 1; b < count; b++)
          link_neighbor_dragons(ids[a], ids[b]);
    } else if (owner[p] >= 0) {
      // Looking north and east is enough: the pair formed with the south or west neighbour is
      // handled when the scan stands on that neighbour, and the link is made both ways.
      for (int q : {NORTH(p), EAST(p)})
        if (ON_BOARD1(q) && owner[q] >= 0 && owner[q] != owner[p])
          link_neighbor_dragons(owner[p], owner[q]);
    }
  }
}

void classify_dragon_surroundings() {
  for (int d = 0; d < number_of_dragons; d++) {
    dragon2_record &record = dragon2[d];
    record.surround_status =
        classify_surrounding(record.origin, NO_MOVE, 0, &record.surround_size);
    if (record.surround_status == SURROUNDED) {
      // Crude statuses and weaknesses were computed earlier in build_dragons, from the unreduced
      // escape route. The halving below is an integer division, 7 becoming 3, and would be applied
      // again by a second call on the same records.
      record.escape_route = 0;
      if (debug_flags & 0x20)
        engine_printf("surrounded dragon found at %1m\n", record.origin);
    } else if (record.surround_status == WEAKLY_SURROUNDED) {
      record.escape_route /= 2;
      if (debug_flags & 0x20)
        engine_printf("weakly surrounded dragon found at %1m\n", record.origin);
    }
  }
}

void count_live_dragons() {
  live_white_dragons = 0;
  live_black_dragons = 0;
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (!is_dragon_origin(pos) || dragon[pos].crude_status == DEAD)
      continue;
    if (board[pos] == WHITE)
      live_white_dragons++;
    else
      live_black_dragons++;
  }
}

}  // namespace

int crude_dragon_status(int origin) {
  const dragon2_record &record = dragon2[dragon[origin].id];
  // g adds the eyes with the defender moving first and those with the attacker moving first. Two
  // certain eyes give 2 + 2 = 4, while 2 + 1 = 3 means that the next move decides whether there is
  // a second eye.
  const int g = eyes_defender_first(&record.genus) + eyes_attacker_first(&record.genus);
  const int lunch = record.lunch;
  if (g > 3)
    return ALIVE;
  if (dragon[origin].size == worm[origin].size && worm[origin].attack_codes[0] != 0 &&
      worm[origin].defense_codes[0] == 0 && g < 3)
    return DEAD;
  if (lunch != 0 && g < 3 && worm[lunch].defense_codes[0] != 0 && record.escape_route < 5 &&
      (g == 2 || worm[lunch].size > 2))
    return CRITICAL;
  // g is exactly 3 here, as higher values have already returned ALIVE. The CRITICAL test for g 3
  // below is therefore reached only when there is no lunch.
  if (lunch != 0 && g >= 3)
    return ALIVE;
  if (lunch == 0 || worm[lunch].cutstone < 2) {
    // moyo_size starts at -1 in allocate_dragon2, so this needs refresh_dragon_weaknesses to have
    // run; before that the moyo condition would hold for every dragon.
    if (g < 3 && record.escape_route == 0 && record.moyo_size < 5)
      return DEAD;
    if (g == 3 && record.escape_route < 5)
      return CRITICAL;
  }
  if (record.moyo_territorial_value > 9.99)
    return ALIVE;
  return UNKNOWN;
}

void false_eye_neighbor_eyes(int p, int s, int color, int eye_color, eye_record *eyes,
                             char walked[POINT_TABLE_SIZE], char counted[POINT_TABLE_SIZE],
                             int *eyes_found) {
  int stones[MAX_BOARD_SIZE * MAX_BOARD_SIZE];
  const int size = string_stones(s, MAX_BOARD_SIZE * MAX_BOARD_SIZE, stones);
  for (int k = 0; k < size; k++)
    walked[stones[k]] = 1;

  int libs[MAX_STRING_LIBERTIES];
  const int liberties = string_liberties(s, MAX_STRING_LIBERTIES, libs);
  const int listed = liberties < MAX_STRING_LIBERTIES ? liberties : MAX_STRING_LIBERTIES;
  for (int k = 0; k < listed; k++) {
    const int lib = libs[k];
    // counted is indexed by the origin of the space, so a space touched at several liberties, or
    // by several strings of the walk, adds its eyes once.
    if (lib == p || eyes[lib].color != eye_color || counted[eyes[lib].origin])
      continue;
    counted[eyes[lib].origin] = 1;
    *eyes_found += eyes_attacker_first(&eyes[lib].space_value) +
                   eyes_defender_first(&eyes[lib].space_value);
  }
  if (*eyes_found >= 2)
    return;

  for (int k = 0; k < listed; k++) {
    const int lib = libs[k];
    // This test comes after the eye count, so a liberty beside the starting point can still
    // contribute its eye space but cannot serve as a bridge to another string.
    if (walked[lib])
      continue;
    walked[lib] = 1;
    for (int dir = 0; dir < 4; dir++) {
      const int m = lib + delta[dir];
      if (board[m] != color || walked[m] || dragon[m].origin != dragon[s].origin)
        continue;
      false_eye_neighbor_eyes(p, m, color, eye_color, eyes, walked, counted, eyes_found);
      if (*eyes_found > 1)
        return;
    }
  }
}

void find_dragon_eyes(int d, eye_value *genus, int eye_to_exclude) {
  engine_assert(IS_STONE(board[d]), d);
  engine_assert(eye_to_exclude == 0 ||
                    (((unsigned)(eye_to_exclude) < ((19 + 2) * (19 + 1) + 1)) &&
                     board[eye_to_exclude] != GRAY),
                eye_to_exclude);
  const int color = board[d];
  eye_record *eyes = eye_space_of(color);
  const int excluded = eye_to_exclude ? eyes[eye_to_exclude].origin : -1;
  assign_eye_value(genus, 0, 0, 0, 0);
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (!ON_BOARD1(pos) || eyes[pos].color != color || eyes[pos].origin != pos || pos == excluded)
      continue;
    int owner = 0;
    if (find_eye_dragons(pos, eyes, color, &owner, 1) != 1 ||
        dragon[owner].origin != dragon[d].origin)
      continue;
    if (verbose)
      engine_printf("eye at %1m (%s) found for dragon at %1m--augmenting genus\n", pos,
                    eye_value_text(&eyes[pos].space_value), owner);
    // The space is compared with the genus gathered so far, so the sum must come after this test;
    // otherwise the space would be measured against a total that already contains it.
    if (eye_to_exclude == 0 &&
        eye_value_urgency(&eyes[pos].space_value) > eye_value_urgency(genus))
      dragon2[dragon[d].id].heye = eyes[pos].vital_defense_point;
    sum_eye_values(genus, &eyes[pos].space_value, genus);
  }
}

// The steps depend on each other: joins must end before ids are given, half eyes must be known
// before eye spaces are valued, the genus needs those values, and the crude status needs genus,
// lunch, escape route and moyo.
void build_dragons(int stop_before_owl) {
  // Joins assert that this flag is 0, so it has to be cleared before the scans; allocate_dragon2
  // sets it again once the new records exist.
  dragon2_initialized = 0;
  init_dragons_from_worms();
  // A lookup may only answer for a dragon of this build.
  clear_surround_maps();

  lap_clock clock;
  std::memset(cut_point_flags, 0, sizeof cut_point_flags);
  scan_cut_patterns();
  scan_connection_patterns();
  clock.lap(dragon_build_seconds.scans);

  number_dragons();
  allocate_dragon2();

  make_eye_domains(black_eyespace, white_eyespace, 0);
  find_dragon_lunches();
  analyze_half_eyes(BLACK, black_eyespace, heye, nullptr);
  analyze_half_eyes(WHITE, white_eyespace, heye, nullptr);
  evaluate_eye_spaces();
  mark_false_eye_territory();

  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
    if (ON_BOARD1(pos))
      endgame_backfill_marks[pos] = 0;

  for (int d = 0; d < number_of_dragons; d++)
    find_dragon_eyes(dragon2[d].origin, &dragon2[d].genus, 0);
  clock.lap(dragon_build_seconds.eyes);

  compute_escape_routes();
  clock.lap(dragon_build_seconds.escape);

  segment_initial_influence();
  refresh_dragon_weaknesses();
  // A later refresh_dragon_weaknesses overwrites weakness, so the value from before the owl stage
  // is kept in a field of its own.
  for (int d = 0; d < number_of_dragons; d++)
    dragon2[d].weakness_pre_owl = dragon2[d].weakness;
  clock.lap(dragon_build_seconds.weaknesses);

  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (!is_dragon_origin(pos))
      continue;
    engine_assert(dragon2_initialized, pos);
    dragon[pos].crude_status = crude_dragon_status(pos);
  }
  // Until here a joined stone may still hold the size of its own string, and the crude status sits
  // only on origins. Copying the origin's record gives the whole dragon the final values.
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
    if (ON_BOARD1(pos))
      dragon[pos] = dragon[dragon[pos].origin];

  find_neighbor_dragons();
  classify_dragon_surroundings();
  clock.lap(dragon_build_seconds.surround);
  if (!stop_before_owl)
    owl_stage_of_dragon_build();
  count_live_dragons();
}
