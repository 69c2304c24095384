// Whole-board opening tables: entries, their stones and the tables' statistics.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "patterns/patterns.h"
#include "patterns/symmetry.h"
#include "patterns/tool/frame.h"
#include "patterns/tool/generator.h"
#include "patterns/tool/source_text.h"

namespace {

// ---------------------------------------------------------------------------
// Whole-board opening tables.

struct fuseki_entry {
  std::string name;
  std::string file;
  int line;
  std::string origin, purpose;
  std::string move_text;  // row,col as written
  double weight = 1;
  std::vector<pattern_point> stones;  // 'X' first
  int move_index = 0;
};

struct fuseki_table {
  std::string name;
  int size;
  std::vector<fuseki_entry> entries;
};

}  // namespace

int run_fuseki(const std::vector<std::string> &inputs, const std::string &output,
               const std::string &header, const std::string &stats,
               const std::string &frame_option)
{
  const std::string &input = inputs[0];
  std::vector<fuseki_table> tables;
  std::string frame_line;
  for (const std::string &file : inputs) {
    source_file = file;
    std::string default_origin;
    fuseki_table *current = nullptr;
    for (const source_line &sl : read_source(file, "pattern source")) {
      std::string t = trim(sl.text);
      if (t.empty())
        continue;
      std::vector<std::string> w = line_words(sl.number, t);
      if (w[0] == "table") {
        long size;
        if (w.size() != 4 || w[2] != "size" || !parse_int(w[3], &size) || size < 5 || size > 19 ||
            size % 2 == 0)
          fail(sl.number, "", "a table is 'table NAME size N' with N odd from 5 to 19");
        require_identifier(sl.number, "", w[1], "table");
        current = nullptr;
        for (fuseki_table &table : tables)
          if (table.name == w[1])
            current = &table;
        if (current && current->size != size)
          fail(sl.number, "", "table %s has size %d in an earlier file", w[1].c_str(),
               current->size);
        if (!current) {
          tables.push_back({w[1], static_cast<int>(size), {}});
          current = &tables.back();
        }
        continue;
      }
      if (w[0] == "frame" && w.size() == 2) {
        if (file == input)
          frame_line = w[1];
        continue;
      }
      if (w[0] == "origin" && w.size() == 2) {
        if (!is_origin_word(w[1]))
          fail(sl.number, "", "origin is given, authored or derived");
        default_origin = w[1];
        continue;
      }
      if (w[0] == "purpose" && current && !current->entries.empty() && !rest_of(t).empty()) {
        current->entries.back().purpose = rest_of(t);
        continue;
      }
      if (w[0] != "entry" || w.size() < 2)
        fail(sl.number, "", "cannot read '%s'", t.c_str());
      if (!current)
        fail(sl.number, w[1], "an entry before the first table");
      fuseki_table &table = *current;
      fuseki_entry e;
      e.name = w[1];
      e.file = file;
      e.line = sl.number;
      e.origin = default_origin;
      int centre = (table.size - 1) / 2;
      bool has_move = false;
      std::vector<pattern_point> own;
      std::set<int> used;
      for (size_t k = 2; k < w.size(); k++) {
        if (w[k] == "weight" && k + 1 < w.size()) {
          if (!parse_number(w[k + 1], &e.weight) || e.weight < 1 || e.weight != floor(e.weight))
            fail(sl.number, e.name, "the weight is a whole number of at least 1");
          k++;
          continue;
        }
        if (w[k] == "origin" && k + 1 < w.size()) {
          if (!is_origin_word(w[k + 1]))
            fail(sl.number, e.name, "origin is given, authored or derived");
          e.origin = w[++k];
          continue;
        }
        if (w[k] == "move" && k + 1 < w.size()) {
          corner_stone s;
          if (!parse_corner_stone(w[k + 1], false, &s))
            fail(sl.number, e.name, "the move is written <row>,<col>");
          if (s.row < 0 || s.col < 0 || s.row >= table.size || s.col >= table.size)
            fail(sl.number, e.name, "the move lies off the %d x %d board", table.size, table.size);
          e.move_index = offset_index_of(s.row - centre, s.col - centre);
          e.move_text = std::to_string(s.row) + "," + std::to_string(s.col);
          has_move = true;
          k++;
          continue;
        }
        char colour = w[k][0];
        corner_stone s;
        if ((colour != 'X' && colour != 'O') || !parse_corner_stone(w[k].substr(1), false, &s))
          fail(sl.number, e.name, "a stone is written X<row>,<col> or O<row>,<col>");
        if (s.row < 0 || s.col < 0 || s.row >= table.size || s.col >= table.size)
          fail(sl.number, e.name, "stone %s lies off the %d x %d board", w[k].c_str(), table.size,
               table.size);
        int oi = offset_index_of(s.row - centre, s.col - centre);
        if (!used.insert(oi).second)
          fail(sl.number, e.name, "two stones on one point");
        (colour == 'X' ? e.stones : own).push_back({oi, colour == 'X' ? 1 : 2});
      }
      if (!has_move)
        fail(sl.number, e.name, "an entry needs its move");
      if (used.count(e.move_index))
        fail(sl.number, e.name, "the move is on a stone");
      e.stones.insert(e.stones.end(), own.begin(), own.end());
      table.entries.push_back(e);
    }
  }
  source_file = input;
  if (tables.empty())
    fail(1, "", "no table");
  std::string frame_path = frame_path_of(frame_option, frame_line, input);
  frame_file frame;
  std::vector<const frame_section *> sections;
  std::vector<std::vector<covered_item>> covered(tables.size());
  if (!frame_path.empty())
    frame = read_frame(frame_path);
  for (size_t k = 0; k < tables.size(); k++) {
    fuseki_table &table = tables[k];
    const frame_section *section = nullptr;
    if (!frame_path.empty()) {
      section = find_frame_section(frame, "table", table.name);
      if (!section)
        fail(1, "", "the frame %s has no table %s", frame_path.c_str(), table.name.c_str());
      order_by_frame(frame, *section, &table.entries);
    }
    sections.push_back(section);
    for (const fuseki_entry &e : table.entries) {
      fact_map f;
      f["weight"] = number_text(e.weight);
      f["move"] = e.move_text;
      f["stones"] = std::to_string(e.stones.size());
      f["origin"] = e.origin.empty() ? "none" : e.origin;
      covered[k].push_back({e.name, e.origin, f});
      if (section)
        check_facts(frame, *section, e.file, e.line, e.name, f);
    }
    source_file = input;
    if (section)
      warn_families(frame, *section, covered[k]);
  }

  FILE *out = open_output(output);
  if (!out)
    return 1;
  fprintf(out, "// Generated by mkpat from %s; do not edit.\n#include \"patterns/patterns.h\"\n\n"
               "namespace {\n\n",
          input.c_str());
  std::map<std::string, int> name_ids;
  for (const fuseki_table &table : tables)
    for (const fuseki_entry &e : table.entries)
      if (!name_ids.count(e.name)) {
        int id = static_cast<int>(name_ids.size());
        name_ids[e.name] = id;
        fprintf(out, "const char fuseki_name_%d[] = %s;\n", id, quoted(e.name).c_str());
      }
  for (const fuseki_table &table : tables)
    for (size_t k = 0; k < table.entries.size(); k++)
      write_points(out, table.name + "_stones_" + std::to_string(k), table.entries[k].stones);
  fprintf(out, "\n}  // namespace\n\n");
  for (const fuseki_table &table : tables) {
    fprintf(out, "whole_board_pattern %s[] = {\n", table.name.c_str());
    for (size_t k = 0; k < table.entries.size(); k++) {
      const fuseki_entry &e = table.entries[k];
      fprintf(out, "  {%s_stones_%zu, %zu, fuseki_name_%d, %d, %s},\n", table.name.c_str(), k,
              e.stones.size(), name_ids[e.name], e.move_index, float_literal(e.weight).c_str());
    }
    fprintf(out, "  {nullptr, 0, nullptr, 0, 0.0f}};\n\n");
  }
  fclose(out);
  if (!header.empty()) {
    FILE *h = open_header(header, input);
    if (!h)
      return 1;
    for (const fuseki_table &table : tables)
      fprintf(h, "extern whole_board_pattern %s[];\n", table.name.c_str());
    fclose(h);
  }
  if (!stats.empty()) {
    FILE *st = fopen(stats.c_str(), "w");
    if (!st)
      return 1;
    for (const fuseki_table &table : tables)
      fprintf(st, "table %s (%d x %d): %zu entries\n", table.name.c_str(), table.size,
              table.size, table.entries.size());
    for (size_t k = 0; k < tables.size(); k++)
      if (sections[k])
        write_coverage(st, frame, *sections[k], covered[k]);
    fclose(st);
  }
  return finish_output(output);
}
