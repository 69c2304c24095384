// Shape-database matches on diagram positions, shared by the fixtures of the
// move databases: which patterns match at a move, what their constraints
// answer (with the action run after acceptance), and the shape callback
// itself on one pattern.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/analysis/dragon.h"
#include "engine/analysis/worm.h"
#include "engine/genmove/move_reasons.h"
#include "engine/genmove/shapes.h"
#include "patterns/matchpat.h"
#include "patterns/symmetry.h"
#include "tests/analysis/influence_fixture.h"
#include "tests/support/position_guard.h"

namespace shape_matching {

struct shape_match {
  const char *name;
  int move;
  int accepted;  // 1 when the constraint accepts or there is none, else 0
};

inline std::vector<shape_match> found;
inline const char *wanted = nullptr;
// After an accepting constraint: run the action, as the shape callback does
// next, or ask the helper instead, for the databases whose helpers decide.
enum class after_constraint { action, helper };
inline after_constraint then_run = after_constraint::action;

// Runs the constraint and, when it accepts, the action (or the helper), as the
// shape callback orders them; only for the wanted pattern, as the others'
// tests may ask for analysis a fixture does not make. The callback drops a
// move on a stone before any test, so such matches are left out.
inline void collect(int anchor, int color, pattern *p, int t, void *)
{
  if (std::strcmp(p->name, wanted) != 0)
    return;
  const int move = anchor + transformed_offset_table[p->move_index][t];
  if (board[move] != EMPTY)
    return;
  int accepted = 1;
  if (p->test_flags & 1)
    accepted = p->test(t, move, color, 0) != 0;
  if (accepted && then_run == after_constraint::action && (p->test_flags & 2))
    p->test(t, move, color, 1);
  if (accepted && then_run == after_constraint::helper && p->helper)
    accepted = p->helper(p, t, move, color) != 0;
  found.push_back({p->name, move, accepted});
}

// The matches of the pattern name of db at move, for color.
inline std::vector<shape_match> matches_of(pattern_database *db, const char *name, int move,
                                           int color,
                                           after_constraint then = after_constraint::action)
{
  found.clear();
  wanted = name;
  then_run = then;
  match_patterns(collect, color, db, nullptr, nullptr);
  then_run = after_constraint::action;
  std::vector<shape_match> out;
  for (const shape_match &m : found)
    if (m.move == move)
      out.push_back(m);
  return out;
}

// The constraint's answer of the one match of name at move, the position
// checked unchanged; -1 when it matched other than once.
inline int single_answer_at(pattern_database *db, const char *name, int move, int color,
                            const char *what)
{
  const position_guard guard;
  const std::vector<shape_match> matches = matches_of(db, name, move, color);
  EXPECT_TRUE(guard.unchanged()) << what;
  EXPECT_EQ(matches.size(), 1u) << what;
  return matches.size() == 1 ? matches[0].accepted : -1;
}

// The answer every match of name at move agrees on, the position checked
// unchanged; -1 when the pattern does not match there.
inline int agreed_answer_at(pattern_database *db, const char *name, int move, int color,
                            const char *what,
                            after_constraint then = after_constraint::action)
{
  const position_guard guard;
  const std::vector<shape_match> matches = matches_of(db, name, move, color, then);
  EXPECT_TRUE(guard.unchanged()) << what;
  if (matches.empty())
    return -1;
  for (const shape_match &m : matches)
    EXPECT_EQ(m.accepted, matches[0].accepted) << what;
  return matches[0].accepted;
}

// The diagram as the game position with its worms and no move reasons.
inline void setup_shape_position(const std::vector<const char *> &rows)
{
  setup_influence_position(rows);
  make_worms();
  reset_move_reasons();
}

// A 9x9 diagram empty but for its lowest lines, the first line last.
inline std::vector<const char *> board_over(const std::vector<const char *> &lowest)
{
  std::vector<const char *> rows(9 - lowest.size(), ". . . . . . . . .");
  rows.insert(rows.end(), lowest.begin(), lowest.end());
  return rows;
}

// A 9x9 diagram empty but for lines 6 to 3 (rows given top down).
inline std::vector<const char *> middle_lines(const char *sixth, const char *fifth,
                                              const char *fourth, const char *third)
{
  const char *const empty = ". . . . . . . . .";
  return {empty, empty, empty, sixth, fifth, fourth, third, empty, empty};
}

inline const char *only_pattern = nullptr;

// The shape callback itself, on the matches of only_pattern.
inline void real_callback_on_one(int anchor, int color, pattern *p, int t, void *data)
{
  if (std::strcmp(p->name, only_pattern) == 0)
    shape_pattern_callback(anchor, color, p, t, data);
}

// Runs the shape callback on every match of the pattern name of db for color.
inline void run_real_callback(pattern_database *db, const char *name, int color)
{
  only_pattern = name;
  match_patterns(real_callback_on_one, color, db, nullptr, nullptr);
}

// Every stone's dragon shares one second-level record of weakness w for the
// life of the object; dragon_is_weak reads nothing else.
class uniform_weakness {
 public:
  explicit uniform_weakness(float w) : saved_(dragon2), saved_count_(number_of_dragons)
  {
    record_ = dragon2_record{};
    record_.weakness = w;
    dragon2 = &record_;
    number_of_dragons = 1;
    for (int pos = 0; pos < POINT_TABLE_SIZE; pos++) {
      saved_ids_[pos] = dragon[pos].id;
      if (ON_BOARD1(pos) && IS_STONE(board[pos]))
        dragon[pos].id = 0;
    }
  }
  ~uniform_weakness()
  {
    for (int pos = 0; pos < POINT_TABLE_SIZE; pos++)
      dragon[pos].id = saved_ids_[pos];
    dragon2 = saved_;
    number_of_dragons = saved_count_;
  }
  uniform_weakness(const uniform_weakness &) = delete;
  uniform_weakness &operator=(const uniform_weakness &) = delete;

 private:
  dragon2_record record_;
  dragon2_record *saved_;
  int saved_count_;
  int saved_ids_[POINT_TABLE_SIZE];
};

}  // namespace shape_matching
