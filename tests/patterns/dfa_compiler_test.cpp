#include "patterns/dfa.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct AutomatonCompiler : ::testing::Test {
  build_dfa dfa;
  void SetUp() override
  {
    dfa_module_init();
    dfa_create(&dfa, "test");
  }
  void TearDown() override
  {
    dfa_destroy(&dfa);
    dfa_module_end();
  }
  // Adds the strings (pattern index = position in the list) and finishes the automaton.
  void compile(const std::vector<std::string> &strings)
  {
    for (size_t k = 0; k < strings.size(); k++)
      dfa_add_string(&dfa, strings[k].c_str(), static_cast<int>(k), 0);
    dfa_merge_bins(&dfa);
    dfa_shuffle(&dfa);
  }
  std::vector<int> walk(const std::vector<int> &inputs)
  {
    int found[64];
    int n = dfa_walk_inputs(&dfa, inputs.data(), static_cast<int>(inputs.size()), found, 64);
    return std::vector<int>(found, found + n);
  }
};

// Inputs: 0 empty, 1 own stone, 2 opponent stone, 3 off board.
TEST_F(AutomatonCompiler, EachCharacterAcceptsItsInputs)
{
  compile({"O.X"});
  EXPECT_EQ(walk({1, 0, 2}), std::vector<int>{0});
  EXPECT_TRUE(walk({1, 0, 1}).empty());
  EXPECT_TRUE(walk({2, 0, 2}).empty());
  EXPECT_TRUE(walk({1, 3, 2}).empty());
}

TEST_F(AutomatonCompiler, WildcardsAndEdgesAcceptTheirAlphabets)
{
  struct {
    const char *text;
    std::vector<int> accepted;  // inputs accepted at the second cell
  } cases[] = {
      {"O?", {0, 1, 2}}, {"O$", {0, 1, 2, 3}}, {"Ox", {0, 2}}, {"Oo", {0, 1}},
      {"O#", {3}},       {"O-", {3}},          {"O,", {0}},  {"O!", {0}},
  };
  for (const auto &c : cases) {
    dfa_reset_tables(&dfa);
    compile({c.text});
    for (int input = 0; input < 4; input++) {
      bool expected = false;
      for (int a : c.accepted)
        expected = expected || a == input;
      EXPECT_EQ(walk({1, input}).size(), expected ? 1u : 0u) << c.text << " input " << input;
    }
  }
}

TEST_F(AutomatonCompiler, ProductReportsEveryPatternOnThePathInOrderOfCompletion)
{
  compile({"O.X", "O.O", "O?", "X"});
  // "O?" completes after two cells, "O.X" after three.
  EXPECT_EQ(walk({1, 0, 2}), (std::vector<int>{2, 0}));
  EXPECT_EQ(walk({1, 0, 1}), (std::vector<int>{2, 1}));
  EXPECT_EQ(walk({2}), std::vector<int>{3});
  EXPECT_TRUE(walk({1, 3}).empty());
}

TEST_F(AutomatonCompiler, ShuffledTransitionsAllGoForward)
{
  compile({"O.X.O", "O.O", "OX?..X", "O$$$$X", "Oxo"});
  EXPECT_GT(dfa_minmax_delta(&dfa, -1, 1), 0);
  for (int input = 0; input < 4; input++) {
    int least = dfa_minmax_delta(&dfa, input, 1);
    EXPECT_TRUE(least == 99999 || least > 0) << input;
  }
  // The longest chain: "O.O" and "Oxo" both read own, empty, own; "O$$$$X" follows.
  EXPECT_EQ(dfa_calculate_max_matched_patterns(&dfa), 3);
}

TEST_F(AutomatonCompiler, LongestChainCountsNestedPatterns)
{
  compile({"O", "O.", "O.X"});
  EXPECT_EQ(dfa_calculate_max_matched_patterns(&dfa), 3);
  EXPECT_EQ(walk({1, 0, 2}), (std::vector<int>{0, 1, 2}));
}

TEST_F(AutomatonCompiler, EqualIndexListsAreShared)
{
  // Two strings for one pattern end in two states with the same one-entry list.
  dfa_add_string(&dfa, "O.X", 5, 0);
  dfa_add_string(&dfa, "O.O", 5, 0);
  dfa_merge_bins(&dfa);
  EXPECT_EQ(dfa.last_index, 1);
  EXPECT_EQ(dfa.indexes[0].val, -1);
  EXPECT_EQ(dfa.indexes[1].val, 5);
}

