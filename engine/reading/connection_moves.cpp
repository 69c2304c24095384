// Candidate moves between two connection distance maps.
#define ENGINE_MODULE_PATH "engine/readconnect"
#include "engine/reading/connection_moves.h"

#include <cstdio>

#include "engine/board/printutils.h"
#include "engine/reading/reading.h"
#include "engine/reading/reading_deps.h"
#include "utils/numeric.h"

namespace {

// A candidate list with one score per move; the move array belongs to the caller.
struct candidate_list {
  // Written in step with scores: index k in both arrays describes the same move.
  int *moves;
  float scores[MAX_CONNECTION_CANDIDATES];
  int count;
};

// Lists move with score; a listed move keeps the smaller score.
void add_candidate(candidate_list *list, int move, float score) {
  // The search keeps every point listed at most once, so a point proposed for several reasons gets
  // a single entry and is adjusted only once later.
  for (int k = 0; k < list->count; k++) {
    if (list->moves[k] == move) {
      if (score < list->scores[k])
        list->scores[k] = score;
      return;
    }
  }
  // A full list drops new moves without a signal; the search above has already handled moves that
  // are listed.
  if (list->count >= MAX_CONNECTION_CANDIDATES)
    return;
  list->moves[list->count] = move;
  list->scores[list->count] = score;
  list->count++;
}

// The primary scores from the points of map1's queue.
void score_points(candidate_list *list, int str1, int colour_to_move, const connection_map *map1,
                  const connection_map *map2, float d12, float d21) {
  const int own = board[str1];
  const int other = OTHER_COLOR(own);
  const bool connecting = colour_to_move == own;
  for (int k = 0; k < map1->queue_end; k++) {
    const int pos = map1->queue[k];
    const float a = map1->dist[pos], sa = map1->step[pos];
    const float b = map2->dist[pos], sb = map2->step[pos];
    // Taking off the point's own step leaves the distance at which the path arrives next to it.
    // With dist 2.0 and step 1.0, near1 is 1.0.
    const float near1 = a - sa, near2 = b - sb;
    // The sum bounds the total gap, while the other two tests drop points lying more than 0.2
    // beyond the far end. With d12 = 2.0 a point at a = 2.3 is skipped even if it is very near
    // str2.
    if (near1 + near2 > 2.5 || a > d12 + 0.2 || b > d21 + 0.2)
      continue;
    if (verbose > 0)
      engine_printf("%oMove %1m, (%f, %f, %f, %f)\n", pos, static_cast<double>(a),
                    static_cast<double>(sa), static_cast<double>(b), static_cast<double>(sb));
    // Lower scores are better throughout, so each bonus is subtracted and each penalty added.
    float s = near1 + near2;
    if (verbose > 0)
      engine_printf("%o  %f, primary distance\n", static_cast<double>(s));
    // Both comparisons are strict: 1.0 against 1.4 counts as balanced, 1.0 against 1.5 does not,
    // and neither does 0 against 0.
    if (1.5 * near1 > near2 && near1 < 1.5 * near2) {
      s -= 0.1;
      if (verbose > 0)
        engine_printf("%o  -0.1, well balanced\n");
    }
    // Both paths entering through the same point means this one is a side branch off the route,
    // not a link in it. Zero means no origin, so two zeros are not a match.
    if (map1->came_from[pos] != 0 && map1->came_from[pos] == map2->came_from[pos]) {
      if (verbose > 0)
        engine_printf("%o  discarded, not between strings\n");
      continue;
    }
    if (board[pos] == EMPTY) {
      if (move_not_trivially_lost(pos, colour_to_move))
        add_candidate(list, pos, s);
      else if (verbose > 0)
        engine_printf("%o  discarded, self atari\n");
    } else if (board[pos] == other) {
      int acode, apos, dcode, dpos;
      // A stone cannot be played on, so the candidate becomes the string's attack or defence
      // point, scored from the string's own distances.
      attack_defend_codes(pos, &acode, &apos, &dcode, &dpos);
      if (verbose > 0)
        engine_printf("%o  attack with code %d at %1m, defense with code %d at %1m\n", acode, apos,
                      dcode, dpos);
      if (connecting && acode != 0 && apos != 0) {
        // A string with no defence need not be captured at once, so its capture is delayed: s =
        // 1.0 becomes 1.5 and the move is listed at 1.35.
        if (dcode == 0) {
          s += 0.5;
          if (verbose > 0)
            engine_printf("%o  +0.5, no defense\n");
        } else if (map1->dist[apos] + map2->dist[apos] > a + b) {
          s += 0.5;
          if (verbose > 0)
            engine_printf("%o  +0.5, attack point not on shortest path\n");
        }
        // The move listed is apos, not pos, and it does not pass move_not_trivially_lost here;
        // adjust_scores still penalises it if the new stone can be captured.
        add_candidate(list, apos, s - 0.15);
        if (verbose > 0)
          engine_printf("%o  -0.15 at %1m, capturing a string\n", apos);
      } else if (!connecting && acode != 0 && dcode != 0 && dpos != 0) {
        add_candidate(list, dpos, s - 0.5);
        if (verbose > 0)
          engine_printf("%o  -0.5 at %1m, defending a string\n", dpos);
      }
    } else if (board[pos] == own) {
      // Each pair takes one weak point from either map, looking for a spot where one move could
      // threaten both halves of the path at this string. The order of the pairs only settles ties,
      // because listing order survives the later stable sort.
      const int pairs[4][2] = {{map1->weak_point_b[pos], map2->weak_point_b[pos]},
                               {map1->weak_point_a[pos], map2->weak_point_b[pos]},
                               {map1->weak_point_b[pos], map2->weak_point_a[pos]},
                               {map1->weak_point_a[pos], map2->weak_point_a[pos]}};
      for (const auto &pair : pairs) {
        const int u = pair[0], v = pair[1];
        // This test must come before board[u] and board[v] are read, since it fails when either
        // weak point is not a point.
        if (!vulnerable_point_near(u, v, own))
          continue;
        if (board[u] == EMPTY && move_not_trivially_lost(u, colour_to_move)) {
          add_candidate(list, u, s);
          if (verbose > 0)
            engine_printf("%o  +0.0 at %1m, vulnerability\n", u);
        }
        if (v != u && board[v] == EMPTY && move_not_trivially_lost(v, colour_to_move)) {
          add_candidate(list, v, s);
          if (verbose > 0)
            engine_printf("%o  +0.0 at %1m, vulnerability\n", v);
        }
      }
    }
  }
}

// Strings next to the string at str with exactly n liberties.
int neighbours_with_libs(int str, int n) {
  // The array is only scratch room for the call; the callers need just the number of strings.
  int adj[MAX_ADJACENT_STRINGS];
  return neighbor_strings_with_libs(str, adj, n);
}

// The tactical adjustments of every listed move.
void adjust_scores(candidate_list *list, int str1, int str2, int colour_to_move,
                   const connection_map *map1, const connection_map *map2, float total) {
  const int own = board[str1];
  const int other = OTHER_COLOR(own);
  const bool connecting = colour_to_move == own;
  for (int k = 0; k < list->count; k++) {
    const int move = list->moves[k];
    float &s = list->scores[k];
    // Reset for every move. It limits the 0.7 bonus to once when disconnecting, while a connecting
    // move may collect it from several neighbours.
    bool capture_bonus_given = false;
    bool next_to_other = false;
    // The loop goes by direction, not by string, so an opponent string touching the move on two
    // sides earns its bonuses twice.
    for (int d = 0; d < 4; d++) {
      const int n = move + delta[d];
      if (board[n] == other) {
        next_to_other = true;
        s -= 0.15;
        if (verbose > 0)
          engine_printf("%o%1M -0.15, adjacent to attacker string\n", move);
        if (countlib(n) < 3) {
          s -= 0.2;
          if (verbose > 0)
            engine_printf("%o%1M -0.2, adjacent to attacker string with at most two liberties\n",
                          move);
          // The capture matters only if the move or the neighbour is close to both ends: at most
          // 0.5 before its own step in each map, with the neighbour nearer than total in both. One
          // such neighbour brings 0.15 + 0.2 + 0.7 = 1.05 in all.
          if ((connecting || !capture_bonus_given) &&
              (map1->dist[move] - map1->step[move] <= 0.5 ||
               map1->dist[n] - map1->step[n] <= 0.5) &&
              (map2->dist[move] - map2->step[move] <= 0.5 ||
               map2->dist[n] - map2->step[n] <= 0.5) &&
              map1->dist[n] < total && map2->dist[n] < total) {
            s -= 0.7;
            capture_bonus_given = true;
            if (verbose > 0)
              engine_printf("%o%1M -0.7, capture or atari of immediately connecting string\n",
                            move);
          }
        }
      } else if (board[n] == own && countlib(n) < 3) {
        s -= 0.2;
        if (verbose > 0)
          engine_printf("%o%1M -0.2, adjacent to defender string with at most two liberties\n",
                        move);
        // The capture of a string in atari counts only when the capturing stone ends with more
        // than one liberty, so that it is not itself left in atari.
        if (!connecting && countlib(n) == 1 && liberties_after_move(move, other, 2, nullptr) > 1) {
          // The bonus grows with the short-of-liberties strings around the captured one: two
          // neighbours with two liberties and one in atari give 0.2 + 0.5 = 0.7.
          const double bonus = 0.1 * neighbours_with_libs(n, 2) + 0.5 * neighbours_with_libs(n, 1);
          s -= bonus;
          if (verbose > 0)
            engine_printf("%o%1M -%f, capture of defender string\n", move, bonus);
        }
      }
    }
    if (!connecting && next_to_other && is_edge_point(move)) {
      s -= 0.1;
      if (verbose > 0)
        engine_printf("%o%1M -0.1, disconnect move on edge\n", move);
    }
    // A penalty rather than a removal: a stone that can be captured may still work as a sacrifice.
    if (capturable_after_move(move, colour_to_move)) {
      s += 0.3;
      if (verbose > 0)
        engine_printf("%o%1M +0.3, can be captured in a ladder\n", move);
    }
    // str2 is tested before it is used because a break-in passes 0. The bonus is given once, even
    // when the move is a liberty of both end strings.
    if ((is_liberty_of_string(move, str1) && countlib(str1) == 3) ||
        (str2 != 0 && IS_STONE(board[str2]) && is_liberty_of_string(move, str2) &&
         countlib(str2) == 3)) {
      s -= 0.1;
      if (verbose > 0)
        engine_printf("%o%1M -0.1, liberty of endpoint string with 3 libs\n", move);
    }
  }
}

// The comment of the sorted moves in the dump tree.
void trace_move_order(const int moves[], const float scores[], int n, bool connecting,
                      float cutoff) {
  char text[4096];
  size_t used = 0;
  auto append = [&](const char *format, auto... values) {
    if (used < sizeof text) {
      const int written = std::snprintf(text + used, sizeof text - used, format, values...);
      // snprintf returns the length it wanted, so used can pass the buffer size after a
      // truncation; the test above then stops further appends and the text stays terminated.
      if (written > 0)
        used += static_cast<size_t>(written);
    }
  };
  append("Move order for %sconnect: \n", connecting ? "" : "dis");
  for (int k = 0; k < n; k++) {
    const int col = col_of(moves[k]);
    // Column letters skip I: column 7 prints H and column 8 prints J. Rows are counted from the
    // other side, so row 0 prints as board_size.
    append("%c%d (%4.2f) \n", 'A' + col + (col >= 8 ? 1 : 0), board_size - row_of(moves[k]),
           static_cast<double>(scores[k]));
  }
  if (cutoff < NO_CANDIDATE_CUTOFF)
    append("(cutoff %f)\n", static_cast<double>(cutoff));
  add_reading_trace_comment(text);
}

}  // namespace

