// quorvel-gtp: the engine's text-mode driver. Speaks the Go Text Protocol,
// version 2, on standard input and output, so that match tools and boards can
// drive the engine; built only from the engine interface, the analysis
// commands and the SGF library.

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/board/board.h"
#include "engine/board/options.h"
#include "engine/board/printutils.h"
#include "engine/genmove/analysis_commands.h"
#include "engine/genmove/clock.h"
#include "engine/genmove/genmove.h"
#include "engine/genmove/interface.h"
#include "engine/genmove/move_choice.h"
#include "sgf/sgfwriter.h"
#include "utils/text.h"

namespace {

// Transposition table size, as the handheld uses.
constexpr float ENGINE_MEMORY_MB = 8.0f;

// The session state behind the commands: whose turn it is, the handicap and the game record. It
// owns the record tree, so code that swaps the tree must discard the old one first. The board,
// komi and level are engine globals outside it, and commands must keep the two in step.
game_setup setup;

// What a command hands back to run_line: ok picks the '=' or '?' that opens the answer. The text
// may hold stray or trailing newlines, because run_line passes it through answer_text before
// printing.
struct reply {
  bool ok;
  std::string text;
};

reply success(const std::string &text = "") {
  return {true, text};
}

reply failure(const std::string &text) {
  return {false, text};
}

// A new game of size with the komi in force and a fresh record; the set-up
// only forgets the old record, so it is freed first.
void new_game(int size) {
  const float game_komi = komi;
  sgftreeDiscard(&setup.game_record);
  reset_game_setup(&setup, size, game_komi);
  clock_setup(3600, 0, 0);
  // Comes after the reset so that the new root is written from the board size and komi now in
  // force.
  sgftreeNewRoot(&setup.game_record, board_size, komi);
}

// Reads a whole decimal number between -1000000 and 1000000. On failure *value keeps its old
// content, so a caller's default survives.
bool parse_int(const std::string &text, int *value) {
  if (text.empty())
    return false;
  char *end = nullptr;
  const long parsed = std::strtol(text.c_str(), &end, 10);
  // Text left over after the digits, as in "12x", is refused. Numbers too big for a long are
  // clamped by strtol to its limits and so fall outside the range, which also guarantees that the
  // cast to int loses nothing.
  if (*end != '\0' || parsed < -1000000 || parsed > 1000000)
    return false;
  *value = static_cast<int>(parsed);
  return true;
}

// Unlike parse_int, this writes *value even when it returns false, so callers must not use the
// result after a failure.
bool parse_float(const std::string &text, float *value) {
  if (text.empty())
    return false;
  char *end = nullptr;
  *value = std::strtof(text.c_str(), &end);
  return *end == '\0';
}

// The cast to unsigned char is needed because tolower is undefined for negative char values other
// than EOF.
std::string lowercase(const std::string &text) {
  std::string lower;
  for (char c : text)
    lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// Accepts the short and long colour names in either case; *color is untouched on failure.
bool parse_color(const std::string &text, int *color) {
  const std::string lower = lowercase(text);
  if (lower == "b" || lower == "black")
    *color = BLACK;
  else if (lower == "w" || lower == "white")
    *color = WHITE;
  else
    return false;
  return true;
}

// A vertex such as "D4" (no letter I) or "pass" into (i, j); (-1, -1) a pass.
bool parse_vertex(const std::string &text, int *i, int *j) {
  const std::string lower = lowercase(text);
  if (lower == "pass") {
    *i = *j = -1;
    return true;
  }
  if (lower.size() < 2 || lower[0] == 'i')
    return false;
  // With digits required after the first character, "d4x" or "d-4" is turned down here, before
  // text_to_position sees it. That call then has the last word, using the current board size.
  for (size_t k = 1; k < lower.size(); k++)
    if (!std::isdigit(static_cast<unsigned char>(lower[k])))
      return false;
  return text_to_position(board_size, lower.c_str(), i, j) == 1;
}

// A vertex that must name a point of the board.
bool parse_point(const std::string &text, int *pos) {
  int i, j;
  // The test order matters: i is read after parse_vertex has succeeded and set it. A pass parses
  // well but gives i = -1, so it is refused here.
  if (!parse_vertex(text, &i, &j) || i < 0)
    return false;
  *pos = pos_of(i, j);
  return true;
}

std::string vertex_text(int pos) {
  char text[POSITION_TEXT_SIZE];
  write_position_text(pos, text);
  return text;
}

// Runs fn with standard error going into the returned text, so that the
// engine's answer reaches the protocol in order.
template <typename Fn>
std::string capture_engine_text(Fn fn) {
  // Text still buffered from before must go to the real standard error, not into the capture.
  std::fflush(stderr);
  FILE *capture = std::tmpfile();
  const int saved = capture != nullptr ? dup(STDERR_FILENO) : -1;
  // Without a temporary file or a saved descriptor, fn still runs, so its effects on the engine
  // are kept. Its text goes to the ordinary standard error and the answer is empty.
  if (saved < 0) {
    if (capture != nullptr)
      std::fclose(capture);
    fn();
    return "";
  }
  dup2(fileno(capture), STDERR_FILENO);
  fn();
  // Flushed before the descriptor is put back; otherwise buffered engine text would miss the
  // temporary file and come out on the real standard error.
  std::fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(saved);
  std::string text;
  // The engine's writes through the duplicated descriptor moved the shared file offset to the end,
  // so reading has to start over from the beginning.
  std::rewind(capture);
  int c;
  while ((c = std::fgetc(capture)) != EOF)
    text += static_cast<char>(c);
  std::fclose(capture);
  return text;
}

// An answer may not hold an empty line, which ends it in the protocol. A
// leading newline (a board picture) is kept.
std::string answer_text(const std::string &text) {
  std::string out;
  // Seeding out with the newline makes the loop below skip the text's own first one, so it is not
  // doubled. For example "\nA\n\nB\n" becomes "\nA\nB": the second newline after A is skipped and
  // the last one trimmed.
  if (!text.empty() && text[0] == '\n')
    out = "\n";
  for (char c : text) {
    if (c == '\n' && (out.empty() || out.back() == '\n'))
      continue;
    out += c;
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == ' '))
    out.pop_back();
  return out;
}

// Removes the current record node of an undone move with what hangs below it.
void drop_current_record_node() {
  sgf_node *node = setup.game_record.current;
  // The root has no parent and stays, so the session keeps a record to add moves to.
  if (node == nullptr || node->parent == nullptr)
    return;
  sgf_node *parent = node->parent;
  if (parent->first_child == node) {
    parent->first_child = node->next_sibling;
  } else {
    // A singly linked sibling list needs the node before the one removed: with children A, B, C
    // and B dropped, the walk stops at A and links it to C.
    sgf_node *before = parent->first_child;
    while (before->next_sibling != node)
      before = before->next_sibling;
    before->next_sibling = node->next_sibling;
  }
  // Cut the link to later siblings before freeing, so that the free cannot follow it into
  // variations that remain in the tree.
  node->next_sibling = nullptr;
  sgfFreeTree(node);
  setup.game_record.current = parent;
}

// Moves of the loaded record beyond the position reached are not part of the session.
void drop_record_below_current() {
  sgf_node *node = sgftreeNodeCheck(&setup.game_record);
  if (node->first_child == nullptr)
    return;
  // The children go but the node reached stays, so the next recorded move continues from there.
  // Clearing first_child avoids a pointer to freed nodes.
  sgfFreeTree(node->first_child);
  node->first_child = nullptr;
  setup.game_record.current = node;
}

using args_t = std::vector<std::string>;

// A valid size starts a new game, which drops the current position and record but keeps the komi.
reply cmd_boardsize(const args_t &args) {
  int size;
  if (args.size() != 1 || !parse_int(args[0], &size))
    return failure("boardsize not an integer");
  if (size < 5 || size > 19)
    return failure("unacceptable size");
  new_game(size);
  return success();
}

reply cmd_clear_board(const args_t &) {
  new_game(board_size);
  return success();
}

reply cmd_komi(const args_t &args) {
  float value;
  if (args.size() != 1 || !parse_float(args[0], &value))
    return failure("komi not a float");
  set_komi_value(value);
  // The record's root gets the new value too, so a komi changed in mid-game shows in a saved file.
  sgfReplaceFloatProp(setup.game_record.root, "KM", value);
  return success();
}

// A score as the protocol writes it: "W+7.5", "B+3", "0" for a draw.
std::string score_text(float score) {
  if (score == 0.0f)
    return "0";
  // Positive scores are White's. The sign becomes the letter and the size is printed with one
  // decimal, so 7.5 gives "W+7.5" and -3 gives "B+3.0".
  char text[32];
  std::snprintf(text, sizeof text, "%c+%.1f", score > 0.0f ? 'W' : 'B',
                static_cast<double>(score > 0.0f ? score : -score));
  return text;
}

reply cmd_final_score(const args_t &) {
  return success(score_text(engine_estimate_score(nullptr, nullptr)));
}

// The mean and the two bounds: White's critical dragons alive, then Black's.
reply cmd_estimate_score(const args_t &) {
  float upper = 0.0f;
  float lower = 0.0f;
  const float mean = engine_estimate_score(&upper, &lower);
  return success(score_text(mean) + " (upper bound: " + score_text(upper) +
                 ", lower bound: " + score_text(lower) + ")");
}

reply cmd_play(const args_t &args) {
  int color, i, j;
  if (args.size() != 2 || !parse_color(args[0], &color) || !parse_vertex(args[1], &i, &j))
    return failure("invalid color or coordinate");
  // A pass goes through the same check, as i = j = -1.
  if (!engine_is_legal_ij(i, j, color))
    return failure("illegal move");
  engine_play_and_record(&setup, i, j, color);
  return success();
}

reply cmd_undo(const args_t &) {
  // The engine goes first: if it has nothing to take back, the record and the side to move stay as
  // they are. After a success both follow, so the next move is recorded under the right node.
  if (!engine_undo(1))
    return failure("cannot undo");
  drop_current_record_node();
  setup.to_move = OTHER_COLOR(setup.to_move);
  return success();
}

reply cmd_fixed_handicap(const args_t &args) {
  int stones;
  if (args.size() != 1 || !parse_int(args[0], &stones))
    return failure("handicap not an integer");
  // Besides being a protocol rule, the empty board is what lets the scan below treat each black
  // stone it finds as a handicap stone.
  if (stones_on_board(BLACK | WHITE) != 0)
    return failure("board not empty");
  if (stones < 2 || stones > 9)
    return failure("invalid number of stones");
  const int placed = engine_place_handicap_recorded(stones, setup.game_record.root);
  if (placed != stones) {
    // Fewer points than asked on this board: leave it empty.
    new_game(board_size);
    return failure("invalid number of stones");
  }
  setup.handicap_stones = placed;
  sgfReplaceIntProp(setup.game_record.root, "HA", placed);
  // Black's handicap stones count as the first turn, so White moves next; selfplay reads this to
  // choose its first colour.
  setup.to_move = WHITE;
  std::string vertices;
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++)
    if (board[pos] == BLACK)
      vertices += (vertices.empty() ? "" : " ") + vertex_text(pos);
  return success(vertices);
}

