// The older connection search: fixed-depth connection games (in one, two and
// three moves) with their own move generators. Selected only when
// use_distance_connection_search is 0.
#define ENGINE_MODULE_PATH "engine/readconnect"
#include <cstring>

#include "engine/reading/connection_map.h"
#include "engine/reading/readconnect.h"
#include "engine/reading/reading.h"
#include "engine/reading/reading_deps.h"
#include "engine/reading/reading_trace.h"

namespace {

// A move list with a bit per point listed beside it.
struct position_set {
  // Lists in this file keep their length in entry 0 and their values from entry 1 on, so a zeroed
  // array is an empty list. bits answers the membership test and must change together with list.
  int list[CONNECTION_LIST_SIZE];
  unsigned bits[(POINT_TABLE_SIZE + 31) / 32];
};

void clear_position_set(position_set *set) { std::memset(set, 0, sizeof *set); }

void add_to_position_set(position_set *set, int pos) {
  // Point 45, for instance, is bit 13 of word 1.
  const unsigned bit = 1u << (pos % 32);
  if (set->bits[pos / 32] & bit)
    return;
  set->bits[pos / 32] |= bit;
  set->list[++set->list[0]] = pos;
}

// A captured string leaves its point empty, so this tells whether both strings are still there
// after the moves tried.
bool both_on_board(int str1, int str2) { return board[str1] != EMPTY && board[str2] != EMPTY; }

bool list_contains(const int list[], int value) {
  for (int k = 1; k <= list[0]; k++)
    if (list[k] == value)
      return true;
  return false;
}

// Adds every liberty of the string at str.
void add_liberties(int list[], int str) {
  int libs[MAX_LIBERTY_LIST];
  const int n = string_liberties(str, MAX_LIBERTY_LIST, libs);
  for (int k = 0; k < n; k++)
    add_unique_to_list(list, libs[k]);
}

// Adds the liberties of the strings in atari next to the string at str.
void add_liberties_of_neighbours_in_atari(int list[], int str) {
  int adj[MAX_ADJACENT_STRINGS];
  const int n = neighbor_strings_with_libs(str, adj, 1);
  for (int k = 0; k < n; k++) {
    int lib;
    string_liberties(adj[k], 1, &lib);
    add_unique_to_list(list, lib);
  }
}

// The first neighbour of str1 in atari that touches str2 and is no snapback, or 0.
int capturable_cutting_string(int str1, int str2) {
  int adj[MAX_ADJACENT_STRINGS];
  const int n = neighbor_strings_with_libs(str1, adj, 1);
  // A string that touches both ends cuts them, and capturing it joins them. A snapback is refused
  // because the capturing stone could itself be taken at once.
  for (int k = 0; k < n; k++)
    if (are_neighbor_strings(adj[k], str2) && !snapback_capture_check(adj[k]))
      return adj[k];
  return 0;
}

// Marks the empty neighbours of the liberties of str and the liberties of the
// strings of its colour next to them.
void mark_near_points(int str, char marks[POINT_TABLE_SIZE]) {
  int libs[MAX_LIBERTY_LIST];
  const int n = string_liberties(str, MAX_LIBERTY_LIST, libs);
  // The liberties of str are not marked as such: one gets a mark if it adjoins another liberty of
  // str or is a liberty of a friendly string near by.
  for (int k = 0; k < n; k++) {
    for (int d = 0; d < 4; d++) {
      const int p = libs[k] + delta[d];
      if (board[p] == EMPTY) {
        marks[p] = 1;
      } else if (board[p] == board[str] && !in_same_string(p, str)) {
        int more[MAX_LIBERTY_LIST];
        const int m = string_liberties(p, MAX_LIBERTY_LIST, more);
        for (int j = 0; j < m; j++)
          marks[more[j]] = 1;
      }
    }
  }
}

bool near_marks(int pos, const char marks1[POINT_TABLE_SIZE], const char marks2[POINT_TABLE_SIZE]) {
  for (int d = 0; d < 8; d++) {
    const int p = pos + delta[d];
    if (ON_BOARD1(p) && p < POINT_TABLE_SIZE && (marks1[p] || marks2[p]))
      return true;
  }
  return false;
}

// connection_two_moves and connects_after_some_move call each other. The depth stays bounded
// because connection_two_moves passes deeper as false: the three-move test drops to the two-move
// test, and that one to the one-move test.
int moves_connect_in_two(int list[], int str1, int str2);
int connection_two_moves(int str1, int str2);
int simple_connection_three_moves(int str1, int str2);
int connectable_in_one_move(int str1, int str2);

// Moves against an immediate connection: a shared liberty, or the capture of
// a cutting string in atari and the ways to rescue it.
int moves_against_one_move_connection(int list[], int str1, int str2) {
  int lib;
  // One shared liberty is enough even where there are several: callers play the cut and then ask
  // again whether the strings connect, and a second shared liberty answers yes.
  if (common_liberty(str1, str2, &lib)) {
    add_unique_to_list(list, lib);
    return WIN;
  }
  const int cutter = capturable_cutting_string(str1, str2);
  if (cutter) {
    string_liberties(cutter, 1, &lib);
    add_unique_to_list(list, lib);
    add_liberties_of_neighbours_in_atari(list, cutter);
    return WIN;
  }
  return 0;
}

// Moves that connect str to other through a capture of an opponent stone
// that would be in self-atari at a liberty of str.
int capture_connection_moves(int list[], int str, int other, position_set *set) {
  const int color = board[str];
  const int opponent = OTHER_COLOR(color);
  int libs[MAX_LIBERTY_LIST];
  const int n = string_liberties(str, MAX_LIBERTY_LIST, libs);
  int found = 0;
  for (int k = 0; k < n; k++) {
    const int lib = libs[k];
    // An opponent stone at lib could be captured at once, so str counts as joined to a friendly
    // string p through lib. What remains is to link p with other, by a shared liberty or by
    // capturing a string in atari between them.
    if (!move_is_self_atari(lib, opponent))
      continue;
    for (int d = 0; d < 4; d++) {
      const int p = lib + delta[d];
      if (board[p] != color || in_same_string(p, str) || in_same_string(p, other))
        continue;
      int own_libs[MAX_LIBERTY_LIST];
      const int m = string_liberties(p, MAX_LIBERTY_LIST, own_libs);
      for (int j = 0; j < m; j++) {
        if (is_liberty_of_string(own_libs[j], other)) {
          add_unique_to_list(list, own_libs[j]);
          add_to_position_set(set, own_libs[j]);
          add_to_position_set(set, lib);
          found = 1;
        }
      }
      int adj[MAX_ADJACENT_STRINGS];
      const int a = neighbor_strings_with_libs(p, adj, 1);
      for (int j = 0; j < a; j++) {
        if (!are_neighbor_strings(adj[j], other) || snapback_capture_check(adj[j]))
          continue;
        int capture;
        string_liberties(adj[j], 1, &capture);
        add_unique_to_list(list, capture);
        add_to_position_set(set, capture);
        add_to_position_set(set, lib);
        found = 1;
      }
    }
  }
  return found;
}

int connectable_in_one_move(int str1, int str2) {
  if (!both_on_board(str1, str2))
    return 0;
  if (common_liberty(str1, str2, nullptr) || capturable_cutting_string(str1, str2))
    return WIN;
  int list[CONNECTION_LIST_SIZE] = {0};
  position_set set;
  clear_position_set(&set);
  if (capture_connection_moves(list, str1, str2, &set) ||
      capture_connection_moves(list, str2, str1, &set))
    return WIN;
  return 0;
}

// WIN when some move of moves, played by the strings' colour (tag), threatens
// an immediate connection that no listed defence (defence_tag) stops: after
// every defence the strings still connect in one move, or with deeper set
// also in two.
int connects_after_some_move(int str1, int str2, const int moves[], const char *tag,
                             const char *defence_tag, bool deeper) {
  const int color = board[str1];
  for (int k = 1; k <= moves[0]; k++) {
    if (!trymove(moves[k], color, tag, str1))
      continue;
    int defences[CONNECTION_LIST_SIZE] = {0};
    // A move that leaves no immediate threat fails. Otherwise each defence that can be played must
    // leave the strings connectable. If the move creates two shared liberties, one is listed as
    // the defence, the other still connects, and the answer is WIN.
    bool connected =
        both_on_board(str1, str2) && moves_against_one_move_connection(defences, str1, str2) == WIN;
    for (int j = 1; connected && j <= defences[0]; j++) {
      if (!trymove(defences[j], OTHER_COLOR(color), defence_tag, str1))
        continue;
      if (!connectable_in_one_move(str1, str2) && (!deeper || !connection_two_moves(str1, str2)))
        connected = false;
      pop_move();
    }
    pop_move();
    if (connected)
      return WIN;
  }
  return 0;
}

int connection_two_moves(int str1, int str2) {
  if (!both_on_board(str1, str2))
    return 0;
  // With a shared liberty settled here, moves_connect_in_two below can only fill the list, so its
  // result needs no test.
  if (common_liberty(str1, str2, nullptr))
    return WIN;
  int moves[CONNECTION_LIST_SIZE] = {0};
  moves_connect_in_two(moves, str1, str2);
  return connects_after_some_move(str1, str2, moves, "connection_two_moves", "connected_one_move",
                                  false);
}

int simple_connection_three_moves(int str1, int str2) {
  if (!both_on_board(str1, str2))
    return 0;
  int moves[CONNECTION_LIST_SIZE] = {0};
  if (moves_connect_in_two(moves, str1, str2))
    return WIN;
  return connects_after_some_move(str1, str2, moves, "simple_connection_three_moves",
                                  "simply_connected_two_moves", true);
}

// The cutting moves of moves after which the strings connect neither in one
// move nor in two.
void keep_stopping_moves(int list[], const int moves[], int str1, int str2, const char *tag,
                         bool three_moves) {
  const int other = OTHER_COLOR(board[str1]);
  for (int k = 1; k <= moves[0]; k++) {
    if (!trymove(moves[k], other, tag, str1))
      continue;
    // The tests run from the shallowest to the deepest and stop at the first connection found, so
    // the costly three-move search is spent only on moves that pass the other two.
    const bool stopped = !connectable_in_one_move(str1, str2) &&
                         !connection_two_moves(str1, str2) &&
                         (!three_moves || !simple_connection_three_moves(str1, str2));
    pop_move();
    if (stopped)
      add_unique_to_list(list, moves[k]);
  }
}

int prevent_connection_two_moves(int list[], int str1, int str2) {
  if (!connection_two_moves(str1, str2))
    return 0;
  int moves[CONNECTION_LIST_SIZE] = {0};
  moves_connect_in_two(moves, str1, str2);
  keep_stopping_moves(list, moves, str1, str2, "prevent_connection_two_moves", false);
  // WIN says that there was a connection to prevent, not that a move prevents it: the list may
  // still be empty, so the caller tests list[0] as well.
  return WIN;
}

int prevent_simple_connection_three_moves(int list[], int str1, int str2) {
  if (!simple_connection_three_moves(str1, str2))
    return 0;
  int moves[CONNECTION_LIST_SIZE] = {0};
  moves_connect_in_three(moves, str1, str2, 0);
  keep_stopping_moves(list, moves, str1, str2, "prevent_simple_connection_three_moves", true);
  return WIN;
}

// The cutting side's replies to a connecting move: WIN when str1 and str2
// stay apart. With a middle string (non-zero) the connection sought is str1
// reaching str2 through it; without, str1 joining str2 directly.
int cutting_replies(int str1, int middle, int str2, const char *name) {
  if (board[str1] == EMPTY || board[str2] == EMPTY || (middle && board[middle] == EMPTY)) {
    sgf_trace_pair_text(name, str1, str2, 0, "WIN", "one string already captured");
    return WIN;
  }
  if (in_same_string(str1, str2)) {
    sgf_trace_pair_text(name, str1, str2, 0, "0", "already connected");
    return 0;
  }
  // Without a middle string the third target is 0 and ends the loop. A string that the cutter, who
  // is to move, can capture counts as cut off.
  const int targets[3] = {str1, middle ? middle : str2, middle ? str2 : 0};
  const char *reasons[3] = {"first string capturable", "second string capturable",
                            "third string capturable"};
  for (int k = 0; k < 3 && targets[k]; k++) {
    int move = 0;
    if (capture_status_quietly(targets[k], &move)) {
      sgf_trace_pair_text(name, str1, str2, move, "WIN", reasons[k]);
      return WIN;
    }
  }
  // At the limits the cutter is given the win, while recursive_connect and recursive_transitivity
  // return 0 there; both sides thus treat an unfinished search as no connection.
  if (connection_nodes > connection_node_limit || stackp >= connect_depth)
    return WIN;
  connection_nodes++;
  connection_nodes_total++;

  int list[CONNECTION_LIST_SIZE] = {0};
  // Replies are sought against the most urgent threat first: a connection in one move, then in
  // two, then in three. The list is cleared between stages, so it holds the replies of one stage
  // only.
  if (!moves_against_one_move_connection(list, str1, str2) || list[0] == 0) {
    list[0] = 0;
    if (!prevent_connection_two_moves(list, str1, str2) || list[0] == 0) {
      list[0] = 0;
      prevent_simple_connection_three_moves(list, str1, str2);
    }
  }
  if (list[0] == 0)
    return WIN;
  const int other = OTHER_COLOR(board[str1]);
  for (int k = 1; k <= list[0]; k++) {
    if (!trymove(list[k], other, name, str1))
      continue;
    const int joined = middle ? recursive_transitivity(str1, middle, str2, nullptr)
                              : recursive_connect(str1, str2, nullptr);
    pop_move();
    if (!joined) {
      sgf_trace_pair_text(name, str1, str2, list[k], "WIN", "success");
      return WIN;
    }
  }
  sgf_trace_pair_text(name, str1, str2, 0, "0", "failure");
  return 0;
}

// The result tells about a shared liberty only; it is 0 otherwise, even when moves have been
// added. Entries already in list stay, which lets recursive_transitivity collect the moves for two
// links in one list.
int moves_connect_in_two(int list[], int str1, int str2) {
  int lib;
  if (common_liberty(str1, str2, &lib)) {
    add_unique_to_list(list, lib);
    return 1;
  }
  const int color = board[str1];
  const int ends[2][2] = {{str1, str2}, {str2, str1}};
  // Capture of a weak cutting string.
  for (const auto &end : ends) {
    int adj[MAX_ADJACENT_STRINGS];
    const int n = neighbor_strings_max_libs(end[0], adj, 2);
    for (int k = 0; k < n; k++) {
      // A weak string matters when it touches the other end or is one point away from it. Its own
      // liberties are candidates, and so are the last liberties of the strings it could capture.
      if (!are_neighbor_strings(adj[k], end[1]) && !common_liberty(adj[k], end[1], nullptr))
        continue;
      add_liberties(list, adj[k]);
      add_liberties_of_neighbours_in_atari(list, adj[k]);
    }
  }
  // Two neighbouring liberties.
  int libs[MAX_LIBERTY_LIST];
  const int n1 = string_liberties(str1, MAX_LIBERTY_LIST, libs);
  for (int k = 0; k < n1; k++) {
    for (int d = 0; d < 4; d++) {
      const int p = libs[k] + delta[d];
      // The two points lie side by side, one at each string: a stone on either of them turns the
      // other into a shared liberty.
      if (board[p] == EMPTY && is_liberty_of_string(p, str2)) {
        add_unique_to_list(list, libs[k]);
        add_unique_to_list(list, p);
      }
    }
  }
  // Through a third string of the colour that joins the other end at once.
  for (const auto &end : ends) {
    const int n = string_liberties(end[0], MAX_LIBERTY_LIST, libs);
    for (int k = 0; k < n; k++) {
      for (int d = 0; d < 4; d++) {
        const int p = libs[k] + delta[d];
        if (board[p] != color || in_same_string(p, end[0]))
          continue;
        int move = 0;
        // p cannot belong to the other end, because libs[k] would then be a shared liberty and the
        // function would have returned at the top. libs[k] joins p to this end, and move joins it
        // to the other.
        if (quiescence_connect(p, end[1], &move)) {
          add_unique_to_list(list, libs[k]);
          add_unique_to_list(list, move);
        }
      }
    }
  }
  return 0;
}

}  // namespace

