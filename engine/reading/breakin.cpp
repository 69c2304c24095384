// Reads whether a string can break into a marked goal area or be kept out of it. break_in and
// block_off go through run_public_search, which resets the node counter, tries the persistent
// cache, copies the goal marks and starts the search. recursive_break and recursive_block then
// call each other through try_candidates, with moves that break_in_move_candidates takes from two
// distance maps. Each result is from the view of the side to move, so a reply of 0 is a win for
// the side that just played.
#define ENGINE_MODULE_PATH "engine/breakin"
#include "engine/reading/breakin.h"

#include <cstring>

#include "engine/analysis/influence.h"
#include "engine/board/options.h"
#include "engine/board/printutils.h"
#include "engine/genmove/move_reasons.h"
#include "engine/reading/connection_map.h"
#include "engine/reading/connection_moves.h"
#include "engine/reading/depth_settings.h"
#include "engine/reading/persistent_cache.h"
#include "engine/reading/readconnect.h"
#include "engine/reading/reading.h"
#include "engine/reading/reading_results.h"
#include "engine/reading/reading_trace.h"
#include "engine/reading/transposition.h"
#include "utils/timer.h"

// Starts as a copy of the goal and grows with the secondary target and every candidate of the
// search, then goes into the persistent cache with the result.
char breakin_goal_marks[POINT_TABLE_SIZE];
break_in_entry found_break_ins[MAX_BREAK_INS];
int num_break_ins = 0;

namespace {

constexpr int DEBUG_BREAKIN = 0x2000;
constexpr int TT_USE_BREAK_IN = 0x2000;
constexpr int TT_USE_BLOCK_OFF = 0x4000;
constexpr float CANDIDATE_MAP_CUTOFF = 2.501f;

int answer(const char *name, int str, int *move, int result, int the_move, const char *reason) {
  if (move)
    *move = the_move;
  sgf_trace_result(name, str, the_move, result, reason);
  return result;
}

int stored_answer(int routine, const char *name, int str, hash_value goal_hash, int *move,
                  int result, int the_move, const char *reason) {
  // A failed search must not hand out a move, neither to the caller nor to the table.
  if (!result)
    the_move = 0;
  // The goal hash is part of the key because one string can have different answers for different
  // goals, and the remaining depth tells how far the result was read. A node stopped by a limit
  // returns through answer instead, so its forced result is not stored.
  tt_store(&reading_tt, routine, str, 0, depth - stackp, &goal_hash, result, 0, the_move);
  return answer(name, str, move, result, the_move, reason);
}

bool cached_answer(int routine, int str, hash_value goal_hash, int *result, int *the_move) {
  const int use_bit = routine == BREAK_IN ? TT_USE_BREAK_IN : TT_USE_BLOCK_OFF;
  if (!(tt_use_mask & use_bit) || stackp > depth)
    return false;
  *the_move = 0;
  // Only a lookup value of 2 counts as an answer; any other sends the caller on to search.
  return tt_lookup(&reading_tt, routine, str, 0, depth - stackp, &goal_hash, result, nullptr,
                   the_move) == 2;
}

typedef int reply_search(int str, const char goal[], int *move, int has_passed, hash_value hash);

// tried counts the moves that could be played, so 0 tells a node without a playable candidate from
// one where all failed. won is set only when a reply gave 0.
struct node_best {
  int result;
  int move;
  int tried;
  int won;
};

// Plays each candidate for color and answers it with reply; stops at the
// first after which reply gives 0. A conditional ko capture counts as KO_B.
node_best try_candidates(int str, const char goal[], int color, const int moves[], int n,
                         int has_passed, hash_value goal_hash, const char *name,
                         reply_search *reply) {
  node_best best = {0, 0, 0, 0};
  for (int k = 0; k < n; k++) {
    int ko_move;
    // A conditional ko capture is allowed only up to ko_depth and while nothing has been achieved,
    // so the KO_B stored below cannot replace a better result.
    if (!try_move_with_komaster(moves[k], color, name, str, &ko_move,
                                stackp <= ko_depth && best.result == 0))
      continue;
    best.tried++;
    int r = reply(str, goal, nullptr, has_passed, goal_hash);
    pop_move();
    if (!ko_move) {
      if (r == 0)
        return node_best{WIN, moves[k], best.tried, 1};
      // The reply's result is the opponent's and is turned round: r equal to WIN leaves 0. Only a
      // strict gain replaces the move, so the earlier of two equals stays.
      if (WIN - r > best.result) {
        best.result = WIN - r;
        best.move = moves[k];
      }
    } else if (r != WIN) {
      best.result = KO_B;
      best.move = moves[k];
    }
  }
  return best;
}

bool string_touches_goal(int str, const char goal[]) {
  int stones[MAX_BOARD_SIZE * MAX_BOARD_SIZE];
  int n = string_stones(str, MAX_BOARD_SIZE * MAX_BOARD_SIZE, stones);
  for (int k = 0; k < n; k++)
    if (goal[stones[k]])
      return true;
  return false;
}

// The public entries differ only in their routine, search and texts.
struct public_search {
  int routine;
  reply_search *search;
  // Both texts are format strings that must match the arguments in run_public_search. The report
  // takes string, result, move, connection nodes, tactical nodes and seconds, in that order.
  const char *cached_header;
  const char *report;
};

int run_public_search(const public_search &s, int str, const char goal[], int *move) {
  const int nodes_before = tactical_node_count();
  const hash_value goal_hash_value = goal_hash(goal);
  // The node limit applies to one public search, so the count starts again here.
  connection_nodes = 0;
  if (move)
    *move = 0;
  str = string_origin(str);
  int key = static_cast<int>(goal_hash_value);
  int result = 0;
  int the_move = 0;
  if (pcache_search_breakin(s.routine, str, &key, breakin_node_limit, &result, &the_move)) {
    if (debug_flags & DEBUG_BREAKIN) {
      engine_printf(s.cached_header, str);
      print_goal_points(goal);
      engine_printf("Result cached: %s %1m\n", result_name(result), the_move);
    }
    if (move)
      *move = the_move;
    return result;
  }
  const int saved_verbose = verbose;
  if (verbose > 0)
    verbose--;
  // Must precede the search, which adds to these marks. A cache hit returns earlier and leaves the
  // old marks in place.
  std::memcpy(breakin_goal_marks, goal, POINT_TABLE_SIZE);
  const double start = timer_seconds();
  result = s.search(str, goal, &the_move, 0, goal_hash_value);
  verbose = saved_verbose;
  const int cost = tactical_node_count() - nodes_before;
  if (debug_flags & DEBUG_BREAKIN) {
    engine_printf(s.report, str, result_name(result), the_move, connection_nodes, cost,
                  timer_seconds() - start);
    print_goal_points(goal);
    dump_move_stack();
  }
  pcache_store_breakin(s.routine, str, &key, result, the_move, cost, breakin_node_limit,
                       breakin_goal_marks);
  if (move)
    *move = the_move;
  return result;
}

}  // namespace

