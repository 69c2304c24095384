// Owl move lists, pattern lists, combination values, the safety check of
// pattern moves and the rules by which the owl databases are matched.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/analysis/owl.h"
#include "engine/board/trymove.h"
#include "patterns/owl_attackpat.h"
#include "patterns/owl_defendpat.h"
#include "patterns/patterns.h"
#include "tests/analysis/owl_fixture.h"

namespace {

struct listed {
  int move;
  int value;
};

std::vector<listed> contents(const owl_candidate_move *moves) {
  std::vector<listed> out;
  for (int k = 0; k < MAX_OWL_MOVES && moves[k].value > 0; k++)
    out.push_back({moves[k].move, moves[k].value});
  return out;
}

// A list as owl_match_patterns leaves it before matching: room for 200 matches.
owl_pattern_list fresh_pattern_list() {
  owl_pattern_list list{};
  list.pattern_list = static_cast<owl_pattern_match *>(std::malloc(200 * sizeof(owl_pattern_match)));
  list.list_capacity = 200;
  list.initialized = 1;
  return list;
}

bool operator==(const listed &a, const listed &b) { return a.move == b.move && a.value == b.value; }

TEST(OwlMoveList, SortedInsertion) {
  struct insertion_case {
    const char *name;
    std::vector<listed> added;
    std::vector<listed> expected;
  };
  const insertion_case cases[] = {
      {"sorted by value", {{100, 30}, {101, 50}, {102, 40}}, {{101, 50}, {102, 40}, {100, 30}}},
      {"equal values keep their order", {{100, 40}, {101, 40}}, {{100, 40}, {101, 40}}},
      {"a lower value drops off a full list", {{100, 50}, {101, 40}, {102, 30}, {103, 20}},
       {{100, 50}, {101, 40}, {102, 30}}},
      {"equal to the last of a full list changes nothing", {{100, 50}, {101, 40}, {102, 30}, {103, 30}},
       {{100, 50}, {101, 40}, {102, 30}}},
      {"a higher value pushes the last off", {{100, 50}, {101, 40}, {102, 30}, {103, 45}},
       {{100, 50}, {103, 45}, {101, 40}}},
      {"a listed move keeps its higher value", {{100, 50}, {101, 40}, {100, 20}}, {{100, 50}, {101, 40}}},
      {"a listed move rises", {{100, 50}, {101, 40}, {101, 60}}, {{101, 60}, {100, 50}}},
  };
  for (const insertion_case &c : cases) {
    SCOPED_TRACE(c.name);
    owl_candidate_move moves[MAX_OWL_MOVES];
    clear_owl_move_list(moves);
    for (const listed &l : c.added)
      add_owl_candidate_move(moves, l.move, l.value, "test", 2, 0, 0, 0, MAX_OWL_MOVES);
    EXPECT_EQ(contents(moves), c.expected);
  }
}

TEST(OwlMoveList, RepeatedMoveMergesFlagsAndCountsOnce) {
  // Only moves on the board are counted: use real points of an empty board.
  board_size = 19;
  reset_board();
  const int first = at("D4"), second = at("E4");
  std::memset(match_marks, 0, sizeof match_marks);
  matches_found = 0;
  owl_candidate_move moves[MAX_OWL_MOVES];
  clear_owl_move_list(moves);
  add_owl_candidate_move(moves, first, 40, "first", 0, 0, 0, 0, MAX_OWL_MOVES);
  add_owl_candidate_move(moves, first, 60, "second", 1, 0, 1, 0, MAX_OWL_MOVES);
  EXPECT_EQ(moves[0].same_dragon, 1);
  EXPECT_EQ(moves[0].escape_flag, 0);  // the first proposal was no escape
  EXPECT_STREQ(moves[0].reason_text, "second");
  EXPECT_EQ(matches_found, 1);
  // max_moves 0 only counts.
  add_owl_candidate_move(moves, second, 60, "counted", 2, 0, 0, 0, 0);
  EXPECT_EQ(matches_found, 2);
  EXPECT_EQ(moves[1].value, -1);
}

TEST(OwlMoveList, SingleMove) {
  owl_candidate_move moves[MAX_OWL_MOVES];
  clear_owl_move_list(moves);
  init_single_owl_move(moves, 100, "tactical attack");
  EXPECT_EQ(moves[0].value, 25);
  EXPECT_EQ(moves[0].same_dragon, 1);
  EXPECT_EQ(moves[1].value, 0);
}

// Combination matches built by hand: each pattern names one target of a kind
// at its own offset from the move.
struct combination_fixture {
  pattern patterns[8];
  pattern_value_entry values[8][2];
  owl_pattern_list list;
  static owl_data owl;

