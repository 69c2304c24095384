// Turns pattern matches into move reasons, shape values and bounds on a move's value. The match
// functions hand a database to the matcher, which calls back for the matches it finds.
// shape_pattern_callback collects the dragons and strings under the pattern, checks the move by
// reading and by the pattern's own helper, and only then records reasons; the corner callback
// takes a shorter path. Both end in apply_shape_values, which handles the joseki classes and the
// value list. Results are handed to the move-reason functions, and nothing is returned.
#define ENGINE_MODULE_PATH "engine/shapes"
#include "engine/genmove/shapes.h"

#include "engine/analysis/dragon.h"
#include "engine/analysis/worm.h"
#include "engine/board/assertion.h"
#include "engine/board/board.h"
#include "engine/board/options.h"
#include "engine/board/printutils.h"
#include "engine/board/strings.h"
#include "engine/board/trymove.h"
#include "engine/genmove/fuseki.h"
#include "engine/genmove/move_reasons.h"
#include "engine/genmove/genmove.h"
#include "engine/reading/readconnect.h"
#include "engine/reading/reading.h"
#include "engine/reading/reading_results.h"
#include "engine/reading/tactical_predicates.h"
#include "patterns/cornerpat.h"
#include "patterns/endpat.h"
#include "patterns/matchpat.h"
#include "patterns/openingpat.h"
#include "patterns/pat.h"
#include "patterns/symmetry.h"

int corner_patterns_enabled = 1;
int pattern_match_all = 0;

pattern_database *shape_database = &pat;
corner_tree *joseki_tree = &cornerpat;
pattern_database *opening_shape_database = &openingpat;
pattern_database *endgame_database = &endpat;

namespace {

constexpr int DEBUG_HELPERS = 0x100;
// Classes whose work needs the stones under the pattern.
constexpr unsigned LIST_MASK = 0x3ec381;
// Classes that can have an effect of their own.
constexpr unsigned EFFECT_MASK = 0xfffb80;
// Bits of a pattern's test_flags. With the first, test is called with a last argument of 0 and a
// zero result rejects the match; with the second, it is called with 1 after the match is accepted
// and its result is ignored.
constexpr int TEST_CONSTRAINT = 1;
constexpr int TEST_ACTION = 2;

// Up to MAX_SHAPE_TARGETS distinct points.
struct target_list {
  int points[MAX_SHAPE_TARGETS];
  int count = 0;
  void add(int p) {
    // A linear search keeps the points distinct. Once the list is full, further points are dropped
    // silently, so a match that touches more targets gives reasons for the first five found.
    for (int k = 0; k < count; k++)
      if (points[k] == p)
        return;
    if (count < MAX_SHAPE_TARGETS)
      points[count++] = p;
  }
};

// An own string counts when it is stable or the move saves it.
bool own_string_counts(int move, int str) {
  // attack_codes[0] is 0 when no attack on the string works, so does_defend is asked only about
  // strings that can be captured.
  return worm[str].attack_codes[0] == 0 || does_defend(move, str);
}

// trace is a format string for engine_printf and has to take exactly one point argument, the
// dragon.
void add_own_strategic_defenses(int move, const int *own, int own_count, const char *trace) {
  for (int k = 0; k < own_count; k++) {
    if (verbose)
      engine_printf(trace, own[k]);
    add_strategic_defense_reason(move, own[k]);
  }
}

void add_other_strategic_attacks(int move, const int *other, int other_count) {
  for (int k = 0; k < other_count; k++) {
    if (verbose)
      engine_printf("...strategical attack on %1m\n", other[k]);
    add_strategic_attack_reason(move, other[k]);
  }
}

// Calls found(a, b) for every pair of the strings, a listed before b, whose
// connection the move at move by color breaks (cut) or makes safe (not cut).
template <typename Found>
void for_each_pair_changed_by(int move, int color, const target_list &strings, bool cut,
                              Found found) {
  for (int i = 0; i < strings.count; i++)
    for (int j = i + 1; j < strings.count; j++) {
      int a = strings.points[i], b = strings.points[j];
      // The first reading makes sure there is something to change: a cut needs strings that can
      // connect now, a connection needs strings that can be disconnected now. The second asks the
      // same question after the move, and zero means that it no longer works. Five strings make
      // ten pairs, so one match can cost up to twenty readings.
      int before = cut ? connect_strings(a, b, nullptr) : disconnect(a, b, nullptr);
      if (before && !play_connect_n(color, cut ? 1 : 0, 1, move, a, b))
        found(a, b);
    }
}

void trace_line(const char *text) {
  if (verbose)
    engine_printf("%s", text);
}

}  // namespace

