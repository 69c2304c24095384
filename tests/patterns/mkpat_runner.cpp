/*
 * Builds a shell command around the generator, captures its merged output through a pipe and
 * reduces the run to a tool_run.
 */
#include "mkpat_runner.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include <sys/wait.h>

namespace pattern_testing {

tool_run run_mkpat(const std::string &arguments, const std::string &output)
{
  // Without this, a file left by an earlier run would count as written.
  std::remove(output.c_str());
  std::string command = std::string(QUORVEL_MKPAT) + " " + arguments + " -o " + output + " 2>&1";
  FILE *pipe = popen(command.c_str(), "r");
  std::string messages;
  char buffer[512];
  while (fgets(buffer, sizeof(buffer), pipe))
    messages += buffer;
  int status = pclose(pipe);
  bool written = std::ifstream(output).good();
  std::remove(output.c_str());
  std::remove((output + ".tmp").c_str());
  // Exit code 2 gives 2; a shell that did not exit normally gives -1.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, messages, written};
}

std::string write_text_file(const std::string &path, const std::string &text)
{
  // The temporary stream closes here, so the text is flushed before the path is returned.
  std::ofstream(path) << text;
  return path;
}

std::string read_text_file(const std::string &path)
{
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace pattern_testing
