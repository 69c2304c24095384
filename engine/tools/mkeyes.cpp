// mkeyes: builds the eye-shape table at build time.
//
// Every enumerated eye space (small polyominoes in the open, on an edge and in
// a corner, with attacker stones and marginal points; and a list of larger
// classic shapes) is read by the engine's eye-shape analysis. Each analysed
// space gives an exact table entry; fillings of one space with the same answer
// merge into entries that allow either contents; entries that a later, more
// general entry answers the same way are dropped. The finished table is checked
// against every analysed space and printed as C++.
//
//   mkeyes -o eye_graph_table.cpp [--stats FILE] [--jobs N]

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/analysis/optics.h"
#include "engine/board/game_moves.h"
#include "engine/board/hash.h"
#include "engine/reading/reading.h"
#include "utils/random.h"

// The tool matches against the table it builds, never against a compiled one.
const eye_graph_entry eye_graph_table[] = {{nullptr, 0, 0, 0, {0, 0, 0, 0}, 0, 0, 0}};

namespace {

using cell = std::pair<int, int>;  // row, column; rows grow towards the lower edge

enum placement { OPEN = 0, EDGE = 1, CORNER = 2 };

// A shape on the board: cells, their edge classes under the placement.
struct geometry {
  std::vector<cell> cells;  // in board order
  placement where;
  int height, width;
};

// One analysed space.
struct space {
  int geometry_id;
  std::vector<int> marginal;  // per cell
  std::vector<int> stone;     // per cell
  eye_value value;
  std::vector<int> attacks;   // per cell: 1 when a vital attack point
  std::vector<int> defenses;
  bool dropped = false;
};

std::vector<geometry> geometries;

std::vector<cell> normalized(std::vector<cell> cells) {
  int min_r = 1000, min_c = 1000;
  for (const cell &c : cells) {
    min_r = std::min(min_r, c.first);
    min_c = std::min(min_c, c.second);
  }
  for (cell &c : cells) {
    c.first -= min_r;
    c.second -= min_c;
  }
  std::sort(cells.begin(), cells.end());
  return cells;
}

cell transformed(const cell &c, int t) {
  int r = c.first, s = c.second;
  if (t & 1)
    r = -r;
  if (t & 2)
    s = -s;
  if (t & 4)
    std::swap(r, s);
  return {r, s};
}

std::vector<cell> transform_shape(const std::vector<cell> &cells, int t) {
  std::vector<cell> out;
  for (const cell &c : cells)
    out.push_back(transformed(c, t));
  return normalized(out);
}

// Every fixed polyomino of the given size.
std::set<std::vector<cell>> fixed_polyominoes(int size) {
  std::set<std::vector<cell>> current = {{{0, 0}}};
  for (int k = 1; k < size; k++) {
    std::set<std::vector<cell>> next;
    for (const auto &shape : current)
      for (const cell &c : shape)
        for (auto [dr, dc] : {cell{1, 0}, cell{-1, 0}, cell{0, 1}, cell{0, -1}}) {
          cell n{c.first + dr, c.second + dc};
          if (std::find(shape.begin(), shape.end(), n) != shape.end())
            continue;
          std::vector<cell> grown = shape;
          grown.push_back(n);
          next.insert(normalized(grown));
        }
    current = next;
  }
  return current;
}

int bbox_height(const std::vector<cell> &cells) {
  int h = 0;
  for (const cell &c : cells)
    h = std::max(h, c.first + 1);
  return h;
}
int bbox_width(const std::vector<cell> &cells) {
  int w = 0;
  for (const cell &c : cells)
    w = std::max(w, c.second + 1);
  return w;
}

// Placement key invariant under the symmetries that keep the placement: all
// eight in the open, the mirror along the lower edge, the diagonal in the
// lower right corner.
std::vector<cell> placement_key(const std::vector<cell> &cells, placement where) {
  std::vector<std::vector<cell>> images;
  if (where == OPEN) {
    for (int t = 0; t < 8; t++)
      images.push_back(transform_shape(cells, t));
  } else {
    const int h = bbox_height(cells), w = bbox_width(cells);
    std::vector<cell> from_edges;  // (distance from the lower edge, from the right edge)
    for (const cell &c : cells)
      from_edges.push_back({h - 1 - c.first, w - 1 - c.second});
    std::sort(from_edges.begin(), from_edges.end());
    images.push_back(from_edges);
    std::vector<cell> other;
    for (const cell &c : from_edges)
      other.push_back(where == EDGE ? cell{c.first, w - 1 - c.second} : cell{c.second, c.first});
    std::sort(other.begin(), other.end());
    images.push_back(other);
  }
  return *std::min_element(images.begin(), images.end());
}

void add_geometries(const std::set<std::vector<cell>> &shapes, std::set<std::string> *seen) {
  for (placement where : {OPEN, EDGE, CORNER})
    for (const auto &shape : shapes) {
      const auto key = placement_key(shape, where);
      std::string text = std::to_string(where) + ":";
      for (const cell &c : key)
        text += std::to_string(c.first) + "," + std::to_string(c.second) + ";";
      if (!seen->insert(text).second)
        continue;
      geometries.push_back(geometry{shape, where, bbox_height(shape), bbox_width(shape)});
    }
}

int edge_class(const geometry &g, const cell &c) {
  const bool bottom = g.where != OPEN && c.first == g.height - 1;
  const bool right = g.where == CORNER && c.second == g.width - 1;
  return bottom && right ? 2 : bottom || right ? 1 : 0;
}

bool adjacent_cells(const cell &a, const cell &b) {
  return std::abs(a.first - b.first) + std::abs(a.second - b.second) == 1;
}

// The shape as the analysis reads it, with a White border on the open sides.
std::string shape_text(const geometry &g, const std::vector<int> &marginal,
                       const std::vector<int> &stone) {
  std::string text;
  const int rows = g.height + 2, cols = g.width + 2;
  const int last_row = g.where == OPEN ? rows : rows - 1;
  const int last_col = g.where == CORNER ? cols - 1 : cols;
  for (int r = 0; r < last_row; r++) {
    for (int c = 0; c < last_col; c++) {
      char ch = 'O';
      for (size_t k = 0; k < g.cells.size(); k++)
        if (g.cells[k] == cell{r - 1, c - 1})
          ch = marginal[k] ? (stone[k] ? '$' : '!') : (stone[k] ? 'X' : '.');
      text += ch;
    }
    if (g.where == CORNER)
      text += '|';
    text += "%\n";
  }
  if (g.where != OPEN) {
    text += std::string(last_col, '-');
    if (g.where == CORNER)
      text += '+';
    text += "\n";
  }
  return text;
}

// Whether the cells form one space: marginal points join only through
// non-marginal neighbours.
bool one_space(const geometry &g, const std::vector<int> &marginal) {
  const size_t n = g.cells.size();
  std::vector<int> reached(n, 0);
  std::vector<size_t> stack = {0};
  reached[0] = 1;
  while (!stack.empty()) {
    const size_t k = stack.back();
    stack.pop_back();
    for (size_t m = 0; m < n; m++)
      if (!reached[m] && adjacent_cells(g.cells[k], g.cells[m]) &&
          (!marginal[k] || !marginal[m])) {
        reached[m] = 1;
        stack.push_back(m);
      }
  }
  return std::count(reached.begin(), reached.end(), 1) == static_cast<long>(n);
}

// Subsets of {0..n-1} with at most max members.
std::vector<std::vector<int>> small_subsets(int n, int max) {
  std::vector<std::vector<int>> out;
  for (int mask = 0; mask < (1 << n); mask++) {
    if (__builtin_popcount(mask) > max)
      continue;
    std::vector<int> flags(n);
    for (int k = 0; k < n; k++)
      flags[k] = (mask >> k) & 1;
    out.push_back(flags);
  }
  return out;
}

// Result of one analysis, as a worker passes it back.
struct analysis_result {
  int status;  // 1 analysed, 0 or EYEGRAPH_REFUSED not
  eye_value value;
  int attacks;   // bit per cell
  int defenses;  // bit per cell
};

analysis_result analyse(const geometry &g, const std::vector<int> &marginal,
                        const std::vector<int> &stone) {
  analysis_result result{};
  const std::string text = shape_text(g, marginal, stone);
  char redrawn[512];
  result.status = analyze_eyegraph(text.c_str(), &result.value, redrawn, sizeof redrawn);
  if (result.status != 1)
    return result;
  // The redrawn text has the input's layout: find each cell's mark.
  int r = 0, c = 0;
  for (const char *p = redrawn; *p; p++) {
    if (*p == '\n') {
      r++;
      c = 0;
      continue;
    }
    for (size_t k = 0; k < g.cells.size(); k++)
      if (g.cells[k] == cell{r - 1, c - 1}) {
        if (std::strchr("<*(@", *p))
          result.attacks |= 1 << k;
        if (std::strchr(">*)@", *p))
          result.defenses |= 1 << k;
      }
    c++;
  }
  return result;
}

struct job {
  int geometry_id;
  std::vector<int> marginal, stone;
};

// Runs the analyses in jobs worker processes (the engine's state is global).
std::vector<analysis_result> run_jobs(const std::vector<job> &jobs, int workers) {
  std::vector<analysis_result> results(jobs.size());
  std::vector<int> pipes(workers);
  std::vector<pid_t> pids(workers);
  for (int w = 0; w < workers; w++) {
    int fd[2];
    if (pipe(fd) != 0) {
      std::perror("mkeyes: pipe");
      std::exit(1);
    }
    const pid_t pid = fork();
    if (pid < 0) {
      std::perror("mkeyes: fork");
      std::exit(1);
    }
    if (pid == 0) {
      close(fd[0]);
      for (size_t k = w; k < jobs.size(); k += workers) {
        analysis_result r =
            analyse(geometries[jobs[k].geometry_id], jobs[k].marginal, jobs[k].stone);
        const char *p = reinterpret_cast<const char *>(&r);
        size_t left = sizeof r;
        while (left > 0) {
          const ssize_t written = write(fd[1], p, left);
          if (written <= 0)
            _exit(1);
          p += written;
          left -= written;
        }
      }
      close(fd[1]);
      _exit(0);
    }
    close(fd[1]);
    pipes[w] = fd[0];
    pids[w] = pid;
  }
  for (int w = 0; w < workers; w++) {
    for (size_t k = w; k < jobs.size(); k += workers) {
      char *p = reinterpret_cast<char *>(&results[k]);
      size_t left = sizeof results[k];
      while (left > 0) {
        const ssize_t got = read(pipes[w], p, left);
        if (got <= 0) {
          std::fprintf(stderr, "mkeyes: a worker stopped early\n");
          std::exit(1);
        }
        p += got;
        left -= got;
      }
    }
    close(pipes[w]);
    int status;
    waitpid(pids[w], &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::fprintf(stderr, "mkeyes: a worker failed\n");
      std::exit(1);
    }
  }
  return results;
}

// An entry while the table is built.
struct draft_entry {
  std::vector<eye_graph_vertex> vertices;
  eye_value value;
  int id = 0;        // given rows keep theirs
  bool given = false;
  int geometry_id = -1;
  int marginal_mask = 0;
};

int marginal_count(const draft_entry &e) {
  int n = 0;
  for (const auto &v : e.vertices)
    n += v.marginal;
  return n;
}

bool same_value(const eye_value &a, const eye_value &b) {
  return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d;
}


eye_graph_vertex make_vertex(int marginal, int edge, int flags, std::vector<int> neighbors) {
  eye_graph_vertex v{};
  v.marginal = static_cast<char>(marginal);
  v.edge = static_cast<char>(edge);
  v.flags = static_cast<char>(flags);
  v.neighbor_count = static_cast<char>(neighbors.size());
  for (int k = 0; k < 4; k++)
    v.neighbors[k] = k < static_cast<int>(neighbors.size()) ? neighbors[k] : -1;
  return v;
}

// The rows the table must hold as they are.
std::vector<draft_entry> given_rows() {
  auto row = [](int id, std::vector<eye_graph_vertex> vertices, int a, int b, int c, int d) {
    draft_entry e;
    e.vertices = std::move(vertices);
    assign_eye_value(&e.value, a, b, c, d);
    e.id = id;
    e.given = true;
    return e;
  };
  return {
      row(101, {make_vertex(0, 0, 3, {})}, 1, 1, 1, 1),
      row(102, {make_vertex(1, 0, 2, {})}, 0, 0, 0, 0),
      row(201, {make_vertex(0, 0, 3, {1}), make_vertex(0, 0, 3, {0})}, 1, 1, 1, 1),
      row(202, {make_vertex(1, 0, 13, {1}), make_vertex(0, 0, 3, {0})}, 0, 0, 1, 1),
      row(302, {make_vertex(0, 0, 3, {1}), make_vertex(0, 0, 13, {0, 2}), make_vertex(0, 0, 3, {1})},
          1, 1, 2, 2),
      row(303, {make_vertex(0, 0, 3, {1}), make_vertex(0, 0, 2, {0, 2}), make_vertex(0, 0, 3, {1})},
          1, 1, 1, 1),
      row(401, {make_vertex(0, 1, 1, {1}), make_vertex(0, 2, 1, {0, 2}),
                make_vertex(0, 1, 13, {1, 3}), make_vertex(0, 1, 1, {2})}, 1, 1, 2, 2),
      row(464, {make_vertex(0, 0, 3, {1, 2}), make_vertex(0, 0, 3, {0, 3}),
                make_vertex(0, 0, 3, {0, 3}), make_vertex(0, 0, 3, {1, 2})}, 1, 1, 1, 1),
  };
}

draft_entry exact_entry(const space &s) {
  const geometry &g = geometries[s.geometry_id];
  draft_entry e;
  e.value = s.value;
  e.geometry_id = s.geometry_id;
  const bool marks = eye_value_urgency(&s.value) > 0;
  for (size_t k = 0; k < g.cells.size(); k++) {
    std::vector<int> neighbors;
    for (size_t m = 0; m < g.cells.size(); m++)
      if (adjacent_cells(g.cells[k], g.cells[m]))
        neighbors.push_back(static_cast<int>(m));
    int flags = s.stone[k] ? EYE_VERTEX_MAY_HOLD_STONE : EYE_VERTEX_MAY_BE_EMPTY;
    if (marks && s.attacks[k])
      flags |= EYE_VERTEX_VITAL_ATTACK;
    if (marks && s.defenses[k])
      flags |= EYE_VERTEX_VITAL_DEFENSE;
    e.vertices.push_back(make_vertex(s.marginal[k], edge_class(g, g.cells[k]), flags, neighbors));
    e.marginal_mask |= s.marginal[k] << k;
  }
  return e;
}

// Fillings of one space with the same answer merge, one vertex at a time.
void merge_group(std::vector<draft_entry> *entries) {
  bool merged = true;
  while (merged) {
    merged = false;
    for (size_t i = 0; i < entries->size() && !merged; i++)
      for (size_t j = i + 1; j < entries->size() && !merged; j++) {
        draft_entry &a = (*entries)[i];
        const draft_entry &b = (*entries)[j];
        if (!same_value(a.value, b.value))
          continue;
        int differ = -1, count = 0;
        for (size_t k = 0; k < a.vertices.size(); k++)
          if (a.vertices[k].flags != b.vertices[k].flags) {
            differ = static_cast<int>(k);
            count++;
          }
        if (count != 1)
          continue;
        const int fa = a.vertices[differ].flags, fb = b.vertices[differ].flags;
        if (!((fa == 1 && fb == 2) || (fa == 2 && fb == 1)))
          continue;
        a.vertices[differ].flags = 3;
        entries->erase(entries->begin() + j);
        merged = true;
      }
  }
}

void merge_fillings(std::vector<draft_entry> *entries) {
  std::map<std::pair<int, int>, std::vector<draft_entry>> groups;
  std::vector<std::pair<int, int>> order;
  for (draft_entry &e : *entries) {
    const auto key = std::make_pair(e.geometry_id, e.marginal_mask);
    if (!groups.count(key))
      order.push_back(key);
    groups[key].push_back(std::move(e));
  }
  entries->clear();
  for (const auto &key : order) {
    merge_group(&groups[key]);
    for (draft_entry &e : groups[key])
      entries->push_back(std::move(e));
  }
}

// Entries that ask more of a space come first.
int strictness(const draft_entry &e, int *fixed) {
  int edges = 0;
  *fixed = 0;
  for (const auto &v : e.vertices) {
    edges += v.edge;
    if ((v.flags & 3) != 3)
      (*fixed)++;
  }
  return edges;
}

void order_entries(std::vector<draft_entry> *entries) {
  std::stable_sort(entries->begin(), entries->end(), [](const draft_entry &x, const draft_entry &y) {
    if (x.vertices.size() != y.vertices.size())
      return x.vertices.size() < y.vertices.size();
    int fx, fy;
    const int ex = strictness(x, &fx), ey = strictness(y, &fy);
    if (ex != ey)
      return ex > ey;
    if (fx != fy)
      return fx > fy;
    return x.given && !y.given;
  });
}

// The table the matcher reads, built from the drafts.
// Counts of vertices by neighbour count, with the vertex and marginal counts:
// entries and spaces can only match when these agree.
using graph_signature = std::vector<int>;

template <typename Vertex>
graph_signature signature_of(const std::vector<Vertex> &vertices) {
  graph_signature key(7, 0);
  for (const Vertex &v : vertices) {
    key[0]++;
    key[1] += v.marginal;
    key[2 + std::min<int>(v.neighbor_count, 4)]++;
  }
  return key;
}

// The table the matcher reads, built from the drafts, split by signature so
// that a space is tried only against entries it could match.
struct built_table {
  struct group {
    std::vector<eye_graph_entry> entries;
    std::vector<int> index;  // position of each entry in the whole table
  };
  std::vector<eye_graph_entry> entries;
  std::map<graph_signature, group> groups;
  explicit built_table(const std::vector<draft_entry> &drafts, int leave_out = -1) {
    for (size_t k = 0; k < drafts.size(); k++) {
      if (static_cast<int>(k) == leave_out)
        continue;
      const draft_entry &d = drafts[k];
      const eye_graph_entry e{d.vertices.data(), d.id, static_cast<int>(d.vertices.size()),
                              marginal_count(d), d.value, 0, 0, 0};
      group &g = groups[signature_of(d.vertices)];
      g.entries.push_back(e);
      g.index.push_back(static_cast<int>(entries.size()));
      entries.push_back(e);
    }
    const eye_graph_entry end{nullptr, 0, 0, 0, {0, 0, 0, 0}, 0, 0, 0};
    for (auto &[key, g] : groups)
      g.entries.push_back(end);
    entries.push_back(end);
  }
  // Makes entry k of the whole table match nothing.
  void disable(int k, const draft_entry &d) {
    group &g = groups[signature_of(d.vertices)];
    const auto local = std::lower_bound(g.index.begin(), g.index.end(), k) - g.index.begin();
    g.entries[local].vertex_count = -1;
    entries[k].vertex_count = -1;
  }
};

std::vector<eye_list_vertex> space_list(const space &s) {
  const geometry &g = geometries[s.geometry_id];
  std::vector<eye_list_vertex> list;
  for (size_t k = 0; k < g.cells.size(); k++) {
    int neighbors = 0;
    for (size_t m = 0; m < g.cells.size(); m++)
      neighbors += adjacent_cells(g.cells[k], g.cells[m]);
    list.push_back(eye_list_vertex{pos_of(g.cells[k].first + 1, g.cells[k].second + 1), neighbors,
                                   edge_class(g, g.cells[k]), s.marginal[k], s.stone[k], 0});
  }
  return list;
}

// Whether entry k, matched with map, gives the space its own value and marks.
bool answers(const eye_graph_entry &entry, const int *map, const space &s) {
  if (!same_value(entry.value, s.value))
    return false;
  if (eye_value_urgency(&s.value) <= 0)
    return true;
  std::vector<int> attacks(s.attacks.size(), 0), defenses(s.defenses.size(), 0);
  for (int u = 0; u < entry.vertex_count; u++) {
    if (entry.vertices[u].flags & EYE_VERTEX_VITAL_ATTACK)
      attacks[map[u]] = 1;
    if (entry.vertices[u].flags & EYE_VERTEX_VITAL_DEFENSE)
      defenses[map[u]] = 1;
  }
  return attacks == s.attacks && defenses == s.defenses;
}

// Index of the first entry from start matching the space, -1 for none.
int first_match(const built_table &t, int start, const space &s, int *map) {
  const auto list = space_list(s);
  const auto found = t.groups.find(signature_of(list));
  if (found == t.groups.end())
    return -1;
  const built_table::group &g = found->second;
  const int local_start = static_cast<int>(
      std::lower_bound(g.index.begin(), g.index.end(), start) - g.index.begin());
  int marginal = 0;
  for (const auto &v : list)
    marginal += v.marginal;
  const int local = find_eye_graph_match(g.entries.data(), local_start, list.data(),
                                         static_cast<int>(list.size()), marginal, map);
  return local < 0 ? -1 : g.index[local];
}

void print_table(FILE *out, const std::vector<draft_entry> &drafts) {
  std::fprintf(out, "// Generated by mkeyes; do not edit.\n#include \"engine/analysis/optics.h\"\n\n");
  std::fprintf(out, "namespace {\n");
  for (size_t k = 0; k < drafts.size(); k++) {
    std::fprintf(out, "const eye_graph_vertex shape%zu[] = {", k);
    for (const auto &v : drafts[k].vertices)
      std::fprintf(out, "{%d, %d, %d, %d, {%d, %d, %d, %d}}, ", v.marginal, v.edge, v.flags,
                   v.neighbor_count, v.neighbors[0], v.neighbors[1], v.neighbors[2], v.neighbors[3]);
    std::fprintf(out, "};\n");
  }
  std::fprintf(out, "}  // namespace\n\nconst eye_graph_entry eye_graph_table[] = {\n");
  for (size_t k = 0; k < drafts.size(); k++) {
    const draft_entry &d = drafts[k];
    int by_count[5] = {};
    for (const auto &v : d.vertices)
      by_count[std::min<int>(v.neighbor_count, 4)]++;
    std::fprintf(out, "    {shape%zu, %d, %zu, %d, {%d, %d, %d, %d}, %d, %d, %d},\n", k, d.id,
                 d.vertices.size(), marginal_count(d), d.value.a, d.value.b, d.value.c, d.value.d,
                 by_count[1], by_count[2], by_count[3]);
  }
  std::fprintf(out, "    {nullptr, 0, 0, 0, {0, 0, 0, 0}, 0, 0, 0},\n};\n");
}

// Larger shapes Go players know, as rows of cells.
const std::vector<std::vector<const char *>> known_shapes = {
    {"XX", "XX", "XX"},           // rectangular six
    {".X.", "XXX", ".XX"},        // rabbity six
    {"XXX", "XXX", "X.."},        // seven: rectangle and one
    {"XXX", "XX.", "XX."},        // six: bulky L
    {"XXXX", "XX.."},             // six: comb
    {"XXX.", ".XXX"},             // six: zigzag
    {"XXXX", "XXX."},             // seven
    {".X.", "XXX", "XXX"},        // seven: bulky
    {"XXXX", "XXXX"},             // eight
    {"XXX", "XXX", "XXX"},        // nine: square
    {"XXXXX", "XXXXX"},           // ten
    {"XXXXXX"},                   // straight six
    {"XXXXX", "X...."},           // L six
    {"XXX", "X.X", "XXX"},        // ring of eight
    {"XXXXXXX"},                  // straight seven
    {"XXXX", "XXXX", "X..."},     // nine
    {"XXXX", "XXXX", "XX.."},     // ten
    {"XXX", "XXX", "XXX", "X.."},  // ten: square and one
};

}  // namespace

