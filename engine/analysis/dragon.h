#pragma once
// Dragons: groups of strings that analysis treats as one unit for life and
// death. A per-point record (copied onto every point of the dragon) and one
// second-level record per dragon.

#include "engine/board/board.h"
#include "engine/analysis/eye_value.h"

struct dragon_record {
  int color;             // EMPTY, WHITE or BLACK
  int id;                // index into dragon2; -1 until numbered and on empty points
  int origin;            // origin of the dragon's largest string
  int size;              // stones
  float effective_size;  // sum of the worms' effective sizes
  int crude_status;      // a status_code, judged without owl reading
  int status;            // a status_code, after owl reading
};

// Surround states of a dragon.
constexpr int SURROUNDED = 1;
constexpr int WEAKLY_SURROUNDED = 2;

// Neighbour ids kept per dragon.
constexpr int MAX_DRAGON_NEIGHBORS = 10;

struct dragon2_record {
  int origin;
  int neighbors[MAX_DRAGON_NEIGHBORS];  // ids of neighbouring dragons, both colours
  int neighbor_count;
  int hostile_neighbors;  // neighbours of the other colour
  int moyo_size;
  float moyo_territorial_value;
  int safety;  // a status_code
  float weakness;
  float weakness_pre_owl;
  int escape_route;
  eye_value genus;
  int heye;   // vital defence point of the most urgent own eye space, 0 if none
  int lunch;  // best capturable adjacent opposing string, 0 if none
  int surround_status;  // 0, SURROUNDED or WEAKLY_SURROUNDED
  int surround_size;
  int semeais;
  int semeai_defense_point;
  int semeai_defense_certain;
  int semeai_defense_target;
  int semeai_attack_point;
  int semeai_attack_certain;
  int semeai_attack_target;
  int owl_threat_status;  // a status_code
  int owl_status;         // a status_code
  int owl_attack_point;
  int owl_attack_code;  // a result code
  int owl_attack_certain;
  int owl_2nd_attack_point;
  int owl_defense_point;
  int owl_defense_code;
  int owl_defense_certain;
  int owl_2nd_defense_point;
  int owl_attack_kworm;
  int owl_defense_kworm;
};

// One record per board position; filled by the dragon build.
extern dragon_record dragon[POINT_TABLE_SIZE];
// number_of_dragons records, allocated anew by every build.
extern dragon2_record *dragon2;
extern int number_of_dragons;
// 1 on a false or half eye point that still counts as territory for its colour;
// rebuilt by every dragon build, 0 until the first.
extern int false_eye_territory_marks[POINT_TABLE_SIZE];
// 1 while dragon2 is valid.
extern int dragon2_initialized;

// For each worm origin, the origin of the next worm of its dragon; 0 at the end.
extern int dragon_worm_chain[POINT_TABLE_SIZE];

// Makes every string its own dragon: id -1, colour, origin, sizes from its
// worm record, statuses UNKNOWN; clears the half eyes (topology 10.0, type 0),
// the worm chain, number_of_dragons and both eye vital-point tables.
void init_dragons_from_worms();

// With either point 0: whether a == b; otherwise (both on the board) whether
// their dragons have the same origin.
int in_same_dragon(int a, int b);
// 1 when the dragon of b is listed among the neighbours of the dragon of a, or
// the other way round. Both points must belong to numbered dragons.
int dragon_neighbors_test(int a, int b);