void match_shapes(int color) {
  if (verbose)
    engine_printf("\nPattern matcher is looking for move reasons for %s!\n", color_name(color));
  match_patterns(shape_pattern_callback, color, shape_database, nullptr, nullptr);
  // Corner and opening databases are left out in scoring mode. The main database still runs there,
  // and the callback rejects its fuseki patterns.
  if (corner_patterns_enabled && !scoring_mode)
    match_corner_patterns(joseki_pattern_callback, color, joseki_tree);
  if (!opening_disabled && !scoring_mode)
    match_patterns(shape_pattern_callback, color, opening_shape_database, nullptr, nullptr);
}

void match_endgame_shapes(int color) {
  if (verbose)
    engine_printf("\nEndgame pattern matcher is looking for move reasons for %s!\n",
                  color_name(color));
  match_patterns(shape_pattern_callback, color, endgame_database, nullptr, nullptr);
}

void shape_pattern_callback(int anchor, int color, pattern *pattern, int transformation,
                            void *data) {
  (void)data;
  unsigned class_bits = pattern->class_bits;
  if (scoring_mode && (class_bits & CLASS_FUSEKI))
    return;
  // The table gives the board offset of a pattern point under this rotation or reflection, so
  // anchor plus offset is the real point.
  int move = anchor + transformed_offset_table[pattern->move_index][transformation];
  if (!in_search_area(move))
    return;
  int other = OTHER_COLOR(color);

  target_list own_dragons, other_dragons, own_strings, other_strings;
  // The classes below that use these lists are all in LIST_MASK. A class that starts to use them
  // must be added to the mask, or it would find the lists empty.
  if ((class_bits & LIST_MASK) && pattern->patn_count > 0) {
    for (int k = 0; k < pattern->patn_count; k++) {
      const pattern_point &pp = pattern->patn[k];
      if (pp.att == ATT_dot)
        continue;
      int pos = anchor + transformed_offset_table[pp.offset_index][transformation];
      if (!ON_BOARD1(pos))
        continue;
      // Stones under ATT_X or ATT_O are the ones that can enter the string lists, which feed cuts
      // and connections. The dragon lists also take stones under other elements that are not dots.
      bool marked_stone = pp.att == ATT_X || pp.att == ATT_O;
      if (board[pos] == color) {
        // With this class, one own stone that can be captured and that the move does not save
        // rejects the whole match. Without it, such a stone is just left out of the lists.
        if ((class_bits & CLASS_OWN_ALIVE) && worm[pos].attack_points[0] != 0 &&
            !does_defend(move, pos))
          return;
        if (own_string_counts(move, pos)) {
          own_dragons.add(dragon[pos].origin);
          if (marked_stone)
            own_strings.add(string_origin(pos));
        }
      } else if (board[pos] == other) {
        other_dragons.add(dragon[pos].origin);
        if (marked_stone)
          other_strings.add(string_origin(pos));
      }
    }
  }
  // A connection or a cut needs two different strings. Dropping the class here lets the effect
  // check below end a match that had nothing else to offer, before the move is read.
  if (own_strings.count < 2)
    class_bits &= ~CLASS_CONNECT;
  if (other_strings.count < 2)
    class_bits &= ~CLASS_CUT;

  // Goes on only if something can come of the match. CLASS_OWN_ALIVE, CLASS_SACRIFICE and
  // CLASS_OPP_CAN_PLAY merely restrict a match, so they are not in EFFECT_MASK and do not keep it
  // going by themselves.
  bool effective = pattern->helper || (pattern->test_flags & TEST_ACTION) ||
                   (pattern->value_list && pattern->value_list[0].kind != PV_END) ||
                   (class_bits & EFFECT_MASK) || pattern_match_all;
  if (!effective)
    return;

  // An ordinary pattern needs the full WIN result, so a move that is safe only through ko is
  // rejected. A sacrifice pattern just needs a legal move, and a ko capture passes even if it is
  // not legal at the moment.
  if (!(class_bits & CLASS_SACRIFICE)) {
    if (safe_move(move, color) != WIN)
      return;
  } else if (!is_ko_capture(move, color, nullptr) && !is_legal(move, color)) {
    return;
  }
  // For the opponent any nonzero result is enough, so a move that is safe only through ko counts
  // as playable here.
  if ((class_bits & CLASS_OPP_CAN_PLAY) && !safe_move(move, other))
    return;
  if ((pattern->test_flags & TEST_CONSTRAINT) && !pattern->test(transformation, move, color, 0))
    return;
  // The helper is asked last and so sees only moves that passed the checks above. A zero result
  // ends the match before any class reason is recorded.
  if (pattern->helper) {
    if (debug_flags & DEBUG_HELPERS)
      engine_printf("  asking helper to consider '%s'+%d at %1m\n", pattern->name,
                    transformation, move);
    if (!pattern->helper(pattern, transformation, move, color)) {
      if (debug_flags & DEBUG_HELPERS)
        engine_printf("  helper does not like pattern '%s' at %1m\n", pattern->name, move);
      return;
    }
    if (debug_flags & DEBUG_HELPERS)
      engine_printf("helper likes pattern '%s' at %1m\n", pattern->name, move);
  }
  if (verbose)
    engine_printf("pattern '%s'+%d matched at %1m\n", pattern->name, transformation, move);
  if (pattern->test_flags & TEST_ACTION)
    pattern->test(transformation, move, color, 1);

  // Cuts are looked for among the opposing strings and connections among the own ones. Each pair
  // is tried by itself: with strings a, b and c, the pairs ab, ac and bc can each add a reason.
  if (class_bits & CLASS_CUT)
    for_each_pair_changed_by(move, color, other_strings, true, [&](int a, int b) {
      add_cut_reason(move, a, b);
      if (verbose)
        engine_printf("...cuts strings %1m, %1m\n", a, b);
    });
  if (class_bits & CLASS_CONNECT)
    for_each_pair_changed_by(move, color, own_strings, false, [&](int a, int b) {
      add_connect_reason(move, a, b);
      if (verbose)
        engine_printf("...connects strings %1m, %1m\n", a, b);
    });
  // A weak connection is not proven by reading. It records a defence of each own dragon in the
  // list and a small shape value instead of a connection between pairs.
  if (class_bits & CLASS_WEAK_CONNECT) {
    add_own_strategic_defenses(move, own_dragons.points, own_dragons.count,
                               "...strategical defense (weak connection) of %1m\n");
    record_shape_value(move, 1.0f);
    trace_line("...shape value 1\n");
  }
  // 0x0800 is CLASS_BLOCK, which has no handling here, so an accepted match that carries it trips
  // the assert instead of being passed over in silence.
  engine_assert(!(class_bits & 0x0800), move);
  if (class_bits & CLASS_TERRITORY) {
    add_expand_territory_reason(move);
    trace_line("...expands territory\n");
  }
  if (class_bits & CLASS_MOYO) {
    add_expand_moyo_reason(move);
    trace_line("...expands moyo\n");
  }
  if (class_bits & CLASS_INVASION) {
    add_invasion_reason(move);
    trace_line("...is an invasion\n");
  }
  if (class_bits & CLASS_STRATEGIC_ATTACK)
    add_other_strategic_attacks(move, other_dragons.points, other_dragons.count);
  if (class_bits & CLASS_STRATEGIC_DEFENSE)
    add_own_strategic_defenses(move, own_dragons.points, own_dragons.count,
                               "...strategical defense of %1m\n");
  if (class_bits & CLASS_THREAT) {
    trace_line("...worthwhile threat move\n");
    mark_worthwhile_threat(move);
  }
  // The dragon lists are passed on for the urgent joseki class, the only one there that uses them.
  apply_shape_values(pattern->value_list, class_bits, move, own_dragons.points,
                     own_dragons.count, other_dragons.points, other_dragons.count);
}

