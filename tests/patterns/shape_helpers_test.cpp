// The predicates, actions and helper-slot functions that the shape databases call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analysis/dragon.h"
#include "engine/analysis/optics.h"
#include "engine/board/game_moves.h"
#include "engine/board/options.h"
#include "engine/genmove/move_reasons.h"
#include "patterns/helpers.h"
#include "tests/analysis/influence_fixture.h"
#include "tests/support/board_check.h"
#include "tests/support/position_guard.h"

namespace {

// The diagram with real worm records (stored attack and defence codes) and
// empty move reasons.
void setup_with_worms(const std::vector<const char *> &rows)
{
  setup_influence_position(rows);
  make_worms();
  reset_move_reasons();
}

// Owns the characters that the pointers from as_rows refer to. The next as_rows call overwrites
// it, so one diagram must be set up before another is converted.
std::vector<std::string> rows_text;
std::vector<const char *> as_rows(const std::vector<std::string> &text)
{
  // The copy comes first and the pointers are taken from the copy, so they stay valid after a
  // temporary argument such as the result of counted_stones is gone.
  rows_text = text;
  std::vector<const char *> out;
  for (const std::string &r : rows_text)
    out.push_back(r.c_str());
  return out;
}

TEST(NoNeighborWormFlag, NeighboursAndTheirStoredAttacks)
{
  struct flag_case {
    const char *what;
    std::vector<const char *> rows;
    const char *str;
    int expected;
  };
  const flag_case cases[] = {
      {"a lone stone has no neighbour",
       {". . . . .", ". . . . .", ". . X . .", ". . . . .", ". . . . ."}, "C3", 1},
      // White C4 has only D4 left: Black takes it.
      {"a neighbour in atari can be captured",
       {". . . . .", ". X O X .", ". . X . .", ". . . . .", ". . . . ."}, "C3", 0},
      {"a healthy neighbour",
       {". . . . .", ". . O . .", ". . X . .", ". . . . .", ". . . . ."}, "C3", 1},
  };
  // In the atari case White C4 is held by Black B4, D4 and C3 and has the single liberty C5, so
  // the flag drops to 0. The healthy C4 has three liberties and leaves the flag at 1: an enemy
  // neighbour does not clear it by its mere presence.
  for (const flag_case &c : cases) {
    setup_with_worms(c.rows);
    // The guard is taken after the setup, so that it compares the position just before the call
    // with the one just after. Built any earlier, it would see the setup itself as a change.
    const position_guard guard;
    EXPECT_EQ(no_neighbor_worm_flag(at(c.str)), c.expected) << c.what;
    EXPECT_TRUE(guard.unchanged()) << c.what;
  }
}

// Black mirrors White through the centre, with a Black stone on E5 itself.
std::vector<std::string> mirror_rows()
{
  // Each stone has its opposite in the other colour at the point turned by 180 degrees: Black C9
  // answers to White G1, White B5 to Black H5. Five such pairs and the lone Black E5 make 11
  // stones, 6 Black and 5 White.
  return {". . X . . . . . .", ". . . . . . O . .", ". . . X . . . . .",
          ". . . . . . X . .", ". O . . X . . X .", ". . O . . . . . .",
          ". . . . . O . . .", ". . X . . . . . .", ". . . . . . O . ."};
}

TEST(MirrorCenterCheck, OnlyWhiteFacingAnExactMirror)
{
  struct mirror_case {
    const char *what;
    std::vector<std::string> rows;
    const char *point;
    int color;
    float komi;
    int expected;
  };
  // Without E5 the remaining ten stones still mirror each other exactly, so this refusal does not
  // come from a broken mirror.
  std::vector<std::string> ten_stones = mirror_rows();
  ten_stones[4] = ". O . . . . . X .";
  // White G1 goes to H1 while Black C9 stays. The count remains 11 and E5 remains black, so the
  // broken pair is the one thing that differs from the accepted position.
  std::vector<std::string> moved = mirror_rows();
  moved[8] = ". . . . . . . O .";
  // A 10 x 10 board has no centre point. Two rows of three stones a side give 12 exactly mirrored
  // stones, more than in the accepted diagram, so neither the count nor the symmetry explains the
  // 0.
  std::vector<std::string> even(10, ". . . . . . . . . .");
  even[0] = "X X X . . . . . . .";
  even[9] = ". . . . . . . O O O";
  even[1] = "X X X . . . . . . .";
  even[8] = ". . . . . . . O O O";
  const mirror_case cases[] = {
      {"11 stones, Black on the centre", mirror_rows(), "E5", WHITE, 0.0f, 1},
      {"negative komi", mirror_rows(), "E5", WHITE, -5.5f, 1},
      {"even board", even, "E5", WHITE, 0.0f, 0},
      {"Black to move", mirror_rows(), "E5", BLACK, 0.0f, 0},
      {"komi 0.5", mirror_rows(), "E5", WHITE, 0.5f, 0},
      {"off the centre", mirror_rows(), "D5", WHITE, 0.0f, 0},
      {"only 10 stones", ten_stones, "E5", WHITE, 0.0f, 0},
      {"one white stone moved", moved, "E5", WHITE, 0.0f, 0},
  };
  const float saved_komi = komi;
  for (const mirror_case &c : cases) {
    setup_with_worms(as_rows(c.rows));
    // The check takes no komi argument, so each case sets the global. It is put back after the
    // loop, because later tests in the same process share it.
    komi = c.komi;
    const position_guard guard;
    EXPECT_EQ(mirror_center_check(at(c.point), c.color), c.expected) << c.what;
    EXPECT_TRUE(guard.unchanged()) << c.what;
  }
  komi = saved_komi;
}

// Black fills the top rows from the left, White the bottom rows from the right.
std::vector<std::string> counted_stones(int black, int white)
{
  // Expects black + white to be at most 81; beyond that the two fills would overlap. With 16 Black
  // the top row is full and the next holds A to G; with 17 White the bottom row is full and the
  // next holds B to J. E5, where the callers ask, is the 41st point from either end and stays
  // empty.
  std::vector<std::string> rows(9, std::string(9, '.'));
  for (int k = 0; k < black; k++)
    rows[k / 9][k % 9] = 'X';
  for (int k = 0; k < white; k++)
    rows[8 - k / 9][8 - k % 9] = 'O';
  return rows;
}

void mark_white_dragons(int status)
{
  // The status is written at each white stone, not just at one point of a dragon, so it does not
  // matter which stone a reader looks up. It goes by the stones on the board and therefore has to
  // run after the setup.
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
    if (ON_BOARD1(pos) && board[pos] == WHITE)
      dragon[pos].status = status;
}

TEST(HelperBoardPhaseCheck, StoneCountsColourAndWhiteDragons)
{
  struct phase_case {
    const char *what;
    int black, white, color, white_status;
    int expected;
  };
  // 9x9: more than 32 stones with more than 16 White is too late.
  const phase_case cases[] = {
      {"32 stones, 16 White", 16, 16, WHITE, DEAD, 1},
      {"33 stones, 17 White", 16, 17, WHITE, DEAD, 0},
      {"33 stones, 16 White", 17, 16, WHITE, DEAD, 1},
      {"32 stones, 17 White", 15, 17, WHITE, DEAD, 1},
      {"Black is refused", 16, 16, BLACK, DEAD, 0},
      {"a living White dragon", 16, 16, WHITE, ALIVE, 0},
  };
  for (const phase_case &c : cases) {
    setup_with_worms(as_rows(counted_stones(c.black, c.white)));
    mark_white_dragons(c.white_status);
    const position_guard guard;
    // The first argument is null, so the helper has to answer from the move, the colour and the
    // global tables alone.
    EXPECT_EQ(helper_board_phase_check(nullptr, 0, at("E5"), c.color), c.expected) << c.what;
    EXPECT_TRUE(guard.unchanged()) << c.what;
  }
}

TEST(HelperOpponentHasNoStones, OnlyOwnStones)
{
  setup_with_worms(as_rows(counted_stones(3, 0)));
  // The same three black stones are asked about from both sides: Black faces no white stone and
  // gets 1, White faces three black ones and gets 0.
  EXPECT_EQ(helper_opponent_has_no_stones(nullptr, 0, at("E5"), BLACK), 1);
  EXPECT_EQ(helper_opponent_has_no_stones(nullptr, 0, at("E5"), WHITE), 0);
}

// Black D5 takes the last liberty of White E5 but one. With Black F6 and G5 the
// white escape at F5 still leaves one liberty; with White D6 and E7 Black E6
// itself is in atari after the move.
TEST(HelperFollowupAfterTactics, RaisesTheFollowupAlsoWhenRejecting)
{
  struct followup_case {
    const char *what;
    std::vector<const char *> rows;
    int expected;
  };
  const followup_case cases[] = {
      {"the escape is caught",
       {". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
        ". . . . X X . . .", ". . . . O . X . .", ". . . . X . . . .",
        ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . ."}, 1},
      {"Black E6 can be taken",
       {". . . . . . . . .", ". . . . . . . . .", ". . . . O . . . .",
        ". . . O X . . . .", ". . . . O . . . .", ". . . . X . . . .",
        ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . ."}, 0},
  };
  // In the first case White E5 is left with F5 after Black D5, and running there gains just F4, so
  // the threat holds. In the second White can answer by taking Black E6 at its last liberty F6,
  // which frees E5.
  for (const followup_case &c : cases) {
    setup_with_worms(c.rows);
    const int move = at("D5");
    const position_guard guard;
    EXPECT_EQ(helper_followup_after_tactics(nullptr, 0, move, BLACK), c.expected) << c.what;
    EXPECT_TRUE(guard.unchanged()) << c.what;
    // The same value is expected whether the helper returned 1 or 0: the followup is a side effect
    // of the call, not a consequence of accepting the move.
    EXPECT_FLOAT_EQ(move_candidates[move].followup_value, 2 * worm[at("E5")].effective_size)
        << c.what;
  }
}

int attack_either_reasons(int move)
{
  return has_move_reason(move, REASON_ATTACK_EITHER, -1);
}

TEST(TestAttackEitherMove, DoubleAtariAndStringsAlreadyLost)
{
  struct either_case {
    const char *what;
    std::vector<const char *> rows;
    const char *move, *a, *b;
    int reasons;
  };
  // After Black D5 White C5 has only C4 left and E5 only E4, and one move cannot save both. In the
  // corner case White A8 would leave A9-A8 the one liberty B8, so Black takes the stones anyway;
  // J9 is the same on the other side.
  const either_case cases[] = {
      // Black D5 puts White C5 and E5 in atari at once.
      {"double atari",
       {". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
        ". . X . X . . . .", ". X O . O X . . .", ". . . . . . . . .",
        ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . ."},
       "D5", "C5", "E5", 1},
      // Both white corner stones die whatever White does: nothing to add.
      {"both already lost",
       {"O X . . . . . X O", ". . . . . . . . .", "X . . . . . . . X",
        ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
        ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . ."},
       "E5", "A9", "J9", 0},
  };
  for (const either_case &c : cases) {
    setup_with_worms(c.rows);
    const position_guard guard;
    // The call's effect is read back from the move reasons of the move, which the setup has
    // emptied for each case.
    test_attack_either_move(at(c.move), BLACK, at(c.a), at(c.b));
    EXPECT_TRUE(guard.unchanged()) << c.what;
    EXPECT_EQ(attack_either_reasons(at(c.move)), c.reasons) << c.what;
  }
}

TEST(TestAttackEitherMoveDeathTest, AMoveOnAStoneIsAnAssertion)
{
  // EXPECT_DEATH runs the block in a child process, so the diagram set up inside it does not reach
  // the tests that follow. The last argument is matched against the error output and requires the
  // message to name the helpers source. B4 already holds a black stone, which is what triggers it.
  EXPECT_DEATH(
      {
        setup_with_worms({". . . . .", ". X O . .", ". . . . .", ". . O . .", ". . . . ."});
        test_attack_either_move(at("B4"), BLACK, at("C4"), at("C2"));
      },
      "patterns/helpers");
}

// White E5 has the liberties F5 and E6; Black D5 next to it is in atari and
// can be saved at D4.
TEST(AddReverseFollowupChecked, StopsAtAnUndefendedNeighbourInAtari)
{
  struct reverse_case {
    const char *what;
    const char *move;
    bool added;
  };
  const reverse_case cases[] = {
      {"the move leaves D5 in atari", "G2", false},
      {"the move saves D5", "D4", true},
  };
  for (const reverse_case &c : cases) {
    setup_with_worms({". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
                      ". . . O . . . . .", ". . O X O . . . .", ". . . . X . . . .",
                      ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . ."});
    // The precondition of both cases: D5 must count as defendable in the worm records, or they
    // would not show the difference between leaving it and saving it. ASSERT ends the test here,
    // as the later checks would mean nothing.
    ASSERT_NE(worm[at("D5")].defense_codes[0], 0) << c.what;
    const int move = at(c.move);
    const position_guard guard;
    // After G2 White can still take D5 at D4, so no value is added for E5. D4 itself joins D5 to
    // E4 and removes the atari, and the full 2 * effective_size is expected.
    add_reverse_followup_checked(move, at("E5"));
    EXPECT_TRUE(guard.unchanged()) << c.what;
    EXPECT_FLOAT_EQ(move_candidates[move].reverse_followup_value,
                    c.added ? 2 * worm[at("E5")].effective_size : 0.0f)
        << c.what;
  }
}

TEST(FollowupValues, PrecisionOfTheTwoActions)
{
  setup_with_worms({". . . . .", ". O O . .", ". . . . .", ". . . . .", ". . . . ."});
  const int str = at("B4");
  // Replaces the computed size with a fraction that binary floating point cannot hold exactly, so
  // that the way the actions calculate can show in the last bits.
  worm[str].effective_size = 2.3f;
  add_followup_value(at("D2"), str);
  // EXPECT_EQ allows no rounding tolerance, unlike EXPECT_FLOAT_EQ. The expected value, about 6.6,
  // is worked out in double and rounded to float once; the reverse value below, about 4.6, is a
  // plain float sum without the extra 2.
  EXPECT_EQ(move_candidates[at("D2")].followup_value, static_cast<float>(2.0 * 2.3f + 2.0));
  add_reverse_followup(at("D1"), str);
  EXPECT_EQ(move_candidates[at("D1")].reverse_followup_value, 2.3f + 2.3f);
}

TEST(AtOwlAttackPoint, StatusAndThreatCases)
{
  struct owl_case {
    const char *what;
    int status, threat;
    const char *point;
    int expected;
  };
  // All cases share one record, with C3 as first and D3 as second attack point. A critical dragon
  // accepts C3 but not D3; a living one accepts neither unless the threat status is set, and then
  // both count.
  const owl_case cases[] = {
      {"critical, its attack point", CRITICAL, UNKNOWN, "C3", 1},
      {"critical, another point", CRITICAL, UNKNOWN, "D3", 0},
      {"alive, its attack point", ALIVE, UNKNOWN, "C3", 0},
      {"threatened, the second point", ALIVE, CAN_THREATEN_ATTACK, "D3", 1},
      {"threatened, the first point", ALIVE, CAN_THREATEN_ATTACK, "C3", 1},
      {"threatened, elsewhere", ALIVE, CAN_THREATEN_ATTACK, "E1", 0},
  };
  static dragon2_record record[1];
  for (const owl_case &c : cases) {
    setup_with_worms({". . . . .", ". O . . .", ". . . . .", ". . . . .", ". . . . ."});
    dragon2_record *saved = dragon2;
    // Points the global table at the one-element array for the duration of the call. The saved
    // pointer is put back before the next setup runs, so the setup does not work on the test's
    // record.
    dragon2 = record;
    record[0] = dragon2_record{};
    record[0].owl_status = c.status;
    record[0].owl_threat_status = c.threat;
    record[0].owl_attack_point = at("C3");
    record[0].owl_2nd_attack_point = at("D3");
    // The id is the index into dragon2, so 0 leads from the stone at B4 to record[0].
    dragon[at("B4")].id = 0;
    EXPECT_EQ(at_owl_attack_point(at(c.point), at("B4")), c.expected) << c.what;
    dragon2 = saved;
  }
  // Before the dragons are numbered there is no owl record to read.
  setup_with_worms({". . . . .", ". O . . .", ". . . . .", ". . . . .", ". . . . ."});
  // C3 was a hit in the table above, so the 0 has to come from the id: it must be tested before it
  // is used, since index -1 lies in front of the array.
  dragon[at("B4")].id = -1;
  EXPECT_EQ(at_owl_attack_point(at("C3"), at("B4")), 0);
}

TEST(AreaHelpers, OwnerOfTheAreaAndTheEyeSpace)
{
  struct area_case {
    const char *what;
    float black_influence, white_influence;
    int eyespace_color;
    int not_owned, not_opponent;
  };
  // Black to move: the record read is White's initial influence.
  const area_case cases[] = {
      {"nobody's area", 0.0f, 0.0f, EMPTY, 1, 1},
      {"Black's area", 60.0f, 0.0f, EMPTY, 0, 0},
      {"White's area", 0.0f, 60.0f, EMPTY, 1, 0},
      {"Black's eye space", 0.0f, 0.0f, BLACK, 0, 0},
  };
  for (const area_case &c : cases) {
    setup_with_worms({". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."});
    const int move = at("C3");
    initial_white_influence.black_influence[move] = c.black_influence;
    initial_white_influence.white_influence[move] = c.white_influence;
    initial_white_influence.territory_value[move] = 0.0f;
    white_eyespace[move].color = c.eyespace_color;
    EXPECT_EQ(helper_area_not_owned(nullptr, 0, move, BLACK), c.not_owned) << c.what;
    EXPECT_EQ(helper_area_not_opponent(nullptr, 0, move, BLACK), c.not_opponent) << c.what;
    // These tables are global, so the values are cleared again to keep one case from leaking into
    // the next or into another test.
    white_eyespace[move].color = EMPTY;
    initial_white_influence.black_influence[move] = 0.0f;
    initial_white_influence.white_influence[move] = 0.0f;
  }
}

TEST(StoredOrReadCodes, StoredAtTheGamePositionReadDeeper)
{
  // White C4 in atari: the stored codes say what the worm analysis found.
  setup_with_worms({". . . . .", ". X O X .", ". . X . .", ". . . . .", ". . . . ."});
  const int str = at("C4");
  ASSERT_NE(stored_or_read_attack(str), 0);
  // A stale stored code is what depth 0 answers; a trial move reads afresh.
  worm[str].attack_codes[0] = 0;
  // The planted codes say the opposite of the board, no attack and a sure defence. Whichever
  // answer comes back therefore shows whether it was stored or read.
  worm[str].defense_codes[0] = WIN;
  EXPECT_EQ(stored_or_read_attack(str), 0);
  EXPECT_EQ(stored_or_read_defense(str), WIN);
  // E1 does not touch C4; the move is there to leave depth 0, and reading then finds the true
  // codes, WIN and 0. The EXPECT checks do not leave the function on failure, so pop_move is still
  // reached.
  ASSERT_TRUE(trymove(at("E1"), BLACK, "test", 0));
  EXPECT_EQ(stored_or_read_attack(str), WIN);
  EXPECT_EQ(stored_or_read_defense(str), 0);
  pop_move();
}

TEST(OpponentInitialInfluence, TheOtherColoursRecord)
{
  // Compares addresses, not contents: callers get the global record itself, so values written to
  // it later are seen through the pointer.
  EXPECT_EQ(opponent_initial_influence(BLACK), &initial_white_influence);
  EXPECT_EQ(opponent_initial_influence(WHITE), &initial_black_influence);
}

TEST(ReplaceByDefensePoint, RedirectsOnlyWhenTheAtariCanBeSaved)
{
  // White D5 between Black C5 and E5. Black D6 leaves it in atari with D4 to
  // run to; with Black C4, E4 and D3 around that point D4 saves nothing.
  struct replace_case {
    const char *what;
    const char *row4, *row3;
    bool replaced;
  };
  const replace_case cases[] = {
      {"the atari can be answered at D4", ". . . . . . . . .", ". . . . . . . . .", true},
      {"D4 runs into Black C4, E4, D3", ". . X . X . . . .", ". . . X . . . . .", false},
  };
  // At D4 White would gain C4, E4 and D3 in the first case. In the second those three points are
  // black, and D4 would fill White's own last liberty.
  for (const replace_case &c : cases) {
    setup_with_worms({". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
                      ". . . . . . . . .", ". . X O X . . . .", c.row4, c.row3,
                      ". . . . . . . . .", ". . . . . . . . ."});
    const int move = at("D6");
    const position_guard guard;
    replace_by_defense_point(move, at("D5"));
    EXPECT_TRUE(guard.unchanged()) << c.what;
    // 0 means no redirection. Both cases ask about D6, and the first leaves D4 there, so the
    // second also shows that the old entry does not survive into a new position.
    EXPECT_EQ(replacement_map[move], c.replaced ? at("D4") : 0) << c.what;
  }
}

TEST(HelperSafeMoveCheck, OnlyAgainstDeadOpponentsAndForSafeMoves)
{
  struct reinforce_case {
    const char *what;
    int scoring;
    int live_black;
    const char *move;
    int expected;
  };
  // White D4-D5 stands alone; White A1 between Black A2 and B1 is suicide.
  const reinforce_case cases[] = {
      {"Black has no live dragon", 0, 0, "E4", 1},
      {"a live Black dragon", 0, 1, "E4", 0},
      {"scoring", 1, 0, "E4", 0},
      {"a self-atari in the corner", 0, 0, "A1", 0},
  };
  for (const reinforce_case &c : cases) {
    setup_with_worms({". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
                      ". . . . . . . . .", ". . . O . . . . .", ". . . O . . . . .",
                      ". . . . . . . . .", "X . . . . . . . .", ". X . . . . . . ."});
    // Both globals are saved and restored within each pass, and set after the setup, so the helper
    // sees the values of the case.
    const int saved_scoring = scoring_mode;
    const int saved_live = live_black_dragons;
    scoring_mode = c.scoring;
    live_black_dragons = c.live_black;
    const position_guard guard;
    // Only zero or nonzero is compared, so the helper may return any nonzero code for an accepted
    // move.
    EXPECT_EQ(helper_safe_move_check(nullptr, 0, at(c.move), WHITE) != 0, c.expected != 0)
        << c.what;
    EXPECT_TRUE(guard.unchanged()) << c.what;
    scoring_mode = saved_scoring;
    live_black_dragons = saved_live;
  }
}

}  // namespace
