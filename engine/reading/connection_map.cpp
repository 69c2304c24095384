// The connection distance spread: a shortest-path search over the board with a
// queue of reached points and a min-heap of delayed steps, and the quick
// capture tests it relies on.
#define ENGINE_MODULE_PATH "engine/readconnect"
#include "engine/reading/connection_map.h"

#include <cstdio>
#include <cstring>

#include "engine/board/printutils.h"
#include "engine/reading/reading.h"
#include "engine/reading/reading_moves.h"

namespace {

// Remembered answers of the quick tests for one position: -1 unknown, else
// the answer. Indexed by colour (WHITE 1, BLACK 2, less 1), point and, for
// the tests of two points, the direction from the first to the second.
struct quick_test_memo {
  bool active;
  // The value of stackp when the memo was begun. Answers are read and written only while stackp
  // still equals it, so positions with trial moves on the board bypass the tables.
  int level;
  signed char capturable[2][POINT_TABLE_SIZE];
  signed char weak_string[POINT_TABLE_SIZE];  // by string origin
  signed char opponent_capturable[2][POINT_TABLE_SIZE][4];
  signed char self_atari[2][POINT_TABLE_SIZE][4];
};
// The zeros would read as known answers of 0. They go unused because active is false until
// begin_quick_test_memo has filled the tables with -1.
quick_test_memo memo = {false, 0, {}, {}, {}, {}};

// The check compares the depth of trial moves, not the stones. The memo must therefore be ended or
// begun again before another position is searched at the same depth.
bool memo_usable() { return memo.active && memo.level == stackp; }

// Direction k with from + delta[k] == to, or -1.
int direction_to(int from, int to) {
  for (int k = 0; k < 4; k++)
    if (from + delta[k] == to)
      return k;
  return -1;
}

// The remembered answer of a test of move and its neighbour other for color,
// or a fresh one from read (kept when the memo is usable).
template <typename Read>
int remembered_pair_answer(signed char (*table)[POINT_TABLE_SIZE][4], int color, int move,
                           int other, Read read) {
  const int k = direction_to(move, other);
  // Points that are not neighbours have no slot in the table, so they are read afresh each time.
  if (!memo_usable() || k < 0)
    return read();
  signed char &known = table[color - 1][move][k];
  if (known < 0)
    known = static_cast<signed char>(read());
  return known;
}

// Reaches q (a stone means its string's origin) at distance x from came_from.
// Increments are computed in double and stored as float, as the ties depend on it.
void reach(connection_map *conn, int q, double x, double s, int wa, int wb, int came_from) {
  // A waiting string is represented in the queue and in dist by its origin alone. The main loop
  // hands its values to the other stones once the string is taken up.
  if (IS_STONE(board[q]))
    q = string_origin(q);
  // The comparison uses the rounded float, the same form that is stored. On a tie the earlier path
  // and its weak points stay.
  const float fx = static_cast<float>(x);
  if (fx < conn->dist[q]) {
    // A point is queued on its first reach only. A later, shorter path just lowers dist, which is
    // enough because the main loop scans the waiting part of the queue for the smallest distance.
    if (conn->dist[q] == UNREACHED_DISTANCE) {
      engine_assert(conn->queue_end < POINT_TABLE_SIZE, q);
      conn->queue[conn->queue_end++] = q;
    }
    conn->dist[q] = fx;
    // The recorded step may differ from what was added to the distance: S9 adds 1.1 but records
    // 1.0.
    conn->step[q] = static_cast<float>(s);
    conn->came_from[q] = came_from;
    conn->weak_point_a[q] = wa;
    conn->weak_point_b[q] = wb;
  }
  // Reaching the target pulls the cutoff just below its distance: at 1.3 it becomes 1.2999, so the
  // search stops at the next point taken at 1.3 or more. As q is now an origin, a target that is a
  // stone must be given as its string's origin to match.
  if (q == conn->target_pos && fx < conn->cutoff)
    conn->cutoff = static_cast<float>(static_cast<double>(fx) - 0.0001);
}

// dist above v at q and, for a stone, at its string's origin as well.
bool farther_than(const connection_map *conn, int q, double v) {
  // A stone that is not its string's origin may still show as unreached while the string waits in
  // the queue, so a near value at either point rules the step out.
  if (!(conn->dist[q] > v))
    return false;
  return !IS_STONE(board[q]) || conn->dist[string_origin(q)] > v;
}

int libs_after(int pos, int color, int maxlib) {
  return exact_liberties_after_move(pos, color, maxlib, nullptr);
}

// The weak points of a step into a self-atari of the other colour at a: the
// liberty that stone would have, and a move next to it that makes p weak.
void self_atari_weak_points(int p, int a, int other, int *wa, int *wb) {
  int lib = 0;
  *wa = 0;
  *wb = 0;
  // With no liberty left after the move there is nothing to record, and both weak points stay 0,
  // which the nearness tests take as "none".
  if (exact_liberties_after_move(a, other, 1, &lib) == 0)
    return;
  // Playing at its own liberty would give the other colour more than two liberties, so the step
  // depends on that point.
  if (libs_after(lib, other, 2) > 2)
    *wa = lib;
  // With p at exactly two liberties, one more opponent stone nearby may make it capturable. Other
  // counts are not searched for a second weak point.
  if (countlib(p) != 2)
    return;
  for (int k = 0; k < 4; k++) {
    const int n = lib + delta[k];
    if (board[n] != EMPTY || n == a)
      continue;
    if (trymove(n, other, "compute_connection_distances", p)) {
      // The result is kept in a variable so that the trial move is taken back before either way
      // out of the loop. attack_quietly gives 0 when p still has more than two liberties.
      const int weakened = attack_quietly(p, nullptr);
      pop_move();
      if (weakened) {
        *wb = n;
        return;
      }
    }
  }
}

// One side of a two-step jump along an edge of the own stones (rule S5):
// b beside the jump, a next to p and h next to g.
bool jump_side_holds(const connection_map *conn, int p, int a, int b, int h, int c, int g,
                     int color) {
  const int other = OTHER_COLOR(color);
  // These are the points the path to p already depends on. An open a or h is refused when it, or
  // the middle point c, clashes with them.
  const int wa = conn->weak_point_a[p], wb = conn->weak_point_b[p];
  if (board[b] != EMPTY || libs_after(b, color, 3) <= 2)
    return false;
  // The near end holds if a is an own stone. If a is open, p needs at least three liberties and an
  // opponent stone at a must end up with two or fewer.
  const bool a_holds = board[a] == color || (board[a] == EMPTY && countlib(p) > 2 &&
                                             !vulnerable_points_near(wa, wb, a, c, color) &&
                                             libs_after(a, other, 3) <= 2);
  if (!a_holds)
    return false;
  // The far end follows the same rule, with h in place of a and the liberties of g in place of
  // those of p.
  return board[h] == color ||
         (board[h] == EMPTY && countlib(g) > 2 && !vulnerable_points_near(wa, wb, h, c, color) &&
          libs_after(h, other, 3) <= 2);
}

// Rules from a stone p of the map's colour in one direction.
void stone_rules(connection_map *conn, int p, int k, int color) {
  const int other = OTHER_COLOR(color);
  // r is the entry after d in delta, at a right angle to it. Over k = 0 to 3 each diagonal p + d +
  // r and each jump p + 2 * r comes up once, which is why the jump rules must look at both the d
  // side and the -d side.
  const int d = delta[k], r = delta[(k + 1) % 4];
  const int a = p + d, b = p + d + r, c = p + r, e = p - d, f = p - d + r;
  const double x = conn->dist[p];
  const int wpa = conn->weak_point_a[p], wpb = conn->weak_point_b[p];
  auto near = [&](int u, int v) { return vulnerable_points_near(wpa, wpb, u, v, color); };

  // S1: the opponent cannot play a.
  if (board[a] == EMPTY && move_is_suicide(a, other))
    reach(conn, a, x, 0.0, a, 0, p);
  // S2: the opponent at a would be in atari.
  if (board[a] == EMPTY && conn->dist[a] > x + 0.1 && move_is_self_atari(a, other)) {
    int wa, wb;
    // Both outputs are set even when nothing is found. The step is dropped if they clash with the
    // weak points kept for p, since one opponent move might then hurt both links.
    self_atari_weak_points(p, a, other, &wa, &wb);
    if (!near(wa, wb))
      reach(conn, a, x + 0.1, 0.1, wa, wb, p);
  }
  // S3: two own pairs facing each other across b and c.
  if (board[a] == color && board[b] == EMPTY && board[p + d + 2 * r] == color &&
      board[p + 2 * r] == color && board[c] == EMPTY) {
    // If the opponent takes b, c still links the pairs, and the reverse, so both points are nearly
    // free and carry no weak points.
    reach(conn, b, x + 0.1, 0.1, 0, 0, p);
    reach(conn, c, x + 0.1, 0.1, 0, 0, p);
  }
  // S4: a diagonal own stone with both sides open.
  if (board[b] == color && board[a] == EMPTY && board[c] == EMPTY && !near(a, c))
    reach(conn, b, x + 0.1, 0.1, a, c, p);
  // S5: a one-point jump the opponent cannot cut.
  if (board[c] == EMPTY && board[p + 2 * r] == color) {
    const int g = p + 2 * r;
    // The distance test comes first because it is cheap. A cutting stone at c must end up with at
    // most two liberties before either side is examined.
    if (farther_than(conn, g, x + 0.2) && libs_after(c, other, 3) <= 2) {
      const int h = p + d + 2 * r, i = p - d + 2 * r;
      if (jump_side_holds(conn, p, a, b, h, c, g, color)) {
        // Only open points are recorded as weak, packed into the first slot. With a and h both
        // empty they are a and h; with a own and h empty they are h and 0; with both own they are
        // 0 and 0.
        reach(conn, g, x + 0.2, 0.2, board[a] == EMPTY ? a : (board[h] == EMPTY ? h : 0),
              board[a] == EMPTY && board[h] == EMPTY ? h : 0, p);
      } else if (jump_side_holds(conn, p, e, f, i, c, g, color)) {
        reach(conn, g, x + 0.2, 0.2, board[e] == EMPTY ? e : (board[i] == EMPTY ? i : 0),
              board[e] == EMPTY && board[i] == EMPTY ? i : 0, p);
      }
    }
  }
  // S6: a liberty, priced when it comes up.
  if (board[a] == EMPTY && conn->dist[a] > x + 0.6)
    conn_heap_push(conn, static_cast<float>(x + 0.6), p, a, step_rule_liberties);
  if (board[a] == other) {
    // S7: an opponent string in a snapback-free atari.
    if (farther_than(conn, a, x + 0.1) && countlib(a) == 1) {
      int lib;
      string_liberties(a, 1, &lib);
      int adj[MAX_ADJACENT_STRINGS];
      // The string in atari cannot get out: extending at its last liberty leaves at most one, and
      // no neighbouring string is itself in atari to be captured.
      if (liberties_after_move(lib, other, 2, nullptr) <= 1 &&
          neighbor_strings_with_libs(a, adj, 1) == 0)
        reach(conn, a, x + 0.1, 0.1, 0, 0, p);
    }
    // S8: an opponent string, priced by its weakness when it comes up.
    if (farther_than(conn, a, x + 0.3))
      conn_heap_push(conn, static_cast<float>(x + 0.3), p, a, step_rule_capture);
  }
  // S9, S10: a diagonal where the connecting move makes the cut a self-atari.
  if (board[b] == EMPTY && board[a] == EMPTY && conn->dist[b] > x + 1.1 &&
      memo_trial_makes_self_atari(color, b, a))
    reach(conn, b, x + 1.1, 1.0, a, 0, p);
  if (board[b] == EMPTY && board[c] == EMPTY && conn->dist[b] > x + 1.1 &&
      memo_trial_makes_self_atari(color, b, c))
    reach(conn, b, x + 1.1, 1.0, c, 0, p);
  // S11: a one-point jump.
  if (board[c] == EMPTY && board[p + 2 * r] == EMPTY) {
    const int g = p + 2 * r;
    // One of three things must back the jump: an opponent stone at c would be in self-atari once g
    // is played, or own stones stand beside both p and g on one side with an empty point between
    // them.
    if (conn->dist[g] > x + 1.1 &&
        (memo_trial_makes_self_atari(color, g, c) ||
         (board[a] == color && board[p + d + 2 * r] == color && board[b] == EMPTY) ||
         (board[e] == color && board[p - d + 2 * r] == color && board[f] == EMPTY)))
      reach(conn, g, x + 1.1, 1.0, c, 0, p);
  }
  // S12: an open diagonal.
  if (board[a] == EMPTY && board[b] == EMPTY && board[c] == EMPTY && conn->dist[b] > x + 1.3)
    reach(conn, b, x + 1.3, 1.0, a, c, p);
  // S13, S14: along the edge of the board.
  if (board[a] == EMPTY && board[b] == EMPTY && board[c] == EMPTY && board[p + 2 * r] == EMPTY &&
      board[p + d + 2 * r] == EMPTY) {
    const int g = p + 2 * r, h = p + d + 2 * r;
    // The rule applies when p is on the edge line or the one next to it. board[p + 2 * d] is
    // looked up only after a proved to be on the board, so the index goes no further than the
    // border.
    if ((conn->dist[h] > x + 1.3 || conn->dist[g] > x + 1.3) && countlib(p) > 2 &&
        (board[p + 2 * d] == GRAY || board[e] == GRAY)) {
      reach(conn, h, x + 1.3, 1.0, 0, 0, p);
      reach(conn, g, x + 1.3, 1.0, 0, 0, p);
    }
  }
  // The same edge rule mirrored to the -d side, with e, f and i in the places of a, b and h.
  if (board[e] == EMPTY && board[f] == EMPTY && board[c] == EMPTY && board[p + 2 * r] == EMPTY &&
      board[p - d + 2 * r] == EMPTY) {
    const int g = p + 2 * r, i = p - d + 2 * r;
    if ((conn->dist[i] > x + 1.3 || conn->dist[g] > x + 1.3) && countlib(p) > 2 &&
        (board[a] == GRAY || board[p - 2 * d] == GRAY)) {
      reach(conn, i, x + 1.3, 1.0, 0, 0, p);
      reach(conn, g, x + 1.3, 1.0, 0, 0, p);
    }
  }
  // S15: a diagonal, priced when it comes up.
  if (board[b] == EMPTY && (board[a] == EMPTY || board[c] == EMPTY) && conn->dist[b] > x + 1.2)
    conn_heap_push(conn, static_cast<float>(x + 1.2), p, b, step_rule_diagonal);
  // S16: past a single opponent stone.
  if (board[c] == other && board[p + 2 * r] == EMPTY && conn->dist[p + 2 * r] > x + 2.0 &&
      countstones(c) == 1)
    reach(conn, p + 2 * r, x + 2.0, 1.0, 0, 0, p);
  // S17, S18: a diagonal between two short-of-liberties opponent strings.
  if (board[b] == EMPTY && board[a] == other && board[c] == other && conn->dist[b] > x + 2.0 &&
      countlib(a) + countlib(c) < 7)
    reach(conn, b, x + 2.0, 1.0, 0, 0, p);
  // With an own stone already at b the limit is one lower than for an empty b: liberties of 2 and
  // 3 pass, 3 and 3 do not. farther_than is used because b may not be its string's origin.
  if (board[b] == color && board[a] == other && board[c] == other &&
      farther_than(conn, b, x + 2.0) && countlib(a) + countlib(c) < 6)
    reach(conn, b, x + 2.0, 1.0, 0, 0, p);
}

// Rules from an empty point, or a weak opponent string, p in one direction.
void empty_point_rules(connection_map *conn, int p, int k, int color) {
  const int other = OTHER_COLOR(color);
  const int d = delta[k], r = delta[(k + 1) % 4];
  const int a = p + d, b = p + d + r, c = p + r;
  const double x = conn->dist[p];

  if (board[a] == color) {
    // Joining an own stone costs nothing, as the price was paid on reaching p. The weak points of
    // p are passed on because the link still depends on them.
    reach(conn, a, x, 0.0, conn->weak_point_a[p], conn->weak_point_b[p], p);
  } else if (board[a] == EMPTY) {
    const int n = libs_after(a, other, 6);
    // The fewer liberties an opponent stone at a would have, the cheaper the step: 2 liberties
    // give 0.9, 5 give 1.05, and more than 5 give the flat 1.1.
    const double s = n <= 5 ? 0.8 + 0.05 * n : 1.1;
    reach(conn, a, x + s, s, 0, 0, p);
  } else if (board[a] == other) {
    // This only gives the opponent string a distance. The main loop decides whether the search
    // goes on through it.
    reach(conn, a, x + 1.0, 1.0, 0, 0, p);
  }
  if (board[b] == EMPTY && board[a] == EMPTY && board[c] == EMPTY && conn->dist[b] > x + 1.5)
    reach(conn, b, x + 1.5, 1.0, 0, 0, p);
  if (board[b] == color && board[a] == EMPTY && board[c] == EMPTY && farther_than(conn, b, x + 1.3))
    reach(conn, b, x + 1.3, 1.0, 0, 0, p);
}

}  // namespace

