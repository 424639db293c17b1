#pragma once
// A display for the window tests: the one in DISPLAY, else a private Xvfb started for this test
// process and stopped when it ends. Every wait here is bounded: a test never hangs on X.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace windowtest {

inline std::string FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= dirs.size()) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::filesystem::path candidate = std::filesystem::path(dirs.substr(start, end - start)) / name;
    if (!candidate.empty() && access(candidate.c_str(), X_OK) == 0) return candidate.string();
    start = end + 1;
  }
  return "";
}

inline pid_t Spawn(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Waits for a child at most `seconds`; kills it when it takes longer. The exit status, or -1.
inline int WaitFor(pid_t pid, double seconds) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs a program to its end (at most `seconds`); true when it exits with 0.
inline bool Run(const std::vector<std::string>& args, double seconds = 10) {
  std::string exe = FindProgram(args.at(0));
  if (exe.empty()) return false;
  std::vector<std::string> full = args;
  full[0] = exe;
  pid_t pid = Spawn(full);
  return pid > 0 && WaitFor(pid, seconds) == 0;
}

class TestDisplay {
 public:
  static TestDisplay& Get() {
    static TestDisplay display;
    return display;
  }
  bool ready() const { return ready_; }
  const std::string& why() const { return why_; }
  bool ownServer() const { return xvfb_ > 0; }

  ~TestDisplay() {
    if (xvfb_ > 0) {
      kill(xvfb_, SIGTERM);
      if (WaitFor(xvfb_, 5) < 0) kill(xvfb_, SIGKILL);
    }
  }

 private:
  TestDisplay() {
    if (const char* d = std::getenv("DISPLAY"); d != nullptr && *d != '\0') {
      ready_ = true;
      return;
    }
    std::string xvfb = FindProgram("Xvfb");
    if (xvfb.empty()) {
      why_ = "no display and Xvfb is not installed (tools/setup installs it): window tests skipped";
      return;
    }
    // Xvfb picks a free display itself and writes its number to the pipe once it accepts clients.
    int fds[2];
    if (pipe(fds) != 0) {
      why_ = "cannot make a pipe for Xvfb";
      return;
    }
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    xvfb_ = Spawn({xvfb, "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24", "-nolisten",
                   "tcp", "-noreset"});
    close(fds[1]);
    std::string number;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (xvfb_ > 0 && std::chrono::steady_clock::now() < deadline) {
      pollfd p{fds[0], POLLIN, 0};
      if (poll(&p, 1, 100) <= 0) continue;
      char c = 0;
      if (read(fds[0], &c, 1) != 1 || c == '\n') break;
      number += c;
    }
    close(fds[0]);
    if (number.empty()) {
      why_ = "Xvfb did not start: window tests skipped";
      if (xvfb_ > 0) {
        kill(xvfb_, SIGKILL);
        WaitFor(xvfb_, 5);
      }
      xvfb_ = -1;
      return;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
    ready_ = true;
  }

  bool ready_ = false;
  std::string why_;
  pid_t xvfb_ = -1;
};

}  // namespace windowtest
