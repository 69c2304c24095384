// Pattern generator: reads pattern sources (see patterns/NOTATION.md) and writes
// the C++ tables of a database, a corner variation tree or whole-board opening
// tables, with every derived field computed. Any input that the runtime would
// trip over stops it with the file, line and pattern name. Several inputs make one
// database, tree or table set; with a frame they are joined in the frame's order.
// This file compiles databases; corner_source.cpp trees, opening_source.cpp tables.
//
//   mkpat [--plain|--automaton] [--name NAME] [--frame FRAME] [--header OUT.h]
//         [--stats OUT.txt] -o OUT.cpp INPUT.db...
//   mkpat --corner  [--frame FRAME] [--header OUT.h] [--stats OUT.txt] -o OUT.cpp INPUT...
//   mkpat --fuseki  [--frame FRAME] [--header OUT.h] [--stats OUT.txt] -o OUT.cpp INPUT...

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "patterns/dfa.h"
#include "patterns/patterns.h"
#include "patterns/symmetry.h"
#include "patterns/tool/frame.h"
#include "patterns/tool/generator.h"
#include "patterns/tool/source_text.h"
#include "patterns/tool/vocabulary.h"

namespace {

// ---------------------------------------------------------------------------
// Pattern databases.

struct pattern_source {
  // Filled by parse_database as the lines are read. The *_line fields remember where each setting
  // stood, so that compile_pattern, which runs only after all inputs are parsed, can still report
  // an error at the right line.
  std::string name;
  std::string file;
  int line = 0;
  std::string origin, purpose;
  unsigned class_bits = 0;
  int symmetry = 8;
  std::vector<value_entry> values;
  int values_line = 0;
  double base_value = 0;
  // Negative means not given: run_database then writes 1.0 for a pattern whose test has a
  // constraint and 0.0 for the others.
  double aux_value = -1;
  std::string helper;
  int helper_line = 0;
  std::vector<std::string> diagram;
  // Line of the keyword itself, so row r of the grid is reported as diagram_line + 1 + r;
  // labels_line works the same way.
  int diagram_line = 0;
  std::vector<std::string> labels;
  int labels_line = 0;
  // Zero means no label was given; compile_pattern then looks for a stone as the anchor, and for a
  // '*' or else the anchor as the move.
  char anchor_label = 0;
  char move_label = 0;
  int anchor_line = 0, move_line = 0;
  std::string constraint, action;
  int constraint_line = 0, action_line = 0;
  // The database's listed kinds, unless the pattern gives its own.
  bool own_listed_near_anchor = false, own_listed = false;
  std::string listed_near_anchor, listed;
};

// A pattern with every derived field.
struct compiled_pattern {
  pattern_source src;
  // The automaton strings are built from these, whatever the database lists, so that an unlisted
  // kind is still checked by the automaton.
  std::vector<pattern_point> all_points;  // every constrained cell, kind order
  // The subset of all_points that goes into the generated table, chosen by the 'listed' settings.
  std::vector<pattern_point> listed_points;
  // The box is relative to the anchor and inclusive at both ends. Bits of edge_mask: 1 top, 2
  // bottom, 4 right, 8 left.
  int row_min, col_min, row_max, col_max, edge_mask;
  int move_index;
  // 0 when the anchor is an 'O', 3 when it is an 'X'.
  int anchor_code;
  // One pair of words per transformation, two bits for each cell of a 4x4 window around the
  // anchor; window_bits gives the layout.
  uint32_t window_mask[8], window_value[8];
  std::string test_body;
  // Bit 1 is set for a constraint and bit 2 for an action, so 3 means both and 0 means that no
  // test function is written.
  int test_flags = 0;
  // Set by run_database while it writes the lists; it stays -1 in a database without value lists,
  // whose table then holds nullptr.
  int value_list_id = -1;
  // Labelled '?' cells (the move among them when it lies on one), relative to the
  // anchor: the automaton must read them, or a match could leave them off the board.
  // A blank '_' may lie off the board by definition.
  struct open_label {
    char label, cell;
    int i, j;
  };
  std::vector<open_label> open_labels;
};

// Characters that make a line a diagram row. The first seven and '!' are point kinds, '?' and '_'
// leave a cell open, '*' is the move and the last four lie off the board.
const char diagram_chars[] = ".XOxo,a!?_*#-|+";
const char off_board_chars[] = "#-|+";

bool is_diagram_row(const std::string &t)
{
  // A blank line is no row, so it ends a diagram.
  if (t.empty())
    return false;
  for (char c : t)
    if (!strchr(diagram_chars, c))
      return false;
  return true;
}

// Reads one source file of a database; later files of the same database add their
// patterns and may repeat or add settings.
void parse_database(const std::string &file, database_source *db,
                    std::vector<pattern_source> *patterns)
{
  // fail and warn are given only a line number, so source_file has to name the file that the line
  // belongs to.
  source_file = file;
  std::vector<source_line> lines = read_source(file, "pattern source");
  // Taken before any line is read. Every file after the first finds a database name already set,
  // because a file that leaves it empty is refused at the end of this function.
  bool first_file = db->name.empty() && patterns->empty();
  // Local to this call, so a default origin does not carry over into the next input.
  std::string default_origin;
  // Null outside a pattern. This one pointer decides whether a line is read as a database setting
  // or as part of a pattern.
  pattern_source *cur = nullptr;
  // An index rather than a range loop, because a grid takes its rows from the following lines and
  // moves n past them.
  for (size_t n = 0; n < lines.size(); n++) {
    const source_line &sl = lines[n];
    std::string t = trim(sl.text);
    if (t.empty())
      continue;
    std::vector<std::string> w = line_words(sl.number, t);
    const std::string &key = w[0];
    std::string pname = cur ? cur->name : "";
    // Settings are accepted wherever no pattern is open, so they may also stand between two
    // patterns.
    if (!cur) {
      if (key == "database" && w.size() == 2) {
        // A later file may leave the 'database' line out, but if it has one it must give the name
        // set by the first file.
        if (!db->name.empty() && db->name != w[1])
          fail(sl.number, "", "this file is of database %s, the first input of %s",
               w[1].c_str(), db->name.c_str());
        db->name = require_identifier(sl.number, "", w[1], "database");
      } else if (key == "frame" && w.size() == 2) {
        // Only the first input chooses the frame; a 'frame' line in a later file is accepted and
        // has no effect.
        if (first_file)
          db->frame = w[1];
      } else if (key == "origin" && w.size() == 2) {
        if (!is_origin_word(w[1]))
          fail(sl.number, "", "origin is given, authored or derived");
        default_origin = w[1];
      }
      else if (key == "automaton" && w.size() == 1)
        db->automaton = true;
      else if (key == "class" && w.size() == 3) {
        long v;
        if (!parse_int(w[2], &v) || v <= 0)
          fail(sl.number, "", "class '%s' needs a positive value", w[1].c_str());
        // Repeating a class with the same value is fine, so several files can each carry the full
        // list. A differing value would give one class name two meanings in the same table.
        if (db->class_names.count(w[1]) && db->class_names[w[1]] != static_cast<unsigned>(v))
          fail(sl.number, "", "class '%s' has another value in an earlier file", w[1].c_str());
        db->class_names[w[1]] = static_cast<unsigned>(v);
      } else if (key == "values") {
        // The line alone switches value lists on, even with no kinds after it. The kinds of
        // several lines and files add up, and compile_pattern refuses any kind that is not in the
        // set.
        db->value_lists = true;
        for (size_t k = 1; k < w.size(); k++) {
          int kind = value_kind_of(w[k]);
          if (kind < 0)
            fail(sl.number, "", "unknown value kind '%s'", w[k].c_str());
          if (kind >= PV_TARGET_STRING && is_shape_database(db->name))
            fail(sl.number, "", "value kind '%s' is not allowed in database %s", w[k].c_str(),
                 db->name.c_str());
          db->value_kinds.insert(kind);
        }
      } else if (key == "listed-near-anchor" && w.size() <= 2)
        db->listed_near_anchor = w.size() == 2 ? w[1] : "";
      else if (key == "listed" && w.size() <= 2)
        db->listed = w.size() == 2 ? w[1] : "";
      else if (key == "move-on-stone" && w.size() == 1)
        db->move_on_stone = true;
      else if ((key == "predicate" || key == "helper-function") && w.size() == 3)
        db->extra_names[require_identifier(sl.number, "", w[1], key.c_str())] = w[2];
      else if (key == "pattern" && w.size() == 2) {
        // Tests the name gathered so far over all files, so a later file without a 'database' line
        // passes.
        if (db->name.empty())
          fail(sl.number, "", "the file must name its database before the first pattern");
        patterns->push_back(pattern_source{});
        // Points into the vector, which a push_back may move. That is sound because patterns are
        // added only while no pattern is open, and the pointer is taken again after each addition.
        cur = &patterns->back();
        cur->name = w[1];
        cur->file = file;
        cur->line = sl.number;
        // Copied now, so an 'origin' line between patterns changes only the patterns that follow
        // it, and an 'origin' inside the pattern can still replace it.
        cur->origin = default_origin;
      } else
        fail(sl.number, "", "cannot read '%s'", t.c_str());
      continue;
    }
    if (key == "end" && w.size() == 1) {
      // Because of this check compile_pattern can read the first diagram row without testing for
      // an empty grid.
      if (cur->diagram.empty())
        fail(cur->line, pname, "no diagram");
      cur = nullptr;
    } else if (key == "class") {
      cur->class_bits = parse_class(*db, w, 1, sl.number, pname);
    } else if (key == "origin" && w.size() == 2) {
      if (!is_origin_word(w[1]))
        fail(sl.number, pname, "origin is given, authored or derived");
      cur->origin = w[1];
    } else if (key == "purpose") {
      cur->purpose = rest_of(t);
      if (cur->purpose.empty())
        fail(sl.number, pname, "empty purpose");
    } else if (key == "symmetry" && w.size() == 2) {
      long v;
      if (!parse_int(w[1], &v) || (v != 8 && v != 4 && v != 2 && v != 5))
        fail(sl.number, pname, "symmetry must be 8, 4, 2 or 5");
      cur->symmetry = static_cast<int>(v);
    } else if (key == "value" || key == "values") {
      cur->values_line = sl.number;
      parse_values(w, 1, sl.number, pname, &cur->values);
    } else if ((key == "base" || key == "aux") && w.size() == 2) {
      double v;
      if (!parse_number(w[1], &v))
        fail(sl.number, pname, "'%s' is not a number", w[1].c_str());
      (key == "base" ? cur->base_value : cur->aux_value) = v;
    } else if ((key == "listed-near-anchor" || key == "listed") && w.size() <= 2) {
      // The flag is set even when no kinds follow, which lets a pattern say "list none" as opposed
      // to "use the database's setting".
      bool near = key == "listed-near-anchor";
      (near ? cur->own_listed_near_anchor : cur->own_listed) = true;
      (near ? cur->listed_near_anchor : cur->listed) = w.size() == 2 ? w[1] : "";
    } else if (key == "helper" && w.size() == 2) {
      // Whether the helper is declared is checked only in compile_pattern, since the declaring
      // line may come later or in another input.
      cur->helper = w[1];
      cur->helper_line = sl.number;
    } else if ((key == "anchor" || key == "move") && w.size() == 2 && w[1].size() == 1) {
      (key == "anchor" ? cur->anchor_label : cur->move_label) = w[1][0];
      (key == "anchor" ? cur->anchor_line : cur->move_line) = sl.number;
    } else if (key == "constraint" || key == "action") {
      std::string expr = rest_of(t);
      if (expr.empty())
        fail(sl.number, pname, "empty %s", key.c_str());
      (key == "constraint" ? cur->constraint : cur->action) = expr;
      (key == "constraint" ? cur->constraint_line : cur->action_line) = sl.number;
    } else if ((key == "diagram" || key == "labels") && w.size() == 1) {
      // Both grids are read by looking ahead: rows are consumed until one does not qualify, and
      // that line goes back to the normal key handling.
      std::vector<std::string> &grid = key == "diagram" ? cur->diagram : cur->labels;
      (key == "diagram" ? cur->diagram_line : cur->labels_line) = sl.number;
      // A labels row may hold any characters and cannot be told from its content, so the count
      // comes from the diagram: after three diagram rows at most three lines are taken. The
      // diagram must therefore come first; without it the count is 0 and the labels fail as having
      // no rows.
      size_t rows_wanted = key == "labels" ? cur->diagram.size() : 0;
      while (n + 1 < lines.size()) {
        std::string row = trim(lines[n + 1].text);
        bool take = key == "diagram" ? is_diagram_row(row)
                                     : (grid.size() < rows_wanted && !row.empty());
        if (!take)
          break;
        // Only a labels row can fail here, because a line with a blank inside is no diagram row
        // and has already ended the loop.
        if (row.find_first_of(" \t") != std::string::npos)
          fail(lines[n + 1].number, pname, "a grid row holds no spaces");
        grid.push_back(row);
        n++;
      }
      if (grid.empty())
        fail(sl.number, pname, "%s without rows", key.c_str());
    } else {
      fail(sl.number, pname, "cannot read '%s'", t.c_str());
    }
  }
  // Reached at the end of the file, so a pattern cannot continue in the next input.
  if (cur)
    fail(cur->line, cur->name, "pattern without 'end'");
  if (db->name.empty())
    fail(1, "", "the file names no database");
}

int kind_rank(int att)
{
  // Stored order ',' '!' 'X' 'O' 'x' 'o' '.'; 'a' last.
  static const int rank[8] = {6, 2, 3, 4, 5, 0, 7, 1};
  // Indexed by the kind's position in ".XOxo,a!": rank[5] is 0, which puts ',' first, and rank[6]
  // is 7, which puts 'a' last.
  return rank[att];
}

int att_of(char c)
{
  // The position in this string is the kind's number, so its order must agree with the rank table
  // above and with the string that compile_pattern uses to turn numbers back into characters.
  const char *p = strchr(".XOxo,a!", c);
  return p ? static_cast<int>(p - ".XOxo,a!") : -1;
}

// Adds one cell, given relative to the anchor, to the window words of transformation t. The window
// covers rows and columns -1 to 2 after the transformation, 16 cells of two bits in one 32-bit
// word.
void window_bits(int i, int j, int t, uint32_t mask, uint32_t value, uint32_t *wm, uint32_t *wv)
{
  int ti, tj;
  symmetry_apply_coords(i, j, &ti, &tj, t);
  // A cell that falls outside the window under this transformation leaves no trace in the words,
  // so it has to be checked by other means; see the choice of listed points in compile_pattern.
  if (ti < -1 || ti > 2 || tj < -1 || tj > 2)
    return;
  // Row by row from the highest bits down: (-1,-1) gets shift 30, the anchor at (0,0) is cell 5
  // and gets shift 20, and (2,2) gets shift 0.
  int shift = 30 - 2 * ((ti + 1) * 4 + (tj + 1));
  wm[t] |= mask << shift;
  wv[t] |= value << shift;
}

// The diagram's constrained cells (off-board cells as '#', the move, unless its row is
// -1, as '*') under transformation t, moved so that the smallest row and column are 0.
std::vector<std::tuple<int, int, char>> diagram_image(const pattern_source &src, int move_row,
                                                      int move_col, int t)
{
  std::vector<std::tuple<int, int, char>> cells;
  for (int r = 0; r < static_cast<int>(src.diagram.size()); r++)
    for (int c = 0; c < static_cast<int>(src.diagram[r].size()); c++) {
      char ch = src.diagram[r][c];
      // Tested before the '?' and '_' case, so that a move on an open cell still counts in the
      // comparison. With a move row of -1 this never applies.
      if (r == move_row && c == move_col)
        ch = '*';
      else if (ch == '?' || ch == '_')
        continue;
      else if (strchr(off_board_chars, ch))
        ch = '#';
      int ti, tj;
      symmetry_apply_coords(r, c, &ti, &tj, t);
      cells.emplace_back(ti, tj, ch);
    }
  // Transformed coordinates can be negative. Moving the smallest to 0 makes images comparable by
  // shape alone: cells (0,0) and (0,1) turned into (0,0) and (-1,0) become (1,0) and (0,0).
  int min_i = 99, min_j = 99;
  for (const auto &[i, j, ch] : cells)
    min_i = std::min(min_i, i), min_j = std::min(min_j, j);
  for (auto &[i, j, ch] : cells)
    i -= min_i, j -= min_j;
  // The cells were visited in the order of the untransformed diagram; sorting lets two images be
  // compared with a plain ==.
  std::sort(cells.begin(), cells.end());
  return cells;
}

// A symmetry below 8 leaves transformations out; that is only sound when each left-out
// transformation gives the shape of one that is tried.
void warn_unsupported_symmetry(const pattern_source &src, int move_row, int move_col)
{
  // With symmetry 8 there is nothing to compare, as no transformation is left out.
  if (src.symmetry == 8)
    return;
  for (int u = 0; u < 8; u++) {
    if (symmetry_allows(src.symmetry, u))
      continue;
    // The shape that would be missed, to be found again among the images of the transformations
    // that are tried.
    auto image = diagram_image(src, move_row, move_col, u);
    bool given = false;
    for (int t = 0; t < 8 && !given; t++)
      given = symmetry_allows(src.symmetry, t) &&
              diagram_image(src, move_row, move_col, t) == image;
    if (!given) {
      warn(src.line, src.name, "symmetry %d is not borne out by the diagram: transformation %d "
                               "gives a shape that no tried transformation gives",
           src.symmetry, u);
      // One left-out transformation is enough to report, so a pattern gets at most one warning
      // here. Generation goes on.
      return;
    }
  }
}

// Derives all table fields of one pattern, and needs the settings of all inputs to be in db. The
// steps build on each other: off-board rows and columns first, then labels, anchor and move in
// diagram coordinates, then everything relative to the anchor. Headers needed by tests and helpers
// are added to the shared set.
compiled_pattern compile_pattern(const database_source &db, const pattern_source &src,
                                 std::set<std::string> *headers)
{
  // Parsing has left source_file on the last input, while this pattern may come from any of them.
  source_file = src.file;
  compiled_pattern cp;
  // A copy, because the value entries get their offsets filled in further down while src stays
  // const.
  cp.src = src;
  const std::string &pname = src.name;
  const std::vector<std::string> &g = src.diagram;
  int rows = static_cast<int>(g.size());
  int cols = static_cast<int>(g[0].size());
  for (int r = 0; r < rows; r++)
    if (static_cast<int>(g[r].size()) != cols)
      fail(src.diagram_line + 1 + r, pname, "diagram rows differ in length");
  if (!src.labels.empty()) {
    if (static_cast<int>(src.labels.size()) != rows)
      fail(src.labels_line, pname, "the labels grid needs as many rows as the diagram");
    for (int r = 0; r < rows; r++)
      if (static_cast<int>(src.labels[r].size()) != cols)
        fail(src.labels_line + 1 + r, pname, "a labels row differs in length from the diagram");
  }

  // Off-board cells form whole rows at the top or bottom or whole columns at a side; a
  // '?' among them is off the board too, as diagrams are often drawn. A column of '?'
  // above an edge row stays on the board: only the edge row's own cells are off there.
  auto off = [&](int r, int c) { return strchr(off_board_chars, g[r][c]) != nullptr; };
  // A row or column stays pure while it holds only off-board characters and '?'. Any other
  // character, '_' included, puts it on the board.
  std::vector<bool> pure_row(rows, true), pure_col(cols, true);
  std::vector<bool> row_any_off(rows, false), col_any_off(cols, false);
  for (int r = 0; r < rows; r++)
    for (int c = 0; c < cols; c++) {
      if (off(r, c))
        row_any_off[r] = col_any_off[c] = true;
      else if (g[r][c] != '?')
        pure_row[r] = pure_col[c] = false;
    }
  // A row of nothing but '?' is not an edge; it needs at least one off-board character. The same
  // goes for columns below.
  for (int r = 0; r < rows; r++)
    pure_row[r] = pure_row[r] && row_any_off[r];
  for (int c = 0; c < cols; c++)
    pure_col[c] = pure_col[c] && col_any_off[c];
  std::vector<bool> off_row(rows, false), off_col(cols, false);
  for (int r = 0; r < rows; r++)
    for (int c = 0; c < cols; c++)
      if (off(r, c)) {
        // A cell whose row and column are both pure decides nothing here. In the rows "---",
        // "?XO", "?.." the first column is pure because of its '-', but that cell's row is pure
        // too; the other two '-' mark row 0 as off, and column 0 stays on the board.
        if (pure_row[r] && !pure_col[c])
          off_row[r] = true;
        if (pure_col[c] && !pure_row[r])
          off_col[c] = true;
      }
  // A diagram of edge rows and columns only, or a corner cell alone.
  for (int r = 0; r < rows; r++)
    for (int c = 0; c < cols; c++)
      if (off(r, c) && pure_row[r] && pure_col[c] && !off_row[r] && !off_col[c])
        off_row[r] = off_col[c] = true;
  // Strips off-board lines from the outside inwards. What remains is the half-open range
  // top..bottom, left..right of board cells. An off-board row between board rows is not stripped
  // and fails in the check below.
  int top = 0, bottom = rows, left = 0, right = cols;
  while (top < rows && off_row[top])
    top++;
  while (bottom > top && off_row[bottom - 1])
    bottom--;
  while (left < cols && off_col[left])
    left++;
  while (right > left && off_col[right - 1])
    right--;
  if (top >= bottom || left >= right)
    fail(src.diagram_line, pname, "the diagram has no board point");
  for (int r = top; r < bottom; r++)
    for (int c = left; c < right; c++)
      if (off(r, c))
        fail(src.diagram_line + 1 + r, pname,
             "an off-board cell must lie in a whole off-board row or column at the edge");

  // Other characters than letters in the labels grid are filler. Upper and lower case are
  // different labels.
  std::map<char, std::pair<int, int>> label_cells;  // in diagram coordinates first
  for (int r = 0; r < static_cast<int>(src.labels.size()); r++)
    for (int c = 0; c < cols; c++) {
      char l = src.labels[r][c];
      if (!isalpha(static_cast<unsigned char>(l)))
        continue;
      if (label_cells.count(l))
        fail(src.labels_line + 1 + r, pname, "label '%c' names two points", l);
      if (r < top || r >= bottom || c < left || c >= right)
        fail(src.labels_line + 1 + r, pname, "label '%c' lies off the board", l);
      label_cells[l] = {r, c};
    }

  // Anchor: the labelled point, else the first 'O', else the first 'X'.
  int ar = -1, ac = -1;
  if (src.anchor_label) {
    if (!label_cells.count(src.anchor_label))
      fail(src.anchor_line, pname, "no label '%c' for the anchor", src.anchor_label);
    ar = label_cells[src.anchor_label].first;
    ac = label_cells[src.anchor_label].second;
  } else {
    // Searches the whole diagram row by row for an 'O' before it looks for any 'X'; the ar < 0
    // conditions end all loops at the first hit.
    for (char want : {'O', 'X'})
      for (int r = 0; r < rows && ar < 0; r++)
        for (int c = 0; c < cols && ar < 0; c++)
          if (g[r][c] == want)
            ar = r, ac = c;
  }
  // Catches both a diagram without a solid stone and an anchor label on some other cell. From here
  // on the anchor is known to be on the board, since off-board rows and columns hold no stones.
  if (ar < 0 || (g[ar][ac] != 'O' && g[ar][ac] != 'X'))
    fail(src.anchor_line ? src.anchor_line : src.diagram_line, pname,
         "the anchor must be an 'O' or 'X' stone");
  cp.anchor_code = g[ar][ac] == 'O' ? 0 : 3;

  // Move: the labelled point, else the '*', else the anchor.
  int mr = -1, mc = -1;
  // Two stars would leave only the last position in mr and mc, hence the count.
  int stars = 0;
  for (int r = 0; r < rows; r++)
    for (int c = 0; c < cols; c++)
      if (g[r][c] == '*') {
        stars++;
        mr = r, mc = c;
      }
  if (stars > 1)
    fail(src.diagram_line, pname, "more than one move '*' in the diagram");
  if (src.move_label) {
    if (stars)
      fail(src.move_line, pname, "the move is given both by '*' and by a label");
    if (!label_cells.count(src.move_label))
      fail(src.move_line, pname, "no label '%c' for the move", src.move_label);
    mr = label_cells[src.move_label].first;
    mc = label_cells[src.move_label].second;
  } else if (!stars) {
    mr = ar, mc = ac;
  }
  // Runs after the defaults, so a pattern with neither '*' nor a move label has its move on the
  // anchor stone and is refused unless the database has 'move-on-stone'. 'x' and 'o' count because
  // they may turn out to be stones.
  char move_cell = g[mr][mc];
  if ((move_cell == 'X' || move_cell == 'O' || move_cell == 'x' || move_cell == 'o') &&
      !db.move_on_stone)
    fail(src.move_line ? src.move_line : src.diagram_line, pname,
         "the move may be on a stone ('%c'), which database %s does not allow", move_cell,
         db.name.c_str());

  auto rel_i = [&](int r) { return r - ar; };
  auto rel_j = [&](int c) { return c - ac; };
  // Only board points need an offset: the edge rows and columns of a whole-board
  // diagram lie one step beyond them.
  for (int r = top; r < bottom; r++)
    for (int c = left; c < right; c++)
      if (abs(rel_i(r)) > 18 || abs(rel_j(c)) > 18)
        fail(src.diagram_line + 1 + r, pname,
             "a cell lies more than 18 rows or columns from the anchor");

  // Points, box and window words.
  cp.row_min = cp.col_min = 99;
  cp.row_max = cp.col_max = -99;
  for (int t = 0; t < 8; t++)
    cp.window_mask[t] = cp.window_value[t] = 0;
  for (int r = 0; r < rows; r++)
    for (int c = 0; c < cols; c++) {
      char ch = g[r][c];
      int i = rel_i(r), j = rel_j(c);
      if (ch == '_')
        continue;  // not part of the pattern: neither box nor window
      // The loop visits the off-board rows and columns as well, because their cells go into the
      // window words.
      bool beyond_edge = r < top || r >= bottom || c < left || c >= right;
      if (ch == '?' && beyond_edge)
        continue;  // the edge already puts it off the board
      if (ch == '?') {
        // Inside the box: tests may name it, so a match keeps it on the board.
        cp.row_min = std::min(cp.row_min, i);
        cp.row_max = std::max(cp.row_max, i);
        cp.col_min = std::min(cp.col_min, j);
        cp.col_max = std::max(cp.col_max, j);
        continue;
      }
      // Two bits per cell: 0 empty, 1 'O', 2 'X', 3 off the board. An 'x' checks only the low bit
      // against 0, which admits 0 and 2; an 'o' checks only the high bit, which admits 0 and 1.
      // Both refuse 3. The other board kinds require exactly 0.
      uint32_t mask = 3, value = 0;
      // Off-board cells enter neither the points nor the box; outside the window it is edge_mask
      // that stands for them.
      if (off(r, c)) {
        value = 3;
      } else {
        // The move cell is stored as a plain empty point. att_of cannot give -1 here, as '_', '?'
        // and the off-board characters have been dealt with above.
        int att = ch == '*' ? ATT_dot : att_of(ch);
        if (att == ATT_X)
          value = 2;
        else if (att == ATT_O)
          value = 1;
        else if (att == ATT_x)
          mask = 1;
        else if (att == ATT_o)
          mask = 2;
        cp.all_points.push_back({offset_index_of(i, j), att});
        cp.row_min = std::min(cp.row_min, i);
        cp.row_max = std::max(cp.row_max, i);
        cp.col_min = std::min(cp.col_min, j);
        cp.col_max = std::max(cp.col_max, j);
      }
      // All eight words are filled whatever the pattern's symmetry, so the table has no gaps.
      for (int t = 0; t < 8; t++)
        window_bits(i, j, t, mask, value, cp.window_mask, cp.window_value);
    }
  // A side that touches the edge is set to the last board row or column, even if only '_' cells
  // lie there and did not widen the box. With top at 1 and the anchor in row 3, row_min becomes
  // -2. Without this, the side of the box would not coincide with the board's edge.
  cp.edge_mask = 0;
  if (top > 0)
    cp.edge_mask |= 1, cp.row_min = rel_i(top);
  if (bottom < rows)
    cp.edge_mask |= 2, cp.row_max = rel_i(bottom - 1);
  if (right < cols)
    cp.edge_mask |= 4, cp.col_max = rel_j(right - 1);
  if (left > 0)
    cp.edge_mask |= 8, cp.col_min = rel_j(left);
  // A difference of 18 is 19 lines.
  if (cp.row_max - cp.row_min > 18 || cp.col_max - cp.col_min > 18)
    fail(src.diagram_line, pname, "the pattern's box is larger than the largest board");

  // The sort must be stable, as it keeps the order by cell that is made first.
  auto in_kind_order = [](std::vector<pattern_point> &pts) {
    std::stable_sort(pts.begin(), pts.end(), [](const pattern_point &a, const pattern_point &b) {
      return kind_rank(a.att) < kind_rank(b.att);
    });
  };
  // Row-major order within a kind: offset indices are column-major, so sort by cell.
  std::stable_sort(cp.all_points.begin(), cp.all_points.end(),
                   [](const pattern_point &a, const pattern_point &b) {
                     // The index is 37 * (column + 18) + (row + 18), so the remainder is the row
                     // and the quotient the column. Cell (1,-1) has index 648, which gives 19 and
                     // 17.
                     int ai = a.offset_index % 37, bi = b.offset_index % 37;
                     if (ai != bi)
                       return ai < bi;
                     return a.offset_index / 37 < b.offset_index / 37;
                   });
  in_kind_order(cp.all_points);
  // A pattern's own list replaces the database's completely, even when it is empty.
  const std::string &listed = src.own_listed ? src.listed : db.listed;
  const std::string &listed_near =
      src.own_listed_near_anchor ? src.listed_near_anchor : db.listed_near_anchor;
  for (const pattern_point &p : cp.all_points) {
    char kind = ".XOxo,a!"[p.att];
    int i = p.offset_index % 37 - 18, j = p.offset_index / 37 - 18;
    bool near = abs(i) <= 1 && abs(j) <= 1;
    // With an automaton only the 'listed' kinds are kept. In a plain scan every point further than
    // one step from the anchor is kept, because some transformation takes it out of the window:
    // (0,2) can land on (0,-2). The 3x3 block stays inside under all eight, so its points are
    // listed only if asked for.
    bool keep = db.automaton ? listed.find(kind) != std::string::npos
                             : (!near || listed_near.find(kind) != std::string::npos);
    if (keep)
      cp.listed_points.push_back(p);
  }

  int mi = rel_i(mr), mj = rel_j(mc);
  // Also relative to the anchor: a move on the anchor itself is 37 * 18 + 18 = 684.
  cp.move_index = offset_index_of(mi, mj);

  // Labels relative to the anchor, for tests and value lists.
  expression_context cx;
  cx.pattern_name = pname;
  for (auto &[l, rc] : label_cells) {
    cx.labels[l] = {rel_i(rc.first), rel_j(rc.second)};
    char cell = g[rc.first][rc.second];
    // Only '?' cells are kept for the automaton check in run_database; labels on constrained cells
    // are already part of the point list.
    if (cell == '?')
      cp.open_labels.push_back({l, cell, rel_i(rc.first), rel_j(rc.second)});
  }
  cx.move_i = mi;
  cx.move_j = mj;
  // This happens when the move label is on a '_' cell, the one kind of board cell that does not
  // widen the box.
  cx.move_outside_box = mi < cp.row_min || mi > cp.row_max || mj < cp.col_min || mj > cp.col_max;
  cx.extra_names = &db.extra_names;
  cx.headers = headers;

  // Value list.
  std::set<int> kinds_seen;
  // By reference into the copy, so that the offsets computed below reach the value lists written
  // later.
  for (value_entry &e : cp.src.values) {
    if (!db.value_kinds.count(e.kind))
      fail(src.values_line, pname, "value kind '%s' is not allowed in database %s",
           value_kind_names[e.kind], db.name.c_str());
    if (!kinds_seen.insert(e.kind).second)
      fail(src.values_line, pname, "value kind '%s' given twice", value_kind_names[e.kind]);
    // Kinds before PV_TARGET_STRING carry an amount; the target kinds carry a label instead and
    // are handled next.
    if (e.kind == PV_SHAPE ? false : e.kind < PV_TARGET_STRING && e.amount < 0)
      fail(src.values_line, pname, "only shape values may be negative");
    if (e.kind >= PV_TARGET_STRING) {
      auto it = label_cells.find(e.label[0]);
      if (it == label_cells.end())
        fail(src.values_line, pname, "the label '%s' names no point", e.label.c_str());
      char cell = g[it->second.first][it->second.second];
      if (e.kind == PV_TARGET_STRING && cell != 'X' && cell != 'O')
        fail(src.values_line, pname, "a target string must be a stone");
      if (e.kind == PV_TARGET_EMPTY && !strchr(".,!a*", cell))
        fail(src.values_line, pname, "a target empty point must be empty");
      // Relative to the move, unlike every other offset of the pattern.
      int di = rel_i(it->second.first) - mi, dj = rel_j(it->second.second) - mj;
      // Both cells are within 18 of the anchor, but a move on a '_' cell outside the box can still
      // be further than that from the target.
      if (abs(di) > 18 || abs(dj) > 18)
        fail(src.values_line, pname, "a target lies too far from the move");
      e.offset_index = offset_index_of(di, dj);
    }
  }
  if (cp.src.values.size() > 2)
    fail(src.values_line, pname, "a value list holds at most two entries");

  // A move that defaults to the anchor is a reference point, not a proposal: the
  // shape alone must bear the symmetry out.
  if (stars || src.move_label)
    warn_unsupported_symmetry(src, mr, mc);
  else
    warn_unsupported_symmetry(src, -1, -1);
  // Also sets test_flags, which decides whether a test function is written and what aux defaults
  // to.
  cp.test_body = test_body(cx, src.constraint, src.constraint_line, src.action, src.action_line,
                           &cp.test_flags);
  if (!src.helper.empty()) {
    if (!db.extra_names.count(src.helper))
      fail(src.helper_line, pname, "helper '%s' is not declared by 'helper-function'",
           src.helper.c_str());
    // The word after the name on the declaring line is the header that the generated file has to
    // include.
    headers->insert(db.extra_names.at(src.helper));
  }
  return cp;
}

// Writes a table per name family, then totals. dfa is null for a plain scan, and the automaton
// line is then left out.
void write_statistics(FILE *st, const database_source &db,
                      const std::vector<compiled_pattern> &cps, const build_dfa *dfa,
                      int max_matched)
{
  fprintf(st, "database %s: %zu patterns, %s\n\n", db.name.c_str(), cps.size(),
          db.automaton ? "automaton" : "plain scan");
  // The vector keeps the families in the order of their first pattern, which the map alone would
  // lose by sorting them.
  std::vector<std::string> families;
  std::map<std::string, std::vector<const compiled_pattern *>> by_family;
  for (const compiled_pattern &cp : cps) {
    std::string f = family_of_name(cp.src.name);
    if (!by_family.count(f))
      families.push_back(f);
    by_family[f].push_back(&cp);
  }
  fprintf(st, "| family | patterns | class bits | tests | constraint only | action only | both | "
              "helpers |\n|---|---|---|---|---|---|---|---|\n");
  for (const std::string &f : families) {
    // Counts patterns per distinct combination of class bits, printed for example as "0x4 (3), 0x6
    // (1)".
    std::map<unsigned, int> classes;
    int tests = 0, c_only = 0, a_only = 0, both = 0, helpers = 0;
    for (const compiled_pattern *cp : by_family[f]) {
      classes[cp->src.class_bits]++;
      tests += cp->test_flags != 0;
      c_only += cp->test_flags == 1;
      a_only += cp->test_flags == 2;
      both += cp->test_flags == 3;
      helpers += !cp->src.helper.empty();
    }
    std::string cls;
    for (auto &[bits, count] : classes) {
      char buf[40];
      snprintf(buf, sizeof(buf), "%s0x%x (%d)", cls.empty() ? "" : ", ", bits, count);
      cls += buf;
    }
    fprintf(st, "| %s | %zu | %s | %d | %d | %d | %d | %d |\n", f.c_str(), by_family[f].size(),
            cls.c_str(), tests, c_only, a_only, both, helpers);
  }
  std::map<int, int> kinds;
  std::map<int, int> symmetries;
  int with_values = 0, points = 0;
  for (const compiled_pattern &cp : cps) {
    with_values += !cp.src.values.empty();
    for (const value_entry &e : cp.src.values)
      kinds[e.kind]++;
    symmetries[cp.src.symmetry]++;
    // Counts what the table stores, not all constrained cells.
    points += static_cast<int>(cp.listed_points.size());
  }
  fprintf(st, "\nvalue lists: %d patterns with values", with_values);
  for (auto &[k, count] : kinds)
    fprintf(st, "; %s %d", value_kind_names[k], count);
  fprintf(st, "\nsymmetry:");
  for (auto &[s, count] : symmetries)
    fprintf(st, " %d: %d;", s, count);
  fprintf(st, "\nlisted points: %d\n", points);
  if (dfa)
    fprintf(st, "automaton: %d states, %d index entries, at most %d candidates per walk\n",
            dfa->last_state, dfa->last_index, max_matched);
}

// Facts of a compiled pattern that a frame may state.
fact_map pattern_facts(const compiled_pattern &cp)
{
  // Every fact is text, so that a frame's statements can be compared without knowing their types;
  // a missing item is given as "none".
  fact_map f;
  char buf[32];
  snprintf(buf, sizeof(buf), "0x%x", cp.src.class_bits);
  f["class"] = buf;
  f["symmetry"] = std::to_string(cp.src.symmetry);
  f["values"] = values_fact(cp.src.values);
  f["base"] = number_text(cp.src.base_value);
  f["helper"] = cp.src.helper.empty() ? "none" : cp.src.helper;
  f["test"] = test_kinds[cp.test_flags];
  f["constraint"] = cp.src.constraint.empty() ? "none" : cp.src.constraint;
  f["action"] = cp.src.action.empty() ? "none" : cp.src.action;
  f["anchor"] = cp.anchor_code == 0 ? "O" : "X";
  f["edge"] = std::to_string(cp.edge_mask);
  // Gives one fact per character, such as "countX", over the whole diagram, so a '?' in an edge
  // row is counted too. Off-board characters get no count; "edge" covers them.
  for (const char *c = ".XOxo,a!?_*"; *c; c++) {
    int count = 0;
    for (const std::string &row : cp.src.diagram)
      count += static_cast<int>(std::count(row.begin(), row.end(), *c));
    f[std::string("count") + *c] = std::to_string(count);
  }
  f["origin"] = cp.src.origin.empty() ? "none" : cp.src.origin;
  return f;
}

}  // namespace

