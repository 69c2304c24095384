// Keeps a record for each string of connected stones and answers questions about liberties,
// neighbours and captures from those records. rebuild_strings derives them from board, and the
// queries rely on them matching it. A stone leads through string_id to its record in string_table
// and through next_in_string round the stones of its string. Walks avoid double counting with two
// stamp counters: raising a counter makes the older marks void at once, without clearing them. The
// counts of liberties after a move are cached by point and colour, and hold while current_hash is
// the one they were stored under.
#define ENGINE_MODULE_PATH "engine/board"

#include "engine/board/strings.h"

#include <cstring>

#include "engine/board/undolog.h"

string_record string_table[MAX_STRING_RECORDS];
int strings_used = 0;
// Index into string_table for a stone. It means nothing on other points, so test for a stone
// before using it.
int string_id[POINT_TABLE_SIZE];
// Links the stones of a string in a cycle, so a walk can start at any of them and ends when it is
// back there.
int next_in_string[POINT_TABLE_SIZE];
// A point counts as visited when its entry equals liberty_stamp.
int liberty_stamps[POINT_TABLE_SIZE];
int liberty_stamp = 0;
int string_stamp = 0;
// Raised by rebuild_strings; stones_on_board compares it to learn whether its counts are still
// current.
int position_counter = 0;
int white_captured = 0;
int black_captured = 0;
// Results of liberties_after_move, indexed by point and color - 1. An entry answers when its hash
// equals current_hash and the limit asked for is not above its maxlib.
liberty_cache_entry liberty_cache[POINT_TABLE_SIZE][2];
// The same for exact_liberties_after_move. The tables must stay apart because the two functions
// count differently when the move captures.
liberty_cache_entry exact_liberty_cache[POINT_TABLE_SIZE][2];

