/*
 * Reads a frame, a text listing of the names a pattern database, corner tree or table holds with
 * facts about them, and checks entries made elsewhere against it. Reading goes line by line: a
 * section line opens a section, and the family, name and skip lines after it fill that section
 * until the next one closes it. Closing drops the skipped names and builds the name index, which
 * the family checks and the coverage report depend on. Fact texts are stored as written and
 * brought to one canonical spelling when compared, while the family counts are keyed by that
 * spelling from the start. A malformed frame ends the program with its path and line; a
 * disagreement with an entry is returned as text for the caller to handle.
 */
#include "patterns/tool/frame.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "patterns/tool/source_text.h"

namespace {

// Ends the program, so callers carry on after it as if the error had not happened and need no
// return value or cleanup. The format follows printf, so strings must be passed through c_str().
[[noreturn]] void frame_error(const std::string &path, int line, const char *format, ...)
{
  fprintf(stderr, "%s:%d: ", path.c_str(), line);
  va_list ap;
  va_start(ap, format);
  vfprintf(stderr, format, ap);
  va_end(ap);
  fprintf(stderr, "\n");
  exit(1);
}

const char *const single_word_facts[] = {"class", "class-has", "symmetry",   "base",
                                         "helper", "test",     "anchor",     "edge",
                                         "weight", "move",     "far",        "first-four",
                                         "stones", "origin"};
// Texts of these facts may hold several words. They fit on a line of their own below the name,
// where the rest of the line is taken whole; on the name line a fact gets exactly one word.
const char *const line_facts[] = {"values", "constraint", "action", "walk"};

bool is_count_fact(const std::string &key)
{
  // The key is "count" plus one character of the set, such as countX or count?, so the length test
  // must come first to make key[5] valid.
  return key.size() == 6 && key.compare(0, 5, "count") == 0 && strchr(".XOxo,a!?_*", key[5]);
}

bool is_fact_key(const std::string &key)
{
  for (const char *k : single_word_facts)
    if (key == k)
      return true;
  for (const char *k : line_facts)
    if (key == k)
      return true;
  return is_count_fact(key);
}

// Why a fact's text cannot be right, or null.
const char *fact_problem(const std::string &key, const std::string &text)
{
  // Facts that no test below mentions, such as move, far or constraint, pass with any text that
  // has at least one word.
  std::vector<std::string> w = words(text);
  if (w.empty())
    return "a fact needs its value";
  auto one_of = [&](std::initializer_list<const char *> allowed) {
    if (w.size() != 1)
      return false;
    // Reached only with exactly one word, so "yes no" is refused even though both words are
    // allowed singly.
    for (const char *a : allowed)
      if (w[0] == a)
        return true;
    return false;
  };
  long v;
  if (key == "test" && !one_of({"none", "constraint", "action", "both"}))
    return "test is none, constraint, action or both";
  if (key == "origin" && !one_of({"given", "authored", "derived"}))
    return "origin is given, authored or derived";
  if (key == "anchor" && !one_of({"O", "X"}))
    return "anchor is O or X";
  if (key == "first-four" && !one_of({"yes", "no"}))
    return "first-four is yes or no";
  if ((key == "class" || key == "class-has" || key == "symmetry" || key == "edge" ||
       key == "stones" || is_count_fact(key)) &&
      (w.size() != 1 || !parse_int(w[0], &v) || v < 0))
    return "the value is a whole number";
  // Pairs mean an even number of words: four words pass, three do not. The single word "none" is
  // the one odd count let through.
  if (key == "values" && !(w.size() == 1 && w[0] == "none") && w.size() % 2 != 0)
    return "values are 'none' or pairs of a kind and an amount";
  return nullptr;
}

// Nine significant digits without trailing zeros, so 1.50 and 1.5 give the same text. Amounts that
// differ only beyond the ninth digit also compare as equal.
std::string number_text(double v)
{
  char buf[64];
  snprintf(buf, sizeof(buf), "%.9g", v);
  return buf;
}

// Names of one "names" or "skip" word: NAME, or a numbered range such as
// "Nonterritory19-Nonterritory55" or "Fuseki850-1000".
std::vector<std::string> expand_names(const std::string &word, const std::string &path, int line)
{
  // The first dash decides that the word is a range, so a name that itself contains a dash cannot
  // be given here; a "name" line takes its word unsplit.
  size_t dash = word.find('-');
  if (dash == std::string::npos)
    return {word};
  std::string left = word.substr(0, dash), right = word.substr(dash + 1);
  size_t digits = left.find_first_of("0123456789");
  std::string prefix = digits == std::string::npos ? "" : left.substr(0, digits);
  long from, to;
  // The prefix test must stay first: with no digit in the left part, digits is npos and substr
  // would throw.
  if (prefix.empty() || !parse_int(left.substr(digits), &from))
    frame_error(path, line, "a range is written NAME<first>-<last>, as Fuseki850-1000");
  // The prefix may be repeated on the right. Nonterritory19-Nonterritory55 and Nonterritory19-55
  // both leave 55 here and give 37 names, both ends included.
  if (right.compare(0, prefix.size(), prefix) == 0)
    right = right.substr(prefix.size());
  // The limit on the span keeps a mistyped bound from filling memory. A range of one name, with
  // equal ends, is accepted.
  if (!parse_int(right, &to) || to < from || to - from > 100000)
    frame_error(path, line, "a range is written NAME<first>-<last>, as Fuseki850-1000");
  std::vector<std::string> out;
  // Numbers are written afresh, so leading zeros in the range are not carried into the names.
  for (long n = from; n <= to; n++)
    out.push_back(prefix + std::to_string(n));
  return out;
}


void add_fact(const std::string &path, int line, frame_name *n, const std::string &key,
              const std::string &text)
{
  if (const char *problem = fact_problem(key, text))
    frame_error(path, line, "name %s: %s: %s", n->name.c_str(), key.c_str(), problem);
  // emplace leaves an existing fact alone and reports it, which is how a repeat is caught, also
  // between the name line and the fact lines below it.
  if (!n->facts.emplace(key, text).second)
    frame_error(path, line, "name %s: %s given twice", n->name.c_str(), key.c_str());
  // The map sorts its keys, so the order they were given in is kept apart; frame_contradiction
  // walks it and reports the first mismatch in that order. Each key in it must also be in facts.
  n->order.push_back(key);
}

// Takes the words after the family name in pairs. "part" and "tests" set plain totals; any other
// key must be a fact key and carries a list of how many members have each value. The caller has
// checked that w[1] exists.
void read_family(const std::string &path, int line, const std::vector<std::string> &w,
                 frame_family *f)
{
  f->name = w[1];
  f->line = line;
  for (size_t k = 2; k < w.size(); k += 2) {
    if (k + 1 >= w.size())
      frame_error(path, line, "family %s: '%s' without its value", f->name.c_str(), w[k].c_str());
    long v;
    if (w[k] == "part" || w[k] == "tests") {
      if (!parse_int(w[k + 1], &v) || v < 0)
        frame_error(path, line, "family %s: %s is a whole number", f->name.c_str(), w[k].c_str());
      (w[k] == "part" ? f->part_count : f->tests) = static_cast<int>(v);
      continue;
    }
    if (!is_fact_key(w[k]))
      frame_error(path, line, "family %s: unknown count '%s'", f->name.c_str(), w[k].c_str());
    // VALUE:COUNT,VALUE:COUNT
    std::map<std::string, int> &bucket = f->buckets[w[k]];
    std::string list = w[k + 1];
    size_t b = 0;
    while (b < list.size()) {
      size_t e = list.find(',', b);
      if (e == std::string::npos)
        e = list.size();
      std::string item = list.substr(b, e - b);
      // The last colon splits the item, so the value itself may contain colons.
      size_t colon = item.rfind(':');
      if (colon == std::string::npos || !parse_int(item.substr(colon + 1), &v) || v < 0)
        frame_error(path, line, "family %s: %s counts are VALUE:COUNT joined by commas",
                    f->name.c_str(), w[k].c_str());
      // Values are stored in canonical spelling because the covered entries are counted under it.
      // Adding, not assigning, merges two spellings of one value: if both mean class 0x10 with
      // counts 3 and 2, the bucket holds 5.
      bucket[canonical_fact(w[k], item.substr(0, colon))] += static_cast<int>(v);
      b = e + 1;
    }
  }
  // The test counts list only the kinds of tests; the rest of the family has none.
  auto tests = f->buckets.find("test");
  // With part 10 and tests 4, "none" becomes 6. Without this, family_warnings would allow no entry
  // lacking a test. It needs both totals and so waits until the whole line is read; a "none" count
  // given in the list is kept.
  if (tests != f->buckets.end() && f->part_count >= 0 && f->tests >= 0 &&
      !tests->second.count("none"))
    tests->second["none"] = f->part_count - f->tests;
}

// Filters only when the section ends, so a skip line works before or after the line that lists the
// name. Accepts null, for the first section line or an empty frame.
void finish_section(frame_section *s)
{
  if (!s)
    return;
  std::vector<frame_name> kept;
  for (frame_name &n : s->names)
    if (!s->skipped.count(n.name))
      kept.push_back(n);
  s->names = kept;
  // The index holds positions in names, so it must be built after the filtering and rebuilt if
  // names ever changes.
  s->index.clear();
  for (size_t k = 0; k < s->names.size(); k++)
    s->index[s->names[k].name] = static_cast<int>(k);
}

}  // namespace

