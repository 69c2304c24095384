// Ko results by ko-master state, the liberty and depth cut-offs of the
// entries, safe_move and its cache, and the ladder readers' limits.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/board/board.h"
#include "engine/reading/depth_settings.h"
#include "engine/reading/reading.h"
#include "tests/reading/reading_fixture.h"
#include "tests/support/test_names.h"

namespace {

// The white stone B3 is in atari at C3; Black's capture there is a ko.
const std::vector<const char *> ko_shape = {
    ". . . . . . . . .",  // 9
    ". . . . . . . . .",  // 8
    ". . . . . . . . .",  // 7
    ". . . . . . . . .",  // 6
    ". . . . . . . . .",  // 5
    ". X O . . . . . .",  // 4
    "X O . O . . . . .",  // 3
    ". X O . . . . . .",  // 2
    ". . . . . . . . .",  // 1
};

// The same shape just after White took a black stone at C3 with B3: Black
// may not retake at once.
void setup_ko_just_taken() {
  setup_reading_position(ko_shape);
  setup_remove_stone(at("B3"));
  setup_add_stone(at("C3"), BLACK);
  play_game_move(at("B3"), WHITE);
  ASSERT_EQ(EMPTY, board[at("C3")]);
  ASSERT_EQ(at("C3"), ko_point);
}

struct ko_case {
  const char *title;
  bool retake_forbidden;  // the ko was just taken by White
  int ko_master;          // forced ko-master state, bound to C3
  int expected;
};

// Shown for GetParam() in the test listing.
void PrintTo(const ko_case &c, std::ostream *os) {
  *os << c.title;
}

std::string ko_case_name(const ::testing::TestParamInfo<ko_case> &info) {
  return test_name_from_title(info.param.title);
}

class KoCapture : public ::testing::TestWithParam<ko_case> {};

TEST_P(KoCapture, ResultFollowsTheKoMaster) {
  const ko_case &c = GetParam();
  if (c.retake_forbidden)
    setup_ko_just_taken();
  else
    setup_reading_position(ko_shape);
  komaster = c.ko_master;
  kom_pos = c.ko_master == EMPTY ? 0 : at("C3");
  position_snapshot before;
  int move = -1;
  int result = attack(at("B3"), &move);
  before.expect_unchanged("attack");
  EXPECT_EQ(c.expected, result) << c.title;
  EXPECT_EQ(c.expected ? at("C3") : 0, move) << c.title;
  komaster = EMPTY;
  kom_pos = 0;
}

INSTANTIATE_TEST_SUITE_P(
    States, KoCapture,
    ::testing::Values(ko_case{"capture starts a ko", false, EMPTY, KO_A},
                      ko_case{"the attacker is ko master", false, BLACK, WIN},
                      ko_case{"the defender is ko master", false, WHITE, KO_A},
                      ko_case{"retake forbidden, no ko master", true, EMPTY, KO_B},
                      ko_case{"retake forbidden, attacker ko master", true, BLACK, KO_B},
                      ko_case{"retake forbidden, defender ko master", true, WHITE, 0}),
    ko_case_name);

// Black B1 in atari at A1 can be saved only at D1, but White has just taken
// a black stone there with C1: retaking at once is a ko capture the ko rule
// forbids, so Black saves B1 only after winning the ko.
TEST(KoCapture, DefenceOnlyByARetakeIsABadKo) {
  setup_reading_position({
      ". . . . . . . . .",  // 9
      ". . . . . . . . .",  // 8
      ". . . . . . . . .",  // 7
      ". . . . . . . . .",  // 6
      ". . . . . . . . .",  // 5
      ". . . . . . . . .",  // 4
      ". . X . . . . . .",  // 3
      ". O X O . . . . .",  // 2
      ". X . X O . . . .",  // 1
  });
  play_game_move(at("C1"), WHITE);
  ASSERT_EQ(at("D1"), ko_point);
  position_snapshot before;
  int move = 0;
  EXPECT_EQ(WIN, attack(at("B1"), &move));
  EXPECT_EQ(at("A1"), move);
  move = 0;
  EXPECT_EQ(KO_B, find_defense(at("B1"), &move));
  EXPECT_EQ(at("D1"), move);
  before.expect_unchanged("the readings");
}

// Black B1 in atari at A1 is saved only by taking White C1 at D1, a ko:
// a bad result for White unless White is the ko master of that point.
TEST(KoCapture, KoDefenceFailsAgainstTheKoMaster) {
  const std::vector<const char *> &rows = stone_saved_by_ko;
  for (int ko_master : {EMPTY, WHITE}) {
    setup_reading_position(rows);
    komaster = ko_master;
    kom_pos = ko_master == EMPTY ? 0 : at("D1");
    position_snapshot before;
    int move = -1;
    int result = find_defense(at("B1"), &move);
    before.expect_unchanged("find_defense");
    EXPECT_EQ(ko_master == EMPTY ? KO_A : 0, result) << color_name(ko_master);
    if (result) {
      EXPECT_EQ(at("D1"), move);
    }
    komaster = EMPTY;
    kom_pos = 0;
  }
}

TEST(KoCapture, DefenderConnectsTheKo) {
  setup_reading_position(ko_shape);
  int move = 0;
  EXPECT_EQ(WIN, find_defense(at("B3"), &move));
  EXPECT_EQ(at("C3"), move);
}

// Plays n stones far from the lower left, alternating colours, to deepen the
// reading stack; take_back pops them.
void push_far_moves(int n) {
  for (int k = 0; k < n; k++)
    ASSERT_TRUE(trymove(pos_of(k / 19 * 2, k % 19), k % 2 ? WHITE : BLACK, "far", 0));
}
void take_back(int n) {
  for (int k = 0; k < n; k++)
    pop_move();
}

void setup_19(std::initializer_list<std::pair<const char *, int>> stones) {
  std::vector<const char *> rows(19, ". . . . . . . . . . . . . . . . . . .");
  setup_reading_position(rows);
  for (auto [vertex, color] : stones)
    setup_add_stone(at(vertex), color);
}

TEST(ReadingCutOffs, FiveLibertiesNeedNoReading) {
  // Three white stones along the edge: A9, A13 and B10..B12 are free.
  setup_19({{"A10", WHITE}, {"A11", WHITE}, {"A12", WHITE}});
  ASSERT_EQ(5, countlib(at("A11")));
  int start = tactical_node_count();
  int move = 777;
  EXPECT_EQ(0, attack(at("A11"), &move));
  EXPECT_EQ(777, move) << "the cut-off leaves the move alone";
  move = 777;
  EXPECT_EQ(WIN, find_defense(at("A11"), &move));
  EXPECT_EQ(0, move);
  EXPECT_EQ(start, tactical_node_count());
}

TEST(ReadingCutOffs, FourLibertiesBeyondFourlibDepth) {
  setup_19({{"K10", WHITE}});
  int move = 777;
  EXPECT_EQ(0, attack(at("K10"), &move));
  EXPECT_EQ(0, move) << "read at the game position";
  push_far_moves(fourlib_depth + 1);
  int start = tactical_node_count();
  move = 777;
  EXPECT_EQ(0, attack(at("K10"), &move));
  EXPECT_EQ(777, move);
  move = 777;
  EXPECT_EQ(WIN, find_defense(at("K10"), &move));
  EXPECT_EQ(0, move);
  EXPECT_EQ(start, tactical_node_count());
  take_back(fourlib_depth + 1);
}

TEST(ReadingCutOffs, ThreeLibertiesBeyondDepth) {
  setup_19({{"K1", WHITE}});
  ASSERT_EQ(3, countlib(at("K1")));
  push_far_moves(depth + 1);
  position_snapshot before;
  int start = tactical_node_count();
  int move = 777;
  EXPECT_EQ(0, attack(at("K1"), &move));
  EXPECT_EQ(777, move);
  move = 777;
  EXPECT_EQ(WIN, find_defense(at("K1"), &move));
  EXPECT_EQ(0, move);
  EXPECT_EQ(start, tactical_node_count()) << "read_defense answers at once";
  before.expect_unchanged("the cut-offs");
  take_back(depth + 1);
}

// White E5 in a net of D4, D5, E6 and F6, with White G3 breaking both
// ladders: captured at F4 at the game position, but more than ten moves
// below the reading depth only the ladder is read, and it fails.
TEST(ReadingCutOffs, FarBelowTheDepthTwoLibertiesAreOnlyLaddered) {
  setup_19({{"D4", BLACK}, {"D5", BLACK}, {"E6", BLACK}, {"F6", BLACK}, {"E5", WHITE},
            {"G3", WHITE}});
  ASSERT_EQ(2, countlib(at("E5")));
  int move = 0;
  EXPECT_EQ(WIN, attack(at("E5"), &move));
  EXPECT_EQ(at("F4"), move);
  // The far moves do not touch the cached reading's area: read afresh.
  pcache_clear_all();
  push_far_moves(depth + 11);
  position_snapshot before;
  int start = tactical_node_count();
  EXPECT_EQ(0, simple_ladder(at("E5"), nullptr));
  int ladder_nodes = tactical_node_count() - start;
  start = tactical_node_count();
  EXPECT_EQ(0, attack(at("E5"), nullptr));
  EXPECT_EQ(ladder_nodes, tactical_node_count() - start) << "nothing but the ladder is read";
  before.expect_unchanged("the readings");
  take_back(depth + 11);
}

TEST(AttackDefendCodes, UncapturableStringGetsNoDefenceCode) {
  setup_19({{"K10", WHITE}});
  int acode = 9, apos = 9, dcode = 9, dpos = 9;
  EXPECT_EQ(0, attack_defend_codes(at("K10"), &acode, &apos, &dcode, &dpos));
  EXPECT_EQ(0, acode);
  EXPECT_EQ(0, apos);
  EXPECT_EQ(0, dcode);
  EXPECT_EQ(0, dpos);
}

TEST(AttackDefendCodes, StringThatCanBeCapturedAndSaved) {
  setup_reading_position(ko_shape);
  int acode = 0, apos = 0, dcode = 0, dpos = 0;
  EXPECT_EQ(1, attack_defend_codes(at("B3"), &acode, &apos, &dcode, &dpos));
  EXPECT_EQ(KO_A, acode);
  EXPECT_EQ(at("C3"), apos);
  EXPECT_EQ(WIN, dcode);
  EXPECT_EQ(at("C3"), dpos);
  EXPECT_EQ(1, attack_defend_codes(at("B3"), nullptr, nullptr, nullptr, nullptr));
}

TEST(SafeMove, IllegalSafeAndKoMoves) {
  setup_reading_position({
      ". . . . . . . . .",  // 9
      ". . . . . . . . .",  // 8
      ". . . . . . . . .",  // 7
      ". . . . . . . . .",  // 6
      ". . . . . . . . .",  // 5
      ". . . . . . . . .",  // 4
      ". . . . . . . . .",  // 3
      "X . . . . . . . .",  // 2
      ". X . . . . . . .",  // 1
  });
  position_snapshot before;
  EXPECT_EQ(0, safe_move(at("A1"), WHITE)) << "suicide";
  EXPECT_EQ(WIN, safe_move(at("E5"), WHITE));
  before.expect_unchanged("safe_move");
  int start = tactical_node_count();
  EXPECT_EQ(WIN, safe_move(at("E5"), WHITE));
  EXPECT_EQ(start, tactical_node_count()) << "second call answered from the cache";
  // Below the game position the cache is neither read nor written: with
  // black stones on three sides E5 becomes a self-atari.
  for (const char *p : {"D5", "E6", "F5"})
    ASSERT_TRUE(trymove(at(p), BLACK, "surround", 0));
  EXPECT_EQ(0, safe_move(at("E5"), WHITE));
  take_back(3);
  start = tactical_node_count();
  EXPECT_EQ(WIN, safe_move(at("E5"), WHITE));
  EXPECT_EQ(start, tactical_node_count()) << "the game-position entry is still there";
}

TEST(SafeMove, RetakeOnlyAsConditionalKo) {
  setup_ko_just_taken();
  // Black can retake only by ignoring the ko rule once: a bad ko.
  EXPECT_EQ(KO_B, safe_move(at("C3"), BLACK));
  EXPECT_EQ(at("C3"), ko_point);
}


TEST(SimpleLadder, RunsToTheCorner) {
  setup_reading_position(ladder_to_the_corner);
  position_snapshot before;
  int move = 0;
  // Only the atari from below keeps Black short of liberties.
  EXPECT_EQ(WIN, simple_ladder(at("K10"), &move));
  EXPECT_EQ(at("K8"), move);
  before.expect_unchanged("simple_ladder");
}

TEST(SimpleLadder, BrokenByAStoneOnThePath) {
  setup_reading_position(ladder_to_the_corner);
  setup_add_stone(at("G6"), BLACK);
  int move = 777;
  EXPECT_EQ(0, simple_ladder(at("K10"), &move));
}

TEST(SimpleLadder, AtariedStoneRunsAway) {
  setup_reading_position(ladder_to_the_corner);
  ASSERT_TRUE(trymove(at("K8"), WHITE, "atari", 0));
  int move = 0;
  // J9 only runs into the ladder that ends in the corner.
  EXPECT_EQ(0, simple_ladder_defend(at("K10"), &move));
  pop_move();
  setup_add_stone(at("G6"), BLACK);
  ASSERT_TRUE(trymove(at("K8"), WHITE, "atari", 0));
  EXPECT_EQ(WIN, simple_ladder_defend(at("K10"), &move));
  EXPECT_EQ(at("J9"), move);
  pop_move();
}

TEST(SimpleLadder, KoMasterCannotProlongALadder) {
  setup_reading_position(ladder_to_the_corner);
  push_far_moves(depth + 21);
  komaster = WHITE;
  kom_pos = at("A1");
  int start = tactical_node_count();
  int move = 777;
  EXPECT_EQ(0, simple_ladder(at("K10"), &move));
  EXPECT_EQ(0, move);
  EXPECT_EQ(start + 1, tactical_node_count()) << "nothing tried";
  komaster = EMPTY;
  kom_pos = 0;
  take_back(depth + 21);
}

TEST(RestrictedReaders, ForbiddenPointIsNeverPlayed) {
  setup_reading_position(ladder_to_the_corner);
  const int forbidden[] = {at("K8")};
  int move = 0;
  // K8 is forbidden to both sides: White ataris at J9 and Black may not
  // extend to his last liberty.
  EXPECT_EQ(WIN, restricted_attack2(at("K10"), &move, 1, forbidden));
  EXPECT_EQ(at("J9"), move);
  const int none[] = {0};
  EXPECT_EQ(WIN, restricted_attack2(at("K10"), &move, 0, none));
  // Unrestricted, J9 lets Black out at K8 (three liberties); K8 is the ladder.
  EXPECT_EQ(at("K8"), move);
  ASSERT_TRUE(trymove(at("J9"), WHITE, "atari", 0));
  EXPECT_EQ(WIN, restricted_defend1(at("K10"), &move, 0, none));
  EXPECT_EQ(at("K8"), move);
  EXPECT_EQ(0, restricted_defend1(at("K10"), &move, 1, forbidden));
  pop_move();
}

// Broken preconditions end the program with the reader's own assertion
// text, reported for the reading module.
TEST(ReadingAssertionsDeathTest, ReportTheirOwnTexts) {
  EXPECT_DEATH(
      {
        setup_reading_position(stone_in_atari);
        read_attack(at("A1"), nullptr);
      },
      "engine/reading:.* - color != 0 near A1");
  EXPECT_DEATH(
      {
        setup_reading_position(stone_in_atari);
        simple_ladder(at("E5"), nullptr);
      },
      "engine/reading:.* - countlib\\(str\\) == 2 near E5");
}

}  // namespace