// Target, cutoff and speedup are left alone, so callers must set them before the search starts.
void init_connection_map(connection_map *conn) {
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    conn->dist[pos] = UNREACHED_DISTANCE;
    conn->step[pos] = 0.0f;
    conn->came_from[pos] = 0;
    conn->weak_point_a[pos] = 0;
    conn->weak_point_b[pos] = 0;
  }
  conn->queue_head = 0;
  conn->queue_end = 0;
  conn->heap_data_size = 0;
  conn->heap_size = 0;
}

// There is no check for a point that is already queued, so the caller must pass each point once,
// and a string by its origin.
void queue_push_with_distance(int pos, float x, connection_map *conn) {
  conn->queue[conn->queue_end++] = pos;
  conn->dist[pos] = x;
  conn->step[pos] = x;
  conn->came_from[pos] = 0;
  conn->weak_point_a[pos] = 0;
  conn->weak_point_b[pos] = 0;
}

void compute_distances_from(int pos, int target, float cutoff, connection_map *conn, int speedup) {
  init_connection_map(conn);
  // The start must hold a stone, because board[pos] is also the colour the search runs for.
  queue_push_with_distance(string_origin(pos), 0.0f, conn);
  conn->target_pos = target;
  conn->cutoff = cutoff;
  conn->speedup = speedup;
  compute_connection_distances(board[pos], conn);
}

