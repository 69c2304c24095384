// Trial moves on diagrams: captures, snapback, suicide, simple ko and the
// ko-master rules of reading.

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <ostream>
#include <string>
#include <vector>

#include "engine/board/board.h"
#include "tests/support/board_check.h"
#include "tests/support/board_diagram.h"
#include "tests/support/ko_diagrams.h"

namespace {

// Plays trial moves on small positions and checks what they change and that pop_move() takes it
// back. A successful trymove(), tryko() or try_move_with_komaster() adds a level to the reading
// stack, counted by stackp, and needs one pop, in reverse order. Board, hash, ko point, capture
// counts, string records and ko-master state are globals shared by the tests, so a test empties
// the stack before it ends and resets a ko-master state it assigned itself. The last tests load
// the string table, with a board full of single stones and with an endless ko.
struct capture_case {
  const char *name;
  std::vector<const char *> rows;
  int color;
  std::vector<const char *> removed;
  int new_liberties;
  const char *ko;  // expected ko point, or nullptr
  // Liberty counts of other strings afterwards, as {point, count} pairs.
  std::vector<std::pair<const char *, int>> liberties_after;
};

// Shown for GetParam() in the test listing.
void PrintTo(const capture_case &c, std::ostream *os) {
  *os << c.name;
}

class Captures : public ::testing::TestWithParam<capture_case> {};

TEST_P(Captures, TryAndPopAreExact) {
  const capture_case &c = GetParam();
  const diagram d = setup_diagram(c.rows);
  unsigned char before[BOARDSIZE];
  std::memcpy(before, board, BOARDSIZE);
  const hash_value hash_before = current_hash;
  const int captured_before = c.color == BLACK ? white_captured : black_captured;

  ASSERT_TRUE(trymove(d.move, c.color, "test", 0));
  EXPECT_TRUE(board_core_consistent());
  for (const char *p : c.removed)
    EXPECT_EQ(board[at(p)], EMPTY) << p;
  EXPECT_EQ((c.color == BLACK ? white_captured : black_captured) - captured_before,
            static_cast<int>(c.removed.size()));
  EXPECT_EQ(countlib(d.move), c.new_liberties);
  EXPECT_EQ(ko_point, c.ko ? at(c.ko) : 0);
  for (const auto &[point, count] : c.liberties_after)
    EXPECT_EQ(countlib(at(point)), count) << point;

  pop_move();
  // Compares the whole array, not just the points named in the case, so a stray write anywhere on
  // it would be found.
  EXPECT_EQ(0, std::memcmp(before, board, BOARDSIZE));
  EXPECT_EQ(current_hash, hash_before);
  EXPECT_EQ(ko_point, 0);
  EXPECT_EQ(c.color == BLACK ? white_captured : black_captured, captured_before);
  EXPECT_TRUE(board_core_consistent());
}

// SimpleKo takes one stone with a stone that stands alone and has just the emptied point as
// liberty, so B3 becomes the ko point. CaptureThatJoinsIsNoKo also takes one stone, but A4 joins
// B4 and B5 and has five liberties: A5, A3, B3, C4 and C5. In TwoStonesOnTheEdge C4 joins B4: A4,
// B3, C3 and D4 plus the emptied B5 and C5 make six.
INSTANTIATE_TEST_SUITE_P(
    Diagrams, Captures,
    ::testing::Values(
        capture_case{"OneStone",
                     {". . . . .", ". . X . .", ". X O * .", ". . X . .", ". . . . ."},
                     BLACK, {"C3"}, 4, nullptr, {{"B3", 4}, {"C4", 4}}},
        capture_case{"SimpleKo",
                     {". . . . .", ". X O . .", "X O * O .", ". X O . .", ". . . . ."},
                     BLACK, {"B3"}, 1, "B3", {{"B4", 3}, {"A3", 3}, {"B2", 3}}},
        capture_case{"AtariCapturesNothing",
                     {"X O O X .", ". * . . .", ". . . . .", ". . . . .", ". . . . ."},
                     BLACK, {}, 3, nullptr, {{"B5", 1}, {"A5", 1}}},
        capture_case{"TwoStringsAtOnce",
                     {". . . . .", ". X . X .", "X O * O X", ". X . X .", ". . . . ."},
                     BLACK, {"B3", "D3"}, 4, nullptr, {{"B4", 4}, {"E3", 3}}},
        capture_case{"TwoStonesOnTheEdge",
                     {"X O O X .", ". X * . .", ". . . . .", ". . . . .", ". . . . ."},
                     BLACK, {"B5", "C5"}, 6, nullptr, {{"A5", 2}, {"D5", 3}}},
        capture_case{"CaptureThatJoinsIsNoKo",
                     {"O X . . .", "* X . . .", ". . . . .", ". . . . .", ". . . . ."},
                     BLACK, {"A5"}, 5, nullptr, {}}),
    [](const ::testing::TestParamInfo<capture_case> &info) { return info.param.name; });

TEST(TrialMoves, MergingThreeStringsCountsEachLibertyOnce) {
  const diagram d = setup_diagram({". . . . .",
                                   ". . X . .",
                                   ". X * X .",
                                   ". . X . .",
                                   ". . . . ."});
  ASSERT_TRUE(trymove(d.move, BLACK, "test", 0));
  // C4 B3 D3 C2 and the centre: 3 liberties each, none shared but nothing counted twice.
  EXPECT_EQ(countstones(d.move), 5);
  // Besides the centre point each of the four stones had three liberties, 12 in all, but B4, D4,
  // B2 and D2 each touch two of them: 12 - 4 = 8.
  EXPECT_EQ(countlib(d.move), 8);
  EXPECT_EQ(string_origin(d.move), at("C4"));
  EXPECT_TRUE(board_core_consistent());
  pop_move();
  EXPECT_EQ(countstones(at("C4")), 1);
  EXPECT_TRUE(board_core_consistent());
}

TEST(TrialMoves, TwentyOneLibertiesDropToTwenty) {
  board_size = 19;
  init_board_core_for_tests();
  reset_board();
  for (int j = 3; j < 12; j++)
    setup_add_stone(pos_of(9, j), BLACK);
  // Nine stones: 2*9 + 2 = 20 liberties; one more below the first gives 21.
  setup_add_stone(pos_of(10, 3), BLACK);
  ASSERT_EQ(countlib(pos_of(9, 5)), 21);
  // A record stores 20 liberties, so at 21 one is missing from its list. Once White stands on
  // (8,5) the count fits again, and the list must hold all 20 that remain, whichever one was left
  // out before.
  ASSERT_TRUE(trymove(pos_of(8, 5), WHITE, "test", 0));
  EXPECT_EQ(countlib(pos_of(9, 5)), 20);
  EXPECT_TRUE(board_core_consistent());
  pop_move();
  EXPECT_EQ(countlib(pos_of(9, 5)), 21);
  EXPECT_TRUE(board_core_consistent());
}

TEST(TrialMoves, Snapback) {
  setup_diagram({". . X . .",
                 "O O X . .",
                 "X X . . .",
                 ". . . . .",
                 ". . . . ."});
  // The throw-in at A5 is taken at B5, and the capture leaves White in atari.
  ASSERT_TRUE(trymove(at("A5"), BLACK, "throw-in", 0));
  EXPECT_EQ(countlib(at("A5")), 1);
  EXPECT_EQ(countlib(at("A4")), 1);
  ASSERT_TRUE(trymove(at("B5"), WHITE, "capture", 0));
  EXPECT_EQ(board[at("A5")], EMPTY);
  EXPECT_EQ(black_captured, 1);
  // One stone was taken, but by a string of three, so no ko arises and Black may play A5 again at
  // once.
  EXPECT_EQ(ko_point, 0);
  EXPECT_EQ(countlib(at("B5")), 1);
  EXPECT_EQ(countstones(at("B5")), 3);
  ASSERT_TRUE(trymove(at("A5"), BLACK, "snapback", 0));
  EXPECT_EQ(white_captured, 3);
  EXPECT_EQ(countlib(at("A5")), 2);
  EXPECT_EQ(countlib(at("A3")), 5);
  EXPECT_TRUE(board_core_consistent());
  pop_move();
  pop_move();
  pop_move();
  EXPECT_EQ(black_captured, 0);
  EXPECT_EQ(white_captured, 0);
  EXPECT_EQ(board[at("A5")], EMPTY);
  EXPECT_EQ(countlib(at("A4")), 2);
  EXPECT_TRUE(board_core_consistent());
}

TEST(TrialMoves, SuicideIsRefusedAndChangesNothingButTheTriedMark) {
  setup_diagram({"* O . . .",
                 "O . . . .",
                 ". . . . .",
                 ". . . . .",
                 ". . . . ."});
  const int pos = at("A5");
  const hash_value hash = current_hash;
  // The mark is cleared first so that the 1 found afterwards comes from the refused calls: a
  // refused point still counts as tried.
  tried_point_marks[pos] = 0;
  EXPECT_FALSE(trymove(pos, BLACK, "suicide", 0));
  EXPECT_FALSE(tryko(pos, BLACK, "suicide"));
  EXPECT_FALSE(is_legal(pos, BLACK));
  EXPECT_EQ(tried_point_marks[pos], 1);
  EXPECT_EQ(stackp, 0);
  EXPECT_EQ(current_hash, hash);
  EXPECT_EQ(board[pos], EMPTY);
  EXPECT_TRUE(is_legal(PASS_MOVE, BLACK));
}

TEST(TrialMoves, OccupiedPointIsRefused) {
  setup_diagram({"X . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."});
  EXPECT_FALSE(trymove(at("A5"), WHITE, "occupied", 0));
  EXPECT_FALSE(is_legal(at("A5"), WHITE));
  EXPECT_EQ(stackp, 0);
}

TEST(TrialMoves, TenNestedTriesAndPopsRestoreEverything) {
  setup_diagram({". . . . . . .",
                 ". X O . . . .",
                 "X O . O . . .",
                 ". X O . X . .",
                 ". . . X O X .",
                 ". . . . . . .",
                 ". . . . . . ."});
  unsigned char before[BOARDSIZE];
  std::memcpy(before, board, BOARDSIZE);
  const hash_value hash = current_hash;
  // Tries take new string records. After the pops the number in use must be back as well, or
  // repeated reading would use up the table.
  const int used = strings_used;
  // The first move, C5, takes the white stone at B5, so the undo has a capture to put back as well
  // as stones to lift.
  const char *moves[10] = {"C5", "E2", "F6", "F4", "A6", "E5", "G7", "D6", "G3", "E6"};
  for (int k = 0; k < 10; k++) {
    ASSERT_TRUE(trymove(at(moves[k]), k % 2 ? WHITE : BLACK, "nest", 0)) << moves[k];
    ASSERT_TRUE(board_core_consistent());
  }
  EXPECT_EQ(stackp, 10);
  int move = 0, color = 0;
  // Stack entries count from 0, so entry 3 is the fourth move, and odd entries are White's.
  stack_move_at(3, &move, &color);
  EXPECT_EQ(move, at("F4"));
  EXPECT_EQ(color, WHITE);
  // The second argument is the entry to start from: A6 is entry 4 and is found from 2, while C5 is
  // entry 0 and is passed over from 1.
  EXPECT_TRUE(stack_contains_move(at("A6"), 2));
  EXPECT_FALSE(stack_contains_move(at("C5"), 1));
  for (int k = 0; k < 10; k++)
    pop_move();
  EXPECT_EQ(0, std::memcmp(before, board, BOARDSIZE));
  EXPECT_EQ(current_hash, hash);
  EXPECT_EQ(strings_used, used);
  EXPECT_EQ(white_captured + black_captured, 0);
  EXPECT_TRUE(board_core_consistent());
}

// The simple ko of the diagrams below: Black takes at C3, White may not take back
// at once at B3.
const std::vector<const char *> &ko_rows = simple_ko_diagram;

TEST(SimpleKo, RetakeWaitsForOneMoveElsewhere) {
  setup_diagram(ko_rows);
  ASSERT_TRUE(trymove(at("C3"), BLACK, "take", 0));
  ASSERT_EQ(ko_point, at("B3"));
  // The hash covers the ko point as well as the stones, so the same stones with and without a
  // forbidden retake count as different positions.
  hash_value expected = 0;
  hash_recalc(&expected, board, at("B3"));
  EXPECT_EQ(current_hash, expected);
  EXPECT_TRUE(is_ko_retake(at("B3"), WHITE));
  EXPECT_FALSE(is_ko_retake(at("B3"), BLACK));
  EXPECT_FALSE(is_legal(at("B3"), WHITE));
  EXPECT_FALSE(trymove(at("B3"), WHITE, "retake", 0));

  // A ko threat and its answer clear the ko point; then the retake is allowed.
  ASSERT_TRUE(trymove(at("E1"), WHITE, "threat", 0));
  EXPECT_EQ(ko_point, 0);
  ASSERT_TRUE(trymove(at("E5"), BLACK, "answer", 0));
  EXPECT_TRUE(is_legal(at("B3"), WHITE));
  ASSERT_TRUE(trymove(at("B3"), WHITE, "retake", 0));
  EXPECT_EQ(ko_point, at("C3"));
  EXPECT_TRUE(board_core_consistent());
  pop_move();
  pop_move();
  pop_move();
  // The three pops take back retake, answer and threat. Each brings back the ko point that held
  // before its move, which ends at B3 again.
  EXPECT_EQ(ko_point, at("B3"));
  pop_move();
  EXPECT_EQ(ko_point, 0);
  EXPECT_TRUE(board_core_consistent());
}

TEST(SimpleKo, TrykoIgnoresTheRuleAndPopRestoresTheKoPoint) {
  setup_diagram(ko_rows);
  ASSERT_TRUE(trymove(at("C3"), BLACK, "take", 0));
  const hash_value with_ko = current_hash;
  // trymove() would refuse this point because ko_point is B3. tryko() skips that test but still
  // captures and sets the new ko point.
  ASSERT_TRUE(tryko(at("B3"), WHITE, "retake"));
  EXPECT_EQ(ko_point, at("C3"));
  EXPECT_EQ(board[at("C3")], EMPTY);
  EXPECT_TRUE(board_core_consistent());
  pop_move();
  EXPECT_EQ(ko_point, at("B3"));
  EXPECT_EQ(current_hash, with_ko);
  pop_move();
}

TEST(ReadingDepth, BeyondTheLimitTriesAreRefusedWithAMessage) {
  setup_diagram(ko_rows);
  ASSERT_TRUE(trymove(at("C3"), BLACK, "take", 0));
  // Pretend the reading is this deep; a refused try touches nothing else.
  stackp = MAX_READING_DEPTH;
  const hash_value hash = current_hash;
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(trymove(at("E5"), WHITE, "deep", 0));
  EXPECT_FALSE(tryko(at("E5"), WHITE, "deep"));
  EXPECT_FALSE(is_legal(at("E5"), WHITE));
  const std::string refused = ::testing::internal::GetCapturedStderr();
  const std::string message = "quorvel: Truncating search. This is beyond my reading ability!\n";
  // Each of the three refused calls prints its own line, is_legal() included, although it plays
  // nothing.
  EXPECT_EQ(refused, message + message + message);

  // A forbidden ko retake and a suicide are refused before the depth counts.
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(is_legal(at("B3"), WHITE));
  EXPECT_FALSE(trymove(at("B3"), WHITE, "retake", 0));
  EXPECT_TRUE(is_legal(PASS_MOVE, WHITE));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(current_hash, hash);
  EXPECT_EQ(board[at("E5")], EMPTY);
  EXPECT_EQ(stackp, MAX_READING_DEPTH);
  // One level less is still allowed.
  stackp = MAX_READING_DEPTH - 1;
  EXPECT_TRUE(is_legal(at("E5"), WHITE));
  // One try is really on the stack, so the depth must be 1 again before pop_move(), which would
  // otherwise try to undo a level that was never played.
  stackp = 1;
  pop_move();
  EXPECT_TRUE(board_core_consistent());
}

TEST(ReadingStack, PrintedMovesAndVariation) {
  setup_diagram(ko_rows);
  ASSERT_TRUE(trymove(at("C3"), BLACK, "take", 0));
  ASSERT_TRUE(trymove(at("E1"), WHITE, "threat", 0));
  // The printed number is one less than the counter, 7 for 8, and a counter of 0 drops the note
  // altogether, as the second dump shows.
  variation_counter = 8;
  ::testing::internal::CaptureStderr();
  dump_move_stack();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "B:C3 W:E1  (variation 7)\n");
  variation_counter = 0;
  ::testing::internal::CaptureStderr();
  dump_move_stack();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "B:C3 W:E1 \n");
  pop_move();
  pop_move();
}

