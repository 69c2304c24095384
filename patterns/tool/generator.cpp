#include "patterns/tool/generator.h"

#include <cctype>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "patterns/symmetry.h"
#include "patterns/tool/source_text.h"
#include "patterns/tool/vocabulary.h"

std::string source_file;
std::string temporary_output;

namespace {

// "FILE:LINE: [warning: ][pattern NAME: ]message" on standard error.
void report(const char *kind, int line, const std::string &pattern_name, const char *format,
            va_list ap)
{
  fprintf(stderr, "%s:%d: %s", source_file.c_str(), line, kind);
  if (!pattern_name.empty())
    fprintf(stderr, "pattern %s: ", pattern_name.c_str());
  vfprintf(stderr, format, ap);
  fprintf(stderr, "\n");
}

}  // namespace

[[noreturn]] void fail(int line, const std::string &pattern_name, const char *format, ...)
{
  va_list ap;
  va_start(ap, format);
  report("", line, pattern_name, format, ap);
  va_end(ap);
  if (!temporary_output.empty())
    remove(temporary_output.c_str());
  exit(1);
}

std::vector<std::string> line_words(int line, const std::string &text)
{
  std::vector<std::string> w = words(text);
  if (w.empty())
    fail(line, "", "a line of white space other than blanks and tabs");
  return w;
}

const std::string &require_identifier(int line, const std::string &pattern_name,
                                      const std::string &name, const char *what)
{
  bool ok = !name.empty() && (isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_');
  for (char c : name)
    ok = ok && (isalnum(static_cast<unsigned char>(c)) || c == '_');
  if (!ok)
    fail(line, pattern_name, "%s name '%s' is not a C++ identifier", what, name.c_str());
  return name;
}

void warn(int line, const std::string &pattern_name, const char *format, ...)
{
  va_list ap;
  va_start(ap, format);
  report("warning: ", line, pattern_name, format, ap);
  va_end(ap);
}

// ---------------------------------------------------------------------------
// Frames and origins, shared by databases, trees and tables.

bool is_origin_word(const std::string &w)
{
  for (const char *o : {"given", "authored", "derived"})
    if (w == o)
      return true;
  return false;
}

// The frame named by --frame, or by a "frame PATH" line of the first input (relative
// to that input's folder); empty when the source has none.
std::string frame_path_of(const std::string &option, const std::string &line_path,
                          const std::string &first_input)
{
  if (!option.empty())
    return option;
  if (line_path.empty() || line_path[0] == '/')
    return line_path;
  size_t slash = first_input.rfind('/');
  return slash == std::string::npos ? line_path : first_input.substr(0, slash + 1) + line_path;
}

// Stops at the first fact of the frame that the item contradicts.
void check_facts(const frame_file &frame, const frame_section &section, const std::string &file,
                 int line, const std::string &name, const fact_map &facts)
{
  std::string problem = frame_contradiction(frame, section.names[section.index.at(name)], facts);
  if (!problem.empty()) {
    source_file = file;
    fail(line, name, "%s", problem.c_str());
  }
}

// Prints the family warnings of a framed build; they never stop it.
void warn_families(const frame_file &frame, const frame_section &section,
                   const std::vector<covered_item> &items)
{
  for (const std::string &w : family_warnings(frame, section, items))
    fprintf(stderr, "%s\n", w.c_str());
}

std::string float_literal(double v)
{
  char buf[64];
  snprintf(buf, sizeof(buf), "%.9g", v);
  std::string s(buf);
  if (s.find_first_of(".en") == std::string::npos)
    s += ".0";
  return s + "f";
}

std::string number_text(double v)
{
  char buf[64];
  snprintf(buf, sizeof(buf), "%.9g", v);
  return buf;
}

std::string quoted(const std::string &s)
{
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\')
      out += '\\';
    out += c;
  }
  return out + "\"";
}

// Value kinds by source name.
const char *const value_kind_names[10] = {"min_move",       "max_move", "min_territory",
                                        "max_territory",  "shape",    "followup",
                                        "reverse_followup", "target_string", "target_region",
                                        "target_empty"};
const char *const value_kind_enums[10] = {"PV_MIN_MOVE",      "PV_MAX_MOVE",     "PV_MIN_TERRITORY",
                                        "PV_MAX_TERRITORY", "PV_SHAPE",        "PV_FOLLOWUP",
                                        "PV_REVERSE_FOLLOWUP", "PV_TARGET_STRING",
                                        "PV_TARGET_REGION", "PV_TARGET_EMPTY"};

int value_kind_of(const std::string &name)
{
  for (int k = 0; k < 10; k++)
    if (name == value_kind_names[k])
      return k;
  return -1;
}

