#pragma once
// Running a program of the build from a reliability test, its output kept.
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace reliabilitytest {

struct Ran {
  bool exited = false;  // false: ended by a signal (a crash), or never started
  int code = -1;
  std::string output;  // standard output and error together
};

// Runs the shell command and waits for it to end.
inline Ran RunCommand(const std::string& command) {
  Ran ran;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return ran;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) ran.output.append(buf, n);
  const int status = pclose(pipe);
  ran.exited = WIFEXITED(status);
  ran.code = ran.exited ? WEXITSTATUS(status) : -1;
  return ran;
}

}  // namespace reliabilitytest
