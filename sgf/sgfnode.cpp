/*
 * Builds, edits, queries, walks and frees game trees in memory. A node links to its parent, first
 * child and next sibling and holds a singly linked list of properties, each a two-letter code with
 * its own copy of the value text. The helpers for moves, stones, marks and labels format their
 * value and pass it to sgfAppendProp, which expands compressed point lists and ends in sgfNewProp.
 * Readers find a property by code and parse its text on demand. Freeing a tree releases its nodes,
 * properties and texts together, so pointers obtained from them end there.
 */
#include "sgf/sgfnode.h"

#include <cassert>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "sgf/xalloc.h"

namespace {

// Properties whose values may be compressed point lists ("aa:cc"), two letters each.
const char sgf_expand_codes[] = "ABAWAECRMASQTRDDSLVWTBTW";

// Steps through the list two letters at a time, so the list must keep an even length for the loop
// to land on its terminator.
bool isExpandCode(uint16_t code)
{
  for (const char *c = sgf_expand_codes; *c; c += 2)
    if (sgfPropCode(c) == code)
      return true;
  return false;
}

// Null for a node without properties, which makes sgfNewProp start the list.
sgf_prop *lastProp(sgf_node *node)
{
  sgf_prop *prop = node->first_prop;
  while (prop && prop->next)
    prop = prop->next;
  return prop;
}

void appendPointProp(sgf_node *node, const char *name, int i, int j)
{
  char point[3];
  sgfPointText(point, i, j);
  sgfAppendProp(node, name, point);
}

// The 4 extra bytes hold the two point letters, the colon and the terminator. The buffer can be
// freed at once because the property stores a copy.
void appendLabel(sgf_node *node, int i, int j, const char *text)
{
  char point[3];
  sgfPointText(point, i, j);
  size_t length = strlen(text) + 4;
  char *value = static_cast<char *>(xalloc(length));
  snprintf(value, length, "%s:%s", point, text);
  sgfAppendProp(node, "LB", value);
  free(value);
}

// One-letter names are padded with a blank because property codes are built from two characters.
// Coordinates of -1, -1 give an empty value, which reads back as a pass.
void setMove(sgf_node *node, int colour, int i, int j)
{
  appendPointProp(node, colour == SGF_BLACK ? "B " : "W ", i, j);
}

// Index of a point letter, -1 when it is off a board of the given size.
int pointIndex(char letter, int board_size)
{
  // Both cases are accepted: 'c' and 'C' give 2. On a 9-point board 'j' gives 9 and so -1.
  unsigned char c = static_cast<unsigned char>(letter);
  if (c >= 'a' && c <= 'z')
    c = static_cast<unsigned char>(c - 'a' + 'A');
  int index = c - 'A';
  return index >= 0 && index < board_size ? index : -1;
}

}  // namespace

// The column letter comes first: row 2, column 3 gives "dc". The buffer needs three bytes.
void sgfPointText(char *text, int i, int j)
{
  if (i == -1 && j == -1) {
    text[0] = '\0';
    return;
  }
  assert(i >= 0 && i < 26 && j >= 0 && j < 26);
  text[0] = static_cast<char>('a' + j);
  text[1] = static_cast<char>('a' + i);
  text[2] = '\0';
}

// Callers set only the links they need, so the others must start out null.
sgf_node *sgfAllocNode()
{
  return static_cast<sgf_node *>(xalloc(sizeof(sgf_node)));
}

sgf_node *sgfAddChild(sgf_node *node)
{
  assert(node);
  sgf_node *child = sgfAllocNode();
  // The parent link is what lets sgfNextInTree and sgfFreeTree climb back without a stack.
  child->parent = node;
  if (!node->first_child) {
    node->first_child = child;
  } else {
    sgf_node *last = node->first_child;
    while (last->next_sibling)
      last = last->next_sibling;
    last->next_sibling = child;
  }
  return child;
}

// Adds the variant after the last sibling, whichever sibling is passed in. The root has no parent
// and is not accepted.
sgf_node *sgfStartVariant(sgf_node *node)
{
  assert(node);
  assert(node->parent);
  while (node->next_sibling)
    node = node->next_sibling;
  sgf_node *variant = sgfAllocNode();
  variant->parent = node->parent;
  node->next_sibling = variant;
  return variant;
}

sgf_node *sgfStartVariantFirst(sgf_node *node)
{
  assert(node);
  assert(node->parent);
  // Goes before the parent's first child even when node is a later one, so no sibling is lost.
  sgf_node *variant = sgfAllocNode();
  variant->parent = node->parent;
  variant->next_sibling = node->parent->first_child;
  node->parent->first_child = variant;
  return variant;
}

