#pragma once
// Matches of one shape database on a test position: each match's constraint
// answer, its action run as the shape callback orders them.

#include <cstring>
#include <vector>

#include "engine/board/board.h"
#include "engine/genmove/shapes.h"
#include "patterns/matchpat.h"
#include "patterns/symmetry.h"
#include "tests/support/position_guard.h"

namespace shape_testing {

struct shape_match {
  const char *name;
  int move;
  int accepted;  // the constraint's answer, or 1 without one
};

inline std::vector<shape_match> recorded;

// Runs the constraint and, when it accepts, the action. The shape callback
// drops a move on a stone before any test, so such matches are left out.
inline void collect(int anchor, int color, pattern *p, int t, void *)
{
  const int move = anchor + transformed_offset_table[p->move_index][t];
  if (board[move] != EMPTY)
    return;
  int accepted = 1;
  if (p->test_flags & 1)
    accepted = p->test(t, move, color, 0);
  if (accepted && (p->test_flags & 2))
    p->test(t, move, color, 1);
  recorded.push_back({p->name, move, accepted});
}

// The matches of the pattern called name at move, for color.
inline std::vector<shape_match> matches_at(pattern_database *db, const char *name, int move,
                                           int color)
{
  recorded.clear();
  match_patterns(collect, color, db, nullptr, nullptr);
  std::vector<shape_match> out;
  for (const shape_match &m : recorded)
    if (strcmp(m.name, name) == 0 && m.move == move)
      out.push_back(m);
  return out;
}

// The constraint's answer of the one match of name at move, the position
// checked unchanged; -1 when it matched other than once.
inline int single_answer_at(pattern_database *db, const char *name, int move, int color,
                            const char *what)
{
  const position_guard guard;
  const std::vector<shape_match> found = matches_at(db, name, move, color);
  EXPECT_TRUE(guard.unchanged()) << what;
  EXPECT_EQ(found.size(), 1u) << what;
  return found.size() == 1 ? found[0].accepted : -1;
}

inline const char *only_pattern = nullptr;

inline void callback_on_one(int anchor, int color, pattern *p, int t, void *data)
{
  if (strcmp(p->name, only_pattern) == 0)
    shape_pattern_callback(anchor, color, p, t, data);
}

// The shape callback itself, on the matches of the pattern called name only.
inline void run_callback_on(pattern_database *db, const char *name, int color)
{
  only_pattern = name;
  match_patterns(callback_on_one, color, db, nullptr, nullptr);
}

}  // namespace shape_testing
