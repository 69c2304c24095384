/*
 * Draws the board as text, in one go or point by point. print_board_simple writes the plain
 * position to a given stream, while display_board writes to standard error and asks display_hooks
 * for dragon origins and eye marks. Other drawings call begin_board_drawing, then draw_board_point
 * from left to right in each row, then finish_board_drawing. Row index 0 is the top row and
 * carries the number board_size.
 */
#include "engine/board/showbord.h"

#include "engine/board/board.h"

board_display_hooks display_hooks = {nullptr, nullptr};

// Cyan dead, green alive, red critical, yellow unknown, magenta unchecked.
const int status_display_colors[3][5] = {
    {0, 0, 0, 0, 0}, {6, 2, 1, 3, 5}, {6, 2, 1, 3, 5}};

namespace {
char column_letter(int j) {
  return static_cast<char>('A' + j + (j >= 8 ? 1 : 0));
}

// Appends the capture counts to the two rows that carry them.
void print_capture_line(FILE *stream, int i) {
  // Boards below size 10 use their last two rows, 7 and 8 on size 9. On size 19 the counts stand
  // beside the rows numbered 11 and 10.
  const int white_row = board_size < 10 ? board_size - 2 : 8;
  const int black_row = board_size < 10 ? board_size - 1 : 9;
  if (i == white_row)
    std::fprintf(stream, "     WHITE (O) has captured %d stones", black_captured);
  else if (i == black_row)
    std::fprintf(stream, "     BLACK (X) has captured %d stones", white_captured);
}

char empty_point_char(int i, int j) {
  return is_star_point(i, j) ? '+' : '.';
}

// Letter numbers of the dragons drawn so far, by origin; 0 while none.
int dragon_letters[BOARDSIZE];
int next_white_letter;
int next_black_letter;

char dragon_letter(int origin, int color) {
  // The first stone drawn of a dragon fixes its letter and later stones reuse it. Black numbers
  // run up from 26, giving A, B and so on; White's run down from 233, where 233 % 26 = 25 gives z,
  // then y. Starting away from 0 keeps 0 free to mean no letter yet. A 27th dragon of one colour
  // repeats the first letter.
  if (dragon_letters[origin] == 0) {
    dragon_letters[origin] = color == BLACK ? next_black_letter++ : next_white_letter--;
  }
  const int n = dragon_letters[origin] % 26;
  return static_cast<char>((color == BLACK ? 'A' : 'a') + n);
}

const char *const safety_legend[5] = {"    green=alive", "    cyan=dead", "    red=critical",
                                      "    yellow=unknown", "    magenta=unchecked"};
}  // namespace

int is_star_point(int i, int j) {
  const int size = board_size;
  if (size == 2 || size == 4)
    return 0;
  if (size == 3)
    return i == 1 && j == 1;
  if (size == 5)
    return ((i == 1 || i == 3) && (j == 1 || j == 3)) || (i == 2 && j == 2);
  const int edge = size < 12 ? 2 : 3;
  const int middle = size / 2;
  // Folds the lower and right halves onto the upper left, so that one corner is enough to test. On
  // size 19 row 15 becomes 3, and the middle row 9 stays 9.
  if (i >= middle)
    i = size - 1 - i;
  if (j >= middle)
    j = size - 1 - j;
  if (i == edge && j == edge)
    return 1;
  if (size % 2 == 1) {
    if (size < 12)
      return i == middle && j == middle;
    return (i == edge || i == middle) && (j == edge || j == middle);
  }
  return 0;
}

void print_column_letters(FILE *stream) {
  std::fprintf(stream, "  ");
  for (int j = 0; j < board_size; j++)
    std::fprintf(stream, " %c", column_letter(j));
}

void print_board_simple(FILE *stream) {
  print_column_letters(stream);
  for (int i = 0; i < board_size; i++) {
    std::fprintf(stream, "\n%2d", board_size - i);
    for (int j = 0; j < board_size; j++) {
      const int c = board[pos_of(i, j)];
      std::fprintf(stream, " %c", c == BLACK ? 'X' : c == WHITE ? 'O' : empty_point_char(i, j));
    }
    std::fprintf(stream, " %d", board_size - i);
    print_capture_line(stream, i);
  }
  std::fprintf(stream, "\n");
  print_column_letters(stream);
}

void display_board(int mode) {
  prepare_color_output();
  // The letters outlive a call, so each drawing starts them afresh.
  for (int &letter : dragon_letters)
    letter = 0;
  next_white_letter = 233;
  next_black_letter = 26;
  begin_board_drawing();
  for (int i = 0; i < board_size; i++) {
    std::fprintf(stderr, "\n%2d", board_size - i);
    for (int j = 0; j < board_size; j++) {
      engine_assert(ON_BOARD2((i), (j)), pos_of(i, j));
      const int pos = pos_of(i, j);
      const int c = board[pos];
      if (c == EMPTY) {
        if (mode == 2 && display_hooks.eye_marks) {
          int black_eye = 0, black_margin = 0, white_eye = 0, white_margin = 0;
          display_hooks.eye_marks(pos, &black_eye, &black_margin, &white_eye, &white_margin);
          // A point that is eye space for both sides takes Black's mark, in colour 3.
          if (black_eye)
            stderr_spaced_char(white_eye ? 3 : 1, black_margin ? '!' : 'x');
          else if (white_eye)
            stderr_spaced_char(2, white_margin ? '!' : 'o');
          else
            stderr_spaced_char(5, '.');
        } else if (mode == 2) {
          stderr_spaced_char(5, '.');
        } else {
          std::fprintf(stderr, " %c", empty_point_char(i, j));
        }
        continue;
      }
      // Without a hook the origin is 0, which is off the board, so the stone is drawn as X or O.
      const int origin = display_hooks.dragon_origin ? display_hooks.dragon_origin(pos) : 0;
      if (mode == 0 || mode == 2 || !ON_BOARD1(origin)) {
        std::fprintf(stderr, " %c", c == BLACK ? 'X' : 'O');
        continue;
      }
      stderr_spaced_char(1, dragon_letter(origin, c));
    }
    std::fprintf(stderr, " %d", board_size - i);
    // The legend goes beside the last five rows: on size 19 rows 14 to 18 take entries 0 to 4.
    if (mode == 0)
      print_capture_line(stderr, i);
    else if (mode == 3 && i >= board_size - 5)
      std::fprintf(stderr, "%s", safety_legend[i - (board_size - 5)]);
  }
  finish_board_drawing();
}

void begin_board_drawing() {
  prepare_color_output();
  print_column_letters(stderr);
}

void draw_board_point(int i, int j, int c, int color) {
  // Columns 0 and board_size - 1 open and close the row, so a row needs both of them drawn.
  if (j == 0)
    std::fprintf(stderr, "\n%2d", board_size - i);
  if (c == 0)
    c = empty_point_char(i, j);
  if (color)
    stderr_spaced_char(color, c);
  else
    std::fprintf(stderr, " %c", c);
  if (j == board_size - 1)
    std::fprintf(stderr, " %-2d", board_size - i);
}

void draw_board_point_plain(int i, int j, int c) {
  draw_board_point(i, j, c, 0);
}

void finish_board_drawing() {
  std::fprintf(stderr, "\n");
  print_column_letters(stderr);
  std::fprintf(stderr, "\n");
}

void prepare_color_output() {}

void stderr_char(int, int c) {
  std::fputc(c, stderr);
}

void stderr_spaced_char(int color, int c) {
  std::fputc(' ', stderr);
  stderr_char(color, c);
}

void stderr_text(int color, const char *text) {
  for (; *text; text++)
    stderr_char(color, *text);
}
