// Redundancy rules, redirects, the move-reason report and the stone marking
// of the valuation, on records filled by hand or by the worm analysis.
#include "engine/genmove/reason_rules.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/analysis/dragon.h"
#include "engine/analysis/worm.h"
#include "engine/board/options.h"
#include "engine/reading/reading_results.h"
#include "tests/analysis/worm_fixture.h"
#include "tests/support/board_diagram.h"
#include "tests/support/dragon2_loan.h"

namespace {

// Drives the reason rules through global tables: typically a test fills worm and dragon records,
// adds reasons to a move, runs a rule or marking function, then reads back status bits, maps or
// printed text. One fixture writes its records by hand, the other runs the worm analysis and
// adjusts the result. Because the tables are global, SetUp has to run before each case, also
// inside the table loops. This array is the storage that ReasonRules puts behind the dragon2
// pointer, so a change to a row here is what the rules see.
dragon2_record dragon2_table[POINT_TABLE_SIZE];

// Black stones at C3, D4, E5 and F6 of an otherwise empty 19x19 board; every
// point is its own one-stone Black worm and dragon, numbered by its position.
class ReasonRules : public testing::Test {
 protected:
  // The table tests call this again for each case, so it must undo whatever a case may write. It
  // does not touch dragon_worm_chain; a test that needs the chain has to fill it.
  void SetUp() override {
    init_board_core_for_tests();
    // The first string is the top row, so rows[16] is row 19 - 16 = 3, and its third character
    // gives C3.
    std::vector<const char *> rows(19, "...................");
    rows[16] = "..X................";
    rows[15] = "...X...............";
    rows[14] = "....X..............";
    rows[13] = ".....X.............";
    setup_diagram(rows);
    // Runs over the whole table, empty points included, so K10 has a Black record too although no
    // stone stands there.
    for (int pos = 0; pos < POINT_TABLE_SIZE; pos++) {
      worm[pos] = worm_record{};
      worm[pos].color = BLACK;
      worm[pos].origin = pos;
      worm[pos].size = 1;
      // Alive by default: a case that needs a critical dragon has to set that status itself.
      dragon[pos] = dragon_record{BLACK, pos, pos, 1, 1.0f, ALIVE, ALIVE};
      dragon2_table[pos] = dragon2_record{};
      dragon2_table[pos].safety = ALIVE;
    }
    dragon2 = dragon2_table;
    debug_flags = 0;
    valuation_color = BLACK;
    reset_move_reasons();
    // A candidate left at 0 counts as unsafe, and the rules would then strike out tactical reasons
    // in cases that test something else.
    for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
      move_candidates[pos].move_safety = 1;
  }
  void TearDown() override { debug_flags = 0; }
  dragon2_loan loan_;

