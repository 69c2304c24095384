// Corner variation trees: leaves, the tree they share and its statistics.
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
// Corner variation tree.

struct corner_leaf_source {
  std::string name;
  // File and line are kept because a leaf's path is checked only after all inputs have been read.
  std::string file;
  int line;
  std::string origin, purpose;
  // Several class words on one leaf are combined with OR.
  unsigned class_bits = 0;
  bool first_four = false;
  // A negative row means that no far corner was given; run_corner then sets both from the extent
  // of the path.
  int far_row = -1, far_col = -1;
  std::vector<value_entry> values;
  std::vector<corner_stone> stones;
  // Code -1 marks a missing move, which run_corner refuses; 0 is colour A and another code is
  // written as B.
  corner_stone move{-1, 0, 0};
  std::map<char, std::pair<int, int>> labels;  // points the test names, from the corner
  std::string constraint, action;
  int constraint_line = 0, action_line = 0;
  int test_flags = 0;
  std::string test_body;
  int value_list_id = 0;
};

// One point and colour on a path from the corner. Leaves whose paths begin alike share these
// nodes, and children are held as pool indices because the pool may move in memory as it grows.
struct tree_node {
  int row, col, code;
  // Path points up to and including this one that lie in the rectangle between the corner and this
  // node.
  int stone_count = 0;
  // Index into the leaves, or -1 when no variation ends here. A node can have both a leaf and
  // children.
  int leaf = -1;
  std::vector<int> children;  // indices into the node pool
  int slot = -1;              // place in the written array
};

// Leaf facts that a frame may state.
fact_map leaf_facts(const corner_leaf_source &leaf)
{
  // Writes row 2, column 3 as "A2,3" or "B2,3" with its colour, and as "2,3" without.
  auto point = [](const corner_stone &s, bool colour) {
    return std::string(colour ? (s.code ? "B" : "A") : "") + std::to_string(s.row) + "," +
           std::to_string(s.col);
  };
  fact_map f;
  char buf[32];
  snprintf(buf, sizeof(buf), "0x%x", leaf.class_bits);
  f["class"] = buf;
  f["values"] = values_fact(leaf.values);
  f["test"] = test_kinds[leaf.test_flags];
  f["constraint"] = leaf.constraint.empty() ? "none" : leaf.constraint;
  f["action"] = leaf.action.empty() ? "none" : leaf.action;
  f["first-four"] = leaf.first_four ? "yes" : "no";
  // The far corner must be settled before this call, or the fact would read "-1,-1"; run_corner
  // collects facts after its checking loop for that reason.
  f["far"] = point({0, leaf.far_row, leaf.far_col}, false);
  f["move"] = point(leaf.move, true);
  // The walk keeps the order in which the stones were given and leaves out the move, which has its
  // own fact.
  std::string walk;
  for (const corner_stone &s : leaf.stones)
    walk += (walk.empty() ? "" : " ") + point(s, true);
  f["walk"] = walk;
  f["stones"] = std::to_string(leaf.stones.size());
  f["origin"] = leaf.origin.empty() ? "none" : leaf.origin;
  return f;
}

}  // namespace

