/*
 * Texts are read by way of real files: readSgfText writes its text into a fresh scratch folder,
 * has sgfReadFile load it, and removes the folder before returning the tree, which the caller must
 * free. describeTree turns a tree back into one string that tests can compare.
 */
#include "sgf_fixtures.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "sgf/sgfreader.h"

std::string makeScratchFolder()
{
  std::string pattern = (std::filesystem::temp_directory_path() / "sgf-test-XXXXXX").string();
  // mkdtemp replaces the X's in the buffer itself, so it needs the string's own writable storage.
  // A failure gives "" to the caller.
  char *made = mkdtemp(pattern.data());
  return made ? std::string(made) : std::string();
}

void removeScratchFolder(const std::string &folder)
{
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

void writeText(const std::string &path, const std::string &text)
{
  std::ofstream out(path, std::ios::binary);
  out << text;
}

std::string readText(const std::string &path)
{
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

sgf_node *readSgfText(const std::string &text)
{
  std::string folder = makeScratchFolder();
  std::string path = folder + "/record.sgf";
  writeText(path, text);
  sgf_node *root = sgfReadFile(path.c_str());
  removeScratchFolder(folder);
  return root;
}

std::string propName(const sgf_prop *prop)
{
  std::string name(1, static_cast<char>(prop->code & 0xff));
  // The high byte holds the second letter, or a space for one-letter names: 0x2042 gives "B",
  // 0x4241 gives "AB".
  if ((prop->code >> 8) != ' ')
    name += static_cast<char>(prop->code >> 8);
  return name;
}

std::string describeTree(sgf_node *node)
{
  std::string text = ";";
  for (sgf_prop *prop = node->first_prop; prop; prop = prop->next)
    text += propName(prop) + "[" + prop->text + "]";
  if (node->first_child && !node->first_child->next_sibling)
    return text + describeTree(node->first_child);
  for (sgf_node *child = node->first_child; child; child = child->next_sibling)
    text += "(" + describeTree(child) + ")";
  return text;
}
