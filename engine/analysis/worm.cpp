// Builds the table of strings, with their liberties, shape measures and the moves that capture or
// save them, and passes the results on as influence and move reasons. make_worms runs the steps in
// a fixed order because later ones read what earlier ones stored: attacks come before defences,
// and the test for inessential strings comes last. Stones carry copies of their string's record,
// so a change is made at the origin and then copied. Candidate moves are tried on the board and
// taken back, and one side's code is WIN minus what the other side can still achieve.
#define ENGINE_MODULE_PATH "engine/worm"
#include "engine/analysis/worm.h"

#include <cstring>

#include "engine/analysis/influence.h"
#include "engine/board/options.h"
#include "engine/board/printutils.h"
#include "engine/genmove/move_reasons.h"
#include "engine/reading/depth_settings.h"
#include "engine/reading/multi_string.h"
#include "engine/reading/point_list.h"
#include "engine/reading/reading.h"
#include "engine/reading/tactical_predicates.h"
#include "engine/reading/unconditional_life.h"
#include "patterns/matchpat.h"
#include "patterns/symmetry.h"
#include "patterns/worm_databases.h"

worm_record worm[POINT_TABLE_SIZE];
int near_black_worms[POINT_TABLE_SIZE][MAX_NEAR_WORMS];
int near_white_worms[POINT_TABLE_SIZE][MAX_NEAR_WORMS];
int near_black_worm_count[POINT_TABLE_SIZE];
int near_white_worm_count[POINT_TABLE_SIZE];

namespace {

constexpr int DEBUG_WORMS = 0x400;
constexpr int MAX_LIBERTIES = 241;
constexpr int MAX_STONES = MAX_BOARD_SIZE * MAX_BOARD_SIZE;

// The board is tested as well as the record, so a string captured by a trial move drops out while
// the table still describes it.
bool is_worm_origin(int pos) {
  return ON_BOARD1(pos) && IS_STONE(board[pos]) && worm[pos].origin == pos;
}

// Loops over worm origins visit the board in position order.
template <typename Visit>
void for_each_worm_origin(Visit visit) {
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
    if (is_worm_origin(pos))
      visit(pos);
}

// The steps below work from the real position; a trial move left on the board by an earlier step
// stops here.
void assert_game_position() { engine_assert(stackp == 0, 0); }

void build_records() {
  for (int pos = 0; pos < POINT_TABLE_SIZE; pos++)
    worm[pos] = worm_record{};
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
    worm[pos].origin = 0;
  // An origin of 0 means not yet claimed. The scan goes upwards and each string is spread as soon
  // as it is met, so the origin is the lowest position of the string. An empty point becomes its
  // own origin and gets no liberties or size.
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (!ON_BOARD1(pos) || worm[pos].origin != 0)
      continue;
    worm_record &w = worm[pos];
    w.color = board[pos];
    w.origin = pos;
    w.inessential = 0;
    w.invincible = 0;
    w.unconditional_status = UNKNOWN;
    w.effective_size = 0.0f;
    if (IS_STONE(board[pos])) {
      w.liberties = countlib(pos);
      w.size = countstones(pos);
      spread_worm_record(pos);
    }
  }
}

// Writes each marked point directly instead of spreading from the origin. A mark of 1 on a stone
// of color makes it invincible as well as alive, while other non-zero marks make it just alive.
// Marked opposing stones are dead, and marked empty points are territory of color.
void set_unconditional_status() {
  for (int color = WHITE; color <= BLACK; color++) {
    int marks[POINT_TABLE_SIZE];
    unconditional_life(marks, color);
    for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
      if (!ON_BOARD1(pos) || marks[pos] == 0)
        continue;
      if (board[pos] == color) {
        worm[pos].unconditional_status = ALIVE;
        if (marks[pos] == 1)
          worm[pos].invincible = 1;
      } else if (board[pos] == EMPTY) {
        worm[pos].unconditional_status = color == WHITE ? WHITE_TERRITORY : BLACK_TERRITORY;
      } else {
        worm[pos].unconditional_status = DEAD;
      }
    }
  }
}

void find_attacks() {
  assert_game_position();
  for_each_worm_origin([](int str) {
    if (verbose)
      engine_printf("considering attack of %1m\n", str);
    // The lists are emptied at the origin and copied at once, because no update follows when
    // attack finds nothing and the other stones would then keep old points.
    for (int k = 0; k < MAX_TACTICAL_POINTS; k++) {
      worm[str].attack_points[k] = 0;
      worm[str].attack_codes[k] = 0;
      worm[str].defense_points[k] = 0;
      worm[str].defense_codes[k] = 0;
    }
    spread_worm_record(str);
    int move = 0;
    int code = attack(str, &move);
    if (code) {
      if (debug_flags & DEBUG_WORMS)
        engine_printf("worm at %1m can be attacked at %1m\n", str, move);
      change_attack(str, move, code);
    }
  });
}

