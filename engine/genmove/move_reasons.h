#pragma once
// Move reasons: typed purposes recorded at candidate points by the analysis and
// the move finders, the per-point move records the valuation fills, and the
// pair tables that let one reason name two targets. Everything is cleared by
// reset_move_reasons at the start of every move generation.

#include "engine/board/board.h"

enum move_reason_type {
  REASON_ATTACK = 2,
  REASON_ATTACK_THREAT = 3,
  REASON_ATTACK_GOOD_KO = 4,
  REASON_ATTACK_BAD_KO = 6,
  REASON_DEFEND = 8,
  REASON_DEFEND_THREAT = 9,
  REASON_DEFEND_GOOD_KO = 10,
  REASON_DEFEND_BAD_KO = 12,
  REASON_CONNECT = 14,
  REASON_CUT = 16,
  REASON_SEMEAI_WIN = 18,
  REASON_SEMEAI_THREAT = 19,
  REASON_EXPAND_TERRITORY = 20,
  REASON_EXPAND_MOYO = 22,
  REASON_INVASION = 24,
  REASON_OWL_ATTACK = 26,
  REASON_OWL_ATTACK_THREAT = 27,
  REASON_OWL_ATTACK_GOOD_KO = 28,
  REASON_OWL_ATTACK_BAD_KO = 30,
  REASON_OWL_DEFEND = 32,
  REASON_OWL_DEFEND_THREAT = 33,
  REASON_OWL_DEFEND_GOOD_KO = 34,
  REASON_OWL_DEFEND_BAD_KO = 36,
  REASON_OWL_PREVENT_THREAT = 38,
  REASON_OWL_TYPE_40 = 40,
  REASON_UNCERTAIN_OWL = 42,
  REASON_STRATEGIC_ATTACK = 44,
  REASON_STRATEGIC_DEFEND = 46,
  REASON_COMBINATION_ATTACK = 50,
  REASON_COMBINATION_DEFENSE = 52,
  REASON_OWL_ATTACK_WITH_CAPTURE = 60,
  REASON_OWL_DEFEND_WITH_LOSS = 62,
  REASON_ANTISUJI = 70,
  REASON_ATTACK_EITHER = 100,
  REASON_DEFEND_BOTH = 102,
};

// Status bits the redundancy rules set on a reason.
constexpr int REASON_NO_TERRITORIAL = 1;
constexpr int REASON_NO_STRATEGIC = 2;

// Reason kinds of the either and all records.
constexpr int ATTACK_STRING = 1;
constexpr int DEFEND_STRING = 2;

constexpr int MAX_REASONS = 120;          // per point
constexpr int MAX_MOVE_REASONS = 1000;    // in all
constexpr int MAX_CONNECTION_PAIRS = 4 * 2 * 19 * 19 / 3;
constexpr int MAX_LUNCH_PAIRS = 2 * 19 * 19 / 3;
constexpr int MAX_EITHER_RECORDS = 100;
constexpr int MAX_ALL_RECORDS = 100;
constexpr int MAX_EXEMPT_WORMS = 6;

struct move_reason {
  int type;
  int what;
  int reason_status_bits;
};

struct move_candidate {
  float value;
  float final_value;
  float additional_ko_value;
  float territorial_value;
  float strategic_value;
  float maxpos_shape;
  float maxneg_shape;  // stored as a positive number
  int numpos_shape;
  int numneg_shape;
  float followup_value;
  float influence_followup_value;
  float reverse_followup_value;
  float secondary_value;
  float min_value;
  float max_value;
  float min_territory;
  float max_territory;
  float randomness_scaling;
  int reasons[MAX_REASONS];  // indices into move_reason_list; -1 ends the list
  int move_safety;
  int worthwhile_threat;
  float random_number;
};

struct either_record {
  int reason1;
  int what1;
  int reason2;
  int what2;
};

extern move_reason move_reason_list[MAX_MOVE_REASONS];
extern int next_reason;
extern move_candidate move_candidates[POINT_TABLE_SIZE];

extern int connection_pairs[MAX_CONNECTION_PAIRS][2];
extern int next_connection;
extern int lunch_pairs[MAX_LUNCH_PAIRS][2];
extern int next_lunch;
extern either_record either_records[MAX_EITHER_RECORDS];
extern int next_either;
extern either_record all_records[MAX_ALL_RECORDS];
extern int next_all;
extern int exempt_worms[POINT_TABLE_SIZE][MAX_EXEMPT_WORMS];
extern int replacement_map[POINT_TABLE_SIZE];

// Empties the reason list and the pair tables and gives every board point
// fresh move records, drawing one random number per point in position order.
void reset_move_reasons();
// Records (type, what) at pos once; dropped when pos is outside an active
// search area or a list is full. pos must be on the board, empty at stackp 0.
void record_move_reason(int pos, int type, int what);

