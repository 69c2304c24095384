/*
 * Builds a name from a title character by character, keeping its length.
 */
#include "tests/support/test_names.h"

#include <cctype>

std::string test_name_from_title(const char *title) {
  std::string text;
  // The cast matters because isalnum is undefined for negative char values.
  for (const char *c = title; *c; c++)
    text += isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return text;
}