void find_defenses() {
  assert_game_position();
  for_each_worm_origin([](int str) {
    if (worm[str].attack_codes[0] == 0)
      return;
    if (verbose)
      engine_printf("considering defense of %1m\n", str);
    int move = 0;
    int code = find_defense(str, &move);
    if (code) {
      if (verbose)
        engine_printf("worm at %1m can be defended at %1m\n", str, move);
      // A success without a move leaves no point to store, and the attacker's point is not tried
      // either.
      if (move)
        change_defense_point(str, move, code);
      return;
    }
    // The attacker's own point, when it is no liberty, may defend as well.
    int a = worm[str].attack_points[0];
    if (!is_liberty_of_string(a, str) && trymove(a, worm[str].color, "make_worms", 0)) {
      // With the string's own colour on that point, the attacker's remaining result is turned
      // round: r of 0 stores WIN, a partial r stores the rest, and r equal to WIN means the move
      // did not help.
      int r = attack(str, nullptr);
      if (r != WIN) {
        change_defense_point(str, a, WIN - r);
        if (verbose)
          engine_printf("worm at %1m can be defended at %1m with code %d\n", str, a, WIN - r);
      }
      pop_move();
    }
  });
}

// Looks for further attack and defence points among the liberties of strings already known to be
// attackable. It needs the results of find_attacks and find_defenses: points already listed are
// not read again, and defence points are sought just for strings that have a defence.
void try_liberties() {
  assert_game_position();
  for_each_worm_origin([](int str) {
    if (worm[str].attack_codes[0] == 0)
      return;
    int color = worm[str].color;
    int other = OTHER_COLOR(color);
    int libs[MAX_LIBERTIES];
    int n = string_liberties(str, MAX_LIBERTIES, libs);
    for (int k = 0; k < n; k++) {
      int lib = libs[k];
      if (!worm_attack_point_known(lib, str) && trymove(lib, other, "make_worms", str)) {
        if (board[str] == EMPTY) {
          change_attack(str, lib, WIN);
        } else if (attack(str, nullptr)) {
          // The defender moves next, so the liberty is worth what the defence leaves over: d of 0
          // gives WIN, d of WIN gives nothing. The attack call before it drops moves after which
          // the string could not be captured even if it were left alone.
          int d = find_defense(str, nullptr);
          if (d != WIN)
            change_attack(str, lib, WIN - d);
        }
        pop_move();
      }
      if (!worm_defense_point_known(lib, str) && worm[str].defense_codes[0] != 0 &&
          trymove(lib, color, "make_worms", 0)) {
        int a = attack(str, nullptr);
        if (a != WIN)
          change_defense_point(str, lib, WIN - a);
        pop_move();
      }
    }
  });
}

bool blocked(int pos, int other) { return !ON_BOARD1(pos) || board[pos] == other; }

void find_higher_order_liberties() {
  assert_game_position();
  for_each_worm_origin([](int str) {
    int color = worm[str].color;
    int other = OTHER_COLOR(color);
    char liberty_map[POINT_TABLE_SIZE];
    char walked[POINT_TABLE_SIZE];
    std::memset(liberty_map, 0, sizeof liberty_map);
    int libs[MAX_LIBERTIES];
    int lib1 = string_liberties(str, MAX_LIBERTIES, libs);
    for (int k = 0; k < lib1; k++)
      liberty_map[libs[k]] = 1;
    // A liberty squeezed between opponent stones or the edge leads nowhere.
    for (int k = 0; k < lib1; k++) {
      int lib = libs[k];
      // Clearing the entry keeps count_liberties_of_order from walking on through this point.
      if ((blocked(NORTH(lib), other) && blocked(SOUTH(lib), other)) ||
          (blocked(WEST(lib), other) && blocked(EAST(lib), other)))
        liberty_map[lib] = 0;
    }
    int *orders[3] = {&worm[str].order2_liberties, &worm[str].order3_liberties,
                      &worm[str].order4_liberties};
    // liberty_map carries over between rounds, so each round counts just the points beyond those
    // already reached, while walked starts afresh. A lone stone far from the edge and other stones
    // gets 8, 12 and 16 for the three orders.
    for (int *order : orders) {
      *order = 0;
      std::memset(walked, 0, sizeof walked);
      count_liberties_of_order(str, order, liberty_map, walked, color);
    }
    int pos = str;
    engine_assert(worm[pos].liberties == lib1, pos);
    // find_cutting_stones writes cutstone only where it finds two neighbours, so the field has to
    // be cleared beforehand.
    worm[str].cutstone = 0;
    worm[str].cutstone2 = 0;
    spread_worm_record(str);
  });
}

