// The pattern pass of an influence computation: extra and weak sources, walls,
// intrusions and non-territory marks, and the intrusion list applied after it.
#define ENGINE_MODULE_PATH "engine/influence"

#include "engine/analysis/influence.h"

#include "engine/analysis/worm.h"
#include "engine/board/options.h"
#include "engine/board/printutils.h"
#include "engine/reading/reading.h"
#include "patterns/barrierspat.h"
#include "patterns/influencepat.h"
#include "patterns/matchpat.h"
#include "patterns/patterns.h"
#include "patterns/symmetry.h"
#include "utils/sort.h"

// Either pointer may be null: match_influence_patterns then leaves out that database's matches but
// still applies the intrusions, the damping and the block removal.
pattern_database *influence_patterns = &influencepat;
pattern_database *barrier_patterns = &barrierspat;

namespace {

// Class bits of the influence and barrier databases.
constexpr unsigned INFLUENCE_BOTH_COLORS = 0x10;  // Invade: both colours; Barrier: no stone checks
// Stops the influence of the colour opposite to the one the pattern matched for. It is tested
// before BARRIER_AGAINST_OWN, so it decides when both bits are set.
constexpr unsigned BARRIER_AGAINST_OTHER = 0x40;
constexpr unsigned INTRUSION = 0x200;
constexpr unsigned BARRIER_AGAINST_OWN = 0x400;
// Has an effect only on a weak source in escape_influence, whose strength it multiplies by 20.
constexpr unsigned ESCAPE_SCALED = 0x1000;
constexpr unsigned EXTRA_SOURCE = 0x2000;
constexpr unsigned WEAK_SOURCE = 0x10000;
constexpr unsigned NON_TERRITORY = 0x80000;
constexpr unsigned TERRITORIAL_ONLY = 0x200000;
constexpr unsigned NON_TERRITORIAL_ONLY = 0x400000;

// Attenuation of the weak sources at the invasion points.
constexpr float WEAK_SOURCE_ATTENUATION = 1.5f;
constexpr float PHASED_WEAK_SOURCE_ATTENUATION = 1.6f;

// A colour other than WHITE selects the black array, EMPTY included, so callers must pass a stone
// colour.
float *permeability_of(influence_record *q, int color)
{
  return color == WHITE ? q->white_permeability : q->black_permeability;
}

const float *strength_of(const influence_record *q, int color)
{
  return color == WHITE ? q->white_strength : q->black_strength;
}

int point_of(int anchor, const pattern_point &point, int transformation)
{
  return anchor + transformed_offset_table[point.offset_index][transformation];
}

// The intrusion strength of a pattern, scaled down late in the game with the option.
float phase_scaled_strength(const pattern *pattern)
{
  float s = pattern->base_value;
  if (phase_scaled_influence) {
    // Up to a phase weight of 0.15 the strength stays whole; from 1.15 on it is 0. In between it
    // falls linearly: at weight 0.65 the factor is 0.5, so a base value of 40 gives 20.
    float factor = 1.15f - influence_phase_weight;
    factor = factor < 0.0f ? 0.0f : (factor > 1.0f ? 1.0f : factor);
    s *= factor;
  }
  return s;
}

// A wall whose barrier points all block already need not be built again.
bool barrier_already_complete(const pattern *pattern, int anchor, int transformation,
                              const influence_record *q, int blocked)
{
  const float *permeability =
      blocked == WHITE ? q->white_permeability : q->black_permeability;
  for (int k = 0; k < pattern->patn_count; k++) {
    const int att = pattern->patn[k].att;
    // The first element that is no barrier point ends the scan, so the database must list a wall's
    // commas first, then its ATT_not points, then the rest; a barrier point after another element
    // would not be looked at. Outside territorial records an ATT_not point ends the scan too.
    if (!(att == ATT_comma || (att == ATT_not && q->is_territorial)))
      return true;
    // A point merely damped to a share such as 0.7 still lets influence through, so the wall
    // counts as complete only at exact zeros.
    if (permeability[point_of(anchor, pattern->patn[k], transformation)] != 0.0f)
      return false;
  }
  return true;
}

// The stones a pattern relies on must be sources (and a foreign wall uncapturable).
bool stones_qualify(const pattern *pattern, int anchor, int transformation, int color,
                    const influence_record *q)
{
  const unsigned c = pattern->class_bits;
  const int other = OTHER_COLOR(color);
  for (int k = 0; k < pattern->patn_count; k++) {
    const int att = pattern->patn[k].att;
    // The masks pick the classes that depend on the stone. For ATT_O these are non-territory,
    // extra source, intrusion and BARRIER_AGAINST_OTHER; for ATT_X non-territory,
    // BARRIER_AGAINST_OWN and intrusion. Other elements and classes pass unchecked.
    if (!((att == ATT_O && (c & 0x82240)) || (att == ATT_X && (c & 0x80600))))
      continue;
    const int pos = point_of(anchor, pattern->patn[k], transformation);
    if (c & EXTRA_SOURCE) {
      if (!(strength_of(q, color)[pos] > 0.0f))
        return false;
    } else if (!(c & 0x80240)) {
      // The worm data describes the position before trial moves, so it is consulted only at stackp
      // 0, where it can spare the reading below.
      if (stackp == 0 && worm[pos].attack_codes[0] != 0)
        return false;
      if (attack(pos, nullptr) != 0)
        return false;
    }
    if ((c & 0x80200) && att == ATT_O && !(strength_of(q, color)[pos] > 0.0f))
      return false;
    if ((c & 0x80400) && att == ATT_X && !(strength_of(q, other)[pos] > 0.0f))
      return false;
    if (c & BARRIER_AGAINST_OTHER) {
      engine_assert(pattern->patn[k].att == 2, pos);
      if (!(strength_of(q, color)[pos] > 0.0f))
        return false;
    }
  }
  return true;
}

// Constraint and helper of a match; false rejects it.
bool constraint_and_helper_accept(pattern *pattern, int transformation, int move, int color)
{
  // Bit 1 of test_flags says that the pattern has a constraint, and the last argument 0 asks test
  // for that verdict; the callbacks pass 1 or 2 to the same function for its other uses under bit
  // 2.
  if ((pattern->test_flags & 1) && !pattern->test(transformation, move, color, 0))
    return false;
  if (pattern->helper && !pattern->helper(pattern, transformation, move, color)) {
    if (debug_flags & DEBUG_INFLUENCE)
      engine_printf("Influence pattern %s+%d rejected by helper at %1m\n", pattern->name,
                    transformation, move);
    return false;
  }
  return true;
}

}  // namespace

