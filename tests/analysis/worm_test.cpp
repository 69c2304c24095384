#include "engine/analysis/worm.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/genmove/move_reasons.h"
#include "engine/reading/reading_results.h"
#include "tests/analysis/worm_fixture.h"
#include "tests/support/position_guard.h"

namespace {

const std::vector<const char *> empty_19(19, ". . . . . . . . . . . . . . . . . . .");

std::vector<const char *> centre_stone_19() {
  std::vector<const char *> rows = empty_19;
  rows[9] = ". . . . . . . . . X . . . . . . . . .";
  return rows;
}

// White lives with two eyes at A5 and C5 above a Black wall without eyes.
const std::vector<const char *> two_eyes_5 = {". O . O X",  //
                                              "O O O O X",  //
                                              "X X X X X",  //
                                              ". . . . .",  //
                                              ". . . . ."};

TEST(MakeWorms, EmptyBoardHasOnlyOnePointWorms) {
  analyse({". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."});
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (!ON_BOARD1(pos))
      continue;
    EXPECT_EQ(worm[pos].color, EMPTY);
    EXPECT_EQ(worm[pos].origin, pos);
    EXPECT_EQ(worm[pos].unconditional_status, UNKNOWN);
    EXPECT_EQ(worm[pos].size + worm[pos].liberties + worm[pos].genus, 0);
    EXPECT_EQ(worm[pos].effective_size, 0.0f);
  }
}

TEST(MakeWorms, TwoEyedStringIsInvincible) {
  position_guard guard;
  analyse(two_eyes_5);
  int white = at("B5");
  int black = at("E5");
  for (const char *p : {"B5", "D5", "A4", "B4", "C4", "D4"}) {
    EXPECT_EQ(worm[at(p)].unconditional_status, ALIVE) << p;
    EXPECT_EQ(worm[at(p)].invincible, 1) << p;
    EXPECT_EQ(worm[at(p)].origin, white) << p;
  }
  EXPECT_EQ(worm[at("A5")].unconditional_status, WHITE_TERRITORY);
  EXPECT_EQ(worm[at("C5")].unconditional_status, WHITE_TERRITORY);
  EXPECT_EQ(worm[at("A1")].unconditional_status, UNKNOWN);
  EXPECT_EQ(worm[black].unconditional_status, UNKNOWN);
  EXPECT_EQ(worm[white].genus, 2);
  EXPECT_EQ(worm[black].genus, 1);
  EXPECT_EQ(worm[white].attack_codes[0], 0);
  EXPECT_EQ(stackp, 0);
}

struct size_case {
  const char *name;
  std::vector<const char *> rows;
  const char *stone;
  float effective_size;
  int liberties;
};

TEST(MakeWorms, EffectiveSizeOfALoneStone) {
  // One plus half of every point within four steps: 40 of them on 19x19,
  // the other 24 points of a 5x5 board.
  const size_case cases[] = {
      {"19x19", centre_stone_19(), "K10", 21.0f, 4},
      {"5x5", {". . . . .", ". . . . .", ". . X . .", ". . . . .", ". . . . ."}, "C3", 13.0f, 4},
  };
  for (const size_case &c : cases) {
    SCOPED_TRACE(c.name);
    analyse(c.rows);
    EXPECT_FLOAT_EQ(worm[at(c.stone)].effective_size, c.effective_size);
    EXPECT_EQ(worm[at(c.stone)].liberties, c.liberties);
  }
}

struct order_case {
  const char *name;
  std::vector<const char *> rows;
  const char *stone;
  int orders[4];
};

TEST(MakeWorms, LibertiesOfHigherOrder) {
  const order_case cases[] = {
      // Rings of 4, 8, 8 and 4 points around the centre of a 5x5 board.
      {"Centre", {". . . . .", ". . . . .", ". . O . .", ". . . . .", ". . . . ."}, "C3",
       {4, 8, 8, 4}},
      // From the corner: 2, 3, 4 and 5 points on the diagonals.
      {"Corner", {". . . . .", ". . . . .", ". . . . .", ". . . . .", "O . . . ."}, "A1",
       {2, 3, 4, 5}},
      // A Black stone at C3 spoils B3 and C2, which touch it; the walk never
      // passes them, so order four only reaches A5, B4, D2 and E1.
      {"OpponentNear", {". . . . .", ". . . . .", ". . X . .", ". . . . .", "O . . . ."}, "A1",
       {2, 3, 2, 4}},
  };
  for (const order_case &c : cases) {
    SCOPED_TRACE(c.name);
    analyse(c.rows);
    const worm_record &w = worm[at(c.stone)];
    EXPECT_EQ(w.liberties, c.orders[0]);
    EXPECT_EQ(w.order2_liberties, c.orders[1]);
    EXPECT_EQ(w.order3_liberties, c.orders[2]);
    EXPECT_EQ(w.order4_liberties, c.orders[3]);
  }
}

