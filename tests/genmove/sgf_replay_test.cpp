// Replay of SGF records into the engine: header, main line with stop targets,
// handicap, setup stones, turn, ko point, orientation, refused records and
// node-by-node stepping through a record with a bad move.

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/board/board.h"
#include "engine/board/printutils.h"
#include "engine/genmove/interface.h"
#include "sgf/sgfnode.h"
#include "tests/genmove/genmove_fixture.h"
#include "utils/rotate.h"

namespace {

// Replays SGF text into the engine and compares the resulting globals, such as the board, komi and
// ko point, with expected values. A table of records drives one parameterised test that can read
// the header and then loads the main line; the later tests take single rules, down to the
// functions that handle one node. Engine state is global, so each test begins with
// start_engine_for_tests and sets its own board size, through reset_game_setup, engine_clear_board
// or the header. A tree built by a test belongs to it and is discarded at its end.
struct replay_case {
  const char *name;
  const char *sgf;
  // Null replays to the end. Digits stop before the move of that number, so "3" leaves two moves
  // on the board; a point name stops before the move played there.
  const char *until;
  bool header_first;  // read_sgf_header before the replay, as a load does
  int color;          // the colour returned
  // Both stone lists are compared as whole strings with stones_of, so they must follow its order:
  // rows from the top, each from left to right.
  const char *black;
  const char *white;
  float komi;
  int handicap_stones;      // afterwards
  const char *root_ha;      // HA text of the root afterwards, null for none
  const char *warning;      // a text of standard error, null for silence
};

// Parameterised tests print the case by its name, not its bytes.
void PrintTo(const replay_case &c, std::ostream *os) { *os << c.name; }

// HA by itself puts no stone on the board: HA[4] without moves ends with an empty board and a
// count of 4. White's first move brings the stones out, even when the stop target holds that move
// back. Reading the header first also decides the komi of a handicap game without KM, 0.5 instead
// of the 5.5 set beforehand.
const replay_case replay_cases[] = {
    {"stop at 1 keeps the setup stones before the first move",
     "(;SZ[9]KM[6.5]AB[cc];AW[gg];B[ee];W[dd])", "1", true, BLACK, "C7", "G3", 6.5f, 0,
     nullptr, nullptr},
    {"stop at 1 before White's first move places the handicap first",
     "(;SZ[9]HA[2];W[ee])", "1", true, WHITE, "G7 C3", "", 0.5f, 2, "2", nullptr},
    {"HA 4 without KM after the header gets 0.5", "(;SZ[9]HA[4])", nullptr, true, WHITE, "",
     "", 0.5f, 4, "4", nullptr},
    {"HA 4 without KM and no header gets 5.5", "(;SZ[9]HA[4])", nullptr, false, WHITE, "", "",
     5.5f, 4, "4", nullptr},
    {"PL 2 gives White the move", "(;SZ[9]AB[ee]PL[2])", nullptr, true, WHITE, "E5", "", 5.5f,
     0, nullptr, nullptr},
    // White's move still meets an empty board, so the (empty) handicap is recorded.
    {"a pass is replayed as a pass", "(;SZ[9];B[];W[ee])", nullptr, true, BLACK, "", "E5",
     5.5f, 0, "0", nullptr},
    {"a stop point J10 on 19x19 is column 8, row 9", "(;SZ[19];B[aa];W[ij];B[bb])", "J10",
     true, WHITE, "A19", "", 5.5f, 0, nullptr, nullptr},
    {"a stop point in lower case", "(;SZ[19];B[aa];W[ij];B[bb])", "j10", true, WHITE, "A19",
     "", 5.5f, 0, nullptr, nullptr},
    {"a stop move number counts the moves played", "(;SZ[9];B[aa];W[bb];B[cc];W[dd])", "3",
     true, BLACK, "A9", "B8", 5.5f, 0, nullptr, nullptr},
    {"a move on an occupied point stops the replay with both warnings",
     "(;SZ[9];B[ee];W[ee];B[dd])", nullptr, true, WHITE, "E5", "", 5.5f, 0, nullptr,
     "WARNING: Move off board or on occupied position found in sgf-file.\n"
     "Move at E5 ignored, trying to proceed.\n"},
    {"a setup stone on an occupied point is skipped", "(;SZ[9]AB[ee]AW[ee][dd])", nullptr,
     true, BLACK, "E5", "D6", 5.5f, 0, nullptr,
     "Illegal SGF! attempt to add a stone at occupied point E5\n"},
    {"HA 12 on 9x9 keeps the nine stones placed",
     "(;SZ[9]HA[12];W[aa])", nullptr, true, BLACK, "C7 E7 G7 C5 E5 G5 C3 E3 G3", "A9", 0.5f, 9,
     "9", nullptr},
    {"HA 3 on 6x6 places nothing and says so", "(;SZ[6]HA[3];W[aa])", nullptr, true, BLACK,
     "", "A6", 0.5f, 0, "0", nullptr},
};

class ReplayTable : public ::testing::TestWithParam<replay_case> {};

TEST_P(ReplayTable, ReplaysTheMainLine) {
  const replay_case &c = GetParam();
  start_engine_for_tests();
  game_setup setup{};
  // The setup starts at 19 lines although most records are smaller, so the stones come out right
  // only if the replay takes the size from SZ.
  reset_game_setup(&setup, 19, 5.5f);
  setup.game_record = tree_of_text(c.sgf);
  ASSERT_NE(setup.game_record.root, nullptr);

  ::testing::internal::CaptureStderr();
  // Both 0 and 1 are successes here, telling whether HA is present; only -1 refuses the record.
  if (c.header_first) {
    EXPECT_GE(read_sgf_header(&setup, setup.game_record.root), 0);
  }
  const int color = load_sgf_game(&setup, &setup.game_record, c.until);
  const std::string messages = ::testing::internal::GetCapturedStderr();

  EXPECT_EQ(color, c.color);
  EXPECT_EQ(stones_of(BLACK), c.black);
  EXPECT_EQ(stones_of(WHITE), c.white);
  EXPECT_FLOAT_EQ(komi, c.komi);
  EXPECT_EQ(setup.handicap_stones, c.handicap_stones);
  char *ha = nullptr;
  const int has_ha = sgfReadTextProp(setup.game_record.root, "HA", &ha);
  // The int result is compared with a bool, so a property that is found must give exactly 1.
  EXPECT_EQ(has_ha, c.root_ha != nullptr);
  // Both sides are tested because a mismatch above does not end the test, and EXPECT_STREQ should
  // then not run against a missing text.
  if (has_ha && c.root_ha != nullptr) {
    EXPECT_STREQ(ha, c.root_ha);
  }
  // The whole captured text must match, header messages included, so one extra warning fails the
  // case.
  EXPECT_EQ(messages, c.warning == nullptr ? "" : c.warning);
  sgftreeDiscard(&setup.game_record);
}

INSTANTIATE_TEST_SUITE_P(Records, ReplayTable, ::testing::ValuesIn(replay_cases),
                         [](const ::testing::TestParamInfo<replay_case> &info) {
                           // GoogleTest wants unique names made of letters, digits and
                           // underscores: "HA 3 on 6x6" becomes HA_3_on_6x6. Two cases that differ
                           // only in punctuation would therefore collide. The cast matters because
                           // isalnum is undefined for negative char values.
                           std::string name;
                           for (const char *p = info.param.name; *p; p++)
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return name;
                         });

TEST(SgfReplay, StopAtTheFirstMoveLeavesTheNodeBeforeItCurrent) {
  start_engine_for_tests();
  game_setup setup{};
  reset_game_setup(&setup, 9, 5.5f);
  setup.game_record = tree_of_text("(;SZ[9]AB[cc];AW[gg];B[ee])");
  ASSERT_EQ(load_sgf_game(&setup, &setup.game_record, "1"), BLACK);
  EXPECT_EQ(setup.to_move, BLACK);
  ASSERT_NE(setup.game_record.current, nullptr);
  // AW[gg] sits in a node of its own but is setup, not a move, so B[ee] is move 1. The current
  // node is then the one holding AW, where play can continue.
  EXPECT_EQ(setup.game_record.current, setup.game_record.root->first_child);
  sgftreeDiscard(&setup.game_record);
}

TEST(SgfReplay, AnIllegalPointSetsTheKoPoint) {
  start_engine_for_tests();
  game_setup setup{};
  reset_game_setup(&setup, 9, 5.5f);
  // Black F5 has just taken a white stone at E5; White may not retake at once.
  //   6  . . . . X O . . .
  //   5  . . . X * X O . .
  //   4  . . . . X O . . .
  //      A B C D E F G H J
  setup.game_record = tree_of_text("(;SZ[9]AB[de][fe][ef][ed]AW[ge][ff][fd]PL[W]IL[ee])");
  EXPECT_EQ(load_sgf_game(&setup, &setup.game_record, nullptr), WHITE);
  // White at E5 would capture the single stone F5, whose only liberty is E5, while Black's D5, E6
  // and E4 close the other sides. That is the shape IL needs to become a ko point.
  EXPECT_EQ(ko_point, pos_of(4, 4));
  EXPECT_EQ(is_legal(pos_of(4, 4), WHITE), 0);
  hash_value recomputed;
  // The hash is rebuilt from the board and the ko point and must equal the running one. Setting
  // ko_point without updating current_hash would leave the two apart.
  hash_recalc(&recomputed, board, ko_point);
  EXPECT_EQ(recomputed, current_hash);
  sgftreeDiscard(&setup.game_record);
}

TEST(SgfReplay, AnIllegalPointWithoutKoIsIgnored) {
  start_engine_for_tests();
  game_setup setup{};
  reset_game_setup(&setup, 9, 5.5f);
  // E5 is an empty point of an open board: no ko capture there.
  setup.game_record = tree_of_text("(;SZ[9]AB[ed]IL[ee])");
  load_sgf_game(&setup, &setup.game_record, nullptr);
  // Zero means no ko. E5 touches only Black's E6 here, so White playing there would capture
  // nothing.
  EXPECT_EQ(ko_point, 0);
  sgftreeDiscard(&setup.game_record);
}

TEST(SgfReplay, EveryOrientationMapsMovesAndStones) {
  start_engine_for_tests();
  // C7 (row 2, column 1 from the top left: "bc") and its seven images on 9x9.
  const std::set<std::pair<int, int>> images = {{2, 1}, {1, 2}, {2, 7}, {7, 2},
                                                {6, 1}, {1, 6}, {6, 7}, {7, 6}};
  // A set drops duplicates, so equality with the eight images at the end proves that no two
  // orientations coincide.
  std::set<std::pair<int, int>> seen;
  for (int orientation = 0; orientation < 8; orientation++) {
    game_setup setup{};
    reset_game_setup(&setup, 9, 5.5f);
    setup.game_record = tree_of_text("(;SZ[9]AW[ee];B[bc])");
    EXPECT_EQ(load_sgf_until(&setup, &setup.game_record, nullptr, orientation), WHITE);
    int ri, rj;
    // The expected point comes from rotate itself, with the size of the board. A left-right
    // mirror, for example, takes column 1 to 8 - 1 = 7, while row and column 4 map to 4 and leave
    // the centre in place.
    rotate(2, 1, &ri, &rj, 9, orientation);
    EXPECT_EQ(board[pos_of(ri, rj)], BLACK) << "orientation " << orientation;
    EXPECT_EQ(board[pos_of(4, 4)], WHITE) << "the centre stays";
    EXPECT_EQ(stones_on_board(BLACK), 1);
    seen.insert({ri, rj});
    // Orientation 0 must be the identity, which the comparison of sets alone could not show.
    if (orientation == 0) {
      EXPECT_EQ(std::make_pair(ri, rj), std::make_pair(2, 1));
    }
    sgftreeDiscard(&setup.game_record);
  }
  EXPECT_EQ(seen, images);
}

TEST(SgfReplay, RefusedRecordsLeaveTheGameInProgress) {
  start_engine_for_tests();
  // The SGF reader refuses the first two itself; a host may build such roots.
  const char *refused[][2] = {{"SZ", "25"}, {"SZ", "3"}, {"HA", "81"}};
  for (const auto &property : refused) {
    const std::string text = std::string(property[0]) + "[" + property[1] + "]";
    game_setup setup{};
    reset_game_setup(&setup, 13, 7.5f);
    setup.handicap_stones = 0;
    // Two stones and a size and komi unlike those of the record make a partly applied header
    // visible.
    engine_play_ij(3, 3, BLACK);
    engine_play_ij(9, 9, WHITE);
    const std::vector<std::string> before = board_rows();
    sgf_tree tree = {nullptr, nullptr};
    // In the HA case the root still says 9 lines and komi 5.5. A reader that applied these before
    // checking HA would fail the checks for 13 and 7.5 below.
    sgftreeNewRoot(&tree, 9, 5.5f);
    sgfReplaceProp(tree.root, property[0], property[1]);
    sgftreeAddMoveLast(&tree, BLACK, 0, 0);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(read_sgf_header(&setup, tree.root), -1) << text;
    const std::string messages = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(board_size, 13) << text;
    EXPECT_EQ(board_rows(), before) << text;
    EXPECT_FLOAT_EQ(komi, 7.5f) << text;
    EXPECT_EQ(move_number, 2) << text;
    EXPECT_EQ(setup.handicap_stones, 0) << text;
    // Only the handicap refusal prints something; a bad size is reported by the return value
    // alone.
    EXPECT_EQ(messages, text == "HA[81]" ? " Handicap HA[81] is unreasonable.\n Modify SGF file.\n"
                                         : "");
    sgftreeDiscard(&tree);
  }
}

TEST(SgfReplay, HeaderTakesDefaultsAndTellsWhetherHaIsThere) {
  start_engine_for_tests();
  // The result tells whether HA exists, not whether it is useful: HA[-3] returns 1 with a handicap
  // of 0 and the usual komi. HA[80] is the largest value taken on 9x9, one below the refused 81.
  struct {
    const char *sgf;
    int result, size;
    float komi;
    int handicap;
  } cases[] = {
      {"(;GM[1])", 0, 19, 5.5f, 0},
      {"(;SZ[9]KM[0.5]HA[80])", 1, 9, 0.5f, 80},
      {"(;SZ[5]HA[-3])", 1, 5, 5.5f, 0},
  };
  for (const auto &c : cases) {
    game_setup setup{};
    // Starting from 13 and 7.5 shows that missing properties get the defaults 19 and 5.5 instead
    // of keeping the previous game's values.
    reset_game_setup(&setup, 13, 7.5f);
    sgf_tree tree = tree_of_text(c.sgf);
    EXPECT_EQ(read_sgf_header(&setup, tree.root), c.result) << c.sgf;
    EXPECT_EQ(board_size, c.size) << c.sgf;
    EXPECT_FLOAT_EQ(komi, c.komi) << c.sgf;
    EXPECT_EQ(setup.handicap_stones, c.handicap) << c.sgf;
    sgftreeDiscard(&tree);
  }
}

TEST(SgfReplay, SteppingNodeByNodeSkipsMovesThatCannotBePlayed) {
  start_engine_for_tests();
  // The third node retakes an occupied point, the fourth is a suicide at A9
  // inside Black's A8 and B9, the fifth adds a stone on an occupied point.
  sgf_tree tree = tree_of_text(
      "(;SZ[9];B[ee];W[ee];B[ab];W[dd];B[ba];W[aa];AB[dd]AW[cc];B[cd])");
  engine_clear_board(9);
  int color = BLACK;
  ::testing::internal::CaptureStderr();
  std::vector<int> colors;
  // The returned colour goes into the next call, as a node without a move or PL hands it back
  // unchanged; the root and the setup node rely on this.
  for (sgf_node *node = tree.root; node != nullptr; node = node->first_child) {
    color = play_node_stones(node, color);
    colors.push_back(color);
  }
  const std::string messages = ::testing::internal::GetCapturedStderr();
  // Root, then each move passes the turn, the skipped ones included.
  const std::vector<int> expected = {BLACK, WHITE, BLACK, WHITE, BLACK,
                                     WHITE, BLACK, BLACK, WHITE};
  EXPECT_EQ(colors, expected);
  EXPECT_EQ(stones_of(BLACK), "B9 A8 C6 E5");
  // AB[dd] is refused because White holds D6, yet AW[cc] in the same node still lands on C7: a bad
  // setup stone does not end its node.
  EXPECT_EQ(stones_of(WHITE), "C7 D6");
  EXPECT_EQ(messages,
            "WARNING: Move off board or on occupied position found in sgf-file.\n"
            "Move at E5 ignored, trying to proceed.\n"
            "WARNING: Move off board or on occupied position found in sgf-file.\n"
            "Move at A9 ignored, trying to proceed.\n"
            "Illegal SGF! attempt to add a stone at occupied point D6\n");
  sgftreeDiscard(&tree);
}

TEST(SgfReplay, PlayNodeStonesReadsOnlyLettersForPl) {
  start_engine_for_tests();
  engine_clear_board(9);
  sgf_tree tree = tree_of_text("(;PL[2];PL[w];PL[W];PL[B])");
  sgf_node *node = tree.root;
  // An unknown text gives Black, not the colour passed in. The table above expects White for
  // PL[2], so that reading belongs to load_sgf_game and not to this function.
  EXPECT_EQ(play_node_stones(node, WHITE), BLACK);
  node = node->first_child;
  // The colour passed in is the opposite of the answer, so an ignored PL would show.
  EXPECT_EQ(play_node_stones(node, BLACK), WHITE);
  node = node->first_child;
  EXPECT_EQ(play_node_stones(node, BLACK), WHITE);
  node = node->first_child;
  EXPECT_EQ(play_node_stones(node, WHITE), BLACK);
  sgftreeDiscard(&tree);
}

TEST(SgfReplay, FindNodeMoveTakesTheLastPoint) {
  start_engine_for_tests();
  engine_clear_board(9);
  struct {
    const char *sgf;
    int found, i, j;
  } cases[] = {
      {"(;AW[cd])", 1, 3, 2},
      {"(;B[])", 0, -1, -1},
      {"(;GM[1])", 0, -1, -1},
      {"(;AB[aa]AW[bb])", 1, 1, 1},
  };
  for (const auto &c : cases) {
    sgf_tree tree = tree_of_text(c.sgf);
    // The start value 7 proves that a node without a point, a pass included, sets both coordinates
    // to -1. SGF names the column first, so "cd" gives row 3 and column 2.
    int i = 7, j = 7;
    EXPECT_EQ(find_node_move(tree.root, &i, &j), c.found) << c.sgf;
    EXPECT_EQ(i, c.i) << c.sgf;
    EXPECT_EQ(j, c.j) << c.sgf;
    sgftreeDiscard(&tree);
  }
  sgf_tree tree = tree_of_text("(;C[first]C[second])");
  EXPECT_STREQ(find_comment_property(tree.root), "first");
  sgftreeDiscard(&tree);
}

TEST(SgfReplay, ReplayNodesUntilStopsBeforeTheCountedMove) {
  start_engine_for_tests();
  engine_clear_board(9);
  sgf_tree tree = tree_of_text("(;AB[aa];W[bb];B[cc];W[dd])");
  sgf_node *stop = nullptr;
  int until = 2;
  // AB[aa] is not counted, so W[bb] is move 1 and B[cc] move 2. The replay stops with Black to
  // play and stop at the last node replayed.
  EXPECT_EQ(replay_nodes_until(tree.root, &until, &stop), BLACK);
  EXPECT_EQ(stop, tree.root->first_child);
  EXPECT_EQ(stones_of(BLACK), "A9");
  EXPECT_EQ(stones_of(WHITE), "B8");

  // Zero sets no limit, and the variable returns the number of moves passed, here 3. The board is
  // not cleared in between, so W[bb] meets its own stone from the first run and still counts.
  until = 0;
  EXPECT_EQ(replay_nodes_until(tree.root, &until, &stop), BLACK);
  EXPECT_EQ(until, 3);
  EXPECT_EQ(stones_of(BLACK), "A9 C7");
  sgftreeDiscard(&tree);
}

}  // namespace
