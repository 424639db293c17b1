// The game's executable: a desktop window, or a headless run that prints what happens.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <thread>

#include "app/CommandLine.h"
#include "app/GameEntries.h"
#include "core/GameRoot.h"
#include "core/GameStart.h"
#include "data/tables/validation/ContentValidationCommand.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/platform/Debug.h"
#include "engine/platform/QuitSignals.h"
#include "engine/render/SdlRenderer.h"
#include "engine/time/Time.h"
#include "sdk/Services.h"
#include "sdk/Settings.h"
#include "tutorial/maps/TutorialMapKeys.h"

namespace {

std::string WindowLine(const engine::SdlRenderer& window) {
  int w = 0, h = 0;
  window.windowSize(w, h);
  return std::to_string(w) + "x" + std::to_string(h) + " on " + window.videoDriver();
}

}  // namespace

int main(int argc, char** argv) {
  Kestovar::app::CommandLine cl;
  std::string error;
  if (!Kestovar::app::ParseCommandLine(argc, argv, cl, error)) {
    std::fprintf(stderr, "yuvantra: %s\nTry 'yuvantra --help'.\n", error.c_str());
    return 2;
  }
  if (cl.help) {
    std::fputs(Kestovar::app::HelpText().c_str(), stdout);
    return 0;
  }
  if (cl.version) {
    std::printf("yuvantra %s\n", YUVANTRA_VERSION);
    return 0;
  }
  engine::detail::SetStderrLevel(cl.logLevel == "error"     ? engine::LogType::Error
                                 : cl.logLevel == "warning" ? engine::LogType::Warning
                                                            : engine::LogType::Log);
  // The tables and registries, and the keys the tutorial maps name.
  if (cl.validateContent)
    return Kestovar::ContentValidationCommand::Run(cl.assetsFolder, stdout,
                                                   Kestovar::ShippedTutorialMapKeys());
  std::error_code ec;
  std::filesystem::create_directories(cl.dataFolder, ec);
  if (ec)
    std::fprintf(stderr, "yuvantra: cannot create the data folder %s: %s\n", cl.dataFolder.c_str(),
                 ec.message().c_str());

  std::printf("yuvantra %s (data: %s, assets: %s)\n", YUVANTRA_VERSION, cl.dataFolder.c_str(),
              cl.assetsFolder.c_str());
  std::fflush(stdout);

  // A window when there is a display; a screenshot without one is drawn offscreen.
  std::unique_ptr<engine::SdlRenderer> window;
  std::string why = "--headless";
  if (!cl.headless) {
    window = engine::SdlRenderer::Create(engine::SdlRendererOptions{}, why);
    if (window) std::printf("window: %s\n", WindowLine(*window).c_str());
  }
  if (!window && !cl.screenshot.empty()) {
    engine::SdlRendererOptions offscreen;
    offscreen.offscreen = true;
    std::string error;
    window = engine::SdlRenderer::Create(offscreen, error);
    if (window)
      std::printf("no window (%s): drawing offscreen for the screenshot, %s\n", why.c_str(),
                  WindowLine(*window).c_str());
    else
      std::printf("no window (%s) and no offscreen drawing (%s): running headless\n", why.c_str(),
                  error.c_str());
  } else if (!window && !cl.headless) {
    std::printf("no window (%s): running headless\n", why.c_str());
  }
  std::fflush(stdout);
  engine::SdlRenderer* sdl = window.get();

  engine::EngineConfig config;
  config.renderer = std::move(window);
  config.mousePresent = sdl != nullptr && std::string(sdl->videoDriver()) != "offscreen";
  config.dataFolder = cl.dataFolder;
  config.assetsFolder = cl.assetsFolder;
  config.version = YUVANTRA_VERSION;
  config.platform = engine::Platform::Android;
  config.targetFrameRate = 60;
  engine::Engine eng(std::move(config));
  // The outside clients: local stand-ins with the build settings and the player's keys file.
  sdk::Services::InstallLocal(sdk::Settings::Load());
  GameRoot::KeepCheatWindow = cl.cheats;

  // The game's assets, then its start scene; the start-up steps print as they happen.
  GameStart::RegisterAssets(eng.catalog(), cl.assetsFolder, Kestovar::app::ShippedEntries());
  GameStart::PreloadStartUpAssets(eng.catalog());
  GameRoot::StepListener() = [](const std::string& step) {
    if (step.rfind("new ", 0) == 0) return;  // the systems being made say nothing to a player
    std::printf("[%7.3f s] %s\n", engine::Time::unscaledTime(), step.c_str());
    std::fflush(stdout);
  };
  // While the game loads, a frame whose completions are due already does not wait for its turn.
  eng.SetLoadingPace([] { return !GameRoot::LoadComplete; });
  if (eng.catalog().Has("Main"))
    engine::Assets::LoadSceneAsync("Main");
  else
    engine::Debug::Log("no scene \"Main\" is registered: the engine runs with its empty start scene");

  auto wallStart = std::chrono::steady_clock::now();
  int rc = 0;
  if (sdl) {
    rc = eng.RunDesktop(cl.seconds);
  } else {
    // Fixed steps paced to the wall clock, so that what the game waits for in real time (the
    // reference-time request) has the time it would have on a device. A frame the loading pace
    // hurries passes the real time since the frame before, and the pacing goes on from it.
    using SteadyClock = std::chrono::steady_clock;
    const auto step =
        std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(1.0 / cl.fps));
    double delta = 1.0 / cl.fps, played = 0;
    auto last = SteadyClock::now(), next = last;
    // Ctrl-C quits as closing the window does: paused, saved, quit.
    engine::QuitSignals::Install();
    while ((cl.seconds < 0 || played + 1e-9 < cl.seconds) && !eng.hasQuit()) {
      if (engine::QuitSignals::Requested()) {
        eng.RequestClose();
        break;
      }
      eng.Tick(delta);
      played += delta;
      next += step;
      delta = 1.0 / cl.fps;
      if (eng.WaitForNextFrame(next)) {
        next = SteadyClock::now();
        delta = std::chrono::duration<double>(next - last).count();
      }
      last = next;
    }
  }
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  std::printf("ran %d frames, %.3f s of game time in %.3f s\n", engine::Time::frameCount(),
              engine::Time::unscaledTime(), wall);
  if (!cl.screenshot.empty()) {
    if (sdl && sdl->SaveScreenshot(cl.screenshot)) {
      std::printf("screenshot: %s\n", cl.screenshot.c_str());
    } else {
      std::fprintf(stderr, "yuvantra: no screenshot was written to %s\n", cl.screenshot.c_str());
      rc = 1;
    }
  }
  return rc;
}
