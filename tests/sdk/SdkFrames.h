#pragma once
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/Debug.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TempFolder.h"
#include "engine/time/Time.h"
#include "sdk/Services.h"

// A headless engine on a data folder of its own, for the sdk clients; keeps every log line for the
// test. (The game's suites use GameHarness instead.)
class SdkFrames {
 public:
  SdkFrames() { Start(); }
  ~SdkFrames() { engine_.reset(); }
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

  const std::filesystem::path& folder() const { return temp_.path(); }
  std::string Read(const std::string& name) const {
    std::ifstream in(folder() / name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  void Write(const std::string& name, std::string_view text) const {
    std::filesystem::create_directories((folder() / name).parent_path());
    std::ofstream(folder() / name, std::ios::binary) << text;
  }
  int Count(engine::LogType t) const { return logs.Count(t); }
  bool Logged(std::string_view part) const { return logs.Logged(part); }

  engine::testing::LogCapture logs;

 private:
  void Start() {
    engine::EngineConfig config;
    config.dataFolder = folder().string();
    config.randomSeed = 12345;
    engine_ = std::make_unique<engine::Engine>(std::move(config));
  }
  engine::testing::TempFolder temp_;
  std::unique_ptr<engine::Engine> engine_;
};
