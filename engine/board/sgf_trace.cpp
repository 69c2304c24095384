// Records trial moves as nodes of sgf_dumptree, so that the reading shows up as a game tree. The
// two try functions append at the tree's current node and add a comment with the variation number,
// the position hash and any ko-master state. trace_pop_move then notes the next variation number
// and moves the current node back up, so a pop has to follow each traced try.
#define ENGINE_MODULE_PATH "engine/board"

#include "engine/board/sgf_trace.h"

#include "engine/board/board.h"
#include "engine/board/printutils.h"
#include "sgf/sgftree.h"
#include "utils/text.h"

namespace {
// Comments of the dump tree are cut to this length.
constexpr int TRACE_COMMENT_SIZE = 100;

const char *message_text(const char *message) {
  return message ? message : "UNKNOWN";
}
}  // namespace

// The comment names str, which need not be pos, the point the move is played on.
void trace_trymove(int pos, int color, const char *message, int str) {
  char comment[TRACE_COMMENT_SIZE];
  if (komaster != EMPTY)
    format_text(comment, sizeof comment, "%s at %s (variation %d, hash %s, komaster %s:%s)",
                message_text(message), position_to_text(str), variation_counter,
                hash_to_string(&current_hash), color_name(komaster), position_to_text(kom_pos));
  else
    format_text(comment, sizeof comment, "%s at %s (variation %d, hash %s)",
                message_text(message), position_to_text(str), variation_counter,
                hash_to_string(&current_hash));
  sgftreeAddMoveLast(sgf_dumptree, color, row_of(pos), col_of(pos));
  sgftreeAddComment(sgf_dumptree, comment);
}

void trace_tryko(int pos, int color, const char *message) {
  char comment[TRACE_COMMENT_SIZE];
  if (komaster != EMPTY)
    format_text(comment, sizeof comment, "tryko: %s (variation %d, %s, komaster %s:%s)",
                message_text(message), variation_counter, hash_to_string(&current_hash),
                color_name(komaster), position_to_text(kom_pos));
  else
    format_text(comment, sizeof comment, "tryko: %s (variation %d, %s)", message_text(message),
                variation_counter, hash_to_string(&current_hash));
  sgftreeAddMoveLast(sgf_dumptree, color, -1, -1);
  sgftreeAddComment(sgf_dumptree, "tenuki (ko threat)");
  sgftreeAddMoveLast(sgf_dumptree, OTHER_COLOR(color), -1, -1);
  sgftreeAddComment(sgf_dumptree, "tenuki (answers ko threat)");
  sgftreeAddMoveLast(sgf_dumptree, color, row_of(pos), col_of(pos));
  sgftreeAddComment(sgf_dumptree, comment);
}

void trace_pop_move() {
  char comment[TRACE_COMMENT_SIZE];
  format_text(comment, sizeof comment, "(next variation: %d)", variation_counter);
  sgftreeAddComment(sgf_dumptree, comment);
  sgf_node *node = sgf_dumptree->current ? sgf_dumptree->current->parent : nullptr;
  // After trace_tryko the parent is a pass: the climb goes over the opponent's pass and color's
  // own to the node both were added under. Stopping at the parent would hang the next variation
  // below a pass.
  while (node && sgfNodeIsPass(node, board_size))
    node = node->parent;
  sgftreeSetCurrent(sgf_dumptree, node);
}