int add_unique_to_list(int list[], int value) {
  if (list_contains(list, value))
    return 0;
  // The caller's array must have room for the count and one entry for each different value.
  list[++list[0]] = value;
  return 1;
}

void keep_common_entries(int list[], const int other[]) {
  int kept = 0;
  // kept never gets ahead of k, so writing in place overwrites no entry still to be read, and the
  // order is kept.
  for (int k = 1; k <= list[0]; k++)
    if (list_contains(other, list[k]))
      list[++kept] = list[k];
  list[0] = kept;
}

int capture_status_quietly(int str, int *move) {
  const int libs = countlib(str);
  if (libs == 1) {
    int lib;
    string_liberties(str, 1, &lib);
    if (move)
      *move = lib;
    return WIN;
  }
  // With three or more liberties the string counts as not capturable and move keeps its value, so
  // callers set it beforehand.
  if (libs != 2)
    return 0;
  // The ladder's moves are kept out of the trace, and the saved state has to be put back before
  // returning.
  const reading_trace_state traces = silence_reading_traces();
  const int result = simple_ladder(str, move);
  restore_reading_traces(traces);
  return result;
}

int snapback_capture_check(int str) {
  if (countstones(str) != 1 || countlib(str) != 1)
    return 0;
  int lib;
  string_liberties(str, 1, &lib);
  const reading_trace_state traces = silence_reading_traces();
  int result = 0;
  if (trymove(lib, OTHER_COLOR(board[str]), "snapback", str)) {
    // The capturing string at lib is itself left in atari, so the opponent could take back. The
    // result is also 0 when the capture cannot be played.
    result = countlib(lib) <= 1 ? WIN : 0;
    pop_move();
  }
  restore_reading_traces(traces);
  return result;
}