// This only prepares the map; the caller starts the search with compute_connection_distances. Goal
// points holding opponent stones are skipped.
void seed_goal_distances(int color, const char goal[POINT_TABLE_SIZE], int target, float cutoff,
                         connection_map *conn, int speedup) {
  init_connection_map(conn);
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (!goal[pos])
      continue;
    if (board[pos] == color) {
      const int origin = string_origin(pos);
      // Several goal stones may belong to one string, and the first of them queues the origin for
      // all.
      if (conn->dist[origin] == UNREACHED_DISTANCE)
        queue_push_with_distance(origin, 0.0f, conn);
    } else if (board[pos] == EMPTY) {
      queue_push_with_distance(pos, 1.0f, conn);
    }
  }
  conn->target_pos = target;
  conn->cutoff = cutoff;
  conn->speedup = speedup;
}

void compute_connection_distances(int color, connection_map *conn) {
  const int other = OTHER_COLOR(color);
  int stones[MAX_BOARD_SIZE * MAX_BOARD_SIZE];
  int stone_count = 0;
  int next_stone = 0;

  for (;;) {
    const bool pending = next_stone < stone_count;
    if (!pending && conn->queue_head == conn->queue_end && conn->heap_size == 0)
      return;
    // Steps that can no longer improve their point are dropped as they surface. This also spares
    // the reading their rules would do.
    while (conn->heap_size > 0 && conn->heap[0]->dist >= conn->dist[conn->heap[0]->pos])
      distance_heap_pop(conn);

    int p;
    if (pending) {
      p = stones[next_stone++];
      // The rest of the string takes its values from stones[0], which has to be the point just
      // taken from the queue, as only that one was given them by reach.
      const int first = stones[0];
      conn->dist[p] = conn->dist[first];
      conn->step[p] = conn->step[first];
      conn->came_from[p] = conn->came_from[first];
      conn->weak_point_a[p] = conn->weak_point_a[first];
      conn->weak_point_b[p] = conn->weak_point_b[first];
    } else {
      if (conn->queue_head == conn->queue_end) {
        if (conn->heap_size > 0) {
          // The rule reads its step from heap[0], so the pop has to come after it. For the same
          // reason a step rule must not push onto the heap, or the pop could remove a different
          // entry.
          conn->heap[0]->step_rule(conn, color);
          distance_heap_pop(conn);
        }
        continue;
      }
      engine_assert(conn->queue_end <= 19 * 19, 0);
      // The waiting part of the queue is unsorted, so the nearest entry is searched for and
      // swapped to the head. The strict comparison picks the earliest of equals.
      int best = conn->queue_head;
      float smallest = UNREACHED_DISTANCE;
      for (int k = conn->queue_head; k < conn->queue_end; k++) {
        if (conn->dist[conn->queue[k]] < smallest) {
          smallest = conn->dist[conn->queue[k]];
          best = k;
        }
      }
      const int swapped = conn->queue[best];
      conn->queue[best] = conn->queue[conn->queue_head];
      conn->queue[conn->queue_head] = swapped;
      // A delayed step strictly nearer than the nearest queued point is priced first, for example
      // 0.6 against 1.0. It may reach a point nearer than smallest, so the choice is then made
      // anew.
      if (conn->heap_size > 0 && conn->heap[0]->dist < smallest) {
        conn->heap[0]->step_rule(conn, color);
        distance_heap_pop(conn);
        continue;
      }
      // Entries before queue_head are not removed: they remain as the list of points already
      // taken.
      p = conn->queue[conn->queue_head++];
      if (IS_STONE(board[p])) {
        stone_count = string_stones(p, MAX_BOARD_SIZE * MAX_BOARD_SIZE, stones);
        // The first stone is handled in this pass as p, so the following passes start with the
        // second.
        next_stone = 1;
      } else {
        stone_count = 0;
        next_stone = 0;
      }
    }

    // p was the nearest point left, so nothing within the cutoff is lost. reach may have lowered
    // the cutoff since the search began.
    if (conn->dist[p] > conn->cutoff)
      return;
    if (board[p] == color) {
      for (int k = 0; k < 4; k++)
        stone_rules(conn, p, k, color);
    } else if (board[p] == EMPTY ||
               (board[p] == other && countlib(p) < 3 && string_weak_for_connection(p))) {
      // An opponent string that fails the test keeps its distance but leads nowhere. Counting
      // liberties first avoids the reading, as a string with three or more is not weak by that
      // test anyway.
      for (int k = 0; k < 4; k++)
        empty_point_rules(conn, p, k, color);
    }
  }
}

