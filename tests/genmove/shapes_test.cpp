// Shape and joseki callbacks over the fixture databases testshapes and
// testjoseki, and the corner tree of the engine on a joseki position.
#include "engine/genmove/shapes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/analysis/dragon.h"
#include "engine/analysis/worm.h"
#include "engine/board/options.h"
#include "engine/genmove/move_reasons.h"
#include "patterns/cornerpat.h"
#include "patterns/endpat.h"
#include "patterns/matchpat.h"
#include "patterns/openingpat.h"
#include "patterns/pat.h"
#include "patterns/testjoseki.h"
#include "patterns/testshapes.h"
#include "tests/analysis/worm_fixture.h"
#include "tests/support/board_diagram.h"

namespace {

// A database with no pattern, standing in where a test wants only the
// other databases' reasons (the engine's own pat needs a full analysis).
pattern no_patterns[1] = {};
pattern_database no_shapes = {-1, 0, no_patterns, nullptr};

// Worm analysis of the diagram, every string its own living dragon.
void analyse_shapes(const std::vector<const char *> &rows) {
  analyse(rows);
  for (int p = BOARD_FIRST_POINT; p <= BOARD_LAST_POINT; p++) {
    if (!ON_BOARD1(p))
      continue;
    if (IS_STONE(board[p]))
      dragon[p] = dragon_record{board[p], -1, worm[p].origin, worm[p].size,
                                worm[p].effective_size, ALIVE, ALIVE};
    else
      dragon[p] = dragon_record{EMPTY, -1, p, 0, 0.0f, UNKNOWN, UNKNOWN};
  }
  reset_move_reasons();
}

// A diagram of the given size with the given stones; the rest empty.
std::vector<const char *> board_of(int size, const std::vector<std::pair<int, const char *>> &rows) {
  static std::vector<std::string> text;
  text.assign(size, std::string(size, '.'));
  for (auto [row, line] : rows)
    text[row] = line;
  std::vector<const char *> out;
  for (const std::string &t : text)
    out.push_back(t.c_str());
  return out;
}

std::vector<const char *> board_19(const std::vector<std::pair<int, const char *>> &rows) {
  return board_of(19, rows);
}

// A move of the less urgent fuseki class on a board under 17 lines: a minimum only.
void expect_minimum_only(const move_candidate &m, float minimum) {
  EXPECT_FLOAT_EQ(m.min_value, minimum);
  EXPECT_EQ(m.max_value, 3610.0f);
  EXPECT_EQ(m.randomness_scaling, 1.0f);
}

class ShapeCallbacks : public testing::Test {
 protected:
  void SetUp() override {
    init_board_core_for_tests();
    shape_database = &testshapes;
    joseki_tree = &testjoseki;
    opening_shape_database = &no_shapes;
    endgame_database = &endpat;
    scoring_mode = 0;
  }
  void TearDown() override {
    shape_database = &pat;
    joseki_tree = &cornerpat;
    opening_shape_database = &openingpat;
    endgame_database = &endpat;
    scoring_mode = 0;
  }
};

TEST_F(ShapeCallbacks, ConnectNeedsTwoOwnStrings) {
  // Black K10 and M10 apart: L10 connects them.
  analyse_shapes(board_19({{9, ".........X.X......."}}));
  match_shapes(BLACK);
  EXPECT_TRUE(has_move_reason(at("L10"), REASON_CONNECT, -1));
  // The same two stones joined round the top: one string, nothing to connect.
  analyse_shapes(board_19({{8, ".........XXX......."}, {9, ".........X.X......."}}));
  match_shapes(BLACK);
  EXPECT_FALSE(has_move_reason(at("L10"), REASON_CONNECT, -1));
}

TEST_F(ShapeCallbacks, CutOnlyWhatCouldStillConnect) {
  // White K10 and M10 could join at L10; Black's L10 completes a wall with L11 and L9.
  analyse_shapes(board_19({{8, "..........X........"}, {9, ".........O.O......."},
                           {10, "..........X........"}}));
  match_shapes(BLACK);
  EXPECT_TRUE(has_move_reason(at("L10"), REASON_CUT, -1));
  // Already split by Black's L11-L10 and K9, M9: the move at L9 cuts nothing.
  analyse_shapes(board_19({{8, "..........X........"}, {9, ".........OXO......."},
                           {10, ".........X.X......."}}));
  match_shapes(BLACK);
  EXPECT_FALSE(has_move_reason(at("L9"), REASON_CUT, -1));
}

TEST_F(ShapeCallbacks, UnsafeMoveNeedsTheSacrificeClass) {
  // Black at K19 between White J19 and K18 has one liberty: it can be captured.
  analyse_shapes(board_19({{0, "........O.........."}, {1, ".........O........."}}));
  match_shapes(BLACK);
  EXPECT_FALSE(has_move_reason(at("K19"), REASON_EXPAND_TERRITORY, -1));
  EXPECT_TRUE(has_move_reason(at("K19"), REASON_EXPAND_MOYO, -1));
}

TEST_F(ShapeCallbacks, FusekiLessUrgentIsFixedOnlyOnLargeBoards) {
  // A lone Black stone: the fuseki pattern fires at its four diagonal points.
  analyse_shapes(board_19({{9, ".........X........."}}));
  match_shapes(BLACK);
  const float fixed = 24.0f * 1.005f;
  for (const char *p : {"J9", "L9", "J11", "L11"}) {
    const move_candidate &m = move_candidates[at(p)];
    EXPECT_FLOAT_EQ(m.min_value, fixed) << p;
    EXPECT_FLOAT_EQ(m.max_value, fixed) << p;
    EXPECT_EQ(m.randomness_scaling, 5.0f) << p;
    EXPECT_TRUE(has_move_reason(at(p), REASON_EXPAND_TERRITORY, 0));
    EXPECT_TRUE(has_move_reason(at(p), REASON_EXPAND_MOYO, 0));
  }
  analyse_shapes(board_of(13, {{6, "......X......"}}));
  match_shapes(BLACK);
  expect_minimum_only(move_candidates[at("H6")], 13.0f / 19.0f * 24.0f);
}

TEST_F(ShapeCallbacks, EveryValueKindReachesItsField) {
  analyse_shapes(board_19({{9, ".........O.O......."}}));  // White K10 and M10
  match_shapes(BLACK);
  const move_candidate &m = move_candidates[at("L9")];
  EXPECT_EQ(m.min_value, 3.0f);
  EXPECT_EQ(m.max_value, 30.0f);
  EXPECT_EQ(m.min_territory, 1.0f);
  EXPECT_EQ(m.max_territory, 20.0f);
  EXPECT_EQ(m.maxpos_shape, 2.0f);
  EXPECT_EQ(m.followup_value, 4.0f);
  EXPECT_EQ(m.reverse_followup_value, 5.0f);
}

TEST_F(ShapeCallbacks, StrategicClassesNameThePatternsDragons) {
  // Black K10 and White M10 with the move at L9.
  analyse_shapes(board_19({{9, ".........X.O......."}}));
  match_shapes(BLACK);
  const int move = at("L9");
  EXPECT_TRUE(has_move_reason(move, REASON_STRATEGIC_ATTACK, at("M10")));
  EXPECT_TRUE(has_move_reason(move, REASON_STRATEGIC_DEFEND, at("K10")));
  EXPECT_TRUE(has_move_reason(move, REASON_INVASION, 0));
  EXPECT_TRUE(has_move_reason(move, REASON_EXPAND_TERRITORY, 0));
  EXPECT_TRUE(has_move_reason(move, REASON_EXPAND_MOYO, 0));
  EXPECT_EQ(move_candidates[move].worthwhile_threat, 1);
  EXPECT_EQ(move_candidates[move].maxpos_shape, 1.0f);
  EXPECT_EQ(move_candidates[move].min_value, 35.0f);
}

TEST_F(ShapeCallbacks, ScoringModeSkipsFusekiAndTheOpeningDatabases) {
  const auto lone_black = board_19({{9, ".........X........."}});
  analyse_shapes(lone_black);
  scoring_mode = 1;
  match_shapes(BLACK);
  EXPECT_EQ(move_candidates[at("L9")].min_value, 0.0f);
  // The opening shapes are not matched at all in scoring mode.
  shape_database = &no_shapes;
  opening_shape_database = &testshapes;
  analyse_shapes(lone_black);
  match_shapes(BLACK);
  EXPECT_EQ(move_candidates[at("L9")].min_value, 0.0f);
  scoring_mode = 0;
  match_shapes(BLACK);
  EXPECT_GT(move_candidates[at("L9")].min_value, 0.0f);
}

TEST_F(ShapeCallbacks, EndgameShapesComeFromTheirOwnDatabase) {
  endgame_database = &testshapes;
  shape_database = &no_shapes;
  analyse_shapes(board_19({{9, ".........O.O......."}}));
  match_endgame_shapes(BLACK);
  EXPECT_EQ(move_candidates[at("L9")].followup_value, 4.0f);
}

// Leaves of testjoseki by name.
corner_tree_pattern *leaf(const char *name) {
  for (corner_tree_pattern *p = testjoseki_leaves;; p++)
    if (std::string(p->name) == name)
      return p;
}

TEST_F(ShapeCallbacks, CornerMinorJosekiScalesByBoardAndShape) {
  analyse_shapes(board_19({}));
  joseki_pattern_callback(at("C4"), BLACK, leaf("M1"), 0, nullptr, 0);
  EXPECT_FLOAT_EQ(move_candidates[at("C4")].min_value, 20.0f);  // 16 * 1.25
  EXPECT_EQ(move_candidates[at("C4")].maxpos_shape, 0.0f);
  EXPECT_EQ(move_candidates[at("C4")].numpos_shape, 0);

  analyse_shapes({".........", ".........", ".........", ".........", ".........",
                  ".........", ".........", ".........", "........."});
  joseki_pattern_callback(at("C4"), BLACK, leaf("M1"), 0, nullptr, 0);
  EXPECT_FLOAT_EQ(move_candidates[at("C4")].min_value, 16.0f * 9.0f / 19.0f * 1.25f);
}

TEST_F(ShapeCallbacks, CornerFusekiLessUrgentFixesTheValue) {
  analyse_shapes(board_19({}));
  joseki_pattern_callback(at("C5"), WHITE, leaf("F1"), 3, nullptr, 0);
  EXPECT_FLOAT_EQ(move_candidates[at("C5")].min_value, 24.0f * 1.005f);
  EXPECT_FLOAT_EQ(move_candidates[at("C5")].max_value, 24.0f * 1.005f);
  EXPECT_EQ(move_candidates[at("C5")].randomness_scaling, 5.0f);
}

TEST_F(ShapeCallbacks, TheEnginesLessUrgentCornerMoveIsFixedOnlyOnLargeBoards) {
  // A lone Black 3-3 stone in the upper left; White's 4-4 shoulder above it is the tree's
  // less urgent opening move. Above 16 lines its value is fixed, below only a minimum.
  joseki_tree = &cornerpat;
  shape_database = &no_shapes;
  analyse_shapes(board_19({{2, "..X................"}}));
  match_shapes(WHITE);
  const move_candidate &big = move_candidates[at("D16")];
  EXPECT_FLOAT_EQ(big.min_value, 24.0f * 1.005f);
  EXPECT_FLOAT_EQ(big.max_value, 24.0f * 1.005f);
  EXPECT_EQ(big.randomness_scaling, 5.0f);

  analyse_shapes(board_of(13, {{2, "..X.........."}}));
  match_shapes(WHITE);
  expect_minimum_only(move_candidates[at("D10")], static_cast<float>(13 / 19.0 * 24.0));
}

TEST_F(ShapeCallbacks, CornerAntisujiAndUrgentLeaves) {
  // Black 4-4 at D16 and a White stone at C17.
  analyse_shapes(board_19({{2, "..O................"}, {3, "...X..............."}}));
  joseki_pattern_callback(at("C16"), BLACK, leaf("S1"), 0, nullptr, 0);
  EXPECT_EQ(has_antisuji_reason(at("C16")), 1);
  EXPECT_EQ(move_candidates[at("C16")].min_value, 0.0f);

  int stones[2] = {at("D16"), at("C17")};
  joseki_pattern_callback(at("D17"), BLACK, leaf("U1"), 0, stones, 2);
  const int move = at("D17");
  EXPECT_TRUE(has_move_reason(move, REASON_STRATEGIC_DEFEND, at("D16")));
  EXPECT_TRUE(has_move_reason(move, REASON_STRATEGIC_ATTACK, at("C17")));
  EXPECT_EQ(move_candidates[move].maxpos_shape, 15.0f);
  EXPECT_EQ(move_candidates[move].min_value, 40.0f);
}

std::set<int> corner_answers;
void record_answer(int move, int, corner_tree_pattern *, int, int *, int) {
  corner_answers.insert(move);
}

TEST_F(ShapeCallbacks, LowApproachToAFourFourGetsTheDictionarysAnswers) {
  // Black's 4-4 at Q16, White's low approach at R14; Black to answer.
  joseki_tree = &cornerpat;
  shape_database = &no_shapes;
  analyse_shapes(board_19({{3, "...............X..."}, {5, "................O.."}}));
  corner_answers.clear();
  match_corner_patterns(record_answer, BLACK, &cornerpat);
  ASSERT_FALSE(corner_answers.empty());
  match_shapes(BLACK);
  for (int p = BOARD_FIRST_POINT; p <= BOARD_LAST_POINT; p++) {
    if (!ON_BOARD1(p))
      continue;
    const move_candidate &m = move_candidates[p];
    bool valued = m.min_value > 0.0f || has_antisuji_reason(p);
    EXPECT_EQ(valued, corner_answers.count(p) > 0) << "at " << p;
    if (corner_answers.count(p)) {
      // Every answer is played in the upper right, near the two stones.
      EXPECT_LE(row_of(p), 10);
      EXPECT_GE(col_of(p), 9);
    }
  }
}

}  // namespace
