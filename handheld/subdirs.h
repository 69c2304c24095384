#pragma once
// Listing of the subfolders of a folder.
#include <string>
#include <vector>

// Fills names with the subfolders of directory not starting with '.', each with a
// trailing '/', sorted as the file browser sorts names, at most max of them (and
// at most 2048); gives their count, 0 when the folder cannot be opened.
int list_subdirs(const char *directory, int max, std::vector<std::string> &names);
