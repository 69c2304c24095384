#pragma once

#include <cstdint>

// Colours as the board uses them; the library only tells Black from anything else.
constexpr int SGF_WHITE = 1;
constexpr int SGF_BLACK = 2;

// One property value. A property with several values is several entries with the same code,
// in the order they were added.
struct sgf_prop {
  sgf_prop *next;
  uint16_t code;  // first letter in the low byte, second (or a space) in the high byte
  char *text;     // owned, NUL-terminated
};

// A node owns its properties and, through first_child, its children.
struct sgf_node {
  sgf_prop *first_prop;
  sgf_node *parent;
  sgf_node *first_child;
  sgf_node *next_sibling;
};

// Packs a property name ("B ", "AB"; a lone letter counts as letter and space) into its code.
constexpr uint16_t sgfPropCode(const char *name)
{
  return static_cast<uint16_t>(static_cast<unsigned char>(name[0]) |
                               (name[1] ? static_cast<unsigned char>(name[1]) : ' ') << 8);
}

// Node building

// A new node with no properties and no links.
sgf_node *sgfAllocNode();
// A new node appended as the last child of node.
sgf_node *sgfAddChild(sgf_node *node);
// A new node appended as the last sibling of node (node must have a parent).
sgf_node *sgfStartVariant(sgf_node *node);
// A new node placed as the first child of node's parent, before all its children (node must
// have a parent).
sgf_node *sgfStartVariantFirst(sgf_node *node);
// A new last child of node holding the move "B" (colour SGF_BLACK) or "W" at (i, j); (-1, -1) is a pass.
sgf_node *sgfAddMoveLast(sgf_node *node, int colour, int i, int j);
// The same move as the new first child of node; existing children follow it.
sgf_node *sgfAddMoveFirst(sgf_node *node, int colour, int i, int j);
// A new root node holding SZ and KM.
sgf_node *sgfNewSizedRoot(int size, float komi);
// The sibling before node; null for a first child or a node without parent.
sgf_node *sgfPrevSibling(sgf_node *node);
// The root above node (node itself when it has no parent).
sgf_node *sgfRootOf(sgf_node *node);
// Frees a property list with its texts.
void sgfFreeProps(sgf_prop *list);
// Frees node, everything below it and all its following siblings. Works without recursion.
void sgfFreeTree(sgf_node *node);

// Reading properties: the first property of that name, in list order

// 1 and the decimal value of the name's text when present, else 0.
int sgfReadIntProp(sgf_node *node, const char *name, int *value);
// 1 and the floating-point value of the name's text when present, else 0.
int sgfReadFloatProp(sgf_node *node, const char *name, float *value);
// 1 and the name's text (owned by the node) when present, else 0.
int sgfReadTextProp(sgf_node *node, const char *name, char **text);
// The first property of the code, null when there is none.
sgf_prop *sgfFindProp(sgf_node *node, uint16_t code);

// Adding and replacing properties

// A new property holding a copy of text, linked after `after`, or first in node's list when
// `after` is null. Returns it.
sgf_prop *sgfNewProp(uint16_t code, const char *text, sgf_node *node, sgf_prop *after);
// Appends name[value] after `after` (the list's end when null); a point range "ab:cd" of a
// point-list property becomes one property per point. Returns the last property appended.
sgf_prop *sgfAppendPropExpanded(const char *name, const char *value, sgf_node *node,
                                sgf_prop *after);
// Appends name[text] at the end of node's list, expanding point ranges.
void sgfAppendProp(sgf_node *node, const char *name, const char *text);
// Appends the value as a decimal integer.
void sgfAppendIntProp(sgf_node *node, const char *name, int value);
// Appends the value with one decimal.
void sgfAppendFloatProp(sgf_node *node, const char *name, float value);
// Replaces the text of the first property of that name in place, or appends one.
void sgfReplaceProp(sgf_node *node, const char *name, const char *text);
// As sgfReplaceProp, with the value as a decimal integer.
void sgfReplaceIntProp(sgf_node *node, const char *name, int value);
// As sgfReplaceProp, with the value with one decimal.
void sgfReplaceFloatProp(sgf_node *node, const char *name, float value);
// Appends a comment "C"; a node may hold several.
void sgfAppendComment(sgf_node *node, const char *text);
// Appends a setup stone "AB" (colour SGF_BLACK) or "AW" at (i, j).
void sgfAppendStone(sgf_node *node, int colour, int i, int j);
// Markup at (i, j): "MA" (both mark entries), "CR" and "TR".
void sgfMarkPoint(sgf_node *node, int i, int j);
void sgfMarkPointAlt(sgf_node *node, int i, int j);
void sgfCirclePoint(sgf_node *node, int i, int j);
void sgfTrianglePoint(sgf_node *node, int i, int j);
// Labels "LB" (point, ':' and the text) at (i, j).
void sgfLabelValue(sgf_node *node, int value, int i, int j);
void sgfLabelIntAt(sgf_node *node, int i, int j, int value);
void sgfLabelString(sgf_node *node, const char *text, int i, int j);
void sgfLabelText(sgf_node *node, int i, int j, const char *text);
void sgfLabelChar(sgf_node *node, int i, int j, char character);
// Sets the result "RE" from a score (positive: White ahead; 1000 or more: resignation); with
// overwrite 0 an existing RE stays.
void sgfSetResult(sgf_node *root, float score, int overwrite);

// Node queries

// 1 when node has one of MA, TE, BM, DO, SQ, CR, TR, IT.
int sgfNodeHasMarkup(sgf_node *node);
// 1 when node has a B or W property.
int sgfNodeHasMove(sgf_node *node);
// SGF_BLACK or SGF_WHITE by the first B or W property, 0 when there is none.
int sgfNodeMoveColor(sgf_node *node);
// 1 when the first B or W property holds a pass, 0 otherwise or without a move.
int sgfNodeIsPass(sgf_node *node, int board_size);
// Column of a point text (first letter, either case), -1 when too short or off the board.
int sgfPointColumn(sgf_prop *prop, int board_size);
// Row of a point text (second letter, either case), -1 when too short or off the board.
int sgfPointRow(sgf_prop *prop, int board_size);
// Reads (i, j) from a point text; 0 for a pass (both -1: the empty value, "tt" up to 19x19), else 1.
int sgfParsePoint(sgf_prop *prop, int *i, int *j, int board_size);
// Prints the names of node's properties and its links on standard output; returns their count.
int sgfDumpNode(sgf_node *node);
// Prints every node of the tree depth-first; returns the number of nodes.
int sgfDumpTree(sgf_node *node);

// Walking

// The node after node in depth-first order (children before following siblings) within the
// tree that starts at top; null after the last. Needs the parent links.
sgf_node *sgfNextInTree(sgf_node *node, sgf_node *top);
// Writes the two letters of (i, j), column first, into text (3 bytes); empty for a pass.
void sgfPointText(char *text, int i, int j);
