// Eye values, the division of the board into eye spaces, and the queries on them.
#define ENGINE_MODULE_PATH "engine/optics"

#include "engine/analysis/optics.h"
#include "engine/analysis/owl.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/analysis/dragon.h"
#include "engine/analysis/worm.h"
#include "engine/board/options.h"
#include "engine/board/printutils.h"
#include "engine/reading/reading.h"

// The two tables are independent, so a contested point can have a record in each at once. A point
// belongs to a space of a table just where its color field equals that table's colour.
eye_record black_eyespace[POINT_TABLE_SIZE];
eye_record white_eyespace[POINT_TABLE_SIZE];
half_eye_record heye[POINT_TABLE_SIZE];

void assign_eye_value(eye_value *v, int a, int b, int c, int d) {
  // Each count is stored in one byte, so callers must keep it within 0 to 255; 256 would be stored
  // as 0.
  v->a = static_cast<unsigned char>(a);
  v->b = static_cast<unsigned char>(b);
  v->c = static_cast<unsigned char>(c);
  v->d = static_cast<unsigned char>(d);
}

int eyes_attacker_twice(const eye_value *v) { return v->a; }
int eyes_attacker_first(const eye_value *v) { return v->b; }
int eyes_defender_first(const eye_value *v) { return v->c; }
int eyes_defender_twice(const eye_value *v) { return v->d; }

void sum_eye_values(const eye_value *first, const eye_value *second, eye_value *sum) {
  // Everything is read out before assign_eye_value writes, which is what lets sum be the same
  // object as first or second.
  const int a1 = first->a, b1 = first->b, c1 = first->c, d1 = first->d;
  const int a2 = second->a, b2 = second->b, c2 = second->c, d2 = second->d;
  // In these formulas a min stands for a choice of the attacker and a max for a choice of the
  // owner, who wants more eyes.
  const int a = std::min(std::min(a1 + c2, a2 + c1), std::max(a1 + b2, a2 + b1));
  // Attacker first. For 0011 plus 0011 the inner min is min(0+1, 0+1) = 1, so b is 1: after the
  // attacker spoils one space the owner still makes an eye in the other.
  const int b = std::min(std::max(b1 + b2, std::min(a1 + d2, b1 + c2)),
                         std::max(b1 + b2, std::min(a2 + d1, b2 + c1)));
  // Owner first. For 0011 plus 0011 this is min(1+1, max(0+1, 0+1)) = 1, because the attacker
  // answers in the other space. With d = 2 from the last branch the sum is 0112.
  const int c = std::max(std::min(c1 + c2, std::max(a1 + d2, b1 + c2)),
                         std::min(c1 + c2, std::max(a2 + d1, b2 + c1)));
  int d;
  // A move in one space that gains two eyes there while the other space needs
  // one move for its own eye: the owner cannot take both with two moves.
  if ((d1 - c1 == 2 && c2 - b2 == 1) || (c1 - b1 == 1 && d2 - c2 == 2))
    d = std::max(std::min(d1 + c2, d2 + b1), std::min(d2 + c1, d1 + b2));
  else
    d = std::max({d1 + b2, d2 + b1, std::min(d1 + c2, d2 + c1)});
  assign_eye_value(sum, a, b, c, d);
}

int eye_value_urgency(const eye_value *v) {
  // Two eyes are enough to live, so higher counts are cut to 2 before comparing: 1234 becomes
  // 1222, which has b equal to c and gives 0.
  const int a = std::min<int>(v->a, 2);
  const int b = std::min<int>(v->b, 2);
  const int c = std::min<int>(v->c, 2);
  const int d = std::min<int>(v->d, 2);
  // When the side moving first makes no difference the space is settled, even if a and d differ:
  // 0112 gives 0.
  if (b == c)
    return 0;
  // The gain from moving first plus the spread between the two-move extremes: 0011 gives 1+1-0-0 =
  // 2 and 0122 gives 2+2-1-0 = 3.
  return c + d - b - a;
}

const char *eye_value_text(const eye_value *v) {
  static char text[29];
  // Digits are run together only while each count has one digit; 1, 10, 2, 3 would otherwise read
  // as 11023.
  if (v->a < 10 && v->b < 10 && v->c < 10 && v->d < 10)
    std::snprintf(text, sizeof text, "%d%d%d%d", v->a, v->b, v->c, v->d);
  else
    std::snprintf(text, sizeof text, "[%d,%d,%d,%d]", v->a, v->b, v->c, v->d);
  return text;
}

