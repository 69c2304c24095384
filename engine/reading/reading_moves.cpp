// Candidate lists and move ordering of the capture readers.
#define ENGINE_MODULE_PATH "engine/reading"
#include "engine/reading/reading_moves.h"

#include <cstdio>
#include <cstring>

#include "engine/board/board.h"
#include "engine/board/printutils.h"
#include "engine/reading/reading_deps.h"

// Keeps the candidate moves of a reading node and decides the order in which they are tried. A
// reader clears its list, proposals go in through add_reading_move, and order_reading_moves then
// scores and sorts the part behind tried_count, leaving tried moves in place. The score depends on
// whether the moving side owns the string, which selects the defend or the attack tables. These
// tables are shared by all nodes and indexed by small counts, so the scoring code caps a count or
// treats large values separately. load_move_ordering_params overwrites them in place.
int defend_lib_score[6] = {-5, -4, 0, 3, 5, 50};
int defend_not_adjacent_lib_score[5] = {0, 0, 2, 3, 5};
int defend_capture_score[6] = {0, 6, 9, 13, 18, 24};
int defend_atari_score[6] = {0, 2, 4, 6, 7, 8};
int defend_save_score[6] = {0, 3, 6, 8, 10, 12};
int defend_open_score[5] = {0, 1, 2, 3, 4};
int attack_own_lib_score[5] = {10, -4, 2, 3, 4};
int attack_string_lib_score[6] = {-5, 2, 3, 7, 10, 19};
int attack_capture_score[6] = {-4, 4, 10, 15, 20, 25};
int attack_save_score[6] = {0, 10, 13, 18, 21, 24};
int attack_open_score[5] = {0, 0, 2, 4, 4};
int defend_not_edge_score = 5;
int attack_not_edge_score = 1;
int attack_ko_score = -15;
int cannot_defend_penalty = -20;
int safe_atari_score = 8;

void clear_reading_moves(reading_move_list *list) {
  list->count = 0;
  list->tried_count = 0;
}

void add_reading_move(reading_move_list *list, int move, int score, const char *tag) {
  // The search includes tried moves, so a point already tried gains score here but is not appended
  // for a second trial.
  for (int k = 0; k < list->count; k++) {
    if (list->moves[k] == move) {
      list->scores[k] += score;
      return;
    }
  }
  // A candidate is always a playable empty point.
  if (!ON_BOARD1(move) || board[move] != EMPTY)
    return;
  // Tested after the search for duplicates, so a full list still lets listed moves collect score.
  if (list->count >= MAX_READING_MOVES)
    return;
  list->moves[list->count] = move;
  list->scores[list->count] = score;
  list->tags[list->count] = tag;
  list->count++;
}

void remove_untried_reading_move(reading_move_list *list, int move) {
  // Starting behind the tried moves keeps count from ever dropping below tried_count. Filling the
  // gap with the last candidate changes the order, so a removal belongs before sorting.
  for (int k = list->tried_count; k < list->count; k++) {
    if (list->moves[k] == move) {
      int last = list->count - 1;
      list->moves[k] = list->moves[last];
      list->scores[k] = list->scores[last];
      list->tags[k] = list->tags[last];
      list->count--;
      return;
    }
  }
}

static int min_int(int a, int b) { return a < b ? a : b; }

// The neighbourhood of a candidate move for color.
struct move_census {
  int edges = 0, same_string = 0, own = 0, opponent = 0;
  int captured = 0, threatened = 0, saved = 0, open = 0;
  move_census(int move, int color, int str) {
    move_neighbor_census(move, color, str, &edges, &same_string, &own, &opponent, &captured,
                         &threatened, &saved, &open);
    // The count indexes the five-entry open tables, so a value above 4 would read past their end.
    int number_open = open;
    engine_assert(number_open <= 4, move);
  }
};