namespace {

std::string point_expression(const expression_context &cx, int i, int j)
{
  int di = i - cx.move_i;
  int dj = j - cx.move_j;
  if (di == 0 && dj == 0) {
    if (cx.move_outside_box)
      fail(cx.line, cx.pattern_name,
           "the move lies outside the box and may be off the board; a test may not name it");
    return "move";
  }
  if (di < -18 || di > 18 || dj < -18 || dj > 18)
    fail(cx.line, cx.pattern_name, "a named point lies %d rows and %d columns from the move, "
                                   "beyond the offset table",
         di, dj);
  return "(move + transformed_offset_table[" + std::to_string(offset_index_of(di, dj)) +
         "][transformation])";
}

}  // namespace

std::string translate_expression(const expression_context &cx, const std::string &expr)
{
  static const std::set<std::string> locals = {"move", "color", "other", "transformation",
                                               "return", "true", "false", "nullptr"};
  std::string out;
  std::string open_brackets;
  size_t k = 0;
  bool after_dot = false;
  while (k < expr.size()) {
    char c = expr[k];
    if (isspace(static_cast<unsigned char>(c))) {
      out += ' ';
      k++;
      continue;
    }
    if (isalpha(static_cast<unsigned char>(c)) || c == '_') {
      size_t b = k;
      while (k < expr.size() && (isalnum(static_cast<unsigned char>(expr[k])) || expr[k] == '_'))
        k++;
      std::string name = expr.substr(b, k - b);
      if (name == "move" && !after_dot && cx.move_outside_box)
        fail(cx.line, cx.pattern_name,
             "the move lies outside the box and may be off the board; a test may not name it");
      if (after_dot || locals.count(name)) {
        out += name;
      } else if (name.size() == 1) {
        auto it = cx.labels.find(name[0]);
        if (it == cx.labels.end())
          fail(cx.line, cx.pattern_name, "the label '%s' names no point of the diagram",
               name.c_str());
        out += point_expression(cx, it->second.first, it->second.second);
      } else if (const char *header = vocabulary_header(name)) {
        cx.headers->insert(header);
        out += name;
      } else if (cx.extra_names->count(name)) {
        cx.headers->insert(cx.extra_names->at(name));
        out += name;
      } else {
        fail(cx.line, cx.pattern_name, "'%s' is not a predicate, action or constant a test "
                                       "may use",
             name.c_str());
      }
      after_dot = false;
      continue;
    }
    if (isdigit(static_cast<unsigned char>(c))) {
      size_t b = k;
      while (k < expr.size() && (isalnum(static_cast<unsigned char>(expr[k])) || expr[k] == '.'))
        k++;
      out += expr.substr(b, k - b);
      after_dot = false;
      continue;
    }
    if (!strchr("()!&|=<>+-*/%,.[]?:;^~", c))
      fail(cx.line, cx.pattern_name, "unexpected character '%c' in a test expression", c);
    if (c == '(' || c == '[') {
      open_brackets += c;
    } else if (c == ')' || c == ']') {
      if (open_brackets.empty() || open_brackets.back() != (c == ')' ? '(' : '['))
        fail(cx.line, cx.pattern_name, "unbalanced '%c' in a test expression", c);
      open_brackets.pop_back();
    }
    after_dot = c == '.';
    out += c;
    k++;
  }
  if (!open_brackets.empty())
    fail(cx.line, cx.pattern_name, "unbalanced '%c' in a test expression", open_brackets.back());
  return trim(out);
}

// Output files: the source goes to a temporary file renamed at the end, so a failed
// run leaves no output that the build would take for up to date.
FILE *open_output(const std::string &output)
{
  temporary_output = output + ".tmp";
  FILE *out = fopen(temporary_output.c_str(), "w");
  if (!out)
    fprintf(stderr, "%s: cannot write\n", temporary_output.c_str());
  return out;
}

// Opens the output of a pattern database and writes its banner, its includes and
// the start of the file's private namespace; null when it cannot be written.
FILE *open_pattern_output(const std::string &output, const std::string &input,
                          const std::set<std::string> &headers)
{
  FILE *out = open_output(output);
  if (!out)
    return nullptr;
  fprintf(out, "// Generated by mkpat from %s; do not edit.\n", input.c_str());
  fprintf(out, "#include \"patterns/patterns.h\"\n#include \"patterns/symmetry.h\"\n");
  for (const std::string &h : headers)
    fprintf(out, "#include \"%s\"\n", h.c_str());
  fprintf(out, "\nnamespace {\n\n");
  return out;
}

int finish_output(const std::string &output)
{
  if (rename(temporary_output.c_str(), output.c_str()) != 0)
    return 1;
  temporary_output.clear();
  return 0;
}

