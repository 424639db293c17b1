/*
 * Gives player-data tests a real GameRoot in which the notification, quest and tutorial systems
 * are replaced by doubles. The constructor sets process-wide state (data folder, random seed,
 * clock, table instance), installs the doubles and then selects the main data mode; the destructor
 * clears the folder, clock and instances again. Tests act through user(), mode() and stage() and
 * read the outcome from the doubles. LoadVillage must run before AddSubjugationGround or
 * villageStage, which reach through the village it builds.
 */
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/GameEntries.h"
#include "core/GameRoot.h"
#include "core/SoundPlayer.h"
#include "data/player/IUserDataMode.h"
#include "data/player/StageData.h"
#include "data/player/TimeSystem.h"
#include "data/player/UserDataMain.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/Define.h"
#include "data/tables/SingletonScriptableObject.h"
#include "data/tables/Tables.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/DataFolders.h"
#include "engine/platform/PreferencesFlush.h"
#include "engine/system/Random.h"
#include "engine/testing/TempFolder.h"
#include "platform/IAnalytics.h"
#include "platform/KvAnalyticsProp.h"
#include "platform/PluginSystem.h"
#include "progression/GameNotificationSystem.h"
#include "progression/QuestSystem.h"
#include "tests/data/LogCapture.h"
#include "tests/data/player/FixtureTables.h"
#include "tutorial/TutorialSystem.h"
#include "village/InGameBarracksEnd.h"
#include "village/InGameBarracksSubjugationEnd.h"
#include "village/InGameStage.h"
#include "village/InGameSystem.h"
#include "village/InGameTycoon.h"

using Category = GameNotificationSystem::NotificationCategory;

// Records every re-evaluation and still runs the real rule.
class RecordingNotifications : public GameNotificationSystem {
 public:
  void UpdateNotification(Category category) override {
    // Noted before the real rule runs, so an update that the rule itself sets off would be listed
    // after its cause.
    updates.push_back(category);
    GameNotificationSystem::UpdateNotification(category);
  }
  void UpdateNotificationData(Category category, int targetIndex) override {
    dataUpdates.emplace_back(category, targetIndex);
    GameNotificationSystem::UpdateNotificationData(category, targetIndex);
  }
  // Looks at `updates` alone; calls with a target index are kept apart in `dataUpdates`.
  int Count(Category category) const {
    return static_cast<int>(std::count(updates.begin(), updates.end(), category));
  }

  std::vector<Category> updates;
  std::vector<std::pair<Category, int>> dataUpdates;
};

// Keeps what it is told without calling the base, so the calls recorded here move no real daily
// quest.
class RecordingQuests : public QuestSystem {
 public:
  void AddDailyQuestValue(DailyQuestType type, int value) override { added.emplace_back(type, value); }
  void SetDailyQuestSubscribe() override { ++subscribes; }
  int Total(DailyQuestType type) const {
    int n = 0;
    // Other types add 0: after (A, 2), (B, 5) and (A, 3), the total of A is 5.
    for (const auto& [t, v] : added) n += t == type ? v : 0;
    return n;
  }
  std::vector<std::pair<DailyQuestType, int>> added;
  int subscribes = 0;
};

class ScriptedTutorial : public TutorialSystem {
 public:
  // An empty key asks whether any tutorial runs. With `active` at "3", the keys "" and "3" give
  // true and "1" gives false; with `active` empty, even "" gives false.
  bool IsActive(const std::string& key) const override {
    return !active.empty() && (key.empty() || key == active);
  }
  std::string active;
};

class RecordingAnalytics : public IAnalytics {
 public:
  struct Sent {
    std::string name;
    std::vector<KvParameter> args;
    // The parameter of that key as text (integers in decimal), "" when absent.
    std::string Param(const std::string& key) const {
      for (const auto& p : args) {
        // The sign of `_value` picks the form: 7 reads as "7" and 0 as "0", while a negative value
        // means the text in `_strvalue`. The first parameter with the key wins.
        if (p._key == key) return p._value >= 0 ? std::to_string(p._value) : p._strvalue;
      }
      return "";
    }
    // Tells an absent parameter from one whose text is empty, which Param returns alike.
    bool Has(const std::string& key) const {
      return std::any_of(args.begin(), args.end(), [&](const KvParameter& p) { return p._key == key; });
    }
  };
  void Event(IngameEventType, const std::string& name, const std::vector<KvParameter>& args) override {
    events->push_back({name, args});
  }
  // Shared, because the recorder itself is moved into the plugin's list: the fixture's copy of
  // this pointer still reaches the events.
  std::shared_ptr<std::vector<Sent>> events = std::make_shared<std::vector<Sent>>();
};

// A test sets `walkers` to choose the unit count the game sees; the other overrides only take
// notes, so no unit is upgraded and no red dot changes.
class TestGround : public InGameBarracksEnd {
 public:
  int GroundUnitCount() const override { return walkers; }
  void SlotRedDotCheck(bool on) override { redDots.push_back(on); }
  void UpgradeUnit(int uid) override { upgraded.push_back(uid); }
  int walkers = 0;
  std::vector<bool> redDots;
  std::vector<int> upgraded;
};

class TestStage : public InGameStage {
 public:
  void OpenBarracks(int order, bool openHide) override { opened.emplace_back(order, openHide); }
  std::vector<std::pair<int, bool>> opened;
};