  combination_fixture() {
    std::memset(&list, 0, sizeof list);
    list.pattern_list = static_cast<owl_pattern_match *>(std::calloc(8, sizeof(owl_pattern_match)));
    list.list_capacity = 8;
    list.initialized = 1;
    for (int p = 0; p < POINT_TABLE_SIZE; p++)
      list.first_match_at[p] = -1;
    current_owl_data = &owl;
  }
  ~combination_fixture() { owl_close_pattern_list(BLACK, &list); }

  // A member worth value naming the target kind at (di, dj) from move.
  void add(int move, int value, int kind, int di, int dj) {
    const int k = list.match_count++;
    pattern &p = patterns[k];
    std::memset(&p, 0, sizeof p);
    p.class_bits = 0x110;
    p.base_value = static_cast<float>(value);
    values[k][0].kind = kind;
    values[k][0].amount.offset_index = offset_index_of(di, dj);
    values[k][1].kind = PV_END;
    p.value_list = values[k];
    owl_pattern_match &m = list.pattern_list[k];
    m = owl_pattern_match{move, value, 0, 0, &p, list.first_match_at[move]};
    list.first_match_at[move] = k;
  }
};
owl_data combination_fixture::owl;

TEST(OwlCombination, ValueByDistinctTargets) {
  init_board_core_for_tests();
  init_transformed_offsets();
  setup_diagram({". . . . . . .",  //
                 ". X . . . . .",  //
                 ". . . . . . .",  //
                 ". . . . . . .",  //
                 ". . . . . . .",  //
                 ". . . . . . .",  //
                 ". . . . . . ."});
  const int move = at("D4");
  struct member {
    int value, kind, di, dj;
  };
  struct combination_case {
    const char *name;
    std::vector<member> members;
    int expected;
  };
  // Empty targets around D4, and the stone B6.
  const combination_case cases[] = {
      {"one target is worth nothing", {{30, PV_TARGET_EMPTY, 0, 1}}, 0},
      {"two names of one target count once", {{30, PV_TARGET_EMPTY, 0, 1}, {35, PV_TARGET_EMPTY, 0, 1}}, 0},
      {"two targets: capped at 75", {{40, PV_TARGET_EMPTY, 0, 1}, {50, PV_TARGET_EMPTY, 1, 0}}, 75},
      {"string and empty point: 65", {{35, PV_TARGET_STRING, -2, -2}, {30, PV_TARGET_EMPTY, 1, 0}}, 65},
      {"three 30s: 76",
       {{30, PV_TARGET_EMPTY, 0, 1}, {30, PV_TARGET_EMPTY, 1, 0}, {30, PV_TARGET_EMPTY, 0, -1}},
       76},
      {"30, 30, 30 and 35: 93",
       {{30, PV_TARGET_EMPTY, 0, 1}, {30, PV_TARGET_EMPTY, 1, 0}, {30, PV_TARGET_EMPTY, 0, -1},
        {35, PV_TARGET_EMPTY, -1, 0}},
       93},
      {"the fifth target of a kind is ignored",
       // (the chain is walked from the latest match, so the 90 comes fifth)
       {{90, PV_TARGET_EMPTY, 1, 1}, {30, PV_TARGET_EMPTY, 0, 1}, {30, PV_TARGET_EMPTY, 1, 0},
        {30, PV_TARGET_EMPTY, 0, -1}, {30, PV_TARGET_EMPTY, -1, 0}},
       90},
  };
  for (const combination_case &c : cases) {
    SCOPED_TRACE(c.name);
    combination_fixture f;
    for (const member &m : c.members)
      f.add(move, m.value, m.kind, m.di, m.dj);
    EXPECT_EQ(owl_combination_value(&f.list, move), c.expected);
  }
}

TEST(OwlPatternList, GrowsByOneHundred) {
  static pattern p;
  p.base_value = 10;
  owl_pattern_list list = fresh_pattern_list();
  for (int k = 0; k < 201; k++)
    owl_pattern_list_callback(pos_of(3, 3), BLACK, &p, 0, &list);
  EXPECT_EQ(list.match_count, 201);
  EXPECT_EQ(list.list_capacity, 300);
  EXPECT_EQ(list.pattern_list[200].value, 10);
  owl_close_pattern_list(BLACK, &list);
  EXPECT_EQ(list.match_count, -1);
}

TEST(OwlPatternList, EqualValuesServedInTableOrder) {
  setup_owl_position({". . . . .",  //
                      ". . . . .",  //
                      ". . X . .",  //
                      ". . . . .",  //
                      ". . . . ."});
  owl_data *owl = owl_goal_of_color(BLACK, at("C3"));
  current_owl_data = owl;
  // Two sacrifice patterns without constraints, the later one nearer the centre.
  static pattern table[2];
  for (pattern &p : table) {
    std::memset(&p, 0, sizeof p);
    p.class_bits = 0x10;
    p.base_value = 50;
    p.move_index = offset_index_of(0, 0);
  }
  table[0].name = "first";
  table[1].name = "second";
  owl_pattern_list list = fresh_pattern_list();
  owl_pattern_list_callback(at("A1"), WHITE, &table[0], 0, &list);
  owl_pattern_list_callback(at("C4"), WHITE, &table[1], 0, &list);
  owl_candidate_move moves[MAX_OWL_MOVES];
  clear_owl_move_list(moves);
  ASSERT_EQ(owl_next_listed_move(&list, WHITE, moves, 1), 1);
  EXPECT_STREQ(moves[0].reason_text, "first");
  ASSERT_EQ(owl_next_listed_move(&list, WHITE, moves, 1), 1);
  EXPECT_STREQ(moves[1].reason_text, "second");
  EXPECT_EQ(owl_next_listed_move(&list, WHITE, moves, 1), 0);
  owl_close_pattern_list(WHITE, &list);
}

TEST(OwlPatternList, SameDragonAndEscapeFromTheClass) {
  setup_owl_position({". . . . .",  //
                      ". . . . .",  //
                      ". . X . .",  //
                      ". . . . .",  //
                      ". . . . ."});
  owl_data *owl = owl_goal_of_color(BLACK, at("C3"));
  current_owl_data = owl;
  // A may-connect escape pattern alone gives same_dragon 1; with a plain
  // pattern at the same point that passes the safety check, 2.
  static pattern may_connect, plain;
  for (pattern *p : {&may_connect, &plain}) {
    std::memset(p, 0, sizeof *p);
    p->move_index = offset_index_of(0, 0);
  }
  may_connect.name = "may connect";
  may_connect.class_bits = 0x2810;
  may_connect.base_value = 60;
  plain.name = "plain";
  plain.class_bits = 0x10;
  plain.base_value = 40;
  for (bool with_plain : {false, true}) {
    SCOPED_TRACE(with_plain ? "with a plain pattern" : "alone");
    owl_pattern_list list = fresh_pattern_list();
    owl_pattern_list_callback(at("D3"), WHITE, &may_connect, 0, &list);
    if (with_plain)
      owl_pattern_list_callback(at("D3"), WHITE, &plain, 0, &list);
    owl_candidate_move moves[MAX_OWL_MOVES];
    clear_owl_move_list(moves);
    ASSERT_EQ(owl_next_listed_move(&list, WHITE, moves, 1), 1);
    EXPECT_STREQ(moves[0].reason_text, "may connect");
    EXPECT_EQ(moves[0].same_dragon, with_plain ? 2 : 1);
    EXPECT_EQ(moves[0].escape_flag, 1);
    // The point is listed: the plain pattern there is not served again.
    EXPECT_EQ(owl_next_listed_move(&list, WHITE, moves, 1), 0);
    owl_close_pattern_list(WHITE, &list);
  }
}

TEST(OwlSafeMove, SacrificeAndDefenderSafety) {
  // A white stone at D4 would be captured at once (one liberty, D3). At D1
  // White joins C1 and E1, while a black stone there would be in atari.
  setup_owl_position({". . . . . . .",  //
                      ". . . . . . .",  //
                      ". . . X . . .",  //
                      ". . X . X . .",  //
                      ". . . . . . .",  //
                      ". . . . . . .",  //
                      ". . O . O . ."});
  owl_data *owl = owl_goal_of_color(BLACK, at("D5"));
  current_owl_data = owl;
  static pattern p;
  struct safety_case {
    const char *name;
    unsigned class_bits;
    const char *move;
    int expected;
  };
  const safety_case cases[] = {
      {"captured at once", 0, "D4", 0},
      {"a sacrifice is served all the same", 0x10, "D4", 1},
      {"safe for White", 0, "D1", 1},
      {"but Black cannot play there: refused with 0x20", 0x20, "D1", 0},
      {"Black can play C2 safely", 0x20, "C2", 1},
  };
  for (const safety_case &c : cases) {
    SCOPED_TRACE(c.name);
    std::memset(owl->safe_move_marks, 0, sizeof owl->safe_move_marks);
    std::memset(&p, 0, sizeof p);
    p.class_bits = c.class_bits;
    EXPECT_EQ(owl_safe_move(at(c.move), WHITE, &p, 0), c.expected);
    EXPECT_EQ(stackp, 0);
  }
  // The unsafe verdict is cached for the node.
  std::memset(owl->safe_move_marks, 0, sizeof owl->safe_move_marks);
  p.class_bits = 0;
  owl_safe_move(at("D4"), WHITE, &p, 0);
  EXPECT_EQ(owl->safe_move_marks[at("D4")], 1);
}

pattern *pattern_named(pattern *table, const char *name) {
  for (pattern *p = table; p->patn; p++)
    if (std::string(p->name) == name)
      return p;
  return nullptr;
}

// The matches of a database on the position, as owl_match_patterns lists them.
struct matched {
  owl_pattern_list list{};
  owl_candidate_move moves[MAX_OWL_MOVES];
  matched(owl_data *owl, int color, pattern_database *db) { owl_match_patterns(&list, moves, color, owl, db); }
  ~matched() { owl_close_pattern_list(BLACK, &list); }
  bool has(const char *name, int move) const {
    for (int k = 0; k < list.match_count; k++)
      if (list.pattern_list[k].move == move && std::string(list.pattern_list[k].pattern->name) == name)
        return true;
    return false;
  }
  // owl_safe_move of the named pattern's match at move (constraint and tactical
  // check), -1 when the shape does not match there.
  int accepted(const char *name, int move, int color) const {
    for (int k = 0; k < list.match_count; k++) {
      const owl_pattern_match &p = list.pattern_list[k];
      if (p.move == move && std::string(p.pattern->name) == name)
        return owl_safe_move(move, color, p.pattern, p.transform);
    }
    return -1;
  }
};

// The second-line hane A3 against Black's C3-D3 on the edge.
const std::vector<const char *> hane_on_the_edge = {
    ". . . . . . .",  //
    ". . . . . . .",  //
    ". . . . . . .",  //
    ". . O . . . .",  //
    "O . X X . . .",  //
    ". . . . . . .",  //
    ". . . . . . ."};

TEST(OwlDatabases, GoalRule) {
  setup_owl_position(hane_on_the_edge);
  owl_data *owl = owl_goal_of_color(BLACK, at("C3"));
  {
    matched m(owl, WHITE, &owl_attackpat);
    EXPECT_TRUE(m.has("A3", at("B4")));
  }
  // The same shape with the black stones outside the goal is not reported.
  std::memset(owl->goal_marks, 0, sizeof owl->goal_marks);
  matched m(owl, WHITE, &owl_attackpat);
  EXPECT_EQ(m.list.match_count, 0);
}

TEST(OwlDatabases, AuthoredPatternsMatchTheirShape) {
  // Each authored pattern on the smallest position that shows it, for the
  // colour of the goal dragon ('X' Black, 'O' White in the diagrams), and a
  // near miss one point away from the shape that must not give the move.
  // Matching lists shapes; constraints run later, when a move is handed out.
  struct authored_case {
    const char *name;
    bool attack;  // matched against the dragon (attack database) or for it
    int dragon_color;
    std::vector<const char *> rows;
    const char *move;
    bool matches;
    const char *outside = nullptr;  // a stone of the colour left out of the goal
  };
  const authored_case cases[] = {
      // White's second-line stone B2 beside Black's C2: the hane under it.
      {"A201", true, BLACK, {". . . . .", ". . . . .", ". . . . .", ". O X X .", ". . . . ."}, "C1", true},
      // White's first-line B1 under Black's B2-C2: White crawls on to C1.
      {"A203", true, BLACK, {". . . . .", ". . . . .", ". . . . .", ". X X . .", ". O . . ."}, "C1", true},
      // Without White's first-line stone there is nothing to crawl from.
      {"A203", true, BLACK, {". . . . .", ". . . . .", ". . . . .", ". X X . .", ". . . . ."}, "C1", false},
      // Black's edge eye at C1 (B1, D1, C2): White takes its diagonal B2.
      {"A205", true, BLACK, {". . . . .", ". . . . .", ". . . . .", ". . X . .", ". X . X ."}, "B2", true},
      // Without D1 the point C1 is no eye yet.
      {"A205", true, BLACK, {". . . . .", ". . . . .", ". . . . .", ". . X . .", ". X . . ."}, "B2", false},
      // Black's stone C3 runs upwards: White blocks at C4.
      {"A401", true, BLACK, {". . . . .", ". . . . .", ". . X . .", ". . . . .", ". . . . ."}, "C4", true},
      // Black's D2 heads for the centre: White caps it at D4.
      {"A402", true, BLACK, {". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .",
                              ". . . X . . .", ". . . . . . ."}, "D4", true},
      // White's own stone on D3 already blocks: no cap behind it.
      {"A402", true, BLACK, {". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . O . . .",
                              ". . . X . . .", ". . . . . . ."}, "D4", false},
      // Black's second-line B2, White's C3 above the point in front of it:
      // White blocks at C2.
      {"A204", true, BLACK, {". . . . .", ". . . . .", ". . O . .", ". X . . .", ". . . . ."}, "C2", true},
      // Without White's C3 the block would hang in the air.
      {"A204", true, BLACK, {". . . . .", ". . . . .", ". . . . .", ". X . . .", ". . . . ."}, "C2", false},
      // Black's first-line straight three B1-D1: White places on its middle C1.
      {"A206", true, BLACK, {". . . . .", ". . . . .", ". . . . .", ". X X X .", "X . . . X"}, "C1", true},
      // A straight four on the first line has no such middle point.
      {"A206", true, BLACK, {". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .",
                             ". X X X X . .", "X . . . . X ."}, "C1", false},
      // White's B3 on top of Black's second-line B2: White hanes at C2.
      {"A207", true, BLACK, {". . . . .", ". . . . .", ". O . . .", ". X . . .", ". . . . ."}, "C2", true},
      // White's stone above the point instead: C2 is the block, not this hane.
      {"A207", true, BLACK, {". . . . .", ". . . . .", ". . O . .", ". X . . .", ". . . . ."}, "C2", false},
      // Black's straight three C4-E4 in the open: White places on D4.
      {"A701", true, BLACK, {". . . . . . .", ". . . . . . .", ". . X X X . .", ". X . . . X .", ". . X X X . .",
                             ". . . . . . .", ". . . . . . ."}, "D4", true},
      // A straight four C4-F4 lives: neither of its middle points is listed.
      {"A701", true, BLACK, {". . . . . . . .", ". . . . . . . .", ". . . . . . . .", ". . X X X X . .",
                             ". X . . . . X .", ". . X X X X . .", ". . . . . . . .", ". . . . . . . ."}, "D4", false},
      // White's second-line C2 next to Black's D2: White drops to C1 first.
      {"D100", false, WHITE, {". . . . .", ". . . . .", ". . . . .", ". O O X .", ". . . . ."}, "C1", true},
      // White's second-line B2 extends along the edge to C2.
      {"D102", false, WHITE, {". . . . .", ". . . . .", ". . . . .", ". O . . .", ". . . . ."}, "C2", true},
      // Black already on D2 in front of it: no room to extend into.
      {"D102", false, WHITE, {". . . . .", ". . . . .", ". . . . .", ". O . X .", ". . . . ."}, "C2", false},
      // White's A2-C2 over A1 with B1 open: C1 closes the edge eye at B1.
      {"D101", false, WHITE, {". . . . .", ". . . . .", ". . . . .", "O O O . .", "O . . . ."}, "C1", true},
      // Black already inside on B1: there is no eye to close.
      {"D101", false, WHITE, {". . . . .", ". . . . .", ". . . . .", "O O O . .", "O X . . ."}, "C1", false},
      // White's third-line B3 extends along the side to C3.
      {"D103", false, WHITE, {". . . . .", ". . . . .", ". O . . .", ". . . . .", ". . . . ."}, "C3", true},
      // Black on D3 in front of it: no room to extend into.
      {"D103", false, WHITE, {". . . . .", ". . . . .", ". O . X .", ". . . . .", ". . . . ."}, "C3", false},
      // White's lone third-line B3 jumps along the side to D3.
      {"D105", false, WHITE, {". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .", ". O . . . . .",
                              ". . . . . . .", ". . . . . . ."}, "D3", true},
      // Black's C2 already under the gap: the jump would be cut through.
      {"D105", false, WHITE, {". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .", ". O . . . . .",
                              ". . X . . . .", ". . . . . . ."}, "D3", false},
      // White's first-line straight three B1-D1: White takes C1 for two eyes.
      {"D104", false, WHITE, {". . . . .", ". . . . .", ". . . . .", ". O O O .", "O . . . O"}, "C1", true},
      // A straight four on the first line is two eyes already: no middle point.
      {"D104", false, WHITE, {". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .",
                              ". O O O O . .", "O . . . . O ."}, "C1", false},
      // White's straight three C4-E4 in the open: White takes D4.
      {"D701", false, WHITE, {". . . . . . .", ". . . . . . .", ". . O O O . .", ". O . . . O .", ". . O O O . .",
                              ". . . . . . .", ". . . . . . ."}, "D4", true},
      // The straight four C4-F4: neither middle point is listed.
      {"D701", false, WHITE, {". . . . . . . .", ". . . . . . . .", ". . . . . . . .", ". . O O O O . .",
                              ". O . . . . O .", ". . O O O O . .", ". . . . . . . .", ". . . . . . . ."}, "D4", false},
      // The black cutting stone C3 in atari inside White's shape: White takes it.
      {"D500", false, WHITE, {". . . . .", ". . X . .", ". O X . .", ". . X . .", ". . . . ."}, "D3", true},
      // Black's C3 wedged between White's B3 and C4 with two liberties: the
      // atari from D3 is listed (reading decides later whether it captures).
      {"D502", false, WHITE, {". . . . .", ". . O . .", ". O X . .", ". . . . .", ". . . . ."}, "D3", true},
      // Black's C2 under the stone: not a lone stone wedged in.
      {"D502", false, WHITE, {". . . . .", ". . O . .", ". O X . .", ". . X . .", ". . . . ."}, "D3", false},
      // White's edge eye at B1: White fills the open diagonal C2.
      {"D600", false, WHITE, {". . . . .", ". . . . .", ". . . . .", ". O . . .", "O . O . ."}, "C2", true},
      // Black's lone C4 under White's wall C5 with the wide area below: White
      // blocks it at C3.
      {"D302", false, WHITE, {". . . . . . .", ". . . . . . .", "O O O O O . .", ". . X . . . .", ". . . . . . .",
                              ". . . . . . .", ". . . . . . ."}, "C3", true},
      // Black's C2 below the point: the invader is not alone.
      {"D302", false, WHITE, {". . . . . . .", ". . . . . . .", "O O O O O . .", ". . X . . . .", ". . . . . . .",
                              ". . X . . . .", ". . . . . . ."}, "C3", false},
      // The wall one line lower: no wide area behind the block.
      {"D302", false, WHITE, {". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .", "O O O O O . .",
                              ". . X . . . .", ". . . . . . ."}, "C1", false},
      // Black's second stone D4 beside C4 under White's wall: White blocks under D4.
      {"D304", false, WHITE, {". . . . . . .", ". . . . . . .", "O O O O O . .", ". . X X . . .", ". . . . . . .",
                              ". . . . . . .", ". . . . . . ."}, "D3", true},
      // Black's D2 below the point: the invaders reach into the area already.
      {"D304", false, WHITE, {". . . . . . .", ". . . . . . .", "O O O O O . .", ". . X X . . .", ". . . . . . .",
                              ". . . X . . .", ". . . . . . ."}, "D3", false},
      // Black's B4 and D4 one point apart under White's wall: White wedges in
      // at C4 from the wall.
      {"D305", false, WHITE, {". . . . . . .", ". . . . . . .", "O O O O O . .", ". X . X . . .", ". . . . . . .",
                              ". . . . . . .", ". . . . . . ."}, "C4", true},
      // The wall stops above B4: C4 would not touch it from above.
      {"D305", false, WHITE, {". . . . . . .", ". . . . . . .", "O O . . . . .", ". X . X . . .", ". . . . . . .",
                              ". . . . . . .", ". . . . . . ."}, "C4", false},
      // Black's lone D4 under the wall between B4 and F4, which leave no room
      // for the stricter block: White blocks it from below at D3.
      {"D306", false, WHITE, {". . . . . . .", ". . . . . . .", "O O O O O O O", ". X . X . X .", ". . . . . . .",
                              ". . . . . . .", ". . . . . . ."}, "D3", true},
      // Black's D2 already below: the area under the stone is not open.
      {"D306", false, WHITE, {". . . . . . .", ". . . . . . .", "O O O O O O O", ". X . X . X .", ". . . . . . .",
                              ". . . X . . .", ". . . . . . ."}, "D3", false},
      // White's dragon B2 and White's outside D2 with Black's C3 above the
      // point between them: C2 joins them solidly.
      {"D1308", false, WHITE, {". . . . .", ". . . . .", ". . X . .", ". O . O .", ". . . . ."}, "C2", true, "D2"},
      // The outside stone a knight's move away on E1: no single point between.
      {"D1308", false, WHITE, {". . . . .", ". . . . .", ". . X . .", ". O . . .", ". . . . O"}, "C2", false, "E1"},
      // White's stone C2 runs out upwards.
      {"D1300", false, WHITE, {". . . . .", ". . . . .", ". . . . .", ". . O . .", ". . . . ."}, "C3", true},
      // White's D2 jumps out to D4.
      {"D1301", false, WHITE, {". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .",
                               ". . . O . . .", ". . . . . . ."}, "D4", true},
      // A black stone on D3 between them: the jump would not be connected.
      {"D1301", false, WHITE, {". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . X . . .",
                               ". . . O . . .", ". . . . . . ."}, "D4", false},
      // White's C2 steps out diagonally to D3.
      {"D1302", false, WHITE, {". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .",
                               ". . O . . . .", ". . . . . . ."}, "D3", true},
      // Black already on D2, one of the two links: the step is cut at once.
      {"D1302", false, WHITE, {". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .",
                               ". . O X . . .", ". . . . . . ."}, "D3", false},
      // White's dragon C2 and an outside white stone D3 on the diagonal: D2 joins them.
      {"D1305", false, WHITE, {". . . . .", ". . . . .", ". . . O .", ". . O . .", ". . . . ."}, "D2", true, "D3"},
      // The outside stone a knight's move away on E3: D2 is no diagonal link.
      {"D1305", false, WHITE, {". . . . .", ". . . . .", ". . . . O", ". . O . .", ". . . . ."}, "D2", false, "E3"},
      // White's C3 extends to D3, nothing of Black's beside it or beyond.
      {"D1306", false, WHITE, {". . . . . .", ". . . . . .", ". . . . . .", ". . O . . .", ". . . . . .",
                               ". . . . . ."}, "D3", true},
      // A black stone on D4 beside the point: no plain extension there.
      {"D1306", false, WHITE, {". . . . . .", ". . . . . .", ". . . X . .", ". . O . . .", ". . . . . .",
                               ". . . . . ."}, "D3", false},
      // Beside the black stone the extension to D3 is still listed by D1307,
      // whose constraint asks for liberties gained.
      {"D1307", false, WHITE, {". . . . . .", ". . . . . .", ". . . X . .", ". . O . . .", ". . . . . .",
                               ". . . . . ."}, "D3", true},
      // Black already on E3, the point beyond: the extension runs into it.
      {"D1307", false, WHITE, {". . . . . .", ". . . . . .", ". . . . . .", ". . O . X .", ". . . . . .",
                               ". . . . . ."}, "D3", false},
  };
  for (const authored_case &c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.matches ? "" : " near miss"));
    setup_owl_position(c.rows);
    int apos = 0;
    for (int p = BOARD_FIRST_POINT; p <= BOARD_LAST_POINT && !apos; p++)
      if (ON_BOARD1(p) && board[p] == c.dragon_color && !(c.outside && p == at(c.outside)))
        apos = p;
    owl_data *owl = owl_goal_of_color(c.dragon_color, apos);
    if (c.outside)
      owl->goal_marks[at(c.outside)] = 0;
    const int matcher_color = c.attack ? OTHER_COLOR(c.dragon_color) : c.dragon_color;
    matched m(owl, matcher_color, c.attack ? &owl_attackpat : &owl_defendpat);
    EXPECT_EQ(m.has(c.name, at(c.move)), c.matches);
  }
}

