#pragma once
// Result codes of every reader, seen from the side that reads: a result x for
// one side is 5 - x for the other.

enum result_code {
  // 0: fails.
  KO_B = 1,  // succeeds only if the reader's side wins a ko first
  LOSS = 2,
  GAIN = 3,
  KO_A = 4,  // succeeds unless the other side wins a ko first
  WIN = 5,   // succeeds outright
};

// The same result seen from the other side.
constexpr int reverse_result(int result) { return WIN - result; }
