// Start-up, two ways.
//
// BM_LoadComplete: the real executable started headless, timed from the moment it is spawned to its
// "LoadComplete" step line on standard output, then killed. A new player starts on an empty data
// folder, a returning one on a copy of the folder the game itself left after a first run of one
// second; every run has a data folder of its own. The reference-time request is refused at once (its
// proxy is a local port that takes no connection), as on a device without network, so the figure is
// the game's and not the network's. Reported as min and median of the runs; after the runs, the
// median time of every line the game printed (the per-step timeline) for each player.
// The figure to beat: load complete under 100 ms after the start of the process, min and median,
// for both players. BENCH_STARTUP_EXE names another build of the executable to time (an earlier
// commit's, for a before-and-after).
//
// BM_StartUpAssets / BM_StartUpAsset: the CPU cost of the four registries and the 69 design tables
// the start-up loads, each followed by its Load (the lookups): the whole set, then each alone.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "core/Animations.h"
#include "core/Config.h"
#include "core/CoreAssets.h"
#include "core/Materials.h"
#include "core/SoundPlayer.h"
#include "data/tables/ILoader.h"
#include "data/tables/Tables.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/platform/Debug.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// ---- the real executable

// One line of the game's output and when it arrived, in milliseconds after the spawn.
struct Line {
  double ms;
  std::string text;
};

struct Run {
  bool ok = false;
  std::string error;
  double loadComplete = 0;  // seconds after the spawn
  std::vector<Line> lines;
};

// A local port that refuses every connection (bound, never listening) for as long as the bench runs.
int RefusingPort() {
  static int port = [] {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof at;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&at), &size) != 0)
      return 9;  // the discard port, closed on nearly every machine
    return static_cast<int>(ntohs(at.sin_port));
  }();
  return port;
}

// The bench's environment without its proxy settings, with every request sent to the refusing port.
std::vector<std::string> GameEnvironment() {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string entry = *e;
    std::string name = entry.substr(0, entry.find('='));
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    if (name.size() >= 6 && name.compare(name.size() - 6, 6, "_proxy") == 0) continue;
    env.push_back(std::move(entry));
  }
  const std::string proxy = "http://127.0.0.1:" + std::to_string(RefusingPort());
  for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy"})
    env.push_back(std::string(name) + "=" + proxy);
  return env;
}

pid_t Spawn(const std::vector<std::string>& args, int outFd) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, outFd, 1);
  posix_spawn_file_actions_adddup2(&actions, outFd, 2);
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  static const std::vector<std::string> env = GameEnvironment();
  std::vector<char*> envp;
  for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Starts the game on `dataFolder` and reads its output until the LoadComplete step (stopAtLoad) or
// its end; the game is killed at that moment, or after `limitSeconds`.
Run StartGame(const std::string& dataFolder, double seconds, bool stopAtLoad, double limitSeconds = 20) {
  Run run;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    run.error = "no pipe";
    return run;
  }
  const char* other = std::getenv("BENCH_STARTUP_EXE");
  const std::string exe = other && *other ? other : YUVANTRA_EXE;
  const std::vector<std::string> args = {exe,      "--headless", "--seconds", std::to_string(seconds),
                                         "--data", dataFolder,   "--assets",  YUVANTRA_SOURCE_ASSETS};
  const auto start = Clock::now();
  pid_t pid = Spawn(args, fds[1]);
  close(fds[1]);
  if (pid < 0) {
    close(fds[0]);
    run.error = "cannot start " + args[0];
    return run;
  }
  auto sinceStart = [&start] { return std::chrono::duration<double>(Clock::now() - start).count(); };
  std::string pending;
  bool ended = false;
  while (!ended && !(stopAtLoad && run.ok)) {
    const double left = limitSeconds - sinceStart();
    if (left <= 0) {
      run.error = "no load complete within " + std::to_string(limitSeconds) + " s";
      break;
    }
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left * 1000) + 1) <= 0) continue;
    char buffer[4096];
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    const double at = sinceStart();
    if (n <= 0) {
      ended = true;
      break;
    }
    pending.append(buffer, static_cast<size_t>(n));
    for (size_t nl; (nl = pending.find('\n')) != std::string::npos; pending.erase(0, nl + 1)) {
      std::string text = pending.substr(0, nl);
      if (run.ok) continue;  // what comes after load complete is not the start-up's
      if (text.size() > 14 && text.ends_with("] LoadComplete")) {
        run.ok = true;
        run.loadComplete = at;
      }
      run.lines.push_back({at * 1000, std::move(text)});
    }
  }
  close(fds[0]);
  if (!ended || stopAtLoad) kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!run.ok && run.error.empty()) run.error = "the game ended without load complete";
  return run;
}

