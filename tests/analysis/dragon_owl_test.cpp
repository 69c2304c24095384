// The owl stage of the dragon build and the capturing-race pass over dragons.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/analysis/owl_reasons.h"
#include "engine/analysis/semeai.h"
#include "engine/board/game_moves.h"
#include "engine/board/options.h"
#include "engine/board/printutils.h"
#include "engine/board/strings.h"
#include "engine/genmove/move_reasons.h"
#include "engine/reading/depth_settings.h"
#include "engine/reading/persistent_cache.h"
#include "engine/reading/transposition.h"
#include "tests/analysis/owl_fixture.h"

namespace {

const std::vector<const char *> &first_race = first_race_position;

void setup_full_build(const std::vector<const char *> &rows) {
  setup_worm_position(rows);
  make_worms();
  build_initial_influence();
  reading_tt_clear();
  build_dragons(0);
}

const dragon2_record &record_at(const char *point) {
  return dragon2[dragon[at(point)].id];
}

// Every dragon ALIVE but those at the given points, which get status.
void set_race_statuses(std::initializer_list<const char *> points, int status) {
  for (int p = BOARD_FIRST_POINT; p <= BOARD_LAST_POINT; p++)
    if (ON_BOARD1(p) && IS_STONE(board[p]) && dragon[p].origin == p)
      change_dragon_status(p, ALIVE, ALIVE);
  for (const char *point : points)
    change_dragon_status(at(point), status, status);
}

TEST(DragonOwlStage, FirstRaceLeavesTheTwoLibertyStringDead) {
  setup_full_build(first_race);
  EXPECT_EQ(dragon[at("F9")].status, DEAD);
  EXPECT_EQ(dragon[at("E9")].status, ALIVE);
  EXPECT_EQ(stackp, 0);
}

TEST(DragonOwlStage, StraightThreeIsCriticalAtItsMiddle) {
  setup_full_build({". . . . . . .",  //
                    ". . . . . . .",  //
                    ". . . . . . .",  //
                    "X X X X X X .",  //
                    "O O O O O X .",  //
                    "O . . . O X .",  //
                    "O O O O O X ."});
  const dragon2_record &r = record_at("A1");
  EXPECT_EQ(dragon[at("A1")].status, CRITICAL);
  EXPECT_EQ(r.owl_status, CRITICAL);
  EXPECT_EQ(r.owl_attack_point, at("C2"));
  EXPECT_EQ(r.owl_defense_point, at("C2"));
  EXPECT_EQ(r.safety, CRITICAL);
}

TEST(DragonOwlStage, AttackWithoutAConsistentDefenceEndsDead) {
  // White's corner group has only the straight two B2-C2 inside: dead
  // whoever moves first, and White's own move at the attack point leaves one
  // eye. The attack and that move's failure are read with the full budget and
  // kept in the owl cache; the stage then runs with no owl budget, so its own
  // defence reading stops at once and claims life without a move: the
  // inconsistency a short budget gives. The attack point does not defend,
  // so the group is dead.
  const std::vector<const char *> rows = {". . . . . . .",  //
                                          ". . . . . . .",  //
                                          ". . . . . . .",  //
                                          "X X X X X X .",  //
                                          "O O O O O X .",  //
                                          "O . . O O X .",  //
                                          "O O O O O X ."};
  setup_owl_position(rows);
  pcache_clear_all();
  reading_tt_clear();
  const int white = dragon[at("A1")].origin;
  int apoint = 0, certain = 0, kworm = 0;
  ASSERT_EQ(owl_attack(white, &apoint, &certain, &kworm), WIN);
  ASSERT_NE(apoint, 0);
  ASSERT_EQ(owl_does_defend(apoint, white, nullptr), 0);

  const int saved_limit = owl_node_limit;
  owl_node_limit = 0;
  reading_tt_clear();
  debug_flags = 0x1000;
  testing::internal::CaptureStderr();
  build_dragons(0);
  const std::string trace = testing::internal::GetCapturedStderr();
  debug_flags = 0;
  owl_node_limit = saved_limit;

  EXPECT_NE(trace.find("Inconsistent owl attack and defense results for " + std::string(position_to_text(white))),
            std::string::npos);
  const dragon2_record &r = record_at("A1");
  EXPECT_EQ(r.owl_status, DEAD);
  EXPECT_EQ(r.owl_attack_point, apoint);
  EXPECT_EQ(r.owl_defense_point, 0);
  EXPECT_EQ(r.owl_defense_code, 0);
  EXPECT_EQ(dragon[at("C1")].status, DEAD);
}

TEST(DragonOwlStage, ThreatsStayUncheckedAtLevelSeven) {
  const int saved_level = level;
  level = 7;
  setup_full_build(first_race);
  level = saved_level;
  for (int d = 0; d < number_of_dragons; d++)
    EXPECT_EQ(dragon2[d].owl_threat_status, UNCHECKED) << d;
}

TEST(DragonOwlStage, ThriceEyedGroupIsStronglyAliveOrInvincible) {
  // Black's wall with three separate one-point eyes is unconditionally alive.
  setup_full_build({"X . X . X O .",  //
                    "X X X X X O .",  //
                    "O O O O O O .",  //
                    ". . . . . . .",  //
                    ". . . . . . .",  //
                    ". . . . . . .",  //
                    ". . . . . . ."});
  EXPECT_EQ(record_at("A7").safety, INVINCIBLE);
  EXPECT_EQ(dragon[at("A7")].status, ALIVE);
}

TEST(DragonOwlStage, NoLastMoveNoThrashingDragon) {
  setup_full_build(first_race);
  EXPECT_EQ(thrashing_dragon, 0);
}

TEST(DragonOwlStage, LastMoveOnADeadDragonMakesItTheThrashingDragon) {
  // White's F7 is the last move of the game and joins the dead F7-F9.
  std::vector<const char *> rows = first_race;
  rows[2] = ". . O . X . X X .";
  setup_worm_position(rows);
  play_game_move(at("F7"), WHITE);
  make_worms();
  build_initial_influence();
  reading_tt_clear();
  build_dragons(0);
  ASSERT_EQ(dragon[at("F7")].status, DEAD);
  EXPECT_EQ(thrashing_dragon, dragon[at("F7")].origin);
  for (const char *p : {"F7", "F8", "F9"})
    EXPECT_EQ(thrashing_stone_marks[at(p)], 1) << p;
  EXPECT_EQ(thrashing_stone_marks[at("C9")], 0);
  EXPECT_EQ(thrashing_stone_marks[at("E9")], 0);
}

TEST(DragonOwlStage, EveryDragonClearedByTheCheapTest) {
  // Two walls from edge to edge split the board, each with a large area of
  // its own behind it: no dragon is read, and both keep ALIVE.
  const int nodes = owl_node_counter_value();
  setup_full_build({". . . O X . . . .",  //
                    ". . . O X . . . .",  //
                    ". . . O X . . . .",  //
                    ". . . O X . . . .",  //
                    ". . . O X . . . .",  //
                    ". . . O X . . . .",  //
                    ". . . O X . . . .",  //
                    ". . . O X . . . .",  //
                    ". . . O X . . . ."});
  EXPECT_EQ(owl_node_counter_value(), nodes);
  for (const char *p : {"D5", "E5"}) {
    SCOPED_TRACE(p);
    EXPECT_EQ(record_at(p).owl_status, UNCHECKED);
    EXPECT_EQ(record_at(p).owl_attack_point, 0);
    EXPECT_EQ(dragon[at(p)].status, ALIVE);
  }
}

TEST(DragonOwlStage, OneStringDragonSafety) {
  // F7-F9 of the first race: capturing it gives Black's living E7-E9 nothing
  // it lacks, but it can be captured and not saved: tactically dead. Black's
  // C2 in the middle of White's straight three: White's capture at B2 and D2
  // leaves the one eye C2, so the capture saves nothing: inessential.
  struct safety_case {
    const char *name;
    std::vector<const char *> rows;
    const char *point;
    int safety;
  };
  const safety_case cases[] = {
      {"first race", first_race, "F9", TACTICALLY_DEAD},
      {"stone inside a straight three",
       {". . . . . . .",  //
        ". . . . . . .",  //
        ". . . . . . .",  //
        "X X X X X X .",  //
        "O O O O O X .",  //
        "O . X . O X .",  //
        "O O O O O X ."},
       "C2", INESSENTIAL},
  };
  for (const safety_case &c : cases) {
    SCOPED_TRACE(c.name);
    setup_full_build(c.rows);
    EXPECT_EQ(record_at(c.point).safety, c.safety);
  }
}

TEST(DragonOwlStage, CriticalStoneAmongDeadStonesRevisedInessential) {
  // White's E5 in atari among Black's D5, E6 and F5, deep in White's own
  // area: the black stones are dead whatever happens to E5, so saving or
  // losing it changes nothing. The worms do not call it inessential; the
  // revision after the owl statuses does, and its dragon's safety follows.
  setup_worm_position({"O O O O O O O O O",  //
                       "O . . . . . . . O",  //
                       "O . . . . . . . O",  //
                       "O . . . X . . . O",  //
                       "O . . X O X . . O",  //
                       "O . . . . . . . O",  //
                       "O . . . . . . . O",  //
                       "O . . . . . . . O",  //
                       "O O O O O O O O O"});
  make_worms();
  ASSERT_EQ(worm[at("E5")].inessential, 0);
  build_initial_influence();
  reading_tt_clear();
  build_dragons(0);
  for (const char *p : {"D5", "E6", "F5"})
    EXPECT_EQ(dragon[at(p)].status, DEAD) << p;
  EXPECT_EQ(worm[at("E5")].inessential, 1);
  EXPECT_EQ(record_at("E5").safety, INESSENTIAL);
}

TEST(SemeaiPass, TwoLibertySekiLeavesBothAlive) {
  // Neither side can approach the shared liberties: both live in seki.
  setup_full_build(two_liberty_seki_position);
  EXPECT_EQ(dragon[at("D9")].status, ALIVE);
  EXPECT_EQ(dragon[at("E7")].status, ALIVE);
}

TEST(SemeaiPass, ChangeDragonStatusNeverPutsDeadOverCritical) {
  setup_owl_position(first_race);
  const int f9 = at("F9");
  change_dragon_status(f9, CRITICAL, CRITICAL);
  change_dragon_status(f9, DEAD, DEAD);
  EXPECT_EQ(dragon[f9].status, CRITICAL);
  EXPECT_EQ(dragon2[dragon[f9].id].safety, CRITICAL);
  change_dragon_status(f9, ALIVE, ALIVE);
  EXPECT_EQ(dragon[f9].status, ALIVE);
  EXPECT_EQ(dragon2[dragon[f9].id].safety, ALIVE);
}

TEST(SemeaiPass, ReasonsOnlyForCriticalDragons) {
  setup_owl_position(first_race);
  dragon2_record &r = dragon2[dragon[at("F9")].id];
  r.semeais = 1;
  r.semeai_attack_point = at("G9");
  r.semeai_attack_target = dragon[at("E9")].origin;
  r.semeai_attack_certain = 1;
  for (const int status : {DEAD, ALIVE, UNKNOWN}) {
    SCOPED_TRACE(status);
    change_dragon_status(at("F9"), status, status);
    reset_move_reasons();
    add_semeai_move_reasons(BLACK);
    EXPECT_FALSE(has_semeai_win_reason(at("G9"), dragon[at("F9")].origin));
  }
  change_dragon_status(at("F9"), CRITICAL, CRITICAL);
  reset_move_reasons();
  add_semeai_move_reasons(BLACK);
  EXPECT_TRUE(has_semeai_win_reason(at("G9"), dragon[at("F9")].origin));
}

TEST(SemeaiPass, DeadRaceDecidesBothDragons) {
  // Both race dragons DEAD or CRITICAL: Black, moving first or second, wins.
  setup_owl_position(first_race);
  change_dragon_status(at("E9"), DEAD, DEAD);
  change_dragon_status(at("F9"), DEAD, DEAD);
  reading_tt_clear();
  semeai_all_dragons();
  const dragon2_record &black = record_at("E9");
  const dragon2_record &white = record_at("F9");
  EXPECT_GE(black.semeais, 1);
  EXPECT_GE(white.semeais, 1);
  EXPECT_EQ(dragon[at("E9")].status, ALIVE);
  EXPECT_NE(dragon[at("F9")].status, ALIVE);
  EXPECT_EQ(stackp, 0);
}

TEST(SemeaiPass, LoserOfEveryRaceTakesItsWinnersOtherRacesAlong) {
  // F7-F9 loses its race with E7-E9 whoever moves first (the first race). The
  // left wall's race with E7-E9 is answered from the table as a race that
  // the first to move wins, as if the wall were short of liberties: without
  // the rule E7-E9 would be critical. Since F7-F9 loses every race, the races
  // in which a dragon that beats it can be killed by moving first are
  // forgotten: E7-E9 keeps only the race it wins either way and lives, and the
  // wall keeps no race.
  setup_owl_position(first_race);
  set_race_statuses({"C9", "E9", "F9"}, DEAD);
  reading_tt_clear();
  const int wall = string_origin(dragon[at("C9")].origin);
  const int black = string_origin(dragon[at("E9")].origin);
  tt_store(&reading_tt, SEMEAI, wall, black, depth, nullptr, WIN, WIN, at("D9"));
  tt_store(&reading_tt, SEMEAI, black, wall, depth, nullptr, WIN, WIN, at("D8"));
  semeai_all_dragons();
  EXPECT_EQ(dragon[at("E9")].status, ALIVE);
  EXPECT_EQ(record_at("E9").semeais, 1);
  EXPECT_EQ(record_at("E9").semeai_attack_target, dragon[at("F9")].origin);
  EXPECT_EQ(record_at("C9").semeais, 0);
  EXPECT_EQ(dragon[at("C9")].status, DEAD);
  EXPECT_EQ(record_at("F9").semeais, 1);
  EXPECT_EQ(dragon[at("F9")].status, DEAD);
  EXPECT_EQ(stackp, 0);
}

TEST(SemeaiPass, DeadStoneThatMakesSekiIsCritical) {
  // White's B1 sits in Black's only eye space A1-D1, and Black's A2-E1 has no
  // liberty outside it. Black's C1 then A1 captures B1 and leaves the two eyes
  // B1 and D1. White's C1 makes B1-C1 with the liberties A1 and D1, Black's
  // only ones too: whoever fills either puts his own string in atari, a seki.
  // The owl is taken to call B1 dead (it misses the seki) and Black's group
  // alive; the seki scan finds C1 as both the defence and the attack.
  setup_owl_position({". . . . . . .",  //
                      ". . . . . . .",  //
                      ". . . . . . .",  //
                      ". . . . . . .",  //
                      "O O O O O O .",  //
                      "X X X X X O .",  //
                      ". O . . X O ."});
  set_race_statuses({"B1"}, DEAD);
  ASSERT_EQ(record_at("B1").hostile_neighbors, 1);
  reading_tt_clear();
  semeai_all_dragons();
  const int black = dragon[at("A2")].origin;
  const dragon2_record &r = record_at("B1");
  EXPECT_EQ(dragon[at("B1")].status, CRITICAL);
  EXPECT_EQ(r.safety, CRITICAL);
  EXPECT_EQ(r.semeais, 1);
  EXPECT_EQ(r.semeai_defense_point, at("C1"));
  EXPECT_EQ(r.semeai_defense_target, black);
  EXPECT_EQ(r.semeai_defense_certain, 1);
  EXPECT_EQ(r.semeai_attack_point, at("C1"));
  EXPECT_EQ(r.semeai_attack_target, black);
  EXPECT_EQ(dragon[black].status, ALIVE);
  EXPECT_EQ(stackp, 0);
}

TEST(SemeaiPass, DragonsFromIdFiftyTakeNoPart) {
  // Stones two points apart, alternating colours, make far more than 50 dragons.
  std::vector<std::string> rows;
  for (int r = 0; r < 19; r++) {
    std::string row;
    for (int c = 0; c < 19; c++)
      row += (r % 2 == 0 && c % 2 == 0) ? ((r / 2 + c / 2) % 2 ? "O " : "X ") : ". ";
    rows.push_back(row);
  }
  std::vector<const char *> diagram;
  for (const std::string &row : rows)
    diagram.push_back(row.c_str());
  setup_owl_position(diagram);
  ASSERT_GT(number_of_dragons, 51);
  for (int d = 0; d < number_of_dragons; d++)
    dragon[dragon2[d].origin].status = ALIVE;
  // A weak pair across id 50: dragon 50 and one of its neighbours below 50.
  const int high = 50;
  int low = -1;
  for (int k = 0; k < dragon2[high].neighbor_count; k++)
    if (dragon2[high].neighbors[k] < 50)
      low = dragon2[high].neighbors[k];
  ASSERT_GE(low, 0);
  dragon[dragon2[high].origin].status = DEAD;
  dragon[dragon2[low].origin].status = DEAD;
  semeai_all_dragons();
  EXPECT_EQ(dragon2[high].semeais, 0);
  EXPECT_EQ(dragon2[low].semeais, 0);
}

}  // namespace