int add_atari_escape_moves(int list[], int str) {
  if (countlib(str) != 1)
    return 0;
  int lib;
  string_liberties(str, 1, &lib);
  add_unique_to_list(list, lib);
  add_liberties_of_neighbours_in_atari(list, str);
  return WIN;
}

int quiescence_connect(int str1, int str2, int *move) {
  int lib;
  // The cheap tests come before the ladder reading. WIN means that the connecting side succeeds if
  // it moves first; move is written only in that case.
  if (common_liberty(str1, str2, &lib)) {
    if (move)
      *move = lib;
    return WIN;
  }
  const int cutter = capturable_cutting_string(str1, str2);
  if (cutter) {
    string_liberties(cutter, 1, &lib);
    if (move)
      *move = lib;
    return WIN;
  }
  int adj[MAX_ADJACENT_STRINGS];
  const int n = neighbor_strings_with_libs(str1, adj, 2);
  for (int k = 0; k < n; k++) {
    int capture = 0;
    if (are_neighbor_strings(adj[k], str2) && capture_status_quietly(adj[k], &capture)) {
      if (move)
        *move = capture;
      return WIN;
    }
  }
  return 0;
}

int moves_connect_in_three(int list[], int str1, int str2, int near_only) {
  if (moves_connect_in_two(list, str1, str2))
    return 1;
  // The marks are static, so nothing called before their last use in near_marks may enter this
  // function again. Clearing them removes what the previous call left.
  static char marks1[POINT_TABLE_SIZE], marks2[POINT_TABLE_SIZE];
  std::memset(marks1, 0, sizeof marks1);
  std::memset(marks2, 0, sizeof marks2);
  mark_near_points(str1, marks1);
  mark_near_points(str2, marks2);
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
    if (marks1[pos] && marks2[pos])
      add_unique_to_list(list, pos);

  const int ends[2][2] = {{str1, str2}, {str2, str1}};
  // Capturing a neighbour in atari that joins a third string to the other end.
  for (const auto &end : ends) {
    int adj[MAX_ADJACENT_STRINGS];
    const int n = neighbor_strings_with_libs(end[0], adj, 1);
    for (int k = 0; k < n; k++) {
      int beyond[MAX_ADJACENT_STRINGS];
      const int m = neighbor_strings(adj[k], beyond);
      for (int j = 0; j < m; j++) {
        if (in_same_string(beyond[j], end[0]))
          continue;
        int move = 0;
        // The capture at lib joins this end to the string beyond, and move joins that string to
        // the other end, so both points are candidates.
        if (quiescence_connect(beyond[j], end[1], &move)) {
          int lib;
          string_liberties(adj[k], 1, &lib);
          add_unique_to_list(list, lib);
          add_unique_to_list(list, move);
        }
      }
    }
  }
  // Liberties of weak neighbours close to the other end.
  for (const auto &end : ends) {
    int adj[MAX_ADJACENT_STRINGS];
    const int n = neighbor_strings_max_libs(end[0], adj, 2);
    for (int k = 0; k < n; k++) {
      int libs[2];
      const int m = string_liberties(adj[k], 2, libs);
      for (int j = 0; j < m; j++)
        if (is_second_order_liberty(libs[j], end[1]))
          add_unique_to_list(list, libs[j]);
    }
  }
  for (const auto &end : ends) {
    int adj[MAX_ADJACENT_STRINGS];
    const int n = neighbor_strings_with_libs(end[0], adj, 3);
    for (int k = 0; k < n; k++) {
      // A three-liberty neighbour counts only if it shares a liberty with the other end. With
      // near_only, as recursive_connect asks, its liberties with no marked point around them are
      // left out; the cutting searches pass 0 and get the longer list.
      if (!common_liberty(adj[k], end[1], nullptr))
        continue;
      int libs[3];
      string_liberties(adj[k], 3, libs);
      for (int j = 0; j < 3; j++)
        if (!near_only || near_marks(libs[j], marks1, marks2))
          add_unique_to_list(list, libs[j]);
    }
  }
  return 0;
}

