#pragma once
// Float arithmetic shared by the evaluation code.

// Largest number of values an interpolation table holds (intervals + 1).
constexpr int INTERPOLATION_MAX_VALUES = 21;

// A piecewise-linear function: n intervals evenly spaced over minimum..maximum,
// values[0..n] at their ends, clamped outside the range.
struct interpolation_table {
  int n;
  float minimum;
  float maximum;
  float values[INTERPOLATION_MAX_VALUES];
};

// b * trunc(a / b + 0.5): a rounded to a multiple of b (towards zero below -b/2).
float round_to_step(float a, float b);
// a / b rounded: trunc(a / b + 0.5).
int round_div(float a, float b);
// a * b / (a + b), the combination of two parallel resistances.
float parallel_sum(float a, float b);
// The table's function at x. The table needs 1 <= n < INTERPOLATION_MAX_VALUES
// and minimum < maximum.
float table_interpolate(const interpolation_table *table, float x);