void reset_eye_record(eye_record *e) { *e = eye_record{}; }

namespace {

// Scratch of the eye-space build.
int black_domain[POINT_TABLE_SIZE];
// The scratch arrays are shared by all calls of make_eye_domains, which clears or refills them
// first, so two builds must not overlap.
int white_domain[POINT_TABLE_SIZE];
int false_margins[POINT_TABLE_SIZE];
int activity[POINT_TABLE_SIZE];

// A stone counts as active when it is not inessential and either cannot be captured or can still
// be defended. Inactive stones are handled like empty ground, so an eye space can extend over
// them.
int stone_is_active(int pos) {
  if (!IS_STONE(board[pos]))
    return 0;
  const worm_record &w = worm[pos];
  return !w.inessential && (w.attack_codes[0] == 0 || w.defense_codes[0] != 0);
}

// Active neighbours of pos: bit per colour present.
void active_contact(int pos, const int *active, int color, bool *own, bool *enemy) {
  *own = false;
  *enemy = false;
  for (int k = 0; k < 4; k++) {
    const int n = pos + delta[k];
    if (!ON_BOARD1(n) || !active[n])
      continue;
    if (board[n] == color)
      *own = true;
    else if (board[n] == OTHER_COLOR(color))
      *enemy = true;
  }
}

// Marks in domain the points under color's influence. Active stones and their direct neighbours
// are settled in one scan; the remaining points are queued and join later if enough control
// surrounds them. control holds the balance: own stones and contact add one, enemy stones, enemy
// contact and the board edge take one away.
void compute_eye_domains(int color, int *domain, const int *active, int *false_margin,
                         int first_pass) {
  int control[POINT_TABLE_SIZE] = {};
  int enemy_contact[POINT_TABLE_SIZE] = {};
  int queue[POINT_TABLE_SIZE];
  int queued = 0;
  const int other = OTHER_COLOR(color);

  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (!ON_BOARD1(pos))
      continue;
    if (active[pos] && board[pos] == color) {
      domain[pos] = 1;
      control[pos]++;
      continue;
    }
    if (active[pos] && board[pos] == other) {
      control[pos]--;
      continue;
    }
    bool own, enemy;
    active_contact(pos, active, color, &own, &enemy);
    if (own) {
      // The first pass decides the false margins and stores them; the second pass, for the other
      // colour, only reads them. A false margin touching color's active stones gets neither domain
      // nor control and is not queued, so it cannot join later either.
      if (first_pass) {
        if (board[pos] == EMPTY &&
            (false_margin_test(pos, color, active) || false_margin_test(pos, other, active)))
          false_margin[pos] = 1;
        else {
          domain[pos] = 1;
          control[pos]++;
        }
      } else if (!(board[pos] == EMPTY && false_margin[pos])) {
        domain[pos] = 1;
        control[pos]++;
      }
    } else {
      // With no active own stone beside it, the point depends on the control around it and is
      // tried again below.
      queue[queued++] = pos;
    }
    if (enemy) {
      control[pos]--;
      // Kept apart from control because it also raises the threshold for joining below.
      enemy_contact[pos] = 1;
    } else if (is_edge_point(pos)) {
      control[pos]--;
    }
  }

  // Control only grows, so the passes may run in any order until nothing joins.
  bool changed = true;
  while (changed && queued > 0) {
    changed = false;
    // Walking backwards makes the removal below sound: the entry moved into slot q comes from the
    // end of the queue and has already been tried in this pass.
    for (int q = queued - 1; q >= 0; q--) {
      const int pos = queue[q];
      bool joins = false;
      for (int k = 4; k < 8 && !joins; k++) {
        const int diagonal = pos + delta[k];
        if (!ON_BOARD1(diagonal))
          continue;
        // The two orthogonal neighbours shared with this diagonal.
        const int side1 = pos + delta[k - 4];
        // Diagonal k lies between directions k-4 and k-3, wrapping at the end: k = 7 pairs
        // directions 3 and 0.
        const int side2 = pos + delta[(k - 3) % 4];
        // One side point and the diagonal must together have control above 0, or above 1 when an
        // active enemy stone touches pos. Controls 1 and 0 are enough without enemy contact but
        // not with it.
        for (int side : {side1, side2})
          if (ON_BOARD1(side) && control[side] + control[diagonal] > enemy_contact[pos])
            joins = true;
      }
      if (joins) {
        domain[pos] = 1;
        // The raised control can let neighbouring queued points join, hence another pass after any
        // change.
        control[pos]++;
        queue[q] = queue[--queued];
        changed = true;
      }
    }
  }
}

