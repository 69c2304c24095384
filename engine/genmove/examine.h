#pragma once
// The staged, cached analysis of the game position that every caller of the
// analysis goes through, and the reset that starts each move generation.

#include <cstdio>

// Analysis stages, each stamped with the position_counter of its last run.
enum examine_stage {
  STAGE_WORMS = 0,
  STAGE_INITIAL_INFLUENCE,
  STAGE_DRAGONS_WITHOUT_OWL,
  STAGE_DRAGONS,
  STAGE_DRAGON_AWARE_INFLUENCE,
  STAGE_DRAGON_WEAKNESSES,
  EXAMINE_STAGE_COUNT
};
// -1 until a stage first runs and after every reset_analysis_state.
extern int examine_stage_stamps[EXAMINE_STAGE_COUNT];

// Starts a move generation: the game's random sequence, an empty transposition
// table, a fresh position hash, every stage stamp -1, no move reasons or
// break-ins, and the reading limits of the current level.
void reset_analysis_state();
// Analyses the game position (stackp 0) up to how_much: 1 worms, 2 initial
// influence, 3 dragons without owl reading, 4 dragons, 6 influence with the
// dragons known, 7 weaknesses, anything else all of it with the optional
// report. A stage reruns only when the position changed since its last run.
void examine_position(int how_much);
// examine_position with every trace, dump and print switch off for its
// duration.
void quiet_examine_position(int how_much);
// Writes the score estimate of the position analysed to stage 4 to file:
// "Result: W+1.5   ", "Result: B+3.0   " or "Result: jigo   ".
void print_game_result(int ignored, FILE *file);
