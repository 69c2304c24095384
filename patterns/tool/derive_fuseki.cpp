// Derives whole-board opening entries from professional games: each game is replayed to
// its first pass, illegal move or the table's stone limit, and every (position, move) is
// counted with positions taken up to the eight symmetries and colours relative to the
// mover. The heaviest pairs take the names the tables' frame lists and gives no design
// for; the output is an opening-table source for mkpat, read after the file of written
// entries.
//
//   derive_fuseki [--report FILE] -o OUT.fuseki WRITTEN.fuseki FRAME GAMES_FOLDER
//
// GAMES_FOLDER holds gamesN.txt for each table of size N: one game a line, its last
// field the moves as SGF points ("--" a pass), Black first.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/board/board.h"
#include "engine/board/strings.h"
#include "patterns/symmetry.h"
#include "patterns/tool/frame.h"
#include "patterns/tool/source_text.h"
#include "patterns/tool/derive_common.h"

namespace {

constexpr size_t MOVES_PER_LAYOUT = 12;

// Stones an entry may hold, by board size.
int stone_limit(int size) { return size == 13 ? 18 : 10; }

// A point relative to the centre and its colour code (1 the colour not to move, 2 the mover).
using stone = std::tuple<int, int, int>;
using layout = std::vector<stone>;
using point = std::pair<int, int>;

struct canonical_pair {
  layout stones;
  point move;
};

// The smallest image of the position under the eight symmetries; the move is carried
// through the symmetry, the smallest image among those giving the same stones.
canonical_pair canonical(const layout &stones, point move)
{
  canonical_pair best;
  bool first = true;
  for (int t = 0; t < 8; t++) {
    const int *m = symmetry_matrices[t];
    layout image;
    for (const auto &[i, j, att] : stones)
      image.push_back({m[0] * i + m[1] * j, m[2] * i + m[3] * j, att});
    std::sort(image.begin(), image.end());
    point mv = {m[0] * move.first + m[1] * move.second, m[2] * move.first + m[3] * move.second};
    if (first || image < best.stones || (image == best.stones && mv < best.move)) {
      best = {image, mv};
      first = false;
    }
  }
  return best;
}

[[noreturn]] void stop(const char *format, const std::string &what)
{
  derive_stop("derive_fuseki", format, what);
}

struct written_entry {
  std::string name;
  double weight;
  canonical_pair pair;
};

struct table_plan {
  std::string name;
  int size;
  std::vector<std::string> names;  // the free names, in table order
  std::map<std::string, size_t> placed;  // a name that starts the heaviest run of N stones
  std::vector<written_entry> written;
};

bool read_point(const std::string &text, int centre, point *p)
{
  int r, c;
  if (sscanf(text.c_str(), "%d,%d", &r, &c) != 2)
    return false;
  *p = {r - centre, c - centre};
  return true;
}

std::vector<table_plan> read_written(const std::string &path)
{
  std::vector<table_plan> tables;
  for (const source_line &line : read_source(path, "file of written entries")) {
    std::vector<std::string> w = words(line.text);
    if (w.size() == 4 && w[0] == "table") {
      tables.push_back({w[1], atoi(w[3].c_str()), {}, {}, {}});
    } else if (w.size() >= 2 && w[0] == "entry" && !tables.empty()) {
      int centre = (tables.back().size - 1) / 2;
      written_entry e{w[1], 0, {}};
      layout stones;
      point move{0, 0};
      for (size_t k = 2; k < w.size(); k++) {
        point p;
        if (w[k] == "weight" && k + 1 < w.size()) {
          e.weight = atof(w[++k].c_str());
        } else if (w[k] == "move" && k + 1 < w.size() && read_point(w[k + 1], centre, &p)) {
          move = p;
          k++;
        } else if ((w[k][0] == 'X' || w[k][0] == 'O') && read_point(w[k].substr(1), centre, &p)) {
          stones.push_back({p.first, p.second, w[k][0] == 'X' ? 1 : 2});
        }
      }
      e.pair = canonical(stones, move);
      tables.back().written.push_back(e);
    }
  }
  return tables;
}

// Takes each table's names from its frame section: those the frame does not give as
// designed entries and the written file does not use. A derived name with a stone count
// is where the heaviest run of that many stones starts; the names right after it with
// the same count are that run's next entries.
void read_names(const std::string &frame_path, std::vector<table_plan> *tables)
{
  frame_file frame = read_frame(frame_path);
  for (table_plan &plan : *tables) {
    const frame_section *section = find_frame_section(frame, "table", plan.name);
    if (!section)
      stop("the frame has no table %s", plan.name);
    std::set<std::string> written;
    for (const written_entry &e : plan.written)
      written.insert(e.name);
    std::string previous_count;  // the stone count fixed for the name before, if any
    for (const frame_name &n : section->names) {
      auto origin = n.facts.find("origin");
      auto stones = n.facts.find("stones");
      std::string count = origin != n.facts.end() && origin->second == "derived" &&
                                  stones != n.facts.end()
                              ? stones->second
                              : "";
      if (!count.empty() && count != previous_count)
        plan.placed[n.name] = static_cast<size_t>(atoi(count.c_str()));
      previous_count = count;
      if ((origin != n.facts.end() && origin->second == "given") || written.count(n.name))
        continue;
      plan.names.push_back(n.name);
    }
  }
}

// Counts of the moves played in each position, and the number of games read.
struct game_counts {
  std::map<layout, std::map<point, int>> moves;
  int games = 0;
  int positions = 0;
};

game_counts count_games(const std::string &path, int size)
{
  std::ifstream in(path);
  if (!in)
    stop("cannot open %s", path);
  game_counts counts;
  int centre = (size - 1) / 2;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream ws(line);
    std::string field, moves;
    while (ws >> field)
      moves = field;
    if (moves.empty())
      continue;
    counts.games++;
    start_tool_board(size);
    int color = BLACK;
    for (size_t k = 0; k + 2 <= moves.size(); k += 2) {
      if (stones_on_board(WHITE | BLACK) > stone_limit(size) || moves[k] == '-')
        break;
      int j = moves[k] - 'a', i = moves[k + 1] - 'a';
      if (i < 0 || j < 0 || i >= size || j >= size)
        break;
      layout stones;
      for (int r = 0; r < size; r++)
        for (int c = 0; c < size; c++)
          if (IS_STONE(board[pos_of(r, c)]))
            stones.push_back({r - centre, c - centre, board[pos_of(r, c)] == color ? 2 : 1});
      if (!play_if_legal(pos_of(i, j), color))
        break;
      canonical_pair pair = canonical(stones, {i - centre, j - centre});
      counts.moves[pair.stones][pair.move]++;
      counts.positions++;
      color = OTHER_COLOR(color);
    }
  }
  return counts;
}

