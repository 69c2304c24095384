#include "engine/reading/readconnect.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/reading/connection_moves.h"
#include "engine/reading/depth_settings.h"
#include "engine/board/printutils.h"
#include "tests/reading/connection_fixture.h"
#include "tests/support/board_diagram.h"
#include "utils/random.h"

namespace {

struct connection_case {
  const char *name;
  std::initializer_list<const char *> rows;
  const char *str1;
  const char *str2;
  int connect_result;
  // Accepted connecting moves; the first null ends the list, an empty list
  // accepts any move.
  const char *connect_moves[2];
  int disconnect_result;
  const char *disconnect_moves[2];
};

bool move_accepted(int move, const char *const accepted[2]) {
  if (!accepted[0])
    return true;
  for (int k = 0; k < 2 && accepted[k]; k++)
    if (move == at(accepted[k]))
      return true;
  return false;
}

// Shapes both search forms read alike, worked out by hand.
const connection_case plain_shapes[] = {
    {"strings sharing a liberty",
     sharing_a_liberty, "C5", "E5", WIN, {"D5", nullptr}, 0, {nullptr, nullptr}},
    {"bamboo joint", bamboo_joint, "C5", "C3", WIN, {"C4", "D4"}, 0, {nullptr, nullptr}},
    // One cutting point is taken already: the other one cuts.
    {"cuttable diagonal",
     {". . . . . . .",  //
      ". . . . . . .",  //
      ". . X . . . .",  //
      ". . O X . . .",  //
      ". . . . . . .",  //
      ". . . . . . .",  //
      ". . . . . . ."},
     "C5", "D4", WIN, {"D5", nullptr}, WIN, {"D5", nullptr}},
    // The white cutting stone has one liberty: taking it joins the strings.
    {"capturable cutting stone",
     {". . . . . . .",  //
      ". . X O X . .",  //
      ". . . X . . .",  //
      ". . . . . . .",  //
      ". . . . . . .",  //
      ". . . . . . .",  //
      ". . . . . . ."},
     "C6", "E6", WIN, {"D7", nullptr}, 0, {nullptr, nullptr}},
};

const connection_case harder_shapes[] = {
    // White at C4 would be captured at once in the tiger's mouth, so
    // White's only cut is D5, which Black answers at C4.
    {"hanging connection",
     {". . . . . . .",  //
      ". . . . . . .",  //
      ". . X . . . .",  //
      ". . . X . . .",  //
      ". . X . . . .",  //
      ". . . . . . .",  //
      ". . . . . . ."},
     "C5", "D4", WIN, {nullptr, nullptr}, 0, {nullptr, nullptr}},
    // C6 has one liberty, which it shares with E6: White captures at once
    // even though the strings touch a common liberty.
    {"one string capturable outright",
     {". O . . . . .",  //
      "O X . X . . .",  //
      ". O . . . . .",  //
      ". . . . . . .",  //
      ". . . . . . .",  //
      ". . . . . . .",  //
      ". . . . . . ."},
     "B6", "D6", WIN, {"C6", nullptr}, WIN, {"C6", nullptr}},
    // A peep at a one-point jump: the push between the stones is the only
    // cut, so it is also the only connection.
    {"peep at a one-point jump",
     {". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . O . . . . .",  //
      ". . X . X . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . ."},
     "C5", "E5", WIN, {"D5", nullptr}, WIN, {"D5", nullptr}},
    // A one-point jump on the second line with a stone below the gap: White's
    // cut at D2 has one liberty and is taken at D3, and White cannot retake
    // (suicide), so the stones are connected.
    {"second-line jump over an edge stone",
     {". . . . . . .",  //
      ". . . . . . .",  //
      ". . . . . . .",  //
      ". . . . . . .",  //
      ". . O . O . .",  //
      ". . X . X . .",  //
      ". . . X . . ."},
     "C2", "E2", WIN, {nullptr, nullptr}, 0, {nullptr, nullptr}},
    // The strings join only by taking the ko at E5 and filling D5 later:
    // White must win the ko first to keep them apart. White fills the ko (or
    // takes C5 and then connects there) to cut.
    {"connection only through ko",
     {". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . X . . . . .",  //
      ". . O X O . . . .",  //
      ". . X O . O . . .",  //
      ". . O X O . . . .",  //
      ". . . X . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . ."},
     "D6", "D4", KO_A, {"E5", nullptr}, WIN, {"E5", "B5"}},
    // Both cutting points are White's, but the stone at D6 is caught: atari
    // at E6 and its extension to D7 is taken at E7, or atari at D7 and it is
    // chased along the top edge. Extending to E6 does not save it either:
    // the net at F6 leaves it two liberties it cannot use.
    {"cutting stone caught in a ladder",
     {". . X . . . .",  //
      ". . X O . . .",  //
      ". O O X X . .",  //
      ". . . . . . .",  //
      ". . . . . . .",  //
      ". . . . . . .",  //
      ". . . . . . ."},
     "C6", "D5", WIN, {"E6", "D7"}, 0, {nullptr, nullptr}},
    // Each stone has two liberties and shares one: the cut there is a
    // double atari and one of them falls; the connection there is solid.
    // The stone at E3 keeps an atari from below from capturing either.
    {"cut by a double atari",
     {". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . O . O . . .",  //
      ". . O X . X O . .",  //
      ". . . . . . . . .",  //
      ". . . . X . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . ."},
     "D5", "F5", WIN, {"E5", nullptr}, WIN, {"E5", nullptr}},
    // A lone one-point jump is cut by the wedge: after the atari at E4 and
    // the extension to E6, White can mend only one of D4 and F4, and the
    // cutting stone on the other side runs out with three liberties. White
    // connects at E5, or at E4 or E6, which leave the wedge in atari.
    {"wedge cuts a lone one-point jump",
     {". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . O . O . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . ."},
     "D5", "F5", WIN, {nullptr, nullptr}, WIN, {"E5", nullptr}},
    // The same jump with C5 behind D5: after the wedge E5, atari E4 and
    // extension E6, White mends at F4, and the cut at D4 is caught in a
    // ladder (D3, C4, B4, C3, C2, B3, B2, A3, A4) because C5 takes the
    // liberty the cutting stones need to get out at C4. The wedge fails.
    {"wedge into a jump that ladders the cut",
     {". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . O O . O . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . ."},
     "D5", "F5", WIN, {nullptr, nullptr}, 0, {nullptr, nullptr}},
    // Stones of one string are connected already.
    {"one string",
     {". . . . .",  //
      ". X X . .",  //
      ". . . . .",  //
      ". . . . .",  //
      ". . . . ."},
     "B4", "C4", WIN, {nullptr, nullptr}, 0, {nullptr, nullptr}},
};

// Reads both ways and in both argument orders; checks results and moves and
// that the position is left alone.
void check_connection_case(const connection_case &c) {
  SCOPED_TRACE(c.name);
  setup_diagram(c.rows);
  prepare_reading();
  const position_snapshot before = position_snapshot::take();
  int move = -1;
  EXPECT_EQ(connect_strings(at(c.str1), at(c.str2), &move), c.connect_result);
  if (c.connect_result) {
    EXPECT_TRUE(move_accepted(move, c.connect_moves)) << "move " << position_to_text(move);
  }
  EXPECT_TRUE(position_unchanged(before));

  move = -1;
  EXPECT_EQ(disconnect(at(c.str1), at(c.str2), &move), c.disconnect_result);
  if (c.disconnect_result) {
    EXPECT_TRUE(move_accepted(move, c.disconnect_moves)) << "move " << position_to_text(move);
  } else {
    EXPECT_EQ(move, 0);
  }
  EXPECT_TRUE(position_unchanged(before));
  // The order of the arguments does not matter.
  EXPECT_EQ(connect_strings(at(c.str2), at(c.str1), nullptr), c.connect_result);
  EXPECT_EQ(disconnect(at(c.str2), at(c.str1), nullptr), c.disconnect_result);
  EXPECT_TRUE(position_unchanged(before));
}

// Connection and disconnection of the common shapes.
TEST(ConnectionReading, CommonShapes) {
  for (const connection_case &c : plain_shapes)
    check_connection_case(c);
  for (const connection_case &c : harder_shapes)
    check_connection_case(c);
}

TEST(ConnectionReading, OneStringNeedsNoMove) {
  setup_diagram({". . . . .",  //
                 ". X X . .",  //
                 ". . . . .",  //
                 ". . . . .",  //
                 ". . . . ."});
  prepare_reading();
  int move = -1;
  EXPECT_EQ(connect_strings(at("B4"), at("C4"), &move), WIN);
  EXPECT_EQ(move, 0);
}

// An empty point as either string: nothing to connect, nothing to cut.
TEST(ConnectionReading, EmptyPoint) {
  setup_diagram({". . . . .",  //
                 ". X . . .",  //
                 ". . . . .",  //
                 ". . . . .",  //
                 ". . . . ."});
  prepare_reading();
  int move = -1;
  EXPECT_EQ(connect_strings(at("B4"), at("D2"), &move), 0);
  EXPECT_EQ(move, 0);
  move = -1;
  EXPECT_EQ(disconnect(at("D2"), at("B4"), &move), WIN);
  EXPECT_EQ(move, 0);
}

// With no node to spend every search gives up at once: the connection fails
// and the cut succeeds, even for strings sharing a liberty.
TEST(ConnectionReading, TinyNodeLimitGivesFixedAnswers) {
  setup_diagram(sharing_a_liberty);
  prepare_reading();
  const int saved_limit = connection_node_limit;
  connection_node_limit = 0;
  const position_snapshot before = position_snapshot::take();
  int move = -1;
  EXPECT_EQ(connect_strings(at("C5"), at("E5"), &move), 0);
  EXPECT_EQ(move, 0);
  move = -1;
  EXPECT_EQ(disconnect(at("C5"), at("E5"), &move), WIN);
  EXPECT_EQ(move, 0);
  EXPECT_EQ(connection_nodes, 1);
  EXPECT_TRUE(position_unchanged(before));

  // One node more: the shared liberty is found at the first node.
  connection_node_limit = 1;
  reading_tt_clear();
  EXPECT_EQ(connect_strings(at("C5"), at("E5"), &move), WIN);
  EXPECT_EQ(move, at("D5"));
  connection_node_limit = saved_limit;
}

// A node limit passed in the middle of a search: the first cut of the bamboo
// joint is tried at the first node, and the connecting reply, over the limit,
// gives up, so the cut counts as working.
TEST(ConnectionReading, NodeLimitPassedInTheMiddle) {
  setup_diagram(bamboo_joint);
  prepare_reading();
  const int saved_limit = connection_node_limit;
  connection_node_limit = 1;
  const position_snapshot before = position_snapshot::take();
  int move = 0;
  EXPECT_EQ(disconnect(at("C5"), at("C3"), &move), WIN);
  EXPECT_TRUE(move == at("C4") || move == at("D4")) << position_to_text(move);
  EXPECT_EQ(connection_nodes, 2);
  EXPECT_TRUE(position_unchanged(before));
  connection_node_limit = saved_limit;
}

// A second reading of the same question is answered from the transposition
// table at the first node, with the same result and move.
TEST(ConnectionReading, RepeatedReadingIsCached) {
  setup_diagram(one_point_jump);
  prepare_reading();
  int first_move = 0, second_move = 0;
  const int first = disconnect(at("E5"), at("G5"), &first_move);
  EXPECT_GT(connection_nodes, 1);
  const int second = disconnect(at("E5"), at("G5"), &second_move);
  EXPECT_EQ(connection_nodes, 1);
  EXPECT_EQ(second, first);
  EXPECT_EQ(second_move, first_move);
}

// The depth limit answers like the node limit.
TEST(ConnectionReading, DepthLimitGivesFixedAnswers) {
  setup_diagram(sharing_a_liberty);
  prepare_reading();
  const int saved = connect_depth2;
  connect_depth2 = -1;
  EXPECT_EQ(recursive_connect2(at("C5"), at("E5"), nullptr, 0), 0);
  EXPECT_EQ(recursive_disconnect2(at("C5"), at("E5"), nullptr, 0), WIN);
  connect_depth2 = saved;
}

// The candidates of an open one-point jump start with the point between.
TEST(ConnectionCandidates, OnePointJump) {
  setup_diagram(one_point_jump);
  prepare_reading();
  const position_snapshot before = position_snapshot::take();
  for (int colour : {BLACK, WHITE}) {
    SCOPED_TRACE(colour == BLACK ? "connecting" : "disconnecting");
    int moves[MAX_CONNECTION_CANDIDATES];
    float total = 0.0f;
    const int n = connect_moves_from_distances(at("E5"), at("G5"), colour, moves, &total);
    ASSERT_GE(n, 1);
    EXPECT_EQ(moves[0], at("F5"));
    EXPECT_NEAR(total, 0.95f, 1e-5f);
    for (int k = 0; k < n; k++)
      EXPECT_NE(board[moves[k]], BLACK) << k;
    EXPECT_TRUE(position_unchanged(before));
  }
}

// A white stone between the strings: connecting proposes its capture,
// disconnecting its rescue, never the stone itself.
TEST(ConnectionCandidates, OpponentStoneBetweenTheStrings) {
  setup_diagram({". . . . . . . . .",  //
                 ". . . . . . . . .",  //
                 ". . . . . . . . .",  //
                 ". . . X O X . . .",  //
                 ". . . . X . . . .",  //
                 ". . . . . . . . .",  //
                 ". . . . . . . . .",  //
                 ". . . . . . . . .",  //
                 ". . . . . . . . ."});
  prepare_reading();
  int moves[MAX_CONNECTION_CANDIDATES];
  float total;
  int n = connect_moves_from_distances(at("D6"), at("F6"), BLACK, moves, &total);
  bool capture_listed = false;
  for (int k = 0; k < n; k++) {
    EXPECT_NE(moves[k], at("E6"));
    capture_listed = capture_listed || moves[k] == at("E7");
  }
  EXPECT_TRUE(capture_listed);
  n = connect_moves_from_distances(at("D6"), at("F6"), WHITE, moves, &total);
  bool rescue_listed = false;
  for (int k = 0; k < n; k++) {
    EXPECT_NE(moves[k], at("E6"));
    rescue_listed = rescue_listed || moves[k] == at("E7");
  }
  EXPECT_TRUE(rescue_listed);
}

// Hand-made maps: a point both maps reached from the same neighbour is no
// candidate; scores that round to the same multiple of 0.001 keep map1's order.
TEST(ConnectionCandidates, ScoringOfHandMadeMaps) {
  setup_diagram(one_point_jump);
  prepare_reading();
  static connection_map map1, map2;
  init_connection_map(&map1);
  init_connection_map(&map2);
  struct point_values {
    const char *point;
    float a, sa, b, sb;
    const char *from1, *from2;
  };
  // Primary scores (a - sa) + (b - sb); none is well balanced.
  const point_values points[] = {
      {"B2", 1.0f, 0.5f, 0.5f, 0.5f, "B3", "B3"},       // 0.5, but not between the strings
      {"H8", 1.3004f, 1.0f, 1.0f, 1.0f, "H7", "G8"},    // 0.3004
      {"B8", 1.3001f, 1.0f, 1.0f, 1.0f, "B7", "C8"},    // 0.3001
      {"H2", 1.0f, 0.0f, 1.7f, 0.0f, "H3", "G2"},       // 2.7: too far from both
  };
  for (const point_values &v : points) {
    const int pos = at(v.point);
    queue_push_with_distance(pos, v.a, &map1);
    map1.step[pos] = v.sa;
    map1.came_from[pos] = at(v.from1);
    map2.dist[pos] = v.b;
    map2.step[pos] = v.sb;
    map2.came_from[pos] = at(v.from2);
  }
  const position_snapshot before = position_snapshot::take();
  int moves[MAX_CONNECTION_CANDIDATES];
  const int n = connection_move_candidates(at("E5"), at("G5"), BLACK, &map1, &map2, 5.0f, 5.0f,
                                           moves, 5.0f, NO_CANDIDATE_CUTOFF);
  EXPECT_TRUE(position_unchanged(before));
  ASSERT_EQ(n, 2);
  EXPECT_EQ(moves[0], at("H8"));
  EXPECT_EQ(moves[1], at("B8"));
}

struct cut_case {
  const char *name;
  float scores[3];
  int n;
  bool first_is_ko_capture;
  float cutoff;
  int expected;
};

// The cut keeps the moves within 1.5 of the best, or of the second best when
// the best is a ko capture, and none above the cutoff.
TEST(ConnectionCandidates, CutRule) {
  // Black's capture at C4 is a ko capture; D1 and E5 are plain points.
  setup_diagram({". . . . .",  //
                 ". X O . .",  //
                 "X O . O .",  //
                 ". X O . .",  //
                 ". . . . ."});
  const cut_case cases[] = {
      {"within 1.5 of the best", {1.0f, 2.4f, 2.6f}, 3, false, 100.0f, 2},
      {"all within 1.5", {1.0f, 2.4f, 2.5f}, 3, false, 100.0f, 3},
      {"ko capture first: the second score sets the limit", {1.0f, 2.4f, 3.8f}, 3, true, 100.0f, 3},
      {"ko capture first, beyond the second's limit", {1.0f, 2.0f, 3.6f}, 3, true, 100.0f, 2},
      {"best above the cutoff", {1.0f, 1.1f, 1.2f}, 3, false, 0.5f, 0},
      {"the cutoff cuts later moves", {1.0f, 1.1f, 1.2f}, 3, false, 1.15f, 2},
      {"no moves", {0.0f, 0.0f, 0.0f}, 0, false, 100.0f, 0},
  };
  for (const cut_case &c : cases) {
    SCOPED_TRACE(c.name);
    int moves[3] = {c.first_is_ko_capture ? at("C3") : at("E5"), at("D1"), at("A1")};
    float scores[3] = {c.scores[0], c.scores[1], c.scores[2]};
    EXPECT_EQ(cut_connection_candidates(c.n, moves, scores, BLACK, c.cutoff), c.expected);
  }
}

// Sorting keeps equal scores in list order.
TEST(ConnectionCandidates, EqualScoresKeepTheirOrder) {
  setup_diagram({". . . . .",  //
                 ". . . . .",  //
                 ". . . . .",  //
                 ". . . . .",  //
                 ". . . . ."});
  int moves[4] = {at("A1"), at("B1"), at("C1"), at("D1")};
  float scores[4] = {2.0f, 2.0f, 1.0f, 2.0f};
  EXPECT_EQ(cut_connection_candidates(4, moves, scores, BLACK, 100.0f), 4);
  EXPECT_EQ(moves[0], at("C1"));
  EXPECT_EQ(moves[1], at("A1"));
  EXPECT_EQ(moves[2], at("B1"));
  EXPECT_EQ(moves[3], at("D1"));
}

TEST(ConnectionCandidates, MoveNotTriviallyLost) {
  const point_case cases[] = {
      {"open point",
       {". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."},
       "C3", BLACK, 1},
      {"self-atari in the corner",
       {". O . . .", "O . . . .", ". . . . .", ". . . . .", ". . . . ."},
       "A5", BLACK, 0},
      {"ko capture",
       {". . . . .", ". X O . .", "X O . O .", ". X O . .", ". . . . ."},
       "C3", BLACK, 1},
  };
  check_point_cases(cases, move_not_trivially_lost);
}

// The older fixed-depth search on the plainest shapes.
TEST(OlderConnectionSearch, PlainShapes) {
  use_distance_connection_search = 0;
  for (const connection_case &c : plain_shapes)
    check_connection_case(c);
  use_distance_connection_search = 1;
}

TEST(OlderConnectionSearch, MoveLists) {
  int list[CONNECTION_LIST_SIZE] = {0};
  EXPECT_EQ(add_unique_to_list(list, 50), 1);
  EXPECT_EQ(add_unique_to_list(list, 60), 1);
  EXPECT_EQ(add_unique_to_list(list, 50), 0);
  EXPECT_EQ(add_unique_to_list(list, 70), 1);
  ASSERT_EQ(list[0], 3);
  const int other[] = {2, 70, 50};
  keep_common_entries(list, other);
  ASSERT_EQ(list[0], 2);
  EXPECT_EQ(list[1], 50);
  EXPECT_EQ(list[2], 70);
}

// Taking a lone stone in atari is a snapback when the taker is left in atari.
TEST(OlderConnectionSearch, SnapbackAndQuietCaptures) {
  // White's capture at B2 leaves the white stone one liberty, at A2.
  setup_diagram({". . . . .",  //
                 ". . . . .",  //
                 "O X . . .",  //
                 "X . X . .",  //
                 "O X . . ."});
  prepare_reading();
  EXPECT_EQ(snapback_capture_check(at("A2")), WIN);
  int move = 0;
  EXPECT_EQ(capture_status_quietly(at("A2"), &move), WIN);
  EXPECT_EQ(move, at("B2"));
  int escapes[CONNECTION_LIST_SIZE] = {0};
  EXPECT_EQ(add_atari_escape_moves(escapes, at("A2")), WIN);
  ASSERT_GE(escapes[0], 1);
  EXPECT_EQ(escapes[1], at("B2"));
  // A string with three liberties has no atari to escape.
  escapes[0] = 0;
  EXPECT_EQ(add_atari_escape_moves(escapes, at("C2")), 0);
  EXPECT_EQ(escapes[0], 0);

  // Without C2 the capturing stone keeps two liberties: no snapback.
  setup_diagram({". . . . .",  //
                 ". . . . .",  //
                 "O X . . .",  //
                 "X . . . .",  //
                 "O X . . ."});
  prepare_reading();
  EXPECT_EQ(snapback_capture_check(at("A2")), 0);
  // A stone that is not in atari is no snapback.
  EXPECT_EQ(snapback_capture_check(at("B3")), 0);
}

}  // namespace

