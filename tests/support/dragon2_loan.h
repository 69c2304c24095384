#pragma once
// Lets a test point dragon2 at records of its own: the records a dragon build
// allocated are the engine's, freed only by its next build, so they are set
// aside and given back when the loan ends instead of being lost.

#include "engine/analysis/dragon.h"

class dragon2_loan {
 public:
  dragon2_loan() = default;
  dragon2_loan(const dragon2_loan &) = delete;
  dragon2_loan &operator=(const dragon2_loan &) = delete;
  // Gives the engine back the records, count and flag it had at the start.
  ~dragon2_loan() {
    dragon2 = saved_records_;
    number_of_dragons = saved_count_;
    dragon2_initialized = saved_initialized_;
  }

 private:
  dragon2_record *saved_records_ = dragon2;
  int saved_count_ = number_of_dragons;
  int saved_initialized_ = dragon2_initialized;
};
