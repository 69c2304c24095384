// The main move patterns for weak dragons and frameworks in the open and at
// the edge: ways out and bases for our weak stones, caps and pincers against
// the opponent's, framework points and reductions. White is the colour to
// move ('O' of the patterns); positions are 9x9, the first line last.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/analysis/dragon.h"
#include "engine/analysis/optics.h"
#include "engine/analysis/worm.h"
#include "engine/genmove/move_reasons.h"
#include "patterns/pat.h"
#include "tests/patterns/shape_match_fixture.h"

namespace {

using shape_matching::board_over;

const char *const empty_row = ". . . . . . . . .";

// The diagram as the game position with worms, initial influence and eye
// spaces, no move reasons, every dragon unnumbered.
void setup(const std::vector<const char *> &rows)
{
  setup_influence_position(rows);
  make_worms();
  build_initial_influence();
  make_eye_domains(black_eyespace, white_eyespace, 0);
  reset_move_reasons();
}

// Numbered dragons, one per named stone's string, with the given weaknesses
// (weak above 0.4), for the life of the object.
class dragon_weaknesses {
 public:
  dragon_weaknesses(std::initializer_list<std::pair<const char *, float>> list)
      : saved_(dragon2), saved_count_(number_of_dragons), records_(list.size())
  {
    int id = 0;
    for (const auto &[stone, weakness] : list) {
      records_[id].weakness = weakness;
      records_[id].origin = worm[at(stone)].origin;
      for (int pos = 0; pos < POINT_TABLE_SIZE; pos++)
        if (ON_BOARD1(pos) && IS_STONE(board[pos]) && worm[pos].origin == worm[at(stone)].origin)
          dragon[pos].id = id;
      id++;
    }
    dragon2 = records_.data();
    number_of_dragons = id;
  }
  ~dragon_weaknesses()
  {
    dragon2 = saved_;
    number_of_dragons = saved_count_;
  }
  dragon_weaknesses(const dragon_weaknesses &) = delete;
  dragon_weaknesses &operator=(const dragon_weaknesses &) = delete;

