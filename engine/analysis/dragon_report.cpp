// Developer reports of the worm and dragon tables.
#define ENGINE_MODULE_PATH "engine/dragon"

#include <string>

#include "engine/analysis/dragon.h"
#include "engine/analysis/optics.h"
#include "engine/analysis/worm.h"
#include "engine/board/printutils.h"

namespace {

// A field label of the dragon dump, left-justified in 24 columns.
std::string label(const char *name) {
  // resize pads short names and would also cut longer ones. The longest label used below has 22
  // characters, which leaves at least two blanks before the value.
  std::string text(name);
  text.resize(24, ' ');
  return text;
}

// The list ends at the first zero code, so valid entries must be packed at the front. The format
// has to take the point first and the code second.
void print_point_list(const char *format, const int points[], const int codes[]) {
  for (int k = 0; k < MAX_TACTICAL_POINTS && codes[k] != 0; k++)
    engine_printf(format, points[k], codes[k]);
}

// Unlike print_point_list, this ends at the first zero point, and a zero first point means an
// empty list. The "none" texts carry no newline, so whatever is printed next continues on the same
// line.
void print_worm_point_list(const char *heading, const char *none, const int points[],
                           const int codes[]) {
  if (points[0] == 0) {
    engine_printf("%s", none);
    return;
  }
  engine_printf("%s", heading);
  for (int k = 0; k < MAX_TACTICAL_POINTS && points[k] != 0; k++)
    engine_printf(k == 0 ? "%o %1m: %s" : "%o, %1m: %s", points[k], result_name(codes[k]));
  engine_printf("%o\n;");
}

// Expects the point of a stone whose worm record is filled; print_worms_and_dragons passes
// origins, so each string is printed once. Lines about optional properties appear only when the
// property is set.
void print_worm_block(int w) {
  const worm_record &r = worm[w];
  engine_printf("%1m : (dragon %1m) %s string of size %d (%f), genus %d: (%d,%d,%d,%d)", w,
                dragon[w].origin, color_name(r.color), r.size, r.effective_size, r.genus,
                r.liberties, r.order2_liberties, r.order3_liberties, r.order4_liberties);
  // The line opened above has no newline yet. Each of the three branches ends it, so a new
  // cutstone value needs a branch that does so too.
  if (r.cutstone == 1)
    engine_printf("%o - is a potential cutting stone\n");
  else if (r.cutstone == 2)
    engine_printf("%o - is a cutting stone\n");
  else
    engine_printf("%o\n");
  if (r.cutstone2 > 0)
    engine_printf("- cutstone2 = %d\n", r.cutstone2);
  print_point_list("- attackable at %1m, attack code = %d\n", r.attack_points, r.attack_codes);
  print_point_list("- defendable at %1m, defend code = %d\n", r.defense_points, r.defense_codes);
  print_point_list("- attack threat at %1m, attack threat code = %d\n", r.attack_threat_points,
                   r.attack_threat_codes);
  print_point_list("- defense threat at %1m, defense threat code = %d\n",
                   r.defense_threat_points, r.defense_threat_codes);
  if (r.lunch)
    engine_printf("... adjacent worm %1m is lunch\n", r.lunch);
  if (r.inessential)
    engine_printf("- is inessential\n");
  if (r.invincible)
    engine_printf("- is invincible\n");
  if (point_in_ko(w))
    engine_printf("- is a ko stone\n");
}

// Here d is a board point, not a dragon number: it indexes dragon[], and the id found there
// indexes dragon2[]. Mixing the two up would read another dragon's data.
void print_dragon_block(int d) {
  const dragon_record &r = dragon[d];
  const dragon2_record &r2 = dragon2[r.id];
  // status_name is called three times within this one call, so its results must remain valid side
  // by side.
  engine_printf("%1m : %s dragon size %d (%f), genus %s, escape factor %d, crude status %s, "
                "status %s, moyo size %d, moyo territory value %f, safety %s, "
                "weakness pre owl %f, weakness %f",
                d, r.color == BLACK ? "B" : "W", r.size, r.effective_size,
                eye_value_text(&r2.genus), r2.escape_route, status_name(r.crude_status),
                status_name(r.status), r2.moyo_size, r2.moyo_territorial_value,
                status_name(r2.safety), r2.weakness_pre_owl, r2.weakness);
  engine_printf(", owl status %s\n", status_name(r2.owl_status));
  // Owl moves are shown for a CRITICAL owl status alone. Points stored for a dead or living
  // dragon, such as the moves of a threat, have to be looked up with print_dragon_record.
  if (r2.owl_status == CRITICAL) {
    engine_printf("... owl attackable at %1m, code %d\n", r2.owl_attack_point, r2.owl_attack_code);
    engine_printf("... owl defendable at %1m, code %d\n", r2.owl_defense_point,
                  r2.owl_defense_code);
  }
  // This tests the overall status, not the owl status tested above, and needs a nonzero semeai
  // count. Each point is printed on its own because either may be 0.
  if (r.status == CRITICAL && r2.semeais) {
    if (r2.semeai_defense_point)
      engine_printf("... semeai defense move at %1m\n", r2.semeai_defense_point);
    if (r2.semeai_attack_point)
      engine_printf("... semeai attack move at %1m\n", r2.semeai_attack_point);
  }
  // Neighbors are stored as dragon numbers and translated to origins, so the output names points
  // on the board.
  engine_printf("... neighbors");
  for (int k = 0; k < r2.neighbor_count; k++)
    engine_printf("%o %1m", dragon2[r2.neighbors[k]].origin);
  engine_printf("%o\n");
  if (r2.lunch)
    engine_printf("... adjacent worm %1m is lunch\n", r2.lunch);
}

// The board point a vertex text names, 0 when it names none.
int vertex_point(const char *vertex) {
  // 0 can stand for failure because it is not a playable point; both callers test for it before
  // they index a table.
  int row = 0, col = 0;
  if (!text_to_position(board_size, vertex, &row, &col))
    return 0;
  return pos_of(row, col);
}

}  // namespace