int main(int argc, char **argv) {
  const char *output = nullptr;
  const char *stats = nullptr;
  int workers = static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));
  for (int k = 1; k < argc; k++) {
    if (!std::strcmp(argv[k], "-o") && k + 1 < argc)
      output = argv[++k];
    else if (!std::strcmp(argv[k], "--stats") && k + 1 < argc)
      stats = argv[++k];
    else if (!std::strcmp(argv[k], "--jobs") && k + 1 < argc)
      workers = std::atoi(argv[++k]);
    else {
      std::fprintf(stderr, "usage: mkeyes -o FILE [--stats FILE] [--jobs N]\n");
      return 2;
    }
  }
  if (!output) {
    std::fprintf(stderr, "mkeyes: no output file\n");
    return 2;
  }
  workers = std::max(1, std::min(workers, 64));
  const auto start = std::chrono::steady_clock::now();

  seed_set(12345);
  init_hash_tables();
  board_size = 19;
  reset_board();

  std::set<std::string> seen;
  for (int size = 1; size <= 6; size++)
    add_geometries(fixed_polyominoes(size), &seen);
  for (const auto &rows : known_shapes) {
    std::vector<cell> cells;
    for (size_t r = 0; r < rows.size(); r++)
      for (size_t c = 0; rows[r][c]; c++)
        if (rows[r][c] == 'X')
          cells.push_back({static_cast<int>(r), static_cast<int>(c)});
    std::set<std::vector<cell>> orientations;
    for (int t = 0; t < 8; t++)
      orientations.insert(transform_shape(cells, t));
    add_geometries(orientations, &seen);
  }

  std::vector<job> jobs;
  for (size_t g = 0; g < geometries.size(); g++) {
    const int n = static_cast<int>(geometries[g].cells.size());
    // Small shapes with up to two marginal points and two Black stones; six
    // points with one of each; larger ones empty or with one stone.
    const int marginal_points = n <= 5 ? 2 : n == 6 ? 1 : 0;
    const int stones = n <= 5 ? 2 : 1;
    for (const auto &marginal : small_subsets(n, marginal_points)) {
      if (!one_space(geometries[g], marginal))
        continue;
      for (const auto &stone : small_subsets(n, stones))
        jobs.push_back(job{static_cast<int>(g), marginal, stone});
    }
  }
  const auto results = run_jobs(jobs, workers);

  std::vector<space> spaces;
  int refused = 0, no_group = 0, no_marks = 0;
  for (size_t k = 0; k < jobs.size(); k++) {
    const analysis_result &r = results[k];
    if (r.status == 0) {
      no_group++;
      continue;
    }
    if (r.status != 1) {
      refused++;
      continue;
    }
    space s;
    s.geometry_id = jobs[k].geometry_id;
    s.marginal = jobs[k].marginal;
    s.stone = jobs[k].stone;
    s.value = r.value;
    const size_t n = s.marginal.size();
    s.attacks.assign(n, 0);
    s.defenses.assign(n, 0);
    for (size_t c = 0; c < n; c++) {
      s.attacks[c] = (r.attacks >> c) & 1;
      s.defenses[c] = (r.defenses >> c) & 1;
    }
    if (eye_value_urgency(&s.value) > 0) {
      if (std::count(s.attacks.begin(), s.attacks.end(), 1) == 0 ||
          std::count(s.defenses.begin(), s.defenses.end(), 1) == 0) {
        // Its vital points lie outside the shape: the table cannot hold it.
        no_marks++;
        continue;
      }
    } else {
      s.attacks.assign(n, 0);
      s.defenses.assign(n, 0);
    }
    spaces.push_back(s);
  }

  // Build, check, and leave out spaces that an earlier entry answers wrongly
  // whatever the order (same graph, edges and contents, another answer).
  std::vector<draft_entry> drafts;
  std::vector<std::string> given_differences;
  int ambiguous = 0;
  for (int round = 0;; round++) {
    drafts = given_rows();
    std::vector<draft_entry> generated;
    for (const space &s : spaces)
      if (!s.dropped)
        generated.push_back(exact_entry(s));
    merge_fillings(&generated);
      drafts.insert(drafts.end(), generated.begin(), generated.end());
    order_entries(&drafts);
    const built_table table(drafts);
    bool failures = false;
    given_differences.clear();
    for (space &s : spaces) {
      if (s.dropped)
        continue;
      int map[MAX_EYE_GRAPH_VERTICES];
      const int k = first_match(table, 0, s, map);
      if (k >= 0 && answers(table.entries[k], map, s))
        continue;
      if (k >= 0 && drafts[k].given) {
        given_differences.push_back("row " + std::to_string(drafts[k].id) + ": analysis gives " +
                                    eye_value_text(&s.value) + " for\n" +
                                    shape_text(geometries[s.geometry_id], s.marginal, s.stone));
        continue;
      }
      s.dropped = true;
      ambiguous++;
      failures = true;
    }
    if (!failures)
      break;
  }

  // Drop entries whose spaces a later entry answers the same way.
  {
    built_table table(drafts);
    std::vector<int> first(spaces.size(), -1);
    std::vector<std::vector<size_t>> matched_first(drafts.size());
    for (size_t i = 0; i < spaces.size(); i++) {
      int map[MAX_EYE_GRAPH_VERTICES];
      if (spaces[i].dropped)
        continue;
      first[i] = first_match(table, 0, spaces[i], map);
      if (first[i] >= 0)
        matched_first[first[i]].push_back(i);
    }
    std::vector<char> removed(drafts.size(), 0);
    for (size_t k = 0; k < drafts.size(); k++) {
      if (drafts[k].given)
        continue;
      bool needed = false;
      std::vector<std::pair<size_t, int>> moved;
      for (size_t i : matched_first[k]) {
        int map[MAX_EYE_GRAPH_VERTICES];
        const int next = first_match(table, static_cast<int>(k) + 1, spaces[i], map);
        if (next < 0 || !answers(table.entries[next], map, spaces[i])) {
          needed = true;
          break;
        }
        moved.push_back({i, next});
      }
      if (needed)
        continue;
      table.disable(static_cast<int>(k), drafts[k]);
      removed[k] = 1;
      for (const auto &[i, next] : moved)
        matched_first[next].push_back(i);
      matched_first[k].clear();
    }
    std::vector<draft_entry> kept;
    for (size_t k = 0; k < drafts.size(); k++)
      if (!removed[k])
        kept.push_back(std::move(drafts[k]));
    drafts = std::move(kept);
  }

  // Ids: given rows keep theirs, the others count within their size.
  std::set<int> given_ids;
  for (const draft_entry &d : drafts)
    if (d.given)
      given_ids.insert(d.id);
  std::map<int, int> per_size;
  for (draft_entry &d : drafts) {
    const int size = static_cast<int>(d.vertices.size());
    per_size[size]++;
    if (d.given)
      continue;
    int id = size * 100 + per_size[size];
    while (given_ids.count(id))
      id++;
    given_ids.insert(id);
    d.id = id;
  }

  // Final check: every kept space gets its own answer from its first entry;
  // exactly the urgent entries carry both marks.
  const built_table final_table(drafts);
  int check_failures = 0;
  for (const space &s : spaces) {
    if (s.dropped)
      continue;
    int map[MAX_EYE_GRAPH_VERTICES];
    const int k = first_match(final_table, 0, s, map);
    if (k >= 0 && (answers(final_table.entries[k], map, s) || drafts[k].given))
      continue;
    std::fprintf(stderr, "mkeyes: wrong answer for\n%s",
                 shape_text(geometries[s.geometry_id], s.marginal, s.stone).c_str());
    check_failures++;
  }
  for (const draft_entry &d : drafts) {
    bool attack = false, defense = false;
    for (const auto &v : d.vertices) {
      attack |= (v.flags & EYE_VERTEX_VITAL_ATTACK) != 0;
      defense |= (v.flags & EYE_VERTEX_VITAL_DEFENSE) != 0;
      if ((v.flags & (EYE_VERTEX_VITAL_ATTACK | EYE_VERTEX_VITAL_DEFENSE)) &&
          !(v.flags & EYE_VERTEX_MAY_BE_EMPTY))
        check_failures++;
    }
    const bool urgent = eye_value_urgency(&d.value) > 0;
    if (urgent != (attack && defense) || (!urgent && (attack || defense))) {
      std::fprintf(stderr, "mkeyes: entry %d has wrong vital marks\n", d.id);
      check_failures++;
    }
  }
  if (check_failures) {
    std::fprintf(stderr, "mkeyes: %d checks failed\n", check_failures);
    return 1;
  }

  FILE *out = std::fopen(output, "w");
  if (!out) {
    std::perror(output);
    return 1;
  }
  print_table(out, drafts);
  if (std::fclose(out) != 0) {
    std::perror(output);
    return 1;
  }

  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  static const int reference_counts[11] = {0, 3, 3, 10, 47, 149, 311, 151, 28, 8, 6};
  std::string report;
  char line[320];
  std::snprintf(line, sizeof line,
                "mkeyes: %zu shapes analysed in %.1f s with %d workers; %zu kept, %d ambiguous, "
                "%d without marginal groups, %d refused, %d with vital points outside\n",
                jobs.size(), seconds, workers, spaces.size() - ambiguous, ambiguous, no_group,
                refused, no_marks);
  report += line;
  report += "size  entries  reference\n";
  for (int size = 1; size <= 10; size++) {
    std::snprintf(line, sizeof line, "%4d  %7d  %9d\n", size, per_size[size],
                  reference_counts[size]);
    report += line;
  }
  for (const std::string &d : given_differences)
    report += "given " + d;
  std::fputs(report.c_str(), stdout);
  if (stats) {
    FILE *s = std::fopen(stats, "w");
    if (s) {
      std::fputs(report.c_str(), s);
      std::fclose(s);
    }
  }
  return 0;
}
