#pragma once
// A quick score estimate from the analysed dragons, without reading: living
// stones radiate by dilation and erosion, neutral regions touched by one
// colour go to it, dead stones count as prisoners. Positive means White leads.

// Estimate of the analysed game position (statuses, neighbours and weaknesses
// of a complete dragon build): writes the bound favourable to White to *upper
// and the other to *lower (either may be null) and returns their mean. The
// bounds differ only when a CRITICAL dragon that is not INESSENTIAL exists.
float territory_estimate(float *upper, float *lower);
// 1 when the stone at pos counts as dead in an estimate from colour's point of
// view (its own CRITICAL dragons alive), else 0; 0 on an empty point.
int dead_stone_for_estimate(int pos, int colour);
// Sets grid to +128 at living white and -128 at living black stones (colour's
// point of view), then radiates them; returns 1 when a stone belongs to a
// CRITICAL dragon whose safety is not INESSENTIAL.
int dilate_and_erode(int dilations, int erosions, int grid[400], int colour);
// Gives every neutral region of grid that only one colour touches to it (+1
// White, -1 Black); regions touching both stay 0.
void fill_enclosed_regions(int grid[400]);
// Draws grid on standard error: living stones as O and X, areas as w and b.
void print_estimate_map(const int grid[400]);
// The estimate map from White's point of view after the given radiation.
void show_estimate(int dilations, int erosions);
// The maps that bits 1, 2 and 4 of print_flags ask for.
void show_estimate_by_flags();
