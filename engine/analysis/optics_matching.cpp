// Eye-space evaluation: the space as a graph matched against the shape table,
// half-eye combinations, the size fallback and the owl's estimate.
#define ENGINE_MODULE_PATH "engine/optics"

#include <cstdlib>
#include <cstring>

#include "engine/analysis/optics.h"
#include "engine/board/options.h"
#include "engine/board/printutils.h"
#include "engine/reading/reading.h"

// Values an eye space by turning its points into a list of vertices and searching the shape table
// for an entry with the same graph. graph_eye_value runs that match up to three times, switching
// single half eyes off in between, and merges the results. eye_space_value and guess_eye both try
// it first and fall back on arithmetic over size and margins when no entry fits. The matcher keeps
// its used-marks and list length in file-level variables, so one match must finish before another
// starts.
const eye_graph_entry *eye_graph_database = eye_graph_table;

// Indexed by the origin of the eye space, one table for each eye colour. Only graph_eye_value
// fills them, and only when asked to record.
eye_vital_record white_eye_vital_points[POINT_TABLE_SIZE];
eye_vital_record black_eye_vital_points[POINT_TABLE_SIZE];

void clear_eye_vital_points() {
  std::memset(white_eye_vital_points, 0, sizeof white_eye_vital_points);
  std::memset(black_eye_vital_points, 0, sizeof black_eye_vital_points);
}

namespace {

// Used-marks of the list vertices in the current match.
char vertex_used[MAX_EYE_GRAPH_VERTICES];
int vertices_used;
// Set by find_eye_graph_match before any entry is tried; the scans for free vertices stop here.
int list_length;

// Real points are adjacent when their indices differ by 1 or by 20, the step between board rows. A
// pseudo-vertex has position 0 and touches only the half eye directly before it in the list.
bool list_adjacent(const eye_list_vertex *list, int i, int j) {
  if (list[i].pos != 0 && list[j].pos != 0) {
    const int d = std::abs(list[i].pos - list[j].pos);
    return d == 1 || d == 20;
  }
  if (j == i + 1 && list[i].half_eye && list[j].pos == 0)
    return true;
  return i == j + 1 && list[j].half_eye && list[i].pos == 0;
}

// Tests whether list vertex m can play entry vertex u, given the choices map already holds for the
// vertices below u.
bool vertex_fits(const eye_graph_entry &entry, int u, const eye_list_vertex *list, int m,
                 const int *map) {
  const eye_graph_vertex &v = entry.vertices[u];
  const eye_list_vertex &point = list[m];
  // The edge value is a minimum: 0 fits anywhere, 1 needs an edge or corner point, 2 needs a
  // corner. Neighbour count and margin must agree exactly.
  if (v.neighbor_count != point.neighbor_count || v.marginal != point.marginal ||
      v.edge > point.edge)
    return false;
  if (point.has_stone ? !(v.flags & EYE_VERTEX_MAY_HOLD_STONE)
                      : !(v.flags & EYE_VERTEX_MAY_BE_EMPTY))
    return false;
  // Only neighbours below u have a place in map yet. A link to a later vertex is tested when that
  // vertex is placed, from its own neighbour list.
  for (int k = 0; k < v.neighbor_count; k++) {
    const int w = v.neighbors[k];
    if (w < u && !list_adjacent(list, map[w], m))
      return false;
  }
  return true;
}

// The next list index above from that the match has not taken, or list_length.
int next_untaken(int from) {
  int m = from + 1;
  while (m < list_length && vertex_used[m])
    m++;
  return m;
}

// Backtracking search that fills map with the list index chosen for each entry vertex. u is the
// entry vertex being placed and m the list vertex on trial; the marks cover only the vertices
// placed so far.
bool entry_matches(const eye_graph_entry &entry, const eye_list_vertex *list, int *map) {
  std::memset(vertex_used, 0, sizeof vertex_used);
  vertices_used = 0;
  const int count = entry.vertex_count;
  int u = 0;
  int m;
  // next_free_vertex marks the slot it returns, but a candidate may be marked only once it fits,
  // so the mark and its count are taken back at once.
  next_free_vertex(&m);
  vertex_used[m] = 0;
  vertices_used--;
  for (;;) {
    if (m < list_length && vertex_fits(entry, u, list, m, map)) {
      map[u] = m;
      vertex_used[m] = 1;
      vertices_used++;
      if (++u == count)
        return true;
      next_free_vertex(&m);
      vertex_used[m] = 0;
      vertices_used--;
      continue;
    }
    if (m < list_length) {
      m = next_untaken(m);
      continue;
    }
    // The candidates for u are used up. With u at 0 there is no earlier choice to change, so the
    // entry fails.
    if (u == 0)
      return false;
    u--;
    vertex_used[map[u]] = 0;
    vertices_used--;
    // Resume above the rejected choice, since the lower indices were already tried for this
    // vertex.
    m = next_untaken(map[u]);
  }
}

// Board points whose eye record in eyes has color and is not marginal, scored
// around p: diagonals 1, empty orthogonal neighbours 2, stones 3.
int vital_point_score(int p, int color, const eye_record *eyes) {
  int score = 0;
  for (int k = 0; k < 8; k++) {
    const int n = p + delta[k];
    if (!ON_BOARD1(n) || eyes[n].color != color || eyes[n].margin_flag)
      continue;
    if (k >= 4)
      score += 1;
    else
      score += board[n] == EMPTY ? 2 : 3;
  }
  // A point without any such neighbour still scores 2, as much as one beside a single empty point.
  return score == 0 ? 2 : score;
}

bool in_list(int pos, const int *list, int n) {
  for (int k = 0; k < n; k++)
    if (list[k] == pos)
      return true;
  return false;
}

}  // namespace

