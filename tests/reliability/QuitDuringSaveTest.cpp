// Quitting while saves are on their way to the disk: Ctrl-C (SIGINT), SIGTERM and closing the window.
// The process must end on its own, with the newest state whole on disk and no write left half-done.
// The save loop hands a save to the writer thread every frame, so the signal lands during a write or
// right after one; the game itself is stopped the same ways, headless and in a window.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "data/player/UserDataBuffer.h"
#include "data/player/UserData_generated.h"
#include "engine/testing/TempFolder.h"
#include "tests/window/TestDisplay.h"

#ifdef RELIABILITY_HAS_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace fs = std::filesystem;

namespace {

// A child whose standard output and error are read as it runs.
class Child {
 public:
  explicit Child(const std::vector<std::string>& args) {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(fds[1], 1);
      dup2(fds[1], 2);
      close(fds[0]);
      std::vector<char*> argv;
      for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(fds[1]);
    out_ = fds[0];
    fcntl(out_, F_SETFL, O_NONBLOCK);
  }
  ~Child() {
    if (pid_ > 0 && !ended_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) close(out_);
  }

  pid_t pid() const { return pid_; }
  const std::string& output() {
    Read();
    return output_;
  }
  // Waits (at most `seconds`) until `ready` holds; false when it did not or the child ended first.
  bool WaitUntil(const std::function<bool()>& ready, double seconds) {
    const auto deadline = Deadline(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
      Read();
      if (ready()) return true;
      if (Ended()) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }
  // The exit code once the child ended by itself within `seconds`; none when a signal ended it or it
  // had to be killed.
  std::optional<int> Exit(double seconds) {
    const auto deadline = Deadline(seconds);
    while (!Ended()) {
      Read();
      if (std::chrono::steady_clock::now() > deadline) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status_, 0);
        ended_ = true;
        Read();
        return std::nullopt;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    Read();
    if (!WIFEXITED(status_)) return std::nullopt;
    return WEXITSTATUS(status_);
  }

 private:
  static std::chrono::steady_clock::time_point Deadline(double seconds) {
    return std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                  std::chrono::duration<double>(seconds));
  }
  bool Ended() {
    if (!ended_ && pid_ > 0 && waitpid(pid_, &status_, WNOHANG) == pid_) ended_ = true;
    return ended_ || pid_ <= 0;
  }
  void Read() {
    char buf[4096];
    ssize_t n;
    while (out_ >= 0 && (n = read(out_, buf, sizeof buf)) > 0) output_.append(buf, static_cast<size_t>(n));
  }

  pid_t pid_ = -1;
  int out_ = -1;
  int status_ = 0;
  bool ended_ = false;
  std::string output_;
};

long LastLine(const std::string& path) {
  std::ifstream in(path);
  long value = 0, last = -1;
  while (in >> value) last = value;
  return last;
}

// The save in a file, verified; none when it is missing or no whole save.
std::shared_ptr<const Kestovar::UserDataBuffer> ReadSave(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return Kestovar::UserDataBuffer::FromBytes(std::move(bytes));
}

// What a write stopped half-way leaves beside the files.
std::vector<std::string> Temporaries(const fs::path& folder) {
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().find(".tmp") != std::string::npos)
      found.push_back(entry.path().filename().string());
  return found;
}

TEST(QuitDuringSave, ASignalAmidTheFrameStepsSavesLeavesTheNewestSaveWhole) {
  engine::testing::TempFolder temp;
  ASSERT_FALSE(temp.path().empty());
  const fs::path data = temp.path() / "data";
  fs::create_directories(data);
  std::mt19937 random(20270103u);
  for (int run = 0; run < 8; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    const std::string log = (temp.path() / ("saved" + std::to_string(run) + ".log")).string();
    std::vector<std::string> args{RELIABILITY_SAVE_LOOP, "loop", data.string(), log, "background"};
    if (run % 2 == 1) args.push_back("backup-every-save");
    Child loop(args);
    ASSERT_GT(loop.pid(), 0);
    // Saves are on their way once the loop has handed some over.
    ASSERT_TRUE(loop.WaitUntil([&] { return LastLine(log + ".handed") > 0; }, 60)) << loop.output();
    std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 40)(random)));
    kill(loop.pid(), run % 4 == 3 ? SIGTERM : SIGINT);
    const auto code = loop.Exit(60);
    ASSERT_TRUE(code.has_value()) << "the loop did not end by itself\n" << loop.output();
    ASSERT_EQ(*code, 0) << loop.output();

    // The state at the quit is on disk, exactly: the last counter the loop logged.
    const auto save = ReadSave(data / "Master.dat");
    ASSERT_TRUE(save) << "the save is no whole save";
    EXPECT_EQ(save->Root().cash(), LastLine(log));
    EXPECT_GT(LastLine(log), 0);
    EXPECT_EQ(Temporaries(data), std::vector<std::string>{});
    if (run % 2 == 1) EXPECT_TRUE(ReadSave(data / "Master.dat.savebackup")) << "the backup is no whole save";
  }
}

