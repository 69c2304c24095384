// Collects why each point is worth playing and the value bounds that go with it. The add_
// functions reduce a stone to the origin of its string or dragon, or a pair of targets to an index
// in a pair table, and pass the result to record_move_reason, which filters duplicates and
// overflow. Each point's candidate holds a packed list of indices into the shared
// move_reason_list, and the query functions walk that list. reset_move_reasons must run before a
// new round of recording, since it empties the tables and marks the lists as ended. The raise_ and
// lower_ functions adjust single fields of the candidate and report whether they changed.
#define ENGINE_MODULE_PATH "engine/move_reasons"
#include "engine/genmove/move_reasons.h"

#include "engine/analysis/dragon.h"
#include "engine/analysis/worm.h"
#include "engine/board/options.h"
#include "engine/board/printutils.h"
#include "engine/genmove/genmove.h"
#include "engine/reading/reading_results.h"
#include "utils/random.h"

// Shared by all points; a candidate stores indices into it, so entries must not be moved while
// reasons are in use.
move_reason move_reason_list[MAX_MOVE_REASONS];
// Number of entries in use and at the same time the index of the next free one; the other next_
// counters work alike.
int next_reason;
move_candidate move_candidates[POINT_TABLE_SIZE];

// Two string origins, the smaller first. Connect and cut reasons store the index of the pair as
// their target, not a board position.
int connection_pairs[MAX_CONNECTION_PAIRS][2];
int next_connection;
// The eating dragon's origin, then the origin of the string that is eaten.
int lunch_pairs[MAX_LUNCH_PAIRS][2];
int next_lunch;
either_record either_records[MAX_EITHER_RECORDS];
int next_either;
// Pairs of strings that one move defends together; the target of a REASON_DEFEND_BOTH is an index
// into this table.
either_record all_records[MAX_ALL_RECORDS];
int next_all;
// String origins for each move, with 0 marking a free slot.
int exempt_worms[POINT_TABLE_SIZE][MAX_EXEMPT_WORMS];
int replacement_map[POINT_TABLE_SIZE];

namespace {

constexpr int DEBUG_MOVE_REASONS = 0x800;

// A point's list has no terminator once all its slots are used.
template <typename Visit>
void for_each_reason(int pos, Visit visit) {
  // Depends on the list being packed: the first negative index ends it. Visitors cannot stop the
  // walk early, so a search over it sets a flag or keeps the last match.
  for (int k = 0; k < MAX_REASONS; k++) {
    int r = move_candidates[pos].reasons[k];
    if (r < 0)
      break;
    visit(k, move_reason_list[r]);
  }
}

int reason_count(int pos) {
  int n = 0;
  for_each_reason(pos, [&](int, const move_reason &) { n++; });
  return n;
}

bool tactically_dead(int str) {
  // Looks at the stored analysis and not at the board. Any defence code other than 0, a ko
  // included, keeps the string from counting as dead.
  return worm[str].attack_codes[0] != 0 && worm[str].defense_codes[0] == 0;
}

void drop_trace(int pos, int type, int what, const char *why) {
  if (debug_flags & DEBUG_MOVE_REASONS)
    engine_printf("Move reason at %1m (type=%d, what=%d) dropped because %s.\n", pos, type, what,
                  why);
}

// The plain, good-ko and bad-ko reason of a result code; 0 for other codes.
int reason_for_code(int code, int plain, int good_ko, int bad_ko) {
  if (code == WIN)
    return plain;
  if (code == KO_A)
    return good_ko;
  if (code == KO_B)
    return bad_ko;
  // Callers test for 0 and then record nothing, so a failed attack or defence leaves no reason
  // behind.
  return 0;
}

void record_coded_on_dragon(int pos, int dr, int code, int plain, int good_ko, int bad_ko) {
  int type = reason_for_code(code, plain, good_ko, bad_ko);
  // Stored under the dragon's origin, so calls naming different stones of one dragon end in a
  // single reason.
  if (type)
    record_move_reason(pos, type, dragon[dr].origin);
}

void record_on_dragon(int pos, int dr, int type) {
  engine_assert(ON_BOARD1(dr), dr);
  record_move_reason(pos, type, dragon[dr].origin);
}

int code_of_reasons(int pos, int what, int plain, int good_ko, int bad_ko) {
  // Asked from the best result to the worst: a point holding both a good-ko and a bad-ko reason
  // for the same target reports KO_A.
  if (has_move_reason(pos, plain, what))
    return WIN;
  if (has_move_reason(pos, good_ko, what))
    return KO_A;
  if (has_move_reason(pos, bad_ko, what))
    return KO_B;
  return 0;
}

// Targets come in list order. The result is the number written, at most max, so a caller cannot
// tell from it that more targets exist.
int list_targets(int pos, int type, int max, int targets[]) {
  engine_assert(ON_BOARD1(pos), pos);
  int n = 0;
  for_each_reason(pos, [&](int, const move_reason &r) {
    if (r.type == type && n < max)
      targets[n++] = r.what;
  });
  return n;
}

// Index of the record {kind, a, kind, b} in table, appended when new; -1 full.
int pair_record_index(either_record table[], int &used, int limit, int kind, int a, int b,
                      int pos) {
  // The two targets are compared in the order given, so callers must sort them first or the same
  // pair would get two records.
  for (int k = 0; k < used; k++)
    if (table[k].reason1 == kind && table[k].what1 == a && table[k].reason2 == kind &&
        table[k].what2 == b)
      return k;
  if (used >= limit) {
    drop_trace(pos, kind, a, "pair table full");
    return -1;
  }
  // The index handed out stays valid until the next reset, since records are appended and not
  // removed.
  table[used] = either_record{kind, a, kind, b};
  return used++;
}

}  // namespace