 private:
  dragon2_record *saved_;
  int saved_count_;
  std::vector<dragon2_record> records_;
};

constexpr float weak = 0.8f, strong = 0.1f;

// setup of the 9x9 diagram rows (the ninth line first, points two
// characters apart) with a Black stone added on point.
void setup_with_black_stone(const std::vector<const char *> &rows, const char *point)
{
  std::vector<std::string> text(rows.begin(), rows.end());
  const int line = point[1] - '0';
  const int column = point[0] - 'A' - (point[0] > 'I');  // no letter I
  text[9 - line][2 * column] = 'X';
  std::vector<const char *> spoilt;
  for (const std::string &row : text)
    spoilt.push_back(row.c_str());
  setup(spoilt);
  ASSERT_EQ(board[at(point)], BLACK) << point;
}

// The constraint's answer of the one match of name at move; -1 when it
// matched other than once.
int single_answer(const char *name, const char *move, const char *what)
{
  return shape_matching::single_answer_at(&pat, name, at(move), WHITE, what);
}

bool matches_at(const char *name, const char *move)
{
  return !shape_matching::matches_of(&pat, name, at(move), WHITE).empty();
}

void run_real_callback(const char *name) { shape_matching::run_real_callback(&pat, name, WHITE); }

// ---- Weak stones in the open: ways out and blocks

// Each pattern's answer with the stone it saves or attacks weak, the same
// with that stone settled, and the shape spoilt by one stone in its way:
// - CB14: White E4 pressed by Black E3 below (C4 and G4 beside): the jump to
//   E6; Black E5 in the way leaves nothing to jump over.
// - CB14a: the same stones: the knight's move to F6; Black G5 takes the
//   space beside it.
// - CB14b: White E4 between Black D4 and F4: standing at E5; Black D6 over
//   the way out spoils the open space.
// - CB15: White E4-E3 with Black F3 beside the lower stone: the jump ahead
//   to E6; Black E5 in the way.
// - CB207: White D4 capped by Black D6: the knight's move to F5 under the
//   cap; Black F4 below it spoils the space.
// - CB210: Black's shoulder hit F5 on White E4: standing up at E5; Black E6
//   above it leaves no room to stand.
// - CD7: White E4 under Black D5 and F5: pushing out at E5 between them;
//   with Black E6 standing behind the gap it is no way out.
// - CD3: Black E4 under White D5 and F5: the block at E5 closes it in; with
//   Black E6 behind the gap E5 is a cutting point, not a block.
TEST(PatOpenWeakness, OnlyWhereTheStoneIsWeak)
{
  struct case_ {
    const char *what;
    const char *name;
    std::vector<const char *> rows;
    const char *move;
    const char *stone;  // the weak or settled stone
    const char *spoiler;
  };
  const std::vector<const char *> pressed_from_below =
      board_over({". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
                  ". . X . O . X . .", ". . . . X . . . .", empty_row, empty_row});
  const case_ cases[] = {
      {"jump out", "CB14", pressed_from_below, "E6", "E4", "E5"},
      {"knight's move out", "CB14a", pressed_from_below, "F6", "E4", "G5"},
      {"stand out", "CB14b",
       board_over({empty_row, empty_row, empty_row, ". . . X O X . . .", empty_row, empty_row,
                   empty_row}),
       "E5", "E4", "D6"},
      {"jump ahead of a two-stone line", "CB15",
       board_over({empty_row, empty_row, empty_row, ". . . . O . . . .", ". . . . O X . . .",
                   empty_row, empty_row}),
       "E6", "E4", "E5"},
      {"knight's move under the cap", "CB207",
       board_over({empty_row, ". . . X . . . . .", empty_row, ". . . O . . . . .", empty_row,
                   empty_row, empty_row}),
       "F5", "D4", "F4"},
      {"stand up under the shoulder hit", "CB210",
       board_over({empty_row, empty_row, ". . . . . X . . .", ". . . . O . . . .", empty_row,
                   empty_row, empty_row}),
       "E5", "E4", "E6"},
      {"block the way out", "CD3",
       board_over({empty_row, empty_row, ". . . O . O . . .", ". . . . X . . . .", empty_row,
                   empty_row, empty_row}),
       "E5", "E4", "E6"},
      {"push out between", "CD7",
       board_over({empty_row, empty_row, ". . . X . X . . .", ". . . . O . . . .", empty_row,
                   empty_row, empty_row}),
       "E5", "E4", "E6"},
  };
  for (const case_ &c : cases) {
    for (const float weakness : {weak, strong}) {
      setup(c.rows);
      const dragon_weaknesses weaknesses{{c.stone, weakness}};
      EXPECT_EQ(single_answer(c.name, c.move, c.what), weakness == weak ? 1 : 0)
          << c.what << (weakness == weak ? ", weak" : ", settled");
    }
    setup_with_black_stone(c.rows, c.spoiler);
    EXPECT_FALSE(matches_at(c.name, c.move)) << c.what << ", spoilt";
  }
}

// The shape callback on the jump out adds a strategic defence of the weak
// stone's dragon and nothing for a settled one.
TEST(PatOpenWeakness, JumpOutDefendsTheWeakDragon)
{
  for (const float weakness : {weak, strong}) {
    setup(board_over({empty_row, empty_row, empty_row, ". . X . O . X . .",
                      ". . . . X . . . .", empty_row, empty_row}));
    const dragon_weaknesses weaknesses{{"E4", weakness}};
    run_real_callback("CB14");
    EXPECT_EQ(has_move_reason(at("E6"), REASON_STRATEGIC_DEFEND, dragon[at("E4")].origin),
              weakness == weak ? 1 : 0);
  }
}

// Moves between two dragons, wanted while either of them is weak: the
// constraint's answer for each pair of weaknesses, the reasons the callback
// then adds (and none when refused), and the shape spoilt by a Black stone:
// - CS1: White E4-E3 beside Black F4-F3, both pairs running up: the jump
//   ahead to E6 defends ours and blocks theirs; Black F5 takes its space.
// - CB209: White C5 and G5, a jump either way from E5: the link defends both
//   and counts as shape; Black E6 over the link spoils it.
// - CS2: Black C5 and G5 the same way: White splits them at E5, attacking
//   both; a stone at E6 spoils it.
TEST(PatOpenBetweenDragons, WantedWhileEitherDragonIsWeak)
{
  struct reason {
    const char *stone;
    int type;
  };
  struct shape_case {
    const char *name;
    std::vector<const char *> rows;
    const char *move, *first, *second;
    std::vector<reason> reasons;
    float shape;
    const char *spoiler;
  };
  const shape_case shapes[] = {
      {"CS1",
       board_over({empty_row, empty_row, empty_row, ". . . . O X . . .", ". . . . O X . . .",
                   empty_row, empty_row}),
       "E6", "E4", "F4", {{"E4", REASON_STRATEGIC_DEFEND}, {"F4", REASON_STRATEGIC_ATTACK}}, 0.0f,
       "F5"},
      {"CB209",
       board_over({empty_row, empty_row, empty_row, ". . O . . . O . .", empty_row, empty_row,
                   empty_row, empty_row}),
       "E5", "C5", "G5", {{"C5", REASON_STRATEGIC_DEFEND}, {"G5", REASON_STRATEGIC_DEFEND}}, 1.0f,
       "E6"},
      {"CS2",
       board_over({empty_row, empty_row, empty_row, ". . X . . . X . .", empty_row, empty_row,
                   empty_row, empty_row}),
       "E5", "C5", "G5", {{"C5", REASON_STRATEGIC_ATTACK}, {"G5", REASON_STRATEGIC_ATTACK}}, 0.0f,
       "E6"},
  };
  struct weakness_case {
    const char *what;
    float first, second;
    int accepted;
  };
  const weakness_case weaknesses_cases[] = {
      {"first weak", weak, strong, 1},
      {"second weak", strong, weak, 1},
      {"both settled", strong, strong, 0},
  };
  for (const shape_case &s : shapes) {
    for (const weakness_case &c : weaknesses_cases) {
      setup(s.rows);
      const dragon_weaknesses weaknesses{{s.first, c.first}, {s.second, c.second}};
      EXPECT_EQ(single_answer(s.name, s.move, c.what), c.accepted) << s.name << ", " << c.what;
      run_real_callback(s.name);
      for (const reason &r : s.reasons)
        EXPECT_EQ(has_move_reason(at(s.move), r.type, dragon[at(r.stone)].origin), c.accepted)
            << s.name << ", " << c.what << ", " << r.stone;
      EXPECT_FLOAT_EQ(move_candidates[at(s.move)].maxpos_shape, c.accepted ? s.shape : 0.0f)
          << s.name << ", " << c.what;
    }
    setup_with_black_stone(s.rows, s.spoiler);
    EXPECT_FALSE(matches_at(s.name, s.move)) << s.name << ", spoilt";
  }
}

// ---- The opponent's weak stones in the open

// Black E4 alone: White caps it at E6. With White C6 and G6 beside it the cap
// stands in open ground; with Black C7 and G7 instead it lands inside Black's
// framework, where the cap is only a lone stone to be attacked.
TEST(PatOpenWeakOpponent, CapOutsideTheOpponentsFramework)
{
  struct case_ {
    const char *what;
    const char *seventh, *sixth;
    float weakness;
    int accepted;
  };
  const case_ cases[] = {
      {"weak stone, cap in open ground", empty_row, ". . O . . . O . .", weak, 1},
      {"settled stone", empty_row, ". . O . . . O . .", strong, 0},
      {"cap inside Black's framework", ". . X . . . X . .", empty_row, weak, 0},
  };
  for (const case_ &c : cases) {
    setup({empty_row, empty_row, c.seventh, c.sixth, empty_row, ". . . . X . . . .", empty_row,
           empty_row, empty_row});
    const dragon_weaknesses weaknesses{{"E4", c.weakness}};
    EXPECT_EQ(single_answer("CD1", "E6", c.what), c.accepted) << c.what;
  }
}

// ---- Frameworks and reductions

// Patterns whose helper or constraint asks who owns the region, through the
// shape callback: the reason each adds, or none.
// - CB1: White B5 and H5, six lines apart; with Black E8 and E2 contesting
//   the gap E5 is the framework point, on an otherwise empty board the gap is
//   White's already.
// - CB2: White C4 and G4; E6 raises them into a framework while Black D8 and
//   F8 contest the area, and is not needed where nothing contests it.
// - CB3: Black E4 inside Black's framework C3, G3 and C6, G6: the shoulder
//   hit at D5 reduces it; with White C6, G6 and E8 around E4 instead there
//   is no framework to reduce.
// - CB13: White E7 above Black's framework C4, G4, E3: the jump to E5
//   reduces it lightly; without the framework there is nothing to reduce.
TEST(PatOpenFramework, FrameworkPointsAndReductionsByRegion)
{
  struct case_ {
    const char *what;
    const char *name;
    std::vector<const char *> rows;
    const char *move;
    bool reason;
  };
  const case_ cases[] = {
      {"contested gap", "CB1",
       {empty_row, ". . . . X . . . .", empty_row, empty_row, ". O . . . . . O .", empty_row,
        empty_row, ". . . . X . . . .", empty_row},
       "E5", true},
      {"gap already ours", "CB1",
       {empty_row, empty_row, empty_row, empty_row, ". O . . . . . O .", empty_row, empty_row,
        empty_row, empty_row},
       "E5", false},
      {"contested framework", "CB2",
       {empty_row, ". . . X . X . . .", empty_row, empty_row, empty_row, ". . O . . . O . .",
        empty_row, empty_row, empty_row},
       "E6", true},
      {"uncontested framework", "CB2",
       {empty_row, empty_row, empty_row, empty_row, empty_row, ". . O . . . O . .", empty_row,
        empty_row, empty_row},
       "E6", false},
      {"shoulder hit in Black's framework", "CB3",
       {empty_row, ". . . . O . . . .", empty_row, ". . X . . . X . .", empty_row,
        ". . . . X . . . .", ". . X . . . X . .", empty_row, empty_row},
       "D5", true},
      {"shoulder hit on a stone among White's", "CB3",
       {empty_row, ". . . . O . . . .", empty_row, ". . O . . . O . .", empty_row,
        ". . . . X . . . .", empty_row, empty_row, empty_row},
       "D5", false},
      {"light reduction of Black's framework", "CB13",
       {empty_row, empty_row, ". . . . O . . . .", empty_row, empty_row, ". . X . . . X . .",
        ". . . . X . . . .", empty_row, empty_row},
       "E5", true},
      {"jump where Black has no framework", "CB13",
       {empty_row, empty_row, ". . . . O . . . .", empty_row, empty_row, empty_row,
        ". . . . X . . . .", empty_row, empty_row},
       "E5", false},
  };
  for (const case_ &c : cases) {
    setup(c.rows);
    ASSERT_TRUE(matches_at(c.name, c.move)) << c.what;
    run_real_callback(c.name);
    EXPECT_EQ(has_move_reason(at(c.move), REASON_EXPAND_MOYO, -1), c.reason ? 1 : 0) << c.what;
  }
}

// ---- Bases at the edge

// Each pattern's answer with the stone it saves or attacks weak, the same
// settled, and the shape spoilt by one stone:
// - ED1: White E3 approached by Black B3: the two-space extension to H3 while
//   E3 is weak; Black G4 over the extension spoils it.
// - ED4: Black C3 alone on the side: the pincer at F3 takes its extension
//   while it is weak; Black E2 beside the pincer spoils the shape.
// - ED6: White B3 with Black F3 four lines away: the one-point extension to
//   D3 while B3 is weak; Black D4 on top of it spoils it.
// - ED7: White B3-C3 under Black B4-C4: the extension to F3 gives the pair
//   eye space while it is weak; Black F4 over it leaves no room.
// - ED8: Black C3 under White C4: the knight's move to E3 blocks C3's
//   extension while it is weak; Black F4 spoils the shape.
// - ED9: White E3 pincered by Black C3 and G3: the jump out to E5 while it
//   is weak; Black E6 over the jump spoils it.
TEST(PatEdgeBases, OnlyWhereTheStoneIsWeak)
{
  struct case_ {
    const char *what;
    const char *name;
    const char *fourth, *third;
    const char *move, *stone, *spoiler;
  };
  const case_ cases[] = {
      {"extension away from the approach", "ED1", empty_row, ". X . . O . . . .", "H3", "E3",
       "G4"},
      {"pincer", "ED4", empty_row, ". . X . . . . . .", "F3", "C3", "E2"},
      {"narrow extension", "ED6", empty_row, ". O . . . X . . .", "D3", "B3", "D4"},
      {"extension of a pressed pair", "ED7", ". X X . . . . . .", ". O O . . . . . .", "F3",
       "C3", "F4"},
      {"knight's block under our stone", "ED8", ". . O . . . . . .", ". . X . . . . . .", "E3",
       "C3", "F4"},
      {"jump out of a tight pincer", "ED9", empty_row, ". . X . O . X . .", "E5", "E3", "E6"},
  };
  for (const case_ &c : cases) {
    const std::vector<const char *> rows =
        board_over({empty_row, c.fourth, c.third, empty_row, empty_row});
    for (const float weakness : {weak, strong}) {
      setup(rows);
      const dragon_weaknesses weaknesses{{c.stone, weakness}};
      EXPECT_EQ(single_answer(c.name, c.move, c.what), weakness == weak ? 1 : 0)
          << c.what << (weakness == weak ? ", weak" : ", settled");
    }
    setup_with_black_stone(rows, c.spoiler);
    EXPECT_FALSE(matches_at(c.name, c.move)) << c.what << ", spoilt";
  }
}

// White B3 and Black H3 on the third line: E3 between them both extends and
// pincers, with territory and both strategic reasons; with Black at G3, one
// line nearer, there is no room for it.
TEST(PatEdgeBases, ExtensionThatPincers)
{
  setup(board_over({empty_row, empty_row, ". O . . . . . X .", empty_row, empty_row}));
  run_real_callback("ED3");
  for (int type : {REASON_EXPAND_TERRITORY, REASON_STRATEGIC_ATTACK, REASON_STRATEGIC_DEFEND})
    EXPECT_EQ(has_move_reason(at("E3"), type, -1), 1) << type;

  setup(board_over({empty_row, empty_row, ". O . . . . X . .", empty_row, empty_row}));
  EXPECT_FALSE(matches_at("ED3", "E3"));
}

}  // namespace
