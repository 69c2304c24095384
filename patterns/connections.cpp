#include "patterns/connections.h"

int cut_point_flags[POINT_TABLE_SIZE];

int cut_point_for(int pos, int color)
{
  return (cut_point_flags[pos] & OTHER_COLOR(color)) != 0;
}
