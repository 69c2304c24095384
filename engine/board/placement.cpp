#define ENGINE_MODULE_PATH "engine/board"

#include "engine/board/placement.h"

#include "engine/board/hash.h"
#include "engine/board/undolog.h"

namespace {
inline bool stone_of(int pos, int s) {
  return IS_STONE(board[pos]) && string_id[pos] == s;
}

// Appends lib to the liberties of s; the caller has logged the count.
inline void append_liberty(string_record &s, int lib) {
  if (s.liberties < MAX_STORED_LIBS)
    s.libs[s.liberties] = lib;
  s.liberties++;
}

// Appends lib to the liberties of s unless it is occupied or already carries the
// current liberty mark; the caller has logged the count.
inline void append_fresh_liberty(string_record &s, int lib) {
  if (board[lib] == EMPTY && liberty_stamps[lib] != liberty_stamp) {
    liberty_stamps[lib] = liberty_stamp;
    append_liberty(s, lib);
  }
}

// True when s is among the first count entries of strings.
inline bool listed(const int *strings, int count, int s) {
  for (int k = 0; k < count; k++)
    if (strings[k] == s)
      return true;
  return false;
}

// Appends string t to the adjacency list of s; the caller has logged the count.
inline void append_adjacent(string_record &s, int t) {
  engine_assert(s.neighbors < MAX_ADJACENT_STRINGS, s.origin);
  s.adjacent[s.neighbors++] = t;
}

// Logging of one placement; the unlogged flavour plays game moves, whose old
// values nobody takes back.
template <bool logged>
inline void log_word(int *address) {
  if constexpr (logged)
    log_int_change(address);
}

template <bool logged>
inline void set_word(int *address, int value) {
  log_word<logged>(address);
  *address = value;
}

// Logs the count and the stored liberties of r before they are rewritten.
template <bool logged>
inline void log_liberty_list(string_record &r) {
  log_word<logged>(&r.liberties);
  const int stored = r.liberties < MAX_STORED_LIBS ? r.liberties : MAX_STORED_LIBS;
  for (int k = 0; k < stored; k++)
    log_word<logged>(&r.libs[k]);
}

template <bool logged>
void recompute_liberties(int s) {
  string_record &r = string_table[s];
  log_liberty_list<logged>(r);
  r.liberties = 0;
  liberty_stamp++;
  int pos = r.origin;
  do {
    for (int k = 0; k < 4; k++)
      append_fresh_liberty(r, pos + delta[k]);
    pos = next_in_string[pos];
  } while (pos != r.origin);
}

// The result of recompute_liberties when the true count is already known: the
// walk stops as soon as the stored list is full, which for a string with many
// liberties is long before its last stone.
template <bool logged>
void relist_liberties(int s, int count) {
  string_record &r = string_table[s];
  log_liberty_list<logged>(r);
  liberty_stamp++;
  int found = 0;
  int pos = r.origin;
  do {
    for (int k = 0; k < 4; k++) {
      const int lib = pos + delta[k];
      if (board[lib] == EMPTY && liberty_stamps[lib] != liberty_stamp) {
        liberty_stamps[lib] = liberty_stamp;
        r.libs[found++] = lib;
        if (found == MAX_STORED_LIBS)
          goto listed;
      }
    }
    pos = next_in_string[pos];
  } while (pos != r.origin);
listed:
  engine_assert(found == (count < MAX_STORED_LIBS ? count : MAX_STORED_LIBS), r.origin);
  r.liberties = count;
}

// lib, a liberty of s, has just been filled.
template <bool logged>
void drop_liberty(int s, int lib) {
  string_record &r = string_table[s];
  if (r.liberties > MAX_STORED_LIBS) {
    relist_liberties<logged>(s, r.liberties - 1);
    return;
  }
  const int last = r.liberties - 1;
  for (int k = 0; k <= last; k++) {
    if (r.libs[k] != lib)
      continue;
    // The last entry is logged too: later appends overwrite it.
    log_word<logged>(&r.libs[last]);
    log_word<logged>(&r.libs[k]);
    log_word<logged>(&r.liberties);
    r.libs[k] = r.libs[last];
    r.liberties--;
    return;
  }
}

template <bool logged>
void drop_neighbor_string(int s, int t) {
  string_record &r = string_table[s];
  const int last = r.neighbors - 1;
  int k = 0;
  while (k <= last && r.adjacent[k] != t)
    k++;
  const bool done = k <= last;
  engine_assert(done, r.origin);
  log_word<logged>(&r.adjacent[last]);
  log_word<logged>(&r.adjacent[k]);
  log_word<logged>(&r.neighbors);
  r.adjacent[k] = r.adjacent[last];
  r.neighbors--;
}

// Makes s and t adjacent on both sides; s is the string being built or extended.
template <bool logged>
inline void join_adjacent(int s, int t, bool log_s) {
  if (log_s)
    log_word<logged>(&string_table[s].neighbors);
  append_adjacent(string_table[s], t);
  log_word<logged>(&string_table[t].neighbors);
  append_adjacent(string_table[t], s);
}

// Joins s and t unless t already carries the current string mark, which it then gets.
template <bool logged>
inline void join_adjacent_once(int s, int t, bool log_s) {
  if (string_table[t].stamp != string_stamp) {
    join_adjacent<logged>(s, t, log_s);
    string_table[t].stamp = string_stamp;
  }
}

// Takes a new record for a string of one stone at pos.
template <bool logged>
int new_string_record(int pos, int color) {
  log_word<logged>(&strings_used);
  const int s = strings_used++;
  engine_assert(s < MAX_STRING_RECORDS, pos);
  string_record &r = string_table[s];
  r.color = color;
  r.size = 1;
  r.origin = pos;
  r.liberties = 0;
  r.neighbors = 0;
  r.stamp = 0;
  string_id[pos] = s;
  next_in_string[pos] = pos;
  return s;
}

// Merges the string of the stone at pos into the new record k.
template <bool logged>
void merge_strings(int k, int pos) {
  string_record &r = string_table[k];
  const int t = string_id[pos];
  string_record &old = string_table[t];
  if constexpr (logged)
    reserve_undo_log_room(old.size + 2 + 1 + MAX_STORED_LIBS + 4 * old.neighbors, 0);
  r.size += old.size;

  int last = old.origin;
  int stone = old.origin;
  do {
    set_word<logged>(&string_id[stone], k);
    last = stone;
    stone = next_in_string[stone];
  } while (stone != old.origin);

  log_word<logged>(&next_in_string[last]);
  log_word<logged>(&next_in_string[r.origin]);
  next_in_string[last] = next_in_string[r.origin];
  next_in_string[r.origin] = old.origin;
  if (old.origin < r.origin)
    r.origin = old.origin;

  if (old.liberties <= MAX_STORED_LIBS) {
    for (int m = 0; m < old.liberties; m++)
      append_fresh_liberty(r, old.libs[m]);
  } else {
    // recompute_liberties takes the fresh liberty mark itself.
    r.liberties = 0;
    recompute_liberties<logged>(k);
  }

  for (int m = 0; m < old.neighbors; m++) {
    const int a = old.adjacent[m];
    drop_neighbor_string<logged>(a, t);
    join_adjacent_once<logged>(k, a, false);
  }
}

// recounted: a capture of this placement already recounted the liberties of
// strings next to it, s perhaps among them, with pos occupied.
template <bool logged>
void extend_string(int s, int pos, int color, bool recounted) {
  engine_assert(s >= 0, pos);
  string_record &r = string_table[s];
  next_in_string[pos] = next_in_string[r.origin];
  set_word<logged>(&next_in_string[r.origin], pos);
  if (pos < r.origin)
    set_word<logged>(&r.origin, pos);
  string_id[pos] = s;
  set_word<logged>(&r.size, r.size + 1);

  // Empty neighbours of pos that no other stone of s touches are new liberties.
  int fresh[4];
  int nfresh = 0;
  for (int k = 0; k < 4; k++) {
    const int n = pos + delta[k];
    if (board[n] != EMPTY)
      continue;
    bool old_liberty = false;
    for (int d = 0; d < 4; d++) {
      const int m = n + delta[d];
      if (m != pos && stone_of(m, s))
        old_liberty = true;
    }
    if (!old_liberty)
      fresh[nfresh++] = n;
  }

  if (r.liberties <= MAX_STORED_LIBS) {
    drop_liberty<logged>(s, pos);
    for (int k = 0; k < nfresh; k++)
      append_liberty(r, fresh[k]);
  } else if (recounted) {
    recompute_liberties<logged>(s);
  } else {
    // pos is no longer a liberty; the stored list is the walk's first ones.
    relist_liberties<logged>(s, r.liberties - 1 + nfresh);
  }

  // New opposing neighbours; the adjacency list itself tells which are new,
  // cheaper than marking every record on it.
  const int other = OTHER_COLOR(color);
  for (int k = 0; k < 4; k++) {
    const int n = pos + delta[k];
    if (board[n] == other && !listed(r.adjacent, r.neighbors, string_id[n]))
      join_adjacent<logged>(s, string_id[n], true);
  }
}

template <bool logged>
int remove_string(int s) {
  string_record &r = string_table[s];
  if constexpr (logged)
    reserve_undo_log_room(2 * r.size + (3 + 1 + MAX_STORED_LIBS) * r.neighbors + 1, r.size);
  int pos = r.origin;
  do {
    // Later placements on these points overwrite them without logging.
    log_word<logged>(&string_id[pos]);
    log_word<logged>(&next_in_string[pos]);
    hash_invert_stone(&current_hash, pos, board[pos]);
    if constexpr (logged)
      set_logged_board(pos, EMPTY);
    else
      board[pos] = EMPTY;
    pos = next_in_string[pos];
  } while (pos != r.origin);

  for (int m = 0; m < r.neighbors; m++) {
    const int a = r.adjacent[m];
    string_record &ra = string_table[a];
    drop_neighbor_string<logged>(a, s);
    if (r.size == 1) {
      log_word<logged>(&ra.liberties);
      append_liberty(ra, r.origin);
    } else if (r.size == 2) {
      log_word<logged>(&ra.liberties);
      const int points[2] = {r.origin, next_in_string[r.origin]};
      for (int p : points) {
        bool touches = false;
        for (int d = 0; d < 4; d++)
          if (stone_of(p + delta[d], a))
            touches = true;
        if (touches)
          append_liberty(ra, p);
      }
    } else {
      recompute_liberties<logged>(a);
    }
  }

  int &captures = r.color == WHITE ? white_captured : black_captured;
  log_word<logged>(&captures);
  captures += r.size;
  return r.size;
}

template <bool logged>
void place(int pos, int color) {
  const int other = OTHER_COLOR(color);
  if constexpr (logged) {
    // The caller reserved PLACEMENT_UNDO_CHANGES and the cell.
    set_logged_board(pos, color);
  } else {
    board[pos] = static_cast<unsigned char>(color);
  }
  string_stamp++;
  hash_invert_stone(&current_hash, pos, color);
  string_id[pos] = -1;

  // The strings met so far, in the order met: at most four neighbours, so
  // looking back through them is cheaper than marking their records.
  int friends[4];
  int nfriends = 0;
  int opponents[4];
  int nopponents = 0;
  int captured = 0;
  bool recounted = false;
  for (int k = 0; k < 4; k++) {
    const int n = pos + delta[k];
    if (board[n] == color) {
      const int s = string_id[n];
      if (!listed(friends, nfriends, s))
        friends[nfriends++] = s;
    } else if (board[n] == other) {
      const int s = string_id[n];
      if (listed(opponents, nopponents, s))
        continue;
      if (string_table[s].liberties == 1) {
        // Its stones are empty points now: no later neighbour meets it.
        const int size = remove_string<logged>(s);
        captured += size;
        recounted |= size >= 3;
      } else {
        drop_liberty<logged>(s, pos);
        opponents[nopponents++] = s;
      }
    }
  }

  if (nfriends == 1) {
    extend_string<logged>(friends[0], pos, color, recounted);
    return;
  }

  const int s = new_string_record<logged>(pos, color);
  string_record &r = string_table[s];
  if (nfriends == 0) {
    for (int k = 0; k < 4; k++) {
      const int n = pos + delta[k];
      if (board[n] == EMPTY)
        append_liberty(r, n);
    }
    // The opposing strings left standing, each once, in the order met.
    for (int k = 0; k < nopponents; k++)
      join_adjacent<logged>(s, opponents[k], false);
    // A lone stone with one liberty that took exactly one stone: simple ko.
    if (r.liberties == 1 && captured == 1) {
      if (ko_point != 0)
        hash_invert_ko(&current_hash, ko_point);
      log_word<logged>(&ko_point);
      ko_point = r.libs[0];
      hash_invert_ko(&current_hash, ko_point);
    }
    return;
  }

  string_stamp++;
  liberty_stamp++;
  r.stamp = string_stamp;
  for (int k = 0; k < 4; k++) {
    const int n = pos + delta[k];
    if (board[n] == EMPTY) {
      if (liberty_stamps[n] != liberty_stamp) {
        liberty_stamps[n] = liberty_stamp;
        append_liberty(r, n);
      }
    } else if (board[n] == other) {
      join_adjacent_once<logged>(s, string_id[n], false);
    } else if (board[n] == color) {
      if (string_table[string_id[n]].stamp != string_stamp)
        merge_strings<logged>(s, n);
    }
  }
}
}  // namespace

int remove_captured_string(int s) {
  return remove_string<true>(s);
}

int remove_captured_string_unlogged(int s) {
  return remove_string<false>(s);
}

void place_stone(int pos, int color) {
  place<true>(pos, color);
}

void place_stone_unlogged(int pos, int color) {
  place<false>(pos, color);
}
