#define ENGINE_MODULE_PATH "engine/sgfdecide"
#include "engine/genmove/analysis_commands.h"

#include <cstdio>

#include "engine/analysis/dragon.h"
#include "engine/analysis/optics.h"
#include "engine/analysis/surround.h"
#include "engine/analysis/worm.h"
#include "engine/board/board.h"
#include "engine/board/options.h"
#include "engine/board/printutils.h"
#include "engine/board/showbord.h"
#include "engine/board/strings.h"
#include "engine/board/trymove.h"
#include "engine/genmove/examine.h"
#include "engine/genmove/sgffile.h"
#include "engine/reading/depth_settings.h"
#include "engine/reading/persistent_cache.h"
#include "engine/reading/readconnect.h"
#include "engine/reading/reading.h"

namespace {

// Debug bit that shows the points each reading tried.
constexpr int DEBUG_READING_SHADOW = 0x8000;

// Value and vital points of one colour's eye space at origin.
void print_eye_space_report(const char *owner, int origin, eye_record *eyes) {
  eye_value value;
  int attack_point = NO_MOVE;
  int defense_point = NO_MOVE;
  eye_space_value(origin, &value, &attack_point, &defense_point, eyes, heye, 0);
  engine_printf("%s eyespace at %1m: %s\n", owner, origin, eye_value_text(&value));
  if (eye_value_urgency(&value) > 0)
    engine_printf("  vital points: %1m (attack) %1m (defense)\n", attack_point, defense_point);
}

void begin_dump() {
  if (sgf_output_name[0] != '\0')
    sgf_dump_begin(nullptr);
}

void end_dump() {
  sgf_dump_end(sgf_output_name);
  variation_counter = 0;
}

void show_shadow_when_asked(const char *title) {
  if (debug_flags & DEBUG_READING_SHADOW) {
    if (title != nullptr)
      engine_printf("%s", title);
    show_reading_shadow();
  }
}

// The attack or defence phrase of a result on the string at str, with a
// newline; with_move keeps the form with a move for a win without one.
void print_string_result(int str, int result, int move, bool attacking, bool with_move) {
  const char *verb = attacking ? "attacked" : "defended";
  switch (result) {
    case WIN:
      if (move != NO_MOVE || with_move)
        engine_printf("%1m can be %s at %1m (%d variations)\n", str, verb, move,
                      variation_counter);
      else
        engine_printf("%1m is %s as it stands\n", str, attacking ? "dead" : "alive");
      break;
    case KO_A:
      engine_printf("%1m can be %s with ko (good) at %1m (%d variations)\n", str, verb, move,
                    variation_counter);
      break;
    case KO_B:
      engine_printf("%1m can be %s with ko (bad) at %1m (%d variations)\n", str, verb, move,
                    variation_counter);
      break;
    case 0:
      engine_printf("%1m cannot be %s (%d variations)\n", str, verb, variation_counter);
      break;
    default:
      break;
  }
}

// The connection or disconnection phrase of a result, with a newline.
void print_connection_result(int apos, int bpos, int result, int move, const char *verb) {
  switch (result) {
    case WIN:
      if (move != NO_MOVE)
        engine_printf("%1m and %1m can be %s at %1m (%d variations)\n", apos, bpos, verb, move,
                      variation_counter);
      else
        engine_printf("%1m and %1m are %s as it stands (%d variations)\n", apos, bpos, verb,
                      variation_counter);
      break;
    case KO_A:
      engine_printf("%1m and %1m can be %s with ko (good) at %1m (%d variations)\n", apos, bpos,
                    verb, move, variation_counter);
      break;
    case KO_B:
      engine_printf("%1m and %1m can be %s with ko (bad) at %1m (%d variations)\n", apos, bpos,
                    verb, move, variation_counter);
      break;
    default:
      engine_printf("%1m and %1m cannot be %s (%d variations)\n", apos, bpos, verb,
                    variation_counter);
  }
}

}  // namespace

void decide_string(int str) {
  if (board[str] == EMPTY) {
    std::fprintf(stderr, "quorvel: --decide-string called on an empty vertex\n");
    return;
  }
  begin_dump();
  reset_analysis_state();

  int move = NO_MOVE;
  variation_counter = 1;
  const int attack_result = attack(str, &move);
  // Other codes print nothing; a successful attack always names its move.
  if (attack_result == WIN || attack_result == KO_A || attack_result == KO_B ||
      attack_result == 0)
    print_string_result(str, attack_result, move, true, true);
  if (attack_result != 0) {
    show_shadow_when_asked("Reading shadow: \n");
    move = NO_MOVE;
    variation_counter = 1;
    const int defense_result = find_defense(str, &move);
    print_string_result(str, defense_result, move, false, false);
  }
  show_shadow_when_asked(nullptr);
  end_dump();
}

void decide_connection(int apos, int bpos) {
  engine_assert(ON_BOARD1(apos), apos);
  engine_assert(ON_BOARD1(bpos), bpos);
  if (board[apos] == EMPTY || board[bpos] == EMPTY) {
    std::fprintf(stderr, "quorvel: --decide-connection called on an empty vertex\n");
    return;
  }
  if (board[apos] != board[bpos]) {
    std::fprintf(stderr, "quorvel: --decide-connection called for strings of different colors\n");
    return;
  }
  begin_dump();
  reset_analysis_state();

  int move = NO_MOVE;
  variation_counter = 1;
  const int connect_result = connect_strings(apos, bpos, &move);
  print_connection_result(apos, bpos, connect_result, move, "connected");

  move = NO_MOVE;
  variation_counter = 1;
  const int disconnect_result = disconnect(apos, bpos, &move);
  print_connection_result(apos, bpos, disconnect_result, move, "disconnected");
  end_dump();
}

void report_eye_spaces(int pos) {
  reset_analysis_state();
  quiet_examine_position(3);
  // An empty board has no eye spaces; the tables still describe the last
  // position a dragon build saw. A space of one colour is marked only in that
  // colour's table, so each table is asked for its own colour.
  const bool analysed = stones_on_board(BLACK | WHITE) > 0;
  const bool in_black_space = analysed && black_eyespace[pos].color == BLACK;
  const bool in_white_space = analysed && white_eyespace[pos].color == WHITE;
  if (!in_black_space && !in_white_space) {
    engine_printf("The eye at %1m is not of a single color.\n", pos);
    return;
  }
  if (board_display_mode != 0)
    display_board(0);
  begin_dump();
  if (in_black_space)
    print_eye_space_report("Black", black_eyespace[pos].origin, black_eyespace);
  if (in_white_space)
    print_eye_space_report("White", white_eyespace[pos].origin, white_eyespace);
  end_dump();
}

void report_surrounded(int pos) {
  if (board[pos] == EMPTY) {
    std::fprintf(stderr, "location must not be empty!\n");
    return;
  }
  reset_analysis_state();
  quiet_examine_position(99);
  const int surround = classify_surrounding(pos, 0, 1, nullptr);
  if (surround == SURROUNDED)
    engine_printf("the dragon at %1m is SURROUNDED!\n", pos);
  else if (surround == WEAKLY_SURROUNDED)
    engine_printf("the dragon at %1m is WEAKLY SURROUNDED!\n", pos);
  else
    engine_printf("the dragon at %1m is not surrounded.\n", pos);
}