void find_cutting_stones() {
  assert_game_position();
  for_each_worm_origin([](int pos) {
    int other = OTHER_COLOR(worm[pos].color);
    int w1 = 0;
    int w2 = 0;
    for (int pos2 = BOARD_FIRST_POINT; pos2 <= BOARD_LAST_POINT; pos2++) {
      if (board[pos2] != other)
        continue;
      for (int k = 0; k < 4; k++) {
        if (!ON_BOARD1(pos2 + delta[k]) || worm[pos2 + delta[k]].origin != pos)
          continue;
        engine_assert(board[pos2 + delta[k]] == board[pos], pos2);
        // w1 is the first opposing string met and w2 the last one that differs from it. With one
        // neighbour, or none, w2 stays 0 and nothing is stored.
        if (w1 == 0)
          w1 = worm[pos2].origin;
        else if (worm[pos2].origin != w1)
          w2 = worm[pos2].origin;
      }
    }
    if (w2 != 0) {
      // 1 when the two neighbours share a liberty, 2 when they do not. This changes the origin's
      // record alone; find_genus runs next and copies it to the other stones, where find_lunches
      // reads it.
      worm[pos].cutstone = count_common_liberties(w1, w2) > 0 ? 1 : 2;
      if (debug_flags & DEBUG_WORMS)
        engine_printf("Worm at %1m has w1 %1m and w2 %1m, cutstone %d\n", pos, w1, w2,
                      worm[pos].cutstone);
    }
  });
}

// Floods everything that is not the string itself, stones of both colours included, by orthogonal
// steps.
void mark_genus_region(int str, int pos, char marks[]) {
  marks[pos] = 1;
  for (int k = 0; k < 4; k++) {
    int n = pos + delta[k];
    if (ON_BOARD1(n) && !marks[n] && (board[n] == EMPTY || worm[n].origin != str))
      mark_genus_region(str, n, marks);
  }
}

void find_genus() {
  assert_game_position();
  for_each_worm_origin([](int str) {
    char marks[POINT_TABLE_SIZE];
    std::memset(marks, 0, sizeof marks);
    // Starting at -1 makes the result the number of separate regions around the string, less one:
    // a string that divides nothing gets 0, and one that closes off a single inner area gets 1.
    int g = -1;
    for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
      if (!ON_BOARD1(pos) || marks[pos])
        continue;
      if (board[pos] == EMPTY || worm[pos].origin != str) {
        mark_genus_region(str, pos, marks);
        g++;
      }
    }
    worm[str].genus = g;
    spread_worm_record(str);
  });
}

// After the other colour plays at pos, an attackable string of the other
// colour that lost its defence gains pos as an attack point.
void review_attack_after(int pos, int s) {
  // Goes on only when the move at pos lowered the defence and the attack is at least as good as
  // the one on record.
  int d = find_defense(s, nullptr);
  if (!(d < worm[s].defense_codes[0] && attack(s, nullptr) >= worm[s].attack_codes[0]))
    return;
  // The defence on record is tried too, in case find_defense did not come up with it, and the
  // better result counts. If the record says WIN and both now give 0, pos is stored as an attack
  // with WIN.
  if (trymove(worm[s].defense_points[0], worm[s].color, "make_worms", 0)) {
    int t = WIN - attack(s, nullptr);
    if (t > d)
      d = t;
    pop_move();
  }
  if (d >= worm[s].defense_codes[0])
    return;
  if (debug_flags & DEBUG_WORMS)
    engine_printf("adding point of attack of %1m at %1m with code %d\n", s, pos, WIN - d);
  change_attack(s, pos, WIN - d);
}

// The mirror of review_attack_after, with a stone of the string's own colour at pos. The point is
// stored only if the attacker now gets less than the recorded code, even when starting from the
// attack point on record. If that attack captures at once, it counts as WIN.
void review_defense_after(int pos, int s) {
  int a = attack(s, nullptr);
  if (a >= worm[s].attack_codes[0])
    return;
  if (trymove(worm[s].attack_points[0], OTHER_COLOR(worm[s].color), "make_worms", 0)) {
    int t = board[s] == EMPTY ? WIN : WIN - find_defense(s, nullptr);
    if (t > a)
      a = t;
    pop_move();
  }
  if (a >= worm[s].attack_codes[0])
    return;
  if (debug_flags & DEBUG_WORMS)
    engine_printf("adding point of defense of %1m at %1m with code %d\n", s, pos, WIN - a);
  change_defense_point(s, pos, WIN - a);
}