void sort_connection_moves(int list[], int str1, int, int colour, const char *name) {
  int scores[CONNECTION_LIST_SIZE];
  for (int k = 1; k <= list[0]; k++) {
    int edges = 0, same = 0, own = 0, opponent = 0, captured = 0, threatened = 0, saved = 0,
        open = 0;
    move_neighbor_census(list[k], colour, str1, &edges, &same, &own, &opponent, &captured,
                         &threatened, &saved, &open);
    // Liberties count up to 4, a self-atari without capture starts at -9, and the bonuses add up.
    // Two liberties with captured at 1 give 2 + 6 = 8; a self-atari with saved at 1 gives -9 + 11
    // = 2.
    const int libs = exact_liberties_after_move(list[k], colour, 10, nullptr);
    int score = libs >= 4 ? 4 : libs;
    if (libs == 1 && captured == 0)
      score = -9;
    if (captured > 0)
      score += 5 + captured;
    if (threatened > 0)
      score += 3;
    if (saved > 0)
      score += 10 + saved;
    scores[k] = score;
  }
  // Highest first; equal scores keep their order.
  for (int k = 1; k < list[0]; k++) {
    int best = k;
    for (int m = k + 1; m <= list[0]; m++)
      if (scores[m] > scores[best])
        best = m;
    // The best entry is taken out and those before it move down one place; a plain swap could
    // upset the order of equal scores.
    const int move = list[best], score = scores[best];
    for (int m = best; m > k; m--) {
      list[m] = list[m - 1];
      scores[m] = scores[m - 1];
    }
    list[k] = move;
    scores[k] = score;
  }
  if (reading_trace_active()) {
    char text[2048];
    size_t used =
        static_cast<size_t>(std::snprintf(text, sizeof text, "Move order for %s: \n", name));
    for (int k = 1; k <= list[0] && used < sizeof text; k++) {
      char point[16];
      trace_point_text(list[k], point);
      // snprintf returns the length the full text would have had, so used can pass the size of the
      // buffer. The loop condition then ends the output before the subtraction could wrap around.
      const int written =
          std::snprintf(text + used, sizeof text - used, "%s (%d) \n", point, scores[k]);
      if (written > 0)
        used += static_cast<size_t>(written);
    }
    add_reading_trace_comment(text);
  }
}