namespace {

// Three stones in a row, each link a single shared liberty: taking either
// link breaks the chain. One string is joined already.
TEST(OlderConnectionSearch, ThreeStringChain) {
  const std::initializer_list<const char *> chain = {
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . X . X . X . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . ."};
  read_on_diagram(chain, [] {
    int move = 0;
    EXPECT_EQ(non_transitivity(at("C5"), at("E5"), at("G5"), &move), WIN);
    EXPECT_TRUE(move == at("D5") || move == at("F5")) << position_to_text(move);
  });
  const std::initializer_list<const char *> one_string = {
      ". . . . . . .",  //
      ". . . . . . .",  //
      ". . X X X . .",  //
      ". . . . . . .",  //
      ". . . . . . .",  //
      ". . . . . . .",  //
      ". . . . . . ."};
  read_on_diagram(one_string, [] {
    EXPECT_EQ(non_transitivity(at("C5"), at("D5"), at("E5"), nullptr), 0);
    EXPECT_EQ(recursive_transitivity(at("C5"), at("D5"), at("E5"), nullptr), WIN);
  });
}

}  // namespace

namespace {

// Nearby pairs of one colour on a random 13x13 position: every answer is a
// result code, a move given is an empty point, and the position is unchanged.
TEST(ConnectionReading, RandomPositionPairs) {
  setup_random_position(13, 4242, 70);
  const position_snapshot before = position_snapshot::take();
  int pairs = 0;
  for (int a = BOARD_FIRST_POINT; a <= BOARD_LAST_POINT && pairs < 24; a++) {
    if (!IS_STONE(board[a]) || string_origin(a) != a)
      continue;
    for (int b = a + 1; b <= BOARD_LAST_POINT && pairs < 24; b++) {
      if (board[b] != board[a] || string_origin(b) != b ||
          std::abs(row_of(a) - row_of(b)) + std::abs(col_of(a) - col_of(b)) > 3)
        continue;
      pairs++;
      SCOPED_TRACE(testing::Message() << position_to_text(a) << " " << position_to_text(b));
      int move = -1;
      const int connected = connect_strings(a, b, &move);
      EXPECT_TRUE(connected >= 0 && connected <= WIN) << connected;
      EXPECT_TRUE(move == 0 || board[move] == EMPTY) << move;
      move = -1;
      const int cut = disconnect(a, b, &move);
      EXPECT_TRUE(cut >= 0 && cut <= WIN) << cut;
      EXPECT_TRUE(move == 0 || board[move] == EMPTY) << move;
      EXPECT_TRUE(position_unchanged(before));
    }
  }
  EXPECT_GT(pairs, 0);
}

}  // namespace
