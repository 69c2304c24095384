// Turns stones into numeric influence and territory maps for both colours. A build loads the
// parameters, makes safe stones into sources and barriers, runs the pattern matcher, spreads each
// source outward, then derives territory values and segments the result. The follow-up path starts
// from a copy of a finished record and adds only sources that have grown, while the escape path
// reduces a non-territorial record to small scores per point. Builds share the parameter globals,
// the scratch spread array and the debug flags, so one build must finish before another begins.
#define ENGINE_MODULE_PATH "engine/influence"

#include "engine/analysis/influence.h"

#include <cmath>
#include <cstring>

#include "engine/board/options.h"
#include "engine/board/printutils.h"
#include "engine/reading/depth_settings.h"
#include "patterns/matchpat.h"
#include "utils/numeric.h"

influence_record initial_white_influence;
influence_record initial_black_influence;
influence_record move_influence;
influence_record followup_influence;
// The address of this record matters: build_influence_record compares its target with it to choose
// the doubled attenuation and a neutral side to move.
influence_record escape_influence;
int influence_record_counter = 0;
// The record mark_non_territory writes to. It starts null, so it has to be set before that
// function is called.
influence_record *current_influence_record = nullptr;
int influence_trace_move = 0;

float territory_threshold = 0.95f;
// The moyo and checked limits and the phase weight are rewritten at the start of each record
// build, so a value assigned elsewhere lasts only until the next one.
float moyo_ratio = 7.0f;
float moyo_min_influence = 5.0f;
float moyo_max_opponent = 10.0f;
float checked_ratio = 10.0f;
float checked_min_influence = 10.0f;
float checked_max_opponent = 10.0f;
float influence_phase_weight = 0.0f;

