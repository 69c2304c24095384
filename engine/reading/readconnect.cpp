// Connection reading entries and the distance-map searches.
#include "engine/reading/readconnect.h"

#include "engine/reading/connection_map.h"
#include "engine/reading/connection_moves.h"
#include "engine/board/printutils.h"
#include "engine/reading/reading.h"
#include "engine/reading/reading_deps.h"
#include "engine/reading/reading_trace.h"

// Calls of the two recursive searches since connect_strings or disconnect last set this to 0.
// Above connection_node_limit the searches give up, so the reset gives each question its own
// budget.
int connection_nodes = 0;
int connection_nodes_total = 0;
// Nonzero selects the distance map searches; 0 sends connect_strings to recursive_connect and
// disconnect to older_disconnect.
int use_distance_connection_search = 1;

void clear_connection_nodes_total() { connection_nodes_total = 0; }
int get_connection_nodes_total() { return connection_nodes_total; }

namespace {

// Hands a search's answer back: the move (when asked for) and a trace comment.
int answer(const char *name, int str1, int str2, int *move, int result, int the_move,
           const char *reason) {
  if (move)
    *move = the_move;
  sgf_trace_pair_text(name, str1, str2, the_move, result_name(result), reason);
  return result;
}

// Stores a search's answer in the transposition table and hands it back.
int stored_answer(int routine, const char *name, int str1, int str2, int *move, int result,
                  int the_move, const char *reason) {
  // The entry records the depth left for reading, and a result of 0 drops the move from both the
  // table and the answer.
  tt_store(&reading_tt, routine, str1, str2, depth - stackp, nullptr, result, 0,
           result ? the_move : 0);
  return answer(name, str1, str2, move, result, result ? the_move : 0, reason);
}

// A usable table entry for the question: 1 with its result and move.
bool cached_answer(int routine, int str1, int str2, int *result, int *the_move) {
  const int use_bit = routine == CONNECT ? TT_USE_CONNECT : TT_USE_DISCONNECT;
  // Beyond depth the remaining depth would be negative, so the table is not asked. Below, only a
  // return of 2 counts as an answer; otherwise the caller searches on.
  if (!(tt_use_mask & use_bit) || stackp > depth)
    return false;
  *the_move = 0;
  return tt_lookup(&reading_tt, routine, str1, str2, depth - stackp, nullptr, result, nullptr,
                   the_move) == 2;
}

bool move_listed(int move, const int moves[], int n) {
  for (int k = 0; k < n; k++)
    if (moves[k] == move)
      return true;
  return false;
}

// The best of a node's candidate moves so far.
struct node_best {
  int result;
  int move;
  int tried;  // legal candidates
  int won;    // 1 when a candidate left the reply search with 0
};

// Plays each candidate for color and answers it with reply (the other side's
// search); stops at the first candidate after which reply gives 0. A move
// played only as a conditional ko capture counts as KO_B at best.
node_best try_candidates(int str1, int str2, int color, const int moves[], int num_moves,
                         int has_passed, const char *name, int (*reply)(int, int, int *, int)) {
  // Results are seen from the side of color: a reply of 0 means the opponent failed, hence WIN,
  // and another reply is turned round by WIN - answer. Only a strictly better value replaces best,
  // so the first of equal candidates stays.
  node_best best = {0, 0, 0, 0};
  for (int k = 0; k < num_moves; k++) {
    int ko_move;
    // Conditional ko captures are allowed only while nothing has been found, so the KO_B below
    // does not displace a better result. Later candidates can still improve on it or win outright.
    if (!try_move_with_komaster(moves[k], color, name, str1, &ko_move,
                                stackp <= ko_depth && best.result == 0))
      continue;
    best.tried++;
    const int answer = reply(str1, str2, nullptr, has_passed);
    pop_move();
    if (!ko_move) {
      if (answer == 0) {
        best = {WIN, moves[k], best.tried, 1};
        return best;
      }
      if (WIN - answer > best.result) {
        best.result = WIN - answer;
        best.move = moves[k];
      }
    } else if (answer != WIN) {
      best.result = KO_B;
      best.move = moves[k];
    }
  }
  return best;
}

// Runs a public search with origins ordered and the traces one level quieter.
int ordered_search(int str1, int str2, int *move, int (*search)(int, int, int *, int)) {
  // With the smaller origin first, the questions (a, b) and (b, a) run the same search and share a
  // table entry.
  int first = string_origin(str1), second = string_origin(str2);
  if (second < first) {
    const int swapped = first;
    first = second;
    second = swapped;
  }
  const int saved_verbosity = verbose;
  if (verbose > 0)
    verbose--;
  const int result = search(first, second, move, 0);
  verbose = saved_verbosity;
  return result;
}

// The older form's disconnection: the first cutting move after which the
// older connection search fails.
int older_disconnect(int str1, int str2, int *move) {
  // list[0] holds the number of moves, which start at index 1. Any nonzero connection result
  // counts as connected, so this form answers WIN or 0 and no ko code.
  int list[CONNECTION_LIST_SIZE] = {0};
  moves_connect_in_three(list, str1, str2, 0);
  if (list[0] == 0)
    return WIN;
  sort_connection_moves(list, str1, str2, OTHER_COLOR(board[str1]), "disconnect");
  const int other = OTHER_COLOR(board[str1]);
  for (int k = 1; k <= list[0]; k++) {
    if (!trymove(list[k], other, "disconnect", str1))
      continue;
    const int connected = recursive_connect(str1, str2, nullptr);
    pop_move();
    if (!connected) {
      if (move)
        *move = list[k];
      return WIN;
    }
  }
  return 0;
}

}  // namespace

