// Board set-up and match recording shared by the pattern tests.
#pragma once

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "engine/board/board.h"
#include "engine/board/hash.h"
#include "engine/analysis/dragon.h"
#include "engine/board/strings.h"
#include "engine/analysis/worm.h"
#include "patterns/matchpat.h"
#include "patterns/symmetry.h"
#include "tests/support/board_diagram.h"

namespace pattern_testing {

// One reported match.
struct match {
  int anchor;
  int color;
  std::string name;
  int transformation;
  int move;
  bool operator<(const match &o) const
  {
    return std::tie(anchor, color, name, transformation, move) <
           std::tie(o.anchor, o.color, o.name, o.transformation, o.move);
  }
  bool operator==(const match &o) const
  {
    return std::tie(anchor, color, name, transformation, move) ==
           std::tie(o.anchor, o.color, o.name, o.transformation, o.move);
  }
};

inline std::vector<match> recorded;

inline void record_match(int anchor, int color, pattern *p, int t, void *)
{
  recorded.push_back({anchor, color, p->name, t, anchor + transformed_offset_table[p->move_index][t]});
}

// Tables built once for every test program run.
inline void init_tables()
{
  static bool done = false;
  if (!done) {
    init_transformed_offsets();
    init_dfa_matching();
    done = true;
  }
}

// Sets every dragon status: the class rule reads it at each stone.
inline void set_all_statuses(int status)
{
  for (dragon_record &d : dragon)
    d.status = status;
}

// Empty board of the given size, every dragon status unknown. Tests then write
// stones straight into board: the matchers read nothing else.
inline void empty_board(int size)
{
  init_tables();
  init_board_core_for_tests();
  board_size = size;
  clear_board_cells();
  set_all_statuses(UNKNOWN);
}

// Rebuilds the strings and the hash after stones were written into board, for readers of
// the board core (stone counts, liberties) and for tactical reading.
inline void finish_position()
{
  rebuild_strings();
  hash_recalc(&current_hash, board, ko_point);
}

// Board point at (i, j) rows and columns from pos under transformation t.
inline int point_from(int pos, int i, int j, int t)
{
  return pos + transformed_offset_table[(j + 18) * 37 + (i + 18)][t];
}

// The corner point the corner matcher starts from under transformation t.
inline int corner_of(int t)
{
  int last = board_size - 1;
  if (t == 0 || t == 6)
    return pos_of(0, 0);
  if (t == 1 || t == 7)
    return pos_of(0, last);
  if (t == 2 || t == 4)
    return pos_of(last, last);
  return pos_of(last, 0);
}

// Matches db for colour code color and returns the matches sorted.
inline std::vector<match> matches_of(pattern_database *db, int color, char *goal = nullptr)
{
  recorded.clear();
  match_patterns(record_match, color, db, nullptr, goal);
  std::vector<match> out = recorded;
  std::sort(out.begin(), out.end());
  return out;
}

// The matches of one pattern only.
inline std::vector<match> only(const std::vector<match> &all, const std::string &name)
{
  std::vector<match> out;
  for (const match &m : all)
    if (m.name == name)
      out.push_back(m);
  return out;
}

}  // namespace pattern_testing