class TestTycoon : public InGameTycoon {
 public:
  void CheckPoolSize() override { ++poolChecks; }
  int poolChecks = 0;
};

class RecordingSound : public Kestovar::SoundPlayer {
 public:
  // Callers get null in place of an audio source. The fixture does not install this double; a test
  // that does can leave it set, as the destructor clears the sound instance.
  engine::AudioSource* PlaySound(const std::string& key) override {
    played.push_back(key);
    return nullptr;
  }
  std::vector<std::string> played;
};

// A root with recording doubles, the main data mode, fixture tables built per test, a fixed game
// clock (2024-03-05 12:00:00) and a temporary data folder for the preference store.
class PlayerFixture : public ::testing::Test, protected FixtureTables {
 protected:
  // Members are built before this body, so the root already exists when the folder, clock and
  // tables are set.
  PlayerFixture() {
    engine::detail::SetDataFolder(folder);
    engine::Random::InitState(12345);
    TimeSystem::standardTime = engine::DateTime(2024, 3, 5, 12, 0, 0, 0, engine::DateTimeKind::Local);
    Kestovar::SingletonScriptableObject<Kestovar::Tables>::SetInstance(tables);
    auto n = std::make_unique<RecordingNotifications>();
    // The plain pointer is taken before the move, which leaves `n` null; the root owns the double
    // from then on.
    notifications = n.get();
    root.Replace<GameNotificationSystem>(std::move(n));
    auto q = std::make_unique<RecordingQuests>();
    quests = q.get();
    root.Replace<QuestSystem>(std::move(q));
    auto t = std::make_unique<ScriptedTutorial>();
    tutorial = t.get();
    root.Replace<TutorialSystem>(std::move(t));
    auto a = std::make_unique<RecordingAnalytics>();
    events = a->events;
    root.PluginSystem().AnalyticsProp().analyticsList.push_back(std::move(a));
    // Last, so that whatever the switch calls meets the doubles, the fixture tables and the fixed
    // clock.
    user().ChangeDataMode(DataState::Main);
  }
  // Runs while the members still live. Without it the next test in the process would start with
  // this one's clock, tables, sound and folder.
  ~PlayerFixture() override {
    Kestovar::SingletonScriptableObject<Kestovar::Tables>::SetInstance(nullptr);
    Kestovar::SingletonScriptableObject<Kestovar::SoundPlayer>::SetInstance(nullptr);
    TimeSystem::standardTime = engine::DateTime(0, engine::DateTimeKind::Local);
    engine::detail::ResetPreferences();
    engine::detail::SetDataFolder({});
  }

  UserDataSystem& user() { return root.UserData(); }
  // Reads CurMode afresh at each call, so after a change of mode it gives the new one; the
  // constructor's choice keeps it set from the start.
  IUserDataMode& mode() { return *user().CurMode; }
  StageData& stage() { return *mode().StageData(); }

  void ClearTutorial(const std::string& key) { user().Tutorial.push_back(key); }

  // A village with a stage and a ground, as the village mode has once it is loaded. The mode is a
  // component of no scene here: it is registered as its scene's creation step would register it.
  TestGround* LoadVillage() {
    // The stage's objects need a world; a fixture with a harness of its own already has one.
    if (!engine::Engine::TryCurrent()) engine = std::make_unique<engine::Engine>();
    village = std::make_unique<TestTycoon>();
    auto stageObject = engine::GameObject::Create("StageBG_01");
    village->curInGameStage = &stageObject->AddComponent<TestStage>();
    auto& ground =
        engine::GameObject::Create("BarracksEnd", &stageObject->transform())->AddComponent<TestGround>();
    village->curInGameStage->barracksEnd = &ground;
    // Registered once the stage and its ground are linked, so nobody finds the village half built.
    root.InGameSystem().RegisteInGame(village.get());
    return &ground;
  }
  // A subjugation ground of type T on the loaded village's stage.
  template <class T>
  T* AddSubjugationGround() {
    // Needs a loaded village. The stage holds one such ground, so a second call puts the new one
    // in the first one's place.
    auto object = engine::GameObject::Create("BarracksSubjugationEnd", &village->curInGameStage->transform());
    T& ground = object->AddComponent<T>();
    village->curInGameStage->barracksSubjEnd = &ground;
    return &ground;
  }
  // The cast is unchecked and holds because LoadVillage puts a TestStage there.
  TestStage& villageStage() { return static_cast<TestStage&>(*village->curInGameStage); }

  // The world of LoadVillage when the fixture had none; it goes last.
  std::unique_ptr<engine::Engine> engine;
  // Must stay above `folder`, which is initialised from it, and above `root`, so that the
  // directory outlives the root.
  engine::testing::TempFolder temp;
  std::string folder = temp.path().string();
  LogCapture log;
  GameRoot root{Kestovar::app::ShippedEntries()};
  // This pointer and the two below own nothing: they are valid as long as the root keeps the
  // doubles.
  RecordingNotifications* notifications = nullptr;
  RecordingQuests* quests = nullptr;
  ScriptedTutorial* tutorial = nullptr;
  std::shared_ptr<std::vector<RecordingAnalytics::Sent>> events;
  // Declared last and so destroyed first, while the root it was registered with still stands.
  std::unique_ptr<TestTycoon> village;
};