void sort_queue_by_distance(connection_map *conn) {
  for (int k = conn->queue_head; k < conn->queue_end - 1; k++) {
    int best = k;
    for (int m = k + 1; m < conn->queue_end; m++)
      if (conn->dist[conn->queue[m]] < conn->dist[conn->queue[best]])
        best = m;
    if (best != k) {
      const int moved = conn->queue[best];
      // Shifting the entries between, instead of swapping two, keeps points of equal distance in
      // their former order.
      for (int m = best; m > k; m--)
        conn->queue[m] = conn->queue[m - 1];
      conn->queue[k] = moved;
    }
  }
}

void expand_queue_strings(connection_map *conn) {
  // A separate buffer is needed because strings make the list longer, and writing in place would
  // overwrite entries not yet read.
  int expanded[MAX_BOARD_SIZE * MAX_BOARD_SIZE];
  int count = 0;
  int new_head = -1;
  for (int k = 0; k < conn->queue_end; k++) {
    const int pos = conn->queue[k];
    // The head moves to where its entry now begins. With a three-stone string followed by two
    // empty points and the head at 1, the new head is 3 and the new end 5.
    if (k == conn->queue_head)
      new_head = count;
    if (IS_STONE(board[pos])) {
      int stones[MAX_BOARD_SIZE * MAX_BOARD_SIZE];
      const int size = string_stones(pos, MAX_BOARD_SIZE * MAX_BOARD_SIZE, stones);
      for (int s = 0; s < size && count < MAX_BOARD_SIZE * MAX_BOARD_SIZE; s++)
        expanded[count++] = stones[s];
    } else if (count < MAX_BOARD_SIZE * MAX_BOARD_SIZE) {
      expanded[count++] = pos;
    }
  }
  for (int k = 0; k < count; k++)
    conn->queue[k] = expanded[k];
  // When every entry had been taken, the loop never meets the old head, and the new one goes to
  // the end to keep the waiting part empty.
  conn->queue_head = new_head < 0 ? count : new_head;
  conn->queue_end = count;
}