// Both arrays are reordered in full; the return value only tells how long a prefix to try.
int cut_connection_candidates(int n, int moves[], float scores[], int colour, float cutoff) {
  // Selection of the first smallest score, shifting the rest: equal scores keep their order.
  for (int k = 0; k + 1 < n; k++) {
    int best = k;
    for (int m = k + 1; m < n; m++)
      if (scores[m] < scores[best])
        best = m;
    const int move = moves[best];
    const float score = scores[best];
    for (int m = best; m > k; m--) {
      moves[m] = moves[m - 1];
      scores[m] = scores[m - 1];
    }
    moves[k] = move;
    scores[k] = score;
  }
  if (n == 0)
    return 0;
  // Scores 0.8, 2.0, 2.4 give the limit 2.3 and the result 2. If the first move is a ko capture,
  // the limit is 3.5 and all three stay, so the search does not hang on the ko alone.
  double limit = scores[0] + 1.5;
  if (n >= 2 && is_ko_capture(moves[0], colour, nullptr))
    limit = scores[1] + 1.5;
  // The loop below starts at the second move, so the best one needs its own test against cutoff.
  if (scores[0] > cutoff)
    return 0;
  for (int k = 1; k < n; k++)
    if (scores[k] > limit || scores[k] > cutoff)
      return k;
  return n;
}