TEST(OwlDatabases, EdgePatternOnlyOnTheFirstLine) {
  // A3 one line further from the edge does not match.
  setup_owl_position({". . . . . . .",  //
                      ". . . . . . .",  //
                      ". . O . . . .",  //
                      "O . X X . . .",  //
                      ". . . . . . .",  //
                      ". . . . . . .",  //
                      ". . . . . . ."});
  owl_data *owl = owl_goal_of_color(BLACK, at("C4"));
  matched m(owl, WHITE, &owl_attackpat);
  EXPECT_FALSE(m.has("A3", at("B5")));
}

TEST(OwlDatabases, AttackCombinationAtOnePoint) {
  // AC01 (Black D2-D1 down to two liberties) and AE01 (the eye at B3 in the
  // corner) both propose B1: one candidate of 25 + 20.
  setup_owl_position({". . . . . . .",  //
                      ". . . . . . .",  //
                      "O O O O . . .",  //
                      "O X . . . . .",  //
                      "X . X O . . .",  //
                      ". X . X O . .",  //
                      ". . . X O . ."});
  owl_data *owl = owl_goal_of_color(BLACK, at("B2"));
  reset_eye_record(&owl->eye_records[at("B3")]);
  owl->eye_records[at("B3")].color = BLACK;
  owl->eye_records[at("B3")].origin = at("B3");
  owl->lunches_are_current = 1;
  matched m(owl, WHITE, &owl_attackpat);
  ASSERT_TRUE(m.has("AC01", at("B1")));
  ASSERT_TRUE(m.has("AE01", at("B1")));
  bool served = false;
  for (int round = 0; round < 20 && !served; round++) {
    owl_candidate_move moves[MAX_OWL_MOVES];
    clear_owl_move_list(moves);
    if (!owl_next_listed_move(&m.list, WHITE, moves, 1))
      break;
    if (moves[0].move == at("B1")) {
      served = true;
      EXPECT_EQ(moves[0].value, 45);
      EXPECT_STREQ(moves[0].reason_text, "Pattern combination");
      EXPECT_EQ(moves[0].same_dragon, 2);
    }
  }
  EXPECT_TRUE(served);
  EXPECT_EQ(stackp, 0);
}