void reset_move_reasons() {
  // Setting the counters to 0 empties the tables; old entries stay in memory but lie beyond the
  // used range and get overwritten.
  next_reason = 0;
  next_connection = 0;
  next_either = 0;
  next_all = 0;
  next_lunch = 0;
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    // Cleared ahead of the off-board test, so these slots are reset for each position in the
    // range.
    for (int k = 0; k < MAX_EXEMPT_WORMS; k++)
      exempt_worms[pos][k] = 0;
    if (board[pos] == GRAY)
      continue;
    move_candidate &m = move_candidates[pos];
    m = move_candidate{};
    // Upper bounds start high because lower_max_move_value and lower_max_territorial_value can
    // only bring them down.
    m.max_value = 3610.0f;
    m.max_territory = 3610.0f;
    // The floor for raise_move_factor: factors of 1.0 or less have no effect.
    m.randomness_scaling = 1.0f;
    // -1 in every slot makes the list empty for for_each_reason; an index of 0 would point at a
    // real entry.
    for (int &r : m.reasons)
      r = -1;
    // One number is drawn for each point on the board in scan order. An extra or a missing draw
    // would shift the numbers of the points that follow and change results under a fixed seed.
    m.random_number = static_cast<float>(rand_unit());
    replacement_map[pos] = 0;
  }
}

// The common gate through which every add_ function stores its reason. A reason outside the search
// area, already present or beyond a full list is dropped without a result, so callers cannot
// assume that it was stored.
void record_move_reason(int pos, int type, int what) {
  engine_assert(ON_BOARD1(pos), pos);
  // In the game position a reason belongs to an empty point; while moves are being tried the point
  // may be occupied, so the test is limited to stackp 0.
  if (stackp == 0)
    engine_assert(board[pos] == EMPTY, pos);
  if (!in_search_area(pos))
    return;
  bool known = false;
  for_each_reason(pos, [&](int, const move_reason &r) {
    if (r.type == type && r.what == what)
      known = true;
  });
  if (known)
    return;
  // As the list is packed, its length is also the first free slot. Both limits are checked before
  // anything is written, so a drop leaves the two lists consistent.
  int n = reason_count(pos);
  if (n >= MAX_REASONS) {
    drop_trace(pos, type, what, "list full");
    return;
  }
  if (next_reason >= MAX_MOVE_REASONS) {
    drop_trace(pos, type, what, "global list full");
    return;
  }
  move_reason_list[next_reason] = move_reason{type, what, 0};
  move_candidates[pos].reasons[n] = next_reason;
  next_reason++;
}