namespace {
// White count, black count and the position_counter they were taken at.
struct {
  int white;
  int black;
  // Starts at -1, which differs from the initial position_counter, so the first call counts the
  // board.
  int key;
} stone_count_cache = {-1, -1, -1};

// Board size the liberty caches were filled on. The hash does not tell sizes
// apart (an empty 9x9 and an empty 19x19 board hash alike), so the entries of
// one size must not answer on another.
int liberty_cache_board_size = 0;

inline string_record &string_at(int pos) {
  return string_table[string_id[pos]];
}

// The stone test comes first because string_id is not kept for empty and border points.
inline bool stone_of(int pos, int s) {
  return IS_STONE(board[pos]) && string_id[pos] == s;
}

inline bool touches_string(int pos, int s) {
  return stone_of(pos + delta[0], s) || stone_of(pos + delta[1], s) ||
         stone_of(pos + delta[2], s) || stone_of(pos + delta[3], s);
}

// Depth-first flood from pos; the cycle ends up as the origin followed by the
// stones in reverse order of discovery. Returns the stones added.
int flood_string(int pos, int origin) {
  // A new stone goes in right behind the origin. With origin A, finding B gives A, B and then
  // finding C gives A, C, B. The origin's string_id must be set by the caller, as the other stones
  // copy it.
  if (pos == origin) {
    next_in_string[pos] = pos;
  } else {
    string_id[pos] = string_id[origin];
    next_in_string[pos] = next_in_string[origin];
    next_in_string[origin] = pos;
  }
  int count = 1;
  for (int k = 0; k < 4; k++) {
    const int n = pos + delta[k];
    // An id of -1 marks a stone not reached yet. Each stone gets its id before its neighbours are
    // tried, which ends the recursion.
    if (board[n] == board[pos] && string_id[n] == -1)
      count += flood_string(n, origin);
  }
  return count;
}

// All liberties of string s in walk order, at most maxlib; returns the number written.
int walk_liberties(int s, int maxlib, int *libs) {
  const int origin = string_table[s].origin;
  // A new stamp makes each empty point count as unseen, so a liberty touched by several stones is
  // listed once.
  liberty_stamp++;
  int count = 0;
  int pos = origin;
  do {
    for (int k = 0; k < 4; k++) {
      const int lib = pos + delta[k];
      if (board[lib] == EMPTY && liberty_stamps[lib] != liberty_stamp) {
        liberty_stamps[lib] = liberty_stamp;
        if (count >= maxlib)
          return count;
        libs[count++] = lib;
      }
    }
    pos = next_in_string[pos];
  } while (pos != origin);
  return count;
}

void check_two_strings(int str1, int str2) {
  engine_assert(ON_BOARD1(str1), str1);
  engine_assert(ON_BOARD1(str2), str2);
  engine_assert(IS_STONE(board[str1]), str1);
  engine_assert(IS_STONE(board[str2]), str2);
}

// Shared liberties of two strings: counts them, writes the first maxlib into
// libs (may be null), stops after the first when first_only is set.
int shared_liberties(int str1, int str2, int maxlib, int *libs, bool first_only) {
  int a = string_id[str1], b = string_id[str2];
  // Work from the string with fewer liberties.
  if (string_table[b].liberties < string_table[a].liberties) {
    const int t = a;
    a = b;
    b = t;
  }
  const string_record &small = string_table[a];
  const string_record &large = string_table[b];
  int count = 0;
  // Records one shared liberty; true when the caller wants no more.
  auto take = [&](int lib) {
    if (libs && count < maxlib)
      libs[count] = lib;
    count++;
    return first_only;
  };
  // With both stored lists complete, the points of one are stamped and those of the other looked
  // up, without reading the board.
  if (small.liberties <= MAX_STORED_LIBS && large.liberties <= MAX_STORED_LIBS) {
    liberty_stamp++;
    for (int k = 0; k < small.liberties; k++)
      liberty_stamps[small.libs[k]] = liberty_stamp;
    for (int k = 0; k < large.liberties; k++) {
      const int lib = large.libs[k];
      if (liberty_stamps[lib] == liberty_stamp && take(lib))
        return count;
    }
    return count;
  }
  // Here at least one list is cut off. The liberties of the smaller string are listed, by a walk
  // if need be, and each is tested for a neighbouring stone of the larger one. The larger string
  // is not walked: with 3 and 30 liberties, three points are tested.
  int all[MAX_LIBERTY_LIST];
  const int *list = small.libs;
  int n = small.liberties;
  if (n > MAX_STORED_LIBS) {
    n = walk_liberties(a, MAX_LIBERTY_LIST, all);
    list = all;
  }
  for (int k = 0; k < n; k++) {
    const int lib = list[k];
    if (touches_string(lib, b) && take(lib))
      return count;
  }
  return count;
}

// Appends a point to a count and list bounded by maxlib; true when full.
struct liberty_taker {
  int *libs;
  int maxlib;
  int count;
  // The point is stored before the limit is tested, so take must not be called again once it has
  // returned true, nor at all when maxlib is 0 or less. Callers keep this with a flag named full.
  bool take(int pos) {
    if (libs)
      libs[count] = pos;
    count++;
    return count >= maxlib;
  }
};

// A result stored with maxlib answers later requests up to that limit. A complete count is
// therefore stored with MAX_LIBERTY_LIST, whatever limit was asked for.
void store_cache(liberty_cache_entry &entry, int maxlib, int result) {
  entry.maxlib = maxlib;
  entry.result = result;
  entry.hash = current_hash;
}
}  // namespace