  // Status bits of the reason (type, what) at pos; -1 when absent.
  static int bits_of(int pos, int type, int what) {
    // A negative entry ends the list; a full list has none, hence the bound on k as well.
    for (int k = 0; k < MAX_REASONS && move_candidates[pos].reasons[k] >= 0; k++) {
      // Candidates hold only indices; the reasons themselves sit in one list shared by all points.
      const move_reason &r = move_reason_list[move_candidates[pos].reasons[k]];
      if (r.type == type && r.what == what)
        return r.reason_status_bits;
    }
    // Differs from 0, which means "present and not redundant", so a reason that was never added
    // cannot pass a case that expects 0.
    return -1;
  }
};

// Each case prepares the records, applies the rules to one move and compares the bits of one
// reason. The expected value is the complete bit set, so an extra bit fails the case just as a
// missing one does.
TEST_F(ReasonRules, RowsMarkCoveredReasons) {
  const int move = at("K10"), c3 = at("C3"), d4 = at("D4");
  struct rule_case {
    const char *name;
    std::function<void()> setup;
    int type, what, expected;
  };
  const rule_case cases[] = {
      {"attack with an owl attack on its critical dragon: the attack loses territory",
       [&] {
         dragon[c3].status = CRITICAL;
         add_attack_reason(move, c3, WIN);
         add_owl_attack_reason(move, c3, 0, WIN);
       },
       REASON_ATTACK, c3, REASON_NO_TERRITORIAL},
      {"the owl attack itself on a critical dragon stays", [&] {
         dragon[c3].status = CRITICAL;
         add_attack_reason(move, c3, WIN);
         add_owl_attack_reason(move, c3, 0, WIN);
       },
       REASON_OWL_ATTACK, c3, 0},
      {"an owl attack on a dragon that is not critical counts for nothing", [&] {
         add_owl_attack_reason(move, c3, 0, WIN);
       },
       REASON_OWL_ATTACK, c3, REASON_NO_TERRITORIAL | REASON_NO_STRATEGIC},
      {"attack either where one target is attackable anyway", [&] {
         // Only D4, the second target, is attackable; one such target is enough to strike out the
         // pair.
         worm[d4].attack_codes[0] = WIN;
         worm[d4].defense_codes[0] = WIN;
         // For pair reasons the expected "what" is not a board point but the index of the pair, 0
         // being the first one entered after the reset.
         add_attack_either_reason(move, ATTACK_STRING, c3, ATTACK_STRING, d4);
       },
       REASON_ATTACK_EITHER, 0, REASON_NO_TERRITORIAL | REASON_NO_STRATEGIC},
      {"attack either of two stable strings", [&] {
         add_attack_either_reason(move, ATTACK_STRING, c3, ATTACK_STRING, d4);
       },
       REASON_ATTACK_EITHER, 0, 0},
      {"defend both where one is attackable", [&] {
         worm[c3].attack_codes[0] = WIN;
         add_defend_both_reason(move, DEFEND_STRING, c3, DEFEND_STRING, d4);
       },
       REASON_DEFEND_BOTH, 0, REASON_NO_TERRITORIAL | REASON_NO_STRATEGIC},
      {"semeai win on a one-string dragon that the move also attacks", [&] {
         add_semeai_win_reason(move, c3);
         add_attack_reason(move, c3, WIN);
       },
       REASON_SEMEAI_WIN, c3, REASON_NO_TERRITORIAL | REASON_NO_STRATEGIC},
      {"semeai win on a larger dragon that the move attacks a string of", [&] {
         // Size 2 against a worm of size 1: the dragon is more than the attacked string, so the
         // attack no longer covers the semeai win.
         dragon[c3].size = 2;
         add_semeai_win_reason(move, c3);
         add_attack_reason(move, c3, WIN);
       },
       REASON_SEMEAI_WIN, c3, 0},
      {"semeai win with an owl move as well", [&] {
         add_semeai_win_reason(move, c3);
         // A ko result is enough: the owl defence need not be a clean WIN to make the semeai
         // reason redundant.
         add_owl_defense_reason(move, c3, KO_B);
       },
       REASON_SEMEAI_WIN, c3, REASON_NO_TERRITORIAL | REASON_NO_STRATEGIC},
      {"threat on an inessential worm", [&] {
         worm[c3].inessential = 1;
         add_attack_threat_reason(move, c3);
       },
       REASON_ATTACK_THREAT, c3, REASON_NO_TERRITORIAL},
      {"threat on a worm of an inessential dragon", [&] {
         dragon2_table[c3].safety = INESSENTIAL;
         add_defense_threat_reason(move, c3);
       },
       REASON_DEFEND_THREAT, c3, REASON_NO_TERRITORIAL},
      {"owl threat on an inessential dragon", [&] {
         dragon2_table[c3].safety = INESSENTIAL;
         add_owl_attack_threat_reason(move, c3);
       },
       REASON_OWL_ATTACK_THREAT, c3, REASON_NO_TERRITORIAL | REASON_NO_STRATEGIC},
      {"tactical move that is unsafe and touches no live stone", [&] {
         // K10 has no stone next to it, so nothing makes up for the missing safety.
         move_candidates[move].move_safety = 0;
         add_defense_reason(move, c3, WIN);
       },
       REASON_DEFEND, c3, REASON_NO_TERRITORIAL | REASON_NO_STRATEGIC},
      {"an unsafe move next to a live stone connected to it", [&] {
         // C2 lies directly below C3, which is alive. This contact keeps the reason valid although
         // the move is marked unsafe just as in the previous case.
         move_candidates[at("C2")].move_safety = 0;
         add_defense_reason(at("C2"), d4, WIN);
       },
       REASON_DEFEND, d4, 0},
      {"bits of two rows accumulate", [&] {
         move_candidates[move].move_safety = 0;
         dragon[c3].status = CRITICAL;
         // The result code selects the reason type: KO_A is filed as REASON_ATTACK_GOOD_KO, which
         // is therefore the type looked up below.
         add_attack_reason(move, c3, KO_A);
         add_owl_attack_reason(move, c3, 0, WIN);
       },
       REASON_ATTACK_GOOD_KO, c3, REASON_NO_TERRITORIAL | REASON_NO_STRATEGIC},
  };
  for (const rule_case &c : cases) {
    // gtest runs SetUp once per test, not per case; without this call, reasons and statuses of
    // earlier cases would leak into later ones.
    SetUp();
    c.setup();
    // The case with D4 as the target of a plain defence is the one played at C2; all others use
    // K10.
    int pos = c.what == at("D4") && c.type == REASON_DEFEND ? at("C2") : move;
    apply_redundancy_rules(pos);
    EXPECT_EQ(bits_of(pos, c.type, c.what), c.expected) << c.name;
  }
}

TEST_F(ReasonRules, TracesNameTheReasonsTarget) {
  const int move = at("K10"), c3 = at("C3"), d4 = at("D4"), e5 = at("E5");
  struct trace_case {
    std::function<void()> setup;
    const char *expected;
  };
  const trace_case cases[] = {
      {[&] {
         worm[e5].attack_codes[0] = WIN;
         worm[e5].defense_codes[0] = WIN;
         add_attack_either_reason(move, ATTACK_STRING, e5, ATTACK_STRING, d4);
       },
       "  K10: 0.0 - 'attack either' is redundant at E5 (direct att./def. as well)\n"},
      {[&] {
         // D4 carries the attack code, yet the expected trace names E5: the line identifies the
         // pair by one target, not by the one that made it redundant.
         worm[d4].attack_codes[0] = WIN;
         add_defend_both_reason(move, DEFEND_STRING, e5, DEFEND_STRING, d4);
       },
       "  K10: 0.0 - 'defend both' is redundant at E5 (direct att./def. as well)\n"},
      {[&] {
         worm[c3].inessential = 1;
         add_attack_threat_reason(move, c3);
       },
       "  K10: 0.0 - attack/defense threat of C3 (inessential)\n"},
      {[&] { add_owl_defense_reason(move, e5, WIN); },
       "  K10: 0.0 - owl move vs E5 (non-critical)\n"},
      {[&] {
         dragon2_table[e5].safety = INESSENTIAL;
         add_uncertain_owl_reason(move, e5);
       },
       "  K10: 0.0 - (uncertain) owl attack/defense of E5 (inessential)\n"},
  };
  for (const trace_case &c : cases) {
    SetUp();
    // Has to follow SetUp, which clears the flags; without this bit the expected trace would not
    // be printed.
    debug_flags = 0x800;
    c.setup();
    // Capturing starts after the setup, so the comparison covers the output of the rules alone and
    // also fails on a surplus line.
    testing::internal::CaptureStderr();
    apply_redundancy_rules(move);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.expected);
  }
}

