// Estimates the score without playing the game out, from the stones and dragon statuses alone.
// Stones not judged dead are seeded in a grid, positive for White and negative for Black; their
// values spread and are worn back, and leftover zero regions that touch one side are given to it.
// The grid is then counted together with dead stones, captures and komi, or with areas and komi.
// Critical dragons make the result depend on whose view is taken, so the count may run twice and
// be averaged. The dragon tables must be ready before any of this starts.
#define ENGINE_MODULE_PATH "engine/estimate"
#include "engine/analysis/estimate.h"

#include <cstring>

#include "engine/analysis/dragon.h"
#include "engine/analysis/worm.h"
#include "engine/board/board.h"
#include "engine/board/game_moves.h"
#include "engine/board/options.h"
#include "engine/board/printutils.h"
#include "engine/board/showbord.h"
#include "engine/board/strings.h"

namespace {

// Debug bit for the estimate's traces and its map.
constexpr int DEBUG_TERRITORY = 0x10000;

// Living stones' starting value in the grid.
constexpr int STONE_VALUE = 128;

// Region marks of the fill.
constexpr int TOUCHES_WHITE = 1;
constexpr int TOUCHES_BLACK = 2;
// The bitwise or of the two marks above, so combining them with |= in the fill gives this value.
constexpr int TOUCHES_BOTH = 3;

// Tells whether an opposing neighbor is strong enough to capture the stone. A CRITICAL neighbor
// qualifies if the stone is not colour's: the neighbor is then colour's own dragon, and colour is
// assumed to save it.
bool weak_enough_to_kill(const dragon2_record &neighbour, int status, int stone_color,
                         int colour) {
  if (status == ALIVE)
    return true;
  if (status == UNKNOWN && neighbour.weakness < 0.1f)
    return true;
  return status == CRITICAL && stone_color != colour;
}

// One dilation step when dilate is set, else one erosion step.
void radiate(int grid[400], bool dilate) {
  // Results go into a copy, so each point sees its neighbors as they were before the step and the
  // sweep order does not matter.
  int next[400];
  std::memcpy(next, grid, sizeof next);
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (!ON_BOARD1(pos))
      continue;
    int above = 0;
    int below = 0;
    int at_or_above = 0;
    int at_or_below = 0;
    for (int k = 0; k < 4; k++) {
      int n = pos + delta[k];
      if (!ON_BOARD1(n))
        continue;
      above += grid[n] > 0;
      below += grid[n] < 0;
      at_or_above += grid[n] >= 0;
      at_or_below += grid[n] <= 0;
    }
    // A point grows by its number of like-signed neighbors, provided none has the opposite sign.
    // An empty point beside one white stone and no black influence goes from 0 to 1.
    if (dilate) {
      if (grid[pos] >= 0 && below == 0)
        next[pos] += above;
      if (grid[pos] <= 0 && above == 0)
        next[pos] -= below;
    } else if (grid[pos] > 0) {
      // Each neighbor that is zero or of the other sign costs 1, and the value stops at 0, so
      // erosion never hands a point to the other side: 2 with three such neighbors becomes 0.
      next[pos] = grid[pos] - at_or_below > 0 ? grid[pos] - at_or_below : 0;
    } else if (grid[pos] < 0) {
      next[pos] = grid[pos] + at_or_above < 0 ? grid[pos] + at_or_above : 0;
    }
  }
  std::memcpy(grid, next, sizeof next);
}

struct estimate_tally {
  float white_territory = 0.0f;
  float black_territory = 0.0f;
  float white_area = 0.0f;
  float black_area = 0.0f;
};