// Works in stages: it reads all inputs into leaves, checks each leaf and threads its path into a
// shared prefix tree, numbers the nodes breadth first, and then writes the source, the optional
// header and the optional statistics. The output is opened only after the tree has been checked.
// The result is 1 when one of these files cannot be opened, otherwise that of finish_output.
// inputs must hold at least one name, since the first is taken at once.
int run_corner(const std::vector<std::string> &inputs, const std::string &output,
               const std::string &header, const std::string &stats,
               const std::string &frame_option)
{
  const std::string &input = inputs[0];
  std::string tree_name, frame_line;
  // Labels are checked against the limits read so far, but stones and moves against the final
  // ones, so a limits line belongs before the leaves.
  int width_limit = 14, height_limit = 14;
  database_source db;  // class names, value kinds, predicates
  std::vector<corner_leaf_source> leaves;
  for (const std::string &file : inputs) {
    // fail is given a line number but no file, so source_file is switched to the file whose lines
    // are being judged.
    source_file = file;
    // Starts empty for each input, so an origin line covers the later leaves of its own file and
    // does not carry over to the next.
    std::string default_origin;
    for (const source_line &sl : read_source(file, "pattern source")) {
      std::string t = trim(sl.text);
      if (t.empty())
        continue;
      std::vector<std::string> w = line_words(sl.number, t);
      const std::string &key = w[0];
      if (key == "corner-tree" && w.size() == 2) {
        require_identifier(sl.number, "", w[1], "corner tree");
        // The first name read fixes the tree; further inputs may repeat it but not name another.
        if (!tree_name.empty() && tree_name != w[1])
          fail(sl.number, "", "this file is of corner tree %s, the first input of %s",
               w[1].c_str(), tree_name.c_str());
        tree_name = w[1];
        db.name = tree_name;
      } else if (key == "frame" && w.size() == 2) {
        // A frame line in a later input is accepted and has no effect.
        if (file == input)
          frame_line = w[1];
      } else if (key == "origin" && w.size() == 2) {
        if (!is_origin_word(w[1]))
          fail(sl.number, "", "origin is given, authored or derived");
        default_origin = w[1];
      } else if (key == "limits" && w.size() == 3) {
        long a, b;
        if (!parse_int(w[1], &a) || !parse_int(w[2], &b) || a < 1 || b < 1 || a > 19 || b > 19)
          fail(sl.number, "", "limits are two sizes from 1 to 19");
        width_limit = static_cast<int>(a);
        height_limit = static_cast<int>(b);
      } else if (key == "class" && w.size() == 3) {
        long v;
        if (!parse_int(w[2], &v) || v <= 0)
          fail(sl.number, "", "class '%s' needs a positive value", w[1].c_str());
        db.class_names[w[1]] = static_cast<unsigned>(v);
      } else if (key == "values") {
        for (size_t k = 1; k < w.size(); k++) {
          int kind = value_kind_of(w[k]);
          // Kinds are compared by number, so this depends on the kinds a corner tree may use
          // standing before PV_TARGET_STRING.
          if (kind < 0 || kind >= PV_TARGET_STRING)
            fail(sl.number, "", "value kind '%s' cannot be used in a corner tree", w[k].c_str());
          db.value_kinds.insert(kind);
        }
      } else if (key == "predicate" && w.size() == 3) {
        db.extra_names[require_identifier(sl.number, "", w[1], "predicate")] = w[2];
      } else if (key == "leaf" && w.size() >= 2) {
        if (tree_name.empty())
          fail(sl.number, "", "the file must name its tree before the first leaf");
        corner_leaf_source leaf;
        leaf.name = w[1];
        leaf.file = file;
        leaf.line = sl.number;
        leaf.origin = default_origin;
        size_t k = 2;
        // Each branch moves k past the words it used. A keyword with too few words after it
        // matches no branch and ends at the "cannot read" message.
        while (k < w.size()) {
          const std::string &word = w[k];
          if (word == "stones") {
            k++;
            corner_stone s;
            // Takes stones until a word does not parse as one; that word is then read as the next
            // keyword. A mistyped stone is therefore reported as a word that cannot be read.
            while (k < w.size() && parse_corner_stone(w[k], true, &s)) {
              leaf.stones.push_back(s);
              k++;
            }
          } else if (word == "move" && k + 1 < w.size()) {
            if (!parse_corner_stone(w[k + 1], true, &leaf.move))
              fail(sl.number, leaf.name, "the move is written A<row>,<col> or B<row>,<col>");
            k += 2;
          } else if (word == "far" && k + 1 < w.size()) {
            corner_stone s;
            if (!parse_corner_stone(w[k + 1], false, &s))
              fail(sl.number, leaf.name, "far corner written <row>,<col>");
            leaf.far_row = s.row;
            leaf.far_col = s.col;
            k += 2;
          } else if (word == "label" && k + 2 < w.size()) {
            corner_stone s;
            if (w[k + 1].size() != 1 || !isalpha(static_cast<unsigned char>(w[k + 1][0])) ||
                !parse_corner_stone(w[k + 2], false, &s))
              fail(sl.number, leaf.name, "a label is written label <letter> <row>,<col>");
            if (s.row < 0 || s.col < 0 || s.row >= height_limit || s.col >= width_limit)
              fail(sl.number, leaf.name, "label %s at %d,%d lies outside the corner square",
                   w[k + 1].c_str(), s.row, s.col);
            // emplace leaves an existing label alone and reports false, which is how a repeated
            // letter is noticed.
            if (!leaf.labels.emplace(w[k + 1][0], std::make_pair(s.row, s.col)).second)
              fail(sl.number, leaf.name, "label %s is given twice", w[k + 1].c_str());
            k += 3;
          } else if (word == "first-four") {
            leaf.first_four = true;
            k++;
          } else if (word == "origin" && k + 1 < w.size()) {
            if (!is_origin_word(w[k + 1]))
              fail(sl.number, leaf.name, "origin is given, authored or derived");
            leaf.origin = w[k + 1];
            k += 2;
          } else if (word == "class" && k + 1 < w.size()) {
            // The parser is handed a word list and the index to start from, so an empty word fills
            // place 0 where a line would have its key.
            leaf.class_bits |= parse_class(db, {"", w[k + 1]}, 1, sl.number, leaf.name);
            k += 2;
          } else if (word == "value" && k + 2 < w.size()) {
            std::vector<std::string> pair = {"", w[k + 1], w[k + 2]};
            parse_values(pair, 1, sl.number, leaf.name, &leaf.values);
            k += 3;
          } else {
            fail(sl.number, leaf.name, "cannot read '%s'", word.c_str());
          }
        }
        // The leaf is stored before its constraint, action and purpose are known; those lines
        // follow it and are added to the last leaf in the list.
        leaves.push_back(leaf);
      } else if ((key == "constraint" || key == "action") && !leaves.empty()) {
        // A second constraint or action line for the same leaf replaces the first, together with
        // its line number.
        corner_leaf_source &leaf = leaves.back();
        (key == "constraint" ? leaf.constraint : leaf.action) = rest_of(t);
        (key == "constraint" ? leaf.constraint_line : leaf.action_line) = sl.number;
      } else if (key == "purpose" && !leaves.empty() && !rest_of(t).empty()) {
        leaves.back().purpose = rest_of(t);
      } else {
        fail(sl.number, "", "cannot read '%s'", t.c_str());
      }
    }
  }
  source_file = input;
  if (tree_name.empty())
    fail(1, "", "the file names no corner tree");
  if (leaves.empty())
    fail(1, "", "corner tree %s has no leaf", tree_name.c_str());
  std::string frame_path = frame_path_of(frame_option, frame_line, input);
  frame_file frame;
  const frame_section *section = nullptr;
  if (!frame_path.empty()) {
    frame = read_frame(frame_path);
    section = find_frame_section(frame, "corner-tree", tree_name);
    if (!section)
      fail(1, "", "the frame %s has no corner-tree %s", frame_path.c_str(), tree_name.c_str());
    // Must come before the tree is built: from here on a leaf's index is stored in tree nodes and
    // becomes part of its test function's name.
    order_by_frame(frame, *section, &leaves);
  }

  // Handed to each test_body call and then to open_pattern_output, so all leaves have to be
  // processed before the output is opened.
  std::set<std::string> headers;
  std::vector<tree_node> pool;
  // The nodes that start a path. They act as the children of a root that has no node itself.
  std::vector<int> tops;
  for (size_t li = 0; li < leaves.size(); li++) {
    corner_leaf_source &leaf = leaves[li];
    source_file = leaf.file;
    if (leaf.stones.empty())
      fail(leaf.line, leaf.name, "a leaf needs at least one stone before its move");
    if (leaf.stones[0].code != 0)
      fail(leaf.line, leaf.name, "the first stone has colour A by definition");
    if (leaf.move.code < 0)
      fail(leaf.line, leaf.name, "a leaf needs its move");
    // The move is the last node of the path, so the checks on bounds and repeated points cover it
    // together with the stones.
    std::vector<corner_stone> path = leaf.stones;
    path.push_back(leaf.move);
    int far_row = 0, far_col = 0;
    std::set<std::pair<int, int>> taken;
    for (size_t k = 0; k < path.size(); k++) {
      const corner_stone &s = path[k];
      if (s.row < 0 || s.col < 0 || s.row >= height_limit || s.col >= width_limit)
        fail(leaf.line, leaf.name, "point %d,%d lies outside the %d x %d corner square", s.row,
             s.col, height_limit, width_limit);
      // insert reports false for a point already on the path, whatever the colour of either stone.
      if (!taken.insert({s.row, s.col}).second)
        fail(leaf.line, leaf.name, "point %d,%d is used twice", s.row, s.col);
      far_row = std::max(far_row, s.row);
      far_col = std::max(far_col, s.col);
    }
    if (path.size() > 37)
      fail(leaf.line, leaf.name, "a path holds at most 37 nodes");
    // A node's rectangle count takes only the walk's stones up to that node, while the
    // board holds them all: a later stone inside an earlier rectangle stops every walk.
    for (size_t k = 1; k + 1 < path.size(); k++)
      for (size_t q = 0; q < k; q++)
        if (path[k].row <= path[q].row && path[k].col <= path[q].col)
          fail(leaf.line, leaf.name, "stone %d,%d lies inside the rectangle of the earlier "
                                     "stone %d,%d, so the leaf could never fire",
               path[k].row, path[k].col, path[q].row, path[q].col);
    // Without a given far corner the smallest rectangle covering the path is used. Points 2,5 and
    // 4,3 give 4,5, which need not be a point of the path.
    if (leaf.far_row < 0) {
      leaf.far_row = far_row;
      leaf.far_col = far_col;
    } else if (leaf.far_row < far_row || leaf.far_col < far_col || leaf.far_row >= height_limit ||
               leaf.far_col >= width_limit) {
      fail(leaf.line, leaf.name, "the far corner must cover every stone and the move and stay "
                                 "inside the corner square");
    }
    // Values and test.
    std::set<int> seen;
    // A value kind has to be listed on a values line of the tree and may appear once per leaf. The
    // lines of all inputs count, as they have been read by now.
    for (const value_entry &e : leaf.values) {
      if (!db.value_kinds.count(e.kind))
        fail(leaf.line, leaf.name, "value kind '%s' is not allowed in this tree",
             value_kind_names[e.kind]);
      if (!seen.insert(e.kind).second)
        fail(leaf.line, leaf.name, "value kind '%s' given twice", value_kind_names[e.kind]);
    }
    if (leaf.values.size() > 2)
      fail(leaf.line, leaf.name, "a value list holds at most two entries");
    // Gives the test text its names: labels and the move as row and column from the corner, and
    // the predicates the inputs declared.
    expression_context cx;
    cx.pattern_name = leaf.name;
    cx.labels = leaf.labels;
    cx.move_i = leaf.move.row;
    cx.move_j = leaf.move.col;
    cx.extra_names = &db.extra_names;
    cx.headers = &headers;
    // Also sets test_flags, which decides below whether a test function is written and whether the
    // leaf points to one.
    leaf.test_body = test_body(cx, leaf.constraint, leaf.constraint_line, leaf.action,
                               leaf.action_line, &leaf.test_flags);
    // Insert the path into the tree.
    int parent = -1;
    for (size_t k = 0; k < path.size(); k++) {
      const corner_stone &s = path[k];
      int found = -1;
      // A node is shared only when row, column and colour all agree; the same point in the other
      // colour starts a separate branch.
      for (int n : parent < 0 ? tops : pool[parent].children)
        if (pool[n].row == s.row && pool[n].col == s.col && pool[n].code == s.code)
          found = n;
      if (found < 0) {
        tree_node node;
        node.row = s.row;
        node.col = s.col;
        node.code = s.code;
        // The node is added to the pool before the parent's child list is looked up, because
        // push_back may move the pool and leave an earlier reference dangling.
        pool.push_back(node);
        found = static_cast<int>(pool.size()) - 1;
        (parent < 0 ? tops : pool[parent].children).push_back(found);
      }
      // For stones 2,3 and 3,2 and a move at 4,4 the counts are 1, 1 and 3: column 3 keeps the
      // first stone out of the second's rectangle, while the move's rectangle holds all three
      // points.
      int count = 0;
      for (size_t q = 0; q <= k; q++)
        count += path[q].row <= s.row && path[q].col <= s.col;
      // Storing it again on a shared node changes nothing, since the count depends only on the
      // path up to this node.
      pool[found].stone_count = count;
      if (k + 1 == path.size()) {
        // Two leaves may share a path up to any point, and one may run on past the other's move,
        // but they may not end on the same node.
        if (pool[found].leaf >= 0)
          fail(leaf.line, leaf.name, "the same variation as leaf %s",
               leaves[pool[found].leaf].name.c_str());
        pool[found].leaf = static_cast<int>(li);
      }
      parent = found;
    }
    // Checked after each insertion, so the message names the leaf that went over the limit.
    if (tops.size() > 127)
      fail(leaf.line, leaf.name, "more than 127 top nodes");
  }
  source_file = input;
  for (const tree_node &n : pool)
    if (n.children.size() > 127)
      fail(1, "", "a node of %s has more than 127 children", tree_name.c_str());
  // Facts are gathered in a pass of their own because they use the far corner and test flags set
  // by the loop above. One item is kept per leaf, in leaf order, for the family warnings and the
  // coverage report.
  std::vector<covered_item> covered;
  for (const corner_leaf_source &leaf : leaves) {
    covered.push_back({leaf.name, leaf.origin, leaf_facts(leaf)});
    if (section)
      check_facts(frame, *section, leaf.file, leaf.line, leaf.name, covered.back().facts);
  }
  source_file = input;
  if (section)
    warn_families(frame, *section, covered);

  // Breadth-first layout: top nodes first, each node's children contiguous.
  std::vector<int> order = tops;
  // The list grows while it is read, so size() must be taken anew on each turn. With tops 0 and 3,
  // children 1 and 2 under 0 and child 4 under 3, the order becomes 0, 3, 1, 2, 4.
  for (size_t k = 0; k < order.size(); k++)
    for (int c : pool[order[k]].children)
      order.push_back(c);
  // Slots are settled before writing because a node's line refers to children that come later in
  // the array.
  for (size_t k = 0; k < order.size(); k++)
    pool[order[k]].slot = static_cast<int>(k);

  FILE *out = open_pattern_output(output, input, headers);
  if (!out)
    return 1;
  // Leaves with equal keys share one written list. Ids count up from 0 in order of first use, and
  // a leaf without values gets a list as well.
  std::map<std::string, int> list_ids;
  for (corner_leaf_source &leaf : leaves) {
    std::string key = value_list_key(leaf.values);
    if (!list_ids.count(key)) {
      int id = static_cast<int>(list_ids.size());
      list_ids[key] = id;
      write_value_list(out, tree_name + "_values_" + std::to_string(id), leaf.values);
    }
    leaf.value_list_id = list_ids[key];
  }
  // Tests are numbered by leaf index, so the numbers have gaps where a leaf has no test; the leaf
  // array below builds the same names again.
  for (size_t k = 0; k < leaves.size(); k++)
    if (leaves[k].test_flags)
      write_test_function(out, leaves[k].name, tree_name + "_test_" + std::to_string(k),
                          leaves[k].test_body);
  // Closes the namespace around the value lists and tests, so that the leaves and the tree have
  // external linkage and the header's extern lines can refer to them.
  fprintf(out, "}  // namespace\n\ncorner_tree_pattern %s_leaves[] = {\n", tree_name.c_str());
  for (size_t k = 0; k < leaves.size(); k++) {
    const corner_leaf_source &leaf = leaves[k];
    std::string test =
        leaf.test_flags ? tree_name + "_test_" + std::to_string(k) : std::string("nullptr");
    fprintf(out, "  {%d, %d, 0x%xu, %s, %s_values_%d, %d, %s},\n",
            offset_index_of(leaf.far_row, leaf.far_col), leaf.first_four ? 1 : 0,
            leaf.class_bits, quoted(leaf.name).c_str(), tree_name.c_str(), leaf.value_list_id,
            leaf.test_flags, test.c_str());
  }
  fprintf(out, "};\n\ncorner_node %s_nodes[%zu] = {\n", tree_name.c_str(), order.size());
  for (int n : order) {
    const tree_node &node = pool[n];
    // The first child's slot and the child count are enough to find them all, since the layout
    // keeps siblings side by side.
    std::string children = node.children.empty()
                               ? "nullptr"
                               : tree_name + "_nodes + " + std::to_string(pool[node.children[0]].slot);
    // The leaf index is valid here because the leaf array was written in the order of leaves.
    std::string leaf = node.leaf < 0 ? "nullptr"
                                     : tree_name + "_leaves + " + std::to_string(node.leaf);
    fprintf(out, "  {%d, %d, %d, %zu, %s, %s},\n", offset_index_of(node.row, node.col), node.code,
            node.stone_count, node.children.size(), children.c_str(), leaf.c_str());
  }
  // Width goes before height, the reverse of the row and column order used for points. The top
  // count is enough to find the top nodes, as they fill the front of the array.
  fprintf(out, "};\n\ncorner_tree %s = {%d, %d, %zu, %s_nodes};\n", tree_name.c_str(), width_limit,
          height_limit, tops.size(), tree_name.c_str());
  fclose(out);
  if (!header.empty()) {
    FILE *h = open_header(header, input);
    if (!h)
      return 1;
    fprintf(h, "extern corner_tree_pattern %s_leaves[];\nextern corner_tree %s;\n",
            tree_name.c_str(), tree_name.c_str());
    fclose(h);
  }
  if (!stats.empty()) {
    FILE *st = fopen(stats.c_str(), "w");
    if (!st)
      return 1;
    int with_both = 0, tests = 0;
    // Counts moves that are also a step on the way to another leaf.
    for (const tree_node &n : pool)
      with_both += n.leaf >= 0 && !n.children.empty();
    for (const corner_leaf_source &l : leaves)
      tests += l.test_flags != 0;
    fprintf(st, "corner tree %s: %zu leaves, %zu nodes (%zu top), %d nodes with a leaf and "
                "children, %d tests, %zu distinct value lists\n",
            tree_name.c_str(), leaves.size(), pool.size(), tops.size(), with_both, tests,
            list_ids.size());
    if (section)
      write_coverage(st, frame, *section, covered);
    fclose(st);
  }
  // Comes last, so a header or statistics file that cannot be opened returns before this call.
  return finish_output(output);
}