TEST(ReadingStack, CountersFollowSuccessfulTries) {
  setup_diagram(ko_rows);
  reset_try_counter();
  const int nodes = reading_stats.nodes;
  variation_counter = 1;
  ASSERT_TRUE(trymove(at("C3"), BLACK, "take", 0));
  // The refused retake adds nothing: the two successful tries raise the try counter and the nodes
  // by 2 and the variation counter from 1 to 3.
  EXPECT_FALSE(trymove(at("B3"), WHITE, "refused", 0));
  ASSERT_TRUE(tryko(at("B3"), WHITE, "ko"));
  EXPECT_EQ(try_counter_value(), 2);
  EXPECT_EQ(reading_stats.nodes - nodes, 2);
  EXPECT_EQ(variation_counter, 3);
  variation_counter = 0;
  pop_move();
  pop_move();
}

// Ko-master rules, on the board with two kos.
const std::vector<const char *> &two_kos = two_kos_diagram;

struct komaster_case {
  const char *name;
  bool white_takes_first;  // White takes at G3 first, leaving a simple ko at F3
  int komaster_before;
  const char *kom_pos_before;  // nullptr for 0
  const char *move;
  int color;
  int consider_conditional;
  int played;
  int conditional;
  int komaster_after;
  const char *kom_pos_after;
};

