#pragma once
// Influence: how strongly each colour radiates into every point from its safe
// stones, and from that which points are each colour's territory, moyo or area.
// One computation fills one influence_record: the pattern pass adds, strengthens
// and blocks sources, every source spreads breadth-first, and the two colours'
// influence become a signed territory value per point, then regions.

#include "engine/board/board.h"

struct pattern;
struct pattern_database;

// Region ids of the three segmentations together (3 x 361 and id 0).
constexpr int MAX_INFLUENCE_REGIONS = 1084;
// Intrusions one record can hold.
constexpr int MAX_INTRUSIONS = 722;
// Entries of an exported region table: count, 400 point ids, then 361 sizes,
// owners and values.
constexpr int INFLUENCE_EXPORT_SIZE = 1484;

// Region type bits; BLACK regions add 1.
constexpr int REGION_TERRITORY = 2;
constexpr int REGION_MOYO = 4;
constexpr int REGION_AREA = 8;

// Influence traces under debug_flags.
constexpr int DEBUG_INFLUENCE = 0x1;
// Record dumps under print_flags.
constexpr int PRINT_INITIAL_INFLUENCE = 0x8;
constexpr int PRINT_INFLUENCE_REGIONS = 0x10;
constexpr int PRINT_INFLUENCE_VALUES = 0x20;
constexpr int PRINT_PERMEABILITY = 0x40;
constexpr int PRINT_STRENGTH = 0x80;
constexpr int PRINT_ATTENUATION = 0x100;
constexpr int PRINT_TERRITORY_VALUE = 0x200;

// One source's reach into another colour's sphere, applied after the pattern pass.
struct intrusion {
  int source;  // the pattern's anchor stone, or 0
  int point;
  float strength;
  float attenuation;
};

struct influence_record {
  signed char safe_stone_marks[POINT_TABLE_SIZE];  // 2 marks a stone of the move just tried
  float white_influence[POINT_TABLE_SIZE];
  float black_influence[POINT_TABLE_SIZE];
  float white_strength[POINT_TABLE_SIZE];  // 0 = no source
  float black_strength[POINT_TABLE_SIZE];
  float white_attenuation[POINT_TABLE_SIZE];
  float black_attenuation[POINT_TABLE_SIZE];
  float white_permeability[POINT_TABLE_SIZE];  // share 0..1 that may pass
  float black_permeability[POINT_TABLE_SIZE];
  int territory_segmentation[POINT_TABLE_SIZE];  // region id, 0 for none
  int moyo_segmentation[POINT_TABLE_SIZE];
  int area_segmentation[POINT_TABLE_SIZE];
  int region_type[MAX_INFLUENCE_REGIONS];
  int region_size[MAX_INFLUENCE_REGIONS];
  float region_value[MAX_INFLUENCE_REGIONS];
  int region_count;  // highest id given
  int is_territorial;
  float territory_value[POINT_TABLE_SIZE];  // positive WHITE, negative BLACK
  int non_territory[POINT_TABLE_SIZE];      // colour bits that may not count here
  int captured_balance;                     // black_captured - white_captured
  int color_to_move;                        // 0 in the escape record
  int spread_queue[MAX_BOARD_SIZE * MAX_BOARD_SIZE];
  int intrusion_count;
  intrusion intrusions[MAX_INTRUSIONS];
  int record_id;
};

// The records of the process.
extern influence_record initial_white_influence;
extern influence_record initial_black_influence;
extern influence_record move_influence;
extern influence_record followup_influence;
extern influence_record escape_influence;
// Last record_id given.
extern int influence_record_counter;
// The record that mark_non_territory and the pattern tests address.
extern influence_record *current_influence_record;
// Position whose computations are dumped, 0 for none.
extern int influence_trace_move;

// The two databases of the pattern pass; tests may point them at their own.
extern pattern_database *influence_patterns;
extern pattern_database *barrier_patterns;

// Parameters in force (the region queries and the pattern callbacks read them).
extern float territory_threshold;
extern float moyo_ratio, moyo_min_influence, moyo_max_opponent;
extern float checked_ratio, checked_min_influence, checked_max_opponent;
// Game-phase weight, 0 unless phase_scaled_influence is set.
extern float influence_phase_weight;
// Default attenuations of the last computation's parameters (2.4 and 3.0 fixed).
float influence_territorial_attenuation();
float influence_non_territorial_attenuation();

// Territorial computation into q for color to move: marks it territorial, gives
// it a new record_id, and builds it from the safe stones (strength 100 each
// without a strength map). Influence traces are off unless q is to be dumped.
void compute_influence_record(int color, const char safe[POINT_TABLE_SIZE],
                              const float strength[POINT_TABLE_SIZE], influence_record *q,
                              int trace_move, const char *trace_name);
// The computation itself; no_source (may be null) marks points whose sources do
// not spread. Reads q's is_territorial and whether q is escape_influence.
void build_influence_record(int color, const char safe[POINT_TABLE_SIZE],
                            const char no_source[POINT_TABLE_SIZE],
                            const float strength[POINT_TABLE_SIZE], influence_record *q,
                            int trace_move, const char *trace_name);
// Copies base into q and adds the intrusions the stones marked 2 (the move just
// tried) make possible for the other colour of base's colour to move, which
// must be a stone colour. Segmentations stay those of base.
void compute_followup_influence_record(const influence_record *base, influence_record *q,
                                       int move, const char *trace_name);
// out := per point 4, 2, 1 or 0 for how well a dragon of color could escape
// through it, from the escape record of the other colour's safe stones; goal
// (may be null) marks stones that are no sources and hem the escape in. Without
// goal the map is cached while the board is unchanged.
void escape_influence_map(int color, const char safe[POINT_TABLE_SIZE],
                          const char goal[POINT_TABLE_SIZE],
                          const float strength[POINT_TABLE_SIZE],
                          char out[POINT_TABLE_SIZE]);
