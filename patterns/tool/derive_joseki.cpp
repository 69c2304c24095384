// Derives corner-tree leaves from a joseki variation tree: every position of every line,
// with the line's next move, becomes a leaf in corner coordinates (rows from the top
// edge, columns from the right edge) unless a hand-written leaf or an earlier line
// already gives it. The output is a corner-tree source for mkpat, read after the file
// of written leaves (which names the tree and its classes); the leaves take the names that
// the tree's frame lists and gives no design for.
//
//   derive_joseki [--report FILE] -o OUT.corner WRITTEN.corner FRAME DICTIONARY.sgf

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/board/board.h"
#include "engine/board/game_moves.h"
#include "patterns/tool/frame.h"
#include "patterns/tool/source_text.h"
#include "patterns/tool/derive_common.h"
#include "sgf/sgfnode.h"
#include "sgf/sgfreader.h"

namespace {

constexpr int CORNER_LAST_LINE = 11;  // node points stay within rows and columns 0 to 11
constexpr int FAR_CORNER_LIMIT = 13;
constexpr int FAR_CORNER_MARGIN = 2;
constexpr int MAX_WALK_STONES = 36;
constexpr int RECORD_SIZE = 19;

struct corner_point {
  int row, col;
  bool operator<(const corner_point &o) const { return std::tie(row, col) < std::tie(o.row, o.col); }
  bool operator==(const corner_point &o) const { return row == o.row && col == o.col; }
};

struct stone {
  corner_point at;
  int color;  // WHITE or BLACK
};

// A leaf in the orientation it is stored in: walk sorted by (row + col, row), colour codes
// relative to the first walk stone (0 the same colour, 3 the other).
struct leaf_form {
  std::vector<std::pair<corner_point, int>> walk;
  corner_point move;
  int move_code;
  bool first_four;
  std::string position_key;  // walk and colour to move, without the move
  std::string key;           // position_key and the move
};

std::vector<std::pair<corner_point, int>> walk_of(const std::vector<stone> &stones, bool transpose,
                                                  int *first_color)
{
  std::vector<stone> s = stones;
  if (transpose)
    for (stone &st : s)
      std::swap(st.at.row, st.at.col);
  std::sort(s.begin(), s.end(), [](const stone &a, const stone &b) {
    return std::make_pair(a.at.row + a.at.col, a.at.row) <
           std::make_pair(b.at.row + b.at.col, b.at.row);
  });
  *first_color = s.empty() ? BLACK : s[0].color;
  std::vector<std::pair<corner_point, int>> walk;
  for (const stone &st : s)
    walk.push_back({st.at, st.color == *first_color ? 0 : 3});
  return walk;
}

std::string walk_text(const std::vector<std::pair<corner_point, int>> &walk)
{
  std::string t;
  for (const auto &[p, code] : walk)
    t += (code ? "B" : "A") + std::to_string(p.row) + "," + std::to_string(p.col) + " ";
  return t;
}

// The stored form of (stones, mover, move): the orientation whose walk reads smaller, on a
// tie (stones symmetric about the diagonal) the one whose move does.
leaf_form stored_form(const std::vector<stone> &stones, int mover, corner_point move)
{
  int first[2];
  auto plain = walk_of(stones, false, &first[0]);
  auto turned = walk_of(stones, true, &first[1]);
  corner_point moves[2] = {move, {move.col, move.row}};
  int pick;
  if (plain != turned)
    pick = turned < plain ? 1 : 0;
  else
    pick = moves[1] < moves[0] ? 1 : 0;
  leaf_form f;
  f.walk = pick ? turned : plain;
  f.move = moves[pick];
  f.move_code = mover == first[pick] ? 0 : 3;
  f.first_four = plain == turned && move.row == move.col;
  f.position_key = walk_text(f.walk) + (f.move_code ? "B" : "A");
  f.key = f.position_key + std::to_string(f.move.row) + "," + std::to_string(f.move.col);
  return f;
}

[[noreturn]] void stop(const char *format, const std::string &what)
{
  derive_stop("derive_joseki", format, what);
}

// What the file of written leaves tells: their forms and names.
struct written_leaves {
  std::set<std::string> keys;
  std::set<std::string> names;
};

bool read_point(const std::string &text, size_t from, corner_point *p)
{
  return sscanf(text.c_str() + from, "%d,%d", &p->row, &p->col) == 2;
}

written_leaves read_written(const std::string &path)
{
  written_leaves out;
  for (const source_line &line : read_source(path, "file of written leaves")) {
    std::vector<std::string> w = words(line.text);
    if (w.size() < 2 || w[0] != "leaf")
      continue;
    out.names.insert(w[1]);
    std::vector<stone> stones;
    stone move{{-1, -1}, 0};
    bool in_stones = false;
    for (size_t k = 2; k < w.size(); k++) {
      if (w[k] == "stones") {
        in_stones = true;
        continue;
      }
      bool coloured = (w[k][0] == 'A' || w[k][0] == 'B') && w[k].size() > 1 && isdigit(w[k][1]);
      stone s{{0, 0}, w[k][0] == 'A' ? BLACK : WHITE};
      if (coloured && read_point(w[k], 1, &s.at)) {
        if (in_stones)
          stones.push_back(s);
        else if (w[k - 1] == "move")
          move = s;
        continue;
      }
      in_stones = false;
    }
    if (stones.empty() || move.at.row < 0)
      stop("leaf %s of the written file has no stones or no move", w[1]);
    out.keys.insert(stored_form(stones, move.color, move.at).key);
  }
  return out;
}

// The names derived leaves may take, by family in the frame's order: every name the
// frame lists that it does not give as a designed leaf and the written file does not use.
std::vector<std::pair<std::string, std::vector<std::string>>> free_names(
    const std::string &frame_path, const written_leaves &written)
{
  frame_file frame = read_frame(frame_path);
  const frame_section *section = nullptr;
  for (const frame_section &s : frame.sections)
    if (s.kind == "corner-tree" && !section)
      section = &s;
  if (!section)
    stop("the frame %s has no corner tree", frame_path);
  std::vector<std::pair<std::string, std::vector<std::string>>> out;
  for (const frame_name &n : section->names) {
    if (out.empty() || out.back().first != n.family)
      out.push_back({n.family, {}});
    auto origin = n.facts.find("origin");
    if ((origin == n.facts.end() || origin->second != "given") && !written.names.count(n.name))
      out.back().second.push_back(n.name);
  }
  return out;
}

struct candidate {
  int depth;   // moves of the line before the position's next move
  int order;   // place of the next move in the file
  std::string family;
  std::vector<stone> stones;
  int mover;
  corner_point move;
};

struct derivation {
  std::vector<candidate> candidates;
  std::set<std::string> tenuki_positions;  // position keys where the mover may play elsewhere
  int nodes = 0, illegal = 0, outside = 0, too_long = 0, no_family = 0;
};

// The family of a line by its first stone and the other colour's first stone.
std::string family_of(corner_point first, bool has_other, corner_point other)
{
  auto pair_of = [](corner_point p) {
    return std::make_pair(std::min(p.row, p.col), std::max(p.row, p.col));
  };
  auto f = pair_of(first);
  if (f == std::make_pair(3, 3)) {
    static const std::set<std::pair<int, int>> approaches = {{2, 5}, {3, 5}, {2, 6}, {3, 6}};
    return has_other && approaches.count(pair_of(other)) ? "JHK" : "JHO";
  }
  static const std::map<std::pair<int, int>, std::string> families = {
      {{2, 3}, "JK"}, {{2, 2}, "JS"}, {{2, 4}, "JM"}, {{3, 4}, "JT"}};
  auto it = families.find(f);
  return it == families.end() ? "" : it->second;
}

// A move of the record as a corner point; false for a move elsewhere (or a pass).
bool move_of(sgf_node *node, int *color, corner_point *p)
{
  *color = 0;
  for (sgf_prop *prop = node->first_prop; prop; prop = prop->next) {
    if (prop->code != sgfPropCode("B") && prop->code != sgfPropCode("W"))
      continue;
    *color = prop->code == sgfPropCode("B") ? BLACK : WHITE;
    const char *t = prop->text;
    if (strlen(t) != 2 || t[0] < 'a' || t[0] >= 'a' + RECORD_SIZE || t[1] < 'a' ||
        t[1] >= 'a' + RECORD_SIZE)
      return false;
    p->row = t[1] - 'a';
    p->col = RECORD_SIZE - 1 - (t[0] - 'a');
    return true;
  }
  return false;
}

int board_point(corner_point p) { return pos_of(p.row, RECORD_SIZE - 1 - p.col); }

std::vector<stone> stones_on_record_board()
{
  std::vector<stone> out;
  for (int i = 0; i < RECORD_SIZE; i++)
    for (int j = 0; j < RECORD_SIZE; j++)
      if (IS_STONE(board[pos_of(i, j)]))
        out.push_back({{i, RECORD_SIZE - 1 - j}, board[pos_of(i, j)]});
  return out;
}

struct line_so_far {
  int depth;
  bool has_first;
  stone first;
  bool has_other;
  corner_point other;
};

void visit(sgf_node *node, const line_so_far &line, derivation *d, int *order)
{
  d->nodes++;
  board_state_record here;
  store_board_state(&here);
  std::vector<stone> stones = stones_on_record_board();
  for (sgf_node *child = node->first_child; child; child = child->next_sibling) {
    int color;
    corner_point p{0, 0};
    bool on_board = move_of(child, &color, &p);
    int place = (*order)++;
    if (!color)
      continue;
    line_so_far next = line;
    next.depth++;
    if (on_board && !next.has_first) {
      next.has_first = true;
      next.first = {p, color};
    } else if (on_board && !next.has_other && color != next.first.color) {
      next.has_other = true;
      next.other = p;
    }
    if (!stones.empty()) {
      if (!on_board) {
        d->tenuki_positions.insert(stored_form(stones, color, {0, 0}).position_key);
      } else {
        std::string family = family_of(line.first.at, next.has_other, next.other);
        bool outside = p.row > CORNER_LAST_LINE || p.col > CORNER_LAST_LINE;
        for (const stone &s : stones)
          outside = outside || s.at.row > CORNER_LAST_LINE || s.at.col > CORNER_LAST_LINE;
        if (outside)
          d->outside++;
        else if (stones.size() > MAX_WALK_STONES)
          d->too_long++;
        else if (family.empty())
          d->no_family++;
        else
          d->candidates.push_back({line.depth, place, family, stones, color, p});
      }
    }
    restore_board_state(&here);
    if (on_board && !play_if_legal(board_point(p), color)) {
      d->illegal++;
      fprintf(stderr, "derive_joseki: an illegal move at depth %d; its line is left out\n",
              next.depth);
      continue;
    }
    visit(child, next, d, order);
    restore_board_state(&here);
  }
}

std::string leaf_line(const std::string &name, const leaf_form &f, bool less_urgent)
{
  int far_row = f.move.row, far_col = f.move.col;
  for (const auto &[p, code] : f.walk) {
    far_row = std::max(far_row, p.row);
    far_col = std::max(far_col, p.col);
  }
  far_row = std::min(FAR_CORNER_LIMIT, far_row + FAR_CORNER_MARGIN);
  far_col = std::min(FAR_CORNER_LIMIT, far_col + FAR_CORNER_MARGIN);
  std::string t = "leaf " + name + " stones " + walk_text(f.walk) + "move " +
                  (f.move_code ? "B" : "A") + std::to_string(f.move.row) + "," +
                  std::to_string(f.move.col) + " class " +
                  (less_urgent ? "less-urgent" : "standard") + " far " + std::to_string(far_row) +
                  "," + std::to_string(far_col);
  if (f.first_four)
    t += " first-four";
  return t + "\n";
}

}  // namespace