TEST(OwlDatabases, D1402LegalOrNot) {
  // White defends; a is A2. C1 is legal for White (it takes B1) unless Black
  // has just taken a white stone there in a ko.
  pattern *d1402 = pattern_named(owl_defendpat_table, "D1402");
  ASSERT_NE(d1402, nullptr);
  struct d1402_case {
    const char *name;
    bool ko;
    float topology;
    int accepted;
  };
  const d1402_case cases[] = {
      {"legal, value 3", false, 3.0f, 1},
      {"legal, value 2", false, 2.0f, 0},
      {"ko, value 2", true, 2.0f, 1},
      {"ko, value 3", true, 3.0f, 0},
  };
  for (const d1402_case &c : cases) {
    SCOPED_TRACE(c.name);
    if (c.ko) {
      setup_owl_position({". . . . .",  //
                          ". . . . .",  //
                          ". . . . .",  //
                          ". O X . .",  //
                          "O . O X ."});
      play_game_move(at("B1"), BLACK);
      ASSERT_EQ(board[at("C1")], EMPTY);
      ASSERT_FALSE(is_legal(at("C1"), WHITE));
      make_worms();
      build_dragons(1);
    } else {
      setup_owl_position({". . . . .",  //
                          ". . . . .",  //
                          ". . . . .",  //
                          ". O X . .",  //
                          "O X . X ."});
    }
    owl_data *owl = owl_goal_of_color(WHITE, at("B2"));
    owl->half_eye_records[at("A2")].topology_value = c.topology;
    matched m(owl, WHITE, &owl_defendpat);
    int transform = -1;
    for (int k = 0; k < m.list.match_count; k++)
      if (m.list.pattern_list[k].pattern == d1402 && m.list.pattern_list[k].move == at("C1"))
        transform = m.list.pattern_list[k].transform;
    ASSERT_NE(transform, -1);
    EXPECT_EQ(owl_safe_move(at("C1"), WHITE, d1402, transform), c.accepted);
  }
}