// Opens a generated header and writes its preamble; null when it cannot be written.
FILE *open_header(const std::string &header, const std::string &input)
{
  FILE *h = fopen(header.c_str(), "w");
  if (h)
    fprintf(h, "// Generated by mkpat from %s; do not edit.\n#pragma once\n\n"
               "#include \"patterns/patterns.h\"\n\n",
            input.c_str());
  return h;
}

namespace {

// The double-threat helper asserts that its string has two liberties: a test must
// check countlib(S) == 2 before it calls two_liberty_double_threat(S, ...). earlier is
// text the test evaluates first (the constraint, for an action).
void require_liberty_check(const expression_context &cx, const std::string &earlier,
                           const std::string &text)
{
  auto compact = [](const std::string &t) {
    std::string out;
    for (char c : t)
      if (!isspace(static_cast<unsigned char>(c)))
        out += c;
    return out;
  };
  const std::string before_all = compact(earlier);
  const std::string code = compact(text);
  const std::string call = "two_liberty_double_threat(";
  for (size_t at = code.find(call); at != std::string::npos; at = code.find(call, at + 1)) {
    size_t start = at + call.size();
    size_t end = code.find_first_of(",)", start);
    std::string str = code.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if ((before_all + code.substr(0, at)).find("countlib(" + str + ")==2") == std::string::npos)
      fail(cx.line, cx.pattern_name,
           "two_liberty_double_threat(%s, ...) needs countlib(%s) == 2 checked before it",
           str.c_str(), str.c_str());
  }
}

// The move-sequence tests take (colour, [flag,] count, count moves, targets): a call
// whose count is a number must pass exactly that many moves and its targets.
void require_sequence_counts(const expression_context &cx, const std::string &text)
{
  struct sequence_test {
    const char *name;
    int fixed;    // colour, flag and count, or colour and count
    int targets;
  };
  const sequence_test tests[] = {{"play_attack_defend_n", 3, 1},
                                 {"play_attack_defend_pair_n", 3, 2},
                                 {"play_connect_n", 3, 2},
                                 {"play_break_through_n", 2, 3}};
  for (const sequence_test &t : tests) {
    const std::string call = std::string(t.name) + "(";
    for (size_t at = text.find(call); at != std::string::npos; at = text.find(call, at + 1)) {
      if (at > 0 && (isalnum(static_cast<unsigned char>(text[at - 1])) || text[at - 1] == '_'))
        continue;
      // Split the arguments at the commas of this call's own level.
      std::vector<std::string> args(1);
      int depth = 0;
      size_t k = at + call.size();
      for (; k < text.size(); k++) {
        char c = text[k];
        if (c == '(' || c == '[')
          depth++;
        else if ((c == ')' || c == ']') && depth > 0)
          depth--;
        else if (c == ')')
          break;
        else if (c == ',' && depth == 0) {
          args.push_back("");
          continue;
        }
        args.back() += c;
      }
      if (static_cast<int>(args.size()) < t.fixed)
        fail(cx.line, cx.pattern_name, "%s needs at least %d arguments", t.name, t.fixed);
      const std::string count = trim(args[t.fixed - 1]);
      if (count.empty() || count.find_first_not_of("0123456789") != std::string::npos)
        continue;
      const int expected = t.fixed + std::stoi(count) + t.targets;
      if (static_cast<int>(args.size()) != expected)
        fail(cx.line, cx.pattern_name, "%s with %s moves takes %d arguments, not %zu", t.name,
             count.c_str(), expected, args.size());
    }
  }
}

}  // namespace

// Body of a generated test from its constraint and action; sets the test flags.
std::string test_body(expression_context &cx, const std::string &constraint, int constraint_line,
                      const std::string &action, int action_line, int *test_flags)
{
  std::string body;
  if (!constraint.empty()) {
    cx.line = constraint_line;
    require_liberty_check(cx, "", constraint);
    require_sequence_counts(cx, constraint);
    *test_flags |= 1;
    std::string c = translate_expression(cx, constraint);
    body += (action.empty() ? "  return (" : "  if (action == 0)\n    return (") + c + ");\n";
  }
  if (!action.empty()) {
    cx.line = action_line;
    require_liberty_check(cx, constraint, action);
    require_sequence_counts(cx, action);
    *test_flags |= 2;
    std::string a = translate_expression(cx, action);
    if (a.back() != ';')
      a += ';';
    body += "  " + a + "\n  return 0;\n";
  }
  return body;
}

void write_test_function(FILE *out, const std::string &pattern_name, const std::string &function,
                         const std::string &body)
{
  fprintf(out, "// %s\nint %s(int transformation, int move, int color, int action)\n{\n"
               "  int other = 3 - color;\n  (void)transformation;\n  (void)move;\n"
               "  (void)color;\n  (void)action;\n  (void)other;\n%s}\n\n",
          pattern_name.c_str(), function.c_str(), body.c_str());
}

