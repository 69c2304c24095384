// Queries on a finished influence record, its regions, the territory change of
// a move with its cache, and the record dumps.
#define ENGINE_MODULE_PATH "engine/influence"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/analysis/influence.h"
#include "engine/analysis/worm.h"
#include "engine/board/options.h"
#include "engine/board/printutils.h"
#include "engine/board/showbord.h"
#include "patterns/connections.h"


namespace {

// Scratch marks of segment_by_owner.
char segment_marks[POINT_TABLE_SIZE];

// Key and slots of the territory-delta cache; -722 marks an empty slot.
constexpr float EMPTY_DELTA_SLOT = -722.0f;
// One key covers the whole table. The value array starts as zeros, not as empty slots, but colour
// -1 matches no stone colour, so fetches miss until the first store has cleared the table and set
// a real key.
int delta_cache_position = -1;
int delta_cache_color = -1;
int delta_cache_record_id = -1;
float delta_cache_value[POINT_TABLE_SIZE];
float delta_cache_followup[POINT_TABLE_SIZE];
// The caller's word for whatever the key does not cover. Each move keeps one, so storing the same
// move with another word replaces the earlier entry.
int delta_cache_check[POINT_TABLE_SIZE];

bool is_safe_stone(const influence_record *q, int pos)
{
  return q->safe_stone_marks[pos] && IS_STONE(board[pos]);
}

}  // namespace

// The opponent's influence must be exactly 0, not just small, and the value must pass the
// threshold on the owner's side. With a threshold of 0.5, black 5, white 0 and value -0.6 give
// BLACK; white 0.01 gives EMPTY.
int territory_owner(const influence_record *q, int pos)
{
  engine_assert(ON_BOARD1(pos), pos);
  const float w = q->white_influence[pos];
  const float b = q->black_influence[pos];
  if (b > 0.0f && w == 0.0f && q->territory_value[pos] < -territory_threshold)
    return BLACK;
  if (w > 0.0f && b == 0.0f && q->territory_value[pos] > territory_threshold)
    return WHITE;
  return EMPTY;
}

// Territory is accepted first, so a territory point is also moyo of the same owner, and area_owner
// extends the chain in the same way. Code that tests the three in turn relies on this nesting.
int moyo_owner(const influence_record *q, int pos)
{
  const int owner = territory_owner(q, pos);
  if (owner)
    return owner;
  const float w = q->white_influence[pos];
  const float b = q->black_influence[pos];
  if (b > moyo_ratio * w && b > moyo_min_influence && w < moyo_max_opponent)
    return BLACK;
  if (w > moyo_ratio * b && w > moyo_min_influence && b < moyo_max_opponent)
    return WHITE;
  return EMPTY;
}

int area_owner(const influence_record *q, int pos)
{
  const int owner = moyo_owner(q, pos);
  if (owner)
    return owner;
  const double w = q->white_influence[pos];
  const double b = q->black_influence[pos];
  // Ratio, minimum and opponent limit are fixed here, unlike the moyo parameters. Black 12 against
  // white 3 gives BLACK, as 12 > 9; against white 4 the test 12 > 12 fails and the point stays
  // EMPTY.
  if (b > 3.0 * w && b > 1.0 && w < 40.0)
    return BLACK;
  if (w > 3.0 * b && w > 1.0 && b < 40.0)
    return WHITE;
  return EMPTY;
}

int moyo_owner_strict(const influence_record *q, int pos)
{
  engine_assert(ON_BOARD1(pos), pos);
  int owner = territory_owner(q, pos);
  if (!strict_territory_regions)
    return owner;
  if (!owner) {
    const float w = q->white_influence[pos];
    const float b = q->black_influence[pos];
    // Black 80 against white 7 passes, since 80 > 70; black 60 does not. The opponent's influence
    // may be above 0 here, which territory_owner forbids.
    if (b > 10.0f * w && b > 7.0f && w < 40.0f)
      owner = BLACK;
    else if (w > 10.0f * b && w > 7.0f && b < 40.0f)
      owner = WHITE;
  }
  // A stone that is no source counts for the other colour.
  if (IS_STONE(board[pos]) && !q->safe_stone_marks[pos])
    owner = OTHER_COLOR(board[pos]);
  // The stone test above overrides both the territory and the ratio result, so even a point with
  // no influence on it is counted when it holds a stone that is no source.
  return owner;
}

