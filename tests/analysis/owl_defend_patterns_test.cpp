// The defender's owl patterns for eye shape, eye space on the edge and
// lunches: each shape with a near miss, and groups the owl saves with them.
// White (O in the diagrams) owns the dragon; Black attacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/analysis/owl.h"
#include "engine/board/trymove.h"
#include "patterns/owl_defendpat.h"
#include "patterns/patterns.h"
#include "tests/analysis/owl_fixture.h"
#include "tests/analysis/owl_problem_table.h"

namespace {

struct shape_case {
  const char *name;
  std::vector<const char *> rows;
  const char *move;
  bool served;
};

// Whether the pattern name matches at move for White's goal of all White
// stones and passes the safety check with its constraint.
bool served_at(const char *name, int move) {
  int apos = BOARD_FIRST_POINT;
  while (board[apos] != WHITE)
    apos++;
  owl_data *owl = owl_goal_of_color(WHITE, apos);
  owl_compute_domains(owl, nullptr);
  owl_pattern_list list{};
  owl_candidate_move moves[MAX_OWL_MOVES];
  owl_match_patterns(&list, moves, WHITE, owl, &owl_defendpat);
  bool served = false;
  for (int k = 0; k < list.match_count && !served; k++) {
    const owl_pattern_match &m = list.pattern_list[k];
    if (m.move == move && std::string(m.pattern->name) == name)
      served = owl_safe_move(move, WHITE, m.pattern, m.transform) != 0;
  }
  owl_close_pattern_list(WHITE, &list);
  return served;
}

TEST(OwlDefendPatterns, ShapesAndNearMisses) {
  const shape_case cases[] = {
      // ---- Vital points of closed spaces on the edge
      // Bent three C2, C1, D1: its corner C1 on the first line.
      {"D104b", {". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .", ". . O . . . .",
                 ". O . O . . .", ". O . . O . ."}, "C1", true},
      // E1 open too: a bent four, no longer this shape.
      {"D104b", {". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .", ". . O . . . .",
                 ". O . O . . .", ". O . . . O ."}, "C1", false},
      // Bent three C2, D2, C1: its corner C2 on the second line.
      {"D106", {". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .", ". . O O . . .",
                ". O . . O . .", ". O . O . . ."}, "C2", true},
      // Black already on C1: the space is not empty.
      {"D106", {". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .", ". . O O . . .",
                ". O . . O . .", ". O X O . . ."}, "C2", false},
      // Pyramid four D2, C1, D1, E1: its centre D1.
      {"D108", {". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . O . . .",
                ". . O . O . .", ". O . . . O ."}, "D1", true},
      // Black on D2: the stem is taken.
      {"D108", {". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . O . . .",
                ". . O X O . .", ". O . . . O ."}, "D1", false},
      // Pyramid four C2, D2, E2, D1: its centre D2.
      {"D110", {". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .", ". . O O O . .",
                ". O . . . O .", ". . O . O . ."}, "D2", true},
      // White on D1: a straight three on the second line instead.
      {"D110", {". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .", ". . O O O . .",
                ". O . . . O .", ". . O O O . ."}, "D2", false},
      // Bulky five C2, D2, C1, D1, E1: its vital point D1.
      {"D111", {". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .", ". . O O . . .",
                ". O . . O . .", ". O . . . O ."}, "D1", true},
      // E2 open as well: six points, not a bulky five.
      {"D111", {". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .", ". . O O . . .",
                ". O . . . O .", ". O . . . O ."}, "D1", false},
      // Crossed five D3, C2, D2, E2, D1: its centre D2.
      {"D112", {". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . O . . .", ". . O . O . .",
                ". O . . . O .", ". . O . O . ."}, "D2", true},
      // Black on D1: one arm taken.
      {"D112", {". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . O . . .", ". . O . O . .",
                ". O . . . O .", ". . O X O . ."}, "D2", false},
      // Rabbity six D3, C2, D2, E2, D1, E1: its vital point D2.
      {"D113", {". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . O . . .", ". . O . O . .",
                ". O . . . O .", ". . O . . O ."}, "D2", true},
      // White on E1: the crossed five, D112's shape, not this one.
      {"D113", {". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . O . . .", ". . O . O . .",
                ". O . . . O .", ". . O . O O ."}, "D2", false},
      // Straight three D1, D2, D3 standing out from the edge: its middle D2.
      {"D115", {". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . O . . .", ". . O . O . .",
                ". . O . O . .", ". . O . O . ."}, "D2", true},
      // D4 open as well: a straight four.
      {"D115", {". . . . . . .", ". . . . . . .", ". . . O . . .", ". . O . O . .", ". . O . O . .",
                ". . O . O . .", ". . O . O . ."}, "D2", false},
      // Pyramid four D1, D2, D3 and E2: its centre D2.
      {"D116", {". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . O . . .", ". . O . O . .",
                ". . O . . O .", ". . O . O . ."}, "D2", true},
      // Black on E2: the side point is taken.
      {"D116", {". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . O . . .", ". . O . O . .",
                ". . O . X O .", ". . O . O . ."}, "D2", false},
      // Bulky five C2, D2, E2, C1, D1: its vital point D2.
      {"D117", {". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .", ". . O O O . .",
                ". O . . . O .", ". O . . O . ."}, "D2", true},
      // E1 open as well: six points.
      {"D117", {". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .", ". . O O O . .",
                ". O . . . O .", ". O . . . O ."}, "D2", false},
      // Bulky five C3, C2, D2, C1, D1: its vital point C2.
      {"D118", {". . . . . . .", ". . . . . . .", ". . . . . . .", ". . O . . . .", ". O . O . . .",
                ". O . . O . .", ". O . . O . ."}, "C2", true},
      // Black on C3: the extra point is taken.
      {"D118", {". . . . . . .", ". . . . . . .", ". . . . . . .", ". . O . . . .", ". O X O . . .",
                ". O . . O . .", ". O . . O . ."}, "C2", false},
      // ---- Vital points of closed spaces in the corner
      // Bent three A2, A1, B1: the 1-1 point.
      {"D400", {". . . . .", ". . . . .", "O . . . .", ". O . . .", ". . O . ."}, "A1", true},
      // C1 open too: a bent four.
      {"D400", {". . . . .", ". . . . .", "O . . . .", ". O . . .", ". . . O ."}, "A1", false},
      // Pyramid four B2, A1, B1, C1: its centre B1.
      {"D401", {". . . . .", ". . . . .", ". O . . .", "O . O . .", ". . . O ."}, "B1", true},
      // A2 open, A3 White: the space reaches up the side.
      {"D401", {". . . . .", ". . . . .", "O O . . .", ". . O . .", ". . . O ."}, "B1", false},
      // Bulky five A2, B2, A1, B1, C1: its vital point B1.
      {"D402", {". . . . .", ". . . . .", "O O . . .", ". . O . .", ". . . O ."}, "B1", true},
      // Black on A2.
      {"D402", {". . . . .", ". . . . .", "O O . . .", "X . O . .", ". . . O ."}, "B1", false},
      // Straight three A1, B1, C1: its middle B1.
      {"D403", {". . . . .", ". . . . .", ". . . . .", "O O O . .", ". . . O ."}, "B1", true},
      // D1 open too: a straight four, two eyes already.
      {"D403", {". . . . .", ". . . . .", ". . . . .", "O O O O .", ". . . . O"}, "B1", false},
      // Bent three A1, B1, B2: its corner B1.
      {"D404", {". . . . .", ". . . . .", ". O . . .", "O . O . .", ". . O . ."}, "B1", true},
      // Black on A1.
      {"D404", {". . . . .", ". . . . .", ". O . . .", "O . O . .", "X . O . ."}, "B1", false},
      // Bent three A2, B2, B1 around White's A1: its corner B2.
      {"D405", {". . . . .", ". . . . .", "O O . . .", ". . O . .", "O . O . ."}, "B2", true},
      // A1 empty as well: four points, a square.
      {"D405", {". . . . .", ". . . . .", "O O . . .", ". . O . .", ". . O . ."}, "B2", false},
      // Pyramid four A2, B2, C2, B1: its centre B2.
      {"D406", {". . . . .", ". . . . .", "O O O . .", ". . . O .", "O . O . ."}, "B2", true},
      // Black on B1: the stem is taken.
      {"D406", {". . . . .", ". . . . .", "O O O . .", ". . . O .", "O X O . ."}, "B2", false},
      // ---- Vital points of closed spaces in the open
      // Bent three C5, D5, C4: its corner C5.
      {"D703", {". . . . . . .", ". . O O . . .", ". O . . O . .", ". O . O . . .", ". . O . . . .",
                ". . . . . . .", ". . . . . . ."}, "C5", true},
      // C3 open: the space runs on.
      {"D703", {". . . . . . .", ". . O O . . .", ". O . . O . .", ". O . O . . .", ". . . . . . .",
                ". . . . . . .", ". . . . . . ."}, "C5", false},
      // Pyramid four C5, D5, E5, D4: its centre D5.
      {"D704", {". . . . . . .", ". . O O O . .", ". O . . . O .", ". . O . O . .", ". . . O . . .",
                ". . . . . . .", ". . . . . . ."}, "D5", true},
      // D3 open: the stem runs on.
      {"D704", {". . . . . . .", ". . O O O . .", ". O . . . O .", ". . O . O . .", ". . . . . . .",
                ". . . . . . .", ". . . . . . ."}, "D5", false},
      // Crossed five around D4.
      {"D705", {". . . . . . .", ". . . O . . .", ". . O . O . .", ". O . . . O .", ". . O . O . .",
                ". . . O . . .", ". . . . . . ."}, "D4", true},
      // Black on D3: one arm taken.
      {"D705", {". . . . . . .", ". . . O . . .", ". . O . O . .", ". O . . . O .", ". . O X O . .",
                ". . . O . . .", ". . . . . . ."}, "D4", false},
      // Bulky five C5, D5, C4, D4, E4: its vital point D4.
      {"D707", {". . . . . . .", ". . O O . . .", ". O . . O . .", ". O . . . O .", ". . O O O . .",
                ". . . . . . .", ". . . . . . ."}, "D4", true},
      // Black on E4: the extra point taken.
      {"D707", {". . . . . . .", ". . O O . . .", ". O . . O . .", ". O . . X O .", ". . O O O . .",
                ". . . . . . .", ". . . . . . ."}, "D4", false},
      // Rabbity six D5, C4, D4, E4, D3, E3: its vital point D4.
      {"D708", {". . . . . . .", ". . . O . . .", ". . O . O . .", ". O . . . O .", ". . O . . O .",
                ". . . O O . .", ". . . . . . ."}, "D4", true},
      // White on E3: the crossed five, not the rabbity six.
      {"D708", {". . . . . . .", ". . . O . . .", ". . O . O . .", ". O . . . O .", ". . O . O . .",
                ". . . O . . .", ". . . . . . ."}, "D4", false},
      // ---- Tiger's mouth in the open
      // D4 between C4, D5 and E4 with C5 and E5 White, Black's wall below:
      // D3 makes it an eye.
      {"D710", {". . . . . . .", ". . . . . . .", ". . O O O . .", ". . O . O . .", ". . . . . . .",
                ". . X X X . .", ". . . . . . ."}, "D3", true},
      // Black on C5: a back diagonal is lost, no whole eye to make.
      {"D710", {". . . . . . .", ". . . . . . .", ". . X O O . .", ". . O . O . .", ". . . . . . .",
                ". . . . . . .", ". . . . . . ."}, "D3", false},
      // D3 inside the closed pyramid four D4, C3, D3, E3: an eye-space point,
      // whose vital point is D704's business.
      {"D710", {". . . . . . .", ". . . . . . .", ". . O O O . .", ". . O . O . .", ". O . . . O .",
                ". . O O O . .", ". . . . . . ."}, "D3", false},
      // ---- Eye space on the edge
      // Black's C3 blocks White's B3 and stands in front of White's B2: White
      // pushes under it at C2.
      {"D114", {". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .", ". O X . . . .",
                ". O . . . . .", ". . . . . . ."}, "C2", true},
      // Black's D2 in front of the point: the push runs into it.
      {"D114", {". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .", ". O X . . . .",
                ". O . X . . .", ". . . . . . ."}, "C2", false},
      // Black's D1 crawls up to the point under White's B2-C2: White blocks at C1.
      {"D200", {". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .",
                ". O O . . . .", ". . . X . . ."}, "C1", true},
      // Black on D2 instead, not yet on the first line: D100's block, not this one.
      {"D200", {". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .",
                ". O O X . . .", ". . . . . . ."}, "C1", false},
      // Black's D1 shut in under White's D2 with White's B1 behind the point:
      // its push to C1 would be self-atari, so there is no crawl to block.
      {"D200", {". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .",
                ". O O O . . .", ". O . X . . ."}, "C1", false},
      // C1 between White's B1 and D1, B2 and D2 above them: C2 closes the eye.
      {"D602", {". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .",
                ". O . O . . .", ". O . O . . ."}, "C2", true},
      // White's C3 above: C2 and C1 are a closed space already.
      {"D602", {". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .", ". . O . . . .",
                ". O . O . . .", ". O . O . . ."}, "C2", false},
      // ---- Cutting points
      // Black's C3 over the gap C2 between White's B2 and D2; Black's cut
      // there would leave B2 one liberty at B1, and after B1 Black's C1 leaves
      // both stones the corner point A1 alone: White connects at C2.
      {"D307", {". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .", ". X X . . . .",
                "X O . O O . .", ". . . . . . ."}, "C2", true},
      // A2 open: B2 runs out along the side after the cut, nothing is lost.
      {"D307", {". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .", ". X X . . . .",
                ". O . O O . .", ". . . . . . ."}, "C2", false},
      // ---- Lunches
      // Black's D4 wedged between C4 and E4, its way down to D3 and D2 a dead
      // end between White's C3 and E3: the atari from D5 captures it.
      {"D503", {". . . . . . .", ". . . . . . .", ". . . . . . .", ". . O X O . .", ". . O . O . .",
                ". . O . O . .", ". . . O . . ."}, "D5", true},
      // Open below: Black runs out of the atari.
      {"D503", {". . . . . . .", ". . . . . . .", ". . . . . . .", ". . O X O . .", ". . . . . . .",
                ". . . . . . .", ". . . . . . ."}, "D5", false},
      // Black's C1 under White's C2 would join E2 by D1; White's B2 stands
      // beside the other way out, so the atari from D1 drives it into the corner.
      {"D504", {". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .",
                ". O O . X . .", ". . X . . . ."}, "D1", true},
      // Black's B2 is where C1 runs to after the atari: it escapes.
      {"D504", {". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .",
                ". X O . X . .", ". . X . . . ."}, "D1", false},
      // Black's D4 touching White's C4 has D5 and E4: White's E4 drives it
      // to D5, where White's C5 and D6 leave it one liberty.
      {"D505", {". . . . . . .", ". . . O . . .", ". . O . . . .", ". . O X . . .", ". . . O . . .",
                ". . . . . . .", ". . . . . . ."}, "E4", true},
      // D3 open as well: three liberties, no atari to play.
      {"D505", {". . . . . . .", ". . . O . . .", ". . O . . . .", ". . O X . . .", ". . . . . . .",
                ". . . . . . .", ". . . . . . ."}, "E4", false},
  };
  for (const shape_case &c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.served ? "" : " near miss"));
    setup_owl_position(c.rows);
    EXPECT_EQ(served_at(c.name, at(c.move)), c.served);
    EXPECT_EQ(stackp, 0);
  }
}

