// Replay of SGF game records into the engine.
#define ENGINE_MODULE_PATH "engine/interface"
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "engine/board/board.h"
#include "engine/board/options.h"
#include "engine/board/printutils.h"
#include "engine/genmove/interface.h"
#include "utils/rotate.h"

namespace {

// Marks that no move number was given; the stop test compares against it before looking at
// move_number.
constexpr int NO_STOP_MOVE = 9999;
// SGF loading traces.
constexpr int DEBUG_LOADSGF = 0x80;

bool property_is(const sgf_prop *prop, const char *name) {
  return prop->code == sgfPropCode(name);
}

bool point_on_board(int i, int j) {
  return i >= 0 && j >= 0 && i < board_size && j < board_size;
}

void warn_bad_move(int i, int j) {
  engine_printf("WARNING: Move off board or on occupied position found in sgf-file.\n");
  engine_printf("Move at %m ignored, trying to proceed.\n", i, j);
}

void warn_bad_stone(int i, int j) {
  engine_printf("Illegal SGF! attempt to add a stone at occupied point %m\n", i, j);
}

// Puts the fixed handicap on the empty board before White's first move and
// records the stones actually placed.
void place_handicap_before_white(game_setup *setup, sgf_node *root) {
  // Stones already on the board, such as those from AB properties, mean that no fixed handicap is
  // to be placed.
  if (stones_on_board(BLACK | WHITE) != 0)
    return;
  setup->handicap_stones = engine_place_handicap_recorded(setup->handicap_stones, nullptr);
  sgfReplaceIntProp(root, "HA", setup->handicap_stones);
}

// Plays the B or W move of prop for color, or skips it with the move
// warnings when it cannot be played; the turn passes either way.
void play_checked_move(sgf_prop *prop, int color) {
  int i, j;
  // A value that does not parse as a point is played as a pass, for which the engine takes -1, -1.
  if (!sgfParsePoint(prop, &i, &j, board_size)) {
    engine_play_ij(-1, -1, color);
    return;
  }
  // The range test comes first, because pos_of and is_legal need a point on the board.
  if (!point_on_board(i, j) || !is_legal(pos_of(i, j), color)) {
    warn_bad_move(i, j);
    return;
  }
  engine_play_ij(i, j, color);
}

// Adds the AB or AW stone of prop, or skips it with the stone warning.
void add_checked_stone(sgf_prop *prop, int color) {
  int i, j;
  if (!sgfParsePoint(prop, &i, &j, board_size) || !point_on_board(i, j) ||
      board[pos_of(i, j)] != EMPTY) {
    warn_bad_stone(i, j);
    return;
  }
  engine_add_stone_ij(i, j, color);
}

// Applies an AB, AW or PL property of a node walk to the board and the colour
// to move ("2" is not read as White there); 0 for other properties.
bool apply_setup_property(sgf_prop *prop, int *next_color) {
  if (property_is(prop, "AB"))
    add_checked_stone(prop, BLACK);
  else if (property_is(prop, "AW"))
    add_checked_stone(prop, WHITE);
  else if (property_is(prop, "PL"))
    *next_color = prop->text[0] == 'W' || prop->text[0] == 'w' ? WHITE : BLACK;
  else
    return false;
  return true;
}

}  // namespace

int read_sgf_header(game_setup *setup, sgf_node *root) {
  int size = DEFAULT_BOARD_SIZE;
  float new_komi = DEFAULT_KOMI;
  int handicap = 0;
  sgfReadIntProp(root, "SZ", &size);
  sgfReadFloatProp(root, "KM", &new_komi);
  // Remembers whether HA was found at all, so the caller can tell a missing handicap from HA[0].
  const int has_handicap = sgfReadIntProp(root, "HA", &handicap);
  if (handicap < 0)
    handicap = 0;
  // A refused record leaves the game in progress as it was.
  if (size < 5 || size > 19)
    return -1;
  // At least one point must stay free: the limit is 80 stones on a 9 by 9 board and 360 on 19 by
  // 19.
  if (handicap > size * size - 1) {
    std::fprintf(stderr, " Handicap HA[%d] is unreasonable.\n", handicap);
    std::fprintf(stderr, " Modify SGF file.\n");
    return -1;
  }
  // From here on the old game is gone, which is why every refusal comes before this line.
  engine_clear_board(size);
  set_komi_value(new_komi);
  setup->handicap_stones = handicap;
  return has_handicap;
}