void review_moves_of_both_colors() {
  assert_game_position();
  int mask[POINT_TABLE_SIZE];
  std::memset(mask, 0, sizeof mask);
  for_each_worm_origin([&](int str) {
    // Colours serve as bits, so a point that matters to both sides is tried for each of them.
    // Strings without a stored point set entry 0, which stands for no move and is not tried below.
    mask[worm[str].defense_points[0]] |= worm[str].color;
    mask[worm[str].attack_points[0]] |= OTHER_COLOR(worm[str].color);
  });
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (!ON_BOARD1(pos))
      continue;
    for (int color = WHITE; color <= BLACK; color++) {
      if (!(mask[pos] & color) || !trymove(pos, color, "make_worms", 0))
        continue;
      if (debug_flags & DEBUG_WORMS)
        engine_printf("trying %1m\n", pos);
      // The changed depth values must last just as long as this trial move: each accepted trymove
      // here needs both lower_depth_values and pop_move at the end.
      raise_depth_values();
      for (int s = BOARD_FIRST_POINT; s <= BOARD_LAST_POINT; s++) {
        // Captured strings fail this test. The stone just played passes it, but its record is
        // still that of an empty point without attack codes, so neither branch takes it.
        if (!is_worm_origin(s) || !IS_STONE(board[s]))
          continue;
        if (worm[s].color == OTHER_COLOR(color) && worm[s].attack_codes[0] != 0 &&
            worm[s].defense_codes[0] != 0)
          review_attack_after(pos, s);
        else if (worm[s].color == color && worm[s].attack_codes[0] != 0)
          review_defense_after(pos, s);
      }
      lower_depth_values();
      pop_move();
    }
  }
}

// For two touching strings, of the same or of different colours, that can both be attacked: where
// one has no defence yet, the point that attacks the other may rescue it. The point is kept if
// does_defend accepts it, and is then stored as WIN.
void rescue_pair(int p, int q) {
  if (!IS_STONE(board[p]) || !IS_STONE(board[q]) || worm[p].origin == worm[q].origin)
    return;
  if (worm[p].attack_codes[0] == 0 || worm[q].attack_codes[0] == 0)
    return;
  if (worm[p].defense_codes[0] == 0 && does_defend(worm[q].attack_points[0], p))
    change_defense_point(p, worm[q].attack_points[0], WIN);
  if (worm[q].defense_codes[0] == 0 && does_defend(worm[p].attack_points[0], q))
    change_defense_point(q, worm[p].attack_points[0], WIN);
}

// Looking south and then east covers each pair of adjacent points once, as the opposite directions
// would only repeat them.
void find_mutual_rescues() {
  assert_game_position();
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
    if (ON_BOARD1(pos) && ON_BOARD1(SOUTH(pos)))
      rescue_pair(pos, SOUTH(pos));
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
    if (ON_BOARD1(pos) && ON_BOARD1(EAST(pos)))
      rescue_pair(pos, EAST(pos));
}

void find_lunches() {
  assert_game_position();
  for_each_worm_origin([](int w) {
    int other = OTHER_COLOR(worm[w].color);
    int lunch = 0;
    for (int q = BOARD_FIRST_POINT; q <= BOARD_LAST_POINT; q++) {
      if (board[q] != other)
        continue;
      // All eight directions are used, so diagonal contact is enough. One contact settles the
      // stone, and the break moves on to the next.
      for (int k = 0; k < 8; k++) {
        int n = q + delta[k];
        if (!ON_BOARD1(n) || worm[n].origin != w)
          continue;
        engine_assert(stackp == 0, q);
        // The higher cutstone wins, and between equals the fewer liberties: cutstone 2 with four
        // liberties is preferred to cutstone 1 with two. Stones in ko are passed over.
        if (worm[q].attack_codes[0] != 0 && !point_in_ko(q) &&
            (lunch == 0 || worm[q].cutstone > worm[lunch].cutstone ||
             (worm[q].cutstone == worm[lunch].cutstone &&
              worm[q].liberties < worm[lunch].liberties)))
          lunch = worm[q].origin;
        break;
      }
    }
    // The code is checked after the choice, on the chosen string, and any code but WIN or KO_A
    // clears the field.
    if (lunch != 0 && (worm[lunch].attack_codes[0] == WIN || worm[lunch].attack_codes[0] == KO_A)) {
      worm[w].lunch = lunch;
      if (debug_flags & DEBUG_WORMS)
        engine_printf("lunch found for %1m at %1m\n", w, lunch);
    } else {
      worm[w].lunch = 0;
    }
    spread_worm_record(w);
  });
}

