// Reading-trace comments for the dump tree.
#include "engine/reading/reading_trace.h"

#include <cstdio>

#include "engine/board/printutils.h"
#include "engine/reading/reading_deps.h"
#include "sgf/sgftree.h"

// Turns reading results into one-line comments on the dump tree. Each trace writer first asks
// whether sgf_dumptree is set and returns before formatting anything when it is not, so an idle
// trace costs a single test. Otherwise it builds the line in a trace_text on its own stack, with
// points written by trace_point_text, and hands the finished text to add_reading_trace_comment.
bool reading_trace_active() { return sgf_dumptree != nullptr; }

void add_reading_trace_comment(const char *text) {
  if (sgf_dumptree)
    sgftreeAddComment(sgf_dumptree, text);
}

void trace_point_text(int pos, char buffer[16]) {
  if (pos == 0) {
    snprintf(buffer, 16, "PASS");
  } else if (!ON_BOARD1(pos)) {
    snprintf(buffer, 16, "[%d]", pos);
  } else {
    int col = col_of(pos);
    char letter = static_cast<char>('A' + col + (col >= 8 ? 1 : 0));
    // Rows are stored from the top, so on a 19-line board row 0 prints as 19 and row 18 as 1.
    snprintf(buffer, 16, "%c%d", letter, board_size - row_of(pos));
  }
}

namespace {

// A bounded comment buffer: appends never overrun it.
struct trace_text {
  char text[256];
  size_t used = 0;
  void append(const char *s) {
    // One byte stays free for the terminator, so at most 255 characters are kept and the rest of a
    // longer text is dropped.
    while (*s && used + 1 < sizeof text)
      text[used++] = *s++;
    text[used] = '\0';
  }
  void append_point(int pos) {
    char buffer[16];
    trace_point_text(pos, buffer);
    append(buffer);
  }
  void append_reason(const char *reason) {
    if (!reason)
      return;
    append(" (");
    append(reason);
    append(")");
  }
};

}  // namespace

void sgf_trace_result(const char *name, int str, int move, int result, const char *reason) {
  if (!reading_trace_active())
    return;
  trace_text t;
  t.text[0] = '\0';
  t.append(name);
  t.append(" ");
  t.append_point(str);
  t.append(": ");
  // The move is left out for result 0, since the readers write one only for a non-zero result.
  if (result == 0) {
    t.append("0");
  } else {
    t.append(result_name(result));
    t.append(" ");
    t.append_point(move);
  }
  t.append_reason(reason);
  add_reading_trace_comment(t.text);
}

// "name a b: " of the pair traces.
static void start_pair_trace(trace_text &t, const char *name, int a, int b) {
  t.text[0] = '\0';
  t.append(name);
  t.append(" ");
  t.append_point(a);
  t.append(" ");
  t.append_point(b);
  t.append(": ");
}

void sgf_trace_pair(const char *name, int a, int b, int move, int result1, int result2,
                    const char *reason) {
  if (!reading_trace_active())
    return;
  trace_text t;
  start_pair_trace(t, name, a, b);
  t.append(result_name(result1));
  t.append(" ");
  t.append(result_name(result2));
  t.append(" ");
  t.append_point(move);
  t.append_reason(reason);
  add_reading_trace_comment(t.text);
}

void sgf_trace_pair_text(const char *name, int a, int b, int move, const char *text,
                         const char *reason) {
  if (!reading_trace_active())
    return;
  trace_text t;
  start_pair_trace(t, name, a, b);
  t.append(text);
  t.append(" ");
  t.append_point(move);
  t.append_reason(reason);
  add_reading_trace_comment(t.text);
}
