#pragma once
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/Debug.h"
#include "engine/time/Time.h"
#include "sdk/Services.h"

// A headless engine on a data folder of its own, for the sdk clients; keeps every log line for the
// test. (The game's suites use GameHarness instead.)
class SdkFrames {
 public:
  SdkFrames() {
    std::string pattern = (std::filesystem::temp_directory_path() / "yuvantra-sdk-XXXXXX").string();
    if (char* made = ::mkdtemp(pattern.data())) folder_ = made;
    engine::detail::SetLogSink([this](engine::LogType t, std::string_view m) {
      logs.push_back({t, std::string(m)});
    });
    engine::detail::SetStderrLevel(engine::LogType::Exception);
    Start();
  }
  ~SdkFrames() {
    engine_.reset();
    engine::detail::SetLogSink(nullptr);
    engine::detail::SetStderrLevel(engine::LogType::Log);
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  SdkFrames(const SdkFrames&) = delete;
  SdkFrames& operator=(const SdkFrames&) = delete;

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine_->Tick(1.0 / 60);
  }
  int frame() const { return engine::Time::frameCount(); }
  engine::Engine& engine() { return *engine_; }

  // A new run on the same data folder: the engine is torn down and built again.
  void Restart() {
    engine_.reset();
    Start();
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
  void Start() {
    engine::EngineConfig config;
    config.dataFolder = folder_.string();
    config.randomSeed = 12345;
    engine_ = std::make_unique<engine::Engine>(std::move(config));
  }
  std::filesystem::path folder_;
  std::unique_ptr<engine::Engine> engine_;
};