TEST(OwlDatabases, InvaderAndConnectionConstraints) {
  // The wedge and the block under the wall are listed by shape, and their
  // constraints keep them for invaders short of liberties; the solid
  // connection is kept for an own string outside the dragon that cannot be
  // captured. White's stones are the dragon but for the one left out.
  struct constraint_case {
    const char *name;
    std::vector<const char *> rows;
    const char *move;
    const char *left_out;  // a White stone outside the dragon
    int accepted;
  };
  const constraint_case cases[] = {
      // B4 and D4 under White's wall have three liberties each: the wedge at
      // C4 leaves both with two, and it is safe.
      {"D305", {". . . . . . .", ". . . . . . .", "O O O O O . .", ". X . X . . .", ". . . . . . .",
                ". . . . . . .", ". . . . . . ."}, "C4", nullptr, 1},
      // D4 hangs from the solid D4-D2 (seven liberties): no weak stone to split off.
      {"D305", {". . . . . . .", ". . . . . . .", "O O O O O . .", ". X . X . . .", ". . . X . . .",
                ". . . X . . .", ". . . . . . ."}, "C4", nullptr, 0},
      // The lone D4 is blocked from below.
      {"D306", {". . . . . . .", ". . . . . . .", "O O O O O O O", ". X . X . X .", ". . . . . . .",
                ". . . . . . .", ". . . . . . ."}, "D3", nullptr, 1},
      // D4-E4 are two stones: their block is the two-stone invader's pattern.
      {"D306", {". . . . . . .", ". . . . . . .", "O O O O O O O", ". X . X X . .", ". . . . . . .",
                ". . . . . . .", ". . . . . . ."}, "D3", nullptr, 0},
      // White's dragon B2 and its own D2 outside, Black's C3 above the point
      // between them: C2 joins them.
      {"D1308", {". . . . .", ". . . . .", ". . X . .", ". O . O .", ". . . . ."}, "C2", "D2", 1},
      // D2 in atari (its last liberty is C2): no safe string to join.
      {"D1308", {". . . . .", ". . . . .", ". . X X .", ". O . O X", ". . . X ."}, "C2", "D2", 0},
      // D2 already in the dragon: nothing outside to join.
      {"D1308", {". . . . .", ". . . . .", ". . X . .", ". O . O .", ". . . . ."}, "C2", nullptr, 0},
  };
  for (const constraint_case &c : cases) {
    SCOPED_TRACE(std::string(c.name) + " at " + c.move);
    setup_owl_position(c.rows);
    int apos = 0;
    for (int p = BOARD_FIRST_POINT; p <= BOARD_LAST_POINT && !apos; p++)
      if (ON_BOARD1(p) && board[p] == WHITE)
        apos = p;
    owl_data *owl = owl_goal_of_color(WHITE, apos);
    if (c.left_out)
      owl->goal_marks[at(c.left_out)] = 0;
    matched m(owl, WHITE, &owl_defendpat);
    EXPECT_EQ(m.accepted(c.name, at(c.move), WHITE), c.accepted);
    EXPECT_EQ(stackp, 0);
  }
}

}  // namespace
