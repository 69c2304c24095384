#include "engine/analysis/worm.h"

worm_record worm[POINT_TABLE_SIZE];