sgf_node *sgfAddMoveLast(sgf_node *node, int colour, int i, int j)
{
  sgf_node *move = sgfAddChild(node);
  setMove(move, colour, i, j);
  return move;
}

// With children present the move becomes a new first sibling, ahead of the old main line;
// otherwise it is a plain first child.
sgf_node *sgfAddMoveFirst(sgf_node *node, int colour, int i, int j)
{
  assert(node);
  sgf_node *move = node->first_child ? sgfStartVariantFirst(node->first_child) : sgfAddChild(node);
  setMove(move, colour, i, j);
  return move;
}

sgf_node *sgfNewSizedRoot(int size, float komi)
{
  sgf_node *root = sgfAllocNode();
  sgfAppendIntProp(root, "SZ", size);
  sgfAppendFloatProp(root, "KM", komi);
  return root;
}

// Siblings link forwards only, so this searches from the parent's first child. A root or a first
// child gives null.
sgf_node *sgfPrevSibling(sgf_node *node)
{
  if (!node->parent || node->parent->first_child == node)
    return nullptr;
  sgf_node *before = node->parent->first_child;
  while (before && before->next_sibling != node)
    before = before->next_sibling;
  return before;
}

sgf_node *sgfRootOf(sgf_node *node)
{
  while (node->parent)
    node = node->parent;
  return node;
}

void sgfFreeProps(sgf_prop *list)
{
  while (list) {
    sgf_prop *next = list->next;
    free(list->text);
    free(list);
    list = next;
  }
}

void sgfFreeTree(sgf_node *node)
{
  if (!node)
    return;
  // Depth-first without recursion: a long game or deep nesting must not exhaust the stack.
  // A node is freed once its children are gone; its parent's child link is cut on the way down.
  sgf_node *stop = node->parent;
  while (node) {
    if (node->first_child) {
      sgf_node *child = node->first_child;
      node->first_child = nullptr;
      node = child;
      continue;
    }
    // Links are read before the node is freed. Siblings come before the parent, so a parent is
    // reached again only after its last child, with its child link already cut. Later siblings of
    // the starting node are freed with it, and the climb ends at stop, which is not freed.
    sgf_node *next = node->next_sibling ? node->next_sibling
                                        : (node->parent != stop ? node->parent : nullptr);
    sgfFreeProps(node->first_prop);
    free(node);
    node = next;
  }
}

sgf_prop *sgfFindProp(sgf_node *node, uint16_t code)
{
  for (sgf_prop *prop = node->first_prop; prop; prop = prop->next)
    if (prop->code == code)
      return prop;
  return nullptr;
}

// Returns 0 and leaves *value alone when the property is absent, so a caller can preset a default.
// Text that does not start with a number reads as 0 and still returns 1.
int sgfReadIntProp(sgf_node *node, const char *name, int *value)
{
  sgf_prop *prop = sgfFindProp(node, sgfPropCode(name));
  if (!prop)
    return 0;
  // Like atoi, but a huge number saturates instead of being undefined.
  errno = 0;
  long parsed = strtol(prop->text, nullptr, 10);
  if (parsed > INT_MAX)
    parsed = INT_MAX;
  if (parsed < INT_MIN)
    parsed = INT_MIN;
  *value = static_cast<int>(parsed);
  return 1;
}

int sgfReadFloatProp(sgf_node *node, const char *name, float *value)
{
  sgf_prop *prop = sgfFindProp(node, sgfPropCode(name));
  if (!prop)
    return 0;
  *value = static_cast<float>(strtod(prop->text, nullptr));
  return 1;
}

// Hands out the property's own text, not a copy: the caller must not free it, and it dies when the
// property is replaced or freed.
int sgfReadTextProp(sgf_node *node, const char *name, char **text)
{
  sgf_prop *prop = sgfFindProp(node, sgfPropCode(name));
  if (!prop)
    return 0;
  *text = prop->text;
  return 1;
}

// Links the property behind after, or at the front of the node's list when after is null.
sgf_prop *sgfNewProp(uint16_t code, const char *text, sgf_node *node, sgf_prop *after)
{
  sgf_prop *prop = static_cast<sgf_prop *>(xalloc(sizeof(sgf_prop)));
  prop->code = code;
  prop->text = xstrdup(text);
  if (after) {
    prop->next = after->next;
    after->next = prop;
  } else {
    prop->next = node->first_prop;
    node->first_prop = prop;
  }
  return prop;
}

