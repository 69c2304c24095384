#pragma once
// An analysis tool that checks the owl reading against an eye shape.

// Lays out the n vertices as the eye space of a White group inside a Black
// wall on a cleared board of the current size, then fills every subset of
// them with Black stones (none when n is 31 or more), examines each position
// and reports on standard error, each report followed by the board, where the
// owl's verdict and a single move on the shape disagree. Returns the number of
// reports. Leaves the set-up position on the board.
int check_eye_evaluation(int n, const int *vertices);
