#pragma once
// A root with the shipped wiring on a headless engine, the real mode switcher and tutorial system,
// recording doubles of the systems the launch chain calls, fixture tables, and two small mode
// scenes: "InGameTycoon" with a village mode and its camera, "TutorialScene" with a stand-in of the
// tutorial battle's mode.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GameEntries.h"
#include "core/GameRoot.h"
#include "core/SceneSystem.h"
#include "core/SoundPlayer.h"
#include "data/player/IUserDataMode.h"
#include "data/player/KvParameter.h"
#include "data/player/StageData.h"
#include "data/player/TimeSystem.h"
#include "data/player/UserDataSystem.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "platform/IAnalytics.h"
#include "progression/DailyContentsSystem.h"
#include "progression/GameNotificationSystem.h"
#include "progression/PopupAttendanceSystem.h"
#include "screens/HUDQuest.h"
#include "tests/data/player/FixtureTables.h"
#include "tutorial/TutorialSystem.h"
#include "ui/IScreenAction.h"
#include "ui/UIBase.h"
#include "ui/UISystem.h"
#include "village/InGameSystem.h"
#include "village/InGameTycoon.h"

class Loading;

namespace modetest {

// What the doubles and the test modes did, in order.
std::vector<std::string>& Journal();
// The entries of the journal that start with the prefix.
std::vector<std::string> JournalOf(const std::string& prefix);

// The village mode of the test scene. Its start notes the chain flag and asks for its stage, whose
// arrival runs the launch chain as the village stage's layout ends.
class TestVillage : public InGameTycoon {
 public:
  // The mode's start without the shipped stage: its own test stage stands in (LoadUI).
  void Load() override { InGameMode::Load(); }
  void LoadUI() override;
  void UnLoad() override;
  // False: the stage is not asked for (a mode that only registers).
  static bool askStage;
};

// Stands in for the tutorial battle's mode.
class TestTutorialMode : public InGameMode {
 public:
  void LoadUI() override;
};

// A HUD part of the group All.
class TestHudPart : public Kestovar::UIBase, public Kestovar::IScreenAction {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath{"Test/Page/ModeHudPart"};
  const std::vector<Kestovar::UIBase::HUDType>& HudType() const override { return groups; }
  bool IsScreenAction() const override { return slideState; }
  void ScreenAction(bool value) override { slideState = value; }
  bool IsScreenTopOn() const override { return false; }
  void ScreenTopOn(bool) override {}

  std::vector<Kestovar::UIBase::HUDType> groups{Kestovar::UIBase::HUDType::All};
  bool slideState = true;
};

class RecordingHUDQuest : public HUDQuest {
 public:
  void SetEraShow(bool value) override;
};

class RecordingAttendance : public PopupAttendanceSystem {
 public:
  void Init() override;
};

class RecordingTutorial : public TutorialSystem {
 public:
  void InitTuto(const std::string& key) override;
  void StartTutorial(const std::string& key) override;
  // A tutorial runs as far as the questions are concerned.
  bool IsActive(const std::string& key) const override { return running || TutorialSystem::IsActive(key); }
  bool running = false;
};

class RecordingSound : public Kestovar::SoundPlayer {
 public:
  void PlayBGM(const std::string& key, bool recovery) override;
};

class RecordingNotifications : public GameNotificationSystem {
 public:
  void UpdateNotification(NotificationCategory category) override;
};

class RecordingDaily : public DailyContentsSystem {
 public:
  void CheckDailyRefresh() override;
};

class RecordingSender : public IAnalytics {
 public:
  struct Sent {
    std::string name;
    std::vector<KvParameter> args;
  };
  void Event(IngameEventType, const std::string& name, const std::vector<KvParameter>& args) override {
    sent->push_back({name, args});
  }
  std::shared_ptr<std::vector<Sent>> sent = std::make_shared<std::vector<Sent>>();
};

class ModeTestBed : public ::testing::Test, protected FixtureTables {
 protected:
  ModeTestBed();
  ~ModeTestBed() override;

  UserDataSystem& user();
  IUserDataMode& mode();
  StageData& stage();
  RecordingTutorial& tutorial() { return static_cast<RecordingTutorial&>(root.TutorialSystem()); }
  Loading& overlay();
  // Starts the game type through the switcher and steps until its scene has loaded and the stage
  // has arrived.
  void StartMode(GameType type);
  // The registered mode as a T, or null.
  template <class T>
  T* Mode() {
    return root.InGameSystem().GetInGame<T>();
  }
  // The cached screen T when it is shown, else null.
  template <class T>
  T* Shown() {
    T* screen = root.UISystem().GetUI<T>();
    return screen && screen->gameObject().activeInHierarchy() ? screen : nullptr;
  }
  void ClearTutorial(const std::string& key);
  // n army units of the first barracks' line.
  void Army(int n);
  // A cleared record of main stage `num`.
  void ClearedStage(int num);
  // Three barracks (orders 0, 1, 2), two heroes and three units (one researched from the start).
  void StartingTables();
  int Sent(const std::string& name) const;
  int Errors() const { return h.CountLogs(engine::LogType::Error); }

  engine::testing::Harness h;
  GameRoot root{Kestovar::app::ShippedEntries()};
  engine::Ref<engine::GameObject> uiRoot, hudRoot, worldRoot;
  std::shared_ptr<RecordingSound> sound = std::make_shared<RecordingSound>();
  std::shared_ptr<std::vector<RecordingSender::Sent>> analytics;
};

}  // namespace modetest