// True when an orthogonal neighbour is in the first domain and not in the second. Active stones
// lie in their own colour's domain, so they count here too.
bool neighbor_in_only(int pos, const int *in_domain, const int *not_domain) {
  for (int k = 0; k < 4; k++) {
    const int n = pos + delta[k];
    if (ON_BOARD1(n) && in_domain[n] && !not_domain[n])
      return true;
  }
  return false;
}

}  // namespace

int false_margin_test(int pos, int color, const int *active) {
  const int other = OTHER_COLOR(color);
  bool white = false, black = false, inactive_other = false, safe_other = false;
  for (int k = 0; k < 4; k++) {
    const int n = pos + delta[k];
    if (!ON_BOARD1(n))
      continue;
    if (board[n] == WHITE)
      white = true;
    if (board[n] == BLACK)
      black = true;
    if (board[n] != other)
      continue;
    if (!active[n]) {
      inactive_other = true;
    } else {
      // The worm records serve only while no moves are on the stack; deeper in reading the capture
      // status has to be read afresh.
      const int safe = stackp == 0 ? worm[n].attack_codes[0] == 0 : attack(n, nullptr) == 0;
      if (safe)
        safe_other = true;
    }
  }
  // All four conditions are needed: stones of both colours touch pos, and among the opponent's
  // there is both an inactive one and an active one that cannot be captured.
  if (!white || !black || !inactive_other || !safe_other)
    return 0;
  // If the opponent can play here safely, the point is a real margin after all.
  if (safe_move(pos, other) != 0)
    return 0;
  if (debug_flags & 0x02)
    engine_printf("False margin for %C at %1m.\n", color, pos);
  return 1;
}

// Works in three stages: activity of each stone, one domain per colour, then a colour and margin
// flag for each point that is not an active stone. Active stones keep their cleared record and so
// belong to no space.
void make_eye_domains(eye_record *black_eyes, eye_record *white_eyes, int owl_call) {
  std::memset(black_domain, 0, sizeof black_domain);
  std::memset(white_domain, 0, sizeof white_domain);
  std::memset(false_margins, 0, sizeof false_margins);
  for (int pos = 0; pos < POINT_TABLE_SIZE; pos++) {
    if (black_eyes)
      reset_eye_record(&black_eyes[pos]);
    if (white_eyes)
      reset_eye_record(&white_eyes[pos]);
    activity[pos] = !ON_BOARD1(pos) ? 0 : owl_call ? owl_stone_is_active(pos) : stone_is_active(pos);
  }

  // Black must go first, since this pass fills false_margins and the White pass depends on it.
  compute_eye_domains(BLACK, black_domain, activity, false_margins, 1);
  compute_eye_domains(WHITE, white_domain, activity, false_margins, 0);

  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (!ON_BOARD1(pos) || activity[pos])
      continue;
    const int in_black = black_domain[pos];
    const int in_white = white_domain[pos];
    if (!in_black && !in_white) {
      if (black_eyes)
        black_eyes[pos].color = GRAY;
      if (white_eyes)
        white_eyes[pos].color = GRAY;
    } else if (in_black && !in_white) {
      if (black_eyes) {
        black_eyes[pos].color = BLACK;
        // The point is Black's alone, but a neighbour held only by White makes it marginal.
        black_eyes[pos].margin_flag = neighbor_in_only(pos, white_domain, black_domain);
      }
    } else if (!in_black && in_white) {
      if (white_eyes) {
        white_eyes[pos].color = WHITE;
        white_eyes[pos].margin_flag = neighbor_in_only(pos, black_domain, white_domain);
      }
    } else {
      // Both domains claim the point. Each colour keeps it as a marginal point if a neighbour is
      // in that colour's domain alone, so it can be marginal for both; otherwise it is GRAY in
      // that table.
      if (black_eyes) {
        const bool margin = neighbor_in_only(pos, black_domain, white_domain);
        black_eyes[pos].color = margin ? BLACK : GRAY;
        black_eyes[pos].margin_flag = margin;
      }
      if (white_eyes) {
        const bool margin = neighbor_in_only(pos, white_domain, black_domain);
        white_eyes[pos].color = margin ? WHITE : GRAY;
        white_eyes[pos].margin_flag = margin;
      }
    }
  }

  // Grouping comes last because the flood relies on final colours and margin flags.
  assign_eye_origins(black_eyes, BLACK);
  assign_eye_origins(white_eyes, WHITE);
}

