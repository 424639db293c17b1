/*
 * Keeps the run's settings in one process-wide record: ConfigureApplication fills it, the
 * accessors read it and ResetApplication puts the defaults back. Opening a link records it,
 * filters it by scheme, and only in a windowed run goes on to start the desktop's opener as a
 * child process. The main thread's id is held apart from that record, so a reset leaves it alone.
 */
#include "engine/platform/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "engine/core/Engine.h"
#include "engine/platform/DataFolders.h"

extern char** environ;

namespace engine {

namespace {
struct AppState {
  std::string version = "1.0.0";
  Platform platform = Platform::Android;
  int targetFrameRate = 60;
  bool windowed = false;
  std::vector<std::string> openedUrls;
};
AppState& State() {
  static AppState s;
  return s;
}
// Until SetMainThread runs, the first thread to ask counts as the main one, because its call
// initialises the static.
std::thread::id& MainId() {
  static std::thread::id id = std::this_thread::get_id();
  return id;
}
// Compares case-sensitively and wants something after the colon: "mailto:" alone has 7 characters,
// not more than 7, and fails.
bool AllowedScheme(std::string_view url) {
  for (std::string_view s : {"https:", "http:", "mailto:"})
    if (url.size() > s.size() && url.substr(0, s.size()) == s) return true;
  return false;
}
}  // namespace

Event<const std::string&, const std::string&, LogType>& Application::logMessageReceived() {
  static Event<const std::string&, const std::string&, LogType> e;
  return e;
}
const std::string& Application::version() { return State().version; }
Platform Application::platform() { return State().platform; }
bool Application::isMobilePlatform() {
  return State().platform == Platform::Android || State().platform == Platform::IPhone;
}
std::string Application::persistentDataPath() { return detail::DataFolder(); }

void Application::OpenURL(std::string_view url) {
  // Recorded before the checks, so the list also holds refused links and those of runs without a
  // window.
  State().openedUrls.emplace_back(url);
  if (!AllowedScheme(url)) {
    Debug::LogWarning("OpenURL refused a link that is not http, https or mailto: " + std::string(url));
    return;
  }
  if (!State().windowed) return;
  // One program argument, no shell: the link cannot become a command.
  std::string arg(url);
  // posix_spawnp takes pointers to non-const char, so both arguments are writable buffers rather
  // than literals.
  char prog[] = "xdg-open";
  char* argv[] = {prog, arg.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    Debug::LogWarning("OpenURL: could not start the desktop's opener");
    return;
  }
  // Reaped in the background so no zombie is left behind.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
}

void Application::Quit() {
  if (Engine* e = Engine::TryCurrent()) e->RequestQuit();
}

int Application::targetFrameRate() { return State().targetFrameRate; }
void Application::targetFrameRate(int fps) {
  if (fps <= 0) {
    Debug::LogWarning("targetFrameRate must be positive; kept at " + std::to_string(State().targetFrameRate));
    return;
  }
  State().targetFrameRate = fps;
}
const std::vector<std::string>& Application::openedUrls() { return State().openedUrls; }

namespace detail {
void ConfigureApplication(std::string version, Platform platform, int targetFrameRate, bool windowed) {
  auto& s = State();
  s.version = std::move(version);
  s.platform = platform;
  // 0 or -5 becomes 60 here, while the setter keeps the current rate for such values.
  s.targetFrameRate = targetFrameRate > 0 ? targetFrameRate : 60;
  s.windowed = windowed;
  s.openedUrls.clear();
}
void ResetApplication() {
  State() = AppState{};
}
void SetMainThread() { MainId() = std::this_thread::get_id(); }
bool IsMainThread() { return std::this_thread::get_id() == MainId(); }
}  // namespace detail

}  // namespace engine