// Works in two passes. The first floods the strings and gives each stone its id; the second
// collects liberties and neighbours, which needs the ids of the strings on all sides. Whatever
// sets up board directly must call this before the queries are used.
void rebuild_strings() {
  position_counter++;
  clear_undo_logs();
  if (board_size != liberty_cache_board_size) {
    clear_liberty_cache();
    clear_exact_liberty_cache();
    liberty_cache_board_size = board_size;
  }
  liberty_stamp = 0;
  string_stamp = 0;
  strings_used = 0;
  // Records are cleared as they are taken: clearing the whole table at every
  // game move would cost more than the rebuild itself.
  std::memset(liberty_stamps, 0, sizeof liberty_stamps);
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
    if (board[pos] != GRAY)
      string_id[pos] = -1;

  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (!IS_STONE(board[pos]) || string_id[pos] != -1)
      continue;
    engine_assert(strings_used < MAX_STRING_RECORDS, pos);
    // Set before the flood, which copies the origin's id to the other stones.
    string_id[pos] = strings_used;
    string_record &s = string_table[strings_used];
    s.liberties = 0;
    s.neighbors = 0;
    s.size = flood_string(pos, pos);
    s.color = board[pos];
    s.stamp = 0;
    s.origin = pos;
    strings_used++;
  }

  for (int k = 0; k < strings_used; k++) {
    string_record &s = string_table[k];
    // String k marks with k + 1, which differs from the cleared value 0 and from the marks of the
    // other strings. The same number serves for liberty points and for neighbour records.
    const int mark = k + 1;
    int pos = s.origin;
    do {
      for (int d = 0; d < 4; d++) {
        const int n = pos + delta[d];
        if (board[n] == EMPTY) {
          if (liberty_stamps[n] != mark) {
            // The count goes on past MAX_STORED_LIBS while the list stops there. Code that reads
            // libs must compare liberties with MAX_STORED_LIBS to know whether the list is
            // complete.
            if (s.liberties < MAX_STORED_LIBS)
              s.libs[s.liberties] = n;
            s.liberties++;
            liberty_stamps[n] = mark;
          }
        } else if (board[n] == OTHER_COLOR(s.color)) {
          string_record &t = string_at(n);
          if (t.stamp != mark) {
            engine_assert(s.neighbors < MAX_ADJACENT_STRINGS, n);
            s.adjacent[s.neighbors++] = string_id[n];
            t.stamp = mark;
          }
        }
      }
      pos = next_in_string[pos];
    } while (pos != s.origin);
  }
  // Both counters continue from the highest mark used. After three strings they stand at 3, so the
  // next query marks with 4 and meets no old mark.
  liberty_stamp = strings_used;
  string_stamp = strings_used;
}

// Exact also for strings with more liberties than the record lists.
int countlib(int str) {
  engine_assert(IS_STONE(board[str]), str);
  return string_at(str).liberties;
}

int countstones(int str) {
  engine_assert(ON_BOARD1(str), str);
  engine_assert(IS_STONE(board[str]), str);
  return string_at(str).size;
}

int string_origin(int str) {
  engine_assert(IS_STONE(board[str]), str);
  return string_at(str).origin;
}

// Returns the full number of liberties, not the number written. With maxlib 4 and 7 liberties, 4
// points are written and 7 is returned, so a caller must limit its loop to the smaller of the two.
int string_liberties(int str, int maxlib, int *libs) {
  engine_assert(IS_STONE(board[str]), str);
  engine_assert(libs != NULL, str);
  const string_record &s = string_at(str);
  if (maxlib <= MAX_STORED_LIBS || s.liberties <= MAX_STORED_LIBS) {
    const int n = maxlib < s.liberties ? maxlib : s.liberties;
    for (int k = 0; k < n; k++)
      libs[k] = s.libs[k];
    return s.liberties;
  }
  // More points are wanted than the record holds, so they are collected stone by stone.
  walk_liberties(string_id[str], maxlib, libs);
  return s.liberties;
}

// Writes the origin first and returns the full size, which can be larger than maxstones.
int string_stones(int str, int maxstones, int *stones) {
  engine_assert(ON_BOARD1(str), str);
  engine_assert(IS_STONE(board[str]), str);
  const string_record &s = string_at(str);
  int pos = s.origin;
  for (int k = 0; k < maxstones && k < s.size; k++) {
    stones[k] = pos;
    pos = next_in_string[pos];
  }
  return s.size;
}

// Writes one origin per neighbour with no limit, so adj needs room for as many as the string can
// have.
int neighbor_strings(int str, int *adj) {
  engine_assert(IS_STONE(board[str]), str);
  const string_record &s = string_at(str);
  for (int k = 0; k < s.neighbors; k++)
    adj[k] = string_table[s.adjacent[k]].origin;
  return s.neighbors;
}

int neighbor_strings_max_libs(int str, int *adj, int maxlib) {
  engine_assert(IS_STONE(board[str]), str);
  const string_record &s = string_at(str);
  int n = 0;
  for (int k = 0; k < s.neighbors; k++) {
    const string_record &t = string_table[s.adjacent[k]];
    if (t.liberties <= maxlib)
      adj[n++] = t.origin;
  }
  return n;
}

int neighbor_strings_with_libs(int str, int *adj, int n) {
  engine_assert(IS_STONE(board[str]), str);
  const string_record &s = string_at(str);
  int count = 0;
  for (int k = 0; k < s.neighbors; k++) {
    const string_record &t = string_table[s.adjacent[k]];
    if (t.liberties == n)
      adj[count++] = t.origin;
  }
  return count;
}

