#pragma once
// Worms: the per-string records of position analysis, one copy on every stone
// of the string (empty points hold one-point records of their own).

#include "engine/board/board.h"

// Statuses shared by worms, dragons, owl results and the combination search.
enum status_code {
  DEAD = 0,
  ALIVE = 1,
  CRITICAL = 2,
  UNKNOWN = 3,
  UNCHECKED = 4,
  CAN_THREATEN_ATTACK = 5,
  CAN_THREATEN_DEFENSE = 6,
  INESSENTIAL = 7,
  TACTICALLY_DEAD = 8,
  ALIVE_IN_SEKI = 9,
  STRONGLY_ALIVE = 10,
  INVINCIBLE = 11,
  INSUBSTANTIAL = 12,
  WHITE_TERRITORY = 13,
  BLACK_TERRITORY = 14,
  DAME = 15
};

// Entries of each attack, defence and threat point list.
constexpr int MAX_TACTICAL_POINTS = 10;

struct worm_record {
  int color;             // EMPTY, WHITE or BLACK
  int size;              // stones; 0 on an empty point
  float effective_size;  // stones plus shares of nearby empty points
  int origin;            // smallest position of the string; an empty point itself
  int liberties;
  int order2_liberties;
  int order3_liberties;
  int order4_liberties;
  int lunch;       // origin of a capturable adjacent opposing string, 0 if none
  int cutstone;    // 2 cutting stone, 1 potential cutting stone, 0 neither
  int cutstone2;   // counted by a connection-pattern helper
  int genus;       // regions the string encloses
  int inessential;
  int invincible;  // unconditionally alive
  int unconditional_status;  // a status_code
  // Point lists sorted by code, highest first; a code of 0 ends each list.
  int attack_points[MAX_TACTICAL_POINTS];
  int attack_codes[MAX_TACTICAL_POINTS];
  int defense_points[MAX_TACTICAL_POINTS];
  int defense_codes[MAX_TACTICAL_POINTS];
  int attack_threat_points[MAX_TACTICAL_POINTS];
  int attack_threat_codes[MAX_TACTICAL_POINTS];
  int defense_threat_points[MAX_TACTICAL_POINTS];
  int defense_threat_codes[MAX_TACTICAL_POINTS];
};

// One record per board position; filled by the worm analysis.
extern worm_record worm[POINT_TABLE_SIZE];