namespace {

// Influence expected at a point from its distance to the edges.
interpolation_table edge_expectation_table = {
    6, 0.0f, 24.0f, {6.0f, 15.0f, 26.0f, 36.0f, 45.0f, 50.0f, 55.0f}};
// Share of the territory lean kept for a given dominance over that expectation.
const interpolation_table dominance_table = {
    5, 0.0f, 1.0f, {0.0f, 0.25f, 0.45f, 0.65f, 0.85f, 1.0f}};

float territorial_attenuation = 2.4f;
float non_territorial_attenuation = 3.0f;
float territorial_diagonal_factor = static_cast<float>(1.0 / 1.7);
float other_diagonal_factor = static_cast<float>(1.0 / 2.0);

// Row and column step of each delta direction.
constexpr int delta_row[8] = {1, 0, -1, 0, 1, -1, -1, 1};
// Entries 0 to 3 are the orthogonal steps and 4 to 7 the diagonal ones; the spread and neighbour
// loops rely on that split and on both tables matching the order of delta.
constexpr int delta_col[8] = {0, -1, 0, 1, -1, -1, 1, 1};

// One source's spread in progress; all 0 between spreads.
float spread_working[POINT_TABLE_SIZE];

// Escape maps by colour (index 1 WHITE, 0 BLACK) and the board they were made on.
int escape_map_valid[2];
// Compared point by point with the current board to decide whether the cached maps still hold.
int escape_map_board[POINT_TABLE_SIZE];
char escape_map_cache[2][POINT_TABLE_SIZE];

int escape_index(int color) { return color == WHITE ? 1 : 0; }

float *strength_of(influence_record *q, int color)
{
  return color == WHITE ? q->white_strength : q->black_strength;
}

// How freely influence of this colour passes through a point: 1 lets all of it through, 0 stops it
// there. A white stone that blocks Black therefore has its zero in Black's table.
float *permeability_of(influence_record *q, int color)
{
  return color == WHITE ? q->white_permeability : q->black_permeability;
}

float *influence_of(influence_record *q, int color)
{
  return color == WHITE ? q->white_influence : q->black_influence;
}

// The parameters of this computation: fixed, or scaled by the game phase.
void set_influence_parameters()
{
  if (!phase_scaled_influence) {
    influence_phase_weight = 0.0f;
    moyo_ratio = 7.0f;
    moyo_min_influence = 5.0f;
    moyo_max_opponent = 10.0f;
    checked_ratio = 10.0f;
    checked_min_influence = 10.0f;
    checked_max_opponent = 10.0f;
    // Everything is written back, not just left at its initial value, because an earlier call with
    // phase scaling may have changed it.
    const float fixed[7] = {6.0f, 15.0f, 26.0f, 36.0f, 45.0f, 50.0f, 55.0f};
    for (int k = 0; k < 7; k++)
      edge_expectation_table.values[k] = fixed[k];
    territorial_attenuation = 2.4f;
    non_territorial_attenuation = 3.0f;
    territorial_diagonal_factor = static_cast<float>(1.0 / 1.7);
    other_diagonal_factor = static_cast<float>(1.0 / 2.0);
    return;
  }
  double e = 0.0;
  if (board_size == 19 && move_number > 2 && !(move_number & 2)) {
    const double phase = move_number / 150.0;
    e = 1.0 - phase * phase;
    if (e < 0.0)
      e = 0.0;
  }
  // The weights e and f sum to 1, so each scaled parameter slides between two end values. At move
  // 60 on a 19x19 board e is 1 - 0.4 * 0.4 = 0.84 and f is 0.16, which gives a moyo ratio of 15 *
  // 0.84 + 5 * 0.16 = 13.4.
  const double f = 1.0 - e;
  influence_phase_weight = static_cast<float>(e);
  moyo_ratio = static_cast<float>(15 * e + 5 * f);
  moyo_min_influence = 5.0f;
  moyo_max_opponent = 30.0f;
  checked_ratio = static_cast<float>(15 * e + 5 * f);
  checked_min_influence = 5.0f;
  checked_max_opponent = 30.0f;
  const double scaled[7] = {6 * e + 10 * f, 10 * e + 15 * f, 20 * e + 15 * f, 20, 20, 15,
                            10 * e + 15 * f};
  for (int k = 0; k < 7; k++)
    edge_expectation_table.values[k] = static_cast<float>(scaled[k]);
  territorial_attenuation = static_cast<float>(2.15 * e + 2.4 * f);
  non_territorial_attenuation = static_cast<float>(2.7 * e + 3 * f);
  territorial_diagonal_factor = static_cast<float>(1.0 / (2.5 * e + 1.7 * f));
  other_diagonal_factor = static_cast<float>(1.0 / (2.5 * e + 2 * f));
}

// Whether a record about to be built for trace_move is dumped.
bool record_is_dumped(int trace_move)
{
  return (trace_move == 0 && (print_flags & PRINT_INITIAL_INFLUENCE))
         || (trace_move != 0 && trace_move == influence_trace_move);
}

}  // namespace

float influence_territorial_attenuation() { return territorial_attenuation; }
float influence_non_territorial_attenuation() { return non_territorial_attenuation; }

// Builds a territorial record under a fresh id. Influence debug output is muted during the build
// unless this move is being traced, and the caller's flags are put back afterwards.
void compute_influence_record(int color, const char safe[POINT_TABLE_SIZE],
                              const float strength[POINT_TABLE_SIZE], influence_record *q,
                              int trace_move, const char *trace_name)
{
  q->is_territorial = 1;
  q->color_to_move = color;
  q->record_id = ++influence_record_counter;
  const int saved_debug = debug_flags;
  if (!record_is_dumped(trace_move))
    debug_flags &= ~DEBUG_INFLUENCE;
  build_influence_record(color, safe, nullptr, strength, q, trace_move, trace_name);
  debug_flags = saved_debug;
}