// The tests run from cheap class bits to stone, constraint and helper checks, so many matches drop
// out before reading is spent on them. Weak and extra sources return after raising one point;
// walls and intrusions go on to the element loop, where a class with both bits has both effects.
void influence_pattern_callback(int anchor, int color, pattern *pattern, int transformation,
                                void *data)
{
  influence_record *q = static_cast<influence_record *>(data);
  const unsigned c = pattern->class_bits;
  const int territorial = q->is_territorial;
  const int other = OTHER_COLOR(color);

  if ((c & TERRITORIAL_ONLY) && !territorial)
    return;
  if ((c & NON_TERRITORIAL_ONLY) && territorial)
    return;
  if ((c & EXTRA_SOURCE) && territorial)
    return;
  if (scoring_mode && (c & WEAK_SOURCE))
    return;

  // The colour whose influence a wall stops.
  int blocked = EMPTY;
  if (c & BARRIER_AGAINST_OTHER)
    blocked = other;
  else if (c & BARRIER_AGAINST_OWN)
    blocked = color;
  if (blocked && barrier_already_complete(pattern, anchor, transformation, q, blocked))
    return;

  // Weak sources are not in this mask, and INFLUENCE_BOTH_COLORS waives the stone checks
  // altogether.
  if ((c & 0x82640) && !(c & INFLUENCE_BOTH_COLORS)
      && !stones_qualify(pattern, anchor, transformation, color, q))
    return;

  const int move = anchor + transformed_offset_table[pattern->move_index][transformation];
  if (!constraint_and_helper_accept(pattern, transformation, move, color))
    return;

  const bool traced = debug_flags & DEBUG_INFLUENCE;
  if (traced)
    engine_printf("influence pattern '%s'+%d matched at %1m\n", pattern->name, transformation,
                  anchor);

  // The action form of test gets no record, so it works through current_influence_record, which
  // match_influence_patterns must have pointed at q. Its result is ignored here.
  if ((c & NON_TERRITORY) && (pattern->test_flags & 2))
    pattern->test(transformation, move, color, 1);

  if (c & WEAK_SOURCE) {
    int mask;
    // Without a colour to move both colours get the source; otherwise it belongs to the side to
    // move, and only where the pattern matched for the opponent. With BLACK to move, a WHITE match
    // gives BLACK a source, while a BLACK match gives mask 0 and raises nothing.
    if (q->color_to_move == EMPTY || (c & INFLUENCE_BOTH_COLORS))
      mask = WHITE | BLACK;
    else
      mask = color == q->color_to_move ? 0 : q->color_to_move;
    float strength = pattern->base_value;
    float attenuation = WEAK_SOURCE_ATTENUATION;
    if (phase_scaled_influence) {
      strength = phase_scaled_strength(pattern);
      attenuation = PHASED_WEAK_SOURCE_ATTENUATION;
    }
    // Kept before the escape factor, so in escape_influence the trace can show 5 where the source
    // gets 100.
    const float traced_strength = strength;
    if (q == &escape_influence && (c & ESCAPE_SCALED))
      strength *= 20.0f;
    raise_source_strength(move, mask, strength, attenuation, q);
    if (traced)
      engine_printf("  low intensity influence source at %1m, strength %f, color %C\n", move,
                    traced_strength, mask);
    return;
  }

  if (c & EXTRA_SOURCE) {
    raise_source_strength(move, color, pattern->base_value,
                          influence_non_territorial_attenuation(), q);
    if (traced)
      engine_printf("  extra %C source at %1m, strength %f\n", color, move, pattern->base_value);
    return;
  }

  for (int k = 0; k < pattern->patn_count; k++) {
    const int att = pattern->patn[k].att;
    const int pos = point_of(anchor, pattern->patn[k], transformation);
    if ((pattern->class_bits & (BARRIER_AGAINST_OTHER | BARRIER_AGAINST_OWN))
        && (att == ATT_comma || (att == ATT_not && territorial))) {
      if (traced)
        engine_printf("  barrier for %s influence at %1m\n", color_name(blocked), pos);
      // A comma stops the colour completely. ATT_not points multiply instead, so overlapping
      // patterns add up: two of them leave 0.7 * 0.7 = 0.49, and a point already at 0 stays at 0
      // whatever the match order.
      if (att == ATT_comma)
        permeability_of(q, blocked)[pos] = 0.0f;
      else
        permeability_of(q, blocked)[pos] *= 0.7f;
    }
    // In a territorial record the intrusion is only listed, because apply_intrusions needs the
    // whole list to limit what one stone contributes. Elsewhere it becomes a source at once,
    // without that limit.
    if ((pattern->class_bits & INTRUSION) && att == ATT_not) {
      const float strength = phase_scaled_strength(pattern);
      if (territorial)
        add_intrusion_entry(anchor, pos, strength, influence_territorial_attenuation(), q);
      else
        raise_source_strength(pos, color, strength, influence_non_territorial_attenuation(), q);
      if (traced)
        engine_printf("  intrusion at %1m\n", pos);
    }
  }
}

