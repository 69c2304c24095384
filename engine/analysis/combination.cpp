#define ENGINE_MODULE_PATH "engine/combination"
#include "engine/analysis/combination.h"

#include <algorithm>
#include <cstring>

#include "engine/analysis/dragon.h"
#include "engine/analysis/influence.h"
#include "engine/analysis/owl.h"
#include "engine/analysis/worm.h"
#include "engine/board/assertion.h"
#include "engine/board/options.h"
#include "engine/board/printutils.h"
#include "engine/board/strings.h"
#include "engine/board/trymove.h"
#include "engine/genmove/move_reasons.h"
#include "engine/reading/depth_settings.h"
#include "engine/reading/multi_string.h"
#include "engine/reading/reading.h"
#include "patterns/aa_attackpat.h"
#include "patterns/matchpat.h"
#include "patterns/symmetry.h"
#include "utils/sort.h"

int aa_status[POINT_TABLE_SIZE];
int aa_values[POINT_TABLE_SIZE];
int aa_forbidden[POINT_TABLE_SIZE];
int aa_minimum_size;
aa_threat *aa_threat_list;
int aa_conditional_targets[POINT_TABLE_SIZE];

namespace {

constexpr int DEBUG_ATARI_ATARI = 0x40000;
constexpr int MAX_AA_LIBERTIES = 19 * 19;

bool aa_debug() { return (debug_flags & DEBUG_ATARI_ATARI) != 0; }

// Switches the reading trace off for the life of the object.
class reading_trace_off {
 public:
  reading_trace_off() : tree_(sgf_dumptree), counter_(variation_counter) {
    sgf_dumptree = nullptr;
    variation_counter = 0;
  }
  ~reading_trace_off() {
    sgf_dumptree = tree_;
    variation_counter = counter_;
  }
  reading_trace_off(const reading_trace_off &) = delete;
  reading_trace_off &operator=(const reading_trace_off &) = delete;

 private:
  sgf_tree *tree_;
  int counter_;
};

// Lowers a non-zero verbosity by one for the life of the object.
class quieter {
 public:
  quieter() : saved_(verbose) {
    if (verbose > 0)
      verbose--;
  }
  ~quieter() { verbose = saved_; }
  quieter(const quieter &) = delete;
  quieter &operator=(const quieter &) = delete;

 private:
  int saved_;
};

bool in_defender_moyo(int pos, int defender) {
  return moyo_owner(&initial_black_influence, pos) == defender
         || moyo_owner(&initial_white_influence, pos) == defender;
}

int compare_by_string_value(const void *a, const void *b) {
  int va = aa_string_value(*static_cast<const int *>(a));
  int vb = aa_string_value(*static_cast<const int *>(b));
  return (va > vb) - (va < vb);
}

int compare_threats_by_first_target(const void *a, const void *b) {
  int va = aa_string_value(static_cast<const aa_threat *>(a)->targets[0]);
  int vb = aa_string_value(static_cast<const aa_threat *>(b)->targets[0]);
  return (va > vb) - (va < vb);
}

int threat_target_count(const aa_threat &threat) {
  int n = 0;
  while (n < AA_MAX_TARGETS && threat.targets[n] != 0)
    n++;
  return n;
}

// The defender's candidate answers to a threat just played: the defences of
// each threatened string, its liberties that save it, and captures or
// liberty-takers against the attacker strings around it.
struct defence_list {
  int moves[AA_MAX_THREATS];
  int count = 0;
  char marks[POINT_TABLE_SIZE] = {};