int connection_move_candidates(int str1, int str2, int colour_to_move, const connection_map *map1,
                               const connection_map *map2, float d12, float d21, int moves[],
                               float total, float cutoff) {
  // The list writes straight into the caller's moves, while the scores live only here and are gone
  // on return.
  candidate_list list;
  list.moves = moves;
  list.count = 0;
  const reading_trace_state traces = silence_reading_traces();
  score_points(&list, str1, colour_to_move, map1, map2, d12, d21);
  adjust_scores(&list, str1, str2, colour_to_move, map1, map2, total);
  restore_reading_traces(traces);
  // Rounding has to come before the sort: sums built in a different order may differ in the last
  // bits, and such moves should tie and keep their listing order.
  for (int k = 0; k < list.count; k++)
    list.scores[k] = round_to_step(list.scores[k], 0.001f);
  const int count =
      cut_connection_candidates(list.count, list.moves, list.scores, colour_to_move, cutoff);
  if (verbose > 0) {
    engine_printf("%oSorted moves:\n");
    for (int k = 0; k < list.count; k++)
      engine_printf("%o%1M %f\n", list.moves[k], static_cast<double>(list.scores[k]));
  }
  // Checked after the traces are restored; while they are silenced the comment would have no tree
  // to go to.
  if (reading_trace_active())
    trace_move_order(list.moves, list.scores, list.count, colour_to_move == board[str1], cutoff);
  return count;
}

