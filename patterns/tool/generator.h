// Shared parts of the pattern generator: error reports, frames and origins, value
// lists, test expressions and output files, used by the database, corner-tree and
// opening-table compilers of mkpat.
#pragma once

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "patterns/patterns.h"
#include "patterns/tool/frame.h"

// The input being read, for messages; set before each item is checked.
extern std::string source_file;
// The output written so far, removed when a run fails.
extern std::string temporary_output;

// Prints "FILE:LINE: pattern NAME: message" (no pattern part for an empty name),
// removes the partial output and exits 1.
[[noreturn]] void fail(int line, const std::string &pattern_name, const char *format, ...);

// The words of a source line; stops on a line that holds only white space trim
// keeps (a form feed, a vertical tab): it has no words.
std::vector<std::string> line_words(int line, const std::string &text);

// Stops unless name can be a C++ name in the generated file (what says whose name
// it is); gives the name back.
const std::string &require_identifier(int line, const std::string &pattern_name,
                                      const std::string &name, const char *what);
// Prints a warning in the same form as fail; the build goes on.
void warn(int line, const std::string &pattern_name, const char *format, ...);

// Whether the word is given, authored or derived.
bool is_origin_word(const std::string &w);
// The frame named by --frame, or by a "frame PATH" line of the first input (relative
// to that input's folder); empty when the source has none.
std::string frame_path_of(const std::string &option, const std::string &line_path,
                          const std::string &first_input);
// Stops at the first fact of the frame that the item contradicts.
void check_facts(const frame_file &frame, const frame_section &section, const std::string &file,
                 int line, const std::string &name, const fact_map &facts);
// Prints the family warnings of a framed build; they never stop it.
void warn_families(const frame_file &frame, const frame_section &section,
                   const std::vector<covered_item> &items);

// Checks every item (a pattern, leaf or entry: fields name, file, line, origin,
// purpose) against the frame section: listed, in frame order within its file, with
// its origin and, when authored, its purpose. Then lays the items out in frame order,
// which joins several input files.
template <typename Item>
void order_by_frame(const frame_file &frame, const frame_section &section,
                    std::vector<Item> *items)
{
  std::map<std::string, std::pair<int, std::string>> last_in_file;  // file -> index, name
  std::map<const Item *, int> place;
  std::set<std::string> seen;
  for (Item &item : *items) {
    source_file = item.file;
    auto skipped = section.skipped.find(item.name);
    if (skipped != section.skipped.end())
      fail(item.line, item.name, "the frame skips this name (%s:%d)", frame.path.c_str(),
           skipped->second);
    auto it = section.index.find(item.name);
    if (it == section.index.end())
      fail(item.line, item.name, "not listed in the frame %s", frame.path.c_str());
    if (!seen.insert(item.name).second)
      fail(item.line, item.name, "a second entry of that name in %s", section.name.c_str());
    auto last = last_in_file.find(item.file);
    if (last != last_in_file.end() && it->second < last->second.first)
      fail(item.line, item.name, "out of frame order: the frame lists it before %s",
           last->second.second.c_str());
    last_in_file[item.file] = {it->second, item.name};
    if (item.origin.empty())
      fail(item.line, item.name, "a framed entry needs its origin (given, authored or derived)");
    if (item.origin == "authored" && item.purpose.empty())
      fail(item.line, item.name, "an authored entry needs a one-line purpose");
    place[&item] = it->second;
  }
  std::vector<std::pair<int, size_t>> keys;
  for (size_t k = 0; k < items->size(); k++)
    keys.push_back({place[&(*items)[k]], k});
  std::sort(keys.begin(), keys.end());
  std::vector<Item> sorted;
  for (const auto &key : keys)
    sorted.push_back((*items)[key.second]);
  *items = sorted;
}

// Number texts: a C++ float literal, and the plain form the frames compare.
std::string float_literal(double v);
std::string number_text(double v);
// A C++ string literal of the text.
std::string quoted(const std::string &s);

// Value kinds by source name and by enumerator, in kind order.
extern const char *const value_kind_names[10];
extern const char *const value_kind_enums[10];
// The kind of a source name, or -1.
int value_kind_of(const std::string &name);