void dump_connection_map(const connection_map *conn) {
  std::fprintf(stderr, "  ");
  // The column letters skip I, so the ninth column is J.
  for (int j = 0; j < board_size; j++)
    std::fprintf(stderr, "  %c ", 'A' + j + (j >= 8 ? 1 : 0));
  for (int i = 0; i < board_size; i++) {
    std::fprintf(stderr, "\n%2d ", board_size - i);
    for (int j = 0; j < board_size; j++) {
      const int pos = pos_of(i, j);
      if (conn->dist[pos] == UNREACHED_DISTANCE) {
        std::fprintf(stderr, "%s",
                     board[pos] == WHITE   ? " O  "
                     : board[pos] == BLACK ? " X  "
                                           : " .  ");
      } else {
        std::fprintf(stderr, "%3.1f ", static_cast<double>(conn->dist[pos]));
      }
    }
  }
  std::fprintf(stderr, "\n\n");
  engine_printf("%oVulnerable:\n");
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (board[pos] == GRAY || conn->dist[pos] == UNREACHED_DISTANCE ||
        (conn->weak_point_a[pos] == 0 && conn->weak_point_b[pos] == 0))
      continue;
    engine_printf("%o %1m:", pos);
    if (conn->weak_point_a[pos])
      engine_printf("%o %1m", conn->weak_point_a[pos]);
    if (conn->weak_point_b[pos])
      engine_printf("%o %1m", conn->weak_point_b[pos]);
    engine_printf("%o\n");
  }
}