int connect_moves_from_distances(int str1, int str2, int colour_to_move, int moves[],
                                 float *total) {
  connection_map map1, map2;
  const reading_trace_state traces = silence_reading_traces();
  // The span covers both spreads and the scoring below, so an early return added in between must
  // also call end_quick_test_memo.
  begin_quick_test_memo();
  compute_distances_from(str1, str2, CONNECTION_MAP_CUTOFF, &map1, 1);
  compute_distances_from(str2, str1, CONNECTION_MAP_CUTOFF, &map2, 1);
  int lib;
  // A string in atari counts its liberty as part of itself.
  if (countlib(str1) == 1) {
    // The change is made after both spreads, so it affects the scoring of the liberty but not the
    // cross distances read for total.
    string_liberties(str1, 1, &lib);
    map1.dist[lib] = 0.0f;
    map1.came_from[lib] = 0;
    map2.dist[lib] = map2.dist[str1];
    map2.came_from[lib] = map1.came_from[str1];
  }
  if (countlib(str2) == 1) {
    string_liberties(str2, 1, &lib);
    map1.dist[lib] = map1.dist[str2];
    map2.dist[lib] = 0.0f;
  }
  *total = map1.dist[str2] < map2.dist[str1] ? map1.dist[str2] : map2.dist[str1];
  if (verbose > 0) {
    engine_printf("%oVariation %d\n", traces.variation);
    dump_move_stack();
    display_board(0);
    dump_connection_map(&map1);
    dump_connection_map(&map2);
  }
  // Restored before the scoring, which silences the traces itself and must find the live tree to
  // write the move order into it.
  restore_reading_traces(traces);
  const int count =
      connection_move_candidates(str1, str2, colour_to_move, &map1, &map2, map1.dist[str2],
                                 map2.dist[str1], moves, *total, NO_CANDIDATE_CUTOFF);
  end_quick_test_memo();
  return count;
}

int move_not_trivially_lost(int move, int colour) {
  if (!move_is_self_atari(move, colour) || is_ko_capture(move, colour, nullptr))
    return 1;
  const int other = OTHER_COLOR(colour);
  int lib[2];
  // A self-atari that leaves no liberty at all is refused here; with exactly one, lib[0] is where
  // the opponent would capture.
  if (liberties_after_move(move, colour, 2, lib) != 1)
    return 0;
  // A liberty that a capture would open still holds a stone: there is nothing
  // the other colour could play there.
  if (board[lib[0]] != EMPTY)
    return 0;
  // The sacrifice is worth trying only if the capturing stone would have fewer than three
  // liberties and could then be captured itself. The liberty count comes first because it spares
  // the ladder test in most clear cases.
  return exact_liberties_after_move(lib[0], other, 3, nullptr) < 3 &&
         capturable_after_move(lib[0], other);
}