struct derived_entry {
  layout stones;
  point move;
  int count;
  long weight;
};

// Heavier first; equal weights by fewer stones, then the layout and the move.
bool heavier(const derived_entry &a, const derived_entry &b)
{
  if (a.weight != b.weight)
    return a.weight > b.weight;
  if (a.stones.size() != b.stones.size())
    return a.stones.size() < b.stones.size();
  return std::tie(a.stones, a.move) < std::tie(b.stones, b.move);
}

std::string entry_line(const std::string &name, const derived_entry &e, int size)
{
  int centre = (size - 1) / 2;
  std::string t = "entry " + name + " weight " + std::to_string(e.weight);
  for (int att : {1, 2})
    for (const auto &[i, j, a] : e.stones)
      if (a == att)
        t += std::string(" ") + (a == 1 ? "X" : "O") + std::to_string(i + centre) + "," +
             std::to_string(j + centre);
  return t + " move " + std::to_string(e.move.first + centre) + "," +
         std::to_string(e.move.second + centre) + "\n";
}

struct table_result {
  std::string text;
  std::string report;
};

table_result derive_table(const table_plan &plan, const std::string &games_folder)
{
  game_counts counts =
      count_games(games_folder + "/games" + std::to_string(plan.size) + ".txt", plan.size);
  double empty_weight = 0;
  std::map<layout, std::vector<point>> written_moves;
  for (const written_entry &e : plan.written) {
    if (e.pair.stones.empty())
      empty_weight += e.weight;
    written_moves[e.pair.stones].push_back(e.pair.move);
  }
  // Every layout's moves, heaviest first, up to the room its written entries leave.
  std::vector<derived_entry> pairs;
  int dropped_written = 0;
  for (const auto &[stones, moves] : counts.moves) {
    if (stones.empty())
      continue;
    std::vector<derived_entry> mine;
    const std::vector<point> &given = written_moves[stones];
    for (const auto &[move, count] : moves) {
      if (std::find(given.begin(), given.end(), move) != given.end()) {
        dropped_written++;
        continue;
      }
      long weight = std::lround(count * empty_weight / std::max(1, counts.games));
      mine.push_back({stones, move, count, std::max(1L, weight)});
    }
    std::sort(mine.begin(), mine.end(), [](const derived_entry &a, const derived_entry &b) {
      return a.count != b.count ? a.count > b.count : a.move < b.move;
    });
    size_t room = MOVES_PER_LAYOUT - std::min(MOVES_PER_LAYOUT, given.size());
    if (mine.size() > room)
      mine.resize(room);
    pairs.insert(pairs.end(), mine.begin(), mine.end());
  }
  std::sort(pairs.begin(), pairs.end(), heavier);
  size_t kept = std::min(pairs.size(), plan.names.size());
  size_t unnamed = pairs.size() - kept;
  pairs.resize(kept);

  // Runs by layout, each heaviest first; runs by stone count, then weight.
  std::map<layout, std::vector<derived_entry>> by_layout;
  for (const derived_entry &e : pairs)
    by_layout[e.stones].push_back(e);
  std::vector<std::vector<derived_entry>> runs;
  for (auto &[stones, run] : by_layout)
    runs.push_back(run);
  std::sort(runs.begin(), runs.end(), [](const auto &a, const auto &b) {
    if (a[0].stones.size() != b[0].stones.size())
      return a[0].stones.size() < b[0].stones.size();
    return heavier(a[0], b[0]);
  });
  std::map<std::string, std::vector<derived_entry>> placed;
  for (const auto &[name, stones] : plan.placed)
    for (size_t k = 0; k < runs.size(); k++)
      if (runs[k][0].stones.size() == stones) {
        // The first such run is the heaviest: runs of one stone count stand by weight.
        placed[name] = runs[k];
        runs.erase(runs.begin() + static_cast<long>(k));
        break;
      }
  std::vector<derived_entry> sequence;
  for (const auto &run : runs)
    sequence.insert(sequence.end(), run.begin(), run.end());

  table_result result;
  result.text = "table " + plan.name + " size " + std::to_string(plan.size) + "\n";
  const std::vector<std::string> &names = plan.names;
  std::map<size_t, int> by_stones;
  for (const written_entry &e : plan.written)
    by_stones[e.pair.stones.size()]++;
  std::string placed_weights;
  size_t next = 0, named = 0;
  for (size_t n = 0; n < names.size();) {
    auto p = placed.find(names[n]);
    if (p != placed.end()) {
      for (const derived_entry &e : p->second) {
        if (n >= names.size()) {
          unnamed++;
          continue;
        }
        if (&e - p->second.data() < 2)
          placed_weights += " " + names[n] + " " + std::to_string(e.weight);
        result.text += entry_line(names[n++], e, plan.size);
        by_stones[e.stones.size()]++;
        named++;
      }
      placed.erase(p);
      continue;
    }
    if (next < sequence.size()) {
      by_stones[sequence[next].stones.size()]++;
      result.text += entry_line(names[n], sequence[next++], plan.size);
      named++;
    }
    n++;
  }
  unnamed += sequence.size() - next;
  for (const auto &[name, run] : placed)
    unnamed += run.size();
  result.report = plan.name + ": " + std::to_string(counts.games) + " games, " +
                  std::to_string(counts.positions) + " positions, " +
                  std::to_string(counts.moves.size()) + " layouts; " +
                  std::to_string(plan.written.size()) + " written and " + std::to_string(named) +
                  " derived entries, " + std::to_string(unnamed) + " pairs without a name, " +
                  std::to_string(dropped_written) + " pairs a written entry gives\n";
  result.report += "  entries by stones:";
  for (const auto &[stones, count] : by_stones)
    result.report += " " + std::to_string(stones) + ":" + std::to_string(count);
  result.report += "\n";
  if (!placed_weights.empty())
    result.report += "  placed runs:" + placed_weights + "\n";
  return result;
}

}  // namespace

int main(int argc, char **argv)
{
  derive_arguments args = read_derive_arguments(argc, argv, "derive_fuseki", 3,
                                                "WRITTEN.fuseki FRAME GAMES_FOLDER");
  const std::vector<std::string> &inputs = args.inputs;
  std::vector<table_plan> plans = read_written(inputs[0]);
  read_names(inputs[1], &plans);
  std::string text = "// Derived by derive_fuseki from professional games; do not edit.\n"
                     "origin derived\n";
  std::string summary;
  for (const table_plan &plan : plans) {
    table_result r = derive_table(plan, inputs[2]);
    text += r.text;
    summary += r.report;
  }
  write_derived_file("derive_fuseki", args.output, text);
  if (!args.report.empty())
    write_derived_file("derive_fuseki", args.report, summary);
  return 0;
}