int region_owner_checked(const influence_record *q, int pos)
{
  // A string that can be both attacked and defended depends on who moves first, so its points
  // belong to no one yet.
  if (worm[pos].attack_codes[0] != 0 && worm[pos].defense_codes[0] != 0)
    return EMPTY;
  int owner = territory_owner(q, pos);
  if (!owner) {
    const float w = q->white_influence[pos];
    const float b = q->black_influence[pos];
    if (checked_ratio * w < b && checked_min_influence < b && w < checked_max_opponent)
      owner = BLACK;
    else if (checked_ratio * b < w && checked_min_influence < w && b < checked_max_opponent)
      owner = WHITE;
  }
  // Without an owner both exits return EMPTY, so the colour passed in that case does not affect
  // the result.
  if (cut_point_for(pos, OTHER_COLOR(owner)))
    return EMPTY;
  return owner;
}

// A breadth-first flood from each unmarked point with an owner. The map is written only on points
// that join a region, so the caller must have zeroed it. Ids continue over successive calls
// through region_count, which lets the three segmentations share the region tables.
void segment_by_owner(influence_record *q, int (*classifier)(const influence_record *, int),
                      int type_bits, int map[POINT_TABLE_SIZE])
{
  std::memset(segment_marks, 0, sizeof segment_marks);
  int queue[MAX_BOARD_SIZE * MAX_BOARD_SIZE];
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (!ON_BOARD1(pos) || segment_marks[pos])
      continue;
    const int owner = classifier(q, pos);
    if (!owner)
      continue;
    const int id = ++q->region_count;
    segment_marks[pos] = 1;
    queue[0] = pos;
    int queued = 1;
    int size = 0;
    float value = 0.0f;
    for (int i = 0; i < queued; i++) {
      const int r = queue[i];
      // The owner's own safe stones take the id but are not part of the size.
      if (!(is_safe_stone(q, r) && board[r] == owner)) {
        // Opposing stones inside the region do count. A region of three points, one of them the
        // owner's safe stone, with values -0.9 and -0.8 on the others gets size 2 and value 1.7. A
        // region made of safe stones alone has an id but size 0.
        size++;
        // Outside territorial records the region's value stays 0.
        if (q->is_territorial)
          value += std::fabs(q->territory_value[r]);
      }
      map[r] = id;
      for (int k = 0; k < 4; k++) {
        const int n = r + delta[k];
        if (ON_BOARD1(n) && !segment_marks[n] && classifier(q, n) == owner) {
          // Marking when a point is queued, not when it is taken out, keeps it from entering
          // twice, so the queue of one slot per board point cannot overflow.
          segment_marks[n] = 1;
          queue[queued++] = n;
        }
      }
    }
    q->region_type[id] = owner == WHITE ? type_bits : type_bits + 1;
    q->region_value[id] = value;
    q->region_size[id] = size;
  }
}

// The classifiers read board and worm besides q, so those must describe the same position as the
// record.
void segment_influence_record(influence_record *q)
{
  // Id 0 stands for no region, and its zero size and type let callers look up a point's region
  // without testing for 0 first.
  q->region_size[0] = 0;
  q->region_count = 0;
  q->region_type[0] = 0;
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
    if (ON_BOARD1(pos)) {
      q->territory_segmentation[pos] = 0;
      q->moyo_segmentation[pos] = 0;
      q->area_segmentation[pos] = 0;
    }
  segment_by_owner(q, strict_territory_regions ? moyo_owner_strict : territory_owner,
                   REGION_TERRITORY, q->territory_segmentation);
  // The moyo map uses the checked classifier rather than moyo_owner, so a territory point on an
  // unsettled string or a cut point can be missing from it.
  segment_by_owner(q, region_owner_checked, REGION_MOYO, q->moyo_segmentation);
  segment_by_owner(q, area_owner, REGION_AREA, q->area_segmentation);
}