void PrintTo(const komaster_case &c, std::ostream *os) {
  *os << c.name;
}

class KomasterRules : public ::testing::TestWithParam<komaster_case> {};

TEST_P(KomasterRules, Transition) {
  const komaster_case &c = GetParam();
  setup_diagram(two_kos);
  if (c.white_takes_first) {
    ASSERT_TRUE(trymove(at("G3"), WHITE, "take", 0));
    ASSERT_EQ(ko_point, at("F3"));
  }
  const int level = stackp;
  komaster = c.komaster_before;
  kom_pos = c.kom_pos_before ? at(c.kom_pos_before) : 0;
  // No case expects -1, so a call that left the output unset, even while refusing the move, would
  // fail.
  int conditional = -1;
  const int played =
      try_move_with_komaster(at(c.move), c.color, "komaster", 0, &conditional,
                             c.consider_conditional);
  EXPECT_EQ(played, c.played);
  EXPECT_EQ(conditional, c.conditional);
  EXPECT_EQ(stackp, level + c.played);
  EXPECT_EQ(komaster, c.komaster_after);
  EXPECT_EQ(kom_pos, c.kom_pos_after ? at(c.kom_pos_after) : 0);
  if (played) {
    EXPECT_TRUE(board_core_consistent());
    pop_move();
  }
  while (stackp > 0)
    pop_move();
  // The state was set by assignment, not by a try, so it is cleared by hand and the next test
  // finds it empty.
  komaster = EMPTY;
  kom_pos = 0;
}