// The caller must set is_territorial in q beforehand, because it selects the attenuation and the
// diagonal factor. A null no_source lets every point with strength spread; a null strength gives
// each safe stone 100.
void build_influence_record(int color, const char safe[POINT_TABLE_SIZE],
                            const char no_source[POINT_TABLE_SIZE],
                            const float strength[POINT_TABLE_SIZE], influence_record *q,
                            int trace_move, const char *trace_name)
{
  set_influence_parameters();
  float attenuation = q->is_territorial ? territorial_attenuation : non_territorial_attenuation;
  // Doubling the attenuation makes escape influence fade twice as fast per step, so it describes
  // only the near surroundings of a stone.
  if (q == &escape_influence) {
    attenuation *= 2.0f;
    q->color_to_move = 0;
  } else
    q->color_to_move = color;

  q->intrusion_count = 0;
  for (int pos = 0; pos < POINT_TABLE_SIZE; pos++)
    q->safe_stone_marks[pos] = static_cast<signed char>(safe[pos]);
  q->captured_balance = black_captured - white_captured;

  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (!ON_BOARD1(pos))
      continue;
    q->white_influence[pos] = 0.0f;
    q->black_influence[pos] = 0.0f;
    q->non_territory[pos] = EMPTY;
    q->white_permeability[pos] = 1.0f;
    q->black_permeability[pos] = 1.0f;
    q->white_attenuation[pos] = attenuation;
    q->black_attenuation[pos] = attenuation;
    q->white_strength[pos] = 0.0f;
    q->black_strength[pos] = 0.0f;
    const int c = board[pos];
    // Clearing the mark on empty points matters because the spread refuses to enter any marked
    // point.
    if (c == EMPTY)
      q->safe_stone_marks[pos] = 0;
    else if (q->safe_stone_marks[pos]) {
      // A safe stone is a source for its own colour and a wall for the other. An unsafe stone gets
      // no strength here and instead blocks its own colour, so influence of the opponent can flow
      // through it.
      strength_of(q, c)[pos] = strength ? strength[pos] : 100.0f;
      permeability_of(q, OTHER_COLOR(c))[pos] = 0.0f;
    } else
      permeability_of(q, c)[pos] = 0.0f;
  }

  // Pattern tests read with the depth limits of the game position's first level.
  shift_depth_values(stackp - 1);
  // The matcher has to run before the spreading loop: a strength, permeability or attenuation
  // changed after that loop would have no effect on the influence.
  match_influence_patterns(q, q == &escape_influence ? 0 : color);
  // Cancels the shift above exactly, provided stackp is the same as it was before the matching.
  shift_depth_values(1 - stackp);

  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (!ON_BOARD1(pos) || (no_source && no_source[pos]))
      continue;
    // Both colours are tested separately, so one point can be a source for each.
    if (q->white_strength[pos] > 0.0f)
      spread_influence_from_source(q, pos, WHITE);
    if (q->black_strength[pos] > 0.0f)
      spread_influence_from_source(q, pos, BLACK);
  }

  // Needs the finished influence of both colours, so it cannot move above the spreading loop.
  compute_territory_values(q);
  segment_influence_record(q);

  if ((trace_move == 0 && (print_flags & PRINT_INITIAL_INFLUENCE))
      || (influence_trace_move != 0 && influence_trace_move == trace_move))
    print_influence_record(q, trace_name);
}