bool listed_move(const std::vector<const char *> &moves, int move) {
  return std::any_of(moves.begin(), moves.end(), [&](const char *m) { return at(m) == move; });
}

// Groups saved (and killed) at the point one of these patterns proposes, read
// as the problem table is read. White is the group read.
const owl_problem saved_groups[] = {
    // The eye E2 has Black's F3 on one diagonal and White's D1 and F1 on the
    // far ones; the last open diagonal D3 decides. White there keeps E2 and C2
    // as two eyes; Black there (connected to its wall) makes E2 false: White's
    // E3 then hangs on E2 alone and White is left with C2.
    {"mend the eye at its last diagonal",
     {". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      "X X X X X X X . .",  //
      "X O O . O X X . .",  //
      "X O . O . O X . .",  //
      "X O O O O O X . ."},
     "B3", WIN, {"D3"}, WIN, {"D3"}},
    // Black's E2 cuts White's left side from F3-F1 and has two liberties: E3,
    // towards its wall, and E1. White's E3 takes it (E1 is then its last
    // liberty and Black cannot play there) and joins the halves around two
    // eyes, C2 and E2. Black's E3 connects out: White's left side keeps only
    // C2 and F3-F1 has no eye at all.
    {"capture the wedged cutting stone",
     {". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      "X X X X X X X . .",  //
      "X O O O . O X . .",  //
      "X O . O X O X . .",  //
      "X O O O . O X . ."},
     "B3", WIN, {"E3"}, WIN, {"E3"}},
    // E1 lies between White's D1 and F1 with D2 and F2 above: White's E2
    // makes it a whole eye beside C2 and joins both halves. Black's E2, joined
    // to E3, leaves E1 no eye: the left side has C2 only and F3-G1 none.
    {"close the edge eye from above",
     {". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      "X X X X X X X X .",  //
      "X O O O X O O X .",  //
      "X O . O . O O X .",  //
      "X O O O . O O X ."},
     "B3", WIN, {"E2"}, WIN, {"E2"}},
    // White's C1 is one eye; E1-F1 under White's E2-G2 is the other space,
    // and Black's G1 has crawled up to F1. White's F1 blocks: E1 is then a
    // whole eye between D1 and F1 and G1 hangs in atari. Black's F1 goes on
    // crawling: E1 is then no eye, and White's E1 only fills it.
    {"block the first-line crawl",
     {". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      "X X X X X X X X .",  //
      "X O O O O O O X .",  //
      "X O . O . . X . ."},
     "B2", WIN, {"F1"}, WIN, {"F1"}},
    // The bent three D2, E2, D1 with its corner on the second line: White's D2
    // leaves the single eyes E2 and D1; Black's D2 is a nakade White cannot
    // take out before it is one eye.
    {"bent three on the side, corner on the second line",
     {". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      "X X X X X X X . .",  //
      "X O O O O O X . .",  //
      "X O O . . O X . .",  //
      "X O O . O O X . ."},
     "B3", WIN, {"D2"}, WIN, {"D2"}},
    // The pyramid four D2, E2, F2, E1 hanging from the second line: White's E2
    // makes three single eyes; Black's E2 leaves a dead pyramid.
    {"pyramid four on the side, centre on the second line",
     {". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". X X X X X X X .",  //
      ". X O O O O O X .",  //
      ". X O . . . O X .",  //
      ". X O O . O O X ."},
     "C3", WIN, {"E2"}, WIN, {"E2"}},
};

class OwlDefendPatternGroups : public testing::TestWithParam<owl_problem> {};

TEST_P(OwlDefendPatternGroups, AttackAndDefence) {
  const owl_problem &p = GetParam();
  setup_owl_position(p.rows);
  int move = 0;
  EXPECT_EQ(owl_attack(at(p.target), &move, nullptr, nullptr), p.attack_result) << "owl_attack";
  if (p.attack_result) {
    EXPECT_TRUE(listed_move(p.attack_moves, move)) << "attack at " << move;
  }
  EXPECT_EQ(stackp, 0);
  setup_owl_position(p.rows);
  move = 0;
  EXPECT_EQ(owl_defend(at(p.target), &move, nullptr, nullptr), p.defense_result) << "owl_defend";
  if (p.defense_result) {
    EXPECT_TRUE(listed_move(p.defense_moves, move)) << "defence at " << move;
  }
  EXPECT_EQ(stackp, 0);
  EXPECT_EQ(owl_stack_level, 0);
}

std::string group_name(const testing::TestParamInfo<owl_problem> &info) {
  std::string name = info.param.name;
  for (char &ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch)))
      ch = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Saved, OwlDefendPatternGroups, testing::ValuesIn(saved_groups), group_name);

}  // namespace