// The score of the filled grid, the dead tests made from colour's view.
float count_score(const int grid[400], int colour) {
  estimate_tally total;
  for (int i = 0; i < board_size; i++) {
    estimate_tally row;
    for (int j = 0; j < board_size; j++) {
      int pos = pos_of(i, j);
      if (board[pos] == BLACK) {
        if (dead_stone_for_estimate(pos, colour)) {
          // A dead stone is worth two in territory, one for the prisoner and one for the point
          // under it, but a single point in area.
          row.white_territory += 2.0f;
          row.white_area += 1.0f;
        } else {
          row.black_area += 1.0f;
        }
      } else if (board[pos] == WHITE) {
        if (dead_stone_for_estimate(pos, colour)) {
          row.black_territory += 2.0f;
          row.black_area += 1.0f;
        } else {
          row.white_area += 1.0f;
        }
      } else if (grid[pos] > 0) {
        row.white_territory += 1.0f;
        row.white_area += 1.0f;
      } else if (grid[pos] < 0) {
        row.black_territory += 1.0f;
        row.black_area += 1.0f;
      }
    }
    // The tallies are whole numbers; printed as such.
    if (debug_flags & DEBUG_TERRITORY) {
      if (area_scoring)
        engine_printf("in row %d, white area=%d, black=%d\n", board_size - i,
                      static_cast<int>(row.white_area), static_cast<int>(row.black_area));
      else
        engine_printf("in row %d, white territory=%d, black=%d\n", board_size - i,
                      static_cast<int>(row.white_territory),
                      static_cast<int>(row.black_territory));
    }
    total.white_territory += row.white_territory;
    total.black_territory += row.black_territory;
    total.white_area += row.white_area;
    total.black_area += row.black_area;
  }
  // A positive score favors White, which is why komi is added. Captures are left out under area
  // scoring.
  if (area_scoring)
    return total.white_area - total.black_area + komi;
  if (debug_flags & DEBUG_TERRITORY)
    engine_printf("black captured: %d\nwhite captured: %d\nkomi: %f\n", black_captured,
                  white_captured, static_cast<double>(komi));
  // Each side's captured stones are points for the other. With 3 black and 1 white captured,
  // territories of 40 for White and 45 for Black and komi 6.5, the result is 3 + 40 - 45 - 1 + 6.5
  // = 3.5.
  return static_cast<float>(black_captured) + total.white_territory - total.black_territory -
         static_cast<float>(white_captured) + komi;
}

}  // namespace

// Decides from colour's view whether a stone is counted as captured; colour's own critical stones
// are assumed to be saved. For a dragon with neighbors, status DEAD is not enough: an opposing
// neighbor must also be able to do the killing.
int dead_stone_for_estimate(int pos, int colour) {
  int stone_color = board[pos];
  if (!IS_STONE(stone_color))
    return 0;
  int status = dragon[pos].status;
  if (status == ALIVE || status == UNKNOWN)
    return 0;
  if (stone_color == colour && status == CRITICAL)
    return 0;
  const dragon2_record &own = dragon2[dragon[pos].id];
  // Without neighbors there is no dragon to make the capture, so only a plain DEAD counts and a
  // critical dragon is treated as living.
  if (own.neighbor_count == 0)
    return status == DEAD;
  for (int k = 0; k < own.neighbor_count; k++) {
    const dragon2_record &neighbour = dragon2[own.neighbors[k]];
    int origin = neighbour.origin;
    if (dragon[origin].color != OTHER_COLOR(stone_color))
      continue;
    if (weak_enough_to_kill(neighbour, dragon[origin].status, stone_color, colour))
      return 1;
  }
  return 0;
}

int dilate_and_erode(int dilations, int erosions, int grid[400], int colour) {
  int critical_found = 0;
  for (int pos = 0; pos < 400; pos++) {
    grid[pos] = 0;
    if (!ON_BOARD1(pos) || !IS_STONE(board[pos]))
      continue;
    // A dead stone stays at 0 like an empty point, so the surrounding influence can spread over
    // it.
    if (!dead_stone_for_estimate(pos, colour))
      grid[pos] = board[pos] == WHITE ? STONE_VALUE : -STONE_VALUE;
    // The result does not depend on colour: it tells the caller whether a run from the other
    // side's view could differ.
    if (dragon[pos].status == CRITICAL && dragon2[dragon[pos].id].safety != INESSENTIAL) {
      critical_found = 1;
      if (debug_flags & DEBUG_TERRITORY)
        engine_printf("critical dragon found at %1m\n", pos);
    }
  }
  for (int k = 0; k < dilations; k++)
    radiate(grid, true);
  for (int k = 0; k < erosions; k++)
    radiate(grid, false);
  return critical_found;
}