// The result code selects the type: WIN gives REASON_ATTACK, KO_A the good-ko and KO_B the bad-ko
// variant, and any other code records nothing.
void add_attack_reason(int pos, int ww, int code) {
  engine_assert(ON_BOARD1(ww), ww);
  int type = reason_for_code(code, REASON_ATTACK, REASON_ATTACK_GOOD_KO, REASON_ATTACK_BAD_KO);
  if (type)
    record_move_reason(pos, type, worm[ww].origin);
}

void add_defense_reason(int pos, int ww, int code) {
  engine_assert(ON_BOARD1(ww), ww);
  int type = reason_for_code(code, REASON_DEFEND, REASON_DEFEND_GOOD_KO, REASON_DEFEND_BAD_KO);
  if (type)
    record_move_reason(pos, type, worm[ww].origin);
}

void add_attack_threat_reason(int pos, int ww) {
  engine_assert(ON_BOARD1(ww), ww);
  record_move_reason(pos, REASON_ATTACK_THREAT, worm[ww].origin);
}

// The third argument is ignored; a threat is recorded the same way whatever code comes with it.
void add_attack_threat_reason(int pos, int ww, int) { add_attack_threat_reason(pos, ww); }

void add_defense_threat_reason(int pos, int ww) {
  engine_assert(ON_BOARD1(ww), ww);
  record_move_reason(pos, REASON_DEFEND_THREAT, worm[ww].origin);
}

void add_defense_threat_reason(int pos, int ww, int) { add_defense_threat_reason(pos, ww); }

void add_connect_reason(int pos, int w1, int w2) {
  engine_assert(ON_BOARD1(w1), w1);
  engine_assert(ON_BOARD1(w2), w2);
  engine_assert(worm[w1].color == worm[w2].color, w1);
  // Two stones of one string are connected already, so no pair is created.
  if (worm[w1].origin == worm[w2].origin)
    return;
  int pair = connection_pair_index(worm[w1].origin, worm[w2].origin);
  // A full pair table yields -1, which must not be stored as a target: has_move_reason reads a
  // negative target as a wildcard.
  if (pair >= 0)
    record_move_reason(pos, REASON_CONNECT, pair);
}

void add_cut_reason(int pos, int w1, int w2) {
  engine_assert(ON_BOARD1(w1), w1);
  engine_assert(ON_BOARD1(w2), w2);
  engine_assert(worm[w1].color == worm[w2].color, w1);
  if (worm[w1].origin == worm[w2].origin)
    return;
  int pair = connection_pair_index(worm[w1].origin, worm[w2].origin);
  // Cutting off a string that can be captured without a defence gains nothing, so no reason is
  // recorded.
  if (tactically_dead(worm[w1].origin) || tactically_dead(worm[w2].origin))
    return;
  if (pair >= 0)
    record_move_reason(pos, REASON_CUT, pair);
}

void add_semeai_win_reason(int pos, int dr) { record_on_dragon(pos, dr, REASON_SEMEAI_WIN); }
void add_semeai_threat_reason(int pos, int dr) { record_on_dragon(pos, dr, REASON_SEMEAI_THREAT); }
// Reasons without a target store 0, which makes a second call for the same point a duplicate that
// is dropped.
void add_expand_territory_reason(int pos) { record_move_reason(pos, REASON_EXPAND_TERRITORY, 0); }
void add_expand_moyo_reason(int pos) { record_move_reason(pos, REASON_EXPAND_MOYO, 0); }
void add_invasion_reason(int pos) { record_move_reason(pos, REASON_INVASION, 0); }

