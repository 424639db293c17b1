// The game killed at random moments while it saves, then started on what it left. Every start must
// load the newest complete save (or its backup), never start fresh over a good copy, and never fail
// start after start. The saves are immediate ones and, in half the runs, the frame step's saves on
// the writer thread. The suite runs a short version; `make test-kill-full` runs RELIABILITY_KILLS.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/testing/TempFolder.h"

namespace fs = std::filesystem;

namespace {

struct Outcome {
  bool exited = false;
  int code = -1;
  bool timedOut = false;
  std::string output;
};

pid_t Spawn(const std::vector<std::string>& args, int outFd) {
  pid_t pid = fork();
  if (pid == 0) {
    if (outFd >= 0) {
      dup2(outFd, 1);
      dup2(outFd, 2);
    } else {
      int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
    }
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  return pid;
}

// Runs a program to its end (killed after `seconds`), with its output.
Outcome RunProgram(const std::vector<std::string>& args, double seconds) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {};
  pid_t pid = Spawn(args, pipeFds[1]);
  close(pipeFds[1]);
  fcntl(pipeFds[0], F_SETFL, O_NONBLOCK);
  Outcome out;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  int status = 0;
  for (;;) {
    char buf[4096];
    ssize_t n;
    while ((n = read(pipeFds[0], buf, sizeof buf)) > 0) out.output.append(buf, static_cast<size_t>(n));
    if (waitpid(pid, &status, WNOHANG) == pid) break;
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      out.timedOut = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  char buf[4096];
  ssize_t n;
  while ((n = read(pipeFds[0], buf, sizeof buf)) > 0) out.output.append(buf, static_cast<size_t>(n));
  close(pipeFds[0]);
  out.exited = WIFEXITED(status);
  out.code = out.exited ? WEXITSTATUS(status) : -1;
  return out;
}

// How long a start may take before it counts as hung. A loaded machine (other builds, fuzzers)
// can slow a start tenfold, so the limit follows the slowest start seen so far; a start that
// overruns it is run again, on the same folder, with twice the time. Only a start that overruns
// every try is a boot loop, and a start that never ends is never counted as one that loaded.
class StartTimer {
 public:
  static constexpr int kTries = 3;
  double Limit() const { return std::clamp(slowest_ * 10, 60.0, 600.0); }
  void Ended(double seconds) { slowest_ = std::max(slowest_, seconds); }

 private:
  double slowest_ = 0;
};

// Runs a start, retrying it while it overruns; `retries` counts the extra tries taken.
Outcome RunStart(const std::vector<std::string>& args, StartTimer& timer, int& retries) {
  double limit = timer.Limit();
  Outcome out;
  for (int attempt = 0; attempt < StartTimer::kTries; ++attempt, limit *= 2) {
    const auto began = std::chrono::steady_clock::now();
    out = RunProgram(args, limit);
    if (!out.timedOut) {
      timer.Ended(std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
      return out;
    }
    ++retries;
  }
  return out;
}

int Kills() {
  const char* env = std::getenv("RELIABILITY_KILLS");
  return env && std::atoi(env) > 0 ? std::atoi(env) : 40;
}

TEST(KillDuringSave, EveryStartLoadsTheNewestCompleteSave) {
  engine::testing::TempFolder temp;
  ASSERT_FALSE(temp.path().empty());
  const std::string data = (temp.path() / "data").string();
  const std::string log = (temp.path() / "saved.log").string();
  fs::create_directories(data);
  const std::string loop = RELIABILITY_SAVE_LOOP;
  const std::string game = YUVANTRA_EXE;
  const std::string assets = YUVANTRA_SOURCE_ASSETS;
  StartTimer checkTimer, gameTimer;
  int retries = 0;
  auto startGame = [&] {
    return RunStart(
        {game, "--headless", "--seconds", "1", "--data", data, "--assets", assets, "--log", "error"},
        gameTimer, retries);
  };

  // The folder begins as the game leaves it for a new player.
  Outcome first = startGame();
  ASSERT_TRUE(first.exited && first.code == 0) << first.output;

  std::mt19937 random(20261227u);
  const int kills = Kills();
  int loaded = 0, fromBackup = 0, lost = 0, fresh = 0, bootLoops = 0, gameStarts = 0, withTemporaries = 0,
      leftTemporaries = 0;
  std::string failures;
  for (int run = 0; run < kills; ++run) {
    // Half the runs write the backup copy after every save, so kills land in both files' writes; half
    // save the way the frame step does, on the writer thread, so kills land in its writes too.
    std::vector<std::string> args{loop, "loop", data, log};
    if (run % 2 == 1) args.push_back("backup-every-save");
    if (run % 4 >= 2) args.push_back("background");
    pid_t pid = Spawn(args, -1);
    ASSERT_GT(pid, 0);
    // The start itself takes tens of milliseconds; the kill lands before, during or well after it.
    std::uniform_int_distribution<int> delay(0, 400);
    std::this_thread::sleep_for(std::chrono::milliseconds(delay(random)));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);

    Outcome check = RunStart({loop, "check", data, log}, checkTimer, retries);
    if (check.timedOut || !check.exited) {
      ++bootLoops;
      failures += "run " + std::to_string(run) + ": the start did not end (" +
                  (check.timedOut ? "still running after every try" : "killed by a signal") + ")\n" +
                  check.output;
    } else if (check.code != 0) {
      if (check.output.find("fresh start") != std::string::npos)
        ++fresh;
      else if (check.output.find("temporary files") != std::string::npos)
        ++leftTemporaries;
      else
        ++lost;
      failures += "run " + std::to_string(run) + ": " + check.output;
    } else {
      ++loaded;
      if (check.output.find(" backup ") != std::string::npos) ++fromBackup;
      if (check.output.find("temporaries=0") == std::string::npos) ++withTemporaries;
    }
    // Now and then the game itself starts on the folder; it must come up, every time.
    if (run % 10 == 9) {
      ++gameStarts;
      Outcome started = startGame();
      if (started.timedOut || !started.exited || started.code != 0) {
        ++bootLoops;
        failures += "run " + std::to_string(run) + ": the game did not start\n" + started.output;
      }
    }
  }
  Outcome last = RunStart({loop, "check", data, log}, checkTimer, retries);
  RecordProperty("kills", kills);
  std::printf(
      "kill-during-save: %d kills, %d starts loaded the newest save (%d from the backup), %d lost, "
      "%d fresh over a good copy, %d boot loops, %d game starts, %d starts cleared temporary files, "
      "%d starts run again after overrunning (limits %.0f s / %.0f s)\n",
      kills, loaded, fromBackup, lost, fresh, bootLoops, gameStarts, withTemporaries, retries,
      checkTimer.Limit(), gameTimer.Limit());
  EXPECT_EQ(lost, 0) << failures;
  EXPECT_EQ(fresh, 0) << failures;
  EXPECT_EQ(bootLoops, 0) << failures;
  EXPECT_EQ(leftTemporaries, 0) << failures;
  EXPECT_EQ(loaded, kills);
  EXPECT_FALSE(last.timedOut) << last.output;
  EXPECT_EQ(last.code, 0) << last.output;
}

}  // namespace