void followup_pattern_callback(int anchor, int color, pattern *pattern, int transformation,
                               void *data)
{
  influence_record *q = static_cast<influence_record *>(data);
  if (!(pattern->class_bits & INTRUSION))
    return;
  const int move = anchor + transformed_offset_table[pattern->move_index][transformation];
  if (!constraint_and_helper_accept(pattern, transformation, move, color))
    return;
  // Unlike the action call of the main callback, this call with 2 can reject the match.
  if ((pattern->test_flags & 2) && !pattern->test(transformation, move, color, 2))
    return;
  const bool traced = debug_flags & DEBUG_INFLUENCE;
  if (traced)
    engine_printf("influence pattern '%s'+%d matched at %1m\n", pattern->name, transformation,
                  anchor);
  for (int k = 0; k < pattern->patn_count; k++) {
    if (pattern->patn[k].att != ATT_not)
      continue;
    const int pos = point_of(anchor, pattern->patn[k], transformation);
    // The base value goes in without phase scaling, unlike in the main callback, and the anchor
    // becomes the source whose strength later limits the group.
    add_intrusion_entry(anchor, pos, pattern->base_value, influence_territorial_attenuation(), q);
    if (traced)
      engine_printf("  followup for %1m: intrusion at %1m\n", anchor, pos);
  }
}

void add_intrusion_entry(int source, int point, float strength, float attenuation,
                         influence_record *q)
{
  if (q->intrusion_count >= MAX_INTRUSIONS) {
    if (debug_flags & DEBUG_INFLUENCE)
      engine_printf("intrusion list exhausted\n");
    return;
  }
  q->intrusions[q->intrusion_count++] = intrusion{source, point, strength, attenuation};
}

