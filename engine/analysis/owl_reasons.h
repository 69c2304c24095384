#pragma once
// Owl move reasons from the owl results of the last dragon build.

// Adds the owl attack, defence, threat and uncertainty reasons for color; may
// set an attacked dragon's safety to INESSENTIAL when attacking it costs our
// own neighbour its life. Needs a complete dragon build.
void add_owl_move_reasons(int color);