// In the last two cases White has taken at G3 and Black may not retake at F3. With
// consider_conditional set the try is made all the same, reports 1 and makes Black ko-master with
// kom_pos at G3, the stone just taken; with 0, as in ForbiddenRetakeIsRefused, nothing changes. An
// opposing ko-master at E5, away from the capture, turns gray, and a gray state refuses the ko
// capture at C8 but lets a plain move such as E6 through.
INSTANTIATE_TEST_SUITE_P(
    Table, KomasterRules,
    ::testing::Values(
        komaster_case{"EmptyWithoutKoStaysEmpty", false, EMPTY, nullptr, "C8", BLACK, 0, 1, 0,
                      EMPTY, nullptr},
        komaster_case{"EmptyWithKoElsewhereBecomesWeak", true, EMPTY, nullptr, "C8", BLACK, 0, 1,
                      0, WEAK_KO, "F3"},
        komaster_case{"WeakKoAtADiagonalMovesToTheNewKo", true, WEAK_KO, "C9", "C8", BLACK, 0, 1,
                      0, WEAK_KO, "F3"},
        komaster_case{"WeakKoWithoutSimpleKoStays", false, WEAK_KO, "C9", "C8", BLACK, 0, 1, 0,
                      WEAK_KO, "C9"},
        komaster_case{"WeakKoFarAwayIsRefused", true, WEAK_KO, "E5", "C8", BLACK, 0, 0, 0,
                      WEAK_KO, "E5"},
        komaster_case{"WeakKoEndsWithAnOrdinaryMove", false, WEAK_KO, "C9", "E5", BLACK, 0, 1, 0,
                      EMPTY, nullptr},
        komaster_case{"OwnKomasterAtADiagonalFollowsTheCapture", false, BLACK, "A9", "C8", BLACK,
                      0, 1, 0, BLACK, "B8"},
        komaster_case{"OwnKomasterFarAwayIsRefused", false, BLACK, "E5", "C8", BLACK, 0, 0, 0,
                      BLACK, "E5"},
        komaster_case{"OpponentKomasterAtTheKoPointRefuses", false, WHITE, "C8", "C8", BLACK, 0,
                      0, 0, WHITE, "C8"},
        komaster_case{"OpponentKomasterElsewhereTurnsGray", false, WHITE, "E5", "C8", BLACK, 0,
                      1, 0, GRAY_WHITE, "E5"},
        komaster_case{"WhiteTakingAgainstBlackTurnsGray", false, BLACK, "E5", "G3", WHITE, 0, 1,
                      0, GRAY_BLACK, "E5"},
        komaster_case{"GrayRefusesEveryKoCapture", false, GRAY_WHITE, "E5", "C8", BLACK, 0, 0, 0,
                      GRAY_WHITE, "E5"},
        komaster_case{"GrayAllowsOrdinaryMoves", false, GRAY_BLACK, "E5", "E6", WHITE, 0, 1, 0,
                      GRAY_BLACK, "E5"},
        komaster_case{"FinishedFightIsReleasedFirst", false, WHITE, "D8", "C8", BLACK, 0, 1, 0,
                      EMPTY, nullptr},
        komaster_case{"ForbiddenRetakeIsRefused", true, EMPTY, nullptr, "F3", BLACK, 0, 0, 0,
                      EMPTY, nullptr},
        komaster_case{"ConditionalRetakeMakesTheMoverKomaster", true, EMPTY, nullptr, "F3",
                      BLACK, 1, 1, 1, BLACK, "G3"},
        komaster_case{"ConditionalRetakeFromWeakKo", true, WEAK_KO, "F3", "F3", BLACK, 1, 1, 1,
                      BLACK, "G3"}),
    [](const ::testing::TestParamInfo<komaster_case> &info) { return info.param.name; });

