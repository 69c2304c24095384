// Names a pattern test may call or read, and the header that declares each.
#pragma once

#include <string>

// The header declaring a predicate, action or constant of the test vocabulary, or
// null when the name is not part of it.
const char *vocabulary_header(const std::string &name);
