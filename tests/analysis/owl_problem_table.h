#pragma once
// The problem table: elementary life-and-death problems that owl_attack and
// owl_defend must solve after the worms, the initial influence and the dragon
// build. White is the group read unless the problem says otherwise; Black's
// wall, one stone thick outside it, has liberties outside and cannot be
// captured before White's group, whose only liberties are its eye space. A move
// list names every move that works. Shared by the tests and the benchmark.

#include <ostream>
#include <vector>

#include "engine/reading/reading.h"

struct owl_problem {
  const char *name;
  std::vector<const char *> rows;
  const char *target;
  int attack_result;                        // owl_attack
  std::vector<const char *> attack_moves;   // any of these, when the result is not 0
  int defense_result;                       // owl_defend
  std::vector<const char *> defense_moves;  // any of these; empty: no move needed or none
  // A White move played on the diagram as the last game move before the
  // reading (a ko capture whose retake is then forbidden), or null.
  const char *white_last_move = nullptr;
};

// Black's corner group before White's D2 takes E2 in a ko: after it, C1 is a
// false eye while White holds D2, and only Black's retake at E2 mends it.
inline const std::vector<const char *> second_eye_ko_position = {
    ". . . . . . .",  //
    ". . . . . . .",  //
    ". . . . . . .",  //
    "O O O O O O .",  //
    "X X X X O O .",  //
    "X X X . X O .",  //
    ". X . X O O ."};

// Parameterised tests print the problem by its name, not its bytes.
inline void PrintTo(const owl_problem &p, std::ostream *os) { *os << p.name; }

