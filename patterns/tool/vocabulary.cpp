#include "patterns/tool/vocabulary.h"

#include <cstring>

namespace {

struct vocabulary_entry {
  const char *name;
  const char *header;
};

// Grouped by the module that provides them.
const vocabulary_entry vocabulary[] = {
    // Board core.
    {"board", "engine/board.h"}, {"board_size", "engine/board.h"},
    {"stackp", "engine/board.h"}, {"countlib", "engine/strings.h"},
    {"liberties_after_move", "engine/strings.h"}, {"countstones", "engine/strings.h"},
    {"point_in_ko", "engine/strings.h"}, {"in_same_string", "engine/strings.h"},
    {"is_legal", "engine/trymove.h"}, {"captures_anything", "engine/strings.h"},
    {"move_is_suicide", "engine/strings.h"}, {"EMPTY", "engine/board.h"},
    {"WHITE", "engine/board.h"}, {"BLACK", "engine/board.h"}, {"GRAY", "engine/board.h"},
    {"WIN", "engine/reading.h"}, {"KO_A", "engine/reading.h"}, {"KO_B", "engine/reading.h"},
    {"GAIN", "engine/reading.h"}, {"LOSS", "engine/reading.h"},
    {"OTHER_COLOR", "engine/board.h"}, {"IS_STONE", "engine/board.h"},
    {"ON_BOARD1", "engine/board.h"},
    // Tactical reading.
    {"play_attack_defend_n", "engine/reading.h"},
    {"play_attack_defend_pair_n", "engine/reading.h"},
    {"any_stone_present", "engine/reading.h"}, {"attack", "engine/reading.h"},
    {"find_defense", "engine/reading.h"}, {"safe_move", "engine/reading.h"},
    {"play_connect_n", "engine/reading.h"}, {"does_attack", "engine/reading.h"},
    {"does_defend", "engine/reading.h"}, {"defend_against", "engine/reading.h"},
    {"play_break_through_n", "engine/reading.h"},
    {"edge_line_first_color", "engine/reading.h"},
    // Cut and connection scan.
    {"cut_point_for", "patterns/connections.h"},
    // Position analysis.
    {"worm", "engine/worm.h"}, {"dragon", "engine/dragon.h"},
    {"ALIVE", "engine/worm.h"}, {"DEAD", "engine/worm.h"},
    {"CRITICAL", "engine/worm.h"}, {"UNKNOWN", "engine/worm.h"},
    {"dragon_is_weak", "engine/dragon.h"}, {"in_same_dragon", "engine/dragon.h"},
    {"merge_dragons", "engine/dragon.h"}, {"dragon_surround_status", "engine/dragon.h"},
    {"SURROUNDED", "engine/dragon.h"}, {"WEAKLY_SURROUNDED", "engine/dragon.h"},
    {"moyo_owner", "engine/influence.h"}, {"territory_owner", "engine/influence.h"},
    {"area_owner", "engine/influence.h"}, {"mark_non_territory", "engine/influence.h"},
    {"initial_white_influence", "engine/influence.h"},
    {"initial_black_influence", "engine/influence.h"},
    {"heye", "engine/optics.h"}, {"white_eyespace", "engine/optics.h"},
    {"black_eyespace", "engine/optics.h"},
    {"point_in_eye_core", "engine/optics.h"}, {"point_is_eye_margin", "engine/optics.h"},
    {"point_is_half_eye", "engine/optics.h"}, {"point_is_false_eye", "engine/optics.h"},
    {"point_in_eye_space", "engine/optics.h"}, {"largest_eye_count_at", "engine/optics.h"},
    {"diagonal_false_eye_test", "engine/optics.h"},
    {"harmless_false_eye", "engine/optics.h"},
    {"owl_point_escape_value", "engine/owl.h"}, {"owl_in_goal", "engine/owl.h"},
    {"owl_eye_space_one_possible", "engine/owl.h"},
    {"owl_eye_space_two_possible", "engine/owl.h"},
    {"owl_eye_space_min_eyes", "engine/owl.h"}, {"owl_eye_space_max_eyes", "engine/owl.h"},
    {"owl_eye_topology_value", "engine/owl.h"}, {"owl_lunch_max_eyes", "engine/owl.h"},
    {"owl_stone_of_live_dragon", "engine/owl.h"}, {"owl_point_in_eye_core", "engine/owl.h"},
    {"owl_eye_interior_size", "engine/owl.h"}, {"owl_string_is_lunch", "engine/owl.h"},
    // Move generation and move reasons.
    {"scoring_mode", "engine/genmove.h"}, {"redirect_move", "engine/move_reasons.h"},
    {"add_antisuji_reason", "engine/move_reasons.h"},
    {"add_defend_both_reason", "engine/move_reasons.h"},
    {"add_cut_reason", "engine/move_reasons.h"}, {"add_exempt_worm", "engine/move_reasons.h"},
    {"add_connect_reason", "engine/move_reasons.h"},
    {"get_total_handicap_stones", "engine/handicap.h"},
    {"get_remaining_handicap_stones", "engine/handicap.h"},
    // Hand-written helper predicates of the databases.
    {"no_neighbor_worm_flag", "patterns/helpers.h"},
    {"test_attack_either_move", "patterns/helpers.h"},
    {"mirror_center_check", "patterns/helpers.h"},
    {"two_liberty_double_threat", "patterns/helpers.h"},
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

const char *vocabulary_header(const std::string &name)
{
  for (const vocabulary_entry &e : vocabulary)
    if (name == e.name)
      return e.header;
  return nullptr;
}
