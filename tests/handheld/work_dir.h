// A fresh temporary working directory for one test, left and removed at its end.
#pragma once

#include <string>

class work_dir {
 public:
  work_dir();
  ~work_dir();
  work_dir(const work_dir&) = delete;
  work_dir& operator=(const work_dir&) = delete;

  // Absolute path of the directory.
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::string previous_;
};

// Writes text to the file at path (relative to the working directory); true on success.
bool write_file(const std::string& path, const std::string& text);
// Contents of the file at path, or "" when it cannot be read.
std::string read_file(const std::string& path);
// True when path exists.
bool file_exists(const std::string& path);
