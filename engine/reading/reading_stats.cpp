// The timer checks report under the module of the engine's utilities.
#define ENGINE_MODULE_PATH "engine/utils"

#include "engine/reading/reading_stats.h"

#include "engine/board/assertion.h"
#include "engine/board/printutils.h"
#include "utils/timer.h"

// Prints the reading counters and measures phases of work with wall timers that run only while
// show_timing is set. begin_timing stores a start time, and report_timing prints the time since
// then if it exceeds the threshold.
int show_timing = 0;

namespace {
double timer_starts[PHASE_TIMER_COUNT];
}

void clear_reading_stats() {
  reading_stats = reading_statistics{0, 0, 0, 0};
}

void print_reading_stats() {
  engine_printf("Nodes:                    %d\n", reading_stats.nodes);
  engine_printf("Read results entered:     %d\n", reading_stats.read_results_entered);
  engine_printf("Read result hits:         %d\n", reading_stats.read_result_hits);
  engine_printf("Trusted read result hits: %d\n", reading_stats.trusted_read_result_hits);
}

void begin_timing(int n) {
  engine_assert(n >= 0 && n < 4, 0);
  if (show_timing)
    timer_starts[n] = timer_seconds();
}

double report_timing(int n, const char *text, int pos, double threshold) {
  engine_assert(n >= 0 && n < 4, 0);
  // With timing off the caller gets 0.0 and the stored start time stays untouched.
  if (!show_timing)
    return 0.0;
  const double now = timer_seconds();
  const double elapsed = now - timer_starts[n];
  if (elapsed > threshold) {
    // The formatter's "%f" prints two decimals; "%o" keeps one indent per line.
    engine_printf("%s", text);
    if (pos != 0)
      engine_printf("%o%1m", pos);
    engine_printf("%o: %f sec\n", elapsed);
  }
  // Restarts the timer even if nothing was printed, so successive reports measure back-to-back
  // intervals without another begin_timing.
  timer_starts[n] = now;
  return elapsed;
}
