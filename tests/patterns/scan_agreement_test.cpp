// The plain scan and the automaton scan of one database agree on random positions.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "match_fixture.h"
#include "patterns/testpat.h"
#include "patterns/testpat_dfa.h"

namespace {

using namespace pattern_testing;

// Whether the plain scan's box test passes for pattern p at anchor under t.
bool box_fits(const pattern *p, int anchor, int t)
{
  const int *m = symmetry_matrices[t];
  int r = row_of(anchor), c = col_of(anchor);
  return ON_BOARD2(r + m[0] * p->row_min + m[1] * p->col_min,
                   c + m[2] * p->row_min + m[3] * p->col_min) &&
         ON_BOARD2(r + m[0] * p->row_max + m[1] * p->col_max,
                   c + m[2] * p->row_max + m[3] * p->col_max);
}

TEST(ScanAgreement, PlainAndAutomatonReportTheSameMatches)
{
  std::mt19937 rng(20261219);
  int positions = 0, matches = 0, automaton_only = 0;
  for (int round = 0; round < 3000; round++) {
    int size = 5 + round % 15;
    empty_board(size);
    int density = 10 + static_cast<int>(rng() % 50);
    for (int i = 0; i < size; i++)
      for (int j = 0; j < size; j++) {
        int pos = pos_of(i, j);
        int roll = static_cast<int>(rng() % 100);
        board[pos] = roll < density / 2 ? WHITE : roll < density ? BLACK : EMPTY;
        dragon[pos].status = static_cast<int>(rng() % 4);
      }
    char goal_map[BOARDSIZE] = {};
    bool with_goal = round % 3 == 0;
    for (int pos = 0; pos < BOARDSIZE; pos++)
      goal_map[pos] = with_goal && rng() % 3 == 0;
    char *goal = with_goal ? goal_map : nullptr;
    int code = round % 4 == 0 ? 6 : round % 4 == 1 ? 7 : round % 2 ? WHITE : BLACK;

    std::vector<match> plain = matches_of(&testpat, code, goal);
    std::vector<match> automaton = matches_of(&testpat_dfa, code, goal);
    // Near1's plain list leaves out its own anchor stone, which the goal rule of the
    // automaton version reads: with a goal the two may differ there by design.
    if (goal) {
      std::erase_if(plain, [](const match &m) { return m.name == "Near1"; });
      std::erase_if(automaton, [](const match &m) { return m.name == "Near1"; });
    }
    positions++;
    matches += static_cast<int>(plain.size());
    std::set<match> from_automaton(automaton.begin(), automaton.end());
    for (const match &m : plain)
      EXPECT_TRUE(from_automaton.count(m))
          << "round " << round << ": the automaton misses " << m.name << " at " << m.anchor
          << " t " << m.transformation;
    std::set<match> from_plain(plain.begin(), plain.end());
    for (const match &m : automaton) {
      if (from_plain.count(m))
        continue;
      // The one allowed difference: '?' cells of the box beyond the automaton's last
      // read cell may lie off the board.
      const pattern *p = testpat_table;
      while (p->name != m.name)
        p++;
      EXPECT_FALSE(box_fits(p, m.anchor, m.transformation))
          << "round " << round << ": only the automaton finds " << m.name << " at "
          << m.anchor << " t " << m.transformation;
      automaton_only++;
    }
  }
  // The positions must exercise the patterns, or agreement means nothing.
  EXPECT_GT(matches, positions);
  RecordProperty("automaton_only", automaton_only);
}

}  // namespace
