// The cut and connection scan over the connection database, on diagrams.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/analysis/dragon.h"
#include "engine/analysis/worm.h"
#include "patterns/conn.h"
#include "patterns/connections.h"
#include "patterns/helpers.h"
#include "patterns/matchpat.h"
#include "tests/analysis/dragon_fixture.h"

namespace {

// A database of one pattern of conn, to see that pattern's effect alone.
class single_pattern {
 public:
  explicit single_pattern(const char *name) {
    for (int k = 0; conn_table[k].patn; k++)
      if (std::string(conn_table[k].name) == name)
        table_[0] = conn_table[k];
    EXPECT_NE(table_[0].patn, nullptr) << name;
    table_[1] = pattern{};
    db_ = pattern_database{-1, 0, table_, nullptr};
  }
  pattern &record() { return table_[0]; }
  void scan_cuts() { match_patterns(cut_pattern_filter, 6, &db_, nullptr, nullptr); }
  void scan_connections() {
    match_patterns(connection_pattern_filter, 6, &db_, nullptr, nullptr);
  }
  // Matches for WHITE that the matcher reports, before any test runs.
  int white_matches() {
    int count = 0;
    match_patterns(
        [](int, int color, pattern *, int, void *data) {
          if (color == WHITE)
            ++*static_cast<int *>(data);
        },
        6, &db_, &count, nullptr);
    return count;
  }

