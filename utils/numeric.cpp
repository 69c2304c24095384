/*
 * Provides stateless rounding, combining and table lookup on floats, with the quotients taken in
 * double before they are rounded.
 */
#include "utils/numeric.h"

#include <cassert>
#include <cmath>

float round_to_step(float a, float b) {
  return static_cast<float>(b * std::trunc(static_cast<double>(a) / b + 0.5));
}

int round_div(float a, float b) {
  return static_cast<int>(std::trunc(static_cast<double>(a) / b + 0.5));
}

float parallel_sum(float a, float b) {
  return a * b / (a + b);
}

float table_interpolate(const interpolation_table *table, float x) {
  assert(table->n >= 1 && table->n < INTERPOLATION_MAX_VALUES);
  const int n = table->n;
  if (x < table->minimum)
    return table->values[0];
  // At or above the maximum there is no next value to blend with.
  if (x >= table->maximum)
    return table->values[n];
  // t counts intervals from the minimum: its whole part picks the interval, its fraction the
  // blend.
  const float t = n * (x - table->minimum) / (table->maximum - table->minimum);
  const int i = static_cast<int>(t);
  // Float rounding can lift t to n even when x is below the maximum; values[i + 1] would then lie
  // past the last value.
  if (i >= n)
    return table->values[n];
  const float f = t - i;
  return (1 - f) * table->values[i] + f * table->values[i + 1];
}
