// Answers single questions about the current board position by running the reading code and
// printing its result codes as sentences. A typical command turns down unsuitable points, rebuilds
// as much analysis as its reading needs, opens the optional game-record dump, reads, prints and
// closes the dump. Refusals come before the dump is opened, so an early return leaves none open.
// The readings share variation_counter: it is set to 1 before each counted reading, printed with
// the answer and zeroed when the dump closes, so results must be printed before that. Verdicts are
// only printed here, not written back into the dragon tables.
#define ENGINE_MODULE_PATH "engine/sgfdecide"
#include "engine/genmove/analysis_commands.h"

#include <cstdio>

#include "engine/analysis/combination.h"
#include "engine/analysis/dragon.h"
#include "engine/analysis/owl.h"
#include "engine/analysis/semeai.h"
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
#include "engine/reading/transposition.h"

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
  // The two points are printed only when the value leaves something to play for; otherwise they
  // may still be NO_MOVE.
  if (eye_value_urgency(&value) > 0)
    engine_printf("  vital points: %1m (attack) %1m (defense)\n", attack_point, defense_point);
}

// An empty output name means no dump was asked for, so nothing is opened.
void begin_dump() {
  if (sgf_output_name[0] != '\0')
    sgf_dump_begin(nullptr);
}

// Runs whether or not a dump was opened. Zeroing the counter here means that a line showing the
// number of variations has to be printed first.
void end_dump() {
  sgf_dump_end(sgf_output_name);
  variation_counter = 0;
}

// A null title shows the shadow without a heading; without the debug bit nothing is printed at
// all.
void show_shadow_when_asked(const char *title) {
  if (debug_flags & DEBUG_READING_SHADOW) {
    if (title != nullptr)
      engine_printf("%s", title);
    show_reading_shadow();
  }
}

// The attack or defence phrase of a result on the string or dragon at str,
// without a newline; 0 when the result has no phrase. with_move keeps the form
// with a move for a win without one; kworm is the string gained or lost.
bool print_result_phrase(int str, int result, int move, int kworm, bool attacking,
                         bool with_move) {
  const char *verb = attacking ? "attacked" : "defended";
  switch (result) {
    case WIN:
      // A defence that wins with NO_MOVE and with_move false reads "is alive as it stands", and an
      // attack "is dead as it stands". Those forms carry no variation count.
      if (move != NO_MOVE || with_move)
        engine_printf("%1m can be %s at %1m (%d variations)", str, verb, move, variation_counter);
      else
        engine_printf("%1m is %s as it stands", str, attacking ? "dead" : "alive");
      return true;
    case KO_A:
      engine_printf("%1m can be %s with ko (good) at %1m (%d variations)", str, verb, move,
                    variation_counter);
      return true;
    case KO_B:
      engine_printf("%1m can be %s with ko (bad) at %1m (%d variations)", str, verb, move,
                    variation_counter);
      return true;
    case GAIN:
      // GAIN has a phrase only for attacks and LOSS only for defences. The mismatched pairs return
      // false with nothing printed, so the caller knows to leave out its line ending too.
      if (!attacking)
        return false;
      engine_printf("%1m can be attacked with gain (captures %1m) at %1m (%d variations)", str,
                    kworm, move, variation_counter);
      return true;
    case LOSS:
      if (attacking)
        return false;
      engine_printf("%1m can be defended with loss (loses %1m) at %1m (%d variations)", str,
                    kworm, move, variation_counter);
      return true;
    case 0:
      engine_printf("%1m cannot be %s (%d variations)", str, verb, variation_counter);
      return true;
    default:
      return false;
  }
}

// The same phrase ended by a newline.
void print_result_line(int str, int result, int move, int kworm, bool attacking, bool with_move) {
  if (print_result_phrase(str, result, move, kworm, attacking, with_move))
    engine_printf("\n");
}

// A capturing-race result as the status it leaves: first_side tells whether
// the code answers "does it live" (the side that moved first) or "does it die".
int race_status(int result, bool first_side) {
  if (result == WIN)
    return first_side ? ALIVE : DEAD;
  if (result == 0)
    return first_side ? DEAD : ALIVE;
  // Everything between a clear win and a clear failure, such as KO_A or KO_B, leaves the race open
  // and counts as CRITICAL.
  return CRITICAL;
}

// Checks of the race commands: a stone at apos and one of the other colour at bpos.
bool race_arguments_valid(int apos, int bpos) {
  // The stone test comes first, so OTHER_COLOR is applied only to a real colour; an empty apos is
  // refused before bpos is looked at.
  if (IS_STONE(board[apos]) && board[bpos] == OTHER_COLOR(board[apos]))
    return true;
  std::fprintf(stderr, "quorvel: --decide-semeai called on invalid data\n");
  return false;
}

// An empty point gets the command's message, written directly; 1 then.
bool refused_as_empty(int pos, const char *message) {
  if (board[pos] != EMPTY)
    return false;
  // The message is passed as an argument and not as the format, so a percent sign in it would
  // print as it is.
  std::fprintf(stderr, "%s", message);
  return true;
}

