/*
 * Brings up a working game root for quest tests and gives them short calls for writing quest rows
 * and reaching the player's records. The constructor installs the fixture tables and the sound
 * recorder as shared instances before it creates the root, then selects the data mode, sets the UI
 * roots and prepares the upgrade, era and quest records in that order. Tests add their rows
 * afterwards and then drive the systems through the accessors, all of which go through the one
 * root pointer. The destructor takes the shared instances and the clock back, because they are
 * static and would carry over into the next test.
 */
#pragma once
// The quests on a headless engine with the shipped templates: a root on an object (its start-up
// held back, its routines running) with the shipped systems, fixture tables, the main data mode with
// its records bound as after a load, the UI roots and a recording sound player.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/GameEntries.h"
#include "core/GameRoot.h"
#include "core/GameStart.h"
#include "core/SoundPlayer.h"
#include "data/player/EraData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/QuestData.h"
#include "data/player/StageData.h"
#include "data/player/TimeSystem.h"
#include "data/player/UpgradeData.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/Localize.h"
#include "data/tables/Quest.h"
#include "data/tables/QuestBasic.h"
#include "data/tables/QuestDaily.h"
#include "data/tables/SingletonScriptableObject.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/testing/HarnessOptions.h"
#include "engine/ui/Canvas.h"
#include "progression/QuestSystem.h"
#include "tests/data/player/FixtureTables.h"
#include "ui/UISystem.h"

namespace questbed {

// Keeps the keys in the order they were played, repeats included, so a test can tell one sound
// from two and also check that nothing played at all.
class RecordingSound : public Kestovar::SoundPlayer {
 public:
  // There is no audio source to hand out, so the caller gets null; the key is recorded first.
  engine::AudioSource* PlaySound(const std::string& key) override {
    played.push_back(key);
    return nullptr;
  }
  int Count(const std::string& key) const {
    return static_cast<int>(std::count(played.begin(), played.end(), key));
  }
  std::vector<std::string> played;
};

class QuestBed : public ::testing::Test, protected FixtureTables {
 protected:
  QuestBed() : h(WithGame()) {
    // A fixed local noon gives each run the same starting date, so results that depend on the day
    // do not change with the machine's clock.
    TimeSystem::standardTime = engine::DateTime(2024, 3, 5, 12, 0, 0, 0, engine::DateTimeKind::Local);
    Kestovar::SingletonScriptableObject<Kestovar::Tables>::SetInstance(tables);
    Kestovar::SingletonScriptableObject<Kestovar::SoundPlayer>::SetInstance(sound);
    auto rootObject = engine::GameObject::Create("GameRoot");
    root = &rootObject->AddComponent<GameRoot>(Kestovar::app::ShippedEntries());
    // Switched off before the harness takes its first step, which keeps the normal start-up from
    // running; the lines below do the needed part of the setup by hand.
    root->enabled(false);
    // Has to come before the accessors are used: mode(), stage() and quest() all dereference the
    // current mode.
    user().ChangeDataMode(DataState::Main);
    auto canvas = [](const char* name) {
      auto object = engine::GameObject::CreateUI(name);
      object->AddComponent<engine::ui::Canvas>().renderMode(engine::ui::RenderMode::ScreenSpaceOverlay);
      return object;
    };
    uiRoot = canvas("UIRoot");
    hudRoot = canvas("HUDRoot");
    ui().SetMainUI(&uiRoot->transform());
    ui().SetHudUI(&hudRoot->transform());
    stage().UpgradeData->Init();
    stage().EraState->Create();
    quest().Init();
  }
  // Runs before the members are destroyed, so the shared instances are cleared while the tables
  // and the recorder still exist.
  ~QuestBed() override {
    Kestovar::SingletonScriptableObject<Kestovar::Tables>::SetInstance(nullptr);
    Kestovar::SingletonScriptableObject<Kestovar::SoundPlayer>::SetInstance(nullptr);
    TimeSystem::standardTime = engine::DateTime(0, engine::DateTimeKind::Local);
  }

  UserDataSystem& user() { return root->UserData(); }
  IUserDataMode& mode() { return *user().CurMode; }
  StageData& stage() { return *mode().StageData(); }
  QuestData& quest() { return *mode().QuestData(); }
  QuestSystem& quests() { return root->QuestSystem(); }
  Kestovar::UISystem& ui() { return root->UISystem(); }

  // The number of the quest type serves as the idx, as the table key and as the end of the title,
  // so type 4 would be filed under "4" with the title "title_4".
  void Basic(QuestType idx, int type) {
    auto row = std::make_shared<Kestovar::QuestBasicData>();
    row->idx(static_cast<int>(idx));
    row->type(type);
    row->title("title_" + std::to_string(static_cast<int>(idx)));
    AddRow<Kestovar::QuestBasic>(row, std::to_string(static_cast<int>(idx)));
  }
  // The three reward lists are parallel, so callers must pass them equally long; left out, they
  // give a quest without rewards of its own. The order is also the table key, and tests number
  // their quests from 1 upwards because a claim moves the current order on by one.
  void Quest(int order, QuestType type, int target, std::vector<int> rewardType = {},
             std::vector<int> rewardIdx = {}, std::vector<int> rewardValue = {}) {
    auto row = std::make_shared<Kestovar::QuestData>();
    row->quest_order(order);
    row->era_gourp(1);
    row->quest_type(static_cast<int>(type));
    row->quest_value(engine::BigInteger(target));
    row->reward_type(std::move(rewardType));
    row->reward_idx(std::move(rewardIdx));
    row->reward_value(std::move(rewardValue));
    AddRow<Kestovar::Quest>(row, std::to_string(order));
  }
  void Daily(DailyQuestType idx, int target) {
    auto row = std::make_shared<Kestovar::QuestDailyData>();
    row->idx(static_cast<int>(idx));
    row->era_idx(1);
    row->quest_value(target);
    row->title("daily_" + std::to_string(static_cast<int>(idx)));
    AddRow<Kestovar::QuestDaily>(row, std::to_string(static_cast<int>(idx)));
    // The row alone only describes the quest. This fresh entry under the same idx makes it one of
    // today's drawn quests, with its progress at the start.
    quest().DailyQuestValue[static_cast<int>(idx)] = std::make_shared<DailyQuestValueData>();
  }
  void ClearTutorial(const std::string& key) { user().Tutorial.push_back(key); }

  // Static because it runs in the initializer of h, before the other members exist. The assets are
  // registered with the same shipped entries the root is later given.
  static engine::testing::HarnessOptions WithGame() {
    engine::testing::HarnessOptions options;
    options.registerAssets = [](engine::AssetCatalog& catalog) {
      GameStart::RegisterAssets(catalog, YUVANTRA_SOURCE_ASSETS, Kestovar::app::ShippedEntries());
    };
    return options;
  }

  // Declared first, so it is built before the object references below and destroyed after them.
  // The root pointer does not own anything and is usable only while the harness lives.
  engine::testing::Harness h;
  GameRoot* root = nullptr;
  engine::Ref<engine::GameObject> uiRoot, hudRoot;
  std::shared_ptr<RecordingSound> sound = std::make_shared<RecordingSound>();
};

}  // namespace questbed