  bool full() const { return count >= AA_MAX_THREATS; }
  void add(int move) {
    if (!full()) {
      moves[count++] = move;
      marks[move] = 1;
    }
  }
};

// Appends the moves for defender at lib that leave target uncapturable.
void add_saving_liberty(defence_list &list, int lib, int defender, int target,
                        const char *tag) {
  if (list.full() || list.marks[lib])
    return;
  if (trymove(lib, defender, tag, target)) {
    if (!attack(target, nullptr))
      list.add(lib);
    pop_move();
  }
}

void collect_defences(const aa_threat &threat, int defender, defence_list &list) {
  for (int k = 0; k < AA_MAX_TARGETS && threat.targets[k] != 0 && !list.full(); k++) {
    int target = threat.targets[k];
    int dpos = 0;
    if (board[target] == EMPTY || !find_defense(target, &dpos))
      continue;
    if (dpos != 0)
      list.add(dpos);

    int libs[4];
    int liberties = string_liberties(target, 4, libs);
    for (int l = 0; l < liberties && l < 4; l++)
      add_saving_liberty(list, libs[l], defender, target, "aa_defend-A");

    int adjacent[MAX_AA_LIBERTIES];
    int neighbors = neighbor_strings(target, adjacent);
    for (int a = 0; a < neighbors && !list.full(); a++) {
      int apos = 0;
      if (attack(adjacent[a], &apos) == WIN && apos != 0 && !list.marks[apos])
        list.add(apos);
      int alibs[3];
      int alib_count = countlib(adjacent[a]);
      if (alib_count < 1 || alib_count > 3)
        continue;
      string_liberties(adjacent[a], 3, alibs);
      for (int l = 0; l < alib_count; l++) {
        if (list.marks[alibs[l]] || move_is_self_atari(alibs[l], defender))
          continue;
        add_saving_liberty(list, alibs[l], defender, target, "aa_defend-B");
      }
    }
    if (aa_debug()) {
      engine_printf("Defense moves for %1m:", target);
      for (int d = 0; d < list.count; d++)
        engine_printf("%o %1m", list.moves[d]);
      engine_printf("%o\n");
    }
  }
}

void print_attack_found(int target, int move) {
  engine_printf("%oThe worm %1m can be attacked at %1m after ", target, move);
  dump_move_stack();
}

// The quick check of a level: a string next to the attacker's last move that
// can be captured at once.
int quick_capture_after(int color, int *attack_point, int *defense_point, int last_move,
                        int save_verbose, int min_size, bool *found) {
  int other = OTHER_COLOR(color);
  *found = false;
  for (int str = BOARD_FIRST_POINT; str <= BOARD_LAST_POINT; str++) {
    if (!ON_BOARD1(str) || board[str] != other || string_origin(str) != str)
      continue;
    if (min_size > 0 && aa_string_value(str) < min_size)
      continue;
    if (aa_string_status(str) != ALIVE)
      continue;
    if (board[last_move] != EMPTY) {
      if (!are_neighbor_strings(str, last_move))
        continue;
    } else if (!is_liberty_of_string(last_move, str)) {
      continue;
    }
    if (aa_debug())
      engine_printf("Considering attack of %1m. depth = %d.\n", str, depth);
    int apos = 0;
    if (!attack(str, &apos) || aa_forbidden[apos])
      continue;
    if (save_verbose || aa_debug()) {
      print_attack_found(str, apos);
    }
    if (attack_point)
      *attack_point = apos;
    if (defense_point) {
      if (!find_defense(str, defense_point))
        *defense_point = safe_move(apos, other) ? apos : 0;
    }
    int value = aa_string_value(str);
    if (aa_debug())
      engine_printf("%oreturn value:%d (%1m)\n", value, str);
    if (value != 0) {
      *found = true;
      return value;
    }
    return 0;
  }
  return 0;
}

void clear_map(char map[POINT_TABLE_SIZE]) { std::memset(map, 0, POINT_TABLE_SIZE); }

}  // namespace

