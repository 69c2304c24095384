#include <gtest/gtest.h>

#include <string>

#include "engine/analysis/dragon.h"
#include "engine/analysis/influence.h"
#include "engine/board/options.h"
#include "engine/reading/breakin.h"
#include "tests/analysis/dragon_fixture.h"

namespace {

// White's corner behind the walls on the fifth line and the F column, open
// at E5 where Black F5 stands.
const std::vector<const char *> open_corner = {". . . . . O . . .",  //
                                               ". . . . . O . . .",  //
                                               ". . . . . O . . .",  //
                                               ". . . . . O . . .",  //
                                               "O O O O . X . . .",  //
                                               ". . . . . . . . .",  //
                                               ". . . . . . . . .",  //
                                               ". . . . . . . . .",  //
                                               ". . . . . . . . ."};

// The break-in traces of the territory analysis.
constexpr int DEBUG_BREAKIN_TRACE = 0x2000;

TEST(DragonAwareInfluence, RecomputesBothRecordsAndReadsBreakIns) {
  build_position(open_corner);
  const int before_black = initial_black_influence.record_id;
  const int before_white = initial_white_influence.record_id;
  const int saved_print_flags = print_flags;
  const int saved_debug_flags = debug_flags;
  print_flags = PRINT_INITIAL_INFLUENCE | PRINT_ATTENUATION;
  debug_flags |= DEBUG_BREAKIN_TRACE;
  testing::internal::CaptureStderr();
  compute_dragon_aware_influence();
  const std::string dump = testing::internal::GetCapturedStderr();
  print_flags = saved_print_flags;
  debug_flags = saved_debug_flags;
  EXPECT_NE(dump.find("white attenuation (initial black influence, dragons known)"),
            std::string::npos);
  EXPECT_NE(dump.find("white attenuation (initial white influence, dragons known)"),
            std::string::npos);
  EXPECT_GT(initial_black_influence.record_id, before_black);
  EXPECT_GT(initial_white_influence.record_id, before_white);
  // Black to move tries to break into White's corner.
  EXPECT_NE(dump.find("Trying to break (black to move) white's territory"), std::string::npos);
}

// White's side on the first two lines behind its third-line wall, with Black's E3 standing
// in the wall. Black to move pushes to E2: the two stones stand inside White's side with four
// liberties, beyond a quick capture, so the side is broken into at E2 and the points about E2
// are no longer White's; the corner behind the solid wall A3-D3 and the right side under H2-J2
// stay White's. With White to move White's E2 seals the side and nothing is recorded. With
// White's E2 already there Black cannot get in at all.
TEST(DragonAwareInfluence, RecordsABreakInThroughTheWall) {
  const std::vector<const char *> stone_in_wall = {". . . . . . . . .",  //
                                                   ". . . . . . . . .",  //
                                                   ". . . . . . . . .",  //
                                                   ". . . . . . . . .",  //
                                                   ". . . . . . . . .",  //
                                                   ". . . . . . . . .",  //
                                                   "O O O O X O O . .",  //
                                                   ". . . . . . . O O",  //
                                                   ". . . . . . . . ."};
  std::vector<const char *> blocked = stone_in_wall;
  blocked[7] = ". . . . O . . O O";
  const struct {
    const char *what;
    const std::vector<const char *> &rows;
    int break_ins;
  } cases[] = {
      {"Black E3 in the wall", stone_in_wall, 1},
      {"White E2 under it", blocked, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    build_position(c.rows);
    reset_found_break_ins();
    compute_dragon_aware_influence();
    ASSERT_EQ(num_break_ins, c.break_ins);
    if (!c.break_ins)
      continue;
    EXPECT_EQ(found_break_ins[0].str, at("E3"));
    EXPECT_EQ(found_break_ins[0].move, at("E2"));
    for (const char *p : {"E2", "D2", "F2", "E1"})
      EXPECT_EQ(initial_black_influence.territory_value[at(p)], 0.0f) << p;
    for (const char *p : {"A1", "B1", "A2", "B2", "H1", "J1"})
      EXPECT_EQ(initial_black_influence.territory_value[at(p)], 1.0f) << p;
    // White to move blocks: its own record keeps the whole side.
    for (const char *p : {"E2", "D2", "F2", "E1", "A1", "J1"})
      EXPECT_EQ(initial_white_influence.territory_value[at(p)], 1.0f) << p;
  }
}

TEST(DragonAwareInfluence, DeadStonesRadiateNothing) {
  // The lone Black stone deep in White's corner is given up for dead.
  build_position({". . . . . . . . .",  //
                  ". . . . . . . . .",  //
                  ". . . . . . . . .",  //
                  ". . . . . . . . .",  //
                  "O O O O O . . . .",  //
                  ". . . . O . . . .",  //
                  ". X . . O . . . .",  //
                  ". . . . O . . . .",  //
                  ". . . . O . . . ."});
  const int black = at("B3");
  dragon2[dragon[black].id].safety = DEAD;
  char safe[POINT_TABLE_SIZE];
  float strength[POINT_TABLE_SIZE];
  assign_stone_strength(WHITE, safe, strength);
  EXPECT_EQ(safe[black], 0);
  EXPECT_EQ(strength[black], 0.0f);
  const int wall = at("E5");
  EXPECT_EQ(safe[wall], 1);
  EXPECT_FLOAT_EQ(strength[wall],
                  100.0f * (1.0f - 0.3f * dragon2[dragon[wall].id].weakness_pre_owl));
  compute_dragon_aware_influence();
  EXPECT_EQ(initial_white_influence.black_strength[black], 0.0f);
  EXPECT_EQ(initial_black_influence.black_strength[black], 0.0f);
  EXPECT_GT(initial_white_influence.white_strength[wall], 0.0f);
}

// A White wall across the third line and a Black wall across the sixth:
// the two lines under White's wall are White's territory and the three
// above Black's are Black's, each one region; the walls themselves and the
// empty middle are nobody's territory.
TEST(InitialInfluence, WallsAcrossTheBoardGiveOneTerritoryEach) {
  analyse({". . . . . . . . .",  //
           ". . . . . . . . .",  //
           ". . . . . . . . .",  //
           "X X X X X X X X X",  //
           ". . . . . . . . .",  //
           ". . . . . . . . .",  //
           "O O O O O O O O O",  //
           ". . . . . . . . .",  //
           ". . . . . . . . ."});
  build_initial_influence();
  for (const influence_record *q : {&initial_white_influence, &initial_black_influence}) {
    static int out[INFLUENCE_EXPORT_SIZE];
    export_influence_regions(q, out);
    ASSERT_EQ(out[0], 2);
    // Regions are numbered in board order from the top left.
    EXPECT_EQ(out[763 + 0], BLACK);
    EXPECT_EQ(out[402 + 0], 27);
    EXPECT_EQ(out[763 + 1], WHITE);
    EXPECT_EQ(out[402 + 1], 18);
    for (const char *p : {"A1", "E1", "J2"})
      EXPECT_EQ(out[1 + at(p)], 2) << p;
    for (const char *p : {"A9", "E8", "J7"})
      EXPECT_EQ(out[1 + at(p)], 1) << p;
    for (const char *p : {"A3", "E4", "J5", "E6"})
      EXPECT_EQ(out[1 + at(p)], 0) << p;
  }
}

}  // namespace
