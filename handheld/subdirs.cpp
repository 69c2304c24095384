#include "handheld/subdirs.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstdio>

#include "handheld/file_browser.h"

int list_subdirs(const char *directory, int max, std::vector<std::string> &names) {
  names.clear();
  DIR *dir = opendir(directory);
  if (!dir)
    return 0;
  if (max > BROWSER_MAX_ENTRIES)
    max = BROWSER_MAX_ENTRIES;
  std::vector<browser_entry> found;
  while (dirent *entry = readdir(dir)) {
    if (entry->d_name[0] == '.')
      continue;
    bool is_dir = entry->d_type == DT_DIR;
    if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
      std::string path = std::string(directory) + "/" + entry->d_name;
      struct stat st;
      is_dir = stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    }
    if (!is_dir)
      continue;
    browser_entry listed{BROWSER_DIR, {}};
    snprintf(listed.name, sizeof listed.name, "%s/", entry->d_name);
    found.push_back(listed);
  }
  closedir(dir);
  // The file browser's order: upper-cased names compared by signed bytes.
  std::vector<browser_entry *> order;
  for (browser_entry &listed : found)
    order.push_back(&listed);
  sort_entries(order.data(), 0, (int)order.size());
  for (int k = 0; k < (int)order.size() && k < max; k++)
    names.push_back(order[k]->name);
  return (int)names.size();
}