void compute_aa_status(int color, const signed char safe_stones[POINT_TABLE_SIZE]) {
  int other = OTHER_COLOR(color);
  reading_trace_off trace_off;
  quieter quiet;

  for (int pos = 0; pos < POINT_TABLE_SIZE; pos++) {
    aa_status[pos] = UNKNOWN;
    if (!ON_BOARD1(pos) || board[pos] != other)
      continue;
    if (safe_stones)
      aa_status[pos] = safe_stones[pos] ? ALIVE : DEAD;
    else if (dragon[pos].status == DEAD || dragon[pos].status == CRITICAL)
      aa_status[pos] = dragon[pos].status;
    else if (worm[pos].attack_codes[0] == 0)
      aa_status[pos] = ALIVE;
    else if (worm[pos].defense_codes[0] != 0)
      aa_status[pos] = CRITICAL;
    else
      aa_status[pos] = DEAD;
  }

  // A two-liberty string whose capture nobody would notice is no target.
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (!ON_BOARD1(pos) || board[pos] != other || worm[pos].origin != pos
        || worm[pos].liberties != 2 || aa_status[pos] != ALIVE)
      continue;
    int libs[2];
    string_liberties(pos, 2, libs);
    if (move_is_self_atari(libs[0], color) && move_is_self_atari(libs[1], color))
      continue;
    if (owl_substantial(pos))
      continue;
    for (int p = BOARD_FIRST_POINT; p <= BOARD_LAST_POINT; p++)
      if (ON_BOARD1(p) && worm[p].origin == pos)
        aa_status[p] = INSUBSTANTIAL;
  }

  if (aa_debug()) {
    engine_printf("compute_aa_status() for %C\n", color);
    engine_printf("aa_status: (ALIVE worms not listed)\n");
    for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
      if (!ON_BOARD1(pos) || board[pos] != other || worm[pos].origin != pos
          || aa_status[pos] == ALIVE)
        continue;
      const char *text = "UNKNOWN (shouldn't happen)";
      if (aa_status[pos] == DEAD)
        text = "DEAD";
      else if (aa_status[pos] == CRITICAL)
        text = "CRITICAL";
      else if (aa_status[pos] == INSUBSTANTIAL)
        text = "INSUBSTANTIAL";
      engine_printf("%1M: %s\n", pos, text);
    }
  }
}

void compute_aa_string_values(int color) {
  int other = OTHER_COLOR(color);
  for (int pos = 0; pos < POINT_TABLE_SIZE; pos++) {
    aa_values[pos] = 0;
    if (!ON_BOARD1(pos) || board[pos] != other || string_origin(pos) != pos
        || aa_status[pos] != ALIVE)
      continue;

    int value = 2 * countstones(pos);
    char marks[POINT_TABLE_SIZE] = {};
    int libs[MAX_AA_LIBERTIES];
    int liberties = string_liberties(pos, MAX_AA_LIBERTIES, libs);
    for (int k = 0; k < liberties; k++) {
      int lib = libs[k];
      if (!marks[lib] && in_defender_moyo(lib, other)) {
        marks[lib] = 1;
        value++;
      }
      for (int d = 0; d < 4; d++) {
        int n = lib + delta[d];
        if (!ON_BOARD1(n) || marks[n])
          continue;
        marks[n] = 1;
        if (board[n] == EMPTY && in_defender_moyo(n, other))
          value++;
      }
    }
    aa_values[pos] = value;
    if (aa_debug())
      engine_printf("aa_value for %1m = %d\n", pos, value);
  }
}

int aa_string_value(int str) {
  int stones[MAX_AA_LIBERTIES];
  int n = string_stones(str, MAX_AA_LIBERTIES, stones);
  int value = 0;
  for (int k = 0; k < n; k++)
    value += aa_values[stones[k]];
  return value;
}

int aa_string_status(int str) {
  if (aa_status[str] != UNKNOWN)
    return aa_status[str];
  int stones[MAX_AA_LIBERTIES];
  int n = string_stones(str, MAX_AA_LIBERTIES, stones);
  for (int k = 0; k < n; k++)
    if (aa_status[stones[k]] != UNKNOWN)
      return aa_status[stones[k]];
  return UNKNOWN;
}