struct shape_case {
  const char *name;
  std::vector<const char *> rows;
  const char *stone;
  int cutstone;
  int genus;
};

TEST(MakeWorms, CuttingStonesAndGenus) {
  const shape_case cases[] = {
      // B3 separates B4 and C3, which still share C4.
      {"PotentialCut", {". . . . .", ". O . . .", ". X O . .", ". . . . .", ". . . . ."}, "B3", 1,
       0},
      // The crosscut: B4 and C3 share no liberty any more.
      {"CrossCut", {". . . . .", ". O X . .", ". X O . .", ". . . . .", ". . . . ."}, "B3", 2, 0},
      // A ring round C3 encloses one region.
      {"Ring", {". . . . .", ". O O O .", ". O . O .", ". O O O .", ". . . . ."}, "B4", 0, 1},
      // A wall from edge to edge splits the board in two.
      {"Wall", {". . . . .", ". . . . .", "X X X X X", ". . . . .", ". . . . ."}, "A3", 0, 1},
  };
  for (const shape_case &c : cases) {
    SCOPED_TRACE(c.name);
    analyse(c.rows);
    EXPECT_EQ(worm[at(c.stone)].cutstone, c.cutstone);
    EXPECT_EQ(worm[at(c.stone)].genus, c.genus);
  }
}

TEST(MakeWorms, LunchIsACapturableNeighbourOutsideKo) {
  // White B3 in atari is food for all three Black stones.
  analyse({". . . . .", ". X . . .", "X O X . .", ". . . . .", ". . . . ."});
  EXPECT_EQ(worm[at("B3")].attack_codes[0], WIN);
  for (const char *p : {"B4", "A3", "C3"})
    EXPECT_EQ(worm[at(p)].lunch, at("B3")) << p;
  // White has just retaken the ko at B3: Black can capture it again only
  // after a ko threat, and a stone in ko is never a lunch.
  setup_worm_position({". . . . .",  //
                       ". X O . .",  //
                       "X O . O .",  //
                       ". X O . .",  //
                       ". . . . ."});
  play_game_move(at("C3"), BLACK);
  play_game_move(at("B3"), WHITE);
  make_worms();
  EXPECT_EQ(worm[at("B3")].attack_codes[0], KO_B);
  for (const char *p : {"B4", "A3", "B2"})
    EXPECT_EQ(worm[at(p)].lunch, 0) << p;
}

// Black B4 and White C4 are both in atari: each side saves its own stone by
// capturing the other.
TEST(MakeWorms, AdjacentStringsSaveEachOtherByCapture) {
  analyse({". O X . .",  //
           "O X O X .",  //
           ". . . . .",  //
           ". . . . .",  //
           ". . . . ."});
  EXPECT_EQ(worm_defense_point_known(at("C3"), at("B4")), WIN);
  EXPECT_EQ(worm_defense_point_known(at("B3"), at("C4")), WIN);
  EXPECT_EQ(worm_attack_point_known(at("B3"), at("B4")), WIN);
  EXPECT_EQ(worm_attack_point_known(at("C3"), at("C4")), WIN);
}