void assign_eye_origins(eye_record *eyes, int color) {
  if (!eyes)
    return;
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
    if (ON_BOARD1(pos))
      eyes[pos].origin = 0;
  // Positions are scanned upwards, so the first ungrouped point of a space is its smallest and
  // becomes the origin. Zero means not yet grouped.
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (!ON_BOARD1(pos) || eyes[pos].color != color || eyes[pos].origin != 0)
      continue;
    int esize = 0, msize = 0;
    // The totals are complete only when the whole flood returns, so they are stored at the origin
    // first and copied to the other points in the next loop.
    flood_eye_space(pos, pos, &esize, &msize, eyes);
    eyes[pos].esize = esize;
    eyes[pos].msize = msize;
  }
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (!ON_BOARD1(pos) || eyes[pos].origin == 0)
      continue;
    const int origin = eyes[pos].origin;
    eyes[pos].esize = eyes[origin].esize;
    eyes[pos].msize = eyes[origin].msize;
    int neighbors = 0, marginal = 0;
    for (int k = 0; k < 4; k++) {
      const int n = pos + delta[k];
      // Neighbours are counted by common origin, so two adjacent marginal points of one space
      // count each other although the flood does not pass between them.
      if (ON_BOARD1(n) && eyes[n].origin == origin) {
        neighbors++;
        if (eyes[n].margin_flag)
          marginal++;
      }
    }
    eyes[pos].space_neighbor_count = static_cast<char>(neighbors);
    eyes[pos].margin_neighbor_count = static_cast<char>(marginal);
  }
}

// The caller must zero both counters and start on an ungrouped point. The origin is set before
// recursing, which stops the fill from visiting a point twice; recursion can go as deep as the
// space is large.
void flood_eye_space(int origin, int pos, int *esize, int *msize, eye_record *eyes) {
  engine_assert(ON_BOARD1(origin), origin);
  engine_assert(ON_BOARD1(pos), pos);
  engine_assert(esize != nullptr, pos);
  engine_assert(msize != nullptr, pos);
  eyes[pos].origin = origin;
  (*esize)++;
  if (eyes[pos].margin_flag)
    (*msize)++;
  for (int k = 0; k < 4; k++) {
    const int n = pos + delta[k];
    // Two marginal points never join a space through each other.
    if (ON_BOARD1(n) && eyes[n].color == eyes[pos].color && eyes[n].origin == 0 &&
        (!eyes[n].margin_flag || !eyes[pos].margin_flag))
      flood_eye_space(origin, n, esize, msize, eyes);
  }
}

void spread_eye_record(int origin, eye_record *eyes) {
  const eye_record &o = eyes[origin];
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (!ON_BOARD1(pos) || eyes[pos].origin != origin)
      continue;
    // Margin flags and neighbour counts are left alone, as they differ from point to point within
    // a space.
    eye_record &e = eyes[pos];
    e.color = o.color;
    e.esize = o.esize;
    e.msize = o.msize;
    e.space_value = o.space_value;
    e.vital_attack_point = o.vital_attack_point;
    e.vital_defense_point = o.vital_defense_point;
  }
}

int point_in_eye_space(int pos) {
  return white_eyespace[pos].color == WHITE || black_eyespace[pos].color == BLACK;
}

int point_in_eye_core(int pos) {
  return (white_eyespace[pos].color == WHITE && !white_eyespace[pos].margin_flag) ||
         (black_eyespace[pos].color == BLACK && !black_eyespace[pos].margin_flag);
}

