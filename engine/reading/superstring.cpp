// The superstring search and its wrappers.
#define ENGINE_MODULE_PATH "engine/utils"
#include "engine/reading/superstring.h"

#include <cstring>
#include <initializer_list>

#include "engine/reading/reading.h"
#include "engine/reading/reading_deps.h"

namespace {

// Working state of one search.
struct superstring_state {
  unsigned char mx[POINT_TABLE_SIZE];  // stones already in the superstring
  unsigned char ml[POINT_TABLE_SIZE];  // liberties already listed
  unsigned char ma[POINT_TABLE_SIZE];  // neighbour strings already listed
  int work[MAX_SUPERSTRING_STONES];    // stones in order of absorption
  int work_count;
  int *num_stones, *stones;
  int *num_libs, *libs, maxlibs;
  int *num_adj, *adj;
  int liberty_cap;
};

// Appends the string to the work queue and its stones, new liberties and new neighbours to the
// outputs in use. str must be an unmarked origin. With add 0 everything is still marked but not
// listed, which keeps the starting string's own points out of a proper search even when a later
// string shares them.
void absorb_string(superstring_state &s, int str, int add) {
  const unsigned char *mx = s.mx;
  engine_assert(mx[str] == 0, str);
  int members[MAX_SUPERSTRING_STONES];
  int size = string_stones(str, MAX_SUPERSTRING_STONES, members);
  int first = s.work_count;
  for (int k = 0; k < size; k++) {
    s.work[s.work_count++] = members[k];
    s.mx[members[k]] = 1;
  }
  if (s.stones) {
    int *num_stones = s.num_stones;
    engine_assert(num_stones, str);
    if (add)
      for (int k = 0; k < size; k++)
        s.stones[(*s.num_stones)++] = members[k];
  }
  if (s.libs) {
    int *num_libs = s.num_libs;
    engine_assert(num_libs, str);
    int str_libs[MAX_LIBERTY_LIST];
    int n = string_liberties(str, MAX_LIBERTY_LIST, str_libs);
    if (n > MAX_LIBERTY_LIST)
      n = MAX_LIBERTY_LIST;
    // A capped string is taken off the queue again and lists no liberties, though its stones stay
    // marked and listed. If it is the starting string, the queue is empty and the search ends at
    // once.
    bool capped = s.liberty_cap > 0 && countlib(str) > s.liberty_cap;
    // A string with too many liberties does not grow the search.
    if (capped)
      s.work_count = first;
    for (int k = 0; k < n; k++) {
      int lib = str_libs[k];
      if (s.ml[lib])
        continue;
      // The mark is set for unlisted liberties too, so one first met at a capped string is not
      // listed by a later string either.
      s.ml[lib] = 1;
      if (add && !capped && *s.num_libs < s.maxlibs)
        s.libs[(*s.num_libs)++] = lib;
    }
  }
  if (s.adj) {
    int *num_adj = s.num_adj;
    engine_assert(num_adj, str);
    int neighbours[MAX_ADJACENT_STRINGS];
    int n = neighbor_strings(str, neighbours);
    for (int k = 0; k < n; k++) {
      int nb = neighbours[k];
      if (s.liberty_cap > 0 && countlib(nb) > s.liberty_cap)
        continue;
      if (s.ma[nb])
        continue;
      s.ma[nb] = 1;
      if (add && *s.num_adj < MAX_SUPERSTRING_NEIGHBORS)
        s.adj[(*s.num_adj)++] = nb;
    }
  }
}

// Off-board and empty points fail the colour test, so callers may pass neighbours without checking
// them.
void absorb_if_new(superstring_state &s, int pos, int color) {
  if (board[pos] == color && !s.mx[pos])
    absorb_string(s, string_origin(pos), 1);
}

}  // namespace

