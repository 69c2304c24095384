#pragma once

// Helpers shared by the SGF tests: temporary files and a compact text form of a tree.

#include <string>

#include "sgf/sgfnode.h"

// A fresh empty folder for one test; removed with its files by removeScratchFolder.
std::string makeScratchFolder();
void removeScratchFolder(const std::string &folder);

// Writes text to path.
void writeText(const std::string &path, const std::string &text);
// The contents of path ("" when it cannot be read).
std::string readText(const std::string &path);

// Reads an SGF text through a temporary file; null when the reader refuses it.
sgf_node *readSgfText(const std::string &text);

// A compact form of a tree: ";" per node, NAME[value] per property in list order, a single
// child inline, several children each in parentheses. Recursive: for small trees only.
std::string describeTree(sgf_node *node);

// The property name of a code without its padding space ("B", "AB").
std::string propName(const sgf_prop *prop);