// Lists the opposing neighbours first, then strings that touch a liberty of str. With both_colors
// set, strings of the same colour are listed too, and str itself is among them when it has a
// liberty.
int extended_neighbor_strings(int str, int *adj, int both_colors) {
  engine_assert(IS_STONE(board[str]), str);
  const int color = board[str];
  const string_record &s = string_at(str);
  string_stamp++;
  int count = 0;
  for (int k = 0; k < s.neighbors; k++) {
    string_record &t = string_table[s.adjacent[k]];
    adj[count++] = t.origin;
    // Stamped here so that the search around the liberties does not list a direct neighbour again.
    t.stamp = string_stamp;
  }
  int libs[MAX_LIBERTY_LIST];
  int nlibs = string_liberties(str, MAX_LIBERTY_LIST, libs);
  // string_liberties returns the full count, which may be more than it wrote into libs.
  if (nlibs > MAX_LIBERTY_LIST)
    nlibs = MAX_LIBERTY_LIST;
  for (int k = 0; k < nlibs; k++) {
    for (int d = 0; d < 4; d++) {
      const int n = libs[k] + delta[d];
      if (board[n] == OTHER_COLOR(color) || (both_colors && board[n] == color)) {
        string_record &t = string_at(n);
        if (t.stamp != string_stamp) {
          adj[count++] = t.origin;
          t.stamp = string_stamp;
        }
      }
    }
  }
  return count;
}

int are_neighbor_strings(int str1, int str2) {
  check_two_strings(str1, str2);
  const string_record &s = string_at(str1);
  const int t = string_id[str2];
  // Looking through the neighbours of one string is enough, as adjacency is entered in both
  // records.
  for (int k = 0; k < s.neighbors; k++)
    if (s.adjacent[k] == t)
      return 1;
  return 0;
}

int in_same_string(int str1, int str2) {
  check_two_strings(str1, str2);
  return string_id[str1] == string_id[str2];
}

int is_neighbor_of_string(int pos, int str) {
  const int color = board[str];
  engine_assert(IS_STONE(color), str);
  engine_assert(ON_BOARD1(pos), pos);
  return touches_string(pos, string_id[str]);
}

// An occupied point is no liberty even when it touches the string, hence the early 0.
int is_liberty_of_string(int pos, int str) {
  engine_assert(ON_BOARD1(pos), pos);
  engine_assert(ON_BOARD1(str), str);
  if (IS_STONE(board[pos]))
    return 0;
  return touches_string(pos, string_id[str]);
}

// Tests for an empty neighbour of pos that is a liberty of str. What stands on pos itself is not
// looked at.
int is_second_order_liberty(int pos, int str) {
  engine_assert(ON_BOARD1(pos), pos);
  engine_assert(ON_BOARD1(str), str);
  const int s = string_id[str];
  for (int k = 0; k < 4; k++) {
    const int n = pos + delta[k];
    if (board[n] == EMPTY && touches_string(n, s))
      return 1;
  }
  return 0;
}

// Counts stones of str1, so swapping the arguments can change the answer. A stone that touches
// str2 on two sides counts once. The walk stops as soon as maxcount is reached.
int count_stones_touching(int str1, int str2, int maxcount) {
  check_two_strings(str1, str2);
  const string_record &s = string_at(str1);
  const int t = string_id[str2];
  int count = 0;
  int pos = s.origin;
  do {
    if (touches_string(pos, t) && ++count >= maxcount)
      return count;
    pos = next_in_string[pos];
  } while (pos != s.origin);
  return count;
}

int common_liberty(int str1, int str2, int *lib) {
  check_two_strings(str1, str2);
  // The search ends at the first shared point. lib may be null, and is left untouched when the
  // strings share none.
  return shared_liberties(str1, str2, 1, lib, true) > 0;
}

int common_liberties(int str1, int str2, int maxlib, int *libs) {
  check_two_strings(str1, str2);
  engine_assert(libs != NULL, str1);
  return shared_liberties(str1, str2, maxlib, libs, false);
}