// The move and the stones arrive as board points, so unlike in the shape callback no offsets are
// transformed; transformation only goes to the test and the trace.
void joseki_pattern_callback(int move, int color, corner_tree_pattern *pattern,
                             int transformation, int *stones, int stone_count) {
  if (!in_search_area(move))
    return;
  unsigned class_bits = pattern->class_bits;
  target_list own_dragons, other_dragons;
  // Only the urgent class makes use of the dragons later, so the other classes skip this loop and
  // the reading behind own_string_counts.
  if (class_bits & CLASS_JOSEKI_URGENT) {
    for (int k = 0; k < stone_count; k++) {
      int pos = stones[k];
      if (board[pos] == color) {
        if (own_string_counts(move, pos))
          own_dragons.add(dragon[pos].origin);
      } else if (IS_STONE(board[pos])) {
        other_dragons.add(dragon[pos].origin);
      }
    }
  }
  if ((pattern->test_flags & TEST_CONSTRAINT) && !pattern->test(transformation, move, color, 0))
    return;
  if (verbose)
    engine_printf("pattern '%s'+%d matched at %1m\n", pattern->name, transformation, move);
  if (pattern->test_flags & TEST_ACTION)
    pattern->test(transformation, move, color, 1);
  if (class_bits & CLASS_JOSEKI_ANTISUJI) {
    trace_line("...antisuji move\n");
    add_antisuji_reason(move);
  }
  apply_shape_values(pattern->value_list, class_bits, move, own_dragons.points,
                     own_dragons.count, other_dragons.points, other_dragons.count);
}