int load_sgf_until(game_setup *setup, sgf_tree *tree, const char *until, int orientation) {
  sgf_node *root = tree->root;
  // The fallback depends on the handicap held in setup before the call, not on the record's own
  // HA, which is read further down. A KM property overrides it.
  float new_komi = setup->handicap_stones == 0 ? 5.5f : 0.5f;
  sgfReadFloatProp(root, "KM", &new_komi);
  int size = DEFAULT_BOARD_SIZE;
  sgfReadIntProp(root, "SZ", &size);
  engine_clear_board(size);
  set_komi_value(new_komi);

  int stop_move = NO_STOP_MOVE;
  // No point on the board has a coordinate of -2, so without a stop point the comparison below
  // cannot match.
  int stop_i = -2, stop_j = -2;
  if (until != nullptr) {
    // A leading digit from 1 to 9 means a move number; anything else is read as a column letter
    // followed by a row.
    if (until[0] >= '1' && until[0] <= '9') {
      stop_move = std::atoi(until);
      if (debug_flags & DEBUG_LOADSGF)
        engine_printf("Loading until move %d\n", stop_move);
    } else {
      const int letter = std::toupper(static_cast<unsigned char>(until[0]));
      stop_j = letter - 'A';
      // The letter I is not used.
      if (letter > 'H')
        stop_j--;
      // Rows are counted from the bottom in the text and from the top on the board. On 19 lines,
      // D4 becomes row 15, column 3.
      stop_i = board_size - std::atoi(until + 1);
      if (debug_flags & DEBUG_LOADSGF)
        engine_printf("Loading until move at %d,%d (%m)\n", stop_i, stop_j, stop_i, stop_j);
    }
  }

  int handicap = 0;
  int next_color = BLACK;
  // A handicap of one stone or none leaves Black to move first.
  if (sgfReadIntProp(root, "HA", &handicap) && handicap > 1) {
    setup->handicap_stones = handicap;
    next_color = WHITE;
  }

  tree->current = nullptr;
  while (sgftreeStepForward(tree)) {
    for (sgf_prop *prop = tree->current->first_prop; prop != nullptr; prop = prop->next) {
      // The property code holds its first letter in the low byte and the second in the next one.
      if (debug_flags & DEBUG_LOADSGF)
        engine_printf("%c%c[%s]\n", prop->code & 0xff, prop->code >> 8, prop->text);
      if (property_is(prop, "B") || property_is(prop, "W")) {
        const int color = property_is(prop, "B") ? BLACK : WHITE;
        // Must come before the stop test, so that a load stopped at White's first move already has
        // the handicap stones on the board.
        if (color == WHITE)
          place_handicap_before_white(setup, root);
        int i, j;
        const int is_point = sgfParsePoint(prop, &i, &j, board_size);
        // Tested before the move is played and before it is rotated. A stop at move 10 leaves nine
        // moves on the board, and a stop point is given in the record's own coordinates, whatever
        // the orientation.
        if ((stop_move != NO_STOP_MOVE && move_number + 1 == stop_move) ||
            (is_point && i == stop_i && j == stop_j)) {
          setup->to_move = color;
          // Leaves the tree at the node before the stop move, in step with the board.
          sgftreeStepBack(tree);
          return color;
        }
        // Passes and points off the board are left unrotated, as rotation needs a real point.
        if (is_point && point_on_board(i, j))
          rotate(i, j, &i, &j, board_size, orientation);
        if (!is_point) {
          engine_play_ij(-1, -1, color);
          next_color = OTHER_COLOR(color);
        } else if (point_on_board(i, j) && board[pos_of(i, j)] == EMPTY) {
          engine_play_ij(i, j, color);
          next_color = OTHER_COLOR(color);
        } else {
          warn_bad_move(i, j);
          return color;
        }
      } else if (property_is(prop, "AB") || property_is(prop, "AW")) {
        const int color = property_is(prop, "AB") ? BLACK : WHITE;
        int i, j;
        const int is_point = sgfParsePoint(prop, &i, &j, board_size);
        if (is_point && point_on_board(i, j))
          rotate(i, j, &i, &j, board_size, orientation);
        if (!is_point || !point_on_board(i, j) || board[pos_of(i, j)] != EMPTY)
          warn_bad_stone(i, j);
        else
          engine_add_stone_ij(i, j, color);
      } else if (property_is(prop, "PL")) {
        const char c = prop->text[0];
        next_color = c == 'W' || c == 'w' || c == '2' ? WHITE : BLACK;
        // White to move calls for the handicap stones just as a first White move does.
        if (next_color == WHITE)
          place_handicap_before_white(setup, root);
      } else if (property_is(prop, "IL")) {
        int i, j;
        if (!sgfParsePoint(prop, &i, &j, board_size) || !point_on_board(i, j))
          continue;
        // The stones were rotated as they were placed, so the illegal point has to follow them.
        rotate(i, j, &i, &j, board_size, orientation);
        const int pos = pos_of(i, j);
        // The stone above the point, or below it on the top row, is the capturer's.
        const int neighbor = i > 0 ? NORTH(pos) : SOUTH(pos);
        // A ko needs an empty point with a stone beside it; otherwise the mark is ignored.
        if (!IS_STONE(board[neighbor]) || board[pos] != EMPTY)
          continue;
        // The side to be barred is the opponent of the neighbouring stone, so the test asks
        // whether that side's move here would be a ko capture.
        if (is_ko_capture(pos, OTHER_COLOR(board[neighbor]), nullptr)) {
          ko_point = pos;
          // The hash covers the ko point, so it has to be recomputed after ko_point changes.
          hash_recalc(&current_hash, board, ko_point);
        }
      }
    }
  }
  setup->to_move = next_color;
  return next_color;
}

