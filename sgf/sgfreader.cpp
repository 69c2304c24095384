#include "sgf/sgfreader.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "sgf/xalloc.h"

namespace {

// Room the value buffer starts with; it grows for longer values, which are kept whole.
constexpr size_t INITIAL_VALUE_ROOM = 4000;

FILE *sgf_infile;
int sgf_lookahead;

// The value being read; lives for one file.
struct value_buffer {
  char *text;
  size_t room;
};

bool isWhite(int c)
{
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool isUpper(int c)
{
  return c >= 'A' && c <= 'Z';
}

bool isLetter(int c)
{
  return isUpper(c) || (c >= 'a' && c <= 'z');
}

// Next character that is not white space, or EOF.
void sgfNextChar()
{
  do
    sgf_lookahead = getc(sgf_infile);
  while (isWhite(sgf_lookahead));
}

// Reports a malformed file. The message's format is fixed here; no text from the file goes in it.
int sgfFatal(const char *format, int value)
{
  fprintf(stderr, format, value);
  fputc('\n', stderr);
  return 0;
}

// 1 and moves past c when it is the look-ahead; otherwise reports it and gives 0.
int sgfExpect(int c)
{
  if (sgf_lookahead != c)
    return sgfFatal("expected: %c", c);
  sgfNextChar();
  return 1;
}

// Reads one bracketed value (the look-ahead is its '[') into value; 0 on a malformed value.
int readValue(value_buffer *value)
{
  if (!sgfExpect('['))
    return 0;
  size_t length = 0;
  while (sgf_lookahead != ']' && sgf_lookahead != EOF) {
    int c = sgf_lookahead;
    if (c == '\\') {
      c = getc(sgf_infile);
      if (c == EOF)
        break;
      if (c == '\n' || c == '\r') {
        // Soft line break: drop it, with the other half of a CR LF or LF CR pair.
        int pair = getc(sgf_infile);
        if (pair != (c == '\n' ? '\r' : '\n') && pair != EOF)
          ungetc(pair, sgf_infile);
        sgf_lookahead = getc(sgf_infile);
        continue;
      }
    }
    // A NUL cannot stand inside the stored text: it is dropped, so that the
    // text kept and the text trimmed are the same.
    if (c != '\0') {
      if (length + 1 >= value->room) {
        value->room *= 2;
        value->text = static_cast<char *>(xrealloc(value->text, value->room));
      }
      value->text[length++] = static_cast<char>(c);
    }
    sgf_lookahead = getc(sgf_infile);
  }
  if (!sgfExpect(']'))
    return 0;
  while (length > 1 && isWhite(static_cast<unsigned char>(value->text[length - 1])))
    length--;
  value->text[length] = '\0';
  return 1;
}

// Reads the properties of one node (the look-ahead is its ';'); 0 on malformed input.
int sgfParseProps(sgf_node *node, value_buffer *value)
{
  if (!sgfExpect(';'))
    return 0;
  sgf_prop *last = nullptr;
  while (isUpper(sgf_lookahead)) {
    // Long names (AddBlack) keep their first two capitals.
    char name[3] = {' ', ' ', '\0'};
    int capitals = 0;
    while (isLetter(sgf_lookahead)) {
      if (isUpper(sgf_lookahead) && capitals < 2)
        name[capitals++] = static_cast<char>(sgf_lookahead);
      sgfNextChar();
    }
    do {
      if (!readValue(value))
        return 0;
      last = sgfAppendPropExpanded(name, value->text, node, last);
    } while (sgf_lookahead == '[');
  }
  return 1;
}

// Reads a node sequence starting at node, each further node the first child of the one
// before. Gives the last node, or null on malformed input.
sgf_node *sgfParseSequence(sgf_node *node, value_buffer *value)
{
  if (!sgfParseProps(node, value))
    return nullptr;
  while (sgf_lookahead == ';') {
    node = sgfAddChild(node);
    if (!sgfParseProps(node, value))
      return nullptr;
  }
  return node;
}

// One open game tree: the last node of its sequence and the variation read last below it.
struct open_tree {
  sgf_node *last;
  sgf_node *variation;
};

// Reads the first game tree into root (whose look-ahead ';' has been reached). Nested trees
// are kept on a heap stack, so deep nesting cannot exhaust the call stack. 0 on malformed input.
int sgfParseTree(sgf_node *root, value_buffer *value)
{
  sgf_node *last = sgfParseSequence(root, value);
  if (!last)
    return 0;
  size_t capacity = 64, depth = 0;
  open_tree *stack = static_cast<open_tree *>(xalloc(capacity * sizeof(open_tree)));
  stack[depth++] = {last, nullptr};
  int ok = 1;
  while (ok) {
    open_tree *top = &stack[depth - 1];
    if (sgf_lookahead == '(') {
      sgfNextChar();
      sgf_node *start = sgfAllocNode();
      start->parent = top->last;
      if (top->variation)
        top->variation->next_sibling = start;
      else
        top->last->first_child = start;
      top->variation = start;
      last = sgfParseSequence(start, value);
      if (!last) {
        ok = 0;
        break;
      }
      if (depth == capacity) {
        capacity *= 2;
        stack = static_cast<open_tree *>(xrealloc(stack, capacity * sizeof(open_tree)));
      }
      stack[depth++] = {last, nullptr};
    } else if (depth == 1) {
      break;  // the top-level tree ends without looking for its ')'
    } else {
      ok = sgfExpect(')');
      depth--;
    }
  }
  free(stack);
  return ok;
}

// Skips to the first "(;" (runs of '(' allowed); 0 when the file has none.
int skipToGameTree()
{
  for (;;) {
    if (sgf_lookahead == EOF) {
      fputs("Empty file?\n", stderr);
      return 0;
    }
    if (sgf_lookahead == '(') {
      while (sgf_lookahead == '(')
        sgfNextChar();
      if (sgf_lookahead == ';')
        return 1;
    } else {
      sgfNextChar();
    }
  }
}

bool isMoveCode(uint16_t code)
{
  return code == sgfPropCode("B ") || code == sgfPropCode("W ");
}

bool isStoneCode(uint16_t code)
{
  return code == sgfPropCode("AB") || code == sgfPropCode("AW") || code == sgfPropCode("AE");
}

// A point value is two lower-case letters inside the board; a move may also be a pass.
bool validPointValue(const char *text, int board_size, bool move)
{
  if (move && (text[0] == '\0' || (board_size <= 19 && strcmp(text, "tt") == 0)))
    return true;
  return strlen(text) == 2 && text[0] >= 'a' && text[0] < 'a' + board_size &&
         text[1] >= 'a' && text[1] < 'a' + board_size;
}

// The board size of the record, 0 when its SZ is not a plain number from 5 to 19.
int recordBoardSize(sgf_node *root)
{
  sgf_prop *size = sgfFindProp(root, sgfPropCode("SZ"));
  if (!size)
    return 19;
  const char *text = size->text;
  int value = 0, digits = 0;
  for (; *text >= '0' && *text <= '9' && digits < 3; text++, digits++)
    value = value * 10 + (*text - '0');
  if (digits == 0 || *text != '\0' || value < 5 || value > 19)
    return 0;
  return value;
}

// Drops move and stone properties that hold no point of the board.
void dropBadPoints(sgf_node *root, int board_size)
{
  for (sgf_node *node = root; node; node = sgfNextInTree(node, root)) {
    sgf_prop **link = &node->first_prop;
    while (*link) {
      sgf_prop *prop = *link;
      bool move = isMoveCode(prop->code);
      if ((move || isStoneCode(prop->code)) && !validPointValue(prop->text, board_size, move)) {
        char name[3] = {static_cast<char>(prop->code & 0xff), static_cast<char>(prop->code >> 8), 0};
        if (name[1] == ' ')
          name[1] = '\0';
        fprintf(stderr, "Ignoring %s property with a point outside the board.\n", name);
        *link = prop->next;
        prop->next = nullptr;
        sgfFreeProps(prop);
      } else {
        link = &prop->next;
      }
    }
  }
}

sgf_node *readOpenFile()
{
  value_buffer value = {static_cast<char *>(xalloc(INITIAL_VALUE_ROOM)), INITIAL_VALUE_ROOM};
  sgf_node *root = nullptr;
  sgfNextChar();
  if (skipToGameTree()) {
    root = sgfAllocNode();
    if (!sgfParseTree(root, &value)) {
      sgfFreeTree(root);
      root = nullptr;
    }
  }
  free(value.text);
  return root;
}

}  // namespace

namespace {

sgf_node *readRecord(const char *path, bool keep_outside_points)
{
  bool standard_input = strcmp(path, "-") == 0;
  sgf_infile = standard_input ? stdin : fopen(path, "r");
  if (!sgf_infile)
    return nullptr;
  sgf_node *root = readOpenFile();
  if (!standard_input)
    fclose(sgf_infile);
  sgf_infile = nullptr;
  if (!root)
    return nullptr;

  int board_size = recordBoardSize(root);
  if (board_size == 0) {
    fputs("Unsupported board size: SZ must be a number from 5 to 19.\n", stderr);
    sgfFreeTree(root);
    return nullptr;
  }
  if (!keep_outside_points)
    dropBadPoints(root, board_size);

  int game;
  if (sgfReadIntProp(root, "GM", &game) && game != 1) {
    fprintf(stderr, "SGF file might be for game other than go: %d\n", game);
    fputs("Trying to load anyway.\n", stderr);
  }
  return root;
}

}  // namespace

sgf_node *sgfReadFile(const char *path) { return readRecord(path, false); }

sgf_node *sgfReadFileKeepingPoints(const char *path) { return readRecord(path, true); }

sgf_node *sgfReadFileLimited(const char *path, int moves)
{
  sgf_node *root = sgfReadFile(path);
  if (!root || moves < 1)
    return root;
  int seen = 0;
  for (sgf_node *node = root; node; node = node->first_child) {
    if (sgfNodeHasMove(node) && ++seen == moves) {
      sgfFreeTree(node->first_child);
      node->first_child = nullptr;
      break;
    }
  }
  return root;
}
