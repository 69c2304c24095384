#pragma once
// Positions shared by the surround tests of the analysis and of the analysis
// commands.

#include <vector>

// Four White stones, two points from G7 on every side, enclose the Black
// stone at G7 (13x13).
inline const std::vector<const char *> diamond_around_g7 = {
    ". . . . . . . . . . . . .",  //
    ". . . . . . . . . . . . .",  //
    ". . . . . . . . . . . . .",  //
    ". . . . . . . . . . . . .",  //
    ". . . . . . O . . . . . .",  //
    ". . . . . . . . . . . . .",  //
    ". . . . O . X . O . . . .",  //
    ". . . . . . . . . . . . .",  //
    ". . . . . . O . . . . . .",  //
    ". . . . . . . . . . . . .",  //
    ". . . . . . . . . . . . .",  //
    ". . . . . . . . . . . . .",  //
    ". . . . . . . . . . . . ."};
