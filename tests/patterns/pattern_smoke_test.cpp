// Smoke test of pattern tests: every pattern's constraint, helper and action is run,
// as the matching callbacks run them, on positions built around the pattern and on
// random games. A test must leave the board, current_hash and stackp as it found them
// (a constraint also every other piece of engine state the digest below covers),
// trip no assertion and no sanitizer; the run fails when some pattern's test never ran.
//
// A new database adds one line to smoke_databases below.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/analysis/dragon.h"
#include "engine/analysis/influence.h"
#include "engine/analysis/worm.h"
#include "engine/genmove/move_reasons.h"
#include "engine/board/board.h"
#include "engine/reading/depth_settings.h"
#include "engine/reading/persistent_cache.h"
#include "engine/reading/reading.h"
#include "engine/reading/transposition.h"
#include "engine/analysis/owl.h"
#include "patterns/attpat.h"
#include "patterns/barrierspat.h"
#include "patterns/conn.h"
#include "engine/genmove/handicap.h"
#include "patterns/defpat.h"
#include "patterns/endpat.h"
#include "patterns/handicappat.h"
#include "patterns/influencepat.h"
#include "patterns/matchpat.h"
#include "patterns/owl_attackpat.h"
#include "patterns/owl_defendpat.h"
#include "patterns/owl_vital_apat.h"
#include "patterns/symmetry.h"
#include "patterns/aa_attackpat.h"
#include "patterns/cornerpat.h"
#include "patterns/openingpat.h"
#include "patterns/pat.h"
#include "patterns/ra_attackpat.h"
#include "patterns/race_context.h"
#include "patterns/rd_defendpat.h"
#include "patterns/testcorner.h"
#include "patterns/testdata/test_predicates.h"
#include "patterns/testframed.h"
#include "patterns/testpat.h"
#include "patterns/testpat_dfa.h"
#include "tests/support/board_check.h"
#include "tests/support/board_diagram.h"