// Needs the worm and dragon tables to be built, since the blocks follow each dragon's id into
// dragon2 without testing it. Filtering by origin prints every string and every dragon once.
void print_worms_and_dragons() {
  for (int w = BOARD_FIRST_POINT; w <= BOARD_LAST_POINT; w++)
    if (ON_BOARD1(w) && IS_STONE(board[w]) && worm[w].origin == w)
      print_worm_block(w);
  engine_printf("%o\n");
  for (int d = BOARD_FIRST_POINT; d <= BOARD_LAST_POINT; d++)
    if (ON_BOARD1(d) && IS_STONE(board[d]) && dragon[d].origin == d)
      print_dragon_block(d);
}

// Works from any stone of the dragon, not just its origin. The record goes to the given stream,
// but the two refusals go through engine_printf and do not reach that stream.
void print_dragon_record(FILE *stream, int pos) {
  if (board[pos] == EMPTY) {
    engine_printf("There is no dragon at %1m\n", pos);
    return;
  }
  // A negative id means there is no dragon2 entry to read, so this test has to come before r2 is
  // bound.
  if (dragon[pos].id < 0) {
    engine_printf("Dragon data not available at %1m\n", pos);
    return;
  }
  const dragon_record &r = dragon[pos];
  const dragon2_record &r2 = dragon2[r.id];
  // The four helpers differ in the conversion they use. Board points must go through point, which
  // prints a vertex; number would show the raw index instead.
  auto point = [&](const char *name, int value) {
    engine_fprintf(stream, "%s%1m\n", label(name).c_str(), value);
  };
  auto number = [&](const char *name, int value) {
    engine_fprintf(stream, "%s%d\n", label(name).c_str(), value);
  };
  auto real = [&](const char *name, float value) {
    engine_fprintf(stream, "%s%f\n", label(name).c_str(), value);
  };
  auto text = [&](const char *name, const char *value) {
    engine_fprintf(stream, "%s%s\n", label(name).c_str(), value);
  };
  text("color", color_name(r.color));
  point("origin", r.origin);
  number("size", r.size);
  real("effective_size", r.effective_size);
  text("genus", eye_value_text(&r2.genus));
  point("heye", r2.heye);
  number("escape_route", r2.escape_route);
  point("lunch", r2.lunch);
  text("crude_status", status_name(r.crude_status));
  text("owl_status", status_name(r2.owl_status));
  text("status", status_name(r.status));
  text("safety", status_name(r2.safety));
  real("weakness", r2.weakness);
  real("weakness_pre_owl", r2.weakness_pre_owl);
  number("surround_status", r2.surround_status);
  number("surround_size", r2.surround_size);
  number("moyo_size", r2.moyo_size);
  real("moyo_territorial_value", r2.moyo_territorial_value);
  engine_fprintf(stream, "%s", label("neighbors").c_str());
  for (int k = 0; k < r2.neighbor_count; k++)
    engine_fprintf(stream, "%1m ", dragon2[r2.neighbors[k]].origin);
  // The leading newline closes the row of neighbors, which the loop leaves open.
  engine_fprintf(stream, "\n%s%d\n", label("hostile_neighbors").c_str(), r2.hostile_neighbors);
  number("owl_attack_code", r2.owl_attack_code);
  point("owl_attack_point", r2.owl_attack_point);
  // Any nonzero certainty shows as YES. The two semeai certainties further down are printed as
  // plain numbers instead.
  text("owl_attack_certain", r2.owl_attack_certain ? "YES" : "NO");
  point("owl_2nd_attack_point", r2.owl_2nd_attack_point);
  text("owl_threat_status", status_name(r2.owl_threat_status));
  number("owl_defense_code", r2.owl_defense_code);
  point("owl_defense_point", r2.owl_defense_point);
  text("owl_defense_certain", r2.owl_defense_certain ? "YES" : "NO");
  point("owl_2nd_defense_point", r2.owl_2nd_defense_point);
  point("owl_attack_kworm", r2.owl_attack_kworm);
  point("owl_defense_kworm", r2.owl_defense_kworm);
  number("semeais", r2.semeais);
  point("semeai_defense_point", r2.semeai_defense_point);
  number("semeai_defense_certain", r2.semeai_defense_certain);
  point("semeai_defense_target", r2.semeai_defense_target);
  point("semeai_attack_point", r2.semeai_attack_point);
  number("semeai_attack_certain", r2.semeai_attack_certain);
  point("semeai_attack_target", r2.semeai_attack_target);
  engine_fprintf(stream, "%s", label("strings").c_str());
  // The walk over the dragon's strings begins from pos itself and ends when dragon_next_worm
  // returns 0.
  for (int w = dragon_first_worm(pos); w != 0; w = dragon_next_worm(w))
    engine_fprintf(stream, "%1m ", w);
  engine_fprintf(stream, "\n");
}