TEST(KomasterRulesUndo, ChangesAfterTheTryAreUndoneByItsPop) {
  setup_diagram(two_kos);
  ASSERT_TRUE(trymove(at("G3"), WHITE, "take", 0));
  int conditional = 0;
  ASSERT_TRUE(try_move_with_komaster(at("F3"), BLACK, "retake", 0, &conditional, 1));
  EXPECT_EQ(komaster, BLACK);
  pop_move();
  EXPECT_EQ(komaster, EMPTY);
  EXPECT_EQ(kom_pos, 0);
  pop_move();
}

TEST(KomasterRulesUndo, ReleaseBelongsToTheLevelBelow) {
  setup_diagram(two_kos);
  ASSERT_TRUE(trymove(at("E1"), WHITE, "first", 0));
  komaster = WEAK_KO;
  kom_pos = at("C9");
  int conditional = 0;
  // A plain move ends the weak ko. The release is made before the move's own level starts, which
  // decides which pop brings the old state back.
  ASSERT_TRUE(try_move_with_komaster(at("E5"), BLACK, "plain", 0, &conditional, 0));
  EXPECT_EQ(komaster, EMPTY);
  pop_move();
  // Still released: it was logged before this try's frame.
  EXPECT_EQ(komaster, EMPTY);
  pop_move();
  // Taking back the enclosing try brings the weak ko back.
  EXPECT_EQ(komaster, WEAK_KO);
  EXPECT_EQ(kom_pos, at("C9"));
  komaster = EMPTY;
  kom_pos = 0;
}

}  // namespace