// The leading letters of the name: Fuseki850 gives Fuseki. A name that does not start with a
// letter is a family of its own, so the result is empty only for an empty name.
std::string family_of_name(const std::string &name)
{
  size_t k = 0;
  while (k < name.size() && isalpha(static_cast<unsigned char>(name[k])))
    k++;
  return k ? name.substr(0, k) : name;
}

// Both sides of a comparison must pass through here with the same key, since the key picks the
// spelling: 16 becomes 0x10 for class but stays 16 for other facts.
std::string canonical_fact(const std::string &key, const std::string &text)
{
  // Expressions are compared without any white space, so spacing and line layout do not count as a
  // difference.
  if (key == "constraint" || key == "action") {
    std::string out;
    for (char c : text)
      if (!isspace(static_cast<unsigned char>(c)))
        out += c;
    return out;
  }
  std::string out;
  for (const std::string &w : words(text)) {
    if (!out.empty())
      out += ' ';
    long iv;
    double dv;
    if (key == "class" && parse_int(w, &iv)) {
      char buf[32];
      snprintf(buf, sizeof(buf), "0x%lx", static_cast<unsigned long>(iv));
      out += buf;
    } else if (parse_int(w, &iv) && w.find_first_of("xX") == std::string::npos) {
      // Whole numbers are tried before decimals to keep all their digits: 1234567891 stays as it
      // is, where number_text would give 1.23456789e+09.
      out += std::to_string(iv);
    } else if (parse_number(w, &dv)) {
      out += number_text(dv);
    } else {
      out += w;
    }
  }
  return out;
}

