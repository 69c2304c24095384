// Puts Black's handicap stones on the board in one of two ways. Fixed placement walks a table of
// coded points that scales with the board size. Free placement repeatedly matches patterns, whose
// callback fills a shared candidate list, draws one candidate at random by weight and plays all
// its stones. When no pattern fits any more, the aftermath generator supplies the rest one by one.
// The remaining count ties these steps together: the callback reads it to refuse patterns that are
// too large, and each placed stone lowers it.
#define ENGINE_MODULE_PATH "engine/handicap"
#include "engine/genmove/handicap.h"

#include "engine/board/board.h"
#include "engine/genmove/aftermath.h"
#include "engine/genmove/examine.h"
#include "patterns/handicappat.h"
#include "patterns/matchpat.h"
#include "patterns/symmetry.h"
#include "utils/random.h"

// Both counters hold -1 outside free placement, and the getters assert on that, so pattern
// constraints can ask for them just while it runs.
int total_handicap_stones = -1;
int remaining_handicap_stones = -1;

namespace {

// Row and column codes in placement order: 2 the third or fourth line from the
// top or left, -2 the same line from the far edge, 0 the middle line.
constexpr int fixed_handicap_points[9][2] = {
    {2, -2}, {-2, 2}, {2, 2}, {-2, -2}, {0, 2}, {0, -2}, {2, 0}, {-2, 0}, {0, 0}};

int handicap_line(int code) {
  const int edge = board_size < 12 ? 2 : 3;
  if (code == 2)
    return edge;
  if (code == -2)
    return board_size - 1 - edge;
  return board_size / 2;
}

}  // namespace

int put_fixed_handicap_stones(int handicap) {
  if (handicap < 2)
    return 0;
  int stones;
  // Odd boards from 9x9 have middle lines and so all nine points. Even boards and 7x7 get the four
  // corner points at most.
  if (board_size % 2 == 1 && board_size >= 9)
    stones = handicap > 9 ? 9 : handicap;
  else if (board_size >= 7)
    stones = handicap > 4 ? 4 : handicap;
  else
    return 0;

  int from_table = stones;
  // Five and seven stones need the centre, which the table lists last.
  if (stones == 5 || stones == 7) {
    setup_add_stone(pos_of(board_size / 2, board_size / 2), BLACK);
    from_table--;
  }
  for (int k = 0; k < from_table; k++)
    setup_add_stone(pos_of(handicap_line(fixed_handicap_points[k][0]),
                           handicap_line(fixed_handicap_points[k][1])),
                    BLACK);
  return stones;
}

int get_total_handicap_stones() {
  engine_assert(total_handicap_stones >= 0, 0);
  return total_handicap_stones;
}

int get_remaining_handicap_stones() {
  engine_assert(remaining_handicap_stones >= 0, 0);
  return remaining_handicap_stones;
}

handicap_candidate handicap_candidates[MAX_HANDICAP_CANDIDATES];
int handicap_candidate_count = 0;
handicap_move_generator *free_handicap_move_generator = nullptr;
pattern_database *free_handicap_database = &handicappat;

namespace {

// Counts the move itself plus every ATT_not element. It has to agree with what
// choose_free_handicap_stones places for a chosen pattern, or the remaining count would go wrong.
int stones_needed(const pattern *p) {
  int stones = 1;
  for (int k = 0; k < p->patn_count; k++)
    if (p->patn[k].att == ATT_not)
      stones++;
  return stones;
}

// Turns a pattern offset into a board position for the rotation or reflection in which the pattern
// matched.
int point_of(int anchor, int offset_index, int transformation) {
  return anchor + transformed_offset_table[offset_index][transformation];
}

// One weighted draw among the candidates: values more than 10 below the best
// have no chance, each point closer to it doubles the weight.
int draw_candidate() {
  // Needs at least one candidate: it reads entry 0, and an empty list would leave a total of 0 to
  // divide by.
  int best = handicap_candidates[0].value;
  for (int k = 1; k < handicap_candidate_count; k++)
    if (handicap_candidates[k].value > best)
      best = handicap_candidates[k].value;
  int weights[MAX_HANDICAP_CANDIDATES];
  int total = 0;
  for (int k = 0; k < handicap_candidate_count; k++) {
    const int value = handicap_candidates[k].value;
    // With a best value of 50, a candidate of 50 weighs 1024, 49 weighs 512, 40 weighs 1 and 39
    // weighs 0. Forty candidates add up to 40960 at most, far within an int.
    weights[k] = value < best - 10 ? 0 : 1 << (value - best + 10);
    total += weights[k];
  }
  int q = rand_u31() % total;
  for (int k = 0; k < handicap_candidate_count; k++) {
    // Each candidate owns a stretch of the range as long as its weight, and q turns negative
    // inside the one that was drawn.
    q -= weights[k];
    if (q < 0)
      return k;
  }
  return handicap_candidate_count - 1;
}

// Keeps the board and the counter in step. The temporary corner stones bypass it because they are
// not handicap stones.
void place_handicap_stone(int pos) {
  setup_add_stone(pos, BLACK);
  remaining_handicap_stones--;
}

}  // namespace