// Spreads one source breadth first. Amounts are collected in spread_working, where 0 also means
// "not queued yet", and are added to the record's influence only at the end, so the source's own
// contributions can be judged as a whole.
void spread_influence_from_source(influence_record *q, int src, int color)
{
  const float *permeability = permeability_of(q, color);
  float *influence = influence_of(q, color);
  const float a = 1.0f / (color == WHITE ? q->white_attenuation : q->black_attenuation)[src];
  const float diagonal = q->is_territorial ? territorial_diagonal_factor : other_diagonal_factor;
  const int src_row = row_of(src);
  const int src_col = col_of(src);

  spread_working[src] = strength_of(q, color)[src];
  q->spread_queue[0] = src;
  int queued = 1;

  for (int i = 0; i < queued; i++) {
    const int b = q->spread_queue[i];
    const float pass = permeability[b];
    // The point keeps the influence that reached it but passes nothing on.
    if (pass == 0.0f)
      continue;
    const int dr = row_of(b) - src_row;
    const int dc = col_of(b) - src_col;
    const bool at_source = b == src;
    float cone = 1.0f;
    float diagonal_cone = 0.5f;
    // Away from the source, a step is weighted by the squared cosine of the angle between it and
    // the line from the source. At offset (2, 1) a step along the row axis has dot 2 and weight 4
    // / 5 = 0.8. The extra half for diagonals makes up for their squared length of 2.
    if (!at_source) {
      cone = static_cast<float>(1.0 / (dr * dr + dc * dc));
      diagonal_cone = cone * 0.5f;
    }
    const float base = a * spread_working[b];

    for (int k = 0; k < 8; k++) {
      const int t = b + delta[k];
      if (!ON_BOARD1(t) || q->safe_stone_marks[t])
        continue;
      // A positive dot product means the target lies farther from the source than b does, so
      // influence can never run back into the source.
      const int dot = delta_row[k] * dr + delta_col[k] * dc;
      // Influence only moves away from its source.
      if (!at_source && dot <= 0)
        continue;
      float v;
      if (k < 4) {
        v = pass * base;
        if (!at_source)
          v = v * (dot * dot * cone);
      } else {
        // A diagonal step passes where either orthogonal point between lets it.
        float m = permeability[b + 20 * delta_row[k]];
        // The target is on the board, so both points between are too, and 20 is the distance
        // between rows. Taking the larger permeability means a diagonal is closed only when both
        // sides block it.
        if (permeability[b + delta_col[k]] > m)
          m = permeability[b + delta_col[k]];
        m *= pass;
        if (m == 0.0f)
          continue;
        v = base * diagonal * m;
        if (!at_source)
          v = v * (diagonal_cone * dot * dot);
      }
      // The cut-off ends the spread, and since only positive amounts get past it, a queued point
      // can never still read 0.
      if (static_cast<double>(v) <= 0.02)
        continue;
      // Queues a point on its first contribution only, so the queue cannot hold more entries than
      // the board has points.
      if (spread_working[t] == 0.0f)
        q->spread_queue[queued++] = t;
      spread_working[t] += v;
    }
  }

  // Weak contributions only reach points no source of this colour reached yet.
  for (int i = 0; i < queued; i++) {
    const int p = q->spread_queue[i];
    const float w = spread_working[p];
    if (static_cast<double>(w) > 0.0202 || influence[p] == 0.0f)
      influence[p] += w;
    // The next spread takes any nonzero entry for a point already queued, so everything touched
    // must be reset.
    spread_working[p] = 0.0f;
  }
}