namespace {

// How the matching callbacks of a database call its tests after a match.
enum call_order {
  // Constraint (action 0), helper, action 1: shape, joseki and connection callbacks.
  SHAPE_CALLS,
  // Constraint, helper, action 1 for class 0x80000; then, as the followup influence
  // does for class 0x200, the constraint again and action 2.
  INFLUENCE_CALLS,
  // Constraint and helper only: worm, combination, owl and handicap callbacks.
  CONSTRAINT_CALLS,
};

struct smoke_database {
  const char *name;
  pattern_database *db;  // a pattern database, or
  corner_tree *tree;     // a corner variation tree
  // 0: matched for WHITE and for BLACK in turn; else the matcher's colour code (6, 7).
  int color_code;
  call_order calls;
  // Optional: sets state of the database's own predicates before each position.
  void (*prepare)(std::mt19937 &rng);
  // Matched in the game position only (its tests may ask for dragon statuses,
  // which hold at stackp 0 alone): no calls again after a trial move.
  bool game_position_only = false;
  // Matched only by the shape callback at the game position: it drops an
  // occupied move before any test, and the helpers may count the game
  // position's stones (stackp 0 only).
  bool shape_callback_only = false;
  // Optional: adjusts the analysed position (after the worms and dragons).
  void (*after_analysis)(std::mt19937 &rng) = nullptr;
};

// The test predicates read per-point marks: set about half the points.
void mark_points_at_random(std::mt19937 &rng)
{
  for (int &mark : test_marks)
    mark = static_cast<int>(rng() % 2);
}

// The owl predicates read the current reading record: give it a random goal,
// escape values, eye spaces and half-eye values (lunches are current, none).
void random_owl_record(std::mt19937 &rng)
{
  static owl_data record;
  const float topology[] = {0.0f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 10.0f};
  record.color = rng() % 2 ? WHITE : BLACK;
  for (int pos = 0; pos < POINT_TABLE_SIZE; pos++) {
    record.goal_marks[pos] = static_cast<char>(rng() % 3 == 0);
    record.boundary_marks[pos] = static_cast<char>(rng() % 3);
    record.escape_value_map[pos] = static_cast<signed char>(2 * (rng() % 4));
    eye_record &e = record.eye_records[pos];
    reset_eye_record(&e);
    e.color = rng() % 2 ? record.color : GRAY;
    e.margin_flag = static_cast<char>(rng() % 2);
    e.esize = static_cast<int>(rng() % 10);
    e.msize = static_cast<int>(rng() % 3);
    assign_eye_value(&e.space_value, 0, static_cast<int>(rng() % 2), static_cast<int>(rng() % 3), 2);
    record.half_eye_records[pos].topology_value = topology[rng() % 7];
    record.inessential_marks[pos] = 0;
  }
  record.lunches[0] = 0;
  record.lunches_are_current = 1;
  current_owl_data = &record;
  other_owl_data = nullptr;
}

// The race tests read the race context: random marks and a tight or loose race.
void random_race_context(std::mt19937 &rng)
{
  static int marks[POINT_TABLE_SIZE];
  for (int &mark : marks)
    mark = static_cast<int>(rng() % 4);
  race_map = marks;
  race_liberty_threshold = 2 + static_cast<int>(rng() % 2);
}

// The non-territory actions mark the record being built; some false eyes are harmless.
void prepare_influence_record(std::mt19937 &rng)
{
  current_influence_record = &move_influence;
  for (int &mark : false_eye_territory_marks)
    mark = static_cast<int>(rng() % 8 == 0);
}

// The handicap tests read the stone counters of a free placement under way.
void random_handicap_counts(std::mt19937 &rng)
{
  total_handicap_stones = 2 + static_cast<int>(rng() % 40);
  remaining_handicap_stones = 1 + static_cast<int>(rng() % total_handicap_stones);
}

// Set by a database's prepare function: its tests ask numbered dragons (their
// dragon2 records), so the next analysis runs the dragon build.
bool numbered_dragons_wanted = false;

void want_numbered_dragons(std::mt19937 &) { numbered_dragons_wanted = true; }

// The owl can find a dragon alive whose stones the tactical codes call critical
// (a group pressed against the edge that has eyes elsewhere): in half the
// positions every dragon is alive.
void alive_dragons_now_and_then(std::mt19937 &rng)
{
  if (rng() % 2)
    return;
  for (int pos = 0; pos < POINT_TABLE_SIZE; pos++)
    if (ON_BOARD1(pos) && IS_STONE(board[pos]))
      dragon[pos].status = dragon[pos].crude_status = ALIVE;
}

// The databases under test, one line each.
const smoke_database smoke_databases[] = {
    {"testpat", &testpat, nullptr, 0, SHAPE_CALLS, mark_points_at_random},
    {"testpat_dfa", &testpat_dfa, nullptr, 0, SHAPE_CALLS, mark_points_at_random},
    {"testframed", &testframed, nullptr, 0, SHAPE_CALLS, nullptr},
    {"testcorner", nullptr, &testcorner, 0, SHAPE_CALLS, mark_points_at_random},
    {"cornerpat", nullptr, &cornerpat, 0, SHAPE_CALLS, nullptr},
    {"pat", &pat, nullptr, 0, SHAPE_CALLS, want_numbered_dragons, false, true,
     alive_dragons_now_and_then},
    {"openingpat", &openingpat, nullptr, 0, SHAPE_CALLS, nullptr, true},
    {"endpat", &endpat, nullptr, 0, SHAPE_CALLS, nullptr},
    {"handicappat", &handicappat, nullptr, 0, CONSTRAINT_CALLS, random_handicap_counts},
    {"aa_attackpat", &aa_attackpat, nullptr, 0, CONSTRAINT_CALLS, nullptr},
    {"owl_attackpat", &owl_attackpat, nullptr, 0, CONSTRAINT_CALLS, random_owl_record},
    {"owl_defendpat", &owl_defendpat, nullptr, 0, CONSTRAINT_CALLS, random_owl_record},
    {"owl_vital_apat", &owl_vital_apat, nullptr, 0, CONSTRAINT_CALLS, random_owl_record},
    {"influencepat", &influencepat, nullptr, 6, INFLUENCE_CALLS, prepare_influence_record},
    {"barrierspat", &barrierspat, nullptr, 0, INFLUENCE_CALLS, prepare_influence_record},
    {"attpat", &attpat, nullptr, 7, CONSTRAINT_CALLS, nullptr},
    {"defpat", &defpat, nullptr, 6, CONSTRAINT_CALLS, nullptr},
    {"conn", &conn, nullptr, 6, SHAPE_CALLS, nullptr},
    {"ra_attackpat", &ra_attackpat, nullptr, 0, SHAPE_CALLS, random_race_context},
    {"rd_defendpat", &rd_defendpat, nullptr, 0, SHAPE_CALLS, random_race_context},
};

// Position analysis hook: fills the worm and dragon records of the game position
// before its patterns are matched: the worm analysis itself, and the dragons as
// the connection scan of the dragon build meets them (one per worm, not yet
// numbered, so that the connection database's actions may join them), or as the
// dragon build up to the owl stage joins and numbers them when the database
// asks; each with a status from its codes (dead when it can be captured and not
// saved, critical when both, else alive).
void analyse_position()
{
  make_worms();
  const bool numbered = numbered_dragons_wanted;
  numbered_dragons_wanted = false;
  if (numbered) {
    build_initial_influence();
    build_dragons(1);
  } else {
    // Dragons as the connection scan finds them: one per worm, joins allowed.
    dragon2_initialized = 0;
    init_dragons_from_worms();
  }
  for (int pos = 0; pos < POINT_TABLE_SIZE; pos++) {
    if (!ON_BOARD1(pos) || !IS_STONE(board[pos])) {
      dragon[pos] = dragon_record{};
      dragon[pos].origin = pos;
      dragon[pos].id = -1;
      dragon[pos].status = dragon[pos].crude_status = UNKNOWN;
      continue;
    }
    const worm_record &w = worm[pos];
    dragon_record &d = dragon[pos];
    d.status = !w.attack_codes[0] ? ALIVE : w.defense_codes[0] ? CRITICAL : DEAD;
    d.crude_status = d.status;
  }
}

// Digest of engine state beyond the board that a constraint must leave alone: a
// constraint may not add a move reason.
uint64_t constraint_state_digest()
{
  return static_cast<uint64_t>(next_reason) | static_cast<uint64_t>(next_connection) << 16 |
         static_cast<uint64_t>(next_either) << 32 | static_cast<uint64_t>(next_all) << 48;
}

struct engine_snapshot {
  unsigned char cells[BOARDSIZE];
  hash_value hash;
  int depth;
  int ko;
  uint64_t digest;
};

engine_snapshot snapshot()
{
  engine_snapshot s;
  memcpy(s.cells, board, sizeof(board));
  s.hash = current_hash;
  s.depth = stackp;
  s.ko = ko_point;
  s.digest = constraint_state_digest();
  return s;
}

std::string board_text()
{
  std::string out;
  for (int i = 0; i < board_size; i++) {
    for (int j = 0; j < board_size; j++)
      out += ".OX#"[board[pos_of(i, j)]];
    out += '\n';
  }
  return out;
}

// A point as (row, column) from the top left.
std::string point_text(int pos)
{
  return "(" + std::to_string(row_of(pos)) + ", " + std::to_string(col_of(pos)) + ")";
}

// The image of (i, j) on an n x n board under one of its eight symmetries.
void board_symmetry(int s, int n, int i, int j, int *ti, int *tj)
{
  const int m = n - 1;
  const int map[8][2] = {{i, j},     {j, m - i}, {m - i, m - j}, {m - j, i},
                         {i, m - j}, {m - i, j}, {j, i},         {m - j, m - i}};
  *ti = map[s][0];
  *tj = map[s][1];
}

// One smoke run over a database.
class smoke_run {
 public:
  smoke_run(const smoke_database &entry, unsigned seed) : entry_(entry), rng_(seed) {}