void add_owl_attack_reason(int pos, int dr, int kworm, int code) {
  engine_assert(ON_BOARD1(dr), dr);
  // GAIN means the attack wins a string rather than the whole dragon, so dragon and string are
  // stored as a pair and the reason's target is the pair's index. Other codes go the usual way,
  // with the dragon's origin as target.
  if (code == GAIN) {
    engine_assert(ON_BOARD1(kworm), kworm);
    int pair = either_pair_index(dragon[dr].origin, kworm);
    if (pair >= 0)
      record_move_reason(pos, REASON_OWL_ATTACK_WITH_CAPTURE, pair);
    return;
  }
  record_coded_on_dragon(pos, dr, code, REASON_OWL_ATTACK, REASON_OWL_ATTACK_GOOD_KO,
                         REASON_OWL_ATTACK_BAD_KO);
}

void add_owl_attack_threat_reason(int pos, int dr) {
  record_on_dragon(pos, dr, REASON_OWL_ATTACK_THREAT);
  // The mark is set even if the reason itself was dropped as a duplicate or for lack of room.
  mark_worthwhile_threat(pos);
}

void add_owl_attack_threat_reason(int pos, int dr, int) { add_owl_attack_threat_reason(pos, dr); }

void add_owl_defense_reason(int pos, int dr, int code) {
  engine_assert(ON_BOARD1(dr), dr);
  record_coded_on_dragon(pos, dr, code, REASON_OWL_DEFEND, REASON_OWL_DEFEND_GOOD_KO,
                         REASON_OWL_DEFEND_BAD_KO);
}

void add_owl_defense_threat_reason(int pos, int dr) {
  record_on_dragon(pos, dr, REASON_OWL_DEFEND_THREAT);
  mark_worthwhile_threat(pos);
}

void add_owl_defense_threat_reason(int pos, int dr, int) { add_owl_defense_threat_reason(pos, dr); }

// Unlike the two owl threat functions above, this one does not mark the point as a worthwhile
// threat.
void add_owl_prevent_threat_reason(int pos, int dr) {
  record_on_dragon(pos, dr, REASON_OWL_PREVENT_THREAT);
}
void add_owl_type40_reason(int pos, int dr) { record_on_dragon(pos, dr, REASON_OWL_TYPE_40); }
void add_uncertain_owl_reason(int pos, int dr) { record_on_dragon(pos, dr, REASON_UNCERTAIN_OWL); }
void add_strategic_attack_reason(int pos, int dr) {
  record_on_dragon(pos, dr, REASON_STRATEGIC_ATTACK);
}
void add_strategic_defense_reason(int pos, int dr) {
  record_on_dragon(pos, dr, REASON_STRATEGIC_DEFEND);
}
// The target field carries the size here, not a position, so it must not be used as an index into
// worm or dragon. Two different sizes at one point are two reasons.
void add_combination_attack_reason(int pos, int size) {
  record_move_reason(pos, REASON_COMBINATION_ATTACK, size);
}
void add_combination_defense_reason(int pos, int size) {
  record_move_reason(pos, REASON_COMBINATION_DEFENSE, size);
}

void add_owl_defense_loss_reason(int pos, int dr, int target2) {
  engine_assert(ON_BOARD1(dr), dr);
  engine_assert(target2 != NO_MOVE, pos);
  // The dragon that is defended comes first, the string given up for it second; both are reduced
  // to their origins.
  int pair = either_pair_index(dragon[dr].origin, worm[target2].origin);
  if (pair >= 0)
    record_move_reason(pos, REASON_OWL_DEFEND_WITH_LOSS, pair);
}

void add_antisuji_reason(int pos) { record_move_reason(pos, REASON_ANTISUJI, 0); }