// Takes the lowest unmarked list index and marks it. When the whole list is taken, the slot equals
// list_length, which callers must not use as a vertex.
void next_free_vertex(int *slot) {
  int m = 0;
  while (m < list_length && vertex_used[m])
    m++;
  *slot = m;
  if (m < MAX_EYE_GRAPH_VERTICES) {
    vertex_used[m] = 1;
    vertices_used++;
  }
}

// Returns the index of the first matching entry from start on, or -1. map is meaningful only after
// a match, because failed attempts leave partial choices in it.
int find_eye_graph_match(const eye_graph_entry *table, int start, const eye_list_vertex *list,
                         int n, int marginal, int *map) {
  list_length = n;
  // An entry with null vertices ends the table.
  for (int k = start; table[k].vertices; k++) {
    const eye_graph_entry &entry = table[k];
    if (entry.vertex_count == n && entry.marginal_count == marginal &&
        entry_matches(entry, list, map))
      return k;
  }
  return -1;
}

// Returns the colour of the eye space on a match and 0 otherwise. On 0, value, the two points and
// the candidates are left untouched; the points are also left alone when the matched value has no
// urgency, so callers must preset them.
int match_eye_graph(int origin, int *attack_point, int *defense_point, eye_value *value,
                    eye_record *eyes, half_eye_record *heyes, eye_vital_candidates *candidates) {
  engine_assert(attack_point != nullptr, origin);
  engine_assert(defense_point != nullptr, origin);
  const eye_record &e = eyes[origin];
  if (!(e.esize - e.msize <= 8 && e.msize <= 20))
    return 0;

  eye_list_vertex list[MAX_EYE_GRAPH_VERTICES];
  int n = 0, marginal = 0;
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (!ON_BOARD1(pos) || eyes[pos].origin != origin)
      continue;
    const int half = point_is_half_eye(heyes, pos);
    // A space that outgrows the list counts as unmatched; the same test is repeated before a
    // pseudo-vertex is added.
    if (n >= MAX_EYE_GRAPH_VERTICES)
      return 0;
    const int edge = is_corner_point(pos) ? 2 : is_edge_point(pos) ? 1 : 0;
    // A half eye counts its pseudo-vertex as one more neighbour: with two neighbours in the space
    // it is listed with three.
    list[n++] = eye_list_vertex{pos, eyes[pos].space_neighbor_count + half, edge,
                                eyes[pos].margin_flag, IS_STONE(board[pos]), half};
    marginal += eyes[pos].margin_flag;
    if (half) {
      if (n >= MAX_EYE_GRAPH_VERTICES)
        return 0;
      // This must directly follow its half eye, because list_adjacent and the vital-point step
      // below find the owner at the preceding index.
      list[n++] = eye_list_vertex{0, 1, 0, 1, 0, 0};
      marginal++;
    }
  }

  int map[MAX_EYE_GRAPH_VERTICES];
  const int found = find_eye_graph_match(eye_graph_database, 0, list, n, marginal, map);
  if (found < 0)
    return 0;
  const eye_graph_entry &entry = eye_graph_database[found];
  *value = entry.value;
  candidates->num_attacks = 0;
  candidates->num_defenses = 0;
  const int color = e.color;

  if (eye_value_urgency(value) > 0) {
    for (int u = 0; u < entry.vertex_count; u++) {
      const int m = map[u];
      // Here the matched vertex has no board point of its own, so its marks are translated through
      // the half eye listed just before it.
      const bool pseudo = entry.vertices[u].marginal && m > 0 && list[m].pos == 0 &&
                          list[m - 1].half_eye;
      const half_eye_record *half = pseudo ? &heyes[list[m - 1].pos] : nullptr;
      // A marked pseudo-vertex stands for the points that decide its half eye.
      auto append = [&](int mark, int *points, int *count, int half_count, const short *half_points) {
        if (!(entry.vertices[u].flags & mark))
          return;
        if (half)
          for (int k = 0; k < half_count; k++)
            points[(*count)++] = half_points[k];
        else
          points[(*count)++] = list[m].pos;
      };
      append(EYE_VERTEX_VITAL_ATTACK, candidates->attack_points, &candidates->num_attacks,
             half ? half->num_attacks : 0, half ? half->attack_point : nullptr);
      append(EYE_VERTEX_VITAL_DEFENSE, candidates->defense_points, &candidates->num_defenses,
             half ? half->num_defenses : 0, half ? half->defense_point : nullptr);
    }
    engine_assert(candidates->num_attacks > 0 && candidates->num_defenses > 0, origin);

    // Below any reachable score, so the first candidate is always taken; on equal scores the
    // earlier one stays.
    int best = -1000;
    for (int k = 0; k < candidates->num_attacks; k++) {
      const int p = candidates->attack_points[k];
      const int score = vital_point_score(p, color, eyes);
      if (score > best) {
        best = score;
        *attack_point = p;
      }
    }
    best = -1000;
    for (int k = 0; k < candidates->num_defenses; k++) {
      const int p = candidates->defense_points[k];
      int score = vital_point_score(p, color, eyes);
      // An unsafe defence is penalised, not excluded: a score of 3 drops to -2 and can still win
      // when nothing better is listed.
      if (safe_move(p, color) != WIN) {
        score -= 5;
        if (score == 0)
          score = 2;
      }
      if (score > best) {
        best = score;
        *defense_point = p;
      }
    }
    if (debug_flags & 0x02) {
      engine_printf("  vital points: %1m (attack) %1m (defense)\n", *attack_point,
                    *defense_point);
      engine_printf("  pattern matched:  %d\n", entry.id);
    }
  }
  if (verbose)
    engine_printf("eye space at %1m of type %d\n", origin, entry.id);
  return color;
}