// A defence threat: after the move the string is capturable yet defensible.
void try_defense_threat(int s, int move, int str_tag) {
  if (!trymove(move, worm[s].color, "threaten defense", str_tag))
    return;
  // The move must not rescue the string by itself, or it would be a defence and not a threat. The
  // attack still has to give WIN, and the code stored is what a second own move then achieves.
  if (attack(s, nullptr) == WIN) {
    int d = find_defense(s, nullptr);
    if (d)
      change_defense_threat_point(s, move, d);
  }
  pop_move();
}

// Strings that cannot be attacked get attack threats, attackable ones with a defence get nothing,
// and lost ones try their liberties and the empty points beside these. attack_threats fills the
// origin's record without copying it to the other stones; add_worm_move_reasons reads it from the
// origin.
void collect_worm_threats() {
  for_each_worm_origin([](int s) {
    if (worm[s].attack_codes[0] == 0) {
      attack_threats(s, MAX_TACTICAL_POINTS, worm[s].attack_threat_points,
                     worm[s].attack_threat_codes);
      return;
    }
    if (worm[s].defense_codes[0] != 0)
      return;
    int libs[MAX_LIBERTIES];
    int n = string_liberties(s, MAX_LIBERTIES, libs);
    for (int k = 0; k < n; k++) {
      int lib = libs[k];
      try_defense_threat(s, lib, 0);
      for (int j = 0; j < 4; j++) {
        int nb = lib + delta[j];
        if (ON_BOARD1(nb) && board[nb] == EMPTY && !is_liberty_of_string(nb, s))
          try_defense_threat(s, nb, s);
      }
    }
  });
}

// Walks from the string through its own stones and empty points. Stones of any other string stop
// the walk, friendly ones too, and add their colour to border as a bit. edge counts empty edge
// points, not the string's own stones there.
void scan_empty_region(int pos, char mx[], int *border, int *edge, int str) {
  engine_assert(mx[pos] == 0, pos);
  mx[pos] = 1;
  if (board[pos] == EMPTY && is_edge_point(pos))
    (*edge)++;
  for (int k = 0; k < 4; k++) {
    int n = pos + delta[k];
    if (!ON_BOARD1(n) || mx[n])
      continue;
    if (IS_STONE(board[n]) && worm[n].origin != str)
      *border |= board[n];
    else
      scan_empty_region(n, mx, border, edge, str);
  }
}

// Reads genus, order2_liberties, cutstone and lunch, so it has to run after the steps that set
// them.
void find_inessential_strings() {
  for_each_worm_origin([](int str) {
    if (worm[str].genus != 0 || worm[str].order2_liberties != 0 || worm[str].cutstone != 0 ||
        worm[str].lunch != 0)
      return;
    char marks[POINT_TABLE_SIZE];
    std::memset(marks, 0, sizeof marks);
    int border = EMPTY;
    int edge = 0;
    scan_empty_region(str, marks, &border, &edge, str);
    int pos = str;
    int border_color = border;
    // No border colour means the walk met no other string, so this string must be the only one on
    // the board.
    if (border == EMPTY)
      engine_assert(border_color == EMPTY &&
                        ((pos == 0 && stones_on_board(BLACK | WHITE) == 0) ||
                         (pos != 0 && stones_on_board(BLACK | WHITE) == countstones(pos))),
                    pos);
    // With both colours around, border holds both bits and equals neither, so the string is not
    // marked.
    if ((border == WHITE || border == BLACK) && edge <= 2) {
      worm[str].inessential = 1;
      if (debug_flags & DEBUG_WORMS)
        engine_printf("Worm %1m identified as inessential.\n", str);
      spread_worm_record(str);
    }
  });
}

// A pattern's constraint and helper must both accept the match.
bool pattern_accepts(pattern *pattern, int transformation, int move, int color,
                     const char *kind) {
  // The constraint is called only when the lowest bit of test_flags is set. A zero result from
  // either call rejects the match.
  if ((pattern->test_flags & 1) && !pattern->test(transformation, move, color, 0))
    return false;
  if (pattern->helper && !pattern->helper(pattern, transformation, move, color)) {
    if (debug_flags & DEBUG_WORMS)
      engine_printf("%s pattern %s+%d rejected by helper at %1m\n", kind, pattern->name,
                    transformation, move);
    return false;
  }
  return true;
}

int pattern_point_at(int anchor, const pattern_point &point, int transformation) {
  return anchor + transformed_offset_table[point.offset_index][transformation];
}