 private:
  pattern table_[2] = {};
  pattern_database db_{};
};

void full_scan() {
  scan_cut_patterns();
  scan_connection_patterns();
}

// The points where a cut pattern left a mark.
std::vector<int> marked_points() {
  std::vector<int> out;
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
    if (ON_BOARD1(pos) && cut_point_flags[pos])
      out.push_back(pos);
  return out;
}

TEST(ConnectionScan, DiagonalJoinsUnlessCut) {
  const std::vector<const char *> diagonal = {". . . . . . .",  //
                                              ". . . . . . .",  //
                                              ". . . O . . .",  //
                                              ". . . . O . .",  //
                                              ". . . . . . .",  //
                                              ". . . . . . .",  //
                                              ". . . . . . ."};
  setup_joining_position(diagonal);
  full_scan();
  EXPECT_EQ(dragon[at("E4")].origin, at("D5")) << "equal strings: the smaller origin";
  EXPECT_EQ(dragon[at("D5")].origin, at("D5"));
  EXPECT_EQ(dragon[at("D5")].size, 2);

  // Black may cut at E5: the diagonal no longer joins.
  setup_joining_position(diagonal);
  cut_point_flags[at("E5")] |= WHITE;
  scan_connection_patterns();
  EXPECT_FALSE(in_same_dragon(at("D5"), at("E4")));
}

TEST(ConnectionScan, CutMarksItsMoveOnlyWhenTheOpponentCanPlayIt) {
  // Black E5 cuts E6 from E4: White would need both F6 and F4 to link them
  // around the cutting stones.
  setup_joining_position({". . . . . . . . .",  //
                          ". . . . . . . . .",  //
                          ". . . . . . . . .",  //
                          ". . . . O . . . .",  //
                          ". . . X . O . . .",  //
                          ". . . . O . . . .",  //
                          ". . . . . . . . .",  //
                          ". . . . . . . . .",  //
                          ". . . . . . . . ."});
  single_pattern cb1b("CB1b");
  cb1b.scan_cuts();
  EXPECT_EQ(marked_points(), std::vector<int>{at("E5")});
  EXPECT_EQ(cut_point_flags[at("E5")], WHITE);
  EXPECT_EQ(cut_point_for(at("E5"), BLACK), 1);
  EXPECT_EQ(cut_point_for(at("E5"), WHITE), 0);

  // With D5 in atari and no liberty at E5 Black's cut would be suicide.
  setup_joining_position({". . . . . . . . .",  //
                          ". . . . . . . . .",  //
                          ". . . . . . . . .",  //
                          ". . . O O . . . .",  //
                          ". . O X . O . . .",  //
                          ". . . O O . . . .",  //
                          ". . . . . . . . .",  //
                          ". . . . . . . . .",  //
                          ". . . . . . . . ."});
  cb1b.scan_cuts();
  EXPECT_TRUE(marked_points().empty());
}

TEST(ConnectionScan, CutMarksItsMoveAndBangPointsOnly) {
  // White E7 and E5 one point apart, E5 linked to D4 through E4, where a Black
  // stone would be caught by E3. Black E6, joining D6-D5, cuts E7 off, and
  // White's link at E4 is marked as inhibited too.
  setup_joining_position({". . . . . . . . .",  //
                          ". . . . . . . . .",  //
                          ". . . . O . . . .",  //
                          ". . . X . . . . .",  //
                          ". . . X O . . . .",  //
                          ". . . O . . . . .",  //
                          ". . . . O . . . .",  //
                          ". . . . . . . . .",  //
                          ". . . . . . . . ."});
  single_pattern cb16("CB16");
  cb16.scan_cuts();
  EXPECT_EQ(marked_points(), (std::vector<int>{at("E6"), at("E4")}));
}

TEST(ConnectionScan, CapturableCuttingStoneIsCountedNeverMarked) {
  // Black E6 cuts both White diagonals, E7-F6 (through F7) and F6-E5
  // (through F5), but sits in atari; it escapes to D6, and then Black can
  // still play F7 or F5: the stone counts once for each diagonal.
  setup_joining_position({". . . . . . . . .",  //
                          ". . . . . . . . .",  //
                          ". . . . O . . . .",  //
                          ". . . . X O . . .",  //
                          ". . . . O . . . .",  //
                          ". . . . . . . . .",  //
                          ". . . . . . . . .",  //
                          ". . . . . . . . .",  //
                          ". . . . . . . . ."});
  ASSERT_NE(worm[at("E6")].attack_codes[0], 0);
  ASSERT_NE(worm[at("E6")].defense_codes[0], 0);
  single_pattern cb7("CB7");
  cb7.scan_cuts();
  EXPECT_TRUE(marked_points().empty());
  EXPECT_EQ(worm[at("E6")].cutstone2, 2);

  // Deeper in the reading the helper leaves the worms alone.
  ASSERT_TRUE(trymove(at("F1"), BLACK, "test", 0));
  const worm_record before = worm[at("E6")];
  pattern &p = cb7.record();
  for (int t = 0; t < 4; t++)
    EXPECT_EQ(helper_worm_defense_count(&p, t, at("F5"), WHITE), 0);
  pop_move();
  EXPECT_EQ(std::memcmp(&before, &worm[at("E6")], sizeof before), 0);
}

TEST(ConnectionScan, ActionPatternJoinsTheMiddleStoneWithTheLargerSide) {
  // White D7-D6 and D4 with E5 linked diagonally to both; Black C5 faces the
  // open mouth D5. E5 goes with the two-stone side.
  const std::vector<const char *> mouth = {". . . O . . .",  //
                                           ". . . O . . .",  //
                                           ". . X . O . .",  //
                                           ". . . O . . .",  //
                                           ". . . . . . .",  //
                                           ". . . . . . .",  //
                                           ". . . . . . ."};
  setup_joining_position(mouth);
  dragon[at("D7")].effective_size = 4.0f;
  dragon[at("D4")].effective_size = 2.0f;
  single_pattern cc401("CC401");
  cc401.scan_connections();
  EXPECT_TRUE(in_same_dragon(at("E5"), at("D6")));
  EXPECT_FALSE(in_same_dragon(at("E5"), at("D4")));
  EXPECT_TRUE(marked_points().empty()) << "no cut marks";

  // Where Black may cut at D5 the action does not run.
  setup_joining_position(mouth);
  cut_point_flags[at("D5")] |= WHITE;
  cc401.scan_connections();
  EXPECT_FALSE(in_same_dragon(at("E5"), at("D6")));
  EXPECT_FALSE(in_same_dragon(at("E5"), at("D4")));
}

TEST(ConnectionScan, HalfTurnSymmetricPatternsReportAPlacementOnce) {
  setup_joining_position({". . . . . . .",  //
                          ". . . . . . .",  //
                          ". . . O . . .",  //
                          ". . . . . . .",  //
                          ". . . . O . .",  //
                          ". . . . . . .",  //
                          ". . . . . . ."});
  EXPECT_EQ(single_pattern("CC507").white_matches(), 1);
  setup_joining_position({". . . . . . .",  //
                          ". . . O . . .",  //
                          ". . . . . . .",  //
                          ". . . . . . .",  //
                          ". . . . O . .",  //
                          ". . . . . . .",  //
                          ". . . . . . ."});
  EXPECT_EQ(single_pattern("CC509").white_matches(), 1);
}

int constraint_calls = 0;
int counting_constraint(int, int, int, int) {
  constraint_calls++;
  return 0;
}

TEST(ConnectionScan, PatternOnOneDragonRunsNoTest) {
  setup_joining_position({". . . . . . .",  //
                          ". . . . . . .",  //
                          ". . . O . . .",  //
                          ". . . . . . .",  //
                          ". . . O . . .",  //
                          ". . . . . . .",  //
                          ". . . . . . ."});
  single_pattern jump("CC503");
  jump.record().test = counting_constraint;
  constraint_calls = 0;
  jump.scan_connections();
  EXPECT_GT(constraint_calls, 0);
  merge_dragons(at("D5"), at("D3"));
  constraint_calls = 0;
  jump.scan_connections();
  EXPECT_EQ(constraint_calls, 0);
}

TEST(ConnectionScan, WindowOnlyPointsDecideTheMatch) {
  // CC505 lists only its two White stones; the Black stones of the crosscut
  // are checked by the window words alone.
  setup_joining_position({". . . . . . .",  //
                          ". . . . . . .",  //
                          ". . X O . . .",  //
                          ". . O X . . .",  //
                          ". . . . . . .",  //
                          ". . . . . . .",  //
                          ". . . . . . ."});
  EXPECT_GT(single_pattern("CC505").white_matches(), 0);
  setup_joining_position({". . . . . . .",  //
                          ". . . . . . .",  //
                          ". . X O . . .",  //
                          ". . O . . . .",  //
                          ". . . . . . .",  //
                          ". . . . . . .",  //
                          ". . . . . . ."});
  EXPECT_EQ(single_pattern("CC505").white_matches(), 0);
}

TEST(ConnectionScan, CapturableStonesJoinOnlyUnderTheModifier) {
  // White C5 and D4 share only C4 and D5, and Black holds every point around:
  // Black D5 (or C4) captures both, so they live or die together.
  const std::vector<const char *> doomed = {". . . . . . .",  //
                                            ". . X X . . .",  //
                                            ". X O . X . .",  //
                                            ". X . O X . .",  //
                                            ". . X X . . .",  //
                                            ". . . . . . .",  //
                                            ". . . . . . ."};
  setup_joining_position(doomed);
  ASSERT_NE(worm[at("C5")].attack_codes[0], 0);
  ASSERT_NE(worm[at("D4")].attack_codes[0], 0);
  single_pattern("CC101").scan_connections();
  EXPECT_FALSE(in_same_dragon(at("C5"), at("D4")));
  single_pattern("CC511").scan_connections();
  EXPECT_TRUE(in_same_dragon(at("C5"), at("D4")));
}

TEST(ConnectionScan, FourStonesMergeInPointOrder) {
  setup_joining_position({". . . . . . .",  //
                          ". . . O . . .",  //
                          ". . O . O . .",  //
                          ". . . O . . .",  //
                          ". . . . . . .",  //
                          ". . . . . . .",  //
                          ". . . . . . ."});
  single_pattern("CC105").scan_connections();
  // The first match is anchored on D6 (the first stone in board order), the
  // pattern's left stone, turned a quarter: its points top, left, right and
  // bottom fall on E5, D6, D4 and C5. Each joins the first one's dragon, whose
  // origin stays the smallest point.
  const int top = at("D6");
  for (const char *p : {"C5", "E5", "D4"})
    EXPECT_EQ(dragon[at(p)].origin, top) << p;
  EXPECT_EQ(dragon[top].size, 4);
  std::vector<int> chain;
  for (int w = dragon_first_worm(top); w; w = dragon_next_worm(w))
    chain.push_back(w);
  EXPECT_EQ(chain, (std::vector<int>{at("D6"), at("E5"), at("D4"), at("C5")}));
}

TEST(ConnectionScan, RecomputedOriginsDuringReading) {
  setup_joining_position({". . . . . . .",  //
                          ". . . . . . .",  //
                          ". . . O . . .",  //
                          ". . . . . . .",  //
                          ". . . . . . .",  //
                          ". . . . . . .",  //
                          ". . . . . . ."});
  cut_point_flags[at("A1")] = WHITE | BLACK;
  cut_point_flags[at("G7")] = BLACK;
  int saved[POINT_TABLE_SIZE];
  std::memcpy(saved, cut_point_flags, sizeof saved);
  const dragon_record before = dragon[at("E4")];

  ASSERT_TRUE(trymove(at("E4"), WHITE, "test", 0));
  int origins[POINT_TABLE_SIZE];
  recompute_dragon_origins(origins);
  EXPECT_EQ(origins[at("E4")], at("D5")) << "the diagonal joins in the trial position";
  EXPECT_EQ(origins[at("D5")], at("D5"));
  EXPECT_EQ(origins[at("A1")], 0);
  EXPECT_EQ(std::memcmp(saved, cut_point_flags, sizeof saved), 0);
  pop_move();
  EXPECT_EQ(dragon[at("E4")].origin, before.origin) << "the game position's dragons stay";
  EXPECT_DEATH(recompute_dragon_origins(origins), "stackp > 0");
}

TEST(DragonMerge, OriginOfTheLargerString) {
  struct {
    const char *a, *b, *origin;
  } cases[] = {
      {"B6", "E3", "E3"},  // E3-F3 is the larger string
      {"E3", "B6", "E3"},
      {"B6", "B2", "B6"},  // equal strings: the smaller position
      {"B2", "B6", "B6"},
  };
  for (const auto &c : cases) {
    setup_joining_position({". . . . . . .",  //
                            ". O . . . . .",  //
                            ". . . . . . .",  //
                            ". . . . . . .",  //
                            ". . . . O O .",  //
                            ". O . . . . .",  //
                            ". . . . . . ."});
    const int size = dragon[at(c.a)].size + dragon[at(c.b)].size;
    merge_dragons(at(c.a), at(c.b));
    EXPECT_EQ(dragon[at(c.a)].origin, at(c.origin)) << c.a << "+" << c.b;
    EXPECT_EQ(dragon[at(c.b)].origin, at(c.origin)) << c.a << "+" << c.b;
    EXPECT_EQ(dragon[at(c.origin)].size, size);
  }
}

TEST(DragonMerge, IntoTheLargerDragon) {
  // Equal effective sizes: the first two join.
  setup_joining_position({". . . . . . .",  //
                          ". O . O . O .",  //
                          ". . . . . . .",  //
                          ". . . . . . .",  //
                          ". . . . . . .",  //
                          ". . . . . . .",  //
                          ". . . . . . ."});
  for (const char *p : {"B6", "D6", "F6"})
    dragon[at(p)].effective_size = 3.0f;
  merge_into_larger_dragon(at("B6"), at("D6"), at("F6"));
  EXPECT_TRUE(in_same_dragon(at("B6"), at("D6")));
  EXPECT_FALSE(in_same_dragon(at("D6"), at("F6")));
  // The middle one is taken already: nothing more.
  merge_into_larger_dragon(at("F6"), at("D6"), at("B6"));
  EXPECT_FALSE(in_same_dragon(at("D6"), at("F6")));

  setup_joining_position({". . . . . . .",  //
                          ". O . O . O .",  //
                          ". . . . . . .",  //
                          ". . . . . . .",  //
                          ". . . . . . .",  //
                          ". . . . . . .",  //
                          ". . . . . . ."});
  dragon[at("B6")].effective_size = 2.0f;
  dragon[at("F6")].effective_size = 5.0f;
  merge_into_larger_dragon(at("B6"), at("D6"), at("F6"));
  EXPECT_TRUE(in_same_dragon(at("D6"), at("F6")));
  EXPECT_FALSE(in_same_dragon(at("B6"), at("D6")));
}

// Classic links, each beside the same shape after the opponent has cut it.
struct link_case {
  const char *name;
  std::vector<const char *> linked, cut;
  const char *a, *b;
};

const link_case link_cases[] = {
    {"bamboo joint",
     {". . . . . . .", ". . . . . . .", ". . O . O . .", ". . O . O . .", ". . . . . . .",
      ". . . . . . .", ". . . . . . ."},
     {". . . . . . .", ". . . . . . .", ". . O X O . .", ". . O X O . .", ". . . . . . .",
      ". . . . . . .", ". . . . . . ."},
     "C5", "E5"},
    {"tiger's mouth",
     {". . . . . . .", ". . . . . . .", ". . . O . . .", ". . . . O . .", ". . . O . . .",
      ". . . . . . .", ". . . . . . ."},
     {". . . . . . .", ". . . . . . .", ". . . O . . .", ". . X X O . .", ". . . O . . .",
      ". . . . . . .", ". . . . . . ."},
     "D5", "D3"},
    {"one-point jump on the second line",
     {". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .",
      ". . O . O . .", ". . . . . . ."},
     {". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . X . . .",
      ". . O X O . .", ". . . . . . ."},
     "C2", "E2"},
    {"diagonal",
     {". . . . . . .", ". . . . . . .", ". . O . . . .", ". . . O . . .", ". . . . . . .",
      ". . . . . . .", ". . . . . . ."},
     {". . . . . . .", ". . . . . . .", ". . O X . . .", ". . X O . . .", ". . . . . . .",
      ". . . . . . .", ". . . . . . ."},
     "C5", "D4"},
    {"second-line stones along the edge",
     {". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .",
      "O . O . O . .", ". . . . . . ."},
     {". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .", ". X . . . . .",
      "O X O . O . .", ". . . . . . ."},
     "A2", "C2"},
};

TEST(ConnectionScan, ClassicLinks) {
  for (const link_case &c : link_cases) {
    setup_joining_position(c.linked);
    full_scan();
    EXPECT_TRUE(in_same_dragon(at(c.a), at(c.b))) << c.name;
    setup_joining_position(c.cut);
    full_scan();
    EXPECT_FALSE(in_same_dragon(at(c.a), at(c.b))) << c.name << ", cut";
  }
}

}  // namespace