void handicap_pattern_callback(int anchor, int color, pattern *pattern, int transformation,
                               void *data) {
  (void)data;
  // With one stone left, a pattern that needs two is refused, so the remaining count cannot drop
  // below zero.
  if (stones_needed(pattern) > remaining_handicap_stones)
    return;
  const int move = point_of(anchor, pattern->move_index, transformation);
  // The constraint function is called just for patterns that carry the flag, and a result of 0
  // rejects the match.
  if ((pattern->test_flags & 1) && pattern->test(transformation, move, color, 0) == 0)
    return;
  int r = handicap_candidate_count;
  if (handicap_candidate_count < MAX_HANDICAP_CANDIDATES) {
    handicap_candidate_count++;
  } else {
    r = 0;
    // The strict comparison keeps the earliest of several equally low entries.
    for (int k = 1; k < MAX_HANDICAP_CANDIDATES; k++)
      if (handicap_candidates[k].value < handicap_candidates[r].value)
        r = k;
  }
  engine_assert(r >= 0 && r < MAX_HANDICAP_CANDIDATES, anchor);
  handicap_candidates[r] = {static_cast<int>(pattern->base_value), anchor, pattern,
                            transformation};
}

int choose_free_handicap_stones(int handicap) {
  // One stone is not a valid request; 0 returns before the counters are touched.
  engine_assert(handicap == 0 || handicap >= 2, 0);
  if (handicap == 0)
    return 0;
  total_handicap_stones = remaining_handicap_stones = handicap;

  // Temporary corner stones keep the patterns off the first lines.
  const int last = board_size - 1;
  const int corners[4] = {pos_of(0, 0), pos_of(0, last), pos_of(last, 0), pos_of(last, last)};
  for (int corner : corners)
    setup_add_stone(corner, BLACK);

  while (remaining_handicap_stones > 0) {
    // The callback appends, so the count must be reset before each search or candidates from the
    // previous position would remain.
    handicap_candidate_count = 0;
    match_patterns(handicap_pattern_callback, BLACK, free_handicap_database, nullptr, nullptr);
    if (handicap_candidate_count == 0)
      break;
    const handicap_candidate &chosen = handicap_candidates[draw_candidate()];
    place_handicap_stone(point_of(chosen.anchor, chosen.pattern->move_index,
                                  chosen.transformation));
    // The pattern's further stones go down with its move, as one shape.
    for (int k = 0; k < chosen.pattern->patn_count; k++)
      if (chosen.pattern->patn[k].att == ATT_not)
        place_handicap_stone(
            point_of(chosen.anchor, chosen.pattern->patn[k].offset_index, chosen.transformation));
  }

  // The corners must be empty again before the fall-back, whose analysis would otherwise count
  // them as real stones.
  for (int corner : corners)
    setup_remove_stone(corner);

  // Each stone changes the position, so the analysis is renewed for every round. The generator's
  // own choice is ignored, hence the null row and column.
  while (remaining_handicap_stones > 0) {
    if (free_handicap_move_generator != nullptr) {
      free_handicap_move_generator(nullptr, nullptr, BLACK);
    } else {
      reset_analysis_state();
      examine_position(99);
    }
    int move = NO_MOVE;
    // Without a move the loop ends early, and the caller learns of the shortfall from the returned
    // count.
    if (aftermath_genmove(&move, BLACK, nullptr, 0) <= 0)
      break;
    place_handicap_stone(move);
  }

  // Taken before the counters are reset: 5 requested with 1 remaining gives 4.
  const int placed = handicap - remaining_handicap_stones;
  total_handicap_stones = remaining_handicap_stones = -1;
  return placed;
}