void print_goal_points(const char goal[POINT_TABLE_SIZE]) {
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
    if (ON_BOARD1(pos) && goal[pos])
      engine_printf("%o %1m", pos);
  engine_printf("%o\n");
}

float break_in_move_cutoff() {
  // Near the depth limit only small distances are let through: 5 levels left give 1.851 and 0 give
  // 1.101. From 6 levels on, 100 is in effect no limit.
  const int levels_left = breakin_depth - stackp;
  if (levels_left < 6)
    return 1.101f + 0.15f * levels_left;
  return 100.0f;
}

int break_in_move_candidates(int str, const char goal[POINT_TABLE_SIZE], int colour_to_move,
                             int moves[], float *total) {
  const int color = board[str];
  connection_map map1, map2;
  const reading_trace_state traces = silence_reading_traces();
  begin_quick_test_memo();
  compute_distances_from(str, 0, CANDIDATE_MAP_CUTOFF, &map1, 1);

  int target = 0;
  // The first string of the same colour in queue order that already touches the goal becomes the
  // target, since joining it also reaches the goal.
  for (int k = 0; k < map1.queue_end; k++) {
    const int pos = map1.queue[k];
    if (board[pos] == color && string_touches_goal(pos, goal)) {
      target = string_origin(pos);
      break;
    }
  }
  if (target) {
    if (verbose)
      engine_printf("%oUsing %1m as secondary target.\n", target);
    mark_string_stones(target, breakin_goal_marks, 1);
  }

  seed_goal_distances(color, goal, str, CANDIDATE_MAP_CUTOFF, &map2, 1);
  // The queue holds just the goal's seeds at this point, so the minimum is the distance from str
  // to the goal. It has to be taken before compute_connection_distances spreads map2 further.
  float d12 = UNREACHED_DISTANCE;
  for (int k = 0; k < map2.queue_end; k++)
    if (map1.dist[map2.queue[k]] < d12)
      d12 = map1.dist[map2.queue[k]];
  compute_connection_distances(color, &map2);

  // A string in atari counts its liberty as part of itself.
  if (countlib(str) == 1) {
    int lib;
    string_liberties(str, 1, &lib);
    map1.dist[lib] = 0.0f;
    map1.came_from[lib] = 0;
    map2.dist[lib] = map2.dist[str];
    map2.came_from[lib] = map1.came_from[str];
  }
  // The distance is measured from both ends and the smaller one becomes the total: d12 of 1.2 and
  // d21 of 0.9 give 0.9.
  const float d21 = map2.dist[str];
  *total = d21 < d12 ? d21 : d12;
  restore_reading_traces(traces);
  if (verbose > 0) {
    engine_printf("%oVariation %d\n", traces.variation);
    dump_move_stack();
    display_board(0);
    dump_connection_map(&map1);
    dump_connection_map(&map2);
  }

  int n = connection_move_candidates(str, target, colour_to_move, &map1, &map2, d12, d21, moves,
                                     *total, break_in_move_cutoff());
  end_quick_test_memo();
  // The blocker may simply capture a breaking string that already stands in the goal.
  if (colour_to_move != color && n <= MAX_BOARD_SIZE * MAX_BOARD_SIZE && target) {
    int apos = 0;
    if (attack_quietly(target, &apos))
      moves[n++] = apos;
  }
  for (int k = 0; k < n; k++)
    breakin_goal_marks[moves[k]] = 1;
  return n;
}