int recursive_connect(int str1, int str2, int *move) {
  static const char name[] = "recursive_connect";
  if (!both_on_board(str1, str2)) {
    sgf_trace_pair_text(name, str1, str2, 0, "0", "one string already captured");
    return 0;
  }
  if (in_same_string(str1, str2)) {
    sgf_trace_pair_text(name, str1, str2, 0, "WIN", "already connected");
    return WIN;
  }
  // Running into a limit gives 0, so WIN is returned only for a connection that was found.
  // Finished positions are answered above and use up no node.
  if (connection_nodes > connection_node_limit || stackp == connect_depth)
    return 0;
  connection_nodes++;
  connection_nodes_total++;

  int the_move = 0;
  if (quiescence_connect(str1, str2, &the_move)) {
    if (move)
      *move = the_move;
    sgf_trace_pair_text(name, str1, str2, the_move, "WIN", "quiescence_connect");
    return WIN;
  }

  int escapes[CONNECTION_LIST_SIZE] = {0};
  // When an end is in atari, a connecting move must also deal with that, so only candidates that
  // are among its escapes are kept; this may leave none and give 0. str2 is looked at only if str1
  // is not in atari. Where no connecting move was found, the escapes are tried instead.
  if (!add_atari_escape_moves(escapes, str1))
    add_atari_escape_moves(escapes, str2);
  int moves[CONNECTION_LIST_SIZE] = {0};
  moves_connect_in_three(moves, str1, str2, 1);
  if (escapes[0] > 0 && moves[0] > 0)
    keep_common_entries(moves, escapes);
  else if (moves[0] == 0)
    std::memcpy(moves, escapes, sizeof moves);
  const int color = board[str1];
  sort_connection_moves(moves, str1, str2, color, name);
  for (int k = 1; k <= moves[0]; k++) {
    if (!trymove(moves[k], color, name, str1))
      continue;
    const int cut = cutting_replies(str1, 0, str2, "recursive_disconnect");
    pop_move();
    if (!cut) {
      if (move)
        *move = moves[k];
      sgf_trace_pair_text(name, str1, str2, moves[k], "WIN", "success");
      return WIN;
    }
  }
  sgf_trace_pair_text(name, str1, str2, 0, "0", "failure");
  return 0;
}