// Works in three passes: a raw value per point, a softening against the neighbours, then removal
// of non-territory and addition of captures. Positive is White's and negative Black's; safe stones
// stay at 0.
void compute_territory_values(influence_record *q)
{
  float first_pass[POINT_TABLE_SIZE];
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (!ON_BOARD1(pos))
      continue;
    first_pass[pos] = 0.0f;
    if (q->safe_stone_marks[pos] && IS_STONE(board[pos])) {
      q->territory_value[pos] = 0.0f;
      continue;
    }
    const float w = q->white_influence[pos];
    const float b = q->black_influence[pos];
    float lean = 0.0f;
    // The guard avoids dividing by zero where nothing reaches. Cubing keeps the sign but shrinks
    // unclear leans: influence 30 against 10 gives a share of 0.5 and a lean of only 0.125.
    if (w + b > 0.0f) {
      const float share = (w - b) / (w + b);
      lean = share * share * share;
    }
    const int row = row_of(pos);
    const int col = col_of(pos);
    // Distances to the nearest edges, counted from 0, with the larger one capped at 4. Row 2,
    // column 2 gives x = 2 * 2 + 2 + 2 = 8, while row 3, column 9 gives 2 * 3 + 3 + 4 = 13.
    int dr = row < board_size - 1 - row ? row : board_size - 1 - row;
    int dc = col < board_size - 1 - col ? col : board_size - 1 - col;
    if (dr > dc)
      dr = dr < 4 ? dr : 4;
    else
      dc = dc < 4 ? dc : 4;
    const int x = 2 * (dr < dc ? dr : dc) + dr + dc;
    const float expected = table_interpolate(&edge_expectation_table, static_cast<float>(x));
    const float ratio = (w > b ? w : b) / expected;
    float value = lean * table_interpolate(&dominance_table, ratio);
    // A stone that is no source is dead: its point leans to the other colour.
    if (board[pos] == BLACK)
      value = 1.0f;
    else if (board[pos] == WHITE)
      value = -1.0f;
    first_pass[pos] = value;
    q->territory_value[pos] = value;
  }

  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (!ON_BOARD1(pos) || (q->safe_stone_marks[pos] && IS_STONE(board[pos])))
      continue;
    for (int k = 0; k < 4; k++) {
      const int n = pos + delta[k];
      // Safe stones hold 0 in the first pass and would wrongly pull the territory beside them
      // towards 0.
      if (!ON_BOARD1(n) || (q->safe_stone_marks[n] && IS_STONE(board[n])))
        continue;
      const float current = q->territory_value[pos];
      // White's value drops to the lowest candidate among the neighbours, as far as Black can pass
      // through them, but not below 0. With 0.9 here and 0.3 next door, an open neighbour lowers
      // it to 0.3 and one closed to Black leaves 0.9. The other branch mirrors this for Black.
      // Candidates use first_pass only, so the scan order does not matter.
      if (current > 0.0f) {
        const double pass = q->black_permeability[n];
        const float candidate =
            static_cast<float>(pass * first_pass[n] + (1.0 - pass) * first_pass[pos]);
        if (!(current < candidate))
          q->territory_value[pos] = candidate > 0.0f ? candidate : 0.0f;
      } else {
        const float pass = q->white_permeability[n];
        const float candidate = pass * first_pass[n] + (1.0f - pass) * first_pass[pos];
        if (current < candidate)
          q->territory_value[pos] = candidate > 0.0f ? 0.0f : candidate;
      }
    }
  }

  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (!ON_BOARD1(pos) || (q->safe_stone_marks[pos] && IS_STONE(board[pos])))
      continue;
    // Non-territory marks are applied before captures are added, so a dead black stone on a point
    // marked against White still counts 1 for its capture, against 2 when its point counts fully.
    const float value = q->territory_value[pos];
    if ((value > 0.0f && (q->non_territory[pos] & WHITE))
        || (value < 0.0f && (q->non_territory[pos] & BLACK)))
      q->territory_value[pos] = 0.0f;
    // A dead stone is worth its point and its capture.
    if (board[pos] == BLACK)
      q->territory_value[pos] += 1.0f;
    else if (board[pos] == WHITE)
      q->territory_value[pos] -= 1.0f;
  }
}

// A source whose own point blocks its colour would stop spreading at once, so such points are
// reopened. Safe stones are left alone.
void remove_unneeded_blocks(influence_record *q)
{
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (!ON_BOARD1(pos) || (q->safe_stone_marks[pos] && IS_STONE(board[pos])))
      continue;
    if (q->white_strength[pos] > 0.0f && q->white_permeability[pos] != 1.0f) {
      q->white_permeability[pos] = 1.0f;
      if (debug_flags & DEBUG_INFLUENCE)
        engine_printf("  black block removed from %1m\n", pos);
    }
    if (q->black_strength[pos] > 0.0f && q->black_permeability[pos] != 1.0f) {
      q->black_permeability[pos] = 1.0f;
      if (debug_flags & DEBUG_INFLUENCE)
        engine_printf("  white block removed from %1m\n", pos);
    }
  }
}

