#pragma once
// Handicap stones: fixed placement on the traditional points, and the stone
// counters of a free placement, which the handicap patterns read.

// Places up to handicap black stones on the fixed points of the board as setup
// stones (9 at most on odd boards from 9x9, 4 on 7x7 and even boards from 8x8,
// none below 7x7, none for a handicap below 2) and returns how many.
int put_fixed_handicap_stones(int handicap);

// Stones of the free placement under way; -1 outside one.
extern int total_handicap_stones;
extern int remaining_handicap_stones;
// The two counters; each must not be -1.
int get_total_handicap_stones();
int get_remaining_handicap_stones();