  void run_all();

 private:
  // What the matches of one position call.
  const void *target_ = nullptr;  // only this pattern or leaf, or every one when null
  const smoke_database &entry_;
  std::mt19937 rng_;
  std::map<const void *, int> runs_;  // tests and helpers that ran, by pattern or leaf
  std::string context_;
  int calls_left_ = 0;

  int random(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }

  // Runs one test or helper call and checks what it left.
  template <typename Call>
  int checked(const char *name, const char *what, bool constraint, Call call)
  {
    engine_snapshot before = snapshot();
    int result = call();
    engine_snapshot after = snapshot();
    bool same = memcmp(before.cells, after.cells, sizeof(before.cells)) == 0 &&
                before.hash == after.hash && before.depth == after.depth &&
                before.ko == after.ko && (!constraint || before.digest == after.digest);
    if (!same)
      ADD_FAILURE() << entry_.name << ": " << what << " of " << name << " changed the "
                    << (before.depth != after.depth ? "reading depth" : "position") << " ("
                    << context_ << ")\n" << board_text();
    return result;
  }

  void pattern_calls(pattern *p, int anchor, int t, int color, bool trial_allowed);
  void leaf_calls(corner_tree_pattern *leaf, int move, int t, int color, bool trial_allowed);
  int trial_point(const std::vector<bool> &near, int color);
  void set_up(const std::vector<int> &cells, int n, const std::vector<bool> &keep);
  void match_position(int color);
  void turn_and_match(const std::vector<int> &cells, const std::vector<bool> &kept, int n,
                      const void *target, int color);
  void build_around(pattern *p, int attempt);
  void build_around(const std::vector<const corner_node *> &walk, const corner_node *leaf);
  void random_game();