reply cmd_loadsgf(const args_t &args) {
  if (args.empty() || args.size() > 2)
    return failure("missing filename");
  sgf_tree tree = {nullptr, nullptr};
  if (!sgftreeLoadFile(&tree, args[0].c_str()))
    return failure("cannot load file");
  // Work on a copy that holds the new tree, so a file with a bad header leaves setup and its
  // record untouched. In that case the new tree is discarded here, as nothing else has taken it
  // over.
  game_setup loaded = setup;
  loaded.game_record = tree;
  if (read_sgf_header(&loaded, tree.root) < 0) {
    sgftreeDiscard(&tree);
    return failure("cannot load file");
  }
  const char *until = args.size() == 2 ? args[1].c_str() : nullptr;
  load_sgf_until(&loaded, &loaded.game_record, until, 0);
  // The old record is freed while setup still points to it; the assignment then overwrites that
  // pointer and passes ownership of the loaded tree to setup. The local tree must therefore not be
  // discarded.
  sgftreeDiscard(&setup.game_record);
  setup = loaded;
  drop_record_below_current();
  return success();
}

reply cmd_printsgf(const args_t &args) {
  if (args.size() != 1)
    return failure("missing filename");
  // Size and komi are refreshed from the engine's values, so the file states them even when the
  // record, for instance a loaded one, did not.
  sgfReplaceIntProp(setup.game_record.root, "SZ", board_size);
  sgfReplaceFloatProp(setup.game_record.root, "KM", komi);
  if (!sgfWriteFile(setup.game_record.root, args[0].c_str()))
    return failure("cannot write file");
  return success();
}