// Black C2-D2 has four liberties and no attack, but White B2 (or E2) would
// leave it capturable: threats, kept at the string's origin only.
TEST(MakeWorms, ThreatsOnlyAtTheOrigin) {
  const std::vector<const char *> rows = {". . . . . . .",  //
                                          ". . . . . . .",  //
                                          ". . . . . . .",  //
                                          ". . . . . . .",  //
                                          ". . O O . . .",  //
                                          ". . X X . . .",  //
                                          ". . . . . . ."};
  analyse(rows);
  EXPECT_EQ(worm[at("C2")].attack_codes[0], 0);
  EXPECT_NE(worm[at("C2")].attack_threat_codes[0], 0);
  EXPECT_NE(worm_attack_threat_known(at("B2"), at("C2")), 0);
  EXPECT_EQ(worm[at("D2")].attack_threat_codes[0], 0);
  setup_worm_position(rows);
  worm_threats_off = 1;
  make_worms();
  worm_threats_off = 0;
  EXPECT_EQ(worm[at("C2")].attack_threat_codes[0], 0);
  EXPECT_EQ(worm[at("C2")].defense_threat_codes[0], 0);
}

// Eight strings at distance two from C3: its list holds exactly 2 * (5 - 1).
TEST(MakeWorms, NearWormListsHoldTwiceTheSideLessTwo) {
  analyse({". . X . .",  //
           ". O . O .",  //
           "X . . . X",  //
           ". O . O .",  //
           ". . X . ."});
  EXPECT_EQ(near_black_worm_count[at("C3")], 4);
  EXPECT_EQ(near_white_worm_count[at("C3")], 4);
  // A stone lists its own string; B3 has White B4 and B2 nearest.
  EXPECT_EQ(near_black_worm_count[at("A3")], 1);
  EXPECT_EQ(near_black_worms[at("A3")][0], at("A3"));
  EXPECT_EQ(near_white_worm_count[at("B3")], 2);
}

TEST(MakeWorms, PositionAndStackUnchanged) {
  setup_worm_position(two_eyes_5);
  position_guard guard;
  make_worms();
  EXPECT_TRUE(guard.unchanged());
}

TEST(WormPointLists, KeepTheBestCodesInOrder) {
  analyse({". . . . .", ". . . . .", ". . X X .", ". . . . .", ". . . . ."});
  int str = at("D3");
  int origin = at("C3");
  change_attack(str, at("A1"), KO_B);
  change_attack(str, at("B1"), WIN);
  EXPECT_EQ(worm[origin].attack_points[0], at("B1"));
  EXPECT_EQ(worm[str].attack_points[1], at("A1")) << "copied onto the other stone";
  // A listed point keeps the lower code and the list is sorted again.
  change_attack(origin, at("B1"), KO_A);
  EXPECT_EQ(worm_attack_point_known(at("B1"), str), KO_A);
  change_attack(origin, at("B1"), WIN);
  EXPECT_EQ(worm_attack_point_known(at("B1"), str), KO_A);
  // A full list drops a weaker newcomer and replaces the last for a better one.
  for (int k = 0; k < MAX_TACTICAL_POINTS; k++)
    change_defense_point(origin, pos_of(0, 0) + k % 5 + 20 * (k / 5), KO_A);
  change_defense_point(origin, at("E1"), KO_B);
  EXPECT_EQ(worm_defense_point_known(at("E1"), origin), 0);
  change_defense_point(origin, at("E1"), WIN);
  EXPECT_EQ(worm[str].defense_points[0], at("E1"));
  EXPECT_EQ(in_same_worm(at("C3"), at("D3")), 1);
  EXPECT_EQ(worm_origin_is(at("D3"), at("C3")), 1);
  EXPECT_EQ(worm_origin_is(at("D3"), at("D3")), 0);
}

TEST(WormQueries, SafeStonesAndMoveReasons) {
  // White B3 can be captured at B2 and has no defence; Black is safe.
  analyse({". . . . .", ". X . . .", "X O X . .", ". . . . .", ". . . . ."});
  char safe[POINT_TABLE_SIZE];
  collect_safe_stones(WHITE, safe);
  EXPECT_EQ(safe[at("B3")], 0);
  EXPECT_EQ(safe[at("B4")], 1);
  EXPECT_EQ(safe[at("A1")], 0);
  reset_move_reasons();
  add_worm_move_reasons(BLACK);
  EXPECT_EQ(has_move_reason(at("B2"), REASON_ATTACK, at("B3")), 1);
  reset_move_reasons();
  add_worm_move_reasons(WHITE);
  EXPECT_EQ(has_move_reason(at("B2"), REASON_ATTACK, at("B3")), 0);
}

}  // namespace