// Works while trial moves are on the board, which spread_worm_record does not allow. Stones are
// found through the table, so a trial stone joined to the string gets no record. Stones captured
// in the trial are skipped too, and catch up at the next spread from the origin.
void copy_to_worm_stones(int str) {
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
    if (pos != str && ON_BOARD1(pos) && board[pos] == worm[str].color && worm[pos].origin == str)
      worm[pos] = worm[str];
}

}  // namespace

// Copies the whole record of pos, whichever stone of the string that is. pos must therefore hold
// the newest data: anything written just to another stone is overwritten. The stones come from the
// board, so a trial move could pull in points that do not belong to the string.
void spread_worm_record(int pos) {
  engine_assert(stackp == 0, pos);
  engine_assert(IS_STONE(board[pos]), pos);
  int stones[MAX_STONES];
  int n = string_stones(pos, MAX_STONES, stones);
  for (int k = 0; k < n; k++)
    if (stones[k] != pos)
      worm[stones[k]] = worm[pos];
}

// points and codes must be arrays inside worm[str]. The list is updated there in place, and the
// copy at the end then carries the whole record to the other stones.
void change_worm_point(int str, int move, int code, int points[], int codes[]) {
  engine_assert(ON_BOARD1(str), str);
  engine_assert(str == worm[str].origin, str);
  point_list_update(move, code, MAX_TACTICAL_POINTS, points, codes);
  engine_assert(ON_BOARD1(str), str);
  engine_assert(IS_STONE(worm[str].color), str);
  copy_to_worm_stones(str);
}

void change_attack(int str, int move, int code) {
  // Callers may pass any stone of the string; the update is redirected to the origin, as
  // change_worm_point asserts.
  int origin = worm[str].origin;
  if (debug_flags & DEBUG_WORMS)
    engine_printf("change_attack: %1m %1m %d\n", origin, move, code);
  change_worm_point(origin, move, code, worm[origin].attack_points, worm[origin].attack_codes);
}

void change_defense_point(int str, int move, int code) {
  int origin = worm[str].origin;
  change_worm_point(origin, move, code, worm[origin].defense_points, worm[origin].defense_codes);
}

void change_attack_threat_point(int str, int move, int code) {
  int origin = worm[str].origin;
  change_worm_point(origin, move, code, worm[origin].attack_threat_points,
                    worm[origin].attack_threat_codes);
}

void change_defense_threat_point(int str, int move, int code) {
  int origin = worm[str].origin;
  change_worm_point(origin, move, code, worm[origin].defense_threat_points,
                    worm[origin].defense_threat_codes);
}

int worm_attack_point_known(int move, int str) {
  // The origin's list is the one to ask, since it is current even when a trial capture kept an
  // update from the other stones.
  const worm_record &w = worm[worm[str].origin];
  return point_list_find(move, MAX_TACTICAL_POINTS, w.attack_points, w.attack_codes);
}

int worm_defense_point_known(int move, int str) {
  const worm_record &w = worm[worm[str].origin];
  return point_list_find(move, MAX_TACTICAL_POINTS, w.defense_points, w.defense_codes);
}

int worm_attack_threat_known(int move, int str) {
  const worm_record &w = worm[worm[str].origin];
  return point_list_find(move, MAX_TACTICAL_POINTS, w.attack_threat_points, w.attack_threat_codes);
}

int worm_defense_threat_known(int move, int str) {
  const worm_record &w = worm[worm[str].origin];
  return point_list_find(move, MAX_TACTICAL_POINTS, w.defense_threat_points,
                         w.defense_threat_codes);
}

int in_same_worm(int a, int b) { return worm[a].origin == worm[b].origin; }

int worm_origin_is(int pos, int origin) { return worm[pos].origin == origin; }

// Stones that cannot be attacked are marked for both colours, attackable ones only if they belong
// to color and have a defence. A black stone with both an attack and a defence is thus marked for
// BLACK but not for WHITE.
void collect_safe_stones(int color, char safe[POINT_TABLE_SIZE]) {
  std::memset(safe, 0, POINT_TABLE_SIZE);
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (!ON_BOARD1(pos) || !IS_STONE(board[pos]))
      continue;
    if (worm[pos].attack_codes[0] == 0 ||
        (board[pos] == color && worm[pos].defense_codes[0] != 0))
      safe[pos] = 1;
  }
}