int extend_aa_goal(const char goal[POINT_TABLE_SIZE], char new_goal[POINT_TABLE_SIZE], int move,
                   int color) {
  int other = OTHER_COLOR(color);
  if (goal)
    std::memcpy(new_goal, goal, POINT_TABLE_SIZE);
  else
    clear_map(new_goal);
  if (move == 0)
    return 0;

  int distance[POINT_TABLE_SIZE] = {};
  bool processed[POINT_TABLE_SIZE] = {};
  int queue[19 * 19];
  int queue_end = 0;

  // Each point is queued at most once, so the bound holds on every position;
  // it is checked before the push.
  auto offer = [&](int pos, int candidate) {
    if (distance[pos] == 0) {
      engine_assert(queue_end < 19 * 19, pos);
      distance[pos] = candidate;
      queue[queue_end++] = pos;
    } else if (candidate > distance[pos]) {
      distance[pos] = candidate;
    }
  };
  offer(move, 1);

  for (;;) {
    int best = -1;
    for (int k = 0; k < queue_end; k++)
      if (!processed[queue[k]] && (best < 0 || distance[queue[k]] < distance[queue[best]]))
        best = k;
    if (best < 0)
      break;
    int pos = queue[best];
    processed[pos] = true;
    if (board[pos] == other)
      new_goal[pos] = 1;

    for (int d = 0; d < 4; d++) {
      int n = pos + delta[d];
      if (!ON_BOARD1(n))
        continue;
      if ((board[pos] == color && pos != move) || board[n] != EMPTY) {
        if (board[pos] != other && board[n] == other) {
          int candidate = distance[pos] + std::max(countlib(n) - 3, 0);
          if (candidate > 5)
            continue;
          int stones[MAX_AA_LIBERTIES];
          int count = string_stones(n, MAX_AA_LIBERTIES, stones);
          for (int s = 0; s < count; s++)
            offer(stones[s], candidate);
        }
      } else if (distance[pos] <= 4) {
        offer(n, distance[pos] + 1);
      }
    }
  }
  return 1;
}

int aa_threat_listed(const aa_threat *list, int move, int target) {
  int k = 0;
  for (; k < AA_MAX_THREATS && list[k].move != 0; k++) {
    if (list[k].move != move)
      continue;
    if (target == 0)
      return 1;
    int origin = string_origin(target);
    for (int t = 0; t < AA_MAX_TARGETS; t++) {
      if (list[k].targets[t] == 0)
        return 0;
      if (list[k].targets[t] == origin)
        return 1;
    }
    return 1;
  }
  return k == AA_MAX_THREATS;
}

void add_aa_threat(aa_threat *list, int move, int target) {
  int origin = string_origin(target);
  int k = 0;
  for (; k < AA_MAX_THREATS && list[k].move != 0; k++) {
    if (list[k].move != move)
      continue;
    for (int t = 0; t < AA_MAX_TARGETS; t++) {
      if (list[k].targets[t] == origin)
        return;
      if (list[k].targets[t] == 0) {
        list[k].targets[t] = origin;
        if (t + 1 < AA_MAX_TARGETS)
          list[k].targets[t + 1] = 0;
        return;
      }
    }
    return;
  }
  if (k == AA_MAX_THREATS)
    return;
  list[k].move = move;
  list[k].targets[0] = origin;
  list[k].targets[1] = 0;
  if (k + 1 < AA_MAX_THREATS)
    list[k + 1].move = 0;
}

void aa_attack_callback(int anchor, int color, pattern *pattern, int transformation, void *) {
  int move = anchor + transformed_offset_table[pattern->move_index][transformation];
  if (aa_forbidden[move])
    return;
  if ((pattern->test_flags & 1) && !pattern->test(transformation, move, color, 0))
    return;
  if (pattern->helper && !pattern->helper(pattern, transformation, move, color))
    return;

  for (int k = 0; k < pattern->patn_count; k++) {
    if (pattern->patn[k].att != ATT_X)
      continue;
    int str = string_origin(anchor
                            + transformed_offset_table[pattern->patn[k].offset_index][transformation]);
    if (aa_minimum_size > 0 && aa_string_value(str) < aa_minimum_size)
      continue;
    if (aa_threat_listed(aa_threat_list, move, str) || aa_string_status(str) != ALIVE)
      continue;
    if (!(pattern->class_bits & 0x10) && move_is_self_atari(move, color)
        && (countlib(str) > 2 || !safe_move(move, color)))
      continue;

    if (!trymove(move, color, "attack_callback", str))
      continue;
    int code = board[str] == EMPTY ? WIN : attack(str, nullptr);
    pop_move();
    if (code == 0)
      continue;

    if ((pattern->class_bits & 0x100) && !aa_threat_listed(aa_threat_list, move, 0)) {
      if (aa_debug())
        engine_printf("aa_attack pattern %s+%d (conditional) found threat on %1m at %1m with code %d\n",
                      pattern->name, transformation, str, move, code);
      if (aa_conditional_targets[move] == 0) {
        aa_conditional_targets[move] = str;
      } else if (aa_conditional_targets[move] != str) {
        add_aa_threat(aa_threat_list, move, aa_conditional_targets[move]);
        add_aa_threat(aa_threat_list, move, str);
      }
    } else {
      add_aa_threat(aa_threat_list, move, str);
      if (aa_debug())
        engine_printf("aa_attack pattern %s+%d found threat on %1m at %1m with code %d\n",
                      pattern->name, transformation, str, move, code);
    }
  }
}