// Adders: each converts a worm argument to its worm origin and a dragon
// argument to its dragon origin. Attack and defence adders record only for
// the codes WIN, KO_A and KO_B.
void add_attack_reason(int pos, int ww, int code);
void add_defense_reason(int pos, int ww, int code);
void add_attack_threat_reason(int pos, int ww);
void add_attack_threat_reason(int pos, int ww, int code);  // code unused
void add_defense_threat_reason(int pos, int ww);
void add_defense_threat_reason(int pos, int ww, int code);  // code unused
// Same-coloured strings w1 and w2; nothing when they are one string.
void add_connect_reason(int pos, int w1, int w2);
// Enters the pair, but records nothing when either string is tactically dead.
void add_cut_reason(int pos, int w1, int w2);
void add_semeai_win_reason(int pos, int dr);
void add_semeai_threat_reason(int pos, int dr);
void add_expand_territory_reason(int pos);
void add_expand_moyo_reason(int pos);
void add_invasion_reason(int pos);
// WIN, KO_A, KO_B on the dragon; GAIN on the pair (dragon, kworm).
void add_owl_attack_reason(int pos, int dr, int kworm, int code);
// Also marks pos a worthwhile threat.
void add_owl_attack_threat_reason(int pos, int dr);
void add_owl_attack_threat_reason(int pos, int dr, int code);  // code unused
void add_owl_defense_reason(int pos, int dr, int code);
// Also marks pos a worthwhile threat.
void add_owl_defense_threat_reason(int pos, int dr);
void add_owl_defense_threat_reason(int pos, int dr, int code);  // code unused
void add_owl_prevent_threat_reason(int pos, int dr);
void add_owl_type40_reason(int pos, int dr);
void add_uncertain_owl_reason(int pos, int dr);
void add_strategic_attack_reason(int pos, int dr);
void add_strategic_defense_reason(int pos, int dr);
void add_combination_attack_reason(int pos, int size);
void add_combination_defense_reason(int pos, int size);
// The dragon defended at the cost of the worm at target2 (not NO_MOVE).
void add_owl_defense_loss_reason(int pos, int dr, int target2);
void add_antisuji_reason(int pos);
// Attacks one of two strings (both kinds ATTACK_STRING); nothing for one
// string twice or when either is already tactically dead.
void add_attack_either_reason(int pos, int reason1, int target1, int reason2, int target2);
// Defends two strings at once (both kinds DEFEND_STRING).
void add_defend_both_reason(int pos, int reason1, int target1, int reason2, int target2);

// Index of the pair (smaller, larger) in connection_pairs, appended when new;
// -1 when the table is full.
int connection_pair_index(int a, int b);
// Index of the first either record with these targets, appended when new;
// -1 when the table is full.
int either_pair_index(int what1, int what2);
// Appends (dragon origin of eater, worm origin of food) unless present.
void record_lunch_pair(int eater, int food);

// Per-point queries.
// 1 when pos carries (type, what); a negative what matches any target.
int has_move_reason(int pos, int type, int what);
// The semeai-win reason on dr itself (no origin look-up).
int has_semeai_win_reason(int pos, int dr);
int has_antisuji_reason(int pos);
// 5, 4 or 1 for a plain, good-ko or bad-ko attack of str's worm at pos, else 0.
int attack_code_of_move(int pos, int str);
// The same for defences.
int defense_code_of_move(int pos, int str);
int owl_attack_code_of_move(int pos, int dr);
int owl_defense_code_of_move(int pos, int dr);
int has_owl_reason_on(int pos, int dr);
// Targets of pos's attack-threat reasons in list order, at most max; the count.
int list_attack_threat_targets(int pos, int max, int targets[]);
int list_defense_threat_targets(int pos, int max, int targets[]);
// Owl target at pos whose dragon is largest (effective size above 0); -1 if none.
int largest_owl_target(int pos);
// 1 when str's worm is exempt from pos's safety test.
int is_exempt_worm(int pos, int str);
// Exempts str's worm at pos; nothing when present or all slots are used.
void add_exempt_worm(int pos, int str);
// Drops pos's last attack-threat reason on str's worm, if any.
void remove_attack_threat_reason(int pos, int str);
void mark_worthwhile_threat(int pos);

// Value raisers: 1 when the field changed.
int raise_min_move_value(int pos, float value);
int lower_max_move_value(int pos, float value);
int raise_min_territorial_value(int pos, float value);
int lower_max_territorial_value(int pos, float value);
int raise_followup_value(int pos, float value);
int raise_reverse_followup_value(int pos, float value);
void raise_move_factor(int pos, float value);
// A positive value raises the positive shape maximum, a negative one the
// negative; counts each; 0 does nothing. 1 when the maximum grew.
int record_shape_value(int pos, float value);
