/*
 * Moves the process into a new temporary directory and back, so relative paths given to the file
 * helpers land there. The working directory is process-wide, so nested objects must end in reverse
 * order.
 */
#include "tests/handheld/work_dir.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

work_dir::work_dir() {
  char buffer[4096];
  previous_ = getcwd(buffer, sizeof buffer) ? buffer : ".";
  std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-XXXXXX").string();
  // mkdtemp fills in the X's inside pattern itself, so pattern then holds the real name.
  path_ = mkdtemp(pattern.data()) ? pattern : "";
  if (!path_.empty() && chdir(path_.c_str()) != 0) path_.clear();
}

work_dir::~work_dir() {
  // Leaves before deleting; if going back fails, the directory is kept.
  if (chdir(previous_.c_str()) != 0) return;
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

bool write_file(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool file_exists(const std::string& path) { return std::filesystem::exists(path); }