// Keeps three pieces of state between lines: the open section, the family that new names join, and
// the last single name, which fact lines extend. Both pointers point into vectors, so they are set
// again after each push_back that could move the elements.
frame_file read_frame(const std::string &path)
{
  frame_file frame;
  frame.path = path;
  frame_section *section = nullptr;
  frame_name *last = nullptr;
  std::string family;
  for (const source_line &sl : read_source(path, "frame")) {
    std::string t = trim(sl.text);
    if (t.empty())
      continue;
    std::vector<std::string> w = words(t);
    if (w.empty())
      frame_error(path, sl.number, "a line of white space other than blanks and tabs");
    const std::string &key = w[0];
    if ((key == "database" || key == "corner-tree" || key == "table") && w.size() >= 2) {
      // The old section must be finished before the push_back below, which may move the sections
      // and leave this pointer dangling.
      finish_section(section);
      frame.sections.push_back({});
      section = &frame.sections.back();
      section->kind = key;
      section->name = w[1];
      section->line = sl.number;
      last = nullptr;
      // A family does not reach into the next section; names listed there before its own family
      // line get their family from their letters.
      family.clear();
      continue;
    }
    if (!section)
      frame_error(path, sl.number, "the frame must name its database, corner-tree or table "
                                   "first");
    if (key == "family" && w.size() >= 2) {
      frame_family f;
      read_family(path, sl.number, w, &f);
      family = f.name;
      section->families.push_back(f);
      // A fact line must directly follow its name's lines, so a family, names or skip line in
      // between makes it an error.
      last = nullptr;
    } else if (key == "name" && w.size() >= 2) {
      frame_name n;
      n.name = w[1];
      n.line = sl.number;
      n.family = family.empty() ? family_of_name(w[1]) : family;
      for (size_t k = 2; k < w.size(); k += 2) {
        if (!is_fact_key(w[k]))
          frame_error(path, sl.number, "name %s: unknown fact '%s'", w[1].c_str(), w[k].c_str());
        if (k + 1 >= w.size())
          frame_error(path, sl.number, "name %s: '%s' without its value", w[1].c_str(),
                      w[k].c_str());
        add_fact(path, sl.number, &n, w[k], w[k + 1]);
      }
      section->names.push_back(n);
      last = &section->names.back();
    } else if (key == "names" || key == "skip") {
      for (size_t k = 1; k < w.size(); k++)
        for (const std::string &name : expand_names(w[k], path, sl.number)) {
          if (key == "skip") {
            section->skipped.emplace(name, sl.number);
            continue;
          }
          frame_name n;
          n.name = name;
          n.line = sl.number;
          n.family = family.empty() ? family_of_name(name) : family;
          section->names.push_back(n);
        }
      // Facts cannot follow a "names" line, as it may have added many names. Clearing the pointer
      // is also needed because the vector may have moved.
      last = nullptr;
    } else if (is_fact_key(key)) {
      if (!last)
        frame_error(path, sl.number, "a fact line belongs after a 'name' line");
      add_fact(path, sl.number, last, key, rest_of(t));
    } else {
      frame_error(path, sl.number, "cannot read '%s'", t.c_str());
    }
  }
  // The last section has no section line after it to close it.
  finish_section(section);
  // Runs after the skipped names are gone, so a repeated name is accepted if it is skipped. The
  // line reported is that of the second listing.
  for (const frame_section &s : frame.sections) {
    std::set<std::string> seen;
    for (const frame_name &n : s.names)
      if (!seen.insert(n.name).second)
        frame_error(path, n.line, "%s %s lists %s twice", s.kind.c_str(), s.name.c_str(),
                    n.name.c_str());
  }
  return frame;
}