// Chains are flattened from both ends, when a target is itself redirected later and when it
// already was. A reader of replacement_map therefore needs a single lookup and never has to follow
// a chain.
TEST_F(ReasonRules, RedirectsStayOneStepDeep) {
  const int a = at("K10"), b = at("L10"), c = at("M10"), d = at("N10");
  redirect_move(a, b);
  // This must also rewrite the entry of a, which pointed to b until now.
  redirect_move(b, c);
  EXPECT_EQ(replacement_map[a], c);
  EXPECT_EQ(replacement_map[b], c);
  redirect_move(a, d);  // the first replacement wins
  EXPECT_EQ(replacement_map[a], c);
  redirect_move(d, b);  // to an already replaced point: straight to its replacement
  EXPECT_EQ(replacement_map[d], c);
}

TEST_F(ReasonRules, ACycleOrAnOccupiedPointIsIgnored) {
  const int a = at("K10"), b = at("L10");
  redirect_move(a, b);
  verbose = 1;
  testing::internal::CaptureStderr();
  // a already leads to b, so this would send b back to itself. The request is dropped with a
  // message and both entries keep their values, 0 meaning no replacement.
  redirect_move(b, a);
  std::string printed = testing::internal::GetCapturedStderr();
  // The fixture does not reset verbose, so the test has to put it back for those that follow.
  verbose = 0;
  EXPECT_NE(printed.find("Cyclic point redistribution detected.\n"), std::string::npos);
  EXPECT_EQ(replacement_map[a], b);
  EXPECT_EQ(replacement_map[b], 0);
  redirect_move(at("C3"), b);  // a stone: nothing
  EXPECT_EQ(replacement_map[at("C3")], 0);
}

