/*
 * Both functions read the same calendar clock, so their values are comparable.
 */
#include "utils/timer.h"

#include <ctime>

double wall_time() {
  return static_cast<double>(std::time(nullptr));
}

double timer_seconds() {
  return wall_time();
}
