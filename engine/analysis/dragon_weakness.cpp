// How easily each dragon can live without reading it: escape route, moyo share
// and one weakness number mixed from them and its eyes; and the influence that
// follows once the dragons are known.
#define ENGINE_MODULE_PATH "engine/dragon"

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "engine/analysis/dragon.h"
#include "engine/analysis/influence.h"
#include "engine/analysis/optics.h"
#include "engine/analysis/worm.h"
#include "engine/board/options.h"
#include "engine/board/printutils.h"
#include "engine/reading/breakin.h"
#include "patterns/connections.h"
#include "utils/numeric.h"

namespace {

// Five equal steps from 0 to 15 need six values, one every 3 points: a moyo value of 6 gives
// weakness 0.3. The escape table steps by 5, so a route of 10 also gives 0.3.
const interpolation_table moyo_value_weakness = {5, 0.0f, 15.0f,
                                                 {1.0f, 0.65f, 0.3f, 0.15f, 0.05f, 0.0f}};
const interpolation_table escape_route_weakness = {5, 0.0f, 25.0f,
                                                   {1.0f, 0.6f, 0.3f, 0.1f, 0.05f, 0.0f}};
// Six steps of half an eye: one eye gives 0.8, one and a half 0.5 and two 0.2. The sharpest drops
// lie between one eye and two.
const interpolation_table eye_weakness = {6, 0.0f, 3.0f,
                                          {1.0f, 0.95f, 0.8f, 0.5f, 0.2f, 0.1f, 0.0f}};

// Counts eyes twice, once for each side moving first, so callers must halve the sum to get an
// average.
int eye_sum(const eye_value *genus) {
  return eyes_attacker_first(genus) + eyes_defender_first(genus);
}

}  // namespace

// Returns a value from 0 for strong to 1 for weak. The safeties tested first have fixed answers;
// for the rest the dragon's assets are weighed, so a caller that wants the weighing must pass a
// safety such as ALIVE.
float dragon_weakness_estimate(int safety, const eye_value *genus, int has_lunch,
                               float moyo_value, float escape_route) {
  if (safety == INESSENTIAL || safety == INVINCIBLE)
    return 0.0f;
  if (safety == DEAD || safety == TACTICALLY_DEAD || safety == CRITICAL)
    return 1.0f;

  // A lunch counts as half an eye: 1 eye if attacked first and 2 if defended first sum to 3, or
  // 1.5 eyes, and a lunch raises that to 2.
  const float eyes = 0.5f * static_cast<float>(eye_sum(genus) + (has_lunch ? 1 : 0));
  float partial[3] = {table_interpolate(&moyo_value_weakness, moyo_value),
                      table_interpolate(&escape_route_weakness, escape_route),
                      table_interpolate(&eye_weakness, eyes)};
  if (debug_flags & 0x20)
    engine_printf("  moyo value %f -> %f, escape %f -> %f, eyes %f -> %f\n", moyo_value,
                  partial[0], escape_route, partial[1], eyes, partial[2]);
  for (int i = 0; i < 3; i++)
    for (int j = i + 1; j < 3; j++)
      if (partial[j] < partial[i])
        std::swap(partial[i], partial[j]);

  // Driven by the best asset, slightly by the second best.
  const double s1 = partial[0];
  const double s2 = partial[1];
  // The second term caps the result once the second best partial is more than twice the best.
  // Partials 0.1 and 0.5 would mix to 0.22 but are held to 0.13; 0.3 and 0.4 give 0.33, below the
  // cap of 0.39.
  const float weakness = static_cast<float>(std::min(0.7 * s1 + 0.3 * s2, 1.3 * s1));
  engine_assert(weakness >= 0.0 && weakness <= 1.0, 0);
  return weakness;
}