// A folder of its own, removed with the object.
struct Folder {
  Folder() {
    std::string pattern = (fs::temp_directory_path() / "yuvantra-bench-startup-XXXXXX").string();
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~Folder() {
    std::error_code ec;
    if (!path.empty()) fs::remove_all(path, ec);
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  std::string path;
};

// The data folder a returning player starts on: what the game left after its first second on an
// empty folder. Made once; empty when the game did not write its save.
const std::string& ReturningPlayerFolder() {
  static Folder folder;
  static const bool made = [] {
    if (folder.path.empty()) return false;
    Run first = StartGame(folder.path, 1.0, false);
    return first.ok && fs::exists(fs::path(folder.path) / "Master.dat");
  }();
  static const std::string none;
  return made ? folder.path : none;
}

// What every line took, by its text without the game-time stamp, in the order of first appearance.
struct Timeline {
  std::vector<std::string> order;
  std::map<std::string, std::vector<double>> times;

  void Add(const std::vector<Line>& lines) {
    for (const Line& line : lines) {
      std::string label = line.text;
      // The banner names the run's own folders.
      if (label.starts_with("yuvantra "))
        label = "(main) yuvantra " + label.substr(9, label.find(' ', 9) - 9);
      if (label.starts_with("[") && label.find(" s] ") != std::string::npos)
        label = label.substr(label.find(" s] ") + 4);
      if (label.size() > 90) label = label.substr(0, 87) + "...";
      auto [it, added] = times.try_emplace(label);
      if (added) order.push_back(label);
      it->second.push_back(line.ms);
    }
  }
  void Print(const char* title) const {
    if (order.empty()) return;
    std::printf("\n%s: median ms after the spawn (runs seen), in order of first appearance\n", title);
    for (const auto& label : order) {
      std::vector<double> t = times.at(label);
      std::sort(t.begin(), t.end());
      std::printf("  %8.1f  (%zu)  %s\n", t[t.size() / 2], t.size(), label.c_str());
    }
  }
};

Timeline& TimelineOf(bool returning) {
  static Timeline fresh, back;
  return returning ? back : fresh;
}

void BM_LoadComplete(benchmark::State& state) {
  const bool returning = state.range(0) == 1;
  state.SetLabel(returning ? "returning player" : "new player");
  if (returning && ReturningPlayerFolder().empty()) {
    state.SkipWithError("the first run left no save to return to");
    return;
  }
  for (auto _ : state) {
    Folder folder;
    if (returning) {
      std::error_code ec;
      fs::copy(ReturningPlayerFolder(), folder.path, fs::copy_options::recursive, ec);
    }
    Run run = StartGame(folder.path, 10.0, true);
    if (!run.ok) {
      state.SkipWithError(run.error.c_str());
      return;
    }
    state.SetIterationTime(run.loadComplete);
    TimelineOf(returning).Add(run.lines);
  }
}
BENCHMARK(BM_LoadComplete)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Repetitions(11)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min",
                        [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->ReportAggregatesOnly(true);

// ---- the registries and tables, in this process

struct Registry {
  const char* address;
  std::type_index type;
  // The loaded asset as the interface its Load is on.
  Kestovar::ILoader* (*loader)(void*);
};

template <class T>
Registry Entry(const char* address) {
  return {address, typeid(T), [](void* p) -> Kestovar::ILoader* { return static_cast<T*>(p); }};
}

const std::vector<Registry>& Registries() {
  static const std::vector<Registry> all{
      Entry<Kestovar::Animations>("Animations"), Entry<Kestovar::Materials>("Materials"),
      Entry<Kestovar::SoundPlayer>("SoundPlayer"), Entry<Kestovar::Config>("Config"),
      Entry<Kestovar::Tables>("Tables")};
  return all;
}

// Info and warnings stay off standard error; the first warning or error fails the run.
struct QuietLog {
  QuietLog() {
    engine::detail::SetStderrLevel(engine::LogType::Exception);
    engine::detail::SetLogSink([this](engine::LogType type, std::string_view message) {
      if (type != engine::LogType::Log && first.empty()) first = std::string(message);
    });
  }
  ~QuietLog() {
    engine::detail::SetLogSink(nullptr);
    engine::detail::SetStderrLevel(engine::LogType::Log);
  }
  std::string first;
};

// Loads one registry and builds its lookups; false when it did not load.
bool LoadOne(engine::AssetCatalog& catalog, const Registry& r) {
  bool mismatch = false;
  std::shared_ptr<void> asset = catalog.LoadAsset(r.address, r.type, mismatch);
  if (!asset || mismatch) return false;
  r.loader(asset.get())->Load();
  benchmark::DoNotOptimize(asset.get());
  return true;
}

void BM_StartUpAssets(benchmark::State& state) {
  QuietLog log;
  engine::AssetCatalog catalog;
  Kestovar::CoreAssets::RegisterAssets(catalog, YUVANTRA_SOURCE_ASSETS);
  for (auto _ : state) {
    for (const auto& r : Registries()) {
      if (!LoadOne(catalog, r)) {
        state.SkipWithError((std::string(r.address) + " did not load").c_str());
        return;
      }
    }
  }
  if (!log.first.empty()) state.SkipWithError(log.first.c_str());
}
BENCHMARK(BM_StartUpAssets)->Unit(benchmark::kMillisecond);

void BM_StartUpAsset(benchmark::State& state) {
  QuietLog log;
  engine::AssetCatalog catalog;
  Kestovar::CoreAssets::RegisterAssets(catalog, YUVANTRA_SOURCE_ASSETS);
  const Registry& r = Registries()[static_cast<std::size_t>(state.range(0))];
  state.SetLabel(r.address);
  for (auto _ : state) {
    if (!LoadOne(catalog, r)) {
      state.SkipWithError((std::string(r.address) + " did not load").c_str());
      return;
    }
  }
  if (!log.first.empty()) state.SkipWithError(log.first.c_str());
}
BENCHMARK(BM_StartUpAsset)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace

// The benchmarks, then the timelines of the runs of the executable.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  TimelineOf(false).Print("new player");
  TimelineOf(true).Print("returning player");
  std::fflush(stdout);
  return 0;
}