int count_common_liberties(int str1, int str2) {
  check_two_strings(str1, str2);
  // Limit 0 and a null list: the points are counted but not written.
  return shared_liberties(str1, str2, 0, nullptr, false);
}

int captures_anything(int pos, int color) {
  engine_assert(board[pos] == EMPTY, pos);
  const int other = OTHER_COLOR(color);
  for (int k = 0; k < 4; k++) {
    const int n = pos + delta[k];
    if (board[n] == other && string_at(n).liberties == 1)
      return 1;
  }
  return 0;
}

// True when pos is closed in by opposing stones and the board edge and the move takes exactly one
// stone. An empty or friendly neighbour rules it out, since the capturing stone would not stand
// alone in atari. captured is written only on success.
int is_ko_capture(int pos, int color, int *captured) {
  engine_assert(ON_BOARD1(pos), pos);
  engine_assert(color == WHITE || color == BLACK, pos);
  const int other = OTHER_COLOR(color);
  int stones = 0;
  int point = 0;
  for (int k = 0; k < 4; k++) {
    const int n = pos + delta[k];
    if (board[n] == GRAY)
      continue;
    if (board[n] != other)
      return 0;
    const string_record &s = string_at(n);
    if (s.liberties == 1) {
      // No stamp is needed against adding a string twice: one that meets pos on two sides has more
      // than one stone, so the sum cannot be 1 either way.
      stones += s.size;
      point = n;
    }
  }
  if (stones != 1)
    return 0;
  if (captured)
    *captured = point;
  return 1;
}

int point_in_ko(int pos) {
  engine_assert(ON_BOARD1(pos), pos);
  if (board[pos] == EMPTY) {
    // In a ko the stones around the empty point share one colour, so a single neighbour tells
    // which side might capture. The north point stands in on the bottom row.
    int c = board[SOUTH(pos)];
    if (c == GRAY)
      c = board[NORTH(pos)];
    if (!IS_STONE(c))
      return 0;
    return is_ko_capture(pos, OTHER_COLOR(c), nullptr);
  }
  const string_record &s = string_at(pos);
  // An occupied point is in a ko when its stone is alone and in atari, and the capture on its last
  // liberty is itself a ko capture.
  if (s.size != 1 || s.liberties != 1)
    return 0;
  return is_ko_capture(s.libs[0], OTHER_COLOR(s.color), nullptr);
}

int move_is_suicide(int pos, int color) {
  engine_assert(ON_BOARD1(pos), pos);
  engine_assert(board[pos] == EMPTY, pos);
  return suicide_at_checked_point(pos, color);
}

// True when the new string would have fewer than two liberties, which includes suicide. The
// neighbours settle most simple cases; the full count is taken for the rest.
int move_is_self_atari(int pos, int color) {
  // Move generation and pattern tests ask about points off the board too.
  if (!ON_BOARD1(pos))
    return 0;
  engine_assert(board[pos] == EMPTY, pos);
  engine_assert(IS_STONE(color), pos);
  const int other = OTHER_COLOR(color);
  int empties = 0, two_lib_friends = 0, captures = 0;
  string_stamp++;
  for (int k = 0; k < 4; k++) {
    const int n = pos + delta[k];
    const int c = board[n];
    if (c == EMPTY) {
      empties++;
    } else if (c == color) {
      const int libs = string_at(n).liberties;
      if (libs == 2)
        two_lib_friends++;
      else if (libs >= 3)
        return 0;
    } else if (c == other) {
      string_record &s = string_at(n);
      if (s.liberties == 1 && s.stamp != string_stamp) {
        captures++;
        s.stamp = string_stamp;
      }
    }
  }
  // Each empty neighbour and each captured string gives a liberty of its own. Friends with two
  // liberties count as one at most, because they may share the one left besides pos. They are not
  // added to the empties either, as that liberty may be the same point.
  if (captures + empties >= 2 || captures + (two_lib_friends > 0 ? 1 : 0) >= 2)
    return 0;
  // Without captures, a friend in atari adds nothing, since its last liberty is pos. One source of
  // a single liberty, or none, cannot make two.
  if (captures == 0 && two_lib_friends + empties < 2)
    return 1;
  // Undecided cases are left, such as one captured string that may open several points, or two
  // friends whose other liberty may coincide.
  return liberties_after_move(pos, color, 2, nullptr) < 2;
}