int point_is_eye_margin(int pos) {
  return white_eyespace[pos].margin_flag || black_eyespace[pos].margin_flag;
}

// Uses count c, the eyes the owner gets by moving first, not the two-move count d. A point in a
// space of each colour gives the larger of the two.
int largest_eye_count_at(int pos) {
  int count = 0;
  if (white_eyespace[pos].color == WHITE)
    count = white_eyespace[pos].space_value.c;
  if (black_eyespace[pos].color == BLACK)
    count = std::max<int>(count, black_eyespace[pos].space_value.c);
  return count;
}

int find_eye_dragons(int origin, eye_record *eyes, int color, int *dragons, int max) {
  const bool trace = (debug_flags & 0x800000) != 0;
  if (trace)
    engine_printf("find_eye_dragons: %1m %C\n", origin, color);
  // Indexed by dragon origin, so a dragon with many stones along the space is reported once.
  char listed[POINT_TABLE_SIZE] = {};
  int found = 0;
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (!ON_BOARD1(pos) || board[pos] != color || listed[dragon[pos].origin])
      continue;
    for (int k = 0; k < 4; k++) {
      const int n = pos + delta[k];
      // Contact through a marginal point does not count as bordering the space.
      if (ON_BOARD1(n) && eyes[n].origin == origin && !eyes[n].margin_flag) {
        listed[dragon[pos].origin] = 1;
        if (dragons && found < max)
          dragons[found] = dragon[pos].origin;
        // Counting goes on after the array is full: with max 2 and three dragons, two are stored
        // and 3 is returned.
        found++;
        if (trace)
          engine_printf("  dragon: %1m %1m\n", pos, dragon[pos].origin);
        break;
      }
    }
  }
  return found;
}

void print_eye_space(eye_record *eyes, half_eye_record *heyes, int pos) {
  engine_printf("Eyespace at %1m: color=%C, esize=%d, msize=%d\n", pos, eyes[pos].color,
                eyes[pos].esize, eyes[pos].msize);
  // The bounds start inverted, so if no point has pos as its origin the map loops below do not
  // run.
  int min_row = MAX_BOARD_SIZE, max_row = -1, min_col = MAX_BOARD_SIZE, max_col = -1;
  for (int p = BOARD_FIRST_POINT; p <= BOARD_LAST_POINT; p++) {
    // Points are selected by origin, so any position other than an origin selects nothing.
    if (!ON_BOARD1(p) || eyes[p].origin != pos)
      continue;
    min_row = std::min(min_row, row_of(p));
    max_row = std::max(max_row, row_of(p));
    min_col = std::min(min_col, col_of(p));
    max_col = std::max(max_col, col_of(p));
    const bool stone = IS_STONE(board[p]);
    const bool half = point_is_half_eye(heyes, p);
    const double topology = heyes[p].topology_value;
    if (eyes[p].margin_flag && stone)
      engine_printf("%1m (X!)\n", p);
    else if (half && stone)
      topology == 3.0 ? engine_printf("%1m (XH)\n", p)
                      : engine_printf("%1m (XH) (topological eye value = %f)\n", p, topology);
    else if (stone)
      engine_printf("%1m (X)\n", p);
    else if (eyes[p].margin_flag)
      engine_printf("%1m (!)\n", p);
    else if (half)
      topology == 3.0 ? engine_printf("%1m (H)\n", p)
                      : engine_printf("%1m (H) (topological eye value = %f)\n", p, topology);
    else
      engine_printf("%1m\n", p);
  }
  engine_printf("\n");
  for (int i = min_row; i <= max_row; i++) {
    engine_printf("%o");
    for (int j = min_col; j <= max_col; j++) {
      const int p = pos_of(i, j);
      // The bounding box may take in points outside the space; they are printed as blanks to keep
      // the columns aligned.
      if (eyes[p].origin != pos)
        engine_printf("%o ");
      else if (IS_STONE(board[p]))
        engine_printf(point_is_half_eye(heyes, p) ? "%oH" : "%oX");
      else if (point_is_half_eye(heyes, p))
        engine_printf("%oh");
      else if (eyes[p].margin_flag)
        engine_printf("%o!");
      else
        engine_printf("%o.");
    }
    engine_printf("\n");
  }
}