// The preparation of the owl commands: a fresh analysis up to the dragons,
// without their owl reading, and an empty transposition table.
void prepare_owl_reading(bool announce) {
  reset_analysis_state();
  quiet_examine_position(3);
  if (announce)
    engine_printf("finished examine_position\n");
  // Cleared after the analysis and not before it, because the analysis may do reading of its own;
  // the owl reading that follows then starts without stored results.
  reading_tt_clear();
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
    // Every code without a case of its own, not just 0, is reported as a failure here, unlike in
    // print_result_phrase, which stays silent on unknown codes.
    default:
      engine_printf("%1m and %1m cannot be %s (%d variations)\n", apos, bpos, verb,
                    variation_counter);
  }
}

}  // namespace

// Reads the attack on the string first and looks for a defence only when the attack achieves
// something, since a string that cannot be attacked needs none.
void decide_string(int str) {
  if (refused_as_empty(str, "quorvel: --decide-string called on an empty vertex\n"))
    return;
  begin_dump();
  reset_analysis_state();

  int move = NO_MOVE;
  variation_counter = 1;
  const int attack_result = attack(str, &move);
  // Other codes print nothing; a successful attack always names its move.
  if (attack_result == WIN || attack_result == KO_A || attack_result == KO_B ||
      attack_result == 0)
    print_result_line(str, attack_result, move, NO_MOVE, true, true);
  if (attack_result != 0) {
    show_shadow_when_asked("Reading shadow: \n");
    // The attack left its own point in move. Without this reset a defence that needs no move could
    // be printed with the attacking point.
    move = NO_MOVE;
    variation_counter = 1;
    const int defense_result = find_defense(str, &move);
    if (defense_result != LOSS)
      print_result_line(str, defense_result, move, NO_MOVE, false, false);
  }
  // Shows the shadow once more before the dump closes, after the defence reading or, when the
  // attack failed, after the attack alone.
  show_shadow_when_asked(nullptr);
  end_dump();
}

// Asks both questions about two strings of one colour, whatever the first answer was. A pair can
// be both connectable and disconnectable, in which case the side to move decides.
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

// Prints the value of the eye space that contains pos, for each colour whose table claims the
// point. If both tables do, two reports follow each other.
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
  // The value is computed from the origin of the space, so any point inside it gives the same
  // report.
  if (in_black_space)
    print_eye_space_report("Black", black_eyespace[pos].origin, black_eyespace);
  if (in_white_space)
    print_eye_space_report("White", white_eyespace[pos].origin, white_eyespace);
  end_dump();
}

void report_surrounded(int pos) {
  if (refused_as_empty(pos, "location must not be empty!\n"))
    return;
  reset_analysis_state();
  quiet_examine_position(99);
  // Any class other than the two tested below is reported as not surrounded.
  const int surround = classify_surrounding(pos, 0, 1, nullptr);
  if (surround == SURROUNDED)
    engine_printf("the dragon at %1m is SURROUNDED!\n", pos);
  else if (surround == WEAKLY_SURROUNDED)
    engine_printf("the dragon at %1m is WEAKLY SURROUNDED!\n", pos);
  else
    engine_printf("the dragon at %1m is not surrounded.\n", pos);
}

// Reads attack and defence of a dragon independently: the defence is tried even when the attack
// fails, unlike in decide_string.
void decide_dragon(int pos) {
  if (refused_as_empty(pos, "quorvel: --decide-dragon called on an empty vertex\n"))
    return;
  prepare_owl_reading(true);
  begin_dump();

  int move = NO_MOVE, certain = 0, kworm = NO_MOVE;
  variation_counter = 1;
  const int attack_result = owl_attack(pos, &move, &certain, &kworm);
  // The certainty note completes the phrase's line, so it is printed only if there was a phrase. A
  // result with certain left at 0 ends in "result uncertain".
  if (print_result_phrase(pos, attack_result, move, kworm, true, false))
    engine_printf(certain ? "\n" : " result uncertain\n");

  // Empties the table again so that the defence, and its variation count, do not lean on results
  // stored by the attack.
  reading_tt_clear();
  move = NO_MOVE;
  certain = 0;
  kworm = NO_MOVE;
  variation_counter = 1;
  const int defense_result = owl_defend(pos, &move, &certain, &kworm);
  if (print_result_phrase(pos, defense_result, move, kworm, false, false))
    engine_printf(certain ? "\n" : " result uncertain\n");
  end_dump();
}

void decide_dragon_data(int pos) {
  if (refused_as_empty(pos, "quorvel: --decide-dragon-data called on an empty vertex\n"))
    return;
  reset_analysis_state();
  quiet_examine_position(7);
  engine_printf("Dragon at %1m:\n", pos);
  print_dragon_record(stderr, pos);
}