void raise_source_strength(int pos, int color_mask, float strength, float attenuation,
                           influence_record *q)
{
  // Strength and attenuation change together, so the attenuation belongs to the strongest source.
  // A tie keeps the earlier pair, and a strength of 0 cannot create a source.
  if ((color_mask & WHITE) && strength > q->white_strength[pos]) {
    q->white_strength[pos] = strength;
    q->white_attenuation[pos] = attenuation;
  }
  if ((color_mask & BLACK) && strength > q->black_strength[pos]) {
    q->black_strength[pos] = strength;
    q->black_attenuation[pos] = attenuation;
  }
}

int compare_intrusions(const void *a, const void *b)
{
  const intrusion *first = static_cast<const intrusion *>(a);
  const intrusion *second = static_cast<const intrusion *>(b);
  // Sorting by source and then point puts one stone's intrusions side by side and duplicates of a
  // point next to each other. apply_intrusions finds both by comparing neighbours alone.
  if (first->source != second->source)
    return first->source - second->source;
  if (first->point != second->point)
    return first->point - second->point;
  return first->strength > second->strength ? 1 : -1;
}

void apply_intrusions(influence_record *q, int color)
{
  comb_sort(q->intrusions, q->intrusion_count, sizeof(intrusion), compare_intrusions);
  const char *color_word = color == BLACK ? "black" : "white";
  const bool traced = debug_flags & DEBUG_INFLUENCE;
  const float *own_strength = strength_of(q, color);

  int i = 0;
  while (i < q->intrusion_count) {
    const intrusion &entry = q->intrusions[i];
    // With no anchor stone there is no strength to share out, so the entry is applied in full.
    if (entry.source == 0) {
      raise_source_strength(entry.point, color, entry.strength, entry.attenuation, q);
      if (traced)
        engine_printf("Adding %s intrusion at %1m, value %f\n", color_word, entry.point,
                      entry.strength);
      i++;
      continue;
    }
    const int source = entry.source;
    int end = i;
    float total = 0.0f;
    // Entries for the same point count once in the total; the loop below skips the same ones, so
    // the sum matches what is applied.
    for (; end < q->intrusion_count && q->intrusions[end].source == source; end++)
      if (end == i || q->intrusions[end].point != q->intrusions[end - 1].point)
        total += q->intrusions[end].strength;
    float limit = own_strength[source];
    if (q != &followup_influence)
      limit *= 0.6f;
    // With a source of 100 and intrusions of 40 and 50, the total 90 exceeds the limit 60, and the
    // factor 2/3 gives 26.7 and 33.3. In followup_influence the limit is 100 and both stay whole.
    // A source without strength has limit 0, which cancels its intrusions; a total of 0 is not
    // divided by.
    const float correction = limit < total ? limit / total : 1.0f;
    for (int k = i; k < end; k++) {
      if (k != i && q->intrusions[k].point == q->intrusions[k - 1].point)
        continue;
      const float strength = correction * q->intrusions[k].strength;
      raise_source_strength(q->intrusions[k].point, color, strength, q->intrusions[k].attenuation,
                            q);
      if (traced)
        engine_printf("Adding %s intrusion for %1m at %1m, value %f (correction %f)\n",
                      color_word, source, q->intrusions[k].point, strength, correction);
    }
    i = end;
  }
}

// The order matters: patterns fill the intrusion list before it is applied, and the removal of
// blocks comes last because it must see the sources made by patterns and intrusions and undo the
// damping on their points.
void match_influence_patterns(influence_record *q, int color)
{
  current_influence_record = q;
  if (influence_patterns)
    match_patterns(influence_pattern_callback, 6, influence_patterns, q, nullptr);
  if (color != EMPTY && barrier_patterns)
    match_patterns(influence_pattern_callback, color, barrier_patterns, q, nullptr);
  if (q->is_territorial)
    apply_intrusions(q, color);

  // Next to a safe stone the opponent's influence is damped.
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    // Marks can stand on points without a stone, and OTHER_COLOR below needs a stone colour, so
    // both are tested.
    if (!ON_BOARD1(pos) || !q->safe_stone_marks[pos] || !IS_STONE(board[pos]))
      continue;
    float *permeability = permeability_of(q, OTHER_COLOR(board[pos]));
    for (int k = 0; k < 8; k++) {
      const int n = pos + delta[k];
      if (!ON_BOARD1(n) || q->safe_stone_marks[n])
        continue;
      // The first four directions are the orthogonal neighbours, the rest the diagonals. Factors
      // of several stones multiply: an empty point between two white safe stones keeps 0.25 * 0.25
      // = 0.0625 of its black permeability.
      permeability[n] *= k < 4 ? 0.25f : 0.65f;
    }
  }
  remove_unneeded_blocks(q);
}