  static void pattern_callback(int anchor, int color, pattern *p, int t, void *data)
  {
    auto *self = static_cast<smoke_run *>(data);
    if (self->target_ && self->target_ != p)
      return;
    self->pattern_calls(p, anchor, t, color, !self->entry_.game_position_only);
  }

  static smoke_run *corner_self;
  static void corner_callback(int move, int color, corner_tree_pattern *leaf, int t, int *,
                              int)
  {
    smoke_run *self = corner_self;
    if (self->target_ && self->target_ != leaf)
      return;
    self->leaf_calls(leaf, move, t, color, true);
  }
};

smoke_run *smoke_run::corner_self = nullptr;

// A legal point of the board outside the marked area where a move of color captures
// nothing, so that the matched pattern stays as it was; 0 when there is none.
int smoke_run::trial_point(const std::vector<bool> &near, int color)
{
  std::vector<int> candidates;
  for (int i = 0; i < board_size; i++)
    for (int j = 0; j < board_size; j++) {
      int pos = pos_of(i, j);
      if (board[pos] == EMPTY && !near[pos] && is_legal(pos, color) &&
          !captures_anything(pos, color))
        candidates.push_back(pos);
    }
  return candidates.empty() ? 0 : candidates[random(static_cast<int>(candidates.size()))];
}

void smoke_run::pattern_calls(pattern *p, int anchor, int t, int color, bool trial_allowed)
{
  // A pattern with nothing to run spends none of the position's calls.
  if (!p->test && !p->helper)
    return;
  int move = anchor + transformed_offset_table[p->move_index][t];
  // The shape callback drops an illegal move before any test; a pattern that
  // leaves its move point unlisted may match with a stone there.
  if (entry_.shape_callback_only && board[move] != EMPTY)
    return;
  if (calls_left_-- <= 0)
    return;
  context_ = std::string("pattern ") + p->name + " for " + (color == WHITE ? "White" : "Black") +
             " at move " + point_text(move) + ", transformation " + std::to_string(t) +
             ", stackp " + std::to_string(stackp);
  if (p->test || p->helper)
    runs_[p]++;
  auto constraint = [&] {
    return !(p->test_flags & 1) ||
           checked(p->name, "the constraint", true, [&] { return p->test(t, move, color, 0); });
  };
  auto helper = [&] {
    return !p->helper ||
           checked(p->name, "the helper", true, [&] { return p->helper(p, t, move, color); });
  };
  auto action = [&](int value) {
    if (p->test_flags & 2)
      checked(p->name, "the action", false, [&] { return p->test(t, move, color, value); });
  };
  bool accepted = constraint() && helper();
  if (entry_.calls == SHAPE_CALLS && accepted)
    action(1);
  if (entry_.calls == INFLUENCE_CALLS) {
    if (accepted && (p->class_bits & 0x80000))
      action(1);
    if ((p->class_bits & 0x200) && constraint())
      action(2);
  }
  EXPECT_TRUE(board_core_consistent()) << context_;

  // Some matches again after a trial move outside the pattern's box.
  if (!trial_allowed || random(3) != 0)
    return;
  if (p->helper && entry_.shape_callback_only)
    return;
  std::vector<bool> near(BOARDSIZE, false);
  for (int i = p->row_min; i <= p->row_max; i++)
    for (int j = p->col_min; j <= p->col_max; j++) {
      int pos = anchor + transformed_offset_table[offset_index_of(i, j)][t];
      if (pos >= 0 && pos < BOARDSIZE)
        near[pos] = true;
    }
  int trial_color = random(2) ? WHITE : BLACK;
  int pos = trial_point(near, trial_color);
  if (pos && trymove(pos, trial_color, "smoke test", 0)) {
    pattern_calls(p, anchor, t, color, false);
    pop_move();
    EXPECT_TRUE(board_core_consistent()) << context_;
  }
}

void smoke_run::leaf_calls(corner_tree_pattern *leaf, int move, int t, int color,
                           bool trial_allowed)
{
  if (calls_left_-- <= 0)
    return;
  context_ = std::string("leaf ") + leaf->name + " for " + (color == WHITE ? "White" : "Black") +
             " at move " + point_text(move) + ", transformation " + std::to_string(t) +
             ", stackp " + std::to_string(stackp);
  if (!leaf->test)
    return;
  runs_[leaf]++;
  bool accepted = !(leaf->test_flags & 1) ||
                  checked(leaf->name, "the constraint", true,
                          [&] { return leaf->test(t, move, color, 0); });
  if (accepted && (leaf->test_flags & 2))
    checked(leaf->name, "the action", false, [&] { return leaf->test(t, move, color, 1); });
  EXPECT_TRUE(board_core_consistent()) << context_;
  if (!trial_allowed || random(3) != 0)
    return;
  // The leaf's rectangle lies in a corner square within reach of the move.
  int far = 0;
  for (int k : {leaf->far_corner_index % 37 - 18, leaf->far_corner_index / 37 - 18})
    far = std::max(far, k);
  std::vector<bool> near(BOARDSIZE, false);
  int mi = row_of(move), mj = col_of(move), m = board_size - 1;
  for (int corner = 0; corner < 4; corner++) {
    int ci = corner & 1 ? m : 0, cj = corner & 2 ? m : 0;
    if (abs(mi - ci) > far || abs(mj - cj) > far)
      continue;
    for (int i = 0; i < board_size; i++)
      for (int j = 0; j < board_size; j++)
        if (abs(i - ci) <= far && abs(j - cj) <= far)
          near[pos_of(i, j)] = true;
  }
  int trial_color = random(2) ? WHITE : BLACK;
  int pos = trial_point(near, trial_color);
  if (pos && trymove(pos, trial_color, "smoke test", 0)) {
    leaf_calls(leaf, move, t, color, false);
    pop_move();
    EXPECT_TRUE(board_core_consistent()) << context_;
  }
}

// Sets up an n x n position from cells (row-major, EMPTY, WHITE or BLACK). A string
// without liberties loses stones, first those not kept for the pattern.
void smoke_run::set_up(const std::vector<int> &cells, int n, const std::vector<bool> &keep)
{
  board_size = n;
  reset_board();
  for (int i = 0; i < n; i++)
    for (int j = 0; j < n; j++)
      if (cells[i * n + j] != EMPTY)
        setup_add_stone(pos_of(i, j), cells[i * n + j]);
  for (bool kept_too : {false, true}) {
    bool removed = true;
    while (removed) {
      removed = false;
      for (int i = 0; i < n && !removed; i++)
        for (int j = 0; j < n && !removed; j++) {
          int pos = pos_of(i, j);
          if (IS_STONE(board[pos]) && countlib(pos) == 0 && (kept_too || !keep[i * n + j])) {
            setup_remove_stone(pos);
            removed = true;
          }
        }
    }
  }
  ASSERT_TRUE(board_core_consistent());
  reading_tt_clear();
  pcache_clear_all();
  clear_liberty_cache();
  clear_exact_liberty_cache();
  if (entry_.prepare)
    entry_.prepare(rng_);
  analyse_position();
  if (entry_.after_analysis)
    entry_.after_analysis(rng_);
}

// Matches the database on the position for color (both colours for a random game).
void smoke_run::match_position(int color)
{
  for (int c : {WHITE, BLACK}) {
    if (color && c != color)
      continue;
    if (entry_.tree) {
      corner_self = this;
      match_corner_patterns(corner_callback, c, entry_.tree);
    } else {
      match_patterns(pattern_callback, entry_.color_code ? entry_.color_code : c, entry_.db,
                     this, nullptr);
    }
  }
}

// Sets up the n x n cells turned by a random board symmetry and matches them for
// color, calling the tests of the target's matches only.
void smoke_run::turn_and_match(const std::vector<int> &cells, const std::vector<bool> &kept,
                               int n, const void *target, int color)
{
  int s = random(8);
  std::vector<int> turned(n * n);
  std::vector<bool> keep(n * n);
  for (int i = 0; i < n; i++)
    for (int j = 0; j < n; j++) {
      int ti, tj;
      board_symmetry(s, n, i, j, &ti, &tj);
      turned[ti * n + tj] = cells[i * n + j];
      keep[ti * n + tj] = kept[i * n + j];
    }
  set_up(turned, n, keep);
  target_ = target;
  match_position(color);
  target_ = nullptr;
}

// A position holding the pattern: its cells as its point list and window words give
// them (transformation 0), '?' cells and the rest of the board filled at random, the
// whole board then turned by a random symmetry.
void smoke_run::build_around(pattern *p, int attempt)
{
  // Cells relative to the anchor: kind, or -1 for off the board.
  std::map<std::pair<int, int>, int> cells;
  for (int k = 0; k < p->patn_count; k++) {
    int oi = p->patn[k].offset_index;
    cells[{oi % 37 - 18, oi / 37 - 18}] = p->patn[k].att;
  }
  for (int i = -1; i <= 2; i++)
    for (int j = -1; j <= 2; j++) {
      int shift = 30 - 2 * ((i + 1) * 4 + (j + 1));
      unsigned mask = (p->window_mask[0] >> shift) & 3, value = (p->window_value[0] >> shift) & 3;
      if (mask == 3)
        cells[{i, j}] = value == 3 ? -1 : value == 2 ? ATT_X : value == 1 ? ATT_O : ATT_dot;
      else if (mask == 1)
        cells[{i, j}] = ATT_x;
      else if (mask == 2)
        cells[{i, j}] = ATT_o;
    }
  int height = p->row_max - p->row_min + 1, width = p->col_max - p->col_min + 1;
  int n = std::max({5, height, width}) + random(19 - std::max({5, height, width}) + 1);
  int ai = -p->row_min + random(n - height + 1);
  int aj = -p->col_min + random(n - width + 1);
  if (p->edge_mask & 1)
    ai = -p->row_min;
  if (p->edge_mask & 2)
    ai = n - 1 - p->row_max;
  if (p->edge_mask & 8)
    aj = -p->col_min;
  if (p->edge_mask & 4)
    aj = n - 1 - p->col_max;
  int color = random(2) ? WHITE : BLACK, other = OTHER_COLOR(color);
  // Stones around, in tenths; the box's free cells ('?', and in an automaton database
  // the empty points it does not list) stay empty in every other attempt.
  int density = random(4), box_density = attempt % 2 ? 0 : 3;
  std::vector<int> frame_cells(n * n, EMPTY);
  std::vector<bool> frame_keep(n * n, false);
  for (int i = 0; i < n; i++)
    for (int j = 0; j < n; j++) {
      int bi = i - ai, bj = j - aj;
      bool in_box = bi >= p->row_min && bi <= p->row_max && bj >= p->col_min && bj <= p->col_max;
      if (random(10) < (in_box ? box_density : density))
        frame_cells[i * n + j] = random(2) ? WHITE : BLACK;
    }
  for (const auto &[at, kind] : cells) {
    int i = ai + at.first, j = aj + at.second;
    if (kind < 0 || i < 0 || j < 0 || i >= n || j >= n)
      continue;
    int &cell = frame_cells[i * n + j];
    frame_keep[i * n + j] = true;
    switch (kind) {
      case ATT_X: cell = other; break;
      case ATT_O: cell = color; break;
      case ATT_x: cell = random(2) ? other : EMPTY; break;
      case ATT_o: cell = random(2) ? color : EMPTY; break;
      default: cell = EMPTY; break;
    }
  }
  turn_and_match(frame_cells, frame_keep, n, p, color);
}

// A position holding a leaf's walk in the upper left corner, the rest of the board
// outside the leaf's rectangle filled at random, then turned by a random symmetry.
void smoke_run::build_around(const std::vector<const corner_node *> &walk,
                             const corner_node *leaf_node)
{
  corner_tree_pattern *leaf = leaf_node->leaf_pattern;
  int far_i = leaf->far_corner_index % 37 - 18, far_j = leaf->far_corner_index / 37 - 18;
  int least = std::max({5, far_i + 1, far_j + 1});
  int n = least + random(19 - least + 1);
  int first = random(2) ? WHITE : BLACK;
  int density = random(4);
  std::vector<int> frame_cells(n * n, EMPTY);
  std::vector<bool> frame_keep(n * n, false);
  for (int i = 0; i < n; i++)
    for (int j = 0; j < n; j++)
      if ((i > far_i || j > far_j) && random(10) < density)
        frame_cells[i * n + j] = random(2) ? WHITE : BLACK;
  for (const corner_node *node : walk) {
    int i = node->move_index % 37 - 18, j = node->move_index / 37 - 18;
    frame_cells[i * n + j] = node->colour_code ? OTHER_COLOR(first) : first;
    frame_keep[i * n + j] = true;
  }
  turn_and_match(frame_cells, frame_keep, n, leaf,
                 leaf_node->colour_code ? OTHER_COLOR(first) : first);
}

// A random game of legal moves on a random board; then every match of both colours.
void smoke_run::random_game()
{
  const int sizes[] = {7, 9, 13, 19};
  int n = sizes[random(4)];
  std::vector<int> cells(n * n, EMPTY);
  set_up(cells, n, std::vector<bool>(n * n, false));
  int moves = random(n * n * 2 / 3);
  int color = BLACK;
  for (int k = 0; k < moves; k++) {
    int pos = pos_of(random(n), random(n));
    if (board[pos] == EMPTY && is_legal(pos, color))
      play_move_unrecorded(pos, color, 0);
    color = OTHER_COLOR(color);
  }
  ASSERT_TRUE(board_core_consistent());
  if (entry_.prepare)
    entry_.prepare(rng_);
  analyse_position();
  if (entry_.after_analysis)
    entry_.after_analysis(rng_);
  match_position(0);
}

// Attempts per pattern, and the runs after which a pattern needs no more positions.
// A pattern whose box reaches beyond the 4 x 4 block needs its stones there by chance,
// so it gets more attempts: otherwise whether it runs at all hangs on the random
// stream the patterns before it leave.
constexpr int ATTEMPTS_PER_PATTERN = 32;
constexpr int ATTEMPTS_BEYOND_BLOCK = 96;
constexpr int RUNS_WANTED = 2;
constexpr int RANDOM_GAMES = 12;
constexpr int CALLS_PER_POSITION = 400;

void smoke_run::run_all()
{
  std::vector<std::string> never_ran;
  if (entry_.db) {
    // Patterns without a test or helper have nothing to run.
    for (pattern *p = entry_.db->table; p->patn; p++) {
      const bool beyond_block = p->row_min < -1 || p->row_max > 2 || p->col_min < -1 || p->col_max > 2;
      const int attempts = beyond_block ? ATTEMPTS_BEYOND_BLOCK : ATTEMPTS_PER_PATTERN;
      for (int k = 0; k < attempts && (p->test || p->helper) && runs_[p] < RUNS_WANTED; k++) {
        calls_left_ = CALLS_PER_POSITION;
        build_around(p, k);
      }
    }
  } else {
    // Every leaf with its walk, from a depth-first walk of the tree.
    std::vector<const corner_node *> path;
    auto visit = [&](auto &&self, const corner_node *node) -> void {
      if (node->leaf_pattern)
        for (int k = 0; k < ATTEMPTS_PER_PATTERN && runs_[node->leaf_pattern] < RUNS_WANTED &&
                        node->leaf_pattern->test;
             k++) {
          calls_left_ = CALLS_PER_POSITION;
          build_around(path, node);
        }
      path.push_back(node);
      for (int c = 0; c < node->child_count; c++)
        self(self, node->children + c);
      path.pop_back();
    };
    for (int k = 0; k < entry_.tree->top_count; k++)
      visit(visit, entry_.tree->top_nodes + k);
  }
  for (int k = 0; k < RANDOM_GAMES; k++) {
    calls_left_ = CALLS_PER_POSITION;
    random_game();
  }

  if (entry_.db) {
    for (pattern *p = entry_.db->table; p->patn; p++)
      if ((p->test || p->helper) && !runs_[p])
        never_ran.push_back(p->name);
  } else {
    auto visit = [&](auto &&self, const corner_node *node) -> void {
      if (node->leaf_pattern && node->leaf_pattern->test && !runs_[node->leaf_pattern])
        never_ran.push_back(node->leaf_pattern->name);
      for (int c = 0; c < node->child_count; c++)
        self(self, node->children + c);
    };
    for (int k = 0; k < entry_.tree->top_count; k++)
      visit(visit, entry_.tree->top_nodes + k);
  }
  std::string names;
  for (const std::string &name : never_ran)
    names += " " + name;
  EXPECT_TRUE(never_ran.empty()) << entry_.name << ": tests that never ran:" << names;
}

// Test names show the database.
void PrintTo(const smoke_database &entry, std::ostream *out) { *out << entry.name; }

class PatternSmoke : public ::testing::TestWithParam<smoke_database> {};

TEST_P(PatternSmoke, EveryTestRunsAndLeavesThePositionAlone)
{
  static bool tables_ready = false;
  init_board_core_for_tests();
  if (!tables_ready) {
    init_transformed_offsets();
    init_dfa_matching();
    reading_tt_init(1 << 20);
    pcache_init_all();
    tables_ready = true;
  }
  apply_level_settings(0, 0);
  smoke_run run(GetParam(), 20261219);
  run.run_all();
}

INSTANTIATE_TEST_SUITE_P(Databases, PatternSmoke, ::testing::ValuesIn(smoke_databases),
                         [](const ::testing::TestParamInfo<smoke_database> &info) {
                           return std::string(info.param.name);
                         });

}  // namespace