void print_dragon_at_vertex(const char *vertex) {
  const int pos = vertex_point(vertex);
  if (pos == 0) {
    engine_printf("unknown position %s\n", vertex);
    return;
  }
  // The record goes to stderr, which keeps it apart from anything the program writes to standard
  // output.
  print_dragon_record(stderr, pos);
}

// Takes a row and a column, while print_dragon_record takes a board point. Any stone of the string
// will do; an empty point is refused before the record is read.
void print_worm_record(int i, int j) {
  const int pos = pos_of(i, j);
  if (board[pos] == EMPTY) {
    engine_printf("There is no worm at %1m\n", pos);
    return;
  }
  const worm_record &r = worm[pos];
  engine_printf("*** worm at %1m:\n", pos);
  // Whatever is not WHITE prints as Black, which is enough here because empty points have already
  // returned.
  engine_printf("color: %s; origin: %1m; size: %d; effective size: %f\n",
                r.color == WHITE ? "White" : "Black", r.origin, r.size, r.effective_size);
  engine_printf("liberties: %d order 2 liberties:%d order 3:%d order 4:%d\n", r.liberties,
                r.order2_liberties, r.order3_liberties, r.order4_liberties);
  print_worm_point_list("attack point(s):", "no attack point, ", r.attack_points,
                        r.attack_codes);
  print_worm_point_list("defense point(s):", "no defense point, ", r.defense_points,
                        r.defense_codes);
  print_worm_point_list("attack threat point(s):", "no attack threat point, ",
                        r.attack_threat_points, r.attack_threat_codes);
  print_worm_point_list("defense threat point(s):", "no defense threat point, ",
                        r.defense_threat_points, r.defense_threat_codes);
  if (r.lunch)
    engine_printf("lunch at %1m\n", r.lunch);
  engine_printf("cutstone: %d, cutstone2: %d\n", r.cutstone, r.cutstone2);
  engine_printf("genus: %d, ", r.genus);
  // The chosen text is itself the format string. Neither variant contains a percent sign, and a
  // new one must not either unless it gets a matching argument.
  engine_printf(r.inessential ? "inessential: YES, " : "inessential: NO, ");
  engine_printf(r.invincible ? "invincible: YES, \n" : "invincible: NO, \n");
  engine_printf("unconditional status %s\n", status_name(r.unconditional_status));
}

void print_worm_at_vertex(const char *vertex) {
  const int pos = vertex_point(vertex);
  if (pos == 0) {
    engine_printf("unknown position %s\n", vertex);
    return;
  }
  // The point is split into row and column only because print_worm_record expects them; it puts
  // them together again with pos_of.
  print_worm_record(row_of(pos), col_of(pos));
}