int main(int argc, char **argv)
{
  derive_arguments args = read_derive_arguments(argc, argv, "derive_joseki", 3,
                                                "WRITTEN.corner FRAME DICTIONARY.sgf");
  const std::vector<std::string> &inputs = args.inputs;
  written_leaves written = read_written(inputs[0]);
  auto families = free_names(inputs[1], written);
  sgf_node *root = sgfReadFileKeepingPoints(inputs[2].c_str());
  if (!root)
    stop("cannot read the variation tree %s", inputs[2]);

  derivation d;
  start_tool_board(RECORD_SIZE);
  int order = 0;
  visit(root, {0, false, {{0, 0}, 0}, false, {0, 0}}, &d, &order);
  sgfFreeTree(root);

  std::stable_sort(d.candidates.begin(), d.candidates.end(),
                   [](const candidate &a, const candidate &b) {
                     return std::tie(a.depth, a.order) < std::tie(b.depth, b.order);
                   });
  std::map<std::string, const std::vector<std::string> *> names_of;
  for (const auto &[family, names] : families)
    names_of[family] = &names;
  std::map<std::string, size_t> used;
  std::map<std::string, int> unnamed;
  std::set<std::string> seen;
  int repeats = 0, written_repeats = 0;
  // Leaves by family, in name order.
  std::map<std::string, std::vector<std::string>> lines;
  for (const candidate &c : d.candidates) {
    leaf_form f = stored_form(c.stones, c.mover, c.move);
    if (written.keys.count(f.key)) {
      written_repeats++;
      continue;
    }
    if (!seen.insert(f.key).second) {
      repeats++;
      continue;
    }
    size_t &n = used[c.family];
    if (!names_of.count(c.family) || n >= names_of[c.family]->size()) {
      unnamed[c.family]++;
      continue;
    }
    const std::string &name = (*names_of[c.family])[n++];
    lines[c.family].push_back(leaf_line(name, f, d.tenuki_positions.count(f.position_key)));
  }

  std::string text = "// Derived by derive_joseki from the joseki dictionary; do not edit.\n"
                     "origin derived\n";
  std::string summary;
  for (const auto &[prefix, names] : families) {
    for (const std::string &l : lines[prefix])
      text += l;
    summary += prefix + ": " + std::to_string(lines[prefix].size()) + " derived, " +
               std::to_string(unnamed[prefix]) + " without a name\n";
  }
  write_derived_file("derive_joseki", args.output, text);
  summary += "nodes " + std::to_string(d.nodes) + ", leaves considered " +
             std::to_string(d.candidates.size()) + ", repeats " + std::to_string(repeats) +
             ", repeats of written leaves " + std::to_string(written_repeats) +
             ", beyond line 11 " + std::to_string(d.outside) + ", too many stones " +
             std::to_string(d.too_long) + ", no family " + std::to_string(d.no_family) +
             ", illegal moves " + std::to_string(d.illegal) + "\n";
  if (!args.report.empty())
    write_derived_file("derive_joseki", args.report, summary);
  return 0;
}