namespace {

// A legal 19x19 position of single stones only: empty points on the lattice
// (i + 2j) % 5 == 0 touch every other point, stones alternate in colour like a
// chessboard, and stones left without a liberty at the edge are taken away.
int fill_with_single_stones() {
  board_size = 19;
  init_board_core_for_tests();
  reset_board();
  // Neighbouring points differ by 1 or 2 in i + 2j, so the four neighbours of an inner point cover
  // the four other remainders of 5, and exactly one neighbour of an inner stone is left empty.
  // Neighbours also differ by one in i + j, so no two stones of one colour touch.
  for (int i = 0; i < 19; i++)
    for (int j = 0; j < 19; j++)
      if ((i + 2 * j) % 5 != 0)
        board[pos_of(i, j)] = (i + j) % 2 ? WHITE : BLACK;
  int stones = 0;
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (!IS_STONE(board[pos]))
      continue;
    // On the edge the lattice point may lie off the board: (0,3) has remainder 1 and its
    // neighbours on the board have 2, 3 and 4, so that stone goes. A removal can only add
    // liberties to the stones around it, so one pass is enough.
    bool liberty = false;
    for (int k = 0; k < 4; k++)
      liberty |= board[pos + delta[k]] == EMPTY;
    if (liberty)
      stones++;
    else
      board[pos] = EMPTY;
  }
  // The stones were written straight into the board, so hash and strings must be built anew before
  // a move can be tried. The 0 stands for no ko point.
  hash_recalc(&current_hash, board, 0);
  rebuild_strings();
  return stones;
}