int connect_strings(int str1, int str2, int *move) {
  connection_nodes = 0;
  if (move)
    *move = 0;
  if (!use_distance_connection_search)
    return recursive_connect(str1, str2, move);
  if (board[str1] == EMPTY || board[str2] == EMPTY)
    return 0;
  return ordered_search(str1, str2, move, recursive_connect2);
}

int disconnect(int str1, int str2, int *move) {
  connection_nodes = 0;
  if (move)
    *move = 0;
  if (!use_distance_connection_search)
    return older_disconnect(str1, str2, move);
  // With a string gone there is nothing left to connect, so this gives WIN where connect_strings
  // gives 0. The test must precede ordered_search, which takes the origins of both strings.
  if (board[str1] == EMPTY || board[str2] == EMPTY)
    return WIN;
  return ordered_search(str1, str2, move, recursive_disconnect2);
}

// One turn of the connecting side. Cheap tests come first, then the table, direct connections and
// finally the candidates, each answered by recursive_disconnect2, which calls back here in the
// same way. has_passed is handed down unchanged through that exchange.
int recursive_connect2(int str1, int str2, int *move, int has_passed) {
  static const char name[] = "recursive_connect2";
  connection_nodes++;
  connection_nodes_total++;
  if (board[str1] == EMPTY || board[str2] == EMPTY)
    return answer(name, str1, str2, move, 0, 0, "one string already captured");
  if (in_same_string(str1, str2))
    return answer(name, str1, str2, move, WIN, 0, "already connected");
  // Running out of nodes or depth counts as not connected: 0 here, WIN in recursive_disconnect2.
  // These answers are not stored themselves, because they depend on the budget left and not only
  // on the position.
  if (connection_nodes > connection_node_limit)
    return answer(name, str1, str2, move, 0, 0, "connection node limit reached");
  if (stackp > connect_depth2)
    return answer(name, str1, str2, move, 0, 0, "connection depth limit reached");
  str1 = string_origin(str1);
  str2 = string_origin(str2);
  const int color = board[str1];

  int result, the_move;
  // After a pass the table is not consulted, so the question that recursive_disconnect2 asks with
  // has_passed set is really searched.
  if (!has_passed && cached_answer(CONNECT, str1, str2, &result, &the_move))
    return answer(name, str1, str2, move, result, result ? the_move : 0, "cached");

  // A move on a shared liberty joins the strings at once, so no search is needed.
  int lib;
  if (common_liberty(str1, str2, &lib))
    return stored_answer(CONNECT, name, str1, str2, move, WIN, lib, "trivial connection");
  // Capturing a string that touches both also joins them. Only an outright WIN is accepted here; a
  // ko capture leaves the question to the candidates.
  if (!reading_trace_active()) {
    int adj[MAX_ADJACENT_STRINGS];
    const int n = neighbor_strings(str1, adj);
    for (int k = 0; k < n; k++) {
      int apos = 0;
      if (are_neighbor_strings(adj[k], str2) && attack(adj[k], &apos) == WIN)
        return stored_answer(CONNECT, name, str1, str2, move, WIN, apos, "trivial connection");
    }
  }

  int moves[MAX_CONNECTION_CANDIDATES];
  float distance;
  const int num_moves = connect_moves_from_distances(str1, str2, color, moves, &distance);
  const node_best best =
      try_candidates(str1, str2, color, moves, num_moves, has_passed, name, recursive_disconnect2);
  if (best.won)
    return stored_answer(CONNECT, name, str1, str2, move, WIN, best.move, "connection effective");
  // With no legal candidate the distance decides: 0.5 gives WIN without a move, while 1.0 falls
  // through and stores 0.
  if (best.tried == 0 && distance < 1.0)
    return stored_answer(CONNECT, name, str1, str2, move, WIN, 0, "no move, probably connected");
  return stored_answer(CONNECT, name, str1, str2, move, best.result, best.move,
                       best.result ? "saved move" : nullptr);
}