// Gives the first match or null. The pointer refers into the frame, which must outlive it and keep
// its sections unchanged.
const frame_section *find_frame_section(const frame_file &frame, const std::string &kind,
                                        const std::string &name)
{
  for (const frame_section &s : frame.sections)
    if (s.kind == kind && s.name == name)
      return &s;
  return nullptr;
}

// Returns an empty string when the entry agrees. Only facts the frame gives are checked; others in
// actual are ignored, and a given fact that actual lacks is a contradiction.
std::string frame_contradiction(const frame_file &frame, const frame_name &listed,
                                const fact_map &actual)
{
  for (const std::string &key : listed.order) {
    const std::string &expected = listed.facts.at(key);
    std::string where = frame.path + ":" + std::to_string(listed.line);
    if (key == "class-has") {
      // Bits the class word must hold, where the frame knows them but not the whole word.
      auto cls = actual.find("class");
      long want = 0, have = 0;
      if (cls == actual.end())
        return "the frame (" + where + ") gives 'class-has', which this kind of entry lacks";
      parse_int(expected, &want);
      parse_int(cls->second, &have);
      // Extra bits are allowed: with 6 wanted, class 14 passes because 14 & 6 is 6, while class 4
      // fails because 4 & 6 is 4.
      if ((have & want) != want)
        return "class is '" + canonical_fact("class", cls->second) + "' without the bits '" +
               canonical_fact("class", expected) + "' that the frame (" + where + ") gives";
      continue;
    }
    auto it = actual.find(key);
    if (it == actual.end())
      return "the frame (" + where + ") gives '" + key + "', which this kind of entry lacks";
    std::string want = canonical_fact(key, expected);
    std::string have = canonical_fact(key, it->second);
    if (want != have)
      return key + " is '" + have + "' but the frame (" + where + ") says '" + want + "'";
  }
  return "";
}