// Works out what the other colour gains by a second look at the position after the move in base.
// The regions are not segmented again here, so q keeps the region data copied from base.
void compute_followup_influence_record(const influence_record *base, influence_record *q,
                                       int move, const char *trace_name)
{
  const int color = base->color_to_move;
  std::memcpy(q, base, sizeof *q);
  // A record built without a side to move, such as the escape one, cannot serve as base.
  engine_assert(IS_STONE(q->color_to_move), move);
  const int other = OTHER_COLOR(color);

  char goal[POINT_TABLE_SIZE];
  // Restricts the matching below to points whose safe mark is exactly 2.
  for (int pos = 0; pos < POINT_TABLE_SIZE; pos++)
    goal[pos] = ON_BOARD1(pos) && q->safe_stone_marks[pos] == 2;

  const int saved_debug = debug_flags;
  if (!(move == influence_trace_move && (move != 0 || (print_flags & PRINT_INITIAL_INFLUENCE))))
    debug_flags &= ~DEBUG_INFLUENCE;
  // Drops the intrusions copied from base, which are already part of its strengths.
  q->intrusion_count = 0;
  current_influence_record = q;

  if (barrier_patterns)
    match_patterns_in_goal(followup_pattern_callback, other, barrier_patterns, q, goal, 1);
  apply_intrusions(q, other);
  remove_unneeded_blocks(q);

  // The comparison must use base, since the copy in q may have been raised by the steps above.
  const float *old_strength = other == WHITE ? base->white_strength : base->black_strength;
  const float *new_strength = strength_of(q, other);
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
    if (ON_BOARD1(pos) && new_strength[pos] > old_strength[pos])
      spread_influence_from_source(q, pos, other);

  compute_territory_values(q);
  debug_flags = saved_debug;

  if (influence_trace_move != 0 && influence_trace_move == move)
    print_influence_record(q, trace_name);
}

// Scores each point as a way out for color: 4 in its moyo, 2 in its area, 0 in the opponent's
// area, and 1 or 0 on neutral ground. With a goal, the stones in it do not act as sources and the
// cache is neither read nor written.
void escape_influence_map(int color, const char safe[POINT_TABLE_SIZE],
                          const char goal[POINT_TABLE_SIZE],
                          const float strength[POINT_TABLE_SIZE], char out[POINT_TABLE_SIZE])
{
  if (!goal) {
    bool changed = false;
    for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
      if (ON_BOARD1(pos) && escape_map_board[pos] != board[pos]) {
        escape_map_board[pos] = board[pos];
        changed = true;
      }
    // Any changed point makes the maps of both colours stale, as each depends on the whole board.
    if (changed)
      escape_map_valid[0] = escape_map_valid[1] = 0;
    if (escape_map_valid[escape_index(color)]) {
      for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
        if (ON_BOARD1(pos))
          out[pos] = escape_map_cache[escape_index(color)][pos];
      return;
    }
  }

  // Has to precede the build, which reads it to pick the non-territorial attenuation.
  escape_influence.is_territorial = 0;
  escape_influence.color_to_move = 0;
  const int saved_debug = debug_flags;
  if (!(debug_flags & 0x8))
    debug_flags &= ~DEBUG_INFLUENCE;
  build_influence_record(OTHER_COLOR(color), safe, goal, strength, &escape_influence, -1,
                         nullptr);
  debug_flags = saved_debug;

  const int other = OTHER_COLOR(color);
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (!ON_BOARD1(pos))
      continue;
    if (moyo_owner(&escape_influence, pos) == color)
      out[pos] = 4;
    else if (area_owner(&escape_influence, pos) == color)
      out[pos] = 2;
    else if (area_owner(&escape_influence, pos) == other)
      out[pos] = 0;
    else if (!goal)
      out[pos] = 1;
    else if (goal[pos])
      out[pos] = 0;
    else {
      // A point hemmed in by the goal is no way out.
      int count = 0;
      // An off-board neighbour counts 1 and a goal neighbour 2, plus 1 more if it is orthogonal
      // with board beyond it. One orthogonal and one diagonal goal neighbour make 5 and the point
      // stays open; two orthogonal ones make 6 and close it. Goal entries are summed, so they must
      // be 0 or 1.
      for (int k = 0; k < 8; k++) {
        const int n = pos + delta[k];
        if (!ON_BOARD1(n))
          count++;
        else {
          count += 2 * goal[n];
          if (k < 4 && ON_BOARD1(pos + 2 * delta[k]))
            count += goal[n];
        }
      }
      out[pos] = count <= 5 ? 1 : 0;
    }
  }

  if (!goal) {
    for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
      if (ON_BOARD1(pos))
        escape_map_cache[escape_index(color)][pos] = out[pos];
    escape_map_valid[escape_index(color)] = 1;
  }
}