void fill_enclosed_regions(int grid[400]) {
  int mark[400] = {};
  bool changed = true;
  // Marks spread one neighbor at a time until a sweep changes nothing. This ends because a mark
  // can only gain bits.
  while (changed) {
    changed = false;
    for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
      if (!ON_BOARD1(pos) || grid[pos] != 0 || mark[pos] == TOUCHES_BOTH)
        continue;
      int new_mark = mark[pos];
      bool next_to_both = false;
      for (int k = 0; k < 4; k++) {
        int n = pos + delta[k];
        if (!ON_BOARD1(n))
          continue;
        if (mark[n] == TOUCHES_BOTH)
          next_to_both = true;
        if (grid[n] > 0 || mark[n] == TOUCHES_WHITE)
          new_mark |= TOUCHES_WHITE;
        if (grid[n] < 0 || mark[n] == TOUCHES_BLACK)
          new_mark |= TOUCHES_BLACK;
      }
      // A neighbor marked as touching both sides fails the two equality tests above, so it needs
      // this separate flag to pass its mark on.
      if (next_to_both)
        new_mark = TOUCHES_BOTH;
      if (new_mark != mark[pos]) {
        mark[pos] = new_mark;
        changed = true;
      }
    }
  }
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (!ON_BOARD1(pos) || grid[pos] != 0)
      continue;
    // Regions that touch both sides, or neither, remain 0 and count for nobody.
    if (mark[pos] == TOUCHES_WHITE)
      grid[pos] = 1;
    else if (mark[pos] == TOUCHES_BLACK)
      grid[pos] = -1;
  }
}

void print_estimate_map(const int grid[400]) {
  begin_board_drawing();
  for (int i = 0; i < board_size; i++)
    for (int j = 0; j < board_size; j++) {
      int pos = pos_of(i, j);
      // Every stone whose status is not DEAD is drawn as a stone, critical ones in another color;
      // dead stones show the territory they lie in.
      if (IS_STONE(board[pos]) && dragon[pos].status != DEAD)
        draw_board_point(i, j, board[pos] == WHITE ? 'O' : 'X',
                         dragon[pos].status == CRITICAL ? 1 : 0);
      else if (grid[pos] > 0)
        draw_board_point(i, j, 'w', 2);
      else if (grid[pos] < 0)
        draw_board_point(i, j, 'b', 5);
      else
        draw_board_point(i, j, '.', 0);
    }
  finish_board_drawing();
}

void show_estimate(int dilations, int erosions) {
  int grid[400];
  dilate_and_erode(dilations, erosions, grid, WHITE);
  fill_enclosed_regions(grid);
  print_estimate_map(grid);
}

void show_estimate_by_flags() {
  // The bits are independent, so a value of 3 prints two maps.
  if (print_flags & 1)
    show_estimate(5, 21);
  if (print_flags & 2)
    show_estimate(5, 10);
  if (print_flags & 4)
    show_estimate(4, 0);
}

// Returns the mean of both views and stores each one if its pointer is not null. Views of 12.5 and
// 2.5 give 7.5.
float territory_estimate(float *upper, float *lower) {
  int grid[400];
  int critical = dilate_and_erode(5, 21, grid, WHITE);
  fill_enclosed_regions(grid);
  if (debug_flags & DEBUG_TERRITORY)
    print_estimate_map(grid);
  float white_view = count_score(grid, WHITE);
  float black_view = white_view;
  // Without a critical dragon the second run is skipped and both bounds are equal. Otherwise the
  // grid is rebuilt from scratch, because the first fill has already changed it.
  if (critical) {
    dilate_and_erode(5, 21, grid, BLACK);
    fill_enclosed_regions(grid);
    black_view = count_score(grid, BLACK);
  }
  if (upper != nullptr)
    *upper = white_view;
  if (lower != nullptr)
    *lower = black_view;
  return (white_view + black_view) * 0.5f;
}
