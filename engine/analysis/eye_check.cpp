// An analysis tool: checks the owl reading against an eye shape by filling
// the shape's points with Black stones in every combination.
#define ENGINE_MODULE_PATH "engine/optics"

#include <cstdio>
#include <vector>

#include "engine/analysis/dragon.h"
#include "engine/analysis/eye_check.h"
#include "engine/analysis/owl.h"
#include "engine/analysis/worm.h"
#include "engine/board/assertion.h"
#include "engine/board/game_moves.h"
#include "engine/board/printutils.h"
#include "engine/board/showbord.h"
#include "engine/board/strings.h"
#include "engine/board/trymove.h"
#include "engine/genmove/examine.h"
#include "engine/reading/reading.h"

namespace {

bool is_listed(int pos, int n, const int *vertices) {
  for (int k = 0; k < n; k++)
    if (vertices[k] == pos)
      return true;
  return false;
}

// A liberty of the White stones set up around the shape (they form the one
// dragon examined).
bool white_liberty(int pos) {
  if (board[pos] != EMPTY)
    return false;
  for (int dir = 0; dir < 4; dir++)
    if (board[pos + delta[dir]] == WHITE)
      return true;
  return false;
}

void report(const char *format, int a, int b) {
  engine_printf(format, a, b);
  display_board(0);
}

// A critical dragon's attack (Black) or defence (White) point must be a legal
// move that does what it promises; 1 when it was reported.
int check_point(int point, int color, int dragon_stone, const char *bad, const char *failed) {
  if (point == 0 || board[point] != EMPTY || !is_legal(point, color)) {
    report(bad, point, 0);
    return 1;
  }
  const int result = color == BLACK ? owl_does_attack(point, dragon_stone, nullptr)
                                    : owl_does_defend(point, dragon_stone, nullptr);
  if (result != WIN) {
    report(failed, point, 0);
    return 1;
  }
  return 0;
}

// Compares the owl's verdict on the dragon with what single moves on the
// empty vertices do to it; returns the number of reports.
int check_one_filling(int dragon_stone, int n, const int *vertices, int filled) {
  int reports = 0;
  const dragon2_record &d2 = dragon2[dragon[dragon_stone].id];
  const int status = dragon[dragon_stone].status;
  if (status == ALIVE) {
    for (int k = 0; k < n; k++) {
      const int v = vertices[k];
      if (board[v] == EMPTY && owl_does_attack(v, dragon_stone, nullptr) == WIN) {
        report("%1m alive, but %1m attacks:\n", dragon_stone, v);
        reports++;
      }
    }
    if (filled == n - 1) {
      // White's capture at the last point is its only way to play inside; when
      // that does not save it, the filling stones are a killing nakade.
      for (int k = 0; k < n; k++) {
        const int v = vertices[k];
        if (board[v] == EMPTY && is_legal(v, WHITE) && owl_does_defend(v, dragon_stone, nullptr) == 0) {
          report("%1m alive, but almost filled with nakade:\n", dragon_stone, 0);
          reports++;
        }
      }
    }
  } else if (status == DEAD) {
    for (int k = 0; k < n; k++) {
      const int v = vertices[k];
      if (board[v] == EMPTY && owl_does_defend(v, dragon_stone, nullptr) == WIN) {
        report("%1m dead, but %1m defends:\n", dragon_stone, v);
        reports++;
      }
    }
  } else if (status == CRITICAL) {
    reports += check_point(d2.owl_attack_point, BLACK, dragon_stone, "Bad attack point %1m:\n",
                           "Attack point %1m failed:\n");
    reports += check_point(d2.owl_defense_point, WHITE, dragon_stone, "Bad defense point %1m:\n",
                           "Defense point %1m failed:\n");
  }
  return reports;
}

}  // namespace

int check_eye_evaluation(int n, const int *vertices) {
  reset_board();
  reset_analysis_state();
  for (int k = 0; k < n; k++)
    engine_assert(ON_BOARD1(vertices[k]), vertices[k]);

  // White around the shape, then Black one point beyond White's liberties.
  int dragon_stone = 0;
  for (int k = 0; k < n; k++)
    for (int dir = 0; dir < 8; dir++) {
      const int p = vertices[k] + delta[dir];
      if (ON_BOARD1(p) && board[p] == EMPTY && !is_listed(p, n, vertices)) {
        setup_add_stone(p, WHITE);
        dragon_stone = p;
      }
    }
  if (!dragon_stone)
    return 0;
  std::vector<int> black_points;
  for (int p = BOARD_FIRST_POINT; p <= BOARD_LAST_POINT; p++) {
    if (!ON_BOARD1(p) || board[p] != EMPTY || white_liberty(p))
      continue;
    for (int dir = 0; dir < 8; dir++) {
      const int q = p + delta[dir];
      if (ON_BOARD1(q) && white_liberty(q)) {
        black_points.push_back(p);
        break;
      }
    }
  }
  for (int p : black_points)
    setup_add_stone(p, BLACK);

  board_state_record start;
  store_board_state(&start);
  int reports = 0;
  const long subsets = n < 31 ? 1L << n : 0;
  for (long subset = 0; subset < subsets; subset++) {
    restore_board_state(&start);
    bool legal = true;
    int filled = 0;
    for (int k = 0; k < n && legal; k++) {
      if (!(subset & (1L << k)))
        continue;
      if (!is_legal(vertices[k], BLACK)) {
        legal = false;
        break;
      }
      play_game_move(vertices[k], BLACK);
      filled++;
    }
    if (!legal || board[dragon_stone] != WHITE)
      continue;
    examine_position(99);
    reports += check_one_filling(dragon_stone, n, vertices, filled);
  }
  restore_board_state(&start);
  return reports;
}