// Refines the plain match in two steps: first a half eye whose deciding point lies inside this
// same space, then a lone half eye of low topology value. Returns 0, with nothing recorded, when
// the first match fails.
int graph_eye_value(int origin, int *attack_point, int *defense_point, eye_value *value,
                    eye_record *eyes, half_eye_record *heyes, int record_vital_points) {
  eye_vital_candidates first;
  const int color = match_eye_graph(origin, attack_point, defense_point, value, eyes, heyes,
                                    &first);
  if (color == 0)
    return 0;
  eye_vital_candidates *in_force = &first;

  int combination = 0, combination_attack = 0, combination_defense = 0;
  int low_topology = 0, last_low = 0;
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (!ON_BOARD1(pos) || eyes[pos].origin != origin || heyes[pos].type != HALF_EYE_TYPE)
      continue;
    // Only the first half eye in board order with an attack or defence point inside this space is
    // used for the combination.
    if (!combination) {
      int attack = 0, defense = 0;
      for (int k = 0; k < heyes[pos].num_attacks && !attack; k++)
        if (eyes[heyes[pos].attack_point[k]].origin == origin)
          attack = heyes[pos].attack_point[k];
      for (int k = 0; k < heyes[pos].num_defenses && !defense; k++)
        if (eyes[heyes[pos].defense_point[k]].origin == origin)
          defense = heyes[pos].defense_point[k];
      if (attack || defense) {
        combination = pos;
        combination_attack = attack;
        combination_defense = defense;
      }
    }
    if (heyes[pos].topology_value < 3.0f) {
      low_topology++;
      last_low = pos;
    }
  }

  if (combination) {
    eye_value second;
    int attack2 = 0, defense2 = 0;
    eye_vital_candidates candidates2;
    // Matches again with this point no longer typed as a half eye. The type has to be put back
    // right afterwards, since heyes belongs to the caller.
    heyes[combination].type = 0;
    const int matched = match_eye_graph(origin, &attack2, &defense2, &second, eyes, heyes,
                                        &candidates2);
    heyes[combination].type = HALF_EYE_TYPE;
    if (matched) {
      // The attack counts as combined only if the point against the half eye is also a vital
      // attack point of the second match, so one move serves both purposes, and only if it lowers
      // b.
      if (combination_attack && second.b < value->b &&
          in_list(combination_attack, candidates2.attack_points, candidates2.num_attacks)) {
        value->a = second.a;
        value->b = second.b;
        first.attack_points[0] = combination_attack;
        first.num_attacks = 1;
        *attack_point = attack2;
      }
      // The mirror case for the defender: one move serves both purposes and raises c.
      if (combination_defense && value->c < second.c &&
          in_list(combination_defense, candidates2.defense_points, candidates2.num_defenses)) {
        value->c = second.c;
        value->d = second.d;
        first.defense_points[0] = combination_defense;
        first.num_defenses = 1;
        *defense_point = defense2;
      }
      // The value now depends on who moves first, so points still at 0 are filled from the half
      // eye.
      if (value->c != value->b) {
        engine_assert(combination_attack || combination_defense, origin);
        if (*attack_point == 0)
          *attack_point = combination_attack ? combination_attack : combination_defense;
        if (*defense_point == 0)
          *defense_point = combination_defense;
      }
    }
  }

  // Declared outside the block because in_force may still point to it when the vital points are
  // recorded.
  eye_vital_candidates third_candidates;
  if (low_topology == 1) {
    eye_value third;
    int attack3 = 0, defense3 = 0;
    heyes[last_low].type = 0;
    const int matched = match_eye_graph(origin, &attack3, &defense3, &third, eyes, heyes,
                                        &third_candidates);
    heyes[last_low].type = HALF_EYE_TYPE;
    // Here the third result replaces value and both points as a whole, unlike the combination,
    // which updates attack and defence separately.
    if (matched && value->c < third.c) {
      *value = third;
      *attack_point = attack3;
      *defense_point = defense3;
      in_force = &third_candidates;
    }
  }

  // At most three points of each kind are stored and unused slots keep their old content, so
  // clear_eye_vital_points has to run before a fresh round.
  if (record_vital_points) {
    eye_vital_record &record =
        color == WHITE ? white_eye_vital_points[origin] : black_eye_vital_points[origin];
    for (int k = 0; k < 3 && k < in_force->num_defenses; k++)
      record.defense_points[k] = in_force->defense_points[k];
    for (int k = 0; k < 3 && k < in_force->num_attacks; k++)
      record.attack_points[k] = in_force->attack_points[k];
  }
  return 1;
}

