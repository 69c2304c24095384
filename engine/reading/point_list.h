#pragma once
// Fixed-length lists of board points with a code each (a result code: how well
// the move attacks or defends), kept sorted with the highest code first. A code
// of 0 marks an empty entry; empty entries follow all used ones. The arrays
// belong to the caller.

// The code listed for point, or 0. The search stops at the first empty entry.
int point_list_find(int point, int n, const int points[], const int codes[]);
// Enters point with code: a listed point only takes a lower code; an unlisted
// point replaces the last entry only when code is higher than its code. The
// list is re-sorted after any change.
void point_list_update(int point, int code, int n, int points[], int codes[]);
// Sorts the n entries by code, highest first, keeping equal codes in order.
void point_list_sort(int n, int points[], int codes[]);
// Exchanges entries i and j of both arrays.
void point_list_swap(int points[], int codes[], int i, int j);
