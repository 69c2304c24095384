#pragma once
// Positions for the eye tests: a diagram, hand-filled worm records (every
// string safe unless a test says otherwise), one-string dragons, and the eye
// spaces and half eyes of both colours.

#include <gtest/gtest.h>

#include <vector>

#include "engine/analysis/dragon.h"
#include "engine/analysis/optics.h"
#include "tests/reading/reading_fixture.h"
#include "tests/support/board_diagram.h"
#include "tests/support/worm_records.h"

// Sets up the diagram as for the capture-reading tests, with worm records.
inline void setup_eye_position(const std::vector<const char *> &rows) {
  setup_reading_position(rows);
  fill_safe_worms();
}

// Dragons from the worms, then the eye spaces and half eyes of both colours.
inline void analyse_eye_spaces() {
  init_dragons_from_worms();
  make_eye_domains(black_eyespace, white_eyespace, 0);
  analyze_half_eyes(BLACK, black_eyespace, heye, nullptr);
  analyze_half_eyes(WHITE, white_eyespace, heye, nullptr);
}

// Value and vital points of the space at pos in the array of color.
struct evaluated_space {
  eye_value value;
  int attack_point;
  int defense_point;
};

inline evaluated_space evaluate_space_at(int pos, int color) {
  eye_record *eyes = color == WHITE ? white_eyespace : black_eyespace;
  evaluated_space result{};
  eye_space_value(eyes[pos].origin, &result.value, &result.attack_point, &result.defense_point,
                  eyes, heye, 0);
  return result;
}

inline eye_value value_of(int a, int b, int c, int d) {
  eye_value v;
  assign_eye_value(&v, a, b, c, d);
  return v;
}

inline bool operator==(const eye_value &x, const eye_value &y) {
  return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d;
}

inline std::ostream &operator<<(std::ostream &out, const eye_value &v) {
  return out << eye_value_text(&v);
}