void conn_heap_push(connection_map *conn, float x, int came_from, int pos,
                    connection_step_rule step_rule) {
  // Sized for every position; a full store only loses this refinement.
  if (conn->heap_data_size >= CONNECTION_HEAP_CAPACITY ||
      conn->heap_size >= CONNECTION_HEAP_CAPACITY)
    return;
  // Slots in heap_data are not reused after a pop, so heap_data_size counts the pushes of the
  // whole search while heap_size counts the steps still waiting. The heap moves pointers to these
  // slots, not the steps.
  delayed_step *entry = &conn->heap_data[conn->heap_data_size++];
  entry->dist = x;
  entry->came_from = came_from;
  entry->pos = pos;
  entry->step_rule = step_rule;
  int k = conn->heap_size++;
  // The new entry rises past parents with a larger distance and stops below an equal one.
  while (k > 0) {
    const int parent = (k - 1) / 2;
    if (conn->heap[parent]->dist <= x)
      break;
    conn->heap[k] = conn->heap[parent];
    k = parent;
  }
  conn->heap[k] = entry;
}

void distance_heap_pop(connection_map *conn) {
  if (conn->heap_size == 0)
    return;
  // The last entry fills the gap at the root and sinks until neither child is nearer. For a heap
  // of one the loop ends at once and the heap is empty.
  delayed_step *moving = conn->heap[--conn->heap_size];
  int k = 0;
  for (;;) {
    int child = 2 * k + 1;
    if (child >= conn->heap_size)
      break;
    if (child + 1 < conn->heap_size && conn->heap[child]->dist > conn->heap[child + 1]->dist)
      child++;
    if (moving->dist <= conn->heap[child]->dist)
      break;
    conn->heap[k] = conn->heap[child];
    k = child;
  }
  conn->heap[k] = moving;
}