namespace {

const std::vector<const char *> &straight_three = straight_three_position;

TEST(OwlMoveReasons, CriticalDragonDefendedByItsOwnerAttackedByTheOther) {
  setup_full_build(straight_three);
  const int c2 = at("C2");
  const int white = dragon[at("A1")].origin;
  ASSERT_EQ(dragon[white].status, CRITICAL);
  reset_move_reasons();
  add_owl_move_reasons(WHITE);
  EXPECT_EQ(owl_defense_code_of_move(c2, white), WIN);
  EXPECT_EQ(owl_attack_code_of_move(c2, white), 0);
  reset_move_reasons();
  add_owl_move_reasons(BLACK);
  EXPECT_EQ(owl_attack_code_of_move(c2, white), WIN);
  EXPECT_EQ(owl_defense_code_of_move(c2, white), 0);
}

// Stored owl results on the straight-three position's White dragon, each
// turned into the one reason the case names.
TEST(OwlMoveReasons, StoredResultsGiveTheirReasons) {
  struct reason_case {
    const char *name;
    int owl_status;
    int threat_status;
    int attack_certain;
    int defense_certain;
    int color;
    int reason_type;
  };
  const reason_case cases[] = {
      {"dead, threat to defend, opponent prevents it", DEAD, CAN_THREATEN_DEFENSE, 1, 0, BLACK,
       REASON_OWL_PREVENT_THREAT},
      {"dead, attack uncertain", DEAD, UNCHECKED, 0, 0, BLACK, REASON_UNCERTAIN_OWL},
      {"alive, threatened by the opponent", ALIVE, CAN_THREATEN_ATTACK, 1, 1, BLACK, REASON_OWL_ATTACK_THREAT},
      {"alive own, attack uncertain, defence certain", ALIVE, UNCHECKED, 0, 1, WHITE, REASON_UNCERTAIN_OWL},
  };
  for (const reason_case &c : cases) {
    SCOPED_TRACE(c.name);
    setup_owl_position(straight_three);
    const int white = dragon[at("A1")].origin;
    dragon2_record &d = dragon2[dragon[white].id];
    for (int p = BOARD_FIRST_POINT; p <= BOARD_LAST_POINT; p++)
      if (ON_BOARD1(p) && IS_STONE(board[p]))
        dragon[p].status = dragon[p].origin == white ? c.owl_status : ALIVE;
    for (int k = 0; k < number_of_dragons; k++)
      dragon2[k].owl_status = UNCHECKED;
    d.owl_status = c.owl_status;
    d.owl_threat_status = c.threat_status;
    d.owl_attack_point = at("C2");
    d.owl_defense_point = at("C2");
    d.owl_attack_code = c.owl_status == DEAD ? WIN : 0;
    d.owl_attack_certain = c.attack_certain;
    d.owl_defense_certain = c.defense_certain;
    reset_move_reasons();
    add_owl_move_reasons(c.color);
    EXPECT_TRUE(has_move_reason(at("C2"), c.reason_type, white));
  }
}

TEST(OwlMoveReasons, CertainAttackGivesNoUncertainReasonToAnOwnLiveDragon) {
  setup_owl_position(straight_three);
  const int white = dragon[at("A1")].origin;
  for (int k = 0; k < number_of_dragons; k++)
    dragon2[k].owl_status = UNCHECKED;
  dragon2_record &d = dragon2[dragon[white].id];
  d.owl_status = ALIVE;
  d.owl_defense_point = at("C2");
  d.owl_attack_certain = 1;
  d.owl_defense_certain = 1;
  reset_move_reasons();
  add_owl_move_reasons(WHITE);
  EXPECT_FALSE(has_move_reason(at("C2"), REASON_UNCERTAIN_OWL, white));
}

}  // namespace