// Uses the attack and defence codes, so make_worms has to run first. collect_safe_stones clears
// the map itself, which lets both colours share one buffer.
void build_initial_influence() {
  char safe[POINT_TABLE_SIZE];
  collect_safe_stones(BLACK, safe);
  compute_influence_record(BLACK, safe, nullptr, &initial_black_influence, NO_MOVE,
                           "initial black influence");
  collect_safe_stones(WHITE, safe);
  compute_influence_record(WHITE, safe, nullptr, &initial_white_influence, NO_MOVE,
                           "initial white influence");
}

void add_worm_move_reasons(int color) {
  int other = OTHER_COLOR(color);
  for_each_worm_origin([&](int str) {
    const worm_record &w = worm[str];
    // Slots are checked by code and those with 0 are passed over. Opposing strings yield attacks
    // and attack threats, own strings defences and defence threats.
    for (int k = 0; k < MAX_TACTICAL_POINTS; k++) {
      if (w.color == other) {
        if (w.attack_codes[k])
          add_attack_reason(w.attack_points[k], str, w.attack_codes[k]);
        if (w.attack_threat_codes[k])
          add_attack_threat_reason(w.attack_threat_points[k], str, w.attack_threat_codes[k]);
      } else if (w.color == color) {
        if (w.defense_codes[k])
          add_defense_reason(w.defense_points[k], str, w.defense_codes[k]);
        if (w.defense_threat_codes[k])
          add_defense_threat_reason(w.defense_threat_points[k], str, w.defense_threat_codes[k]);
      }
    }
  });
}

void count_liberties_of_order(int pos, int *count, char liberty_map[], char walked[],
                              int color) {
  int other = OTHER_COLOR(color);
  walked[pos] = 1;
  for (int k = 0; k < 4; k++) {
    int n = pos + delta[k];
    if (board[n] != EMPTY || liberty_map[n] || walked[n] || has_neighbor_of_color(n, other))
      continue;
    (*count)++;
    // Marked in both maps: liberty_map lets the next order walk on from this point, while walked
    // keeps the current one from going through it and counting too far.
    liberty_map[n] = 1;
    walked[n] = 1;
  }
  // A point in ko still has its neighbours counted above, but the walk does not continue from it.
  if (point_in_ko(pos))
    return;
  for (int k = 0; k < 4; k++) {
    int n = pos + delta[k];
    // The walk continues through points of lower order and through stones of color, including
    // those of other strings.
    if (ON_BOARD1(n) && !walked[n] && (liberty_map[n] || board[n] == color))
      count_liberties_of_order(n, count, liberty_map, walked, color);
  }
}

void compute_worm_distances(int color_mask, int near[][MAX_NEAR_WORMS], int counts[],
                            int max_distance) {
  constexpr int MAX_LISTED = 2 * (MAX_BOARD_SIZE - 1);
  // These tables are shared by all calls and set afresh for each board point at the start, so
  // calls must not overlap.
  static int distance[POINT_TABLE_SIZE];
  static int worms[POINT_TABLE_SIZE][MAX_LISTED];
  static int nworms[POINT_TABLE_SIZE];
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (!ON_BOARD1(pos))
      continue;
    if (board[pos] & color_mask) {
      distance[pos] = 0;
      worms[pos][0] = worm[pos].origin;
      nworms[pos] = 1;
    } else {
      distance[pos] = -1;
      nworms[pos] = 0;
    }
  }
  bool found = true;
  // Each round adds one layer: a point at d + 1 gathers the strings of all its neighbours at d, so
  // one equally near to several strings lists them all. The last round still assigns max_distance
  // + 1, so a limit of 3 reaches four steps. Stones outside color_mask are crossed like empty
  // points.
  for (int d = 0; d <= max_distance && found; d++) {
    found = false;
    for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
      if (!ON_BOARD1(pos) || distance[pos] != -1)
        continue;
      for (int k = 0; k < 4; k++) {
        int n = pos + delta[k];
        if (!ON_BOARD1(n) || distance[n] != d)
          continue;
        found = true;
        distance[pos] = d + 1;
        for (int j = 0; j < nworms[n]; j++) {
          int origin = worms[n][j];
          if (move_in_list(origin, nworms[pos], worms[pos]))
            continue;
          // A legal position never needs more: the check comes before the append.
          engine_assert(nworms[pos] < 2*(board_size-1), pos);
          worms[pos][nworms[pos]++] = origin;
        }
      }
    }
  }
  // A stone adds 1 to its own string, and an empty point in range splits 0.5 among its nearest
  // strings, so two of them get 0.25 each. The values accumulate, so this may run just once after
  // build_records has set them to 0.
  if (color_mask == (WHITE | BLACK)) {
    for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
      if (!ON_BOARD1(pos))
        continue;
      for (int k = 0; k < nworms[pos]; k++) {
        int origin = worms[pos][k];
        if (IS_STONE(board[pos]))
          worm[origin].effective_size += 1.0f;
        else
          worm[origin].effective_size += static_cast<float>(0.5 / nworms[pos]);
      }
    }
    for_each_worm_origin([](int str) { spread_worm_record(str); });
  }
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (!ON_BOARD1(pos))
      continue;
    // A list longer than MAX_NEAR_WORMS is dropped whole, so a count of 0 means either no string
    // in range or too many. Entries of near beyond the count are not written.
    counts[pos] = nworms[pos] <= MAX_NEAR_WORMS ? nworms[pos] : 0;
    for (int k = 0; k < counts[pos]; k++)
      near[pos][k] = worms[pos][k];
  }
}