void segment_initial_influence()
{
  segment_influence_record(&initial_black_influence);
  segment_influence_record(&initial_white_influence);
}

// The value loses its sign and is given even where the owner is 0. Entries off the board are left
// as they were.
void export_territory_map(const influence_record *q, int owner[POINT_TABLE_SIZE],
                          float value[POINT_TABLE_SIZE])
{
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
    if (ON_BOARD1(pos)) {
      owner[pos] = region_owner_checked(q, pos);
      value[pos] = std::fabs(q->territory_value[pos]);
    }
}

void export_influence_arrays(const influence_record *q, float *white_influence,
                             float *black_influence, float *white_strength, float *black_strength,
                             float *white_attenuation, float *black_attenuation,
                             float *white_permeability, float *black_permeability,
                             float *territory_value, int *region_code, int *non_territory)
{
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    white_influence[pos] = q->white_influence[pos];
    black_influence[pos] = q->black_influence[pos];
    white_strength[pos] = q->white_strength[pos];
    black_strength[pos] = q->black_strength[pos];
    white_attenuation[pos] = q->white_attenuation[pos];
    black_attenuation[pos] = q->black_attenuation[pos];
    white_permeability[pos] = q->white_permeability[pos];
    black_permeability[pos] = q->black_permeability[pos];
    territory_value[pos] = q->territory_value[pos];
    non_territory[pos] = q->non_territory[pos];
    // The float arrays are copied for border positions too, but territory_owner asserts an
    // on-board point, so the border leaves here and its region_code stays untouched.
    if (board[pos] > BLACK)
      continue;
    int code = 0;
    if (board[pos] == WHITE)
      code = 4;
    else if (board[pos] == BLACK)
      code = -4;
    else if (territory_owner(q, pos))
      code = territory_owner(q, pos) == WHITE ? 3 : -3;
    else if (moyo_owner(q, pos))
      code = moyo_owner(q, pos) == WHITE ? 2 : -2;
    else if (area_owner(q, pos))
      code = area_owner(q, pos) == WHITE ? 1 : -1;
    region_code[pos] = code;
  }
}

float region_value_for_color(const influence_record *q, int pos, int color)
{
  return color == WHITE ? q->territory_value[pos] : -q->territory_value[pos];
}

float owned_board_fraction(int color)
{
  const influence_record *own = color == WHITE ? &initial_white_influence : &initial_black_influence;
  const influence_record *other =
      color == BLACK ? &initial_white_influence : &initial_black_influence;
  int sum = 0;
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (!ON_BOARD1(pos))
      continue;
    // The weights are tenths of a point: 10 for a safe stone or a point that is territory in both
    // records, 3 for moyo, 1 for area. The owner's colour is not compared. On a 19x19 board, 100
    // full points, 50 moyo and 30 area points give 1180 / 3610, about 0.33.
    if (is_safe_stone(own, pos))
      sum += 10;
    else if (territory_owner(own, pos) && territory_owner(other, pos))
      sum += 10;
    else if (moyo_owner(other, pos))
      sum += 3;
    else if (area_owner(other, pos))
      sum += 1;
  }
  return static_cast<float>(sum) / static_cast<float>(board_size * board_size * 10);
}

float influence_score(const influence_record *q)
{
  float score = 0.0f;
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
    if (ON_BOARD1(pos))
      score += q->territory_value[pos];
  // The captures come from the live counters, not from q's captured_balance, so they are those of
  // the position now on the board.
  return score + static_cast<float>(black_captured - white_captured);
}