void step_rule_liberties(connection_map *conn, int color) {
  const delayed_step *top = conn->heap[0];
  const int q = top->pos;
  const int other = OTHER_COLOR(color);
  const double x = top->dist;
  // An opponent stone at q could be captured, so the step keeps its queued price of 0.6, with q
  // itself as the weak point.
  if (capturable_after_move(q, other)) {
    reach(conn, q, x, 0.6, q, 0, top->came_from);
    return;
  }
  const int n = libs_after(q, other, 5);
  const double s = n <= 4 ? 0.85 + 0.05 * n : 1.1;
  // x already contains the 0.6 from the push, so it is taken off again. From a stone at 0 with n =
  // 2, s is 0.95 and q is reached at 0.95. No outcome is nearer than the queued price, which the
  // heap order relies on.
  reach(conn, q, x + s - 0.6, s, 0, 0, top->came_from);
}

void step_rule_capture(connection_map *conn, int) {
  const delayed_step *top = conn->heap[0];
  const int q = top->pos;
  const double x = top->dist;
  // The queued price holds 0.3, so the totals from the stone are 0.3 for a weak string, 1.0 with
  // speedup and 1.1 without.
  if (string_weak_for_connection(q))
    reach(conn, q, x, 0.3, 0, 0, top->came_from);
  else if (conn->speedup)
    reach(conn, q, x + 0.7, 1.0, 0, 0, top->came_from);
  else
    reach(conn, q, x + 0.8, 1.1, 0, 0, top->came_from);
}

void step_rule_diagonal(connection_map *conn, int color) {
  const delayed_step *top = conn->heap[0];
  const int q = top->pos;
  const int from = top->came_from;
  const int other = OTHER_COLOR(color);
  const double x = top->dist;
  // The lower side point first, then the upper one.
  const int s1 = (q < from ? q : from) + 20;
  // s1 and s2 are the two points touching both ends of the diagonal. With from at 100 and q at 121
  // they are 120 and 101. This depends on diagonal neighbours differing by 19 or 21.
  const int s2 = (q < from ? from : q) - 20;
  if (board[s1] == EMPTY && opponent_capturable_after_move(color, q, s1)) {
    reach(conn, q, x, 1.0, s1, 0, from);
    return;
  }
  if (board[s2] == EMPTY && opponent_capturable_after_move(color, q, s2)) {
    reach(conn, q, x, 1.0, s2, 0, from);
    return;
  }
  const double y = x + 0.3;
  // What follows costs at least y, which is 1.5 from the stone, so a point already that near needs
  // no more work.
  if (!(conn->dist[q] > y))
    return;
  // One side is open and the other is held by an opponent string with at most three liberties.
  // Failing that, the diagonal costs 1.8 in total and has no weak point.
  if (board[s1] == EMPTY && board[s2] == other && countlib(s2) <= 3)
    reach(conn, q, y, 1.0, s1, 0, from);
  else if (board[s2] == EMPTY && board[s1] == other && countlib(s1) <= 3)
    reach(conn, q, y, 1.0, s2, 0, from);
  else
    reach(conn, q, x + 0.6, 0.9, 0, 0, from);
}

// The caller must hand the returned state to restore_reading_traces. Calls may nest, as each keeps
// the state it found.
reading_trace_state silence_reading_traces() {
  const reading_trace_state state = {sgf_dumptree, variation_counter};
  sgf_dumptree = nullptr;
  variation_counter = 0;
  return state;
}

void restore_reading_traces(reading_trace_state state) {
  sgf_dumptree = state.tree;
  variation_counter = state.variation;
}

void begin_quick_test_memo() {
  // Setting every byte to -1 gives -1 in each signed char, the mark for unknown.
  std::memset(memo.capturable, -1, sizeof memo.capturable);
  std::memset(memo.weak_string, -1, sizeof memo.weak_string);
  std::memset(memo.opponent_capturable, -1, sizeof memo.opponent_capturable);
  std::memset(memo.self_atari, -1, sizeof memo.self_atari);
  memo.level = stackp;
  memo.active = true;
}

void end_quick_test_memo() { memo.active = false; }