int do_atari_atari(int color, int *attack_point, int *defense_point,
                   char all_defenses[POINT_TABLE_SIZE], int last_friendly_move,
                   int save_verbose, int min_size, const char goal[POINT_TABLE_SIZE]) {
  int other = OTHER_COLOR(color);
  reading_trace_off trace_off;

  if (aa_debug()) {
    engine_printf("%odo_atari_atari: ");
    dump_move_stack();
    engine_printf("%oforbidden moves: ");
    for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
      if (ON_BOARD1(pos) && aa_forbidden[pos])
        engine_printf("%o%1m ", pos);
    engine_printf("\n%ogoal: ");
    if (!goal) {
      engine_printf("%onone");
    } else {
      for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
        if (ON_BOARD1(pos) && goal[pos])
          engine_printf("%o%1m ", pos);
    }
    engine_printf("\n");
  }

  if (last_friendly_move) {
    bool found = false;
    int value = quick_capture_after(color, attack_point, defense_point, last_friendly_move,
                                    save_verbose, min_size, &found);
    if (found)
      return value;
  }

  if (stackp > aa_depth)
    return 0;

  aa_threat threats[AA_MAX_THREATS];
  threats[0].move = 0;
  aa_threat_list = threats;
  aa_minimum_size = min_size;
  std::memset(aa_conditional_targets, 0, sizeof aa_conditional_targets);
  match_patterns(aa_attack_callback, color, &aa_attackpat, nullptr,
                 goal ? const_cast<char *>(goal) : nullptr);

  int threat_count = 0;
  while (threat_count < AA_MAX_THREATS && threats[threat_count].move != 0)
    threat_count++;
  for (int k = 0; k < threat_count; k++)
    comb_sort(threats[k].targets, threat_target_count(threats[k]), sizeof(int),
              compare_by_string_value);
  comb_sort(threats, threat_count, sizeof(aa_threat), compare_threats_by_first_target);

  if (aa_debug()) {
    engine_printf("Attack moves:");
    for (int k = 0; k < threat_count; k++) {
      engine_printf("%o %1m(", threats[k].move);
      for (int t = 0; t < threat_target_count(threats[k]); t++)
        engine_printf("%o%s%1m", t == 0 ? "" : ",", threats[k].targets[t]);
      engine_printf("%o)");
    }
    engine_printf("%o\n");
  }

  for (int k = 0; k < threat_count; k++) {
    int move = threats[k].move;
    int target = threats[k].targets[0];
    if (!trymove(move, color, "do_atari_atari-A", target))
      continue;
    if (all_defenses) {
      all_defenses[move] = 1;
      if (countlib(move) <= 2) {
        int libs[2];
        int n = string_liberties(move, 2, libs);
        for (int l = 0; l < n; l++)
          all_defenses[libs[l]] = 1;
      }
    }
    if (board[target] == EMPTY) {
      if (save_verbose || aa_debug())
        engine_printf("%oError condition found by atari_atari\n");
      pop_move();
      return 0;
    }

    int aa_val = aa_string_value(target);
    defence_list defences;
    collect_defences(threats[k], other, defences);

    bool success = false;
    if (defences.count == 0) {
      pop_move();
      success = aa_val != 0;
    } else {
      for (int d = 0; d < defences.count && aa_val != 0; d++) {
        int dpos = defences.moves[d];
        if (all_defenses)
          all_defenses[dpos] = 1;
        if (!trymove(dpos, other, "do_atari_atari-B", target))
          continue;
        shift_depth_values(2);
        char new_goal[POINT_TABLE_SIZE];
        extend_aa_goal(goal, new_goal, move, color);
        int v = do_atari_atari(color, nullptr, defense_point, all_defenses, move, save_verbose,
                               min_size, new_goal);
        aa_val = std::min(aa_val, v);
        shift_depth_values(-2);
        pop_move();
      }
      pop_move();
      success = aa_val != 0;
    }
    if (!success)
      continue;

    if (defences.count == 0 && (save_verbose || aa_debug()))
      print_attack_found(target, move);
    if (attack_point)
      *attack_point = move;
    if (defense_point) {
      int dpos = 0;
      if (!find_defense(target, &dpos))
        *defense_point = 0;
      else if (dpos != 0 && safe_move(dpos, other))
        *defense_point = dpos;
      else if (safe_move(move, other))
        *defense_point = move;
      else
        *defense_point = dpos;
    }
    if (aa_debug())
      engine_printf("%oreturn value:%d (%1m)\n", aa_val, target);
    return aa_val;
  }
  return 0;
}