reply cmd_showboard(const args_t &) {
  FILE *picture = std::tmpfile();
  if (picture == nullptr)
    return failure("cannot draw the board");
  print_board_simple(picture);
  // The leading newline puts the picture's first row on a line of its own below the '=' sign;
  // answer_text keeps it.
  std::string text = "\n";
  std::rewind(picture);
  int c;
  while ((c = std::fgetc(picture)) != EOF)
    text += static_cast<char>(c);
  std::fclose(picture);
  return success(text);
}

reply cmd_level(const args_t &args) {
  int value;
  if (args.size() != 1 || !parse_int(args[0], &value))
    return failure("level not an integer");
  level = value;
  return success();
}

// An analysis command on one point of the board, its engine text the answer.
reply on_point(const args_t &args, void (*command)(int)) {
  int pos;
  if (args.size() != 1 || !parse_point(args[0], &pos))
    return failure("invalid coordinate");
  return success(capture_engine_text([command, pos] { command(pos); }));
}

// The same on two points.
reply on_two_points(const args_t &args, void (*command)(int, int)) {
  int apos, bpos;
  if (args.size() != 2 || !parse_point(args[0], &apos) || !parse_point(args[1], &bpos))
    return failure("invalid coordinate");
  return success(capture_engine_text([command, apos, bpos] { command(apos, bpos); }));
}

