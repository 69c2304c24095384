// TEMPORARY
#include "engine/readconnect.h"
// Answers both connection queries with 0 and leaves move lists unsorted.
int moves_connect_in_three(int list[], int, int, int) { list[0] = 0; return 0; }
int recursive_connect(int, int, int *) { return 0; }
void sort_connection_moves(int *, int, int, int, const char *) {}