// Reads all inputs, orders and compiles the patterns, checks them against the frame, builds the
// automaton if one is wanted, and only then writes. force_automaton is -1 to keep the sources' own
// setting, 0 for a plain scan and 1 for an automaton. Returns 1 if an output cannot be opened,
// otherwise the result of finish_output.
int run_database(const std::vector<std::string> &inputs, const std::string &output,
                 const std::string &header, const std::string &stats, int force_automaton,
                 const std::string &new_name, const std::string &frame_option)
{
  database_source db;
  std::vector<pattern_source> sources;
  // All inputs are parsed before any pattern is compiled, because a later file may add settings
  // that patterns of an earlier one rely on.
  for (const std::string &input : inputs)
    parse_database(input, &db, &sources);
  const std::string &input = inputs[0];
  source_file = input;
  std::string frame_path = frame_path_of(frame_option, db.frame, input);
  frame_file frame;
  const frame_section *section = nullptr;
  if (!frame_path.empty()) {
    frame = read_frame(frame_path);
    // Looked up under the name in the sources; --name takes effect only further down, so a renamed
    // database still finds its section.
    section = find_frame_section(frame, "database", db.name);
    if (!section)
      fail(1, "", "the frame %s has no database %s", frame_path.c_str(), db.name.c_str());
    // The order settled here is final: the position of a pattern becomes its table index, its
    // number in the automaton and part of its generated names.
    order_by_frame(frame, *section, &sources);
  }
  if (force_automaton >= 0)
    db.automaton = force_automaton;
  if (!new_name.empty())
    db.name = require_identifier(1, "", new_name, "database");
  // A framed plain-scan database may start with every name a gap.
  if (sources.empty() && (!section || db.automaton))
    fail(1, "", "database %s has no pattern", db.name.c_str());
  if (!sources.empty())
    source_file = sources.back().file;  // for the limits on the whole database
  if (db.automaton && sources.size() > 32767)
    fail(sources.back().line, sources.back().name, "too many patterns for an automaton index");

  std::set<std::string> headers;
  std::vector<compiled_pattern> cps;
  std::set<std::string> names;
  for (const pattern_source &src : sources) {
    source_file = src.file;
    // Checked across all inputs, and reported at the later of the two patterns.
    if (!names.insert(src.name).second)
      fail(src.line, src.name, "a second pattern of that name");
    cps.push_back(compile_pattern(db, src, &headers));
  }
  std::vector<covered_item> covered;
  for (const compiled_pattern &cp : cps) {
    // Collected with or without a frame, but used only with one: for the fact check here, and for
    // the family warnings and the coverage report later.
    covered.push_back({cp.src.name, cp.src.origin, pattern_facts(cp)});
    if (section)
      check_facts(frame, *section, cp.src.file, cp.src.line, cp.src.name, covered.back().facts);
  }
  // The warnings that follow concern the whole database, so they are reported against the first
  // input.
  source_file = input;
  if (section)
    warn_families(frame, *section, covered);

  build_dfa dfa;
  int max_matched = 0;
  if (db.automaton) {
    dfa_module_init();
    dfa_create(&dfa, db.name.c_str());
    char text[DFA_SPIRAL_CELLS + 1];
    for (size_t k = 0; k < cps.size(); k++) {
      const compiled_pattern &cp = cps[k];
      // A temporary that carries just the point list, the box and the edges. It borrows the points
      // of cp, hence the const_cast, and does not outlive this turn of the loop.
      pattern tmp{};
      tmp.patn = const_cast<pattern_point *>(cp.all_points.data());
      tmp.patn_count = static_cast<int>(cp.all_points.size());
      tmp.row_min = cp.row_min;
      tmp.row_max = cp.row_max;
      tmp.col_min = cp.col_min;
      tmp.col_max = cp.col_max;
      tmp.edge_mask = cp.edge_mask;
      pattern_2_string(&tmp, tmp.patn, text, 0, 0);
      // One character per spiral cell, so a string of length 9 reads the cells with indices 0 to
      // 8, and a labelled '?' at index 9 or later would go unchecked.
      int read = static_cast<int>(strlen(text));
      source_file = cp.src.file;
      for (const compiled_pattern::open_label &o : cp.open_labels)
        if (dfa_spiral_index_of(o.i, o.j) >= read)
          fail(cp.src.labels_line, cp.src.name,
               "label '%c' is on a '%c' cell that the automaton never reads, so a match may "
               "leave it off the board",
               o.label, o.cell);
      // k is the pattern's index in the table written below; the two must stay in step, as the
      // automaton reports its matches by this number.
      dfa_add_string(&dfa, text, static_cast<int>(k), 0);
    }
    dfa_merge_bins(&dfa);
    dfa_shuffle(&dfa);
    max_matched = dfa_calculate_max_matched_patterns(&dfa);
    // The limit is on one position tried under all eight transformations, whose candidates may add
    // up, so the largest count of a single walk is taken eight times.
    if (8 * max_matched > DFA_MAX_MATCHED)
      fail(sources.back().line, "",
           "the automaton of %s reaches %d candidates in one walk; eight walks must stay "
           "within %d",
           db.name.c_str(), max_matched, DFA_MAX_MATCHED);
    if (dfa_minmax_delta(&dfa, -1, 0) > 65534 || dfa.last_index > 65534)
      fail(sources.back().line, "", "the automaton of %s does not fit 16-bit fields",
           db.name.c_str());
  }

  // Opened only now: every check above has passed, and the set of headers is complete, which the
  // file needs at its top.
  FILE *out = open_pattern_output(output, input, headers);
  if (!out)
    return 1;
  // Maps the content of a value list to its number, so patterns with equal lists share one array.
  std::map<std::string, int> list_ids;
  // The shared empty list, when some pattern has no values (else it would be unused).
  const bool some_without_values = std::any_of(
      cps.begin(), cps.end(), [](const compiled_pattern &cp) { return cp.src.values.empty(); });
  if (db.value_lists && some_without_values) {
    std::vector<value_entry> none;
    // Number 0 is reserved for the empty list only if some pattern uses it; otherwise the first
    // real list gets 0.
    list_ids[value_list_key(none)] = 0;
    write_value_list(out, db.name + "_values_0", none);
  }
  for (size_t k = 0; k < cps.size(); k++) {
    compiled_pattern &cp = cps[k];
    std::string base = db.name + "_" + std::to_string(k);
    write_points(out, base + "_points", cp.listed_points);
    if (db.value_lists) {
      std::string key = value_list_key(cp.src.values);
      if (!list_ids.count(key)) {
        // The size before insertion is the next free number, so the numbers run without gaps.
        int id = static_cast<int>(list_ids.size());
        list_ids[key] = id;
        write_value_list(out, db.name + "_values_" + std::to_string(id), cp.src.values);
      }
      cp.value_list_id = list_ids[key];
    }
    if (cp.test_flags)
      write_test_function(out, cp.src.name, base + "_test", cp.test_body);
  }
  // Points, value lists and tests stay inside the unnamed namespace. The table and the database
  // follow outside it, so that the header's extern declarations can refer to them.
  fprintf(out, "}  // namespace\n\n");
  if (db.automaton)
    print_c_dfa(out, db.name.c_str(), &dfa);
  fprintf(out, "\npattern %s_table[] = {\n", db.name.c_str());
  for (size_t k = 0; k < cps.size(); k++) {
    const compiled_pattern &cp = cps[k];
    std::string base = db.name + "_" + std::to_string(k);
    // The initialisers are positional, so their order here and in the lines below must follow the
    // fields of the runtime's pattern type. The count is that of the listed points, and the two
    // differences are the box's height and width less one.
    fprintf(out, "  {%s_points, %zu, %d, %s, %d, %d, %d, %d, %d, %d, %d, %d,\n   {", base.c_str(),
            cp.listed_points.size(), cp.src.symmetry, quoted(cp.src.name).c_str(), cp.row_min,
            cp.col_min, cp.row_max, cp.col_max, cp.row_max - cp.row_min, cp.col_max - cp.col_min,
            cp.edge_mask, cp.move_index);
    for (int t = 0; t < 8; t++)
      fprintf(out, "%s0x%08xu", t ? ", " : "", cp.window_mask[t]);
    fprintf(out, "},\n   {");
    for (int t = 0; t < 8; t++)
      fprintf(out, "%s0x%08xu", t ? ", " : "", cp.window_value[t]);
    // A constraint without an explicit aux gets 1.0; an action alone gets 0.0.
    double aux = cp.src.aux_value >= 0 ? cp.src.aux_value : (cp.test_flags & 1) ? 1.0 : 0.0;
    std::string values =
        cp.value_list_id >= 0 ? db.name + "_values_" + std::to_string(cp.value_list_id)
                              : "nullptr";
    fprintf(out, "},\n   0x%xu, %s, %s, %d, %s, %s, %d, %s},\n", cp.src.class_bits,
            float_literal(cp.src.base_value).c_str(), values.c_str(), cp.test_flags,
            cp.src.helper.empty() ? "nullptr" : cp.src.helper.c_str(),
            cp.test_flags ? (base + "_test").c_str() : "nullptr", cp.anchor_code,
            float_literal(aux).c_str());
  }
  // An empty entry closes the table. It also keeps the array valid when a framed database has no
  // patterns yet; the count in the header leaves it out.
  fprintf(out, "  {}};\n\n");
  fprintf(out, "pattern_database %s = {-1, 0, %s_table, %s};\n", db.name.c_str(), db.name.c_str(),
          db.automaton ? ("&dfa_" + db.name).c_str() : "nullptr");
  fclose(out);

  if (!header.empty()) {
    FILE *h = open_header(header, input);
    if (!h)
      return 1;
    fprintf(h, "constexpr int %s_pattern_count = %zu;\n", db.name.c_str(), cps.size());
    fprintf(h, "extern pattern %s_table[];\nextern pattern_database %s;\n", db.name.c_str(),
            db.name.c_str());
    fclose(h);
  }
  if (!stats.empty()) {
    FILE *st = fopen(stats.c_str(), "w");
    if (!st)
      return 1;
    // Needs the automaton still alive, which is why it is destroyed only after the statistics are
    // written.
    write_statistics(st, db, cps, db.automaton ? &dfa : nullptr, max_matched);
    if (section)
      write_coverage(st, frame, *section, covered);
    fclose(st);
  }
  if (db.automaton) {
    dfa_destroy(&dfa);
    dfa_module_end();
  }
  return finish_output(output);
}

