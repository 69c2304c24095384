/*
 * Turns the engine's current board and its analysis results into SGF nodes and files. Stones
 * become setup properties through one board scan per colour, which the position record and the
 * reading dump share. A dump runs from sgf_dump_begin to sgf_dump_end with the global sgf_dumptree
 * as its state: non-null means that a dump is running. The game record and the per-move marks
 * depend on sgf_output_name and do nothing while it is empty.
 */
#include "engine/genmove/sgffile.h"

#include <cstdio>

#include "engine/analysis/dragon.h"
#include "engine/analysis/worm.h"
#include "engine/board/board.h"
#include "engine/board/options.h"
#include "engine/genmove/genmove.h"
#include "sgf/sgfwriter.h"
#include "utils/random.h"
#include "utils/text.h"

char sgf_output_name[SGF_OUTPUT_NAME_SIZE] = "";
int sgf_output_flags = 0;

namespace {

// Used for the dump when the caller brings no tree.
sgf_tree own_dump_tree = {nullptr, nullptr};

void append_stones_of(sgf_node *node, int color) {
  for (int i = 0; i < board_size; i++)
    for (int j = 0; j < board_size; j++)
      if (board[pos_of(i, j)] == color)
        sgfAppendStone(node, color == BLACK ? SGF_BLACK : SGF_WHITE, i, j);
}

}  // namespace

void sgf_add_black_stones(sgf_node *node) {
  if (node == nullptr)
    return;
  append_stones_of(node, BLACK);
}

void sgf_store_board(sgf_tree *tree) {
  engine_assert(tree, 0);
  sgf_node *node = sgftreeNodeCheck(tree);
  append_stones_of(node, WHITE);
  append_stones_of(node, BLACK);
}

void sgf_dump_begin(sgf_tree *tree) {
  engine_assert(sgf_dumptree == ((void *)0), 0);
  sgf_dumptree = tree != nullptr ? tree : &own_dump_tree;
  sgftreeDiscard(sgf_dumptree);
  sgftreeNewRoot(sgf_dumptree, board_size, 0.0f);
  // The stones come last because they are appended to the tree's current node, so the new root has
  // to exist first.
  sgf_store_board(sgf_dumptree);
}

void sgf_dump_end(const char *path) {
  if (path == nullptr || path[0] == '\0' || sgf_dumptree == nullptr)
    return;
  if (!sgfWriteFile(sgf_dumptree->root, path))
    std::fprintf(stderr, "quorvel: reading dump not written to %s\n", path);
  // A dump kept after a failed write would block every later dump.
  sgftreeDiscard(sgf_dumptree);
  sgf_dumptree = nullptr;
}

void sgf_write_game_record(sgf_tree *tree) {
  if (sgf_output_name[0] == '\0' || tree == nullptr || tree->root == nullptr)
    return;
  sgfWriteFile(tree->root, sgf_output_name);
}

void sgf_add_move_marks(sgf_node *node, float value) {
  if (sgf_output_name[0] == '\0' || node == nullptr)
    return;
  for (int i = 0; i < board_size; i++)
    for (int j = 0; j < board_size; j++) {
      const int pos = pos_of(i, j);
      if (IS_STONE(board[pos]) && (sgf_output_flags & 1)) {
        if (dragon[pos].crude_status == DEAD)
          sgfLabelString(node, "X", i, j);
        else if (dragon[pos].crude_status == CRITICAL)
          sgfLabelString(node, "!", i, j);
      }
      // The map keeps a row width of 19 on smaller boards too, so i = 2, j = 3 reads entry 41.
      const float move_value = move_value_map[19 * i + j];
      if (move_value > 0.0f && (sgf_output_flags & 2)) {
        // The cast below drops the fraction, so 7.9 is shown as 7; a value under 1 gets its own
        // label because it would be shown as 0.
        if (move_value < 1.0f)
          sgfLabelString(node, "<1", i, j);
        else
          sgfLabelValue(node, static_cast<int>(move_value), i, j);
      }
    }
  if (value > 0.0f && (sgf_output_flags & 2)) {
    char comment[64];
    format_text(comment, sizeof comment, "Value of move: %d", static_cast<int>(value));
    sgfAppendComment(node, comment);
  }
}

int sgf_write_position(int colour, const char *path) {
  sgf_tree tree = {nullptr, nullptr};
  // The record has no moves to replay, so the capture difference goes into the komi: komi 6.5 with
  // black_captured 3 and white_captured 1 gives 8.5.
  const float position_komi = komi + black_captured - white_captured;
  sgftreeNewRoot(&tree, board_size, position_komi);
  sgfStampGameInfo(tree.root, 1, seed_get(), position_komi, level, 0);
  char name[64];
  format_text(name, sizeof name, "Quorvel %s load and print", "1.0");
  sgfReplaceProp(tree.root, "GN", name);
  sgf_store_board(&tree);
  if (colour != 0) {
    sgfReplaceProp(tree.root, "PL", colour == WHITE ? "W" : "B");
    for (int i = 0; i < board_size; i++)
      for (int j = 0; j < board_size; j++) {
        const int pos = pos_of(i, j);
        // Occupied points are skipped, so IL lists just the empty points where this colour may not
        // play.
        if (board[pos] == EMPTY && !is_legal(pos, colour)) {
          char point[3];
          sgfPointText(point, i, j);
          sgfAppendProp(tree.root, "IL", point);
        }
      }
  }
  // The result is kept so that the local tree is freed whether or not the write worked.
  const int written = sgfWriteFile(tree.root, path);
  sgftreeDiscard(&tree);
  return written;
}