// Returns the report for pos as text and stores the number of reported reasons in *count. The
// report goes to the file while its heading goes to stderr, so the two are checked separately.
std::string printed_reasons(int pos, int *count) {
  FILE *file = std::tmpfile();
  testing::internal::CaptureStderr();
  *count = print_move_reasons(file, pos);
  std::string heading = testing::internal::GetCapturedStderr();
  EXPECT_EQ(heading, "\nMove reasons:\n");
  // The C library requires a repositioning between writing to a stream and reading from it.
  std::rewind(file);
  std::string text;
  char buffer[256];
  // A line longer than the buffer arrives in pieces, which the appending joins again.
  while (std::fgets(buffer, sizeof buffer, file))
    text += buffer;
  std::fclose(file);
  return text;
}

TEST_F(ReasonRules, ReportListsColumnsFromTheLeftBottomUp) {
  int count = -1;
  // Position 0 asks for the whole board. The heading appears even when there is nothing to list,
  // and count must change from -1 to 0.
  EXPECT_EQ(printed_reasons(0, &count), "");
  EXPECT_EQ(count, 0);

  worm[at("C3")].attack_codes[0] = WIN;  // no defence: defenseless
  // H8 is entered first but reported last: the order comes from the board scan (B2, B5, H3, H8),
  // not from the order of insertion.
  add_connect_reason(at("H8"), at("C3"), at("D4"));
  add_uncertain_owl_reason(at("H3"), at("E5"));
  add_combination_attack_reason(at("B5"), 3);
  add_attack_reason(at("B2"), at("C3"), WIN);
  add_expand_territory_reason(at("B2"));
  add_owl_type40_reason(at("B2"), at("E5"));  // never reported
  move_candidates[at("B2")].move_safety = 0;
  EXPECT_EQ(printed_reasons(0, &count),
            "Move at B2 attacks C3 (defenseless)\n"
            "Move at B2 expands territory\n"
            "Move at B2 strategically or tactically unsafe\n"
            "Move at B5 captures something\n"
            "E5 found alive but not certainly, H3 defends it again\n"
            "Move at H8 connects D4 and C3\n");  // the smaller position first
  // Two reasons at B2 and one each at B5, H3 and H8 make 5; the line about the unsafe move is
  // printed but not counted.
  EXPECT_EQ(count, 5);
  EXPECT_EQ(printed_reasons(at("B5"), &count), "Move at B5 captures something\n");
  EXPECT_EQ(count, 1);
  // With White to be valued, the Black stone at E5 belongs to the opponent, so the same reason is
  // worded as an attack instead of a defence.
  valuation_color = WHITE;
  EXPECT_EQ(printed_reasons(at("H3"), &count),
            "E5 found dead but not certainly, H3 attacks it again\n");
}

TEST_F(ReasonRules, MarkingMapsOfDefendedStringsAndDragons) {
  const int move = at("K10"), c3 = at("C3"), d4 = at("D4"), e5 = at("E5");
  // C3 and D4 one dragon (C3 its origin), E5 and F6 another.
  for (int p : {c3, d4})
    dragon[p].origin = c3;
  // The chain runs from the origin through the other strings of the dragon, and 0 ends it.
  dragon_worm_chain[c3] = d4;
  dragon_worm_chain[d4] = 0;
  dragon_worm_chain[e5] = 0;
  add_owl_defense_reason(move, c3, WIN);
  add_defense_reason(move, e5, WIN);
  char map[POINT_TABLE_SIZE];
  // The owl defence names C3 but marks D4 as well, since the whole dragon is saved. The tactical
  // defence of E5 does not count here.
  mark_owl_defended_dragons(move, map);
  EXPECT_EQ(map[c3], 1);
  EXPECT_EQ(map[d4], 1);
  EXPECT_EQ(map[e5], 0);
  // Reuses the map on purpose: C3 has to go from 1 back to 0, so the function must clear old marks
  // before setting its own.
  mark_defended_strings(move, map);
  EXPECT_EQ(map[c3], 0);
  EXPECT_EQ(map[e5], 1);
  // Owl defence with the loss of D4: only C3 is saved.
  add_owl_defense_loss_reason(at("L10"), c3, d4);
  mark_defended_strings(at("L10"), map);
  EXPECT_EQ(map[c3], 1);
  EXPECT_EQ(map[d4], 0);
}

