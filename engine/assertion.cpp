/*
 * Prints the failed check, its board point and the random seed, then ends the process; the request
 * to mail the message appears only for board sizes 9 to 19.
 */
#include "engine/assertion.h"

#include <cstdio>
#include <cstdlib>

#include "engine/board.h"
#include "engine/printutils.h"
#include "utils/random.h"
#include "utils/text.h"

const char *bug_report_address = "quorvel-bugs@example.org";

void report_assertion_failure(const char *module, int line, const char *expression, int pos) {
  engine_printf("%o\n\n***assertion failure:\n%s:%d - %s near %1m***\n\n", module, line,
                expression, pos);
  std::fprintf(stderr, "quorvel %s (seed %d): You stepped on a bug.\n", version_text(), seed_get());
  if (board_size >= 9 && board_size <= 19)
    std::fprintf(stderr, "Please mail this message, including the debug output above, to %s\n",
                 bug_report_address);
  std::fprintf(stderr, "\n");
  // abort need not flush buffered streams, so both are flushed first.
  std::fflush(stderr);
  std::fflush(stdout);
  std::abort();
}