void add_attack_either_reason(int pos, int reason1, int target1, int reason2, int target2) {
  engine_assert(ON_BOARD1(target1), target1);
  engine_assert(ON_BOARD1(target2), target2);
  if (reason1 == reason2 && target1 == target2)
    return;
  // Both kinds must be 1 here, and the record is stored with ATTACK_STRING for each target.
  engine_assert(reason1 == 1, pos);
  engine_assert(reason2 == 1, pos);
  // If either string can already be captured without a defence, a move that threatens both adds
  // nothing over that.
  if (tactically_dead(worm[target1].origin) || tactically_dead(worm[target2].origin))
    return;
  int a = worm[target1].origin;
  int b = worm[target2].origin;
  // Sorted so that the order of the arguments does not matter: targets 250 and 132 are stored as
  // 132, 250 and the swapped call finds the same record.
  if (a > b) {
    int t = a;
    a = b;
    b = t;
  }
  int k = pair_record_index(either_records, next_either, MAX_EITHER_RECORDS, ATTACK_STRING, a, b,
                            pos);
  if (k >= 0)
    record_move_reason(pos, REASON_ATTACK_EITHER, k);
}

// Differs from add_attack_either_reason in requiring kind 2, keeping its pairs in all_records and
// not asking whether a string is dead.
void add_defend_both_reason(int pos, int reason1, int target1, int reason2, int target2) {
  engine_assert(ON_BOARD1(target1), target1);
  engine_assert(ON_BOARD1(target2), target2);
  if (reason1 == reason2 && target1 == target2)
    return;
  engine_assert(reason1 == 2, pos);
  engine_assert(reason2 == 2, pos);
  int a = worm[target1].origin;
  int b = worm[target2].origin;
  if (a > b) {
    int t = a;
    a = b;
    b = t;
  }
  int k = pair_record_index(all_records, next_all, MAX_ALL_RECORDS, DEFEND_STRING, a, b, pos);
  if (k >= 0)
    record_move_reason(pos, REASON_DEFEND_BOTH, k);
}

// Looks up the unordered pair and adds it when it is new, so a mere query also takes a slot.
// Callers must check for -1, the result of a full table.
int connection_pair_index(int a, int b) {
  if (a > b) {
    int t = a;
    a = b;
    b = t;
  }
  for (int k = 0; k < next_connection; k++)
    if (connection_pairs[k][0] == a && connection_pairs[k][1] == b)
      return k;
  if (next_connection >= MAX_CONNECTION_PAIRS) {
    drop_trace(a, REASON_CONNECT, b, "connection pair table full");
    return -1;
  }
  connection_pairs[next_connection][0] = a;
  connection_pairs[next_connection][1] = b;
  return next_connection++;
}

// Order matters here, as the callers put the dragon first and the string second, so the arguments
// are not sorted.
int either_pair_index(int what1, int what2) {
  for (int k = 0; k < next_either; k++)
    if (either_records[k].what1 == what1 && either_records[k].what2 == what2)
      return k;
  if (next_either >= MAX_EITHER_RECORDS) {
    drop_trace(what1, REASON_ATTACK_EITHER, what2, "either table full");
    return -1;
  }
  either_records[next_either].what1 = what1;
  either_records[next_either].what2 = what2;
  return next_either++;
}

void record_lunch_pair(int eater, int food) {
  engine_assert(ON_BOARD1(eater), eater);
  engine_assert(ON_BOARD1(food), food);
  // The eater is reduced to a dragon and the food to a string, so several stones of one dragon
  // next to the same food make one pair.
  int d = dragon[eater].origin;
  int w = worm[food].origin;
  for (int k = 0; k < next_lunch; k++)
    if (lunch_pairs[k][0] == d && lunch_pairs[k][1] == w)
      return;
  if (next_lunch >= MAX_LUNCH_PAIRS) {
    if (debug_flags & DEBUG_MOVE_REASONS)
      engine_printf("Lunch pair %1m %1m dropped because the table is full.\n", d, w);
    return;
  }
  lunch_pairs[next_lunch][0] = d;
  lunch_pairs[next_lunch][1] = w;
  next_lunch++;
}