// A coordinate letter of the largest board.
static bool isBoardLetter(char c)
{
  return c >= 'a' && c <= 's';
}

// Returns the last property added, which a caller can pass back as after to keep file order
// without walking the list again. "aa:cc" becomes nine properties: aa, ab, ac, ba and so on to cc.
// LB is not an expandable code, so a label such as "aa:bb" stays whole.
sgf_prop *sgfAppendPropExpanded(const char *name, const char *value, sgf_node *node,
                                sgf_prop *after)
{
  uint16_t code = sgfPropCode(name);
  if (!after)
    after = lastProp(node);
  if (isExpandCode(code) && strlen(value) == 5 && value[2] == ':') {
    char x = value[0], y = value[1], z = value[3], w = value[4];
    // Only a range between board letters is a point list. Any other one stays
    // one property of five characters, as a reversed range does; spanning any
    // characters, 12 bytes of a file could stand for 65,536 points.
    if (isBoardLetter(x) && isBoardLetter(y) && isBoardLetter(z) && isBoardLetter(w) && z >= x &&
        w >= y) {
      char point[3] = {0, 0, 0};
      for (char a = x; a <= z; a++) {
        for (char b = y; b <= w; b++) {
          point[0] = a;
          point[1] = b;
          after = sgfNewProp(code, point, node, after);
        }
      }
      return after;
    }
  }
  return sgfNewProp(code, value, node, after);
}

void sgfAppendProp(sgf_node *node, const char *name, const char *text)
{
  sgfAppendPropExpanded(name, text, node, nullptr);
}

// Number texts as the properties hold them: decimal integers, floats with one decimal.
struct number_text {
  // Travels by value, so the text lives until the call it is passed to returns. The largest float
  // needs 39 digits, a sign and ".0", which fits.
  char text[64];
};

static number_text intText(int value)
{
  number_text number;
  snprintf(number.text, sizeof number.text, "%d", value);
  return number;
}

static number_text floatText(float value)
{
  number_text number;
  snprintf(number.text, sizeof number.text, "%3.1f", value);
  return number;
}

void sgfAppendIntProp(sgf_node *node, const char *name, int value)
{
  sgfAppendProp(node, name, intText(value).text);
}

void sgfAppendFloatProp(sgf_node *node, const char *name, float value)
{
  sgfAppendProp(node, name, floatText(value).text);
}

// Changes only the first property with this code and appends one when there is none. Point ranges
// are expanded only on the append path.
void sgfReplaceProp(sgf_node *node, const char *name, const char *text)
{
  sgf_prop *prop = sgfFindProp(node, sgfPropCode(name));
  if (!prop) {
    sgfAppendProp(node, name, text);
    return;
  }
  // Copied before the old text is freed, so text may point into the property itself.
  char *copy = xstrdup(text);
  free(prop->text);
  prop->text = copy;
}

void sgfReplaceIntProp(sgf_node *node, const char *name, int value)
{
  sgfReplaceProp(node, name, intText(value).text);
}

void sgfReplaceFloatProp(sgf_node *node, const char *name, float value)
{
  sgfReplaceProp(node, name, floatText(value).text);
}

void sgfAppendComment(sgf_node *node, const char *text)
{
  sgfAppendProp(node, "C ", text);
}

void sgfAppendStone(sgf_node *node, int colour, int i, int j)
{
  appendPointProp(node, colour == SGF_BLACK ? "AB" : "AW", i, j);
}

void sgfMarkPoint(sgf_node *node, int i, int j)
{
  appendPointProp(node, "MA", i, j);
}

void sgfMarkPointAlt(sgf_node *node, int i, int j)
{
  appendPointProp(node, "MA", i, j);
}

void sgfCirclePoint(sgf_node *node, int i, int j)
{
  appendPointProp(node, "CR", i, j);
}

void sgfTrianglePoint(sgf_node *node, int i, int j)
{
  appendPointProp(node, "TR", i, j);
}

// Takes the value before the point, while sgfLabelIntAt takes it after; all are ints, so the
// compiler will not notice a swap.
void sgfLabelValue(sgf_node *node, int value, int i, int j)
{
  appendLabel(node, i, j, intText(value).text);
}

void sgfLabelIntAt(sgf_node *node, int i, int j, int value)
{
  char text[16];
  snprintf(text, sizeof text, "%i", value);
  appendLabel(node, i, j, text);
}

void sgfLabelString(sgf_node *node, const char *text, int i, int j)
{
  appendLabel(node, i, j, text);
}