void apply_shape_values(const pattern_value_entry *value_list, unsigned class_bits, int move,
                        const int *own_dragons, int own_count, const int *other_dragons,
                        int other_count) {
  // A pattern without values still needs a list, one that starts with PV_END, because both loops
  // below run until they meet that entry.
  engine_assert(value_list != nullptr, move);
  // The joseki blocks do not exclude each other: a match with several of these bits runs each
  // block in turn. The one exception is the minor class, which is ignored when the less urgent
  // class is set.
  if (class_bits & CLASS_JOSEKI) {
    trace_line("...joseki standard move\n");
    add_expand_territory_reason(move);
    trace_line("...expands territory\n");
    add_expand_moyo_reason(move);
    trace_line("...expands moyo\n");
    raise_min_move_value(move, 35.0f);
    if (verbose)
      engine_printf("... minimum move value %f\n", 35.0);
  }
  bool scaled_joseki = class_bits & (CLASS_JOSEKI_LESS_URGENT | CLASS_JOSEKI_MINOR);
  if (scaled_joseki) {
    double base;
    if (class_bits & CLASS_JOSEKI_LESS_URGENT) {
      trace_line("...less urgent joseki move\n");
      add_expand_territory_reason(move);
      trace_line("...expands territory\n");
      add_expand_moyo_reason(move);
      trace_line("...expands moyo\n");
      base = 24.0;
    } else {
      trace_line("...minor joseki move\n");
      base = 16.0;
    }
    // The base holds for a 19x19 board and shrinks with the side length: on 13x13 a base of 24
    // becomes 24 * 13 / 19, about 16.4.
    float v = static_cast<float>(board_size / 19.0 * base);
    float shape = 0.0f;
    // Only the first shape entry counts, and it acts as a percentage: shape 10 turns 24 into 26.4.
    // Without such an entry the value stays as it is.
    for (const pattern_value_entry *e = value_list; e->kind != PV_END; e++)
      if (e->kind == PV_SHAPE) {
        shape = e->amount.value;
        break;
      }
    v = static_cast<float>(v * (1.0 + 0.01 * shape));
    // On boards of 17 lines and more, a fuseki match gets half a percent extra, so 26.4 becomes
    // about 26.53. The maximum is lowered to this number and the minimum is raised to it below, so
    // both bounds aim at the same value.
    if (board_size > 16 && (class_bits & CLASS_FUSEKI)) {
      v = static_cast<float>(v * 1.005);
      lower_max_move_value(move, v);
      raise_move_factor(move, 5.0f);
      if (verbose)
        engine_printf("...move value %f (shape %f)\n", static_cast<double>(v),
                      static_cast<double>(shape));
    } else if (verbose) {
      engine_printf("...minimum move value %f (shape %f)\n", static_cast<double>(v),
                    static_cast<double>(shape));
    }
    raise_min_move_value(move, v);
  }
  // Attacks and defences are recorded for all the dragons handed in, without further reading here.
  // The minimum of 40 lies above the 35 of the standard joseki class.
  if (class_bits & CLASS_JOSEKI_URGENT) {
    trace_line("...joseki urgent move\n");
    add_own_strategic_defenses(move, own_dragons, own_count, "...strategical defense of %1m\n");
    add_other_strategic_attacks(move, other_dragons, other_count);
    record_shape_value(move, 15.0f);
    trace_line("...shape value 15\n");
    raise_min_move_value(move, 40.0f);
    if (verbose)
      engine_printf("...(min) move value %f\n", 40.0);
  }
  if (class_bits & CLASS_JOSEKI_TRICK) {
    trace_line("...joseki trick move\n");
    add_antisuji_reason(move);
    trace_line("...antisuji\n");
  }

  // The entries are applied in list order and after the class blocks, so a pattern can add its own
  // bounds to those its class has already set.
  for (const pattern_value_entry *e = value_list; e->kind != PV_END; e++) {
    float amount = e->amount.value;
    // Stays null when an entry records nothing, so a shape entry already used for scaling prints
    // no line.
    const char *trace = nullptr;
    switch (e->kind) {
    case PV_MIN_MOVE:
      raise_min_move_value(move, amount);
      trace = "...(min) move value %f\n";
      break;
    case PV_MAX_MOVE:
      lower_max_move_value(move, amount);
      trace = "...max move value %f\n";
      break;
    case PV_MIN_TERRITORY:
      raise_min_territorial_value(move, amount);
      trace = "...(min) territorial value %f\n";
      break;
    case PV_MAX_TERRITORY:
      lower_max_territorial_value(move, amount);
      trace = "...max territorial value %f\n";
      break;
    case PV_SHAPE:
      // The two scaled joseki classes have already taken it as a percentage.
      if (!scaled_joseki) {
        record_shape_value(move, amount);
        trace = "...shape value %f\n";
      }
      break;
    case PV_FOLLOWUP:
      raise_followup_value(move, amount);
      trace = "...followup value %f\n";
      break;
    case PV_REVERSE_FOLLOWUP:
      raise_reverse_followup_value(move, amount);
      trace = "...reverse followup value %f\n";
      break;
    default:
      engine_assert(0, move);
    }
    if (trace && verbose)
      engine_printf(trace, static_cast<double>(amount));
  }
}