TEST_F(AutomatonCompiler, MemoryEstimateIsInKiB)
{
  build_dfa sized{};
  sized.last_index = 100;
  sized.last_state = 100;
  EXPECT_EQ(dfa_memory_kib(&sized), (400 + 1000 + 102) >> 10);
  sized.last_state = 10000;
  EXPECT_EQ(dfa_memory_kib(&sized), (400 + 100000 + 102) >> 10);
}

TEST_F(AutomatonCompiler, PrintedTablesCompileAsCpp)
{
  compile({"O"});
  char *text = nullptr;
  size_t size = 0;
  FILE *f = open_memstream(&text, &size);
  print_c_dfa(f, "tiny", &dfa);
  fclose(f);
  // Start state reads one own stone; state 2 lists pattern 0; entry 0 holds -1 as
  // its unsigned 16-bit value.
  std::string expected =
      "\n#include \"dfa-tilcomp.h\"\n"
      "static const state_rt_t state_tiny[3] = {\n"
      "{0,{0,0,0,0}},\t{0,{0,1,0,0}},\t{1,{0,0,0,0}},\n"
      "};\n\n"
      "static const attrib_rt_t idx_tiny[2] = {\n"
      "{65535,0},\t{0,0},\t};\n\n"
      "static dfa_rt_t dfa_tiny = {\n"
      " \"tiny\",\n"
      "state_tiny,\n"
      "idx_tiny};\n";
  EXPECT_EQ(std::string(text, size), expected);
  free(text);
}

TEST_F(AutomatonCompiler, DumpShowsStatesAndLists)
{
  compile({"O"});
  char *text = nullptr;
  size_t size = 0;
  FILE *f = open_memstream(&text, &size);
  dfa_dump(f, &dfa);
  fclose(f);
  std::string dump(text, size);
  free(text);
  EXPECT_NE(dump.find(" name : test\n"), std::string::npos);
  EXPECT_NE(dump.find(" Nb states :        3, max="), std::string::npos);
  EXPECT_NE(dump.find("      2 |      0 |      0 |      0 |      0 |     1:    0\n"),
            std::string::npos)
      << dump;
}

// A pattern as the generator hands it over: points relative to the anchor.
pattern small_pattern(pattern_point *points, int count, int edge_mask)
{
  pattern p{};
  p.patn = points;
  p.patn_count = count;
  p.row_min = 0;
  p.row_max = 1;
  p.col_min = 0;
  p.col_max = 1;
  p.edge_mask = edge_mask;
  return p;
}

TEST_F(AutomatonCompiler, PatternStringFollowsTheSpiral)
{
  // O at the anchor, '.' one row down, X one column right; (1, 1) left free.
  pattern_point points[] = {{684, 2}, {685, 0}, {721, 1}, {722, 3}};
  char out[DFA_SPIRAL_CELLS + 1];
  pattern p = small_pattern(points, 3, 0);
  pattern_2_string(&p, points, out, 0, 0);
  EXPECT_STREQ(out, "O.X");
  // With (1, 1) as 'x' the string reaches spiral cell 6; cells 3 to 5 lie outside the box.
  p = small_pattern(points, 4, 0);
  pattern_2_string(&p, points, out, 0, 0);
  EXPECT_STREQ(out, "O.X$$$x");
  // An edge on the row_min side: the string goes on to the cell above the anchor.
  p = small_pattern(points, 3, 1);
  pattern_2_string(&p, points, out, 0, 0);
  EXPECT_STREQ(out, "O.X-");
}

TEST_F(AutomatonCompiler, RelayoutMovesEachCellToItsImage)
{
  char out[DFA_SPIRAL_CELLS + 1];
  dfa_relayout_string(out, "OX", 0);
  EXPECT_STREQ(out, "OX");
  // One row down becomes one column left (spiral cell 4) under a quarter turn.
  dfa_relayout_string(out, "OX", 1);
  EXPECT_STREQ(out, "O$$$X");
  EXPECT_EQ(dfa_spiral_index_of(0, -1), 4);
}

}  // namespace