const char *const test_kinds[4] = {"none", "constraint", "action", "both"};

// Text of a value list as the frame writes it: "none" or kind and amount pairs.
std::string values_fact(const std::vector<value_entry> &values)
{
  if (values.empty())
    return "none";
  std::string out;
  for (const value_entry &e : values) {
    out += std::string(out.empty() ? "" : " ") + value_kind_names[e.kind] + " ";
    out += e.kind >= PV_TARGET_STRING ? e.label : number_text(e.amount);
  }
  return out;
}

std::string value_list_key(const std::vector<value_entry> &values)
{
  std::string key;
  for (const value_entry &e : values)
    key += std::to_string(e.kind) + ":" +
           (e.kind >= PV_TARGET_STRING ? std::to_string(e.offset_index) : float_literal(e.amount)) +
           ";";
  return key;
}

void write_value_list(FILE *out, const std::string &name, const std::vector<value_entry> &values)
{
  fprintf(out, "pattern_value_entry %s[] = {", name.c_str());
  for (const value_entry &e : values) {
    if (e.kind >= PV_TARGET_STRING)
      fprintf(out, "{%s, {.offset_index = %d}}, ", value_kind_enums[e.kind], e.offset_index);
    else
      fprintf(out, "{%s, {.value = %s}}, ", value_kind_enums[e.kind],
              float_literal(e.amount).c_str());
  }
  fprintf(out, "{PV_END, {.value = 0.0f}}};\n");
}

void write_points(FILE *out, const std::string &name, const std::vector<pattern_point> &pts)
{
  fprintf(out, "pattern_point %s[] = {", name.c_str());
  if (pts.empty())
    fprintf(out, "{0, 0}");
  for (size_t k = 0; k < pts.size(); k++)
    fprintf(out, "%s{%d, %d}", k ? ", " : "", pts[k].offset_index, pts[k].att);
  fprintf(out, "};\n");
}

bool is_shape_database(const std::string &name) {
  return name == "pat" || name == "cornerpat" || name == "openingpat" || name == "endpat";
}

unsigned parse_class(const database_source &db, const std::vector<std::string> &w, size_t from,
                     int line, const std::string &name)
{
  unsigned bits = 0;
  for (size_t k = from; k < w.size(); k++) {
    std::string word = w[k];
    size_t b = 0;
    while (b <= word.size()) {
      size_t e = word.find('|', b);
      if (e == std::string::npos)
        e = word.size();
      std::string part = word.substr(b, e - b);
      b = e + 1;
      if (part.empty())
        continue;
      long v;
      if (parse_int(part, &v) && v >= 0)
        bits |= static_cast<unsigned>(v);
      else if (db.class_names.count(part))
        bits |= db.class_names.at(part);
      else
        fail(line, name, "unknown class '%s'", part.c_str());
    }
  }
  // The shape callbacks have no meaning for a block class.
  if ((bits & 0x800) && is_shape_database(db.name))
    fail(line, name, "class 0x800 is not allowed in database %s", db.name.c_str());
  return bits;
}

void parse_values(const std::vector<std::string> &w, size_t from, int line,
                  const std::string &name, std::vector<value_entry> *values)
{
  for (size_t k = from; k < w.size(); k += 2) {
    int kind = value_kind_of(w[k]);
    if (kind < 0)
      fail(line, name, "unknown value kind '%s'", w[k].c_str());
    if (k + 1 >= w.size())
      fail(line, name, "value kind '%s' without its amount", w[k].c_str());
    value_entry e{kind, 0, "", 0};
    if (kind >= PV_TARGET_STRING) {
      if (w[k + 1].size() != 1 || !isalpha(static_cast<unsigned char>(w[k + 1][0])))
        fail(line, name, "a target names a point by its label");
      e.label = w[k + 1];
    } else if (!parse_number(w[k + 1], &e.amount)) {
      fail(line, name, "'%s' is not a number", w[k + 1].c_str());
    }
    values->push_back(e);
  }
}

bool parse_corner_stone(const std::string &tok, bool colour, corner_stone *out)
{
  std::string s = tok;
  out->code = 0;
  if (colour) {
    if (s.empty() || (s[0] != 'A' && s[0] != 'B'))
      return false;
    out->code = s[0] == 'A' ? 0 : 3;
    s = s.substr(1);
  }
  size_t comma = s.find(',');
  if (comma == std::string::npos)
    return false;
  long r, c;
  if (!parse_int(s.substr(0, comma), &r) || !parse_int(s.substr(comma + 1), &c))
    return false;
  out->row = static_cast<int>(r);
  out->col = static_cast<int>(c);
  return true;
}