// Works out the count from the neighbouring records without walking strings. Returns -1 when that
// is not enough: with three or more different friendly strings, or a capture whose stones might
// open liberties at several places.
int quick_liberties_after_move(int pos, int color, int ignore_captures) {
  engine_assert(board[pos] == EMPTY, pos);
  engine_assert(IS_STONE(color), pos);
  const int other = OTHER_COLOR(color);
  int s1 = -1, s2 = -1;
  for (int k = 0; k < 4; k++) {
    const int n = pos + delta[k];
    if (board[n] != color)
      continue;
    const int s = string_id[n];
    if (s == s1 || s == s2)
      continue;
    if (s1 < 0)
      s1 = s;
    else if (s2 < 0)
      s2 = s;
    else
      return -1;
  }

  // An empty neighbour already a liberty of s1 or s2 adds nothing.
  auto fresh = [&](int n) {
    if (s1 < 0)
      return true;
    for (int d = 0; d < 4; d++) {
      const int m = n + delta[d];
      if (board[m] == color && (string_id[m] == s1 || string_id[m] == s2))
        return false;
    }
    return true;
  };

  int count = 0;
  for (int k = 0; k < 4; k++) {
    const int n = pos + delta[k];
    const int c = board[n];
    if (c == EMPTY) {
      if (fresh(n))
        count++;
    } else if (c == other && !ignore_captures) {
      const string_record &s = string_at(n);
      if (s.liberties == 1) {
        // A captured single stone opens its own point. Of two captured stones only the one beside
        // pos can touch the new stone, so it also adds one, provided no friendly string is there
        // that the other stone could touch.
        if (s.size == 1 || (s.size == 2 && s1 < 0))
          count++;
        else
          return -1;
      }
    }
  }
  if (s1 < 0)
    return count;
  if (s2 < 0)
    return count + string_table[s1].liberties - 1;
  // The shared liberties, pos among them, are in both counts and are taken off once; the - 1
  // removes pos itself. Strings with 4 and 3 liberties that share only pos give 4 - 1 + 3 - 1 = 5.
  return count + string_table[s1].liberties - 1 + string_table[s2].liberties -
         count_common_liberties(string_table[s1].origin, string_table[s2].origin);
}

namespace {
// Sets *count from the cache entry, or from the quick count (which is then
// cached), where either knows the answer; false when the full walk is needed.
inline bool known_liberties_after_move(liberty_cache_entry &entry, int pos, int color,
                                       int maxlib, int ignore_captures, int *count) {
  if (entry.hash == current_hash && maxlib <= entry.maxlib) {
    *count = entry.result;
    return true;
  }
  const int quick = quick_liberties_after_move(pos, color, ignore_captures);
  if (quick < 0)
    return false;
  // The quick count is complete, so it can answer any limit up to MAX_LIBERTY_LIST. It follows
  // that the count returned may be larger than maxlib.
  store_cache(entry, MAX_LIBERTY_LIST, quick);
  *count = quick;
  return true;
}
}  // namespace