int main(int argc, char **argv)
{
  // Empty strings mean that an option was not given. Only the output and at least one input are
  // required.
  std::string output, header, stats, new_name, frame;
  std::vector<std::string> inputs;
  int force_automaton = -1;
  // If several mode options are given, the last one counts.
  enum { DATABASE, CORNER, FUSEKI } mode = DATABASE;
  for (int k = 1; k < argc; k++) {
    std::string a = argv[k];
    // An option that needs a value but stands last fails its test and ends in the error branch, as
    // it also begins with '-'.
    bool has_value = k + 1 < argc;
    if (a == "--plain")
      force_automaton = 0;
    else if (a == "--automaton")
      force_automaton = 1;
    else if (a == "--corner")
      mode = CORNER;
    else if (a == "--fuseki")
      mode = FUSEKI;
    else if (a == "-o" && has_value)
      output = argv[++k];
    else if (a == "--header" && has_value)
      header = argv[++k];
    else if (a == "--stats" && has_value)
      stats = argv[++k];
    else if (a == "--name" && has_value)
      new_name = argv[++k];
    else if (a == "--frame" && has_value)
      frame = argv[++k];
    else if (!a.empty() && a[0] != '-')
      inputs.push_back(a);
    else {
      fprintf(stderr, "mkpat: unexpected argument '%s'\n", a.c_str());
      // Usage errors return 2, which sets them apart from the 1 of run_database for an output that
      // cannot be opened.
      return 2;
    }
  }
  if (inputs.empty() || output.empty()) {
    fprintf(stderr, "usage: mkpat [--plain|--automaton|--corner|--fuseki] [--name NAME] "
                    "[--frame FRAME] [--header OUT.h] [--stats OUT.txt] -o OUT.cpp INPUT...\n");
    return 2;
  }
  // Gives a failure that comes before the first input is read a file name to report.
  source_file = inputs[0];
  init_transformed_offsets();
  if (mode == CORNER)
    return run_corner(inputs, output, header, stats, frame);
  if (mode == FUSEKI)
    return run_fuseki(inputs, output, header, stats, frame);
  // Only this mode takes --plain, --automaton and --name; the other two accept them on the command
  // line without using them.
  return run_database(inputs, output, header, stats, force_automaton, new_name, frame);
}