namespace {

// Items whose name the section does not list, or skips, are left out. The result points into
// items, so that vector must outlive it and not change.
std::map<std::string, std::vector<const covered_item *>>
items_by_family(const frame_section &section, const std::vector<covered_item> &items)
{
  std::map<std::string, std::vector<const covered_item *>> out;
  for (const covered_item &item : items) {
    auto it = section.index.find(item.name);
    if (it != section.index.end())
      out[section.names[it->second].family].push_back(&item);
  }
  return out;
}

// Families in frame order: those with a "family" line, then those only named.
std::vector<std::string> family_order(const frame_section &section)
{
  std::vector<std::string> order;
  std::set<std::string> seen;
  // Families come in the order of their first listed name; those that have a family line but no
  // remaining names follow at the end.
  for (const frame_name &n : section.names)
    if (seen.insert(n.family).second)
      order.push_back(n.family);
  for (const frame_family &f : section.families)
    if (seen.insert(f.name).second)
      order.push_back(f.name);
  return order;
}

// Null for a family that is known only through its names and has no family line.
const frame_family *family_counts(const frame_section &section, const std::string &name)
{
  for (const frame_family &f : section.families)
    if (f.name == name)
      return &f;
  return nullptr;
}

}  // namespace

// Warns only when entries exceed the family's counts, since a partly covered family naturally has
// fewer. With 3 expected of some value, 5 entries give a warning and 2 give none.
std::vector<std::string> family_warnings(const frame_file &frame, const frame_section &section,
                                         const std::vector<covered_item> &items)
{
  std::vector<std::string> out;
  auto by_family = items_by_family(section, items);
  for (const frame_family &f : section.families) {
    const std::vector<const covered_item *> &members = by_family[f.name];
    std::string head = frame.path + ":" + std::to_string(f.line) + ": warning: family " + f.name +
                       ": ";
    if (f.part_count >= 0 && static_cast<int>(members.size()) > f.part_count)
      out.push_back(head + std::to_string(members.size()) + " entries, the family has " +
                    std::to_string(f.part_count));
    if (f.tests >= 0) {
      int tests = 0;
      for (const covered_item *item : members) {
        auto it = item->facts.find("test");
        // An entry without a test fact counts as having no test, the same as "none".
        tests += it != item->facts.end() && it->second != "none";
      }
      if (tests > f.tests)
        out.push_back(head + std::to_string(tests) + " entries with a test, the family has " +
                      std::to_string(f.tests));
    }
    for (const auto &[key, expected] : f.buckets) {
      std::map<std::string, int> counts;
      for (const covered_item *item : members) {
        auto it = item->facts.find(key);
        if (it != item->facts.end())
          counts[canonical_fact(key, it->second)]++;
      }
      for (const auto &[value, count] : counts) {
        auto e = expected.find(value);
        // A value the family line does not list is allowed zero times, so a single entry with it
        // already gives a warning.
        int allowed = e == expected.end() ? 0 : e->second;
        if (count > allowed)
          out.push_back(head + std::to_string(count) + " entries with " + key + " " + value +
                        ", the family has " + std::to_string(allowed));
      }
    }
  }
  return out;
}

