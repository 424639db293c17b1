#pragma once
// The main screens on a headless engine with the shipped templates: a root on an object (its
// start-up held back, its routines running) with the shipped systems, fixture tables, the main data
// mode, the UI roots with the loading overlay, a recording sound player, and on request a village:
// a registered village mode with its camera, and a stage with the farm and subjugation roots and a
// ground that counts its foothold redraws.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameRoot.h"
#include "core/SoundPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/testing/HarnessOptions.h"
#include "tests/data/player/FixtureTables.h"
#include "village/InGameBarracksEnd.h"
#include "village/InGameTycoon.h"

class HUDBottom;
class Loading;
class PanAndZoom;
class StageData;
class UserDataSystem;
class IUserDataMode;
namespace Kestovar {
class UISystem;
}

namespace screenstest {

class RecordingSound : public Kestovar::SoundPlayer {
 public:
  engine::AudioSource* PlaySound(const std::string& key) override {
    played.push_back(key);
    return nullptr;
  }
  int Count(const std::string& key) const;
  std::vector<std::string> played;
};

// The village mode of the bed: registered by hand, it loads nothing itself.
class BedVillage : public InGameTycoon {
 public:
  void Load() override {}
  void LoadUI() override {}
};

class CountingGround : public InGameBarracksEnd {
 public:
  void RefreshHeroSlot() override { ++heroSlotRedraws; }
  int heroSlotRedraws = 0;
};

class ScreensTestBed : public ::testing::Test, protected FixtureTables {
 protected:
  explicit ScreensTestBed(engine::testing::HarnessOptions options = {});
  ~ScreensTestBed() override;

  UserDataSystem& user();
  IUserDataMode& mode();
  StageData& stage();
  Kestovar::UISystem& ui();
  Loading& overlay();

  void ClearTutorial(const std::string& key);
  // The village mode registered with its camera, its stage arrived with both roots and a ground.
  void Village();
  // The bottom pager opened over the village with the tutorials that lock its tabs done, started and
  // at rest, its buttons refreshed; kept in `bottom`.
  HUDBottom& Pager();
  // Steps until the pager's page move and scroll rest (four seconds at most), then a frame more.
  void Settle();
  // Error-level log lines so far.
  int Errors() const { return h.CountLogs(engine::LogType::Error); }

  engine::testing::Harness h;
  GameRoot* root = nullptr;
  engine::Ref<engine::GameObject> uiRoot, hudRoot, worldRoot;
  std::shared_ptr<RecordingSound> sound = std::make_shared<RecordingSound>();
  // Set by Village().
  BedVillage* village = nullptr;
  PanAndZoom* camera = nullptr;
  engine::Transform* farmRoot = nullptr;
  engine::Transform* subjugationRoot = nullptr;
  CountingGround* ground = nullptr;
  // Set by Pager().
  HUDBottom* bottom = nullptr;

 private:
  static engine::testing::HarnessOptions WithGame(engine::testing::HarnessOptions options);
};

}  // namespace screenstest
