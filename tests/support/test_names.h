#pragma once
// Names of parameterised tests made from the titles of their cases.

#include <string>

// The title with every character other than a letter or digit as '_'.
std::string test_name_from_title(const char *title);