int recursive_transitivity(int str1, int str2, int str3, int *move) {
  static const char name[] = "recursive_transitivity";
  if (board[str1] == EMPTY || board[str2] == EMPTY || board[str3] == EMPTY) {
    sgf_trace_pair_text(name, str1, str3, 0, "0", "one string already captured");
    return 0;
  }
  if (in_same_string(str1, str3)) {
    sgf_trace_pair_text(name, str1, str3, 0, "WIN", "already connected");
    return WIN;
  }
  if (connection_nodes > connection_node_limit || stackp == connect_depth)
    return 0;
  connection_nodes++;
  connection_nodes_total++;

  // Joined at once when each link is.
  int first = 0, second = 0;
  const bool first_link = in_same_string(str1, str2) || quiescence_connect(str1, str2, &first);
  const bool second_link = in_same_string(str2, str3) || quiescence_connect(str2, str3, &second);
  // A link inside one string leaves its move at 0. If both links still need a move, the opponent
  // can answer the first by cutting the second, so that case goes to the search. Both cannot be 0,
  // since str1 and str3 would then be one string and have been answered above.
  if (first_link && second_link && (first == 0 || second == 0)) {
    const int the_move = first ? first : second;
    if (move)
      *move = the_move;
    sgf_trace_pair_text(name, str1, str3, the_move, "WIN", "quiescence_connect");
    return WIN;
  }

  int moves[CONNECTION_LIST_SIZE] = {0};
  if (!in_same_string(str1, str2))
    moves_connect_in_two(moves, str1, str2);
  if (!in_same_string(str2, str3))
    moves_connect_in_two(moves, str2, str3);
  const int color = board[str1];
  sort_connection_moves(moves, str1, str2, color, name);
  for (int k = 1; k <= moves[0]; k++) {
    if (!trymove(moves[k], color, name, str1))
      continue;
    const int cut = cutting_replies(str1, str2, str3, "recursive_non_transitivity");
    pop_move();
    if (!cut) {
      if (move)
        *move = moves[k];
      sgf_trace_pair_text(name, str1, str3, moves[k], "WIN", "success");
      return WIN;
    }
  }
  sgf_trace_pair_text(name, str1, str3, 0, "0", "failure");
  return 0;
}

int non_transitivity(int str1, int str2, int str3, int *move) {
  // Each call starts a new node count, so the limit applies to this question alone.
  connection_nodes = 0;
  if (move)
    *move = 0;
  int list[CONNECTION_LIST_SIZE] = {0};
  moves_connect_in_three(list, str1, str3, 0);
  // With no candidate for joining str1 and str3 the answer is WIN without a cutting move, and a
  // non-null move holds 0.
  if (list[0] == 0)
    return WIN;
  const int other = OTHER_COLOR(board[str1]);
  for (int k = 1; k <= list[0]; k++) {
    if (!trymove(list[k], other, "non_transitivity", str1))
      continue;
    // A search ended by the limits also returns 0 here and so counts as a successful cut.
    const int joined = recursive_transitivity(str1, str2, str3, nullptr);
    pop_move();
    if (!joined) {
      if (move)
        *move = list[k];
      return WIN;
    }
  }
  return 0;
}
