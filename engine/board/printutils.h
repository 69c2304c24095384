#pragma once
// The engine's trace formatter and the name texts of points, colours, statuses
// and reading results.
//
// Directives besides printf's %c %d %s %x: "%1m"/"%1M" a position, "%m"/"%M"
// (also "%2m"/"%2M") a row and a column, "%C" a colour or ko-master state,
// "%H" an unsigned long in hex, "%f" a double with two decimals ("%5.3f" and
// the like: printf's width and precision, for %f only). Each line is
// indented by two spaces per reading level (at most 32) unless the format
// starts with "%o".

#include <cstdarg>
#include <cstdio>

// The engine's trace level: traces print only when it is positive; 0 in play.
extern int verbose;

// Formats to standard error; returns 1 so that it can stand in a condition.
int engine_printf(const char *format, ...);
// Formats to stream.
void engine_fprintf(FILE *stream, const char *format, ...);
// engine_printf while one of the bits is set in debug_flags.
void engine_debug_printf(int bits, const char *format, ...);
// Formats to standard output.
void engine_printf_stdout(const char *format, ...);
// The formatter behind the three above.
void engine_vfprintf(FILE *stream, const char *format, va_list args);

// Room for a point text: up to 4 characters and the terminator.
constexpr int POSITION_TEXT_SIZE = 5;
// Writes "Pass" for 0, else the column letter (no I) and the row number counted
// from the bottom of the current board.
void write_position_text(int pos, char buffer[POSITION_TEXT_SIZE]);
// Point text of pos (0..420), from a cache kept for the current board size.
const char *position_to_text(int pos);
// Parses a point text such as "D4" on a board of side size: 1 with *row and
// *col written when it names a point of the board, else 0 (either may have
// been written).
int text_to_position(int size, const char *text, int *row, int *col);
// Name of a colour or ko-master state 0..6; a fixed text for other values.
const char *color_name(int color);
// Name of a worm, dragon or owl status 0..15; a fixed text for other values.
const char *status_name(int status);
// Name of a reading result code 0..5, "ERROR" for other values.
const char *result_name(int result);