void eye_space_value(int origin, eye_value *value, int *attack_point, int *defense_point,
                     eye_record *eyes, half_eye_record *heyes, int record_vital_points) {
  *attack_point = 0;
  *defense_point = 0;
  if (debug_flags & 0x02) {
    print_eye_space(eyes, heyes, origin);
    engine_printf("\n");
  }
  if (graph_eye_value(origin, attack_point, defense_point, value, eyes, heyes,
                      record_vital_points))
    return;
  // Each marginal point costs two: size 7 with two marginal points gives 3, hence one eye. The
  // attack and defence points stay 0 on this path.
  const int e = eyes[origin].esize - 2 * eyes[origin].msize;
  if (e > 3)
    assign_eye_value(value, 2, 2, 2, 2);
  else if (e >= 1)
    assign_eye_value(value, 1, 1, 1, 1);
  else
    assign_eye_value(value, 0, 0, 0, 0);
}

void guess_eye(int origin, eye_value *value, int *pessimistic_min, int *attack_point,
               int *defense_point, eye_record *eyes, half_eye_record *heyes) {
  const int owner = eyes[origin].color;
  const int opponent = OTHER_COLOR(owner);
  const int esize = eyes[origin].esize;
  const bool trace = (debug_flags & 0x02) != 0;

  int margins = 0, halves = 0, inner_margins = 0, stones = 0, bulk = 0;
  char strings_seen[POINT_TABLE_SIZE] = {};
  // Indexed by the number of neighbours inside the space, 0 to 4; compact shapes gather a high
  // bulk, thin ones a low or negative one.
  static const int bulk_by_neighbors[5] = {-1, -1, 1, 4, 12};
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (!ON_BOARD1(pos) || eyes[pos].origin != origin)
      continue;
    const bool half = point_is_half_eye(heyes, pos);
    const bool marginal = eyes[pos].margin_flag;
    if (marginal || half)
      margins++;
    if (half)
      halves++;
    if (marginal && eyes[pos].margin_neighbor_count)
      inner_margins++;
    if (!marginal && !half && IS_STONE(board[pos]))
      stones++;
    bulk += bulk_by_neighbors[static_cast<int>(eyes[pos].space_neighbor_count)];
    for (int k = 0; k < 4; k++) {
      const int n = pos + delta[k];
      if (!ON_BOARD1(n)) {
        bulk += 2;
      } else if (board[n] == owner && !strings_seen[string_origin(n)]) {
        // Marked by string origin, so a surrounding string adds its 4 once, however many points of
        // the space it touches.
        strings_seen[string_origin(n)] = 1;
        bulk += 4;
      }
    }
  }

  *attack_point = 0;
  *defense_point = 0;
  if (trace) {
    print_eye_space(eyes, heyes, origin);
    engine_printf("\n");
  }

  // Passes 0 for recording, so an estimate leaves the vital-point tables unchanged.
  if (graph_eye_value(origin, attack_point, defense_point, value, eyes, heyes, 0)) {
    *pessimistic_min = value->b - margins;
    if (esize == 1 && is_ko_capture(origin, opponent, nullptr))
      *pessimistic_min = 0;
    if (trace)
      engine_printf("  graph matching - %s, pessimistic_min=%d\n", eye_value_text(value),
                    *pessimistic_min);
  } else {
    // A half eye is also counted in margins, so it costs one point net, while a marginal point
    // costs two, or three if it has marginal neighbours. Size 7 with one half eye gives 7 + 1 - 2
    // = 6.
    const int x = esize + halves - inner_margins - 2 * margins;
    if (x > 3) {
      assign_eye_value(value, 2, 2, 2, 2);
      *pessimistic_min = 1;
      if ((margins == 0 && x >= 8) || (margins >= 1 && x >= 10)) {
        int v = margins > 0 ? (x - 2 - 8) / 2 + 2 : (x - 8) / 2 + 2;
        // With size and x both 12 and no margins, v starts at 4 and the threshold is 4 * 3 + 48 -
        // 8 = 52. A bulk of 76 exceeds it by 24, which takes off 24 / 12 = 2 eyes.
        const int threshold = (x - 8) * (x - 9) + 4 * esize - 8;
        if (trace)
          engine_printf("size: %d(%d), threshold: %d, bulk score: %d\n", esize, x, threshold,
                        bulk);
        if (x <= 14 && bulk > threshold) {
          v -= (bulk - threshold) / esize;
          if (v < 2)
            v = 2;
        }
        // In the example above, a bulk below 64 makes the minimum equal v; otherwise it stays at
        // 1.
        if (x > 14 || bulk < esize + threshold)
          *pessimistic_min = v;
        assign_eye_value(value, v, v, v, v);
      }
    } else if (x >= 1) {
      assign_eye_value(value, 1, 1, 1, 1);
      *pessimistic_min = margins == 0 ? 1 : 0;
    } else {
      // Size 6 with three plain margins gives x = 0, but three points remain beyond the margins,
      // so an eye is still possible if the defender moves first.
      if (esize - margins < 3)
        assign_eye_value(value, 0, 0, 0, 0);
      else
        assign_eye_value(value, 0, 0, 1, 1);
      *pessimistic_min = 0;
    }
    if (trace)
      engine_printf("  guess_eye - %s, pessimistic_min=%d\n", eye_value_text(value),
                    *pessimistic_min);
  }

  // b minus margins can fall below zero when the matched shape has more margins than eyes.
  if (*pessimistic_min < 0) {
    *pessimistic_min = 0;
    if (trace)
      engine_printf("  pessimistic min revised to 0\n");
  }
  if (stones >= 2 && *pessimistic_min <= 0) {
    *pessimistic_min = 1;
    if (trace)
      engine_printf("  pessimistic min revised to 1 (interior stones)\n");
  }

  // The estimate leaves a gap but no attack is known, so pick a point that settles a margin or a
  // half eye. A defence point found earlier is replaced along with it.
  if (*attack_point == 0 && value->c != *pessimistic_min) {
    int best = 0, best_attack = 0, best_defense = 0;
    for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
      if (!ON_BOARD1(pos) || eyes[pos].origin != origin)
        continue;
      double score;
      int attack, defense;
      if (eyes[pos].margin_flag && board[pos] == EMPTY) {
        score = eyes[pos].space_neighbor_count;
        if (move_is_self_atari(pos, opponent))
          score *= 0.5;
        if (is_edge_point(pos))
          score *= 0.1;
        attack = defense = pos;
      } else if (point_is_half_eye(heyes, pos)) {
        score = 0.75;
        attack = heyes[pos].attack_point[0];
        defense = heyes[pos].defense_point[0];
      } else {
        continue;
      }
      // Compared as whole hundredths. An empty marginal point with one neighbour scores 100 and
      // beats a half eye at 75, but as self-atari for the opponent it drops to 50 and loses.
      const int hundredths = static_cast<int>(score / 0.01 + 0.5);
      if (hundredths > best) {
        best = hundredths;
        best_attack = attack;
        best_defense = defense;
      }
    }
    if (best > 0) {
      *defense_point = best_defense;
      *attack_point = best_attack;
    }
  }
  if (*defense_point)
    engine_assert(ON_BOARD1(*defense_point), *defense_point);
  if (*attack_point)
    engine_assert(ON_BOARD1(*attack_point), *attack_point);
}