// Spreads the source of color at pos over q.
void spread_influence_from_source(influence_record *q, int pos, int color);
// Fills q's territory_value from its influence, permeability and marks.
void compute_territory_values(influence_record *q);
// The pattern pass over q (color 0 for the escape record: no barriers), then the
// intrusions, the damping next to safe stones and the removal of needless blocks.
void match_influence_patterns(influence_record *q, int color);
// Sets permeability 1 for a colour on every non-stone point where it has a source.
void remove_unneeded_blocks(influence_record *q);

// The territory regions of q renumbered from 1 for the break-in analysis:
// out[0] the count (at most 0: none), out[1 + pos] the region of each point,
// then per region at 402, 763 and 1124 its size, owner colour and value (the
// float's bits).
void export_influence_regions(const influence_record *q, int out[INFLUENCE_EXPORT_SIZE]);
// The same of the moyo segmentation.
void export_moyo_regions(const influence_record *q, int out[INFLUENCE_EXPORT_SIZE]);
// 1 when the stone at pos (which must hold one) is a source of its colour in q.
int stone_has_influence_strength(const influence_record *q, int pos);
// Marks pos as no territory of color in current_influence_record.
void mark_non_territory(int pos, int color);
// Removes color's territory at pos and its on-board neighbours in q (values 0
// and marked); q's value at pos must lean to color. Regions are not recomputed.
void erase_territory_around(influence_record *q, int pos, int color);

// Pattern pass (influencepat for both colours, barrierspat for the record's
// colour): the callback that turns a match into sources, barriers, intrusions
// and non-territory marks. data is the record.
void influence_pattern_callback(int anchor, int color, pattern *pattern, int transformation,
                                void *data);
// The followup computation's callback: intrusions of the new stones only.
void followup_pattern_callback(int anchor, int color, pattern *pattern, int transformation,
                               void *data);
// Appends an intrusion to q; dropped once the list is full.
void add_intrusion_entry(int source, int point, float strength, float attenuation,
                         influence_record *q);
// Turns q's intrusion list into sources of color, the intrusions of one stone
// together at most 0.6 of its strength (the whole of it in followup_influence).
void apply_intrusions(influence_record *q, int color);
// For WHITE (mask bit 1) and BLACK (bit 2): raises the colour's strength at pos
// to strength, with that attenuation, when it is higher than the strength there.
void raise_source_strength(int pos, int color_mask, float strength, float attenuation,
                           influence_record *q);
// Order of the intrusion list: by source, then point, then larger strength first;
// equal entries compare -1, so this is no strict weak order (comb_sort only).
int compare_intrusions(const void *a, const void *b);

// Region queries on a finished record; pos must be on the board. Owners are 0,
// WHITE or BLACK.
int territory_owner(const influence_record *q, int pos);
int moyo_owner(const influence_record *q, int pos);
int area_owner(const influence_record *q, int pos);
// territory_owner unless strict_territory_regions asks for the stricter moyo test.
int moyo_owner_strict(const influence_record *q, int pos);
// Owner with the worm and cut tests: 0 on an unsettled string or a cut point.
int region_owner_checked(const influence_record *q, int pos);

// Cuts the board into connected regions of one non-zero owner of classifier and
// numbers them on from q's region_count into map.
void segment_by_owner(influence_record *q, int (*classifier)(const influence_record *, int),
                      int type_bits, int map[POINT_TABLE_SIZE]);
// The three segmentations of q anew.
void segment_influence_record(influence_record *q);
// segment_influence_record of both initial records.
void segment_initial_influence();

// owner := region_owner_checked and value := |territory_value| per on-board point.
void export_territory_map(const influence_record *q, int owner[POINT_TABLE_SIZE],
                          float value[POINT_TABLE_SIZE]);
// Copies q's arrays (every position 21..399) and a region code per point: 4/-4
// a white/black stone, 3/-3 territory, 2/-2 moyo, 1/-1 area, 0 none.
void export_influence_arrays(const influence_record *q, float *white_influence,
                             float *black_influence, float *white_strength, float *black_strength,
                             float *white_attenuation, float *black_attenuation,
                             float *white_permeability, float *black_permeability,
                             float *territory_value, int *region_code, int *non_territory);
// q's territory value at pos from color's side.
float region_value_for_color(const influence_record *q, int pos, int color);
// How settled the board is from color's side, 0..1, from the initial records.
float owned_board_fraction(int color);
// Sum of the territory values plus the capture balance; positive favours WHITE.
float influence_score(const influence_record *q);

// Territory change for color (a stone colour) between two records, captures
// included; move (on the board) only labels the traces.
float influence_territory_delta(const influence_record *before, const influence_record *after,
                                int color, int move);
// Per-move cache of the two deltas, keyed by position_counter, color and q's
// record_id; a slot answers only for the same check word.
void store_territory_delta_cache(int move, int color, float delta, float followup_delta,
                                 const influence_record *q, int check);
// 1 with both deltas when the slot of move holds them under the current key.
int fetch_territory_delta_cache(int move, int color, float *delta, float *followup_delta,
                                const influence_record *q, int check);

// Dumps the parts of q that print_flags select, on standard error.
void print_influence_record(const influence_record *q, const char *name);
// A board table of one of q's float arrays in format, each value width wide;
// draw_stones shows safe stones as letters, show_eps values in (0, 1) as "eps".
void print_influence_array(const influence_record *q, const float *array, const char *format,
                           int width, int draw_stones, int show_eps);
// influence_trace_move := the point in row i, column j.
void set_influence_trace_move(int i, int j);
