// The endgame move finder on analysed diagrams: the liberty classes of a
// string and the marks and reasons the finder leaves.
#include "engine/genmove/endgame.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/analysis/optics.h"
#include "engine/genmove/move_reasons.h"
#include "tests/genmove/fallback_fixture.h"
#include "tests/support/position_guard.h"

namespace {

// Two settled walls with a gap each. E6 touches both white strings (A6-D6,
// F6-J6) and one black string; G5 touches both black strings (A5-F5,
// H5-J5) and one white string.
const std::vector<const char *> gapped_walls = {
    ". . . . . . . . .",  // 9
    ". . . . . . . . .",  // 8
    ". . . . . . . . .",  // 7
    "O O O O . O O O O",  // 6
    "X X X X X X . X X",  // 5
    ". . . . . . . . .",  // 4
    ". . . . . . . . .",  // 3
    ". . . . . . . . .",  // 2
    ". . . . . . . . .",  // 1
};

// The same with a lost white stone under the black wall.
const std::vector<const char *> dead_stone_under_wall = {
    ". . . . . . . . .",  // 9
    ". . . . . . . . .",  // 8
    ". . . . . . . . .",  // 7
    "O O O O . O O O O",  // 6
    "X X X X X X . X X",  // 5
    ". . O . . . . . .",  // 4
    ". . . . . . . . .",  // 3
    ". . . . . . . . .",  // 2
    ". . . . . . . . .",  // 1
};

std::string names(const int *points, int count) {
  std::string out;
  for (int k = 0; k < count; k++)
    out += (k ? " " : "") + point_name(points[k]);
  return out;
}

struct classification {
  int result;
  std::string junction, boundary, false_eye;
};

classification classify_at(const char *str) {
  int junction[MAX_ENDGAME_LIBERTIES], boundary[MAX_ENDGAME_LIBERTIES],
      false_eye[MAX_ENDGAME_LIBERTIES];
  int nj = -1, nb = -1, nf = -1;
  classification c;
  c.result = classify_endgame_liberties(at(str), &nj, junction, &nb, boundary, &nf, false_eye);
  c.junction = names(junction, nj);
  c.boundary = names(boundary, nb);
  c.false_eye = names(false_eye, nf);
  return c;
}

TEST(EndgameLiberties, JunctionAndBoundaryLiberties) {
  analyse_position(gapped_walls);
  struct expected {
    const char *str;
    const char *junction, *boundary;
  };
  const expected cases[] = {
      {"A5", "G5", "E6"},
      {"F5", "G5", "E6"},  // any stone names the string
      {"J5", "G5", ""},
      {"A6", "E6", ""},
      {"J6", "E6", "G5"},
  };
  for (const expected &e : cases) {
    const int str = at(e.str);
    ASSERT_EQ(dragon[str].status, ALIVE) << e.str << ": " << dragon_summary();
    ASSERT_EQ(worm[str].attack_codes[0], 0) << e.str;
    const classification c = classify_at(e.str);
    EXPECT_EQ(c.result, 1) << e.str;
    EXPECT_EQ(c.junction, e.junction) << e.str;
    EXPECT_EQ(c.boundary, e.boundary) << e.str;
    EXPECT_EQ(c.false_eye, "") << e.str;
  }
}

TEST(EndgameLiberties, UnsettledNeighbourStopsTheClassification) {
  analyse_position(dead_stone_under_wall);
  ASSERT_NE(dragon[at("C4")].status, ALIVE) << dragon_summary();
  // C4 touches the liberties B4 and D4 of the black wall A5-F5.
  EXPECT_EQ(classify_at("A5").result, 0);
  // The white wall A6-D6 does not reach it: its only liberty with stones
  // around, E6, touches settled strings.
  ASSERT_EQ(dragon[at("E5")].status, ALIVE);
  ASSERT_EQ(dragon[at("F6")].status, ALIVE);
  const classification white_wall = classify_at("A6");
  EXPECT_EQ(white_wall.result, 1);
  EXPECT_EQ(white_wall.junction, "E6");
}

TEST(EndgameLibertiesDeathTest, EmptyPointIsRefused) {
  analyse_position(gapped_walls);
  EXPECT_DEATH(classify_at("E6"), "IS_STONE\\(board\\[str\\]\\)");
}

TEST(EndgameMoves, LeavesThePositionAsFound) {
  for (const auto *rows : {&gapped_walls, &dead_stone_under_wall})
    for (int color : {WHITE, BLACK}) {
      analyse_position(*rows);
      reset_move_reasons();
      position_guard guard;
      endgame_moves(color);
      EXPECT_TRUE(guard.unchanged());
    }
}

// Whether pos holds an expand-territory reason.
bool has_expand_territory_reason(int pos) {
  for (int k = 0; k < MAX_REASONS && move_candidates[pos].reasons[k] >= 0; k++)
    if (move_reason_list[move_candidates[pos].reasons[k]].type == REASON_EXPAND_TERRITORY)
      return true;
  return false;
}

TEST(EndgameMoves, BackfillingPointIsMarkedForBothAndAReasonForItsOwner) {
  for (int color : {WHITE, BLACK}) {
    analyse_position(hanging_stone);
    ASSERT_EQ(dragon[at("D7")].status, ALIVE) << dragon_summary();
    reset_move_reasons();
    EXPECT_EQ(endgame_backfill_marks[at("C7")], 0);
    position_guard guard;
    endgame_moves(color);
    EXPECT_TRUE(guard.unchanged());
    EXPECT_EQ(endgame_backfill_marks[at("C7")], 1) << color;
    if (color == WHITE) {
      EXPECT_TRUE(has_expand_territory_reason(at("C7")));
      EXPECT_FLOAT_EQ(move_candidates[at("C7")].min_territory, 0.1f);
    } else {
      EXPECT_FALSE(has_expand_territory_reason(at("C7")));
    }
    // The dragon build clears the marks.
    reset_analysis_state();
    examine_position(99);
    EXPECT_EQ(endgame_backfill_marks[at("C7")], 0);
  }
}

// White's F9 joins the wall diagonally through F8 or E9. Black pushing at
// F8 ataris F9, and White must connect inside at E9.
const std::vector<const char *> corner_push = {
    ". . . . . O X . .",  // 9
    ". . . . O . X . .",  // 8
    ". . . . O O X . .",  // 7
    ". . . . . O X . .",  // 6
    "O O O O O O X . .",  // 5
    "X X X X X X X . .",  // 4
    ". . . . . . . . .",  // 3
    ". . . . . . . . .",  // 2
    ". . . . . . . . .",  // 1
};

TEST(EndgameMoves, PushThatForcesAnAnswerInsideIsWorthAPoint) {
  for (int color : {WHITE, BLACK}) {
    analyse_position(corner_push);
    for (const char *p : {"F9", "F7", "G8"}) {
      ASSERT_EQ(dragon[at(p)].status, ALIVE) << p << ": " << dragon_summary();
      ASSERT_EQ(worm[at(p)].attack_codes[0], 0) << p;
    }
    ASSERT_TRUE(point_in_eye_core(at("E9")));
    const classification c = classify_at("F9");
    ASSERT_EQ(c.result, 1);
    ASSERT_EQ(c.junction, "F8");
    ASSERT_EQ(c.boundary, "");
    reset_move_reasons();
    position_guard guard;
    endgame_moves(color);
    EXPECT_TRUE(guard.unchanged());
    // Whoever moves: for Black a forcing push, for White the connection.
    EXPECT_TRUE(has_expand_territory_reason(at("F8"))) << color;
    EXPECT_FLOAT_EQ(move_candidates[at("F8")].min_territory, 1.0f) << color;
    EXPECT_FALSE(has_expand_territory_reason(at("E9"))) << color;
  }
}

}  // namespace