// A real position for the marking: Black's dragon of two strings D4-D5 and
// F4-F5, a lone Black stone at A1 in atari, White's B1 and G7.
const std::vector<const char *> two_worm_dragons = {
    ". . . . . . . . .",  // 9
    ". . . . . . . . .",  // 8
    ". . . . . . O . .",  // 7
    ". . . . . . . . .",  // 6
    ". . . X . X . . .",  // 5
    ". . . X . X . . .",  // 4
    ". . . . . . . . .",  // 3
    ". . . . . . . . .",  // 2
    "X O . . . . . . .",  // 1
};

class ChangedDragon : public testing::Test {
 protected:
  // Worm records come from the real analysis. The -1 in safe and strength is a value the marking
  // does not write, which lets a test tell an untouched point from one set to 0.
  void SetUp() override {
    init_board_core_for_tests();
    analyse(two_worm_dragons);
    reset_move_reasons();
    for (int p = 0; p < POINT_TABLE_SIZE; p++) {
      dragon[p].status = ALIVE;
      safe[p] = -1;
      strength[p] = -1.0f;
    }
  }
  // Joins the strings at a and b into one dragon with a's origin.
  static void join(int a, int b, float size_a, float size_b) {
    // Reduced to origins so that callers may name any stone of a string.
    a = worm[a].origin;
    b = worm[b].origin;
    for (int p = BOARD_FIRST_POINT; p <= BOARD_LAST_POINT; p++) {
      if (ON_BOARD1(p) && (worm[p].origin == a || worm[p].origin == b)) {
        // Sizes are set by hand to make the expected sums exact, for example 2.5 + 3.0 = 5.5 for
        // the joined dragon.
        worm[p].effective_size = worm[p].origin == a ? size_a : size_b;
        dragon[p].color = board[p];
        dragon[p].origin = a;
        dragon[p].effective_size = size_a + size_b;
      }
    }
    dragon_worm_chain[a] = b;
    dragon_worm_chain[b] = 0;
  }
  char safe[POINT_TABLE_SIZE];
  float strength[POINT_TABLE_SIZE];
};

TEST_F(ChangedDragon, EachReasonTypeMarksItsStrings) {
  const int d4 = at("D4"), d5 = at("D5"), f4 = at("F4"), a1 = at("A1"), b1 = at("B1"),
            g7 = at("G7"), move = at("J9");
  struct mark_case {
    const char *name;
    // "affected" and "second" are joined into one dragon before the call. "affected2" is passed on
    // as the string captured or lost, 0 for types that have none.
    int affected, second, affected2, type;
    float change;
    std::vector<std::pair<int, int>> marks;  // point, safe_stones value (-1 untouched)
  };
  const mark_case cases[] = {
      {"owl defence of a dragon of two stable strings", d4, f4, 0, REASON_OWL_DEFEND, 5.5f,
       {{d4, 2}, {d5, 2}, {f4, 2}, {at("F5"), 2}}},
      {"bad-ko owl defence", d4, f4, 0, REASON_OWL_DEFEND_BAD_KO, 5.5f, {{d4, 2}, {f4, 2}}},
      {"own semeai win", d4, f4, 0, REASON_SEMEAI_WIN, 5.5f, {{d4, 2}, {f4, 2}}},
      {"the move does not save the string in atari", d4, a1, 0, REASON_OWL_DEFEND, 2.5f,
       {{d4, 2}, {a1, -1}}},
      {"owl attack on White's two strings", b1, g7, 0, REASON_OWL_ATTACK, 5.5f,
       {{b1, 0}, {g7, 0}}},
      {"semeai win against White", b1, g7, 0, REASON_SEMEAI_WIN, 5.5f, {{b1, 0}, {g7, 0}}},
      {"owl attack with capture of G7 only", b1, g7, g7, REASON_OWL_ATTACK_WITH_CAPTURE, 3.0f,
       {{b1, -1}, {g7, 0}}},
      // The dragon's size less the lost string, and the saved strings on top.
      {"owl defence losing F4", d4, f4, f4, REASON_OWL_DEFEND_WITH_LOSS, 5.5f - 3.0f + 5.5f,
       {{d4, 2}, {f4, 0}}},
  };
  for (const mark_case &c : cases) {
    SetUp();
    // The first string always weighs 2.5 and the second 3.0, so the resulting change shows which
    // of them was counted.
    join(c.affected, c.second, 2.5f, 3.0f);
    if (c.second == a1) {
      // A1 could be captured or saved, but J9 is not the move that saves it. It must stay
      // unmarked, and its 3.0 is missing from the expected 2.5.
      worm[a1].attack_codes[0] = WIN;
      worm[a1].defense_codes[0] = WIN;
    }
    float change = -1.0f;
    mark_changed_dragon(move, BLACK, c.affected, c.affected2, c.type, safe, strength, &change);
    EXPECT_FLOAT_EQ(change, c.change) << c.name;
    for (auto [p, value] : c.marks) {
      EXPECT_EQ(safe[p], value) << c.name << " at " << p;
      // Strength goes along with the mark: 100 for a saved stone, 0 for a lost one, and the
      // initial -1 where nothing was written.
      EXPECT_EQ(strength[p], value == 2 ? 100.0f : value == 0 ? 0.0f : -1.0f) << c.name;
    }
  }
}

