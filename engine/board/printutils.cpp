/*
 * Writes trace and diagnostic text through a small printf dialect that knows board points and
 * colours, and converts points, colours, statuses and results to text. The variadic front ends
 * only choose a stream, or test debug_flags, and hand their arguments to engine_vfprintf, which
 * indents by stackp and then takes one directive after another from the format. Point texts use Go
 * coordinates, with rows counted from the bottom, so they depend on board_size; position_to_text
 * therefore rebuilds its cache when the size changes.
 */
#include "engine/board/printutils.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "engine/board/board.h"
#include "engine/board/options.h"

int verbose = 0;

namespace {
constexpr int MAX_INDENT = 32;
// Must hold at least MAX_INDENT blanks, because the indent is cut from this string by precision.
const char indent_spaces[] = "                                ";

// The name tables are indexed by the numeric code, so their order must follow the values of the
// constants.
const char *const color_names[] = {"empty", "white", "black", "gray",
                                   "gray_white", "gray_black", "weak_ko"};
const char *const status_names[] = {
    "dead",          "alive",           "critical",        "unknown",
    "unchecked",     "can threaten attack", "can threaten defense",
    "inessential",   "tactically dead", "alive in seki",   "strongly alive",
    "invincible",    "insubstantial",   "white_territory", "black_territory",
    "dame"};
const char *const result_names[] = {"0", "KO_B", "LOSS", "GAIN", "KO_A", "WIN"};

// Takes the length from the array type, so the range checks below follow the tables when a name is
// added.
template <typename T, int N>
constexpr int count_of(T (&)[N]) { return N; }

// Column 7 gives H and column 8 gives J.
char column_letter(int j) {
  // Go coordinates skip the letter I.
  return static_cast<char>('A' + j + (j >= 8 ? 1 : 0));
}

char position_text_cache[BOARDSIZE][POSITION_TEXT_SIZE];
// Board size the cache was built for; 0 while it is not built.
int position_text_cache_size = 0;

// Length of a width and precision such as "5.3" or ".2" that p starts with
// when an "f" follows it; 0 otherwise. Trace lines use them to align values.
int float_spec_length(const char *p) {
  // For "5.3f" this returns 3. A plain "f" gives 0 and is left to the two-decimal default, and
  // "1m" gives 0 because no f follows the digit.
  int n = 0;
  while (n < 3 && std::isdigit(static_cast<unsigned char>(p[n])))
    n++;
  if (p[n] == '.') {
    n++;
    int digits = 0;
    while (digits < 2 && std::isdigit(static_cast<unsigned char>(p[n]))) {
      n++;
      digits++;
    }
  }
  return n > 0 && p[n] == 'f' ? n : 0;
}

// The aligned form pads one-digit rows with a blank on the right, so that columns of points line
// up.
void write_point(FILE *stream, int i, int j, bool aligned) {
  std::fprintf(stream, "%c", column_letter(j));
  std::fprintf(stream, aligned ? "%-2d" : "%d", board_size - i);
}
}  // namespace

int engine_printf(const char *format, ...) {
  va_list args;
  va_start(args, format);
  engine_vfprintf(stderr, format, args);
  va_end(args);
  return 1;
}

void engine_debug_printf(int bits, const char *format, ...) {
  // One shared bit is enough to print. The caller's arguments are evaluated even when nothing is
  // printed.
  if ((debug_flags & bits) == 0)
    return;
  va_list args;
  va_start(args, format);
  engine_vfprintf(stderr, format, args);
  va_end(args);
}

void engine_fprintf(FILE *stream, const char *format, ...) {
  va_list args;
  va_start(args, format);
  engine_vfprintf(stream, format, args);
  va_end(args);
}

void engine_printf_stdout(const char *format, ...) {
  va_list args;
  va_start(args, format);
  engine_vfprintf(stdout, format, args);
  va_end(args);
}

