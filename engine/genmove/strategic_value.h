#pragma once
// Strategic value of a move: what it does for the safety of dragons (making
// them weaker or stronger, connecting or cutting them, deciding their lunches
// and cutting stones) rather than for territory.

// The dragon2 weakness (0..1) of the dragon at dr; 0.0 with ignore_dead for an
// INESSENTIAL, DEAD or TACTICALLY_DEAD dragon, and 0.0 for an ALIVE one in
// scoring mode. dr must belong to a numbered dragon.
float dragon_weakness_value(int dr, int ignore_dead);
// The most eyes capturing the string at str can give; 0 while the owl module
// has not installed its lunch estimate.
int lunch_max_eyes(int str);
// Value of capturing the string w in an either-or attack by move: twice its
// size, plus dead neighbours it revives, less a capturable neighbour move
// leaves hanging; never negative.
float adjusted_attack_value(int move, int w);
// Strategic value for dragon a of being joined to dragon b by move (or of
// cutting a from b): a's weakness against the weakness of the joined dragon.
// margin is the mover's lead counted (at most 20). 0.0 when neither dragon has
// any effective size. Reads move's territorial_value.
float connection_value(int a, int b, int move, float margin);
// Stores strategic_value of pos for color from its reasons (stackp 0, the
// analysis of the game position, territorial_value already computed, reasons
// marked by the redundancy rules). our_score is color's lead.
void estimate_strategic_value(int pos, int color, float our_score);