// Values are positive for WHITE, so BLACK's result is the negated difference. For BLACK a point
// going from 0.5 to -0.5 adds 1, and a captured_balance falling from 2 to 1 adds another 1. The
// balance is taken from the records, so it holds even after the move has been undone.
float influence_territory_delta(const influence_record *before, const influence_record *after,
                                int color, int move)
{
  engine_assert(ON_BOARD1(move), move);
  engine_assert(IS_STONE(color), move);
  const bool traced = debug_flags & 0x100000;
  float delta = 0.0f;
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (!ON_BOARD1(pos))
      continue;
    float old_value = before->territory_value[pos];
    float new_value = after->territory_value[pos];
    float change = new_value - old_value;
    if (color == BLACK) {
      change = -change;
      old_value = -old_value;
      new_value = -new_value;
    }
    // This limit keeps tiny changes out of the trace only; they still enter the sum.
    if (traced && std::fabs(change) > 0.02f)
      engine_printf("  %1m:   - %1m territory change %f (%f -> %f)\n", move, pos, change,
                    old_value, new_value);
    delta += change;
  }
  float captures = static_cast<float>(after->captured_balance - before->captured_balance);
  if (color == BLACK)
    captures = -captures;
  if (captures != 0.0f && traced)
    engine_printf("  %1m:   - captured stones %f\n", move, captures);
  return delta + captures;
}

void store_territory_delta_cache(int move, int color, float delta, float followup_delta,
                                 const influence_record *q, int check)
{
  engine_assert(ON_BOARD1(move), move);
  engine_assert(IS_STONE(color), move);
  // A new position, colour or record makes the old deltas useless, so the first store under a new
  // key empties the whole table. Clearing the values is enough, since a fetch tests the value slot
  // before it uses the other two arrays.
  if (delta_cache_position != position_counter || delta_cache_color != color
      || delta_cache_record_id != q->record_id) {
    for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
      delta_cache_value[pos] = EMPTY_DELTA_SLOT;
    delta_cache_position = position_counter;
    delta_cache_color = color;
    delta_cache_record_id = q->record_id;
  }
  delta_cache_value[move] = delta;
  delta_cache_check[move] = check;
  delta_cache_followup[move] = followup_delta;
}

int fetch_territory_delta_cache(int move, int color, float *delta, float *followup_delta,
                                const influence_record *q, int check)
{
  engine_assert(ON_BOARD1(move), move);
  engine_assert(IS_STONE(color), move);
  // On a miss the two outputs are left unchanged, so callers must look at the result first. A real
  // delta of exactly -722 would also read as a miss.
  if (delta_cache_position != position_counter || delta_cache_color != color
      || delta_cache_record_id != q->record_id || delta_cache_value[move] == EMPTY_DELTA_SLOT
      || delta_cache_check[move] != check)
    return 0;
  *delta = delta_cache_value[move];
  *followup_delta = delta_cache_followup[move];
  return 1;
}

// The format must print a single floating-point value, and width must match what it prints, or the
// columns drift away from their letters.
void print_influence_array(const influence_record *q, const float *array, const char *format,
                           int width, int draw_stones, int show_eps)
{
  auto column_line = [width]() {
    fprintf(stderr, "   ");
    for (int j = 0; j < board_size; j++) {
      const char letter = static_cast<char>('A' + j + (j >= 8));
      // Padding and letter together take width + 1 characters, the value and the blank after it.
      // For width 5 that is 3 + 1 + 2 = 6.
      const int before = (width + 1) / 2;
      fprintf(stderr, "%*s%c%*s", before, "", letter, width - before, "");
    }
    fprintf(stderr, "\n");
  };
  column_line();
  for (int i = 0; i < board_size; i++) {
    fprintf(stderr, "%2d ", board_size - i);
    for (int j = 0; j < board_size; j++) {
      const int pos = pos_of(i, j);
      if (draw_stones && q->safe_stone_marks[pos]) {
        const int before = (width + 1) / 2;
        fprintf(stderr, "%*s%c%*s", before, "", board[pos] == WHITE ? 'O' : 'X', width - before,
                "");
      } else if (show_eps && array[pos] > 0.0f && array[pos] < 1.0f)
        fprintf(stderr, "eps ");
      else {
        fprintf(stderr, format, array[pos]);
        fprintf(stderr, " ");
      }
    }
    fprintf(stderr, "%2d\n", board_size - i);
  }
  column_line();
  fprintf(stderr, "\n");
}

