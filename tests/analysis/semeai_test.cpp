// Capturing races read with both dragons' owl records.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/analysis/semeai.h"
#include "engine/board/game_moves.h"
#include "engine/board/options.h"
#include "engine/reading/depth_settings.h"
#include "engine/reading/transposition.h"
#include "tests/analysis/owl_fixture.h"
#include "tests/analysis/owl_problem_table.h"

namespace {

const std::vector<const char *> &first_race = first_race_position;

struct race_answer {
  int resulta = -1;
  int resultb = -1;
  int move = -1;
  int certain = -1;
};

race_answer read_race(const char *a, const char *b, int owl_phase = 1) {
  race_answer r;
  owl_analyze_semeai(at(a), at(b), &r.resulta, &r.resultb, &r.move, owl_phase, &r.certain);
  EXPECT_EQ(stackp, 0);
  EXPECT_EQ(owl_stack_level, 0);
  return r;
}

TEST(SemeaiReading, ThreeLibertiesBeatTwoWhoeverMovesFirst) {
  {
    setup_owl_position(first_race);
    const race_answer black = read_race("E9", "F9");
    EXPECT_EQ(black.resulta, WIN);
    EXPECT_EQ(black.resultb, WIN);
    EXPECT_TRUE(black.move == at("G9") || black.move == at("G8"));
    EXPECT_EQ(black.certain, 1);
    setup_owl_position(first_race);
    const race_answer white = read_race("F9", "E9");
    EXPECT_EQ(white.resulta, 0);
    EXPECT_EQ(white.resultb, 0);
  }
}

TEST(SemeaiReading, StringInAtariCapturedAtOnce) {
  // White's F7-F9 has only G9 left: the capture is the race.
  std::vector<const char *> rows = first_race;
  rows[1] = ". . O . X O X X .";
  setup_owl_position(rows);
  const race_answer r = read_race("E9", "F9");
  EXPECT_EQ(r.resulta, WIN);
  EXPECT_EQ(r.resultb, WIN);
  EXPECT_EQ(r.move, at("G9"));
}

TEST(SemeaiReading, BothSidesAliveIsNoRace) {
  // Each side has two eyes of its own; neither can harm the other.
  setup_owl_position({". X . X O . O",  //
                      "X X X X O O O",  //
                      "X X X X O . O",  //
                      "X X X X O O O",  //
                      "X X X X O O O",  //
                      "X X X X O O O",  //
                      "X X X X O O O"});
  const race_answer r = read_race("D7", "E7");
  EXPECT_EQ(r.resulta, WIN);
  EXPECT_EQ(r.resultb, 0);
  EXPECT_EQ(r.move, 0);
}

TEST(SemeaiReading, TwoLibertySekiEitherWay) {
  // Whoever plays E8 or E9 first puts both strings in atari with the
  // opponent to move, who captures: a seki, read from either side as "both
  // live".
  setup_owl_position(two_liberty_seki_position);
  for (const auto &[a, b] : {std::pair{"D9", "E7"}, std::pair{"E7", "D9"}}) {
    SCOPED_TRACE(a);
    const race_answer r = read_race(a, b);
    EXPECT_EQ(r.resulta, WIN);
    EXPECT_EQ(r.resultb, 0);
  }
}

TEST(SemeaiReading, LifeThroughAConditionalKoIsKoB) {
  // White's last move D2 took E2 in a ko. Against White's outside wall, which
  // lives whatever happens, Black lives only by retaking at E2, which it can
  // do only after a ko threat: KO_B, and the wall does not die.
  setup_worm_position(second_eye_ko_position);
  play_game_move(at("D2"), WHITE);
  make_worms();
  build_initial_influence();
  build_dragons(1);
  const race_answer r = read_race("A2", "E3");
  EXPECT_EQ(r.resulta, KO_B);
  EXPECT_EQ(r.resultb, 0);
  EXPECT_EQ(r.move, at("E2"));
}

TEST(SemeaiReading, OutOfNodesClaimsTheWinUncertain) {
  // White loses this race; a budget spent on the first try claims it for White.
  // Read with bare goals, where White's outside liberties are tried.
  const int saved_limit = semeai_node_limit;
  setup_owl_position(first_race);
  semeai_node_limit = 2;
  reading_tt_clear();  // the full reading of this race is cached from other tests
  const race_answer r = read_race("F9", "E9", 0);
  semeai_node_limit = saved_limit;
  EXPECT_EQ(r.resulta, WIN);
  EXPECT_EQ(r.certain, 0);
}

TEST(SemeaiReading, NodeCounterCountsReadNodesNotCachedOnes) {
  setup_owl_position(first_race);
  reading_tt_clear();
  const int owl_before = owl_node_counter_value();
  const int before = semeai_node_counter_value();
  read_race("E9", "F9");
  const int read = semeai_node_counter_value() - before;
  EXPECT_GT(read, 0);
  EXPECT_GE(owl_node_counter_value() - owl_before, read) << "race nodes are owl nodes too";
  // The same race again is answered by the transposition table at its root.
  read_race("E9", "F9");
  EXPECT_EQ(semeai_node_counter_value() - before, read);
}

TEST(SemeaiReading, RaceStateRestoredAfterTheCall) {
  setup_owl_position(first_race);
  semeai_eye_mode = 0;
  sgf_dumptree = nullptr;
  read_race("F9", "E9");
  EXPECT_EQ(semeai_eye_mode, 0);
  EXPECT_EQ(sgf_dumptree, nullptr);
}

TEST(SemeaiReading, AfterMoveAnswersForTheSideToMoveNext) {
  // After Black fills D9 White, to move, still loses; after White's D9 Black,
  // to move, still wins.
  setup_owl_position(first_race);
  int ra = -1, rb = -1;
  owl_analyze_semeai_after_move(at("G9"), BLACK, at("F9"), at("E9"), &ra, &rb, nullptr, 1, nullptr, 0);
  EXPECT_EQ(ra, 0);
  EXPECT_EQ(stackp, 0);
  setup_owl_position(first_race);
  owl_analyze_semeai_after_move(at("D9"), WHITE, at("E9"), at("F9"), &ra, &rb, nullptr, 1, nullptr, 1);
  EXPECT_EQ(ra, WIN);
  EXPECT_EQ(rb, WIN);
  EXPECT_EQ(stackp, 0);
}

}  // namespace
