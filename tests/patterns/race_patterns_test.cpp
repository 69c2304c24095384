// The race databases: nothing in the engine matches them, so each pattern is
// matched alone here as a race reading would, with the race map and threshold
// set, its constraint and action called the way the shape callbacks call them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "patterns/matchpat.h"
#include "patterns/ra_attackpat.h"
#include "patterns/race_context.h"
#include "patterns/rd_defendpat.h"
#include "tests/analysis/influence_fixture.h"
#include "tests/patterns/match_fixture.h"
#include "tests/patterns/turned_diagram.h"

namespace {

struct race_case {
  const char *name;
  bool attack;                                      // ra_attackpat, else rd_defendpat
  std::vector<const char *> position;               // 'X' black, 'O' white
  std::vector<std::pair<const char *, int>> marks;  // race map, one entry a string
  int threshold;
  std::vector<const char *> moves;  // every accepted move
  float value;                      // base_value the action leaves (0 without one)
};

int race_marks[POINT_TABLE_SIZE];

struct accepted_move {
  int move;
  float value;
};
std::vector<accepted_move> accepted;

// Constraint, then the action of an accepted match, as a race reading would.
void race_callback(int anchor, int color, pattern *p, int t, void *)
{
  const int move = anchor + transformed_offset_table[p->move_index][t];
  race_matched_pattern = p;
  p->base_value = 0.0f;
  if (!(p->test_flags & 1) || p->test(t, move, color, 0)) {
    if (p->test_flags & 2)
      p->test(t, move, color, 1);
    accepted.push_back({move, p->base_value});
  }
  race_matched_pattern = nullptr;
}

// White is the side to attack or defend in every case. Rows from the top of a
// 7 x 7 board.
const race_case race_cases[] = {
    // Black C5-C4 has only D5 left: taking it captures.
    {"RA000", true,
     {".......", "..O....", ".OX....", ".OXO...", "..O....", ".......", "......."},
     {{"C5", RACE_OPPONENT_STRING}}, 0, {"D5"}, 0.0f},
    // Near miss: with D4 open too it is no capture.
    {"RA000", true,
     {".......", "..O....", ".OX....", ".OX....", "..O....", ".......", "......."},
     {{"C5", RACE_OPPONENT_STRING}}, 0, {}, 0.0f},
    // A string outside the race is not chased.
    {"RA000", true,
     {".......", "..O....", ".OX....", ".OXO...", "..O....", ".......", "......."},
     {}, 0, {}, 0.0f},
    // Black D4 alone has four liberties: any of them shortens it; no atari yet.
    {"RA001", true,
     {".......", ".......", ".......", "...X...", ".......", ".......", "......."},
     {{"D4", RACE_OPPONENT_STRING}}, 0, {"D5", "C4", "E4", "D3"}, 0.0f},
    {"RA002", true,
     {".......", ".......", ".......", "...X...", ".......", ".......", "......."},
     {{"D4", RACE_OPPONENT_STRING}}, 0, {}, 0.0f},
    // Black D4 between White C4 and D3 keeps D5 and E4: either atari is safe.
    {"RA002", true,
     {".......", ".......", ".......", "..OX...", "...O...", ".......", "......."},
     {{"D4", RACE_OPPONENT_STRING}}, 0, {"D5", "E4"}, 0.0f},
    // Black C5-C4 has D5 and D4; Black's D4 would be in atari (White E4, D3), so
    // White's D5 takes a liberty for good. Worth more when the race is tight.
    {"RA007", true,
     {".......", "..O....", ".OX....", ".OX.O..", "..OO...", ".......", "......."},
     {{"C5", RACE_OPPONENT_STRING}}, 2, {"D5"}, 71.0f},
    {"RA007", true,
     {".......", "..O....", ".OX....", ".OX.O..", "..OO...", ".......", "......."},
     {{"C5", RACE_OPPONENT_STRING}}, 3, {"D5"}, 55.0f},
    // Near miss: without White E4 Black's D4 would have two liberties.
    {"RA007", true,
     {".......", "..O....", ".OX....", ".OX....", "..OO...", ".......", "......."},
     {{"C5", RACE_OPPONENT_STRING}}, 2, {}, 0.0f},
    // Black B5 (C5, B4) races White D5-D4 (six liberties) over C5: filling it
    // is atari.
    {"RA101", true,
     {".......", ".O.....", "OX.O...", "...O...", ".......", ".......", "......."},
     {{"B5", RACE_OPPONENT_STRING}, {"D5", RACE_OWN_STRING}}, 0, {"C5"}, 73.0f},
    // With B6 open Black has three: the fill is worth little yet.
    {"RA101", true,
     {".......", ".......", "OX.O...", "...O...", ".......", ".......", "......."},
     {{"B5", RACE_OPPONENT_STRING}, {"D5", RACE_OWN_STRING}}, 0, {"C5"}, 10.0f},
    // Near miss: White's D5 has only C5 left; the shorter string may not fill
    // the shared liberty.
    {"RA101", true,
     {".......", ".O.X...", "OX.OX..", "...X...", ".......", ".......", "......."},
     {{"B5", RACE_OPPONENT_STRING}, {"D5", RACE_OWN_STRING}}, 0, {}, 0.0f},
    // Black C4 has C5 and D4; White at D4 would be in atari between Black D5 and
    // D3, so White approaches from E4.
    {"RA205", true,
     {".......", ".......", "...X...", ".OX....", "..OX...", ".......", "......."},
     {{"C4", RACE_OPPONENT_STRING}}, 0, {"E4"}, 0.0f},
    // Near miss: without Black D3 White can fill D4 directly.
    {"RA205", true,
     {".......", ".......", "...X...", ".OX....", "..O....", ".......", "......."},
     {{"C4", RACE_OPPONENT_STRING}}, 0, {}, 0.0f},
    {"RA999", true,
     {".......", ".......", ".......", "...X...", ".......", ".......", "......."},
     {{"D4", RACE_OPPONENT_STRING}}, 0, {"D5", "C4", "E4", "D3"}, 0.0f},
    // Black B3 in atari under White's racing string B5-B4 (one liberty, B6):
    // capturing at B2 gains liberties. Black C5-C4 has three and is left alone.
    {"RD200", false,
     {".......", ".......", "XOX....", "XOX....", "OXO....", ".......", "......."},
     {{"B5", RACE_OWN_STRING}}, 0, {"B2"}, 0.0f},
    // White D4 with one liberty extends to E4 and has three.
    {"RD202", false,
     {".......", ".......", "...X...", "..XO...", "...X...", ".......", "......."},
     {{"D4", RACE_OWN_STRING}}, 0, {"E4"}, 0.0f},
    // Near miss: with three liberties White need not hurry.
    {"RD202", false,
     {".......", ".......", ".......", "..XO...", ".......", ".......", "......."},
     {{"D4", RACE_OWN_STRING}}, 0, {}, 0.0f},
    // White D4 (D3, E4) connects at E4 to White F4, which brings its liberties.
    {"RD204", false,
     {".......", ".......", "...X...", "..XO.O.", ".......", ".......", "......."},
     {{"D4", RACE_OWN_STRING}}, 0, {"E4"}, 0.0f},
    // Near miss: F4 is hemmed in (Black F5, G4, F3) and brings nothing.
    {"RD204", false,
     {".......", ".......", "...X.X.", "..XO.OX", ".....X.", ".......", "......."},
     {{"D4", RACE_OWN_STRING}}, 0, {}, 0.0f},
    // White D4 has two liberties (Black C4, D3): either extension away from a
    // black stone is worth 65.
    {"RD302", false,
     {".......", ".......", ".......", "..XO...", "...X...", ".......", "......."},
     {}, 0, {"D5", "E4"}, 65.0f},
    // With three liberties (Black C4 only) the extension is worth 40.
    {"RD302", false,
     {".......", ".......", ".......", "..XO...", ".......", ".......", "......."},
     {}, 0, {"E4"}, 40.0f},
    // Near miss: White D5-D4 has five liberties.
    {"RD302", false,
     {".......", ".......", "...O...", "..XO...", ".......", ".......", "......."},
     {}, 0, {}, 0.0f},
};

// Sets the race map: every stone of the string at each marked point.
void mark_strings(const race_case &c, const turned_position &turned)
{
  std::memset(race_marks, 0, sizeof(race_marks));
  for (const auto &mark : c.marks) {
    const int str = turned.point(mark.first);
    for (int pos = 0; pos < POINT_TABLE_SIZE; pos++)
      if (ON_BOARD1(pos) && IS_STONE(board[pos]) && in_same_string(pos, str))
        race_marks[pos] = mark.second;
  }
  race_map = race_marks;
}

TEST(RacePatterns, AcceptedMovesAndValuesUnderEveryTransformation)
{
  init_board_core_for_tests();
  pattern_testing::init_tables();
  const int *default_map = race_map;
  for (const race_case &c : race_cases) {
    for (int t = 0; t < 8; t++) {
      pattern_database *one =
          single_pattern_database(c.attack ? ra_attackpat_table : rd_defendpat_table, c.name);
      const turned_position turned = setup_turned_with(
          c.position, t, [](const std::vector<const char *> &rows) { setup_diagram(rows); });
      mark_strings(c, turned);
      race_liberty_threshold = c.threshold;
      accepted.clear();
      match_patterns(race_callback, WHITE, one, nullptr, nullptr);

      std::vector<int> moves, expected;
      for (const accepted_move &a : accepted) {
        moves.push_back(a.move);
        EXPECT_FLOAT_EQ(a.value, c.value) << c.name << " under " << t;
      }
      for (const char *m : c.moves)
        expected.push_back(turned.point(m));
      std::sort(moves.begin(), moves.end());
      moves.erase(std::unique(moves.begin(), moves.end()), moves.end());
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(moves, expected) << c.name << " under " << t;
    }
  }
  race_map = default_map;
  race_liberty_threshold = 0;
}

}  // namespace