int atari_atari(int color, int *attack_point, char defense_points[POINT_TABLE_SIZE],
                int save_verbose) {
  int other = OTHER_COLOR(color);
  if (aa_depth < 2)
    return 0;
  std::memset(aa_forbidden, 0, sizeof aa_forbidden);
  compute_aa_status(color, nullptr);
  compute_aa_string_values(color);
  if (defense_points)
    clear_map(defense_points);

  int apos = 0;
  int dpos = 0;
  int result = do_atari_atari(color, &apos, &dpos, defense_points, 0, save_verbose, 0, nullptr);
  if (result == 0)
    return 0;

  // Each further pass looks only for combinations at least as large, with
  // every first move found so far forbidden.
  char last_defenses[POINT_TABLE_SIZE];
  int last_found = apos;
  for (;;) {
    if (attack_point)
      *attack_point = last_found;
    aa_forbidden[last_found] = 1;
    if (defense_points) {
      std::memcpy(last_defenses, defense_points, POINT_TABLE_SIZE);
      clear_map(defense_points);
    }
    int c = do_atari_atari(color, &apos, &dpos, defense_points, 0, save_verbose, result, nullptr);
    if (c == 0)
      break;
    result = c;
    last_found = apos;
  }

  if (!defense_points)
    return result;

  std::memcpy(defense_points, last_defenses, POINT_TABLE_SIZE);
  aa_forbidden[last_found] = 0;
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (!ON_BOARD1(pos) || !defense_points[pos])
      continue;
    if (!trymove(pos, other, "atari_atari", 0)) {
      defense_points[pos] = 0;
      if (save_verbose)
        engine_printf("%1m deleted defense point, illegal\n", pos);
      continue;
    }
    if (attack(pos, nullptr)) {
      defense_points[pos] = 0;
      if (save_verbose)
        engine_printf("%1m deleted defense point, unsafe\n", pos);
    } else if (do_atari_atari(color, &apos, &dpos, nullptr, 0, save_verbose, result, nullptr) > 0) {
      defense_points[pos] = 0;
      if (save_verbose)
        engine_printf("%1m deleted defense point, didn't work\n", pos);
    }
    pop_move();
  }
  return result;
}

namespace {

// Plays move for color with tryko; a refusal is an internal error.
void play_checked(int move, int color) {
  const bool trymove = tryko(move, color, "atari_atari_blunder_check") != 0;
  engine_assert(trymove, move);
}

}  // namespace