// Ordering score of a move by the string's owner.
static int defense_move_score(int str, int move, int color) {
  const move_census c(move, color, str);
  int libs = exact_liberties_after_move(move, color, 10, nullptr);
  int score = 0;
  if (c.same_string > 0) {
    // Large counts grow beyond the table: seven liberties give 50 + 3 = 53, while five give 50
    // through the last branch. Past fourlib_depth, four liberties are worth the same 50 instead of
    // 5.
    if (libs > 5)
      score += defend_lib_score[5] + (libs - 4);
    else if (libs == 4 && stackp > fourlib_depth)
      score += defend_lib_score[5];
    else
      score += defend_lib_score[libs];
  } else {
    score += defend_not_adjacent_lib_score[min_int(libs, 4)];
  }
  score += defend_open_score[c.open];
  // A move on the edge loses this bonus unless it captures something.
  if (c.edges == 0 || c.captured > 0)
    score += defend_not_edge_score;
  // Captures beyond five keep counting: seven stones give 24 + 7 = 31.
  score += c.captured > 5 ? defend_capture_score[5] + c.captured : defend_capture_score[c.captured];
  // Threatened stones count only if the new stone has more than one liberty or captures enough to
  // make up for it; otherwise it could be taken before the threat is carried out.
  if (libs + c.captured > 1)
    score += c.threatened > 5 ? defend_atari_score[5] + c.threatened
                              : defend_atari_score[c.threatened];
  score += defend_save_score[min_int(c.saved, 5)];
  return score;
}

// Ordering score of a move against the string.
static int attack_move_score(int str, int move, int color) {
  const move_census c(move, color, str);
  int libs = exact_liberties_after_move(move, color, 4, nullptr);
  int string_libs = countlib(str);
  int score = attack_own_lib_score[min_int(libs, 4)];
  // A stone with no liberty that takes a single stone looks like a ko. With the default tables 10
  // for no liberties, -15 here and 4 for the capture add up to -1.
  if (libs == 0 && c.captured == 1)
    score += attack_ko_score;
  // Pressure on the string counts only for a move touching it. The new stone must also have some
  // room, or else the string must be down to two liberties with no friendly stone beside the
  // point.
  if ((libs + c.captured > 1 || (string_libs <= 2 && c.own == 0)) && c.same_string > 0) {
    // Counts what the owner would get by playing this point itself: the more liberties it would
    // gain, the more the attacker wants the point. The result is capped to fit the table, and past
    // fourlib_depth four counts as five.
    int dlibs = exact_liberties_after_move(move, board[str], 5, nullptr);
    if (dlibs > 5 || (dlibs == 4 && stackp > fourlib_depth))
      dlibs = 5;
    score += attack_string_lib_score[dlibs];
    bool safe_atari = string_libs <= 2 && libs + c.captured > 1;
    // The owner would gain next to nothing here, so unless the move is a safe atari or saves
    // attacker stones, it drops to the bottom: 2 - 20 = -18 from these two terms.
    if (dlibs == 1 && !safe_atari && c.saved == 0)
      score += cannot_defend_penalty;
    if (safe_atari)
      score += safe_atari_score;
  }
  score += attack_open_score[c.open];
  if (c.edges == 0)
    score += attack_not_edge_score;
  score += attack_capture_score[min_int(c.captured, 5)];
  score += attack_save_score[min_int(c.saved, 5)];
  return score;
}

// The three arrays are parallel, so move, score and tag must change places together.
static void swap_reading_moves(reading_move_list *list, int a, int b) {
  int move = list->moves[a];
  int score = list->scores[a];
  const char *tag = list->tags[a];
  list->moves[a] = list->moves[b];
  list->scores[a] = list->scores[b];
  list->tags[a] = list->tags[b];
  list->moves[b] = move;
  list->scores[b] = score;
  list->tags[b] = tag;
}

// The move order as one comment of the dump tree, built with bounded appends.
static void trace_move_order(reading_move_list *list, const char *name) {
  char text[1024];
  size_t used = 0;
  auto append = [&](const char *format, auto... args) {
    if (used >= sizeof text)
      return;
    // snprintf returns the length it wanted to write, which may exceed the room left. From used =
    // 1000, a 40-character piece therefore sets used to 1023, the last valid index, and the size
    // passed on never wraps.
    int n = snprintf(text + used, sizeof text - used, format, args...);
    if (n > 0)
      used = min_int(static_cast<int>(used) + n, static_cast<int>(sizeof text) - 1);
  };
  append("Move order for %s: ", name);
  for (int k = list->tried_count; k < list->count; k++)
    append("%s (%d) ", position_to_text(list->moves[k]), list->scores[k]);
  add_reading_trace_comment(text);
}