void make_worms() {
  build_records();
  if (stones_on_board(WHITE | BLACK) == 0)
    return;
  int unused_near[POINT_TABLE_SIZE][MAX_NEAR_WORMS];
  int unused_counts[POINT_TABLE_SIZE];
  // Called for effective_size, which is worked out only when both colours are given; the lists it
  // returns are not used.
  compute_worm_distances(WHITE | BLACK, unused_near, unused_counts, 3);
  compute_worm_distances(BLACK, near_black_worms, near_black_worm_count, 5);
  compute_worm_distances(WHITE, near_white_worms, near_white_worm_count, 5);
  set_unconditional_status();
  find_attacks();
  assert_game_position();
  // The attack patterns come before find_defenses so that strings found attackable only here get a
  // defence search as well.
  match_patterns(attack_callback, 7, &attpat, nullptr, nullptr);
  find_defenses();
  assert_game_position();
  match_patterns(defense_callback, 6, &defpat, nullptr, nullptr);
  try_liberties();
  find_higher_order_liberties();
  find_cutting_stones();
  find_genus();
  review_moves_of_both_colors();
  find_mutual_rescues();
  find_lunches();
  if (!worm_threats_off)
    collect_worm_threats();
  find_inessential_strings();
}

void attack_callback(int anchor, int color, pattern *pattern, int transformation, void *) {
  int move = anchor + transformed_offset_table[pattern->move_index][transformation];
  if (!pattern_accepts(pattern, transformation, move, color, "Attack"))
    return;
  for (int k = 0; k < pattern->patn_count; k++) {
    if (pattern->patn[k].att != ATT_X)
      continue;
    int str = worm[pattern_point_at(anchor, pattern->patn[k], transformation)].origin;
    // Strings with more than four liberties are not read. A string met again at another point of
    // the pattern is skipped once move is on its list.
    if (countlib(str) > 4 || worm_attack_point_known(move, str))
      continue;
    if (!trymove(move, color, "attack_callback", str))
      continue;
    int code = 0;
    if (board[str] == EMPTY) {
      code = WIN;
    } else if (attack(str, nullptr)) {
      int d = find_defense(str, nullptr);
      if (d != WIN)
        code = WIN - d;
    }
    pop_move();
    // A result below the first stored code is dropped, an equal or better one is added. The move
    // has been taken back by now, so the update reaches all stones even if the trial captured the
    // string.
    if (code && code >= worm[str].attack_codes[0]) {
      change_attack(str, move, code);
      if (debug_flags & DEBUG_WORMS)
        engine_printf("Attack pattern %s+%d found attack on %1m at %1m with code %d\n",
                      pattern->name, transformation, str, move, code);
    }
  }
}

void defense_callback(int anchor, int color, pattern *pattern, int transformation, void *) {
  int move = anchor + transformed_offset_table[pattern->move_index][transformation];
  if (!pattern_accepts(pattern, transformation, move, color, "Defense"))
    return;
  for (int k = 0; k < pattern->patn_count; k++) {
    if (pattern->patn[k].att != ATT_O)
      continue;
    int str = worm[pattern_point_at(anchor, pattern->patn[k], transformation)].origin;
    // A defence makes sense only for a string with a known attack, so this depends on find_attacks
    // and the attack patterns having run.
    if (worm[str].attack_codes[0] == 0 || worm_defense_point_known(move, str))
      continue;
    if (!trymove(move, color, "defense_callback", str))
      continue;
    int a = attack(str, nullptr);
    pop_move();
    // Any drop in the attacker's result counts: from WIN down to 0 stores the point with WIN,
    // while an unchanged result stores nothing.
    if (a < worm[str].attack_codes[0]) {
      change_defense_point(str, move, WIN - a);
      if (debug_flags & DEBUG_WORMS)
        engine_printf("Defense pattern %s+%d found defense of %1m at %1m with code %d\n",
                      pattern->name, transformation, str, move, WIN - a);
    }
  }
}
