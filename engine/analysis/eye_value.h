#pragma once
// The four-count value of an eye space.

// Eyes the space gives its owner when the opponent moves twice (a), when the
// opponent moves first (b), when the owner moves first (c) and when the owner
// moves twice (d).
struct eye_value {
  unsigned char a;
  unsigned char b;
  unsigned char c;
  unsigned char d;
};
