// Groups whose status no strong player would read twice: the owl must leave
// the living ones alive whoever attacks first and still kill the dead ones.
#include <gtest/gtest.h>

#include <vector>

#include "engine/analysis/owl.h"
#include "tests/analysis/owl_fixture.h"

namespace {

struct plain_status {
  const char *name;
  std::vector<const char *> rows;
  const char *target;
  bool alive;
};

// Black's wall over the 36-point lower side with one White stone inside;
// White's two walls over the three top rows.
const std::vector<const char *> invaded_wide_area = {
    ". . . . . . . . .",  //
    ". . . . . . . . .",  //
    ". . . . . . . . .",  //
    "O O O O . O O O O",  //
    "X X X X X X . X X",  //
    ". . O . . . . . .",  //
    ". . . . . . . . .",  //
    ". . . . . . . . .",  //
    ". . . . . . . . ."};

const plain_status plain_statuses[] = {
    // Black's wall A5-F5 has the whole lower side; C4 alone cannot make a
    // living group there, nor cut the wall off from it.
    {"wall over an invaded area", invaded_wide_area, "E5", true},
    // A second invader beside the first changes nothing. White's F4 threatens
    // to cut at G5, but Black simply connects there: every white stone left
    // under the wall then has at most three liberties, and each new one that
    // White drops beside the wall is split off by a wedge (G4 between F4 and
    // H4) or blocked from the open side below, so none of them gets room for
    // two eyes while Black keeps both lower corners and lives.
    {"wall over a two-stone invasion",
     {". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      "O O O O . O O O O",  //
      "X X X X X X . X X",  //
      ". . O O . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . ."},
     "E5", true},
    // White's A6-D6 has the three top rows, shared with its own F6-J6: a
    // 27-point area no single Black stone can spoil.
    {"wall under an open top", invaded_wide_area, "A6", true},
    // Both walls closed: each side owns its whole area outright.
    {"closed walls",
     {". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      "O O O O O O O O O",  //
      "X X X X X X X X X",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . ."},
     "E5", true},
    // White's group inside Black's ring has two separate eyes, C3 and E3.
    {"two eyes",
     {". . . . . . .",  //
      ". . . . . . .",  //
      "X X X X X X X",  //
      "X O O O O O X",  //
      "X O . O . O X",  //
      "X O O O O O X",  //
      "X X X X X X X"},
     "D4", true},
    // White's corner A1-D4, sixteen points behind a solid wall: far too big
    // to be reduced to one eye.
    {"big corner",
     {". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      "X X X X X X . . .",  //
      "O O O O O X . . .",  //
      ". . . . O X . . .",  //
      ". . . . O X . . .",  //
      ". . . . O X . . .",  //
      ". . . . O X . . ."},
     "A5", true},
    // White's edge group has only the two-point eye B2-C2: one eye whoever
    // moves (Black B2 is captured at C2 and Black takes everything back at B2).
    {"one eye on the edge",
     {". . . . . . .",  //
      ". . . . . . .",  //
      ". . . . . . .",  //
      "X X X X X X .",  //
      "O O O O O X .",  //
      "O . . O O X .",  //
      "O O O O O X ."},
     "A3", false},
    // Four stones on the second line between White's B2 and G2 die even
    // moving first: after the hane at one end and the block, the first-line
    // space left is a straight three, and White places on its middle point.
    {"four on the second line",
     {". . . . . . .",  //
      ". . . . . . .",  //
      ". . . . . . .",  //
      ". . . . . . .",  //
      ". O O O O O O",  //
      ". O X X X X O",  //
      ". . . . . . ."},
     "C2", false},
    // White's ring in the open holds the single eye D6.
    {"one eye in the open",
     {". . . . . . . . .",  //
      ". X X X X X . . .",  //
      ". X O O O X . . .",  //
      ". X O . O X . . .",  //
      ". X O O O X . . .",  //
      ". X X X X X . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . ."},
     "C7", false},
    // White's lone 3-3 stone C7 among Black's C3, G7 and E5 on an empty 9x9
    // board: the whole top-left side is open to it, far too much room to
    // kill a single stone whoever moves first.
    {"lone stone with room on the side",
     {". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . O . . . X . .",  //
      ". . . . . . . . .",  //
      ". . . . X . . . .",  //
      ". . . . . . . . .",  //
      ". . X . . . O . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . ."},
     "C7", true},
};

// Reads each group both ways: the attacker first must fail against the living
// ones, the defender first must fail for the dead ones.
template <std::size_t N>
void expect_plain_statuses(const plain_status (&cases)[N]) {
  for (const plain_status &c : cases) {
    SCOPED_TRACE(c.name);
    setup_owl_position(c.rows);
    int move = 0;
    const int attack = owl_attack(at(c.target), &move, nullptr, nullptr);
    if (c.alive)
      EXPECT_EQ(attack, 0) << "killed at " << move;
    else
      EXPECT_NE(attack, 0);
    EXPECT_EQ(stackp, 0);
    setup_owl_position(c.rows);
    const int defense = owl_defend(at(c.target), &move, nullptr, nullptr);
    EXPECT_EQ(defense, c.alive ? WIN : 0);
    EXPECT_EQ(stackp, 0);
    EXPECT_EQ(owl_stack_level, 0);
  }
}

TEST(OwlPlainStatus, LivingGroupsLiveAndDeadOnesDie) { expect_plain_statuses(plain_statuses); }

}  // namespace