reply cmd_report_position_status(const args_t &args) {
  if (!args.empty())
    return failure("no arguments expected");
  return success(capture_engine_text([] { report_position_status(); }));
}

reply cmd_report_combination_attack(const args_t &args) {
  int color;
  if (args.size() != 1 || !parse_color(args[0], &color))
    return failure("invalid color");
  return success(capture_engine_text([color] { report_combination_attack(color); }));
}

std::string colour_letter(int color) {
  return color == BLACK ? "B" : "W";
}

std::string move_text(int i, int j) {
  // The pass test comes first because -1 is not a coordinate for pos_of.
  return i < 0 ? "pass" : vertex_text(pos_of(i, j));
}

reply cmd_genmove(const args_t &args) {
  int color;
  if (args.size() != 1 || !parse_color(args[0], &color))
    return failure("invalid color");
  int i, j;
  engine_genmove(&i, &j, color);
  // engine_genmove chooses the move and the play call below carries it out. An illegal choice is
  // reported without touching the board or the record.
  if (!engine_is_legal_ij(i, j, color))
    return failure("generated an illegal move " + move_text(i, j));
  engine_play_and_record(&setup, i, j, color);
  return success(move_text(i, j));
}

// The ten best moves of the latest move generation with their values.
reply cmd_top_moves(const args_t &) {
  std::string text;
  // Listing stops at the first value that is not above zero, so fewer moves may be shown, or an
  // empty but successful answer given.
  for (int k = 0; k < TOP_MOVE_SLOTS && top_moves.values[k] > 0.0f; k++) {
    char value[32];
    std::snprintf(value, sizeof value, "%.2f", static_cast<double>(top_moves.values[k]));
    text += (text.empty() ? "" : " ") + vertex_text(top_moves.moves[k]) + " " + value;
  }
  return success(text);
}

// Moves a self-play may make when no limit is given.
constexpr int DEFAULT_SELFPLAY_MOVES = 1000;