// Writes a table with one row per family, then the value counts of families that give them, then
// the names still lacking an entry. It only reports and judges nothing; family_warnings does that.
void write_coverage(FILE *out, const frame_file &frame, const frame_section &section,
                    const std::vector<covered_item> &items)
{
  auto by_family = items_by_family(section, items);
  std::map<std::string, int> listed;
  for (const frame_name &n : section.names)
    listed[n.family]++;
  std::set<std::string> covered_names;
  for (const covered_item &item : items)
    covered_names.insert(item.name);

  fprintf(out, "\ncoverage of %s %s against %s\n\n", section.kind.c_str(), section.name.c_str(),
          frame.path.c_str());
  fprintf(out, "| family | covered | listed | family count | given | authored | derived |\n"
               "|---|---|---|---|---|---|---|\n");
  int all_covered = 0, all_listed = 0;
  std::map<std::string, int> all_origins;
  for (const std::string &family : family_order(section)) {
    std::map<std::string, int> origins;
    for (const covered_item *item : by_family[family])
      origins[item->origin]++;
    for (const auto &[o, count] : origins)
      all_origins[o] += count;
    const frame_family *f = family_counts(section, family);
    // A dash marks a family whose total is unknown, which differs from a total of 0.
    std::string part = f && f->part_count >= 0 ? std::to_string(f->part_count) : "-";
    int covered = static_cast<int>(by_family[family].size());
    all_covered += covered;
    all_listed += listed[family];
    fprintf(out, "| %s | %d | %d | %s | %d | %d | %d |\n", family.c_str(), covered,
            listed[family], part.c_str(), origins["given"], origins["authored"],
            origins["derived"]);
  }
  fprintf(out, "| all | %d | %d | - | %d | %d | %d |\n", all_covered, all_listed,
          all_origins["given"], all_origins["authored"], all_origins["derived"]);
  if (!section.skipped.empty())
    fprintf(out, "\nnames the frame skips: %zu\n", section.skipped.size());

  // The frame's own counts beside the covered entries' (a histogram of stones, classes).
  for (const frame_family &f : section.families)
    for (const auto &[key, expected] : f.buckets) {
      std::map<std::string, int> counts;
      for (const covered_item *item : by_family[f.name]) {
        auto it = item->facts.find(key);
        if (it != item->facts.end())
          counts[canonical_fact(key, it->second)]++;
      }
      fprintf(out, "\n%s %s (covered / family):", f.name.c_str(), key.c_str());
      // Values from both sides are joined so that neither is lost: expected 0:3 and 1:2 against
      // entries with 1 and 4 print 0/3, 1/2 and 1/0. They sort as text, so 10 comes before 2.
      std::set<std::string> values;
      for (const auto &[v, c] : expected)
        values.insert(v);
      for (const auto &[v, c] : counts)
        values.insert(v);
      for (const std::string &v : values) {
        auto e = expected.find(v);
        fprintf(out, " %s: %d/%d;", v.c_str(), counts[v], e == expected.end() ? 0 : e->second);
      }
      fprintf(out, "\n");
    }

  fprintf(out, "\nnot covered:\n");
  bool any = false;
  for (const std::string &family : family_order(section)) {
    std::string line;
    int missing = 0;
    // Walks all names once per family, which groups names of one family even where the frame lists
    // them apart.
    for (const frame_name &n : section.names)
      if (n.family == family && !covered_names.count(n.name)) {
        line += (missing ? ", " : "") + n.name;
        missing++;
      }
    if (missing) {
      fprintf(out, "  %s (%d): %s\n", family.c_str(), missing, line.c_str());
      any = true;
    }
  }
  if (!any)
    fprintf(out, "  none\n");
}
