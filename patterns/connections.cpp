/*
 * Turns matches of the conn patterns into cut marks and merged dragons. match_patterns hands each
 * match to one of two filters, which pass cut patterns or the rest on to the shared
 * cut_connect_pattern_callback. That callback drops a match that fails its tests, runs the
 * pattern's action, then marks points or merges dragons. Marks are ORed into cut_point_flags, so
 * they pile up until the caller clears the array.
 */
#include "patterns/connections.h"

#include "engine/analysis/dragon.h"
#include "engine/board/options.h"
#include "engine/board/printutils.h"
#include "engine/reading/reading.h"
#include "patterns/conn.h"
#include "patterns/matchpat.h"
#include "patterns/symmetry.h"

int cut_point_flags[POINT_TABLE_SIZE];

// A mark carries the colour its pattern was matched for, the side that gets cut, so the lookup
// masks with the opposite of color.
int cut_point_for(int pos, int color)
{
  return (cut_point_flags[pos] & OTHER_COLOR(color)) != 0;
}

namespace {

constexpr unsigned CLASS_MODIFIER = 0x10;
constexpr unsigned CLASS_CONNECTION = 0x80;
constexpr unsigned CLASS_CUT = 0x200;
constexpr int DEBUG_CONNECTIONS = 0x20;

// During reading the joins land in new_dragon_origins, so the dragon of a
// point is read there.
int dragon_origin_of(int pos)
{
  return stackp == 0 ? dragon[pos].origin : new_dragon_origins[pos];
}

// 1 when every 'O' point of the match lies in the dragon of the first one.
int all_in_one_dragon(int anchor, const pattern *p, int t)
{
  // Without an 'O' point first stays 0 and the result is 1, so such a connection match is dropped
  // as having nothing to join.
  int first = 0;
  for (int k = 0; k < p->patn_count; k++) {
    if (p->patn[k].att != ATT_O)
      continue;
    int origin = dragon_origin_of(anchor + transformed_offset_table[p->patn[k].offset_index][t]);
    if (first == 0)
      first = origin;
    else if (origin != first)
      return 0;
  }
  return 1;
}

}  // namespace

void cut_connect_pattern_callback(int anchor, int color, pattern *p, int t)
{
  const int move = anchor + transformed_offset_table[p->move_index][t];
  const bool cut = (p->class_bits & CLASS_CUT) != 0;
  const bool connection = (p->class_bits & CLASS_CONNECTION) != 0;

  // The cut is the opponent's move, so a point where that stone would not be safe yields no mark.
  if (cut && !safe_move(move, OTHER_COLOR(color)))
    return;
  if (connection && all_in_one_dragon(anchor, p, t))
    return;
  if ((p->test_flags & 1) && !p->test(t, move, color, 0))
    return;
  if (p->helper && !p->helper(p, t, move, color))
    return;

  // A cutting stone that can simply be captured makes no cut.
  if (cut && !(p->class_bits & CLASS_MODIFIER)) {
    for (int k = 0; k < p->patn_count; k++) {
      if (p->patn[k].att != ATT_X)
        continue;
      int pos = anchor + transformed_offset_table[p->patn[k].offset_index][t];
      if (attack(pos, nullptr) == WIN && !does_defend(move, pos))
        return;
    }
  }

  if (debug_flags & DEBUG_CONNECTIONS) {
    if (cut) {
      engine_printf("Cutting pattern %s+%d found at %1m\n", p->name, t, anchor);
      engine_printf("cutting point %1m\n", move);
    } else if (connection) {
      engine_printf("Connecting pattern %s+%d found at %1m\n", p->name, t, anchor);
    }
  }

  // A last argument of 1 runs the action, where 0 above asked for the constraint. It follows every
  // rejecting test, so a refused match has no effect.
  if (p->test_flags & 2)
    p->test(t, move, color, 1);

  if (cut)
    cut_point_flags[move] |= color;
  if (!cut && !connection)
    return;

  int first_dragon = 0;
  for (int k = 0; k < p->patn_count; k++) {
    const int pos = anchor + transformed_offset_table[p->patn[k].offset_index][t];
    if (connection) {
      if (p->patn[k].att != ATT_O || board[pos] != color)
        continue;
      // Any nonzero attack result, even one short of WIN, keeps the stone out of the join, unless
      // the pattern is of the modifier class.
      if (!(p->class_bits & CLASS_MODIFIER) && attack(pos, nullptr) != 0)
        continue;
      if (first_dragon == 0) {
        first_dragon = dragon_origin_of(pos);
      } else if (dragon_origin_of(pos) != first_dragon) {
        if (verbose || (debug_flags & DEBUG_CONNECTIONS))
          engine_printf("Pattern %s joins %C dragons %1m, %1m\n", p->name, color, first_dragon,
                        dragon_origin_of(pos));
        merge_dragons(pos, first_dragon);
        // Merging can change the origin, so it is read again; a third 'O' stone is then compared
        // with the joined dragon.
        first_dragon = dragon_origin_of(pos);
      }
    } else {
      // The '!' points lead the list of a cut pattern.
      if (p->patn[k].att != ATT_not)
        break;
      cut_point_flags[pos] |= color;
      if (debug_flags & DEBUG_CONNECTIONS)
        engine_printf("inhibiting connection at %1m\n", pos);
    }
  }
}

void cut_pattern_filter(int anchor, int color, pattern *p, int transformation, void *)
{
  if (p->class_bits & CLASS_CUT)
    cut_connect_pattern_callback(anchor, color, p, transformation);
}

void connection_pattern_filter(int anchor, int color, pattern *p, int transformation, void *)
{
  if (!(p->class_bits & CLASS_CUT))
    cut_connect_pattern_callback(anchor, color, p, transformation);
}

void scan_cut_patterns()
{
  match_patterns(cut_pattern_filter, 6, &conn, nullptr, nullptr);
}

void scan_connection_patterns()
{
  match_patterns(connection_pattern_filter, 6, &conn, nullptr, nullptr);
}