namespace {

// Packs one segmentation into a flat array: the count, the region number of each point, then size,
// colour and value per region. Ids are rebased to start at 1 because both segmentations index the
// same region tables. With ids 5 to 7 the count is 3, and id 6 becomes region 2 with its data in
// slots 403, 764 and 1125.
void export_regions(const influence_record *q, const int *segmentation,
                    int out[INFLUENCE_EXPORT_SIZE])
{
  int lo = MAX_INFLUENCE_REGIONS;
  int hi = 0;
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (!ON_BOARD1(pos) || segmentation[pos] == 0)
      continue;
    if (segmentation[pos] < lo)
      lo = segmentation[pos];
    if (segmentation[pos] > hi)
      hi = segmentation[pos];
  }
  // Without regions the count is 1 - MAX_INFLUENCE_REGIONS: at most 0, read as none.
  out[0] = hi - lo + 1;
  for (int pos = 0; pos < POINT_TABLE_SIZE; pos++)
    out[1 + pos] = ON_BOARD1(pos) && segmentation[pos] ? segmentation[pos] - lo + 1 : 0;
  for (int id = lo; id <= hi; id++) {
    const int j = id - lo;
    out[402 + j] = q->region_size[id];
    out[763 + j] = (q->region_type[id] & 1) ? BLACK : WHITE;
    // Stores the bits of the float unconverted, so a reader must copy them back into a float.
    std::memcpy(&out[1124 + j], &q->region_value[id], sizeof(float));
  }
}

}  // namespace

void export_influence_regions(const influence_record *q, int out[INFLUENCE_EXPORT_SIZE])
{
  export_regions(q, q->territory_segmentation, out);
}

void export_moyo_regions(const influence_record *q, int out[INFLUENCE_EXPORT_SIZE])
{
  export_regions(q, q->moyo_segmentation, out);
}

// The point must hold a stone. A safe stone still gives 0 when it was supplied with zero strength.
int stone_has_influence_strength(const influence_record *q, int pos)
{
  const int color = board[pos];
  engine_assert(IS_STONE(color), pos);
  const float *strength = color == WHITE ? q->white_strength : q->black_strength;
  return q->safe_stone_marks[pos] && strength[pos] > 0.0f;
}

// Marks are combined by OR, so a point can be ruled out for both colours.
void mark_non_territory(int pos, int color)
{
  current_influence_record->non_territory[pos] |= color;
  if (debug_flags & DEBUG_INFLUENCE)
    engine_printf("  non-territory for %C at %1m\n", color, pos);
}

// Zeroes the point and its orthogonal neighbours at once. The marks are needed as well because
// compute_territory_values rewrites every value, and only they keep this colour from regaining the
// points. On return current_influence_record still points to q.
void erase_territory_around(influence_record *q, int pos, int color)
{
  engine_assert((color == WHITE && q->territory_value[pos] >= 0.0)
                    || (color == BLACK && q->territory_value[pos] <= 0.0),
                pos);
  current_influence_record = q;
  q->territory_value[pos] = 0.0f;
  mark_non_territory(pos, color);
  for (int k = 0; k < 4; k++) {
    const int n = pos + delta[k];
    if (ON_BOARD1(n)) {
      q->territory_value[n] = 0.0f;
      mark_non_territory(n, color);
    }
  }
}
