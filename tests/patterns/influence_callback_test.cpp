// The influence pattern callback's rules on one-pattern databases, and the
// intrusion list: caps per stone, the full list.
#include <gtest/gtest.h>

#include "engine/analysis/influence.h"
#include "engine/board/options.h"
#include "patterns/testdata/test_predicates.h"
#include "patterns/testinfluence.h"
#include "tests/analysis/influence_fixture.h"

namespace {

pattern *test_pattern(const char *name)
{
  for (pattern *p = testinfluence_table; p->patn; p++)
    if (std::string(p->name) == name)
      return p;
  ADD_FAILURE() << name;
  return testinfluence_table;
}

// White C3 is a source; the record is computed without any pattern pass.
class InfluenceCallback : public testing::Test {
 protected:
  void SetUp() override
  {
    setup_influence_position({". . . . .", ". . . . .", ". . O . .", ". . . . .", ". . . . ."});
    stone = at("C3");
    move = at("D3");
  }
  void territorial(int color_to_move)
  {
    safe_stones safe;
    compute_influence_record(color_to_move, safe.marks, nullptr, &move_influence, 0, "test");
  }
  void escape()
  {
    safe_stones safe;
    escape_influence.is_territorial = 0;
    build_influence_record(BLACK, safe.marks, nullptr, nullptr, &escape_influence, -1, nullptr);
  }
  void call(const char *name, int color, influence_record *q)
  {
    influence_pattern_callback(stone, color, test_pattern(name), 0, q);
  }
  database_choice no_patterns{nullptr, nullptr};
  int stone = 0;
  int move = 0;
};

TEST_F(InfluenceCallback, EnhanceActsOnlyInTheEscapeRecord)
{
  territorial(WHITE);
  call("TEnhance", WHITE, &move_influence);
  EXPECT_EQ(move_influence.white_strength[move], 0.0f);

  escape();
  call("TEnhance", WHITE, &escape_influence);
  EXPECT_EQ(escape_influence.white_strength[move], 20.0f);
  EXPECT_EQ(escape_influence.white_attenuation[move], 3.0f);
  EXPECT_EQ(escape_influence.black_strength[move], 0.0f);

  // The stone must be a source of its colour.
  escape();
  escape_influence.white_strength[stone] = 0.0f;
  call("TEnhance", WHITE, &escape_influence);
  EXPECT_EQ(escape_influence.white_strength[move], 0.0f);
}

TEST_F(InfluenceCallback, WeakSourcesGoToTheColourToMove)
{
  struct mask_case {
    const char *pattern;
    int color_to_move;
    int matched;
    float white, black;
  };
  const mask_case cases[] = {
      {"TInvade", BLACK, WHITE, 0.0f, 0.2f},  // the invader is the colour to move
      {"TInvade", WHITE, WHITE, 0.0f, 0.0f},  // matched for the colour to move: none
      {"TInvadeBoth", WHITE, WHITE, 2.0f, 2.0f},
      {"TInvadeBoth", BLACK, WHITE, 2.0f, 2.0f},
  };
  for (const mask_case &c : cases) {
    territorial(c.color_to_move);
    call(c.pattern, c.matched, &move_influence);
    EXPECT_EQ(move_influence.white_strength[move], c.white) << c.pattern << c.color_to_move;
    EXPECT_EQ(move_influence.black_strength[move], c.black) << c.pattern << c.color_to_move;
    if (c.black > 0.0f) {
      EXPECT_EQ(move_influence.black_attenuation[move], 1.5f);
    }
  }
  // A record without a colour to move gives both.
  territorial(BLACK);
  move_influence.color_to_move = EMPTY;
  call("TInvade", WHITE, &move_influence);
  EXPECT_EQ(move_influence.white_strength[move], 0.2f);
  EXPECT_EQ(move_influence.black_strength[move], 0.2f);
}

TEST_F(InfluenceCallback, InvadeIsOffInScoringMode)
{
  territorial(BLACK);
  scoring_mode = 1;
  call("TInvade", WHITE, &move_influence);
  scoring_mode = 0;
  EXPECT_EQ(move_influence.black_strength[move], 0.0f);
}

TEST_F(InfluenceCallback, EscapeRecordScalesMarkedInvasions)
{
  escape();
  call("TInvade", WHITE, &escape_influence);
  EXPECT_FLOAT_EQ(escape_influence.white_strength[move], 4.0f);
  EXPECT_FLOAT_EQ(escape_influence.black_strength[move], 4.0f);
  EXPECT_EQ(escape_influence.black_attenuation[move], 1.5f);
  // Without the escape bit the strength stays; a weaker source changes nothing.
  escape();
  call("TInvadeBoth", WHITE, &escape_influence);
  EXPECT_EQ(escape_influence.black_strength[move], 2.0f);
  call("TInvade", WHITE, &escape_influence);  // 4.0 raises it
  EXPECT_FLOAT_EQ(escape_influence.black_strength[move], 4.0f);
  call("TInvadeBoth", WHITE, &escape_influence);
  EXPECT_FLOAT_EQ(escape_influence.black_strength[move], 4.0f);
}

TEST_F(InfluenceCallback, CompleteBarrierIsNotAppliedAgain)
{
  setup_influence_position({". . . . .", ". . . . .", ". O . O .", ". . . . .", ". . . . ."});
  stone = at("B3");
  territorial(WHITE);
  const int wall = at("C3");
  test_noted_count = 0;
  call("TBarrier", WHITE, &move_influence);
  EXPECT_EQ(test_noted_count, 1);
  EXPECT_EQ(move_influence.black_permeability[wall], 0.0f);

  // Now complete: the constraint does not even run.
  const influence_record before = move_influence;
  call("TBarrier", WHITE, &move_influence);
  EXPECT_EQ(test_noted_count, 1);
  EXPECT_EQ(std::memcmp(&before, &move_influence, sizeof before), 0);
}

TEST_F(InfluenceCallback, IntrusionsOfOneStoneShareAPartOfItsStrength)
{
  const int a = at("D3");
  const int b = at("C4");
  for (influence_record *q : {&move_influence, &followup_influence}) {
    territorial(WHITE);
    if (q == &followup_influence)
      followup_influence = move_influence;
    q->intrusion_count = 0;
    add_intrusion_entry(stone, a, 50.0f, 2.4f, q);
    add_intrusion_entry(stone, b, 40.0f, 2.4f, q);
    apply_intrusions(q, WHITE);
    // 90 from a stone of 100: more than 60, so scaled by 60 / 90 ...
    const float expected_a = q == &move_influence ? 33.33f : 50.0f;
    const float expected_b = q == &move_influence ? 26.67f : 40.0f;
    // ... but in the followup record the whole stone may go.
    EXPECT_NEAR(q->white_strength[a], expected_a, 0.01f);
    EXPECT_NEAR(q->white_strength[b], expected_b, 0.01f);
    EXPECT_EQ(q->white_attenuation[a], 2.4f);
  }
  // Sorted weaker first, a repeated point counts once, with its weakest entry.
  territorial(WHITE);
  move_influence.intrusion_count = 0;
  add_intrusion_entry(stone, a, 50.0f, 2.4f, &move_influence);
  add_intrusion_entry(stone, a, 20.0f, 2.4f, &move_influence);
  add_intrusion_entry(stone, b, 40.0f, 2.4f, &move_influence);
  apply_intrusions(&move_influence, WHITE);
  EXPECT_FLOAT_EQ(move_influence.white_strength[a], 20.0f);
  EXPECT_FLOAT_EQ(move_influence.white_strength[b], 40.0f);
  // An intrusion without a source stone is applied as it is.
  territorial(WHITE);
  move_influence.intrusion_count = 0;
  add_intrusion_entry(0, a, 70.0f, 2.4f, &move_influence);
  apply_intrusions(&move_influence, WHITE);
  EXPECT_EQ(move_influence.white_strength[a], 70.0f);
}

TEST_F(InfluenceCallback, TheIntrusionListIsBounded)
{
  territorial(WHITE);
  move_influence.intrusion_count = 0;
  for (int k = 0; k < MAX_INTRUSIONS; k++)
    add_intrusion_entry(stone, move, 1.0f, 2.4f, &move_influence);
  EXPECT_EQ(move_influence.intrusion_count, 722);
  add_intrusion_entry(stone, at("A1"), 5.0f, 2.4f, &move_influence);
  EXPECT_EQ(move_influence.intrusion_count, 722);
  EXPECT_NE(move_influence.intrusions[721].point, at("A1"));
}

TEST(IntrusionOrder, SourceThenPointThenWeakerFirst)
{
  const intrusion a{30, 50, 2.0f, 2.4f};
  const intrusion b{30, 50, 1.0f, 2.4f};
  const intrusion c{30, 51, 9.0f, 2.4f};
  const intrusion d{31, 10, 9.0f, 2.4f};
  EXPECT_LT(compare_intrusions(&a, &c), 0);
  EXPECT_LT(compare_intrusions(&c, &d), 0);
  EXPECT_GT(compare_intrusions(&a, &b), 0);
  // Equal entries compare -1 both ways: no strict order, only comb_sort uses it.
  EXPECT_EQ(compare_intrusions(&b, &b), -1);
}

}  // namespace