int recursive_break(int str, const char goal[POINT_TABLE_SIZE], int *move, int has_passed,
                    hash_value goal_hash) {
  static const char name[] = "recursive_break";
  if (move)
    *move = 0;
  connection_nodes++;
  connection_nodes_total++;
  if (board[str] == EMPTY)
    return answer(name, str, move, 0, 0, "one string already captured");
  // Both limits count as failure for the breaker here and as WIN in recursive_block, so an
  // unfinished search leans towards a blocked string.
  if (connection_nodes > breakin_node_limit)
    return answer(name, str, move, 0, 0, "connection node limit reached");
  if (stackp > breakin_depth)
    return answer(name, str, move, 0, 0, "connection depth limit reached");
  str = string_origin(str);

  int result, the_move;
  if (!has_passed && cached_answer(BREAK_IN, str, goal_hash, &result, &the_move))
    return answer(name, str, move, result, result ? the_move : 0, "cached");

  int moves[MAX_CONNECTION_CANDIDATES];
  float total;
  const int n = break_in_move_candidates(str, goal, board[str], moves, &total);
  const node_best best = try_candidates(str, goal, board[str], moves, n, has_passed, goal_hash,
                                        name, recursive_block);
  if (best.won)
    return stored_answer(BREAK_IN, name, str, goal_hash, move, WIN, best.move, "break effective");
  // With nothing playable and a total under 0.89 the string is taken as connected already, so the
  // win carries no move.
  if (best.tried == 0 && total < 0.89f)
    return stored_answer(BREAK_IN, name, str, goal_hash, move, WIN, 0,
                         "no move, probably connected");
  return stored_answer(BREAK_IN, name, str, goal_hash, move, best.result, best.move,
                       best.result ? "saved move" : nullptr);
}

int recursive_block(int str, const char goal[POINT_TABLE_SIZE], int *move, int has_passed,
                    hash_value goal_hash) {
  static const char name[] = "recursive_block";
  if (move)
    *move = 0;
  connection_nodes++;
  connection_nodes_total++;
  if (board[str] == EMPTY)
    return answer(name, str, move, WIN, 0, "string already captured");
  if (connection_nodes > breakin_node_limit)
    return answer(name, str, move, WIN, 0, "connection node limit reached");
  if (stackp > breakin_depth)
    return answer(name, str, move, WIN, 0, "connection depth limit reached");
  str = string_origin(str);

  int result, the_move;
  if (cached_answer(BLOCK_OFF, str, goal_hash, &result, &the_move))
    return answer(name, str, move, result, result ? the_move : 0, "cached");

  int xpos = 0;
  // Capturing the string outright settles the node without trying candidates. A capture that
  // depends on ko is not enough to stop here.
  if (attack_quietly(str, &xpos) == WIN)
    return stored_answer(BLOCK_OFF, name, str, goal_hash, move, WIN, xpos, "string capturable");

  const int other = OTHER_COLOR(board[str]);
  int moves[MAX_CONNECTION_CANDIDATES];
  float total;
  const int n = break_in_move_candidates(str, goal, other, moves, &total);
  const node_best best = try_candidates(str, goal, other, moves, n, has_passed, goal_hash, name,
                                        recursive_break);
  if (best.won)
    return stored_answer(BLOCK_OFF, name, str, goal_hash, move, WIN, best.move, "block effective");
  // With no move to try and a total of at least 1.0, the blocker passes and recursive_break
  // searches the same position. has_passed goes along, so a later blocker node in this state
  // accepts the block without another pass, and the two sides cannot go on passing forever.
  if (best.tried == 0 && total >= 1.0f &&
      (has_passed || recursive_break(str, goal, nullptr, 1, goal_hash) == 0))
    return stored_answer(BLOCK_OFF, name, str, goal_hash, move, WIN, 0,
                         "no move, probably disconnected");
  return stored_answer(BLOCK_OFF, name, str, goal_hash, move, best.result, best.move,
                       best.result ? "saved move" : nullptr);
}

int break_in(int str, const char goal[POINT_TABLE_SIZE], int *move) {
  if (board[str] == EMPTY) {
    connection_nodes = 0;
    if (move)
      *move = 0;
    return 0;
  }
  static const public_search search = {
      BREAK_IN, recursive_break, "Break-in from %1m to:\n",
      "%obreak_in    %1M, result %s %1M (%d, %d nodes, %f seconds)\n"};
  return run_public_search(search, str, goal, move);
}

int block_off(int str, const char goal[POINT_TABLE_SIZE], int *move) {
  // WIN here means that the string is kept out of the goal, the opposite of WIN in break_in.
  static const public_search search = {
      BLOCK_OFF, recursive_block, "Blocking off %1m from:\n",
      "%oblock_off %1m, result %s %1m (%d, %d nodes, %f seconds)\n"};
  return run_public_search(search, str, goal, move);
}