TEST_F(ChangedDragon, SafeStoneMap) {
  const int d4 = at("D4"), a1 = at("A1"), b1 = at("B1"), g7 = at("G7"), move = at("J9");
  join(d4, at("F4"), 2.5f, 3.0f);
  worm[a1].attack_codes[0] = WIN;  // A1 can be captured and not saved
  worm[a1].defense_codes[0] = 0;
  dragon[g7].status = DEAD;
  char own[POINT_TABLE_SIZE] = {};
  char defended[POINT_TABLE_SIZE] = {};
  own[at("F4")] = 1;
  move_candidates[move].move_safety = 1;
  signed char out[POINT_TABLE_SIZE];
  // The result holds 0 for empty points and unsafe stones, 1 for safe stones of either colour and
  // 2 for stones marked in own. White's B1 therefore gets 1, while the dead G7 gets 0.
  build_safe_stone_map(BLACK, move, own, defended, out);
  EXPECT_EQ(out[d4], 1);
  EXPECT_EQ(out[at("F4")], 2);
  EXPECT_EQ(out[a1], 0);
  EXPECT_EQ(out[b1], 1);
  EXPECT_EQ(out[g7], 0);
  EXPECT_EQ(out[at("E4")], 0);
  EXPECT_EQ(out[move], 1);  // the move point takes the move's own safety
  move_candidates[move].move_safety = 0;
  build_safe_stone_map(BLACK, move, own, defended, out);
  EXPECT_EQ(out[move], 0);
  // A1 defensible and marked as defended counts; its dragon critical does not.
  worm[a1].defense_codes[0] = WIN;
  // The mark goes together with the defence code set above: A1 is still attackable, and counts as
  // safe because this move is said to defend it.
  defended[a1] = 1;
  build_safe_stone_map(BLACK, move, own, defended, out);
  EXPECT_EQ(out[a1], 1);
  dragon[a1].status = CRITICAL;
  build_safe_stone_map(BLACK, move, own, defended, out);
  EXPECT_EQ(out[a1], 0);
}

TEST_F(ChangedDragon, AdjacentToNondeadNeedsAnUncuttableLiveNeighbour) {
  for (int p = BOARD_FIRST_POINT; p <= BOARD_LAST_POINT; p++)
    dragon[p].status = ALIVE;
  EXPECT_EQ(adjacent_to_nondead(at("E4"), BLACK), 1);  // between the two Black strings
  EXPECT_EQ(adjacent_to_nondead(at("J1"), BLACK), 0);  // far from every Black stone
  EXPECT_EQ(adjacent_to_nondead(at("D6"), BLACK), 1);  // two steps from D4: D5 between
  // Status is stored per point, so both stones of the string have to be changed. The string F4-F5
  // stays alive but does not help C4.
  dragon[at("D4")].status = DEAD;
  dragon[at("D5")].status = DEAD;
  EXPECT_EQ(adjacent_to_nondead(at("C4"), BLACK), 0);
  // The trial moves on the stack are put back afterwards.
  ASSERT_TRUE(trymove(at("H2"), WHITE, nullptr, 0));
  // D4 and D5 are still dead here, so the live neighbour that E4 needs is F4.
  EXPECT_EQ(adjacent_to_nondead(at("E4"), BLACK), 1);
  // The function has to return to the depth it was called at, here 1 and not 0, with the stone at
  // H2 still in place.
  EXPECT_EQ(stackp, 1);
  EXPECT_EQ(board[at("H2")], WHITE);
  pop_move();
}

}  // namespace