namespace {

struct VariationSearch : ::testing::Test {
  dfa_pattern_set set;
  void SetUp() override { dfa_pattern_set_init(&set); }
  void TearDown() override { dfa_pattern_set_release(&set); }
};

TEST_F(VariationSearch, VariationsJoinTheLastPattern)
{
  dfa_patterns_add_pattern(&set, "O.X", 0);
  dfa_patterns_add_pattern(&set, "OX", 0);
  // Index 3 appends patterns 1 and 2 without strings.
  dfa_patterns_add_pattern(&set, "X", 3);
  EXPECT_EQ(set.num_patterns, 4);
  EXPECT_EQ(set.patterns->num_variations, 2);
  EXPECT_EQ(set.last_pattern->num_variations, 1);
  // Mask coding: own 2, empty 1, opponent 4.
  EXPECT_EQ(set.patterns->variation[0][0], 2);
  EXPECT_EQ(set.patterns->variation[0][1], 1);
  EXPECT_EQ(set.patterns->variation[0][2], 4);
}

TEST_F(VariationSearch, ShortestVariationIsTheFirstOfEqualLength)
{
  dfa_patterns_add_pattern(&set, "O.X.", 0);
  dfa_patterns_add_pattern(&set, "O.X", 0);
  dfa_patterns_add_pattern(&set, "OX?", 0);
  dfa_patterns_select_shortest_variation(&set);
  EXPECT_EQ(set.last_pattern->current_variation, 1);
  dfa_patterns_set_last_pattern_variation(&set, 2);
  EXPECT_EQ(set.last_pattern->current_variation, 2);
}

TEST_F(VariationSearch, GraphSharesEqualPatternListsPerLevel)
{
  // Root, both after O, both after '.', then one node each for X and O.
  dfa_patterns_add_pattern(&set, "O.X", 0);
  dfa_patterns_add_pattern(&set, "O.O", 1);
  EXPECT_EQ(dfa_patterns_build_graph(&set), 5);
  // '?' accepts three inputs that all lead to the same list: one node.
  dfa_pattern_set_release(&set);
  dfa_patterns_add_pattern(&set, "O?", 0);
  EXPECT_EQ(dfa_patterns_build_graph(&set), 3);
}

TEST_F(VariationSearch, OptimizationFindsTheVariationsSharingMostPrefixes)
{
  // Pattern 0 as "OX." gives six nodes with pattern 1; as "O.X" the two share all four.
  dfa_patterns_add_pattern(&set, "OX.", 0);
  dfa_patterns_add_pattern(&set, "O.X", 0);
  dfa_patterns_add_pattern(&set, "O.X", 1);
  EXPECT_EQ(dfa_patterns_build_graph(&set), 6);
  int *best = dfa_patterns_optimize_variations(&set, 5);
  EXPECT_EQ(best[0], 1);
  EXPECT_EQ(best[1], 0);
  EXPECT_EQ(dfa_patterns_build_graph(&set), 4);
  free(best);
}

TEST_F(VariationSearch, OptimizationWithoutAChoiceReturnsAtOnce)
{
  // No pattern has a second variation, so no round could change anything.
  dfa_patterns_add_pattern(&set, "OX.", 0);
  dfa_patterns_add_pattern(&set, "O.X", 1);
  int *best = dfa_patterns_optimize_variations(&set, 50);
  EXPECT_EQ(best[0], 0);
  EXPECT_EQ(best[1], 0);
  free(best);
}

// Internal errors of the compiler carry the check's own text.
TEST_F(AutomatonCompiler, MisuseStopsWithTheChecksText)
{
  compile({"O.X"});
  EXPECT_DEATH(copy_dfa(&dfa, &dfa), "p_to != p_from");
  EXPECT_DEATH(resize_dfa(&dfa, 1, dfa.max_indexes), "pdfa->last_state <= pdfa->max_states");
  EXPECT_DEATH(resize_dfa(&dfa, dfa.max_states, 0), "pdfa->last_index <= pdfa->max_indexes");
  EXPECT_DEATH(dfa_minmax_delta(&dfa, 4, 1), "next_index <= 3");
  // A transition that goes back breaks the longest-chain count and the renumbering
  // (state 2 then reaches state 1, and a state no walk reaches is left over).
  build_dfa looped;
  dfa_create(&looped, "looped");
  copy_dfa(&looped, &dfa);
  looped.states[2].next[0] = 1;
  EXPECT_DEATH(dfa_calculate_max_matched_patterns(&looped), "next > k");
  looped.states[1].next[0] = 1;
  looped.states[1].next[1] = 1;
  looped.states[1].next[2] = 1;
  looped.states[1].next[3] = 1;
  EXPECT_DEATH(dfa_shuffle(&looped), "state_to\\[i\\] > 0");
  dfa_destroy(&looped);

  dfa_pattern_set set;
  dfa_pattern_set_init(&set);
  dfa_patterns_add_pattern(&set, "O.", 1);
  EXPECT_DEATH(dfa_patterns_add_pattern(&set, "X.", 0), "patterns->num_patterns <= index");
  EXPECT_DEATH(dfa_patterns_set_last_pattern_variation(&set, 1),
               "patterns->last_pattern->num_variations > variation");
  dfa_pattern_set_release(&set);
}

}  // namespace
