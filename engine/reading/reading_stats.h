#pragma once
// Reading statistics counters and the four phase timers of the timing output.

#include "engine/board/board.h"

// The counters (reading_statistics reading_stats) live with the reading stack,
// whose tries count the nodes; they are kept from one clear_reading_stats to
// the next: nodes, transposition-table stores, hits, and hits deep enough to use.

// Sets the four counters to 0.
void clear_reading_stats();
// Prints the four counters, one line each, through engine_printf.
void print_reading_stats();

// Number of phase timers.
constexpr int PHASE_TIMER_COUNT = 4;
// Timing output switch; while 0 the timers do nothing. Nothing sets it.
extern int show_timing;

// Starts phase timer n (0..3, asserted) when show_timing is set.
void begin_timing(int n);
// With show_timing 0: returns 0. Otherwise prints text, the point pos (when
// non-zero) and the elapsed seconds when they exceed threshold, restarts timer
// n (0..3, asserted) and returns the seconds since its last start.
double report_timing(int n, const char *text, int pos, double threshold);