// Counts the liberties color would have at pos, including points opened by captures, and stops at
// maxlib. Neighbouring strings of color are handled before captured ones, because a captured stone
// is a liberty when it touches one of them. A null libs allows an answer from the cache, which
// holds counts but no points.
int liberties_after_move(int pos, int color, int maxlib, int *libs) {
  engine_assert(board[pos] == EMPTY, pos);
  engine_assert(IS_STONE(color), pos);
  liberty_cache_entry &entry = liberty_cache[pos][color - 1];
  int known;
  if (!libs && known_liberties_after_move(entry, pos, color, maxlib, 0, &known))
    return known;

  const int other = OTHER_COLOR(color);
  liberty_taker taker{libs, maxlib, 0};
  liberty_stamp++;
  string_stamp++;
  // Keeps pos from being counted as a liberty of the strings it joins.
  liberty_stamps[pos] = liberty_stamp;
  int remembered[4];
  int nremembered = 0;
  bool full = maxlib <= 0;

  for (int k = 0; k < 4 && !full; k++) {
    const int n = pos + delta[k];
    const int c = board[n];
    if (c == EMPTY) {
      if (liberty_stamps[n] != liberty_stamp) {
        liberty_stamps[n] = liberty_stamp;
        full = taker.take(n);
      }
    } else if (c == color) {
      string_record &s = string_at(n);
      if (s.stamp == string_stamp)
        continue;
      // pos may be among the stored liberties and is not counted, so a cut-off list can yield one
      // point less than it stores. That is enough up to a limit of 19; beyond it the stones are
      // walked.
      if (maxlib <= 19 || s.liberties <= MAX_STORED_LIBS) {
        const int stored = s.liberties < MAX_STORED_LIBS ? s.liberties : MAX_STORED_LIBS;
        for (int m = 0; m < stored && !full; m++) {
          const int lib = s.libs[m];
          if (board[lib] == EMPTY && liberty_stamps[lib] != liberty_stamp) {
            liberty_stamps[lib] = liberty_stamp;
            full = taker.take(lib);
          }
        }
      } else {
        int stone = n;
        do {
          for (int d = 0; d < 4 && !full; d++) {
            const int lib = stone + delta[d];
            if (board[lib] == EMPTY && liberty_stamps[lib] != liberty_stamp) {
              liberty_stamps[lib] = liberty_stamp;
              full = taker.take(lib);
            }
          }
          stone = next_in_string[stone];
        } while (stone != n && !full);
      }
      // Marks the string as part of the new one, both to skip it at another side of pos and for
      // touches_marked below.
      s.stamp = string_stamp;
    } else if (c == other && string_at(n).liberties == 1) {
      remembered[nremembered++] = n;
    }
  }

  // A stone of color on p belongs to one of the strings just gone through.
  auto touches_marked = [&](int p) {
    for (int d = 0; d < 4; d++) {
      const int m = p + delta[d];
      if (board[m] == color && string_at(m).stamp == string_stamp)
        return true;
    }
    return false;
  };

  for (int r = 0; r < nremembered && !full; r++) {
    const int p = remembered[r];
    // A stone that touches a marked string is left to the walk below, which takes it there. Taking
    // it here as well would count it twice.
    if (!touches_marked(p))
      full = taker.take(p);
    bool seen = false;
    // A captured string may meet pos on several sides. Its stones are walked for the first of them
    // only.
    for (int q = 0; q < r; q++)
      if (string_id[remembered[q]] == string_id[p])
        seen = true;
    if (seen)
      continue;
    int stone = p;
    do {
      if (!full && touches_marked(stone))
        full = taker.take(stone);
      stone = next_in_string[stone];
    } while (stone != p && !full);
  }

  // Ending before the limit means that no liberty was left out, so the count also holds for larger
  // limits.
  store_cache(entry, full ? maxlib : MAX_LIBERTY_LIST, taker.count);
  return taker.count;
}

// Counts the liberties of the joined string from points that are empty now. Unlike
// liberties_after_move, it does not add points opened by captures. libs and maxlib work in the
// same way.
int exact_liberties_after_move(int pos, int color, int maxlib, int *libs) {
  engine_assert(board[pos] == EMPTY, pos);
  engine_assert(IS_STONE(color), pos);
  liberty_cache_entry &entry = exact_liberty_cache[pos][color - 1];
  int known;
  if (!libs && known_liberties_after_move(entry, pos, color, maxlib, 1, &known))
    return known;

  entry.maxlib = maxlib;
  liberty_taker taker{libs, maxlib, 0};
  liberty_stamp++;
  liberty_stamps[pos] = liberty_stamp;
  bool full = maxlib <= 0;

  auto take_if_fresh = [&](int lib) {
    if (board[lib] == EMPTY && liberty_stamps[lib] != liberty_stamp) {
      liberty_stamps[lib] = liberty_stamp;
      full = taker.take(lib);
    }
  };
  // The liberties of the string through origin, stone by stone, until full.
  auto take_stone_liberties = [&](int origin) {
    int stone = origin;
    do {
      for (int d = 0; d < 4 && !full; d++)
        take_if_fresh(stone + delta[d]);
      stone = next_in_string[stone];
    } while (stone != origin && !full);
  };

  // For small limits a friendly string met twice is simply gone through twice, as the stamps on
  // its liberties prevent double counting. The other branch stamps strings too and so saves
  // repeated long walks.
  if (maxlib <= MAX_STORED_LIBS) {
    for (int k = 0; k < 4 && !full; k++) {
      const int n = pos + delta[k];
      if (board[n] == EMPTY) {
        take_if_fresh(n);
      } else if (board[n] == color) {
        const string_record &s = string_at(n);
        if (s.liberties <= MAX_STORED_LIBS) {
          for (int m = 0; m < s.liberties && !full; m++)
            take_if_fresh(s.libs[m]);
          continue;
        }
        // The stored liberties alone could leave the count one short of 20.
        take_stone_liberties(s.origin);
      }
    }
  } else {
    string_stamp++;
    for (int k = 0; k < 4 && !full; k++) {
      const int n = pos + delta[k];
      if (board[n] == EMPTY) {
        take_if_fresh(n);
      } else if (board[n] == color) {
        string_record &s = string_at(n);
        if (s.stamp == string_stamp)
          continue;
        take_stone_liberties(s.origin);
        s.stamp = string_stamp;
      }
    }
  }

  // The limit was not reached, so the count is complete and may answer larger requests.
  if (!full && !libs)
    entry.maxlib = MAX_LIBERTY_LIST;
  entry.result = taker.count;
  entry.hash = current_hash;
  return taker.count;
}