// The game itself, stopped while it runs: the quit's save (it records the moment of the quit as the
// last login) must be whole on disk, newer than what was there before the signal.
class GameQuit : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(temp.path().empty());
    fs::create_directories(data);
  }
  std::vector<std::string> Args(bool window) {
    std::vector<std::string> args{YUVANTRA_EXE,           "--data", data.string(), "--assets",
                                  YUVANTRA_SOURCE_ASSETS, "--log",  "warning"};
    if (!window) args.push_back("--headless");
    return args;
  }
  int64_t LastLogin() {
    auto save = ReadSave(data / "Master.dat");
    return save ? save->Root().lastlogintime() : -1;
  }
  // Starts the game, waits for its start-up and a little more, stops it with `stop`, and checks the
  // save it leaves.
  void StopAndCheck(bool window, const std::function<bool(Child&)>& stop) {
    std::mt19937 random(static_cast<unsigned>(::getpid()));
    for (int run = 0; run < 3; ++run) {
      SCOPED_TRACE("run " + std::to_string(run));
      Child game(Args(window));
      ASSERT_GT(game.pid(), 0);
      ASSERT_TRUE(
          game.WaitUntil([&] { return game.output().find("] LoadComplete") != std::string::npos; }, 60))
          << game.output();
      // Around the saves the start-up asks for after the load.
      std::this_thread::sleep_for(
          std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 500)(random)));
      const int64_t before = LastLogin();
      ASSERT_TRUE(stop(game)) << game.output();
      const auto code = game.Exit(60);
      ASSERT_TRUE(code.has_value()) << "the game did not end by itself\n" << game.output();
      EXPECT_EQ(*code, 0) << game.output();
      EXPECT_NE(game.output().find("ran "), std::string::npos) << game.output();
      const int64_t after = LastLogin();
      EXPECT_GT(after, before) << "no save of the quit is on disk\n" << game.output();
      EXPECT_EQ(Temporaries(data), std::vector<std::string>{});
    }
  }

  engine::testing::TempFolder temp;
  fs::path data = temp.path() / "data";
};

bool Signal(Child& game, int sig) {
  return kill(game.pid(), sig) == 0;
}

TEST_F(GameQuit, CtrlCHeadless) {
  StopAndCheck(false, [](Child& game) { return Signal(game, SIGINT); });
}

TEST_F(GameQuit, SigtermHeadless) {
  StopAndCheck(false, [](Child& game) { return Signal(game, SIGTERM); });
}

#ifdef RELIABILITY_HAS_X11
// Asks the window of `pid` to close, as a window manager's close button does (WM_DELETE_WINDOW).
bool CloseWindowOf(pid_t pid) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
  const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
  const Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
  bool sent = false;
  Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
  unsigned count = 0;
  if (pidAtom != None && XQueryTree(display, root, &root, &parent, &children, &count)) {
    for (unsigned i = 0; i < count && !sent; ++i) {
      Atom type = None;
      int format = 0;
      unsigned long items = 0, after = 0;
      unsigned char* value = nullptr;
      if (XGetWindowProperty(display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items,
                             &after, &value) == Success &&
          value != nullptr && items == 1 &&
          static_cast<pid_t>(*reinterpret_cast<unsigned long*>(value)) == pid) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = children[i];
        event.xclient.message_type = protocols;
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(deleteWindow);
        event.xclient.data.l[1] = CurrentTime;
        sent = XSendEvent(display, children[i], False, NoEventMask, &event) != 0;
      }
      if (value != nullptr) XFree(value);
    }
    if (children != nullptr) XFree(children);
  }
  XFlush(display);
  XCloseDisplay(display);
  return sent;
}

TEST_F(GameQuit, ClosingTheWindow) {
  auto& display = windowtest::TestDisplay::Get();
  if (!display.ready()) GTEST_SKIP() << display.why();
  StopAndCheck(true, [](Child& game) {
    if (game.output().find("window: ") == std::string::npos) return false;
    return CloseWindowOf(game.pid());
  });
}

TEST_F(GameQuit, CtrlCInAWindow) {
  auto& display = windowtest::TestDisplay::Get();
  if (!display.ready()) GTEST_SKIP() << display.why();
  StopAndCheck(true, [](Child& game) {
    return game.output().find("window: ") != std::string::npos && Signal(game, SIGINT);
  });
}
#endif

}  // namespace
