/*
 * Collects a folder's direct subfolders in a local list, sorts them and only then trims, so the
 * limit keeps the first names in sort order, not the first ones read.
 */
#include "handheld/subdirs.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

#include "handheld/file_browser.h"

int list_subdirs(const char *directory, int max, std::vector<std::string> &names) {
  names.clear();
  DIR *dir = opendir(directory);
  if (!dir)
    return 0;
  if (max > 2048)
    max = 2048;
  std::vector<std::string> found;
  while (dirent *entry = readdir(dir)) {
    if (entry->d_name[0] == '.')
      continue;
    bool is_dir = entry->d_type == DT_DIR;
    // The entry type may be unknown, or that of a link; stat follows links, so a link to a folder
    // counts and a dangling one does not.
    if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
      std::string path = std::string(directory) + "/" + entry->d_name;
      struct stat st;
      is_dir = stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    }
    if (is_dir)
      found.push_back(std::string(entry->d_name) + "/");
  }
  closedir(dir);
  std::sort(found.begin(), found.end(), [](const std::string &a, const std::string &b) {
    return compare_folded_names(a.c_str(), b.c_str()) < 0;
  });
  if ((int)found.size() > max)
    found.resize(max);
  names = found;
  return (int)names.size();
}