void clear_liberty_cache() {
  // A limit of 0 is enough to void an entry: a request with a positive maxlib then fails the
  // comparison, whatever the hash.
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
    liberty_cache[pos][0].maxlib = liberty_cache[pos][1].maxlib = 0;
}

void clear_exact_liberty_cache() {
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
    exact_liberty_cache[pos][0].maxlib = exact_liberty_cache[pos][1].maxlib = 0;
}

// Sorts the four neighbours of move into edge, open, own and opposing points and sums the stones
// affected. The results are added to what the variables hold, so the caller must set them first.
void move_neighbor_census(int move, int color, int str, int *number_edges,
                          int *number_same_string, int *number_own, int *number_opponent,
                          int *captured_stones, int *threatened_stones, int *saved_stones,
                          int *number_open) {
  const int other = OTHER_COLOR(color);
  string_stamp++;
  for (int k = 0; k < 4; k++) {
    const int n = move + delta[k];
    const int c = board[n];
    if (c == GRAY) {
      (*number_edges)++;
      continue;
    }
    if (c == EMPTY) {
      (*number_open)++;
      continue;
    }
    // str may be a point without a stone; its string_id must not be compared then.
    if (IS_STONE(board[str]) && string_id[n] == string_id[str])
      (*number_same_string)++;
    string_record &s = string_at(n);
    if (c == color) {
      (*number_own)++;
      if (s.liberties == 1)
        *saved_stones += s.size;
    } else if (c == other) {
      (*number_opponent)++;
      if (s.liberties == 1) {
        *captured_stones += s.size;
        // Taking this string also relieves the strings of color next to it that are in atari, so
        // their stones count as saved.
        for (int a = 0; a < s.neighbors; a++) {
          const string_record &t = string_table[s.adjacent[a]];
          if (t.liberties == 1)
            *saved_stones += t.size;
        }
      } else if (s.liberties == 2 && s.stamp != string_stamp) {
        *threatened_stones += s.size;
        s.stamp = string_stamp;
      }
    }
  }
}

void mark_string_stones(int str, char *map, char value) {
  engine_assert(IS_STONE(board[str]), str);
  // Starts at str itself, as the cycle comes back to any stone of the string. Entries of map
  // outside the string are left as they are.
  int pos = str;
  do {
    map[pos] = value;
    pos = next_in_string[pos];
  } while (pos != str);
}

void mark_string_for_cache(int str, char *map, char value) {
  mark_string_stones(str, map, value);
}

// color_mask may combine both colours, which gives the sum. The board is scanned once per value of
// position_counter, and the function may be called only while no trial move is on the stack.
int stones_on_board(int color_mask) {
  engine_assert(stackp == 0, 0);
  if (stone_count_cache.key != position_counter) {
    int white = 0, black = 0;
    for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
      if (board[pos] == WHITE)
        white++;
      else if (board[pos] == BLACK)
        black++;
    }
    stone_count_cache = {white, black, position_counter};
  }
  return ((color_mask & WHITE) ? stone_count_cache.white : 0) +
         ((color_mask & BLACK) ? stone_count_cache.black : 0);
}
