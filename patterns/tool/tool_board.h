// Board core set-up shared by the tools that replay records.
#pragma once

// Prepares the board core once (hash keys, caches) and empties a board of size.
void start_tool_board(int size);
// Plays color at pos when legal and answers whether it was played.
bool play_if_legal(int pos, int color);
