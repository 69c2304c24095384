/*
 * Answers which header declares a given name by searching a fixed table of name and header pairs.
 * The table is constant data private to this file and vocabulary_header is the one way to it, so a
 * name becomes known by gaining an entry there. No state changes between calls, so lookups may
 * come in any order. The headers are plain strings here: none of the listed ones is included, so
 * compiling this file does not check that a header exists or still declares its name.
 */
#include "patterns/tool/vocabulary.h"

#include <cstring>

namespace {

// Many names share a header, and the header belongs to the name, not to its group in the table:
// is_legal stands among names from strings.h but comes from trymove.h. If a name were entered
// twice, the first entry would win.
struct vocabulary_entry {
  // Must be spelled exactly as it will be looked up, since the comparison is whole and
  // case-sensitive: "EMPTY" is found, "empty" is not.
  const char *name;
  // A path in the form this program's own include lines use, but without the quotes, which a
  // caller writing such a line has to add. When a declaration moves to another header, the path
  // must change in the entry of each name that moved.
  const char *header;
};

// Grouped by the module that provides them.
const vocabulary_entry vocabulary[] = {
    // Board core.
    {"board", "engine/board/board.h"}, {"board_size", "engine/board/board.h"},
    {"stackp", "engine/board/board.h"}, {"countlib", "engine/board/strings.h"},
    {"liberties_after_move", "engine/board/strings.h"}, {"countstones", "engine/board/strings.h"},
    {"point_in_ko", "engine/board/strings.h"}, {"in_same_string", "engine/board/strings.h"},
    {"is_legal", "engine/board/trymove.h"}, {"captures_anything", "engine/board/strings.h"},
    {"move_is_suicide", "engine/board/strings.h"}, {"EMPTY", "engine/board/board.h"},
    {"WHITE", "engine/board/board.h"}, {"BLACK", "engine/board/board.h"}, {"GRAY", "engine/board/board.h"},
    {"WIN", "engine/reading/reading.h"}, {"KO_A", "engine/reading/reading.h"}, {"KO_B", "engine/reading/reading.h"},
    {"GAIN", "engine/reading/reading.h"}, {"LOSS", "engine/reading/reading.h"},
    {"OTHER_COLOR", "engine/board/board.h"}, {"IS_STONE", "engine/board/board.h"},
    {"ON_BOARD1", "engine/board/board.h"},
    // Tactical reading.
    {"play_attack_defend_n", "engine/reading/reading.h"},
    {"play_attack_defend_pair_n", "engine/reading/reading.h"},
    {"any_stone_present", "engine/reading/reading.h"}, {"attack", "engine/reading/reading.h"},
    {"find_defense", "engine/reading/reading.h"}, {"safe_move", "engine/reading/reading.h"},
    {"play_connect_n", "engine/reading/reading.h"}, {"does_attack", "engine/reading/reading.h"},
    {"does_defend", "engine/reading/reading.h"}, {"defend_against", "engine/reading/reading.h"},
    {"play_break_through_n", "engine/reading/reading.h"},
    {"edge_line_first_color", "engine/reading/reading.h"},
    {"board_symmetric_after_move", "engine/reading/reading.h"},
    // Cut and connection scan.
    {"cut_point_for", "patterns/connections.h"},
    // Position analysis.
    {"worm", "engine/analysis/worm.h"}, {"dragon", "engine/analysis/dragon.h"},
    {"ALIVE", "engine/analysis/worm.h"}, {"DEAD", "engine/analysis/worm.h"},
    {"CRITICAL", "engine/analysis/worm.h"}, {"UNKNOWN", "engine/analysis/worm.h"},
    {"dragon_is_weak", "engine/analysis/dragon.h"},
    {"false_eye_territory_marks", "engine/analysis/dragon.h"}, {"in_same_dragon", "engine/analysis/dragon.h"},
    {"merge_dragons", "engine/analysis/dragon.h"}, {"dragon_surround_status", "engine/analysis/dragon.h"},
    {"SURROUNDED", "engine/analysis/dragon.h"}, {"WEAKLY_SURROUNDED", "engine/analysis/dragon.h"},
    {"moyo_owner", "engine/analysis/influence.h"}, {"territory_owner", "engine/analysis/influence.h"},
    {"area_owner", "engine/analysis/influence.h"}, {"mark_non_territory", "engine/analysis/influence.h"},
    {"current_influence_record", "engine/analysis/influence.h"},
    {"initial_white_influence", "engine/analysis/influence.h"},
    {"initial_black_influence", "engine/analysis/influence.h"},
    {"heye", "engine/analysis/optics.h"}, {"white_eyespace", "engine/analysis/optics.h"},
    {"black_eyespace", "engine/analysis/optics.h"},
    {"point_in_eye_core", "engine/analysis/optics.h"}, {"point_is_eye_margin", "engine/analysis/optics.h"},
    {"point_is_half_eye", "engine/analysis/optics.h"}, {"point_is_false_eye", "engine/analysis/optics.h"},
    {"point_in_eye_space", "engine/analysis/optics.h"}, {"largest_eye_count_at", "engine/analysis/optics.h"},
    {"diagonal_false_eye_test", "engine/analysis/optics.h"},
    {"owl_point_escape_value", "engine/analysis/owl.h"}, {"owl_in_goal", "engine/analysis/owl.h"},
    {"owl_eye_space_one_possible", "engine/analysis/owl.h"},
    {"owl_eye_space_two_possible", "engine/analysis/owl.h"},
    {"owl_eye_space_min_eyes", "engine/analysis/owl.h"}, {"owl_eye_space_max_eyes", "engine/analysis/owl.h"},
    {"owl_eye_topology_value", "engine/analysis/owl.h"}, {"owl_lunch_max_eyes", "engine/analysis/owl.h"},
    {"owl_stone_of_live_dragon", "engine/analysis/owl.h"}, {"owl_point_in_eye_core", "engine/analysis/owl.h"},
    {"owl_eye_interior_size", "engine/analysis/owl.h"}, {"owl_string_is_lunch", "engine/analysis/owl.h"},
    // Move generation and move reasons.
    {"scoring_mode", "engine/board/options.h"}, {"redirect_move", "engine/genmove/reason_rules.h"},
    {"add_antisuji_reason", "engine/genmove/move_reasons.h"},
    {"add_defend_both_reason", "engine/genmove/move_reasons.h"},
    {"add_cut_reason", "engine/genmove/move_reasons.h"}, {"add_exempt_worm", "engine/genmove/move_reasons.h"},
    {"add_connect_reason", "engine/genmove/move_reasons.h"},
    {"get_total_handicap_stones", "engine/genmove/handicap.h"},
    {"get_remaining_handicap_stones", "engine/genmove/handicap.h"},
    // Hand-written helper predicates of the databases.
    {"stored_or_read_attack", "patterns/helpers.h"},
    {"stored_or_read_defense", "patterns/helpers.h"},
    {"opponent_initial_influence", "patterns/helpers.h"},
    {"no_neighbor_worm_flag", "patterns/helpers.h"},
    {"test_attack_either_move", "patterns/helpers.h"},
    {"mirror_center_check", "patterns/helpers.h"},
    {"two_liberty_double_threat", "patterns/helpers.h"},
    {"try_two_liberty_double_threat", "patterns/helpers.h"},
    {"add_reverse_followup_checked", "patterns/helpers.h"},
    {"at_owl_attack_point", "patterns/helpers.h"},
    {"neighbor_atari_ko_test", "patterns/helpers.h"},
    {"add_followup_value", "patterns/helpers.h"},
    {"merge_into_larger_dragon", "patterns/helpers.h"},
    {"add_reverse_followup", "patterns/helpers.h"},
    {"two_liberty_ko_test", "patterns/helpers.h"},
    {"neighbor_atari_string_attackable", "patterns/helpers.h"},
    {"neighbor_atari_string_critical", "patterns/helpers.h"},
    {"double_threat_after_defense", "patterns/helpers.h"},
    {"set_min_value_of_defense", "patterns/helpers.h"},
    {"replace_by_defense_point", "patterns/helpers.h"},
};

}  // namespace

// Walks the table from the top and stops at the first equal name. For "countlib" it passes board,
// board_size and stackp, matches the fourth entry and returns "engine/board/strings.h". The result
// points at a string literal, so it stays valid for the whole run and must not be freed.
const char *vocabulary_header(const std::string &name)
{
  // name is a std::string, so == compares characters and not addresses. A part of a name does not
  // match: "count" finds neither countlib nor countstones.
  for (const vocabulary_entry &e : vocabulary)
    if (name == e.name)
      return e.header;
  // Reached for an unknown name and for an empty one. Callers have to test for null before they
  // make a std::string of the result.
  return nullptr;
}