inline const owl_problem owl_problems[] = {
    // straight three in the open: three points in a row: the middle one is the only point that divides them into two eyes, so whoever takes it decides. Killed and saved at E5.
    {"straight three open",
     {". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". X X X X X X X .",  //
      ". X O O O O O X .",  //
      ". X O . . . O X .",  //
      ". X O O O O O X .",  //
      ". X X X X X X X .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . ."},
     "C6", WIN, {"E5"}, WIN, {"E5"}},
    // straight three on the side: three points in a row: the middle one is the only point that divides them into two eyes, so whoever takes it decides. Killed and saved at E1.
    {"straight three side",
     {". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". X X X X X X X .",  //
      ". X O O O O O X .",  //
      ". X O . . . O X ."},
     "C2", WIN, {"E1"}, WIN, {"E1"}},
    // straight three in the corner: three points in a row: the middle one is the only point that divides them into two eyes, so whoever takes it decides. Killed and saved at B1.
    {"straight three corner",
     {". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      "X X X X X . . . .",  //
      "O O O O X . . . .",  //
      ". . . O X . . . ."},
     "A2", WIN, {"B1"}, WIN, {"B1"}},
    // bent three in the open: the bent three has one point touching both others, its corner: White there leaves two single eyes, Black there is a nakade White cannot remove in time. Killed and saved at D5.
    {"bent three open",
     {". . . . . . . . .",  //
      ". X X X X X . . .",  //
      ". X O O O X X . .",  //
      ". X O . O O X . .",  //
      ". X O . . O X . .",  //
      ". X O O O O X . .",  //
      ". X X X X X X . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . ."},
     "C7", WIN, {"D5"}, WIN, {"D5"}},
    // bent three on the side: the bent three has one point touching both others, its corner: White there leaves two single eyes, Black there is a nakade White cannot remove in time. Killed and saved at D1.
    {"bent three side",
     {". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". X X X X X . . .",  //
      ". X O O O X X . .",  //
      ". X O . O O X . .",  //
      ". X O . . O X . ."},
     "C3", WIN, {"D1"}, WIN, {"D1"}},
    // bent three in the corner: the bent three has one point touching both others, its corner: White there leaves two single eyes, Black there is a nakade White cannot remove in time. Killed and saved at A1.
    {"bent three corner",
     {". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      "X X X . . . . . .",  //
      "O O X X . . . . .",  //
      ". O O X . . . . .",  //
      ". . O X . . . . ."},
     "A3", WIN, {"A1"}, WIN, {"A1"}},
    // pyramid four in the open: the pyramid four has its centre touching the three others: White there makes three single eyes, Black there leaves a dead pyramid. Killed and saved at E5.
    {"pyramid four open",
     {". . . . . . . . .",  //
      ". . X X X X X . .",  //
      ". X X O O O X X .",  //
      ". X O O . O O X .",  //
      ". X O . . . O X .",  //
      ". X O O O O O X .",  //
      ". X X X X X X X .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . ."},
     "D7", WIN, {"E5"}, WIN, {"E5"}},
    // pyramid four on the side: the pyramid four has its centre touching the three others: White there makes three single eyes, Black there leaves a dead pyramid. Killed and saved at E1.
    {"pyramid four side",
     {". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . X X X X X . .",  //
      ". X X O O O X X .",  //
      ". X O O . O O X .",  //
      ". X O . . . O X ."},
     "D3", WIN, {"E1"}, WIN, {"E1"}},
    // pyramid four in the corner: the pyramid four has its centre touching the three others: White there makes three single eyes, Black there leaves a dead pyramid. Killed and saved at B1.
    {"pyramid four corner",
     {". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      "X X X X . . . . .",  //
      "O O O X X . . . .",  //
      "O . O O X . . . .",  //
      ". . . O X . . . ."},
     "A3", WIN, {"B1"}, WIN, {"B1"}},
    // crossed five in the open: the crossed five has its centre touching all four others: White there makes four eyes, Black there kills. Killed and saved at E5.
    {"crossed five open",
     {". . . . . . . . .",  //
      ". . X X X X X . .",  //
      ". X X O O O X X .",  //
      ". X O O . O O X .",  //
      ". X O . . . O X .",  //
      ". X O O . O O X .",  //
      ". X X O O O X X .",  //
      ". . X X X X X . .",  //
      ". . . . . . . . ."},
     "D7", WIN, {"E5"}, WIN, {"E5"}},
    // crossed five on the side: the crossed five has its centre touching all four others: White there makes four eyes, Black there kills. Killed and saved at E2.
    {"crossed five side",
     {". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . X X X X X . .",  //
      ". X X O O O X X .",  //
      ". X O O . O O X .",  //
      ". X O . . . O X .",  //
      ". X O O . O O X ."},
     "D4", WIN, {"E2"}, WIN, {"E2"}},
    // bulky five in the open: the bulky five has one point touching three others (beside the extra point): White there makes two eyes, Black there leaves a dead bulky shape. Killed and saved at E5.
    {"bulky five open",
     {". . . . . . . . .",  //
      ". X X X X X X . .",  //
      ". X O O O O X X .",  //
      ". X O . . O O X .",  //
      ". X O . . . O X .",  //
      ". X O O O O O X .",  //
      ". X X X X X X X .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . ."},
     "C7", WIN, {"E5"}, WIN, {"E5"}},
    // bulky five on the side: the bulky five has one point touching three others (beside the extra point): White there makes two eyes, Black there leaves a dead bulky shape. Killed and saved at E1.
    {"bulky five side",
     {". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". X X X X X X . .",  //
      ". X O O O O X X .",  //
      ". X O . . O O X .",  //
      ". X O . . . O X ."},
     "C3", WIN, {"E1"}, WIN, {"E1"}},
    // bulky five in the corner: the bulky five has one point touching three others (beside the extra point): White there makes two eyes, Black there leaves a dead bulky shape. Killed and saved at B1.
    {"bulky five corner",
     {". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      "X X X X . . . . .",  //
      "O O O X X . . . .",  //
      ". . O O X . . . .",  //
      ". . . O X . . . ."},
     "A3", WIN, {"B1"}, WIN, {"B1"}},
    // rabbity six in the open: the rabbity six has its point touching four others: White there makes two eyes, Black there kills. Killed and saved at E5.
    {"rabbity six open",
     {". . . . . . . . .",  //
      ". . X X X X X . .",  //
      ". X X O O O X X .",  //
      ". X O O . O O X .",  //
      ". X O . . . O X .",  //
      ". X O O . . O X .",  //
      ". X X O O O O X .",  //
      ". . X X X X X X .",  //
      ". . . . . . . . ."},
     "D7", WIN, {"E5"}, WIN, {"E5"}},
    // rabbity six on the side: the rabbity six has its point touching four others: White there makes two eyes, Black there kills. Killed and saved at E2.
    {"rabbity six side",
     {". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . X X X X X . .",  //
      ". X X O O O X X .",  //
      ". X O O . O O X .",  //
      ". X O . . . O X .",  //
      ". X O O . . O X ."},
     "D4", WIN, {"E2"}, WIN, {"E2"}},
    // straight three on the side, turned a quarter: as above, killed and saved at A5.
    {"straight three side turned",
     {". . . . . . . . .",  //
      "X X X . . . . . .",  //
      "O O X . . . . . .",  //
      ". O X . . . . . .",  //
      ". O X . . . . . .",  //
      ". O X . . . . . .",  //
      "O O X . . . . . .",  //
      "X X X . . . . . .",  //
      ". . . . . . . . ."},
     "A7", WIN, {"A5"}, WIN, {"A5"}},
    // straight three in the corner, turned a quarter: as above, killed and saved at A8.
    {"straight three corner turned",
     {". O X . . . . . .",  //
      ". O X . . . . . .",  //
      ". O X . . . . . .",  //
      "O O X . . . . . .",  //
      "X X X . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . ."},
     "B9", WIN, {"A8"}, WIN, {"A8"}},
    // bent three on the side, turned a quarter: as above, killed and saved at A6.
    {"bent three side turned",
     {". . . . . . . . .",  //
      "X X X X . . . . .",  //
      "O O O X . . . . .",  //
      ". . O X . . . . .",  //
      ". O O X . . . . .",  //
      "O O X X . . . . .",  //
      "X X X . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . ."},
     "A7", WIN, {"A6"}, WIN, {"A6"}},
    // bent three in the corner, turned a quarter: as above, killed and saved at A9.
    {"bent three corner turned",
     {". . O X . . . . .",  //
      ". O O X . . . . .",  //
      "O O X X . . . . .",  //
      "X X X . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . ."},
     "C9", WIN, {"A9"}, WIN, {"A9"}},
    // pyramid four on the side, turned a quarter: as above, killed and saved at A5.
    {"pyramid four side turned",
     {". . . . . . . . .",  //
      "X X X . . . . . .",  //
      "O O X X . . . . .",  //
      ". O O X . . . . .",  //
      ". . O X . . . . .",  //
      ". O O X . . . . .",  //
      "O O X X . . . . .",  //
      "X X X . . . . . .",  //
      ". . . . . . . . ."},
     "A7", WIN, {"A5"}, WIN, {"A5"}},
    // pyramid four in the corner, turned a quarter: as above, killed and saved at A8.
    {"pyramid four corner turned",
     {". O O X . . . . .",  //
      ". . O X . . . . .",  //
      ". O O X . . . . .",  //
      "O O X X . . . . .",  //
      "X X X . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . ."},
     "B9", WIN, {"A8"}, WIN, {"A8"}},
    // crossed five on the side, turned a quarter: as above, killed and saved at B5.
    {"crossed five side turned",
     {". . . . . . . . .",  //
      "X X X X . . . . .",  //
      "O O O X X . . . .",  //
      "O . O O X . . . .",  //
      ". . . O X . . . .",  //
      "O . O O X . . . .",  //
      "O O O X X . . . .",  //
      "X X X X . . . . .",  //
      ". . . . . . . . ."},
     "A7", WIN, {"B5"}, WIN, {"B5"}},
    // bulky five on the side, turned a quarter: as above, killed and saved at A5.
    {"bulky five side turned",
     {". . . . . . . . .",  //
      "X X X X . . . . .",  //
      "O O O X . . . . .",  //
      ". . O X . . . . .",  //
      ". . O X . . . . .",  //
      ". O O X . . . . .",  //
      "O O X X . . . . .",  //
      "X X X . . . . . .",  //
      ". . . . . . . . ."},
     "A7", WIN, {"A5"}, WIN, {"A5"}},
    // bulky five in the corner, turned a quarter: as above, killed and saved at A8.
    {"bulky five corner turned",
     {". . O X . . . . .",  //
      ". . O X . . . . .",  //
      ". O O X . . . . .",  //
      "O O X X . . . . .",  //
      "X X X . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . ."},
     "C9", WIN, {"A8"}, WIN, {"A8"}},
    // One real eye at B1 and a false eye at E1 on the first line: its diagonal
    // F2 is Black's, so Black at E1 takes F1-G1-G2 and White can never make E1
    // an eye; filling it leaves one eye. Dead whoever moves.
    {"false eye on the edge",
     {". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      "X X X X X X X X .",  //
      "O O O O O X O X .",  //
      "O . O O . O O X ."},
     "A2", WIN, {}, 0, {}},
    // Two separate single eyes: alive whoever moves.
    {"two eyes",
     {". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". X X X X X X X .",  //
      ". X O O O O O X .",  //
      ". X O . O . O X .",  //
      ". X O O O O O X .",  //
      ". X X X X X X X .",  //
      ". . . . . . . . ."},
     "C5", 0, {}, WIN, {}},
    // A straight two is one eye whoever moves: dead.
    {"straight two",
     {". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". X X X X X X . .",  //
      ". X O O O O X . .",  //
      ". X O . . O X . .",  //
      ". X O O O O X . .",  //
      ". X X X X X X . .",  //
      ". . . . . . . . ."},
     "C5", WIN, {}, 0, {}},
    // A square four: whatever White plays inside leaves one eye: dead.
    {"square four",
     {". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". X X X X X X . .",  //
      ". X O O O O X . .",  //
      ". X O . . O X . .",  //
      ". X O . . O X . .",  //
      ". X O O O O X . .",  //
      ". X X X X X X . .",  //
      ". . . . . . . . ."},
     "C6", WIN, {}, 0, {}},
    // A straight four: Black's placement at either inner point is answered on
    // the other: alive whoever moves.
    {"straight four",
     {". . . . . . . . .",  //
      ". . . . . . . . .",  //
      ". . . . . . . . .",  //
      "X X X X X X X X .",  //
      "X O O O O O O X .",  //
      "X O . . . . O X .",  //
      "X O O O O O O X .",  //
      "X X X X X X X X .",  //
      ". . . . . . . . ."},
     "B5", 0, {}, WIN, {}},
    // Black (the target here) has one eye at B2 and the white stone D2 in
    // atari inside its other space; White cannot play E2 or B2 (both are
    // suicide), so Black lives by taking D2 whenever needed: alive whoever moves.
    {"capturing the cutting stone",
     {". . . . . . .",  //
      ". . . . . . .",  //
      ". . . . . . .",  //
      "O O O O O O .",  //
      "X X X X X O .",  //
      "X . X O . X O",  //
      "X X X X X X O"},
     "A1", 0, {}, WIN, {}},
    // A ko for the second eye: White's last move D2 took Black's E2 in a ko.
    // Black has the corner eye A1; C1 is false while White holds D2. White to
    // move connects at E2 and Black is dead. Black cannot retake at once: it
    // lives only by winning the ko (it needs the first threat), retaking at
    // E2 and then filling D2, which leaves the eyes A1 and C1.
    {"ko for the second eye", second_eye_ko_position, "A2", WIN, {"E2"}, KO_B, {"E2"}, "D2"},
};