int has_move_reason(int pos, int type, int what) {
  engine_assert(ON_BOARD1(pos), pos);
  bool found = false;
  for_each_reason(pos, [&](int, const move_reason &r) {
    // A negative what accepts a reason of this type with any target.
    if (r.type == type && (what < 0 || r.what == what))
      found = true;
  });
  return found ? 1 : 0;
}

// dr is compared as given with the stored origin, so it has to be the dragon's origin.
int has_semeai_win_reason(int pos, int dr) { return has_move_reason(pos, REASON_SEMEAI_WIN, dr); }

int has_antisuji_reason(int pos) { return has_move_reason(pos, REASON_ANTISUJI, -1); }

int attack_code_of_move(int pos, int what) {
  engine_assert(IS_STONE(board[what]), what);
  // Reduces what to the string's origin, so any stone of the string may be passed.
  return code_of_reasons(pos, worm[what].origin, REASON_ATTACK, REASON_ATTACK_GOOD_KO,
                         REASON_ATTACK_BAD_KO);
}

int defense_code_of_move(int pos, int what) {
  engine_assert(IS_STONE(board[what]), what);
  return code_of_reasons(pos, worm[what].origin, REASON_DEFEND, REASON_DEFEND_GOOD_KO,
                         REASON_DEFEND_BAD_KO);
}

int owl_attack_code_of_move(int pos, int dr) {
  // No reduction to the origin takes place here: a dr that is another stone of the dragon would
  // give 0.
  return code_of_reasons(pos, dr, REASON_OWL_ATTACK, REASON_OWL_ATTACK_GOOD_KO,
                         REASON_OWL_ATTACK_BAD_KO);
}

int owl_defense_code_of_move(int pos, int dr) {
  return code_of_reasons(pos, dr, REASON_OWL_DEFEND, REASON_OWL_DEFEND_GOOD_KO,
                         REASON_OWL_DEFEND_BAD_KO);
}

// Covers plain and ko results; threats and the reasons stored as pairs do not count.
int has_owl_reason_on(int pos, int dr) {
  return owl_attack_code_of_move(pos, dr) != 0 || owl_defense_code_of_move(pos, dr) != 0;
}

int list_attack_threat_targets(int pos, int max, int targets[]) {
  return list_targets(pos, REASON_ATTACK_THREAT, max, targets);
}

int list_defense_threat_targets(int pos, int max, int targets[]) {
  return list_targets(pos, REASON_DEFEND_THREAT, max, targets);
}

// Returns -1 when no owl reason names a dragon with a size above 0; equal sizes keep the first one
// found. Callers must not index with the result unchecked.
int largest_owl_target(int pos) {
  engine_assert(ON_BOARD1(pos), pos);
  int best = -1;
  float best_size = 0.0f;
  for_each_reason(pos, [&](int, const move_reason &r) {
    switch (r.type) {
      case REASON_OWL_ATTACK:
      case REASON_OWL_ATTACK_THREAT:
      case REASON_OWL_ATTACK_GOOD_KO:
      case REASON_OWL_ATTACK_BAD_KO:
      case REASON_OWL_DEFEND:
      case REASON_OWL_DEFEND_THREAT:
      case REASON_OWL_DEFEND_GOOD_KO:
      case REASON_OWL_DEFEND_BAD_KO:
      case REASON_OWL_PREVENT_THREAT:
        if (dragon[r.what].effective_size > best_size) {
          best = r.what;
          best_size = dragon[r.what].effective_size;
        }
        break;
      // The capture and loss variants end up here because their target is an index into a pair
      // table and not a dragon.
      default:
        break;
    }
  });
  return best;
}

int is_exempt_worm(int move, int target) {
  engine_assert(ON_BOARD1(move), move);
  engine_assert(ON_BOARD1(target), target);
  engine_assert(IS_STONE(worm[target].color), target);
  for (int k = 0; k < MAX_EXEMPT_WORMS; k++)
    if (exempt_worms[move][k] == worm[target].origin)
      return 1;
  return 0;
}