// Divides every owned point equally among the owner's nearest worms and adds the parts up by
// dragon. It can only lower moyo_size, so the caller must first set that field to a large value.
void dragon_moyo_from_influence(const influence_record *record) {
  int owner[POINT_TABLE_SIZE];
  float value[POINT_TABLE_SIZE];
  export_territory_map(record, owner, value);

  double share[POINT_TABLE_SIZE] = {};
  double worth[POINT_TABLE_SIZE] = {};
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    // Skips stones standing in their own side's area as well as empty points without an owner.
    // What remains are owned empty points and stones inside the opponent's area.
    if (!ON_BOARD1(pos) || owner[pos] == board[pos])
      continue;
    int count = 0;
    const int *near = nullptr;
    if (owner[pos] == WHITE) {
      count = near_white_worm_count[pos];
      near = near_white_worms[pos];
    } else if (owner[pos] == BLACK) {
      count = near_black_worm_count[pos];
      near = near_black_worms[pos];
    }
    if (count <= 0)
      continue;
    const double territory = value[pos] < 1.0f ? value[pos] : 1.0;
    // With three near worms each receives a third. If two of them belong to the same dragon, it
    // collects two thirds.
    for (int k = 0; k < count; k++) {
      const int origin = dragon[near[k]].origin;
      // Stored as float after each addition, as the dragon fields hold it.
      share[origin] = static_cast<float>(share[origin] + 1.0 / count);
      worth[origin] = static_cast<float>(worth[origin] + territory / count);
    }
  }

  for (int d = 0; d < number_of_dragons; d++) {
    const int origin = dragon2[d].origin;
    const int size = static_cast<int>(static_cast<float>(share[origin]));
    // The smaller of the two influence results wins, and its territorial value is taken along with
    // it rather than minimised separately. On a tie the earlier result stays.
    if (size < dragon2[d].moyo_size) {
      dragon2[d].moyo_size = size;
      dragon2[d].moyo_territorial_value = static_cast<float>(worth[origin]);
    }
  }
}

void refresh_dragon_weaknesses() {
  // A point adds at most 1 to a dragon's share, so 800 exceeds what a 19x19 board can give and the
  // first record replaces it. Without this reset an old, smaller size would survive.
  for (int d = 0; d < number_of_dragons; d++)
    dragon2[d].moyo_size = 800;
  dragon_moyo_from_influence(&initial_black_influence);
  dragon_moyo_from_influence(&initial_white_influence);

  for (int d = 0; d < number_of_dragons; d++) {
    dragon2_record &record = dragon2[d];
    if (debug_flags & 0x20)
      engine_printf("Computing weakness of dragon at %1m:\n", record.origin);
    double w = dragon_weakness_estimate(record.safety, &record.genus, record.lunch != 0,
                                        record.moyo_territorial_value,
                                        static_cast<float>(record.escape_route));
    // Uncertain reading makes a dragon a little weaker.
    if (record.owl_attack_certain == 0)
      w += std::min(0.25 * (1.0 - w), 0.25 * w);
    // The smaller term keeps the ends fixed: 0.2 rises to 0.25 and 0.8 to 0.85, while 0 and 1 do
    // not move. If both readings are uncertain, the second raise works on the first result, so 0.2
    // ends at 0.3125.
    if (record.owl_defense_certain == 0)
      w += std::min(0.25 * (1.0 - w), 0.25 * w);
    // Unlike the raises above, this one also lifts a weakness of 0, to 0.15.
    if (record.owl_threat_status == CAN_THREATEN_ATTACK)
      w += 0.15 * (1.0 - w);
    w = std::clamp(w, 0.0, 1.0);
    if (debug_flags & 0x20)
      engine_printf(" result: %f.\n", w);
    record.weakness = static_cast<float>(w);
  }
}

// Walks outward from the goal stones in layers and sums escape_values over the points first
// reached at distance 4. Nearer points add nothing themselves; they only lead on.
int dragon_escape_route_value(const char goal[POINT_TABLE_SIZE], int color,
                              const signed char escape_values[POINT_TABLE_SIZE]) {
  engine_assert(color == WHITE || color == BLACK, 0);
  // The marks persist between calls and must be all zero on entry. The loop at the end clears
  // exactly the queued points, so a return added before it would spoil the next call, and nested
  // calls would disturb each other.
  static int marks[POINT_TABLE_SIZE];
  int queue[MAX_BOARD_SIZE * MAX_BOARD_SIZE];
  int queued = 0;
  const int other = OTHER_COLOR(color);

  // A point the walk may enter: own stone, or empty with its three points
  // beyond (seen from where the walk comes) on the board and free of the opponent.
  auto open_towards = [&](int from, int to, int forward, int side) {
    (void)from;
    if (board[to] == color)
      return true;
    if (board[to] != EMPTY)
      return false;
    for (int beyond : {to + forward, to + side, to - side})
      if (!ON_BOARD1(beyond) || board[beyond] == other)
        return false;
    return true;
  };

  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
    if (ON_BOARD1(pos) && goal[pos]) {
      queue[queued++] = pos;
      marks[pos] = 1;
    }

  int sum = 0;
  int begin = 0;
  for (int distance = 0; distance <= 4; distance++) {
    // Fixes the end of the current layer, because points queued inside the loop belong to the next
    // distance.
    const int end = queued;
    for (int k = begin; k < end; k++) {
      const int p = queue[k];
      // A point where the opponent can cut is neither counted nor walked through, but it stays
      // queued so that its mark is cleared.
      if (cut_point_for(p, other))
        continue;
      if (distance == 4) {
        sum += escape_values[p];
        continue;
      }
      for (int dir = 0; dir < 4; dir++) {
        const int n = p + delta[dir];
        const int side = delta[(dir + 1) % 4];
        if (ON_BOARD1(n) && !marks[n] && open_towards(p, n, delta[dir], side)) {
          queue[queued++] = n;
          marks[n] = 1;
        }
      }
      if (distance != 0)
        continue;
      // Diagonal steps are allowed from the goal stones alone. They rely on the order of delta:
      // entry dir must be the sum of entries dir - 4 and (dir - 3) % 4, so that 7 combines 3 and
      // 0.
      for (int dir = 4; dir < 8; dir++) {
        const int d = p + delta[dir];
        // The two orthogonal links between p and the diagonal point d.
        const int link1 = p + delta[dir - 4];
        const int link2 = p + delta[(dir - 3) % 4];
        if (!ON_BOARD1(d) || marks[d] || board[link1] != EMPTY || board[link2] != EMPTY)
          continue;
        bool enter = board[d] == color;
        if (board[d] == EMPTY) {
          const int beyond1 = d + delta[dir - 4];
          const int beyond2 = d + delta[(dir - 3) % 4];
          enter = ON_BOARD1(beyond1) && board[beyond1] != other && ON_BOARD1(beyond2) &&
                  board[beyond2] != other;
        }
        if (enter) {
          queue[queued++] = d;
          marks[d] = 1;
        }
      }
    }
    begin = end;
  }

  for (int k = 0; k < queued; k++) {
    engine_assert(marks[queue[k]] == 1, queue[k]);
    marks[queue[k]] = 0;
  }
  return sum;
}

