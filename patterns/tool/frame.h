// Name frames: per database, tree or table, the names in table order and the facts
// known about each name, against which the pattern generator checks a source and
// reports coverage (see patterns/NOTATION.md).
#pragma once

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

// Facts of one name or one compiled item: key -> canonical text.
using fact_map = std::map<std::string, std::string>;

struct frame_name {
  std::string name;
  std::string family;
  int line = 0;  // in the frame file
  fact_map facts;
  std::vector<std::string> order;  // the fact keys as the frame gives them
};

// A family's counts as the frame gives them: "part" the number of names the family
// should have, "tests", and bucket counts such as class -> {0x1005: 36}.
struct frame_family {
  std::string name;
  int line = 0;
  int part_count = -1;
  int tests = -1;
  std::map<std::string, std::map<std::string, int>> buckets;
};

struct frame_section {
  std::string kind;  // "database", "corner-tree" or "table"
  std::string name;
  int line = 0;
  std::vector<frame_name> names;
  std::map<std::string, int> index;  // name -> place in names
  std::map<std::string, int> skipped;  // name -> frame line
  std::vector<frame_family> families;  // in frame order
};

struct frame_file {
  std::string path;
  std::vector<frame_section> sections;
};

// Reads a frame file; on a malformed line prints "FILE:LINE: message" and exits 1.
frame_file read_frame(const std::string &path);

// The section of that kind and name, or null.
const frame_section *find_frame_section(const frame_file &frame, const std::string &kind,
                                        const std::string &name);

// The family a name belongs to when no "family" line names one: its letters before
// the first digit (the whole name when it starts with none).
std::string family_of_name(const std::string &name);

// Canonical text of a fact, so that the frame and the source compare equal when they
// mean the same ("0x05" and "5" as a class, spacing in a constraint).
std::string canonical_fact(const std::string &key, const std::string &text);

// Compares the frame's facts for a name with an item's own facts; returns a message
// for the first contradiction, or an empty string when every given fact agrees.
std::string frame_contradiction(const frame_file &frame, const frame_name &listed,
                                const fact_map &actual);

// One compiled item as the coverage report sees it.
struct covered_item {
  std::string name;
  std::string origin;  // given, authored or derived
  fact_map facts;
};

// Family statistics that the covered items exceed, one warning line each (the
// frame's counts are the whole family's, so fewer is never a warning).
std::vector<std::string> family_warnings(const frame_file &frame, const frame_section &section,
                                         const std::vector<covered_item> &items);

// Writes the coverage section of a statistics file: per family covered / listed, the
// family's count where the frame gives it, origins, and the names not covered.
void write_coverage(FILE *out, const frame_file &frame, const frame_section &section,
                    const std::vector<covered_item> &items);