int atari_atari_blunder_check(int color, int move, char defense_points[POINT_TABLE_SIZE],
                              const signed char safe_stones[POINT_TABLE_SIZE]) {
  int other = OTHER_COLOR(color);
  if (aa_depth < 2)
    return 0;
  std::memset(aa_forbidden, 0, sizeof aa_forbidden);
  char local_defenses[POINT_TABLE_SIZE] = {};

  compute_aa_status(other, safe_stones);
  compute_aa_string_values(other);
  play_checked(move, color);
  raise_depth_values();

  int apos = 0;
  int dpos = 0;
  int after = do_atari_atari(other, &apos, &dpos, local_defenses, 0, 0, 0, nullptr);
  if (after == 0 || dpos == 0) {
    pop_move();
    lower_depth_values();
    return 0;
  }

  int c = after;
  int last_forbidden = apos;
  for (;;) {
    aa_forbidden[apos] = 1;
    last_forbidden = apos;
    c = do_atari_atari(other, &apos, &dpos, nullptr, 0, 0, c, nullptr);
    if (c < after || dpos == 0)
      break;
  }

  pop_move();
  lower_depth_values();
  compute_aa_status(other, nullptr);
  compute_aa_string_values(other);
  aa_forbidden[last_forbidden] = 0;
  int before = do_atari_atari(other, nullptr, nullptr, nullptr, 0, 0, 0, nullptr);
  if (before >= after)
    return 0;

  if (defense_points) {
    compute_aa_status(other, safe_stones);
    compute_aa_string_values(other);
    std::memcpy(defense_points, local_defenses, POINT_TABLE_SIZE);
    for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
      if (!ON_BOARD1(pos) || pos == move || !defense_points[pos])
        continue;
      if (!trymove(pos, color, "atari_atari", 0)) {
        defense_points[pos] = 0;
        continue;
      }
      raise_depth_values();
      if (attack(pos, nullptr)) {
        defense_points[pos] = 0;
      } else {
        play_checked(move, color);
        raise_depth_values();
        if (do_atari_atari(other, &apos, &dpos, nullptr, 0, 0, after, nullptr) >= after)
          defense_points[pos] = 0;
        lower_depth_values();
        pop_move();
      }
      lower_depth_values();
      pop_move();
    }
  }
  return after - before;
}

int check_combination_blunder(int color, int move, int *defense_point, int min_size,
                              const char first_map[POINT_TABLE_SIZE],
                              const char second_map[POINT_TABLE_SIZE]) {
  signed char safe[POINT_TABLE_SIZE];
  char defenses[POINT_TABLE_SIZE] = {};
  build_safe_stone_map(color, move, first_map, second_map, safe);
  int size = atari_atari_blunder_check(color, move, defenses, safe);
  if (defense_point) {
    *defense_point = 0;
    for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
      if (ON_BOARD1(pos) && defenses[pos]) {
        *defense_point = pos;
        break;
      }
  }
  return size >= min_size;
}

namespace {

// A point whose attack-threat reasons name two strings that cannot both be
// saved becomes one attack-either reason.
void find_double_threats(int color) {
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (!ON_BOARD1(pos))
      continue;
    int targets[10];
    int n = list_attack_threat_targets(pos, 10, targets);
    if (n < 2 || !trymove(pos, color, "find_double_threats-A", pos))
      continue;
    for (int i = 0; i < n; i++)
      for (int j = i + 1; j < n; j++) {
        bool double_threat;
        if (board[targets[i]] == EMPTY || board[targets[j]] == EMPTY)
          double_threat = !attack(pos, nullptr);
        else
          double_threat = !defend_both(targets[i], targets[j]);
        if (!double_threat)
          continue;
        if (verbose)
          engine_printf("Double threat at %1m, either %1m or %1m attacked.\n", pos, targets[i],
                        targets[j]);
        add_attack_either_reason(pos, ATTACK_STRING, targets[i], ATTACK_STRING, targets[j]);
        remove_attack_threat_reason(pos, targets[i]);
        remove_attack_threat_reason(pos, targets[j]);
      }
    pop_move();
  }
}

}  // namespace

void find_combination_moves(int color) {
  int other = OTHER_COLOR(color);
  find_double_threats(color);

  int save_verbose = verbose;
  quieter quiet;
  if (save_verbose)
    engine_printf("\nlooking for combination attacks ...\n");

  int move = 0;
  int size = atari_atari(color, &move, nullptr, save_verbose);
  if (size > 0) {
    if (save_verbose)
      engine_printf("Combination attack for %C with size %d found at %1m\n", color, size, move);
    add_combination_attack_reason(move, size);
  }

  char defenses[POINT_TABLE_SIZE];
  size = atari_atari(other, &move, defenses, save_verbose);
  if (size > 0) {
    if (save_verbose)
      engine_printf("Combination attack for %C with size %d found at %1m\n", other, size, move);
    for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
      if (!ON_BOARD1(pos) || !defenses[pos])
        continue;
      add_combination_defense_reason(pos, size);
      if (save_verbose)
        engine_printf("- defense at %1m\n", pos);
    }
  }
}