// Plays the engine against itself from the current position until two passes
// in a row: one line per move, then the score estimate.
reply cmd_selfplay(const args_t &args) {
  int max_moves = DEFAULT_SELFPLAY_MOVES;
  if (args.size() > 1 || (args.size() == 1 && (!parse_int(args[0], &max_moves) || max_moves < 1)))
    return failure("limit not a positive integer");
  std::string lines;
  int passes = 0;
  // The pass count is tested before the limit, so a game whose second pass is exactly move
  // max_moves still ends normally with a score. Passes made before the command do not count.
  for (int played = 0; passes < 2; played++) {
    // The lines so far go into the failure answer, so the moves already made can be read; they
    // also stay on the board and in the record.
    if (played == max_moves)
      return failure(lines + "no end after " + std::to_string(max_moves) + " moves");
    // Read afresh for each move: the loop does not switch colours itself but relies on
    // engine_play_and_record to update setup.
    const int color = setup.to_move;
    int i, j;
    const int value = engine_genmove(&i, &j, color);
    // Built before the move is played, hence the + 1 for its number, and so that an illegal move
    // can still be shown.
    const std::string line = std::to_string(get_move_number() + 1) + " " + colour_letter(color) +
                             " " + move_text(i, j) + " " + std::to_string(value);
    if (!engine_is_legal_ij(i, j, color))
      return failure(lines + line + " illegal");
    engine_play_and_record(&setup, i, j, color);
    lines += line + "\n";
    // A board move resets the count, so pass, move, pass does not end the game.
    passes = i < 0 ? passes + 1 : 0;
  }
  return success(lines + "score " + score_text(engine_estimate_score(nullptr, nullptr)));
}

// Tested by main's loop between lines, so the answer to quit is still printed before the program
// ends.
bool quit_requested = false;

reply cmd_quit(const args_t &) {
  quit_requested = true;
  return success();
}

// Declared ahead because the table names these two commands while their bodies search or walk the
// table.
reply cmd_list_commands(const args_t &);
reply cmd_known_command(const args_t &);

struct command_entry {
  const char *name;
  reply (*run)(const args_t &);
};

// One row is enough to add a command: lookup, known_command and list_commands all read this table,
// and the list is printed in its order. The lambdas capture nothing, which is what lets them
// convert to plain function pointers.
const command_entry commands[] = {
    {"boardsize", cmd_boardsize},
    {"clear_board", cmd_clear_board},
    {"decide_connection", [](const args_t &a) { return on_two_points(a, decide_connection); }},
    {"decide_dragon", [](const args_t &a) { return on_point(a, decide_dragon); }},
    {"decide_dragon_data", [](const args_t &a) { return on_point(a, decide_dragon_data); }},
    {"decide_semeai", [](const args_t &a) { return on_two_points(a, decide_semeai); }},
    {"decide_semeai_plain", [](const args_t &a) { return on_two_points(a, decide_semeai_plain); }},
    {"decide_string", [](const args_t &a) { return on_point(a, decide_string); }},
    {"estimate_score", cmd_estimate_score},
    {"final_score", cmd_final_score},
    {"fixed_handicap", cmd_fixed_handicap},
    {"genmove", cmd_genmove},
    {"known_command", cmd_known_command},
    {"komi", cmd_komi},
    {"level", cmd_level},
    {"list_commands", cmd_list_commands},
    {"loadsgf", cmd_loadsgf},
    {"name", [](const args_t &) { return success("Quorvel"); }},
    {"play", cmd_play},
    {"printsgf", cmd_printsgf},
    {"protocol_version", [](const args_t &) { return success("2"); }},
    {"quit", cmd_quit},
    {"report_combination_attack", cmd_report_combination_attack},
    {"report_eye_spaces", [](const args_t &a) { return on_point(a, report_eye_spaces); }},
    {"report_position_status", cmd_report_position_status},
    {"report_surrounded", [](const args_t &a) { return on_point(a, report_surrounded); }},
    {"selfplay", cmd_selfplay},
    {"showboard", cmd_showboard},
    {"top_moves", cmd_top_moves},
    {"undo", cmd_undo},
    {"version", [](const args_t &) { return success(version_text()); }},
};

// Names must match exactly, including case. An unknown name gives a null pointer, which callers
// must test.
const command_entry *find_command(const std::string &name) {
  for (const command_entry &entry : commands)
    if (name == entry.name)
      return &entry;
  return nullptr;
}