struct value_entry {
  int kind;
  double amount;      // kinds 0..6
  std::string label;  // kinds 7..9
  int offset_index;
};

// Text of a value list as the frame writes it: "none" or kind and amount pairs.
std::string values_fact(const std::vector<value_entry> &values);
// Key under which identical lists share one array.
std::string value_list_key(const std::vector<value_entry> &values);
// Writes a value list array ending with PV_END.
void write_value_list(FILE *out, const std::string &name, const std::vector<value_entry> &values);
// Writes a pattern_point array (one dummy entry when empty).
void write_points(FILE *out, const std::string &name, const std::vector<pattern_point> &pts);

// Settings of a database source; corner trees use its class names, value kinds and
// predicates too.
struct database_source {
  std::string name;
  bool automaton = false;
  std::map<std::string, unsigned> class_names;
  std::set<int> value_kinds;
  bool value_lists = false;
  std::string listed_near_anchor = ",!XOxo.";
  std::string listed = "XO";
  bool move_on_stone = false;
  std::map<std::string, std::string> extra_names;  // predicate or helper -> header
  std::string frame;  // the "frame" line of the first file
};

// Class words: names of the source or numbers, joined by spaces or '|'.
// Databases read by the shape callbacks, which take neither block classes nor
// target value kinds.
bool is_shape_database(const std::string &name);
unsigned parse_class(const database_source &db, const std::vector<std::string> &w, size_t from,
                     int line, const std::string &name);
// Kind and amount pairs from word `from` on, appended to values.
void parse_values(const std::vector<std::string> &w, size_t from, int line,
                  const std::string &name, std::vector<value_entry> *values);

// Test expressions: labels become board points relative to the move, names of the
// vocabulary pass through and bring their header.
struct expression_context {
  int line;
  std::string pattern_name;
  std::map<char, std::pair<int, int>> labels;  // label -> (row, col) from the anchor
  int move_i, move_j;
  // A blank move outside the box may lie off the board: tests may not name it.
  bool move_outside_box = false;
  const std::map<std::string, std::string> *extra_names;
  std::set<std::string> *headers;
};

// Test kinds by test_flags: "none", "constraint", "action", "both".
extern const char *const test_kinds[4];
// A test expression in C++: labels become board points relative to the move, names
// of the vocabulary pass through and bring their header; anything else stops.
std::string translate_expression(const expression_context &cx, const std::string &expr);
// Body of a generated test from its constraint and action; sets the test flags.
std::string test_body(expression_context &cx, const std::string &constraint, int constraint_line,
                      const std::string &action, int action_line, int *test_flags);
// Writes one generated test function.
void write_test_function(FILE *out, const std::string &pattern_name, const std::string &function,
                         const std::string &body);

// Output files: the source goes to a temporary file renamed by finish_output, so a
// failed run leaves no output that the build would take for up to date.
FILE *open_output(const std::string &output);
// Opens the output of a pattern database with its banner, includes and the start
// of the file's private namespace; null when it cannot be written.
FILE *open_pattern_output(const std::string &output, const std::string &input,
                          const std::set<std::string> &headers);
// Renames the temporary output into place; 0 on success.
int finish_output(const std::string &output);
// Opens a generated header and writes its preamble; null when it cannot be written.
FILE *open_header(const std::string &header, const std::string &input);

// A stone or point of a corner tree, an opening table or a frame fact.
struct corner_stone {
  int code;  // 0 the colour of the first stone, 3 the other
  int row, col;
};

// Reads "A2,3"/"B2,3" (with colour) or "2,3"; false when malformed.
bool parse_corner_stone(const std::string &tok, bool colour, corner_stone *out);

// The three compilers; each returns the process status.
int run_database(const std::vector<std::string> &inputs, const std::string &output,
                 const std::string &header, const std::string &stats, int force_automaton,
                 const std::string &new_name, const std::string &frame_option);
int run_corner(const std::vector<std::string> &inputs, const std::string &output,
               const std::string &header, const std::string &stats,
               const std::string &frame_option);
int run_fuseki(const std::vector<std::string> &inputs, const std::string &output,
               const std::string &header, const std::string &stats,
               const std::string &frame_option);