// Grows the superstring stone by stone: each queued stone looks in four directions for own strings
// it links to, and absorb_string queues their stones in turn. The mx marks let a stone enter only
// once, so the queue fits the board and the loop ends. The caller's arrays must hold 361 stones,
// maxlibs liberties and 200 neighbours where those outputs are requested.
void superstring_search(int str, int *num_stones, int *stones, int *num_libs, int *libs,
                        int maxlibs, int *num_adj, int *adj, int liberty_cap, int proper,
                        int type) {
  superstring_state s;
  memset(s.mx, 0, sizeof s.mx);
  memset(s.ml, 0, sizeof s.ml);
  memset(s.ma, 0, sizeof s.ma);
  s.work_count = 0;
  s.num_stones = num_stones;
  s.stones = num_stones ? stones : nullptr;
  s.num_libs = num_libs;
  s.libs = num_libs ? libs : nullptr;
  s.maxlibs = maxlibs;
  s.num_adj = num_adj;
  s.adj = num_adj ? adj : nullptr;
  s.liberty_cap = liberty_cap;
  if (num_stones)
    *num_stones = 0;
  if (num_libs)
    *num_libs = 0;
  if (num_adj)
    *num_adj = 0;

  int color = board[str];
  int other = OTHER_COLOR(color);
  absorb_string(s, string_origin(str), !proper);
  for (int r = 0; r < s.work_count; r++) {
    int stone = s.work[r];
    for (int k = 0; k < 4; k++) {
      int up = delta[k];
      int right = delta[(k + 1) % 4];
      // p is the neighbour in this direction and q the diagonal after it, so four turns cover all
      // eight points around the stone.
      int p = stone + up;
      int q = p + right;
      if (board[p] == EMPTY) {
        bool unusable;
        if (type == 2)
          unusable = exact_liberties_after_move(p, other, 2, nullptr) < 2;
        else
          unusable = move_is_self_atari(p, other) && !(type == 1 && is_ko_capture(p, other, nullptr));
        if (unusable) {
          // q, p + up and p - right are the other three neighbours of p; own stones there meet
          // this one through a point the opponent cannot use.
          absorb_if_new(s, q, color);
          absorb_if_new(s, p + up, color);
          absorb_if_new(s, p - right, color);
        }
      }
      // Bamboo joint.
      if (board[p] == color && board[q] == EMPTY && board[stone + right] == EMPTY &&
          board[p + 2 * right] == color && board[stone + 2 * right] == color)
        absorb_if_new(s, stone + 2 * right, color);
      // Diagonal link with both cutting points empty.
      if (board[q] == color && !s.mx[q] && board[p] == EMPTY && board[stone + right] == EMPTY)
        absorb_string(s, string_origin(q), 1);
      if (type == 1) {
        for (int pos : {p, q}) {
          if (board[pos] != other)
            continue;
          int origin = string_origin(pos);
          if (s.mx[origin])
            continue;
          // mx also marks the opponent strings already read, so each is read once; the two uses
          // cannot clash, as own and opponent stones never share a point.
          s.mx[origin] = 1;
          // Lost means that the attack works and no defence does; own strings touching its stones,
          // diagonals included, are then joined.
          if (attack(pos, nullptr) && !find_defense(pos, nullptr)) {
            int members[MAX_SUPERSTRING_STONES];
            int size = string_stones(pos, MAX_SUPERSTRING_STONES, members);
            for (int m = 0; m < size; m++)
              for (int d = 0; d < 8; d++)
                absorb_if_new(s, members[m] + delta[d], color);
          }
        }
      }
      // s.libs is tested first because num_libs may be null.
      if (s.libs && maxlibs > 0 && *num_libs >= maxlibs)
        return;
    }
  }
}

void superstring_stones(int str, int *num_stones, int *stones) {
  superstring_search(str, num_stones, stones, nullptr, nullptr, 0, nullptr, nullptr, 0, 0, 0);
}

void superstring_stones_cautious(int str, int *num_stones, int *stones) {
  superstring_search(str, num_stones, stones, nullptr, nullptr, 0, nullptr, nullptr, 0, 0, 1);
}

void superstring_stones_and_libs(int str, int *num_stones, int *stones, int *num_libs, int *libs,
                                 int liberty_cap) {
  superstring_search(str, num_stones, stones, num_libs, libs, MAX_SUPERSTRING_LIBS, nullptr,
                     nullptr, liberty_cap, 0, 0);
}

void superstring_libs(int str, int *num_libs, int *libs, int liberty_cap) {
  superstring_search(str, nullptr, nullptr, num_libs, libs, MAX_SUPERSTRING_LIBS, nullptr,
                     nullptr, liberty_cap, 0, 0);
}

void superstring_proper_libs(int str, int *num_libs, int *libs, int liberty_cap) {
  superstring_search(str, nullptr, nullptr, num_libs, libs, MAX_SUPERSTRING_LIBS, nullptr,
                     nullptr, liberty_cap, 1, 0);
}

void superstring_neighbors(int str, int *num_adj, int *adj, int liberty_cap) {
  superstring_search(str, nullptr, nullptr, nullptr, nullptr, 0, num_adj, adj, liberty_cap, 0, 2);
}

void superstring_proper_neighbors(int str, int *num_adj, int *adj, int liberty_cap) {
  superstring_search(str, nullptr, nullptr, nullptr, nullptr, 0, num_adj, adj, liberty_cap, 1, 2);
}