void print_influence_record(const influence_record *q, const char *name)
{
  const bool territorial = q->is_territorial;
  // Whole numbers would show a weak influence of 0.3 as 0, just like none, so the non-territorial
  // tables also switch on "eps" for values between 0 and 1.
  const char *value_format = territorial ? "%5.1f" : "%3.0f";
  const int value_width = territorial ? 5 : 3;
  if (print_flags & PRINT_ATTENUATION) {
    fprintf(stderr, "white attenuation (%s):\n", name);
    print_influence_array(q, q->white_attenuation, "%3.2f", 4, 0, 0);
    fprintf(stderr, "black attenuation (%s):\n", name);
    print_influence_array(q, q->black_attenuation, "%3.2f", 4, 0, 0);
  }
  if (print_flags & PRINT_PERMEABILITY) {
    fprintf(stderr, "white permeability:\n");
    print_influence_array(q, q->white_permeability, "%3.1f", 3, 0, 0);
    fprintf(stderr, "black permeability:\n");
    print_influence_array(q, q->black_permeability, "%3.1f", 3, 0, 0);
  }
  if (print_flags & PRINT_STRENGTH) {
    fprintf(stderr, "white strength:\n");
    // Strengths are drawn without stone letters because they sit mainly on the stones, and letters
    // would hide them.
    print_influence_array(q, q->white_strength, value_format, value_width, 0, !territorial);
    fprintf(stderr, "black strength:\n");
    print_influence_array(q, q->black_strength, value_format, value_width, 0, !territorial);
  }
  if (print_flags & PRINT_INFLUENCE_VALUES) {
    fprintf(stderr, "white influence (%s):\n", name);
    print_influence_array(q, q->white_influence, value_format, value_width, 1, !territorial);
    fprintf(stderr, "black influence (%s):\n", name);
    print_influence_array(q, q->black_influence, value_format, value_width, 1, !territorial);
  }
  if (print_flags & PRINT_INFLUENCE_REGIONS) {
    fprintf(stderr, "influence regions (%s):\n", name);
    begin_board_drawing();
    for (int i = 0; i < board_size; i++)
      for (int j = 0; j < board_size; j++) {
        const int pos = pos_of(i, j);
        int c = 0;
        int display_color = 0;
        if (q->safe_stone_marks[pos])
          c = board[pos] == WHITE ? 'O' : 'X';
        else if (const int t = territory_owner(q, pos)) {
          c = t == WHITE ? 'o' : 'x';
          display_color = 6;
        } else if (const int m = moyo_owner(q, pos)) {
          c = m == WHITE ? 'o' : 'x';
          display_color = 3;
        } else if (const int a = area_owner(q, pos)) {
          c = a == WHITE ? 'o' : 'x';
          display_color = 1;
        }
        draw_board_point(i, j, c, display_color);
      }
    finish_board_drawing();
  }
  if (print_flags & PRINT_TERRITORY_VALUE) {
    fprintf(stderr, "territory (%s)", name);
    print_influence_array(q, q->territory_value, "%5.2f", 5, 1, 0);
  }
}

void set_influence_trace_move(int i, int j)
{
  influence_trace_move = pos_of(i, j);
}