int load_sgf_game(game_setup *setup, sgf_tree *tree, const char *until) {
  return load_sgf_until(setup, tree, until, 0);
}

// Applies the properties in their stored order, so a later PL overrides the turn left by an
// earlier move. A node that has neither returns color unchanged.
int play_node_stones(sgf_node *node, int color) {
  int next_color = color;
  for (sgf_prop *prop = node->first_prop; prop != nullptr; prop = prop->next) {
    if (property_is(prop, "B") || property_is(prop, "W")) {
      const int move_color = property_is(prop, "B") ? BLACK : WHITE;
      play_checked_move(prop, move_color);
      next_color = OTHER_COLOR(move_color);
    } else {
      apply_setup_property(prop, &next_color);
    }
  }
  return next_color;
}

// Reports the last point that parses when the node holds several. A pass does not count as found.
int find_node_move(sgf_node *node, int *i, int *j) {
  int found = 0;
  *i = -1;
  *j = -1;
  for (sgf_prop *prop = node->first_prop; prop != nullptr; prop = prop->next) {
    if (property_is(prop, "B") || property_is(prop, "W") || property_is(prop, "AB") ||
        property_is(prop, "AW")) {
      if (sgfParsePoint(prop, i, j, board_size))
        found = 1;
    }
  }
  return found;
}

const char *find_comment_property(sgf_node *node) {
  sgf_prop *prop = sgfFindProp(node, sgfPropCode("C"));
  return prop != nullptr ? prop->text : nullptr;
}

// Follows the first child at every branch. If move number *until is reached, it is left unplayed,
// its colour is returned and stop_node gets the parent node. Otherwise *until is set to the number
// of moves met, and stop_node is not written.
int replay_nodes_until(sgf_node *node, int *until, sgf_node **stop_node) {
  engine_clear_board(board_size);
  int next_color = BLACK;
  int moves = 0;
  for (; node != nullptr; node = node->first_child) {
    for (sgf_prop *prop = node->first_prop; prop != nullptr; prop = prop->next) {
      if (property_is(prop, "B") || property_is(prop, "W")) {
        const int move_color = property_is(prop, "B") ? BLACK : WHITE;
        // Counting starts at one, so with *until at 1 the replay stops before the first move.
        if (moves + 1 == *until) {
          *stop_node = node->parent;
          return move_color;
        }
        play_checked_move(prop, move_color);
        // A move that play_checked_move skipped is counted too, which keeps the numbers in line
        // with the record rather than with the board.
        moves++;
        next_color = OTHER_COLOR(move_color);
      } else {
        apply_setup_property(prop, &next_color);
      }
    }
  }
  *until = moves;
  return next_color;
}