int memo_trial_makes_self_atari(int color, int move, int other_move) {
  return remembered_pair_answer(memo.self_atari, color, move, other_move, [&] {
    return trial_makes_self_atari(color, move, other_move);
  });
}

// capturable_after_move without the memo.
static int read_capturable_after_move(int point, int color) {
  const reading_trace_state traces = silence_reading_traces();
  // A move that cannot be played counts as capturable, so the answer stays 1 when trymove fails.
  int result = 1;
  if (trymove(point, color, nullptr, 0)) {
    // The number of liberties picks the reader: a full attack on one, a simple ladder on two, and
    // no reading beyond that. A result other than WIN counts as not capturable.
    const int libs = countlib(point);
    if (libs == 1)
      result = attack(point, nullptr) == WIN;
    else if (libs == 2)
      result = simple_ladder(point, nullptr) == WIN;
    else
      result = 0;
    pop_move();
  }
  restore_reading_traces(traces);
  return result;
}

int capturable_after_move(int point, int color) {
  if (!memo_usable())
    return read_capturable_after_move(point, color);
  signed char &known = memo.capturable[color - 1][point];
  if (known < 0)
    known = static_cast<signed char>(read_capturable_after_move(point, color));
  return known;
}

// opponent_capturable_after_move without the memo.
static int read_opponent_capturable_after_move(int color, int move, int point) {
  // If color cannot play move at all, the answer is 0, the opposite of what an unplayable point
  // gives in read_capturable_after_move.
  if (!trymove(move, color, nullptr, 0))
    return 0;
  // The plain reader is called because the trial stone is on the board, and memo answers belong to
  // the position without it.
  const int result = read_capturable_after_move(point, OTHER_COLOR(color));
  pop_move();
  return result;
}

int opponent_capturable_after_move(int color, int move, int point) {
  return remembered_pair_answer(memo.opponent_capturable, color, move, point, [&] {
    return read_opponent_capturable_after_move(color, move, point);
  });
}

int attack_quietly(int str, int *move) {
  const reading_trace_state traces = silence_reading_traces();
  // With more than two liberties nothing is read: the result is 0 and *move is left as it was.
  // Unlike in the capture tests above, the reader's result is passed back as it is.
  const int libs = countlib(str);
  int result = 0;
  if (libs == 1)
    result = attack(str, move);
  else if (libs == 2)
    result = simple_ladder(str, move);
  restore_reading_traces(traces);
  return result;
}

// The test behind string_weak_for_connection, traces already off.
static int weak_for_connection(int str) {
  const int libs = countlib(str);
  if (libs == 1)
    return find_defense(str, nullptr) == 0;
  if (libs != 2)
    return 0;
  int adj[MAX_ADJACENT_STRINGS];
  // A neighbour in atari could be captured to gain liberties, so the string is not counted as
  // weak.
  if (neighbor_strings_with_libs(str, adj, 1) > 0)
    return 0;
  int lib[2];
  string_liberties(str, 2, lib);
  // Extending at either liberty must leave exactly one, so that neither extension helps the
  // string.
  for (int k = 0; k < 2; k++)
    if (exact_liberties_after_move(lib[k], board[str], 2, nullptr) != 1)
      return 0;
  return attack_quietly(str, nullptr) && find_defense(str, nullptr) == 0;
}

// string_weak_for_connection without the memo.
static int read_string_weak_for_connection(int str) {
  const reading_trace_state traces = silence_reading_traces();
  const int result = weak_for_connection(str);
  restore_reading_traces(traces);
  return result;
}

int string_weak_for_connection(int str) {
  if (!memo_usable())
    return read_string_weak_for_connection(str);
  // Stored under the origin, so that asking about different stones of a string shares one answer.
  signed char &known = memo.weak_string[string_origin(str)];
  if (known < 0)
    known = static_cast<signed char>(read_string_weak_for_connection(str));
  return known;
}

int vulnerable_point_near(int v, int w, int color) {
  if (v == 0 || w == 0)
    return 0;
  if (v == w)
    return 1;
  // Two different points clash when v touches an own string of at most three liberties that also
  // has w as a liberty, as a move at v then weakens the string that w matters to.
  for (int k = 0; k < 4; k++) {
    const int n = v + delta[k];
    if (board[n] == color && countlib(n) <= 3 && is_liberty_of_string(w, n))
      return 1;
  }
  return 0;
}

int vulnerable_points_near(int a1, int a2, int b1, int b2, int color) {
  // Every point of the first pair is tested against every point of the second. A 0 in any place
  // matches nothing, so callers can pass unused slots.
  return vulnerable_point_near(a1, b1, color) || vulnerable_point_near(a1, b2, color) ||
         vulnerable_point_near(a2, b1, color) || vulnerable_point_near(a2, b2, color);
}
