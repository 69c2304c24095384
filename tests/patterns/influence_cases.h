// Influence and barrier pattern cases: a pattern alone in its database, on a
// diagram under every transformation of the board, and the record fields it
// must leave.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "engine/analysis/influence.h"
#include "patterns/barrierspat.h"
#include "patterns/influencepat.h"
#include "tests/analysis/influence_fixture.h"
#include "tests/patterns/turned_diagram.h"

inline const std::vector<const char *> empty_row9(9, ". . . . . . . . .");
inline const std::vector<const char *> empty_19(19, ". . . . . . . . . . . . . . . . . . .");

inline turned_position setup_turned(const std::vector<const char *> &rows, int t)
{
  return setup_turned_with(rows, t, [](const std::vector<const char *> &turned) {
    setup_influence_position(turned);
  });
}

enum record_kind { TERRITORIAL, ESCAPE, NON_TERRITORIAL };
enum checked_field { WHITE_STRENGTH, BLACK_STRENGTH, WHITE_PERMEABILITY, BLACK_PERMEABILITY,
                     NON_TERRITORY };

// The point is named as in the unturned diagram; check_influence_case maps it to the turned board.
struct expected_value {
  const char *point;
  checked_field field;
  float value;  // for NON_TERRITORY the colour bits
};

struct given_case {
  const char *name;
  bool barrier_database;
  std::vector<const char *> position;
  record_kind kind;
  int color;  // the colour to move of a territorial record
  std::vector<expected_value> expected;
};

// The result lives in a global record, and territorial and non-territorial cases share
// move_influence, so its fields must be read before the next computation overwrites them.
inline void compute_case_record(record_kind kind, int color, influence_record **q)
{
  safe_stones safe;
  if (kind == TERRITORIAL) {
    compute_influence_record(color, safe.marks, nullptr, &move_influence, 0, "test");
    *q = &move_influence;
  } else if (kind == ESCAPE) {
    escape_influence.is_territorial = 0;
    build_influence_record(color, safe.marks, nullptr, nullptr, &escape_influence, -1, nullptr);
    *q = &escape_influence;
  } else {
    // An earlier territorial case may have left this flag set in the shared record, so it is
    // cleared before the build.
    move_influence.is_territorial = 0;
    build_influence_record(color, safe.marks, nullptr, nullptr, &move_influence, -1, nullptr);
    *q = &move_influence;
  }
}

inline float field_value(const influence_record *q, checked_field field, int pos)
{
  switch (field) {
    case WHITE_STRENGTH: return q->white_strength[pos];
    case BLACK_STRENGTH: return q->black_strength[pos];
    case WHITE_PERMEABILITY: return q->white_permeability[pos];
    case BLACK_PERMEABILITY: return q->black_permeability[pos];
    // The colour bits are small integers, which a float holds exactly, so the caller can cast them
    // back without loss.
    case NON_TERRITORY: return static_cast<float>(q->non_territory[pos]);
  }
  return 0.0f;
}

// Runs case c under all eight transformations and checks its fields.
inline void check_influence_case(const given_case &c)
{
  for (int t = 0; t < 8; t++) {
    pattern_database *one =
        single_pattern_database(c.barrier_database ? barrierspat_table : influencepat_table,
                                c.name);
    // The pattern fills one slot and the other stays null, so no second pattern can add to the
    // checked fields. The choice has to be in place before the record is computed.
    database_choice choice(c.barrier_database ? nullptr : one, c.barrier_database ? one : nullptr);
    const turned_position turned = setup_turned(c.position, t);
    influence_record *q = nullptr;
    compute_case_record(c.kind, c.color, &q);
    for (const expected_value &e : c.expected) {
      const float value = field_value(q, e.field, turned.point(e.point));
      // Bits are compared whole: a point expected to be BLACK fails if WHITE is set as well.
      if (e.field == NON_TERRITORY) {
        EXPECT_EQ(static_cast<int>(value), static_cast<int>(e.value))
            << c.name << " at " << e.point << " under " << t;
      } else {
        // Strengths can be products, such as 0.2 times 20 for an expected 4.0, so a few units of
        // float rounding are tolerated.
        EXPECT_FLOAT_EQ(value, e.value) << c.name << " at " << e.point << " under " << t;
      }
    }
  }
}