void decide_semeai(int apos, int bpos) {
  if (!race_arguments_valid(apos, bpos))
    return;
  prepare_owl_reading(true);
  begin_dump();
  // Each round puts the side that moves first in front: apos against bpos, then the reverse.
  const int pair[2][2] = {{apos, bpos}, {bpos, apos}};
  for (int k = 0; k < 2; k++) {
    const int first = pair[k][0], second = pair[k][1];
    engine_printf("Analyzing semeai between %1m and %1m, %C moves first\n", first, second,
                  board[first]);
    int result_a = 0, result_b = 0, move = NO_MOVE, certain = 0;
    variation_counter = 1;
    owl_analyze_semeai(first, second, &result_a, &result_b, &move, 1, &certain);
    // result_a belongs to the side that moved first and result_b to its opponent. Both lines show
    // the same move, since one reading answers both.
    engine_printf("Semeai defense of %1m: result %s %1m\n", first, result_name(result_a), move);
    engine_printf("Semeai attack of %1m: result %s %1m\n", second, result_name(result_b), move);
    engine_printf("%d nodes%s\n%s", variation_counter, certain ? "" : ", uncertain result",
                  k == 0 ? "\n" : "");
  }
  end_dump();
}

// The same two rounds as decide_semeai, but the result codes are turned into statuses and no
// certainty is asked for.
void decide_semeai_plain(int apos, int bpos) {
  if (!race_arguments_valid(apos, bpos))
    return;
  prepare_owl_reading(true);
  begin_dump();
  const int pair[2][2] = {{apos, bpos}, {bpos, apos}};
  for (int k = 0; k < 2; k++) {
    const int first = pair[k][0], second = pair[k][1];
    int result_a = 0, result_b = 0, move = NO_MOVE;
    variation_counter = 1;
    owl_analyze_semeai(first, second, &result_a, &result_b, &move, 0, nullptr);
    // The codes answer from the side that moved first; the line names apos first.
    const int status_first = race_status(result_a, true);
    // In round two bpos moves first. If both codes are WIN, status_first is ALIVE and
    // status_second DEAD, so the swap below reports apos as DEAD and bpos as ALIVE.
    const int status_second = race_status(result_b, false);
    const int apos_status = k == 0 ? status_first : status_second;
    const int bpos_status = k == 0 ? status_second : status_first;
    engine_printf("After %s at %1m, %1m is %s, %1m is %s (%d nodes)\n", color_name(board[first]),
                  move, apos, status_name(apos_status), bpos, status_name(bpos_status),
                  variation_counter);
  }
  end_dump();
}

void report_position_status() {
  prepare_owl_reading(false);
  begin_dump();
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    // Only the origin stone of a dragon passes, so each dragon is read once however many stones it
    // has.
    if (!ON_BOARD1(pos) || !IS_STONE(board[pos]) || dragon[pos].origin != pos)
      continue;
    const dragon2_record &d2 = dragon2[dragon[pos].id];
    // Dragons with ample escape are skipped: a route of 5 is still read, 6 is not.
    if (d2.escape_route > 5)
      continue;
    engine_printf("\nanalyzing %1m\n", pos);
    engine_printf("status=%s, escape=%d\n", status_name(dragon[pos].crude_status),
                  d2.escape_route);

    int move = NO_MOVE, kworm = NO_MOVE;
    variation_counter = 1;
    const int attack_result = owl_attack(pos, &move, nullptr, &kworm);
    print_result_line(pos, attack_result, move, kworm, true, false);
    // No working attack settles the matter as ALIVE, and the defence reading is saved.
    if (attack_result == 0) {
      engine_printf("status of %1m revised to ALIVE\n", pos);
      continue;
    }
    move = NO_MOVE;
    kworm = NO_MOVE;
    variation_counter = 1;
    const int defense_result = owl_defend(pos, &move, nullptr, &kworm);
    print_result_line(pos, defense_result, move, kworm, false, false);
    // At this point some attack works. With no defence the dragon is DEAD; with any, even a ko, it
    // depends on who moves first and is CRITICAL.
    if (defense_result == 0)
      engine_printf("status of %1m revised to DEAD\n", pos);
    else
      engine_printf("status of %1m revised to CRITICAL\n", pos);
  }
  end_dump();
}

void report_combination_attack(int color) {
  reset_analysis_state();
  quiet_examine_position(99);
  begin_dump();
  int move = NO_MOVE;
  // Starts zeroed because the loop below takes every nonzero entry as a defending point.
  char defenses[POINT_TABLE_SIZE] = {};
  variation_counter = 1;
  if (atari_atari(color, &move, defenses, verbose)) {
    engine_printf("Combination attack for %C at %1m, defense at ", color, move);
    bool first = true;
    for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
      if (!ON_BOARD1(pos) || !defenses[pos])
        continue;
      // The separator goes before each point but the first, so three defences print as "A, B, C"
      // with no trailing comma.
      engine_printf(first ? "%1m" : ", %1m", pos);
      first = false;
    }
    engine_printf("\n");
  } else {
    engine_printf("No Combination attack for %C\n", color);
  }
  end_dump();
}