void sgfLabelText(sgf_node *node, int i, int j, const char *text)
{
  appendLabel(node, i, j, text);
}

void sgfLabelChar(sgf_node *node, int i, int j, char character)
{
  char text[2] = {character, '\0'};
  appendLabel(node, i, j, text);
}

// A positive score is a win for White: 3.5 gives "W+3.5" and -3.5 gives "B+3.5". Margins of 1000
// or more are written as a resignation, "W+R" or "B+R". With overwrite 0 an existing result stays.
void sgfSetResult(sgf_node *root, float score, int overwrite)
{
  if (!overwrite && sgfFindProp(root, sgfPropCode("RE")))
    return;
  char text[64];
  if (score == 0.0f) {
    snprintf(text, sizeof text, "0");
  } else {
    char winner = score > 0 ? 'W' : 'B';
    float margin = fabsf(score);
    if (margin < 1000.0f)
      snprintf(text, sizeof text, "%c+%3.1f", winner, margin);
    else
      snprintf(text, sizeof text, "%c+%c", winner, 'R');
  }
  sgfReplaceProp(root, "RE", text);
}

int sgfNodeHasMarkup(sgf_node *node)
{
  static const char markup[] = "MATEBMDOSQCRTRIT";
  for (sgf_prop *prop = node->first_prop; prop; prop = prop->next)
    for (const char *c = markup; *c; c += 2)
      if (prop->code == sgfPropCode(c))
        return 1;
  return 0;
}

// If a node holds moves of both colours, the one earlier in the list counts.
static sgf_prop *firstMove(sgf_node *node)
{
  for (sgf_prop *prop = node->first_prop; prop; prop = prop->next)
    if (prop->code == sgfPropCode("B ") || prop->code == sgfPropCode("W "))
      return prop;
  return nullptr;
}

int sgfNodeHasMove(sgf_node *node)
{
  return firstMove(node) != nullptr;
}

int sgfNodeMoveColor(sgf_node *node)
{
  sgf_prop *move = firstMove(node);
  if (!move)
    return 0;
  return move->code == sgfPropCode("B ") ? SGF_BLACK : SGF_WHITE;
}

// A move is a pass when both coordinates are off the board: an empty value, or "tt" on a 19-point
// board, where 't' is index 19.
int sgfNodeIsPass(sgf_node *node, int board_size)
{
  sgf_prop *move = firstMove(node);
  if (!move)
    return 0;
  int i, j;
  return sgfParsePoint(move, &i, &j, board_size) == 0;
}

int sgfPointColumn(sgf_prop *prop, int board_size)
{
  // The first test keeps an empty text from being read past its terminator.
  if (!prop->text[0] || !prop->text[1])
    return -1;
  return pointIndex(prop->text[0], board_size);
}

int sgfPointRow(sgf_prop *prop, int board_size)
{
  if (!prop->text[0] || !prop->text[1])
    return -1;
  return pointIndex(prop->text[1], board_size);
}

int sgfParsePoint(sgf_prop *prop, int *i, int *j, int board_size)
{
  *i = sgfPointRow(prop, board_size);
  *j = sgfPointColumn(prop, board_size);
  // One valid coordinate is enough for 1, so the other may still be -1 and needs its own check.
  return *i == -1 && *j == -1 ? 0 : 1;
}

int sgfDumpNode(sgf_node *node)
{
  int count = 0;
  printf("P: ");
  if (!node->first_prop)
    printf("None");
  for (sgf_prop *prop = node->first_prop; prop; prop = prop->next) {
    printf("%c%c ", prop->code & 0xff, prop->code >> 8);
    count++;
  }
  if (count)
    printf("(%d) ", count);
  if (node->next_sibling)
    printf("n");
  if (node->first_child)
    printf("c");
  printf("\n");
  return count;
}

int sgfDumpTree(sgf_node *node)
{
  int nodes = 0;
  for (sgf_node *at = node; at; at = sgfNextInTree(at, node)) {
    sgfDumpNode(at);
    nodes++;
  }
  return nodes;
}

// Gives the next node in depth-first order, parents before children, and null after the last. For
// a top with children a and b, where a has child c, the order is top, a, c, b. Siblings of top are
// not visited. The node must lie within top's tree, or the climb would run past the root.
sgf_node *sgfNextInTree(sgf_node *node, sgf_node *top)
{
  if (node->first_child)
    return node->first_child;
  while (node != top) {
    if (node->next_sibling)
      return node->next_sibling;
    node = node->parent;
  }
  return nullptr;
}
