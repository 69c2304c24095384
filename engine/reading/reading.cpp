// Entries of capture reading: attack, find_defense and their cut-offs and
// caches, the recursive dispatchers read_attack and read_defense, safe_move.
#define ENGINE_MODULE_PATH "engine/reading"
#include "engine/reading/reading.h"

#include <cstdio>
#include <cstring>

#include "engine/board/printutils.h"
#include "engine/reading/reading_deps.h"
#include "engine/reading/reading_trace.h"
#include "engine/reading/reading_workers.h"

int tactical_node_counter = 0;

int tactical_node_count() { return tactical_node_counter; }
void clear_tactical_node_count() { tactical_node_counter = 0; }

// Liberty and depth cut-off shared by the entries and the dispatchers: true
// when a string of libs liberties is not read at the current depth.
static bool beyond_reading_limits(int libs) {
  return libs > 4 || (libs == 4 && stackp > fourlib_depth) || (libs == 3 && stackp > depth);
}

// Node report of a costly reading, asked for by a debug flag.
static void report_costly_reading(const char *name, int str, int origin, int result, int move,
                                  int nodes) {
  if (!(debug_flags & 0x8000) || nodes < 1000)
    return;
  if (result)
    engine_printf("%o%s %1m(%1m) = %d %1M, %d nodes ", name, str, origin, result, move, nodes);
  else
    engine_printf("%o%s %1m(%1m) = %d, %d nodes ", name, str, origin, result, nodes);
  dump_move_stack();
}

// The shared body of attack and find_defense below their cut-offs.
static int cached_reading(int routine, int str, int *move_out,
                          int (*reader)(int str, int *move), const char *report_name) {
  int origin = string_origin(str);
  int nodes_before = tactical_node_counter;
  int result = 0;
  int the_move = 0;
  if (pcache_search_reading(routine, origin, &result, &the_move)) {
    if (move_out)
      *move_out = the_move;
    return result;
  }
  memset(tried_point_marks, 0, sizeof tried_point_marks);
  result = reader(str, &the_move);
  if (!result)
    the_move = 0;
  int nodes = tactical_node_counter - nodes_before;
  report_costly_reading(report_name, str, origin, result, the_move, nodes);
  pcache_store_reading(routine, origin, result, the_move, nodes);
  if (move_out)
    *move_out = the_move;
  return result;
}

int attack(int str, int *move_out) {
  if (beyond_reading_limits(countlib(str)))
    return 0;
  return cached_reading(ATTACK, str, move_out, read_attack, "attack");
}

int find_defense(int str, int *move_out) {
  int libs = countlib(str);
  if (libs > 4 || (libs == 4 && stackp > fourlib_depth)) {
    if (move_out)
      *move_out = NO_MOVE;
    return WIN;
  }
  return cached_reading(FIND_DEFENSE, str, move_out, read_defense, "defend");
}

int attack_defend_codes(int str, int *attack_code, int *attack_point, int *defend_code,
                        int *defense_point) {
  int apos = 0, dpos = 0, dcode = 0;
  int acode = attack(str, &apos);
  if (acode != 0)
    dcode = find_defense(str, &dpos);
  engine_assert(!(acode != 0 && dcode == WIN && dpos == NO_MOVE), str);
  if (attack_code)
    *attack_code = acode;
  if (attack_point)
    *attack_point = apos;
  if (defend_code)
    *defend_code = dcode;
  if (defense_point)
    *defense_point = dpos;
  return acode != 0 && dcode != 0;
}

// Results of safe_move at the game position, by point and colour (1 BLACK,
// 0 WHITE), valid while their stamp equals position_counter.
static struct {
  int result[POINT_TABLE_SIZE][2];
  int stamp[POINT_TABLE_SIZE][2];
  bool ready;
} safe_move_results;