void order_reading_moves(int str, reading_move_list *list, int color, const char *name,
                         int hint_move) {
  if (list->count - list->tried_count < 2)
    return;
  // The side is judged by comparing color with the string's owner, so the same reader can rank one
  // batch as defence and another as attack.
  bool defending = color == board[str];
  for (int k = list->tried_count; k < list->count; k++) {
    int move = list->moves[k];
    // Added to the score given on proposal, not stored over it, so bonuses from add_reading_move
    // still count.
    list->scores[k] += defending ? defense_move_score(str, move, color)
                                 : attack_move_score(str, move, color);
    if (move == hint_move)
      list->scores[k] += 50;
  }
  // Selection sort: the earliest best candidate behind each place moves in.
  for (int i = list->tried_count; i < list->count - 1; i++) {
    int best = i;
    for (int j = i + 1; j < list->count; j++) {
      if (list->scores[j] > list->scores[best])
        best = j;
    }
    // Equal scores need not stay in insertion order: A 3, B 3, C 5 becomes C, B, A, because A
    // moves to C's old place.
    if (best != i)
      swap_reading_moves(list, i, best);
  }
  if (reading_trace_active())
    trace_move_order(list, name);
}

void load_move_ordering_params(const int params[MOVE_ORDERING_PARAM_COUNT]) {
  struct table {
    const char *name;
    int *values;
    int size;
  };
  // The order of these rows fixes the layout of params: defend_capture_score, for example, starts
  // at index 6 + 5 = 11. The sizes must add up to MOVE_ORDERING_PARAM_COUNT, or the copy would
  // read beyond the array.
  const table tables[] = {
      {"defend_lib_score", defend_lib_score, 6},
      {"defend_not_adjacent_lib_score", defend_not_adjacent_lib_score, 5},
      {"defend_capture_score", defend_capture_score, 6},
      {"defend_atari_score", defend_atari_score, 6},
      {"defend_save_score", defend_save_score, 6},
      {"defend_open_score", defend_open_score, 5},
      {"attack_own_lib_score", attack_own_lib_score, 5},
      {"attack_string_lib_score", attack_string_lib_score, 6},
      {"attack_capture_score", attack_capture_score, 6},
      {"attack_save_score", attack_save_score, 6},
      {"attack_open_score", attack_open_score, 5},
      {"defend_not_edge_score", &defend_not_edge_score, 1},
      {"attack_not_edge_score", &attack_not_edge_score, 1},
      {"attack_ko_score", &attack_ko_score, 1},
      {"cannot_defend_penalty", &cannot_defend_penalty, 1},
      {"safe_atari_score", &safe_atari_score, 1},
  };
  int next = 0;
  for (const table &t : tables)
    for (int k = 0; k < t.size; k++)
      t.values[k] = params[next++];
  if (!verbose)
    return;
  for (const table &t : tables) {
    char declaration[64];
    if (t.size > 1)
      snprintf(declaration, sizeof declaration, "%s[%d]", t.name, t.size);
    else
      snprintf(declaration, sizeof declaration, "%s", t.name);
    char line[160];
    // The longest line, six eleven-character ints, needs 126 characters, so used stays below the
    // buffer size and the subtractions below can't wrap.
    int used = snprintf(line, sizeof line, "static int %-33s= ", declaration);
    if (t.size > 1) {
      used += snprintf(line + used, sizeof line - used, "{");
      for (int k = 0; k < t.size; k++)
        used += snprintf(line + used, sizeof line - used, k ? ", %d" : "%d", t.values[k]);
      snprintf(line + used, sizeof line - used, "};\n");
    } else {
      snprintf(line + used, sizeof line - used, "%d;\n", t.values[0]);
    }
    engine_printf("%s", line);
  }
}

int atari_liberty(int str) {
  int lib = 0;
  string_liberties(str, 1, &lib);
  return lib;
}

int move_in_list(int pos, int n, const int *array) {
  for (int k = 0; k < n; k++)
    if (array[k] == pos)
      return 1;
  return 0;
}

int trial_makes_self_atari(int color, int move, int other_move) {
  if (!trymove(move, color, nullptr, 0))
    return 0;
  // The point is checked after the trial move, since that move may have filled it, and the answer
  // must be taken before the move is undone.
  int result = board[other_move] == EMPTY && move_is_self_atari(other_move, OTHER_COLOR(color));
  pop_move();
  return result;
}