// Stores the string's origin in the first free slot. A known string is not added twice, and when
// the slots are used up the call has no effect.
void add_exempt_worm(int pos, int str) {
  if (is_exempt_worm(pos, str))
    return;
  for (int k = 0; k < MAX_EXEMPT_WORMS; k++)
    if (exempt_worms[pos][k] == 0) {
      exempt_worms[pos][k] = worm[str].origin;
      return;
    }
}

void remove_attack_threat_reason(int pos, int ww) {
  engine_assert(ON_BOARD1(ww), ww);
  engine_assert(ON_BOARD1(pos), pos);
  int target = worm[ww].origin;
  int found = -1;
  int last = -1;
  for_each_reason(pos, [&](int k, const move_reason &r) {
    if (r.type == REASON_ATTACK_THREAT && r.what == target)
      found = k;
    last = k;
  });
  if (found < 0)
    return;
  int *reasons = move_candidates[pos].reasons;
  // The last entry fills the hole, because a gap would end the list early. Indices 4, 9, 7 with
  // the first removed become 7, 9, -1. If the entry found is itself the last, it is simply
  // cleared. The reason stays in move_reason_list, unreferenced by this point, until the next
  // reset.
  reasons[found] = reasons[last];
  reasons[last] = -1;
}

void mark_worthwhile_threat(int pos) { move_candidates[pos].worthwhile_threat = 1; }

namespace {

// Keeps the largest value offered, so the order of calls does not matter. With the field at 4, a
// value of 3 or 4 returns 0 and 6 sets it and returns 1.
int raise_field(int pos, float &field, float value) {
  engine_assert(ON_BOARD1(pos), pos);
  if (value > field) {
    field = value;
    return 1;
  }
  return 0;
}

// The mirror image for upper bounds: the smallest value offered remains, and an equal one counts
// as no change.
int lower_field(int pos, float &field, float value) {
  engine_assert(ON_BOARD1(pos), pos);
  if (value < field) {
    field = value;
    return 1;
  }
  return 0;
}

}  // namespace

int raise_min_move_value(int pos, float value) {
  return raise_field(pos, move_candidates[pos].min_value, value);
}
int lower_max_move_value(int pos, float value) {
  return lower_field(pos, move_candidates[pos].max_value, value);
}
int raise_min_territorial_value(int pos, float value) {
  return raise_field(pos, move_candidates[pos].min_territory, value);
}
int lower_max_territorial_value(int pos, float value) {
  return lower_field(pos, move_candidates[pos].max_territory, value);
}
int raise_followup_value(int pos, float value) {
  return raise_field(pos, move_candidates[pos].followup_value, value);
}
int raise_reverse_followup_value(int pos, float value) {
  return raise_field(pos, move_candidates[pos].reverse_followup_value, value);
}

// Factors are not multiplied; the largest one wins. Unlike the other raise_ functions it reports
// nothing back.
void raise_move_factor(int pos, float value) {
  if (value > move_candidates[pos].randomness_scaling)
    move_candidates[pos].randomness_scaling = value;
}

// Counts each contribution but keeps just the largest in each direction. Values 3, 5 and -2 leave
// numpos_shape 2, maxpos_shape 5, numneg_shape 1 and maxneg_shape 2. A value of 0 changes nothing.
int record_shape_value(int pos, float value) {
  engine_assert(ON_BOARD1(pos), pos);
  move_candidate &m = move_candidates[pos];
  if (value > 0.0f) {
    m.numpos_shape++;
    if (value > m.maxpos_shape) {
      m.maxpos_shape = value;
      // Returns 1 for a new extreme only; a smaller contribution still raises the count although
      // the result is 0.
      return 1;
    }
  } else if (value < 0.0f) {
    m.numneg_shape++;
    if (-value > m.maxneg_shape) {
      // Stored as a positive size, so the comparison above negates the value too.
      m.maxneg_shape = -value;
      return 1;
    }
  }
  return 0;
}