int safe_move(int move, int color) {
  if (!safe_move_results.ready) {
    for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
      safe_move_results.stamp[pos][0] = safe_move_results.stamp[pos][1] = -1;
    safe_move_results.ready = true;
  }
  int index = color == BLACK ? 1 : 0;
  bool use_cache = stackp == 0 && depth_offset == 0;
  if (use_cache && safe_move_results.stamp[move][index] == position_counter)
    return safe_move_results.result[move][index];
  int safe = 0;
  int is_conditional_ko = 0;
  if (try_move_with_komaster(move, color, "safe_move", 0, &is_conditional_ko, 1)) {
    int acode = attack(move, nullptr);
    pop_move();
    safe = is_conditional_ko && acode != WIN ? KO_B : reverse_result(acode);
  }
  if (use_cache) {
    safe_move_results.result[move][index] = safe;
    safe_move_results.stamp[move][index] = position_counter;
  }
  return safe;
}

// Per-liberty worker of a dispatcher; attack1 takes no hint.
typedef int (*reading_worker)(int str, int *move, int hint);

static int attack1_worker(int str, int *move, int) { return attack1(str, move); }

static int attack2_worker(int str, int *move, int hint) {
  // Far below the reading depth two-liberty strings are only laddered.
  if (stackp > depth + 10)
    return simple_ladder(str, move);
  return attack2(str, move, hint);
}

// The shared part of read_attack and read_defense below the cut-offs: the
// transposition table around the worker for the string's liberty count.
// hint is the caller's move; a table move, even one read too shallow,
// replaces it.
static int read_with_table(int routine, int use_bit, const char *name, int origin, int libs,
                           int hint, int *move, const reading_worker workers[4]) {
  if (stackp <= depth && (tt_use_mask & use_bit)) {
    int result = 0;
    int tt_move = 0;
    int found = tt_lookup(&reading_tt, routine, origin, 0, depth - stackp, nullptr, &result,
                          nullptr, &tt_move);
    if (found == 2) {
      if (result && move)
        *move = tt_move;
      sgf_trace_result(name, origin, tt_move, result, "cached");
      return result;
    }
    if (tt_move)
      hint = tt_move;
  }
  int the_move = 0;
  int result = libs >= 1 && libs <= 4 ? workers[libs - 1](origin, &the_move, hint) : 0;
  engine_assert(result >= 0 && result <= WIN, origin);
  tt_store(&reading_tt, routine, origin, 0, depth - stackp, nullptr, result, 0,
           result ? the_move : 0);
  if (result && move)
    *move = the_move;
  return result;
}

int read_attack(int str, int *move) {
  int color = board[str];
  engine_assert(color != 0, str);
  int origin = string_origin(str);
  int libs = countlib(origin);
  if (beyond_reading_limits(libs)) {
    if (reading_trace_active()) {
      char reason[64];
      snprintf(reason, sizeof reason, "got 4 liberties (stackp:%d>%d)", stackp, fourlib_depth);
      sgf_trace_result("attack", origin, 0, 0, reason);
    }
    return 0;
  }
  static const reading_worker workers[4] = {attack1_worker, attack2_worker, attack3, attack4};
  int hint = move && libs == 4 ? *move : 0;
  return read_with_table(ATTACK, TT_USE_ATTACK, "attack", origin, libs, hint, move, workers);
}

int read_defense(int str, int *move) {
  int origin = string_origin(str);
  int libs = countlib(origin);
  if (beyond_reading_limits(libs)) {
    sgf_trace_result("defend", origin, 0, WIN, "too many liberties or stackp > depth");
    if (move)
      *move = NO_MOVE;
    return WIN;
  }
  static const reading_worker workers[4] = {defend1, defend2, defend3, defend4};
  int hint = move && libs > 2 ? *move : 0;
  return read_with_table(FIND_DEFENSE, TT_USE_FIND_DEFENSE, "defend", origin, libs, hint, move,
                         workers);
}

void show_reading_shadow() {
  begin_board_drawing();
  for (int i = 0; i < board_size; i++) {
    fprintf(stderr, "\n%2d", board_size - i);
    for (int j = 0; j < board_size; j++) {
      int pos = pos_of(i, j);
      static const char plain[] = ".OX";
      static const char shadow[] = ",ox";
      fprintf(stderr, " %c", tried_point_marks[pos] ? shadow[board[pos]] : plain[board[pos]]);
    }
    fprintf(stderr, " %d", board_size - i);
  }
  finish_board_drawing();
}