int dragon_is_weak(int pos) {
  engine_assert(ON_BOARD1(pos), pos);
  const int id = dragon[pos].id;
  // A point without a valid dragon counts as weak, and the test also keeps the index below within
  // range.
  if (id < 0 || id >= number_of_dragons)
    return 1;
  return static_cast<double>(dragon2[id].weakness) > 0.40001;
}

// Sets safe for inessential stones and never clears it. A critical dragon's inessential strings
// are flagged for color's own stones but not for the opponent's, and strings of dead dragons are
// left out.
void flag_inessential_stones(int color, char safe[POINT_TABLE_SIZE]) {
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (!ON_BOARD1(pos) || !IS_STONE(board[pos]))
      continue;
    const int safety = dragon2[dragon[pos].id].safety;
    if (safety == INESSENTIAL) {
      safe[pos] = 1;
    } else if (worm[pos].inessential && safety != DEAD && safety != TACTICALLY_DEAD &&
               (safety != CRITICAL || board[pos] == color)) {
      safe[pos] = 1;
    }
  }
}

void assign_stone_strength(int color, char safe[POINT_TABLE_SIZE],
                           float strength[POINT_TABLE_SIZE]) {
  engine_assert(color == WHITE || color == BLACK || color == EMPTY, 0);
  collect_safe_stones(color, safe);
  for (int d = 0; d < number_of_dragons; d++) {
    const int origin = dragon2[d].origin;
    if (dragon2[d].safety == DEAD ||
        (dragon2[d].safety == CRITICAL && board[origin] == OTHER_COLOR(color)))
      mark_dragon_stones(origin, safe, 0);
  }
  for (int pos = 0; pos < POINT_TABLE_SIZE; pos++) {
    strength[pos] = 0.0f;
    if (!ON_BOARD1(pos) || !safe[pos])
      continue;
    const int ii = pos;
    engine_assert(IS_STONE(board[ii]), ii);
    // With a weakness from 0 to 1 the strength runs from 100 down to 70; 0.5 gives 85.
    strength[pos] = 100.0f * (1.0f - 0.3f * dragon2[dragon[pos].id].weakness_pre_owl);
  }
  // Comes after the strength loop, so inessential stones that were not safe before become safe but
  // keep strength 0.
  flag_inessential_stones(color, safe);
}

// Rebuilds the two initial influence records that refresh_dragon_weaknesses reads. Both sides
// share the same buffers, so each strength assignment must directly precede its own influence
// call.
void compute_dragon_aware_influence() {
  char safe[POINT_TABLE_SIZE];
  float strength[POINT_TABLE_SIZE];
  assign_stone_strength(BLACK, safe, strength);
  compute_influence_record(BLACK, safe, strength, &initial_black_influence, NO_MOVE,
                           "initial black influence, dragons known");
  break_in_territories(BLACK, &initial_black_influence, 1);
  assign_stone_strength(WHITE, safe, strength);
  compute_influence_record(WHITE, safe, strength, &initial_white_influence, NO_MOVE,
                           "initial white influence, dragons known");
  break_in_territories(WHITE, &initial_white_influence, 1);
}