TEST(StringTable, HoldsEveryStringOfACrowdedPosition) {
  const int stones = fill_with_single_stones();
  ASSERT_GT(stones, 240);
  EXPECT_EQ(strings_used, stones);
  EXPECT_TRUE(board_core_consistent());
  // Reading on top of it takes one more record per level.
  std::vector<int> tried;
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT && tried.size() < 40; pos++) {
    if (board[pos] == EMPTY && trymove(pos, tried.size() % 2 ? WHITE : BLACK, "crowd", 0)) {
      tried.push_back(pos);
      ASSERT_TRUE(board_core_consistent());
    }
  }
  EXPECT_EQ(tried.size(), 40u);
  while (stackp > 0)
    pop_move();
  EXPECT_EQ(strings_used, stones);
  EXPECT_TRUE(board_core_consistent());
  // A game move rebuilds the table from this position too.
  play_game_move(tried[0], BLACK);
  EXPECT_TRUE(board_core_consistent());
}

}  // namespace

namespace {

// Every ko capture takes a new string record; moves played without a rebuild
// rebuild the table once it is full and go on.
TEST(StringTable, MovesWithoutRebuildRebuildWhenTheTableIsFull) {
  setup_diagram(simple_ko_diagram);
  const int take = at("C3"), retake = at("B3");
  int rebuilds_seen = 0;
  // An even k is Black taking at C3, an odd k White taking back at B3 without waiting, as this
  // call does not hold to the ko rule. Twice the table size is more captures than there are
  // records, so a rebuild has to come.
  for (int k = 0; k < 2 * MAX_STRING_RECORDS; k++) {
    const int counter = position_counter;
    play_move_unrecorded(k % 2 ? retake : take, k % 2 ? WHITE : BLACK, 0);
    // A position counter that changes during the move is taken as the sign of a rebuild.
    rebuilds_seen += position_counter != counter;
    ASSERT_LT(strings_used, MAX_STRING_RECORDS);
    ASSERT_EQ(ko_point, k % 2 ? take : retake);
    // 97 is odd, so the checked moves fall on both colours in turn.
    if (k % 97 == 0) {
      ASSERT_TRUE(board_core_consistent());
    }
  }
  EXPECT_GE(rebuilds_seen, 1);
  // Each move takes exactly one stone, so the total equals the number of moves.
  EXPECT_EQ(white_captured + black_captured, 2 * MAX_STRING_RECORDS);
  EXPECT_TRUE(board_core_consistent());
}

}  // namespace