reply cmd_list_commands(const args_t &) {
  std::string names;
  for (const command_entry &entry : commands)
    names += (names.empty() ? "" : "\n") + std::string(entry.name);
  return success(names);
}

reply cmd_known_command(const args_t &args) {
  // A wrong number of arguments is answered with "false", not with a failure.
  return success(args.size() == 1 && find_command(args[0]) != nullptr ? "true" : "false");
}

// Drops control characters and comments, turns tabs into spaces.
std::string clean_line(const std::string &line) {
  std::string out;
  for (char c : line) {
    if (c == '#')
      break;
    // Tabs are tested first because they are control characters themselves; dropped instead, they
    // would join the words on either side. The line's ending newline or carriage return goes in
    // the second branch.
    if (c == '\t')
      out += ' ';
    else if (!std::iscntrl(static_cast<unsigned char>(c)))
      out += c;
  }
  return out;
}

std::vector<std::string> split_words(const std::string &line) {
  std::vector<std::string> words;
  std::string word;
  for (char c : line) {
    if (c == ' ') {
      // Runs of spaces produce no empty words, so run_line may look at the first character of a
      // word without checking.
      if (!word.empty())
        words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty())
    words.push_back(word);
  return words;
}

void run_line(const std::string &raw) {
  std::vector<std::string> words = split_words(clean_line(raw));
  // Blank lines and lines with just a comment get no answer.
  if (words.empty())
    return;
  std::string id;
  // A first word that starts with a digit is the caller's id and is echoed right after the sign:
  // "12 name" gives "=12 Quorvel", and "12" alone gives "?12 missing command".
  if (std::isdigit(static_cast<unsigned char>(words[0][0]))) {
    id = words[0];
    words.erase(words.begin());
  }
  reply result;
  if (words.empty()) {
    result = failure("missing command");
  } else {
    const command_entry *entry = find_command(words[0]);
    const args_t args(words.begin() + 1, words.end());
    result = entry != nullptr ? entry->run(args) : failure("unknown command");
  }
  const std::string text = answer_text(result.text);
  // The two newlines end the answer, which is why answer_text strips trailing ones. The space is
  // left out when there is no text.
  std::printf("%c%s%s%s\n\n", result.ok ? '=' : '?', id.c_str(), text.empty() ? "" : " ",
              text.c_str());
  // Output to a pipe is normally held in a buffer, and a controller waiting for this answer before
  // its next command would wait forever.
  std::fflush(stdout);
}

void usage() {
  std::fprintf(stderr, "usage: quorvel-gtp [--level N] [--seed N] [--komi K] [--verbose N]\n");
}

}  // namespace

int main(int argc, char **argv) {
  // Without --seed the process id is used, so runs usually differ; give a seed to repeat one.
  int seed = static_cast<int>(getpid());
  int start_level = level;
  float start_komi = DEFAULT_KOMI;
  for (int k = 1; k < argc; k++) {
    const std::string option = argv[k];
    // Options come in pairs, so one without a value after it ends the program with status 2.
    if (k + 1 >= argc) {
      usage();
      return 2;
    }
    const std::string value = argv[++k];
    bool ok;
    if (option == "--level")
      ok = parse_int(value, &start_level);
    else if (option == "--seed")
      ok = parse_int(value, &seed);
    else if (option == "--komi")
      ok = parse_float(value, &start_komi);
    else if (option == "--verbose")
      ok = parse_int(value, &verbose);
    else
      ok = false;
    if (!ok) {
      usage();
      return 2;
    }
  }

  engine_init(ENGINE_MEMORY_MB, seed);
  level = start_level;
  // The komi must be set before new_game, which takes it from the global for both the set-up and
  // the record's root.
  set_komi_value(start_komi);
  new_game(DEFAULT_BOARD_SIZE);

  char line[4096];
  // End of input stops the loop just as quit does, and both paths free the record below.
  while (!quit_requested && std::fgets(line, sizeof line, stdin) != nullptr)
    run_line(line);
  sgftreeDiscard(&setup.game_record);
  return 0;
}
