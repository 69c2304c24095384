#pragma once
// Capturing races between two adjacent dragons of opposite colours, read by
// trial moves of both sides over two owl records at once, and the pass over
// all dragons that stores the races' outcomes in the dragon records.
//
// Results are from the apos side with apos to move: resulta WIN when the apos
// dragon lives, resultb WIN when the bpos dragon dies.

#include "engine/analysis/owl.h"

// Strings of the current race (at most MAX_RACE_WORMS are listed in
// semeai_worms) and which of them decide it when lost.
constexpr int MAX_RACE_WORMS = 20;
extern int semeai_worm_important[MAX_SEMEAI_WORMS];
// 0, or the colour of a dragon much smaller than its opponent.
extern int semeai_small_dragon_color;
// Race-reading nodes since the process started (each also counts as an owl
// node); a node answered by the transposition table is not counted.
extern int semeai_node_counter;

// The race-reading nodes read so far.
int semeai_node_counter_value();

// The race at the game position with apos to move; null outputs allowed.
void owl_analyze_semeai(int apos, int bpos, int *resulta, int *resultb, int *move, int owl_phase,
                        int *result_certain);
// The race after color played move (0: no move), apos to move next; with
// recompute_dragons set the dragons are rebuilt after the move first.
void owl_analyze_semeai_after_move(int move, int color, int apos, int bpos, int *resulta, int *resultb,
                                   int *semeai_move, int owl_phase, int *result_certain,
                                   int recompute_dragons);
// The recursive search, the apos colour to move; pass 1 when the other side just passed.
void do_owl_analyze_semeai(int apos, int bpos, owl_data *owla, owl_data *owlb, int *resulta, int *resultb,
                           int *move, int pass, int owl_phase);
// Plays move for color and reads on; 0 when the move is refused.
int semeai_try_move(int apos, int bpos, owl_data *owla, owl_data *owlb, int owl_phase, int move, int color,
                    int ko_allowed, int value, const char *reason, int same_dragon, int lunch, int *move_out,
                    int *this_resulta, int *this_resultb);
// The bare goal of owl_phase 0: the worms of apos and bpos (bpos may be 0).
void semeai_setup_goal(int apos, int bpos, owl_data *owl);
// Adds the value comment to the dump tree when one is set.
void semeai_sgf_value_comment(int value, int owl_phase);

// The race pass of the dragon build: reads every adjacent pair of DEAD or
// CRITICAL opposing dragons (the first 50 by id) both ways, stores each
// dragon's best race defence and attack, and looks for moves that make seki.
void semeai_all_dragons();
// Semeai-win move reasons for color from the results stored by the pass.
void add_semeai_move_reasons(int color);
// Sets the status of pos's dragon and the safety of its record; never DEAD over CRITICAL.
void change_dragon_status(int pos, int status, int safety);
// 1 when an on-board neighbour of pos belongs to the dragon of origin dragon_origin.
int point_touches_dragon(int pos, int dragon_origin);
// The owl stage that completes build_dragons(0).
void owl_stage_of_dragon_build();