void engine_vfprintf(FILE *stream, const char *format, va_list args) {
  const char *p = format;
  // A leading "%o" turns the indent off and takes no argument. Otherwise each stackp level adds
  // two blanks: stackp 3 gives 6, and from 16 on it stays at 32.
  if (p[0] == '%' && p[1] == 'o')
    p += 2;
  else if (stackp > 0)
    std::fprintf(stream, "%.*s", stackp * 2 < MAX_INDENT ? stackp * 2 : MAX_INDENT, indent_spaces);

  for (; *p != '\0'; p++) {
    if (*p != '%') {
      std::fputc(*p, stream);
      continue;
    }
    const char c = p[1];
    if (c == '\0') {
      // A trailing "%" stands for itself.
      std::fputc('%', stream);
      break;
    }
    // Tested before the switch, since a width may start with the 1 or 2 that also opens "%1m" and
    // "%2m".
    if (const int spec = float_spec_length(p + 1)) {
      // "%<width>.<precision>f": handed to printf with its width and precision as written.
      char directive[12] = "%";
      // A specification has at most 6 characters, so with the percent sign, the f and the
      // terminator it needs 9 of the 12 bytes.
      std::memcpy(directive + 1, p + 1, static_cast<size_t>(spec));
      directive[spec + 1] = 'f';
      directive[spec + 2] = '\0';
      std::fprintf(stream, directive, va_arg(args, double));
      // Stops on the f; the loop's own increment steps past it.
      p += spec + 1;
      continue;
    }
    p++;
    switch (c) {
      // "%1m" takes one board index and "%2m" a row and a column; the capital M gives the aligned
      // form.
      case '1':
      case '2': {
        const char kind = p[1];
        if (kind == '\0') {
          // A trailing "%1" or "%2" stands for itself.
          std::fprintf(stream, "%%%c", c);
          return;
        }
        p++;
        if (kind != 'm' && kind != 'M') {
          std::fprintf(stream, "\n\nUnknown format string '%c%c'\n", c, kind);
          break;
        }
        const bool aligned = kind == 'M';
        if (c == '1') {
          // Index 0 is a pass, and an index off the board is shown raw in brackets.
          const int pos = va_arg(args, int);
          if (pos == 0)
            std::fputs("PASS", stream);
          else if (ON_BOARD1(pos))
            write_point(stream, row_of(pos), col_of(pos), aligned);
          else
            std::fprintf(stream, "[%d]", pos);
        } else {
          // Read in separate statements, because the order of two va_arg calls among the arguments
          // of one call would be unspecified.
          const int i = va_arg(args, int);
          const int j = va_arg(args, int);
          if (i == -1 && j == -1)
            std::fputs("PASS", stream);
          else if (ON_BOARD2(i, j))
            write_point(stream, i, j, aligned);
          else
            std::fprintf(stream, "[%d,%d]", i, j);
        }
        break;
      }
      case 'm':
      case 'M': {
        const int i = va_arg(args, int);
        const int j = va_arg(args, int);
        if (i == -1 && j == -1)
          std::fputs("PASS", stream);
        else if (ON_BOARD2(i, j))
          write_point(stream, i, j, c == 'M');
        else
          std::fprintf(stream, "[%d,%d]", i, j);
        break;
      }
      case 'C':
        std::fputs(color_name(va_arg(args, int)), stream);
        break;
      case 'H':
        // The argument must be an unsigned long, so a hash word of another type needs a cast at
        // the call.
        std::fprintf(stream, "%lx", va_arg(args, unsigned long));
        break;
      case 'c':
        std::fputc(va_arg(args, int), stream);
        break;
      case 'd':
        std::fprintf(stream, "%d", va_arg(args, int));
        break;
      case 'f':
        std::fprintf(stream, "%.2f", va_arg(args, double));
        break;
      case 's':
        std::fputs(va_arg(args, const char *), stream);
        break;
      case 'x':
        std::fprintf(stream, "%x", va_arg(args, unsigned int));
        break;
      default:
        // The type of the argument is unknown here, so none is taken.
        std::fprintf(stream, "\n\nUnknown format character '%c'\n", c);
        break;
    }
  }
}

// On a 19x19 board, row 3 and column 15 give "Q16": the letter skips I, and 19 - 3 = 16.
void write_position_text(int pos, char buffer[POSITION_TEXT_SIZE]) {
  if (pos == 0) {
    std::snprintf(buffer, POSITION_TEXT_SIZE, "Pass");
    return;
  }
  std::snprintf(buffer, POSITION_TEXT_SIZE, "%c%d", column_letter(col_of(pos)),
                board_size - row_of(pos));
}

// Each point has its own buffer, so several results can be used in one print call. A later call
// after a change of board size overwrites them.
const char *position_to_text(int pos) {
  engine_assert(pos >= 0 && pos < BOARDSIZE, pos);
  // Row numbers count from the bottom, so the texts change with the board size.
  if (position_text_cache_size != board_size) {
    // Frame indices get a text too; snprintf keeps it within the buffer.
    for (int k = 0; k < BOARDSIZE; k++)
      write_position_text(k, position_text_cache[k]);
    position_text_cache_size = board_size;
  }
  return position_text_cache[pos];
}

// Returns 1 when the point fits the given size, else 0, in which case *col and *row may already
// have been written. "Q16" on size 19 gives column 16 - 1 = 15 and row 19 - 16 = 3.
int text_to_position(int size, const char *text, int *row, int *col) {
  if (text[0] == '\0')
    return 0;
  const unsigned char letter = static_cast<unsigned char>(text[0]);
  if (!std::isalpha(letter))
    return 0;
  const int lower = std::tolower(letter);
  *col = lower - 'a' - (lower > 'h' ? 1 : 0);
  if (*col < 0 || *col >= size)
    return 0;
  // strtol alone would also accept blanks or a sign before the number.
  if (!std::isdigit(static_cast<unsigned char>(text[1])))
    return 0;
  // Numbers too large for the board must not overflow the subtraction.
  const long number = std::strtol(text + 1, nullptr, 10);
  *row = (number >= 1 && number <= size) ? size - static_cast<int>(number) : -1;
  // "Q25" on size 19 has left -1 in *row and fails here.
  return *row >= 0;
}

// Out-of-range codes get a fixed text instead of reading past the table, so "%C" can print a
// damaged value.
const char *color_name(int color) {
  if (color < 0 || color >= count_of(color_names))
    return "invalid color";
  return color_names[color];
}

const char *status_name(int status) {
  if (status < 0 || status >= count_of(status_names))
    return "invalid status";
  return status_names[status];
}

const char *result_name(int result) {
  if (result < 0 || result >= count_of(result_names))
    return "ERROR";
  return result_names[result];
}
