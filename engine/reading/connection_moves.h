#pragma once
// Candidate moves of the connection and break-in searches: the points between
// two distance maps, scored by how close they lie to both ends, adjusted by a
// few tactical tests, sorted and cut to those near the best.
// Include "engine/board/board.h".

#include "engine/board/board.h"
#include "engine/reading/connection_map.h"

// Room of a candidate array: every board point.
constexpr int MAX_CONNECTION_CANDIDATES = POINT_TABLE_SIZE;
// Cutoff of the two maps spread by connect_moves_from_distances.
constexpr float CONNECTION_MAP_CUTOFF = 3.051f;
// Cutoff that lets every candidate score through.
constexpr float NO_CANDIDATE_CUTOFF = 100.0f;

// Spreads a map from each of the strings str1 and str2 (origins of one colour),
// writes the smaller of the two cross distances to *total and fills moves
// (MAX_CONNECTION_CANDIDATES entries) with the candidates for colour_to_move;
// returns how many of them to try. Board unchanged.
int connect_moves_from_distances(int str1, int str2, int colour_to_move, int moves[], float *total);
// Scores the points map1 reached against map2 (d12 and d21 the distances of the
// far ends), sorts them and returns how many lie within 1.5 of the best and not
// above cutoff. str2 may be 0 (a break-in target). Board unchanged.
int connection_move_candidates(int str1, int str2, int colour_to_move, const connection_map *map1,
                               const connection_map *map2, float d12, float d21, int moves[],
                               float total, float cutoff);
// 1 when a stone of colour at the empty point move is not simply lost: no
// self-atari, a ko capture, or a self-atari whose capture could be recaptured.
int move_not_trivially_lost(int move, int colour);
// Sorts moves[0..n) by increasing score, keeping the order of equal scores,
// and returns how many to try: those up to the best score + 1.5 (the second
// score + 1.5 when the best move is a ko capture for colour) and not above cutoff.
int cut_connection_candidates(int n, int moves[], float scores[], int colour, float cutoff);