// The cutting side's turn, where WIN means that the strings stay apart. Capturing either string
// also cuts, so both are attacked before the table and the candidates are tried.
int recursive_disconnect2(int str1, int str2, int *move, int has_passed) {
  static const char name[] = "recursive_disconnect2";
  connection_nodes++;
  connection_nodes_total++;
  if (board[str1] == EMPTY || board[str2] == EMPTY)
    return answer(name, str1, str2, move, WIN, 0, "one string already captured");
  if (in_same_string(str1, str2))
    return answer(name, str1, str2, move, 0, 0, "already connected");
  if (connection_nodes > connection_node_limit)
    return answer(name, str1, str2, move, WIN, 0, "connection node limit reached");
  if (stackp > connect_depth2)
    return answer(name, str1, str2, move, WIN, 0, "connection depth limit reached");
  str1 = string_origin(str1);
  str2 = string_origin(str2);
  const int other = OTHER_COLOR(board[str1]);

  // The attacks come first: they are cheaper than any distance map.
  int attack_code1 = 0, attack_pos1 = 0, attack_code2 = 0, attack_pos2 = 0;
  if (!reading_trace_active()) {
    attack_code1 = attack(str1, &attack_pos1);
    if (attack_code1 == WIN)
      return answer(name, str1, str2, move, WIN, attack_pos1, "one string is capturable");
    attack_code2 = attack(str2, &attack_pos2);
    if (attack_code2 == WIN)
      return answer(name, str1, str2, move, WIN, attack_pos2, "one string is capturable");
  }

  int result, the_move;
  if (cached_answer(DISCONNECT, str1, str2, &result, &the_move))
    return answer(name, str1, str2, move, result, result ? the_move : 0, "cached");

  // While a trace is active the attacks above are skipped, and these quiet ones find an outright
  // capture instead.
  int xpos = 0;
  if (attack_quietly(str1, &xpos) == WIN)
    return stored_answer(DISCONNECT, name, str1, str2, move, WIN, xpos, "first string capturable");
  xpos = 0;
  if (attack_quietly(str2, &xpos) == WIN)
    return stored_answer(DISCONNECT, name, str1, str2, move, WIN, xpos, "second string capturable");

  int moves[MAX_CONNECTION_CANDIDATES];
  float distance;
  int num_moves = connect_moves_from_distances(str1, str2, other, moves, &distance);
  // A ko capture of either string is a way to cut as well.
  if (attack_code1 != 0 && attack_pos1 != 0 && num_moves < MAX_CONNECTION_CANDIDATES &&
      !move_listed(attack_pos1, moves, num_moves))
    moves[num_moves++] = attack_pos1;
  if (attack_code2 != 0 && attack_pos2 != 0 && num_moves < MAX_CONNECTION_CANDIDATES &&
      !move_listed(attack_pos2, moves, num_moves))
    moves[num_moves++] = attack_pos2;

  const node_best best =
      try_candidates(str1, str2, other, moves, num_moves, has_passed, name, recursive_connect2);
  if (best.won)
    return stored_answer(DISCONNECT, name, str1, str2, move, WIN, best.move,
                         "disconnection effective");
  // Without a legal cut at distance 1.0 or more, the cutter passes and the connecting side moves;
  // the cut stands only if that search gives 0. has_passed then stays 1 further down, so the same
  // situation there is WIN without another search, which keeps passes from nesting.
  if (best.tried == 0 && distance >= 1.0 &&
      (has_passed || recursive_connect2(str1, str2, nullptr, 1) == 0))
    return stored_answer(DISCONNECT, name, str1, str2, move, WIN, 0,
                         "no move, probably disconnected");
  return stored_answer(DISCONNECT, name, str1, str2, move, best.result, best.move,
                       best.result ? "saved move" : nullptr);
}
