#pragma once
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/MainThread.h"
#include "engine/platform/DataFolders.h"
#include "engine/platform/Debug.h"
#include "engine/time/TimeState.h"
#include "sdk/Answer.h"
#include "sdk/Services.h"

// What the sdk clients need of the engine: a data folder of their own, the frame clock and the
// completion phase that runs the main-thread posts. Keeps every log line for the test.
class SdkFrames {
 public:
  SdkFrames() {
    std::string pattern = (std::filesystem::temp_directory_path() / "yuvantra-sdk-XXXXXX").string();
    if (char* made = ::mkdtemp(pattern.data())) folder_ = made;
    engine::detail::SetDataFolder(folder_.string());
    engine::detail::Clocks() = {};
    engine::detail::SetLogSink([this](engine::LogType t, std::string_view m) { logs.push_back({t, std::string(m)}); });
    engine::detail::SetStderrLevel(engine::LogType::Exception);
  }
  ~SdkFrames() {
    TearDownEngine();
    engine::detail::SetLogSink(nullptr);
    engine::detail::SetStderrLevel(engine::LogType::Log);
    engine::detail::SetDataFolder({});
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  SdkFrames(const SdkFrames&) = delete;
  SdkFrames& operator=(const SdkFrames&) = delete;

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      auto& c = engine::detail::Clocks();
      ++c.frameCount;
      engine::detail::DrainMainThread(c.frameCount);
    }
  }
  int frame() const { return engine::detail::Clocks().frameCount; }

  // What the engine's teardown does to the sdk: answers still queued are dropped, the clients forgotten.
  void TearDownEngine() {
    sdk::Services::Reset();
    engine::detail::ResetMainThread();
  }
  // A new run on the same data folder.
  void Restart() {
    TearDownEngine();
    engine::detail::Clocks() = {};
  }

  const std::filesystem::path& folder() const { return folder_; }
  std::string Read(const std::string& name) const {
    std::ifstream in(folder_ / name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  void Write(const std::string& name, std::string_view text) const {
    std::filesystem::create_directories((folder_ / name).parent_path());
    std::ofstream(folder_ / name, std::ios::binary) << text;
  }
  int Count(engine::LogType t) const {
    int n = 0;
    for (auto& l : logs) n += l.type == t;
    return n;
  }
  bool Logged(std::string_view part) const {
    for (auto& l : logs)
      if (l.message.find(part) != std::string::npos) return true;
    return false;
  }

  struct Line {
    engine::LogType type;
    std::string message;
  };
  std::vector<Line> logs;

 private:
  std::filesystem::path folder_;
};
